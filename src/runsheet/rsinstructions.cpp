#include "runsheet/rsinstructions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "core/text.h"
#include "course/eventtables.h"
#include "course/instructions.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

constexpr int kIns = 5, kCrs = 6, kUserLm = 24, kNewIns = 41, kNewRs = 42;
const char* const kErrorTitle = "ERROR - Building Instr'ns from R/Sht";

// The fields of a hand-over row split on "|", untrimmed (1 leg, 2 SegNM,
// 3 description, 4 extra, 5 and 6 the course position and distance).
std::vector<std::string> rowFields(int m) {
    INLINE = LINES(m);
    DATAIN(-2, 0, CH3 + "|");
    std::vector<std::string> f(7);
    for (int k = 1; k <= 6 && k <= NFIELDS; ++k) f[k] = FIELDS(k);
    return f;
}

struct Row {
    std::string pos;  // position kept for the row (blank when none)
    double seg = 0;
    std::string desc;  // untrimmed, marker first
    std::string extra;
    bool turning = false;                     // the row becomes a T/Pnt of the new course
    double fromLat = 0, fromLon = 0, toLat = 0, toLon = 0;  // the course leg it lies on
};

// The course's T/Pnts go onto the row before each leg's first row.
std::string attachTurningPoints(int n, int maxLeg) {
    LINES(n + 1) = FNSTR(maxLeg + 1) + "||";
    std::string list, line;
    for (int h = 0; h < HDRLINES && !rt::Eof(kCrs); ++h) rt::LineInput(kCrs, line);
    int j = 0, from = 1;
    while (!rt::Eof(kCrs)) {
        rt::LineInput(kCrs, line);
        if (FNBLANK(line)) continue;
        ++j;
        INLINE = line;
        DATAIN(-2, 0, "");
        const std::string pos = FIELDS(2), dist = FIELDS(3);
        for (int r = from; r <= n + 1; ++r) {
            if (rt::Val(LINES(r)) != j) continue;
            LINES(r - 1) += "|" + pos + "|" + dist;
            list += FNRJUST(FNSTR(r - 1), 5);
            from = r;
            break;
        }
    }
    CLOSEFL(kCrs);
    return list;
}

// New leg numbers into RSLNG and leg-block values into LINELNG.
void numberRows(int n, int maxLeg) {
    int32_t current = -999;
    bool preStart = false, pending = false;
    int next = 0;
    for (int m = 1; m <= n; ++m) {
        const auto f = rowFields(m);
        const int leg = rt::CInt(rt::Val(f[1]));
        const std::string desc = rt::Trim(f[3]);
        const bool star = rt::Left(desc, 1) == "*";
        if (leg != 0) current = leg;
        LINELNG(m) = current;
        RSLNG(m) = 0;
        if (leg < 0) preStart = true;
        if (FNISSTARTEV(desc)) preStart = false;
        if (preStart) {
            if (leg < 0) RSLNG(m) = leg;
            continue;
        }
        if (leg >= 1) {
            RSLNG(m) = ++next;
            pending = !star;
        } else if (star && !FNKWHAS(1, desc) && !pending) {
            RSLNG(m) = ++next;
        }
        if (star) pending = false;
    }
    int32_t value = maxLeg;
    for (int m = n; m >= 1; --m) {
        if (LINELNG(m) == value) continue;
        const int32_t old = LINELNG(m);
        LINELNG(m) = value;
        value = old;
    }
}

// The leg each row belongs to before and after the renumbering: the last
// one opened at or before it (0 in a pre-start block or before the first).
struct RowLegs {
    std::vector<int> old, now;
    std::vector<std::string> desc;
};

RowLegs rowLegs(int n) {
    RowLegs legs;
    legs.old.assign(static_cast<size_t>(n) + 1, 0);
    legs.now.assign(static_cast<size_t>(n) + 1, 0);
    legs.desc.assign(static_cast<size_t>(n) + 1, std::string());
    int old = 0, now = 0;
    for (int m = 1; m <= n; ++m) {
        const auto f = rowFields(m);
        const int leg = rt::CInt(rt::Val(f[1]));
        if (leg != 0) old = std::max(leg, 0);
        if (RSLNG(m) != 0) now = std::max<int32_t>(RSLNG(m), 0);
        legs.old[static_cast<size_t>(m)] = old;
        legs.now[static_cast<size_t>(m)] = now;
        legs.desc[static_cast<size_t>(m)] = rt::Trim(f[3]);
    }
    return legs;
}

