/*
 * Finds what can be sighted along one leg of a course, waypoints abeam or at set angles and pairs
 * of marks in transit, and appends each as text with its position, offset and record to a
 * Candidates list. SightingTables::Read parses the waypoint table, the item list and the transit
 * designations once, and must run again when any of them changes. For each leg ADDABEAMS must run
 * before ADDTRANSITS, because it leaves the signed offset of each transit mark in LEGLNG, which
 * ADDTRANSITS reads. Ranges are compared in distance units (NM times DISTSCALE), while crossings
 * are worked out on a flat plane and turned back to latitude and longitude.
 */
#include "runsheet/sightings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/navigation.h"
#include "core/text.h"
#include "course/instructions.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/checkpoints.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

// Shared limit for the marks of a transit designation and the "^" items of a waypoint. Reading
// just flags the eighth; error 9 is raised on a leg that uses the row.
constexpr int kMaxItems = 7;

float toUnits(double nm) { return static_cast<float>(nm) * DISTSCALE; }

// Plane point of a lat/long pair in minutes (x east, y north).
struct PlanePt {
    float x = 0, y = 0;
};

// planeLat and planeLon undo this, and LegReach repeats it with the factors kept in fields, so the
// 1000 and the factors must stay the same in all of them.
PlanePt toPlane(float lat, float lon) {
    return {static_cast<float>(lon * FNLLFACT(2)), static_cast<float>(1000.0 - lat * FNLLFACT(1))};
}

float planeLat(float y) { return static_cast<float>((1000.0 - y) / FNLLFACT(1)); }
float planeLon(float x) { return static_cast<float>(x / FNLLFACT(2)); }

// Builds the first half of a candidate's record, the mark's position from the table's text;
// crossing adds the computed point in the same latitude, longitude order.
std::string rj7(const std::string& s) { return FNRJUST(rt::Trim(s), 7); }

std::string crossing(float lat, float lon) { return FMTNUM(lat, 3, 7) + FMTNUM(lon, 3, 7); }

// Column of the latitude; the longitude is in the next one, so the pairs are columns 5 and 6 for
// the chart and 2 and 3 otherwise.
int markCol(bool chart) { return chart ? 5 : 2; }

// The first row of each designation of the W/Pnt table.
std::unordered_map<std::string, int> rowsByDesignation() {
    std::unordered_map<std::string, int> rows;
    // Counting down lets a lower row overwrite a higher one, so of duplicate designations the
    // first row wins.
    for (int r = TBLCNT; r >= 1; --r) rows[WPTABLE(r, 0)] = r;
    return rows;
}

// 0 stands for "not in the table". Callers must test for it, since row 0 of WPTABLE exists as a
// scratch row that ADDTRANSITS fills.
int rowOf(const std::unordered_map<std::string, int>& rows, const std::string& desig) {
    const auto it = rows.find(desig);
    return it == rows.end() ? 0 : it->second;
}

// Transit marks of a designation: positions of "/" or "\" (1-based), at most 7.
struct Mark {
    int pos = 0;
    char letter = 0;
    bool param = false;
};

// More than 7 marks set `overflow` (the caller raises 9 where the marks are used).
std::vector<Mark> marksOf(const std::string& d, bool& overflow) {
    std::vector<Mark> marks;
    for (int p = 1; p <= rt::Len(d); ++p) {
        const char c = d[static_cast<size_t>(p - 1)];
        if (c != '/' && c != '\\') continue;
        if (static_cast<int>(marks.size()) == kMaxItems) {
            overflow = true;
            break;
        }
        Mark m;
        m.pos = p;
        // The letter follows the mark and its number follows the letter: "/A3" gives letter A with
        // a parameter, "/A0" gives letter A without one. A mark at the very end gets a blank as
        // its letter.
        m.letter = p < rt::Len(d) ? d[static_cast<size_t>(p)] : ' ';
        m.param = rt::Val(rt::Mid(d, p + 2)) != 0;
        marks.push_back(m);
    }
    return marks;
}

// 1-based number of the last mark with a parameter, or 0. Marks up to it make the designation a
// front mark; marks after it offer it as a partner to others.
int lastParam(const std::vector<Mark>& marks) {
    int last = 0;
    for (size_t k = 0; k < marks.size(); ++k)
        if (marks[k].param) last = static_cast<int>(k) + 1;
    return last;
}

// Brace value of a transit item in units: 0 without "{" or "}".
float braceValue(const std::string& item) {
    // The sign tells the kind of limit on the distance between the two marks: "{3" gives minus 3
    // NM in units, at most 3 NM apart, and "}3" gives plus 3 NM, at least 3 NM apart. Without a
    // positive number TRRANGE is used.
    const int p = FNFIRSTCH(1, item, "{}");
    if (p == 0) return 0;
    float v = TRRANGE;
    const float n = static_cast<float>(rt::Val(rt::Mid(item, p + 1)));
    if (n > 0) v = n;
    return toUnits(item[static_cast<size_t>(p - 1)] == '{' ? -v : v);
}

