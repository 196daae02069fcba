// The printable run sheet of a full row table: 32 pre-start rows, the start
// and 667 event rows over 60 legs in two stages with one speed change, abeam
// and transit rows and headings; all four print files and the timer's rows
// are written each time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "benchsupport.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "program/reset.h"
#include "rt/files.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/printouts.h"
#include "testsupport.h"

namespace {

using namespace velnor;

// Times the print codes and the printable run sheet together, on a generated sheet of 700 rows.
// Prepare assembles the sheet from Row and writes it to FILENAMES(7) before timing starts; each
// pass then runs PRTCODES and PRINTRSHT on that same input. In Row a zero leg, segment or heading
// means "none": leg and segment become blanks of the same width, so the columns stay aligned, and
// the heading is left empty.
std::string Row(int leg, double seg, const std::string& desc, double hdg) {
    return FNRJUST(leg ? std::to_string(leg) : "", 3) + ",12.400-08.950," + (seg > 0 ? FMTNUM(seg, 3, 7) : "       ") +
           "," + FNLJUST(desc, 46) + "," + (hdg > 0 ? FMTNUM(hdg, 1, 5) : "");
}

void Prepare(const std::string& progdir) {
    bench::StartEvent(progdir);
    PRNSEL(1) = 0;

    std::string s = "BENCH1 - Generated course\r\n"
                    "0.889400, 1.000000 1.000000 27S~153E 35/2.0, 11.30, 0 3 3  N N, 1 Y N N N N N,,,,,,\r\n"
                    "10.00,10:30:00,Wave Runner\r\n";
    // Only the first pre-start row has a leg number (-1) and a heading. These 32 rows, the start
    // row and the 667 event rows make 700.
    for (int i = 0; i < 32; ++i)
        s += Row(i == 0 ? -1 : 0, 0.05, i == 0 ? "*START OF PRE-START" : ".Abeam Pre-start buoy (0.10 S)",
                 i == 0 ? 95 : 0) + "\r\n";
    s += Row(0, 0, "*START OF EVENT (200)", 0) + "\r\n";
    int rows = 0;
    for (int leg = 1; leg <= 60; ++leg) {
        const int per = leg <= 7 ? 12 : 11;  // 7 x 12 + 53 x 11 = 667
        for (int k = 1; k <= per; ++k, ++rows) {
            std::string desc = k % 3 == 1 ? ".Abeam Spoil ground buoy (0.25 P)" : ".Tran A Kestrel leads (S@40)";
            double hdg = 0;
            // The last row of a leg replaces the abeam or transit text with the turning mark and
            // gets the heading: 9.6 on leg 1 up to 357.7 on leg 60, so it stays below 360. Legs
            // 20, 30 and 60 change the text but keep their heading.
            if (k == per) {
                desc = "*T/Pnt#" + std::to_string(leg);
                hdg = 3.7 + leg * 5.9;
                if (leg == 20) desc = "*T/Pnt START OF SPEED @14";
                if (leg == 30) desc = "*START OF STAGE/5";
                if (leg == 60) desc = "*FINISH";
            }
            // Segments run from 0.020 to 0.050, never zero, so each event row prints a distance;
            // leg 1, row 1 gives 0.026.
            s += Row(k == 1 ? leg : 0, 0.02 + 0.003 * ((leg + k) % 11), desc, hdg) + "\r\n";
        }
    }
    test::Spit(FILENAMES(7), s);
}

void BM_PrintRunSheet(benchmark::State& state) {
    bench::RunInProgramFolder(state, Prepare, [] {
        PRTCODES();
        PRINTRSHT(0, 0, 0);
        benchmark::DoNotOptimize(RSFMTD);
    }, "the printout failed");
}
BENCHMARK(BM_PrintRunSheet)->Unit(benchmark::kMillisecond);

}  // namespace
