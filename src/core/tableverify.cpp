/*
 * Rewrites the records of comma-separated waypoint tables in one fixed layout, adds records to
 * them, and summarises the "/" and "\" marks in their designations. Control enters through VERTBL,
 * which picks the job by mode and turns runtime errors into a message and ERRFLAG. A verification
 * reads the table through one slot, builds the new table in slot 30 and a report in slot 31, and
 * replaces the table if the user agrees. TRANSUM uses slots 30 and 31 for its own output, so the
 * two jobs cannot overlap. Parsing passes through the shared INLINE, FIELDS and NFIELDS, which are
 * overwritten on the way.
 */
#include "core/tableverify.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/tables.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

const char* const kNoOffsets = "   0   0   0";

// Opens a slot's file so that a failure raises into the caller's trap.
void openSlot(int slot, rt::OpenMode mode) {
    // Closing first lets a slot be opened again when an earlier run raised an error before
    // reaching its own close.
    rt::Close(FILENUMS(slot));
    rt::Open(FILENAMES(slot), mode, FILENUMS(slot));
}

// Count of characters after the first "." of a number's text.
int decimalsOf(const std::string& text) {
    const int p = rt::InStr(text, ".");
    // "12.345" has its point at 3 and length 6, which gives 3 decimals; text without a point gives
    // 0.
    return p > 0 ? rt::Len(text) - p : 0;
}

// One record in the standard layout. The i-th digit of `order` names the source
// field of output field i; `fixedDecimals` below 0 keeps each position's own
// decimals. A 7-digit order gets zero offsets as field 8.
template <class Source>
std::string formatRecord(const std::string& order, Source source, int fixedDecimals) {
    std::string out;
    for (size_t i = 1; i <= order.size(); ++i) {
        // Digits map straight to source numbers, so a source can be numbered from 0 (WPTABLE
        // columns) or from 1 (FIELDS), but has at most ten fields, 0..9.
        const std::string v = source(order[i - 1] - '0');
        switch (i) {
            case 1: out += FNLJUST(v, DESIGW); break;
            case 2: out += FNLJUST(" " + v, 35); break;
            case 3: case 4: case 5: case 6: {
                const double value = rt::Val(v);
                const int d = fixedDecimals >= 0 ? fixedDecimals : decimalsOf(v);
                // A position that is not above 0 becomes seven blanks, so the columns after it
                // stay in place.
                out += value > 0 ? FMTNUM(value, d, 7) : rt::Space(7);
                break;
            }
            // A value starting with X or x is set to the left of the two-character field, any
            // other to the right: "X " but " 5".
            case 7: out += rt::UCase(rt::Left(v, 1)) == "X" ? FNLJUST(v, 2) : FNRJUST(v, 2); break;
            default: out += FNRJUST(v, 12); break;
        }
        // Fields 1 to 7 are each followed by a comma. A 7-digit order therefore already ends in
        // its seventh comma, and the zero offsets can be appended directly.
        if (i < 8) out += ",";
    }
    if (order.size() == 7) out += kNoOffsets;
    return out;
}

std::string fieldSource(int k) { return FIELDS(k); }

// GPS minus chart latitude and longitude and the distance, whole metres in 4
// characters each; empty unless all four positions are above 0.001.
std::string offsetsText() {
    float p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<float>(rt::Val(FIELDS(3 + i)));
        // A missing position reads as 0. Without this test the subtraction would give a huge
        // offset instead of a blank field 8.
        if (!(p[i] > EPS3)) return {};
    }
    // Fields 3 and 5 are the latitudes, 4 and 6 the longitudes. The differences are multiplied by
    // MPERNM before FNDIST, so the distance comes from the same two values that are printed.
    const float b = (p[0] - p[2]) * MPERNM;
    const float a = (p[1] - p[3]) * MPERNM;
    const float d = static_cast<float>(FNDIST(1, a, b));
    return FMTNUM(b, 0, 4) + FMTNUM(a, 0, 4) + FMTNUM(d, 0, 4);
}

// In the designation, the blank after each "/" and "\" goes.
std::string closeMarks(std::string d) {
    // One blank goes per mark, because the index moves on after the erase: "/  A" becomes "/ A".
    // Testing i + 1 against the size keeps the look-ahead in bounds and copes with an empty text.
    for (size_t i = 0; i + 1 < d.size(); ++i)
        if ((d[i] == '/' || d[i] == '\\') && d[i + 1] == ' ') d.erase(i + 1, 1);
    return d;
}

