// The timer window's log of the run: records kept in LINES and appended to
// the event's "_TmrLog.csv" in VeAux/.
#include <cmath>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/navigation.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/timedate.h"
#include "rt/datetime.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "timer/timerwindow.h"

namespace velnor {

namespace {

constexpr int kLogSlot = 18;
constexpr int kLogLines = 100;
// The first part of a record is padded to this width (never cut: the text
// window reads the record by its comma fields).
constexpr int kFirstPart = 34;

// A time difference: whole seconds below a minute, else H:MM:SS.
std::string difference(int32_t seconds) {
    seconds = std::abs(seconds);
    if (seconds < 60) return FNSTR(static_cast<int>(seconds));
    return rt::Trim(FMTTIME(-1, rt::Num2Time(seconds)));
}

// The designation of a box: its text before "@", without the leading "To ".
std::string boxDesignation(const std::string& box) {
    std::string d = rt::Trim(rt::Left(box, rt::InStr(box, "@") - 1));
    if (rt::Left(d, KWLEN(25)) == KEYWORDS(25)) d = rt::Trim(rt::Mid(d, KWLEN(25) + 1));
    return d;
}

}  // namespace

std::string Form6::FNTLX(int i, const std::string& separator) const {
    const std::string box = ControlText("Label3", i);
    const bool drawn = rt::InStr(box, "@") > 0;
    if (i == 1) {
        if (!drawn) return " #n/a" + separator + "+0";
        return " " + boxDesignation(box) + separator + "+" + difference(st.NOWSEC - st.TSECS(1));
    }
    if (!drawn) return "-0" + separator + "#n/a";
    return "-" + difference(st.TSECS(2) - st.NOWSEC) + separator + boxDesignation(box);
}

float Form6::legpos(int i) const {
    if (i < st.LEGPOS.LBound() || i > st.LEGPOS.UBound()) return 0;
    return st.LEGPOS(i);
}

std::string Form6::positionGroup(int box) const {
    const int recw = st.RECW;
    const int end = rt::CInt(st.LEGPOS(0)) * recw;
    int j = (st.BOXNO(box) - 1) * recw + 1;
    if (j < 1) j = 1;
    if (j >= end) j = end;
    const float heading = FNANGCNV(0, 0, legpos(j + recw + 3) + MAGDEV);
    return FMTNUM(legpos(j + 1), LLDEC, 8) + "," + FMTNUM(legpos(j + 2), LLDEC, 8) + "," + FMTNUM(heading, 3, 8) +
           "," + FMTNUM(st.LEGVALS(box + 3), DISTDEC, 8);
}

bool Form6::nextIsNearer() const {
    return std::abs(st.TSECS(2) - st.NOWSEC) < std::abs(st.TSECS(1) - st.NOWSEC);
}

std::string Form6::logRecord() const {
    const std::string clock = rt::Trim(ControlText("Label1", 0));
    const std::string first = FNCSV5(rt::Right(clock, 5), FNTLX(1, ","), nextIsNearer() ? ">" : "<", FNTLX(2, ","), "");
    return FNLJUST(first, std::max(kFirstPart, rt::Len(first))) + positionGroup(1) + "," + positionGroup(2);
}

void Form6::LOG() {
    const std::string clock = rt::Trim(ControlText("Label1", 0));
    st.PENDCAPT(0) = rt::Right(clock, 5) + " " + FNTLX(1, " ");
    st.PENDCAPT(1) = nextIsNearer() ? ">" : "<";
    st.PENDCAPT(2) = FNTLX(2, " ");
    if (st.LOGCOUNT >= kLogLines) {
        PRTLOG();
        // The full buffer could not be written: the new record waits for the next try.
        if (st.LOGCOUNT >= kLogLines) return;
    }
    if (st.LOGCOUNT == 0) {
        st.LOGCOUNT = 1;
        LINES(0) = "<" + EVCODE + FNRSSFX(RSKIND == 1 ? 1 : 0) + "> " + rt::Trim(st.SBFLAGS) + " " + clock;
    }
    const std::string record = logRecord();
    if (record == LINES(st.LOGCOUNT - 1)) return;
    LINES(st.LOGCOUNT) = record;
    ++st.LOGCOUNT;
}

void Form6::PRTLOG() {
    if (st.LOGCOUNT == 0) return;
    int opened = 0;
    ERRFLAG = 0;
    OPENFL(opened, kLogSlot, 1);
    // OPENFL has told the user; the lines stay in the buffer.
    if (ERRFLAG) return;
    PUTLINE(kLogSlot, "");
    for (int n = 0; n < st.LOGCOUNT; ++n) PUTLINE(kLogSlot, FMTNUM(n, 0, 3) + "," + LINES(n));
    CLOSEFL(kLogSlot);
    st.LOGCOUNT = 0;
}

}  // namespace velnor
