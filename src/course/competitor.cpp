#include "course/competitor.h"

#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/notation.h"
#include "course/prestart.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

const char* const kBuildError = "ERROR - Building Competitor R/Sht from Course - Check Data";

// Keyword table indices.
constexpr int kEventStart = 1;
constexpr int kStageStart = 2;
constexpr int kBreakStart = -2;

// Runs the pre-start tasks for the caller's row and returns whether the first
// stage has pre-starts; PSLINES then holds the rows of row PRSTVALS(2).
// A failure reaches the caller's trap.
bool preparePreStarts(int& row) {
    PRSTPARM(0) = PRSTPARM(-1);
    // The approach points are only wanted for the test here: the plot keeps
    // appending to them, so what this run adds must not reach its next drawing.
    const rt::Array2<std::string> points = PSPOINTS;
    try {
        PRSTARTRUN();
    } catch (...) {
        PSPOINTS = points;
        throw;
    }
    PSPOINTS = points;
    row = PRSTVALS(2);
    if (PRSTVALS(-1) != -1) return false;
    PRSTPARM(0) = " 2" + rt::Mid(PRSTPARM(-1), 3);
    PRSTARTRUN();
    return true;
}

// The build's report: a pre-start failure carries its own reason, a file
// error the file it names.
void reportFailure(const rt::RtError& e) {
    FILEERR(e, kBuildError);
    ERRFLAG = -1;
}

// A course body line with its leg n shifted down to the run sheet's numbering.
std::string shiftedLeg(const std::string& line, int n) {
    const std::string rest = rt::Mid(line, rt::InStr(line, ","));
    if (n >= 2 && !FNKWHAS(kStageStart, line)) return FMTNUM(n - 1, 0, 3) + rest;
    return rt::Space(3) + rest;
}

void copyCourse(int source, int target, bool preStarts, int row) {
    const int in = FILENUMS(source);
    std::string line;
    int count = 0, stage = 1, leg = 0;
    bool eventSeen = false;
    while (!rt::Eof(in)) {
        rt::LineInput(in, line);
        ++count;
        if (count > HDRLINES) {
            // A blank line is no course line; any other needs its fields.
            if (FNBLANK(line)) continue;
            if (rt::InStr(line, ",") == 0) RAISEAT(FILENAMES(source), count, "a course line without a comma.", 5);
        }
        if (FNKWHAS(kStageStart, line)) PUTLINE(target, rt::Str(leg) + ",,,." + KEYWORDS(kBreakStart) + ",");
        if (preStarts && FNISSTARTEV(line)) {
            if (stage > PSLINES.UBound(1))
                RAISEAT(FILENAMES(source), count,
                        "more than " + FNSTR(PSLINES.UBound(1)) + " stages (START OF EVENT / START OF STAGE lines).");
            PUTLINE(target, PSLINES(stage++, row));
        }
        if (FNKWHAS(kEventStart, line)) eventSeen = true;
        if (count > HDRLINES && eventSeen) {
            try {
                leg = rt::CInt(rt::Val(line));
            } catch (const rt::RtError& e) {
                RAISEAT(FILENAMES(source), count, "a leg number outside -32768 to 32767.", e.number);
            }
            PUTLINE(target, shiftedLeg(line, leg));
        } else {
            PUTLINE(target, line);
        }
    }
    // A course cut short of its header gives no run sheet.
    if (count < HDRLINES) rt::Raise(62, FILENAMES(source));
}

}  // namespace

void BLDCPRSH(int source, int target) {
    // Nothing is touched until the course is known to be there: a crew's
    // edited run sheet must not be lost to a missing course.
    if (!rt::Exist(FILENAMES(source))) {
        FILEERR(53, 0, kBuildError);
        ERRFLAG = -1;
        return;
    }
    int row = 0;
    bool preStarts = false;
    // A failed pre-start step stops the build before the run sheet is touched.
    try {
        preStarts = preparePreStarts(row);
    } catch (const rt::RtError& e) {
        reportFailure(e);
        return;
    }

    int opened = 0;
    OPENFL(opened, source, -1);
    if (ERRFLAG) return;
    // The run sheet is put in its place whole: a failure keeps the crew's last one.
    try {
        if (!opened) rt::Raise(53);
        WholeFile sheet(target);
        copyCourse(source, target, preStarts, row);
        CLOSEFL(source);
        sheet.Put();
    } catch (const rt::RtError& e) {
        reportFailure(e);
        return;
    }
    PSLINES.Erase();
}

}  // namespace velnor
