/*
 * Writes the check point locations to two print files and, in mode -1, a paste file, then warns of
 * doubtful check points. After Open, AddSighting stores candidates whose fixed columns Row later
 * cuts apart, and Row hands each to CrewRows, which works out positions along the CP line and
 * leaves them in CPTABLE. Finish adds a note and judges the pass: mode -1 needs the row tables and
 * mark offsets gathered so far, mode 1 compares its CPFOUND string with that of an earlier pass.
 * Place puts the files and lets go of them, so writing must be over by then.
 */
#include "runsheet/checkpoints.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/text.h"
#include "course/instructions.h"
#include "printouts/printcodes.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/course.h"
#include "state/runsheet.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

const char* const kHeading[] = {"CHECK POINT Crew GPS Locations",
                                "The ++ denotes the lat/long for the Crew Position Cross Hair on the plot.",
                                "Other lat/longs (increments, 10 & 40m) are along the CP line either side.",
                                "        Lat'd-Long'd     Lat'd-Long'd", "        (10m incr.)      (40m incr.)"};

const std::string kRule = "    ________________________________________________";

void heading(int slot) {
    for (const char* line : kHeading) PUTLINE(slot, line);
}

// Both report files get the line.
void report(const std::string& line) {
    PUTLINE(10, line);
    PUTLINE(11, line);
}

std::string bareDesignation(int r) { return rt::Trim(FNCUTMARK(WPTABLE(r, 0), 1)); }

// Scales a distance by 10^TPDEC / DISTSCALE, so the result is in thousandths of a nautical mile
// when TPDEC is 3; Guidelines multiplies it by 1.852 to get metres.
int32_t thousandths(int32_t units) {
    return rt::CLng(static_cast<double>(units) * std::pow(10.0, TPDEC) / static_cast<double>(DISTSCALE));
}

// The point of the CP line through (lat, lon) at `angle` (plane degrees) whose
// latitude (station above 0) or longitude (below 0) is |station| minutes. A
// line along the other axis keeps the mark's other coordinate.
void onCpLine(float lat, float lon, float angle, bool latitude, float station, float& outLat, float& outLon) {
    const double fx = FNLLFACT(2), fy = FNLLFACT(1);
    // The plane's y falls as latitude rises, and the way back must undo the same subtraction. With
    // both factors 1, a mark at (10, 20), angle 45 and latitude 11 give my = 990, t = -1.414 and
    // longitude 19.
    const double mx = lon * fx, my = 1000.0 - lat * fy;
    const double th = angle / RADDEG;
    if (latitude) {
        outLat = station;
        const double s = std::sin(th);
        if (std::fabs(s) < 1e-6) {
            outLon = lon;
        } else {
            const double t = (1000.0 - station * fy - my) / s;
            outLon = static_cast<float>((mx + t * std::cos(th)) / fx);
        }
    } else {
        outLon = station;
        const double c = std::cos(th);
        if (std::fabs(c) < 1e-6) {
            outLat = lat;
        } else {
            const double t = (station * fx - mx) / c;
            outLat = static_cast<float>((1000.0 - (my + t * std::sin(th))) / fy);
        }
    }
}

// The "Keep showing" answer: -1 keeps showing, 0 stops.
int keepShowing(int style, const std::string& text) {
    SHOWMSG(-1, 0, style, text);
    return OKFLAG(0) ? -1 : 0;
}

}  // namespace

void CheckPoints::Open(int mode, bool chart) {
    mode_ = mode;
    chart_ = chart;
    rows_ = 0;
    reported_.clear();
    PRTCODES();
    files_.clear();
    for (int slot : {10, 11, 47})
        if (slot != 47 || mode_ == -1) files_.emplace_back(slot, std::make_unique<WholeFile>(slot));
    heading(10);
    PUTLINE(11, "");
    heading(11);
    if (mode_ == -1) PUTLINE(47, EVTITLE);
    // CrewRows overwrites row 2 with the crew latitude, so each pass reloads the signed station
    // from row 1; without this the next pass would take that latitude for the station.
    for (int n = 1; n <= CPMAX; ++n) CPTABLE(2, n) = CPTABLE(1, n);
}

