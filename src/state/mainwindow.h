#pragma once
// State of the main window that commands and printouts share.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

inline int EXITESC = 0;        // -1 when the exit was asked for with Esc
inline std::string PRNNAME;    // device name of the chosen Print Manager printer
inline int PAGEJUMP = 0;       // Ctrl+J: printouts start each sheet on a new page
inline std::string MENUCAPT;   // caption of the menu item last chosen, without its first "&"
inline int MENUFAM = 0;        // menu family of the last command
inline std::string HELPTOPIC;  // help topic letter ("A" the whole guide)
// Progress-bar geometry: (0) full width, then start, end, step and the last width.
inline rt::Array<int32_t> PROGST(0, 4);
inline float PROGUNIT = 0;
// Path picker (Form8) hand-over: texts -3..0 its help, path-box, drives and
// title lines, 1 the current folder, 2 the default one; 5, 8 and 9 its own
// working folder, last good drive and chosen drive. PATHMODE: the caller's mode.
inline rt::Array<std::string> PBTEXTS(-5, 10);
inline int PATHMODE = 0;

void INITMAINSTATE();

}  // namespace velnor
