#pragma once
// What the benchmarks share: a program folder of their own under the
// temporary folder, a loop that stops at the first reported error, and the
// clean-up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/files.h"
#include "rt/ui.h"
#include "state/core.h"

namespace velnor::bench {

// The global state at its start, the folder as the program folder and a
// generated event (BENCH1 unless named) active in its current data folder.
inline void StartEvent(const std::string& progdir, const std::string& code = "BENCH1",
                       const std::string& title = "BENCH1 - Generated course") {
    rt::SetUi(nullptr);
    SETPROGDIRS(progdir);
    RESETALLSTATE();
    DATADIR = CURRDIR = progdir + "DATA/";
    EVCODE = code;
    EVTITLE = title;
    SETFNAMES();
    SETEVFN();
}

// Lays out a temporary program folder with prepare(folder), then times run()
// until ERRFLAG is set (its first message ends the benchmark as an error).
inline void RunInProgramFolder(benchmark::State& state, const std::function<void(const std::string&)>& prepare,
                               const std::function<void()>& run, const char* failure) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "velnor-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    prepare(tmpl + "/");
    for (auto _ : state) {
        rt::scripted().Reset();
        run();
        if (ERRFLAG) {
            const auto texts = rt::scripted().Texts();
            state.SkipWithError(texts.empty() ? failure : texts.front().c_str());
            break;
        }
    }
    rt::CloseAll();
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

}  // namespace velnor::bench
