/*
 * Builds one text report in memory, writes it to slot 30 and opens it in the text window. The
 * first table searches distance steps of 0.01 to 0.10 NM against 20 down to 5 seconds for matching
 * speeds. Speeds found there that are not whole knots also go into LINES, where half-knot steps
 * join them to form the rows of the second table. The shared work arrays are overwritten, so a
 * caller must not keep data in them.
 */
#include "runsheet/increments.h"

#include <cmath>
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

void add(std::string& report, const std::string& line) { report += line + CRLF; }

// A distance or a rate as the report shows it: six decimals, zeros dropped, cut to width.
std::string shortNumber(float value, int width) { return FNLJUST(FMTNUMZ(0, value, 0), width); }

}  // namespace

void SHOWKTS() {
    std::string report;
    for (const char* line :
         {"", "Build Options (relate to GPS 'distance to go' dec. places):-", "________", "Method 1",
          "Distance Increments - Must use for GPS's showing 2 dec places.",
          " (monitor the GPS Dist and check Clock vs RSht Time)", "________", "Method 2",
          "Time Intervals - Use for GPS's showing 3 dec places.", " (monitor the Clock and check GPS Dist vs RSht Dist.",
          "  The above Method 1 can still be used.)", "", "______________",
          "Optimum Speeds (that give WHOLE Secs for .01NM Dist. Increments)", ""})
        add(report, line);
    add(report, FNRJUST("Knots", 6) + FNRJUST("NM Incr &", 11) + FNRJUST("Secs", 5) + FNRJUST("NM for 1 Sec", 15));

    // Speeds that are not whole knots join the second table's list once each.
    SCRATCH3.clear();
    int n = 0;
    for (int i = 1; i <= 10; ++i) {
        const float inc = static_cast<float>(i) / 100.0f;
        add(report, "");
        for (int k = 20; k >= 5; --k) {
            SCRATCHN1 = inc / static_cast<float>(k) * 3600.0f;
            SCRATCH1 = FMTNUM(SCRATCHN1, 2, 8);
            // Two decimals ending in 0 mean the speed is exact to a tenth: 0.01 NM in 5 seconds
            // gives 7.20 and stays, in 7 seconds 5.14 and goes.
            if (rt::Right(SCRATCH1, 1) != "0" || rt::Val(SCRATCH1) < 5.0 - EPS3) continue;
            add(report, FMTNUM(SCRATCHN1, 1, 6) + FMTNUM(inc, 2, 6) + FMTNUM(k, 0, 8) + rt::Space(4) +
                            shortNumber(inc / static_cast<float>(k), 5));
            const std::string speed = FMTNUM(SCRATCHN1, 1, 6);
            const int tenths = rt::CInt(rt::Val(speed) * 10.0);
            // 7.2 knots turns up again as 0.02 NM in 10 seconds; SCRATCH3 holds the texts already
            // listed, so it is added once.
            if (tenths % 10 != 0 && rt::InStr(SCRATCH3, speed) == 0) {
                SCRATCH3 += speed;
                ++n;
                LINES(n) = speed;
            }
        }
    }
    for (int k = 1; k <= 5; ++k) add(report, "");

    // Steps of 0.5 are exact in a float, so 25.0 is reached.
    for (float v = 5.0f; v <= 25.0f; v += 0.5f) {
        ++n;
        LINES(n) = FMTNUM(v, 1, 6);
    }
    for (int k = 1; k <= n; ++k) LINEIDX(k) = k;
    SHELSORT(3, n);

    add(report, "");
    add(report, "___________________");
    add(report, "Distance INCREMENTS (at multiples of five secs) for Speeds");
    add(report, rt::Space(6) + FNRJUST("Secs >>", 9));
    std::string heading = FNRJUST("Knots", 6);
    for (int s = 5; s <= 30; s += 5) heading += "  " + FMTNUM(s, 0, 7);
    add(report, heading);
    float previous = 0;
    for (int k = 1; k <= n; ++k) {
        const float v = static_cast<float>(rt::Val(LINES(k)));
        // Needs equal speeds side by side, hence the sort: 22.5 comes from both lists (0.05 NM in
        // 8 seconds) and prints once.
        if (std::fabs(v - previous) <= EPS3) continue;
        previous = v;
        std::string row = FMTNUM(v, 1, 6);
        for (int s = 5; s <= 30; s += 5) row += "  " + shortNumber(v * static_cast<float>(s) / 3600.0f, 7);
        add(report, row);
    }
    report.erase(report.size() - CRLF.size());

    int opened = 0;
    OPENFL(opened, 30, 0);
    // Leaves before the window's settings are touched.
    if (ERRFLAG) return;
    PUTLINE(30, report);
    rt::CloseAll();
    TXTEXT.clear();
    TXSLOT = FILENUMS(30);
    TXWMODE = 1;
    TXTITLE = "Increment vs Speed Tables";
    if (rt::Form* f = FORMTBL(2)) f->ShowModal();
}

}  // namespace velnor
