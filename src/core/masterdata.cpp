#include "core/masterdata.h"

namespace velnor {

void INITMASTERDATA() {
    EVCODE.clear();
    EVTITLE.clear();
}

}  // namespace velnor
