#pragma once
// Numbered file slots: every data file is reached through a slot whose channel
// number is the slot number. The primitives here open, write, close, copy and
// create paths by slot, so nothing else handles file names or channels itself.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

// Full path of each slot's file ("" when none) and its channel, always the slot number.
inline rt::Array<std::string> FILENAMES(0, 64);
inline rt::Array<int> FILENUMS(0, 64);
// Slots 5..EVLASTSLOT are the active event's files that backup and restore copy.
inline int EVLASTSLOT = 8;
// Name patterns for backup and restore: (1) master files (".DAT"), (4) table files (".TBL").
inline rt::Array<std::string> BKPATTS(0, 4);

// Fills the fixed slots, makes sure the work folder exists and moves numbered
// table copies out of the program folder into it.
void SETFNAMES();
// An event code that may name files: no "/", "\", ".." or control characters.
bool FNSAFECODE(const std::string& code);
// Re-points the active event's slots 5..9, 18 and 49; for a code that fails
// FNSAFECODE it empties them instead.
void SETEVFN();
// Name endings of an event's files in the data folder (code + ending + ".DAT").
inline constexpr const char* EVFILESFX[] = {"", "C", "RS", "RC", "RA", "AS", "AC", "AA"};
// Mode 1 (or -1, which starts the first list at "r" and is made positive)
// proposes free event codes from EVCODE in FIELDS(1) and FIELDS(2); mode 2
// deletes every file of the event code.
void EVFILES(int& mode, const std::string& code);
void EVFILES(int&& mode, const std::string& code);
// Opens the slot's file: 0 output, 1 append, -1 input when it exists (result -1),
// -2 binary (result -1 when it existed). A failure is shown and sets ERRFLAG.
void OPENFL(int& result, int slot, int mode);
// Writes a line; a slot of 0 or below writes to the absolute slot without a line end.
void PUTLINE(int slot, const std::string& text);
void CLOSEFL(int slot);
// Copies a file over another; err gets 0 or the run-time error number, nothing is shown.
void COPYFL(const std::string& source, const std::string& target, int32_t& err);
// Makes sure a folder exists, creating each missing level; err gets 0 or the error number.
void MAKEPATH(const std::string& path, int32_t& err);
// The deepest level of the path that exists as a folder.
std::string FNDEEPDIR(std::string path);

void INITFILESLOTS();

}  // namespace velnor
