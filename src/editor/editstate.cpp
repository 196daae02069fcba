#include "editor/editstate.h"

namespace velnor {

void INITEDITSTATE() {
    DINPMODE = 0;
    CRSREVS.clear();
}

}  // namespace velnor
