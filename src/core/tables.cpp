#include "core/tables.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/plots.h"

namespace velnor {

namespace {

// Filter state of the merge in progress: the match switch and whether a valid
// event code list is in force. Cleared when a merge begins.
bool matchOn = false;
bool listValid = false;

void clearFilter() {
    matchOn = false;
    listValid = false;
}

// Date-times of the first file and, when it exists, the second; blank without the first.
std::string tableStamp(const std::string& first, const std::string& second) {
    if (!rt::Exist(first)) return {};
    std::string stamp = rt::FileDateTime(first);
    if (rt::Exist(second)) stamp += rt::FileDateTime(second);
    return stamp;
}

// Appends the lines of the user table in `userSlot` that pass the event filter
// to the merged text, each with its CR LF, up to the "*" line. Returns the
// highest entry number below 10000 read on the way (0 when none).
int appendUserLines(int userSlot, std::string& merged) {
    clearFilter();
    std::string list, raw;
    int filteron = 0;
    int high = 0;
    const int ch = FILENUMS(userSlot);
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, raw);
        std::string line = rt::Trim(raw);
        if (line == "*") break;
        const double n = rt::Val(rt::Left(raw, 4));
        if (!line.empty() && line[0] != '\'') {
            std::string out = raw;
            EVFILTER(out, line, filteron, list);
            if (EVPASSES(line, filteron, list)) merged += out + CRLF;
        }
        if (n < 10000 && n > high) high = rt::CInt(n);
    }
    return high;
}

// The alternate user landmass table of the event, taken only when the text
// names a ".TBL" file inside the program folder (a relative text counts from
// the program folder) that is not one of the other fixed tables: the text
// comes with an instructions file, and later jobs write into that table.
bool altLandmassPath(const std::string& text, std::string& path) {
    namespace fs = std::filesystem;
    std::string t = rt::Replace(rt::Trim(text), "\\", "/");
    if (t.empty() || rt::InStr(t, ":") > 0) return false;
    const std::string full = rt::ResolvePath(t[0] == '/' ? t : PROGDIR + t);
    std::error_code ec;
    const fs::path canon = fs::weakly_canonical(fs::path(full), ec);
    if (ec) return false;
    std::string base = fs::weakly_canonical(fs::path(PROGDIR), ec).string();
    if (ec) return false;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const std::string c = canon.string();
    if (c.size() <= base.size() + 1 || c.compare(0, base.size() + 1, base + "/") != 0) return false;
    const std::string name = rt::UCase(canon.filename().string());
    if (rt::UCase(canon.extension().string()) != ".TBL") return false;
    for (const char* fixed : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELTEM.TBL"})
        if (name == fixed) return false;
    if (fs::is_directory(canon, ec)) return false;
    path = c;
    return true;
}

void warnAltLandmass(const std::string& text) {
    if (text == ALTLMWARNED) return;
    ALTLMWARNED = text;
    const int keep = ERRFLAG;
    SHOWMSG(-1, -1, 48,
            "*** WARNING ***" + CRLF + "The Alternate User Landmass Table of this Event" + CRLF + "  " + FNMSGTEXT(text) +
                CRLF + "is not a .TBL file in the program folder and is not used." + CRLF +
                "The User Landmass Table VELNOM.TBL is used instead.");
    ERRFLAG = keep;
}

}  // namespace

void INITTABLES() {
    WPSTAMP.clear();
    LMSTAMP.clear();
    UTBLHIGH = 8000;
    ALTLMWARNED.clear();
    clearFilter();
}

void EVFILTER(std::string& rawline, std::string& line, int& filteron, std::string& list) {
    if (rt::Left(line, 1) == "<" && rt::InStr(line, "'") > 0 && rt::InStr(line, ">") > 0)
        line = rt::Trim(rt::Left(line, rt::InStr(line, "'") - 1));
    if (line.size() >= 2 && line.front() == '<' && line.back() == '>') {
        const bool on = rt::InStrText(1, line, "<MATCH EVENT ON>") > 0;
        if (on || rt::InStrText(1, line, "<MATCH EVENT OFF>") > 0) {
            matchOn = on;
        } else {
            list.clear();
            const std::string packed = rt::Replace(line, " ", "");
            listValid = packed.size() % 8 == 0;
            if (listValid) {
                for (size_t k = 0; k < packed.size() / 8; ++k) {
                    std::string code = packed.substr(8 * k + 1, 6);
                    if (code.size() == EVCODE.size() && code.find('?') != std::string::npos) {
                        for (size_t i = 0; i < code.size(); ++i)
                            if (code[i] == '?') code[i] = EVCODE[i];
                    }
                    list += code + " ";
                }
            }
        }
        rawline.clear();
    }
    filteron = (matchOn || listValid) ? -1 : 0;
}

