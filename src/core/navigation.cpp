/*
 * Does the plane geometry of a course: position texts become points, coordinate differences become
 * scaled distances, and vectors become angles, line crossings and along/across splits. The angle
 * helpers build on each other, with FNMOD360 and FNPOS360 inside FNANGCNV, which the bearing,
 * deviation and offset code calls to normalise. Ratios, local factors, MAGDEV, LEGHDG and ARCREC
 * are shared state read at call time, so the leg heading or arc must be set before an offset is
 * asked for. PTOFFSET fetches positions and PTOFFSETAT computes.
 */
#include "core/navigation.h"

#include <cmath>

#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "rt/error.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

// The old run time raised Overflow where float arithmetic now gives inf or NaN.
float finite(float v) {
    // Raising, not returning, lets the catch in INTERSEC turn the failure into Failed.
    if (!std::isfinite(v)) rt::Raise(6);
    return v;
}

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

struct Point {
    float lat = 0, lon = 0;
};

Point tpnt(int k) {
    return {static_cast<float>(rt::Val(CRSGRID(k, 1))), static_cast<float>(rt::Val(CRSGRID(k, 2)))};
}

Point wpnt(int k, int chart) {
    int c = chart != 0 ? 5 : 2;
    return {static_cast<float>(rt::Val(WPTABLE(k, c))), static_cast<float>(rt::Val(WPTABLE(k, c + 1)))};
}

// The arc centre at the 3 decimals of a T/Pnt text.
Point arcCentre() {
    // ARCREC holds longitude in 1 and latitude in 2, the reverse of Point's order.
    return {static_cast<float>(rt::Val(rt::Format(ARCREC(2), 3))),
            static_cast<float>(rt::Val(rt::Format(ARCREC(1), 3)))};
}

}  // namespace

double FNLLFACT(int kind) {
    double ratio = LLRATIOS(FMTSET(0, 0));
    switch (kind) {
        case -1: return 1;
        case 0: return ratio;
        case 1: return LATFACT;
        case 2: return ratio * LONGFACT;
        case 3: return rt::Div(1.0, LATFACT);
        case 4: return rt::Div(ratio, LONGFACT);
        default: return 0;
    }
}

double FNDIST(int kind, double a, double b) {
    switch (kind) {
        case 1: break;
        case 2:
            a *= LATFACT;
            b *= FNLLFACT(2);
            break;
        case 3:
            a *= LONGFACT;
            b *= LATFACT;
            break;
        default: return 0;
    }
    return std::sqrt(a * a + b * b);
}

std::string FNLLRLBL() {
    switch (FMTSET(0, 0)) {
        case 0:
        case 1: return FMTNUM(LLRATIOS(FMTSET(0, 0)), 6, 9);
        case 2: return "Cos(Lat2)";
        default: return "";
    }
}

// Steps of 360 are exact in float below 2^27, so the remainder equals what
// stepping gives, and a huge angle cannot make it loop for ever.
float FNMOD360(float angle) {
    if (std::fabs(angle) < 360.0f) return angle;
    // Adding 0 turns the -0 that fmod gives for -360 or -720 into plain 0.
    return std::fmod(angle, 360.0f) + 0.0f;
}

float FNPOS360(float angle) {
    if (!(angle < 0)) return angle;
    float r = std::fmod(angle, 360.0f);
    // An exact multiple such as -720 leaves -0, which is not below 0 and gives 0. A tiny negative
    // such as -0.000001 rounds to 360 in float, which the flag of FNANGCNV then clears.
    return r < 0 ? r + 360.0f : 0.0f;
}

float FNFOLD180(float angle) {
    // One step only, so 270 gives 90 but 500 gives 320: callers must pass at most one turn.
    if (std::fabs(angle) > 180.0f) angle -= 180.0f * sign(angle);
    return angle;
}

float FNAXIS90(float angle) {
    float a = FNFOLD180(angle);
    if (std::fabs(a) > 90.0f) a -= 180.0f * sign(a);
    return a;
}

