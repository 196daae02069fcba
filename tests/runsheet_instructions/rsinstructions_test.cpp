// A new event from an edited run sheet: the code offered, the new
// instructions and run sheet, and the graphics in the user landmass table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/text.h"
#include "course/coursebuilder.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "runsheet/rsinstructions.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::Slurp;
using test::Spit;

std::string CourseLine(int n, const std::string& pos, const std::string& dist, const std::string& note) {
    return FMTNUM(n, 0, 3) + "," + pos + "," + dist + "," + FNLJUST(note, 46) + ",";
}

// Three legs: south 1 NM, east 1 NM, then to a finish at 12.400-09.950.
// Rows: the start, leg 1 with a flagged mark 0.8 NM along and its T/Pnt row,
// leg 2 opened by an unflagged row, leg 3 on one flagged row.
const std::vector<std::string> kRows = {"|| START OF EVENT|",        "1|0.400| Leg one|045",
                                        "|0.400|*MARK A|",           "|0.200|*T/Pnt#02|",
                                        "2|0.000| Leg two|",         "|1.000|*T/Pnt#03/090M100{0.5|",
                                        "3|1.000|*T/Pnt#04 FINISH/090M0.1|"};

class RunSheetInstructionsTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        DATADIR = PROGDIR + "DATA/";
        SETFNAMES();
        Active("2305a1");
        MAGDEV = 11.3f;
        DISTDEC = 3;
    }
    void Active(const std::string& code) {
        EVCODE = code;
        SETEVFN();
        Spit(FILENAMES(5), CrLf({"Y N,3,1.0,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "", "",
                                 "  1,12.000-09.000,,START OF EVENT,", "  2,13.000-09.000,,,", "  3,045T1.0,,,",
                                 "  4,12.400-09.950,,FINISH,", ">", "A note"}));
        Spit(FILENAMES(6),
             CrLf({"Course", "params", "10.00,10:30:00.000", CourseLine(1, "12.000-09.000", "       ", "*START OF EVENT"),
                   CourseLine(2, "13.000-09.000", "  1.000", "*T/Pnt#02"),
                   CourseLine(3, "13.000-10.000", "  1.000", "*T/Pnt#03"),
                   CourseLine(4, "12.400-09.950", "  1.000", "*FINISH")}));
    }
    // The editor's hand-over of the rows.
    void HandOver(const std::vector<std::string>& rows, int maxLeg) {
        LINES.Erase();
        LINES(0) = FNSTR(static_cast<int>(rows.size())) + ",Y," + FNSTR(maxLeg) + ",,";
        for (size_t i = 0; i < rows.size(); ++i) LINES(static_cast<int>(i) + 1) = rows[i];
        INSHDR(-1) = "RS header 1\r\nRS header 2\r\nRS header 3";
    }
    void Run(std::initializer_list<int> answers) {
        HandOver(kRows, 3);
        for (int a : answers) ui.answers.push_back(a);
        BLDRSINS();
    }
    std::string Data(const std::string& name) { return Slurp(DATADIR + name); }
};

