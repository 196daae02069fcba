// The replace road against what else lives in the folder: a second writer of
// the same file, the leftovers of a killed run, and a second copy of the
// program started at the same moment.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "program/startup.h"
#include "rt/error.h"
#include "rt/files.h"
#include "state/core.h"
#include "testsupport.h"

namespace fs = std::filesystem;

namespace velnor {
namespace {

using test::Slurp;
using test::Spit;

class WholeWrites : public test::ProgramFolderTest {};

// Two writes of one file at once (another copy, another tool) each write a
// scratch of their own: the file is one of them whole, never a mix.
TEST_F(WholeWrites, TwoWritesOfOneFileAtOnceNeverMix) {
    SETFNAMES();
    const std::string target = Path("DATA/230916RA.DAT");
    Spit(target, "old\r\n");
    std::string first, second;
    for (int i = 0; i < 200; ++i) {
        first += "first writer line " + std::to_string(i) + "\r\n";
        second += "second writer\r\n";
    }
    {
        WholeFile a(30, target);
        for (int i = 0; i < 100; ++i) PUTLINE(30, "first writer line " + std::to_string(i));
        {
            WholeFile b(31, target);
            EXPECT_NE(FILENAMES(31), FILENAMES(30));
            for (int i = 0; i < 200; ++i) PUTLINE(31, "second writer");
            b.Put();
        }
        EXPECT_EQ(Slurp(target), second);
        for (int i = 100; i < 200; ++i) PUTLINE(30, "first writer line " + std::to_string(i));
        a.Put();
    }
    EXPECT_EQ(Slurp(target), first);
    // Neither left its scratch.
    for (const auto& e : fs::directory_iterator(Path("DATA")))
        EXPECT_EQ(e.path().filename(), "230916RA.DAT") << e.path();
}

pid_t deadProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// The next start removes what a killed run left in the program folder under
// the program's own names, and only what no running process owns.
TEST_F(WholeWrites, StartRemovesWhatAKilledRunLeft) {
    const std::string dead = std::to_string(deadProcess());
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> left = {
        ".velnor-write-test-" + dead,
        "DATA/.velnor-write-test-" + dead + "-3",
        "DATA/230916RA.DAT.$$$.velnor-copy-" + dead,
        "DATA/230916RA.DAT.$$$." + dead + ".1",
        "VELNOU.TBL.$$$." + dead + ".12",
        "VeTmp/VELTMP.TMP.$$$." + dead + ".2",
        "VeDataBU/DATA/230916RA.DAT.velnor-copy-" + dead,
    };
    const std::vector<std::string> kept = {
        "VeTmp/TEMP0$$$.$$$", "VeTmp/VELNO$$$.$$$", "DATA/230916RA.DAT.$$$",
        "DATA/230916RA.DAT.$$$." + alive + ".1", ".velnor-write-test-" + alive, "DATA/notes.$$$.x.1",
        "DATA/230916RA.DAT.velnor-copy-", "VELNO1.DAT",
    };
    for (const auto& f : left) Spit(Path(f), "left\r\n");
    for (const auto& f : kept) Spit(Path(f), "kept\r\n");
    // A planted link among them goes, and what it points to stays.
    const std::string bait = Path("../bait-" + dead);
    Spit(bait, "bait");
    fs::create_symlink(bait, Path("VELNOS.TBL.$$$." + dead + ".4"));

    STARTUP();
    for (const auto& f : left) EXPECT_FALSE(fs::exists(Path(f))) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(Path(f))) << f;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("VELNOS.TBL.$$$." + dead + ".4"))));
    EXPECT_EQ(Slurp(bait), "bait");
    fs::remove(bait);
}

// ---------------------------------------------------------------- one copy per folder

// One copy of the program taking the folder's marker, as the main window's
// start does: 'R' once it runs (it then holds the marker until told to end),
// 'S' when it stops because another copy runs.
[[noreturn]] void copyOfTheProgram(const std::string& marker, int go, int report, int end) {
    char c;
    (void)!::read(go, &c, 1);
    const rt::MarkerTake t = rt::TakeMarker(marker, "06-15-2024 09:00:00");
    const char verdict = t == rt::MarkerTake::Taken ? 'R' : t == rt::MarkerTake::InUse ? 'S' : 'F';
    (void)!::write(report, &verdict, 1);
    (void)!::read(end, &c, 1);
    if (verdict == 'R') rt::ReleaseMarker();
    ::_exit(0);
}

