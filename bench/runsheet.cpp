// Building the T/Pnt run sheet of a generated course of 160 T/Pnts against
// 800 table waypoints near it (range items, minor and forced marks and 20
// transit pairs among them); the run sheet comes to about 630 rows, as many
// as the pre-start reader that follows every build takes (640).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "benchsupport.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "program/reset.h"
#include "rt/files.h"
#include "rt/ui.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace {

using namespace velnor;

constexpr int kPoints = 160;

// T/Pnt k (0-based) of a course that runs in rows of 20 T/Pnts, east and west in turn.
void TPnt(int k, double& lat, double& lon) {
    const int row = k / 20, col = k % 20;
    lon = 5 + (row % 2 == 0 ? col : 19 - col) * 1.0;
    lat = 10 + row * 3 + (col % 2) * 0.2;
}

std::string Rec(int n, const std::string& notation, const std::string& desc, double lat, double lon) {
    const std::string p = FMTNUM(lat, 3, 7) + "," + FMTNUM(lon, 3, 7);
    return FNLJUST(std::to_string(1000 + n) + notation, 20) + "," + FNLJUST(" " + desc, 35) + "," + p + "," + p +
           ",  ,   0   0   0\r\n";
}

bool Prepare(const std::string& progdir) {
    bench::StartEvent(progdir, "BENCH2", "BENCH2 - Generated run sheet");
    ROLEIDX = 0;
    SETROLEFLAGS();
    MAGDEV = 11.3f;
    ABMRANGE = 300;
    ABMMINGAP = 80;
    ABMDUPGAP = 40;
    ABMOPT = 20;
    SIFTWPTS = -1;
    ACTVES = 1;
    VSPEED(1) = 10;
    VESSELS(1, 1) = "10:30:00";
    VESSELS(1, 2) = "Bench Boat";

    // Five marks beside each of the 160 legs, two of them beyond the range.
    std::string table;
    int n = 0;
    for (int k = 1; k < kPoints; ++k) {
        double lat0 = 0, lon0 = 0, lat1 = 0, lon1 = 0;
        TPnt(k - 1, lat0, lon0);
        TPnt(k, lat1, lon1);
        for (int j = 1; j <= 5; ++j) {
            const double t = j / 6.0;
            const bool inRange = j < 3 || (j == 3 && k % 10 != 0);
            const double side = (j % 2 == 0 ? 1 : -1) * (inRange ? 0.05 * j : 0.45);
            const bool across = lon0 == lon1;  // legs between rows run north-south
            const double lat = lat0 + (lat1 - lat0) * t + (across ? 0 : side);
            const double lon = lon0 + (lon1 - lon0) * t + (across ? side : 0);
            std::string notation = " Mark";
            if (n % 37 == 3) notation = "^0.1-0.3+";
            if (n % 41 == 5) notation = "$";
            if (n % 43 == 7) notation = "@";
            ++n;
            table += Rec(n, notation, "Generated mark " + std::to_string(n), lat, lon);
        }
    }
    // Twenty transit pairs across east-going legs, front 0.3 NM and rear 0.8 NM north.
    for (int p = 0; p < 20; ++p) {
        const int k = (p / 10) * 40 + (p % 10) * 2 + 1;
        double lat0 = 0, lon0 = 0;
        TPnt(k, lat0, lon0);
        const std::string letter(1, static_cast<char>('A' + p));
        table += Rec(n + 1, "/" + letter + "0.1-2", "Front lead " + letter, lat0 - 0.3, lon0 + 0.5);
        table += Rec(n + 2, "/" + letter, "Rear lead " + letter, lat0 - 0.8, lon0 + 0.5);
        n += 2;
    }
    test::Spit(FILENAMES(21), table + "*\r\n");
    test::Spit(FILENAMES(22), "*\r\n");

    std::string ins = "N N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,\r\n\r\n\r\n";
    for (int k = 0; k < kPoints; ++k) {
        double lat = 0, lon = 0;
        TPnt(k, lat, lon);
        ins += FNRJUST(std::to_string(k + 1), 3) + "," + FMTLL(3, lat, lon) + ",," + (k == 0 ? "START OF EVENT" : "") +
               ",\r\n";
    }
    test::Spit(FILENAMES(5), ins);
    MRGTBLS();
    BUILDCRSE(-1);
    if (ERRFLAG) return false;
    BUILDCRSD(-1);
    return ERRFLAG == 0;
}

void BM_RunSheetBuild(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "velnor-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string progdir = tmpl + "/";
    if (!Prepare(progdir)) {
        state.SkipWithError("the course did not build");
    } else {
        for (auto _ : state) {
            rt::scripted().Reset();
            BUILDFRSH(-1, 0);
            if (ERRFLAG) {
                const auto texts = rt::scripted().Texts();
                state.SkipWithError(texts.empty() ? "the build failed" : texts.front().c_str());
                break;
            }
        }
        state.counters["rows"] = static_cast<double>(rt::LineCount(FILENAMES(7)) - 3);
        // The run sheet can be kept to compare the builder's output between versions.
        if (const char* keep = std::getenv("VELNOR_BENCH_OUT")) rt::FileCopy(FILENAMES(7), keep);
    }
    rt::CloseAll();
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_RunSheetBuild)->Unit(benchmark::kMillisecond);

}  // namespace
