#pragma once
// The timer utilities of the text window that need no window: the late/early
// plot file drawn from the timer log, the timer options and the line
// properties asked for in an input box.
namespace velnor {

// Writes VELTEL.TMP (slot 28) from the active event's sections of the timer
// log (slot 18). Returns false, after telling the user, when there is no log.
bool BUILDVELTEL();
// Asks for the six timer options and keeps them in the settings file.
void TIMEROPTS();
// Asks for the four line properties of set 1 (timer predicted locations),
// 2 (abeam lines) or 3 (transit lines) and keeps them in the settings file.
void LINEPROP(int& set);

}  // namespace velnor