// Two plane directions within 5 degrees of each other as lines.
bool nearlyParallel(float a, float b) {
    const float x = FNAXIS90(a), y = FNAXIS90(b);
    // Values of the same sign compare directly. With opposite signs the gap goes through 0 or
    // round through 90: -2 and 2 add up to 4, and 88 and -89 add up to 177, which is 3 degrees
    // apart, so both pairs count as parallel.
    if (x == 0 || y == 0 || (x > 0) == (y > 0)) return std::fabs(x - y) < 5.0f;
    const float h = std::fabs(x) + std::fabs(y);
    return h < 5.0f || h > 175.0f;
}

// The descriptions of a transit's marks, cut to their common part before "_".
void transitNames(std::string& front, std::string& rear) {
    // PIER_N and PIER_S both become PIER, and ADDTRANSITS then prints the name once. Both names
    // stay whole when one lacks "_" or the parts before it differ.
    const int pf = rt::InStr(front, "_"), pr = rt::InStr(rear, "_");
    if (pf == 0 || pr == 0) return;
    const std::string f = rt::Left(front, pf - 1), r = rt::Left(rear, pr - 1);
    if (f != r) return;
    front = f;
    rear = r;
}

// The straight leg in units of the plane, to tell cheaply which waypoints lie
// clearly further from it than a given range (with room for rounding).
class LegReach {
public:
    explicit LegReach(const LegFacts& leg) {
        // The leg runs from row i - 1 to row i of CRSGRID, so leg.i must be at least 1.
        const float lat0 = static_cast<float>(rt::Val(CRSGRID(leg.i - 1, 1)));
        const float lon0 = static_cast<float>(rt::Val(CRSGRID(leg.i - 1, 2)));
        const float lat1 = static_cast<float>(rt::Val(CRSGRID(leg.i, 1)));
        const float lon1 = static_cast<float>(rt::Val(CRSGRID(leg.i, 2)));
        fx = FNLLFACT(2);
        fy = FNLLFACT(1);
        p0 = {static_cast<float>(lon0 * fx), static_cast<float>(1000.0 - lat0 * fy)};
        const PlanePt p1 = {static_cast<float>(lon1 * fx), static_cast<float>(1000.0 - lat1 * fy)};
        dx = p1.x - p0.x;
        dy = p1.y - p0.y;
        len2 = dx * dx + dy * dy;
        lowX = std::min(p0.x, p1.x);
        highX = std::max(p0.x, p1.x);
        lowY = std::min(p0.y, p1.y);
        highY = std::max(p0.y, p1.y);
        // Plane distances times DISTSCALE are units, so this turns units back into plane lengths.
        // At 0 the box test and the longitude band are switched off and the distance alone
        // decides.
        perUnit = DISTSCALE > 0 ? 1.0 / DISTSCALE : 0;
    }
    bool Beyond(float lat, float lon, float range) const {
        const PlanePt q = {static_cast<float>(lon * fx), static_cast<float>(1000.0 - lat * fy)};
        // Most waypoints lie far outside the leg's box widened by the reach (and
        // a quarter more for rounding): they are beyond without the distance.
        if (perUnit > 0) {
            // The margin must exceed the one in the distance test below, or the box would reject
            // waypoints that test keeps. With DISTSCALE 100 and range 1000 it is 1060 / 100 * 1.25
            // + 0.001 = 13.251 plane units, against 10.6 below.
            const double m = (range * 1.01 + 50) * perUnit * 1.25 + 1e-3;
            if (q.x < lowX - m || q.x > highX + m || q.y < lowY - m || q.y > highY + m) return true;
        }
        // Share of the leg at the point nearest to the waypoint. Clamping measures waypoints past
        // either end from that end, and a leg without length counts as its start point.
        double t = len2 > 0 ? ((q.x - p0.x) * dx + (q.y - p0.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = q.x - (p0.x + t * dx), ey = q.y - (p0.y + t * dy);
        const double units = std::sqrt(ex * ex + ey * ey) * DISTSCALE;
        // The extra 1 percent and 50 units make doubtful waypoints count as within reach. Callers
        // drop a waypoint on a true result without looking further, while a false one still gets
        // the exact test.
        return units > range * 1.01 + 50;
    }
    // The band of longitude outside which every waypoint is Beyond() a range
    // of up to `range` by the box alone (widened for rounding); false when the
    // plane gives none.
    bool LonBand(float range, double& lo, double& hi) const {
        // The limits are divided by fx below: 0 would give no band and a negative factor would
        // swap its ends.
        if (perUnit <= 0 || !(fx > 0)) return false;
        const double m = (range * 1.01 + 50) * perUnit * 1.25 + 1e-3;
        // Beyond works with coordinates rounded to float, and that error grows with their size, so
        // the slack grows with them too. A band narrower than the box would lose waypoints.
        const double slack = 1e-5 * (std::fabs(lowX) + std::fabs(highX) + m + 1);
        lo = (lowX - m - slack) / fx;
        hi = (highX + m + slack) / fx;
        return true;
    }

private:
    PlanePt p0;
    double fx = 1, fy = 1, dx = 0, dy = 0, len2 = 0;
    double lowX = 0, highX = 0, lowY = 0, highY = 0, perUnit = 0;
};

// The transit designations of TBLTRAN with their leading marks, items and
// partners: a designation does not change from leg to leg.
void readTransits(std::vector<TransitDesignation>& transits) {
    const auto rows = rowsByDesignation();
    transits.assign(static_cast<size_t>(TRCNT), TransitDesignation{});
    for (int x = 1; x <= TRCNT; ++x) {
        TransitDesignation& t = transits[static_cast<size_t>(x - 1)];
        // TBLTRAN is one string of fixed fields: number 3 starts at 2 * DESIGW + 1. The field is
        // looked up with its padding, so it must match the table's designation to the last blank.
        const std::string d = rt::Mid(TBLTRAN, (x - 1) * DESIGW + 1, DESIGW);
        t.dollar = rt::InStr(d, "$") > 0;
        const std::vector<Mark> marks = marksOf(d, t.tooManyMarks);
        const int last = lastParam(marks);
        t.row = rowOf(rows, d);
        for (int m = 1; m <= last; ++m) {
            const Mark& mk = marks[static_cast<size_t>(m - 1)];
            std::string item;
            // A mark with its own parameter uses the text up to the next mark; one without borrows
            // that of the last parameterised mark. In "/A2/B3" A has "2" and B has "3", while in
            // "/A/B3" both have "3".
            if (mk.param && m != last) {
                const int next = marks[static_cast<size_t>(m)].pos;
                item = rt::Mid(d, mk.pos + 2, next - mk.pos - 2);
            } else {
                item = rt::Mid(d, marks[static_cast<size_t>(last - 1)].pos + 2);
                const int cut = FNFIRSTCH(1, item, "^@$");
                if (cut > 0) item = rt::Left(item, cut - 1);
            }
            TransitLead lead;
            lead.range = ITEMRANGE(item);
            lead.brace = braceValue(item);
            // Every "/" or "\" with the same letter in the transit designations names a
            // partner, when that mark comes after all of the partner's parameterised ones.
            for (int y = 1; y <= TRCNT; ++y) {
                const std::string pd = rt::Mid(TBLTRAN, (y - 1) * DESIGW + 1, DESIGW);
                bool overflow = false;
                const std::vector<Mark> pmarks = marksOf(pd, overflow);
                const int plast = lastParam(pmarks);
                for (size_t q = 0; q < pmarks.size(); ++q) {
                    if (pmarks[q].letter != mk.letter || static_cast<int>(q) + 1 <= plast) continue;
                    TransitPartner partner;
                    partner.row = rowOf(rows, pd);
                    // The loop over partners also meets the designation itself, which the row test
                    // drops along with partners that are not in the table.
                    if (partner.row == 0 || partner.row == t.row) continue;
                    // The character after the partner's letter limits the direction of the sight
                    // line: "]" is 1, ";" 2, "[" 3 and ":" 4, and anything else is 0 for no limit.
                    partner.quad = rt::InStr("];[:", rt::Mid(pd, pmarks[q].pos + 2, 1));
                    // Past the end of the text the search string is empty, which a search may
                    // report as found at 1, so the limit is taken away here.
                    if (pmarks[q].pos + 2 > rt::Len(pd)) partner.quad = 0;
                    lead.partners.push_back(partner);
                }
            }
            t.leads.push_back(lead);
        }
    }
}

}  // namespace

// Old entries stay in the arrays until Add overwrites them, so readers must go by count.
void Candidates::Clear() { count = 0; }

void Candidates::Add(int32_t position, int32_t offset, const std::string& text, bool isMinor, bool isForced,
                     const std::string& rec) {
    const int k = count + 1;
    minor(k) = isMinor ? -1 : 0;  // the 65th candidate raises 9 here
    forced(k) = isForced ? -1 : 0;
    record(k) = rec;
    LINES(k) = text;
    LINEIDX(k) = k;
    LINELNG(k) = position;
    RSLNG(k) = offset;
    // Raised last, so a candidate that fails with error 9 above is not counted.
    count = k;
}

std::string FNOFFTXT(float offset, const std::string& text) {
    // Units become NM and then metres: with DISTSCALE 100 an offset of -200 is 2 NM, or 3704
    // metres, on the "p" side. An offset of 0 also counts as "p".
    const float metres = std::fabs(offset) / DISTSCALE * MPERNM;
    const bool wide = metres > K5;
    return std::string(wide ? "{" : "<") + FMTNUMT(metres, 0, 6) + (offset <= 0 ? "p" : "s") + text +
           (wide ? "}" : ">");
}

std::string FNMTRSFX(float bearing, float offset) {
    // MINOFF50 is a threshold in units on either side of the course; 0 or less turns the suffix
    // off altogether.
    if (MINOFF50 > 0 && std::fabs(offset) >= static_cast<float>(MINOFF50)) return "/" + FMTNUMT(bearing, 0, 3) + "M";
    return "";
}

// Reads one range in NM: "5" is 0 to 5, "2-5" is 2 to 5, and "-2" is 2 to 3. Both ends are rounded
// to whole units. A range whose start is not below its end matches no abeam.
SightRange ITEMRANGE(const std::string& item) {
    const float a = static_cast<float>(rt::Val(item));
    const int dash = rt::InStr(item, "-");
    // The text is read from the dash itself, so the second number comes out negative; the cases
    // below tell the forms apart by that sign. In "-2" both reads give -2.
    const float b = dash > 0 ? static_cast<float>(rt::Val(rt::Mid(item, dash))) : 0.0f;
    float from = a, to = b;
    if (b == 0 && a > 0) {
        from = 0;
        to = a;
    } else if (a > 0 && b < 0) {
        to = -b;
    } else if (a == b && a < 0) {
        from = -a;
        to = 3;
    }
    SightRange r;
    r.from = rt::CLng(toUnits(from));
    r.to = rt::CLng(toUnits(to));
    return r;
}

void SightingTables::Read() {
    wp.assign(static_cast<size_t>(TBLCNT), WaypointNotation{});
    // The list's items apart: a stage separator and the character after it part them as a blank does.
    std::string items = PSABLIST;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == '/' || items[i] == '\\') {
            items[i] = ' ';
            // Skipping the character after the separator keeps it from being taken for a separator
            // itself, as in "//".
            if (i + 1 < items.size()) items[++i] = ' ';
        }
    for (int r = 1; r <= TBLCNT; ++r) {
        WaypointNotation& w = wp[static_cast<size_t>(r - 1)];
        const std::string& d = WPTABLE(r, 0);
        std::string desc = WPTABLE(r, 1);
        w.rawDescription = rt::Trim(desc);
        w.description = FNNOCMT(desc, 0);
        // A "\" bars the waypoint from ordinary abeams. It still counts as a transit mark, so that
        // ADDABEAMS works out its offset for ADDTRANSITS.
        w.noAbeam = rt::InStr(d, "\\") > 0;
        w.transit = w.noAbeam || rt::InStr(d, "/") > 0;
        for (int k = 0; k < 2; ++k) {
            w.lat[k] = static_cast<float>(rt::Val(WPTABLE(r, markCol(k != 0))));
            w.lon[k] = static_cast<float>(rt::Val(WPTABLE(r, markCol(k != 0) + 1)));
        }
        w.dollar = rt::InStr(d, "$") > 0;
        w.at = rt::InStr(d, "@") > 0;

        // The first item of the list that names the waypoint, by its
        // designation or by its number alone, before the "." of a leg.
        const std::string bare = rt::Trim(FNCUTMARK(d, 1));
        for (size_t at = 0; !bare.empty() && at < items.size();) {
            const size_t end = std::min(items.find(' ', at), items.size());
            std::string item = items.substr(at, end - at);
            at = end + 1;
            const bool dashed = !item.empty() && item[0] == '-';
            if (dashed) item.erase(0, 1);
            const int dot = rt::InStr(item, ".");
            if (!FNCODENAMES(dot > 0 ? rt::Left(item, dot - 1) : item, bare)) continue;
            const double leg = dot > 0 ? rt::Val(rt::Mid(item, dot + 1)) : -1;
            // For "-12.3" the code is 12, the leg 3 and both sides are wanted; ADDABEAMS then
            // applies it on the leg with i = 4. twoSided has an effect just together with such a
            // leg.
            if (dot > 0 && leg < DISTSCALE && leg >= 0) w.offsetLeg = static_cast<int>(leg);
            w.twoSided = dashed;
            break;
        }

        for (int q = rt::InStr(d, "^"); q > 0;) {
            const int next = rt::InStr(q + 1, d, "^");
            const std::string item = next > 0 ? rt::Mid(d, q + 1, next - q - 1) : rt::Mid(d, q + 1);
            if (static_cast<int>(w.items.size()) == kMaxItems) {
                w.tooManyItems = true;
                break;
            }
            SightRange range = ITEMRANGE(item);
            // The code's order is ">", "=", "<", "+" (east, south, west, north).
            const char order[4] = {'>', '=', '<', '+'};
            for (int m = 0; m < 4; ++m) {
                const int at = rt::InStr(item, std::string(1, order[m]));
                if (at == 0) continue;
                // Each range has one place per direction, and ADDABEAMS finds the direction again
                // from the place modulo 4, so the order and the width of four must hold. "!"
                // stores '2', which turns the quadrant on by 45 degrees.
                range.marks[static_cast<size_t>(m)] = rt::Mid(item, at + 1, 1) == "!" ? '2' : '1';
            }
            w.items.push_back(range);
            q = next;
        }
    }
    reach.assign(wp.size(), WaypointReach{});
    for (size_t k = 0; k < wp.size(); ++k) {
        const WaypointNotation& w = wp[k];
        WaypointReach& q = reach[k];
        for (int c = 0; c < 2; ++c) {
            q.lat[c] = w.lat[c];
            q.lon[c] = w.lon[c];
        }
        for (const SightRange& g : w.items) q.widestItem = std::max(q.widestItem, g.to);
        // Plain rows may be skipped on distance alone. Transit marks need their offset stored,
        // offset items have a reach of their own and rows with too many items must still raise
        // their error, so these go to otherRows.
        q.plain = !w.transit && !w.noAbeam && w.offsetLeg < 0 && !w.tooManyItems;
        q.hasItems = !w.items.empty();
        q.dollar = w.dollar;
    }
    otherRows.clear();
    widestPlainItem = 0;
    for (int c = 0; c < 2; ++c) plainByLon[c].clear();
    for (size_t k = 0; k < reach.size(); ++k) {
        const WaypointReach& q = reach[k];
        const int r = static_cast<int>(k) + 1;
        if (!q.plain) {
            // Filled in rising row order, which the merge in ADDABEAMS relies on.
            otherRows.push_back(r);
            continue;
        }
        widestPlainItem = std::max(widestPlainItem, q.widestItem);
        for (int c = 0; c < 2; ++c) plainByLon[c].emplace_back(q.lon[c], r);
    }
    // Sorted by longitude so that a leg can cut out its band by binary search.
    for (int c = 0; c < 2; ++c) std::sort(plainByLon[c].begin(), plainByLon[c].end());
    readTransits(transits);
}

