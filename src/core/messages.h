#pragma once
// Messages, error reports, the external editor and the busy pointer.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {
struct RtError;
}

namespace velnor {

// Shows text (lines joined with CR LF) titled "Velnor" when show is non-zero;
// the answer code comes back as text in SCRATCH1 and Yes in OKFLAG(0).
// ERRFLAG is cleared in every case.
void SHOWMSG(int show, int beep, int style, const std::string& text);
// Closes every file and shows the caller's text, a blank line and the run-time
// error line, with the extra lines of errors 75 and 76. Leaves ERRFLAG alone.
void FILEERR(int32_t errnum, int spare, const std::string& text);
// The run-time error line of a report: "File not found - ( 53)".
std::string FNERRLINE(int32_t errnum);
// The same for a caught error: the file it names, when it names one, stands
// on the line under the caller's text.
void FILEERR(const rt::RtError& e, const std::string& text);
// A line break and the file a caught error names; "" when it names none.
std::string FNERRFILE(const rt::RtError& e);
// A reader's limit passed at a line of a file: raises the error (9 unless
// told) with the text "Line N: " and what passed the limit, naming the file,
// so that the trap's box says where, as the limits rule of the readers wants.
[[noreturn]] void RAISEAT(const std::string& file, int line, const std::string& what, int number = 9);
// A run-time error met while taking a line of a file (a line of more fields
// than the splitter holds, a number beyond any the program holds) raised
// again at that line (an error in the reader's own words keeps them); one that
// names a file already passes unchanged.
[[noreturn]] void RAISELINE(const std::string& file, int line, const rt::RtError& e);

// Text from a file or from the user as a message quotes it: cut after
// MSGQUOTEMAX characters, "..." showing that there was more.
inline constexpr int MSGQUOTEMAX = 100;
std::string FNMSGTEXT(const std::string& text);
// The same for each line of a text of several lines (joined with CR LF).
std::string FNMSGLINES(const std::string& text);
// A file's path as a message names it: whole up to MSGPATHMAX characters
// (more than any folder and name a user keeps); a longer one, made from a
// name no file system takes, keeps its first and last MSGQUOTEMAX
// characters around "...", so that its folder and its end still show.
inline constexpr int MSGPATHMAX = 512;
std::string FNMSGPATH(const std::string& path);
// Starts the editor on the file and returns at once; the file is one argument.
// When no editor can be started, one message says so, names the file in full
// and how to set an editor, and the result is false: the file stays as it is
// and nothing is reported as failed.
bool EDITFILE(const std::string& editor, const std::string& file);
// The files of one command, each in the editor; one message for all of them
// when the editor cannot be started (then no further file is tried).
bool EDITFILES(const std::string& editor, const std::vector<std::string>& files);
// Shows or hides the main window's progress labels Label0(0) and (1).
void SHOWPROG(int visible);
// Mouse pointer of the window at a form-table index: 11 hourglass, 1 arrow.
void SETPTR(int formIndex, int pointer);

// The external editor, ending in a blank: the program named by the
// environment variable VELNOR_EDITOR when set, else the first of the editors
// listed in messages.cpp found on the search path, else xdg-open.
std::string FINDEDITOR();

}  // namespace velnor
