/*
 * Reads which events have been revised and moves their old files to the archive. GETREVLST fills
 * REVCODES with six-character codes run together without separators, which ARCHREV later cuts up
 * again by position. ARCHREV asks first, then copies and deletes file by file, and leaves in
 * REVCODES only the codes that had a failed copy, so a later call can offer them again. SHOWCPTS
 * is independent of this and writes out a list of check points.
 */
#include "course/revised.h"

#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/tables.h"
#include "core/text.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

namespace {

// Flagged codes a box lists, at most.
constexpr size_t kQuotedCodes = 10;

// Event codes become file names: only a code of exactly six characters that a
// file name may hold (no folder separators, wildcards, blanks or control
// characters) is let near the data folders.
bool plainCode(const std::string& code) {
    // The length is tested first, so codes cut short at the start of a line are refused here.
    if (rt::Len(code) != 6 || !CHKFNAME(code, "").empty()) return false;
    for (unsigned char c : code)
        if (c <= ' ' || c == '"') return false;
    return true;
}

// The next revision of a code: its last character raised by one.
std::string nextRevision(const std::string& code) {
    // "ABC121" becomes "ABC122", but a final '9' becomes ':', so the caller has to put the result
    // through plainCode before using it as a file name. The code must not be empty.
    std::string n = code;
    n.back() = static_cast<char>(static_cast<unsigned char>(n.back()) + 1);
    return n;
}

}  // namespace

void INITREVISED() {
    REVCODES.clear();
    CUREVENTS.clear();
    REVNOTES.Erase();
    REVCOUNT = 0;
}

void GETREVLST() {
    const int slot = 4;
    if (!rt::Exist(FILENAMES(slot))) return;
    int opened = 0;
    OPENFL(opened, slot, -1);
    if (!opened) return;
    const int ch = FILENUMS(slot);
    std::string line;
    std::vector<std::string> invalid;

    // The lists are cleared only once the file is open; a file that cannot be opened leaves the
    // earlier lists as they were.
    TOSTART(ch, 0);
    REVCODES.clear();
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        if (FNISEND(line)) break;
        if (FNBLANK(line)) continue;
        for (int p = rt::InStr(line, "*"); p > 0; p = rt::InStr(p + 1, line, "*")) {
            // The code is the six characters before the star: a star at position 10 takes
            // positions 4 to 9. With fewer than six characters before it, the shorter text is
            // taken and ends up in the list of invalid codes.
            std::string code = rt::Mid(line, p > 6 ? p - 6 : 1, p > 6 ? 6 : p - 1);
            if (!plainCode(code)) {
                invalid.push_back(code);
                continue;
            }
            // A valid code without an instructions file in the data folder is dropped without a
            // message.
            if (rt::Exist(DATADIR + code + ".DAT")) REVCODES += code;
        }
        CUREVENTS = line;
    }

    // The notes are a second block, read after the codes have been read up to their end line.
    TOSTART(ch, 0);
    REVCOUNT = 0;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        if (FNISEND(line)) break;
        if (FNBLANK(line)) continue;
        // The notes have room for seven lines; later ones are not kept.
        if (REVCOUNT >= REVNOTES.UBound()) continue;
        ++REVCOUNT;
        REVNOTES(REVCOUNT) = line;
    }
    CLOSEFL(slot);

    if (!invalid.empty()) {
        std::string text = "ERROR - Current Events (VELNO4.DAT)" + CRLF + CRLF +
                           "These flagged Event codes are not valid 6 character codes" + CRLF +
                           "and have been skipped:-" + CRLF;
        // The box quotes the first of them; more are only hinted at.
        for (size_t i = 0; i < invalid.size() && i < kQuotedCodes; ++i) text += CRLF + "'" + invalid[i] + "*'";
        if (invalid.size() > kQuotedCodes) text += CRLF + "...";
        SHOWMSG(-1, -1, 16, text);
    }
}

