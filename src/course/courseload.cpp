#include "course/courseload.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "core/notation.h"
#include "core/tables.h"
#include "core/text.h"
#include "course/instructions.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

// Widens the course box by a point (minutes x LLSCALE); only values above 0 count.
void boxAdd(int k, int32_t v) {
    CRSBOX(k, 0) = v;
    if (v <= 0) return;
    if (v < CRSBOX(k, 1)) CRSBOX(k, 1) = v;
    if (v > CRSBOX(k, 2)) CRSBOX(k, 2) = v;
}

int32_t scaled(double minutes) { return rt::CLng(minutes * static_cast<double>(LLSCALE)); }

// A table record's position the box can hold; the merge reported any other.
bool scalable(const std::string& lat, const std::string& lon) {
    return std::fabs(rt::Val(lat)) < LLFARMIN && std::fabs(rt::Val(lon)) < LLFARMIN;
}

// A limit of the loader, reported by its own text.
struct LoadStop : rt::RtError {
    explicit LoadStop(const std::string& t) : rt::RtError(9, t) {}
};

// Set when an arc of the course could not be parsed (and was reported).
bool gArcFailed = false;

// Course lines the model holds (CRSDIST).
constexpr int kCourseLines = 640;

// The arc from T/Pnt n - 1 to line n may bulge past its ends: every compass
// extreme it passes widens the box, with a third of a minute to spare.
void widenByArc(int n) {
    ERRFLAG = 0;
    ARCPARM(CRSNOTE(n - 1), n - 1, 0, FNARCWHERE(n - 1));
    // A notation that is no arc was reported by the parser: nothing to widen by.
    if (ERRFLAG) {
        gArcFailed = true;
        return;
    }
    const double cx = ARCREC(1), cy = ARCREC(2);
    const double reach = static_cast<double>(ARCREC(3)) + 0.333;
    const int s = 2 * static_cast<int>(ARCREC(0)) + 1;
    const int a0 = rt::CInt(static_cast<double>(ARCREC(4)) * RADDEG);
    const int a1 = rt::CInt(a0 + s * static_cast<double>(ARCREC(7)));
    for (int a = a0; s > 0 ? a <= a1 : a >= a1; a += s) {
        if (a % 90 != 0) continue;
        switch (((a / 90) % 4 + 4) % 4) {
            case 0: boxAdd(2, scaled(cx + reach)); break;
            case 1: boxAdd(1, scaled(cy - reach)); break;
            case 2: boxAdd(2, scaled(cx - reach)); break;
            default: boxAdd(1, scaled(cy + reach)); break;
        }
    }
}

// Splits a merged-table line (apostrophe comment cut) into FIELDS.
void splitTableLine(const std::string& line) {
    const int q = rt::InStr(line, "'");
    INLINE = q > 0 ? rt::Left(line, q - 1) : line;
    DATAIN(-1, 0, "Lat/Long Table");
}

// The record's position in use: GPS, or chart when the GPS latitude is blank.
void recordPosition(std::string& lat, std::string& lon) {
    const bool chart = FNBLANK(FIELDS(3)) != 0;
    lat = FIELDS(chart ? 5 : 3);
    lon = FIELDS(chart ? 6 : 4);
}

// False when a header line could not be parsed: that was reported and every
// file closed, and a course loaded under broken parameters would mislead.
bool readHeader(int slot) {
    const int ch = FILENUMS(slot);
    for (int i = 1; i <= HDRLINES && rt::IsOpen(ch) && !rt::Eof(ch); ++i) {
        rt::LineInput(ch, INLINE);
        GETCPRSDAT(i - 2, "BUILDCRSD", FILENAMES(slot), i);
    }
    if (!rt::IsOpen(ch)) return false;
    CLOSEFL(slot);
    return true;
}

void clearBox() {
    CRSPTS = 0;
    CRSBOX.Erase();
    CRSBOX(1, 1) = static_cast<int32_t>(K1E9);
    CRSBOX(2, 1) = static_cast<int32_t>(K1E9);
}

// Course line ln of the file (counted from 1, header lines included), not blank.
void addCourseLine(int ln, const std::string& line) {
    INLINE = line;
    DATAIN(-1, INSFIELDS, "Build Course");
    const int n = ln - HDRLINES;
    CRSDISTD(n) = rt::Val(FIELDS(3));
    CRSDIST(n) = static_cast<float>(CRSDISTD(n));
    CRSNOTE(n) = FIELDS(4);
    CRSHDG(n) = static_cast<float>(rt::Val(FIELDS(NFIELDS)));
    const std::string pos = FIELDS(2);
    if (FNDASH(pos) == 0) return;
    // Line 1 has no T/Pnt before it: whatever its notation says, no arc ends there.
    if (n > 1 && FNINARC(n)) widenByArc(n);
    ++CRSPTS;
    CRSGRID(CRSPTS, 1) = FMTNUM(FNLLPART(1, pos, ""), TPDEC, TPWIDTH);
    CRSGRID(CRSPTS, 2) = FMTNUM(FNLLPART(2, pos, ""), TPDEC, TPWIDTH);
    boxAdd(1, scaled(rt::Val(CRSGRID(CRSPTS, 1))));
    boxAdd(2, scaled(rt::Val(CRSGRID(CRSPTS, 2))));
}