bool EVPASSES(const std::string& line, int filteron, const std::string& list) {
    if (!filteron) return true;
    return !EVCODE.empty() && rt::InStrText(1, rt::Trim(line) + list, EVCODE) > 0;
}

namespace {

// A merge that could not finish: reported naming the file, and no cache is
// left, as none is better than a half one or the previous event's.
void mergeFailed(int errnum, int cacheSlot, const std::string& what, const std::string& file) {
    rt::CloseAllUnchecked();
    rt::KillFile(FILENAMES(cacheSlot));
    FILEERR(errnum, 0, "ERROR - Merging the " + what + " Tables" + CRLF + file);
    ERRFLAG = -1;
}

void openSlot(int slot, rt::OpenMode mode) {
    rt::Close(FILENUMS(slot));
    rt::Open(FILENAMES(slot), mode, FILENUMS(slot));
}

// The bytes of the table in a slot, as they are.
std::string readTable(int slot) {
    openSlot(slot, rt::OpenMode::Input);
    const int ch = FILENUMS(slot);
    std::string bytes = rt::InputChars(ch, static_cast<int>(rt::Lof(ch)));
    CLOSEFL(slot);
    return bytes;
}

// The merged table replaces the cache whole, so that a merge cut short leaves
// no half table. A cache that holds the merge already stays: a start on
// unchanged tables then writes nothing.
void writeMerged(const std::string& merged, int cacheSlot, std::string& failedFile) {
    failedFile = FILENAMES(cacheSlot);
    if (rt::HoldsBytes(FILENAMES(cacheSlot), merged)) return;
    WRITEWHOLE(FILENAMES(cacheSlot), merged);
}

// The text without blanks at either end.
std::string_view trimmed(std::string_view s) {
    const size_t from = s.find_first_not_of(' ');
    return from == std::string_view::npos ? std::string_view() : s.substr(from, s.find_last_not_of(' ') - from + 1);
}

// The numeric value of a text; one beyond a double counts as infinite.
double valueOf(std::string_view text) {
    try {
        return rt::Val(text);
    } catch (const rt::RtError&) {
        return HUGE_VAL;
    }
}

// Why a merged record cannot be read by the course builder and loader ("" when it can).
std::string recordFault(std::string_view line) {
    const int maxFields = FIELDS.UBound();
    int field = 1;
    size_t at = 0;
    while (true) {
        const size_t comma = line.find(',', at);
        const std::string_view f = line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (field >= 3 && field <= 6 && !(std::fabs(valueOf(f)) < LLFARMIN))
            return "position field " + FNSTR(field) + " (" + rt::Trim(rt::Left(f, 20)) + ") is not within " +
                   FNSTR(static_cast<int>(LLFARMIN)) + " minutes of the origin";
        if (comma == std::string::npos) return {};
        if (++field > maxFields) return "more than " + FNSTR(maxFields) + " fields";
        at = comma + 1;
    }
}

// Builds the merged waypoint table in memory, from the system table and the
// user lines that pass the event filter, and writes it once (writeMerged).
// Returns the highest user entry number; `skipped` gets a line per record left out.
int mergeWaypoints(std::string& failedFile, std::string& skipped) {
    failedFile = FILENAMES(21);
    std::string merged = readTable(21);
    const int systemLines = static_cast<int>(rt::TextLines(merged).size());

    int high = 0;
    if (rt::Exist(FILENAMES(22))) {
        failedFile = FILENAMES(22);
        openSlot(22, rt::OpenMode::Input);
        high = appendUserLines(22, merged);
        CLOSEFL(22);
    }

    // Second pass: blanking words, and only entries numbered above 100.
    std::vector<std::string> words;
    std::string kept;
    kept.reserve(merged.size());
    int n = 0, reported = 0;
    for (const std::string_view text : rt::TextLines(merged)) {
        ++n;
        // A "-word" line adds a blanking word; only its first ten characters count.
        const std::string_view s = trimmed(text);
        if (s.size() > 1 && s[0] == '-' && static_cast<unsigned char>(s[1]) > '@')
            words.push_back(rt::Left(s.substr(0, s.find(' ')), 10));
        if (rt::Val(text) <= 100) continue;
        // A record the readers cannot hold is named and left out; the others still serve.
        if (const std::string fault = recordFault(text); !fault.empty()) {
            if (++reported <= 10) {
                const std::string where = n <= systemLines ? "VELNOS.TBL line " + FNSTR(n) : std::string("VELNOU.TBL");
                skipped += where + ": " + rt::Trim(rt::Left(text.substr(0, text.find(',')), DESIGW)) + " - " + fault + CRLF;
            }
            continue;
        }
        std::string line(text);
        const int comma = rt::InStr(line, ",");
        const int from = comma > 0 ? comma + 1 : 1;
        for (const auto& word : words) {
            const int p = rt::InStr(from, line, word);
            if (p > 0) rt::MidAssign(line, p, rt::Len(word), rt::Space(rt::Len(word)));
        }
        kept += line;
        kept += CRLF;
    }
    if (reported > 10) skipped += "... and " + FNSTR(reported - 10) + " more." + CRLF;

    writeMerged(kept, 26, failedFile);
    return high;
}

}  // namespace

