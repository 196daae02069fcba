#pragma once
// State of the data editor that other subsystems share.
#include <string>

#include "rt/array.h"

namespace velnor {

// Run-sheet data-input mode: 1 actual lengths throughout, 2 progressive
// lengths within legs, 0 not yet known.
inline int DINPMODE = 0;

// The editor's copy of the event's course revision notes (lines joined by CR LF).
inline std::string CRSREVS;

// Hand-over with the callers of the data editor.
inline int EDMODE = 0;     // mode of the next opening (season, vessels, selection, instructions, run sheet)
inline int EDSAVED = 0;    // -1 when the editor saved data
inline int EDREOPEN = 0;   // -1 when a command needs the window closed and shown again
// Per-area change flags: (-1) a run-sheet row edit started, (0) header, vessel or
// option rows, (1) body rows, (2) pre-start and heading fields, (3) user ratio fields.
inline rt::Array<int> EDCHANGES(-1, 3);

void INITEDITSTATE();

}  // namespace velnor
