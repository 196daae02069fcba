#pragma once
// The main window's progress bar (Label0(0) growing in width), driven by
// backup and restore.
#include <cstdint>
#include <string>

namespace velnor {

// mode 1 start (caption, start and end values), 2 update to value, 3 end.
// Does nothing unless enabled is -1; run-time errors inside are ignored.
void PROGBAR(int mode, const std::string& caption, int32_t startValue, int32_t endValue, int32_t value, int enabled);

}  // namespace velnor