// Where along its course leg a row that becomes a T/Pnt lies against the
// foot of the table waypoint r: true when the foot lies beyond it, so the
// sighting falls on the leg that starts there. The T/Pnt is taken as the
// course builder will round it.
bool footBeyond(const Row& row, int r) {
    const int chart = CPFLAG && CPCHART ? 3 : 0;
    const double wLat = rt::Val(WPTABLE(r, 2 + chart)), wLon = rt::Val(WPTABLE(r, 3 + chart));
    const std::string pos = rt::Trim(row.pos);
    const double pLat = rt::Val(FMTNUMT(FNDASHV(1, pos), TPDEC, 16));
    const double pLon = rt::Val(FMTNUMT(FNDASHV(2, pos), TPDEC, 16));
    const double fy = FNLLFACT(1), fx = FNLLFACT(2);
    const double along = (wLat - pLat) * fy * (row.toLat - row.fromLat) * fy +
                         (wLon - pLon) * fx * (row.toLon - row.fromLon) * fx;
    return along > 0;
}

// The new leg of a check point on old leg `leg`: the leg of the row that
// sights it there (when that row becomes a T/Pnt, the one of the two legs
// meeting there that the sighting falls on), else the leg the old one's
// first row went to; 0 when the old leg has no rows.
int newCheckPointLeg(const std::string& code, int leg, const RowLegs& legs, const std::vector<Row>& rows) {
    std::vector<std::pair<int, std::string>> names;
    for (int r = 1; r <= TBLCNT; ++r) {
        if (!FNCODENAMES(code, rt::Trim(FNCUTMARK(WPTABLE(r, 0), 1)))) continue;
        std::string name = WPTABLE(r, 1);
        // The editor hands rows over with runs of blanks made single.
        name = rt::UCase(FNSQUEEZE(1, FNNOCMT(name, 0)));
        if (!name.empty()) names.emplace_back(r, name);
    }
    int first = 0;
    const size_t n = legs.old.size() - 1;
    for (size_t m = 1; m <= n; ++m) {
        if (legs.old[m] != leg) continue;
        if (first == 0) first = legs.now[m];
        const std::string& desc = legs.desc[m];
        const int p = FNKWPOS(8, desc);
        if (p == 0 || legs.now[m] <= 0) continue;
        const std::string sighted = rt::UCase(FNSQUEEZE(1, rt::Mid(desc, p + KWLEN(8))));
        for (const auto& [r, name] : names) {
            if (rt::Left(sighted, rt::Len(name)) != name) continue;
            if (m < n && rows[m].turning && legs.now[m + 1] > legs.now[m] && footBeyond(rows[m], r))
                return legs.now[m + 1];
            return legs.now[m];
        }
    }
    return first;
}

// Header line 2 with each check point's leg ("code~leg" or "code/leg")
// following that leg to its new number.
std::string followCheckPoints(const std::string& line, const RowLegs& legs, const std::vector<Row>& rows) {
    std::string out;
    size_t from = 0;
    while (true) {
        const size_t comma = line.find(',', from);
        std::string field = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const int sep = FNFIRSTCH(1, field, "~/");
        if (sep > 0) {
            const double leg = rt::Val(rt::Mid(field, sep + 1));
            if (leg >= 1 && leg <= 32767 && leg == std::floor(leg)) {
                const int target =
                    newCheckPointLeg(rt::Trim(rt::Left(field, sep - 1)), static_cast<int>(leg), legs, rows);
                if (target > 0 && target != leg) field = rt::Left(field, sep) + FNSTR(target);
            }
        }
        out += field;
        if (comma == std::string::npos) break;
        out += ",";
        from = comma + 1;
    }
    return out;
}

// A lat/long as the in-memory course holds a T/Pnt (TPDEC decimals).
double onGrid(double minutes) { return rt::Val(FMTNUMT(minutes, TPDEC, 16)); }

