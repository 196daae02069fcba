/*
 * Puts the shared plot flags and arrays back to their zero starting values.
 */
#include "plots/plotstate.h"

namespace velnor {

void INITPLOTSTATE() {
    LINETAGS.Erase();
    PLOTKIND = 0;
    PLOTBCN = 0;
    PLOTEDIT = 0;
    PLOTRES = 0;
    COMPPLOT = 0;
    LOGPLOT = 0;
    PLOTMODE.Erase();
    TBLCHG.Erase();
}

}  // namespace velnor
