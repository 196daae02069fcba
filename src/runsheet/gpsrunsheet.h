#pragma once
// The GPS run sheet: every leg of the course cut into short segments, by a
// distance step (operation 1) or by a time interval (operation 2), with a
// segmented pre-start run-in before each start, or with false start and
// finish extensions when the options give a false start/finish distance.

namespace velnor {

// Rebuilds the run sheet (slot 7) from GPSOPTS(operation, ROLEIDX). OKFLAG(0)
// is -1 after a build that was written; then the pre-start data used go into
// the instructions and the course and pre-start data are rebuilt. GPSCAP(1)
// holds the rows of the last pre-start block. Bad options, too many rows, a
// stage time that cannot be read or a run-time error ("ERROR - Building
// Incremental R/Sht") leave the run sheet as it was.
void BLDGPSRS(int& operation);
void BLDGPSRS(int&& operation);

// The false start/finish distance clamped into the small step (0.01 to 0.1,
// left at 0.02 below 0.002) and the point spacing (a multiple of the small
// step within 0.1 when 0.1 is not one already; else the distance itself).
void GPSFALSESTEPS(double falseDistance, double& smallStep, double& spacing);

}  // namespace velnor
