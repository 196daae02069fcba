#pragma once
// Run-time errors as the old run time numbered them. Procedures with an error
// trap catch RtError and read its number and text.
#include <stdexcept>
#include <string>

namespace rt {

struct RtError : std::runtime_error {
    int number;
    std::string text;
    // The file the error concerns where the run time knows it (a file that could
    // not be opened, read, written, closed or put in place), "" otherwise.
    std::string file;
    RtError(int n, std::string t, std::string f = "");
};

// The standard English text of a run-time error number.
std::string ErrorText(int number);

// Throws RtError with the standard text of the number.
[[noreturn]] void Raise(int number);
// The same, naming the file the error concerns.
[[noreturn]] void Raise(int number, const std::string& file);

// Maps a C errno value to the run-time number the old run time reported.
int ErrnoToRtError(int err, bool forFolder = false);
// The text of a failed file operation: the number's standard text, or where
// the system says more than the number can (a name too long), that.
std::string ErrnoText(int err, bool forFolder = false);
// Throws the RtError of a failed file operation, naming the file.
[[noreturn]] void RaiseErrno(int err, const std::string& file = "", bool forFolder = false);

}  // namespace rt
