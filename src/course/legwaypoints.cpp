#include "course/legwaypoints.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
#include "course/coursebuilder.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

constexpr int kIns = 5, kCrs = 6, kOut = 30;

// An arc whose parameters could not be read; the parser has reported it.
struct ArcFailed {};
// A W/Pnt spacing that cannot be read; the message names it.
struct SpacingUnreadable {
    std::string text;
};
constexpr int32_t kTol = 5;  // millionths of a NM

struct LegJob {
    int mode = 0;
    int lines = 0;     // instruction body lines kept in LINES
    int posWidth = 0;  // width of a position in CRSNOTE
    int written = 0;   // body lines written (the new leg numbers)
    int result = 0;
    bool overflow = false;
};

std::string lineFromComma(const std::string& line) {
    const int c = rt::InStr(line, ",");
    return c > 0 ? rt::Mid(line, c) : std::string();
}

void writeNumbered(LegJob& job, const std::string& rest) {
    ++job.written;
    PUTLINE(kOut, FMTNUM(job.written, 0, 3) + rest);
}

// From the end-of-data mark on, lines are copied as they are.
bool copiedAfterEnd(bool& after, int i) {
    if (!after && FNISLTGT(LINES(i))) after = true;
    if (after) PUTLINE(kOut, LINES(i));
    return after;
}

std::string coursePos(const LegJob& job, int k) { return rt::Trim(rt::Left(CRSNOTE(k), job.posWidth)); }
std::string courseNote(const LegJob& job, int k) { return rt::Mid(CRSNOTE(k), job.posWidth + 1); }

double round6(double v) { return rt::Val(FMTNUM(v, 6, 24)); }

// Field 5 of header line 1 gets the new decimals as its items 2 and 3.
std::string headerWithDecimals(const std::string& line, const std::string& decimals) {
    INLINE = line;
    DATAIN(-1, 0, "");
    std::vector<std::string> fields;
    for (int f = 1; f <= NFIELDS; ++f) fields.push_back(FIELDS(f));
    if (fields.size() < 5) fields.resize(5);
    INLINE = fields[4];
    DATAIN(1, 0, CH3 + " ");
    std::vector<std::string> items;
    for (int i = 1; i <= NFIELDS; ++i) items.push_back(FIELDST(i));
    if (items.size() < 3) items.resize(3);
    items[1] = items[2] = decimals;
    std::string f5;
    for (size_t i = 0; i < items.size(); ++i) f5 += (i ? " " : "") + items[i];
    fields[4] = f5;
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? ", " : "") + fields[i];
    return joined;
}

// The course file beside the instructions: positions and notations into
// CRSNOTE, leg distances into CRSDIST, stage totals into WKDBL(0, s).
void readCourse(LegJob& job) {
    CRSNOTE.Erase();
    CRSDIST.Erase();
    WKDBL.Erase();
    std::string line;
    for (int h = 0; h < HDRLINES && !rt::Eof(kCrs); ++h) rt::LineInput(kCrs, line);
    int k = 0, stage = 1;
    while (!rt::Eof(kCrs)) {
        rt::LineInput(kCrs, line);
        if (FNBLANK(line)) continue;
        ++k;
        INLINE = line;
        DATAIN(-1, 0, "");
        if (k == 1) job.posWidth = rt::Len(FIELDS(2));
        CRSNOTE(k) = FNLJUST(FIELDS(2), job.posWidth) + FIELDS(4);
        CRSDIST(k) = static_cast<float>(rt::Val(FIELDS(3)));
        WKDBL(0, stage) += CRSDIST(k);
        if (FNKWHAS(2, line) && stage < 10) ++stage;
    }
}

// Position of a plane point (x 1000) as the chain writes it.
std::string planePos(int32_t x, int32_t y) {
    const double lat = rt::Val(FMTNUM((1000000.0 - y) / LATFACT / 1000.0, 3, 12));
    const double lon = x / FNLLFACT(2) / 1000.0;
    return FMTLL(LLDEC, lat, lon);
}

