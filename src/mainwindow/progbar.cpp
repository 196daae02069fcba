/*
 * Drives a progress bar by widening Label0(0) of the main window. Mode 1 stores the range, the
 * width per unit and the redraw step in PROGST and PROGUNIT, mode 2 reads them to draw, and mode 3
 * hides the bar, so a run goes 1, then 2 repeatedly, then 3.
 */
#include "mainwindow/progbar.h"

#include <cmath>
#include <cstdlib>

#include "core/messages.h"
#include "rt/error.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/mainwindow.h"

namespace velnor {

namespace {
void setWidth(rt::Form& f, float width) { f.SetControlWidth("Label0", 0, static_cast<int>(std::lround(width))); }
}  // namespace

void PROGBAR(int mode, const std::string& caption, int32_t startValue, int32_t endValue, int32_t value, int enabled) {
    if (enabled != -1) return;
    rt::Form* f = FORMTBL(0);
    if (!f) return;
    try {
        switch (mode) {
            case 1: {
                // The full width is taken once, while PROGST(0) is still 0. A later start would
                // otherwise measure the label as the last run left it.
                if (PROGST(0) == 0) PROGST(0) = f->ControlWidth("Label0", 0);
                SETPTR(0, 11);
                f->SetControlFontSize("Label0", 0, 9);
                f->SetControlText("Label0", 0, caption);
                f->SetControlWidth("Label0", 0, 1);
                SHOWPROG(-1);
                PROGST(1) = startValue;
                PROGST(2) = endValue;
                PROGST(3) = std::abs(startValue - endValue);
                if (PROGST(3) == 0) rt::Raise(11);
                PROGUNIT = static_cast<float>(PROGST(0)) / static_cast<float>(PROGST(3));
                // PROGST(3) turns from the span into the redraw step, a tenth of it, and PROGST(4)
                // is the next value to draw at. For 0 to 200 on a width of 4000, the unit is 20
                // and the step 20, so value 20 draws 400 wide and moves the threshold to 40.
                PROGST(3) = PROGST(3) <= 10 ? 1 : rt::CLng(static_cast<double>(PROGST(3)) / 10.0);
                PROGST(4) = PROGST(3);
                break;
            }
            case 2:
                if (value == PROGST(1)) {
                    // At the start value the true width would be 0, so a fifth of a step is shown
                    // instead.
                    setWidth(*f, PROGUNIT * static_cast<float>(PROGST(3)) / 5.0f);
                } else if (value >= PROGST(4) || value == PROGST(2)) {
                    setWidth(*f, PROGUNIT * static_cast<float>(value - PROGST(1)));
                    PROGST(4) += PROGST(3);
                }
                break;
            case 3:
                SETPTR(0, 0);
                SHOWPROG(0);
                break;
            default:
                break;
        }
    } catch (const rt::RtError&) {
        // The bar is decoration: a failure inside it never stops the copy it shows.
    }
}

}  // namespace velnor
