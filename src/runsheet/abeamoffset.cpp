#include "runsheet/abeamoffset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/text.h"
#include "course/legdist.h"
#include "printouts/rsheader.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/sightings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/printouts.h"

namespace velnor {

namespace {

const char* const kTag = "BUILDRSHO";

// Keyword table indices.
constexpr int kEventStart = 1;
constexpr int kStageStart = 2;
constexpr int kSpeedStart = -1;
constexpr int kAbeam = 8;
constexpr int kTransit = 9;

constexpr double kBlankBelow = 0.0005;  // NM: a transit's column counts as reached
const std::string kBlankColumn = rt::Space(8);

// An error already shown by the procedure that met it: the build just ends.
struct AlreadyShown {};

// The sighting of one qualifying row, as the record needs it.
struct Sighting {
    int leg = 0;
    bool transit = false;
    bool port = false;
    int32_t into = 0;       // distance into the leg, NM x 1000
    double fromStart = 0;   // distance from the start, NM
    int32_t time = 0;       // milliseconds from the start
    std::string label;
    std::string text;
    int32_t abeam = 0;      // abeam distance, NM x 1000, negative to port
    float offset = 0;       // along-track offset, NM
};

// The run-sheet header values the walk needs.
struct Header {
    double speed = 0;
    int slow = 0;
};

// Run-sheet leg L runs from T/Pnt L to T/Pnt L + 1, and a course line holds
// the heading of the leg that ends on it.
float legHeading(int leg) {
    const float h = CRSHDG(leg + 1);
    if (!std::isfinite(h))
        RAISEAT(FILENAMES(6), leg + 1 + HDRLINES, "a heading beyond any number the program holds.", 6);
    return h;
}

// The record of one sighting: fields 1 to 11, the 41 forward columns, the
// marker column and the 35 aft columns, each followed by a comma.
std::string compose(const Sighting& s) {
    const float legHdg = legHeading(s.leg);
    const float heading = FNANGCNV(-1, -1, legHdg + MAGDEV);
    float first = -OFFANGL, firstRaw = 0, beam = 0, beamRaw = 0;
    ABMBRG(heading, s.abeam, first, firstRaw);
    ABMBRG(heading, s.abeam, beam, beamRaw);
    const double dist = std::abs(static_cast<double>(s.abeam)) / 1000.0;
    const float r0 = std::abs(beamRaw);
    const double fraction = dist * std::tan((r0 - rt::Int(r0)) / RADDEG);
    const double into = s.into / 1000.0;

    std::string rec;
    auto field = [&rec](const std::string& f) { rec += f + ","; };
    field(FMTNUM(s.leg, 0, 3));
    field(FMTNUM(s.port ? -1 : 0, 0, 3));
    // Distances grow past their 6 characters rather than lose digits (the
    // offset sheet splits the record on commas).
    field(FMTNUMG(into, 3, 6));
    field(FMTNUM(static_cast<int>(rt::Int(first)) + (s.port ? 1 : 0), 0, 7));
    field(FMTNUM(beam, 1, 7));
    field(FMTNUM(legHdg, 3, 8));
    field(FMTNUM(s.time / 1000.0, 0, 6));
    field(FNRJUST(s.label, 7));
    field(FNLJUST(s.text, 34));
    field(FMTNUM(dist * MPERNM, 0, 6) + "m");
    field(FMTNUMG(s.fromStart, 3, 6));

    bool equalsShown = false, beamShown = false;
    double beamValue = 0;
    const int forward = static_cast<int>(OFFANGL), aft = static_cast<int>(OFFANGR);
    for (int k = -forward; k <= aft; ++k) {
        if (k == 1) field((s.transit && beamShown ? FMTNUM(beamValue - fraction, 3, 8) : kBlankColumn) + "*");
        const double v = fraction + s.offset + dist * std::tan(-k / RADDEG);
        std::string col = kBlankColumn;
        if (!s.transit && k >= 1) {
            // an abeam is timed up to the beam only
        } else if (s.transit && v < kBlankBelow) {
            if (!equalsShown) col = "=" + rt::Space(7);
            equalsShown = true;
        } else if (v <= into) {
            // beyond the distance run in the leg the point would lie before the leg's start
            col = FMTNUM(v, 4, 8);
        }
        if (k == 0) {
            beamShown = col != kBlankColumn && col[0] != '=';
            beamValue = v;
        }
        field(col);
    }
    return rec;
}

// The start band of a start row "(min-max)" in metres.
void startBand(const std::string& row, float& low, float& high, int& permit) {
    int p = 0;
    const std::string band = FNBRKTXT(1, 1, row, p);
    if (FNBLANK(band)) return;
    const int dash = rt::InStr(band, "-");
    const double first = rt::Val(dash > 0 ? rt::Left(band, dash - 1) : band);
    const double second = dash > 0 ? rt::Val(rt::Mid(band, dash + 1)) : 0.0;
    if (first <= 0) {
        permit = 0;
        return;
    }
    low = static_cast<float>(first / MPERNM);
    permit = -1;
    if (second > 1) {
        high = static_cast<float>(second / MPERNM);
    } else if (second == 1) {
        high = 0;
    }
}

// The sighting a row's description asks for, when it has an abeam or transit
// within the band; false when the row gives no record.
bool sightingOf(const std::string& desc, float low, float high, Sighting& s) {
    int p = FNKWPOS(kAbeam, desc);
    s.transit = p == 0;
    if (p == 0) p = FNKWPOS(kTransit, desc);
    if (p == 0) return false;
    s.text = rt::Trim(rt::Mid(desc, p + 5));
    // The builder's own notation or a crew's round brackets.
    const SightBracket b = FNSIGHTBRK(s.text);
    s.abeam = rt::CLng(b.distance * K1000);
    const double size = std::abs(static_cast<double>(s.abeam));
    if (low * K1000 > size || size > high * K1000 || b.side == 0) return false;
    s.offset = FNBRKVAL(1, 1, "(" + rt::UCase(b.after) + ")");
    if (!std::isfinite(s.offset)) rt::Raise(6);
    s.port = b.port;
    if (s.port) s.abeam = -s.abeam;
    s.text = rt::Replace(s.text, "/", " ");
    return true;
}

// Walks the run-sheet rows from the open slot 7 and returns the records.
std::vector<std::string> walkRows(const Header& hdr) {
    const bool progressive = RSOPTS(0) == 2;
    const bool perLeg = RSOPTS(1) != 0;
    float low = OFFK054, high = 10.0f;
    int permit = hdr.slow;
    int leg = 0, i = perLeg ? 0 : 1;
    int32_t into = 0, sinceSpeed0 = 0, stageTime = 0;
    double legStart = 0, legSum = 0, prevSeg = 0, run = 0;
    float speed = static_cast<float>(hdr.speed);
    std::vector<std::string> records;
    const int ch = FILENUMS(7);
    std::string row;
    int ln = HDRLINES;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, row);
        ++ln;
        try {
            // A blank line is no row.
            if (FNBLANK(row)) continue;
            if (FNKWHAS(kEventStart, row)) startBand(row, low, high, permit);
            if (!permit) break;
            INLINE = row;
            DATAIN(-1, 0, "Run Sheet");
            const int rowLeg = rt::CInt(rt::Val(FIELDS(1)));
            const double seg = rt::Val(FIELDS(3));
            const std::string desc = FIELDS(4);
            legSum += seg;
            if (rowLeg > 0 && rowLeg != leg) {
                legSum = seg;
                legStart += into / 1000.0;
                prevSeg = 0;
                if (perLeg) i = 0;
            }
            if (rowLeg > 0) leg = rowLeg;
            if (leg == 0) continue;
            if (++i > RSLNG.UBound())
                RAISEAT(FILENAMES(7), ln,
                        "more than " + FNSTR(RSLNG.UBound()) + " rows " + (perLeg ? "in a leg." : "in all."));
            if (progressive) {
                into = rt::CLng(seg * K1000);
                run += seg - prevSeg;
            } else {
                into = rt::CLng(legSum * K1000);
                run += seg;
            }
            prevSeg = seg;
            if (FNKWHAS(kStageStart, desc)) {
                std::string parm = desc;
                int done = 0;
                STGPARM(parm, stageTime, done, FILENAMES(7), ln);
                if (ERRFLAG) throw AlreadyShown{};
            }
            if (!(speed > 0)) RAISEAT(FILENAMES(7), ln, "no speed to time the row by (0 knots).", 11);
            RSLNG(i) = rt::CLng(rt::Div(run, static_cast<double>(speed)) * 3600000.0 + stageTime + sinceSpeed0);
            if (FNKWHAS(kSpeedStart, desc)) {
                float next = speed;
                SPDPARM(desc, speed, hdr.speed, next);
                speed = next;
                sinceSpeed0 = rt::CLng(static_cast<double>(RSLNG(i)) - stageTime);
                run = 0;
            }
            Sighting s;
            if (!sightingOf(desc, low, high, s)) continue;
            s.leg = leg;
            s.into = into;
            s.fromStart = legStart + into / 1000.0;
            s.time = RSLNG(i);
            s.label = std::string(s.transit ? "T" : "A") + "#" + (perLeg ? FNSTR(leg) + "." : "") + FNSTR(i);
            records.push_back(compose(s));
        } catch (const rt::RtError& e) {
            // A value of the row the offsets cannot hold: named by its line.
            if (!e.file.empty()) throw;
            RAISEAT(FILENAMES(7), ln, "a value the offsets cannot hold (" + e.text + ").", e.number);
        }
    }
    return records;
}

}  // namespace

