// The CSV imports into the line buffer and the exports of run-sheet rows and
// of the RC-A-0 course for the two GPS makes, with the refusals of files the
// data editor cannot take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/settings.h"
#include "options/csvexchange.h"
#include "optionsfixture.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/options.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::Slurp;
using test::Spit;

// Runs CSVIMEX in both directions. An import gets its file and column settings in PATHOPTS(mode,
// 0) and (mode, 1), and leaves the row count in PATHOPTS(0, 1) and the rows from LINES(1) on. An
// export takes its rows from LINES or the course from the event, and its target path from
// DBXRESULT.
class CsvExchangeTest : public test::OptionsEventTest {
protected:
    // Imports `text` with the job's settings; returns the rows handed over.
    std::vector<std::string> Import(int mode, const std::string& settings, const std::string& text) {
        const std::string path = CSVDIR + "in.csv";
        Spit(path, text);
        PATHOPTS(mode, 0) = path;
        PATHOPTS(mode, 1) = settings;
        // Set to 0 first, so a -1 can only come from this call.
        failed = 0;
        CSVIMEX(mode, 0, failed);
        std::vector<std::string> rows;
        // After a refusal there is no row count to read, so the result is empty and the callers
        // check `failed` and the message.
        if (failed) return rows;
        for (int i = 1; i <= static_cast<int>(rt::Val(PATHOPTS(0, 1))); ++i) rows.push_back(LINES(i));
        return rows;
    }
    void Export(int mode, int make, const std::string& path) {
        DBXRESULT = path;
        failed = 0;
        CSVIMEX(mode, make, failed);
    }
    void ExpectNoMessages() {
        // Adds a failure for each message with its text, so an unexpected refusal shows its reason
        // in the test output.
        for (const auto& s : ui.Texts()) ADD_FAILURE() << "message: " << s;
    }
    int failed = 0;
};

TEST_F(CsvExchangeTest, PositionsInEveryFormOfTheNote) {
    // The settings file must be missing at the start, or its presence at the end would prove
    // nothing.
    ASSERT_FALSE(rt::Exist(PTHPATH));
    // The settings are the first row to read, then the columns of latitude, longitude and note,
    // parted by backquotes. The 2 skips the heading.
    const auto rows = Import(1, "2`1`2`3", CrLf({"Lat,Long,Note",
                                                 "27 55.5240 S , 153 25.0050 E,START OF EVENT",
                                                 "27-55.5240-S,153-25.0050-E,Mark A",
                                                 "27:55.5240S,153:25.0050E,Mark B",
                                                 "55.5240,25.0050,",
                                                 ",,",
                                                 "Heading again,x,y"}));
    ExpectNoMessages();
    EXPECT_EQ(failed, 0);
    // Four of the six rows are taken; the empty row and the second heading are left out. Degrees
    // are dropped, so "27 55.5240 S" gives 55.5240. A letter directly after the minutes stays, as
    // in "27:55.5240S", which gives 55.5240S. An empty note still leaves the comma and blank.
    EXPECT_EQ(rows, (std::vector<std::string>{"55.5240-25.0050, START OF EVENT", "55.5240-25.0050, Mark A",
                                              "55.5240S-25.0050E, Mark B", "55.5240-25.0050, "}));
    EXPECT_EQ(LINES(0), "0.883562");
    EXPECT_EQ(PATHOPTS(0, 1), " 4");
    // The row count differs from the settings, so the settings file is written.
    EXPECT_TRUE(rt::Exist(PTHPATH));
}

