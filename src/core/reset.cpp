#include "core/reset.h"

#include "core/fields.h"
#include "core/globals.h"

namespace velnor {

void RESETALLSTATE() {
    INITGLOBALS();
    INITFIELDS();
}

}  // namespace velnor
