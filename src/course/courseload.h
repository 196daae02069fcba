#pragma once
// The course loader: reads a course file into the in-memory course of
// course/state.h (lines, T/Pnts, box, W/Pnt table near the course).

#include <string>
#include <vector>

namespace velnor {

// How many merged-table waypoints would lie near a course of these body lines
// (as the course file holds them), the box widened as the loader widens it.
// The in-memory course is left as it was.
int NEARWPCOUNT(const std::vector<std::string>& body);

// source -1: the active event's instructions (slot 5) and course (slot 6);
// 0: the data editor's scratch copies (slots 30 and 31). A missing file is not
// an error; a failure is reported ("ERROR - Building Course - Check Data") and
// sets ERRFLAG. Either way the course in memory is left empty (CLEARCRS).
void BUILDCRSD(int& source);
void BUILDCRSD(int&& source);

// Empties the in-memory course (lines, T/Pnts, box, W/Pnt table near it), so
// that nothing of another course passes for the one that failed to load.
void CLEARCRS();

}  // namespace velnor
