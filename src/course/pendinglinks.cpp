#include "course/pendinglinks.h"

namespace velnor {

void INITPENDINGLINKS() {
    CRSREVS.clear();
    REVNOTES.Erase();
    REVCOUNT = 0;
}

}  // namespace velnor
