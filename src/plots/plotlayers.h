#pragma once
#include <cstdint>
#include <string>

// The layers of a plot, drawn by the composer in this order under the gates
// of its layer table. Each runs inside DRAWPLOT and draws through PLOTCMD.
namespace velnor {

// Course legs, arcs, Start/Finish and T/Pnt numbers, headings; -1 when the course was drawn.
int PLOTCOURSE();
// T/Pnt dots, after a drawn course.
void PLOTTPDOTS();
// Pre-start and stage approach lines.
void PLOTPRESTARTS();
// The graphics lines of the landmass table (slot 27) or the late/early file (slot 28);
// a missing file is skipped.
void PLOTLANDMASS(int slot);
// Waypoint beacons, place names, reference numbers and chart-position dots.
void PLOTBEACONS();
// The timer's predicted-position line.
void PLOTTIMERLINE();
// Check-point markers, crew lines and abeam lines.
void PLOTCHECKPOINTS();
// The run sheet's abeam and transit lines.
void PLOTSIGHTLINES();
// Column k (1..4) of a sight line of RSLINES in plot units.
int32_t FNCOL7(int row, int k);
// 0 an abeam line, 1 a transit, -1 neither.
int FNABTRKIND(const std::string& text);
// The text block: title, check-point list or notes.
void PLOTTEXTBLOCK();
// The check-point return form.
void PLOTRETURNFORM();

}  // namespace velnor
