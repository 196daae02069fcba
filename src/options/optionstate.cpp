#include "options/optionstate.h"

namespace velnor {

void INITOPTIONSTATE() {
    DBXRESULT.clear();
    COLLAYOUT.Erase();
    ROLESAVE.Erase();
}

}  // namespace velnor
