// The run-sheet rebuild of the main window and the plot window's preparation.
#include "core/fileslots.h"
#include "core/messages.h"
#include "course/competitor.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "mainwindow/MainForm.h"
#include "rt/files.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/mainwindow.h"
#include "state/plots.h"

namespace velnor {

void Form10::BUILDCR(int mode) {
    (void)mode;
    // Only this build's own failures stop it.
    ERRFLAG = 0;
    if (CRSREFUSED()) return;
    // Without the event's course file there is nothing to build from: the
    // course in memory may be another event's.
    if (!courseUsable()) {
        CLEARCRS();
        FILEERR(53, 0, "ERROR - Run Sheet" + CRLF + FILENAMES(6));
        ERRFLAG = -1;
        return;
    }
    SETPTR(0, 11);
    if (ROLECOMP) {
        PRSTPARM(-1) = " 1 0";
        BLDCPRSH(6, 7);
    } else {
        BUILDCRSD(-1);
        // The loader has reported a course it could not read.
        if (!ERRFLAG && CRSPTS < 1) {
            SHOWMSG(-1, -1, 16, "ERROR - Run Sheet" + CRLF + FILENAMES(6) + CRLF + CRLF + "The course holds no T/Pnts.");
            ERRFLAG = -1;
        }
        if (ERRFLAG) {
            SETPTR(0, 1);
            return;
        }
        BUILDFRSH(-1, CPFLAG);
        // The paste file for Tormelin: a copy that failed keeps VECPTS.TMP, so
        // the distances are not lost and the stale paste file is reported.
        const std::string& pending = FILENAMES(47);
        if (rt::Exist(pending)) {
            bool keep = false;
            if (CPFLAG) {
                int32_t err = 0;
                COPYFL(pending, FILENAMES(48), err);
                if (err > 0) {
                    FILEERR(err, 0, "ERROR - " + FILENAMES(48));
                    ERRFLAG = -1;
                    keep = true;
                }
            }
            if (!keep) rt::KillFile(pending);
        }
    }
    // The pre-start table follows the run sheet just written, as a start-up
    // reads it: the plots and the GPX route take the run sheet's stages from it.
    if (!ERRFLAG) {
        PRSTPARM(0) = " 0 2";
        PRSTART();
    }
    SETPTR(0, 1);
}

void Form10::SHOWPLOT(int kind) {
    // Course and run-sheet plots are drawn from the course file.
    if ((MENUFAM == 3 || MENUFAM == 4) && CRSREFUSED()) return;
    // The refresh does not clear it: an editor plot would otherwise leave it set.
    PLOTEDIT = 0;
    if (MENUFAM == 3 || MENUFAM == 4) BUILDCRSD(-1);
    if (MENUFAM == 4) BUILDFRSH(0, CPFLAG);
    PLOTKIND = kind;
    showForm(5);
}

}  // namespace velnor
