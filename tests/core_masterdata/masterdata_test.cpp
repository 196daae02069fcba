#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/activeevent.h"
#include "course/instructions.h"
#include "program/reset.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Replaces the first occurrence of a text; the test fails when it is missing.
std::string Swap(std::string s, const std::string& from, const std::string& to) {
    size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

class MasterData : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT"})
            CopyFixture(std::string("master/") + f, f);
        CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
    }
    void SetRole(int role) {
        ROLEIDX = role;
        SETROLEFLAGS();
    }
    // Puts a designation in the selection line of the current data folder.
    void Select(const std::string& designation) {
        test::Spit(Path("VELNO3.DAT"), Swap(test::Slurp(Path("VELNO3.DAT")), "-0/-A/RC\r\n", designation + "\r\n"));
    }
    // The season file with its event block replaced by these rows.
    void SeasonEvents(const std::vector<std::string>& rows) {
        std::string s = test::Slurp(Fixture("master/VELNO1.DAT"));
        const std::string open = "Event Details\r\n#Start ---------------------------------------------------------------------\r\n";
        size_t a = s.find(open) + open.size();
        size_t b = s.find("#End", a);
        std::string body;
        for (const auto& r : rows) body += r + "\r\n";
        test::Spit(Path("VELNO1.DAT"), s.substr(0, a) + body + s.substr(b));
    }
    std::string Fixture(const std::string& name) const { return test::Fixture(name); }
};

TEST(CoreName, DesignationsBecomeSixCharacterNames) {
    struct Case {
        std::string designation, core;
    } cases[] = {
        {"15/09/24", "240915"},
        {" 17/09/23 ", "230917"},
        {"RC-A-0", "-0A-rC"},      // the fifth key character lower-cased
        {"-0/-A/RC", "RC-A-0"},    // a season code stored with its pairs reversed
        {"-0/-a/rc", "RC-A-0"},    // upper-cased first
        {"AB/CD/EF", "EFCDaB"},
    };
    for (const auto& c : cases) EXPECT_EQ(FNCORENAME(c.designation), c.core) << c.designation;
}

TEST_F(MasterData, FixtureFolderGivesTheActiveEventItsRegionAndSlots) {
    GETDATA();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty()) << ui.Last().text;

    EXPECT_EQ(CTLROWS, 3);
    EXPECT_EQ(EVROWS, 12);
    EXPECT_EQ(SEASCODES, "RC SM ");
    EXPECT_EQ(ROLLDUE, 0);
    EXPECT_EQ(ACTEVLINES(1), "-0/-A/RC");
    EXPECT_EQ(ACTEVLINES(2), "15/10/23");
    EXPECT_EQ(ACTEVLINES(3), "17/09/23");

    // The season code RC names the event by its last two letters.
    EXPECT_EQ(ACTEVROW, 1);
    EXPECT_EQ(EVCODE, "RC-A-0");
    EXPECT_EQ(EVTITLE, "RC-A-0 - Redcliffe Committee Course");
    EXPECT_EQ(FILENAMES(5), DATADIR + "RC-A-0.DAT");
    EXPECT_EQ(FILENAMES(6), DATADIR + "RC-A-0C.DAT");
    EXPECT_EQ(FILENAMES(49), DATADIR + "RC-A-0CP.DAT");
    EXPECT_EQ(INSHDROK, -1);
    EXPECT_EQ(rt::Left(INSHDR(1), 5), "Y N,3");

    // Region 1.
    EXPECT_FLOAT_EQ(METRESNM, 1852.0f);
    EXPECT_FLOAT_EQ(MAGDEV, 11.3f);
    EXPECT_FLOAT_EQ(LLRATDEF, 0.889f);
    EXPECT_EQ(ABMRANGE, 250);
    EXPECT_EQ(ABMMINGAP, 80);
    EXPECT_EQ(ABMDUPGAP, 40);
    EXPECT_EQ(ABMOPT, 20);
    EXPECT_EQ(SIFTWPTS, -1);

    // Format settings from the season's third block, rows 0 to 2.
    for (int r = 0; r <= 2; ++r) {
        EXPECT_EQ(FMTSET(0, r), 0);
        EXPECT_EQ(FMTSET(1, r), 3);
        EXPECT_EQ(FMTSET(2, r), 3);
    }
}