float FNANGCNV(int mode, int flag, float angle) {
    float c = FNMOD360(angle);
    switch (mode) {
        // c lies within one turn either way, so 450 - c stays above 90 and the result is never
        // negative. Compass 0 gives 90, and 90 gives 360, then 0.
        case -1: c = FNMOD360(450.0f - c); break;
        case 0: c = FNPOS360(c); break;
        case 1: c = FNMOD360(c + MAGDEV); break;
        default: break;
    }
    if (flag != 0 && c >= 360.0f - EPS3) c = 0;
    return c;
}

float FNANGVAR(float angle) { return FNANGCNV(0, -1, 90.0f - angle - MAGDEV); }

float FNBRGRND(float bearing) {
    float b = FNRND5(FNANGCNV(0, -1, bearing));
    // Rounding can climb back to a full turn after normalising (359.8 becomes 360), hence a second
    // test.
    return b >= 360.0f - EPS3 ? 0.0f : b;
}

int FNNEAREW(float bearing, float tol) {
    float m = std::fabs(bearing);
    return (std::fabs(m - 90.0f) < tol || std::fabs(m - 270.0f) < tol) ? -1 : 0;
}

float FNDEVN(float heading) {
    float h = FNANGCNV(0, -1, heading);
    int a = rt::CInt(h);
    // The 0.005 keeps a card point in the quarter it ends: a = 90 gives q = 1, 91 gives 2, and 360
    // stays at 4. The clamp covers a = 0.
    int q = static_cast<int>(rt::Int((a - 0.005) / 90.0)) + 1;
    if (q < 1) q = 1;
    float c = static_cast<float>(VDEVCARD(ACTVES, q)) / 10.0f;
    float e = static_cast<float>(VDEVCARD(ACTVES, q == 4 ? 1 : q + 1)) / 10.0f;
    // With h = 135, q is 2 and the weight 45 / 90, halfway between the east and south cards.
    return c + (h - static_cast<float>(90 * q - 90)) * (e - c) / 90.0f;
}

void VECANG(float dx, float dy, float& radians, float& degrees) {
    if (dx == 0 && dy == 0) {
        radians = 0;
    } else if (dx == 0) {
        radians = static_cast<float>(std::atan((dy > 0 ? 1.0 : -1.0) * 1000000.0));
    } else {
        radians = static_cast<float>(std::atan(static_cast<double>(dy / dx)));
    }
    // atan covers only the right half-plane: (-1, -1) gives 45 degrees, and half a turn makes it
    // 225.
    if (dx < 0) radians = radians + KPI;
    degrees = static_cast<float>(radians * RADDEG);
}

IntersecResult INTERSEC(float x1, float y1, float a1, float x2, float y2, float a2, float& x, float& y) {
    try {
        // Verticals are sorted out before any tangent is taken, because the slope and intercept
        // form below cannot hold them.
        bool vertical1 = FNNEAREW(a1, HALFCENT) != 0;
        bool vertical2 = FNNEAREW(a2, HALFCENT) != 0;
        if (vertical1 && vertical2) return IntersecResult::Parallel;
        if (vertical1) {
            float t2 = static_cast<float>(std::tan(a2 / RADDEG));
            x = x1;
            y = finite(y2 + (x1 - x2) * t2);
            return IntersecResult::Found;
        }
        if (vertical2) {
            float t1 = static_cast<float>(std::tan(a1 / RADDEG));
            x = x2;
            y = finite(y1 + (x2 - x1) * t1);
            return IntersecResult::Found;
        }
        float t1 = static_cast<float>(std::tan(a1 / RADDEG));
        float t2 = static_cast<float>(std::tan(a2 / RADDEG));
        float b1 = finite(y1 - x1 * t1);
        float b2 = finite(y2 - x2 * t2);
        // Must precede the division by t1 - t2.
        if (std::fabs(t1 - t2) < HALFCENT / 10.0f) return IntersecResult::Parallel;
        // Lines through (0, 0) at 45 and (4, 0) at 135 have slopes 1 and -1 and intercepts 0 and
        // 4, so x = 4 / 2 = 2 and y = 2.
        x = finite(-(b1 - b2) / (t1 - t2));
        y = finite(t1 * x + b1);
        return IntersecResult::Found;
    } catch (const rt::RtError& e) {
        SHOWMSG(-1, -1, 16, "ERROR - Intersection Points" + CRLF + e.text);
        return IntersecResult::Failed;
    }
}

