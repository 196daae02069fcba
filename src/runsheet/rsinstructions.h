#pragma once
// A new event from the run sheet the user edited: new instructions whose
// T/Pnts are the essential and flagged rows, a copy of the run sheet with new
// leg numbers, and on request arrow and shape graphics in the user landmass
// table.
#include <string>

namespace velnor {

// Reads the editor's hand-over (LINES(0) "n,Y/N,largest leg,note,", the rows
// in LINES(1..n) as "leg|SegNM|description|extra", the run-sheet header in
// INSHDR(-1)), asks for the new code and writes the new files.
void BLDRSINS();

// Comma field k of line: its blank-separated items, with mode 1 items 2 and
// 3 replaced by FIELDST(1) and FIELDST(2), joined again after one blank.
void SETHDRSUB(int mode, int unused, int k, std::string& line);

// SCRATCH2 cut to the part after position p; d the number it starts with,
// in NM (a size of 5 or more is metres).
void GETDISNM(int p, double& d);

}  // namespace velnor
