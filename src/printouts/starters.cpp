// The batched starters' run sheets: the starters the timing program wrote and
// the user's message that closes each of their sheets.
#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/messages.h"
#include "printouts/printstate.h"
#include "printouts/rsheetwork.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace velnor::rsheet {

namespace {

constexpr int kStartersSlot = 46, kMessageSlot = 45;

bool endOfList(const std::string& line) { return rt::Trim(line) == "*"; }

}  // namespace

void LoadStarters(Work& wk) {
    int found = 0;
    OPENFL(found, kStartersSlot, -1);
    if (!found) {
        // A path that cannot be opened at all has been reported already.
        if (!ERRFLAG)
            SHOWMSG(-1, -1, 16,
                    "ERROR ****" + CRLF + CRLF + "Starters Run Sheet Batch File" + CRLF + CRLF +
                        FILENAMES(kStartersSlot) + CRLF + CRLF + "NOT Found.");
        ERRFLAG = 0;
        return;
    }
    const int ch = FILENUMS(kStartersSlot);
    wk.nStarters = 0;
    std::string line;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        if (endOfList(line)) break;
        if (FNBLANK(line) || wk.nStarters == 63) continue;
        INLINE = line;
        DATAIN(-1, 0, "Starters Run Sheet Batch File");
        Starter& s = wk.starters(++wk.nStarters);
        s.start = FIELDS(2);
        s.speed = FIELDS(3);
        s.name = FIELDS(4);
    }
    CLOSEFL(kStartersSlot);

    // The sheets' own margin, so the text does not depend on the printout before.
    const std::string margin = rt::Space(PCMARGIN);
    wk.message = margin;
    OPENFL(found, kMessageSlot, -1);
    ERRFLAG = 0;
    if (!found) return;
    const int mch = FILENUMS(kMessageSlot);
    while (!rt::Eof(mch)) {
        rt::LineInput(mch, line);
        if (endOfList(line)) break;
        wk.message += line + CRLF + margin;
    }
    CLOSEFL(kMessageSlot);
}

}  // namespace velnor::rsheet
