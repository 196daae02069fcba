#pragma once
// Season, vessel and active-event state read from the master files.
#include <string>

#include "rt/array.h"

namespace velnor {

// Six-character core name of the active event: every event file name is built from it.
inline std::string EVCODE;
// EVCODE, " - " and the event's description.
inline std::string EVTITLE;

// Per vessel n (0..63): (n, 0) boat number, (n, 1) default start time,
// (n, 2) name, (n, 4) switch characters.
inline rt::Array2<std::string> VESSELS(0, 63, 0, 4);
// Per vessel n: (n, 0) timer-offset row, (n, 1..4) compass deviation at
// north, east, south and west in tenths of a degree.
inline rt::Array2<int> VDEVCARD(0, 63, 0, 4);
// The region's default Long/Lat ratio.
inline float LLRATDEF = 0;
// The active vessel.
inline int ACTVES = 0;

// Start values of the master-data state.
void INITMASTERDATA();

}  // namespace velnor
