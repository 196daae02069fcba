#pragma once
// The active event as the master files give it.
#include <string>

namespace velnor {

// Six-character core name of the active event: every event file name is built from it.
inline std::string EVCODE;
// EVCODE, " - " and the event's description.
inline std::string EVTITLE;

void INITMASTERDATA();

}  // namespace velnor
