#pragma once
// State of the options dialog's jobs that the GPX builder and the CSV exchange
// share with the dialog and the data editor.
#include <functional>
#include <string>

#include "rt/array.h"

namespace velnor {

// What the options dialog hands back: the target folder of the GPX job (ending
// in "/"), the export path of the CSV jobs, the waypoint-insertion parameters.
inline std::string DBXRESULT;

// Column table of the GPX builder's point records: (0, c) width and (1, c)
// start of column c (1..4); (0, 0) the digits of the course's point count.
inline rt::Array2<int> COLLAYOUT(0, 2, 0, 15);

// The view-role flags ROLESTD, ROLECOMM and ROLECOMP (1..3) while a build forces
// the competitor role; (0) -1 while they are saved.
inline rt::Array<int> ROLESAVE(0, 3);

// The run-sheet builders the GPX job needs, set where they are built: slot 32
// wants the competitor run sheet of the course formatted as the printable run
// sheet's times table in the scratch file; slot 7 the active competitor run
// sheet rebuilt. Unset, a times table is missing (error 53) and slot 7 is skipped.
inline std::function<void(int slot)> GPXRUNSHEET;

// Start values of the options state.
void INITOPTIONSTATE();

}  // namespace velnor
