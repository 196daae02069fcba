#pragma once
// Temporary stand-ins for state of other topics that the course builder reads
// and that is not in the tree yet. Each goes when its owner lands.
#include <string>

#include "rt/array.h"

namespace velnor {

// The data editor's copy of the event's course revision notes (lines joined by CR LF).
inline std::string CRSREVS;

// Revision notes of the current events file, 1..REVCOUNT as read.
inline rt::Array<std::string> REVNOTES(0, 7);
inline int REVCOUNT = 0;

void INITPENDINGLINKS();

}  // namespace velnor
