/*
 * Turns the active course into a GPX file by filling a user-editable template with one element for
 * each course point, with optional times in the point names. BLDGPXFILE drives the work: it reads
 * the job's settings, folds the template into sections, may build a competitor run sheet for the
 * times, then joins code, position, time and distance into fixed-width records that GETCOL cuts up
 * again. If the job has pre-start points, they are worked out as further records, and an
 * instruction file is written from the same list of points. The steps share the global buffers
 * LINES, RSLINES and COLLAYOUT, so their order matters: times must be copied out of RSLINES before
 * pre-start records overwrite them.
 */
#include "options/gpxfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/timedate.h"
#include "course/competitor.h"
#include "course/coursebuilder.h"
#include "course/instructions.h"
#include "course/legdist.h"
#include "course/prestart.h"
#include "options/optionstrings.h"
#include "printouts/printrsht.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/options.h"

namespace velnor {

namespace {

// This slot serves first for writing and reading the templates, then for the GPX output, so
// FILENAMES(kOutSlot) has to be set again before each use; error reports take the file name from
// it.
constexpr int kOutSlot = 41;
constexpr int kInsSlot = 42;
constexpr int kTimesSlot = 32;
constexpr int kMaxSections = 32;
constexpr int kMaxStages = 10;
// The leading blank is needed because readTemplate inserts this text directly behind "<gpx".
const std::string kCreator = " creator=\"Velnor\"";

// The default templates, "|" standing for the double quote. The root element
// names its creator, which the GPX 1.1 schema requires.
const std::vector<std::string> kHead = {
    "<?xml version=|1.0| encoding=|UTF-8| standalone=|yes| ?>",
    "<gpx version=|1.1| creator=|Velnor| xmlns=|http://www.topografix.com/GPX/1/1|>",
    "",
};
// %rteNAME% is filled once, while the template is read; the %rtept...% marks stay in the section
// and are filled anew for each point when the output is written.
const std::vector<std::string> kWaypoints = {
    "   <wpt lat=|%rteptLAT%| lon=|%rteptLON%|>",
    "      <name>%rteptNAME%</name>",
    "      <sym>Waypoint</sym>",
    "   </wpt>",
    "",
};
const std::vector<std::string> kRoute = {
    "   <rte>",
    "",
    "      <name>%rteNAME%</name>",
    "      <rtept lat=|%rteptLAT%| lon=|%rteptLON%|>",
    "         <name>%rteptNAME%</name>",
    "         <sym>Waypoint</sym>",
    "      </rtept>",
    "",
    "   </rte>",
    "",
};

// Writes the default template only if the file is absent or shorter than 10 bytes, so a template
// the user has edited is kept while an empty one is replaced. Letter "W" gives the waypoint form
// and any other letter the route form.
void writeTemplate(const std::string& letter) {
    const std::string path = GPXDIR + "Template" + letter + ".gpx";
    FILENAMES(kOutSlot) = path;
    if (rt::Exist(path) && rt::FileLen(path) >= 10) return;
    std::string text;
    for (const auto& l : kHead) text += l + CRLF;
    for (const auto& l : letter == "W" ? kWaypoints : kRoute) text += l + CRLF;
    text += "</gpx>" + CRLF;
    text = rt::Replace(text, "|", DQUOTE);
    WRITEWHOLE(path, text + CRLF);
}

// The job's settings from its option string.
struct Settings {
    std::string name, letters, flags;
    bool waypoints = false;
    int maxName = 0;
};

// The option string has groups parted by "~". Items of the first group are parted by "`": the
// second is the prefix of point names, the third is "W" for waypoints, the fourth is the name
// length limit. The second group goes to the global PSDATA, which the pre-start steps and the
// forced run sheet use later, and the third holds the time flags.
Settings readSettings() {
    const auto groups = rt::SplitTrim(PATHOPTS(6, 1), '~');
    const auto g1 = rt::SplitTrim(FNPART(groups, 0), '`');
    Settings s;
    s.name = FNGPXNAME(PATHOPTS(6, 1));
    s.letters = FNPART(g1, 1);
    s.waypoints = FNPART(g1, 2) == "W";
    s.maxName = rt::CInt(rt::Val(FNPART(g1, 3)));
    PSDATA = FNPART(groups, 1);
    s.flags = FNPART(groups, 2);
    return s;
}

// The template as sections: ordinary text, or a point element folded into one line.
struct Sections {
    // A section is a point element when its entry in point is not 0. count starts at 1 because the
    // text before the first point is section 1.
    rt::Array<std::string> text{1, kMaxSections};
    rt::Array<int> point{1, kMaxSections};
    int count = 1;
};

[[noreturn]] void tooManySections(int line) {
    RAISEAT(FILENAMES(kOutSlot), line,
            "more than " + FNSTR(kMaxSections) + " sections (point elements and the text between them).");
}

// Splits the template at its point elements. With the default route template, section 1 is
// everything before "<rtept", section 2 is the whole element on one line, and section 3 runs to
// "</gpx>". Lines behind "</gpx>" are not read.
Sections readTemplate(const std::string& letter, const std::string& routeName) {
    FILENAMES(kOutSlot) = GPXDIR + "Template" + letter + ".gpx";
    int opened = 0;
    OPENFL(opened, kOutSlot, -1);
    if (!opened) rt::Raise(53);
    Sections s;
    std::string sep = CRLF, line;
    int points = 0, indent = 0;
    const int ch = FILENUMS(kOutSlot);
    int ln = 0;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        ++ln;
        line = FNREPL(1, line, "%rteNAME%", FNXMLTEXT(routeName));
        const int gpx = rt::InStr(line, "<gpx ");
        // InStr counts from 1 and insert from 0, so gpx + 3 is the blank behind "<gpx": found at
        // 1, the text goes in at index 4.
        if (gpx > 0 && rt::InStr(line, "creator=") == 0) line.insert(static_cast<size_t>(gpx + 3), kCreator);
        if (rt::InStr(line, "<wpt ") > 0 || rt::InStr(line, "<rtept ") > 0) {
            if (++s.count > kMaxSections) tooManySections(ln);
            // An empty sep marks that the lines being read belong to a point element; the closing
            // tag sets it back to CRLF.
            sep.clear();
            s.point(s.count) = ++points;
            // One less than the real indent, because the folding below adds a blank to every line
            // of the element. An indent of 6 gives 5 here and 6 again in the output; the element's
            // later lines are joined with a single blank.
            indent = std::max(0, rt::Len(line) - rt::Len(rt::LTrim(line)) - 1);
        }
        if (sep.empty()) line = " " + rt::Space(indent) + rt::Trim(line);
        // A closing tag can raise count to one past the limit without harm as long as nothing
        // follows. The error is due only when a further line needs that section.
        if (s.count > kMaxSections) tooManySections(ln);
        s.text(s.count) += line + sep;
        indent = 0;
        if (rt::InStr(line, "</wpt>") > 0 || rt::InStr(line, "</rtept>") > 0) {
            ++s.count;
            sep = CRLF;
        }
        if (rt::InStr(line, "</gpx>") > 0) break;
    }
    CLOSEFL(kOutSlot);
    return s;
}

// Lays out the record columns: 1 the point code, 2 the position, 3 the time, 4 the distance. Row 0
// of COLLAYOUT holds widths and row 1 the starts, counted from 1, so the position starts at 4.
// Records are padded by hand elsewhere, with a literal 9 for the time, so a width changed here
// must be changed there too.
void layColumns() {
    const int widths[5] = {0, 3, 2 * LLWIDTH + 1, TMWIDTH + 1, DISTDEC + 4};
    int start = 1;
    for (int c = 1; c <= 4; ++c) {
        COLLAYOUT(0, c) = widths[c];
        COLLAYOUT(1, c) = start;
        start += widths[c];
    }
}

// The text before the first "#".
std::string beforeHash(const std::string& t) {
    const int p = rt::InStr(t, "#");
    return rt::Trim(p > 0 ? rt::Left(t, p - 1) : t);
}

// The times of the course's points from a competitor run sheet of the job's
// pre-start data, with the competitor role forced while it is built. False when
// the course, the run sheet or its times could not be made (already reported).
bool collectTimes(rt::Array<double>& stageTime) {
    ROLESAVE(1) = ROLESTD;
    ROLESAVE(2) = ROLECOMM;
    ROLESAVE(3) = ROLECOMP;
    // Set only after the three roles are saved: a value other than 0 tells the handler in
    // BLDGPXFILE that the roles are still forced and must be put back.
    ROLESAVE(0) = -1;
    ROLECOMP = -1;
    BUILDCRSE(-1);
    const bool built = ERRFLAG == 0;
    PRSTPARM(-1) = " 1 2 0-1";
    PSROWS(-3, 2) = PSDATA;
    // No earlier text may pass for a time of this course.
    for (int r = 33; r <= RSLINES.UBound(); ++r) RSLINES(r).clear();
    // With the old file gone, a times file that opens further down cannot be one left by an
    // earlier run.
    rt::KillFile(FILENAMES(kTimesSlot));
    bool timesMade = false;
    if (built) {
        BLDCPRSH(6, kTimesSlot);
        if (ERRFLAG == 0) PRINTRSHT(-1, 0, 0);
        timesMade = ERRFLAG == 0;
    }
    // The roles go back before the result is looked at, so a failed build leaves them as they were
    // too. Clearing ROLESAVE(0) keeps the error handler from restoring them a second time.
    ROLESTD = ROLESAVE(1);
    ROLECOMM = ROLESAVE(2);
    ROLECOMP = ROLESAVE(3);
    ROLESAVE(0) = 0;
    // The course builder or the printout has said why.
    if (!timesMade) {
        ERRFLAG = -1;
        return false;
    }

    int opened = 0;
    OPENFL(opened, kTimesSlot, -1);
    if (!opened) rt::Raise(53);
    const int ch = FILENUMS(kTimesSlot);
    std::string line;
    int k = 0, stage = 0, ln = 0;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        ++ln;
        // Only rows with a "|" carry a point; headings and rules without one do not count towards
        // k.
        if (rt::InStr(line, "|") == 0) continue;
        const auto f = rt::SplitTrim(line, '|');
        const std::string f2 = FNPART(f, 1);
        std::string time, dist;
        // The first row has its time in the second field and stands at distance 0. Later rows have
        // the time in the fourth field and the distance as the second item of the second field.
        if (++k == 1) {
            time = beforeHash(f2);
            dist = FMTNUM(0.0, DISTDEC, DISTDEC + 4);
        } else {
            INLINE = f2;
            DATAIN(-1, 0, CH3 + " ");
            dist = FNRJUST(NFIELDS >= 2 ? FIELDS(2) : "", DISTDEC + 4);
            time = beforeHash(FNPART(f, 3));
        }
        // Row k goes to RSLINES(32 + k), where BLDGPXFILE looks for the time and distance of point
        // k.
        RSLINES(32 + k) = FNLJUST(time, 9) + dist;
        if (k == 1 || rt::InStr(rt::UCase(f2), "STAGE") > 0) {
            if (++stage > kMaxStages)
                RAISEAT(FILENAMES(kTimesSlot), ln, "more than " + FNSTR(kMaxStages) + " stages in the run-sheet times.");
            stageTime(stage) = FNTM2SEC(time);
        }
    }
    rt::CloseAll();
    return true;
}

