// The TABLES/UTILS menu of the main window: the tables and the other text
// files in the external editor, table verification, the check-point and
// distance utilities, and the batched starters' files.
#include "core/fileslots.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "course/cpwaypoints.h"
#include "course/legdist.h"
#include "course/revised.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/tablefiles.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

// Hands the path held in the slot to the external editor and passes back EDITFILE's result.
// Current Events is the entry that depends on that result; the other callers carry on whatever it
// is.
bool edit(int slot) { return EDITFILE(EDITORCMD, FILENAMES(slot)); }

// A missing user waypoint table starts as a copy of the template.
void makeUserTable() {
    // Both tests are needed: without the template there is nothing to copy, and a user table that
    // is already there must not be overwritten. Callers run this before they open or verify slot
    // 22.
    if (rt::Exist(FILENAMES(25)) && !rt::Exist(FILENAMES(22))) {
        int32_t err = 0;
        COPYFL(FILENAMES(25), FILENAMES(22), err);
    }
}

}  // namespace

// Each entry that ends in a break reaches CLEARFR at the bottom, so the main window is refreshed
// even when nothing was edited or the input box was left blank.
void Form10::mnuTABLEOpt_Click(int Index) {
    MENUFAM = 5;
    switch (Index) {
        case 3:
            SHOWCPTS();
            edit(33);
            break;
        case 4:
            TEXTNOTE("Instructions");
            edit(5);
            break;
        case 5:
            TEXTNOTE("Current Events");
            // The pause in which the user edits and saves; without an editor nothing can have changed.
            if (!edit(4)) break;
            SHOWMSG(-1, 0, 48, "VELNOR has paused to collect changes.");
            GETREVLST();
            ARCHREV();
            break;
        case 6: GETLEGD(); break;
        case 7:
            TRANSUM();
            EDITFILES(EDITORCMD, {FILENAMES(30), FILENAMES(31)});
            break;
        case 8: {
            // A cancelled input box and one holding only blanks both come out empty after the
            // trim, and the old path then stays in force.
            const std::string answer = rt::Trim(rt::ui().InputBox(
                "Set Batched R/Sht Starters File Path\\Name:-" + CRLF + "(Normally c:\\Tormelin\\TMRSHT.TXT)",
                "VELNOR Batched R/Shts", FILENAMES(46)));
            if (!answer.empty()) {
                // The slot is set along with the saved setting, so edit(46) and the text window's
                // starters print use the new path at once. SAVEPTH comes last so that it runs with
                // both already changed.
                BATCHPATH = answer;
                FILENAMES(46) = answer;
                SAVEPTH();
            }
            break;
        }
        case 9:
            SHOWMSG(-1, 0, 48,
                    "NOTE:-To print Tormelin Starters R/Shts two options exist:-" + CRLF + CRLF +
                        "1. Insert the `+' symbol in the [Vessel] `Switches'." + CRLF +
                        "   This shows all the Tm R/Shts from [PrintRSh]." + CRLF +
                        "2. If the above switch is NOT set (best option)" + CRLF +
                        "   simply print from within [PrintRSh] using" + CRLF +
                        "   <PrintTmStarters>. Note that the default Velnor" + CRLF +
                        "   R/Sht is shown in this mode but the Tm's are printed." + CRLF + CRLF +
                        "Vessels may be added or deleted from the displayed file" + CRLF +
                        "which is a copy & can be changed without affecting Tormelin." + CRLF +
                        "If adding, insert on a separate line the following:-" + CRLF +
                        "Boat#, Start Time, Speed, Name eg." + CRLF + "83, 10:00:00, 14, Cutty Sark" + CRLF +
                        "(Note the commas between items and the time format)" + CRLF + CRLF +
                        "To re-instate the starters, run Tormelin, click [Starters]," + CRLF +
                        "make a change (a must, even if you only overtype a space" + CRLF + "with a space say) and save.");
            edit(46);
            break;
        case 10:
            // A missing file is opened and closed once before its path goes to the editor; an
            // existing one is not touched.
            if (!rt::Exist(FILENAMES(45))) {
                int made = 0;
                OPENFL(made, 45, 0);
                CLOSEFL(45);
            }
            edit(45);
            break;
        case 11:
            // The blank text tells Form2 to read the file itself. The minus sign makes the window
            // read-only: -47 is read there as slot 47, and commas are shown as blanks.
            TXTEXT.clear();
            TXSLOT = -47;
            TXTITLE = "Tormelin Check Pnt Distances Paste File";
            showForm(2);
            break;
        case 12: BLDCPWPTS(); break;
        default:
            // The heads of the table submenus only refresh.
            break;
    }
    CLEARFR();
}

void Form10::mnuTABLEEdi_Click(int Index) {
    MENUFAM = 5;
    if (Index == 0) {
        edit(21);
        // Set whether or not the user changed anything, since the editor does not tell. The
        // run-sheet menu calls REVERTBL before it does its own work.
        TBLDIRTY = -1;
    } else {
        makeUserTable();
        edit(22);
    }
    // The stamp is cleared and the flags are raised even after an edit that changed nothing.
    // Waypoint edits raise flags 0 and 1, landmass edits 0 and 2.
    WPSTAMP.clear();
    TBLCHG(0) = -1;
    TBLCHG(1) = -1;
    CLEARFR();
}

// The second argument picks the table: 1 for the system table, 2 for the user's. The user table is
// made first if it is missing, so that there is a file to verify.
void Form10::mnuTABLEVer_Click(int Index) {
    if (Index == 0) {
        VERTBL(0, 1, -1, 0);
    } else {
        makeUserTable();
        VERTBL(0, 2, -1, 0);
    }
    CLEARFR();
}

void Form10::mnuTABLELMa_Click(int Index) {
    if (Index == 0) {
        TEXTNOTE("Landmass Table");
        edit(23);
    } else {
        // The same rule as for the waypoint table: slot 24 is made only when slot 23 exists and
        // the user has no table yet. MAKEUSERLM reports a failure through ERRFLAG, and the return
        // then leaves the stamp and flags alone.
        if (rt::Exist(FILENAMES(23)) && !rt::Exist(FILENAMES(24))) {
            MAKEUSERLM();
            if (ERRFLAG) return;  // reported; there is no table to edit
        }
        edit(24);
    }
    LMSTAMP.clear();
    TBLCHG(0) = -1;
    TBLCHG(2) = -1;
}

}  // namespace velnor
