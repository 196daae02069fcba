#pragma once
// What a caller hands the text window (Form2) before showing it modally from
// the form table: the text or the file slot to show, the caption and the mode.
#include <string>

namespace velnor {

// Text to show; blank makes the window read the file of slot |TXSLOT|.
inline std::string TXTEXT;
// File slot of the text; zero or negative gives a read-only view.
inline int TXSLOT = 0;
// Caption; blank gives "Printout - " and the event title for a read-only view.
inline std::string TXTITLE;
// Window mode: 2 opens the window maximised.
inline int TXWMODE = 0;
// Kind of printout the window prints.
inline int TXPRKIND = 0;
// Set while the text window is open.
inline int TXOPEN = 0;
// -1 while the text window is the active window.
inline int TXACTIVE = 0;
// -1 while the text window shows the printout files (slot 10 and its coded
// twin): the timer reads them and PRINT prints them, so a check-point build
// made meanwhile (a plot opened from the window or the timer) leaves them be.
inline int TXPRINTOUT = 0;
// -1 after File > Save in the text window (TXTEXT then holds the saved text).
inline int TXSAVED = 0;

void INITTEXTWINDOW();

}  // namespace velnor