TEST_F(RunSheetInstructionsTest, NewInstructionsAndRunSheet) {
    Spit(DATADIR + "2305r1C.DAT", "old course\r\n");
    Run({rt::vbOK, rt::vbNo});
    EXPECT_EQ(ERRFLAG, 0);
    ASSERT_GE(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].style, 1);
    EXPECT_NE(ui.shown[0].text.find("  2305r1\r\n"), std::string::npos);
    EXPECT_EQ(ui.shown[0].text.find("if 'Yes' Clicked"), std::string::npos);
    EXPECT_EQ(ui.shown[1].style, 36);
    const std::vector<std::string> ins = {
        "Y N,3,1.0,1.000000 1.000000 27S-153E 35/2.0, 0 6 6 N N,,,,,,",
        "",
        "",
        "   1,12.000-09.000       ,,START OF EVENT,",
        "   2,12.800000-9.000000  ,,MARK A,",  // interpolated 0.8 NM into leg 1
        "   3,13.000-09.000       ,,T/Pnt#02,",
        "   4,13.000-10.000       ,,T/Pnt#03/090M100{0.5,",
        "   5,12.400-09.950       ,,T/Pnt#04 FINISH/090M0.1,",
        ">",
        "A note"};
    EXPECT_EQ(Lines(Data("2305r1.DAT")), ins);
    const auto rs = Lines(Data("2305r1" + rt::Mid(FNFBASE(FILENAMES(7)), 7, 2) + ".DAT"));
    ASSERT_EQ(rs.size(), 10u);
    EXPECT_EQ(rs[0], "RS header 1");
    EXPECT_EQ(rs[3], "    ,       12.000-09.000,," + FNLJUST("START OF EVENT", 46) + ",");
    EXPECT_EQ(rs[4], "   1,                    ,  0.4     ," + FNLJUST("Leg one", 46) + ",45");
    // The first flagged row after an unflagged leg row gets no new number.
    EXPECT_EQ(rt::Left(rs[5], 4), "    ");
    EXPECT_EQ(rt::Left(rs[6], 4), "   2");
    EXPECT_EQ(rt::Left(rs[7], 4), "   3");
    EXPECT_EQ(rt::Left(rs[8], 4), "    ");
    EXPECT_EQ(rt::Left(rs[9], 4), "   4");
    EXPECT_FALSE(test::IsFile(DATADIR + "2305r1C.DAT"));
    EXPECT_TRUE(Slurp(Path("VELNOM.TBL")).empty());

    // The new event's instructions build into a course.
    ui.Reset();
    EVCODE = "2305r1";
    SETEVFN();
    BUILDCRSE(-1);
    EXPECT_EQ(ERRFLAG, 0);
    for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
    const auto course = Lines(Slurp(FILENAMES(6)));
    ASSERT_EQ(course.size(), 8u);
    EXPECT_EQ(rt::Left(course[4], 24), "  2,12.800000-09.000000,");
}

TEST_F(RunSheetInstructionsTest, CodeChoice) {
    // Cancel writes nothing.
    Run({rt::vbCancel});
    EXPECT_FALSE(test::IsFile(DATADIR + "2305r1.DAT"));
    EXPECT_EQ(ui.shown.size(), 1u);

    // An existing derived code: Yes overwrites it, No takes the alternative.
    Spit(DATADIR + "2305r1.DAT", "existing\r\n");
    ui.Reset();
    Run({rt::vbNo, rt::vbNo});
    EXPECT_EQ(ui.shown[0].style, 3);
    EXPECT_NE(ui.shown[0].text.find("  2305r1  if 'Yes' Clicked (overwrites existing)\r\n  2305s1  if 'No' Clicked\r\n"),
              std::string::npos);
    EXPECT_EQ(Data("2305r1.DAT"), "existing\r\n");
    EXPECT_EQ(Lines(Data("2305s1.DAT")).size(), 10u);
    ui.Reset();
    Run({rt::vbYes, rt::vbNo});
    EXPECT_EQ(Lines(Data("2305r1.DAT")).size(), 10u);

    // With the derived code active its alternative is offered alone.
    Active("2305r1");
    ui.Reset();
    Run({rt::vbOK, rt::vbNo});
    EXPECT_EQ(ui.shown[0].style, 1);
    EXPECT_NE(ui.shown[0].text.find("  2305t1\r\n"), std::string::npos);
    EXPECT_EQ(ui.shown[0].text.find("if 'No' Clicked"), std::string::npos);
    EXPECT_TRUE(test::IsFile(DATADIR + "2305t1.DAT"));
}

TEST_F(RunSheetInstructionsTest, GraphicsReplaceOnlyTheirOwnLines) {
    const std::string users = "13.250,10.200/XHAIR/12/1/1/.1;45;.1  ' 2305r1 the user's own";
    Spit(Path("VELNOM.TBL"), CrLf({"' user table", users, "*", "after the end"}));
    Run({rt::vbOK, rt::vbYes});
    Run({rt::vbOK, rt::vbYes});
    EXPECT_EQ(ERRFLAG, 0);
    const std::vector<std::string> expected = {
        "' user table",
        users,
        "<MATCH EVENT ON>",
        "[LL FACTORS ON]",
        FNLJUST(" 13.000, 10.000/SHAPE/1  11.3T0.054G 101.3T0.500 ", 80) + " ' 2305r1 T/Pnt#03/090M100{0.5",
        FNLJUST(" 12.400, 09.950/ARROW/12 101.3T0.324;0;15;.05;0;2 ~ 11.3T0.100G", 80) +
            " ' 2305r1 T/Pnt#04 FINISH/090M0.1",
        "*",
        "after the end"};
    EXPECT_EQ(Lines(Slurp(Path("VELNOM.TBL"))), expected);
}