// The slot must already be open for output. The heading goes out before the first record is
// checked, so the report file holds it even when nothing has changed.
void writeReportHeading(int slot) {
    static const char* const kHeading[] = {
        "VELNOS.TBL - Lat/Long Difference Calculations and/or Formating Anomalies.",
        "The recently changed Table file has been searched for re-calcs and/or anomalies.",
        "The following have been found in the lines listed, where the 2nd line in each",
        "pair will be used if later saved when prompted.",
        "",
        "Alterations may be trivial such as standardising the format.  Note that the",
        "waypoint data must contain seven (7) and seven only commas (not shown below).",
        "It may be prudent NOT to save changes when prompted and to re-edit and fix.",
        "",
        "On closing this Window the option to save the changes will be prompted.",
    };
    for (const char* line : kHeading) PUTLINE(slot, line);
    PUTLINE(slot, rt::String(78, '-'));
    PUTLINE(slot, "");
}

// Counts of the records of one table file by entry number (1..9999); a missing file has none.
std::map<int, int> entryCounts(const std::string& path) {
    std::map<int, int> counts;
    if (!rt::Exist(path)) return counts;
    const int ch = rt::FreeFile();
    rt::Open(path, rt::OpenMode::Input, ch);
    while (!rt::Eof(ch)) {
        // Reading goes through the shared INLINE and FIELDS, so a caller loses whatever record it
        // had parsed there.
        rt::LineInput(ch, INLINE);
        DATAIN(-1, 0, "Table File - Offsets");
        if (NFIELDS < 6) continue;
        const double n = rt::Val(FIELDS(1));
        // The floor test rejects a fraction such as 12.5, which the cast would otherwise count as
        // entry 12.
        if (n >= 1 && n <= 9999 && n == std::floor(n)) ++counts[static_cast<int>(n)];
    }
    rt::Close(ch);
    return counts;
}

std::string tableName(int slot) { return FNFBASE(FILENAMES(slot)) + ".tbl"; }

// Entry numbers used more than once within each table and across the merged table.
void duplicateCheck() {
    // The merge must come first: the third section below counts the records of slot 26, the merged
    // table.
    MRGWPTBL();
    struct Section {
        std::string heading;
        int slot;
    };
    const Section sections[] = {
        {"Within " + tableName(21), 21},
        {"Within " + tableName(22), 22},
        {"Across  " + tableName(21) + "   " + tableName(22) + "   ", 26},
    };
    // The key is the number together with its count. Entry 12 found twice in the first table and
    // twice in the merge is printed once; if the merge holds it three times, 12(3) is printed as
    // well.
    std::set<std::pair<int, int>> listed;
    bool any = false;
    std::string report;
    for (const auto& s : sections) {
        report += s.heading + CRLF + "    ";
        for (const auto& [n, count] : entryCounts(FILENAMES(s.slot))) {
            if (count < 2) continue;
            any = true;
            // A duplicate within one table shows again across both: list it once.
            if (!listed.insert({n, count}).second) continue;
            report += FNRJUST(FNSTR(n), 4) + "(" + FNSTR(count) + ") ";
        }
        report += CRLF;
    }
    if (any)
        SHOWMSG(-1, -1, 32,
                "*** WARNING ***" + CRLF + "More than one entry found for the following:-" + CRLF + CRLF + report);
}

