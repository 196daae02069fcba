#pragma once

namespace velnor {

// Gives every global of every topic its start value: the program's start and
// each test fixture call it, so no run sees another's leftovers.
void RESETALLSTATE();

}  // namespace velnor