void readCourse(int slot) {
    clearBox();
    const int ch = FILENUMS(slot);
    std::string line;
    for (int ln = 1; !rt::Eof(ch); ++ln) {
        rt::LineInput(ch, line);
        if (ln <= HDRLINES) {
            CRSHDR(ln) = line;
            continue;
        }
        if (FNBLANK(line)) continue;
        if (ln - HDRLINES > kCourseLines)
            RAISEAT(FILENAMES(slot), ln,
                    "more than " + FNSTR(kCourseLines) + " course lines after the header (blank lines count).");
        try {
            addCourseLine(ln, line);
        } catch (const rt::RtError& e) {
            RAISELINE(FILENAMES(slot), ln, e);
        }
    }
    CLOSEFL(slot);
}

// One line of the merged table as the loader splits it.
struct SplitRow {
    std::string raw;
    int nfields = 0;
    std::array<std::string, 8> field;  // FIELDS(1..7) after the split
    bool splitFails = false;           // the split raises: nothing after the line is read
    // The position in use (six fields or more) and whether reading it raises.
    std::string lat, lon;
    bool positionFails = false, scalable = false;
    int32_t y = 0, x = 0;
    std::string desig;  // field 1 as a W/Pnt table designation
    bool transit = false, starred = false;  // desig holds "\\" or "/"; desig holds "*"
};

// The merged table (slot 26, open for input) split line by line. A build
// counts the waypoints near its course and the loader reads the table again,
// build after build: the split lines are kept while the file's bytes stay the
// same. Where a line would raise, the reader splits it again and raises as
// the line by line reader did.
const std::vector<SplitRow>& splitTable() {
    static std::string bytes;
    static std::vector<SplitRow> rows;
    static bool kept = false;
    // The open file is the one named: its bytes are compared where they lie.
    if (kept && rt::HoldsBytes(FILENAMES(26), bytes)) return rows;
    const int ch = FILENUMS(26);
    std::string now = rt::InputChars(ch, static_cast<int>(rt::Lof(ch)));
    kept = false;
    rows.clear();
    for (const std::string_view line : rt::TextLines(now)) {
        SplitRow& r = rows.emplace_back();
        r.raw = line;
        try {
            splitTableLine(r.raw);
        } catch (const rt::RtError&) {
            r.splitFails = true;
            break;
        }
        r.nfields = NFIELDS;
        for (int i = 1; i <= 7; ++i) r.field[static_cast<size_t>(i)] = FIELDS(i);
        r.desig = FNLJUST(rt::RTrim(FIELDS(1)), DESIGW);
        r.transit = rt::InStr(r.desig, "\\") > 0 || rt::InStr(r.desig, "/") > 0;
        r.starred = rt::InStr(r.desig, "*") > 0;
        if (NFIELDS < 6) continue;
        recordPosition(r.lat, r.lon);
        try {
            r.scalable = scalable(r.lat, r.lon);
            if (r.scalable) {
                r.y = scaled(rt::Val(r.lat));
                r.x = scaled(rt::Val(r.lon));
            }
        } catch (const rt::RtError&) {
            r.positionFails = true;
        }
    }
    bytes = std::move(now);
    kept = true;
    return rows;
}

// The fields of a row in FIELDS, INLINE and NFIELDS, as the line by line
// reader left them (a split that fails raises again).
void resplit(const SplitRow& r) { splitTableLine(r.raw); }

// Raises as reading the row's position did.
void raisePosition(const SplitRow& r) {
    resplit(r);
    std::string lat, lon;
    recordPosition(lat, lon);
    scalable(lat, lon);
}

// Check-point waypoints widen the box so that the table near the course holds them.
void addCheckPoints() {
    int opened = 0;
    OPENFL(opened, 26, -1);
    if (!opened) return;
    const auto& rows = splitTable();
    const std::string& codes = CPCODES;
    for (const SplitRow& r : rows) {
        if (r.splitFails) resplit(r);
        const std::string desig = rt::Trim(FNCUTMARK(r.field[1], 1));
        if (desig.empty() || r.nfields < 6) continue;
        bool named = rt::InStr(codes, desig) > 0;
        for (int n = 1; n <= CPMAX && !named; ++n) named = FNCPNAMES(n, desig);
        if (!named) continue;
        if (r.positionFails) raisePosition(r);
        if (!r.scalable) continue;
        boxAdd(1, r.y);
        boxAdd(2, r.x);
    }
    if (!rows.empty()) resplit(rows.back());
    CLOSEFL(26);
}