void ARCHREV() {
    if (FNBLANK(REVCODES) || FNDATAKIND() != 1) return;

    const std::string br2 = CRLF + CRLF;
    SCRATCH1 = "The Committee has revised some previously supplied "
               "Instructions for the Event codes listed below." + br2 +
               "All existing files relating to the list will be "
               "archived now if  'Yes' is selected." + br2 +
               "Note that if possible, the existing OLD USER Run Sheet will be "
               "copied to the NEW revised course but will need to be modified." + br2 +
               "This will save a complete re-build of the Run Sheet data.  "
               "In any case the existing OLD archived Run Sheet can be copied and "
               "pasted over any revised course Run Sheet (and modified to suit)." + br2 +
               "To access archived files, use the <File><Select Archived Data> options." + br2;
    const int ncodes = rt::Len(REVCODES) / 6;
    for (int i = 1; i <= ncodes; ++i) {
        SCRATCH1 += rt::Mid(REVCODES, 6 * i - 5, 6) + "    ";
        if (i % 5 == 0) SCRATCH1 += CRLF;
    }
    SCRATCH1 += br2 + "Proceed ? ('Yes' recommended)";
    SHOWMSG(-1, 0, 52, SCRATCH1);
    // Any answer but -1 leaves files and REVCODES untouched.
    if (OKFLAG(0) != -1) return;

    // The empty suffix must stay first: it is the instructions file, whose length the run sheet
    // test further on compares with.
    static const char* const suffixes[] = {"", "C", "RS", "RC", "RA", "I"};
    std::string kept;
    std::string failures;
    for (int i = 1; i <= ncodes; ++i) {
        const std::string code = rt::Mid(REVCODES, 6 * i - 5, 6);
        if (!plainCode(code)) continue;
        const std::string next = nextRevision(code);
        const bool carry = plainCode(next);
        double instrLen = MAXI16;
        bool failed = false;
        for (const char* sfx : suffixes) {
            const std::string s = sfx;
            const std::string from = DATADIR + code + s + ".DAT";
            if (!rt::Exist(from)) continue;
            int32_t err = 0;
            COPYFL(from, ARCHDIR + code + s + ".DAT", err);
            // Taken now because the file may be deleted at the end of this same pass.
            if (s.empty()) instrLen = static_cast<double>(rt::FileLen(from));
            if (carry && (s == "RS" || s == "RC" || s == "RA")) {
                const std::string to = DATADIR + next + s + ".DAT";
                // A run sheet is carried over only when it is more than one and a half times as
                // long as the instructions: with 4000 bytes of instructions it needs more than
                // 6000. A file already there under the next code is never replaced.
                const int32_t limit = rt::CLng(1.5 * instrLen);
                if (!rt::Exist(to) && rt::FileLen(from) > limit) {
                    int32_t carryErr = 0;
                    COPYFL(from, to, carryErr);
                }
            }
            // The file leaves the current data only when its archived copy is there.
            if (err != 0) {
                // One failed file is enough to keep the code, but the event's other files are
                // still archived.
                failed = true;
                failures += CRLF + from + CRLF + "   " + rt::ErrorText(err) + " - (" + rt::Trim(rt::Str(err)) + ")";
                continue;
            }
            rt::KillFile(from);
        }
        if (failed) kept += code;
    }
    REVCODES = kept;
    if (!failures.empty()) {
        SHOWMSG(-1, -1, 16,
                "ERROR - Archiving revised Event files" + CRLF + CRLF +
                    "These files could not be copied to the archived data folder" + CRLF +
                    "and have NOT been deleted:-" + CRLF + failures);
    }
}

void SHOWCPTS() {
    MRGWPTBL();
    if (!rt::Exist(FILENAMES(26))) return;
    int opened = 0;
    OPENFL(opened, 26, -1);
    if (!opened) return;
    OPENFL(opened, 33, 0);
    // The input is already open at this point, so it has to be closed before leaving.
    if (ERRFLAG) {
        CLOSEFL(26);
        return;
    }
    PUTLINE(33, "NOTE :- Changes made here will NOT be recorded.");
    const int ch = FILENUMS(26);
    std::string line;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        int p = rt::InStrText(1, line, ", X");
        if (p > 0) {
            // The mark is blanked, not removed, so the columns stay in place. InStrText counts
            // from 1 and the string from 0: in "AB, X" it gives 3 and the X has index 4.
            line[static_cast<size_t>(p + 1)] = ' ';
            PUTLINE(33, line);
        }
        p = rt::InStrText(1, line, ",X");
        if (p > 0) {
            line[static_cast<size_t>(p)] = ' ';
            PUTLINE(33, line);
        }
    }
    CLOSEFL(26);
    CLOSEFL(33);
}

}  // namespace velnor
