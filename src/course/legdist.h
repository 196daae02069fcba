#pragma once
// The Long/Lat ratio set kept up to date from the course positions.
#include <string>

namespace velnor {

// Mode 0 reads the course file of slot (kind 2: positions into LINES), count
// the last line index, ok whether the file exists; mode 1 the mid position of
// LINES(1..count) and its cosine; mode 2 the user ratio from text.
void GETAVLL(int mode, int kind, int slot, int& count, const std::string& text, int& ok);

}  // namespace velnor
