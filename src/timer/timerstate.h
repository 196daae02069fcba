#pragma once
// The run-sheet timer's work tables, filled by the printout and the timer's loader.
#include <string>

#include "rt/array.h"

namespace velnor {

// Packed rows of the timer (fixed-width records of packed numbers).
inline rt::Array<std::string> TMRRECS(-4, 7);

void INITTIMERSTATE();

}  // namespace velnor