TEST_F(MasterData, SeasonIndexHoldsOneKeyedEntryPerEventRow) {
    GETDATA();
    std::string index = test::Slurp(FILENAMES(37));
    ASSERT_EQ(index.size(), 12u * 41 + 2);
    EXPECT_EQ(index.substr(0, 41), "    RC" + rt::Left("Redcliffe Committee Course" + rt::Space(35), 35));
    EXPECT_EQ(index.substr(2 * 41, 41), rt::Space(41));  // a separator row
    EXPECT_EQ(index.substr(7 * 41, 6), "240915");
    EXPECT_EQ(index.substr(11 * 41, 41), "250322" + rt::Left("Autumn Navigation Trial" + rt::Space(35), 35));
    EXPECT_EQ(index.substr(12 * 41), "\r\n");
}

TEST_F(MasterData, VesselRowsAndTimerRows) {
    GETDATA();
    EXPECT_EQ(NVESSELS, 3);
    EXPECT_EQ(DEFVES, 2);
    EXPECT_EQ(VESSELS(1, 0), "  101");
    EXPECT_EQ(VESSELS(1, 1), "10:30:00");
    EXPECT_EQ(VESSELS(2, 2), "Sea Kestrel");
    EXPECT_EQ(VESSELS(2, 3), "M Baxter");
    EXPECT_EQ(VESSELS(2, 4), "*+");
    EXPECT_EQ(VESSELS(3, 1), "10:30:00.000");  // ":" takes the default start time
    EXPECT_EQ(VESSELS(3, 4), "&1^");
    EXPECT_FLOAT_EQ(VSPEED(3), 8.75f);
    EXPECT_EQ(VDEVCARD(2, 0), 2);
    EXPECT_EQ(VDEVCARD(2, 1), 15);
    EXPECT_EQ(VDEVCARD(2, 2), -5);
    EXPECT_EQ(VDEVCARD(2, 3), -20);
    EXPECT_EQ(VDEVCARD(2, 4), 10);
    EXPECT_EQ(NTMRLINES, 3);
    EXPECT_FLOAT_EQ(VESTIMER(3, 1), 2.0f);
    EXPECT_FLOAT_EQ(VESTIMER(3, 2), 9.0f);
    EXPECT_FLOAT_EQ(VESTIMER(3, 3), 1.5f);

    // A file the editor saved with its mask's "." after an empty fraction.
    test::ReplaceInFile(Path("VELNO2.DAT"), "10:30:00    ,", "10:30:00.   ,");
    GETDATA();
    EXPECT_EQ(VESSELS(1, 1), "10:30:00");
}

