// Building a course of 640 instruction lines against a merged waypoint table
// of 5000 records (some 550 of them near the course): table codes,
// intersections, headings, same-heading legs, arcs and positions, with the
// course file and the document written each time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "benchsupport.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "course/coursebuilder.h"
#include "program/reset.h"
#include "rt/files.h"
#include "rt/ui.h"
#include "state/core.h"
#include "testsupport.h"

namespace {

using namespace velnor;

std::string Code(int n) { return "#C" + FNZPAD(std::to_string(n), 4); }

std::string Position(double lat, double lon) { return FMTLL(3, lat, lon); }

// The table records the instructions name (plain and in intersections).
bool Named(int n) {
    for (int k = 3; k < 128; k += 3)
        if (n == 5000 - k * 37 % 4999) return true;
    for (int k = 5; k < 128; k += 16)
        if (n == k * 11 || n == k * 11 + 1) return true;
    return false;
}

void Prepare(const std::string& progdir) {
    bench::StartEvent(progdir);

    // A system table spreads along a coast of some hundreds of miles: one
    // record in ten and those the instructions name lie in the course's bay,
    // the others up the coast, beyond the box the loader keeps.
    std::string table;
    for (int n = 1; n <= 5000; ++n) {
        const bool bay = n % 10 == 0 || Named(n);
        const double lat = bay ? 10 + (n % 97) * 0.05 : 30 + (n * 7 % 991) * 0.4;
        const double lon = bay ? 5 + (n % 89) * 0.07 : 20 + (n % 89) * 0.6;
        const std::string desig = FNLJUST(FNZPAD(std::to_string(100 + n), 4) + " Mark", 20);
        const std::string desc = FNLJUST("Generated mark " + Code(n), 35);
        const std::string p = FMTNUM(lat, 3, 7) + "," + FMTNUM(lon, 3, 7);
        table += desig + "," + desc + "," + p + "," + p + ",  ,   0   0   0\r\n";
    }
    test::Spit(FILENAMES(26), table);

    std::string ins = "Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,\r\n\r\n\r\n";
    const char* forms[] = {"045T0.500", "200M0.700", "S0.400", "090A0.300/180"};
    for (int k = 1; k <= 640; ++k) {
        std::string ref;
        if (k < 128 && k % 3 == 0) {
            ref = Code(5000 - k * 37 % 4999);
        } else if (k < 128 && k % 16 == 5) {
            ref = Code(k * 11) + Code(k * 11 + 1) + "#12.000-06.000#13.000-06.000";
        } else if (k % 4 == 1) {
            ref = Position(11 + (k % 50) * 0.04, 6 + (k % 40) * 0.05);
        } else {
            ref = forms[k % 4];
        }
        ins += FNRJUST(std::to_string(k), 3) + "," + ref + ",," + (k == 1 ? "START OF EVENT" : "") + ",\r\n";
    }
    test::Spit(FILENAMES(5), ins);
}

void BM_CourseBuild(benchmark::State& state) {
    bench::RunInProgramFolder(state, Prepare, [] {
        BUILDCRSE(-1);
        benchmark::DoNotOptimize(NCRSLINES);
    }, "the build failed");
}
BENCHMARK(BM_CourseBuild)->Unit(benchmark::kMillisecond);

}  // namespace
