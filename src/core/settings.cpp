#include "core/settings.h"

namespace velnor {

void INITSETTINGS() {
    RSKIND = 0;
    BATCHPATH.clear();
}

}  // namespace velnor
