#pragma once
// State of the data editor that other subsystems share.
#include <string>

#include "rt/array.h"

namespace velnor {

// Run-sheet data-input mode: 1 actual lengths throughout, 2 progressive
// lengths within legs, 0 not yet known.
inline int DINPMODE = 0;

// The editor's copy of the event's course revision notes (lines joined by CR LF),
// kept after the end line of the instructions file.
inline std::string EDREVTEXT;

// Hand-over with the callers of the data editor.
inline int EDMODE = 0;     // mode of the next opening (season, vessels, selection, instructions, run sheet)
inline int EDSAVED = 0;    // -1 when the editor saved data
inline int EDREOPEN = 0;   // -1 when a command needs the window closed and shown again
inline int EDDIRTY = 0;    // unsaved changes
// Per-area change flags: (-1) a run-sheet row edit started, (0) header, vessel or
// option rows, (1) body rows, (2) pre-start and heading fields, (3) user ratio fields.
inline rt::Array<int> EDCHANGES(-1, 3);
// The areas whose changes this opening saved: each save and the close prompt's
// No erase EDCHANGES, so the saves gather it here for the caller's follow-ups.
inline rt::Array<int> EDSAVEDCHG(-1, 3);
inline rt::Array<int> EDFOCUS(0, 1);  // (0) focused body row, (1) focused header row
inline int EDFORMIX = 3;              // the editor's index in the form table
inline int RSCHKDONE = 0;             // the run sheet's progressive-length check ran in this opening
inline int EDUNLOCK = 0;              // reference rows and the user ratio field accept input
inline int PAGEPOS = 0;               // twips reached with PgUp/PgDn
inline int PAGESTEP = 0;              // PgUp/PgDn step in twips
inline int CANVASH = 0;               // canvas height in twips
inline rt::Array<std::string> EDCOPYSRC(0, 7);  // file marked by Copy (all data), per mode
inline std::string EDFACTOR;          // last answer to the segment-lengths factor question
// EDLOADING is in core/globals.h, the column table COLLAYOUT in options/optionstate.h,
// PLOTXFER in plots/plotstate.h.

void INITEDITSTATE();

}  // namespace velnor
