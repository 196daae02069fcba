#pragma once
// The competitor's run sheet: the course file copied into a run-sheet file
// with the legs shifted down by one, a break row before every stage and the
// pre-start rows of each stage before its start line.

namespace velnor {

// Builds the run sheet of slot `target` from the course of slot `source`
// (6 the course file or 31 the editor's copy; 7 the run sheet or 32 a scratch
// run sheet), with the pre-start rows PRSTPARM(-1) asks for. The target is
// replaced only by a complete run sheet: a missing course or any error is
// reported as "ERROR - Building Competitor R/Sht from Course - Check Data",
// sets ERRFLAG and leaves the target as it was.
void BLDCPRSH(int source, int target);

}  // namespace velnor