int CheckPoints::Find(int r, int leg) const {
    const std::string bare = bareDesignation(r);
    for (int n = 1; n <= CPMAX; ++n)
        if (FNCPNAMES(n, bare) && (CPTABLE(0, n) == 0 || CPTABLE(0, n) == static_cast<float>(leg))) return n;
    return 0;
}

bool CheckPoints::Missing(int r) {
    const int col = chart_ ? 5 : 2;
    if (!FNBLANK(WPTABLE(r, col)) && !FNBLANK(WPTABLE(r, col + 1))) return false;
    const std::string bare = bareDesignation(r);
    // The bars on both sides keep a short designation from matching inside a longer one: |A1| is
    // not found in |A12|. A repeat still counts as missing but adds no second line to the list.
    if (rt::InStr(reported_, "|" + bare + "|") > 0) return true;
    reported_ += "|" + bare + "|";
    CPWARN(-2) += FNLJUST(bare, 5) + rt::Trim(WPTABLE(r, 1)) + CRLF;
    const std::string msg = "ERROR :-" + CRLF + "__________________________" + CRLF + (chart_ ? "Chart" : "GPS") +
                            " Lat/Long values not found" + CRLF + "in the Table file for Waypoint(s):-" + CRLF + CRLF +
                            CPWARN(-2) + "Check Point(s) NOT listed.";
    // CPWARN(-1) keeps the last message, so a waypoint already named there brings up no new box,
    // even when a later Open has cleared reported_.
    if (rt::InStr(CPWARN(-1), bare) == 0) SHOWMSG(-1, 0, 16, msg);
    CPWARN(-1) = msg;
    return true;
}

// Fills the candidate at cands.count without advancing the count. The record must already hold
// four 7-character coordinates, as Row reads the number appended here from columns 29 and 30. Row
// also takes LEGHDG back from the first 10 characters of cpLine.
void CheckPoints::AddSighting(Candidates& cands, int n, int r, float bearing, int32_t offset) {
    const int k = cands.count;
    cands.record(k) += FNSTR2(n);
    CPHIGH = std::max(CPHIGH, n);
    std::string desc = WPTABLE(r, 1);
    cands.cpLine(k) = FMTNUM(LEGHDG, 5, 10) + FMTNUM(FNBRGRND(bearing - 90.0f), 1, 7) + "/" +
                      FMTNUM(FNBRGRND(bearing + 90.0f), 1, 5) + "M " + FNLJUST(FNNOCMT(desc, 0), 22) + "(" +
                      bareDesignation(r) + ")";
    if (mode_ != -1) return;
    markOffset_(n) = std::abs(offset);
    if (!chart_) return;

    // How far the GPS position lies from the chart position along the leg's line of sight.
    const double fx = FNLLFACT(2), fy = FNLLFACT(1);
    const float cLat = static_cast<float>(rt::Val(WPTABLE(r, 5))), cLon = static_cast<float>(rt::Val(WPTABLE(r, 6)));
    const float gLat = static_cast<float>(rt::Val(WPTABLE(r, 2))), gLon = static_cast<float>(rt::Val(WPTABLE(r, 3)));
    const float legDeg = static_cast<float>(LEGHDG * RADDEG);
    float x = 0, y = 0;
    // Crosses the leg's direction through the chart position with the perpendicular through the
    // GPS position, which leaves only the shift along the leg: a GPS position 30 m along and 40 m
    // across counts as 30 m, not 50.
    if (INTERSEC(static_cast<float>(cLon * fx), static_cast<float>(1000.0 - cLat * fy), legDeg,
                 static_cast<float>(gLon * fx), static_cast<float>(1000.0 - gLat * fy), FNMOD360(legDeg + 90.0f), x,
                 y) != IntersecResult::Found)
        return;
    const float fLat = static_cast<float>((1000.0 - y) / fy), fLon = static_cast<float>(x / fx);
    LLRATIOS(2) = FNCOSLAT(fLat);
    const float metres = static_cast<float>(FNDIST(2, cLat - fLat, cLon - fLon) * MPERNM);
    LLRATIOS(2) = LLRATIOS(1);
    // The distance prints in whole metres, so the 0.49 keeps out a value that would print equal to
    // the limit: with a limit of 20, 20.4 passes and 20.6 is listed.
    if (metres > static_cast<float>(GUIDES(0)) + 0.49f) {
        const std::string entry = "Cp#" + FNSTR2(n) + "   Offset = " + FMTNUM(metres, 0, 5) + " m" + CRLF;
        CPWARN(2) += entry + CRLF;
        CPWARN(5) += entry;
    }
}

