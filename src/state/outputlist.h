#pragma once
// What the output window Form1 shows at its next opening: the window builds its
// widgets at each show, so the caller leaves the caption and the lines here.
#include <string>
#include <vector>

namespace velnor {

inline std::string OUTCAPT;
inline std::vector<std::string> OUTLINES;

void INITOUTPUTLIST();

}  // namespace velnor