// An import that takes no row hands nothing over, so the editor keeps its
// rows, and says so.
TEST_F(CsvExchangeTest, ImportThatTakesNoRowSaysSo) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        ui.Reset();
        // A marker that shows whether the refused import wrote into the line buffer.
        LINES(0) = "unchanged";
        const std::string settings = mode == 1 ? "0`1`2`3" : "2`1`2`3`4";
        const std::string file =
            mode == 1 ? CrLf({"Lat,Long,Note", "", "none,here,"}) : CrLf({"Leg,Lengths,Description,MagHdg", ",,,", ""});
        EXPECT_TRUE(Import(mode, settings, file).empty());
        EXPECT_EQ(failed, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "ERROR - CSV File Import/Export:-\r\n\r\nNo row of the file was taken: check the "
                                    "first row and the columns set for the file.\r\nNothing has been changed.");
        // After a refusal this holds the settings that went in, where a successful import leaves
        // its row count.
        EXPECT_EQ(PATHOPTS(0, 1), settings);
        EXPECT_EQ(LINES(0), "unchanged");
    }
}

// What the export for each GPS make writes, the import of instructions reads
// back: the same positions as the course's, in order.
TEST_F(CsvExchangeTest, CourseExportedForEachMakeImportsAsTheSamePoints) {
    std::vector<std::string> course;
    const std::vector<std::string> lines = Lines(Slurp(FILENAMES(6)));
    // The first three lines of the file are skipped; the points start at index 3.
    for (size_t i = 3; i < lines.size(); ++i) {
        if (rt::Trim(lines[i]).empty()) continue;
        // DATAIN splits the line held in INLINE into FIELDS, and the position is read from
        // FIELDS(2).
        INLINE = lines[i];
        DATAIN(-1, 0, "");
        course.push_back(FIELDS(2));
    }
    // Makes sure the comparison below has points to compare and is not passed by an empty course.
    ASSERT_EQ(course.size(), 10u);
    struct Case {
        int make;
        std::string file, settings;
    };
    // The first make puts latitude and longitude in one cell, so both column settings are 2 and
    // reading starts at row 1. The second has two heading rows and separate cells, hence row 3 and
    // columns 2 and 3. A note column of 0 means there is none.
    const Case cases[] = {{1, "garmin.csv", "1`2`2`0"}, {2, "RC-A-0_NEW_twp.csv", "3`2`3`0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.make);
        // For the second make the points are not in the file named here but in one beside it, with
        // _NEW_twp added to the name.
        Export(5, c.make, CSVDIR + (c.make == 1 ? "garmin.csv" : "RC-A-0.csv"));
        ASSERT_EQ(failed, 0);
        const auto rows = Import(1, c.settings, Slurp(CSVDIR + c.file));
        ExpectNoMessages();
        ASSERT_EQ(rows.size(), course.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // Cuts the row at the comma and blank that come before the note, leaving the position.
            const std::string pos = rows[i].substr(0, rows[i].find(", "));
            // The values are compared and not the texts, because the makes write the same minutes
            // differently, such as " 8.950" and "08.950".
            EXPECT_DOUBLE_EQ(FNDASHV(1, pos), FNDASHV(1, course[i])) << i;
            EXPECT_DOUBLE_EQ(FNDASHV(2, pos), FNDASHV(2, course[i])) << i;
        }
    }
}

// The cells the export quotes (a comma, a quote, an apostrophe) read back
// whole, the heading after them in its place; a comma, which a run sheet
// cannot keep, is refused by name rather than lost.
TEST_F(CsvExchangeTest, QuotedCellsReadBackAsExported) {
    // LINES(0) holds the number of rows to export; in each row bars part the leg, length,
    // description and heading.
    LINES(0) = " 3";
    LINES(1) = "1|0.50|*Say \"go\" at Bob's|45.0";
    LINES(2) = "|0.25|.\"|90.5";
    LINES(3) = "2|2.00|*T/Pnt 2|180.0";
    const std::string path = CSVDIR + "rsht.csv";
    Export(3, 0, path);
    // Index 1 is the first row after the heading. The leg is padded to three places, 0.50 becomes
    // .5 and 45.0 becomes 45, and the quotes inside the description are doubled.
    EXPECT_EQ(Lines(Slurp(path))[1], R"(  1,.5,"*Say ""go"" at Bob's",45)");
    // The settings are given here and not through Import(), which would write its own file; this
    // reads the very file that was exported.
    PATHOPTS(2, 0) = path;
    PATHOPTS(2, 1) = "2`1`2`3`4";
    CSVIMEX(2, 0, failed);
    ExpectNoMessages();
    // Three rows went out and four come back, because the import adds the event start row in
    // front. The exported rows therefore begin at LINES(2).
    ASSERT_EQ(PATHOPTS(0, 1), " 4");
    EXPECT_EQ(LINES(2), "  1,.5,*Say \"go\" at Bob's,45");
    EXPECT_EQ(LINES(3), ",.25,.\",90.5");
    EXPECT_EQ(LINES(4), "  2,2,*T/Pnt 2,180");

    // The quotes keep "Abeam X, north" together as column 3; the comma inside it is what gets the
    // row refused.
    const auto rows = Import(2, "2`1`2`3`4", CrLf({"Leg,Lengths,Description,MagHdg,", R"(  1,.5,"Abeam X, north",45)"}));
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ERROR - CSV File Import/Export:-\r\n\r\nLine 2 of the file, column 3: the "
                                "description holds a comma, which a run sheet cannot keep.");
}

TEST_F(CsvExchangeTest, ByteOrderMarkDoesNotHideTheFirstRow) {
    // The mark is three bytes in front of the first latitude, and the settings start at row 1, so
    // if it were not skipped that first position could not be read.
    const auto rows = Import(1, "1`1`2`3", "\xEF\xBB\xBF" + CrLf({"12.400,08.950,Start"}));
    EXPECT_EQ(rows, std::vector<std::string>{"12.400-08.950, Start"});
}

TEST_F(CsvExchangeTest, RunSheetRowsAreRenumberedWithTheEventStart) {
    const auto rows = Import(2, "2`1`2`3`4", CrLf({"Leg,Dist,Desc,Hdg",
                                                   "-2,0.25,*,90",
                                                   "-1,0.25,*,90",
                                                   "5,1.5,Abeam A,45",
                                                   "5,0.5,,45",
                                                   "7,2,*T/Pnt 2,180",
                                                   ",,,",
                                                   ",1,Abeam B,",
                                                   "7,0.3,,"}));
    ExpectNoMessages();
    // Legs below zero keep their numbers. The event start goes in before the first leg above zero,
    // and from there the legs count from 1: 5 becomes 1 and 7 becomes 2. A row that repeats its
    // leg's number gets an empty leg cell, a row with an empty leg cell stays in the current leg,
    // and the empty row is dropped.
    EXPECT_EQ(rows, (std::vector<std::string>{" -2,0.25,*,90", " -1,0.25,*,90", ",,START OF EVENT,",
                                              "  1,1.5,Abeam A,45", ",0.5,,45", "  2,2,*T/Pnt 2,180",
                                              ",1,Abeam B,", ",0.3,,"}));
}

// A text in a leg cell reads as leg 0: a heading row inside the data range
// starts a new leg, its other cells taken as they stand.
TEST_F(CsvExchangeTest, TextLegCellReadsAsLegZero) {
    const auto rows = Import(2, "2`1`2`3`4", CrLf({"Leg,Lengths,Description,MagHdg",
                                                   "1,1.5,Abeam A,45",
                                                   ",0.5,*T/Pnt 1,45",
                                                   "Leg,Lengths,Description,MagHdg",
                                                   "2,2,*T/Pnt 2,180"}));
    ExpectNoMessages();
    EXPECT_EQ(failed, 0);
    // "Leg" counts as 0, which differs from 1, so that row opens leg 2; the 2 after it differs
    // from 0 and opens leg 3.
    EXPECT_EQ(rows, (std::vector<std::string>{",,START OF EVENT,", "  1,1.5,Abeam A,45", ",0.5,*T/Pnt 1,45",
                                              "  2,Lengths,Description,MagHdg", "  3,2,*T/Pnt 2,180"}));
}

TEST_F(CsvExchangeTest, EventStartRowIsNotInsertedTwice) {
    struct Case {
        std::string file;
        std::vector<std::string> rows;
    };
    // The first file already has its start row and gets no second one. The second has none, so it
    // is added and leg 3 becomes 1. The third has no leg above zero, so no start row is added.
    const std::vector<Case> cases = {
        {CrLf({",,START OF EVENT,", "1,1,a,10"}), {",,START OF EVENT,", "  1,1,a,10"}},
        {CrLf({"3,1,a,10"}), {",,START OF EVENT,", "  1,1,a,10"}},
        {CrLf({"-1,1,a,10"}), {" -1,1,a,10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Import(2, "1`1`2`3`4", c.file), c.rows);
    }
}

TEST_F(CsvExchangeTest, HostileFilesAreRefusedAndNothingIsHandedOver) {
    std::string many;
    // 641 lines is one more than the import takes.
    for (int i = 0; i < 641; ++i) many += "1,1\r\n";
    struct Case {
        int mode;
        std::string settings, file, reason;
    };
    const std::vector<Case> cases = {
        {1, "1`1`2`3", many, "The file has more than 640 lines."},
        {2, "1`1`2`300`4", CrLf({"1,1,a,1"}), "A column setting is above 256."},
        {1, "1`99999`2`3", CrLf({"1,1,a"}), "A column setting is above 256."},
        {1, "1`1`2`3", CrLf({"12.4,8.9,ok", "12.4,8.9,a|b"}),
         "Line 2 of the file, column 3: a cell holds \"|\" or a control character."},
        {2, "1`1`2`3`4", CrLf({"1,1,a\x01,1"}), "Line 1 of the file, column 3: a cell holds \"|\" or a control character."},
        {1, "1`1`2`3", CrLf({"27 12d4 S,153 8.9 E,x"}),
         "Line 1 of the file, column 1: the latitude is not in decimal minutes."},
        {1, "1`1`2`3", CrLf({"12.4,8.9x,x"}), "Line 1 of the file, column 2: the longitude is not in decimal minutes."},
        {2, "1`1`2`3`4", std::string(300, ',') + "\r\n", "Line 1 of the file: more than 256 cells."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ui.Reset();
        LINES(0) = "unchanged";
        EXPECT_TRUE(Import(c.mode, c.settings, c.file).empty());
        EXPECT_EQ(failed, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "ERROR - CSV File Import/Export:-\r\n\r\n" + c.reason);
        EXPECT_EQ(ui.shown[0].style, 16);
        EXPECT_EQ(PATHOPTS(0, 1), c.settings);
        EXPECT_EQ(LINES(0), "unchanged");
        // A refused file must not cause its settings to be stored.
        EXPECT_FALSE(rt::Exist(PTHPATH));
    }
}

TEST_F(CsvExchangeTest, MissingImportFileIsReported) {
    // Set directly, because Import() would create the file.
    PATHOPTS(1, 0) = CSVDIR + "none.csv";
    CSVIMEX(1, 0, failed);
    EXPECT_EQ(failed, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ERROR - CSV File Import/Export:-\r\n" + CSVDIR + "none.csv\r\n\r\nFile not found.");
}

TEST_F(CsvExchangeTest, RunSheetRowsExport) {
    LINES(0) = " 4";
    LINES(1) = "1|0.50|*T/Pnt 1|45.0";
    // A length of 0 goes as 0, an empty column (the mask's point) as nothing.
    LINES(2) = "|0|Abeam X, north|0";
    LINES(3) = "12|2.00|Say \"go\"|180.25";
    // A point alone stands for an empty length or heading, while the point in front of Bob's
    // belongs to the description and stays.
    LINES(4) = "|.|.Bob's|.";
    const std::string path = CSVDIR + "rsht.csv";
    Export(3, 0, path);
    ExpectNoMessages();
    // The leg cell is three places wide, and blank where the row continues a leg. 180.25 is
    // rounded to 180.3. A heading of 0 goes out as nothing, unlike a length of 0. A comma, a quote
    // or an apostrophe puts the description in quotes.
    EXPECT_EQ(Slurp(path), CrLf({"Leg,Lengths,Description,MagHdg,", "  1,.5,*T/Pnt 1,45", R"(   ,0,"Abeam X, north",)",
                                 R"( 12,2,"Say ""go""",180.3)", R"(   ,,".Bob's",)"}));
    // Nothing else may be left in the folder, such as a half-written working file.
    EXPECT_EQ(rt::ListFiles(CSVDIR), std::vector<std::string>{"rsht.csv"});
}

TEST_F(CsvExchangeTest, FailedExportKeepsTheOldFile) {
    const std::string path = CSVDIR + "rsht.csv";
    Spit(path, "old bytes");
    // One row above the limit of 640 makes the export fail.
    LINES(0) = " 641";
    Export(3, 0, path);
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(Slurp(path), "old bytes");
    EXPECT_EQ(rt::ListFiles(CSVDIR), std::vector<std::string>{"rsht.csv"});
}

TEST_F(CsvExchangeTest, CourseForTheFirstMake) {
    const std::string path = CSVDIR + "garmin.csv";
    Export(5, 1, path);
    ExpectNoMessages();
    const auto lines = Lines(Slurp(path));
    ASSERT_EQ(lines.size(), 10u);
    // The file has no heading, so its ten lines are the ten points. Hemisphere letters come first,
    // and minutes below ten are filled with a blank, giving "E153  8.950".
    EXPECT_EQ(lines[0], "RC01,S27 12.400 E153  8.950");
    EXPECT_EQ(lines[9], "RC10,S27 12.300 E153  8.800");
    // The finished file is opened for the user once, by its full path.
    ASSERT_EQ(ui.started.size(), 1u);
    EXPECT_EQ(ui.started[0].args, std::vector<std::string>{path});
}

TEST_F(CsvExchangeTest, CourseForTheSecondMakeAppendsOnEachRun) {
    const std::string path = CSVDIR + "RC-A-0.csv";
    Export(5, 2, path);
    ExpectNoMessages();
    // The file the user named holds just this pointer; the data goes to the two files beside it.
    EXPECT_EQ(Slurp(path), "Core File - see Files ..._NEW_rte.csv  &  ..._NEW_twp.csv for the Export data\r\n");
    std::string route = "RC,1,RC-A-0,,10";
    // Builds the single route line: after the count of 10, each point adds 1, its name with a
    // two-figure number, and 0, from RC01 to RC10.
    for (int i = 1; i <= 10; ++i) route += ",1,RC" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ",0";
    const auto rte = Lines(Slurp(CSVDIR + "RC-A-0_NEW_rte.csv"));
    EXPECT_EQ(rte, (std::vector<std::string>{"RT,1,1", "#Date:2008/JAN/01 00:00:00", route}));
    const auto twp = Lines(Slurp(CSVDIR + "RC-A-0_NEW_twp.csv"));
    // Two heading lines and ten points. Minutes are filled with a zero here, as in 08.950.
    ASSERT_EQ(twp.size(), 12u);
    EXPECT_EQ(twp[0], "TW,1,1");
    EXPECT_EQ(twp[2], "RC01,27-12.400-S,153-08.950-E");
    EXPECT_EQ(ui.started.size(), 2u);

    // A second run keeps the files and adds to them: the route file gains one more route line, and
    // the points go from 12 lines to 22, the headings not being repeated.
    Export(5, 2, path);
    EXPECT_EQ(Lines(Slurp(CSVDIR + "RC-A-0_NEW_rte.csv")),
              (std::vector<std::string>{"RT,1,1", "#Date:2008/JAN/01 00:00:00", route, route}));
    EXPECT_EQ(Lines(Slurp(CSVDIR + "RC-A-0_NEW_twp.csv")).size(), 22u);

    // A template of the unit's own in the folder is copied in front instead.
    Spit(CSVDIR + "_rte.csv", "RT,9,9\r\n");
    Export(5, 2, path);
    // With a template in the folder the file starts afresh: the two earlier route lines are gone,
    // and the template's line stands where the built-in heading was.
    EXPECT_EQ(Lines(Slurp(CSVDIR + "RC-A-0_NEW_rte.csv")), (std::vector<std::string>{"RT,9,9", route}));
}

}  // namespace
}  // namespace velnor