void CheckPoints::Row(const Candidates& cands, int idx, int32_t courseDist, int32_t pos, int leg, int32_t legLen) {
    int32_t units = courseDist + pos;
    if (HDRYN(1)) units = rt::CLng(FNRND5(units / 10.0) * 10.0f);
    const float p = static_cast<float>(units) / DISTSCALE;
    const std::string& rec = cands.record(idx);
    const int n = rt::CInt(rt::Val(rt::Mid(rec, 29, 2)));
    const int k = rows_ + 1;
    rowCp_(k) = n;  // a 32nd CP row raises 9 here
    rows_ = k;

    std::string& found = CPFOUND(mode_ == 1 ? 1 : 0);
    // Each check point owns two characters, number n at column 2n - 1, so 12 sits in columns 23
    // and 24. CPHIGH can grow between rows, hence the padding before the write; Accessibility
    // compares the strings of two passes slot by slot.
    found = rt::Left(found + rt::Space(2 * CPHIGH), 2 * CPHIGH);
    if (n >= 1 && n <= CPHIGH) rt::MidAssign(found, 2 * n - 1, 2, FNLJUST(FNSTR(n), 2));

    // The leg and what follows it, apart from the distance: the crew report
    // takes them from here, as the distance's width goes with the decimals
    // and a far one grows past it.
    const std::string legOn = FMTNUM(leg, 0, 3) + rt::Mid(cands.cpLine(idx), 11);
    const std::string text = FNLJUST(FNSTR(n), 2) + FMTNUMW(p, DISTDEC, DISTWIDTH + 1) + legOn;
    if (mode_ == -1) {
        PUTLINE(47, FMTNUM(p, 3, 11));
        CPLINES(k) = text;
        rowLeg_(k) = leg;
        rowPos_(k) = pos;
        rowLen_(k) = legLen;
    }
    // CrewRows works from the global LEGHDG, which later sightings may have changed since this
    // candidate was stored, so the candidate's own heading is put back first.
    LEGHDG = static_cast<float>(rt::Val(rt::Left(cands.cpLine(idx), 10)));
    CrewRows(n, rec, legOn);
}