// The table waypoint a row's abeam sighting names (its position as the
// run-sheet builder takes it), when the row is one and the name is found.
bool sightedMark(const std::string& desc, double& lat, double& lon) {
    const int p = FNKWPOS(8, desc);
    if (p == 0) return false;
    std::string name = rt::Mid(desc, p + KWLEN(8));
    const int end = FNFIRSTCH(1, name, "/{<#");
    if (end > 0) name = rt::Left(name, end - 1);
    name = rt::UCase(FNSQUEEZE(1, rt::Trim(name)));
    if (name.empty()) return false;
    const int chart = CPFLAG && CPCHART ? 3 : 0;
    // The description named whole first; else one the 55-character row cut
    // kept the start of.
    for (const bool whole : {true, false}) {
        for (int r = 1; r <= TBLCNT; ++r) {
            std::string d = WPTABLE(r, 1);
            d = rt::UCase(FNSQUEEZE(1, FNNOCMT(d, 0)));
            if (d.empty() || (whole ? d != name : rt::Left(d, rt::Len(name)) != name)) continue;
            lat = rt::Val(WPTABLE(r, 2 + chart));
            lon = rt::Val(WPTABLE(r, 3 + chart));
            return lat != 0 || lon != 0;
        }
    }
    return false;
}

// Where a row that lies between two course T/Pnts becomes a T/Pnt of the new
// course. The run-sheet builder measures sightings from T/Pnts as the
// in-memory course holds them (TPDEC decimals), so the point goes on that
// grid: of the grid point nearest the interpolated one and its neighbours one
// step away in each coordinate, the nearest one that keeps the row's sighting short of it
// by more than the builder's rounding (else the sighting could fall just past
// the new T/Pnt and be written again there, or move onto the next leg); the
// nearest grid point when none does. For an abeam of a known mark its foot on
// the legs before and after the point is tested, for any other sighting its
// distance run.
struct Leg {
    double sLat, sLon, eLat, eLon;  // the course leg the row lies on, on the grid
    double prevLat, prevLon;        // the new course's T/Pnt before the row, on the grid
    double prevFileLat, prevFileLon;  // the same as its course file holds it
};

void turnPointOnGrid(const Leg& leg, const std::string& desc, double run, double& lat, double& lon, double margin,
                     double slack) {
    const double fy = FNLLFACT(1), fx = FNLLFACT(2);
    double mLat = 0, mLon = 0;
    const bool mark = sightedMark(desc, mLat, mLon);
    const double lat0 = onGrid(lat), lon0 = onGrid(lon);
    // A row that is no sighting (one the crew typed) has nothing to keep on its leg.
    if (!mark && FNKWPOS(8, desc) == 0 && FNKWHAS(9, desc) == 0) {
        lat = lat0;
        lon = lon0;
        return;
    }
    const double ux0 = (leg.eLon - leg.sLon) * fx, uy0 = (leg.eLat - leg.sLat) * fy;
    const double legLen = std::hypot(ux0, uy0);
    const double step = std::pow(10.0, -TPDEC);
    auto keepsShort = [&](double tLat, double tLon) {
        // The builder takes the leg's length from the course file's positions.
        const double length = std::hypot((tLon - leg.prevFileLon) * fx, (tLat - leg.prevFileLat) * fy);
        if (mark) {
            // The mark's foot before the point on the leg into it, and behind
            // the point on the leg on towards the course T/Pnt.
            const double ax = (tLon - leg.prevLon) * fx, ay = (tLat - leg.prevLat) * fy;
            const double bx = (leg.eLon - tLon) * fx, by = (leg.eLat - tLat) * fy;
            const double a = std::hypot(ax, ay), b = std::hypot(bx, by);
            if (a <= 0) return false;
            const double into = ((mLon - leg.prevLon) * fx * ax + (mLat - leg.prevLat) * fy * ay) / a;
            const double onwards = b > 0 ? ((mLon - tLon) * fx * bx + (mLat - tLat) * fy * by) / b : -margin;
            return into <= std::min(a, length) - margin && onwards <= -margin;
        }
        if (legLen <= 0) return false;
        const double prevAlong = ((leg.prevLon - leg.sLon) * fx * ux0 + (leg.prevLat - leg.sLat) * fy * uy0) / legLen;
        const double along = ((tLon - leg.sLon) * fx * ux0 + (tLat - leg.sLat) * fy * uy0) / legLen;
        return along >= run + slack + margin && run + slack - prevAlong <= length - margin;
    };
    const double iLat = lat, iLon = lon;
    double best = -1;
    lat = lat0;
    lon = lon0;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const double tLat = onGrid(lat0 + i * step), tLon = onGrid(lon0 + j * step);
            if (!keepsShort(tLat, tLon)) continue;
            const double d = std::hypot((tLon - iLon) * fx, (tLat - iLat) * fy);
            if (best < 0 || d < best) {
                best = d;
                lat = tLat;
                lon = tLon;
            }
        }
    }
}

