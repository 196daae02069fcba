/*
 * Returns the data editor's shared state to that before its first opening.
 */
#include "state/editor.h"

namespace velnor {

void INITEDITSTATE() {
    DINPMODE = 0;
    EDREVTEXT.clear();
    EDMODE = 0;
    EDSAVED = 0;
    EDREOPEN = 0;
    EDDIRTY = 0;
    EDCHANGES.Erase();
    EDSAVEDCHG.Erase();
    EDFOCUS.Erase();
    // Not zero: FORMTBL holds the editor at index 3.
    EDFORMIX = 3;
    RSCHKDONE = 0;
    EDUNLOCK = 0;
    PAGEPOS = 0;
    PAGESTEP = 0;
    CANVASH = 0;
    EDCOPYSRC.Erase();
    EDFACTOR.clear();
}

}  // namespace velnor