void verifyTable(int slot, int show) {
    openSlot(slot, rt::OpenMode::Input);
    openSlot(30, rt::OpenMode::Output);
    openSlot(31, rt::OpenMode::Output);
    // Slot 31 collects old and new line pairs for the user to read, while slot 30 receives the
    // complete replacement table. Both are written in one pass, before the user is asked anything.
    writeReportHeading(31);
    bool changed = false;
    std::string line;
    while (!rt::Eof(FILENUMS(slot))) {
        rt::LineInput(FILENUMS(slot), line);
        INLINE = line;
        DATAIN(-1, 0, "Table File - Offsets");
        // Lines with fewer than six fields, such as the "*" end line, are copied as they stand, so
        // they survive a save.
        if (NFIELDS < 6) {
            PUTLINE(30, line);
            continue;
        }
        // This must happen before formatting, because fieldSource reads the designation back from
        // FIELDS(1).
        FIELDS(1) = closeMarks(FIELDS(1));
        // The cut drops the old field 8 so that fresh offsets can take its place. Fields 2 to 7
        // with their commas, and the comma after field 1, take 1 + 36 + 32 + 3 = 72 characters, so
        // with a DESIGW of 20 the 92 characters end exactly at the seventh comma.
        const std::string record =
            rt::Left(formatRecord("12345678", fieldSource, -1), 92) + offsetsText();
        // Blanks at either end do not count as a change. A record that differs in nothing else
        // still goes to slot 30 in the new form, but that alone does not lead to a save.
        if (rt::Trim(record) != rt::Trim(line)) {
            changed = true;
            PUTLINE(31, line);
            PUTLINE(31, record);
            PUTLINE(31, "");
        }
        PUTLINE(30, record);
    }
    // All three files are closed before the report is shown and before slot 30's file is copied
    // over the table, so that buffered lines are on disk by then.
    CLOSEFL(slot);
    CLOSEFL(30);
    CLOSEFL(31);

    if (changed) {
        TXTEXT.clear();
        // These shared text window settings point the form at the report in slot 31. ShowModal
        // returns when the user closes it, so the question about saving comes after the report has
        // been read.
        TXSLOT = -31;
        TXTITLE.clear();
        TXWMODE = 2;
        if (rt::Form* f = FORMTBL(2)) f->ShowModal();
        SHOWMSG(-1, -1, 52, "Save alterations to the Table File ?");
        if (OKFLAG(0)) {
            // The user asked for the save: a failed one must not pass in silence.
            if (const int32_t err = PUTWHOLE(FILENAMES(30), FILENAMES(slot))) {
                FILEERR(err, 0, "ERROR - Saving the Table File" + CRLF + FILENAMES(slot));
                ERRFLAG = -1;
                return;
            }
        }
    } else if (show) {
        SHOWMSG(-1, -1, 32,
                "No anomalies found or alterations" + CRLF + "required for Table file  " + tableName(slot));
    }
    // Runs after a save or a refusal alike, so it counts the table as it now stands on disk. A
    // failed save has already returned above.
    if (show) duplicateCheck();
}

// Position 1..52 of a letter ("A".."Z", then "a".."z"), 0 for any other character.
int letterPos(char c) {
    // "A" gives 1, "Z" 26, "a" 27 and "z" 52. TRANSUM relies on this order matching its string of
    // letters.
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c >= 'a' && c <= 'z') return c - 'a' + 27;
    return 0;
}

// Keeps a count to one character so that the summary columns stay under their letters: 9 shows as
// "9", 10 and above as "+".
char countChar(int n) { return n < 10 ? static_cast<char>('0' + n) : '+'; }

// A new record goes before the table's "*" end line, past which the merge
// reads nothing; a table without one gets it at the end. The table is
// replaced whole, so a failure leaves it as it was.
void addRecord(int slot, const std::string& record) {
    std::vector<std::string> lines;
    if (rt::Exist(FILENAMES(slot))) {
        openSlot(slot, rt::OpenMode::Input);
        std::string line;
        while (!rt::Eof(FILENUMS(slot))) {
            rt::LineInput(FILENUMS(slot), line);
            lines.push_back(line);
        }
        CLOSEFL(slot);
    }
    // When there is no end line find_if returns end(), and the insert becomes an append. A missing
    // file leaves the list empty, so the new table holds just this record.
    const auto end = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return rt::Trim(l) == "*"; });
    lines.insert(end, record);
    WholeFile table(39, FILENAMES(slot));
    for (const auto& l : lines) PUTLINE(39, l);
    table.Put();
}

}  // namespace

void INITTABLEVERIFY() {
    TBLDIRTY = 0;
    NEWEVFLAG = 0;
}

void VERTBL(int mode, int table, int show, int decimals) {
    // A verification resets the shared text window settings, which would disturb a window already
    // showing something.
    if (TXOPEN) return;
    const int slot = table == 1 ? 21 : 22;
    try {
        switch (mode) {
            case 0: verifyTable(slot, show); break;
            case 3: {
                // 0 stands for "use TPDEC", so a caller cannot ask for no decimals this way. A
                // negative value passes through and keeps the decimals of each position.
                const int d = decimals == 0 ? TPDEC : decimals;
                const std::string record =
                    formatRecord("0123564", [](int c) { return WPTABLE(TBLCNT, c); }, d);
                addRecord(slot, record);
                break;
            }
            case 4: {
                const std::string record = formatRecord("1234567", fieldSource, -1);
                // LINES(0) holds the number of records as text. With "3" there, the new record
                // goes to LINES(4) and LINES(0) becomes "4".
                const int n = rt::CInt(rt::Val(LINES(0))) + 1;
                LINES(0) = FNSTR(n);
                LINES(n) = record;
                break;
            }
            default: break;
        }
    } catch (const rt::RtError& e) {
        FILEERR(e, "ERROR - Setting Beacon Offsets - Check Data");
        ERRFLAG = -1;
    }
}