// Entry of row m in a list of 5-character row numbers, 0 when absent.
int gridEntry(const std::string& list, int m) {
    const std::string item = FNRJUST(FNSTR(m), 5);
    for (int e = 1; e * 5 <= rt::Len(list); ++e)
        if (rt::Mid(list, (e - 1) * 5 + 1, 5) == item) return e;
    return 0;
}

// Positions of the rows: the course's at T/Pnt rows, interpolated by the
// distance run between them. Returns the rows that become instruction lines.
std::vector<int> positionRows(int n, const std::string& turningRows, std::vector<Row>& rows, int llDec, int distDec) {
    std::vector<int> instructionRows;
    int current = 0, next = 0;
    double prevLat = 0, prevLon = 0, prevFileLat = 0, prevFileLon = 0;
    // The least gap the new event's builder sees between a sighting and the
    // T/Pnt after it: more than half its distance unit, and more than the
    // 5 units it widens a leg by for check points.
    const double newUnit = std::pow(10.0, -distDec);
    const double margin = (CPFLAG ? 5.6 : 0.6) * newUnit, slack = 0.5 / DISTSCALE;
    for (int m = 1; m <= n; ++m) {
        auto f = rowFields(m);
        if (rt::Val(f[1]) > 0) FLDDBL(0) = 0;
        const int idx = gridEntry(turningRows, m);
        if (idx > 0) {
            current = m;
            next = rt::CInt(rt::Val(rt::Mid(turningRows, idx * 5 + 1, 5)));
            if (next < 1 || next > n) next = n;
            FLDDBL(1) = FNDASHV(1, f[5]);
            FLDDBL(2) = FNDASHV(2, f[5]);
            const auto nf = rowFields(next);
            FLDDBL(3) = FNDASHV(1, nf[5]);
            FLDDBL(4) = FNDASHV(2, nf[5]);
            FLDDBL(10) = rt::Val(nf[6]);
        }
        Row& row = rows[m];
        row.seg = rt::Val(f[2]);
        row.desc = f[3];
        row.extra = f[4];
        if (row.seg > 0) FLDDBL(0) += row.seg;
        std::string pos = rt::Trim(f[5]);
        const std::string desc = rt::Trim(f[3]);
        const bool keep = FNISSTARTEV(desc) || (rt::Left(desc, 1) == "*" && row.seg > 0.000001);
        if (m > current && m < next && FLDDBL(10) > 0 && LINELNG(m) > 0) {
            const double part = FLDDBL(0) / FLDDBL(10);
            FLDDBL(5) = FLDDBL(1) + (FLDDBL(3) - FLDDBL(1)) * part;
            FLDDBL(6) = FLDDBL(2) + (FLDDBL(4) - FLDDBL(2)) * part;
            if (keep) {
                const Leg leg{onGrid(FLDDBL(1)), onGrid(FLDDBL(2)), onGrid(FLDDBL(3)), onGrid(FLDDBL(4)),
                              prevLat,           prevLon,           prevFileLat,       prevFileLon};
                turnPointOnGrid(leg, desc, FLDDBL(0), FLDDBL(5), FLDDBL(6), margin, slack);
            }
            pos = FNDASHJOIN(FMTNUMT(FLDDBL(5), llDec, 11), FMTNUMT(FLDDBL(6), llDec, 11));
        }
        if (keep) {
            prevFileLat = FNDASHV(1, pos);
            prevFileLon = FNDASHV(2, pos);
            prevLat = onGrid(prevFileLat);
            prevLon = onGrid(prevFileLon);
        }
        row.pos = keep ? FNLJUST(pos, 20) : rt::Space(20);
        row.turning = keep;
        row.fromLat = FLDDBL(1), row.fromLon = FLDDBL(2), row.toLat = FLDDBL(3), row.toLon = FLDDBL(4);
        if (keep) instructionRows.push_back(m);
    }
    return instructionRows;
}

