#pragma once
// The program's start: folders, settings, file slots, default files, master
// and table files dropped into the data folder, the course-data installers,
// then the master files, the current events, the table caches and the
// pre-start data.
#include <string>
#include <vector>

namespace velnor {

// Brings the program from nothing to a loaded active event. The load handler
// sets PROGDIR and its fixed sub-folders (SETPROGDIRS) and FORMLOAD to -1
// first; the form table and FORMLOAD survive the reset of the global state
// done here. On return ERRFLAG is -1 when any step reported an error.
void STARTUP();

// Reads the active event again by the start-up's own read (its last four
// steps: the master files and the event's header in the role in force, the
// current events, the table caches filtered for the event and the pre-start
// data, from the values a start has before them), so that nothing worked out
// from files since changed, from settings since changed, or in another role
// or for another event, outlives the change. Every road that changes what a
// start would read ends in it. The season does not roll over here, and the
// role, the data folder and the file slots stay as the road set them.
// ERRFLAG is -1 when a step reported an error.
void REREADEVENT();

// Numbered backup copies of the working files of the slots, in the work
// folder (VELNOS1.TBL, VELNOS2.TBL ...): one counter for the whole call.
// A copy that cannot be made is reported; the result is false then.
bool TBLCOPIES(const std::vector<int>& slots);

// Puts the check-point mark "X" in column 90 of the system waypoint table's
// records whose offsets field is blank (through the scratch slot 30).
void CPMARKPASS();

// Carries the event files of the course codes with the old prefix over to
// the new prefix ("RC" to "WT": RC-A-0 to WT-A-0 ...) where the new code has
// no instructions file yet.
void CODECARRY(const std::string& oldPrefix, const std::string& newPrefix);

// Date text of an installer from its file date-and-time text: the text up to
// the first blank, trimmed, with a leading "0" when the day has one digit
// ("" when the text holds no blank).
std::string INSTDATETEXT(const std::string& fileDateTime);

// Sets PROGDIR (with "/" at the end) and the five fixed sub-folders from it.
void SETPROGDIRS(const std::string& progdir);

}  // namespace velnor
