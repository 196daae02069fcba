// The program's start on a full program folder: a season of 60 events, a
// system waypoint table of 5000 records and a landmass table of 20000 lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/format.h"
#include "core/masterdata.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/datetime.h"
#include "rt/files.h"
#include "rt/ui.h"
#include "state/core.h"
#include "testsupport.h"

namespace {

using velnor::FNLJUST;
using velnor::test::Spit;

// Times STARTUP on a generated program folder. Folder writes the season, waypoint and landmass
// tables built here, adds the smaller files from the test fixtures, and deletes it all when it
// goes out of scope. BM_Startup points the program at that folder under a fixed clock, checks one
// untimed start, then repeats the start in the timed loop. The season, the active event list, the
// event file's name and the check on EVCODE must agree on one event, 7 September 2024.
std::string Fmt(const char* f, double a) {
    char b[64];
    std::snprintf(b, sizeof b, f, a);
    return b;
}

std::string SeasonFile() {
    std::string s = "VELNOR SEASON FILE\r\n\r\nRegion Control Parameters\r\n";
    s += "R# MtrsNM MagDn LLRat ARnge AMinG ADupG AO S Comments\r\n";
    s += "#Start " + std::string(69, '-') + "\r\n";
    s += " 0,1852.0,11.20,.8894,0.300,0.000,0.050,30,Y,Moreton Bay default            \r\n";
    s += " 1,1852.0,11.30,.8890,0.250,0.080,0.040,20,Y,Bramble Reach courses          \r\n";
    s += "#End " + std::string(72, '-') + "\r\n\r\nEvent Details\r\n";
    s += "#Start " + std::string(69, '-') + "\r\n";
    // Twelve months from July 2024, five events a month.
    for (int i = 0; i < 60; ++i) {
        // Months count on past December: i = 31 gives month 13 and day 7, written as 07/01/25.
        // Entry i = 11 gives 07/09/24, the event that the start is expected to select.
        const int month = 7 + i / 5;
        const int day = 1 + (i % 5) * 6;
        char code[16];
        std::snprintf(code, sizeof code, "%02d/%02d/%02d", day, (month - 1) % 12 + 1, month > 12 ? 25 : 24);
        s += std::string(code) + "," + FNLJUST("Season event " + std::to_string(i + 1), 40) + ", 1 \r\n";
    }
    s += "#End " + std::string(72, '-') + "\r\n\r\nSeason Control Parameters\r\n";
    s += "#Start " + std::string(69, '-') + "\r\n 0, 3, 3\r\n#End " + std::string(72, '-') + "\r\n";
    return s;
}

std::string WaypointTable() {
    std::string t = "' Generated system waypoint table\r\n";
    for (int i = 0; i < 5000; ++i) {
        // The marks form a grid of 100 latitudes by 50 longitudes, so no two share a position: i =
        // 250 lies at 12.500, 7.200. The first coordinate pair in the record is shifted slightly
        // from the second, so the two differ in every record.
        const double lat = 10.0 + (i % 100) * 0.05, lon = 7.0 + (i / 100) * 0.1;
        std::string rec = FNLJUST(std::to_string(101 + i) + " WP", 20) + ",";
        rec += FNLJUST("Waypoint " + std::to_string(i), 35);
        rec += "," + Fmt("%7.3f", lat + 0.002) + "," + Fmt("%7.3f", lon - 0.003) + "," + Fmt("%7.3f", lat) + "," +
               Fmt("%7.3f", lon) + ",  ,   4  -6   7";
        t += rec + "\r\n";
    }
    return t;
}

std::string LandmassTable() {
    std::string t = "' Generated system landmass table\r\n";
    for (int i = 0; i < 20000; ++i) {
        // Every 50th line is a drawing command that follows 49 coordinate lines, which makes 400
        // blocks in 20000 lines.
        if (i % 50 == 49) {
            t += "/LINE1/6/1/2\r\n";
        } else {
            // The zero padding keeps both fields six characters wide, 7.0 becoming 07.000. As 97
            // and 89 have no common factor, a position recurs only after 8633 lines.
            t += Fmt("%06.3f", 10.0 + (i % 97) * 0.05) + "," + Fmt("%06.3f", 7.0 + (i % 89) * 0.05) + "\r\n";
        }
    }
    return t;
}

struct Folder {
    std::string dir;
    Folder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velnor-bench-XXXXXX").string();
        // The closing slash matters, because file names are appended to dir directly.
        dir = std::string(::mkdtemp(tmpl.data())) + "/";
        const std::string fixtures = velnor::test::Fixture("");
        Spit(dir + "VELNO1.DAT", SeasonFile());
        Spit(dir + "VELNO2.DAT", velnor::test::Slurp(fixtures + "master/VELNO2.DAT"));
        // The first date, 07/09/24, is in the generated season and corresponds to EVCODE 240907;
        // the two 2023 dates fall before the season starts.
        Spit(dir + "VELNO3.DAT", "VELNOR - ACTIVE EVENT SELECTION\r\nLines below.\r\n#Start " + std::string(69, '-') +
                                     "\r\n07/09/24\r\n15/10/23\r\n17/09/23\r\n#End " + std::string(72, '-') + "\r\n\r\n");
        Spit(dir + "VELNO4.DAT", velnor::test::Slurp(fixtures + "master/VELNO4.DAT"));
        Spit(dir + "VELNOS.TBL", WaypointTable());
        Spit(dir + "VELNOU.TBL", velnor::test::Slurp(fixtures + "tables/VELNOU.TBL"));
        Spit(dir + "VELNOL.TBL", LandmassTable());
        Spit(dir + "VELNOM.TBL", velnor::test::Slurp(fixtures + "tables/VELNOM.TBL"));
        // The fixture's contents are stored under the name of the selected event, whose code is
        // its date as year, month and day.
        Spit(dir + "DATA/240907.DAT", velnor::test::Slurp(fixtures + "events/240915.DAT"));
    }
    ~Folder() {
        // With an error code remove_all reports a failed deletion without throwing a filesystem
        // error, which must not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_Startup(benchmark::State& state) {
    Folder folder;
    rt::SetUi(nullptr);
    // The fixed date lies before the first generated event, 1 July 2024, so the outcome does not
    // depend on the day the benchmark runs.
    rt::SetClock(std::make_shared<rt::FixedClock>(rt::DateTime{2024, 6, 15, 9, 0, 0, 0}));
    velnor::SETPROGDIRS(folder.dir);
    velnor::RESETALLSTATE();
    // One start outside the timing: the folder must load cleanly, or the
    // figure would time an error path.
    velnor::FORMLOAD = -1;
    velnor::STARTUP();
    // A message shown without ERRFLAG also counts as a failed start, as does selecting another
    // event.
    if (velnor::ERRFLAG != 0 || velnor::EVCODE != "240907" || !rt::scripted().shown.empty()) {
        state.SkipWithError("the generated program folder does not start cleanly");
        return;
    }
    for (auto _ : state) {
        rt::scripted().Reset();
        // Set before every start, so that each pass enters STARTUP with the same flag as the
        // checked one.
        velnor::FORMLOAD = -1;
        velnor::STARTUP();
        benchmark::DoNotOptimize(velnor::ERRFLAG);
    }
    rt::CloseAll();
    rt::SetClock(nullptr);
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

}  // namespace