TEST_F(RunSheetInstructionsTest, MissingCourseIsRefused) {
    rt::KillFile(FILENAMES(6));
    Run({});
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(rt::Left(ui.shown[0].text, 36), "ERROR - Building Instr'ns from R/Sht");
    EXPECT_FALSE(test::IsFile(DATADIR + "2305r1.DAT"));
}

// Bad hand-overs end in a report with nothing in the data folder, or in a
// build that copes with rows it cannot use.
TEST_F(RunSheetInstructionsTest, BadHandOvers) {
    const struct {
        const char* params;
        std::vector<std::string> rows;
        bool refused;
    } cases[] = {
        {"700,Y,3,,", {}, true},
        {"3,Y,99999,,", kRows, true},
        {"3,Y,3,,", {"||||||||||", "x|y|z", "-4|abc|*|zz"}, false},
        {"1,Y,3,,", {"-40000|abc|*|"}, true},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        ui.Reset();
        for (const std::string f : {"2305r1.DAT", "2305r1RS.DAT"}) rt::KillFile(DATADIR + f);
        HandOver(c.rows, 3);
        LINES(0) = c.params;
        ui.answers = {rt::vbOK, rt::vbNo};
        BLDRSINS();
        ASSERT_FALSE(ui.shown.empty());
        if (c.refused) {
            EXPECT_EQ(rt::Left(ui.Last().text, 36), "ERROR - Building Instr'ns from R/Sht");
            EXPECT_FALSE(test::IsFile(DATADIR + "2305r1.DAT"));
        } else {
            EXPECT_TRUE(test::IsFile(DATADIR + "2305r1.DAT")) << ui.Last().text;
        }
    }
}

// A work file that cannot be made (the work folder is a file) is said once,
// in the box that names it: no second, bare box follows it, and nothing
// reaches the data folder.
TEST_F(RunSheetInstructionsTest, WorkFileThatCannotBeMadeIsSaidOnce) {
    std::filesystem::remove_all(TMPDIR);
    Spit(rt::Left(TMPDIR, rt::Len(TMPDIR) - 1), "a file where the work folder belongs\r\n");
    Run({rt::vbOK});
    ASSERT_EQ(ui.shown.size(), 2u);  // the notice, then the failure
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_NE(ui.Last().text.find(TMPDIR + "2305r1.DAT"), std::string::npos) << ui.Last().text;
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_FALSE(test::IsFile(DATADIR + "2305r1.DAT"));
    EXPECT_FALSE(test::IsFile(DATADIR + "2305r1RS.DAT"));
}

