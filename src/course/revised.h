#pragma once
// Events whose instructions the committee revised: the current events file
// VELNO4.DAT, its revision notes, the archiving of the revised events' files
// and the list of usable check points.
#include <string>

#include "rt/array.h"

namespace velnor {

// Flagged event codes (6 characters each) whose instructions file is in the
// current data folder; blank when none.
inline std::string REVCODES;
// The last non-blank line of the event-code block.
inline std::string CUREVENTS;
// Revision notes 1..REVCOUNT as read; the first character selects the events.
inline rt::Array<std::string> REVNOTES(0, 7);
inline int REVCOUNT = 0;

// Reads VELNO4.DAT into REVCODES, CUREVENTS, REVNOTES and REVCOUNT; a missing
// file changes nothing. Flagged codes that are not plain six-character file
// names are listed in one message and skipped.
void GETREVLST();
// Offers to archive the files of the events in REVCODES (current data folder
// only) and on Yes moves them to the archived data folder, carrying the old run
// sheets over to the next revision code. A file is deleted only after its copy
// succeeded; failed copies are reported and their codes stay in REVCODES.
void ARCHREV();
// Writes the merged waypoint table's records marked as check points to VELNO.TXT.
void SHOWCPTS();

void INITREVISED();

}  // namespace velnor