void REVERTBL() {
    if (!TBLDIRTY) return;
    // With show at 0 the closing messages and the duplicate check are left out, but a changed
    // record still brings up the report and the question about saving.
    VERTBL(0, 1, 0, 0);
    TBLDIRTY = 0;
}

// There is no catch here, unlike in VERTBL: a runtime error while opening or reading goes on to
// the caller.
void TRANSUM() {
    MRGWPTBL();
    openSlot(26, rt::OpenMode::Input);
    openSlot(30, rt::OpenMode::Output);
    openSlot(31, rt::OpenMode::Output);

    std::string used(52, ' '), fwd(52, ' '), back(52, ' ');
    int fwdCount[52] = {}, backCount[52] = {};
    // For each letter, both strings grow by 7 characters per use, so the same offset finds the
    // entry in one and its mark in the other. Changing one width without the other would pair
    // entries with the wrong marks.
    std::vector<std::string> numbers(52), marks(52);
    std::map<std::string, std::string> described;  // entry number -> description in 25
    std::string trailing, line;

    while (!rt::Eof(FILENUMS(26))) {
        rt::LineInput(FILENUMS(26), line);
        const int c1 = rt::InStr(line, ",");
        if (FNBLANK(line) || c1 == 0) continue;
        std::string d = rt::Trim(rt::Left(line, c1 - 1));
        if (d.find_first_of("/\\") == std::string::npos) continue;
        // The designation ends at the first of these characters, so marks written after it are not
        // counted.
        const size_t cut = d.find_first_of("*^@$");
        if (cut != std::string::npos) d.erase(cut);
        if (!d.empty() && (d.back() == '/' || d.back() == '\\')) {
            trailing += d + CRLF;
            d.pop_back();
        }
        const int c2 = rt::InStr(c1 + 1, line, ",");
        const std::string f2 = rt::Trim(c2 > 0 ? rt::Mid(line, c1 + 1, c2 - c1 - 1) : rt::Mid(line, c1 + 1));
        // An entry is known by the first four characters of its designation, set right in 7.
        // Entries sharing those four characters share one description and one line of uses.
        const std::string e = FNRJUST(rt::Left(d, 4), 7);
        std::string q;
        int p = rt::Len(d) + 1;
        // Marks are visited from right to left, with p at the mark to the right or just past the
        // end. A number thus carries over to marks on its left that have none: in "12 /A\B2", B
        // takes 2 and A, with nothing after its letter, keeps that 2. In "12 /A3\B2", A takes its
        // own 3.
        for (int m = rt::Len(d); m >= 1; --m) {
            const char mark = d[static_cast<size_t>(m - 1)];
            if (mark != '/' && mark != '\\') continue;
            const std::string between = m + 2 <= p - 1 ? rt::Mid(d, m + 2, p - m - 2) : std::string();
            if (std::abs(rt::Val(between)) > EPS4) q = between;
            // A mark followed by no letter has no place in the summary: it is skipped.
            const int k = m < rt::Len(d) ? letterPos(d[static_cast<size_t>(m)]) : 0;
            if (k > 0) {
                used[static_cast<size_t>(k - 1)] = '=';
                if (mark == '/') {
                    fwd[static_cast<size_t>(k - 1)] = countChar(++fwdCount[k - 1]);
                } else {
                    back[static_cast<size_t>(k - 1)] = countChar(++backCount[k - 1]);
                }
                numbers[static_cast<size_t>(k - 1)] += e;
                marks[static_cast<size_t>(k - 1)] += FNRJUST(std::string(1, mark) + q, 7);
            }
            // The first description that is not empty wins; later records with the same entry do
            // not replace it.
            if (!described.count(e) && !f2.empty()) described[e] = FNLJUST(f2, 25);
            p = m;
        }
    }

    if (!FNBLANK(trailing))
        SHOWMSG(-1, 0, 32, "**** WARNING" + CRLF + "Trailing unnecessary / or \\ found in:-" + CRLF + CRLF + trailing);

    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    PUTLINE(30, "Summary");
    PUTLINE(30, "     " + letters);
    PUTLINE(30, "     " + used);
    PUTLINE(30, " /   " + fwd);
    PUTLINE(30, " \\   " + back);
    PUTLINE(30, "");
    PUTLINE(30, "In A-Z Order");

    std::vector<std::string> order;             // distinct entries, first use first
    std::map<std::string, std::string> kept;    // entry -> its line of uses
    for (int k = 1; k <= 52; ++k) {
        const std::string letter(1, letters[static_cast<size_t>(k - 1)]);
        const std::string& nums = numbers[static_cast<size_t>(k - 1)];
        const std::string& mks = marks[static_cast<size_t>(k - 1)];
        PUTLINE(30, " " + letter + " " + nums);
        PUTLINE(30, "   " + mks);
        // Steps through the uses of one letter in blocks of 7. A letter without uses skips the
        // loop but still gets its heading lines.
        for (size_t i = 0; i + 7 <= nums.size(); i += 7) {
            const std::string e = nums.substr(i, 7);
            const std::string t = rt::Trim(mks.substr(i, 7));
            const std::string desc = described.count(e) ? described[e] : rt::Space(25);
            std::string& keptLine = kept[e];
            // An empty line means the entry is new, since a stored line starts with the
            // 7-character entry. This keeps each entry in the order list once, however many
            // letters it uses.
            if (keptLine.empty()) {
                order.push_back(e);
                keptLine = e + " " + desc;
            }
            // Puts the letter back between mark and number: "/2" under A becomes "/A2".
            const std::string use = rt::Left(t, 1) + letter + rt::Mid(t, 2);
            keptLine += FNRJUST(use, 9);
            PUTLINE(31, " " + FNLJUST(use, 9) + " " + e + " " + desc);
        }
        PUTLINE(31, "");
    }

    std::vector<std::string> sorted;
    sorted.reserve(order.size());
    for (const auto& e : order) sorted.push_back(kept[e]);
    const int n = static_cast<int>(sorted.size());
    // The shared LINES buffer serves as sorting space, so its entries 1 to n are lost to the
    // caller.
    if (n < LINES.UBound()) {
        for (int i = 1; i <= n; ++i) LINES(i) = sorted[static_cast<size_t>(i - 1)];
        SHELSORT(3, n);
        for (int i = 1; i <= n; ++i) sorted[static_cast<size_t>(i - 1)] = LINES(i);
    } else {
        // More entries than the line buffer holds: the same text order.
        std::sort(sorted.begin(), sorted.end());
    }
    PUTLINE(30, "");
    PUTLINE(30, "In Waypoint Order");
    for (int i = 1; i <= n; ++i) PUTLINE(30, FNRJUST(FNSTR(i), 4) + sorted[static_cast<size_t>(i - 1)]);
    CLOSEFL(26);
    CLOSEFL(30);
    CLOSEFL(31);
}

