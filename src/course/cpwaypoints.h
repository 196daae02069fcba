#pragma once
// Check-point waypoints of the active event from distances along its course:
// records in the user waypoint table, drawing lines in the user landmass
// table and the check-point list of the instructions' header line 2. The
// last list given stays in the event's paste file.
#include <string>

namespace velnor {

// Asks for the distances (the paste file's list as the default), places them
// on the loaded course and, on Yes, writes the tables and the instructions.
void BLDCPWPTS();

// " <", the text trimmed in upper case, and ">" unless the text ends in one.
std::string FNMARKTXT(const std::string& text);

// Angle of a check point's drawing on a leg: across the leg's true heading,
// turned to read upright (not brought back into 0..360).
float cpDrawingAngle(int leg);

}  // namespace velnor
