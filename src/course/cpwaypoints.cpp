/*
 * Turns a typed list of distances into check points on the active event's course, then writes them
 * to the user waypoint table, the user landmass table and the instructions. BLDCPWPTS is the error
 * trap around runBuild, which does the work from loading the course to writing. On the way an
 * item's distance sits in RSLNG as whole units, its leg in LEGNOS, the leg's start in LINELNG and
 * the finished record in LINES. FIELDS, INLINE and LINES are shared work areas that later steps
 * overwrite, so the order of the steps matters.
 */
#include "course/cpwaypoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/tableverify.h"
#include "core/text.h"
#include "course/courseload.h"
#include "course/eventtables.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

constexpr int kIns = 5, kUserWpt = 22, kUserLm = 24, kPaste = 49;
constexpr int kMaxItems = 64;
// Distances along the course are counted in Long units.
constexpr double kMaxUnits = 2147483647.0;

const char* const kTitle = "Build CP W/Pnts from Pasted OR Manual Inserted Distances";

// Anything but the characters of a distance list separates items.
std::string cleaned(const std::string& text) {
    // A comma is not in the set, so "2.5,7.1" becomes "2.5 7.1"; the marks / ~ < > survive because
    // later steps read them.
    static const std::string keep = " 1234567890.-/~<>";
    std::string out = text;
    for (char& c : out)
        if (keep.find(c) == std::string::npos) c = ' ';
    return rt::RTrim(out);
}

// Distances and scores parts of a line (before and after its first "<").
void splitAtScores(const std::string& line, std::string& distances, std::string& scores) {
    // Only the parts before the first and the second "<" are used: the rest is
    // not split, so no count of marks can pass what the splitter holds.
    const size_t first = line.find('<');
    const size_t second = first == std::string::npos ? first : line.find('<', first + 1);
    INLINE = line.substr(0, second);
    DATAIN(-1, 0, CH3 + "<");
    distances = FIELDS(1);
    scores = FIELDS(2);
}

std::string defaultText() {
    int opened = 0;
    OPENFL(opened, kPaste, -1);
    if (!opened) return {};
    std::string distances, scores, line, d, s;
    while (!rt::Eof(kPaste)) {
        rt::LineInput(kPaste, line);
        splitAtScores(line, d, s);
        if (FNBLANK(d)) continue;
        distances += d + " ";
        scores += s + " ";
    }
    CLOSEFL(kPaste);
    distances = cleaned(distances);
    scores = cleaned(scores);
    return distances + (FNBLANK(scores) ? std::string() : FNMARKTXT(scores));
}

std::string prompt() {
    const std::string rule(35, '_');
    std::string p;
    for (const std::string& l :
         {std::string("The last saved Active Event distances, stored in file"), "  " + FILENAMES(kPaste),
          std::string("is shown in the text box below."), std::string(),
          std::string("Insert or modify existing or paste the CP distances (space or comma delimetered)."), rule,
          std::string("For Stage Gaps Offsets (NOT normally used):-"),
          std::string("Place the value at end of the 1st relevant"), std::string("CP distance, separated by a slash /"),
          std::string("eg.  2.000/1.1  (no spaces within)"), std::string("The value is subtracted from the distance"),
          std::string("and all subsequent distances."), rule,
          std::string("Advanced - For a particular boat, add CP scores encased in the <> symbols at the end (used in "
                      "plots).")})
        p += l + CRLF;
    return p;
}

// Leg numbers keep every digit: two characters up to 99 as the header reader
// expects, whole above.
std::string legText(int leg) { return leg < 100 ? FNSTR2(leg) : FNSTR(leg); }

// The number after the first `mark` of an item, 0 without one.
double afterMark(const std::string& item, const char* mark) {
    const int p = rt::InStr(item, mark);
    return p > 0 ? rt::Val(rt::Mid(item, p + 1)) : 0.0;
}

// Only shows the message: nothing is raised, so the caller has to return by itself.
void refuse(const std::string& text) {
    SHOWMSG(-1, 0, 16, "ERROR ****" + CRLF + CRLF + text);
}

// A typed item whose distance, leg or gap no number of the program holds.
std::string beyond(const std::string& item) {
    return "The item '" + FNMSGTEXT(item) + "' holds a distance, leg or gap beyond what the check points can hold.";
}

// The first body line of the course file without a position (0 when every
// one has one). The legs go with the T/Pnts by their lines, which such a line
// (blank, or edited by hand) would set apart.
int lineWithoutPosition() {
    int opened = 0;
    OPENFL(opened, 6, -1);
    if (!opened) return 0;
    std::string line;
    int found = 0;
    for (int ln = 1; !found && !rt::Eof(FILENUMS(6)); ++ln) {
        rt::LineInput(FILENUMS(6), line);
        const size_t c1 = line.find(',');
        const size_t c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
        const std::string pos = c1 == std::string::npos ? "" : line.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1);
        // Header lines are skipped but counted, so the result is a line number of the file itself.
        // A hyphen in the second comma field is all that marks a position.
        if (ln > HDRLINES && pos.find('-') == std::string::npos) found = ln;
    }
    CLOSEFL(6);
    return found;
}

}  // namespace

