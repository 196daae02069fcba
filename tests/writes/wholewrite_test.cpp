// The replace road against what else lives in the folder: a second writer of
// the same file, the leftovers of a killed run, and a second copy of the
// program started at the same moment.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/messages.h"
#include "mainwindow/startmarker.h"
#include "program/startup.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/ui.h"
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

// Runs `body` in a child process and gives the code it exits with; -1 when
// the child ended otherwise.
int exitOfChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The calling process becomes `user`, a member of `group` alone.
bool becomeMember(uid_t user, gid_t group) {
    const gid_t groups[] = {group};
    return ::setgroups(1, groups) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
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

// A copy started by another user (uid given, as root only) runs as that user.
Copy startCopy(const std::string& marker, uid_t user = 0) {
    int go[2], report[2], end[2];
    if (::pipe(go) != 0 || ::pipe(report) != 0 || ::pipe(end) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (user != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)) ::_exit(1);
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

// What the two copies of a round say: 'R' runs, 'S' stops, 'F' cannot hold the marker.
std::string twoCopies(const std::string& marker, uid_t user = 0) {
    Copy a = startCopy(marker, user);
    (void)!::write(a.go, "x", 1);
    const char va = verdictOf(a);
    Copy b = startCopy(marker, user);
    (void)!::write(b.go, "x", 1);
    const char vb = verdictOf(b);
    finish(a);
    finish(b);
    return {va, vb};
}

// A marker the copies cannot write (a folder at its name, a file made
// read-only, one in a folder this user may not write) is held all the same:
// of two copies one runs and the other stops. Where nothing can be held (a
// link at its name, a folder taking no new file) neither runs unasked.
TEST_F(WholeWrites, MarkerThatCannotBeWrittenStillStopsASecondCopy) {
    const std::string marker = Path("VEOPENED");
    const std::string bait = Path("bait");
    struct Case {
        const char* what;
        std::function<void()> lay;
        const char* verdicts;
    };
    const std::vector<Case> cases = {
        {"a folder", [&] { fs::create_directory(marker); }, "RS"},
        {"a read-only file",
         [&] {
             Spit(marker, "left\r\n");
             fs::permissions(marker, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "RS"},
        {"a link to a file",
         [&] {
             Spit(bait, "bait");
             fs::create_symlink(bait, marker);
         },
         "FF"},
        {"a link to nothing", [&] { fs::create_symlink(Path("nothing"), marker); }, "FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(marker);
        c.lay();
        EXPECT_EQ(twoCopies(marker), c.verdicts);
        EXPECT_TRUE(fs::exists(fs::symlink_status(marker)) || std::string(c.verdicts) == "RS");
        if (fs::exists(bait)) {
            EXPECT_EQ(Slurp(bait), "bait");
        }
    }
    fs::remove_all(marker);
    if (::geteuid() != 0) {
        std::cout << "[ SKIPPED  ] a program folder another user may not write: run as root to try\n";
        return;
    }
    // The program folder read-only for the user who starts the copies.
    constexpr uid_t kUser = 4242;
    fs::permissions(progdir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(twoCopies(marker, kUser), "FF") << "no marker, none can be made";
    Spit(marker, "left\r\n");
    EXPECT_EQ(twoCopies(marker, kUser), "RS") << "a marker left, not the user's";
    EXPECT_EQ(Slurp(marker), "left\r\n");
}

// ---------------------------------------------------------------- owners

// A whole write keeps the file's owner and group, as it keeps its mode: the
// files of a folder a group shares (not set-gid) stay the group's when another
// member saves, as writable for the next member's run as before.
TEST_F(WholeWrites, WritesKeepTheFilesOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of other users and groups need root to lay out";
    SETFNAMES();
    constexpr uid_t kFirst = 4545, kSecond = 4242;
    constexpr gid_t kShared = 4343;
    const std::string data = Path("DATA/");
    fs::create_directories(data);
    struct Road {
        const char* name;
        std::function<void(const std::string&)> write;
    };
    const std::vector<Road> roads = {
        {"bytes written whole", [](const std::string& f) { WRITEWHOLE(f, "new\r\n"); }},
        {"a slot written whole",
         [](const std::string& f) {
             WholeFile w(30, f);
             PUTLINE(30, "new");
             w.Put();
         }},
        {"a copy",
         [&](const std::string& f) {
             Spit(data + "from.txt", "new\r\n");
             rt::FileCopy(data + "from.txt", f);
         }},
    };
    // Root saving a user's file: it stays the user's.
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        const std::string f = data + "230916RA.DAT";
        Spit(f, "old\r\n");
        ASSERT_EQ(::chown(f.c_str(), kFirst, kShared), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0664), 0);
        r.write(f);
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0);
        EXPECT_EQ(Slurp(f), "new\r\n");
        EXPECT_EQ(st.st_uid, kFirst);
        EXPECT_EQ(st.st_gid, kShared);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }

    // A second member of the group saves the first one's file: he cannot give
    // it away, the group stays.
    const std::string f = data + "RC-A-0.DAT";
    Spit(f, "old\r\n");
    ASSERT_EQ(::chown(f.c_str(), kFirst, kShared), 0);
    ASSERT_EQ(::chmod(f.c_str(), 0664), 0);
    ASSERT_EQ(::chown(data.c_str(), 0, kShared), 0);
    ASSERT_EQ(::chmod(data.c_str(), 0775), 0);
    ASSERT_EQ(::chmod(progdir.c_str(), 0755), 0);
    ASSERT_EQ(exitOfChild([&f] {
                  if (!becomeMember(kSecond, kShared)) return 2;
                  try {
                      rt::WriteWhole(f, "second member\r\n");
                  } catch (const rt::RtError&) {
                      return 1;
                  }
                  return 0;
              }),
              0);
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(Slurp(f), "second member\r\n");
    EXPECT_EQ(st.st_uid, kSecond);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// ---------------------------------------------------------------- long names

// Names as long as the file system takes: the scratch name gives up the end of
// the file's own name (never part of a character) and keeps the program's
// mark, so that a killed run's scratch is still told apart and removed.
TEST_F(WholeWrites, LongestNamesAreWrittenWhole) {
    SETFNAMES();
    const std::string data = Path("DATA/");
    fs::create_directories(data);
    // As the program's text names them: 0xE9 becomes two bytes on the disk.
    const std::vector<std::string> names = {std::string(236, 'N') + ".DAT", std::string(247, 'N') + ".DAT",
                                            std::string(251, 'N') + ".DAT", std::string(127, '\xE9') + "A",
                                            "A" + std::string(127, '\xE9')};
    Spit(data + "short.txt", "copy\r\n");
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string f = data + name;
        WRITEWHOLE(f, "whole\r\n");
        EXPECT_EQ(Slurp(rt::ResolvePath(f)), "whole\r\n");
        {
            WholeFile w(30, f);
            PUTLINE(30, "slot");
            w.Put();
        }
        EXPECT_EQ(Slurp(rt::ResolvePath(f)), "slot\r\n");
        rt::FileCopy(data + "short.txt", f);
        EXPECT_EQ(Slurp(rt::ResolvePath(f)), "copy\r\n");
    }
}

TEST_F(WholeWrites, KilledWritesOfLongestNamesAreRemoved) {
    SETFNAMES();
    const std::string data = Path("DATA/");
    fs::create_directories(data);
    const std::string f = data + std::string(251, 'N') + ".DAT";
    Spit(f, "kept\r\n");
    // A run killed while it writes the file leaves its scratch.
    ASSERT_EQ(exitOfChild([&f] {
                  try {
                      rt::OpenScratch(f, 30);
                      rt::Print(30, "half");
                  } catch (const rt::RtError&) {
                      return 1;
                  }
                  return 0;
              }),
              0);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().string() != f) left.push_back(e.path().filename().string());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_LE(left[0].size(), 255u);
    // A user's file whose name is only like the scratch stays.
    Spit(data + left[0].substr(0, left[0].rfind('.')) + ".x", "user");
    EXPECT_EQ(rt::RemoveLeftovers(progdir, 3), 1);
    EXPECT_EQ(Slurp(f), "kept\r\n");
    EXPECT_FALSE(fs::exists(data + left[0]));
    EXPECT_TRUE(fs::exists(data + left[0].substr(0, left[0].rfind('.')) + ".x"));
}

// ---------------------------------------------------------------- work files

// The work files (scratch files and run sheets, printouts) are the program's
// alone: whatever stands at their names (a link to a file
// elsewhere or to nowhere, a second name of another file, a named pipe) is
// never written through; the file is made afresh in the folder.
TEST_F(WholeWrites, WorkFilesAreNeverWrittenThroughWhatIsPlanted) {
    LayFixtureFolder();
    NameActiveEvent("RC-A-0");
    const test::OutsideFolder outsideFolder;
    const fs::path outside = outsideFolder.Path();
    const std::string bait = (outside / "bait").string();

    struct Plant {
        const char* what;
        std::function<void(const std::string&)> lay;
    };
    const std::vector<Plant> plants = {
        {"a link to a file", [&](const std::string& f) { fs::create_symlink(bait, f); }},
        {"a link to nothing", [&](const std::string& f) { fs::create_symlink(outside / "made", f); }},
        {"a second name of a file", [&](const std::string& f) { fs::create_hard_link(bait, f); }},
        {"a named pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
    };
    auto lineBy = [](int slot, int mode) {
        return [slot, mode] {
            int opened = 0;
            OPENFL(opened, slot, mode);
            ASSERT_EQ(ERRFLAG, 0);
            PUTLINE(slot, "written");
            CLOSEFL(slot);
        };
    };
    struct Road {
        std::string file;
        std::function<void()> write;
    };
    FILENAMES(42) = TMPDIR + "RC-A-0r6RA.DAT";
    const std::vector<Road> roads = {
        {FILENAMES(30), lineBy(30, 0)},
        {FILENAMES(32), lineBy(32, 0)},
        {FILENAMES(37), lineBy(37, 0)},
        {FILENAMES(9), lineBy(9, 0)},
        {FILENAMES(42), lineBy(42, 0)},
        {FILENAMES(10),
         [] {
             WholeFile w(10);
             PUTLINE(10, "written");
             w.Put();
         }},
        {TMPDIR + "VELNO1.DAT",
         [&] {
             Spit(Path("from.txt"), "written\r\n");
             rt::FileCopy(Path("from.txt"), TMPDIR + "VELNO1.DAT");
         }},
    };
    for (const Road& r : roads) {
        for (const Plant& p : plants) {
            SCOPED_TRACE(r.file + ": " + p.what);
            Spit(bait, "bait");
            fs::remove(r.file);
            p.lay(r.file);
            {
                const test::PipeGuard guard({r.file});
                r.write();
            }
            rt::CloseAllUnchecked();
            const bool regular = fs::is_regular_file(fs::symlink_status(r.file));
            EXPECT_TRUE(regular);
            if (regular) {
                EXPECT_EQ(fs::hard_link_count(r.file), 1u);
                EXPECT_EQ(Slurp(r.file), "written\r\n");
            }
            EXPECT_EQ(Slurp(bait), "bait");
            EXPECT_FALSE(fs::exists(outside / "made"));
            fs::remove(outside / "made");
        }
    }

    // A plain start with a link planted at every work file's name.
    for (const auto& e : fs::directory_iterator(Path("VeTmp"))) fs::remove(e.path());
    for (const std::string f : {"TEMP0$$$.$$$", "TEMP1$$$.$$$", "TEMP2$$$.$$$", "VELNO$$$.$$$", "VELNOR.$$$",
                                "VELNOR.TXT", "VELNPC.TMP", "RC-A-0AO.TXT", "RC-A-0IN.TXT"})
        fs::create_symlink(bait, Path("VeTmp/" + f));
    STARTUP();
    EXPECT_EQ(Slurp(bait), "bait");
    for (const auto& e : fs::directory_iterator(outside)) EXPECT_EQ(e.path().filename(), "bait");
}

// In a program folder a group shares, the work files one member's run made
// are his (the folder is not set-gid): the next member's run makes them
// afresh instead of failing on them.
TEST_F(WholeWrites, WorkFilesAnotherUsersRunLeftAreMadeAfresh) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of other users need root to lay out";
    constexpr uid_t kFirst = 4545, kSecond = 4242;
    constexpr gid_t kShared = 4343;
    NameActiveEvent("RC-A-0");
    ASSERT_EQ(::chmod(progdir.c_str(), 0755), 0);
    for (const std::string& f : {FILENAMES(30), FILENAMES(10)}) {
        Spit(f, "first member's\r\n");
        ASSERT_EQ(::chown(f.c_str(), kFirst, kFirst), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0664), 0);
    }
    ASSERT_EQ(::chown(TMPDIR.c_str(), 0, kShared), 0);
    ASSERT_EQ(::chmod(TMPDIR.c_str(), 0775), 0);
    EXPECT_EQ(exitOfChild([] {
                  if (!becomeMember(kSecond, kShared)) return 2;
                  try {
                      int opened = 0;
                      OPENFL(opened, 30, 0);
                      if (ERRFLAG) return 3;
                      PUTLINE(30, "second member's");
                      CLOSEFL(30);
                      WholeFile w(10);
                      PUTLINE(10, "second member's");
                      w.Put();
                  } catch (const rt::RtError&) {
                      return 1;
                  }
                  return 0;
              }),
              0);
    for (const std::string& f : {FILENAMES(30), FILENAMES(10)}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Slurp(f), "second member's\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kSecond);
    }
}

// ---------------------------------------------------------------- a marker that is no file of its own

// A marker that is a second name of another file (an instructions file of the
// folder, a file elsewhere, one made read-only) is never written, truncated or
// held: the start asks. Once the user says no copy runs, the name alone goes,
// the file keeps its bytes under its other name, and the marker is made
// afresh; the exit removes that marker and nothing else.
TEST_F(WholeWrites, MarkerThatIsASecondNameOfAFileNeverCostsIt) {
    const std::string marker = Path("VEOPENED");
    const test::OutsideFolder outsideFolder;
    const fs::path outside = outsideFolder.Path();
    const std::string instructions = "230916,Club Run,12.400,8.950,0\r\n  1,T/Pnt,12.410,8.960\r\n";
    struct Case {
        const char* what;
        std::string file;
        bool readOnly;
    };
    const std::vector<Case> cases = {
        {"an instructions file of the folder", Path("DATA/230916.DAT"), false},
        {"a file outside the folder", (outside / "notes.txt").string(), false},
        {"a read-only file", Path("DATA/230916.DAT"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(marker);
        Spit(c.file, instructions);
        if (c.readOnly) fs::permissions(c.file, fs::perms::owner_read | fs::perms::group_read);
        fs::create_hard_link(c.file, marker);

        EXPECT_EQ(rt::TakeMarker(marker, "06-15-2024 09:00:00"), rt::MarkerTake::Failed);
        EXPECT_EQ(Slurp(c.file), instructions);
        EXPECT_EQ(rt::TakeMarker(marker, "06-15-2024 09:00:00", true), rt::MarkerTake::Taken);
        EXPECT_EQ(Slurp(c.file), instructions);
        EXPECT_EQ(fs::hard_link_count(c.file), 1u);
        EXPECT_EQ(Slurp(marker), "06-15-2024 09:00:00\r\n");
        rt::ReleaseMarker();
        EXPECT_FALSE(fs::exists(marker));
        EXPECT_EQ(Slurp(c.file), instructions);
        fs::permissions(c.file, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove(c.file);
    }

    // The name taken by another file while this copy runs stays with it.
    const std::string other = Path("DATA/230916.DAT");
    Spit(other, instructions);
    ASSERT_EQ(rt::TakeMarker(marker, "06-15-2024 09:00:00"), rt::MarkerTake::Taken);
    fs::create_hard_link(other, Path("second"));
    fs::rename(Path("second"), marker);
    rt::ReleaseMarker();
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_EQ(fs::hard_link_count(other), 2u);
    EXPECT_EQ(Slurp(other), instructions);
}

// A copy of the program whose message boxes the test answers: it says when it
// asks whether to go on and waits for the answer (OK); what it told the user
// last is kept.
class AskedCopyUi : public rt::ScriptedUi {
public:
    AskedCopyUi(int report, int answer) : report_(report), answer_(answer) {}
    int MsgBox(const std::string& text, int style, const std::string& title) override {
        ScriptedUi::MsgBox(text, style, title);
        if (style != 273) return rt::vbOK;
        char c = 'A';
        (void)!::write(report_, &c, 1);
        (void)!::read(answer_, &c, 1);
        return rt::vbOK;
    }

private:
    int report_, answer_;
};

// One copy starting as the main window's load does, answering OK when asked:
// reports 'A' when it asks, then 'R' when it runs (holding the marker until
// told to end) or 'S' when it stops saying another copy is already running.
[[noreturn]] void askedCopyOfTheProgram(const std::string& marker, int go, int report, int end) {
    char c;
    (void)!::read(go, &c, 1);
    AskedCopyUi ui(report, go);
    rt::SetUi(&ui);
    const bool runs = TAKEOPENED(marker, "06-15-2024 09:00:00");
    const bool saidRunning = !ui.shown.empty() && ui.shown.back().text.find("is already RUNNING") != std::string::npos;
    const char verdict = runs ? 'R' : saidRunning ? 'S' : 'X';
    (void)!::write(report, &verdict, 1);
    (void)!::read(end, &c, 1);
    if (runs) rt::ReleaseMarker();
    ::_exit(0);
}

Copy startAskedCopy(const std::string& marker) {
    int go[2], report[2], end[2];
    if (::pipe(go) != 0 || ::pipe(report) != 0 || ::pipe(end) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(go[1]);
        ::close(report[0]);
        ::close(end[1]);
        askedCopyOfTheProgram(marker, go[0], report[1], end[0]);
    }
    ::close(go[0]);
    ::close(report[1]);
    ::close(end[0]);
    return {pid, go[1], report[0], end[1]};
}

// Two copies started together with a link or a second name at the marker both
// ask; OK on both at the same moment: exactly one runs, and the other says
// another copy already runs rather than removing that copy's marker.
TEST_F(WholeWrites, TwoCopiesAskedTogetherOneRuns) {
    constexpr int kRounds = 40;
    const std::string marker = Path("VEOPENED");
    const std::string bait = Path("DATA/230916.DAT");
    struct Plant {
        const char* what;
        std::function<void()> lay;
    };
    const std::vector<Plant> plants = {
        {"a link to a file", [&] { fs::create_symlink(bait, marker); }},
        {"a second name of a file", [&] { fs::create_hard_link(bait, marker); }},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        std::string seen;
        for (int round = 0; round < kRounds; ++round) {
            Spit(bait, "bait\r\n");
            fs::remove(marker);
            p.lay();
            Copy a = startAskedCopy(marker), b = startAskedCopy(marker);
            (void)!::write(a.go, "x", 1);
            (void)!::write(b.go, "x", 1);
            const char askedA = verdictOf(a), askedB = verdictOf(b);
            // OK on both that ask; one that did not ask said already what it does.
            if (askedA == 'A') (void)!::write(a.go, "x", 1);
            if (askedB == 'A') (void)!::write(b.go, "x", 1);
            const char va = askedA == 'A' ? verdictOf(a) : askedA;
            const char vb = askedB == 'A' ? verdictOf(b) : askedB;
            finish(a);
            finish(b);
            std::string v{askedA, askedB, ' ', std::min(va, vb), std::max(va, vb)};
            if (seen.find(v) == std::string::npos) seen += v + ";";
            EXPECT_EQ(Slurp(bait), "bait\r\n");
            if (v != "AA RS") break;
        }
        EXPECT_EQ(seen, "AA RS;") << "asked, then the verdicts of the two copies";
        EXPECT_FALSE(fs::exists(fs::symlink_status(marker)));
    }
}

// ---------------------------------------------------------------- the timer log

// The timer log is the crew's record, appended to and never made afresh:
// a link or a pipe at its name is named in a box and nothing is written or
// removed; a log with a second name keeps its lines and takes the new ones,
// while the file of the other name keeps its bytes.
TEST_F(WholeWrites, TimerLogIsAppendedToAndNeverReplaced) {
    NameActiveEvent("RC-A-0");
    fs::create_directories(Path("VeAux"));
    const std::string log = FILENAMES(18);
    const test::OutsideFolder outsideFolder;
    const fs::path outside = outsideFolder.Path();
    const std::string bait = (outside / "bait").string();
    const std::string earlier = "\r\n  0,<RC-A-0RA> B 10:31:00\r\n  1,first run\r\n";
    auto appendRun = [] {
        int opened = 0;
        OPENFL(opened, 18, 1);
        if (ERRFLAG) return;
        PUTLINE(18, "  1,second run");
        CLOSEFL(18);
    };
    struct Plant {
        const char* what;
        std::function<void()> lay;
        bool refused;
        std::string logAfter;  // what the log's name holds after the run
    };
    const std::vector<Plant> plants = {
        {"a link to a file", [&] { fs::create_symlink(bait, log); }, true, earlier},
        {"a link to nothing", [&] { fs::create_symlink(outside / "made", log); }, true, ""},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); }, true, ""},
        {"a second name of a file", [&] { fs::create_hard_link(bait, log); }, false, earlier + "  1,second run\r\n"},
        {"a log of its own", [&] { Spit(log, earlier); }, false, earlier + "  1,second run\r\n"},
        {"no log yet", [] {}, false, "  1,second run\r\n"},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        fs::remove(log);
        fs::remove(outside / "made");
        Spit(bait, earlier);
        p.lay();
        const auto kind = fs::symlink_status(log).type();
        ui.Reset();
        {
            const test::PipeGuard guard({log});
            appendRun();
        }
        rt::CloseAllUnchecked();
        EXPECT_EQ(ERRFLAG, p.refused ? -1 : 0);
        EXPECT_EQ(ui.ShownStarting("ERROR****"), p.refused);
        if (p.refused) {
            EXPECT_NE(ui.Last().text.find(log), std::string::npos) << ui.Last().text;
            EXPECT_EQ(fs::symlink_status(log).type(), kind);
        }
        EXPECT_EQ(Slurp(bait), earlier);
        EXPECT_FALSE(fs::exists(outside / "made"));
        if (fs::is_regular_file(fs::symlink_status(log))) {
            EXPECT_EQ(Slurp(log), p.logAfter);
        }
        for (const auto& e : fs::directory_iterator(Path("VeAux")))
            EXPECT_EQ(e.path().string(), log) << "nothing left beside the log";
        ERRFLAG = 0;
    }
}

// A log with a second name takes the new run by a whole write: one that
// fails (a full disk at any point, or at the close) leaves both names' bytes
// as they were, names the log in one box and leaves no scratch beside it.
TEST_F(WholeWrites, TimerLogWithASecondNameIsKeptWholeWhenItsWriteFails) {
    NameActiveEvent("RC-A-0");
    fs::create_directories(Path("VeAux"));
    const std::string log = FILENAMES(18);
    const test::OutsideFolder outsideFolder;
    const std::string bait = (outsideFolder.Path() / "bait").string();
    const std::string earlier = "\r\n  0,<RC-A-0RA> B 10:31:00\r\n  1,first run\r\n";
    struct Fault {
        const char* what;
        int64_t afterBytes;
        bool onClose;
    };
    for (const Fault& f : {Fault{"no room at all", 0, false}, Fault{"room for part of the old lines", 10, false},
                           Fault{"room for the old lines alone", static_cast<int64_t>(earlier.size()), false},
                           Fault{"the close fails", -1, true}}) {
        SCOPED_TRACE(f.what);
        fs::remove(log);
        Spit(bait, earlier);
        fs::create_hard_link(bait, log);
        ui.Reset();
        ERRFLAG = 0;
        rt::FailWritesForTest(f.afterBytes, f.onClose);
        int opened = 0;
        OPENFL(opened, 18, 1);
        if (!ERRFLAG) {
            try {
                PUTLINE(18, "  1,second run");
                CLOSEFL(18);
            } catch (const rt::RtError& e) {
                FILEERR(e, "ERROR - Timer log");
                ERRFLAG = -1;
            }
        }
        rt::FailWritesForTest();
        rt::CloseAllUnchecked();
        EXPECT_EQ(ERRFLAG, -1);
        EXPECT_EQ(Slurp(log), earlier);
        EXPECT_EQ(Slurp(bait), earlier);
        ASSERT_FALSE(ui.Texts().empty());
        EXPECT_NE(ui.Last().text.find(log), std::string::npos) << ui.Last().text;
        for (const auto& e : fs::directory_iterator(Path("VeAux")))
            EXPECT_EQ(e.path().string(), log) << "nothing left beside the log";
    }
}

// In a program folder a group shares, each member's run ends in the one log:
// a log the first member's run made is the group's and writable by it,
// whatever the first member's umask; a log this user may not write is named
// in a box and stays as it was.
TEST_F(WholeWrites, TimerLogOfAGroupSharedFolderTakesEveryMembersRun) {
    if (::geteuid() != 0) GTEST_SKIP() << "users of a group need root to lay out";
    constexpr uid_t kFirst = 4545, kSecond = 4242;
    constexpr gid_t kShared = 4343;
    NameActiveEvent("RC-A-0");
    ASSERT_EQ(::chmod(progdir.c_str(), 0755), 0);
    const std::string log = FILENAMES(18);
    auto runBy = [&](uid_t user, const std::string& line) {
        return exitOfChild([&] {
            ::umask(022);
            if (!becomeMember(user, kShared)) return 2;
            int opened = 0;
            OPENFL(opened, 18, 1);
            if (ERRFLAG) return 3;
            PUTLINE(18, line);
            CLOSEFL(18);
            return 0;
        });
    };
    struct Case {
        const char* what;
        mode_t folder;
    };
    for (const Case& c : {Case{"a set-group-id folder", 02775}, Case{"a group-writable folder", 0775}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Path("VeAux"));
        fs::create_directories(Path("VeAux"));
        ASSERT_EQ(::chown(AUXDIR.c_str(), 0, kShared), 0);
        ASSERT_EQ(::chmod(AUXDIR.c_str(), c.folder), 0);
        EXPECT_EQ(runBy(kFirst, "first member's run"), 0);
        EXPECT_EQ(runBy(kSecond, "second member's run"), 0);
        EXPECT_EQ(Slurp(log), "first member's run\r\nsecond member's run\r\n");
    }

    // A log the group may not write: the member is told, and it stays.
    ASSERT_EQ(::chmod(log.c_str(), 0644), 0);
    ASSERT_EQ(::chown(log.c_str(), kFirst, kFirst), 0);
    EXPECT_EQ(runBy(kSecond, "refused"), 3);
    EXPECT_EQ(Slurp(log), "first member's run\r\nsecond member's run\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(log.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kFirst);
}

// The folders the first member's start makes in a program folder a group
// shares are the group's and writable by it, whatever the first member's
// umask: the next member's start writes its work files there and makes the
// log of another event.
TEST_F(WholeWrites, FoldersMadeInAGroupSharedFolderAreTheGroups) {
    if (::geteuid() != 0) GTEST_SKIP() << "users of a group need root to lay out";
    constexpr uid_t kFirst = 4545, kSecond = 4242;
    constexpr gid_t kShared = 4343;
    for (const mode_t shared : {mode_t{02775}, mode_t{0775}}) {
        SCOPED_TRACE(shared);
        fs::remove_all(Path("VeTmp"));
        fs::remove_all(Path("VeAux"));
        ASSERT_EQ(::chown(progdir.c_str(), 0, kShared), 0);
        ASSERT_EQ(::chmod(progdir.c_str(), shared), 0);
        auto startBy = [&](uid_t user, const std::string& event) {
            return exitOfChild([&] {
                ::umask(022);
                if (!becomeMember(user, kShared)) return 2;
                NameActiveEvent(event);
                int32_t err = 0;
                MAKEPATH(AUXDIR, err);
                if (err) return 3;
                int opened = 0;
                for (int slot : {30, 18}) {
                    OPENFL(opened, slot, slot == 18 ? 1 : 0);
                    if (ERRFLAG) return 4;
                    PUTLINE(slot, "run of " + event);
                    CLOSEFL(slot);
                }
                return 0;
            });
        };
        EXPECT_EQ(startBy(kFirst, "RC-A-0"), 0);
        for (const char* folder : {"VeTmp", "VeAux"}) {
            struct stat st {};
            ASSERT_EQ(::stat(Path(folder).c_str(), &st), 0);
            EXPECT_EQ(st.st_gid, kShared) << folder;
            EXPECT_EQ(st.st_mode & 070, 070u) << folder;
        }
        EXPECT_EQ(startBy(kSecond, "240915"), 0);
        EXPECT_EQ(Slurp(Path("VeTmp/TEMP0$$$.$$$")), "run of 240915\r\n");
        EXPECT_EQ(Slurp(Path("VeAux/RC-A-0RA_TmrLog.csv")), "run of RC-A-0\r\n");
        EXPECT_EQ(Slurp(Path("VeAux/240915RA_TmrLog.csv")), "run of 240915\r\n");
    }
    ASSERT_EQ(::chmod(progdir.c_str(), 0700), 0);
}

}  // namespace
}  // namespace velnor
