#pragma once
// Plot state that other subsystems fill for the plot windows.
#include "rt/array.h"

namespace velnor {

// (1) to (3): the merged landmass table holds "/LINE1", "/LINE2", "/LINE3"
// (-1), so the plot options offer only those line options.
inline rt::Array<int> LINETAGS(0, 3);

void INITPLOTSTATE();

}  // namespace velnor
