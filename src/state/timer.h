#pragma once
// The run-sheet timer's work tables, filled by the printout and the timer's loader,
// and the speed-versus-RPM curve table.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

// Packed rows of the timer (fixed-width records of packed numbers): -4 the
// line marks, -3..2 the printout's time, speed and record rows, 3 the course
// T/Pnt list, 4..6 the "*" flags, gap digits and marks of the timed rows.
inline rt::Array<std::string> TMRRECS(-4, 7);
// The leg records of TMRRECS(2) keep progressive distances in thousandths of
// a NM: their three base-255 digits then hold 16,581 NM, where the event's
// 10 to the power DISTDEC would hold only 16.58 NM at 6 decimals.
inline constexpr int32_t TMRRECSCALE = 1000;
// One comma line per timed run-sheet line (1..count).
inline rt::Array<std::string> TMRLEGS(0, 700);
// Timer texts: (-2) the clock text for the plot, (-1) the first run-sheet time,
// (0) the event's start time, (1) the finish time.
inline rt::Array<std::string> TMRTEXT(-2, 3);
// The speed-versus-RPM curve: (0, 0) part count, (0, 1) nominated speed, per
// part p (p, 1..5) lowest and highest speed, model, A and B. While fitting,
// (1..3, k) hold A, B and R of model k. Row -1 and (1, 0) belong to the timer window.
inline rt::Array2<float> RPMCURVE(-1, 3, 0, 5);
// The display parts of one run-sheet description: (0) the description, (-1)
// seven keyword flags, (1..3) words of the main part, (4) the "+" part, (5) the
// "/" number and "M", (6) the "{" offset.
inline rt::Array<std::string> LEGDESC(-1, 6);

void INITTIMERSTATE();

}  // namespace velnor
