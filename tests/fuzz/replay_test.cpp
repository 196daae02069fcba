// Replays every saved input of tests/fuzz/regress/<target>/ through the same
// entry point as the fuzzers, each in a child process with a hang guard, so a
// case that crashes, trips a sanitizer, hangs or breaks an invariant fails.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzzentry.h"
#include "rt/error.h"

namespace fs = std::filesystem;

namespace velnor {
namespace {

// A case fails when it has used this much processor time: a hang detector that a
// loaded machine (parallel tests, other builds) cannot trip. A case blocked without
// using the processor is caught by the longer wall-clock guard.
constexpr int kGuardSeconds = 10;
constexpr int kWallGuardSeconds = 120;

// Processor seconds a child has used so far (user and system), from /proc.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields after the command name start at the state (3); utime and stime are 14 and 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string regressDir(const std::string& target) {
    return std::string(VELNOR_FIXTURES) + "/../fuzz/regress/" + target;
}

std::vector<std::string> cases(const std::string& target) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(regressDir(target), ec))
        if (e.is_regular_file()) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Runs one case in the child; its verdict comes back through the pipe.
[[noreturn]] void child(const std::string& target, const std::string& file, int out) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string verdict;
    try {
        const fuzz::Outcome o = fuzz::Run(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        verdict = o.fault;
        // VELNOR_REPLAY_SHOW=1 lists the boxes each case showed.
        if (std::getenv("VELNOR_REPLAY_SHOW"))
            for (const auto& t : o.shown) std::fprintf(stderr, "%s: %s\n", file.c_str(), t.c_str());
    } catch (const rt::RtError& e) {
        verdict = "run-time error " + std::to_string(e.number) + " escaped: " + e.text;
    } catch (const std::exception& e) {
        verdict = std::string("exception escaped: ") + e.what();
    }
    if (!verdict.empty()) {
        ssize_t w = ::write(out, verdict.data(), verdict.size());
        (void)w;
    }
    ::close(out);
    std::fflush(nullptr);
    ::_exit(verdict.empty() ? 0 : 3);
}

// "" when the case ended cleanly, else what went wrong.
std::string replay(const std::string& target, const std::string& file) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        child(target, file, fds[1]);
    }
    ::close(fds[1]);
    std::string verdict;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWallGuardSeconds);
    int status = 0;
    bool done = false;
    while (!done) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 50) > 0) {
            char buf[512];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n > 0) verdict.append(buf, static_cast<size_t>(n));
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            done = true;
        } else if (cpuSeconds(pid) > kGuardSeconds || std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ::close(fds[0]);
            return "still running after " + std::to_string(kGuardSeconds) + " s of processor time";
        }
    }
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) verdict.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    if (!verdict.empty()) return verdict;
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "exit status " + std::to_string(WEXITSTATUS(status)) + " (sanitizer report?)";
    return {};
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, EverySavedInputEndsCleanly) {
    const auto files = cases(GetParam());
    EXPECT_FALSE(files.empty()) << "no saved inputs in " << regressDir(GetParam());
    for (const auto& f : files) EXPECT_EQ(replay(GetParam(), f), "") << f;
}

// Inputs larger than the fuzzers make (they stop at 200 KB), made here and
// run the same way: a GPX point of 35 000 placeholder lines (1.1 MB) must be
// filled in no longer than its length takes.
TEST(ReplayLarge, GpxTemplateOfManyPlaceholders) {
    std::string t = std::string(1, '\0') + "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n" +
                    "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n" +
                    "   <wpt lat=\"%rteptLAT%\" lon=\"%rteptLON%\">\r\n";
    for (int i = 0; i < 35000; ++i) t += "      <name>%rteptNAME%</name>\r\n";
    t += "   </wpt>\r\n</gpx>\r\n";
    ASSERT_GT(t.size(), 1000000u);
    const std::string file = (fs::temp_directory_path() / ("velnor-large-" + std::to_string(::getpid()))).string();
    {
        std::ofstream out(file, std::ios::binary);
        out << t;
    }
    EXPECT_EQ(replay("gpxtemplate", file), "");
    std::error_code ec;
    fs::remove(file, ec);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace velnor