TEST_F(MasterData, ActiveVesselFollowsTheViewRole) {
    struct Case {
        int role, vessel, timerRow, devset, batch;
    } cases[] = {
        {-1, 2, 2, -1, -1},  // full: the "*" vessel, whose "+" asks for the batch
        {0, 1, 1, 0, 0},
        {1, 1, 1, 0, 0},
        {2, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SetRole(c.role);
        GETDATA();
        EXPECT_EQ(ACTVES, c.vessel) << c.role;
        EXPECT_EQ(TMROFFROW, c.timerRow) << c.role;
        EXPECT_EQ(TMROFFOK, -1) << c.role;
        EXPECT_EQ(DEVSET, c.devset) << c.role;
        EXPECT_EQ(STARTBATCH, c.batch) << c.role;
    }
}

TEST_F(MasterData, SetVesselDefaults) {
    // No "*": vessel 1 in every role; a blank start time gets the default.
    std::string v = test::Slurp(Path("VELNO2.DAT"));
    v = Swap(v, ",*+  ", ", +  ");
    v = Swap(v, "10:30:00    ,Wave", "            ,Wave");
    test::Spit(Path("VELNO2.DAT"), v);
    for (int role : {-1, 0, 1, 2}) {
        SetRole(role);
        GETDATA();
        EXPECT_EQ(DEFVES, 0);
        EXPECT_EQ(ACTVES, 1) << role;
        EXPECT_EQ(VESSELS(1, 1), "10:30:00.000");
    }
    // The committee role prints the batch for any vessel with "+".
    VESSELS(1, 4) = "+";
    SetRole(1);
    SETVESSEL();
    EXPECT_EQ(STARTBATCH, -1);
    SetRole(0);
    SETVESSEL();
    EXPECT_EQ(STARTBATCH, 0);
}

TEST_F(MasterData, MinimumAbeamGapFromTheVesselSpeed) {
    // Region 2 sets no gap: the distance run in 37.5 seconds, doubled below 12.5 knots.
    struct Case {
        std::string speed;
        int32_t gap;
    } cases[] = {
        {"10.00", 208},  // 10 x 75 / 3600 NM = 0.208
        {"20.00", 208},  // 20 x 37.5 / 3600 NM
        {"12.50", 130},
        {"12.40", 258},
    };
    Select("17/11/24");
    const std::string vessels = test::Slurp(Path("VELNO2.DAT"));
    for (const auto& c : cases) {
        test::Spit(Path("VELNO2.DAT"), Swap(vessels, "101,10.00,", "101," + c.speed + ","));
        GETDATA();
        EXPECT_EQ(ACTEVROW, 10);
        EXPECT_EQ(ABMMINGAP, c.gap) << c.speed;
    }
    // Its ratio 0 is replaced by the cosine 30 minutes into the origin's degree.
    EXPECT_NEAR(LLRATDEF, std::cos(27.5 * 3.14159 / 180), 1e-5);
    EXPECT_FLOAT_EQ(MAGDEV, 11.1f);
    EXPECT_EQ(SIFTWPTS, 0);
}

// The abeam range and gaps count units of the distance decimals: a header
// read at other decimals (an editor's opening, a course build, the special
// settings) takes them into its units, whatever read it.
TEST_F(MasterData, AbeamDistancesFollowTheDistanceDecimals) {
    struct Case {
        const char* event;
        int decimals;
        int32_t range, minGap, dupGap;
    } cases[] = {
        {"-0/-A/RC", 4, 2500, 800, 400},    // region 1: 0.250, 0.080, 0.040 NM
        {"-0/-A/RC", 2, 25, 8, 4},
        {"-0/-A/RC", 3, 250, 80, 40},
        {"17/11/24", 5, 40000, 20833, 6000},  // region 2: no gap set, 10 knots
        {"17/11/24", 3, 400, 208, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " at " + std::to_string(c.decimals));
        Select(c.event);
        GETDATA();
        ASSERT_EQ(ERRFLAG, 0);
        FMTSET(2, 2) = c.decimals;
        SETDECS(2);
        EXPECT_EQ(ABMRANGE, c.range);
        EXPECT_EQ(ABMMINGAP, c.minGap);
        EXPECT_EQ(ABMDUPGAP, c.dupGap);
        test::Spit(Path("VELNO3.DAT"), test::Slurp(Fixture("master/VELNO3.DAT")));
    }
}

TEST_F(MasterData, DataFolderChoosesTheSelectionLine) {
    DATADIR = HISTDIR;
    GETDATA();
    EXPECT_EQ(ACTEVROW, 5);
    EXPECT_EQ(EVCODE, "231015");
    EXPECT_EQ(EVTITLE, "231015 - Bramble Reach Trophy 2023");
    EXPECT_EQ(FILENAMES(5), HISTDIR + "231015.DAT");
    DATADIR = ARCHDIR;
    GETDATA();
    EXPECT_EQ(EVCODE, "230917");
    // A date code is matched whole: 10/03/24 has no region, so region 0 applies.
    DATADIR = CURRDIR;
    Select("10/03/24");
    GETDATA();
    EXPECT_EQ(ACTEVROW, 6);
    EXPECT_FLOAT_EQ(MAGDEV, 11.2f);
}

TEST_F(MasterData, UnknownDesignationWarnsAndUsesRegionZero) {
    Select("01/01/99");
    GETDATA();
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(ACTEVROW, 0);
    EXPECT_EQ(EVCODE, "990101");
    EXPECT_EQ(EVTITLE, "990101 - ");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_EQ(ui.Last().text,
              "WARNING - Event Designation:\r\n\r\nMatching Event CODE (date) to  '01/01/99'\r\n"
              "NOT found in the 'SEASON' file - insert\r\nnow to prevent this message re-appearing.");
    EXPECT_FLOAT_EQ(MAGDEV, 11.2f);
    EXPECT_EQ(ABMRANGE, 300);
}

TEST_F(MasterData, BlankSelectionMatchesNoSeparatorRow) {
    Select("");
    GETDATA();
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(ACTEVROW, 0);  // not the first separator row
    EXPECT_EQ(ACTEVLINES(1), "");
    EXPECT_EQ(ACTEVLINES(2), "15/10/23");  // the other folders keep their lines
    // No event chosen yet is no line of wrong commas: only the warning shows.
    ASSERT_EQ(ui.shown.size(), 1u) << ui.shown[0].text;
    EXPECT_EQ(rt::Left(ui.Last().text, 28), "WARNING - Event Designation:");
}

TEST_F(MasterData, RegionNumberAboveTheTableIsReportedAndSkipped) {
    std::string s = test::Slurp(Path("VELNO1.DAT"));
    s = Swap(s, " 2,1852.0,11.10", "31,1852.0,99.00,.9,1,1,1,1,Y,too high\r\n 2,1852.0,11.10");
    test::Spit(Path("VELNO1.DAT"), s);
    GETDATA();
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown[0].text, "ERROR \r\n\r\nMax Control No allowed in the Season file is 31");
    EXPECT_EQ(CTLROWS, 4);
    EXPECT_EQ(EVCODE, "RC-A-0");
    EXPECT_FLOAT_EQ(MAGDEV, 11.3f);
}

