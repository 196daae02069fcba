#include "printouts/printstate.h"

namespace velnor {

void INITPRINTSTATE() {
    RSOPTS.Erase();
    LMARGIN.clear();
}

}  // namespace velnor