void BUILDRSHO() {
    // The file is emptied first, so that a build that fails leaves no stale
    // offsets; the new records then take its place whole or not at all.
    int opened = 0;
    OPENFL(opened, 9, 0);
    if (ERRFLAG) return;
    try {
        CLOSEFL(9);
        int count = 0, ok = 0;
        GETAVLL(0, 5, 6, count, kTag, ok);
        if (ERRFLAG) throw AlreadyShown{};
        if (!ok) rt::Raise(53);

        std::string title, start, vessel;
        float ratio = 0, magDev = 0;
        double latFact = 0, longFact = 0;
        int field7 = 0;
        Header hdr;
        GETFHDGRSHT(2, 7, title, ratio, latFact, longFact, magDev, hdr.speed, start, vessel, hdr.slow, field7, kTag);
        if (ERRFLAG) throw AlreadyShown{};
        // The times of the sightings are worked out at the run sheet's speed.
        if (!(hdr.speed > 0))
            RAISEAT(FILENAMES(7), 3, "the run sheet's speed is 0 knots: no times can be worked out.", 11);

        std::vector<std::string> records = walkRows(hdr);
        CLOSEFL(7);
        // Byte order puts a leg's starboard records ("  0") before its port
        // ones (" -1"), each by distance into the leg; a distance that grew
        // past its field sorts as if the field were wide enough.
        auto key = [](const std::string& rec) {
            const size_t a = rec.find(',', rec.find(',') + 1) + 1, b = rec.find(',', a);
            return rec.substr(0, a) + FNRJUST(rec.substr(a, b - a), 16) + rec.substr(b);
        };
        std::stable_sort(records.begin(), records.end(),
                         [&key](const std::string& x, const std::string& y) { return key(x) < key(y); });
        WholeFile offsets(9);
        for (const auto& rec : records) PUTLINE(9, rec);
        offsets.Put();
    } catch (const AlreadyShown&) {
        CLOSEFL(7);
        ERRFLAG = -1;
    } catch (const rt::RtError& e) {
        FILEERR(e, "ERROR - Offset Angles");
        ERRFLAG = -1;
    }
}

}  // namespace velnor
