// The RUN SHEET menu of the main window: rebuild, plot, edit, the formatted
// run sheet with the timer, the offset sheets, the run-sheet mode, colour
// printing, the plot's line properties and the segmented GPS run sheet.
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/tableverify.h"
#include "core/text.h"
#include "course/coursebuilder.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/timerutils.h"
#include "printouts/abeamsheets.h"
#include "printouts/clocklabels.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "printouts/rsheader.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "runsheet/abeamoffset.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "state/runsheet.h"
#include "state/textwindow.h"

namespace velnor {

void Form10::showPrintout(const std::string& title, int kind) {
    TXSLOT = -10;
    TXTEXT.clear();
    TXTITLE = title;
    TXPRKIND = kind;
    showForm(2);
    TXPRKIND = 0;
}

void Form10::mnuRunShOpt_Click(int Index) {
    MENUFAM = 4;
    MENUCAPT = SHCAP(mnuRunShOpt.Caption(Index));
    // A system table opened for editing is verified before any run-sheet work uses it.
    REVERTBL();
    switch (Index) {
        case 0: {
            // Refused before the question: there is nothing to proceed with.
            if (CRSREFUSED()) break;
            const std::string t = ROLECOMP ? " T/Pnt" : "";
            std::string q = "NOTE:-" + CRLF + CRLF + "This re-building replaces the existing" + t + " Run Sheet. " + CRLF +
                            "Previous manually made changes will be lost." + CRLF + CRLF;
            if (!ROLECOMM)
                q += "IMPORTANT:-" + CRLF + CRLF + "EVENT/STAGE Pre-Start approach Hdgs (if applic.) will be " +
                     "as set in the [Instr'ns] Editor " + "(default(s) are the following Leg Hdgs)." + CRLF + CRLF;
            q += "Proceed ?";
            SHOWMSG(-1, 0, 308, q);
            if (OKFLAG(0) == -1) {
                BLDCTX(0) = 1;
                BUILDCR(0);
                BLDCTX(0) = 0;
                EDMODE = 5;
                showForm(3);
            }
            break;
        }
        case 1:
            BLDCTX(0) = 0;
            BLDCTX(1) = (ROLEFULL || ROLECOMM) ? -1 : 0;
            BLDCTX(2) = BLDCTX(1);
            PRSTPARM(0) = " 1 2";
            SHOWPLOT(RSPLOTKIND);
            break;
        case 2:
            if (!rt::Exist(FILENAMES(7))) BUILDCR(0);
            EDMODE = 5;
            // The editor's load takes the flag as it was left, so a reopening starts with unsaved changes.
            EDREOPEN = 0;
            do showForm(3);
            while (EDREOPEN == -1);
            if (TBLDIRTY) REVERTBL();
            break;
        case 3:
            if (!rt::Exist(FILENAMES(7))) {
                BUILDCR(0);
                // The build has said why: a printout of no run sheet would only say it again.
                if (ERRFLAG) break;
            }
            PRTCODES();
            PRINTRSHT(0, 0, STARTBATCH);
            if (!ERRFLAG) {
                TXWMODE = -1;
                showPrintout("Run Sheet - " + rt::LCase(EVTITLE) + FNRSTYPE(), -3);
            }
            break;
        case 4: {
            PRTCODES();
            // Every sheet below reads the run sheet: a missing or bad one is said
            // once, not by each sheet in turn.
            if ((!FNVSW("!") && TMROFFOK) || !ROLECOMM) {
                RunSheetHeader header;
                GETFHDGRSHT(2, 7, header, "PrntOffT");
                CLOSEFL(7);
                if (ERRFLAG) break;
            }
            if (!FNVSW("!")) {
                if (TMROFFOK) {
                    PRINTRSHT(0, -1, 0);
                    if (!ERRFLAG) showPrintout("Timer Offsets - " + EVTITLE, -1);
                } else {
                    SHOWMSG(-1, 0, 48,
                            "No Timer 'End Range' or 'Increment'." + CRLF + CRLF +
                                "Timer Offset Times cannot be displayed.");
                }
            }
            if (ROLECOMM) break;
            BUILDRSHO();
            if (!ERRFLAG) {
                const bool s[4] = {false, FNVSW("@") != 0, FNVSW("#") != 0, FNVSW("$") != 0};
                const bool none = !s[1] && !s[2] && !s[3];
                for (int k = 1; k <= 3; ++k) {
                    if (!none && !s[k]) continue;
                    PRINTROFF(k);
                    if (ERRFLAG) break;
                    TXWMODE = -1;
                    showPrintout("Abeam Offsets - " + EVTITLE, -1);
                }
            }
            if (ROLEFULL || ROLESTD) {
                PRINTRCLB();
                if (!ERRFLAG) {
                    TXWMODE = -1;
                    showPrintout("Clock Labels - " + EVTITLE, TXPRKIND);
                }
            }
            break;
        }
        case 8: SHOWDBX7(3); break;
        default:
            // Opening a submenu only records its caption.
            break;
    }
    CLEARFR();
}

void Form10::mnuRunShSel_Click(int Index) {
    if (Index == 0 || Index == 1) {
        RSKIND = Index;
        RSHCHK();
        SAVEPTH();
        CLEARFR();
        return;
    }
    const std::string a = DATADIR + EVCODE + FNRSSFX(1) + ".DAT";
    const std::string u = DATADIR + EVCODE + FNRSSFX(0) + ".DAT";
    SHOWMSG(-1, 0, 308,
            "*** WARNING" + CRLF + CRLF + "For this Event, this action will overwrite the existing" + CRLF +
                "User R/Sht. If you are a new user or have not built a" + CRLF +
                "R/Sht for this Event before it is OK to proceed, otherwise" + CRLF +
                "you may want to just select the Aux. R/Sht from the Menu and" + CRLF +
                "compare the Aux. with yours (click 'No' if this the case)." + CRLF + CRLF +
                "Copying Aux. R/Sht File :-" + CRLF + "  " + a + CRLF + "to User R/Sht file (overwrites) :-" + CRLF +
                "  " + u + CRLF + CRLF + "Proceed (Y/N)?");
    if (OKFLAG(0) != -1) return;
    int32_t err = 0;
    COPYFL(a, u, err);
    if (err > 0) {
        // A failed copy is told, and the mode stays as it was.
        FILEERR(err, 0, "ERROR - Copying Aux. R/Sht File :-" + CRLF + a);
        return;
    }
    if (RSKIND == 1) {
        SHOWMSG(-1, -1, 32, "Velnor will now change from the" + CRLF + "Aux. back to the User R/Sht.");
        RSKIND = 0;
        RSHCHK();
        SAVEPTH();
        CLEARFR();
    }
}

void Form10::mnuRunShCol_Click(int Index) {
    const int colour = Index == 0 ? -1 : 0;
    if (colour == PRTCOLOUR) return;
    PRTCOLOUR = colour;
    SAVEPTH();
    RSHCOL();
}

void Form10::mnuRunShPro_Click(int Index) {
    int set = Index + 2;
    LINEPROP(set);
}

void Form10::SHOWDBX7(int job) {
    DBX7MODE = job;
    showForm(7);
}

}  // namespace velnor