// r is the offset on entry and the bearing on return. With heading 0, MAGDEV 0, r 10 and side 0, m
// becomes -10 and r 350.
void ABMBRG(float heading, double side, float& r, float& m) {
    float a = 90.0f - heading - MAGDEV;
    if (side <= 0) {
        a = a - (r + 90.0f);
    } else {
        a = a + (r + 90.0f);
    }
    m = a;
    r = FNANGCNV(0, -1, static_cast<float>(rt::Val(rt::Format(a, 1))));
}

void PTOFFSET(int kind, int chart, int i, int j, float& radians, float& degrees, int32_t& along,
              int32_t& across, int32_t& distance) {
    // For kinds 5 and 6 b stays at zero, as PTOFFSETAT puts the arc centre in its place.
    Point a, b;
    switch (kind) {
        case 1: a = tpnt(i), b = tpnt(j); break;
        case 2: a = tpnt(i), b = wpnt(j, chart); break;
        case 3: a = wpnt(i, chart), b = tpnt(j); break;
        case 4: a = wpnt(i, chart), b = wpnt(j, chart); break;
        case 5: a = tpnt(j); break;
        case 6: a = wpnt(i, chart); break;
        default: break;
    }
    PTOFFSETAT(kind, a.lat, a.lon, b.lat, b.lon, radians, degrees, along, across, distance);
}

void PTOFFSETAT(int kind, float aLat, float aLon, float bLat, float bLon, float& radians, float& degrees,
                int32_t& along, int32_t& across, int32_t& distance) {
    // Both factors are read before LLRATIOS(2) is overwritten below, since that entry may be the
    // ratio in force.
    double f2 = FNLLFACT(2);
    double f1 = FNLLFACT(1);
    const Point a{aLat, aLon};
    const Point b = kind == 5 || kind == 6 ? arcCentre() : Point{bLat, bLon};
    float dx = static_cast<float>((a.lon - b.lon) * f2);
    float dy = static_cast<float>(-(a.lat - b.lat) * f1);
    // The leg-end ratio is worked for the points and then given back the
    // mid-course value: callers rely on LLRATIOS(2) = LLRATIOS(1) afterwards.
    LLRATIOS(2) = LLRATIOS(1);
    distance = rt::CLng(FNDIST(1, dy, dx) * DISTSCALE);
    VECANG(dx, dy, radians, degrees);
    if (kind == 5 || kind == 6) {
        float c = static_cast<float>(FNANGCNV(0, -1, degrees) / RADDEG);
        float d = ARCREC(4);
        const double fullTurn = 360.0 / RADDEG;
        bool ccw = ARCREC(0) == 0;
        float sweep = 0;
        // The turn from the arc's start angle d to the point's angle c, taken in the arc's own
        // direction. With d at 10 and c at 350 degrees, it is 340 counterclockwise or -20
        // clockwise; equal angles leave 0.
        if (d < c) {
            sweep = ccw ? c - d : static_cast<float>(c - d - fullTurn);
        } else if (c < d) {
            sweep = ccw ? static_cast<float>(c - d + fullTurn) : c - d;
        }
        along = rt::CLng(std::fabs(sweep * ARCREC(3) * DISTSCALE));
        // Positive outside the arc, negative inside.
        across = rt::CLng(distance - static_cast<double>(ARCREC(3) * DISTSCALE));
    } else {
        // radians may run past half a turn, which cosine and sine absorb. With LEGHDG at a quarter
        // turn and A due east of B at distance 100, along is 0 and across 100, so right of the leg
        // is positive.
        along = rt::CLng(std::cos(static_cast<double>(LEGHDG - radians)) * distance);
        across = rt::CLng(std::sin(static_cast<double>(LEGHDG - radians)) * distance);
    }
}

}  // namespace velnor
