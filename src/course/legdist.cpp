/*
 * Reads the course file into shared arrays, derives the longitude-to-latitude ratios from it, and
 * writes a report comparing each leg's length under three of them. For the report the positions
 * are loaded first, their middle latitude gives the blanket cosine, and the file is then read
 * again once without and once with the local factors. LLRATIOS carries the ratios between these
 * steps, and INLINE and FIELDS are shared parsing buffers that the next parsed line overwrites.
 * Run-time errors end in the two public functions, which show a message and set ERRFLAG.
 */
#include "course/legdist.h"

#include <array>
#include <cmath>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

// Keyword table indices of the stage and event starts.
constexpr int kStageStart = 2;

// Blank lines keep their place in the numbering, so an index here always equals the file line less
// the header. Entries beyond the end of the file are not touched, which makes count the only valid
// upper bound for a caller.
void readCourse(int kind, int slot, int& count, int& ok) {
    count = 0;
    int opened = 0;
    OPENFL(opened, slot, -1);
    // Set before any line is read, so a reading that fails later still leaves ok at -1. Callers
    // must test ERRFLAG before trusting ok.
    ok = opened ? -1 : 0;
    if (!opened) return;
    const int ch = FILENUMS(slot);
    std::string line;
    int number = 0;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        ++number;
        if (number <= HDRLINES) continue;
        const int i = number - HDRLINES;
        if (FNBLANK(line)) {
            // A blank line is no data: nothing of an earlier reading stands under its index.
            if ((kind == -1 || kind == 2) && i <= LINES.UBound()) {
                LINES(i).clear();
                if (kind == -1) LINEIDX(i) = 0;
            }
            if ((kind == -1 || kind == 5) && i <= CRSHDG.UBound()) CRSHDG(i) = 0;
            continue;
        }
        const int limit = kind == 5 ? CRSHDG.UBound() : LINES.UBound();
        if ((kind == -1 || kind == 2 || kind == 5) && i > limit)
            RAISEAT(FILENAMES(slot), number,
                    "more than " + FNSTR(limit) + " course lines after the header (blank lines count).");
        try {
            INLINE = line;
            DATAIN(-1, 0, "Course File");
            // The middle of the course and every later reader of these
            // positions take them as numbers: one no number holds is this line's.
            if (kind == -1 || kind == 2) {
                (void)FNDASHV(1, FIELDS(2));
                (void)FNDASHV(2, FIELDS(2));
            }
            switch (kind) {
                case -1:
                    LINES(i) = FIELDS(2);
                    LINEIDX(i) = FNISSTARTEV(FIELDS(4));
                    CRSHDG(i) = static_cast<float>(rt::Val(FIELDS(5)));
                    break;
                case 2: LINES(i) = FIELDS(2); break;
                case 5: CRSHDG(i) = static_cast<float>(rt::Val(FIELDS(5))); break;
                default: break;
            }
        } catch (const rt::RtError& e) {
            RAISELINE(FILENAMES(slot), number, e);
        }
        count = i;
    }
    CLOSEFL(slot);
}

// The middle is halfway between the extremes, not the mean of the points: values 10, 12 and 20
// give 15, not 14.
void midPosition(int count, int& ok) {
    float low[2] = {K1E6, K1E6};
    float high[2] = {-K1E6, -K1E6};
    for (int i = 1; i <= count; ++i) {
        // Blank course lines leave no position: they must not pull the middle to 0.
        if (FNBLANK(LINES(i))) continue;
        for (int part = 0; part <= 1; ++part) {
            const float v = static_cast<float>(FNLLPART(part + 1, LINES(i), ""));
            if (v < low[part]) low[part] = v;
            if (v > high[part]) high[part] = v;
        }
    }
    for (int part = 0; part <= 1; ++part) {
        // The low value stays above the high one only when no line held a position; the middle is
        // then 0.
        const float mean = low[part] > high[part] ? 0.0f : (low[part] + high[part]) / 2.0f;
        LLRATIOS(4 + part) = FNRND5(mean);
    }
    // Needs the middle latitude stored by the loop above.
    LLRATIOS(1) = FNCOSLAT(LLRATIOS(4));
    ok = -1;
}

