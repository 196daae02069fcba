/*
 * Resets the shared printout state to empty and zero values.
 */
#include "printouts/printstate.h"

namespace velnor {

void INITPRINTSTATE() {
    RSOPTS.Erase();
    LMARGIN.clear();
    RSFMTD = 0;
    PAGEJUMPN = 0;
    PRTROAD = 0;
}

}  // namespace velnor