void CheckPoints::CrewRows(int n, const std::string& rec, const std::string& legOn) {
    const float mLat = static_cast<float>(rt::Val(rt::Mid(rec, 1, 7)));
    const float mLon = static_cast<float>(rt::Val(rt::Mid(rec, 8, 7)));
    const float ipLat = static_cast<float>(rt::Val(rt::Mid(rec, 15, 7)));
    const float ipLon = static_cast<float>(rt::Val(rt::Mid(rec, 22, 7)));
    // The sign picks the axis: above 0 the station is a latitude, below 0 a longitude, and 0 gives
    // no crew positions. Whole thousandths of a minute make v == d below an exact integer test.
    const int32_t e = rt::CLng(CPTABLE(2, n) * 1000.0f);
    const int32_t d = std::abs(e);

    const std::string line = "CP #" + FNSTR(n) + " Lg" + rt::Mid(legOn, 2) + "@" + (CREWCHART ? "Cht" : "GPS") + " " +
                             FMTLL(TPDEC, mLat, mLon);
    PUTLINE(10, line);
    if (n == 7) {
        PUTLINE(11, FFEED);
        PUTLINE(11, "");
        heading(11);
    }
    PUTLINE(11, line);

    const float legDeg = static_cast<float>(LEGHDG * RADDEG);
    const float lineAngle = legDeg + 90.0f;
    // A north-south leg: its CP line runs east-west, so a latitude station fixes no longitude.
    const bool northSouth = std::fabs(std::fabs(legDeg) - 90.0f) < 0.001f;
    if (e != 0) {
        float crewLat = 0, crewLon = 0;
        for (int j = 0; j <= 8; ++j) {
            // Nine stations centred on the crew position, met at j = 4: for d = 34500, v runs from
            // 34480 to 34520 and w from 34420 to 34580. In latitude, 5 and 20 thousandths of a
            // minute are about 9 and 37 m, the 10 and 40 m of the headings.
            const int32_t v = d - 20 + 5 * j, w = d - 80 + 20 * j;
            std::string suffix;
            if (j == 0) suffix = rt::Space(2 * LLWIDTH + 1) + "Crse IP " + FMTLL(TPDEC, ipLat, ipLon);
            if (j == 1 && ROLEFULL) suffix = rt::Space(2 * LLWIDTH + 1) + "(Leg= " + FMTNUM(legDeg, 2, 7) + "DegCart)";
            float lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
            const bool latitude = e > 0;
            onCpLine(mLat, mLon, lineAngle, latitude, static_cast<float>(v) / 1000.0f, lat1, lon1);
            onCpLine(mLat, mLon, lineAngle, latitude, static_cast<float>(w) / 1000.0f, lat2, lon2);
            // onCpLine only catches a sine under 1e-6, yet 0.001 degrees already gives about
            // 1.7e-5, so a leg almost due north would slip past it and get wild longitudes.
            if (northSouth && latitude) lon1 = lon2 = mLon;
            if (v == d) {
                crewLat = lat1;
                crewLon = lon1;
            }
            report(std::string(v == d ? " ++" : "   ") + "    " + FMTLL(TPDEC, lat1, lon1) + "    " +
                   FMTLL(TPDEC, lat2, lon2) + suffix);
        }
        CPTABLE(2, n) = std::fabs(crewLat);
        CPTABLE(3, n) = std::fabs(crewLon);
    }
    CPTABLE(4, n) = ipLat;
    CPTABLE(5, n) = ipLon;
    const float a = FNPOS360(FNMOD360(lineAngle));
    if (rt::CInt(XLINES(0, 0)) == n) {
        XLINES(0, 1) = mLat;
        XLINES(0, 2) = mLon;
        XLINES(0, 3) = a;
    }
    const int tens = rt::CInt(a / 10.0f);
    // Sorts the line's direction by the nearest ten degrees: 184 gives 18 and so -1 (near
    // east-west), 93 gives 9 and so 1 (near north-south), while 45 fits neither and gives 0. The
    // 36 catches angles just under 360.
    CPTABLE(6, n) = (tens == 0 || tens == 18 || tens == 36) ? -1.0f : (tens == 9 || tens == 27) ? 1.0f : 0.0f;
    CPTABLE(7, n) = a;
}

void CheckPoints::ClosePaste() {
    if (mode_ == -1) CLOSEFL(47);
}

void CheckPoints::Place() {
    for (auto& [slot, f] : files_) {
        // The printout the text window shows keeps the print files: its
        // timer and PRINT read them, and the window cannot show the report.
        if (TXPRINTOUT && slot != 47) continue;
        f->Put();
    }
    files_.clear();
}

