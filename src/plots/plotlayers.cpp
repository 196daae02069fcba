#include "plots/plotlayers.h"

// The layers draw nothing yet; the course, landmass, beacon and check-point
// topics give them their drawing.
namespace velnor {

int PLOTCOURSE() { return 0; }
void PLOTTPDOTS() {}
void PLOTPRESTARTS() {}
void PLOTLANDMASS(int) {}
void PLOTBEACONS() {}
void PLOTTIMERLINE() {}
void PLOTCHECKPOINTS() {}
void PLOTSIGHTLINES() {}
void PLOTTEXTBLOCK() {}
void PLOTRETURNFORM() {}

}  // namespace velnor