struct Copy {
    pid_t pid = 0;
    int go = -1, report = -1, end = -1;
};

Copy startCopy(const std::string& marker) {
    int go[2], report[2], end[2];
    if (::pipe(go) != 0 || ::pipe(report) != 0 || ::pipe(end) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(go[1]);
        ::close(report[0]);
        ::close(end[1]);
        copyOfTheProgram(marker, go[0], report[1], end[0]);
    }
    ::close(go[0]);
    ::close(report[1]);
    ::close(end[0]);
    return {pid, go[1], report[0], end[1]};
}

char verdictOf(const Copy& c) {
    pollfd p{c.report, POLLIN, 0};
    if (::poll(&p, 1, 20000) != 1) return '?';
    char v = '?';
    return ::read(c.report, &v, 1) == 1 ? v : '?';
}

void finish(const Copy& c) {
    (void)!::write(c.end, "x", 1);
    ::waitpid(c.pid, nullptr, 0);
    for (int fd : {c.go, c.report, c.end}) ::close(fd);
}

// Two copies started at the same moment, round after round: exactly one runs
// and the other says so and stops; every other round starts after a copy
// that was killed holding the marker, which stops nobody.
TEST_F(WholeWrites, TwoCopiesStartedTogetherOneRuns) {
    constexpr int kRounds = 300;
    const std::string marker = Path("VEOPENED");
    int both = 0, none = 0, failed = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2) {
            // A copy killed while it runs leaves its marker behind.
            Copy crashed = startCopy(marker);
            (void)!::write(crashed.go, "x", 1);
            ASSERT_EQ(verdictOf(crashed), 'R');
            ::kill(crashed.pid, SIGKILL);
            ::waitpid(crashed.pid, nullptr, 0);
            for (int fd : {crashed.go, crashed.report, crashed.end}) ::close(fd);
            ASSERT_TRUE(fs::exists(marker));
        }
        Copy a = startCopy(marker), b = startCopy(marker);
        (void)!::write(a.go, "x", 1);
        (void)!::write(b.go, "x", 1);
        const char va = verdictOf(a), vb = verdictOf(b);
        finish(a);
        finish(b);
        const int running = (va == 'R') + (vb == 'R');
        both += running == 2;
        none += running == 0;
        failed += (va != 'R' && va != 'S') || (vb != 'R' && vb != 'S');
    }
    EXPECT_EQ(both, 0) << "rounds in which both copies ran, of " << kRounds;
    EXPECT_EQ(none, 0) << "rounds in which neither ran, of " << kRounds;
    EXPECT_EQ(failed, 0);
    // The last copy to run removed the marker as it ended.
    EXPECT_FALSE(fs::exists(marker));
}

// A marker held by a running copy (a lock on it) stops the start; a marker
// without a lock is one a crashed copy left and is taken over.
TEST_F(WholeWrites, MarkerHeldStopsAndMarkerLeftIsTakenOver) {
    const std::string marker = Path("VEOPENED");
    Spit(marker, "old\r\n");
    EXPECT_EQ(rt::TakeMarker(marker, "new"), rt::MarkerTake::Taken);
    EXPECT_EQ(Slurp(marker), "new\r\n");
    rt::ReleaseMarker();
    EXPECT_FALSE(fs::exists(marker));

    Spit(marker, "other copy\r\n");
    const int held = ::open(marker.c_str(), O_RDWR);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(rt::TakeMarker(marker, "new"), rt::MarkerTake::InUse);
    EXPECT_EQ(Slurp(marker), "other copy\r\n");
    ::close(held);
    EXPECT_EQ(rt::TakeMarker(marker, "new"), rt::MarkerTake::Taken);
    rt::ReleaseMarker();
}

}  // namespace
}  // namespace velnor
