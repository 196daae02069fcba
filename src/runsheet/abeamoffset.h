#pragma once
// The abeam-offset file behind the offset-time sheets: for every abeam and
// transit row of the active run sheet, where along the leg the mark passes
// each whole degree from 40 degrees forward of the beam to 35 degrees aft.

namespace velnor {

// Rewrites the abeam-offset file (slot 9) from the course headings (slot 6)
// and the run sheet (slot 7), one record per qualifying row, sorted by leg,
// side and distance into the leg. Errors, a missing course among them, show
// "ERROR - Offset Angles" and set ERRFLAG; a missing run sheet is reported
// by the header reader. A fast run sheet without a start band gives an empty
// file with ERRFLAG clear.
void BUILDRSHO();

}  // namespace velnor
