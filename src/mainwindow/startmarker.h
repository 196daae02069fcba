#pragma once
// The main window's check at its load that no other copy runs on the program
// folder (the marker VEOPENED), without the window: the forked copies of the
// tests run it as the program does.
#include <string>

namespace velnor {

// Takes the marker at `path` with the line `stamp`. Where another copy holds
// it, says so and gives false; where nothing at its name can be held (a link,
// a second name of another file, a folder that takes no locks) asks the
// user: Cancel gives false, OK tries the lock again before anything at the
// name is removed, and says so when another copy has it by then. True: this
// copy goes on (holding the marker, or without one where none can be made).
bool TAKEOPENED(const std::string& path, const std::string& stamp);

}  // namespace velnor