void userRatio(const std::string& text) {
    // A value no single holds is outside the ratios anyway: the default.
    const double d = rt::Val(text);
    const float v = std::fabs(d) < 1e6 ? static_cast<float>(d) : 0.0f;
    // Both limits are exclusive, so 1.5 itself gives the default.
    LLRATIOS(0) = (v > 0.1f && v < 1.5f) ? v : LLRATDEF;
    // With no usable mid-course cosine yet, the user ratio stands in for it. This must come before
    // the copy into item 2, which would otherwise start near zero.
    if (LLRATIOS(1) < 0.001f) LLRATIOS(1) = LLRATIOS(0);
    LLRATIOS(2) = LLRATIOS(1);
    LLRATIO = LLRATIOS(FMTSET(0, 0));
}

// A distance rounded as it is printed, read back.
double rounded(double d, int decimals) { return rt::Val(rt::Format(d, decimals)); }

std::string trimmed(float v, int decimals) { return FMTNUMT(v, decimals, 16); }

void writeHeading() {
    const std::string user = trimmed(LLRATIOS(0), 6);
    const std::string midCos = trimmed(LLRATIOS(1), 6);
    PUTLINE(33, EVTITLE);
    PUTLINE(33, "");
    PUTLINE(33, "Leg Distance Evaluation Using Various Methods. These distances are calculated");
    PUTLINE(33, "from the Course Lat/Longs (stored to" + FMTNUM(LLDEC, 0, 2) + " dec places). They may differ slightly");
    PUTLINE(33, "from the instructions if non Lat/Long T/Pnts(bearings) were used.");
    PUTLINE(33, "");
    PUTLINE(33, "Blanket Long/Lat Ratio (User Inputed) = " + user);
    PUTLINE(33, "Course Mid Latitude  = " + FNSTR(ORIGLAT) + ":" + trimmed(LLRATIOS(4), 3) + "  Cos = " + midCos);
    PUTLINE(33, "");
    const std::string using17 = FNRJUST("Using..", 17);
    PUTLINE(33, rt::Space(18) + using17 + using17 + using17);
    PUTLINE(33, FNLJUST("T/P", 3) + FNRJUST("Lat-Long..", 15) + FNRJUST("User L/L Ratio", 17) +
                    FNRJUST("Cos(MidLat)", 17) + FNRJUST("Cos(Lat2)", 17));
    PUTLINE(33, rt::Space(18) + FNRJUST("(Blanket" + user + ")", 17) + FNRJUST("(Blanket" + midCos + ")", 17) +
                    rt::Space(23) + "Cos(Lat2)" + " Leg#");
    // Each ratio takes 9 + 8 = 17 columns after the 18 for number and position (2 + 1 + 15). These
    // widths must change together with the rows and totals in writePass.
    const std::string nm = FNRJUST("NM", 9) + FNRJUST("NM", 8);
    PUTLINE(33, rt::Space(18) + nm + nm + nm + FNRJUST("m", 6));
}

