#pragma once
// State of the data editor that other subsystems share.
#include <string>

namespace velnor {

// Run-sheet data-input mode: 1 actual lengths throughout, 2 progressive
// lengths within legs, 0 not yet known.
inline int DINPMODE = 0;

// The editor's copy of the event's course revision notes (lines joined by CR LF).
inline std::string CRSREVS;

void INITEDITSTATE();

}  // namespace velnor