// FIELDS2(1) to (3) must be filled before the call; the text is put together from them as they
// stand.
void WPNTNOTE(int style) {
    SHOWMSG(-1, 0, style,
            FIELDS2(1) + "*** IMPORTANT" + CRLF + "The Event Code for the NEW W'Pnt added Instr'ns is or will be:-" +
                CRLF + "  " + FIELDS2(2) + CRLF + "To later make the NEW Event ACTIVE, " + "close & use [SelEvent]." +
                CRLF + "Note:- Remove unwanted Events using [SelEvent]{Delete}" + FIELDS2(3));
}

void CHKORIG(const std::string& code) {
    SCRATCH1.clear();
    // The go-ahead is set beforehand, so an original code, or a call without NEWEVFLAG, leaves
    // OKFLAG(0) at -1 without asking.
    OKFLAG(0) = -1;
    // A code such as "AB-C-D", with "-" as its third and fifth characters, counts as original. A
    // code too short to have them gets the warning.
    const bool original = rt::Mid(code, 3, 1) == "-" && rt::Mid(code, 5, 1) == "-";
    if (!original) {
        const std::string br = NEWEVFLAG ? CRLF + CRLF : CRLF;
        SCRATCH1 = "*** WARNING" + br + "Active Event " + code + " appears not to be original ?" + br +
                   "This Event may already have extra T/Pnts or W" + "`" + "Pnts ??" + CRLF + CRLF;
        // Without the flag nothing is shown: the warning waits in SCRATCH1 for the caller, and an
        // empty SCRATCH1 means the code passed.
        if (NEWEVFLAG) {
            SCRATCH1 += "Proceed (Y/N)";
            SHOWMSG(-1, 0, 308, SCRATCH1);
        }
    }
    // Cleared last, because both the spacing and the question depend on it. The flag serves one
    // call, so the next caller has to set it again.
    NEWEVFLAG = 0;
}

}  // namespace velnor
