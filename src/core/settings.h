#pragma once
// Globals kept in the settings file VELNO.PTH.
#include <string>

namespace velnor {

// Run-sheet mode: 0 standard, 1 auxiliary.
inline int RSKIND = 0;
// Path of the batched run-sheet starters file; blank for the default.
inline std::string BATCHPATH;

inline void INITSETTINGS() {
    RSKIND = 0;
    BATCHPATH.clear();
}

}  // namespace velnor
