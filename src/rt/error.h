#pragma once
// Run-time errors as the old run time numbered them. Procedures with an error
// trap catch RtError and read its number and text.
#include <stdexcept>
#include <string>

namespace rt {

struct RtError : std::runtime_error {
    int number;
    std::string text;
    RtError(int n, std::string t);
};

// The standard English text of a run-time error number.
std::string ErrorText(int number);

// Throws RtError with the standard text of the number.
[[noreturn]] void Raise(int number);

// Maps a C errno value to the run-time number the old run time reported.
int ErrnoToRtError(int err, bool forFolder = false);

}  // namespace rt