double chainLength(const std::vector<std::string>& chain) {
    double len = 0;
    for (size_t p = 1; p < chain.size(); ++p) {
        LLRATIOS(2) = FNCOSLAT(static_cast<float>(FNDASHV(1, chain[p])));
        len += FNDIST(2, FNLLPART(5, chain[p - 1], chain[p]), FNLLPART(6, chain[p - 1], chain[p]));
        LLRATIOS(2) = LLRATIOS(1);
    }
    return len;
}

// Instruction line i ends an arc leg: its chain of straight legs, or false
// when the arc has fewer than two segments (the line stays as it is).
bool writeArcChain(LegJob& job, int i) {
    const double dist = CRSDIST(i);
    CRSDIST(0) = static_cast<float>(dist * MPERNM);
    ARCPARM(courseNote(job, i - 1), i - 1, 0, FNARCWHERE(i - 1));
    if (ERRFLAG) throw ArcFailed{};
    const float radius = ARCREC(3);
    const double lat = ARCREC(2), lon = ARCREC(1);
    ARCREC(1) = static_cast<float>(lon * FNLLFACT(2));
    ARCREC(2) = static_cast<float>(1000 - lat * LATFACT);
    const bool clockwise = ARCREC(0) != 0;
    const float a0 = clockwise ? ARCREC(5) : ARCREC(4);
    double scale = -1;
    int n = 0;
    float step = 0;
    ARCSEGS(0, a0, scale, 0, n, step);
    if (n < 2) return false;
    const double a = ARCREC(7) / RADDEG / n;
    double t = dist / (2 * n * std::sin(a / 2)) - radius;

    std::vector<std::string> chain, best;
    double bestLen = 0;
    for (int attempt = 1; attempt <= 50; ++attempt) {
        t += 0.00025;
        ARCREC(3) = static_cast<float>(radius + std::fabs(t));
        scale = -1;
        int count = n;
        ARCSEGS(1, a0, scale, 0, count, step);
        std::vector<std::string> inner;
        for (int k = 1; k <= n - 1; ++k) inner.push_back(planePos(RSLNG(2 * k - 1), RSLNG(2 * k)));
        if (clockwise) std::reverse(inner.begin(), inner.end());
        chain.clear();
        chain.push_back(coursePos(job, i - 1));
        chain.insert(chain.end(), inner.begin(), inner.end());
        chain.push_back(coursePos(job, i));
        const double len = chainLength(chain);
        const bool past = len > dist;
        if (past && attempt > 1 && std::fabs(bestLen - dist) < std::fabs(len - dist)) break;
        best = chain;
        bestLen = len;
        if (past) break;
    }
    ARCREC(3) = radius;

    INLINE = LINES(i);
    DATAIN(-1, 0, "");
    const std::string note = FIELDS(4);
    for (size_t p = 1; p < best.size(); ++p) writeNumbered(job, "," + best[p] + ",," + note + ",");
    return true;
}

void writeArcs(LegJob& job) {
    bool after = false;
    for (int i = 1; i <= job.lines; ++i) {
        if (copiedAfterEnd(after, i)) continue;
        if (i > 1 && FNKWHAS(3, courseNote(job, i - 1))) {
            --job.result;
            if (writeArcChain(job, i)) continue;
        }
        const std::string rest = lineFromComma(LINES(i));
        if (!rest.empty()) writeNumbered(job, rest);
    }
}

// Insertion options: spacing and direction, decimals and minimum gap.
struct Spacing {
    int method = 0;
    int32_t step = 0;  // millionths of a NM
    bool back = false;
    int decimals = 3;
    int32_t gap = 0;
};

