#pragma once
// Plot state that other subsystems fill for the plot windows.
#include "rt/array.h"

namespace velnor {

// (1) to (3): the merged landmass table holds "/LINE1", "/LINE2", "/LINE3"
// (-1), so the plot options offer only those line options.
inline rt::Array<int> LINETAGS(0, 3);

inline int PLOTKIND = 0;  // -1 run-sheet (or check-point) plot, 0 course plot
inline int PLOTBCN = 0;   // -1 plots the beacons only
inline int PLOTEDIT = 0;  // -1 when the plot is opened from the data editor
inline int PLOTRES = 0;   // plot resolution mode
inline int COMPPLOT = 0;  // -1 while the text window plots the course as a competitor sees it
inline int LOGPLOT = 0;   // -1 while the plot also draws the timer's lates and earlies (VELTEL.TMP)
// (0) course-edit mode, (1) turning-point editing, (2) check-point setting.
inline rt::Array<int> PLOTMODE(0, 3);
// (0) a table file was opened for editing, (1) waypoint tables, (2) landmass tables.
inline rt::Array<int> TBLCHG(0, 5);

void INITPLOTSTATE();

}  // namespace velnor