float cpDrawingAngle(int leg) {
    const float h = FNANGCNV(0, -1, CRSHDG(leg + 1) + MAGDEV);
    const int u = rt::CInt(h);
    // The quadrant is chosen on the whole degree, the result keeps the fraction. Headings near
    // north or south get plus 90, those near east or west minus 90: 20 gives 110, 100 gives 10,
    // and 340 gives 430.
    const bool plus = (u >= 315 && u <= 360) || (u >= 0 && u <= 44) || (u >= 135 && u <= 224);
    return plus ? h + 90 : h - 90;
}

namespace {

void runBuild() {
    BUILDCRSD(-1);
    if (ERRFLAG || !rt::Exist(FILENAMES(kIns)) || !rt::Exist(FILENAMES(6)) || CRSPTS < 2) {
        refuse("The course of the Active Event could not be loaded.");
        return;
    }
    if (const int ln = lineWithoutPosition()) {
        refuse("The course file" + CRLF + FILENAMES(6) + CRLF + "holds no position on line " + FNSTR(ln) +
               ", so the check points cannot be placed on its legs." + CRLF + "Build the course again.");
        return;
    }
    const double n0 = rt::Val(FNCUTMARK(WPTABLE(-1, 0), 1));
    if (std::fabs(n0) > MAXI16) {
        refuse("The last waypoint number " + rt::Trim(WPTABLE(-1, 0)) + " is too large for new entry numbers.");
        return;
    }
    const int last = rt::CInt(n0);
    // New numbers start one past the next full ten, so that a run begins a fresh block: after 45
    // or 50 comes 51, after 51 comes 61.
    const int first = (static_cast<int>(rt::Int((last - 1) / 10.0)) + 1) * 10 + 1;

    const std::string answer = rt::ui().InputBox(prompt(), kTitle, defaultText());
    if (FNBLANK(answer)) return;
    std::string distances, scores;
    splitAtScores(answer, distances, scores);
    distances = cleaned(distances);
    const std::string marked = FNBLANK(scores) ? std::string() : FNMARKTXT(scores);
    {
        WholeFile paste(kPaste);
        // Saved before the list is checked, so that defaultText offers it again even after a
        // refusal.
        PUTLINE(kPaste, distances + marked);
        paste.Put();
    }

    // Items: value, forced leg and stage-gap value. Counted before the
    // split, which holds no more than its field array.
    int n = 0;
    for (size_t p = 0; p < distances.size(); ++p)
        if (distances[p] != ' ' && (p == 0 || distances[p - 1] == ' ')) ++n;
    if (n > kMaxItems) {
        refuse("More than " + FNSTR(kMaxItems) + " distances were given (" + FNSTR(n) + ").");
        return;
    }
    INLINE = distances;
    DATAIN(-1, 0, CH3 + " ");
    std::vector<int> forced(n + 1);
    std::vector<float> gaps(n + 1);
    std::vector<std::string> items(n + 1);
    for (int c = 1; c <= n; ++c) {
        items[c] = FIELDS(c);
        try {
            // The value itself is read again below, where nothing would say which item failed.
            (void)rt::Val(FIELDS(c));
            // "7.1/1.1~3" gives leg 3 and gap 1.1; an item without a mark gets 0, which the steps
            // below take as not given.
            forced[c] = rt::CInt(afterMark(FIELDS(c), "~"));
            gaps[c] = static_cast<float>(afterMark(FIELDS(c), "/"));
        } catch (const rt::RtError&) {
            refuse(beyond(items[c]));
            return;
        }
    }
    DATAIN(0, 0, CH3 + " ");

    const double scale = std::pow(10.0, DISTDEC);
    // Three thousandths of a distance unit: 3 units with DISTDEC 3, 30 with DISTDEC 4.
    const int32_t tol = rt::CLng(3 * std::pow(10.0, DISTDEC - 3));
    const int legs = CRSPTS - 1;
    // at[b] is where leg b starts and at[b + 1] where it ends, counted from 0 at the first point.
    // The last end is at[legs + 1], hence the size.
    std::vector<int32_t> len(legs + 2), at(legs + 2);
    for (int b = 1; b <= legs; ++b) {
        // The course line of T/Pnt b + 1 holds the leg's distance.
        const double units = static_cast<double>(CRSDIST(b + 1)) * scale;
        const double sum = static_cast<double>(at[b]) + units;
        // Both the leg and the running sum have to fit before rounding to 32 bits. Written as a
        // negation, so that a value that is not a number fails too.
        if (!(std::fabs(units) < kMaxUnits && std::fabs(sum) < kMaxUnits))
            RAISEAT(FILENAMES(6), b + 1 + HDRLINES, "a leg distance beyond what the check points can hold.", 6);
        len[b] = rt::CLng(units);
        at[b + 1] = at[b] + len[b];
    }

    float gap = 0;
    for (int c = 1; c <= n; ++c) {
        // A gap stays in force until another replaces it; gaps are not added up. With three
        // decimals "2.000/1.1 5.000" gives 900 and 3900 units.
        if (gaps[c] > 0) gap = gaps[c];
        try {
            RSLNG(c) = rt::CLng((FLDVAR(c) - gap) * scale);
        } catch (const rt::RtError&) {
            refuse(beyond(items[c]));
            return;
        }
    }
    // Pulls a distance that nearly meets a leg's end onto it: with a tolerance of 3 and an end at
    // 5000, 4998 becomes 5000. Equal values also let the next loop recognise a repeated distance.
    for (int b = 1; b <= legs; ++b)
        for (int c = 1; c <= n; ++c)
            if (at[b + 1] - tol <= RSLNG(c) && RSLNG(c) <= at[b + 1] + tol) RSLNG(c) = at[b + 1];

    int32_t prev = -1;
    for (int c = 1; c <= n; ++c) {
        const int32_t d = RSLNG(c);
        LEGNOS(c) = 0;
        LINELNG(c) = 0;
        if (forced[c] != 0) {
            // A forced leg outside the course leaves 0, which lists the item as out of bounds. A
            // valid one is used as given, without comparing the distance with its ends.
            if (forced[c] >= 1 && forced[c] <= legs) {
                LEGNOS(c) = forced[c];
                LINELNG(c) = at[forced[c]];
            }
        } else {
            for (int b = 1; b <= legs; ++b) {
                // The first leg that reaches the distance wins, so one exactly on a turn belongs
                // to the leg ending there. Beyond the last leg LEGNOS stays 0.
                if (at[b + 1] + tol < d) continue;
                LEGNOS(c) = b;
                LINELNG(c) = at[b];
                // When a distance repeats the one before it and the next leg is shorter than EPS3,
                // the second is put past that leg. If leg 2 ends at 5000 and leg 3 has no length,
                // the first 5000 goes on leg 2 and the second at the start of leg 4.
                if (d == prev && b + 2 <= legs && CRSDIST(b + 2) < EPS3) {
                    LEGNOS(c) = b + 2;
                    LINELNG(c) = at[b + 1];
                }
                break;
            }
        }
        prev = d;
    }

    LINES.Erase();
    std::string list, cpList, outside;
    std::vector<int> placedLegs;
    int entry = first;
    for (int c = 1; c <= n; ++c) {
        const int o = LEGNOS(c);
        const int32_t d = RSLNG(c);
        if (o < 1) {
            outside += FMTNUM(d / scale, DISTDEC, 7) + " ";
            continue;
        }
        // Counts placed items only, so ignored ones leave no hole in the CP numbers.
        const int j = static_cast<int>(placedLegs.size()) + 1;
        // A leg of no length would divide by zero; 1 gives a fraction of 0 for a distance at its
        // start.
        const int32_t l = len[o] == 0 ? 1 : len[o];
        // Share of the leg covered, applied in a straight line to latitude and longitude alike. On
        // a leg from 2000 with length 4000, 3000 gives 0.25, and latitudes 50 to 51 give 50.25.
        const float f = static_cast<float>(d - LINELNG(c)) / static_cast<float>(l);
        const float lat0 = static_cast<float>(rt::Val(CRSGRID(o, 1))), lon0 = static_cast<float>(rt::Val(CRSGRID(o, 2)));
        const float lat = lat0 + (static_cast<float>(rt::Val(CRSGRID(o + 1, 1))) - lat0) * f;
        const float lon = lon0 + (static_cast<float>(rt::Val(CRSGRID(o + 1, 2))) - lon0) * f;
        FIELDS.Erase();
        FIELDS(1) = FMTNUM(entry, 0, 4) + "^";
        FIELDS(2) = EVCODE + " CP" + FNSTR2(j) + " Leg " + legText(o);
        FIELDS(3) = FIELDS(5) = FMTNUM(lat, 4, 7);
        FIELDS(4) = FIELDS(6) = FMTNUM(lon, 4, 7);
        FIELDS(7) = "x ";
        VERTBL(4, 2, 0, 4);
        cpList += rt::Left(FIELDS(1), 4) + "~" + legText(o) + ",";
        list += FIELDS(1) + " " + FIELDS(2) + TABCH + FMTNUM(d / scale, DISTDEC, 7) +
                FMTNUM((d - LINELNG(c)) / scale, DISTDEC, 7) + CRLF;
        placedLegs.push_back(o);
        ++entry;
    }
    if (!FNBLANK(outside))
        SHOWMSG(-1, 0, 16,
                "ERROR ****" + CRLF + CRLF + "The following distances are out of bounds and ignored." + CRLF + CRLF +
                    outside);

    // What the files cannot hold is refused before anything but the paste file changes.
    const int placed = static_cast<int>(placedLegs.size());
    if (placed > CPMAX) {
        refuse(FNSTR(placed) + " check points were placed." + CRLF + "An event holds at most " + FNSTR(CPMAX) +
               " check points.");
        return;
    }
    // entry is already one past the last number used. cpList takes four characters per number, so
    // a fifth digit would be cut off.
    if (placed > 0 && entry - 1 > 9999) {
        refuse("The entry numbers from " + FNSTR(first) + " would pass 9999.");
        return;
    }
    if (rt::LineCount(FILENAMES(kIns)) > MAXINSLN) {
        refuse("The instructions file has more than " + FNSTR(MAXINSLN) + " lines.");
        return;
    }

    // The scores of the check points placed, read before any table is
    // touched; scores past the last check point are not used.
    const int k = rt::CInt(rt::Val(LINES(0)));
    std::vector<float> score(k + 1);
    {
        const std::string words = rt::Mid(rt::Trim(marked), 2);
        size_t at = 0;
        for (int r = 1; r <= k; ++r) {
            at = words.find_first_not_of(' ', at);
            // Too few scores are no error: the remaining check points keep 0.
            if (at == std::string::npos) break;
            const size_t end = std::min(words.find(' ', at), words.size());
            const std::string word = words.substr(at, end - at);
            at = end;
            double v = 0;
            try {
                v = rt::Val(word);
            } catch (const rt::RtError&) {
                v = HUGE_VAL;
            }
            if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
                refuse("The score '" + FNMSGTEXT(word) + "' is beyond what the check points can hold.");
                return;
            }
            score[r] = static_cast<float>(v);
        }
    }

