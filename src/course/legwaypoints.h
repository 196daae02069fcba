#pragma once
// New events derived from the course's legs: arcs turned into chains of
// straight legs (mode 0) and intermediate waypoints inserted along the
// straight legs (mode 1), written as the instructions file of a new code.
#include <string>

namespace velnor {

// Mode 0 or 1; params (mode 1) "method~decimals". result: 0 nothing to do
// (mode 0 no arc, mode 1 no W/Pnt placed), 1 mode 1 on a course with arcs,
// 2 more than MAXNEWINS lines (INSOVER says where), negative when the new
// instructions were written (mode 0 minus the arcs, mode 1 -1), or a
// positive error number when the new file could not be put in place; 58
// when the new code is the active one or already has instructions; after a
// run-time error (reported, ERRFLAG set) its number.
// The in-memory course must be loaded; it must be loaded again afterwards.
void INSLEGWPTS(int mode, const std::string& newCode, const std::string& params, int& result);

}  // namespace velnor
