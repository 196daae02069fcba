/*
 * Empties the timer's work tables and the speed-versus-RPM curve together.
 */
#include "state/timer.h"

namespace velnor {

void INITTIMERSTATE() {
    TMRRECS.Erase();
    TMRLEGS.Erase();
    TMRTEXT.Erase();
    RPMCURVE.Erase();
    LEGDESC.Erase();
}

}  // namespace velnor
