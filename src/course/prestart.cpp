/*
 * Turns the approach legs before each stage start into per-stage state, and from that into
 * approach points or run-sheet rows. PRSTARTRUN decodes PRSTPARM(0) into PRSTVALS and runs one
 * task. The read task scans LINES, filled from a file or taken as it stands, and leaves a summary
 * text in PSROWS(-3, r), headings in PSROWS(0, r) and start texts from PSROWS(1, r) on. The other
 * two tasks parse that summary into PSVALS, so r has to be read first. Row 0 comes before a run
 * sheet, which copies its start texts.
 */
#include "course/prestart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/coursedoc.h"
#include "course/instructions.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"

namespace velnor {

namespace {

[[noreturn]] void tooManyStages() {
    throw rt::RtError(9, "More than " + FNSTR(MAXSTAGES) + " stages (START OF EVENT / START OF STAGE lines).");
}

// DATAIN works on the shared INLINE and FIELDS, so each call replaces the fields of the row
// before.
void splitRow(const std::string& row) {
    INLINE = row;
    DATAIN(-2, 0, CH3 + "|");
}

// The heading of an approach-heading list: the magnetic heading made true.
float trueHeading(float magnetic) { return FNANGCNV(1, -1, magnetic); }

// Task 0 from a file: LINES(1..n) get the body lines; returns n.
int readFile(int r, bool course) {
    // The scratch flag only changes the slot: 31 instead of 6 for a course, 32 instead of 7 for a
    // run sheet.
    const bool scratch = PRSTVALS(4) == -1;
    const int slot = course ? (scratch ? 31 : 6) : (scratch ? 32 : 7);
    int opened = 0;
    OPENFL(opened, slot, -1);
    if (!opened) return 0;
    PRSTVALS(-1) = -1;
    const int ch = FILENUMS(slot);
    std::string line;
    int ln = 0, last = 0;
    try {
        while (!rt::Eof(ch)) {
            rt::LineInput(ch, line);
            ++ln;
            if (ln == 2) {
                INLINE = line;
                try {
                    DATAIN(-2, 0, "Pre-Start");
                } catch (const rt::RtError& e) {
                    RAISELINE(FILENAMES(slot), ln, e);
                }
                if (const std::string bad = PSDATACHK(FIELDS(11)); !bad.empty())
                    throw rt::RtError(6, FILENAMES(slot) + " line 2, field 11 (pre-start data):" + CRLF + bad + ".");
                PSROWS(-3, r) = FIELDS(11);
                // The mode is taken from the file only while DINPMODE is still 0. It has to be
                // known before scanRunSheet, which sums distances by it.
                if (!course && DINPMODE == 0) {
                    try {
                        DINPMODE = rt::CInt(rt::Val(FIELDS(5)));
                    } catch (const rt::RtError& e) {
                        RAISELINE(FILENAMES(slot), ln, e);
                    }
                }
            } else if (ln > HDRLINES) {
                // Blank lines past what LINES holds are no rows; any other line is.
                const int i = ln - HDRLINES;
                if (i <= LINES.UBound()) {
                    LINES(i) = compactCourseLine(line);
                    // Blank lines count too, so the returned number is the position of the last
                    // line stored, not the number of filled rows.
                    last = i;
                } else if (!FNBLANK(line)) {
                    RAISEAT(FILENAMES(slot), ln,
                            "more than " + FNSTR(LINES.UBound()) + " lines after the header (blank lines count).");
                }
            }
        }
    } catch (...) {
        // The slot is closed on the error path as well, otherwise it would stay open after the
        // throw.
        CLOSEFL(slot);
        throw;
    }
    CLOSEFL(slot);
    return last;
}

// The row the scan of a course or run sheet is at.
int gRow = 0;

void scanCourse(int r, int n) {
    bool prevStart = false;
    for (int i = 1; i <= n; ++i) {
        gRow = i;
        splitRow(LINES(i));
        if (i == 1) {
            PSCOUNT(r) = 0;
            PSROWS(0, r).clear();
        }
        // A stage's heading stands in the last field of the row after its start line. A start on
        // the last row therefore adds no heading.
        if (prevStart) {
            const float mag = static_cast<float>(rt::Val(FIELDS(NFIELDS)));
            PSROWS(0, r) += FMTNUMT(trueHeading(mag), 3, 12) + " ";
        }
        prevStart = FNISSTARTEV(LINES(i)) != 0;
        if (prevStart) {
            // Tested before the count is raised, so k stays within 1..MAXSTAGES and an eighth
            // start line stops the read.
            if (PSCOUNT(r) >= MAXSTAGES) tooManyStages();
            // The approach points start here: a position no number holds is this line's.
            (void)FNDASHV(1, FIELDS(2));
            (void)FNDASHV(2, FIELDS(2));
            const int k = ++PSCOUNT(r);
            PSROWS(k, r) = FIELDS(1) + "," + FIELDS(2);
        }
    }
}

bool onlyBlanksAndDots(const std::string& s) {
    for (char c : s)
        if (c != ' ' && c != '.') return false;
    return true;
}

// Rebuilds the summary text of a run sheet from its rows: per stage the summed pre-start distance
// and the last heading given.
void scanRunSheet(int r, int n, bool editorRows) {
    // Bucket k collects the pre-start rows standing before stage k's start line.
    std::vector<float> sums(MAXSTAGES + 2, 0.0f), headings(MAXSTAGES + 2, 0.0f);
    PSCOUNT(r) = 0;
    PSROWS(0, r).clear();
    // k is the bucket being filled and moves on at each start line. After the seventh start it is
    // 8, which is why the vectors have MAXSTAGES + 2 elements; rows after the last start are never
    // written out.
    int k = 1;
    bool inPre = false;
    int curLeg = 0;
    // In editor rows the distance and the heading stand one field earlier than in file rows.
    const int distField = editorRows ? 2 : 3;
    const int hdgField = editorRows ? 4 : 5;
    for (int i = 1; i <= n; ++i) {
        gRow = i;
        splitRow(LINES(i));
        const bool start = FNISSTARTEV(LINES(i)) != 0;
        if (start) {
            if (k > MAXSTAGES) tooManyStages();
            ++k;
        }
        const int leg = rt::CInt(rt::Val(FIELDS(1)));
        bool pre = false;
        // A negative leg number marks a pre-start row. A row with leg 0 or blank continues it only
        // when the row before was one too; a positive leg or a start line ends the run.
        if (!start && leg <= 0) pre = leg < 0 || inPre;
        if (pre) {
            const bool firstOfLeg = leg < 0 && (!inPre || leg != curLeg);
            if (leg < 0) curLeg = leg;
            const float dist = static_cast<float>(rt::Val(FIELDS(distField)));
            // Unless DINPMODE is 1, only the first row of a leg counts, as its later rows repeat
            // part of the same distance. Rows 6, 4, 2 under one leg -1 give 6, while DINPMODE 1
            // gives 12.
            if (dist > 0 && (DINPMODE == 1 || firstOfLeg)) sums[static_cast<size_t>(k)] += dist;
            const std::string& h = FIELDS(hdgField);
            // A later heading in the same bucket replaces an earlier one; a field of blanks and
            // dots leaves it alone.
            if (!onlyBlanksAndDots(h)) headings[static_cast<size_t>(k)] = static_cast<float>(rt::Val(h));
        }
        inPre = pre;
    }
    PSCOUNT(r) = k - 1;
    std::string dists, hdgs;
    for (int s = 1; s <= PSCOUNT(r); ++s) {
        dists += FMTNUMZ(2, sums[static_cast<size_t>(s)], 6) + " ";
        const float t = trueHeading(headings[static_cast<size_t>(s)]);
        hdgs += FMTNUMZ(2, t, 6) + " ";
        PSROWS(0, r) += FMTNUMT(t, 3, 12) + " ";
    }
    PSROWS(-3, r) = "-1`" + dists + "`" + hdgs;
    // The start texts come from row 0, so the course must have been read before the run sheet.
    for (int j = 1; j <= PSCOUNT(0); ++j) PSROWS(j, r) = PSROWS(j, 0);
}

void readTask(int r) {
    const bool course = r <= 0;
    const bool fromLines = PRSTVALS(3) == -1;
    int n = 0;
    if (!fromLines) {
        n = readFile(r, course);
    } else {
        // Without a file, the caller has put the number of rows into LINES(0).
        n = rt::CInt(rt::Val(LINES(0)));
        if (course) PSROWS(-3, r) = PSDATA;
    }
    // Reset so that an error raised before the first row is not blamed on a row of an earlier
    // scan.
    gRow = 0;
    try {
        if (course) {
            scanCourse(r, n);
        } else {
            scanRunSheet(r, n, fromLines);
        }
    } catch (const rt::RtError& e) {
        // A value of a file's line the legs cannot take: named by its line.
        if (fromLines || gRow < 1 || !e.file.empty()) throw;
        // This must pick the same slot as readFile, or the message would name the wrong file.
        const int slot = course ? (PRSTVALS(4) == -1 ? 31 : 6) : (PRSTVALS(4) == -1 ? 32 : 7);
        RAISEAT(FILENAMES(slot), gRow + HDRLINES, "a value the pre-start legs cannot hold (" + e.text + ").", e.number);
    }
}

void parseStages(int r) {
    PRESTDAT(1, r, PSROWS(-3, r));
    PRSTVALS(-1) = (PSVALS(1, 1) != 0 && PSVALS(1, 2) > 1) ? -1 : 0;
}

void approachPoints(int r) {
    parseStages(r);
    for (int k = 1; k <= PSCOUNT(r); ++k) {
        // The stage heading is held in thousandths; taking off 180 turns it round, so the points
        // lie back along the approach.
        const float bearing = static_cast<float>(PSVALS(k, 3)) / K1000 - 180.0f;
        const double angle = static_cast<double>(FNANGCNV(-1, -1, bearing)) / RADDEG;
        INLINE = PSROWS(k, r);
        DATAIN(-2, 0, "Pre-Start");
        const std::string start = rt::Trim(FIELDS(2));
        const double y = FNDASHV(1, start), x = FNDASHV(2, start);
        const double c = FNCOSLAT(static_cast<float>(y));
        const int32_t count = PSVALS(k, 1);
        const double len = static_cast<double>(PSVALS(k, 2)) / 1000000.0;
        const int legs = count > 0 ? count : 1;
        // A positive count gives that many points one length apart, otherwise there is a single
        // point at the whole distance. With length 2, count 3 gives points at 6, 4 and 2, and
        // count -3 gives one at 6.
        const double step = count > 0 ? len : std::abs(count) * len;
        // Runs from the farthest point inwards, so the list ends with the start position itself.
        for (int j = legs; j >= 1; --j) {
            const double d = j * step;
            const double lat = y - d * std::sin(angle);
            const double lon = x + rt::Div(d * std::cos(angle), c);
            PSPOINTS(k, r) += FMTNUM(lat, LLDEC, LLWIDTH) + "-" + FMTNUM(lon, LLDEC, LLWIDTH) + ",";
        }
        PSPOINTS(k, r) += start;
    }
}

void preStartRows(int r) {
    parseStages(r);
    PSLINES.Erase();
    for (int k = 1; k <= PSCOUNT(r); ++k) {
        std::string text = FNCSV5("", "", "", "." + KEYWORDS(0), "") + CRLF;
        // The stored heading is true; taking off MAGDEV gives the magnetic one that the rows show,
        // brought back into the circle by FNPOS360.
        const float mag = FNPOS360(static_cast<float>(PSVALS(k, 3)) / K1000 - MAGDEV);
        const std::string h = FMTNUMT(mag, 1, 12);
        const int32_t c = PSVALS(k, 1);
        const float len = static_cast<float>(PSVALS(k, 2)) / K1E6;
        const int32_t rows = c > 0 ? c : std::abs(c);
        // A positive count writes numbered legs of one length each. Otherwise all rows belong to
        // leg -1 and show the distance still to go: count -3 with length 2 gives 6, 4, 2, with leg
        // and heading on the first row only. Count 0 leaves just the keyword row.
        float d = c > 0 ? len : static_cast<float>(rows) * len;
        for (int32_t j = rows; j >= 1; --j) {
            std::string leg, hdg;
            if (c > 0) {
                leg = "-" + FNSTR(static_cast<int>(j));
                hdg = h;
            } else if (j == rows) {
                leg = "-1";
                hdg = h;
            }
            text += leg + ",," + FMTNUMT(d, DISTDEC, 12) + ",*," + hdg;
            if (j > 1) text += CRLF;
            if (c <= 0) d -= len;
        }
        PSLINES(k, r) = text;
    }
}

}  // namespace

void PRSTARTRUN() {
    // Clears the fields of the previous call, so parameters missing from a short text read as 0.
    PRSTVALS.Erase();
    const std::string& parm = PRSTPARM(0);
    const int nfields = std::min(4, rt::CInt(rt::Len(parm) / 2.0));
    // Each parameter is two characters wide: " 0 2" gives task 0 and row 2, and " 0 0-1" adds -1
    // as the third.
    for (int i = 1; i <= nfields; ++i) PRSTVALS(i) = rt::CInt(rt::Val(rt::Mid(parm, 2 * i - 1, 2)));
    const int r = PRSTVALS(2);
    // Rows outside -1..2 have no state to read or fill.
    if (r < PSCOUNT.LBound() || r > PSCOUNT.UBound()) rt::Raise(9);
    switch (PRSTVALS(1)) {
        case 0: readTask(r); break;
        case 1: approachPoints(r); break;
        case 2: preStartRows(r); break;
        default: break;
    }
}

bool PRSTART() {
    try {
        PRSTARTRUN();
        return true;
    } catch (const rt::RtError& e) {
        SHOWMSG(-1, -1, 16, "ERROR - Pre-Start Legs" + FNERRFILE(e) + CRLF + e.text);
        ERRFLAG = -1;
        return false;
    }
}

void BLDPRST() {
    PRSTPARM(0) = " 0 0";
    PRSTART();
    // The run sheet's stage starts come from the course: after a failed course
    // read there is nothing sound to give it (and one report is enough).
    if (ERRFLAG) return;
    PRSTPARM(0) = " 0 2";
    PRSTART();
}

}  // namespace velnor
