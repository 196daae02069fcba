#pragma once
// Clock labels: one small label per run-sheet row, four across, for the crew
// to stick beside the clock or the compass.
namespace velnor {

// Reads the event's run sheet twice and writes the labels to VELNOR.TXT, then
// copies it over VELNPC.TMP. Uses RSLINES(1..99) for the leg headings and
// LINES(1..6) for the row of labels; ERRFLAG -1 on failure.
void PRINTRCLB();

}  // namespace velnor
