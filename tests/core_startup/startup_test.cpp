/*
 * Runs STARTUP on program folders laid out by hand and checks what it leaves behind: files on
 * disk, global values, boxes shown and programs started. A test first lays master files, tables,
 * settings or installers, queues answers and exit codes in ui, then calls STARTUP and reads the
 * globals and files back. Results travel through globals such as ERRFLAG, EVCODE and INSTDATE, so
 * tests whose cases must not touch one another call TearDown and SetUp between them. File dates
 * set with SetDate decide whether a dropped file or a new installer is taken. The installer tests
 * use the same fixture through a derived class.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "course/revised.h"
#include "program/startup.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/startstate.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;
using test::IsDir;
using test::IsFile;

// Sets a file's modification time to a local date and time.
void SetDate(const std::string& path, int year, int month, int day, int hour = 12, int minute = 0) {
    // The tm structure counts years from 1900 and months from 0, so 5 June 2024 is stored as year
    // 124, month 5, day 5.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value lets mktime work out whether summer time holds on that date, so the hour
    // given stays the local hour in whatever zone the test runs.
    tm.tm_isdst = -1;
    const time_t t = std::mktime(&tm);
    utimbuf times{t, t};
    // A failed ASSERT leaves this helper alone: the calling test is marked as failed but runs on
    // with the file's old date.
    ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
}

// The exact bytes expected in VELNO2.DAT when the start has to make it. Tests compare the whole
// file, so a change of spacing or line ends in the default must be made here too.
const std::string kDefaultVessels = CrLf({
    "VESSEL DETAILS & TIMER PARAMETERS",
    "",
    "VESSEL data :-",
    "Boat# SPEED   Name       Skipper",
    "#Start",
    ",10.0,10:30:00,WXB 1,Commodore,.0,.0,.0,.0, , %^",
    "#End",
    "",
    "TIMER Offset Times :-",
    "#Start",
    "1.000,7.000,1.000",
    "#End",
});

// A settings file with the role on line 3 and the installer date on line 4.
std::string Settings(int role, const std::string& instdate, int plotHiRes = 0) {
    return CrLf({"", "0 ", " 0 " + rt::Trim(std::to_string(role)) + " " + std::to_string(plotHiRes) + " 0 0 0 0 ",
                 instdate});
}

// Fixture for tests that call STARTUP. Boxes are recorded in ui rather than answered by a user;
// Errors and Shown search that record after the call.
class Startup : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Set after the base class has done its own set-up; the empty folder test expects -1 after
        // the start as well.
        FORMLOAD = -1;
    }
    // Texts of the boxes shown that begin with "ERROR".
    std::vector<std::string> Errors() const {
        std::vector<std::string> e;
        // rfind from position 0 can match at the beginning alone, which makes it a prefix test.
        // The order of the boxes is kept, so Errors()[0] is the first error.
        for (const auto& t : ui.Texts())
            if (t.rfind("ERROR", 0) == 0) e.push_back(t);
        return e;
    }
    // Searches error boxes and plain messages alike, for text anywhere in a box. It is used for
    // checks where the box's place in the sequence does not matter.
    bool Shown(const std::string& part) const {
        for (const auto& t : ui.Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // The master files with the season event of 15/09/24 (240915) the active
    // one, its instructions in DATA/, and as asked its course and the tables.
    void LaySeptemberEvent(bool withCourse, bool withTables) {
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
            CopyFixture(std::string("master/") + f, f);
        // The event code is the date line read backwards by its slashes: 15/09/24 becomes 240915,
        // as -0/-A/RC becomes RC-A-0. The edit must match the fixture's line, line end included.
        test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
        // Without these copies the start makes empty system tables itself, so a test that needs
        // waypoints must ask for them.
        if (withTables)
            for (const char* f : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"})
                CopyFixture(std::string("tables/") + f, f);
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
        // The course comes ready built from the expected results, so the start finds one without a
        // course build having run.
        if (withCourse) CopyFixture("expected/240915C.DAT", "DATA/240915C.DAT");
    }
};

// ---------------------------------------------------------------- empty program folder

TEST_F(Startup, EmptyProgramFolderGetsFoldersTablesAndDefaultVessels) {
    STARTUP();

    for (const char* dir : {"DATA", "HIST", "ARCH", "VeAux", "VeGPX", "VeCSV", "VeTbl", "VeTmp"})
        EXPECT_TRUE(IsDir(Path(dir))) << dir;
    EXPECT_EQ(CURRDIR, Path("DATA/"));
    EXPECT_EQ(HISTDIR, Path("HIST/"));
    EXPECT_EQ(ARCHDIR, Path("ARCH/"));
    // With no settings file to name another, the data folder is the current folder.
    EXPECT_EQ(DATADIR, CURRDIR);
    // The backup folder is checked as a path; it is not among the folders tested for existence
    // above.
    EXPECT_EQ(BACKUPDIR, Path("VeDataBU/"));

    // Empty system tables and the default vessel file, byte for byte.
    ASSERT_TRUE(IsFile(Path("VELNOS.TBL")));
    ASSERT_TRUE(IsFile(Path("VELNOL.TBL")));
    // The system tables must exist and be empty. Slurp's text alone would not be enough here,
    // which is why IsFile is asserted first.
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), "");
    EXPECT_EQ(Slurp(Path("VELNOL.TBL")), "");
    EXPECT_EQ(Slurp(Path("VELNO2.DAT")), kDefaultVessels);

    // The settings file is only written by the installer step.
    EXPECT_FALSE(IsFile(Path("VELNO.PTH")));
    EXPECT_EQ(FILENAMES(1), Path("VELNO1.DAT"));
    EXPECT_EQ(WINSTATE(6), -1);
    EXPECT_EQ(FORMLOAD, -1);
    EXPECT_TRUE(ui.started.empty());

    // The season file is missing: the master-file reader says so, and the
    // start still goes on to the table caches.
    ASSERT_FALSE(Errors().empty());
    // The prefix is 20 characters long, so the number given to Left and the text must be changed
    // together. The same holds for the other Left checks.
    EXPECT_EQ(rt::Left(Errors()[0], 20), "ERROR - Getting Data");
    EXPECT_EQ(ERRFLAG, -1);
    // Both caches are there although ERRFLAG is already -1: an error in the master files does not
    // end the start early.
    EXPECT_TRUE(IsFile(Path("VeTmp/VELTMP.TMP")));
    EXPECT_TRUE(IsFile(Path("VeTmp/VELTML.TMP")));
}

// The start makes the vessel file only when it is missing, so one cut short
// by a full disk would stand for good: it is made whole or not at all.
TEST_F(Startup, DefaultVesselFileIsMadeWholeOrNotAtAll) {
    rt::FailWritesForTest(100);
    STARTUP();
    // Called without a number to lift the write failure. This must happen before the second start,
    // which is expected to write the file in full.
    rt::FailWritesForTest();
    EXPECT_FALSE(IsFile(Path("VELNO2.DAT")));
    EXPECT_TRUE(Shown(Path("VELNO2.DAT")));

    ui.Reset();
    // The second start runs in the same folder. It makes the file because none is there; a
    // cut-short one would have been taken as an existing vessel file and kept.
    STARTUP();
    EXPECT_EQ(Slurp(Path("VELNO2.DAT")), kDefaultVessels);
}

TEST_F(Startup, PopulatedFolderLoadsTheActiveEvent) {
    for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
        CopyFixture(std::string("master/") + f, f);
    for (const char* f : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL", "VELTEM.TBL"})
        CopyFixture(std::string("tables/") + f, f);
    CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
    CopyFixture("events/240915.DAT", "DATA/240915.DAT");
    // Taken before the start, so the check below compares with what was laid and not with what the
    // start may have written.
    const std::string vessels = Slurp(Path("VELNO2.DAT"));

    STARTUP();

    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors()[0]);
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(EVCODE, "RC-A-0");
    EXPECT_EQ(EVTITLE, "RC-A-0 - Redcliffe Committee Course");
    // The slots follow the event code: RC-A-0 gives RC-A-0.DAT in slot 5, and the endings C, IN
    // and CP in slots 6, 8 and 49. Slot 8 lies in VeTmp, the others in DATA.
    EXPECT_EQ(FILENAMES(5), Path("DATA/RC-A-0.DAT"));
    EXPECT_EQ(FILENAMES(6), Path("DATA/RC-A-0C.DAT"));
    EXPECT_EQ(FILENAMES(8), Path("VeTmp/RC-A-0IN.TXT"));
    EXPECT_EQ(FILENAMES(49), Path("DATA/RC-A-0CP.DAT"));
    EXPECT_EQ(NVESSELS, 3);
    EXPECT_EQ(ACTVES, 1);
    // Nothing of a populated folder is rewritten: no default vessels, no empty tables.
    EXPECT_EQ(Slurp(Path("VELNO2.DAT")), vessels);
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), Slurp(test::Fixture("tables/VELNOS.TBL")));
    // The merged waypoint cache holds the event's table records.
    const std::string merged = Slurp(Path("VeTmp/VELTMP.TMP"));
    EXPECT_NE(merged.find("0101 Fairway"), std::string::npos);
    EXPECT_NE(merged.find("8201 Cttee Boat"), std::string::npos);
    // 8111 is listed for 240915 and not for RC-A-0, so its absence shows that the merge went by
    // the active event.
    EXPECT_EQ(merged.find("8111 Start Boat"), std::string::npos);
    // The current events were read.
    EXPECT_EQ(CUREVENTS, "SM-A-0*  240915");
    EXPECT_EQ(REVCOUNT, 2);
}

TEST_F(Startup, PreStartDataOfTheActiveEventsCourseIsPrepared) {
    // The course is needed as well as the event: the pre-start rows checked below are those of a
    // built course.
    LaySeptemberEvent(true, true);

    STARTUP();

    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors()[0]);
    EXPECT_EQ(EVCODE, "240915");
    EXPECT_EQ(PSCOUNT(0), 2);
    // The row is one text with its parts kept apart by backquotes, here "2 -3", "0.25 0.2" and "90
    // 210". Spacing counts in the comparison.
    EXPECT_EQ(PSROWS(-3, 0), "2 -3`0.25 0.2`90 210");
}

// Ratio method 2 (header "2 4 3"): the header is read before the course's mid
// latitude is known, and the ratio in use then follows the mid latitude's
// cosine, as after a course build, not the user's ratio of the header.
TEST_F(Startup, RatioMethodTwoTakesTheCoursesMidLatitudeCosine) {
    LaySeptemberEvent(true, false);

    STARTUP();

    // Asserted first, because the ratios below are those of method 2 and would mean nothing for
    // another method.
    ASSERT_EQ(FMTSET(0, 0), 2);
    // Element 0 keeps the header's ratio, element 1 the cosine of the mid latitude, and element 2,
    // the one method 2 uses, must equal element 1.
    EXPECT_FLOAT_EQ(LLRATIOS(0), 0.8894f);
    // The expected figure has six decimals, so it is held to half a unit of the last one. The
    // header's 0.8894 is about 0.000116 away and would fail.
    EXPECT_NEAR(LLRATIOS(1), 0.889284f, 0.0000005f);
    EXPECT_FLOAT_EQ(LLRATIOS(2), LLRATIOS(1));
    EXPECT_FLOAT_EQ(LLRATIO, LLRATIOS(1));
}

// A header that gives no ratio of its own, or one outside 0.1..1.5, takes the
// region's default ratio, also at a start, where the header is read before
// the region's row.
TEST_F(Startup, HeaderWithoutItsOwnRatioTakesTheRegionsDefault) {
    struct Case {
        const char* ratio;
        const char* format;
    };
    // No ratio, the edge value 1.5 and a text that is no number all take the default, so the upper
    // end of the range is itself refused. The third case uses method 2 with no course laid, where
    // no mid latitude can replace the default.
    for (const Case& c : {Case{"", "0 4 3"}, Case{"1.5", "0 4 3"}, Case{"x", "2 4 3"}}) {
        SCOPED_TRACE(std::string("ratio '") + c.ratio + "', format " + c.format);
        // The framework has already run SetUp for this test and will run TearDown at its end.
        // Calling TearDown first and SetUp after it keeps the pairs in step and gives the case a
        // new folder.
        TearDown();
        SetUp();
        LaySeptemberEvent(false, false);
        // Changes the ratio field of the header in place. The format field is changed by the next
        // edit, so the two can be combined freely.
        test::ReplaceInFile(Path("DATA/240915.DAT"), "N,2,0.8894,", std::string("N,2,") + c.ratio + ",");
        test::ReplaceInFile(Path("DATA/240915.DAT"), ",2 4 3 N Y,", std::string(",") + c.format + " N Y,");

        STARTUP();

        ASSERT_EQ(EVCODE, "240915");
        // 15/09/24 is a region 1 event: its default ratio is .8890.
        EXPECT_FLOAT_EQ(LLRATDEF, 0.8890f);
        EXPECT_FLOAT_EQ(LLRATIOS(0), 0.8890f);
        // The method number picks the element: 0 for the first two cases, 2 for the third. Both
        // must hold the region's ratio.
        EXPECT_FLOAT_EQ(LLRATIO, LLRATIOS(FMTSET(0, 0)));
        EXPECT_FLOAT_EQ(LLRATIO, 0.8890f);
    }
}

// The event read again after a change gives every global a start on the
// changed files gives: nothing of the role, the event or the pre-start data
// before the change is kept.
TEST_F(Startup, ReadAgainAfterAChangeGivesWhatAStartGives) {
    struct Case {
        const char* name;
        int role;
        std::function<void(const std::string& progdir)> change;
    };
    // The two changes are made through different routes: the first through the globals and the
    // settings file, the second by editing the selection file on disk.
    const std::vector<Case> cases = {
        // A committee's header values (pre-start data) are no competitor's.
        {"committee to competitor", 1,
         [](const std::string&) {
             // The role must be saved as well as set. REREADEVENT follows the change at once, but
             // the start compared with it reads the role from VELNO.PTH.
             ROLEIDX = 2;
             SETROLEFLAGS();
             SAVEPTH();
         }},
        // Another event selected: its tables (8201 is listed for RC-A-? alone)
        // merged for it, and no stage rows of the last one's pre-start data.
        {"another event", 0,
         [](const std::string& progdir) {
             // Undoes the edit of LaySeptemberEvent, so the fixture's own event RC-A-0 becomes the
             // active one.
             test::ReplaceInFile(progdir + "VELNO3.DAT", "15/09/24\r\n", "-0/-A/RC\r\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LaySeptemberEvent(true, true);
        // Laid for both cases, so that the second event's instructions are there when the
        // selection changes to it.
        CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
        Spit(Path("VELNO.PTH"), Settings(c.role, ""));
        STARTUP();
        ASSERT_EQ(EVCODE, "240915");
        // There must be pre-start data to begin with; otherwise the comparison could not show
        // whether old rows were left behind.
        ASSERT_FALSE(PSDATA.empty());

        c.change(progdir);
        REREADEVENT();
        // Copied before STARTUP runs again, because the start writes over the same globals.
        const std::vector<StartValue> read = STARTSTATE();
        STARTUP();
        const std::vector<StartValue> start = STARTSTATE();
        // The two lists are compared by position, so their lengths must agree first. The name of
        // the pair is printed for a value that differs.
        ASSERT_EQ(read.size(), start.size());
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i].second, start[i].second) << read[i].first;
    }
}

TEST_F(Startup, ExistingVesselFileAndTablesAreKept) {
    Spit(Path("VELNO2.DAT"), "my vessels\r\n");
    Spit(Path("VELNOS.TBL"), "my table\r\n");
    STARTUP();
    EXPECT_EQ(Slurp(Path("VELNO2.DAT")), "my vessels\r\n");
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), "my table\r\n");
    // Each table is looked at on its own: VELNOS.TBL is kept, while the missing VELNOL.TBL is
    // still made empty.
    EXPECT_EQ(Slurp(Path("VELNOL.TBL")), "");
}

TEST_F(Startup, SettingsAreReadAndStartValuesPutRight) {
    // A data folder other than the current one, a blank backup folder, an
    // unknown plot resolution and the committee role.
    Spit(Path("VELNO.PTH"), CrLf({Path("HIST/") + " , ", "0 ", " 0  1  7  0  0  0  0 ", "01/02/2024"}));
    STARTUP();
    // The settings name HIST/ as the data folder, but the start goes back to the current folder,
    // DATA/.
    EXPECT_EQ(DATADIR, Path("DATA/"));
    EXPECT_EQ(BACKUPDIR, Path("VeDataBU/"));
    // The file holds 7, which is neither 0 nor -1, so the resolution falls back to 0.
    EXPECT_EQ(PLOTHIRES, 0);
    EXPECT_EQ(ROLEIDX, 1);
    // The role flags are worked out from ROLEIDX: role 1 sets ROLECOMM to -1 and leaves ROLESTD at
    // 0.
    EXPECT_EQ(ROLECOMM, -1);
    EXPECT_EQ(ROLESTD, 0);
    EXPECT_EQ(INSTDATE, "01/02/2024");
}

TEST_F(Startup, UnreadableSettingsAreReportedAndTheStartGoesOn) {
    // A folder under the file's name exists but cannot be read as a file. Unlike taking away read
    // permission, this also works when the test runs as root.
    ASSERT_EQ(::mkdir(Path("VELNO.PTH").c_str(), 0777), 0);
    STARTUP();
    ASSERT_FALSE(Errors().empty());
    // 29 is the title of 23 characters plus three line ends of two characters; the length of the
    // path is added to it.
    EXPECT_EQ(rt::Left(Errors()[0], 29 + Path("VELNO.PTH").size()),
              "ERROR - READPTH~STARTUP\r\n" + Path("VELNO.PTH") + "\r\n\r\n");
    EXPECT_EQ(Slurp(Path("VELNO2.DAT")), kDefaultVessels);
    EXPECT_EQ(DATADIR, Path("DATA/"));
    EXPECT_EQ(ERRFLAG, -1);
}

// A named pipe where the start reads a file (put there by mistake or on
// purpose) would hold the start for ever: it is refused with a box naming it,
// and the start goes on; a dropped one replaces no working copy.
TEST_F(Startup, NamedPipeWhereAFileIsReadIsRefused) {
    for (const char* name : {"VELNO.PTH", "VELNO1.DAT", "VELNOS.TBL", "DATA/RC-A-0.DAT", "DATA/VELNO3.DAT"}) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        LayFixtureFolder();
        const std::string pipe = Path(name);
        // The fixture's file must go first, since mkfifo fails on a name that is taken. For a
        // dropped file that was not laid, remove does nothing.
        std::filesystem::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        SetDate(Path("VELNO3.DAT"), 2024, 1, 1);  // a dropped copy would replace it
        {
            const test::PipeGuard guard({pipe});
            STARTUP();
        }
        bool named = false;
        // The box need not be the first one: a refused pipe can lead to further errors in the same
        // start.
        for (const auto& e : Errors()) named |= e.find(pipe) != std::string::npos;
        EXPECT_TRUE(named) << (Errors().empty() ? "no box" : Errors()[0]);
        // The landmass table being there shows that the start went on after the refusal.
        EXPECT_TRUE(IsFile(Path("VELNOL.TBL")));
        // The working selection file keeps more than 100 bytes, so it was not replaced by an empty
        // or cut-off copy from the pipe.
        EXPECT_GT(std::filesystem::file_size(Path("VELNO3.DAT")), 100u);
    }
}

TEST_F(Startup, PlotResolutionFlagsAreKept) {
    for (int v : {0, -1}) {
        // Both values run in one folder. The settings file is written over before each start, so
        // the second start must read -1 rather than keep 0.
        Spit(Path("VELNO.PTH"), Settings(0, "", v));
        STARTUP();
        EXPECT_EQ(PLOTHIRES, v);
    }
}

// ---------------------------------------------------------------- dropped files

TEST_F(Startup, DroppedSeasonFileSupersedesTheWorkingCopy) {
    struct Case {
        const char* name;
        std::string working;  // "" for none
        bool sameDate;
        bool replaced;
        bool backedUp;
    };
    // A working copy of 10 bytes is replaced without a backup, one of 11 bytes is backed up first.
    // With equal dates the working copy stays and there is nothing to back up.
    const std::vector<Case> cases = {
        {"no working copy", "", false, true, false},
        {"10 bytes", "0123456789", false, true, false},
        {"11 bytes", "0123456789A", false, true, true},
        {"same date", "old season file", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramFolderTest::TearDown();
        SetUp();
        if (!c.working.empty()) {
            Spit(Path("VELNO1.DAT"), c.working);
            SetDate(Path("VELNO1.DAT"), 2024, 3, 1);
        }
        Spit(Path("DATA/VELNO1.DAT"), "new season file\r\n");
        // The working copy is of 1 March 2024, so the dropped one is a year newer, or equal to the
        // minute for the same-date case.
        SetDate(Path("DATA/VELNO1.DAT"), c.sameDate ? 2024 : 2025, 3, 1);

        STARTUP();

        // The dropped file is gone in all four cases, also where it was not taken over.
        EXPECT_FALSE(IsFile(Path("DATA/VELNO1.DAT")));
        EXPECT_EQ(Slurp(Path("VELNO1.DAT")), c.replaced ? "new season file\r\n" : c.working);
        EXPECT_EQ(IsFile(Path("VeTmp/VELNO1.DAT")), c.backedUp);
        if (c.backedUp) {
            EXPECT_EQ(Slurp(Path("VeTmp/VELNO1.DAT")), c.working);
        }
        // The made-up season file upsets the master-file reader, not the take-over.
        for (const auto& e : Errors()) EXPECT_EQ(e.find("File\r\n"), std::string::npos) << e;
    }
}

TEST_F(Startup, TwoSupersedesOfTheSystemTableLeaveNumberedCopies) {
    Spit(Path("VELNOS.TBL"), "table one, the first working copy\r\n");
    SetDate(Path("VELNOS.TBL"), 2024, 1, 1);
    Spit(Path("DATA/VELNOS.TBL"), "table two, dropped first\r\n");
    // One month newer than the working copy, which is what lets the dropped table replace it.
    SetDate(Path("DATA/VELNOS.TBL"), 2024, 2, 1);
    STARTUP();
    EXPECT_EQ(Slurp(Path("VeTmp/VELNOS1.TBL")), "table one, the first working copy\r\n");
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), "table two, dropped first\r\n");

    // Dated again by hand, so that the next dropped table is newer by a known margin, whatever
    // date the first take-over left on the working copy.
    SetDate(Path("VELNOS.TBL"), 2024, 2, 1);
    Spit(Path("DATA/VELNOS.TBL"), "table three, dropped second\r\n");
    SetDate(Path("DATA/VELNOS.TBL"), 2024, 3, 1);
    STARTUP();
    // The first copy must be untouched: the second take-over finds number 1 in use and goes on to
    // number 2.
    EXPECT_EQ(Slurp(Path("VeTmp/VELNOS1.TBL")), "table one, the first working copy\r\n");
    EXPECT_EQ(Slurp(Path("VeTmp/VELNOS2.TBL")), "table two, dropped first\r\n");
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), "table three, dropped second\r\n");
    EXPECT_FALSE(IsFile(Path("DATA/VELNOS.TBL")));
}

TEST_F(Startup, FailedCopyKeepsTheDroppedFileAndIsReported) {
    // The working copy's name is taken by a folder: the copy cannot be made.
    ASSERT_EQ(::mkdir(Path("VELNO3.DAT").c_str(), 0777), 0);
    Spit(Path("DATA/VELNO3.DAT"), "new selection\r\n");
    STARTUP();
    // The dropped file is removed after a successful copy. Here it must stay, since it is the one
    // place the new selection exists.
    EXPECT_TRUE(IsFile(Path("DATA/VELNO3.DAT")));
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(rt::Left(Errors()[0], 24), "ERROR - Replacing File\r\n");
    EXPECT_NE(Errors()[0].find(Path("DATA/VELNO3.DAT")), std::string::npos);
    EXPECT_EQ(ERRFLAG, -1);
}

TEST_F(Startup, WorkingCopyThatCannotBeBackedUpIsNotReplaced) {
    Spit(Path("VELNO4.DAT"), "current events, old\r\n");
    SetDate(Path("VELNO4.DAT"), 2024, 1, 1);
    Spit(Path("DATA/VELNO4.DAT"), "current events, new\r\n");
    SetDate(Path("DATA/VELNO4.DAT"), 2024, 2, 1);
    // VeTmp has to be made by hand, because the start that makes it has not run yet. The folder
    // inside it then takes the name of the backup, so no backup can be written.
    ASSERT_EQ(::mkdir(Path("VeTmp").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(Path("VeTmp/VELNO4.DAT").c_str(), 0777), 0);
    STARTUP();
    // With no backup the old contents must survive, and the dropped file stays so that a later
    // start can try again.
    EXPECT_EQ(Slurp(Path("VELNO4.DAT")), "current events, old\r\n");
    EXPECT_TRUE(IsFile(Path("DATA/VELNO4.DAT")));
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(rt::Left(Errors()[0], 25), "ERROR - Backing up File\r\n");
    EXPECT_EQ(ERRFLAG, -1);
}

// The fixture table with the mark "X" in column 90 of its one unmarked record
// that ends in blanks (0170, which has no offsets).
std::string MarkedFixtureTable() {
    std::string t = Slurp(test::Fixture("tables/VELNOS.TBL"));
    const std::string rec = "0170 Mud Bank       , Mud bank marker                   ,       ,       , 14.900, 11.600,  ,";
    const size_t at = t.find(rec);
    // ASSERT needs a function without a return value, so a missing record is reported with EXPECT
    // here.
    EXPECT_NE(at, std::string::npos);
    // The end is searched from the record onward and the blanks between its last comma and the
    // line break are dropped, as the pass writes the marked line trimmed.
    const size_t end = t.find("\r\n", at);
    std::string marked = rec;
    // Column 90 is index 89, the first of the two blanks between the last two commas.
    marked[89] = 'X';
    return t.substr(0, at) + marked + t.substr(end);
}

TEST_F(Startup, SupersededSystemTableGetsCheckPointMarksInFullAndCommitteeRoles) {
    struct Case {
        int role;
        bool marked;
    };
    // Roles -1 and 1 get the mark in the table taken over; roles 0 and 2 get the dropped table
    // byte for byte.
    for (const Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.role);
        test::ProgramFolderTest::TearDown();
        SetUp();
        Spit(Path("VELNO.PTH"), Settings(c.role, ""));
        // Old and longer than 10 bytes, so the case goes through the full take-over with a backup.
        Spit(Path("VELNOS.TBL"), "the old system table, long enough\r\n");
        SetDate(Path("VELNOS.TBL"), 2024, 1, 1);
        CopyFixture("tables/VELNOS.TBL", "DATA/VELNOS.TBL");
        SetDate(Path("DATA/VELNOS.TBL"), 2024, 2, 1);
        STARTUP();
        const std::string fixture = Slurp(test::Fixture("tables/VELNOS.TBL"));
        EXPECT_EQ(Slurp(Path("VELNOS.TBL")), c.marked ? MarkedFixtureTable() : fixture);
    }
}

TEST_F(Startup, CheckPointMarkPassLeavesShortAndOtherLinesAlone) {
    // CPMARKPASS is called here without a start, so the file name slots must be filled first.
    SETFNAMES();
    const std::string longBlank(101, ' ');
    const std::string cut = "0200 Short" + std::string(100, ' ');  // shorter than 90 once trimmed
    // Lines that must get no mark: a comment, entry 0000, a record shorter than 90 once trimmed,
    // one with a dot in column 90, and a short record.
    const std::string text = CrLf({"' comment line that is long enough but not a record" + std::string(60, ' '),
                                   "0000 zero entry" + longBlank, cut, "0300 no blank at end" + std::string(90, '.'),
                                   "0400 short ,"});
    Spit(Path("VELNOS.TBL"), text);
    CPMARKPASS();
    // Compared byte for byte, so the long runs of blanks must come through untrimmed as well.
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), text);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Startup, NumberedCopiesShareOneCounter) {
    SETFNAMES();
    Spit(Path("VELNOS.TBL"), "system waypoints\r\n");
    Spit(Path("VELNOL.TBL"), "system landmass\r\n");
    Spit(Path("VeTmp/VELNOS1.TBL"), "an older copy\r\n");
    // Slots 21 and 23 are the system waypoint and landmass tables. Number 1 is taken for VELNOS,
    // so it gets 2, and the search for VELNOL begins at 2 although its number 1 is free.
    EXPECT_TRUE(TBLCOPIES({21, 23}));
    EXPECT_EQ(Slurp(Path("VeTmp/VELNOS1.TBL")), "an older copy\r\n");
    EXPECT_EQ(Slurp(Path("VeTmp/VELNOS2.TBL")), "system waypoints\r\n");
    // The landmass table's search starts where the first one ended.
    EXPECT_FALSE(IsFile(Path("VeTmp/VELNOL1.TBL")));
    EXPECT_EQ(Slurp(Path("VeTmp/VELNOL2.TBL")), "system landmass\r\n");
}

// ---------------------------------------------------------------- installers

TEST(InstallerDate, DateTextOfTheFileDate) {
    struct Case {
        std::string fileDate, expected;
    };
    // A day of one digit gets a leading zero, so the result has ten characters. A date without a
    // time after it gives an empty text, as does an empty input.
    const std::vector<Case> cases = {
        {"5/06/2024 9:00:00 AM", "05/06/2024"},
        {"15/06/2024 1:02:03 PM", "15/06/2024"},
        {"15/06/2024", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(INSTDATETEXT(c.fileDate), c.expected) << c.fileDate;
}

// Adds installers to the start-up fixture. The length of the file and its date are what the start
// goes by; the contents are filler.
class Installers : public Startup {
protected:
    // An installer of the given length dated 5 June 2024.
    void PutInstaller(const std::string& name, size_t length) {
        Spit(Path(name), std::string(length, 'x'));
        SetDate(Path(name), 2024, 6, 5, 10);
    }
    std::string SavedInstDate() {
        // Reading the settings again writes over INSTDATE with the saved value, so check the value
        // in memory before calling this.
        READPTH();
        return INSTDATE;
    }
};

TEST_F(Installers, FirstInstallationRunsTheInstallerAndStoresItsDate) {
    // 1001 bytes is the shortest length that is run; the next test shows that 1000 is not enough.
    PutInstaller("VELNDATA.EXE", 1001);
    STARTUP();
    ASSERT_EQ(ui.started.size(), 1u);
    EXPECT_EQ(ui.started[0].program, Path("VELNDATA.EXE"));
    EXPECT_TRUE(ui.started[0].args.empty());
    EXPECT_TRUE(ui.started[0].waited);
    EXPECT_EQ(INSTDATE, "05/06/2024");
    EXPECT_EQ(SavedInstDate(), "05/06/2024");
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown[0].text, "VELNOR DATA has successfully loaded\r\nto the Folder - " + Path("DATA/"));
    EXPECT_EQ(ui.shown[0].style, 32);
    // The date just stored equals that of the installer, so the same start does not go on to ask
    // about new courses.
    EXPECT_FALSE(Shown("New Committee Courses."));
}

TEST_F(Installers, SmallInstallerIsNeitherRunNorOffered) {
    PutInstaller("VELNDATA.EXE", 1000);
    // With an event file in DATA/ the start would come to the question about new courses, if the
    // installer were long enough.
    Spit(Path("DATA/RC-A-0.DAT"), "instructions\r\n");
    STARTUP();
    EXPECT_TRUE(ui.started.empty());
    EXPECT_FALSE(Shown("Courses"));
    EXPECT_EQ(INSTDATE, "");
}

TEST_F(Installers, FailedFirstInstallationIsReportedAndNothingStored) {
    struct Case {
        int exitCode;
        std::string ending;
    };
    // An exit code of -1 stands for a program that could not be run; another code that is not 0 is
    // quoted in the box.
    for (const auto& c : {Case{-1, "could not be run."}, Case{3, "ended with error code 3."}}) {
        SCOPED_TRACE(c.exitCode);
        test::ProgramFolderTest::TearDown();
        SetUp();
        PutInstaller("VELNDATA.EXE", 5000);
        // Queued before the start, which takes it when it runs the installer.
        ui.exitCodes.push_back(c.exitCode);
        STARTUP();
        ASSERT_EQ(ui.started.size(), 1u);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown[0].text,
                  "ERROR - VELNOR DATA not loaded.\r\n\r\n" + Path("VELNDATA.EXE") + "\r\n" + c.ending);
        EXPECT_FALSE(Shown("successfully"));
        EXPECT_FALSE(Shown("New Committee Courses."));
        EXPECT_EQ(INSTDATE, "");
        // No settings file is written either, so no installer date is kept for a later start to
        // compare with.
        EXPECT_FALSE(IsFile(Path("VELNO.PTH")));
        EXPECT_EQ(ERRFLAG, -1);
    }
}

// The old date is the one the test puts in the settings, the new one the file date from
// PutInstaller. The text is compared in full, uneven spacing included.
const std::string kQuestionStart =
    "New Committee Courses.\r\n\r\nA NEW Courses File 'VELNDATA.EXE'\r\nhas been found.  File dates are :-\r\n\r\n"
    "Old      01/01/2024\r\nNew    05/06/2024\r\n\r\nInstall Now ?    ";

TEST_F(Installers, NewInstallerQuestionInEachRole) {
    const std::string committeeText = "VELNOR - " + kQuestionStart +
                                      "('Yes' recommended but consider)\r\n\r\n"
                                      "Note:- This message will not re-appear.\r\n"
                                      "       To load the data at a later stage,\r\n"
                                      "       run VELNDATA.exe from the VELNOR\r\n"
                                      "       Folder. Access using Windows Explorer.";
    const std::string competitorText =
        kQuestionStart + "('Yes' recommended)\r\n(Existing Table files will be backed up first)";
    struct Case {
        int role;
        int answer;
        std::string question;
        bool runs, copies;
        std::string instdate;
    };
    // The roles differ when the answer is No. Role 1 still copies the tables and stores the new
    // date, so the question does not return; role 2 copies nothing and keeps the old date.
    const std::vector<Case> cases = {
        {1, rt::vbYes, committeeText, true, true, "05/06/2024"},
        {1, rt::vbNo, committeeText, false, true, "05/06/2024"},
        {2, rt::vbYes, competitorText, true, true, "05/06/2024"},
        {2, rt::vbNo, competitorText, false, false, "01/01/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + " answer " + std::to_string(c.answer));
        test::ProgramFolderTest::TearDown();
        SetUp();
        Spit(Path("VELNO.PTH"), Settings(c.role, "01/01/2024"));
        // An event file makes this a data folder in use, so the start asks first instead of
        // running the installer as a first installation.
        Spit(Path("DATA/240915.DAT"), "instructions\r\n");
        Spit(Path("VELNOS.TBL"), "system waypoints\r\n");
        Spit(Path("VELNOL.TBL"), "system landmass\r\n");
        PutInstaller("VELNDATA.EXE", 2000);
        ui.answers.push_back(c.answer);

        STARTUP();

        ASSERT_FALSE(ui.shown.empty());
        // The question must be the first box: the made-up event and table files can lead to more
        // boxes after it.
        EXPECT_EQ(ui.shown[0].text, c.question);
        EXPECT_EQ(ui.shown[0].style, 52);
        EXPECT_EQ(ui.started.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(Shown("Course Data has loaded successfully."), c.runs);
        EXPECT_EQ(IsFile(Path("VeTmp/VELNOS1.TBL")), c.copies);
        EXPECT_EQ(IsFile(Path("VeTmp/VELNOL1.TBL")), c.copies);
        EXPECT_EQ(INSTDATE, c.instdate);
        // Checked after INSTDATE itself, because reading the settings replaces the value in
        // memory.
        EXPECT_EQ(SavedInstDate(), c.instdate);
    }
}

TEST_F(Installers, NewInstallerThatFailsKeepsTheOldDate) {
    Spit(Path("VELNO.PTH"), Settings(1, "01/01/2024"));
    Spit(Path("DATA/240915.DAT"), "instructions\r\n");
    PutInstaller("VELNDATA.EXE", 2000);
    ui.answers.push_back(rt::vbYes);
    // The answer is Yes, so the installer does run; its exit code of 1 is what keeps the new date
    // from being stored.
    ui.exitCodes.push_back(1);
    STARTUP();
    EXPECT_FALSE(Shown("Course Data has loaded successfully."));
    EXPECT_TRUE(Shown("ERROR - Course Data not loaded."));
    EXPECT_EQ(SavedInstDate(), "01/01/2024");
}

TEST_F(Installers, SameInstallerDateAsksNothing) {
    // The stored date is the one PutInstaller gives the file, and equal dates mean there is
    // nothing new to offer.
    Spit(Path("VELNO.PTH"), Settings(1, "05/06/2024"));
    Spit(Path("DATA/240915.DAT"), "instructions\r\n");
    PutInstaller("VELNDATA.EXE", 2000);
    STARTUP();
    EXPECT_TRUE(ui.started.empty());
    EXPECT_FALSE(Shown("Courses"));
}

TEST_F(Installers, HistoricalInstallerRunsOnlyIntoAnEmptyHistoricalFolder) {
    // Ten bytes are enough here: the length limit of the data installer does not apply to the
    // historical one.
    PutInstaller("VELNHIST.EXE", 10);
    Spit(Path("DATA/240915.DAT"), "instructions\r\n");
    STARTUP();
    ASSERT_EQ(ui.started.size(), 1u);
    EXPECT_EQ(ui.started[0].program, Path("VELNHIST.EXE"));
    EXPECT_FALSE(Shown("ERROR - Historical"));

    ui.Reset();
    // One event file in HIST/ makes the folder count as filled, so the same installer is not run a
    // second time.
    Spit(Path("HIST/231015.DAT"), "instructions\r\n");
    STARTUP();
    EXPECT_TRUE(ui.started.empty());
}

TEST_F(Installers, HistoricalInstallerThatCannotRunIsReported) {
    PutInstaller("VELNHIST.EXE", 10);
    ui.exitCodes.push_back(-1);
    STARTUP();
    EXPECT_TRUE(Shown("ERROR - Historical Data not loaded.\r\n\r\n" + Path("VELNHIST.EXE") + "\r\ncould not be run."));
}

TEST_F(Installers, CourseCodesCarryOverToTheNewPrefix) {
    Spit(Path("VELNO.PTH"), Settings(1, "01/01/2024"));
    // Each file holds its own ending as text, so a copy made under the wrong name would show.
    for (const char* sfx : {"", "C", "RS", "RC", "RA", "AS"}) Spit(Path(std::string("DATA/RC-A-0") + sfx + ".DAT"), sfx);
    Spit(Path("VeTmp/RC-A-0AO.TXT"), "abeam offsets");
    Spit(Path("VeTmp/RC-A-0IN.TXT"), "instructions document");
    // SM-B-2 already has its new code: nothing is copied for it.
    Spit(Path("DATA/SM-B-2.DAT"), "old");
    Spit(Path("DATA/SM-B-2C.DAT"), "old course");
    Spit(Path("DATA/BJ-B-2.DAT"), "new");
    Spit(Path("VeTmp/SM-B-2IN.TXT"), "kept");
    PutInstaller("VELNDATA.EXE", 2000);
    // The answer is No: the codes are carried over although the installer itself does not run.
    ui.answers.push_back(rt::vbNo);

    STARTUP();

    for (const char* sfx : {"", "C", "RS", "RC", "RA"}) {
        EXPECT_EQ(Slurp(Path(std::string("DATA/WT-A-0") + sfx + ".DAT")), sfx) << sfx;
        // The files are copied, not moved, so those under the old prefix stay.
        EXPECT_TRUE(IsFile(Path(std::string("DATA/RC-A-0") + sfx + ".DAT"))) << sfx;
    }
    // The AS file is not carried over, and the work files of the old code in VeTmp are deleted.
    EXPECT_FALSE(IsFile(Path("DATA/WT-A-0AS.DAT")));
    EXPECT_FALSE(IsFile(Path("VeTmp/RC-A-0AO.TXT")));
    EXPECT_FALSE(IsFile(Path("VeTmp/RC-A-0IN.TXT")));
    EXPECT_EQ(Slurp(Path("DATA/BJ-B-2.DAT")), "new");
    // BJ-B-2.DAT alone decides for the whole code: the old course is not copied although
    // BJ-B-2C.DAT is missing, and the work file in VeTmp stays.
    EXPECT_FALSE(IsFile(Path("DATA/BJ-B-2C.DAT")));
    EXPECT_TRUE(IsFile(Path("VeTmp/SM-B-2IN.TXT")));
}

}  // namespace
}  // namespace velnor
