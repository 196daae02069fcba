#include "options/csvexchange.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/options.h"

namespace velnor {

namespace {

constexpr int kSlot = 41;
constexpr int kMaxColumn = 256;
const std::string kHeading = "ERROR - CSV File Import/Export:-";

// A file the import will not take: the reason is shown instead of an error number.
struct Refused {
    std::string reason;
};

[[noreturn]] void refuse(const std::string& reason) { throw Refused{reason}; }

std::string noRows() {
    return "No row of the file was taken: check the first row and the columns set for the file." + CRLF +
           "Nothing has been changed.";
}

std::string onLine(int r) { return "Line " + FNSTR(r) + " of the file: "; }
std::string onCell(int r, int c) { return "Line " + FNSTR(r) + " of the file, column " + FNSTR(c) + ": "; }

// The import file's lines into LINES(1..n); returns n.
int readLines() {
    FILENAMES(kSlot) = PATHOPTS(0, 0);
    int opened = 0;
    OPENFL(opened, kSlot, -1);
    if (!opened) rt::Raise(53, FILENAMES(kSlot));
    const int ch = FILENUMS(kSlot);
    int n = 0;
    std::string line;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        if (++n > MAXINSLN) refuse("The file has more than " + FNSTR(MAXINSLN) + " lines.");
        // A spreadsheet's byte-order mark is no part of the first cell.
        if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        LINES(n) = line;
    }
    CLOSEFL(kSlot);
    return n;
}

// Import settings: the first row and the columns, items 1..5 of the job's settings.
struct Columns {
    int first = 1;
    int col[6] = {0, 0, 0, 0, 0, 0};
};

Columns readColumns(int n) {
    Columns c;
    const std::string& s = PATHOPTS(0, 1);
    int item = 1, from = 1;
    while (item <= 5) {
        const int at = rt::InStr(from, s, "`");
        const std::string text = at > 0 ? rt::Mid(s, from, at - from) : rt::Mid(s, from);
        const double v = rt::Val(text);
        if (item >= 2 && v > kMaxColumn) refuse("A column setting is above " + FNSTR(kMaxColumn) + ".");
        // Whatever lies beyond the lines or the cells reads as 0.
        c.col[item] = std::fabs(v) > MAXINSLN ? 0 : rt::CInt(v);
        ++item;
        if (at == 0) break;
        from = at + 1;
    }
    c.first = (c.col[1] >= 1 && c.col[1] <= n) ? c.col[1] : 1;
    return c;
}

// The cells of a line, trimmed. A cell that begins with a quote runs to its
// closing quote, commas included, a doubled quote standing for one (the form
// the exports write); in the last cell, unquoted, a "'" starts a comment.
std::vector<std::string> csvCells(const std::string& text) {
    const std::string line = FNNOTABS(text);
    std::vector<std::string> cells;
    size_t at = 0;
    const size_t n = line.size();
    if (rt::Trim(line).empty()) return cells;
    for (;;) {
        while (at < n && line[at] == ' ') ++at;
        std::string c;
        if (at < n && line[at] == '"') {
            at = std::min(FNUNQUOTE(line, at, c), n);
            // Whatever follows the closing quote up to the comma belongs to the cell.
            const size_t comma = std::min(line.find(',', at), n);
            c = rt::Trim(c + line.substr(at, comma - at));
            at = comma;
        } else {
            size_t comma = std::min(line.find(',', at), n);
            if (comma == n) {
                const size_t quote = line.find('\'', at);
                if (quote != std::string::npos) comma = quote;
            }
            c = rt::Trim(line.substr(at, comma - at));
            at = comma;
            if (at < n && line[at] == '\'') at = n;
        }
        cells.push_back(c);
        if (at >= n) break;
        ++at;  // past the comma
    }
    return cells;
}

// Splits row r into FIELDS, refusing what the editor's grid cannot hold.
// One row of the import: a run-time error of its values names the file and the line.
template <class F>
void onRow(int r, F&& take) {
    try {
        take();
    } catch (const rt::RtError& e) {
        RAISELINE(FILENAMES(kSlot), r, e);
    }
}

void splitRow(int r) {
    const std::string& line = LINES(r);
    int column = 1;
    for (unsigned char ch : line) {
        if (ch == ',') ++column;
        if (ch == '|' || ch == 0x7F || (ch < 0x20 && ch != '\t'))
            refuse(onCell(r, column) + "a cell holds \"|\" or a control character.");
    }
    const std::vector<std::string> cells = csvCells(line);
    if (static_cast<int>(cells.size()) > kMaxColumn) refuse(onLine(r) + "more than " + FNSTR(kMaxColumn) + " cells.");
    NFIELDS = 0;
    for (const std::string& c : cells) FIELDS(++NFIELDS) = c;
}

std::string cell(int c) { return (c >= 1 && c <= NFIELDS) ? FIELDS(c) : std::string(); }

// The minutes part of a latitude or longitude cell: ":" and "-" become blanks,
// and of a text with blanks its second item.
std::string minutesPart(const std::string& t) {
    std::string s = FNREPL(0, FNREPL(0, t, ":", " "), "-", " ");
    if (rt::InStr(s, " ") == 0) return s;
    INLINE = s;
    DATAIN(1, 0, CH3 + " ");
    return NFIELDS >= 2 ? FIELDST(2) : std::string();
}

bool isHemisphere(char c, const char* letters) { return c != 0 && std::strchr(letters, c) != nullptr; }

// The display form of a position in one cell, as the export for a GPS unit
// writes it ("S27 20.100 E153 14.150"): the minutes of both halves.
bool displayPair(const std::string& cellText, std::string& lat, std::string& lon) {
    std::string spaced;
    for (char ch : cellText) {
        if (isHemisphere(ch, "NSEWnsew")) {
            spaced += std::string(" ") + ch + " ";
        } else {
            spaced += ch;
        }
    }
    INLINE = rt::Trim(spaced);
    DATAIN(1, 0, CH3 + " ");
    if (NFIELDS != 6 || FIELDST(1).size() != 1 || FIELDST(4).size() != 1) return false;
    if (!isHemisphere(FIELDST(1)[0], "NSns") || !isHemisphere(FIELDST(4)[0], "EWew")) return false;
    lat = FIELDST(3);
    lon = FIELDST(6);
    return true;
}

// Decimal minutes, optionally followed by one hemisphere letter.
bool isMinutes(const std::string& t) {
    std::string s = t;
    if (!s.empty() && std::string("NSEWnsew").find(s.back()) != std::string::npos) s.pop_back();
    int digits = 0, points = 0;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') {
            ++digits;
        } else if (ch == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

void importPositions(int n) {
    const Columns c = readColumns(n);
    double low = 1000000, high = -1000000;
    int k = 0;
    for (int r = c.first; r <= n; ++r) {
        onRow(r, [&] {
            splitRow(r);
            const std::string latCell = cell(c.col[2]), lonCell = cell(c.col[3]), note = cell(c.col[4]);
            std::string lat, lon;
            if (!displayPair(latCell, lat, lon)) {
                if (rt::Val(latCell) <= 0) return;
                lat = minutesPart(latCell);
                lon = minutesPart(lonCell);
            }
            if (!isMinutes(lat)) refuse(onCell(r, c.col[2]) + "the latitude is not in decimal minutes.");
            if (!isMinutes(lon)) refuse(onCell(r, c.col[3]) + "the longitude is not in decimal minutes.");
            if (note.find(',') != std::string::npos)
                refuse(onCell(r, c.col[4]) + "the notation holds a comma, which the instructions cannot keep.");
            const double v = rt::Val(lat);
            low = std::min(low, v);
            high = std::max(high, v);
            LINES(++k) = FNDASHJOIN(lat, lon) + ", " + note;
        });
    }
    if (k == 0) refuse(noRows());
    const double mid = FNRND5((low + high) / 2);
    const float ratio = static_cast<float>(std::cos((std::fabs(ORIGLAT) + mid / 60) / RADDEG));
    LINES(0) = FMTNUM(ratio, 6, 8);
    PATHOPTS(0, 1) = rt::Str(k);
}

void importRunSheet(int n) {
    const Columns c = readColumns(n);
    int previous = -static_cast<int>(K1000), legs = 0, k = 0;
    for (int r = c.first; r <= n; ++r) {
        onRow(r, [&] {
            splitRow(r);
            const std::string legCell = cell(c.col[2]);
            std::string leg;
            if (!legCell.empty()) {
                const int v = rt::CInt(rt::Val(legCell));
                if (v != previous) leg = FMTNUM(v >= 0 ? ++legs : v, 0, 3);
                previous = v;
            }
            // A text in a number cell reads as its number, as the editor's rows
            // read it: a heading row inside the data range is one more leg.
            const std::string dist = cell(c.col[3]), hdg = cell(c.col[5]);
            if (cell(c.col[4]).find(',') != std::string::npos)
                refuse(onCell(r, c.col[4]) + "the description holds a comma, which a run sheet cannot keep.");
            for (int j : {3, 5})
                if (cell(c.col[j]).find(',') != std::string::npos)
                    refuse(onCell(r, c.col[j]) + "a number holds a comma.");
            const std::string row = FNCSV5(leg, dist, cell(c.col[4]), hdg, NOVALUE);
            if (row != ",,,") LINES(++k) = row;
        });
    }
    if (k == 0) refuse(noRows());
    int at = 0;
    for (int j = k; j >= 1; --j) {
        if (rt::Val(LINES(j)) != 1) continue;
        if (j > 1 && FNKWHAS(1, LINES(j - 1))) {
            at = 0;
            break;
        }
        at = j;
    }
    if (at > 0) {
        ++k;
        for (int j = k; j > at; --j) LINES(j) = LINES(j - 1);
        LINES(at) = FNCSV5("", "", KEYWORDS(1), "", NOVALUE);
    }
    PATHOPTS(0, 1) = rt::Str(k);
}

// Writes a whole file in place of its target, so that a failure leaves the
// old file as it was.
void writeWhole(const std::string& target, const std::string& text) {
    FILENAMES(kSlot) = target;
    WRITEWHOLE(target, text);
}

void exportRunSheet() {
    const int n = rt::CInt(rt::Val(LINES(0)));
    std::string text;
    if (n > 0) text = FNCSV5("Leg", "Lengths", "Description", "MagHdg", "") + CRLF;
    for (int i = 1; i <= n; ++i) {
        INLINE = LINES(i);
        DATAIN(-1, 0, CH3 + "|");
        // A length of 0 the row shows (a point at its leg's start) goes as 0, so
        // that it comes back; an empty column stays empty.
        std::string length = FMTNUMZ(0, rt::Val(cell(2)), -DISTDEC);
        if (length.empty() && cell(2).find_first_of("0123456789") != std::string::npos) length = "0";
        text += FNRJUST(cell(1), 3) + "," + length + "," + FNQUOTEFLD(cell(3)) + "," + FMTNUMZ(0, rt::Val(cell(4)), -1) +
                CRLF;
    }
    writeWhole(DBXRESULT, text);
}

// The course lines of the active event into LINES(1..m); returns m.
int readCourse() {
    int opened = 0;
    OPENFL(opened, 6, -1);
    if (!opened) rt::Raise(53);
    const int ch = FILENUMS(6);
    int m = 0, ln = 0;
    std::string line;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        if (++ln <= HDRLINES || FNBLANK(line)) continue;
        LINES(++m) = line;
    }
    rt::CloseAll();
    return m;
}

std::string position(int i) {
    INLINE = LINES(i);
    DATAIN(-1, 0, "");
    return cell(2);
}

// The GPS unit's file: the copy of its folder's template, an earlier file of
// the name, or the two head lines, with the new lines behind.
std::string appendUnitFile(const std::string& folder, const std::string& base, const std::string& kind,
                           const std::string& head, const std::string& lines) {
    const std::string source = folder + "_" + kind + ".csv";
    const std::string target = folder + base + "_NEW_" + kind + ".csv";
    std::string text;
    bool have = false;
    if (rt::Exist(source)) {
        try {
            text = rt::ReadAll(source);
            have = true;
        } catch (const rt::RtError&) {
        }
    }
    if (!have && rt::Exist(target)) {
        text = rt::ReadAll(target);
        have = true;
    }
    if (!have) text = head + ",1,1" + CRLF + "#Date:2008/JAN/01 00:00:00" + CRLF;
    writeWhole(target, text + lines);
    return target;
}

void exportCourse(int make) {
    const int m = readCourse();
    const int w = rt::Len(FNSTR(m));
    const std::string ev2 = rt::Left(EVCODE, 2);
    auto name = [&](int i) { return ev2 + FNZNUM(i, w); };
    if (make == 1) {
        std::string text;
        for (int i = 1; i <= m; ++i) text += name(i) + "," + LLCONV(5, position(i)) + CRLF;
        if (m == 0) text = CRLF;
        writeWhole(DBXRESULT, text);
        EDITFILE(EDITORCMD, DBXRESULT);
    } else if (make == 2) {
        const std::string folder = FNFDIR(DBXRESULT), base = FNFBASE(DBXRESULT);
        writeWhole(DBXRESULT, "Core File - see Files ..._NEW_rte.csv  &  ..._NEW_twp.csv for the Export data" + CRLF);
        std::string route = ev2 + ",1," + EVCODE + ",," + FNSTR(m);
        for (int i = 1; i <= m; ++i) route += ",1," + name(i) + ",0";
        const std::string routeFile = appendUnitFile(folder, base, "rte", "RT", route + CRLF);
        std::string points;
        for (int i = 1; i <= m; ++i) points += name(i) + "," + LLCONV(6, position(i)) + CRLF;
        if (m == 0) points = CRLF;
        const std::string pointFile = appendUnitFile(folder, base, "twp", "TW", points);
        EDITFILES(EDITORCMD, {routeFile, pointFile});
    }
}

}  // namespace

