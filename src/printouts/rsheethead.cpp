// The head of every run sheet: header lines, the travel-time table and, for the
// committee, the leg summary.
#include <cstdint>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/navigation.h"
#include "core/text.h"
#include "core/timedate.h"
#include "course/instructions.h"
#include "printouts/rsheetwork.h"
#include "printouts/timerfast.h"
#include "rt/datetime.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/printouts.h"

namespace velnor::rsheet {

// Strips leading zeros and colons but keeps a colon once only three characters remain, so seconds
// stay recognisable: 00:01:30 becomes 1:30, 00:00:05 becomes :05 and 10:00:00 is unchanged.
std::string TimeCell(const std::string& hhmmss) {
    std::string t = hhmmss;
    while (!t.empty() && (t[0] == '0' || (t[0] == ':' && t.size() > 3))) t.erase(0, 1);
    return t;
}

namespace {

// Writes a pair whose coded text is the margin and the plain text.
void marginPair(Work& wk, const std::string& plain) {
    wk.plain = plain;
    wk.coded = LMARGIN + plain;
    wk.Pair(0);
}

// Hours become whole seconds before formatting: 0.1 NM at 6 knots is 60 seconds. The speed is a
// divisor, so it must not be zero.
std::string travelCell(double nm, double speed) {
    return FNRJUST(TimeCell(rt::Num2Time(rt::CLng(nm / speed * 3600.0))), 5);
}

// Builds two blocks of eleven columns, each six characters wide so the three rows line up. The
// first steps by 50 m up to 500 and then 1000, the second by 0.025 NM up to 0.25 and then 0.5; the
// << mark goes on the row holding the round figures.
void travelTable(Work& wk, double speed) {
    const int columns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20};
    for (int block = 1; block <= 2; ++block) {
        std::string metresRow, nmRow, timesRow;
        for (int l : columns) {
            double metres, nm;
            if (block == 1) {
                metres = 50.0 * l;
                nm = metres / static_cast<double>(METRESNM);
            } else {
                nm = l * 0.025;
                metres = nm * static_cast<double>(METRESNM);
            }
            metresRow += FMTNUM(metres, 0, 6);
            nmRow += FMTNUM(nm, 3, 6);
            timesRow += " " + travelCell(nm, speed);
        }
        metresRow += " m ";
        nmRow += " NM";
        if (block == 1) {
            metresRow += " <<";
            timesRow += CRLF + rt::Space(2) + rt::String(67, '-');
        } else {
            nmRow += " <<";
        }
        marginPair(wk, metresRow);
        marginPair(wk, nmRow);
        marginPair(wk, timesRow);
    }
}

std::string timeOfDay() {
    const rt::DateTime now = rt::clock().Now();
    // The long factors keep the sum in range even where int has 16 bits, as 23 hours alone make
    // 82800 seconds.
    return rt::Num2Time(now.hour * 3600L + now.minute * 60L + now.second);
}

}  // namespace

void SheetHead(Work& wk, const Starter& who) {
    const std::string& m = LMARGIN;
    wk.plain.clear();
    wk.coded = PCCONDX + PCNORM;
    wk.Pair(0);
    const std::string name = rt::RTrim(who.name);
    wk.plain = name;
    wk.coded = m + PCDBLW + name + PCDBLWX;
    wk.Pair(0);
    wk.plain = wk.title;
    wk.coded = m + PCDBLW + wk.title + PCDBLWX;
    wk.Pair(0);
    marginPair(wk, FNRSTYPET() + " - Printed: " + FNTODAY() + " " + timeOfDay() +
                       FNRJUST("Lat/Long Origin " + LLCONV(1, ""), 39));

    std::string start = who.start;
    if (rt::Right(start, 1) == ".") start = rt::Left(start, rt::Len(start) - 1);
    const double speed = wk.sheetSpeed;
    // With 1852 metres to the mile, 10 knots give 18.52 km/h, and dividing by 3.6 gives 5.1444
    // m/s.
    const double kmh = static_cast<double>(METRESNM / 1000.0f) * speed;
    const std::string part1 = EVCODE + ": Start " + start + "  Speed =" + FMTNUMT(speed, 2, 6);
    const std::string part2 = " (" + FMTNUMT(kmh, 3, 7) + "Km/Hr " + FMTNUMT(kmh / 3.6, 4, 8) + "M/Sec)" +
                              " MDev =" + FMTNUM(MAGDEV, 1, 4) + "(Dec)";
    // The line is built in two parts because the coded twin puts its bold codes around the first
    // alone.
    wk.plain = part1 + part2;
    wk.coded = m + PCBOLD + part1 + PCBOLDX + part2;
    wk.Pair(0);
    marginPair(wk, "One NM = " + FMTNUM(METRESNM, 1, 6) + "M" + " Long/Lat Ratio =" + FNLLRLBL() +
                       " LL Factors: Lat=" + FMTNUM(wk.latFact, 6, 8) + " Long=" + FMTNUM(wk.longFact, 6, 8));
    marginPair(wk, CRLF + "Time (MM:SS) to Travel Distances (Multiples of Metres 1st then NM's - see <<)");
    travelTable(wk, speed);
}

void LegSummary(Work& wk) {
    const int w = wk.w, d = DISTDEC;
    marginPair(wk, "");
    std::string title;
    for (int g = 1; g <= 3; ++g) title += "LEG " + FNRJUST("Length", w) + FNRJUST("Progr.", w + 2) + rt::Space(4);
    marginPair(wk, title);

    // Each leg is timed at the speed in force on its first row, so a speed
    // change mid-course times the later legs at their own speed.
    rt::Array<int> firstRow(0, wk.lastLeg > 0 ? wk.lastLeg : 0);
    // Walking backwards lets the lowest row of a leg be stored last: rows 4 to 6 of one leg write
    // 6, 5, then 4.
    for (int r = wk.last; r >= 1; --r) {
        const int leg = LEGNOS(r);
        if (leg >= 1 && leg <= wk.lastLeg) firstRow(leg) = r;
    }
    double total = 0;
    double seconds = 0;
    // Covers every leg but can add a blank closing row: 4 legs give 2 rows, while 6 give 3, the
    // third holding just filler.
    const int rows = rt::CLng(wk.lastLeg / 3.0 + 1);
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int g = 1; g <= 3; ++g) {
            const int leg = row * 3 + g;
            if (leg > wk.lastLeg) {
                // Matches the width of a filled group, 3 + 1 + w + (w + 2) + 4, which is also the
                // width of a title group.
                line += rt::Space(2 * w + 10);
                continue;
            }
            // Each new sum starts from what Carry returned for the previous leg, not from the raw
            // sum.
            total = Carry(total + wk.legDist(leg));
            // Time is taken from CRSDIST, not from the printed leg length.
            seconds += CRSDIST(leg) / FNSPDDIST(firstRow(leg));
            line += FMTNUM(leg, 0, 3) + " " + FigW(wk.legDist(leg), d, w) + FigW(total, d, w + 2) + rt::Space(4);
        }
        marginPair(wk, line);
    }
    // Seconds are rounded once, after summing: three legs of 10.4 seconds give 31, where rounding
    // each would give 30.
    marginPair(wk, "Tot " + FigW(total, d, w) + FNRJUST(rt::Num2Time(rt::CLng(seconds)), w + 2));
    wk.plain = "NOTE: Any Check Point distances below are to " + std::string(CPCHART ? "Chart" : "GPS") +
               " locations." + CRLF;
    wk.coded = PCNORM + LMARGIN + wk.plain;
    wk.Pair(0);
}

}  // namespace velnor::rsheet