// The new event's header says the decimals its numbers are written with: 6
// where the header's items make its reader take field 5's, else those in
// force, which the same header gives the new event. A new T/Pnt stands where
// the loaded course keeps T/Pnts (3 decimals) whatever the decimals written.
// The start row's description loses the band the run-sheet builder put
// after the course notation, however often the event was derived.
TEST_F(RunSheetInstructionsTest, HeaderDecimalsPositionsAndStartRow) {
    const struct {
        const char* fields45;  // fields 4 and 5 of header line 1
        const char* newFields45;
        const char* mark;      // MARK A's position, 0.8 NM into leg 1
        const char* start;     // the start row's description handed over
        const char* startNote;  // and its notation in the new instructions
    } cases[] = {
        {"1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N", "1.000000 1.000000 27S-153E 35/2.0, 0 6 6 N N",
         "12.800000-9.000000", " START OF EVENT (200)", "START OF EVENT"},
        // The season's decimals (field 5 too short), and the fixed ones
        // (field 4 too short): the header as it was.
        {"1.000000 1.000000 27S-153E 35/2.0,0 3 3", "1.000000 1.000000 27S-153E 35/2.0,0 3 3", "12.800-9.000",
         "*START OF EVENT (200)", "START OF EVENT"},
        // An event derived before: its course notation kept one band.
        {"1.000000 1.000000,0 3 3 N N", "1.000000 1.000000,0 3 3 N N", "12.800-9.000", " START OF EVENT (200) (200)",
         "START OF EVENT (200)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields45);
        ui.Reset();
        test::ReplaceInFile(FILENAMES(5), "1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N", c.fields45);
        std::vector<std::string> rows = kRows;
        rows[0] = std::string("||") + c.start + "|";
        // A 6-decimal course: the mark's T/Pnt is still on the loaded course's grid.
        if (std::string(c.newFields45).find("0 6 6") != std::string::npos)
            test::ReplaceInFile(FILENAMES(6), "13.000-09.000", "13.000400-09.000000");
        HandOver(rows, 3);
        ui.answers = {rt::vbYes, rt::vbNo};
        BLDRSINS();
        const auto ins = Lines(Data("2305r1.DAT"));
        ASSERT_GE(ins.size(), 5u);
        EXPECT_EQ(ins[0], "Y N,3,1.0," + std::string(c.newFields45) + ",,,,,,");
        EXPECT_EQ(ins[3], "   1,12.000-09.000       ,," + std::string(c.startNote) + ",");
        EXPECT_EQ(ins[4], "   2," + FNLJUST(c.mark, 20) + ",,MARK A,");
        Active("2305a1");
    }
}

// A new T/Pnt at a sighting goes on the loaded course's grid, at most one
// grid step from the grid point nearest where its distance run puts it,
// however far off the course the sighted mark lies.
TEST_F(RunSheetInstructionsTest, NewTurnPointMovesAtMostOneGridStep) {
    const struct {
        double part;           // of leg 3 (13.000-10.000 to 12.400-09.950) run at the sighting
        const char* lat;       // the mark
        const char* lon;
    } cases[] = {
        {0.37, "12.778", "11.500"}, {0.37, "12.778", "8.500"}, {0.5, "12.690", "11.900"},
        {0.123, "12.930", "10.800"}, {0.811, "12.500", "9.000"}, {0.64, "12.610", "11.950"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lat) + "-" + c.lon + " at " + std::to_string(c.part));
        ui.Reset();
        TBLCNT = 1;
        WPTABLE(1, 0) = "0901";
        WPTABLE(1, 1) = "Far buoy";
        WPTABLE(1, 2) = c.lat;
        WPTABLE(1, 3) = c.lon;
        std::vector<std::string> rows(kRows.begin(), kRows.end() - 1);
        rows.push_back("3|" + FMTNUMT(c.part, 3, 9) + "|*Abeam Far buoy|");
        rows.push_back("|" + FMTNUMT(1 - c.part, 3, 9) + "|*T/Pnt#04 FINISH|");
        HandOver(rows, 3);
        ui.answers = {rt::vbOK, rt::vbNo};
        BLDRSINS();
        ASSERT_EQ(ERRFLAG, 0);
        const auto ins = Lines(Data("2305r1.DAT"));
        ASSERT_GE(ins.size(), 8u);
        const std::string pos = rt::SplitTrim(ins[7], ',')[1];
        const double lat = 13.0 + (12.4 - 13.0) * c.part, lon = 10.0 + (9.95 - 10.0) * c.part;
        const double nearLat = std::round(lat * 1000) / 1000, nearLon = std::round(lon * 1000) / 1000;
        EXPECT_LE(std::fabs(FNDASHV(1, pos) - nearLat), 0.001 + 1e-9) << ins[7];
        EXPECT_LE(std::fabs(FNDASHV(2, pos) - nearLon), 0.001 + 1e-9) << ins[7];
        rt::KillFile(DATADIR + "2305r1.DAT");
    }
}

TEST(RunSheetInstructionHelpers, HeaderItemsAndDistances) {
    FIELDST(1) = FIELDST(2) = "6";
    std::string line = "Y N,3,0.8894,1 1,0 3 3 N N,,";
    SETHDRSUB(1, 0, 5, line);
    EXPECT_EQ(line, "Y N,3,0.8894,1 1, 0 6 6 N N,,");
    line = "Y N,3";
    SETHDRSUB(1, 0, 5, line);
    EXPECT_EQ(line, "Y N,3,,,  6 6");  // item 1 missing

    const struct {
        const char* text;
        int p;
        double d;
        const char* rest;
    } cases[] = {{"090M0.1", 4, 0.1, "0.1"}, {"090M100{0.5", 4, 100 / 1852.0, "100{0.5"}, {"090M-0.2", 4, -0.2, "-0.2"}};
    for (const auto& c : cases) {
        SCRATCH2 = c.text;
        double d = 0;
        GETDISNM(c.p, d);
        EXPECT_DOUBLE_EQ(d, c.d) << c.text;
        EXPECT_EQ(SCRATCH2, c.rest);
    }
}

}  // namespace
}  // namespace velnor
