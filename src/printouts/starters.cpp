// The batched starters' run sheets: the starters the timing program wrote and
// the user's message that closes each of their sheets.
#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/timedate.h"
#include "printouts/rsheetwork.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/printouts.h"

namespace velnor::rsheet {

namespace {

constexpr int kStartersSlot = 46, kMessageSlot = 45;

bool endOfList(const std::string& line) { return rt::Trim(line) == "*"; }

// What the run sheet's own speed and start must pass, with a top speed no boat
// reaches, so a damaged entry cannot wreck the sheets' arithmetic.
std::string badEntry(const Starter& s) {
    std::string report;
    const double speed = rt::Val(s.speed);
    if (!(speed >= 1 && speed <= 500)) report = "Bad Vessel Speed";
    // The sheets time every row from this start: it must fall within the day.
    const double start = s.start.empty() ? -1 : FNTM2SEC(FMTTIME(0, s.start));
    const char first = s.start.empty() ? ' ' : s.start[0];
    if (first == ' ' || first == ':' || !(start >= 0 && start < 86400))
        report += (report.empty() ? "" : CRLF) + "Bad Start Time";
    return report;
}

}  // namespace

bool LoadStarters(Work& wk) {
    int found = 0;
    OPENFL(found, kStartersSlot, -1);
    if (!found) {
        // A path that cannot be opened at all has been reported already.
        if (!ERRFLAG)
            SHOWMSG(-1, -1, 16,
                    "ERROR ****" + CRLF + CRLF + "Starters Run Sheet Batch File" + CRLF + CRLF +
                        FILENAMES(kStartersSlot) + CRLF + CRLF + "NOT Found.");
        ERRFLAG = 0;
        return true;
    }
    const int ch = FILENUMS(kStartersSlot);
    wk.nStarters = 0;
    std::string line;
    int ln = 0;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        ++ln;
        if (endOfList(line)) break;
        if (FNBLANK(line) || wk.nStarters == 63) continue;
        std::string bad;
        try {
            INLINE = line;
            DATAIN(-1, 0, "Starters Run Sheet Batch File");
            Starter& s = wk.starters(++wk.nStarters);
            s.start = FIELDS(2);
            s.speed = FIELDS(3);
            s.name = FIELDS(4);
            bad = badEntry(s);
        } catch (const rt::RtError& e) {
            RAISELINE(FILENAMES(kStartersSlot), ln, e);
        }
        if (!bad.empty()) {
            rt::CloseAllUnchecked();
            SHOWMSG(-1, -1, 16,
                    "ERROR - Starters Run Sheet Batch File" + CRLF + CRLF + FILENAMES(kStartersSlot) + CRLF + CRLF +
                        FNMSGTEXT(line) + CRLF + CRLF + bad);
            ERRFLAG = -1;
            return false;
        }
    }
    CLOSEFL(kStartersSlot);

    // The sheets' own margin, so the text does not depend on the printout before.
    const std::string margin = rt::Space(PCMARGIN);
    wk.message = margin;
    OPENFL(found, kMessageSlot, -1);
    ERRFLAG = 0;
    if (!found) return true;
    const int mch = FILENUMS(kMessageSlot);
    while (!rt::Eof(mch)) {
        rt::LineInput(mch, line);
        if (endOfList(line)) break;
        wk.message += line + CRLF + margin;
    }
    CLOSEFL(kMessageSlot);
    return true;
}

}  // namespace velnor::rsheet
