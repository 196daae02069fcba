#pragma once
// Checks of the hand-edited waypoint tables: the verification that rewrites
// records in the standard layout with their GPS-to-chart offsets, the quiet
// re-check after an edit, the transit summary, and two notes around jobs that
// derive a new event from the active one.
#include <string>

namespace velnor {

// Set while the system waypoint table may have been edited; REVERTBL clears it.
inline int TBLDIRTY = 0;
// Set just before CHKORIG when the caller is about to make a new event; CHKORIG clears it.
inline int NEWEVFLAG = 0;

// mode 0 verifies the whole table (1 system, 2 user), with show the closing
// messages and the duplicate-number check; mode 3 adds the plot's waypoint
// row TBLCNT of WPTABLE to the user table (decimals, or TPDEC when 0), before
// its "*" end line when it has one; mode 4
// formats FIELDS 1..7 as one record into the next line of LINES.
// Does nothing while the text window is open.
void VERTBL(int mode, int table, int show, int decimals);
// Re-verifies the system waypoint table quietly when TBLDIRTY is set.
void REVERTBL();
// Transit notation summary of the merged waypoint table into TEMP0$$$.$$$,
// its detail into TEMP1$$$.$$$.
void TRANSUM();
// The note on the code of a new event: lead-in, code and closing text in FIELDS2 (1)..(3).
void WPNTNOTE(int style);
// Warns in SCRATCH1 when code is not that of an original event; with NEWEVFLAG
// set asks whether to go on (OKFLAG(0)). Clears NEWEVFLAG.
void CHKORIG(const std::string& code);

void INITTABLEVERIFY();

}  // namespace velnor
