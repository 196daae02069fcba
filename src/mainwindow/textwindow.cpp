/*
 * Empties the text window's shared state and zeroes its numbers.
 */
#include "mainwindow/textwindow.h"

namespace velnor {

void INITTEXTWINDOW() {
    TXTEXT.clear();
    TXSLOT = 0;
    TXTITLE.clear();
    TXWMODE = 0;
    TXPRKIND = 0;
    TXOPEN = 0;
}

}  // namespace velnor