// Code of pre-start number m: a digit or letter, or zero-padded when the
// course has 100 points or more.
std::string preStartCode(int m, int digits) {
    // With 120 points, digits is 3 and number 7 becomes "07", which with the "-" put before it
    // fills the three-character code column. Shorter courses use one character: 9 stays "9", 10 is
    // Chr(65), "A", and 35 is "Z".
    if (digits >= 3) return FNZNUM(m, digits - 1);
    return m <= 9 ? FNSTR(m) : rt::Chr(55 + m);
}

// Pre-start records of every stage into RSLINES from row 33; first(s) and
// count(s) say where stage s's records stand.
bool makePreStarts(int n, const rt::Array<double>& stageTime, rt::Array<int>& first, rt::Array<int>& count,
                   const std::vector<int>& courseLine) {
    // No pre-start points for the first stage means none for the job, and the caller then writes
    // no instruction file.
    if (PSVALS(1, 1) <= 0) return false;
    if (!(VSPEED(ACTVES) > 0))
        throw rt::RtError(11, "The active vessel's speed is 0 knots: no times can be worked out.", FILENAMES(2));
    int s = 0, made = 0;
    for (int i = 1; i <= n; ++i) {
        // A LINEIDX other than 0 marks the start point of a stage; s counts these and so picks the
        // row of PSVALS.
        if (!LINEIDX(i)) continue;
        if (++s > first.UBound())
            RAISEAT(FILENAMES(6), courseLine[static_cast<size_t>(i)],
                    "more than " + FNSTR(first.UBound()) + " stages with pre-start points.");
        const int32_t c = PSVALS(s, 1);
        // made is the number of records of all earlier stages. Codes and places in RSLINES
        // therefore run on from stage to stage: after 3 records of stage 1, stage 2 begins at
        // record 4.
        first(s) = made + 1;
        count(s) = std::max<int32_t>(c, 0);
        const double len = PSVALS(s, 2) / 1000000.0;
        const double h = PSVALS(s, 3) / 1000.0;
        // Taking 180 degrees from the stored heading turns it round, so the points are laid out
        // backwards from the start.
        const double theta = FNANGCNV(-1, -1, static_cast<float>(h - 180.0)) / RADDEG;
        // The points stand back from the stage's start: one that no number
        // holds is the start's course line.
        try {
            const std::string pos = GETCOL(2, LINES(i));
            const double lat0 = FNDASHV(1, pos), lon0 = FNDASHV(2, pos);
            const double phi = (std::fabs(ORIGLAT) + lat0 / 60.0) / RADDEG;
            for (int32_t j = c; j >= 1; --j) {
                const double north = len * j * std::sin(theta);
                // A minute of longitude shrinks with the cosine of the latitude, so the offset is
                // divided by it; at 60 degrees it doubles.
                const double east = rt::Div(len * j * std::cos(theta), std::cos(phi));
                const std::string text =
                    FMTNUM(lat0 - north, LLDEC, LLWIDTH) + "-" + FMTNUM(lon0 + east, LLDEC, LLWIDTH);
                // The distance is measured from the rounded position text and not from len * j, so
                // distance and time agree with the position that is written.
                const double d = FNDIST(2, FNDASHV(1, text) - lat0, FNDASHV(2, text) - lon0);
                // The time is counted back from the stage's start: 0.5 at a speed of 6 is 0.5 / 6
                // * 3600 = 300 seconds earlier.
                const double secs = stageTime(s) - rt::Div(d, static_cast<double>(VSPEED(ACTVES))) * 3600.0;
                const std::string code = preStartCode(made + j, COLLAYOUT(0, 0));
                // The farthest point is stored first. With c = 3, j = 3 goes to the stage's first
                // place and j = 1 to its third, which is the order in which they are passed.
                RSLINES(32 + first(s) + (c - j)) = FNLJUST("-" + code, 3) + FNLJUST(text, 2 * LLWIDTH + 1) +
                                                  FNLJUST(FNSEC2TM(secs), 9) + FMTNUM(d, DISTDEC, DISTDEC + 4);
            }
        } catch (const rt::RtError& e) {
            RAISELINE(FILENAMES(6), courseLine[static_cast<size_t>(i)], e);
        }
        made += count(s);
    }
    return true;
}

