#include <gtest/gtest.h>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "editor/masterfiles.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

const std::string kRegionMask = "##|####.#|##.##|.####|#.###|#.###|#.###|##|*|*******************************";
const std::string kEventMask = "**/**/**|****************************************|##*";
const std::string kVesselMask =
    "*****|##.##|##:##:##.###|***************|****************|##.#|##.#|##.#|##.#|*|**********";
const std::string kTimerMask = "#.###|#.###|#.###*";

using Files = test::ProgramFolderTest;

TEST_F(Files, RowTextsFollowTheColumnsOfTheMask) {
    const struct {
        MasterRow kind;
        const std::string& mask;
        std::string line, want;
    } cases[] = {
        // Decimals from the column's "."; a ratio below 1 loses its zero; text columns left-justified.
        {MasterRow::Region, kRegionMask, " 0,1852,11.2,0.8894,.3,0,0.05,30,Y,Moreton Bay default",
         "0 |1852.0|11.20|.8894|0.300|0.000|0.050|30|Y|Moreton Bay default           _"},
        // Event codes fit the date-shaped column; no number formatting.
        {MasterRow::Event, kEventMask, "RC      ,Redcliffe Committee Course , 1 ",
         "RC/  /  |Redcliffe Committee Course              |1 _"},
        {MasterRow::Event, kEventMask, "/,Nothing,", "  /  /  |Nothing                                 |  _"},
        {MasterRow::Event, kEventMask, "15/09/24,Spring,0", "15/09/24|Spring                                  |0 _"},
        // Boat number right-justified, start time through seconds, a blank before the switches.
        {MasterRow::Vessel, kVesselMask, "101,10,10:30:00.600,Wave Runner,J Citizen,0,0.5,-1,0,1,%^=",
         "  101|10.00|10:30:01    |Wave Runner    |J Citizen       | 0.0| 0.5|-1.0| 0.0|1| %^=     _"},
        // A default start (blank or ":") stays empty; "*" switches keep their place.
        {MasterRow::Vessel, kVesselMask, "317,8.75,:,Pelican Lady,R Ngata,0,0,0,0,3,*+",
         "  317| 8.75|            |Pelican Lady   |R Ngata         | 0.0| 0.0| 0.0| 0.0|3|*+       _"},
        {MasterRow::Vessel, kVesselMask, "318,8,  ,Tern,S,0,0,0,0,3,", "  318| 8.00|            |Tern           |S               | 0.0| 0.0| 0.0| 0.0|3|         _"},
        // Timer rows end after their last column.
        {MasterRow::Timer, kTimerMask, "1,7,1.5", "1.000|7.000|1.500"},
        {MasterRow::Timer, kTimerMask, "   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MASTERROWTEXT(c.kind, c.mask, c.line), c.want) << c.line;
}

TEST_F(Files, EventListGroupsYearsAndFindsSeasonCodes) {
    // Index entries as the master-file reader writes them: "    RC" for a season
    // pair, "  A-XY" for a season code named in full, YYMMDD for a date.
    auto entry = [](const std::string& key, const std::string& name) { return key + rt::Left(name + rt::Space(35), 35); };
    const std::string index = entry("    RC", "Committee") + entry("  A-XY", "Full code") + entry("120101", "New Year") +
                              entry("120202", "February") + entry("130303", "March") + entry("991010", "Old");
    const EventList l = BUILDEVENTLIST({"120101.DAT", "120202.dat", "130303.DAT", "991010.DAT", "RC-B-1.DAT",
                                        "XY-A-0.DAT", "ZZ-A-0.DAT", "140404.DAT"},
                                       index, "RC XY ", "130303", "120202");
    ASSERT_EQ(l.entries.size(), 6u);
    const std::string pad = rt::Space(35 - 8);
    // 2012 and 2013 alternate their indent.
    EXPECT_EQ(l.entries[0], "  120101  - New Year" + rt::Space(27) + "01/01/12");
    EXPECT_EQ(l.entries[1], "  120202  - February" + pad + "02/02/12");
    EXPECT_EQ(l.entries[2], "*  130303 - March" + rt::Space(30) + "03/03/13");
    // A season code found by its pair groups after the dates (51 + its place
    // in the codes); 1999 after that by its two-digit key; one found under its
    // own full key groups by its letters, last.
    EXPECT_EQ(l.entries[3], "  RC-B-1  - Committee" + rt::Space(26));
    EXPECT_EQ(l.entries[4], "   991010 - Old" + rt::Space(32));
    EXPECT_EQ(l.entries[5], "  XY-A-0  - Full code" + rt::Space(26));
    EXPECT_EQ(l.active, 1);
    EXPECT_EQ(EVENTOFENTRY(l.entries[2]), "130303");
}

TEST_F(Files, NewEventCodes) {
    const struct {
        std::string answer, code, message;
    } cases[] = {
        {" rc-b 1 ", "", "ERROR:\r\nRC-B1  is not six charactors long OR has an\r\ninvalid Event name two charactor code 'RC'."},
        {"xx-a-0", "", "ERROR:\r\nXX-A-0  is not six charactors long OR has an\r\ninvalid Event name two charactor code 'XX'."},
        {"rc-b-1", "RC-B-1", ""},
        {"15/09/24", "240915", ""},
        {"15/9/24", "", "ERROR:\r\n15/9/24  is an invalid Date."},
        {"1a/09/24", "", "ERROR:\r\n1a/09/24  is an invalid Date."},
        {"1//////1", "", "ERROR:\r\n1//////1  is an invalid Date."},
        {"RC.A:0", "", "ERROR ***\r\n\r\nThe file name `RC.A:0' contains one\r\nof the following disallowed charactors:-\r\n\r\n.\\/:*?<>|"},
    };
    for (const auto& c : cases) {
        std::string code = "stale";
        const std::string m = NEWCODECHECK(c.answer, "RC SM ", code);
        EXPECT_EQ(rt::UCase(m), rt::UCase(c.message)) << c.answer;
        EXPECT_EQ(code, c.code) << c.answer;
    }
}

TEST_F(Files, SelectionFileKeepsItsOtherLinesAndAlwaysHasAStart) {
    SETFNAMES();
    DATADIR = CURRDIR;
    ACTEVLINES(1) = "-0/-A/RC";
    ACTEVLINES(2) = "15/10/23";
    ACTEVLINES(3) = "17/09/23";
    const std::string end = "#End " + std::string(72, '-');
    // Missing file: the start line comes first, or the reader would take no line.
    WRITESELECTION("240915");
    EXPECT_EQ(test::Slurp(FILENAMES(30)), test::CrLf({"#Start " + std::string(70, '-'), "15/09/24", "15/10/23",
                                                      "17/09/23", end, ""}));
    // The lines before the start are kept; what follows the old end is not.
    test::Spit(FILENAMES(3), test::CrLf({"TITLE", " #start here", "x", "y", "z", "#End", "after"}));
    DATADIR = HISTDIR;
    WRITESELECTION("");
    EXPECT_EQ(test::Slurp(FILENAMES(30)),
              test::CrLf({"TITLE", " #start here", "-0/-A/RC", "", "17/09/23", end, ""}));
}

TEST_F(Files, ArchiveMovesEachFileOnlyAfterItsCopy) {
    SETFNAMES();
    DATADIR = CURRDIR;
    for (const char* f : {"RC-A-0.DAT", "RC-A-0C.DAT", "RC-A-0RS.DAT", "RC-A-0CP.DAT"}) test::Spit(DATADIR + f, f);
    test::Spit(TMPDIR + "RC-A-0IN.TXT", "doc");
    if (!test::IsDir(ARCHDIR)) rt::MkDir(ARCHDIR);
    rt::MkDir(ARCHDIR + "RC-A-0C.DAT");  // a folder where the course would go
    const std::string m = ARCHIVEEVENT("RC-A-0");
    EXPECT_NE(m.find(DATADIR + "RC-A-0C.DAT"), std::string::npos) << m;
    EXPECT_EQ(m.find("RC-A-0RS"), std::string::npos);
    EXPECT_EQ(test::Slurp(ARCHDIR + "RC-A-0.DAT"), "RC-A-0.DAT");
    EXPECT_EQ(test::Slurp(ARCHDIR + "RC-A-0RS.DAT"), "RC-A-0RS.DAT");
    EXPECT_FALSE(test::IsFile(DATADIR + "RC-A-0.DAT"));
    EXPECT_FALSE(test::IsFile(DATADIR + "RC-A-0RS.DAT"));
    EXPECT_EQ(test::Slurp(DATADIR + "RC-A-0C.DAT"), "RC-A-0C.DAT");
    EXPECT_TRUE(test::IsFile(DATADIR + "RC-A-0CP.DAT"));
    EXPECT_FALSE(test::IsFile(TMPDIR + "RC-A-0IN.TXT"));
    // Only a plain six-character code is acted on.
    EXPECT_NE(ARCHIVEEVENT("../../").find("is not a six-character event code"), std::string::npos);
}

}  // namespace
}  // namespace velnor
