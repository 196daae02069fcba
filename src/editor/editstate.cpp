/*
 * Resets the data editor's shared state to nothing loaded, saved or changed.
 */
#include "editor/editstate.h"

namespace velnor {

void INITEDITSTATE() {
    DINPMODE = 0;
    CRSREVS.clear();
    EDMODE = 0;
    EDSAVED = 0;
    EDREOPEN = 0;
    EDCHANGES.Erase();
}

}  // namespace velnor