void CSVIMEX(int mode, int make, int& failed) {
    const bool column = mode >= 1 && mode <= PATHROWS;
    if (column) {
        PATHOPTS(0, 0) = PATHOPTS(mode, 0);
        PATHOPTS(0, 1) = PATHOPTS(mode, 1);
    }
    try {
        switch (mode) {
            case 1: importPositions(readLines()); break;
            case 2: importRunSheet(readLines()); break;
            case 3: exportRunSheet(); break;
            case 5: exportCourse(make); break;
            default: break;
        }
    } catch (const Refused& r) {
        rt::CloseAllUnchecked();
        failed = -1;
        SHOWMSG(-1, -1, 16, kHeading + CRLF + CRLF + r.reason);
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        failed = -1;
        // An import's error that names no file is one of the file imported.
        const bool import = mode == 1 || mode == 2;
        const std::string file = e.file.empty() && import ? CRLF + FNMSGPATH(FILENAMES(kSlot)) : FNERRFILE(e);
        SHOWMSG(-1, -1, 16, kHeading + file + CRLF + CRLF + e.text + (rt::Right(e.text, 1) == "." ? "" : "."));
        ERRFLAG = -1;
    }
    if (column && (PATHOPTS(0, 0) != PATHOPTS(mode, 0) || PATHOPTS(0, 1) != PATHOPTS(mode, 1))) SAVEPTH();
}

}  // namespace velnor
