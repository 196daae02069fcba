/*
 * Clears the text window's hand-over values, so no earlier caller's request lingers.
 */
#include "state/textwindow.h"

namespace velnor {

void INITTEXTWINDOW() {
    TXTEXT.clear();
    TXSLOT = 0;
    TXTITLE.clear();
    TXWMODE = 0;
    TXPRKIND = 0;
    TXOPEN = 0;
    TXACTIVE = 0;
    TXPRINTOUT = 0;
    TXSAVED = 0;
}

}  // namespace velnor
