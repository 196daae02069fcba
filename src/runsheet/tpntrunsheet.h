#pragma once
// The T/Pnt run sheet: the loaded course becomes the run-sheet file of slot 7
// with its start row, leg rows, sightings, arc division points, stage rows
// and leg-end rows; in compute-only mode nothing is written and only the leg
// headings, the sight lines and the check-point state are refreshed.

namespace velnor {

// write -1 builds the run sheet, 0 computes only. mode is normally CPFLAG; the
// plot passes -1 or 1 to take marks or crews from their chart positions.
// A failure shows "ERROR - Run Sheet", sets ERRFLAG and leaves the previous
// run sheet as it was.
void BUILDFRSH(int write, int mode);

// What the start row's description gets after the course notation in the
// full and standard roles: the abeam band of the start, in metres.
inline const char* const STARTBAND = " (200)";

}  // namespace velnor
