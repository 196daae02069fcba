#include "core/masterdata.h"

namespace velnor {

void INITMASTERDATA() {
    VESSELS.Erase();
    ACTVES = 0;
}

}  // namespace velnor
