#pragma once
// The Long/Lat ratio set kept up to date from the instructions header and the
// course positions, and the leg-distance report that measures every leg of the
// active course with each of the three ratios.
#include <string>

namespace velnor {

// Mode 0 reads the course file of `slot`: each non-blank line after the header,
// by kind, into LINES (field 2), LINEIDX (event or stage start) and CRSHDG
// (field 5): kind -1 all three, 2 positions only, 5 headings only, other kinds
// nothing. The index is the line number less the header lines; count gets the
// last index read and ok whether the file exists.
// Mode 1 takes LINES(1..count) and sets the mid-course latitude and longitude
// (LLRATIOS 4 and 5) and the cosine of that latitude (LLRATIOS 1); ok is set.
// Mode 2 sets the user ratio LLRATIOS(0) from `text` (the region's default
// outside 0.1..1.5) and the ratio in use LLRATIO.
// A run-time error shows "ERROR - Average Lat/Long" and sets ERRFLAG.
void GETAVLL(int mode, int kind, int slot, int& count, const std::string& text, int& ok);
// Writes the leg-distance report VELNO.TXT (slot 33) for the active course
// and opens it in the external editor.
void GETLEGD();

}  // namespace velnor
