#include "state/options.h"

#include "options/optionrows.h"

namespace velnor {

void INITOPTIONSTATE() {
    COLLAYOUT.Erase();
    ROLESAVE.Erase();
    DBX7MODE = 0;
    INITOPTIONROWS();
}

}  // namespace velnor
