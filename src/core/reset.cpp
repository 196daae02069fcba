#include "core/reset.h"

#include "core/globals.h"

namespace velnor {

void RESETALLSTATE() {
    INITGLOBALS();
}

}  // namespace velnor
