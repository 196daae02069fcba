/*
 * Handles positions as texts of latitude and longitude minutes joined by a dash, counted from the
 * whole-degree origin in ORIGLAT and ORIGLON. A typed text is tidied and tested by the pair
 * functions, split by FNDASH and FNDASHV, and capped through FNLLCHK; LLCONV combines the minutes
 * with the origin for the fuller forms. SETDECS sets the shared decimals and scales, so a change
 * there alters how LLMINCHK rounds. LLMINCHK finds and shifts positions that cross a whole degree,
 * keeping its findings in LINELNG from one call to the next.
 */
#include "core/latlong.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "core/fields.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"

namespace velnor {

namespace {

template <typename T>
std::string fmtmin(int d, T minutes) {
    // Two integer digits, the point and d decimals. With d = 3, 5.5 becomes "5.500", then
    // "005.500", and the last six characters are "05.500".
    const int w = d + 3;
    // A part of 100 minutes or more would lose its leading digit and move the
    // position back to the origin's degree: show the largest the field holds.
    // (The number is formatted once and cut to each width as FMTNUMT would.)
    const std::string number = rt::Format(minutes, d);
    const auto cut = [&number](int width) {
        if (width <= 0) return std::string();
        const size_t n = std::min(number.size(), static_cast<size_t>(width));
        return rt::Trim(std::string_view(number).substr(number.size() - n));
    };
    // The test reads the rounded text, not the value: 99.9996 with three decimals rounds to
    // 100.000 and comes out as 99.999. The 16 extra characters keep the leading digits that a cut
    // to w would drop.
    if (rt::Val(cut(w + 16)) >= 100) return "99" + std::string(d > 0 ? "." : "") + rt::String(d, '9');
    return rt::Right("00" + cut(w), w);
}

// A count of zero or less gives 1000, the scale of three decimals, not 1.
int32_t power10(int p) { return p <= 0 ? 1000 : rt::CLng(std::pow(10.0, p)); }

// An origin of exactly 0 counts as north, and likewise as east below.
std::string northSouth() { return ORIGLAT >= 0 ? "N" : "S"; }
std::string eastWest() { return ORIGLON >= 0 ? "E" : "W"; }
std::string originLat() { return FMTNUM(std::fabs(ORIGLAT), 0, 2); }
std::string originLon() { return FMTNUM(std::fabs(ORIGLON), 0, 3); }

// Decimal degrees of the minutes in the origin's hemisphere.
std::string decimalDegrees(float origin, double minutes) {
    // Minutes run away from zero in both hemispheres, so they are added to the absolute degree
    // before the sign goes on: origin -33 with 30 minutes is -33.5, not -32.5.
    const double sign = origin >= 0 ? 1.0 : -1.0;
    return FMTNUMT(sign * (std::fabs(static_cast<double>(origin)) + minutes / 60.0), 8, 12);
}

// Turns minutes below 30 at position `start` into the next degree's (05.123 -> 65.123).
void nextDegree(std::string& t, int start) {
    if (rt::Val(rt::Mid(t, start, 6)) >= 30) return;
    int k = 0;
    // start counts from 1 while t is indexed from 0, hence the - 1. Only the whole digits are
    // replaced, so the decimals stay as typed: "5.1" has k = 1 and becomes "65.1".
    while (k < 6 && start + k <= rt::Len(t) && std::isdigit(static_cast<unsigned char>(t[static_cast<size_t>(start + k - 1)])))
        ++k;
    if (k == 0) return;
    const int whole = rt::CInt(rt::Val(rt::Mid(t, start, k)));
    t = rt::Left(t, start - 1) + FNSTR(whole + 60) + rt::Mid(t, start + k);
}

}  // namespace

std::string SETDECS(int r) {
    LLDEC = FMTSET(1, r);
    DISTDEC = FMTSET(2, r);
    LLWIDTH = LLDEC + 3;
    DISTWIDTH = DISTDEC + 3;
    TPDEC = 3;
    TPWIDTH = 6;
    const float scale = DISTSCALE;
    // DISTSCALE must hold its new value before SCALEABMS runs, because that multiplies by it; the
    // old value is kept only to see whether it changed.
    DISTSCALE = std::pow(10.0f, static_cast<float>(DISTDEC));
    // Other decimals, other units: the abeam distances are kept in them.
    if (DISTSCALE != scale) SCALEABMS();
    const int powers[] = {2, 3, LLDEC, DISTDEC, 2, 3};
    for (int i = 0; i <= 5; ++i) SCALE10(i) = power10(powers[i]);
    SCALE10(-2) = 10;
    return {};
}

std::string FMTMIN(int d, double minutes) { return fmtmin(d, minutes); }
std::string FMTMIN(int d, float minutes) { return fmtmin(d, minutes); }

std::string FMTLL(int d, double lat, double lon) { return FMTMIN(d, lat) + "-" + FMTMIN(d, lon); }
std::string FMTLL(int d, float lat, float lon) { return FMTMIN(d, lat) + "-" + FMTMIN(d, lon); }

std::string FNDASHJOIN(const std::string& a, const std::string& b) { return a + "-" + b; }

int FNDASH(const std::string& t) { return rt::InStr(t, "-"); }

double FNDASHV(int part, const std::string& t) {
    // Without a dash the whole text counts as part 2 and part 1 is 0. A leading dash is taken as
    // the separator, not as a minus sign.
    const int p = FNDASH(t);
    if (part == 1) return p ? rt::Val(std::string_view(t).substr(0, static_cast<size_t>(p - 1))) : 0.0;
    if (part == 2) return p ? rt::Val(std::string_view(t).substr(static_cast<size_t>(p))) : rt::Val(t);
    return 0.0;
}

namespace {

// The number a part of a pair starts with: digits, perhaps with a point.
bool pairMinutes(const std::string& part, std::string& number, double& value) {
    // The number ends at the first character that is neither digit nor point, so "28.123N" gives
    // 28.123. A part starting with a sign or a letter leaves no number and fails; two points fail
    // in FNNUMTEXT.
    number = part.substr(0, part.find_first_not_of("0123456789."));
    return number.find_first_of("0123456789") != std::string::npos && FNNUMTEXT(number, value);
}

}  // namespace

std::string FNLLPAIRSHAPE(const std::string& typed) {
    std::string t;
    for (char c : typed)
        if (c != ' ') t.push_back(c);
    // Starts at the second character, so a leading O stays a letter and pairMinutes then refuses
    // the text.
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i] == 'O' || t[i] == 'o') t[i] = '0';
    if (t.find_first_of("MSATmsat") != std::string::npos) return {};
    const size_t dash = t.find('-');
    if (dash == std::string::npos || dash == 0) return {};
    std::string n;
    double v = 0;
    if (!pairMinutes(t.substr(0, dash), n, v) || !pairMinutes(t.substr(dash + 1), n, v)) return {};
    return t;
}