// The line (from 1, after the header) of the new instructions whose position
// the degree check of the course build would move into the next degree, with
// that position in `moved`; 0 when it reads every position as written.
int degreeMisread(const std::vector<int>& instructionRows, const std::vector<Row>& rows, std::string& moved) {
    // The check counts in the shared work array: kept as the caller left it.
    std::vector<int32_t> kept;
    for (int i = 0; i <= 14; ++i) kept.push_back(LINELNG(i));
    for (int i : {0, 1, 2, 3, 4, 10, 11, 12, 13, 14}) LINELNG(i) = 0;
    for (int m : instructionRows) {
        std::string t = rt::Trim(rows[static_cast<size_t>(m)].pos);
        if (FNDASH(t) > 0) LLMINCHK(2, t);
    }
    std::string none;
    LLMINCHK(3, none);
    int line = 0, k = 0;
    for (int m : instructionRows) {
        ++k;
        const std::string t = rt::Trim(rows[static_cast<size_t>(m)].pos);
        if (FNDASH(t) == 0) continue;
        std::string read = FMTLL(TPDEC + 3, FNDASHV(1, t), FNDASHV(2, t));
        const std::string asWritten = read;
        LLMINCHK(4, read);
        if (read != asWritten) {
            line = k;
            moved = t;
            break;
        }
    }
    for (int i = 0; i <= 14; ++i) LINELNG(i) = kept[static_cast<size_t>(i)];
    return line;
}

std::string runSheetRow(int m, const Row& row) {
    const std::string leg = RSLNG(m) != 0 ? FNRJUST(FNSTR(static_cast<int>(RSLNG(m))), 4) : rt::Space(4);
    const std::string seg = row.seg < 0.000001 ? std::string() : FNRJUSTX(FMTNUMZ(3, row.seg, 6), 10);
    return FNCSV5(leg, FNRJUST(row.pos, 20), seg, FNLJUST(rt::Trim(row.desc), NOTEW),
                  FMTNUMZ(2, rt::Val(row.extra), -1));
}

// The decimals of the new event: 6 where header line 1 has the items that
// make its reader take field 5's (the line is changed to say so), else the
// ones in force, which the same line gives the new event.
void newDecimals(std::string& line, int& llDec, int& distDec) {
    const std::vector<std::string> f = rt::SplitTrim(line, ',');
    auto items = [&f](size_t k) {
        if (k >= f.size()) return 0;
        int count = 0;
        for (const std::string& w : rt::SplitTrim(f[k], ' '))
            if (!w.empty()) ++count;
        return count;
    };
    llDec = LLDEC;
    distDec = DISTDEC;
    if (items(3) < 4 || items(4) < 5) return;
    FIELDST(1) = FIELDST(2) = "6";
    SETHDRSUB(1, 0, 5, line);
    llDec = distDec = 6;
}

// A row's description as an instruction notation: without its marker, and
// the start row without the band the run-sheet builder puts after the course
// notation (it would be added again at every build from the new event).
std::string notationOf(const std::string& desc) {
    std::string note = rt::RTrim(rt::Mid(desc, 2));
    const std::string band = STARTBAND;
    if (FNKWHAS(1, note) && rt::Right(note, rt::Len(band)) == band)
        note = rt::RTrim(rt::Left(note, rt::Len(note) - rt::Len(band)));
    return note;
}

// The active instructions with line 1 as given (its decimals those of the
// new event), the check points on their new legs and the new body.
void writeInstructions(const std::string& first, const std::vector<int>& instructionRows, const std::vector<Row>& rows,
                       const RowLegs& legs) {
    std::string line = first;
    int k = 0;
    bool after = false, bodyWritten = false;
    while (k == 0 || !rt::Eof(kIns)) {
        if (k > 0) rt::LineInput(kIns, line);
        ++k;
        if (k == 2) line = followCheckPoints(line, legs, rows);
        if (!after && FNISLTGT(line)) after = true;
        // Header lines keep their places even when blank.
        if (k <= HDRLINES) {
            PUTLINE(kNewIns, line);
            continue;
        }
        if (after) {
            if (!FNBLANK(line)) PUTLINE(kNewIns, line);
            continue;
        }
        if (bodyWritten) continue;
        bodyWritten = true;
        int n = 0;
        for (int m : instructionRows)
            PUTLINE(kNewIns, FNRJUST(FNSTR(++n), 4) + "," + rows[m].pos + ",," + notationOf(rows[m].desc) + ",");
    }
}