bool plainNumber(const std::string& t) {
    int digits = 0, points = 0;
    for (char c : t) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

// The spacing as the options dialog stores it: a number with an optional F
// or B flag, then, for a time spacing, the speed. Returns what cannot be
// read (empty when all can).
std::string spacingUnreadable(const std::string& field) {
    std::vector<std::string> items;
    for (size_t at = 0; at < field.size();) {
        const size_t from = field.find_first_not_of(' ', at);
        if (from == std::string::npos) break;
        const size_t to = std::min(field.find(' ', from), field.size());
        items.push_back(field.substr(from, to - from));
        at = to;
    }
    if (items.empty() || items.size() > 2) return rt::Trim(field);
    std::string first = items[0];
    if (first.back() == 'F' || first.back() == 'B') first.pop_back();
    if (!plainNumber(first)) return items[0];
    return items.size() == 2 && !plainNumber(items[1]) ? items[1] : std::string();
}

Spacing readSpacing(const std::string& params) {
    Spacing sp;
    INLINE = params;
    DATAIN(-1, 0, CH3 + "~");
    sp.method = rt::CInt(rt::Val(FIELDS(1)));
    std::string opts = GPSOPTS(4, ROLEIDX);
    INLINE = opts;
    DATAIN(-1, 0, CH3 + "~");
    std::string f1 = FIELDS(1);
    const std::string f2 = FIELDS(2);
    if (const std::string bad = spacingUnreadable(f1); !bad.empty()) throw SpacingUnreadable{bad};
    if (rt::InStr(f1, "B") > 0) f1 = "-" + f1;
    INLINE = f1;
    DATAIN(1, 0, CH3 + " ");
    const double v = rt::Val(FIELDST(1));
    const double speed = rt::Val(FIELDST(2));
    double s = std::fabs(v);
    if (s + 0.000001 >= 5) s = s / 3600 * speed;
    sp.back = v < 0.001;
    sp.step = rt::CLng(s * 1e6);
    INLINE = f2;
    DATAIN(1, 0, CH3 + " ");
    sp.decimals = rt::CInt(rt::Val(FIELDST(1)));
    const double g = rt::Val(FIELDST(2));
    sp.gap = rt::CLng((g < 1 ? g : g / 100 * s) * 1e6);
    if (sp.method == 2) sp.gap = 0;
    if (sp.step <= 0) rt::Raise(11);
    return sp;
}

int32_t floorDiv(int32_t a, int32_t b) { return static_cast<int32_t>(std::floor(static_cast<double>(a) / b)); }

// The offsets (millionths from each leg's start) of every leg, as texts of
// NM with 6 decimals in FIELDST(i).
void placeMarks(const LegJob& job, const Spacing& sp) {
    FIELDST.Erase();
    const int32_t s = sp.step;
    int stage = 0;
    int32_t total = 0, run = 0;
    for (int i = 1; i <= job.lines; ++i) {
        if (FNISSTARTEV(CRSNOTE(i))) {
            ++stage;
            total = rt::CLng(WKDBL(0, std::min(stage, 15)) * 1e6);
            run = 0;
        }
        const int32_t d = rt::CLng(static_cast<double>(CRSDIST(i)) * 1e6);
        if (d <= 0) continue;
        std::vector<int32_t> marks;
        if (sp.method == 1) {
            const int32_t q = sp.back ? total - floorDiv(total - kTol, s) * s : s;
            const int32_t first = q + std::max<int32_t>(0, floorDiv(run - kTol - q, s) + 1) * s;
            for (int32_t p = first; p <= run + d - kTol; p += s)
                if (p > run - kTol) marks.push_back(p - run);
        } else if (sp.method == 2) {
            const int m = rt::CInt(rt::Val(FMTNUM(static_cast<double>(d) / s, 0, 12)));
            for (int k = 0; k < m; ++k) marks.push_back(rt::CLng(static_cast<double>(d) / m * k));
        } else {
            const int32_t m = floorDiv(d - kTol, s);
            const int32_t first = sp.back ? d - m * s : s;
            for (int32_t k = 0; k < m; ++k) marks.push_back(first + k * s);
        }
        run += d;
        if (!marks.empty() && marks.front() <= sp.gap) marks.erase(marks.begin());
        if (!marks.empty() && d - marks.back() < sp.gap) marks.pop_back();
        std::string list;
        for (int32_t x : marks) list += FMTNUMT(x / 1e6, 6, 12) + " ";
        FIELDST(i) = list;
    }
}

// A reference that is a position: minutes of latitude, "-", minutes of longitude.
bool isPosition(const std::string& ref) {
    const std::string t = rt::Trim(ref);
    const int dash = FNDASH(t);
    return dash > 1 && plainNumber(rt::Trim(rt::Left(t, dash - 1))) && plainNumber(rt::Trim(rt::Mid(t, dash + 1)));
}

// A reference reached from the T/Pnt before it: a heading and distance, a
// same-heading leg, or an intersection with a line through the end of the
// last leg. Positions and table codes stand on their own.
bool followsLastTPnt(const std::string& ref) {
    const std::string t = rt::Trim(ref);
    if (t.empty() || isPosition(t)) return false;
    if (t.find('#') == std::string::npos) return true;
    if (t[0] != '#' || t.find('#', 1) == std::string::npos) return false;
    std::vector<std::string> points;
    for (size_t at = 1; at <= t.size();) {
        const size_t next = std::min(t.find('#', at), t.size());
        points.push_back(rt::Trim(t.substr(at, next - at)));
        at = next + 1;
    }
    return std::any_of(points.begin(), points.end(), [](const std::string& x) { return x.empty(); });
}

void writeWaypoints(LegJob& job, const Spacing& sp) {
    bool after = false;
    for (int i = 1; i <= job.lines; ++i) {
        if (copiedAfterEnd(after, i)) continue;
        const std::string p = i > 1 ? coursePos(job, i - 1) : std::string();
        const std::string q = coursePos(job, i);
        const double d = CRSDIST(i);
        bool inserted = false;
        if (!FNBLANK(p) && !FNBLANK(q)) {
            const std::string list = FIELDST(i);
            size_t start = 0;
            while (start < list.size()) {
                const size_t end = list.find(' ', start);
                const double x = rt::Val(list.substr(start, end - start));
                start = end + 1;
                const double lat = FNDASHV(1, p) + round6(x / d * FNLLPART(5, p, q));
                const double lon = FNDASHV(2, p) + round6(x / d * FNLLPART(6, p, q));
                writeNumbered(job, "," + FMTLL(sp.decimals, lat, lon) + ",," +
                                       FNLJUST("*" + KEYWORDS(22), NOTEW) + ",");
                if (job.written > MAXNEWINS) {
                    INSOVER(0) = i;
                    INSOVER(1) = job.lines;
                    job.overflow = true;
                    return;
                }
                job.result = -1;
                inserted = true;
            }
        }
        std::string line = LINES(i);
        INLINE = line;
        DATAIN(-2, 0, "");
        if (NFIELDS >= 5) {
            // Positions take the new decimals. A T/Pnt reached from the one
            // before it would now be reached from the last W/Pnt, and a table
            // code moved past the lines that may hold codes would stop the
            // build: both are written as the position the course gave them.
            const std::string ref = FIELDS(2);
            std::string fresh;
            if (isPosition(ref))
                fresh = FMTLL(sp.decimals, FNDASHV(1, ref), FNDASHV(2, ref));
            else if (!FNBLANK(q) &&
                     ((inserted && followsLastTPnt(ref)) || (job.written >= CODELINES && rt::InStr(ref, "#") > 0)))
                fresh = FMTLL(sp.decimals, FNDASHV(1, q), FNDASHV(2, q));
            if (!fresh.empty()) {
                FIELDS(2) = rt::Len(fresh) >= rt::Len(ref) ? fresh : FNLJUST(fresh, rt::Len(ref));
                line.clear();
                for (int f = 1; f <= NFIELDS; ++f) line += (f > 1 ? "," : "") + FIELDS(f);
            }
        }
        const std::string rest = lineFromComma(line);
        if (rest.empty()) continue;
        writeNumbered(job, rest);
        if (job.written > MAXNEWINS) {
            INSOVER(0) = i;
            INSOVER(1) = job.lines;
            job.overflow = true;
            return;
        }
    }
}

void runJob(LegJob& job, const std::string& newCode, const std::string& params) {
    Spacing sp;
    if (job.mode == 1) sp = readSpacing(params);
    int opened = 0;
    OPENFL(opened, kIns, -1);
    if (!opened) rt::Raise(53);
    OPENFL(opened, kCrs, -1);
    if (!opened) rt::Raise(53);
    OPENFL(opened, kOut, 0);
    if (ERRFLAG) rt::Raise(75);

    std::string line;
    for (int h = 1; h <= HDRLINES; ++h) {
        line.clear();
        if (!rt::Eof(kIns)) rt::LineInput(kIns, line);
        if (h == 1 && job.mode == 1) {
            INLINE = params;
            DATAIN(-1, 0, CH3 + "~");
            // A copy: the header's own split reuses FIELDS.
            const std::string decimals = FIELDS(2);
            line = headerWithDecimals(line, decimals);
        }
        PUTLINE(kOut, line);
    }
    LINES.Erase();
    while (!rt::Eof(kIns)) {
        rt::LineInput(kIns, line);
        if (FNBLANK(line)) continue;
        if (job.mode == 1 && job.lines == 500) rt::Raise(9);
        LINES(++job.lines) = line;
    }
    readCourse(job);
    CLOSEFL(kIns);
    CLOSEFL(kCrs);

    bool arcs = false;
    for (int k = 1; k < job.lines; ++k) arcs = arcs || FNKWHAS(3, courseNote(job, k));
    if (arcs != (job.mode == 0)) {
        job.result = job.mode == 0 ? 0 : 1;
        CLOSEFL(kOut);
        return;
    }
    if (job.mode == 0) {
        writeArcs(job);
    } else {
        placeMarks(job, sp);
        writeWaypoints(job, sp);
        if (job.overflow) job.result = 2;
    }
    CLOSEFL(kOut);
    if (job.result >= 0) return;

    // A code that is in use must never be wiped: the active event, or any
    // event that already has instructions.
    const std::string target = DATADIR + newCode + ".DAT";
    if (newCode == EVCODE || rt::Exist(target)) {
        job.result = 58;
        return;
    }
    EVFILES(2, newCode);
    if (ERRFLAG) {
        job.result = 58;
        return;
    }
    if (const int32_t err = PUTWHOLE(FILENAMES(kOut), target)) rt::Raise(err, target);
}

}  // namespace

