/*
 * Builds the numbered run-time errors and throws them as RtError. An errno value is first mapped
 * to a run-time number, which then selects the text, so number and text agree whichever way an
 * error is raised. Several errno values share one number, so the original cause cannot be told
 * from it.
 */
#include "rt/error.h"

#include <cerrno>

namespace rt {

RtError::RtError(int n, std::string t, std::string f)
    : std::runtime_error(t), number(n), text(std::move(t)), file(std::move(f)) {}

std::string ErrorText(int number) {
    switch (number) {
        case 3: return "Return without GoSub";
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 54: return "Bad file mode";
        case 55: return "File already open";
        case 57: return "Device I/O error";
        case 58: return "File already exists";
        case 61: return "Disk full";
        case 62: return "Input past end of file";
        case 63: return "Bad record number";
        case 67: return "Too many files";
        case 68: return "Device unavailable";
        case 70: return "Permission denied";
        case 71: return "Disk not ready";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 482: return "Printer error";
        // An unlisted number gets this general text, while the RtError still carries the number
        // itself.
        default: return "Application-defined or object-defined error";
    }
}

void Raise(int number) { throw RtError(number, ErrorText(number)); }

void Raise(int number, const std::string& file) { throw RtError(number, ErrorText(number), file); }

int ErrnoToRtError(int err, bool forFolder) {
    switch (err) {
        // The same errno means a missing folder or a missing file, which only the caller can tell
        // apart.
        case ENOENT: return forFolder ? 76 : 53;
        case ENOTDIR: return 76;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST: return 75;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return 61;
        case EMFILE:
        case ENFILE: return 67;
        case EBUSY: return 70;
        // A name the file system cannot take is a bad file name, not a device failing.
        case ENAMETOOLONG: return 52;
        default: return 57;
    }
}

std::string ErrnoText(int err, bool forFolder) {
    // Only the text differs here; the number stays 52.
    if (err == ENAMETOOLONG) return "Bad file name: a name longer than the file system takes";
    return ErrorText(ErrnoToRtError(err, forFolder));
}

// Takes err as a value, so callers must save errno before a clean-up call can change it.
void RaiseErrno(int err, const std::string& file, bool forFolder) {
    throw RtError(ErrnoToRtError(err, forFolder), ErrnoText(err, forFolder), file);
}

}  // namespace rt
