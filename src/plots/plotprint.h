#pragma once
// Printing the plot picture on the current printer: in tiles of one page each
// (fit 0 without overlap, 1 with an overlap the user enters) or scaled onto
// one page (fit 2).

namespace velnor {

void PRTPLOT(int fit);
// value + step, and the step once more when the sum passes into a higher whole number.
float FNSTEPSKIP(float value, float step);

}  // namespace velnor