std::string FNLLPASTMAX(const std::string& pair) {
    const size_t dash = pair.find('-');
    if (dash == std::string::npos) return {};
    std::string out;
    const std::string parts[2] = {pair.substr(0, dash), pair.substr(dash + 1)};
    for (int k = 0; k < 2; ++k) {
        std::string n;
        double v = 0;
        if (!pairMinutes(parts[k], n, v) || v <= LLMAXMIN) continue;
        out += std::string(out.empty() ? "" : " and ") + (k ? "longitude" : "latitude") + " minutes of " + n;
    }
    return out;
}

std::string FNLLPAIRTEXT(const std::string& typed) {
    const std::string t = FNLLPAIRSHAPE(typed);
    return t.empty() || !FNLLPASTMAX(t).empty() ? std::string() : t;
}

double FNLLCHK(double m) {
    // Only the upper limit is tested; negative minutes pass unchanged.
    if (m <= LLMAXMIN) return m;
    rt::ui().MsgBox("*** Error" + CRLF + CRLF + "Invalid Lat or Long detected." + CRLF + "Will be set as 99.9999", 16,
                    "Instructions");
    return LLMAXMIN;
}

double FNLLPART(int part, const std::string& t1, const std::string& t2) {
    switch (part) {
        case 1: return FNLLCHK(FNDASHV(1, t1));
        case 2: return FNLLCHK(FNDASHV(2, t1));
        case 3: return FNLLCHK(FNDASHV(1, t2));
        case 4: return FNLLCHK(FNDASHV(2, t2));
        // Differences use the unchecked minutes, so no message appears and a part above LLMAXMIN
        // enters as typed. From "28.5-12.0" to "30.0-11.0" modes 5 and 6 give 1.5 and -1.
        case 5: return FNDASHV(1, t2) - FNDASHV(1, t1);
        case 6: return FNDASHV(2, t2) - FNDASHV(2, t1);
        default: return 0.0;
    }
}