bool MRGWPTBL() {
    const std::string stamp = tableStamp(FILENAMES(21), FILENAMES(22));
    if (FNBLANK(stamp) || stamp == WPSTAMP) {
        WPSTAMP = stamp;
        return true;
    }
    // Until the merge is through, the next reader must try again.
    WPSTAMP.clear();
    std::string failedFile, skipped;
    int high = 0;
    try {
        high = mergeWaypoints(failedFile, skipped);
    } catch (const rt::RtError& e) {
        mergeFailed(e.number, 26, "Waypoint", failedFile);
        return false;
    }
    if (!skipped.empty()) {
        SHOWMSG(-1, -1, 48,
                "ERROR - Waypoint Table Records Left Out" + CRLF + CRLF + skipped + CRLF +
                    "The other records are merged; correct these in the table.");
    }
    UTBLHIGH = high < 8000 ? 8000 : high;
    WPSTAMP = stamp;
    return true;
}

void MRGLMTBL() {
    if (!FNBLANK(LMSTAMP)) return;
    FILENAMES(24) = USERLMTBL;
    const std::string alt = rt::Trim(EVSPECS(3, 0));
    if (!alt.empty()) {
        std::string path;
        if (altLandmassPath(alt, path)) {
            FILENAMES(24) = path;
        } else {
            warnAltLandmass(alt);
        }
    }

    if (!rt::Exist(FILENAMES(23))) return;
    // Merged in memory and written once, as the waypoint table is.
    std::string merged, failedFile;
    try {
        failedFile = FILENAMES(23);
        merged = readTable(23);
        if (rt::Exist(FILENAMES(24))) {
            failedFile = FILENAMES(24);
            openSlot(24, rt::OpenMode::Input);
            appendUserLines(24, merged);
            merged += CRLF;
            CLOSEFL(24);
        }
        writeMerged(merged, 27, failedFile);
    } catch (const rt::RtError& e) {
        mergeFailed(e.number, 27, "Landmass", failedFile);
        return;
    }

    // The line keywords the table uses, from what was just written.
    LINETAGS.Erase();
    int found = 0;
    for (const std::string_view line : rt::TextLines(merged)) {
        if (found == 3) break;
        if (line.find('/') == std::string_view::npos || rt::Left(rt::Trim(line), 1) == "'") continue;
        const std::string up = rt::UCase(line);
        for (int n = 1; n <= 3; ++n) {
            if (LINETAGS(n) == 0 && rt::InStr(up, "/LINE" + std::to_string(n)) > 0) {
                LINETAGS(n) = -1;
                ++found;
            }
        }
    }
}

void MRGTBLS() {
    WPSTAMP.clear();
    MRGWPTBL();
    LMSTAMP.clear();
    MRGLMTBL();
}

}  // namespace velnor
