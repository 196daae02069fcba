#include "plots/plotlayers.h"

// Layers still without drawing; the course layer lives in plotcourse.cpp.
namespace velnor {

void PLOTBEACONS() {}
void PLOTTIMERLINE() {}
void PLOTCHECKPOINTS() {}
void PLOTSIGHTLINES() {}
void PLOTTEXTBLOCK() {}
void PLOTRETURNFORM() {}

}  // namespace velnor
