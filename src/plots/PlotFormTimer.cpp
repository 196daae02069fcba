// The plot window beside a running timer: the timer's clock in the menu bar,
// and the legs run so far, drawn once over the first picture.
#include <QAction>
#include <QTimer>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "plots/PlotForm.h"
#include "plots/plotcommands.h"
#include "printouts/rsheader.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/course.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/timer.h"
#include "timer/legloader.h"

namespace velnor {

namespace {

constexpr int kRunSheetSlot = 7;

// Point j of buffer 0 at T/Pnt s as the course layer placed it.
void pointAtTPnt(int j, int s) {
    PLOTPTS(0, 2 * j - 1) = LEGLNG(2 * s - 1);
    PLOTPTS(0, 2 * j) = LEGLNG(2 * s);
}

}  // namespace

void Form5::STARTTMR() {
    if (!TMRFLAGS(0)) return;
    Timer1->setInterval(100);
    Timer1->start();
    mnuTMR->setVisible(true);
}

void Form5::Timer1_Timer() {
    if (!TMRFLAGS(0) || FNBLANK(TMRTEXT(-2))) return;
    mnuTMR->setText(rt::qt::ToQ(rt::Space(20) + TMRTEXT(-2)));
    TMRTEXT(-2).clear();
}

void Form5::PLOTTMR(int itr) {
    // A printout built with no timer running (opened from the run-sheet
    // printout) has no run to show.
    if (itr != 0 || !RSFMTD || !TMRFLAGS(0)) return;
    try {
        RunSheetHeader h;
        GETFHDGRSHT(4, kRunSheetSlot, h, "PLOT_PLOTTMR");
        // Only the header is read here.
        CLOSEFL(kRunSheetSlot);
        int count = 0;
        std::string queue, unit;
        GETTMRRSHT(0, h.field7, -1, 0, count, queue, unit);
        st.OVLEGS = rt::CInt(CPTABLE(0, -1));
        PLOTMR(1);
        PLOTMR(2);
    } catch (const rt::RtError& e) {
        // The picture is drawn already: it stays, without the run.
        FILEERR(e.number, 0, "ERROR - Plotting");
    }
}

void Form5::PLOTMR(int what) {
    PTBUF = 0;
    if (what == 1) {
        LNCOLOR = 12;
        LNTYPE = 1;
        LNWIDTH(0) = 3;
        // LEGLNG past the course's last T/Pnt holds leftovers of other work.
        for (int i = 1; i <= st.OVLEGS && i < CRSPTS; ++i) {
            PTCOUNT(0) = 2;
            pointAtTPnt(1, i);
            pointAtTPnt(2, i + 1);
            PLOTSTY(0, 2) = 0;
            PLOTCMD(3, 0, 0, FNSTR(3));
        }
    } else if (what == 2) {
        LNCOLOR = 0;
        for (int i = 1; i <= st.OVLEGS + 1 && i <= CRSPTS; ++i) {
            pointAtTPnt(1, i);
            PLOTCMD(10, 4, 0, "");
        }
    }
}

}  // namespace velnor
