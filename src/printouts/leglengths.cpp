// The per-leg table of the run sheet: leg lengths, the clock at each turning
// point, the speed changes, and the timer's leg records.
#include <cmath>
#include <cstdint>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/notation.h"
#include "core/timedate.h"
#include "printouts/rsheetwork.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/timer.h"

namespace velnor::rsheet {

namespace {

// Packs the leg number, the distance so far, the speed from that point on and the clock in
// hundredths of a second, so 01:00:00 goes in as 360000.
std::string legRecord(int leg, double progNM, double speed, const std::string& clock) {
    return FNPK2(leg) + FNPK3(rt::CLng(progNM * static_cast<double>(TMRRECSCALE))) +
           FNPKB2(rt::CLng(speed * SCALE10(4))) + FNPK3(rt::CLng(FNTM2SEC(clock) * 100));
}

}  // namespace

// Works in two passes over the leg notes in LINES. The first leaves each leg's speed in hundredths
// of a knot in LINEIDX (6.25 knots as 625) and its stage gap in milliseconds in LINELNG; the
// second reads both back to run the clock, print the rows and build the timer records. LINES and
// legDist must be filled before the call.
std::string LegTable(Work& wk) {
    const int w = wk.w, d = DISTDEC, last = wk.lastLeg;
    const double rsSpeed = wk.speed;

    LINEIDX(1) = rt::CLng(rsSpeed * 100);
    float current = static_cast<float>(rsSpeed);
    int32_t gap = 0;
    for (int i = 1; i <= last; ++i) {
        if (FNKWHAS(2, LINES(i))) {
            std::string text = LINES(i);
            int32_t t = 0;
            int done = 0;
            STGPARM(text, t, done, wk.file);
            gap = t;
        }
        LINELNG(i) = gap;
        float next = 0;
        SPDPARM(LINES(i), current, rsSpeed, next);
        // A speed read from a leg's note counts from the next leg on and stays until another one
        // replaces it.
        if (next > 0) current = next;
        LINEIDX(i + 1) = rt::CLng(static_cast<double>(current) * 100);
    }

    const double startSecs = FNTM2SEC(FMTTIME(0, wk.start));
    std::string records = legRecord(0, 0, rsSpeed, FNSEC2TM(startSecs));
    // No leg follows the last one, so a speed noted on it is dropped here.
    if (last >= 1) LINEIDX(last + 1) = LINEIDX(last);
    std::string text = EVTITLE + CRLF;
    text += rt::Space(7) + rt::Space(4 * w + 5) + "T/PntTimes      SpCh" + CRLF;
    text += rt::Space(7) + FNRJUST("NM", w) + rt::Space(w + 3) + FNRJUST("Metres", w) + rt::Space(w + 2) +
            "(DecSecs)  T/Pnt Kts" + CRLF;
    text += "LEG  " + FNRJUST("Length", w) + FNRJUST("Prog.", w) + rt::Space(3) + FNRJUST("Length", w) +
            FNRJUST("Prog.", w) + " | " + FNSEC2TM(startSecs) + " #  1" + CRLF;

    double elapsed = 0;
    double totalNM = 0;
    int32_t totalM = 0;
    std::string sep = " ";
    for (int i = 1; i <= last; ++i) {
        const double dist = wk.legDist(i);
        const bool isStage = FNKWHAS(2, LINES(i)) != 0;
        double speed = LINEIDX(i) / 100.0;
        if (speed <= EPS3) speed = VSPEED(ACTVES);
        // 1.5 NM at 6 knots adds 900 seconds. Unrounded distances go in, so the rounding of the
        // printed lengths does not build up in the clock.
        elapsed += dist / speed * 3600;
        if (isStage) elapsed += LINELNG(i) / 1000.0;
        const std::string clock = FNSEC2TM(startSecs + elapsed);
        // Adds up the rounded figures, so that the column agrees with its own rows: with two
        // decimals, 1.004 twice makes 2.00 and not 2.01.
        totalNM = Carry(totalNM + rt::Val(WideSums() ? FMTNUM(dist, d, 11) : FMTNUM(static_cast<float>(dist), d, 11)));
        totalM += rt::CLng(static_cast<double>(dist) * static_cast<double>(METRESNM));
        const double next = LINEIDX(i + 1) / 100.0;
        // Marked against the run sheet's speed, not the previous leg's, so the mark comes back on
        // each row until that speed is resumed.
        const std::string c = std::fabs(next - rsSpeed) > static_cast<double>(EPS3) ? "<" + FMTNUM(next, 1, 4)
                                                                                     : rt::Space(5);
        std::string a, b;
        if (isStage) {
            a = FNRJUST("Stage Gap", 2 * w + 1);
            b = FNRJUST(FMTNUMZ(2, LINELNG(i) / 60000.0, 0) + "M Delay", 2 * w);
        } else {
            a = FigW(dist, d, w) + sep + FigW(totalNM, d, w);
            b = FMTNUMW(static_cast<double>(dist) * static_cast<double>(METRESNM), 0, w) +
                FMTNUMW(static_cast<double>(totalM), 0, w);
        }
        text += FMTNUM(i, 0, 3) + " |" + a + " |" + b + " | " + clock + " #" + FMTNUM(i + 1, 0, 3) + c + CRLF;
        records += legRecord(i, totalNM, next, clock);
        sep = FNBLANK(c) ? " " : "<";
    }
    text += CRLF;
    text += "Total" + FigW(totalNM, d, w) + " NM" + rt::Space(w - 1) + FMTNUMW(static_cast<double>(totalM), 0, w) +
            " m";

    TMRRECS(2) = records;
    SCALE10(-12) = rt::CLng(rt::Len(records) / static_cast<double>(SCALE10(-2)));
    return text;
}

}  // namespace velnor::rsheet