std::string LLCONV(int mode, const std::string& t) {
    const int p = FNDASH(t);
    switch (mode) {
        case 1: return originLat() + northSouth() + "~" + originLon() + eastWest();
        case 2: return FMTNUM(TRANGLE, 0, 2) + "/" + FMTNUM(TRRANGE, 1, 3);
        case 3: {
            if (p < 1) return {};
            const double lat = rt::Val(t);
            // A half out of range leaves that half of the origin as it was. "33S-151W" sets -33
            // and -151; the letter must stand last in its half, otherwise the degree is taken as
            // positive.
            if (lat >= 0 && lat <= 90) {
                const bool south = rt::Right(rt::UCase(rt::Trim(rt::Left(t, p - 1))), 1) == "S";
                ORIGLAT = static_cast<float>(south ? -lat : lat);
            }
            const double lon = rt::Val(rt::Mid(t, p + 1));
            if (lon >= 0 && lon <= 180) {
                const bool west = rt::Right(rt::UCase(rt::Trim(t)), 1) == "W";
                ORIGLON = static_cast<float>(west ? -lon : lon);
            }
            return {};
        }
        case 4: {
            const int q = rt::InStr(t, "/");
            if (q < 1) return {};
            const float angle = static_cast<float>(rt::Val(t));
            if (angle >= 10.0f && angle <= 80.0f) TRANGLE = angle;
            // Rounded to float before the test so that a typed 0.1 or 9.9 equals the float limit;
            // as doubles both would fall just outside.
            const float range = static_cast<float>(rt::Val(rt::Mid(t, q + 1)));
            if (range >= 0.1f && range <= 9.9f) TRRANGE = range;
            return {};
        }
        case 5:
            if (p < 1) return {};
            return northSouth() + originLat() + " " + FMTNUM(FNDASHV(1, t), 3, 6) + " " + eastWest() + originLon() +
                   " " + FMTNUM(FNDASHV(2, t), 3, 6);
        case 6:
            if (p < 1) return {};
            // The minutes go in as typed, without rounding: with the origin at 33 S, 151 E,
            // "28.123-12.345" gives "33-28.123-S,151-12.345-E".
            return originLat() + "-" + rt::Left(t, p - 1) + "-" + northSouth() + "," + originLon() + "-" +
                   rt::Mid(t, p + 1) + "-" + eastWest();
        case 7:
            if (p < 1) return {};
            return decimalDegrees(ORIGLAT, FNDASHV(1, t));
        case 8:
            if (p < 1) return {};
            return decimalDegrees(ORIGLON, FNDASHV(2, t));
        default: return {};
    }
}

