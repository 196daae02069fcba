#pragma once
// The increment-versus-speed report of the GPS run sheet's options: which
// speeds make a distance increment last whole seconds, and how far a vessel
// runs in 5 to 30 seconds at a range of speeds.

namespace velnor {

// Writes the report to slot 30 and shows it in the text window titled
// "Increment vs Speed Tables". Works in LINES, LINEIDX, SCRATCH1, SCRATCH3
// and SCRATCHN1.
void SHOWKTS();

}  // namespace velnor
