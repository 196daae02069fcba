/*
 * Empties the caption and lines waiting for the output window.
 */
#include "state/outputlist.h"

namespace velnor {

void INITOUTPUTLIST() {
    OUTCAPT.clear();
    OUTLINES.clear();
}

}  // namespace velnor