TEST_F(MasterData, OverfullOrBadFilesKeepThePreviousEvent) {
    struct Case {
        std::string name, file, text;
        std::function<std::string(std::string)> spoil;
    };
    auto repeatRow = [](const std::string& row, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += row + "\r\n";
        return r;
    };
    const std::vector<Case> cases = {
        {"513 events", "VELNO1.DAT", "ERROR - Getting Data\r\n\r\nThe Season file holds more than 512 events.",
         [&](std::string s) { return Swap(s, "RC      ,", repeatRow("15/09/24,x,1", 511) + "RC      ,"); }},
        {"64 vessels", "VELNO2.DAT", "ERROR - Getting Data\r\n\r\nThe Vessel file holds more than 63 vessels.",
         [&](std::string s) { return Swap(s, "  101,", repeatRow("  999,9,,x,y,0,0,0,0,1,", 61) + "  101,"); }},
        {"16 timer rows", "VELNO2.DAT",
         "ERROR - Getting Data\r\n\r\nThe Vessel file holds more than 15 timer rows.",
         [&](std::string s) { return Swap(s, "1.000,7.000", repeatRow("1,2,3", 13) + "1.000,7.000"); }},
        // An error met while a file is read names the file.
        {"negative region", "VELNO1.DAT",
         "ERROR - Getting Data\r\n" + Path("VELNO1.DAT") + "\r\n\r\nSubscript out of range - ( 9)",
         [&](std::string s) { return Swap(s, " 2,1852.0", "-1,1852.0,1,1,1,1,1,1,Y,x\r\n 2,1852.0"); }},
        {"event region 32", "VELNO1.DAT", "ERROR - Getting Data\r\n\r\nSubscript out of range - ( 9)",
         [&](std::string s) { return Swap(s, "Redcliffe Committee Course              , 1", "Redcliffe,32"); }},
        {"timer row 16", "VELNO2.DAT", "ERROR - Getting Data\r\n\r\nSubscript out of range - ( 9)",
         [&](std::string s) { return Swap(s, " 0.0, 0.0,1, %^=", " 0.0, 0.0,16, %^="); }},
        {"no vessel file", "VELNO2.DAT",
         "ERROR - Getting Data\r\n" + Path("VELNO2.DAT") +
             "\r\n\r\nFile not found - ( 53)\r\n\r\nStart VELNOR again: it writes a default vessel file when "
             "there is none.",
         [&](std::string) { return std::string(); }},
    };
    for (const auto& c : cases) {
        RESETALLSTATE();
        SETFNAMES();
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT"})
            CopyFixture(std::string("master/") + f, f);
        GETDATA();
        ASSERT_EQ(EVCODE, "RC-A-0");
        ui.Reset();
        const std::string original = test::Slurp(Path(c.file));
        if (c.name == "no vessel file") {
            std::remove(Path(c.file).c_str());
        } else {
            test::Spit(Path(c.file), c.spoil(original));
        }
        GETDATA();
        EXPECT_EQ(ERRFLAG, -1) << c.name;
        ASSERT_FALSE(ui.shown.empty()) << c.name;
        EXPECT_EQ(ui.Last().text, c.text) << c.name;
        EXPECT_EQ(ui.Last().style, 16) << c.name;
        // Nothing of the bad read reached the active event.
        EXPECT_EQ(EVCODE, "RC-A-0") << c.name;
        EXPECT_EQ(EVROWS, 12) << c.name;
        EXPECT_EQ(NVESSELS, 3) << c.name;
        EXPECT_EQ(NTMRLINES, 3) << c.name;
        EXPECT_EQ(VESSELS(1, 0), "  101") << c.name;
        EXPECT_FLOAT_EQ(MAGDEV, 11.3f) << c.name;
    }
}

