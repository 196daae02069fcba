#include "mainwindow/tablefiles.h"

#include "core/fileslots.h"
#include "core/messages.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

void TEXTNOTE(const std::string& text) {
    SHOWMSG(-1, 0, 48,
            "NOTE:-" + CRLF + CRLF + "VELNOR '" + text + "' files are pure TEXT files." + CRLF +
                "Do not embed layout control characters such as tabs." + CRLF +
                "Also do not change the font sizes or types." + CRLF + CRLF + "If saving a '" + text + "' file,  it" +
                CRLF + "MUST be saved in TEXT format.");
}

void MAKEUSERLM() {
    int found = 0;
    OPENFL(found, 23, -1);
    if (ERRFLAG || !found) {
        CLOSEFL(23);
        ERRFLAG = 0;
        return;
    }
    // The table is made whole or not at all: a table cut short would stand,
    // as one that exists is never made again.
    try {
        WholeFile made(24);
        const int in = FILENUMS(23);
        std::string line;
        while (!rt::Eof(in)) {
            line = rt::LineInput(in);
            if (rt::Left(rt::LTrim(line), 1) != "'") continue;
            std::string out = line;
            const int at = rt::InStr(1, rt::UCase(out), "VELNOR");
            // Same length: the line keeps its columns.
            if (at > 0) out.replace(static_cast<size_t>(at - 1), 6, "USERS ");
            PUTLINE(24, out);
        }
        PUTLINE(24, line);
        PUTLINE(24, line);
        CLOSEFL(23);
        made.Put();
        ERRFLAG = 0;
    } catch (const rt::RtError& e) {
        FILEERR(e, "ERROR - Making the User Landmass Table");
        ERRFLAG = -1;
    }
}

}  // namespace velnor
