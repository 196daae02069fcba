#include "core/masterdata.h"

namespace velnor {

void INITMASTERDATA() {
    EVCODE.clear();
    EVTITLE.clear();
    VESSELS.Erase();
    VDEVCARD.Erase();
    ACTVES = 0;
    LLRATDEF = 0;
}

}  // namespace velnor
