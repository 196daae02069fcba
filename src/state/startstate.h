#pragma once
// The globals that the program's start sets, listed topic by topic in one
// place, with a walk that writes each as text: a command that changed what a
// start reads must leave them as a fresh start on the same files leaves them.
#include <string>
#include <utility>
#include <vector>

namespace velnor {

// One global (or one element group of it, or a cache file) and its value as text.
using StartValue = std::pair<std::string, std::string>;

// Every global of the lists, in list order. Window geometry and positions,
// timers, printers and the scratch carriers are not among them: neither a
// start nor a re-read of the event gives them their value.
std::vector<StartValue> STARTSTATE();

}  // namespace velnor