// Fills the W/Pnt table from the merged table; with `store` false only
// counts the records that would enter it. Returns the count.
int buildWaypointTable(bool cpOn, bool store = true) {
    if (store) {
        TBLALL.clear();
        TBLTRAN.clear();
    }
    int opened = 0;
    OPENFL(opened, 26, -1);
    if (!opened) return 0;
    const auto& rows = splitTable();
    int count = 0;
    if (store) TBLCNT = 0;
    for (const SplitRow& r : rows) {
        if (r.splitFails) resplit(r);
        if (r.nfields < 6) continue;
        const std::string& desig = r.desig;
        if (store) WPTABLE(-1, 0) = desig;
        if (r.positionFails) raisePosition(r);
        if (!r.scalable) continue;
        const bool transit = r.transit;
        const int64_t margin = transit ? BOXNEART : BOXNEAR;
        const int64_t v[3] = {0, r.y, r.x};
        bool enters = cpOn || !r.starred;
        for (int k = 1; k <= 2 && enters; ++k)
            enters = CRSBOX(k, 1) - margin < v[k] && v[k] < CRSBOX(k, 2) + margin;
        if (!enters) continue;
        ++count;
        if (!store) continue;
        // Only a record that enters takes a row, so a full table fails only
        // when one more waypoint really lies near the course.
        const int row = TBLCNT + 1;
        if (row > WPTABLE.UBound(1)) {
            resplit(r);
            throw LoadStop("More than " + FNSTR(WPTABLE.UBound(1)) + " waypoints of the merged table " +
                           FILENAMES(26) + " lie near the course.");
        }
        WPTABLE(row, 0) = desig;
        WPTABLE(row, 1) = r.field[2];
        WPTABLE(row, 2) = r.lat;
        WPTABLE(row, 3) = r.lon;
        WPTABLE(row, 4) = r.field[7];
        WPTABLE(row, 5) = r.field[5];
        WPTABLE(row, 6) = r.field[6];
        TBLCNT = row;
        TBLALL += desig;
        if (transit) TBLTRAN += desig;
    }
    if (!rows.empty()) resplit(rows.back());
    CLOSEFL(26);
    return count;
}

}  // namespace

namespace {

// The in-memory course as it was, put back when this goes out of scope.
struct KeptCourse {
    int pts = CRSPTS;
    decltype(CRSBOX) box = CRSBOX;
    decltype(CRSGRID) grid = CRSGRID;
    decltype(CRSDIST) dist = CRSDIST;
    decltype(CRSDISTD) distD = CRSDISTD;
    decltype(CRSNOTE) note = CRSNOTE;
    decltype(CRSHDG) hdg = CRSHDG;
    decltype(ARCREC) arc = ARCREC;
    ~KeptCourse() {
        CRSPTS = pts;
        CRSBOX = box;
        CRSGRID = grid;
        CRSDIST = dist;
        CRSDISTD = distD;
        CRSNOTE = note;
        CRSHDG = hdg;
        ARCREC = arc;
    }
};

}  // namespace

int NEARWPCOUNT(const std::vector<std::string>& body) {
    const KeptCourse kept;
    gArcFailed = false;
    clearBox();
    for (size_t i = 0; i < body.size(); ++i)
        if (!FNBLANK(body[i])) addCourseLine(static_cast<int>(i) + 1 + HDRLINES, body[i]);
    // The loader would stop at the arc the parser reported.
    if (gArcFailed) throw rt::RtError(5, "");
    if (CPFLAG) addCheckPoints();
    return buildWaypointTable(CPFLAG != 0, false);
}

void BUILDCRSD(int&& source) { BUILDCRSD(source); }

void CLEARCRS() {
    clearBox();
    for (int i = 1; i <= HDRLINES; ++i) CRSHDR(i).clear();
    CRSGRID.Erase();
    CRSDIST.Erase();
    CRSDISTD.Erase();
    CRSNOTE.Erase();
    CRSHDG.Erase();
    TBLCNT = 0;
    TBLALL.clear();
    TBLTRAN.clear();
    TRCNT = 0;
}

void BUILDCRSD(int& source) {
    const int hdrSlot = source == 0 ? 30 : 5;
    const int crsSlot = source == 0 ? 31 : 6;
    // A load that does not complete leaves no course: the one held before may
    // be another event's, and a run sheet built from it would pass for this one.
    bool loaded = false;
    struct Outcome {
        const bool& loaded;
        ~Outcome() {
            if (!loaded) CLEARCRS();
        }
    } outcome{loaded};
    try {
        // A failed merge was reported: the near-course table would be stale.
        if (!MRGWPTBL()) {
            ERRFLAG = -1;
            return;
        }
        int opened = 0;
        OPENFL(opened, hdrSlot, -1);
        if (!opened) return;
        if (!readHeader(hdrSlot)) {
            ERRFLAG = -1;
            return;
        }

        OPENFL(opened, crsSlot, -1);
        if (!opened) return;
        readCourse(crsSlot);

        const bool cpOn = CPFLAG != 0;
        if (cpOn) addCheckPoints();
        buildWaypointTable(cpOn);
        TRCNT = rt::Len(TBLTRAN) / DESIGW;
        loaded = true;
    } catch (const LoadStop& e) {
        rt::CloseAllUnchecked();
        SHOWMSG(-1, -1, 16, "ERROR - Building Course - Check Data" + CRLF + CRLF + e.text);
        ERRFLAG = -1;
    } catch (const rt::RtError& e) {
        FILEERR(e, "ERROR - Building Course - Check Data");
        ERRFLAG = -1;
    }
}

}  // namespace velnor
