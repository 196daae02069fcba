#pragma once
// Plane navigation: one minute of latitude is one NM, one minute of longitude
// is the Long/Lat ratio of NM, both scaled by the event's local factors.
// Plane x = longitude minutes x ratio x LONGFACT, y = -latitude minutes x LATFACT.
// A mathematical angle runs counterclockwise from east, a compass bearing
// clockwise from north. Angles are singles and pi is KPI (3.14159): the run
// sheets print these numbers, so the arithmetic stays in float.
#include <cstdint>
#include <string>

namespace velnor {

// Ratio and factor by kind: 0 the ratio in force LLRATIOS(FMTSET(0, 0)),
// 1 LATFACT, 2 ratio x LONGFACT, 3 1 / LATFACT, 4 ratio / LONGFACT, -1 one;
// other kinds 0.
double FNLLFACT(int kind);
// Plane distance: kind 1 sqrt(a^2 + b^2); kind 2 with a x LATFACT and
// b x ratio x LONGFACT (a latitude, b longitude difference in minutes);
// kind 3 with a x LONGFACT and b x LATFACT; other kinds 0.
double FNDIST(int kind, double a, double b);
// 9-character label of the ratio method in force: the user ratio, the
// mid-course cosine, or "Cos(Lat2)".
std::string FNLLRLBL();

// 360 taken off (or added, keeping the sign) while the magnitude is 360 or more.
float FNMOD360(float angle);
// 360 added while the angle is negative.
float FNPOS360(float angle);
// Above 180 in magnitude, moved 180 towards zero: a line without sense.
float FNFOLD180(float angle);
// A line's direction in -90..90.
float FNAXIS90(float angle);
// c = FNMOD360(angle); mode -1: FNMOD360(450 - c) (mathematical angle and
// compass bearing into each other); 0: FNPOS360(c); 1: FNMOD360(c + MAGDEV);
// other modes c. With flag non-zero a result of 359.999 or more becomes 0.
float FNANGCNV(int mode, int flag, float angle);
// Compass bearing of a mathematical angle with the variation taken off.
float FNANGVAR(float angle);
// Bearing in 0..360 rounded to half a degree; 359.999 or more becomes 0.
float FNBRGRND(float bearing);
// -1 when the bearing's magnitude lies strictly within tol of 90 or 270.
int FNNEAREW(float bearing, float tol);
// The active vessel's compass deviation (degrees) for a heading, linear
// between the card points at north, east, south and west (VDEVCARD, tenths).
// The heading is taken into 0..360 first, so 360 and the negative headings
// of a bow/starboard card interpolate between their own card points.
float FNDEVN(float heading);

// Mathematical angle of the vector (dx, dy): 0 for the null vector, else in
// -90..270 degrees (a vertical vector is atan(+-1e6), just short of +-90).
void VECANG(float dx, float dy, float& radians, float& degrees);

// Outcome of INTERSEC. The caller must look at it: only Found gives a point.
enum class [[nodiscard]] IntersecResult {
    Found,     // x and y hold the intersection
    Parallel,  // parallel or coincident lines: no single point; x and y untouched
    Failed,    // arithmetic failure, already shown as "ERROR - Intersection Points"
};
// Intersection of the line through (x1, y1) at mathematical angle a1 (degrees)
// and the line through (x2, y2) at a2. A line within HALFCENT of 90 or 270 is
// vertical; two lines whose slopes differ by less than 0.0005, or two vertical
// lines, are parallel and give Parallel, which the caller reports as its own
// "ERROR - " message. On Failed the outputs keep what was stored before the
// failure.
IntersecResult INTERSEC(float x1, float y1, float a1, float x2, float y2, float a2, float& x, float& y);

// Abeam or transit line of compass heading h: the line 90 degrees plus the
// offset r clockwise of the heading's plane angle (side 0 or less, right-hand)
// or counterclockwise (side positive, left-hand). m gets the raw angle, r the
// angle rounded to 0.1 and taken into 0..360.
void ABMBRG(float heading, double side, float& r, float& m);

// Distance and direction from point B to point A and the split of the distance
// along and across the leg in process (kinds 1-4: LEGHDG) or the current arc
// (kinds 5-6). Kinds: 1 T/Pnt i from T/Pnt j, 2 T/Pnt i from W/Pnt j,
// 3 W/Pnt i from T/Pnt j, 4 W/Pnt i from W/Pnt j, 5 T/Pnt j from the arc
// centre, 6 W/Pnt i from the arc centre. W/Pnts use their chart position when
// chart is non-zero. Distances are NM x DISTSCALE. Leaves LLRATIOS(2) equal to
// LLRATIOS(1).
void PTOFFSET(int kind, int chart, int i, int j, float& radians, float& degrees, int32_t& along,
              int32_t& across, int32_t& distance);
// PTOFFSET on positions already read as the points' texts give them: A, and B
// for kinds 1-4 (kinds 5 and 6 take the arc centre).
void PTOFFSETAT(int kind, float aLat, float aLon, float bLat, float bLon, float& radians, float& degrees,
                int32_t& along, int32_t& across, int32_t& distance);

}  // namespace velnor
