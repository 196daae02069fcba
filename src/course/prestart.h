#pragma once
// Pre-start legs: the approach legs before each stage start. PRSTART reads a
// course or run sheet into a pre-start row, computes the approach points of
// each stage and builds the pre-start run-sheet rows, by its parameter text
// PRSTPARM(0); the state lives in course/state.h and PSROWS (core/settings.h).

namespace velnor {

// The most stages a course or run sheet may have.
inline constexpr int MAXSTAGES = 7;

// Runs the task PRSTPARM(0) names: " 0 r" read (r <= 0 a course, r > 0 a run
// sheet; a third field -1 takes LINES instead of the file, a fourth field -1
// the editor's scratch copy), " 1 r" approach points, " 2 r" pre-start rows.
// A failure (more than 7 stages, more lines than LINES holds) is shown as
// "ERROR - Pre-Start Legs" and sets ERRFLAG; the result is false then.
bool PRSTART();
// The same task with no report of its own: a failure reaches the caller's
// trap as a run-time error, for builders that report it as their own.
void PRSTARTRUN();
// Reads the event's course into row 0 and then, unless that failed, its run
// sheet into row 2.
void BLDPRST();

}  // namespace velnor
