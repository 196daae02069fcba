// The timer window's clock second that reaches a run-sheet time: the skip
// step and the full redraw of boxes and lines, on a run sheet of 700 timed
// rows (the most the timer takes), times 2 s apart with every fifth 1 s after
// the one before (so the skipping gap consumes pairs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/settings.h"
#include "rt/datetime.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/course.h"
#include "state/timer.h"
#include "testsupport.h"
#include "timer/timerwindow.h"
#include "timerfixture.h"

namespace {

using namespace velnor;

constexpr int kRows = 700;
constexpr int kFirst = 10 * 3600 + 30 * 60;

std::vector<int> Times() {
    std::vector<int> t;
    int s = kFirst;
    for (int i = 0; i < kRows; ++i) {
        t.push_back(s);
        s += (i % 5 == 3) ? 1 : 2;
    }
    return t;
}

void Prepare(const std::string& progdir) {
    bench::StartEvent(progdir, "RC-A-0", "RC-A-0 - Timer bench");
    test::Spit(FILENAMES(6), test::Slurp(test::Fixture("expected/RC-A-0C.DAT")));
    test::Spit(FILENAMES(7), test::Slurp(test::Fixture("printouts/RC-A-0RA.DAT")));
    std::vector<std::string> rows;
    const auto times = Times();
    for (int i = 0; i < kRows; ++i) {
        const std::string desc = i == 0 ? "*START OF EVENT" : (i % 7 == 0 ? "Abeam Light Bn/5{150" : "*T/Pnt#02 NTH-PILE [" +
                                                                                                  FMTNUM(i % 360, 1, 5) + "]");
        rows.push_back(test::Row(std::to_string(1 + i / 10), std::to_string(1 + i % 10), "0.010",
                                 rt::Num2Time(times[static_cast<size_t>(i)]), desc));
    }
    test::Spit(FILENAMES(10), test::Sheet(rows));
    TMRRECS(1).clear();
    for (int i = 0; i < kRows + 2; ++i) TMRRECS(1) += FNPKB2(1000);
    std::string defaults;
    SETOPT4(0, 0, defaults);
    TMRFLAGS(1) = -1;
    MAGDEV = 11.3f;
}

void BM_TimerSecondReachingATime(benchmark::State& state) {
    auto clock = std::make_shared<rt::FixedClock>(rt::DateTime{2024, 6, 15, 10, 29, 0, 0});
    rt::SetClock(clock);
    Form6 w;
    std::string queue;
    int reach = 0;
    bench::RunInProgramFolder(
        state,
        [&](const std::string& progdir) {
            Prepare(progdir);
            w.Form_Load();
            if (!w.Running() || w.st.NTIMES != kRows) {
                ERRFLAG = -1;
                return;
            }
            // Start the run half way down the sheet.
            queue = w.st.TQUEUE.substr(static_cast<size_t>(kRows / 2) * TMWIDTH);
            reach = rt::Time2Num(queue.substr(0, TMWIDTH));
            clock->Set(rt::DateTime{2024, 6, 15, reach / 3600, reach / 60 % 60, reach % 60, 0});
        },
        [&] {
            w.st.TQUEUE = queue;
            w.SetControlText("Label5", 6, "");
            w.Timer1_Timer();
            benchmark::DoNotOptimize(w.ControlText("Label4", 5));
        },
        "timer load failed");
    rt::SetClock(nullptr);
}
BENCHMARK(BM_TimerSecondReachingATime)->Unit(benchmark::kMicrosecond);

}  // namespace
