// The run-sheet editor on a generated run sheet of 700 lines: opening it
// (layout and load) and saving it unchanged. Runs with an offscreen QApplication.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <string>

#include "benchsupport.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "editor/EditorForm.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/editor.h"

namespace {

using namespace velnor;

// Times loading a 700-line run sheet into a Form3 and saving it back without edits. Both
// benchmarks share Prepare, which writes the sheet to FILENAMES(7) and selects EDMODE 5, while
// RunInProgramFolder owns the temporary folder and the timed loop. The form lives outside that
// loop, so its construction is not measured. Widgets need a QApplication, hence the main() here.
constexpr int kLines = 700;

// StartEvent must come first: it resets the global state and sets the EVTITLE and file names used
// below.
void Prepare(const std::string& progdir) {
    bench::StartEvent(progdir, "BENCH3", "BENCH3 - Generated run sheet");
    DISTDEC = LLDEC = 3;
    FMTSET(1, 0) = FMTSET(2, 0) = 3;
    std::string rs = EVTITLE + "\r\n0.889400, 1.000000 1.000000 27S~153E 35/2.0, 11.00,, 2 Y N N N N N,, 3,,,,\r\n" +
                     "8.50,10:30:00.000,Generated\r\n";
    rs += "-1,,0.300,.START OF PRE-START,\r\n,,,*START OF EVENT,\r\n";
    // Three header lines and the two rows above make five, so starting at 6 ends the file at line
    // kLines. Each leg takes three rows and only its first carries the number: i = 9 gives leg 2
    // at 0.250, i = 10 a blank number at 0.500.
    for (int i = 6; i <= kLines; ++i) {
        const int leg = (i - 6) / 3 + 1;
        const bool first = (i - 6) % 3 == 0;
        rs += (first ? FNSTR(leg) : "") + ",," + FMTNUM(0.25 * ((i - 6) % 3 + 1), 3, 6) + ",*T/Pnt#" + FNSTR(leg) +
              (first ? "" : " segment") + "," + FMTNUM(10.0 * (leg % 36), 1, 5) + "\r\n";
    }
    std::filesystem::create_directories(DATADIR);
    rt::WriteAll(FILENAMES(7), rs);
    EDMODE = 5;
}

void BM_OpenRunSheetEditor(benchmark::State& state) {
    Form3 form;
    bench::RunInProgramFolder(
        state, Prepare,
        [&] {
            form.Load();
            // Unloading is kept out of the figure, yet must happen so that the next pass loads
            // again from an unloaded form.
            state.PauseTiming();
            form.Unload();
            state.ResumeTiming();
        },
        "the run-sheet editor did not open");
}
BENCHMARK(BM_OpenRunSheetEditor)->Unit(benchmark::kMillisecond);

void BM_SaveRunSheetUnchanged(benchmark::State& state) {
    Form3 form;
    bench::RunInProgramFolder(
        state,
        [&](const std::string& progdir) {
            // Writing the sheet and loading it belong to the preparation, so only SAVEINFO is
            // timed.
            Prepare(progdir);
            form.Load();
        },
        [&] { form.SAVEINFO(-1); }, "the run sheet was not saved");
    // The form is not loaded if the temporary folder could not be made, since the preparation
    // never ran.
    if (form.Loaded()) form.Unload();
}
BENCHMARK(BM_SaveRunSheetUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform when the application object is built, so this has to precede it; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
