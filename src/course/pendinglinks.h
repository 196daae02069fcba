#pragma once
// Temporary stand-ins for services of other topics that the course builder
// calls and that are not in the tree yet. Each goes when its owner lands.
#include <string>

#include "rt/array.h"

namespace velnor {

// Instructions header (event parameters).
inline rt::Array2<int> PLOTOPTS(0, 2, -2, 0);
inline std::string PSDATA;
inline std::string CRSREVS;
void GETCPRSDAT(int& type, const std::string& tag);
void GETAVLL(int mode, int kind, int slot, int& count, const std::string& text, int& ok);

// Master data.
inline rt::Array<float> VSPEED(0, 63);

// Current events file: revision notes.
inline rt::Array<std::string> REVNOTES(0, 7);
inline int REVCOUNT = 0;

// Merged waypoint table.
void MRGWPTBL();

void INITPENDINGLINKS();

}  // namespace velnor
