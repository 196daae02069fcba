/*
 * Clears what the main window, its printouts and the path picker share.
 */
#include "state/mainwindow.h"

namespace velnor {

void INITMAINSTATE() {
    EXITESC = 0;
    PRNNAME.clear();
    PAGEJUMP = 0;
    MENUCAPT.clear();
    MENUFAM = 0;
    HELPTOPIC.clear();
    PROGST.Erase();
    PROGUNIT = 0;
    PBTEXTS.Erase();
    PATHMODE = 0;
}

}  // namespace velnor
