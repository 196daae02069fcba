/*
 * Resets the shared column table and saved role flags together.
 */
#include "options/optionstate.h"

namespace velnor {

void INITOPTIONSTATE() {
    COLLAYOUT.Erase();
    ROLESAVE.Erase();
}

}  // namespace velnor
