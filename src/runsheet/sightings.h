#pragma once
// Sightings of a leg for the T/Pnt run sheet: table waypoints passing abeam
// (with abeam offsets and "^" range items) and transits of two marks in line.
// Candidates ride on the shared work arrays: LINES (k) the text, LINEIDX (k)
// the candidate number, LINELNG (k) the along-track position and RSLNG (k)
// the offset, both in distance units; flags and position records are kept
// here by candidate number, so they stay in step whatever the sort does.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rt/array.h"

namespace velnor {

class CheckPoints;

// The most candidates one leg holds; one more raises 9.
inline constexpr int MAXCANDS = 64;

// The leg in process.
struct LegFacts {
    int i = 0;                         // the T/Pnt the leg ends at
    float angleRad = 0, angleDeg = 0;  // plane angle of the leg (counterclockwise from east)
    float bearing = 0;                 // magnetic bearing W, in half degrees
    int32_t length = 0;                // units
    bool arc = false;
};

// What the whole build decides once.
struct BuildFlags {
    bool chart = false;     // marks located from their chart position
    bool prestart = false;  // pre-start processing on
    bool swA = false, swB = false, swC = false;
};

struct Candidates {
    int count = 0;
    rt::Array<int> minor{1, MAXCANDS};
    rt::Array<int> forced{1, MAXCANDS};
    // Mark lat and long (7 each), course-intersection lat and long (3 decimals, 7
    // each) and, for a check point, its number (2).
    rt::Array<std::string> record{1, MAXCANDS};
    // A check point's CP line record: leg direction, the line's two bearings, its mark.
    rt::Array<std::string> cpLine{1, MAXCANDS};
    void Clear();
    void Add(int32_t position, int32_t offset, const std::string& text, bool isMinor, bool isForced,
             const std::string& rec);
};

// One range of an abeam or transit item in units, with its quadrant mark code.
struct SightRange {
    int32_t from = 0, to = 0;
    std::string marks = "    ";
};

// The notation of one table waypoint, read once per build.
struct WaypointNotation {
    std::string description;  // cut at "#", trimmed
    std::string rawDescription;  // trimmed only
    bool noAbeam = false;     // "\"
    bool transit = false;     // a transit mark ("/" or "\")
    float lat[2] = {0, 0}, lon[2] = {0, 0};  // usual and chart position
    bool dollar = false, at = false;
    int offsetLeg = -1;       // leg of its abeam-offset item, -1 none
    bool twoSided = false;
    std::vector<SightRange> items;  // "^" items (at most 7)
    bool tooManyItems = false;      // raises 9 where the items are used
};

// A transit partner: the rear mark's row and the quadrant code after its letter (0 none, 1..4).
struct TransitPartner {
    int row = 0;
    int quad = 0;
};

// One leading mark of a transit designation with its item and partners.
struct TransitLead {
    SightRange range;
    float brace = 0;
    std::vector<TransitPartner> partners;
};

struct TransitDesignation {
    int row = 0;                // the front mark's row (0 not found)
    bool dollar = false;
    bool tooManyMarks = false;  // raises 9 where the transit is used
    std::vector<TransitLead> leads;
};

// What every leg asks of every waypoint first, kept small so that the many
// waypoints far from a leg are passed by without reading their notation.
struct WaypointReach {
    float lat[2] = {0, 0}, lon[2] = {0, 0};  // usual and chart position
    int32_t widestItem = 0;  // the widest "^" item, when it has any
    // Sighted only through its own ranges: no transit mark, no abeam-offset
    // item, no "\" and not too many items.
    bool plain = false;
    bool hasItems = false;
    bool dollar = false;
};

// Per-build reading of the table waypoints and the transit designations.
struct SightingTables {
    std::vector<WaypointNotation> wp;           // index r - 1
    std::vector<WaypointReach> reach;           // index r - 1
    // The plain waypoints' rows by longitude (usual and chart position), the
    // widest item among them, and the rows of all others in order: a leg looks
    // only at the plain ones within its band of longitude.
    std::vector<std::pair<float, int>> plainByLon[2];
    int32_t widestPlainItem = 0;
    std::vector<int> otherRows;
    std::vector<TransitDesignation> transits;   // index x - 1 of TBLTRAN
    void Read();
};

// Offset notation: "{" metres side text "}" (or "<" ... ">" within 5 m).
std::string FNOFFTXT(float offset, const std::string& text);

// Bearing suffix "/" bearing "M" for a mark at least MINOFF50 units off.
std::string FNMTRSFX(float bearing, float offset);
// Item range "a", "a-b" or "-a" in NM into units.
SightRange ITEMRANGE(const std::string& item);

// Table-waypoint sightings of the leg; sets LEGLNG (1..TBLCNT). With check-point
// processing on (cps given) only the leg's check points are sighted.
void ADDABEAMS(const LegFacts& leg, const BuildFlags& flags, const SightingTables& tables, Candidates& cands,
               CheckPoints* cps);
// Transit sightings of a straight leg (after ADDABEAMS, which left LEGLNG).
void ADDTRANSITS(const LegFacts& leg, const BuildFlags& flags, const SightingTables& tables, Candidates& cands);

}  // namespace velnor
