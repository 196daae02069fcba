/*
 * Puts the run-sheet builders' shared state back to zero and empty tables.
 */
#include "state/runsheet.h"

namespace velnor {

void INITRUNSTATE() {
    VESCHG = 0;
    CPLNCNT = 0;
    BLDCTX.Erase();
    CPHIGH = 0;
    CPLINES.Erase();
    CPFOUND.Erase();
    CPWARN.Erase();
    XLINES.Erase();
}

}  // namespace velnor
