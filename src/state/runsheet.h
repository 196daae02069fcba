#pragma once
// State of the run-sheet builders that the main window, the plots and the timer read.
#include <string>

#include "rt/array.h"

namespace velnor {

inline int VESCHG = 0;   // the vessel whose speed the next run-sheet build must take (0 none)
inline int CPLNCNT = 0;  // sight lines of the last build in RSLINES (1 to CPLNCNT)
// The builder's context: (0) 1 while a rebuild runs from a menu command, -1 for a check-point re-plot.
inline rt::Array<int> BLDCTX(0, 6);
inline int CPHIGH = 0;                           // highest check-point number placed (0 none)
inline rt::Array<std::string> CPLINES(0, 31);    // check-point report lines of the last build
// Marks of the check points found: (0) by check-point builds, (1) by crew builds;
// the number of CP n at columns 2n - 1 .. 2n.
inline rt::Array<std::string> CPFOUND(0, 1);
inline rt::Array<std::string> CPWARN(-2, 8);     // check-point warnings already shown
inline rt::Array2<float> XLINES(0, 2, 0, 4);

void INITRUNSTATE();

}  // namespace velnor