void INSLEGWPTS(int mode, const std::string& newCode, const std::string& params, int& result) {
    LegJob job;
    job.mode = mode;
    result = 0;
    try {
        runJob(job, newCode, params);
        result = job.result;
    } catch (const SpacingUnreadable& bad) {
        rt::CloseAll();
        SHOWMSG(-1, 0, 16,
                "ERROR - Inserting Intermediate W/Pnts in a Leg" + CRLF + CRLF + "The W/Pnt spacing '" + bad.text +
                    "' cannot be read." + CRLF + CRLF +
                    "Enter a Dist. Inter. in NM (below 5) or a Time Inter. in Secs (5 or more)," + CRLF +
                    "optionally followed by F or B, and for a Time Inter. the Speed in Kts.");
        result = 13;
        ERRFLAG = -1;
    } catch (const ArcFailed&) {
        rt::CloseAllUnchecked();
        LLRATIOS(2) = LLRATIOS(1);
        result = 5;
        ERRFLAG = -1;
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        LLRATIOS(2) = LLRATIOS(1);
        FILEERR(e, std::string("ERROR - ") +
                       (mode == 0 ? "Building arcs as straight lines" : "Inserting Intermediate W/Pnts in a Leg"));
        // A failure is never mistaken for "nothing to do" by the callers.
        result = e.number;
        ERRFLAG = -1;
    }
}

}  // namespace velnor