// Arrow or shape graphics for each new T/Pnt whose notation names an offset.
std::string graphicsLines(const std::string& code) {
    std::string out, line;
    int opened = 0;
    OPENFL(opened, kNewIns, -1);
    int k = 0;
    while (opened && !rt::Eof(kNewIns)) {
        rt::LineInput(kNewIns, line);
        if (++k <= HDRLINES) continue;
        if (rt::Left(line, 1) == ">") break;
        INLINE = line;
        try {
            DATAIN(-1, 0, "");
        } catch (const rt::RtError& e) {
            // A line of more fields than the splitter holds: named where it stands.
            RAISELINE(FILENAMES(kNewIns), k, e);
        }
        if (NFIELDS < 2) continue;
        const std::string pos = FIELDS(2), notation = FIELDS(NFIELDS - 1);
        std::string copy = notation;
        const int tp = FNKWPOS(6, copy);
        if (tp > 0) copy.erase(tp - 1, KWLEN(6));
        if (rt::InStr(copy, "/") == 0 || FNISSTARTEV(copy)) continue;
        const std::string part = rt::Mid(copy, rt::InStrRev(copy, "/") + 1);
        if (rt::InStr(part, "M") == 0) continue;
        const double heading = rt::Val(part);
        SCRATCH2 = part;
        double offset = 0, length = 0.324;
        GETDISNM(rt::InStr(part, "M"), offset);
        bool arrow = true;
        const int brace = rt::InStr(SCRATCH2, "{");
        if (brace > 0) {
            GETDISNM(brace, length);
            arrow = rt::InStr(rt::UCase(SCRATCH2), "T") > 0;
        }
        const double sign = offset > 0 ? 1 : (offset < 0 ? -1 : 0);
        const float offBrg = FNMOD360(static_cast<float>(heading - 90 * sign + MAGDEV));
        const float lineBrg = FNMOD360(static_cast<float>(heading + MAGDEV));
        std::string offsetPart;
        if (std::fabs(offset) > 0.0001)
            offsetPart = FNRJUST(FMTNUMT(offBrg, 1, 10), 5) + "T" + FMTNUMT(std::fabs(offset), DISTDEC, 10) + "G";
        std::string g = " " + rt::Replace(pos, "-", ", ") + (arrow ? "/ARROW/12" : "/SHAPE/1");
        if (!arrow && !offsetPart.empty()) g += " " + offsetPart;
        g += " " + FNRJUST(FMTNUMT(lineBrg, 1, 10), 5) + "T" + FMTNUMT(length, DISTDEC, 10);
        if (arrow) g += ";0;15;.05;0;2";
        g += " ";
        if (arrow) g += "~" + offsetPart;
        out += FNLJUST(g, 80) + " ' " + code + " " + notation + CRLF;
    }
    CLOSEFL(kNewIns);
    // No T/Pnt names an offset: no graphics (and no last line end to drop).
    if (out.empty()) return out;
    return rt::Left(out, rt::Len(out) - rt::Len(CRLF));
}

// A work file that could not be opened: its box, naming it, was shown.
struct Reported {};

// The editor's parameter line: count, Y/N, largest leg, note, and an empty
// last field. The note is a message of its own that may hold commas (as many
// as it likes): it runs from the third comma to the last, whole.
struct Params {
    std::string count, largest, note;
};

Params readParams(const std::string& line) {
    std::string rest = line, lead[3];
    for (std::string& f : lead) {
        const int c = rt::InStr(rest, ",");
        f = c > 0 ? rt::Left(rest, c - 1) : rest;
        rest = c > 0 ? rt::Mid(rest, c + 1) : std::string();
    }
    const int last = rt::InStrRev(rest, ",");
    return {rt::Trim(lead[0]), rt::Trim(lead[2]), rt::Trim(last > 0 ? rt::Left(rest, last - 1) : rest)};
}