TEST_F(MasterData, RollOverAddsTheSeasonAYearOnAtStartUp) {
    SeasonEvents({"RC      ,Redcliffe Committee Course              , 1 ",
                  "        ,                                        ,   ",
                  "12/05/24,Autumn Trial                            , 1 ",
                  "09/06/24,Winter Run                              , 2 ",
                  "30/06/24,Midwinter Marathon                      , 0 "});
    const std::string before = test::Slurp(Path("VELNO1.DAT"));
    FORMLOAD = -1;
    GETDATA();
    EXPECT_EQ(ROLLDUE, -1);
    EXPECT_EQ(EVROWS, 9);  // rows 2 to 5 again
    const std::string expected = Swap(before, "30/06/24,Midwinter Marathon                      , 0 \r\n",
                                      "30/06/24,Midwinter Marathon                      , 0 \r\n"
                                      "        ,                                        ,   \r\n"
                                      "11/05/25,Autumn Trial                            , 1 \r\n"
                                      "08/06/25,Winter Run                              , 2 \r\n"
                                      "29/06/25,Midwinter Marathon                      , 0 \r\n");
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")), expected);

    // The new last row lies in 2025: the next start does not roll again.
    GETDATA();
    EXPECT_EQ(ROLLDUE, 0);
    EXPECT_EQ(EVROWS, 9);
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")), expected);
}

TEST_F(MasterData, RollOverOnlyForAShortSeasonOfThisYearAtStartUp) {
    std::vector<std::string> rows = {"RC,Committee,1", ",,", "12/05/24,A,1", "30/06/24,B,1"};
    SeasonEvents(rows);
    const std::string before = test::Slurp(Path("VELNO1.DAT"));

    FORMLOAD = 0;  // not at start-up
    GETDATA();
    EXPECT_EQ(ROLLDUE, -1);
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")), before);

    clock->Set(rt::DateTime{2025, 6, 15, 9, 0, 0, 0});  // the season is last year's
    FORMLOAD = -1;
    GETDATA();
    EXPECT_EQ(ROLLDUE, 0);
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")), before);

    // Twenty events after the separator make a list, never rolled.
    clock->Set(rt::DateTime{2024, 6, 15, 9, 0, 0, 0});
    rows.resize(2);
    for (int i = 1; i <= 20; ++i) rows.push_back((i < 10 ? "0" : "") + std::to_string(i) + "/07/24,E,1");
    SeasonEvents(rows);
    const std::string list = test::Slurp(Path("VELNO1.DAT"));
    GETDATA();
    EXPECT_EQ(ROLLDUE, 0);
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")), list);
}

TEST_F(MasterData, TrailingSeparatorStartsNoGroup) {
    SeasonEvents({"RC,Committee,1", ",,", "12/05/24,A,1", "30/06/24,B,1", ",,"});
    const std::string before = test::Slurp(Path("VELNO1.DAT"));
    FORMLOAD = -1;
    GETDATA();
    EXPECT_EQ(EVROWS, 8);
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")),
              Swap(before, "30/06/24,B,1\r\n", "30/06/24,B,1\r\n,,\r\n11/05/25,A,1\r\n29/06/25,B,1\r\n"));
}

