#pragma once
// State of the options dialog's jobs that the GPX builder and the CSV exchange
// share with the dialog and the data editor.
#include <functional>
#include <string>

#include "rt/array.h"

namespace velnor {

// Column table of the GPX builder's point records: (0, c) width and (1, c)
// start of column c (1..4); (0, 0) the digits of the course's point count.
inline rt::Array2<int> COLLAYOUT(0, 2, 0, 15);

// The view-role flags ROLESTD, ROLECOMM and ROLECOMP (1..3) while a build forces
// the competitor role; (0) -1 while they are saved.
inline rt::Array<int> ROLESAVE(0, 3);

// The competitor run-sheet builder (BLDCPRSH(6, slot)) that the GPX job calls,
// set where the run sheets are built: slot 32 for the scratch sheet its times
// come from, slot 7 for the active run sheet after pre-start points. Unset, no
// sheet is built (a timed route then stops with the printout's missing-sheet
// report).
inline std::function<void(int slot)> GPXRUNSHEET;

// Start values of the options state.
void INITOPTIONSTATE();

}  // namespace velnor
