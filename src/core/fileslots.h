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

// The one road by which a file that matters is rewritten: the writing goes to
// a scratch file made afresh beside the file (rt::OpenScratch: its name and
// ".$$$." with the process and a count), which takes the file's place in one
// step only once it was written and closed without error. Until then the file
// is untouched; a failure removes the scratch. Errors on the way name the
// file, not its scratch.

// A slot written by that road. While it lives the slot is open for output on
// the scratch of the target (the slot's own file unless another is given) and
// FILENAMES(slot) names the scratch. Put() closes the slot and puts the scratch
// in place, raising the error of a close or replace that fails. Left without
// Put() (an error on the way), it closes the slot, removes the scratch and
// gives the slot its name back. Opening raises as rt::Open does.
class WholeFile {
public:
    explicit WholeFile(int slot, const std::string& target = "");
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;
    void Put();
    // Sets what was written on its way to the disk and closes the slot
    // (raising as Put does), so that several files put after it wait for the
    // disk about once.
    void Finish();
    const std::string& Target() const { return target_; }

private:
    int slot_;
    std::string target_, slotName_, scratch_;
    bool placed_ = false;
};

// A scratch file written and closed elsewhere put in the target's place by the
// same road (copied beside the target first; the scratch itself stays). Returns
// 0 or the run-time error number; the target is then as it was.
int32_t PUTWHOLE(const std::string& scratch, const std::string& target);
// Bytes made in memory written as the target by the same road; raises.
void WRITEWHOLE(const std::string& target, const std::string& bytes);

void INITFILESLOTS();

}  // namespace velnor