// Takes each row's offset from the leg, matches it with the ranges that apply and adds a candidate
// for each angle that falls within the leg. Check point mode takes its rows from cps, an arc uses
// a reach based on its radius, and a straight leg uses the waypoint's own ranges or ABMRANGE.
void ADDABEAMS(const LegFacts& leg, const BuildFlags& flags, const SightingTables& tables, Candidates& cands,
               CheckPoints* cps) {
    const int col = markCol(flags.chart);
    const float legPos = FNPOS360(leg.angleDeg);
    const bool cp = CPFLAG != 0;
    const LegReach reach(leg);
    // The T/Pnt the leg starts from, read once for every waypoint.
    const float fromLat = static_cast<float>(rt::Val(CRSGRID(leg.i - 1, 1)));
    const float fromLon = static_cast<float>(rt::Val(CRSGRID(leg.i - 1, 2)));
    // A waypoint's ranges are its own items, or one range up to a reach: that
    // one is kept here, so that no row builds a table of ranges of its own.
    SightRange one;
    const int chart = flags.chart ? 1 : 0;
    const bool dollarsOut = flags.swA || flags.swB;
    // The rows this leg looks at, in order: on a straight leg the plain
    // waypoints outside its band of longitude are out of reach of any range.
    std::vector<int> rows;
    double lonLo = 0, lonHi = 0;
    // The band must cover the widest range of any plain row, those without items included, since a
    // row outside it is not looked at again.
    const int32_t widestAll = std::max(tables.widestPlainItem, std::max<int32_t>(0, ABMRANGE));
    // LegReach knows just the straight line between the end points, so arcs scan the whole table,
    // as does check point mode.
    if (!cp && !leg.arc && static_cast<int>(tables.reach.size()) == TBLCNT &&
        reach.LonBand(static_cast<float>(widestAll), lonLo, lonHi)) {
        const auto& byLon = tables.plainByLon[chart];
        const auto from = std::lower_bound(byLon.begin(), byLon.end(), lonLo,
                                           [](const std::pair<float, int>& e, double v) { return e.first < v; });
        const auto to = std::upper_bound(byLon.begin(), byLon.end(), lonHi,
                                         [](double v, const std::pair<float, int>& e) { return v < e.first; });
        std::vector<int> near;
        for (auto it = from; it < to; ++it) near.push_back(it->second);
        // The band comes in order of longitude. Sorting by row and merging brings back table
        // order, so candidates are added in the same order as by a full scan.
        std::sort(near.begin(), near.end());
        rows.reserve(near.size() + tables.otherRows.size());
        std::merge(near.begin(), near.end(), tables.otherRows.begin(), tables.otherRows.end(), std::back_inserter(rows));
    } else {
        rows.resize(static_cast<size_t>(std::max(TBLCNT, 0)));
        for (int r = 1; r <= TBLCNT; ++r) rows[static_cast<size_t>(r - 1)] = r;
    }
    for (const int r : rows) {
        // The common case of a waypoint out of reach of a straight leg, told
        // from its small record alone as the full rules below would tell it.
        if (!cp && !leg.arc) {
            const WaypointReach& q = tables.reach[static_cast<size_t>(r - 1)];
            const int32_t widest = q.hasItems ? q.widestItem : std::max<int32_t>(0, ABMRANGE);
            if (q.plain && ((q.dollar && dollarsOut) ||
                            reach.Beyond(q.lat[chart], q.lon[chart], static_cast<float>(widest))))
                continue;
        }
        const WaypointNotation& w = tables.wp[static_cast<size_t>(r - 1)];
        // The list counts legs one lower than leg.i, so an item for leg 3 applies when leg.i is 4,
        // and then just on a straight leg with prestart set.
        const bool offsetItem = w.offsetLeg >= 0 && w.offsetLeg + 1 == leg.i && !leg.arc && flags.prestart;
        const bool force = w.at || offsetItem;
        const int cpNo = cp && cps != nullptr ? cps->Find(r, leg.i - 1) : 0;
        const bool eligible = cp ? cpNo > 0 : !w.noAbeam && !(w.dollar && (flags.swA || flags.swB));

        // An end left at 0 makes an empty range, since the test below wants the start to be less
        // than the end; this is how an arc of very small radius gets no sightings.
        one.to = 0;
        const SightRange* ranges = &one;
        int nranges = 1;
        if (cp) {
            one.to = rt::CLng(toUnits(CPK10));
        } else if (leg.arc) {
            one.to = ARCREC(3) > CPK03 ? rt::CLng(toUnits(CPK25 * ARCREC(3))) : 0;
        } else if (offsetItem) {
            one.to = rt::CLng(toUnits(CPK10));
        } else if (eligible) {
            one.to = ABMRANGE;
            if (w.tooManyItems) rt::Raise(9);
            if (!w.items.empty()) {
                ranges = w.items.data();
                nranges = static_cast<int>(w.items.size());
            }
        }
        const float markLat = w.lat[flags.chart ? 1 : 0], markLon = w.lon[flags.chart ? 1 : 0];

        // Only the transit marks' offsets are read again (by the transit rules), so a
        // waypoint that no range of its own can reach from this leg is passed by.
        if (!cp && !w.transit && !leg.arc && !offsetItem) {
            if (!eligible) continue;
            int32_t widest = 0;
            for (int j = 0; j < nranges; ++j) widest = std::max(widest, ranges[j].to);
            if (reach.Beyond(markLat, markLon, static_cast<float>(widest))) continue;
        }

        float rad = 0, deg = 0;
        int32_t a = 0, c = 0, dist = 0;
        PTOFFSETAT(leg.arc ? 6 : 3, markLat, markLon, fromLat, fromLon, rad, deg, a, c, dist);
        // Stored before the eligibility test on purpose: a "\" waypoint gets no abeam, but
        // ADDTRANSITS needs its signed offset for this leg.
        LEGLNG(r) = c;
        if (!eligible) continue;
        if (cpNo > 0 && cps->Missing(r)) continue;

        const float absC = static_cast<float>(std::abs(c));
        const int kFrom = offsetItem ? -ABMOPT : 0;
        const int kTo = offsetItem && w.twoSided ? ABMOPT : 0;
        // An offset item runs from -ABMOPT up to the abeam, or on to +ABMOPT when two-sided: with
        // ABMOPT 40 and K10 20 that is -40, -20, 0 and then 20, 40. K10 must divide ABMOPT, or the
        // abeam itself at 0 is missed. Other waypoints get 0 alone.
        for (int k = kFrom; k <= kTo; k += K10) {
            // Moves the point along the leg by the tangent of the angle: at 200 units off, k = -45
            // comes 200 units before the abeam and k = 45 as far after it.
            const int32_t along = rt::CLng(static_cast<float>(a) +
                                           absC * static_cast<float>(std::tan(static_cast<double>(k) / RADDEG)));
            bool holds = false;
            std::string code;
            for (int j = 0; j < nranges; ++j) {
                const SightRange& g = ranges[j];
                if (g.from <= absC && absC <= g.to && g.from < g.to) {
                    holds = true;
                    // Ranges may overlap, so the directions of each range that holds are joined
                    // and one fitting direction is enough.
                    code += g.marks;
                }
            }
            // Check points may lie up to 5 units outside either end of the leg, so that rounding
            // does not lose one at a turning point.
            const int32_t lo = cp ? -5 : 0, hi = leg.length + (cp ? 5 : 0);
            if (!holds || along < lo || along > hi) continue;

            float bearing = 0;
            if (!leg.arc) {
                float m = 0;
                bearing = static_cast<float>(k);
                ABMBRG(legPos, c, bearing, m);
                // Without direction marks every bearing is accepted.
                if (FNBLANK(code) == 0) {
                    const float q = static_cast<float>(
                        rt::Val(rt::Format(FNANGCNV(0, 0, bearing - 45.0f + MAGDEV), 3)));
                    bool inQuad = false;
                    for (size_t x = 0; x < code.size() && !inQuad; ++x) {
                        if (code[x] == ' ') continue;
                        // q is already turned back by 45 degrees, so the first place covers 0 to
                        // 90 in q. A '2' in the second place covers 135 to 225. Both ends are
                        // included.
                        const float base = static_cast<float>((x % 4) * 90) + (code[x] == '2' ? 45.0f : 0.0f);
                        inQuad = base <= q && q <= base + 90.0f;
                    }
                    if (!inQuad) continue;
                }
            }

            std::string text = k != 0 ? "." : "*";
            text += k == 0 ? "Abeam" : "OF" + FNSIGN(k) + FNSTR2(k);
            text += " " + (cp ? w.rawDescription : w.description);
            if (!leg.arc) text += FNMTRSFX(bearing, static_cast<float>(c));
            if (k == 0) text += FNOFFTXT(static_cast<float>(c), "");

            // Where the sighting line meets the course (on an arc, its tangent nearest the mark).
            PlanePt base;
            float courseDir = leg.angleDeg;
            if (leg.arc) {
                const PlanePt centre = toPlane(ARCREC(2), ARCREC(1));
                // rad is the angle from the centre to the waypoint, so this is the point of the
                // circle on that line; the course there is the tangent, a quarter turn to the side
                // ARCREC(0) tells.
                base = {centre.x + ARCREC(3) * static_cast<float>(std::cos(rad)),
                        centre.y + ARCREC(3) * static_cast<float>(std::sin(rad))};
                courseDir = FNMOD360(deg + (ARCREC(0) == 0 ? 90.0f : -90.0f));
                if (courseDir < 0) courseDir += 360.0f;
                LEGHDG = static_cast<float>(courseDir / RADDEG);
            } else {
                base = toPlane(static_cast<float>(rt::Val(CRSGRID(leg.i - 1, 1))),
                               static_cast<float>(rt::Val(CRSGRID(leg.i - 1, 2))));
            }
            const PlanePt mark = toPlane(markLat, markLon);
            // The sight line is square to the course, turned by k. The sign depends on the side
            // the mark is on, so that a positive k means a later point on both sides.
            float sightDir = courseDir + 90.0f + (c < 1 ? static_cast<float>(k) : static_cast<float>(-k));
            sightDir = FNMOD360(sightDir);
            // The result of the intersection is not tested, so x and y start at the mark and have
            // a value either way.
            float x = mark.x, y = mark.y;
            (void)INTERSEC(base.x, base.y, courseDir, mark.x, mark.y, sightDir, x, y);
            const std::string rec = rj7(WPTABLE(r, col)) + rj7(WPTABLE(r, col + 1)) + crossing(planeLat(y), planeLon(x));
            // The side is dropped from the offset here, as the text already carries it. Just the
            // abeam itself can be minor or forced; the angled sightings before and after it are
            // neither.
            cands.Add(along, std::abs(c), text, k == 0 && w.dollar, k == 0 && force, rec);
            // Called directly after Add, while the new sighting is the last candidate in cands.
            if (cpNo > 0) cps->AddSighting(cands, cpNo, r, leg.arc ? FNBRGRND(90.0f - courseDir - MAGDEV) : leg.bearing, c);
        }
    }
}