// The points in writing order: a stage's pre-start records before its start point.
// lineOf gets the course line each point comes from (a pre-start point's is its stage start's).
std::vector<std::string> writingOrder(int n, bool pre, const rt::Array<int>& first, const rt::Array<int>& count,
                                      std::vector<int>& stageOf, const std::vector<int>& courseLine,
                                      std::vector<int>& lineOf) {
    std::vector<std::string> points;
    int s = 0;
    for (int i = 1; i <= n; ++i) {
        if (LINEIDX(i)) ++s;
        if (pre && LINEIDX(i)) {
            for (int r = 0; r < count(s); ++r) {
                points.push_back(RSLINES(32 + first(s) + r));
                stageOf.push_back(s);
                lineOf.push_back(courseLine[static_cast<size_t>(i)]);
            }
        }
        points.push_back(LINES(i));
        // An ordinary point gets 0, while a stage's start and its pre-start points share the
        // stage's number. The keyword notes in BLDGPXFILE rest on this.
        stageOf.push_back(LINEIDX(i) ? s : 0);
        lineOf.push_back(courseLine[static_cast<size_t>(i)]);
    }
    return points;
}

// Each time takes exactly 10 characters, so the time of point p can be fetched by its number with
// GETFLD and the same width.
std::string timeList(const std::vector<double>& secs) {
    std::string list;
    for (double t : secs) list += FMTNUM(t, 0, 10);
    return list;
}

}  // namespace

