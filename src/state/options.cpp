/*
 * Clears the options dialog's job, column table and saved role flags.
 */
#include "state/options.h"

namespace velnor {

void INITOPTIONSTATE() {
    COLLAYOUT.Erase();
    ROLESAVE.Erase();
    DBX7MODE = 0;
}

}  // namespace velnor