// Modes 2, 3 and 4 work in that order: 2 for each position, 3 once after the last, then 4 for each
// text to be shifted. Latitudes 58.200 and 01.200 count one high and one low with a highest minute
// of 58, so mode 4 turns 01.200 into 61.200. Mode 1 stands apart and leaves its results in LINES
// and LINELNG(1..2); those two are also mode 2's latitude counters, so a mode 1 call in between
// would spoil the counts.
void LLMINCHK(int mode, std::string& t) {
    const float scale = std::pow(10.0f, static_cast<float>(LLDEC));
    switch (mode) {
        case 1:
            for (int i = 1; i <= 2; ++i) {
                double m = FNLLPART(i, t, "");
                if (m > 120) continue;
                // Compared in rounded units of the last decimal: with three decimals 60.0004 stays
                // 60.000, while 60.001 becomes 00.001 with the flag at -1.
                if (rt::Val(FMTNUM(m * scale, 0, 14)) > 60 * scale) {
                    m -= 60;
                    LINELNG(i) = -1;
                } else {
                    LINELNG(i) = 0;
                }
                LINES(i) = FMTMIN(LLDEC, m);
            }
            break;
        case 2:
            for (int i = 1; i <= 2; ++i) {
                const int base = i == 1 ? 0 : 10;
                const double m = FNLLPART(i, t, "");
                if (m > 120) continue;
                // A mistyped part (shown and set to 99.9999 above) says nothing
                // about a degree crossing: counted, it would move every other
                // position of the course to the next degree.
                if (FNDASHV(i, t) > LLMAXMIN) continue;
                const int32_t c = rt::CLng(m * scale);
                if (c < 30 * scale) {
                    ++LINELNG(base + 1);
                } else {
                    ++LINELNG(base + 2);
                }
                if (LINELNG(base + 1) > 0 && LINELNG(base + 2) > 0) LINELNG(base) = -1;
                if (m > LINELNG(base + 3)) LINELNG(base + 3) = rt::CLng(m);
                // Minutes of 60 or more say the file counts past the degree
                // from the origin's: nothing in it stands for the next degree.
                if (rt::Val(FMTNUM(m * scale, 0, 14)) >= 60 * scale) LINELNG(base + 4) = -1;
            }
            break;
        case 3:
            // Counts on both sides of 30 may only mean a wide spread: 25 and 35 minutes share a
            // degree. The crossing stands only if the highest minute, rounded to a whole one,
            // reaches 56.
            for (int base : {0, 10})
                if (LINELNG(base + 3) < 56 || LINELNG(base + 4)) LINELNG(base) = 0;
            break;
        case 4:
            if (LINELNG(0)) nextDegree(t, 1);
            // The dash is looked up after the latitude is done, since "5.1" growing to "65.1"
            // moves it.
            if (LINELNG(10)) nextDegree(t, FNDASH(t) + 1);
            break;
        default: break;
    }
}

double FNFACTOR(int i) {
    const double v = rt::Val(i > 0 ? FIELDS(i) : FIELDST(-i));
    // An empty field reads as 0, which is out of range, and so gives 1.
    return (v >= 0.5 && v <= 1.5) ? v : 1.0;
}

float FNCOSLAT(float minutes) {
    // The cosine is the same on both sides of the equator, so the absolute degree serves: origin
    // -33 with 30 minutes takes 33.5 degrees, about 0.834.
    const float degrees = std::fabs(ORIGLAT) + minutes / 60.0f;
    return static_cast<float>(std::cos(degrees / RADDEG));
}

void INITLATLONG() {
    // These are the values SETDECS arrives at for three decimals, so the two must be kept in step.
    // The abeam distances are not rescaled here; INITMASTERDATA sets them to zero.
    FMTSET.Erase();
    LLDEC = 3;
    LLWIDTH = 6;
    DISTDEC = 3;
    DISTWIDTH = 6;
    TPDEC = 3;
    TPWIDTH = 6;
    DISTSCALE = 1000.0f;
    SCALE10.Erase();
    SCALE10(-2) = 10;
    const int32_t start[] = {100, 1000, 1000, 1000, 100, 1000};
    for (int i = 0; i <= 5; ++i) SCALE10(i) = start[i];
}

}  // namespace velnor