// One pass over the course file with the given factors.
void writePass(int pass, double latFactor, double longFactor) {
    PUTLINE(33, "");
    if (pass == 1) {
        PUTLINE(33, "Without Local Lat/Long Factors (Spherical)");
    } else {
        PUTLINE(33, "With Local Lat/Long Factors:  " + FMTNUM(LATFACT, 6, 8) + FMTNUM(LONGFACT, 6, 9) +
                        " (Elipsoidal)");
    }
    std::array<double, 3> total3{}, total4{}, metres{};
    std::string metresTotal;
    std::string previous;
    bool havePrevious = false;

    int opened = 0;
    OPENFL(opened, 6, -1);
    if (!opened) rt::Raise(53);
    const int ch = FILENUMS(6);
    std::string line;
    int number = 0, tpnt = 0;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        ++number;
        // Blank lines hold no T/Pnt: no row, no number, and the next leg starts
        // at the last position.
        if (number <= HDRLINES || FNBLANK(line)) continue;
        // Counts T/Pnts without blank lines, so it can fall behind the index readCourse gives the
        // same line.
        ++tpnt;
        INLINE = line;
        try {
            DATAIN(-1, 0, "Leg Distances");
        } catch (const rt::RtError& e) {
            RAISELINE(FILENAMES(6), number, e);
        }
        const std::string position = FIELDS(2);
        std::string row = FMTNUM(tpnt, 0, 2) + " " + FNRJUST(position, 15);
        // The first T/Pnt and a stage start end no leg. Their rows show only number and position,
        // but the position still begins the next leg.
        if (havePrevious && !FNKWHAS(kStageStart, FIELDS(4))) {
            const double dLat = FNLLPART(5, previous, position) * latFactor;
            const double dLong = FNLLPART(6, previous, position) * longFactor;
            // Taken at the leg's end point, so it changes from leg to leg, unlike the other two
            // ratios.
            const float endCos = FNCOSLAT(static_cast<float>(FNDASHV(1, position)));
            const float ratios[3] = {LLRATIOS(0), LLRATIOS(1), endCos};
            double legMetres = 0;
            for (int m = 0; m <= 2; ++m) {
                // The ratio brings the longitude difference to the latitude scale: with 0.6, a
                // difference of 5 counts as 3.
                const double d = FNDIST(1, dLat, static_cast<double>(ratios[m]) * dLong);
                // Totals add the rounded figures, so they agree with the printed column. Two legs
                // of 1.0004 total 2.000 at three decimals, though their exact sum would print as
                // 2.001.
                const double d3 = rounded(d, 3), d4 = rounded(d, 4);
                total3[static_cast<size_t>(m)] += d3;
                total4[static_cast<size_t>(m)] += d4;
                // Overwritten on each turn, so after the loop it holds the metres for the
                // end-latitude cosine, the one the metres column shows.
                legMetres = static_cast<double>(MPERNM) * d4;
                metres[static_cast<size_t>(m)] += legMetres;
                row += FMTNUM(d3, 3, 9) + FMTNUM(d4, 4, 8);
            }
            row += FMTNUM(legMetres, 0, 6) + FMTNUM(endCos, 6, 9) + FMTNUM(tpnt - 1, 0, 5);
            // Stays empty when no leg was measured, and the totals line then ends without metres.
            metresTotal = FMTNUM(metres[2], 0, 6);
        }
        PUTLINE(33, row);
        previous = position;
        havePrevious = true;
    }
    CLOSEFL(6);
    PUTLINE(33, "");
    std::string totals = FNLJUST("TOTALS", 18);
    for (size_t m = 0; m <= 2; ++m) totals += FMTNUM(total3[m], 3, 9) + FMTNUM(total4[m], 4, 8);
    PUTLINE(33, totals + metresTotal);
}

}  // namespace

// count is a result in mode 0 but an input in mode 1, so the reading has to come first.
void GETAVLL(int mode, int kind, int slot, int& count, const std::string& text, int& ok) {
    try {
        switch (mode) {
            case 0: readCourse(kind, slot, count, ok); break;
            case 1: midPosition(count, ok); break;
            case 2: userRatio(text); break;
            default: break;
        }
    } catch (const rt::RtError& e) {
        // Only mode 0 opens a file, and an error skips the close at the end of readCourse.
        if (mode == 0) CLOSEFL(slot);
        SHOWMSG(-1, -1, 16, "ERROR - Average Lat/Long" + FNERRFILE(e) + CRLF + e.text);
        ERRFLAG = -1;
    }
}

// The user ratio LLRATIOS(0) is not set here; it has to be in place from an earlier mode 2 call.
void GETLEGD() {
    try {
        int count = 0, ok = 0;
        GETAVLL(0, 2, 6, count, "", ok);
        if (ERRFLAG) return;
        if (!ok) {
            SHOWMSG(-1, -1, 16, "ERROR - Course File bad or missing.");
            return;
        }
        GETAVLL(1, 0, 0, count, "", ok);
        if (ERRFLAG) return;
        int opened = 0;
        OPENFL(opened, 33, 0);
        if (ERRFLAG) return;
        writeHeading();
        writePass(1, 1.0, 1.0);
        writePass(2, LATFACT, LONGFACT);
        // Closed before the editor is started, so that it finds the complete report.
        CLOSEFL(33);
        EDITFILE(EDITORCMD, FILENAMES(33));
    } catch (const rt::RtError& e) {
        // The error may come while the course file, the report or both are open, so everything is
        // closed.
        rt::CloseAllUnchecked();
        SHOWMSG(-1, -1, 16, "ERROR - Leg Distances" + FNERRFILE(e) + CRLF + e.text);
        ERRFLAG = -1;
    }
}

}  // namespace velnor