// Takes each front mark with each of its partners as the rear mark, finds where the line through
// both crosses the leg and drops the pair at the first rule it breaks. The offsets in LEGLNG must
// come from ADDABEAMS for this same leg.
void ADDTRANSITS(const LegFacts& leg, const BuildFlags& flags, const SightingTables& tables, Candidates& cands) {
    const int col = markCol(flags.chart);
    const int chart = flags.chart ? -1 : 0;
    const PlanePt start = toPlane(static_cast<float>(rt::Val(CRSGRID(leg.i - 1, 1))),
                                  static_cast<float>(rt::Val(CRSGRID(leg.i - 1, 2))));
    for (const TransitDesignation& t : tables.transits) {
        if (t.dollar && (flags.swA || flags.swC)) continue;
        if (t.tooManyMarks) rt::Raise(9);
        const int f = t.row;
        if (f == 0) continue;
        for (const TransitLead& lead : t.leads) {
            for (const TransitPartner& partner : lead.partners) {
                const int p = partner.row;
                const int32_t dF = std::abs(LEGLNG(f));
                if (dF < lead.range.from || dF > lead.range.to || dF <= CPK14) continue;

                float losRad = 0, losDeg = 0;
                int32_t u1 = 0, u2 = 0, u3 = 0;
                PTOFFSET(4, chart, p, f, losRad, losDeg, u1, u2, u3);
                // A line almost along the leg has no usable crossing: a small error in angle would
                // move it far.
                if (nearlyParallel(leg.angleDeg, losDeg)) continue;

                const float fLat = static_cast<float>(rt::Val(WPTABLE(f, col)));
                const float fLon = static_cast<float>(rt::Val(WPTABLE(f, col + 1)));
                const PlanePt front = toPlane(fLat, fLon);
                float cx = 0, cy = 0;
                if (INTERSEC(start.x, start.y, leg.angleDeg, front.x, front.y, losDeg, cx, cy) !=
                    IntersecResult::Found)
                    continue;
                const float xLat = planeLat(cy), xLon = planeLon(cx);
                // PTOFFSET takes its point from a table row, so the crossing goes into row 0 as
                // text. Columns 2 and 3 are right even for the chart, because the call below
                // passes 0 for it.
                WPTABLE(0, 2) = rt::Str(xLat);
                WPTABLE(0, 3) = rt::Str(xLon);
                float bRad = 0, bDeg = 0;
                int32_t bAlong = 0, bAcross = 0, b = 0;
                PTOFFSET(3, 0, 0, leg.i - 1, bRad, bDeg, bAlong, bAcross, b);
                if (b < 1 || b > leg.length) continue;
                // b has no sign, so a crossing behind the start could pass the length test; its
                // direction from the start must agree with the leg. Above 359 is the same
                // closeness across north, as with 359.5 and 0.3.
                const float dirDiff = std::fabs(FNPOS360(bDeg) - FNPOS360(leg.angleDeg));
                if (!(dirDiff < 1.0f || dirDiff > 359.0f)) continue;

                const int32_t cF = LEGLNG(f), cR = LEGLNG(p);
                // The front mark must be the nearer one and both must be on one side: offsets 300
                // and 900 pass, while 300 and -900 put the course between the marks. This also
                // keeps the distances used below apart.
                if (!(std::abs(cF) < std::abs(cR)) || (cF < 0) != (cR < 0)) continue;

                float cross = std::fabs(FNFOLD180(leg.angleDeg) - FNFOLD180(losDeg));
                if (cross > 180.0f) cross -= 180.0f;
                // The line must cross the leg within TRANGLE of square: with TRANGLE 60, from 30
                // to 150 degrees.
                if (cross < 90.0f - TRANGLE || cross > 90.0f + TRANGLE) continue;

                const float rLat = static_cast<float>(rt::Val(WPTABLE(p, col)));
                const float rLon = static_cast<float>(rt::Val(WPTABLE(p, col + 1)));
                // FNDIST is called with slot 2, which is lent the ratio for the crossing's
                // latitude. It is set back right after the two distances, before a later test can
                // leave the loop.
                LLRATIOS(2) = FNCOSLAT(xLat);
                const float distF = static_cast<float>(FNDIST(2, fLat - xLat, fLon - xLon));
                const float distR = static_cast<float>(FNDIST(2, rLat - xLat, rLon - xLon));
                LLRATIOS(2) = LLRATIOS(1);
                const int32_t sep = rt::CLng((distR - distF) * DISTSCALE);
                // With DISTSCALE 100, "}3" gives 300 and drops marks less than 300 units apart;
                // "{3" gives -300 and drops those further apart.
                if (lead.brace > 0 && static_cast<float>(sep) < lead.brace) continue;
                if (lead.brace < 0 && static_cast<float>(sep) > -lead.brace) continue;

                if (partner.quad > 0) {
                    float beta = FNPOS360(FNMOD360(90.0f - losDeg));
                    // The fourth quadrant is centred on 360 and runs from 315 to 405, so small
                    // bearings move up a turn: 10 becomes 370 and fits. Exactly 45 becomes 405 and
                    // belongs to the fourth, not the first.
                    if (beta <= 45.0f) beta += 360.0f;
                    const float mid = static_cast<float>(partner.quad * 90);
                    if (beta < mid - 45.0f || beta > mid + 45.0f) continue;
                }

                float fRad = 0, fDeg = 0;
                int32_t v1 = 0, v2 = 0, v3 = 0;
                PTOFFSET(3, chart, f, leg.i - 1, fRad, fDeg, v1, v2, v3);
                std::string frontName = rt::Trim(WPTABLE(f, 1)), rearName = rt::Trim(WPTABLE(p, 1));
                transitNames(frontName, rearName);
                const bool same = frontName == rearName;
                std::string text = "*" + KEYWORDS(9);
                text += leg.angleDeg - fDeg > 0 ? ">" : "<";
                text += " " + FNNOCMT(frontName, 0);
                if (!same) text += " +" + FNNOCMT(rearName, 0);
                text += "/" + FMTNUMT(FNANGVAR(losDeg), 1, 5) + "M";
                if (!flags.swA)
                    text += FNOFFTXT(static_cast<float>(cF), "-" + FMTNUMT(distR / (distR - distF), 1, 6) + "x");
                // The record holds the rear mark's position with the crossing, while the offset
                // passed on is the front mark's.
                const std::string rec = rj7(WPTABLE(p, col)) + rj7(WPTABLE(p, col + 1)) + crossing(xLat, xLon);
                cands.Add(b, std::abs(cF), text, false, false, rec);
            }
        }
    }
}

}  // namespace velnor
