/*
 * Clears the TMRRECS table so that no earlier rows remain.
 */
#include "timer/timerstate.h"

namespace velnor {

void INITTIMERSTATE() { TMRRECS.Erase(); }

}  // namespace velnor