void build() {
    const Params params = readParams(LINES(0));
    // The editor's row count and largest leg: counts it cannot have sent read
    // as too many rows, below.
    double count = -1, largest = 0;
    try {
        count = rt::Val(params.count);
        largest = rt::Val(params.largest);
    } catch (const rt::RtError&) {
        count = -1;
    }
    const bool sound = count >= 0 && count < LINES.UBound() && std::fabs(largest) <= MAXI16;
    const int n = sound ? rt::CInt(count) : -1;
    const int maxLeg = sound ? rt::CInt(largest) : 0;
    // The caller's note heads a box: each of its lines quoted at a readable length.
    const std::string note = FNMSGLINES(params.note);
    if (!rt::Exist(FILENAMES(kIns)) || !rt::Exist(FILENAMES(kCrs))) {
        SHOWMSG(-1, 0, 16,
                std::string(kErrorTitle) + CRLF + CRLF + "The instructions or the course of the Active Event are missing.");
        return;
    }
    if (n < 0 || n + 1 > LINES.UBound()) {
        SHOWMSG(-1, 0, 16,
                std::string(kErrorTitle) + CRLF + CRLF + "The run sheet has more than " + FNSTR(LINES.UBound() - 1) +
                    " rows.");
        return;
    }
    // A row the editor cannot have sent (a leg number beyond 16 bits, more
    // fields than the splitter holds) is refused before anything is written.
    for (int m = 1; m <= n; ++m) {
        std::string why;
        try {
            const std::string leg = rt::Trim(rowFields(m)[1]);
            if (!(std::fabs(rt::Val(leg)) <= MAXI16))
                why = "a leg number of " + FNMSGTEXT(leg) + "; leg numbers run to " + FNSTR(MAXI16) + ".";
        } catch (const rt::RtError& e) {
            why = e.text + ".";
        }
        if (!why.empty()) {
            SHOWMSG(-1, 0, 16,
                    std::string(kErrorTitle) + CRLF + CRLF + "The edited run sheet, line " + FNSTR(m) +
                        " of its rows: " + why);
            return;
        }
    }

    // The code: the active code with "r" as its fifth character, or the
    // first free alternative.
    std::string newCode = EVCODE;
    rt::MidAssign(newCode, 5, 1, "r");
    std::string alternative, codeText;
    int style = 1;
    int mode = -1;
    if (newCode == EVCODE) {
        EVFILES(mode, EVCODE);
        newCode = FIELDS(1);
        codeText = newCode + CRLF;
    } else if (rt::Exist(DATADIR + newCode + ".DAT")) {
        EVFILES(mode, EVCODE);
        alternative = FIELDS(1);
        style = 3;
        codeText = newCode + "  if 'Yes' Clicked (overwrites existing)" + CRLF + "  " + alternative +
                   "  if 'No' Clicked" + CRLF;
    } else {
        codeText = newCode + CRLF;
    }
    NEWEVFLAG = 0;
    FIELDS2(1) = note + "*** NOTE" + CRLF +
                 "The NEW Instr'ns file is built from essential R/Sht lines and those with a 'SegNM' value and " +
                 "flagged with '*' in the 'Description' field.  Pre-Start lines cannot be included." + CRLF +
                 "The NEW R/Sht file is a duplicate but with new Leg#'s." + CRLF + CRLF;
    FIELDS2(2) = codeText;
    FIELDS2(3).clear();
    WPNTNOTE(style);
    const int answer = rt::CInt(rt::Val(SCRATCH1));
    if (answer == rt::vbCancel) return;
    const std::string code = answer == rt::vbNo ? alternative : newCode;

    // Both files are made in the work folder and copied into the data folder
    // only when complete; a failure on the way takes them away again.
    const std::string rsName = code + rt::Mid(FNFBASE(FILENAMES(7)), 7, 2) + ".DAT";
    FILENAMES(kNewIns) = TMPDIR + code + ".DAT";
    FILENAMES(kNewRs) = TMPDIR + rsName;
    struct Made {
        std::vector<std::string> paths;
        ~Made() {
            for (const auto& p : paths) rt::KillFile(p);
        }
    } made{{FILENAMES(kNewIns), FILENAMES(kNewRs)}};
    int opened = 0;
    OPENFL(opened, kIns, -1);
    OPENFL(opened, kCrs, -1);
    OPENFL(opened, kNewIns, 0);
    if (ERRFLAG) throw Reported{};
    OPENFL(opened, kNewRs, 0);
    if (ERRFLAG) throw Reported{};

    std::string first;
    const bool hasFirst = !rt::Eof(kIns);
    if (hasFirst) rt::LineInput(kIns, first);
    int llDec = LLDEC, distDec = DISTDEC;
    newDecimals(first, llDec, distDec);
    const std::string turningRows = attachTurningPoints(n, maxLeg);
    numberRows(n, maxLeg);
    std::vector<Row> rows(n + 1);
    FLDDBL.Erase();
    const std::vector<int> instructionRows = positionRows(n, turningRows, rows, llDec, distDec);
    // The new event's builder would move a position into the next degree:
    // nothing is written (the work files go with `made`).
    std::string moved;
    if (const int line = degreeMisread(instructionRows, rows, moved)) {
        rt::CloseAll();
        SHOWMSG(-1, -1, 16,
                std::string(kErrorTitle) + CRLF + CRLF + "Line " + FNSTR(line) + " of the new instructions (" +
                    FNMSGPATH(DATADIR + code + ".DAT") + ") would hold " + moved + "," + CRLF +
                    "which its course build reads as the next degree, 60 minutes on:" + CRLF +
                    "the new positions run from below 30 to 56 minutes and more, none 60 or more." + CRLF + CRLF +
                    "Nothing was written.");
        ERRFLAG = -1;
        return;
    }
    PUTLINE(kNewRs, INSHDR(-1));
    for (int m = 1; m <= n; ++m) PUTLINE(kNewRs, runSheetRow(m, rows[m]));
    CLOSEFL(kNewRs);
    if (hasFirst) writeInstructions(first, instructionRows, rows, rowLegs(n));
    rt::CloseAll();
    LINES.Erase();

    for (int slot : {kNewIns, kNewRs}) {
        const std::string target = DATADIR + rt::Mid(FILENAMES(slot), rt::Len(TMPDIR) + 1);
        if (const int32_t err = PUTWHOLE(FILENAMES(slot), target)) rt::Raise(err, target);
        rt::KillFile(FILENAMES(slot));
        FILENAMES(slot) = target;
    }

    SHOWMSG(-1, 0, 36,
            "The NEW Instr'ns & R/Sht files were successively created." + CRLF + CRLF + "*** IMPORTANT" + CRLF +
                "To now update the graphics (in file VelnoM.tbl), click 'Y'  (existing " + code +
                " data in this file is replaced)." + CRLF);
    if (OKFLAG(0)) {
        const std::string graphics = graphicsLines(code);
        FILENAMES(kNewIns) = TMPDIR + FNFBASE(FILENAMES(kUserLm)) + ".$$$";
        REWRITEEVTBL(EventLines::RunSheetGraphics, kUserLm, kNewIns, code, graphics);
        LMSTAMP.clear();
        MRGLMTBL();
    }
    rt::KillFile(DATADIR + code + "C.DAT");
}

}  // namespace

