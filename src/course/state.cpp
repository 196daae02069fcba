/*
 * Empties the course arrays and zeroes their counters and single values, so nothing earlier
 * remains in them.
 */
#include "course/state.h"

namespace velnor {

void INITCOURSESTATE() {
    CRSDIST.Erase();
    CRSNOTE.Erase();
    CRSHDG.Erase();
    CRSGRID.Erase();
    WPTABLE.Erase();
    TBLCNT = 0;
    ARCREC.Erase();
    PSCOUNT.Erase();
    PSVALS.Erase();
    LLRATIOS.Erase();
    LLRATIO = 0;
    MAGDEV = 0;
    LEGHDG = 0;
}

}  // namespace velnor
