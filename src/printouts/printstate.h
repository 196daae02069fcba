#pragma once
// State of the run-sheet printouts that other subsystems read: the options of
// the run sheet last read and the left margin of text printouts.
#include <string>

#include "rt/array.h"

namespace velnor {

// (0) the data-input mode of the run sheet last read (1 actual segment lengths,
// 2 progressive lengths within legs; 0 before any was read); (1..6) its print
// flags, -1 for yes.
inline rt::Array<int> RSOPTS(-1, 6);

// Left margin of the text printouts and the instructions document.
inline std::string LMARGIN;

// -1 while a printout is built (the row table it leaves is valid while set).
inline int RSFMTD = 0;
// Page jumps asked for by the printout last built (the Ctrl+J flag taken per sheet).
inline int PAGEJUMPN = 0;
// Which road the last print took (set by the printing layer).
inline int PRTROAD = 0;

// Start values of the printout state.
void INITPRINTSTATE();

}  // namespace velnor