void SETHDRSUB(int mode, int unused, int k, std::string& line) {
    (void)unused;
    INSHDR(0) = line;
    std::string field;
    CSVFLD(1, 0, k, field);
    INLINE = field;
    DATAIN(-1, 0, CH3 + " ");
    std::vector<std::string> items;
    for (int i = 1; i <= NFIELDS; ++i) items.push_back(FIELDS(i));
    if (mode == 1) {
        if (items.size() < 3) items.resize(3);
        items[1] = FIELDST(1);
        items[2] = FIELDST(2);
    }
    std::string joined;
    for (const auto& item : items) joined += " " + item;
    if (joined.empty()) joined = " ";
    CSVFLD(2, 0, k, joined);
    line = INSHDR(0);
}

void GETDISNM(int p, double& d) {
    SCRATCH2 = rt::Mid(SCRATCH2, p + 1);
    d = rt::Val(SCRATCH2);
    if (std::fabs(d) >= 5) d = d / MPERNM;
}

void BLDRSINS() {
    try {
        build();
    } catch (const Reported&) {
        // One box names the file; a second, bare one would say nothing more.
        rt::CloseAllUnchecked();
        ERRFLAG = -1;
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        FILEERR(e, kErrorTitle);
        ERRFLAG = -1;
    }
}

}  // namespace velnor