void CheckPoints::Finish() {
    if (BLDCTX(0) == 1) return;
    report(std::string("Note:- The above GPS values are abeam to the Check Point ") + (CREWCHART ? "Chart" : "GPS") +
           " locations.");
    if (mode_ == -1) Guidelines();
    if (mode_ == 1) Accessibility();
}

void CheckPoints::Guidelines() {
    CPWARN(1).clear();
    CPWARN(4).clear();
    for (int k = 1; k <= rows_; ++k) {
        const int n = rowCp_(k), leg = rowLeg_(k);
        const int32_t pos = rowPos_(k), len = rowLen_(k);
        // Each row is judged by the nearer end of its leg: on leg 4 of length 1000, position 300
        // looks at the turn from 3 to 4, position 700 at the turn from 4 to 5.
        const bool firstHalf = pos < len / 2.0;
        const int earlier = firstHalf ? leg - 1 : leg, later = firstHalf ? leg : leg + 1;
        float a = std::fabs(CRSHDG(earlier) - CRSHDG(later));
        // Courses 350 and 10 differ by 340 here, which becomes a veer of 20.
        if (a > 180.0f) a = std::fabs(a - 360.0f);
        int32_t least = 0;
        // Bands exclude the lower bound and include the upper. A veer up to GUIDES(1) or above
        // GUIDES(5) fits no band, so least stays 0 and the row is passed over.
        for (int j = 1; j <= 4; ++j)
            if (static_cast<float>(GUIDES(j)) < a && a <= static_cast<float>(GUIDES(j + 1))) least = GUIDES(j + 5);
        const int32_t fromStart = thousandths(pos), toEnd = thousandths(len - pos);
        const float offsetM = static_cast<float>(thousandths(markOffset_(n))) * 1.852f;
        // The limits must hold together: a small veer, a mark close to the course and enough
        // distance left to the leg's end. A distance of 0 or more is never under a minimum of 0,
        // so both tests below then fail.
        if (CRSHDG(later) != -1 && a <= static_cast<float>(GUIDES(10)) && offsetM < static_cast<float>(GUIDES(11)) &&
            static_cast<float>(toEnd) * 1.852f > static_cast<float>(GUIDES(12)))
            least = 0;
        int32_t dist = 0;
        std::string word;
        // A course of -1 rules out the turn on that side. Otherwise 90 thousandths make 166.68 m,
        // which a minimum of 200 m lists.
        if (static_cast<float>(fromStart) * 1.852f < static_cast<float>(least) && CRSHDG(earlier) != -1) {
            dist = fromStart;
            word = " after ";
        } else if (static_cast<float>(toEnd) * 1.852f < static_cast<float>(least) && CRSHDG(later) != -1) {
            dist = toEnd;
            word = "before";
        } else {
            continue;
        }
        std::string entry = "CP#" + FNSTR2(n) + " - Veer= " + FMTNUMT(a, 1, 6) + " deg - Dist " + word + " turn= " +
                            FMTNUMT(static_cast<float>(dist) * 1.852f, 0, 5) + "m   (" +
                            FMTNUMT(static_cast<float>(dist) / 1000.0f, TPDEC, 5) + " NM)";
        if (offsetM < 50.0f) entry += " - Abeam dist= " + FMTNUMT(offsetM, 0, 5) + "m";
        CPWARN(1) += entry + CRLF;
        CPWARN(4) += entry;
    }

    const int flag = BLDCTX(0) == -1 ? 3 : 1;
    const bool changed = CPWARN(4) != CPWARN(7) || CPWARN(5) != CPWARN(8);
    if (!BLDCTX(flag) || !changed || (FNBLANK(CPWARN(1)) && FNBLANK(CPWARN(2)))) return;
    std::string msg = "*** WARNING Only - particular situations may be deemed OK.";
    if (!FNBLANK(CPWARN(1)) && CPWARN(4) != CPWARN(7)) {
        msg += CRLF + kRule + CRLF + "The following " + (chart_ ? "Chart" : "GPS") +
               " CP abeam intersections are too close to a turn ?" + CRLF + CRLF + CPWARN(1) +
               "    - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -" + CRLF +
               "Recommended minimum distances in the Guidelines are:-" + CRLF + "   Veer angle:";
        if (GUIDES(1) != 0)
            msg += CRLF + "   " + FNSTR(GUIDES(1)) + " deg or less " + TABCH + " - " + FNRJUST("N/A", 7);
        for (int j = 1; j <= 4; ++j) {
            // The bands above exclude their lower bound, so a limit of 30 is shown as starting at
            // 30.1.
            const float low = GUIDES(j) > 0 ? static_cast<float>(GUIDES(j)) + 0.1f : static_cast<float>(GUIDES(j));
            msg += CRLF + "   " + FNSTR(low) + " to " + FNSTR(GUIDES(j + 1)) + " deg" + TABCH + " - " +
                   FMTNUM(GUIDES(j + 5), 0, 7) + "m";
        }
        msg += CRLF + "For a Beacon, this critera can be relaxed if:- " + CRLF + "   a. The course lies within " +
               FNSTR(GUIDES(11)) + "m from the Beacon." + CRLF + "   b. The Beacon is at least " + FNSTR(GUIDES(12)) +
               "m BEFORE the turn." + CRLF + "   c. The Veer to the next leg is less than " + FNSTR(GUIDES(10)) +
               " deg.";
    }
    if (!FNBLANK(CPWARN(2))) {
        msg += CRLF + kRule + CRLF + "The following CP GPS (actual) positions are too far away from the" + CRLF +
               "Chart positions. Recommended max line of sight offset is " + FNSTR(GUIDES(0)) + " m." + CRLF + CRLF +
               CPWARN(2);
    }
    msg += CRLF + kRule + CRLF + "    Keep showing this same message this session? (Y/N)";
    BLDCTX(flag) = keepShowing(48 + 4, msg);
    CPWARN(7) = CPWARN(4);
    CPWARN(8) = CPWARN(5);
    // After Yes the remembered lists are emptied, so the same warning counts as changed and shows
    // again next time. After No the flag is 0 and blocks this context altogether, while the lists
    // kept stop the other context from repeating the same text.
    if (BLDCTX(flag)) {
        CPWARN(7).clear();
        CPWARN(8).clear();
    }
}

