#pragma once
// The lines that jobs write into the user tables for one event: each job
// removes its own earlier lines for the event and adds the new ones, through
// a scratch copy that then takes the table's place.
#include <string>

namespace velnor {

// Whose lines a rewrite replaces and how the table is kept.
enum class EventLines {
    CheckPointRecords,  // user waypoint table, check-point job
    CheckPointDrawing,  // user landmass table, check-point job
    RunSheetGraphics,   // user landmass table, instructions from a run sheet
};

// Rewrites the table of tableSlot through scratchSlot: drops the job's own
// lines for code, keeps the switches in force for the new block and writes
// the block (lines each ended by CR LF, or one text) before the table's "*"
// end line, or at the end without one. The table is replaced whole; a failure
// raises its error and leaves the table as it was.
void REWRITEEVTBL(EventLines kind, int tableSlot, int scratchSlot, const std::string& code,
                  const std::string& block);

}  // namespace velnor