TEST_F(MasterData, RollOverThatWouldPassTheEventLimitIsRefused) {
    std::vector<std::string> rows(500, "01/01/20,Old,1");
    rows.push_back(",,");
    for (int i = 1; i <= 9; ++i) rows.push_back("0" + std::to_string(i) + "/05/24,New,1");
    SeasonEvents(rows);
    const std::string before = test::Slurp(Path("VELNO1.DAT"));
    FORMLOAD = -1;
    GETDATA();
    EXPECT_EQ(EVROWS, 510);
    EXPECT_EQ(ROLLDUE, -1);
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")), before);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.Last().text,
              "ERROR - Season not rolled over\r\n\r\nThe Season file would hold more than 512 events.");
}

TEST_F(MasterData, RollOverWithoutSeparatorStartsANewGroup) {
    SeasonEvents({"12/05/24,A,1", "X/AB/CD,B,1", "30/06/24,C,1"});
    const std::string before = test::Slurp(Path("VELNO1.DAT"));
    FORMLOAD = -1;
    GETDATA();
    EXPECT_EQ(EVROWS, 7);
    // Row 2's first "/" pair three apart starts before position 3: copied unchanged.
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")),
              Swap(before, "30/06/24,C,1\r\n",
                   "30/06/24,C,1\r\n,,\r\n11/05/25,A,1\r\nX/AB/CD,B,1\r\n29/06/25,C,1\r\n"));
    GETDATA();
    EXPECT_EQ(ROLLDUE, 0);
}

// The active event's own header overrides the season's format rows once it is read.
TEST_F(MasterData, ActiveEventHeaderIsParsedAfterTheSeason) {
    Select("15/09/24");
    GETDATA();
    ASSERT_EQ(ERRFLAG, 0) << ui.Last().text;
    EXPECT_EQ(EVCODE, "240915");
    EXPECT_EQ(INSHDROK, -1);
    // Field 5 "2 4 3 N Y": method 2, 4 lat/long decimals, 3 distance decimals.
    EXPECT_EQ(FMTSET(0, 0), 2);
    EXPECT_EQ(FMTSET(1, 0), 4);
    EXPECT_EQ(FMTSET(2, 0), 3);
    EXPECT_FLOAT_EQ(LLRATIO, LLRATIOS(2));
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// A designation whose event code would climb out of the data folder names no file.
TEST_F(MasterData, EventCodeThatIsNoFileNameIsReportedAndNamesNoFile) {
    Select("./x/..");
    GETDATA();
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(EVCODE, "../../");
    for (int slot : {5, 6, 7, 8, 9, 18, 49}) EXPECT_EQ(FILENAMES(slot), "") << slot;
    bool reported = false;
    for (const auto& t : ui.Texts())
        reported = reported || (t.rfind("ERROR - Event Designation:", 0) == 0 && t.find("'../../'") != std::string::npos &&
                                t.find("VELNO3.DAT") != std::string::npos);
    EXPECT_TRUE(reported);
}

TEST(EventCodes, OnlyPlainNamesMayNameFiles) {
    for (const char* good : {"RC-A-0", "240915", "", "A.B"}) EXPECT_TRUE(FNSAFECODE(good)) << good;
    for (const char* bad : {"../../", "RC/A-0", "RC\\A-0", "..", "RC\tA-0", "RC-A-\x7f"}) EXPECT_FALSE(FNSAFECODE(bad)) << bad;
}

// A first start: no season file yet, the default vessel file just written.
// The report names the missing file and the way on, and the vessel line
// shows the vessel file's default vessel.
TEST_F(MasterData, MissingSeasonFileIsNamedWithTheWayOnAndTheVesselsAreRead) {
    std::remove(Path("VELNO1.DAT").c_str());
    GETDATA();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text, "ERROR - Getting Data\r\n" + Path("VELNO1.DAT") +
                                  "\r\n\r\nFile not found - ( 53)\r\n\r\n"
                                  "Create the season with SEASON/VESSEL > Season");
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_EQ(NVESSELS, 3);
    EXPECT_EQ(ACTVES, 1);
    EXPECT_EQ(VESSELS(ACTVES, 0), "  101");
    EXPECT_GT(VSPEED(ACTVES), 0.0f);
    EXPECT_EQ(NTMRLINES, 3);
    // No event without a season.
    EXPECT_EQ(EVROWS, 0);
    EXPECT_EQ(EVCODE, "");
}

}  // namespace
}  // namespace velnor