// Makes text fit for XML: the five reserved characters become entities, control characters are
// dropped, and the other bytes are taken as Windows-1252 and written as UTF-8, so byte 0xE9
// becomes the two bytes C3 A9.
std::string FNXMLTEXT(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                if (c < 0x20 || c == 0x7F) break;
                // The code page's holes are control characters, left out too.
                if (const char32_t u = rt::Cp1252Char(c); u < 0x80 || u >= 0xA0) rt::AppendUtf8(out, u);
        }
    }
    return out;
}

// Returns the finished message for a name that cannot be used, or an empty string if the name will
// do.
std::string GPXNAMEERR(const std::string& name) {
    if (FNSAFECODE(name)) return {};
    return "ERROR - GPX File Name" + CRLF + CRLF + "'" + FNMSGTEXT(name) + "'" + CRLF + CRLF +
           "A file name may not hold \"/\", \"\\\", \"..\" or control characters.";
}

// Works only after layColumns has filled COLLAYOUT.
std::string GETCOL(int c, const std::string& record) { return rt::Mid(record, COLLAYOUT(1, c), COLLAYOUT(0, c)); }

void BLDGPXFILE() {
    try {
        WRKSLOT = kOutSlot;
        const Settings set = readSettings();
        // A name that would write outside the target folder writes nothing.
        if (const std::string bad = GPXNAMEERR(set.name); !bad.empty()) {
            SHOWMSG(-1, -1, 16, bad);
            ERRFLAG = -1;
            return;
        }
        writeTemplate("W");
        writeTemplate("R");
        const std::string target = DBXRESULT + set.name + ".gpx";
        PRESTDAT(1, 0, PSDATA);
        Sections sec = readTemplate(set.waypoints ? "W" : "R", set.name);
        layColumns();

        std::string flags = set.flags;
        // Times are added to route points only; a waypoint file ignores the flags.
        const bool timed = !set.waypoints && rt::InStr(flags, "1") > 0;
        rt::Array<double> stageTime(0, kMaxStages);
        if (timed) {
            // The name length limit decides how many times fit: one below 16, two from 16 to 21,
            // three above. Flags "111" with a limit of 18 become "110", the leftmost ones being
            // kept.
            const int keep = set.maxName < 16 ? 1 : (set.maxName <= 21 ? 2 : 3);
            int ones = 0;
            for (char& f : flags)
                if (f == '1' && ++ones > keep) f = '0';
            if (!collectTimes(stageTime)) return;
        }

        int n = 0, ok = 0;
        GETAVLL(0, -1, 6, n, "BLDGPXFILE", ok);
        if (ERRFLAG) return;  // already reported
        // A course line without a position (a blank one, or one edited by
        // hand) is no point: the points close up over it.
        int kept = 0;
        // The unused entry 0 lets the list be indexed from 1 like LINES. It keeps the line number
        // in the course file, which errors must name even after points have closed up.
        std::vector<int> courseLine(1);
        for (int i = 1; i <= n; ++i) {
            if (FNDASH(LINES(i)) == 0) continue;
            // A longer position would push the time and distance out of the columns that GETCOL
            // cuts.
            if (rt::Len(LINES(i)) > 2 * LLWIDTH + 1)
                RAISEAT(FILENAMES(6), i + HDRLINES,
                        "a position longer than " + FNSTR(2 * LLWIDTH + 1) + " characters (" + FNMSGTEXT(LINES(i)) + ").");
            ++kept;
            LINES(kept) = LINES(i);
            LINEIDX(kept) = LINEIDX(i);
            courseLine.push_back(i + HDRLINES);
        }
        n = kept;
        // The digits of the final point count; it must be set before the codes are made here and
        // in makePreStarts. With 120 points, point 7 is "007".
        COLLAYOUT(0, 0) = rt::Len(FNSTR(n));
        // This copies the times out of RSLINES and has to come before makePreStarts, which stores
        // its own records from the same row 33 on.
        for (int i = 1; i <= n; ++i) LINES(i) = FNLJUST(FNZNUM(i, COLLAYOUT(0, 0)), 3) + LINES(i) + RSLINES(32 + i);

        rt::Array<int> first(0, MAXSTAGES), count(0, MAXSTAGES);
        const bool pre = makePreStarts(n, stageTime, first, count, courseLine);

        FILENAMES(kOutSlot) = target;
        WholeFile gpx(kOutSlot);
        std::string insName;
        std::unique_ptr<WholeFile> ins;
        if (pre) {
            GETINSTRPAR(0, 0);
            insName = FILENAMES(5);
            // Replaces the last but one character before a four-character extension, so "AB12.csv"
            // becomes "ABx2.csv" and the job's own instruction file keeps its name and content.
            rt::MidAssign(insName, rt::Len(insName) - 5, 1, "x");
            FILENAMES(kInsSlot) = insName;
            ins = std::make_unique<WholeFile>(kInsSlot);
            std::string field = " 0 0 " + PSROWS(0, 0);
            CSVFLD(2, 1, 11, field);
            for (int h = 1; h <= 3; ++h) PUTLINE(kInsSlot, INSHDR(h));
        }

        std::vector<int> stageOf, lineOf;
        const auto points = writingOrder(n, pre, first, count, stageOf, courseLine, lineOf);
        std::string lists[4];
        if (timed) {
            // The three lists match the three flags: clock time, time since the first point, time
            // left to the last. Clocks of 36000, 36600 and 37800 give 0, 600, 1800 and 1800, 1200,
            // 0. Without points the loop does not run, so front() and back() are not reached on an
            // empty list.
            std::vector<double> clock;
            for (const auto& p : points) clock.push_back(FNTM2SEC(GETCOL(3, p)));
            std::vector<double> up, down;
            for (double t : clock) {
                up.push_back(t - clock.front());
                down.push_back(clock.back() - t);
            }
            lists[1] = timeList(clock);
            lists[2] = timeList(up);
            lists[3] = timeList(down);
        }

        bool insWritten = false;
        // A template ending on a point element leaves its next section unopened.
        for (int k = 1; k <= std::min(sec.count, kMaxSections); ++k) {
            // Text sections go out once; a point section goes out once for each point, so a
            // template with two point elements lists the whole course twice.
            if (!sec.point(k)) {
                PUTLINE(kOutSlot, sec.text(k));
                continue;
            }
            int line = 0, lastStage = 1;
            for (size_t p = 0; p < points.size(); ++p) {
                const std::string& rec = points[p];
                std::string suffix;
                for (int f = 1; timed && f <= 3; ++f) {
                    if (rt::Mid(flags, f, 1) != "1") continue;
                    int kind = 0;
                    const double t = GETFLD(kind, lists[f], static_cast<int>(p) + 1, 10).number;
                    suffix += " " + rt::Mid(FMTTIME(3, FNSEC2TM(t)), 4);
                }
                std::string out = sec.text(k);
                // A position no number holds is named by its course line.
                try {
                    out = FNREPL(1, out, "%rteptLAT%", FNXMLTEXT(LLCONV(7, GETCOL(2, rec))));
                    out = FNREPL(1, out, "%rteptLON%", FNXMLTEXT(LLCONV(8, GETCOL(2, rec))));
                } catch (const rt::RtError& e) {
                    RAISELINE(FILENAMES(6), lineOf[p], e);
                }
                out = FNREPL(1, out, "%rteptNAME%", FNXMLTEXT(set.letters + rt::Trim(GETCOL(1, rec)) + suffix));
                PUTLINE(kOutSlot, out);
                // The instruction lines are the points once, whatever the template repeats.
                if (pre && !insWritten) {
                    std::string note;
                    if (++line == 1) note = KEYWORDS(1);
                    // Marks the first record of each later stage, which is its farthest pre-start
                    // point if it has any. lastStage skips the zeros of ordinary points: stages 1,
                    // 1, 0, 0, 2, 2 give this note on the fifth line only.
                    if (stageOf[p] > 1 && stageOf[p] != lastStage) note = KEYWORDS(2);
                    if (stageOf[p] > 0) lastStage = stageOf[p];
                    PUTLINE(kInsSlot, FNSTR(line) + "," + GETCOL(2, rec) + ",," + note + ",");
                }
            }
            if (pre) insWritten = true;
        }
        // The slots are closed before Put() is called on either file, and Put() is reached only
        // once all lines have been written.
        rt::CloseAll();
        gpx.Put();
        if (pre) {
            ins->Put();
            // The name with a "C" before the extension, as "ABx2C.csv" for "ABx2.csv". Such a file
            // is deleted before the course is built again.
            const std::string insCourse = rt::Left(insName, rt::Len(insName) - 4) + "C" + rt::Right(insName, 4);
            if (rt::Exist(insCourse)) rt::KillFile(insCourse);
            // A step that fails has said so: one report is enough.
            PUTINSFLD(2, 11, PSDATA);
            if (ERRFLAG) return;
            BUILDCRSE(-1);
            // A course that failed to build has said why; no run sheet comes of it.
            if (ERRFLAG) return;
            PRSTPARM(0) = " 0 0";
            PRSTART();
            if (ROLECOMP && !ERRFLAG) {
                PRSTPARM(-1) = " 1 0";
                BLDCPRSH(6, 7);
            }
        }
        RSLINES.Erase();
        LINES.Erase();
        EDITFILE(EDITORCMD, target);
    } catch (const rt::RtError& e) {
        // Reached with a value other than 0 only if the error struck while collectTimes had the
        // competitor role forced.
        if (ROLESAVE(0)) {
            ROLESTD = ROLESAVE(1);
            ROLECOMM = ROLESAVE(2);
            ROLECOMP = ROLESAVE(3);
            ROLESAVE(0) = 0;
        }
        FILEERR(e, "ERROR - Run Sheet");
        ERRFLAG = -1;
    }
}

}  // namespace velnor
