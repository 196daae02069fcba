#pragma once
// State of the options dialog's jobs that the GPX builder and the CSV exchange
// share with the dialog and the data editor.
#include <string>

#include "rt/array.h"

namespace velnor {

// Column table of the GPX builder's point records: (0, c) width and (1, c)
// start of column c (1..4); (0, 0) the digits of the course's point count.
inline rt::Array2<int> COLLAYOUT(0, 2, 0, 15);

// The view-role flags ROLESTD, ROLECOMM and ROLECOMP (1..3) while a build forces
// the competitor role; (0) -1 while they are saved.
inline rt::Array<int> ROLESAVE(0, 3);

// Job of the options dialog at its next opening.
inline int DBX7MODE = 0;

// Start values of the options state.
void INITOPTIONSTATE();

}  // namespace velnor