    SHOWMSG(-1, 0, 36, "Add Waypoints to the User Table and the Instructions" + CRLF + CRLF + list);
    if (!OKFLAG(0)) return;

    std::string records;
    for (int r = 1; r <= k; ++r) records += LINES(r) + CRLF;
    CLOSEFL(kUserWpt);
    REWRITEEVTBL(EventLines::CheckPointRecords, kUserWpt, 30, EVCODE, records);

    std::string drawing;
    for (int r = 1; r <= k; ++r) {
        INLINE = LINES(r);
        DATAIN(-1, 0, "");
        const std::string p = FMTNUM(rt::Val(FIELDS(3)), 4, 8) + "," + FMTNUM(rt::Val(FIELDS(4)), 4, 8);
        const std::string a = FMTNUMT(cpDrawingAngle(placedLegs[r - 1]), 3, 9);
        // The padding to 70 puts the quote and event code in column 71, where ownLine looks for
        // them on the next run. Another width would leave old drawing lines behind.
        drawing += FNLJUST(p + "/SHAPE/5/5/1/2 " + a + "T.25", 70) + "'" + EVCODE + CRLF;
        drawing += FNLJUST(p + "/NAME/5/AR/.8/i #" + FNSTR(r) + " (" + FMTNUMT(score[r], 0, 6) + ") ~ " + a + "T.27",
                           70) +
                   "'" + EVCODE + CRLF;
    }
    CLOSEFL(kUserLm);
    REWRITEEVTBL(EventLines::CheckPointDrawing, kUserLm, 30, EVCODE, drawing);

    int opened = 0;
    OPENFL(opened, kIns, -1);
    if (opened) {
        LINES.Erase();
        int m = 0;
        std::string line;
        while (!rt::Eof(kIns)) {
            rt::LineInput(kIns, line);
            ++m;
            LINES(m) = m == 2 ? cpList : line;
        }
        if (m < 2) LINES(m = 2) = cpList;
        WholeFile ins(kIns);
        for (int i = 1; i <= m; ++i) PUTLINE(kIns, LINES(i));
        ins.Put();
        LINES.Erase();
    }
}

}  // namespace

std::string FNMARKTXT(const std::string& text) {
    return " <" + FNUPTRIM(text) + (rt::Right(text, 1) == ">" ? "" : ">");
}

void BLDCPWPTS() {
    try {
        runBuild();
    } catch (const rt::RtError& e) {
        // An error can come while a file is still open, so all are closed before the report.
        rt::CloseAllUnchecked();
        FILEERR(e, "ERROR - Build CP W/Pnts");
        ERRFLAG = -1;
    }
}

}  // namespace velnor