void CheckPoints::Accessibility() {
    CPWARN(0).clear();
    CPWARN(3).clear();
    for (int n = 1; n <= CPHIGH; ++n) {
        const std::string a = rt::Mid(CPFOUND(0), 2 * n - 1, 2), b = rt::Mid(CPFOUND(1), 2 * n - 1, 2);
        if (a == b) continue;
        // A check point found in one pass only has a blank slot in the other string, so the number
        // comes from whichever is filled.
        const std::string num = FNLJUST(rt::Trim(FNBLANK(a) ? b : a), 2);
        CPWARN(0) += "CP#" + num + CRLF;
        CPWARN(3) += num;
    }
    const int flag = BLDCTX(0) == -1 ? 4 : 2;
    if (!BLDCTX(flag) || CPWARN(3) == CPWARN(6) || FNBLANK(CPWARN(3))) return;
    const std::string msg = "ERROR - Check Points ***" + CRLF + "  __________________________________________" + CRLF +
                            "For the following CP's, the GPS and Chart table locations" + CRLF +
                            "are not accessable from the same leg or some other" + CRLF + "anomaly has been detected ??." +
                            CRLF + CRLF + "Problem is usually a CP right at a turn OR" + CRLF +
                            "no Chart Lat/Longs exist for the waypoint." + CRLF + CRLF + CPWARN(0) +
                            "       _______________________________________" + CRLF +
                            "    Keep showing this same message this session? (Y/N)";
    BLDCTX(flag) = keepShowing(16 + 4, msg);
    CPWARN(6) = CPWARN(3);
    if (BLDCTX(flag)) CPWARN(6).clear();
}

}  // namespace velnor
