// The T/Pnt run sheet built from a small course: instructions in, course built
// and loaded, run sheet out, compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "runsheet/sightings.h"
#include "runsheet/tpntrunsheet.h"
#include "runsheetfixture.h"
#include "state/core.h"
#include "state/course.h"
#include "state/printouts.h"
#include "state/runsheet.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::Slurp;
using test::Spit;

using test::Rec;

std::string Pad(const std::string& text) { return text + std::string(55 - text.size(), ' '); }

// A run-sheet row: leg field, position (13 blanks when empty), distance, text, field 5.
std::string Row(const std::string& leg, const std::string& pos, const std::string& dist, const std::string& text,
                const std::string& f5) {
    return leg + "," + (pos.empty() ? std::string(13, ' ') : pos) + "," + (dist.empty() ? std::string(6, ' ') : dist) +
           "," + Pad(text) + "," + f5;
}

const std::string kCourseLine2 = "0.889400, 1.000000 1.000000 27S~153E 35/2.0, 11.30, 0 3 3  N N, 1 Y N N N N N,,,,,,";

class RunSheetTest : public test::RunSheetFixture {
protected:
    void SetUp() override {
        RunSheetFixture::SetUp();
        Prepare(0);
        instructions = {"N N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "", "",
                        "  1,12.400-08.950,,START OF EVENT,", "  2,12.400-09.950,,,"};
    }

    // Writes the tables and instructions, builds and loads the course, builds the run sheet.
    void Build(int write = -1) {
        std::vector<std::string> sys = {"' test waypoints"};
        for (const auto& r : records) sys.push_back(r);
        sys.push_back("*");
        std::string body;
        for (const auto& l : sys) body += l + "\r\n";
        Spit(Path("VELNOS.TBL"), body);
        Spit(Path("VELNOU.TBL"), "*\r\n");
        std::string ins;
        for (const auto& l : instructions) ins += l + "\r\n";
        Spit(FILENAMES(5), ins);
        MRGTBLS();
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BLDPRST();
        BUILDCRSD(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BUILDFRSH(write, CPFLAG);
    }

    std::vector<std::string> Sheet() { return Lines(Slurp(FILENAMES(7))); }

    std::vector<std::string> records;
    std::vector<std::string> instructions;
};

TEST_F(RunSheetTest, EmptyTablesGiveStartAndFinish) {
    Build();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.Texts().empty());
    const std::vector<std::string> want = {
        "GC-C-0 - Test Course", kCourseLine2, "10.00,10:30:00,Test Boat",
        Row("  ", "12.400-08.950", "", "*START OF EVENT (200)", ""),
        Row(" 1", "12.400-09.950", " 0.889", "*FINISH", " 78.5")};
    EXPECT_EQ(Sheet(), want);
    EXPECT_EQ(CRSHDG(0), -1.0f);
    EXPECT_EQ(CRSHDG(1), 78.5f);
    EXPECT_EQ(CRSHDG(2), -1.0f);
    EXPECT_EQ(CPLNCNT, 0);
    EXPECT_EQ(RSOPTS(0), 1);
}

TEST_F(RunSheetTest, AbeamOfAWaypointSplitsTheLeg) {
    records = {Rec("0201", "Test buoy", "12.465", "9.450")};
    Build();
    const auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 6u);
    EXPECT_EQ(sheet[4], Row(" 1", "", " 0.444", "*Abeam Test buoy/169M{120s}", ""));
    EXPECT_EQ(sheet[5], Row("  ", "12.400-09.950", " 0.445", "*FINISH", " 78.5"));
    ASSERT_EQ(CPLNCNT, 1);
    EXPECT_EQ(RSLINES(1), " 12.465  9.450 12.400  9.450 *Abeam Test buoy/169M{120s}");
}

TEST_F(RunSheetTest, AimRowsAndProgressiveDistances) {
    VESSELS(1, 4) = "%^";
    records = {Rec("0201", "Test buoy", "12.465", "9.450")};
    Build();
    const auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 7u);
    EXPECT_EQ(sheet[1], "0.889400, 1.000000 1.000000 27S~153E 35/2.0, 11.30, 0 3 3  N N, 2 Y N N N N N,,,,,,");
    EXPECT_EQ(sheet[4], Row(" 1", "", "", ".Aim:", " 78.5"));
    EXPECT_EQ(sheet[5], Row("  ", "", " 0.444", "*Abeam Test buoy/169M{120s}", ""));
    EXPECT_EQ(sheet[6], Row("  ", "12.400-09.950", " 0.889", "*FINISH", ""));
}

TEST_F(RunSheetTest, CloseSightingIsShownOrSifted) {
    records = {Rec("0201", "Test buoy", "12.465", "9.450"), Rec("0202", "Second buoy", "12.465", "9.506")};
    Build();
    auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 7u);
    EXPECT_EQ(sheet[5], Row("  ", "", " 0.051", ".Abeam Second buoy/169M{120s}", ""));
    EXPECT_EQ(sheet[6], Row("  ", "12.400-09.950", " 0.394", "*FINISH", " 78.5"));

    SIFTWPTS = -1;
    BUILDFRSH(-1, CPFLAG);
    sheet = Sheet();
    ASSERT_EQ(sheet.size(), 6u);
    EXPECT_EQ(sheet[5], Row("  ", "12.400-09.950", " 0.445", "*FINISH", " 78.5"));
}

TEST_F(RunSheetTest, OffsetNotationAndBearingSuffix) {
    struct Case {
        float offset;
        const char* text;
        const char* want;
    };
    const Case cases[] = {{65, "", "{120s}"}, {-65, "", "{120p}"}, {2, "", "<4s>"}, {0, "", "<0p>"},
                          {-300, "-2.0x", "{556p-2.0x}"}};
    for (const Case& c : cases) EXPECT_EQ(FNOFFTXT(c.offset, c.text), c.want) << c.offset;
    EXPECT_EQ(FNMTRSFX(168.7f, 65), "/169M");
    EXPECT_EQ(FNMTRSFX(168.7f, -27), "/169M");
    EXPECT_EQ(FNMTRSFX(168.7f, 26), "");
}

// The readers of a sighting's bracket take the builder's own notation as
// FNOFFTXT writes it, and the round brackets crews type, wherever a note in
// other brackets stands.
TEST_F(RunSheetTest, OffsetNotationReadBack) {
    struct Case {
        std::string text;
        int open;
        const char* inside;
        float metres;
        int side;
        bool port;
        const char* after;
    };
    const std::string transit = "*Tran< Lead front +Lead rear/168.8M";
    const Case cases[] = {
        {"*Abeam Wreck buoy/316M" + FNOFFTXT(-79, ""), 23, "146p", 146, 4, true, ""},
        {"*Abeam Post" + FNOFFTXT(2, ""), 12, "4s", 4, 2, false, ""},  // within 5 m: still metres
        {transit + FNOFFTXT(200, "-1.7x"), 36, "370s-1.7x", 370, 4, false, ""},
        {transit + "{370s-1.7x@50}", 36, "370s-1.7x@50", 370, 4, false, "@50"},
        {transit, 0, "", 0, 0, false, ""},  // the transit's side mark is no bracket
        {"*Abeam Wreck buoy (146P)", 19, "146P", 146, 4, true, ""},
        {"*Abeam Wreck buoy (0.25P0.1)", 19, "0.25P0.1", 0.25f * 1852, 5, true, "0.1"},
        {"*Abeam Wreck buoy (40s)", 19, "40s", 40, 3, false, ""},
        {"*Abeam Wreck buoy (0.25)", 19, "0.25", 0.25f * 1852, 0, false, ""},
        {"*Abeam Wreck buoy{146p", 0, "", 0, 0, false, ""},
        // The sighting's own bracket, not whatever bracket comes last.
        {"*Abeam Wreck buoy (146P) <note>", 19, "146P", 146, 4, true, ""},
        {"*Abeam Wreck buoy (146P) pile{1", 19, "146P", 146, 4, true, ""},
        {"*Abeam Wreck buoy (146 P) (Sth)", 19, "146 P", 146, 5, true, ""},
        {"*Abeam Wreck buoy{146p} (note)", 18, "146p", 146, 4, true, ""},
        {"*Abeam pile{1/210M" + FNOFFTXT(-79, ""), 19, "146p", 146, 4, true, ""},
        {".Tran A (S@50) <lit>", 9, "S@50", 0, 1, false, "@50"},
        {"*Abeam Wreck buoy <note>", 0, "", 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        const SightBracket b = FNSIGHTBRK(c.text);
        EXPECT_EQ(b.open, c.open) << c.text;
        EXPECT_EQ(b.inside, c.inside) << c.text;
        EXPECT_NEAR(b.distance, c.metres / 1852, 1e-6) << c.text;
        EXPECT_EQ(b.side, c.side) << c.text;
        EXPECT_EQ(b.port, c.port) << c.text;
        EXPECT_EQ(b.after, c.after) << c.text;
    }
}

TEST_F(RunSheetTest, ItemRanges) {
    struct Case {
        const char* item;
        int32_t from, to;
    };
    const Case cases[] = {{"0.5", 0, 500}, {"0.1-0.5+", 100, 500}, {"-0.5", 500, 3000}, {"0.2-2", 200, 2000},
                          {"", 0, 0},      {"0.5-0.1", 500, 100}};
    for (const Case& c : cases) {
        const SightRange r = ITEMRANGE(c.item);
        EXPECT_EQ(r.from, c.from) << c.item;
        EXPECT_EQ(r.to, c.to) << c.item;
    }
}

TEST_F(RunSheetTest, TransitOfTwoMarksInLine) {
    records = {Rec("2001\\C0.3-2", "Front mark", "12.100", "9.450"), Rec("2002\\C", "Rear mark", "11.800", "9.450")};
    Build();
    const auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 6u);
    EXPECT_EQ(sheet[4], Row(" 1", "", " 0.445", "*Tran< Front mark +Rear mark/348.7M{556p-2.0x}", ""));
    EXPECT_EQ(sheet[5], Row("  ", "12.400-09.950", " 0.444", "*FINISH", " 78.5"));
    ASSERT_EQ(CPLNCNT, 1);
    EXPECT_EQ(RSLINES(1).substr(0, 28), " 11.800  9.450 12.400  9.450");
}

TEST_F(RunSheetTest, TransitQuadrantAndNearParallelLines) {
    // A sight line bearing 20 degrees true: ":" lets it pass, "]" does not.
    struct Case {
        const char* rear;
        bool wanted;
    };
    const Case cases[] = {{"2002\\C:", true}, {"2002\\C]", false}};
    for (const Case& c : cases) {
        records = {Rec("2001\\C0.3-2", "Front mark", "12.100", "9.450"),
                   Rec(c.rear, "Rear mark", "11.536", "9.685")};
        Build();
        EXPECT_EQ(Sheet().size(), c.wanted ? 6u : 5u) << c.rear;
    }
    // A line of sight 3 degrees off the course gives none.
    records = {Rec("2001\\C0.3-2", "Front mark", "12.100", "9.450"), Rec("2002\\C", "Rear mark", "12.080", "9.900")};
    Build();
    EXPECT_EQ(Sheet().size(), 5u);
}

TEST_F(RunSheetTest, RebuildKeepsTheOldHeaderInTheFullRole) {
    ROLEIDX = -1;
    SETROLEFLAGS();
    Build();
    auto sheet = Sheet();
    sheet[2] = "12.30,11:15:00,Old Label";
    std::string text;
    for (const auto& l : sheet) text += l + "\r\n";
    Spit(FILENAMES(7), text);

    BUILDFRSH(-1, CPFLAG);
    EXPECT_EQ(Sheet()[2], "12.30,11:15:00,Old Label");

    // The vessel's details changed and the rebuild was asked for: its speed wins.
    VSPEED(1) = 12.33f;
    VESCHG = 1;
    BUILDFRSH(-1, CPFLAG);
    EXPECT_EQ(Sheet()[2], "12.30,11:15:00,Old Label");  // within 0.05 kn
    VSPEED(1) = 12.2f;
    VESCHG = 1;
    BUILDFRSH(-1, CPFLAG);
    EXPECT_EQ(Sheet()[2], "12.20,11:15:00,Old Label");
    EXPECT_EQ(VESCHG, 0);
}

TEST_F(RunSheetTest, ComputeOnlyLeavesTheFileAlone) {
    Build();
    const std::string before = Slurp(FILENAMES(7));
    records = {Rec("0201", "Test buoy", "12.465", "9.450")};
    CRSHDG(1) = 0;
    Build(0);
    EXPECT_EQ(Slurp(FILENAMES(7)), before);
    EXPECT_EQ(CRSHDG(1), 78.5f);
    EXPECT_EQ(CPLNCNT, 1);
    EXPECT_EQ(RSLINES(1), " 12.465  9.450 12.400  9.450 *Abeam Test buoy/169M{120s}");
}

TEST_F(RunSheetTest, FailedBuildLeavesThePreviousRunSheet) {
    Build();
    const std::string before = Slurp(FILENAMES(7));
    ASSERT_FALSE(before.empty());
    for (int k = 0; k < 65; ++k)
        records.push_back(Rec(std::to_string(3000 + k), "Buoy " + std::to_string(k), "12.465",
                              FMTNUM(9.0f + 0.01f * static_cast<float>(k), 3, 6)));
    ui.shown.clear();
    Build();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0].rfind("ERROR - Run Sheet\r\n\r\nSubscript out of range - ( 9)", 0), 0u) << ui.Texts()[0];
    EXPECT_EQ(Slurp(FILENAMES(7)), before);
    EXPECT_TRUE(rt::ListFiles(TMPDIR, "VELNRS*").empty());
}

TEST_F(RunSheetTest, BadOldHeaderIsReportedAndTheBuildGoesOn) {
    Spit(FILENAMES(7), CrLf({"Title", "line two"}));
    Build();
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0].rfind("ERROR - GETFHDGRSHT~BUILDFRSH", 0), 0u);
    const auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 5u);
    EXPECT_EQ(sheet[1], kCourseLine2);
    EXPECT_EQ(sheet[2], "10.00,10:30:00,Test Boat");
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// The sight-line texts of the last build (RSLINES after the position record).
std::vector<std::string> SightTexts() {
    std::vector<std::string> out;
    for (int k = 1; k <= CPLNCNT; ++k) out.push_back(RSLINES(k).substr(29));
    return out;
}

TEST_F(RunSheetTest, DesignationNotationDecidesTheSightings) {
    struct Case {
        const char* desig;
        const char* switches;
        const char* psab;
        std::vector<std::string> want;
    };
    const std::string abeam = "*Abeam Test buoy/169M{120s}";
    const Case cases[] = {
        {"0201\\", "", "", {}},
        {"0201$", "", "", {".Abeam Test buoy/169M{120s}"}},
        {"0201$", "&1", "", {}},
        {"0201^0.05-0.1=", "", "", {abeam}},
        {"0201^0.05-0.1>", "", "", {}},
        {"0201^0.05-0.1+!", "", "", {}},
        {"0201^0.1^0.07-0.2", "", "", {abeam}},
        {"0201^", "", "", {}},
        // Abeam offsets at AO 20 before the beam, and past it when two-sided.
        {"0201", "", "0201.1", {".OF-20 Test buoy/149M", ".OF-10 Test buoy/159M", abeam}},
        {"0201",
         "",
         "-0201.1",
         {".OF-20 Test buoy/149M", ".OF-10 Test buoy/159M", abeam, ".OF+10 Test buoy/179M", ".OF+20 Test buoy/189M"}},
        {"0201", "", "0201.2", {abeam}},
        // The item names the waypoint by its number when its designation goes on with a name,
        // and only a whole item does: not a longer number, nor a transit before it.
        {"0201 Test Bn", "", "0201.1", {".OF-20 Test buoy/149M", ".OF-10 Test buoy/159M", abeam}},
        {"0201", "", "10201.1", {abeam}},
        {"0201", "", "0202-0201 0201.1", {".OF-20 Test buoy/149M", ".OF-10 Test buoy/159M", abeam}},
        {"0201",
         "",
         "0150/ -0201.1",
         {".OF-20 Test buoy/149M", ".OF-10 Test buoy/159M", abeam, ".OF+10 Test buoy/179M", ".OF+20 Test buoy/189M"}},
    };
    for (const Case& c : cases) {
        VESSELS(1, 4) = c.switches;
        instructions[0] = std::string("N N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,") + c.psab + ",,,,,";
        records = {Rec(c.desig, "Test buoy", "12.465", "9.450")};
        Build();
        EXPECT_EQ(SightTexts(), c.want) << c.desig << " " << c.psab;
    }
}

// A waypoint is sighted as far off the leg as its widest item reaches, or the
// abeam range when it has none; the waypoints out of reach are passed by early.
TEST_F(RunSheetTest, WaypointsAreSightedAsFarAsTheirWidestRange) {
    struct Case {
        const char* desig;
        const char* lat;  // 12.400 is on the leg; a minute of latitude off is a mile
        bool sighted;
    };
    const Case cases[] = {
        {"0201", "12.465", true},          {"0201", "12.800", false},
        {"0201^0.5", "12.800", true},      {"0201^0.5", "13.000", false},
        {"0201^0.1^0.2-0.5", "12.800", true}, {"0201^0.1-0.3^0.5-0.9", "13.200", true},
        {"0201^0.1-0.3^0.5-0.9", "12.800", false}, {"0201$", "12.800", false},
    };
    for (const Case& c : cases) {
        ABMRANGE = 300;
        records = {Rec(c.desig, "Test buoy", c.lat, "9.450")};
        Build();
        EXPECT_EQ(!SightTexts().empty(), c.sighted) << c.desig << " at " << c.lat;
    }
}

TEST_F(RunSheetTest, ForcedSightingStaysTimed) {
    records = {Rec("0201", "Test buoy", "12.465", "9.450"), Rec("0202@", "Second buoy", "12.465", "9.506")};
    Build();
    const auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 7u);
    EXPECT_EQ(sheet[5], Row("  ", "", " 0.051", "*Abeam Second buoy/169M{120s}", ""));
}

TEST_F(RunSheetTest, StageStartGetsItsStageRow) {
    instructions = {"N N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "", "",
                    "  1,12.400-08.950,,START OF EVENT,", "  2,12.400-09.950,,,",
                    "  3,12.900-09.950,,START OF STAGE/5,", "  4,12.900-08.950,,,"};
    records = {Rec("0201", "Test buoy", "12.465", "9.450"), Rec("0203", "Stage buoy", "12.650", "10.010")};
    Build();
    const auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 8u);
    EXPECT_EQ(sheet[5], Row("  ", "12.400-09.950", " 0.445", "*FINISH", " 78.5"));
    EXPECT_EQ(sheet[6], Row(" 2", "12.900-09.950", "", "*START OF STAGE/5", ""));
    EXPECT_EQ(sheet[7], Row(" 3", "12.900-08.950", " 0.889", "*FINISH", "258.5"));
    EXPECT_EQ(CRSHDG(2), -1.0f);
    EXPECT_EQ(CPLNCNT, 1);
}

TEST_F(RunSheetTest, SameSightingAcrossATurnIsWrittenOnce) {
    instructions = {"N N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "", "",
                    "  1,12.400-08.950,,START OF EVENT,", "  2,12.400-09.950,,,", "  3,13.400-09.950,,,"};
    records = {Rec("0201", "Dup buoy", "12.420", "9.930")};
    // Seen again 20 units into leg 2 as a timed sighting: the duplicate is skipped.
    ABMMINGAP = 10;
    Build();
    auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 7u);
    EXPECT_EQ(sheet[4], Row(" 1", "", " 0.872", "*Abeam Dup buoy{37s}", ""));
    EXPECT_EQ(sheet[6], Row(" 2", "13.400-09.950", " 1.000", "*FINISH", "168.5"));
    EXPECT_EQ(CPLNCNT, 1);
    // Within the spacing gap it is an information row, whose text differs by its marker.
    ABMMINGAP = 80;
    BUILDFRSH(-1, CPFLAG);
    sheet = Sheet();
    ASSERT_EQ(sheet.size(), 8u);
    EXPECT_EQ(sheet[6], Row(" 2", "", " 0.020", ".Abeam Dup buoy{33s}", ""));
}

TEST_F(RunSheetTest, LegsFromHundredOnGetTheirWholeNumber) {
    instructions.resize(3);
    for (int k = 1; k <= 101; ++k) {
        const std::string pos = "12.400-" + FMTMIN(3, 5.0 + 0.1 * k);
        instructions.push_back(FNRJUST(std::to_string(k), 3) + "," + pos + ",," + (k == 1 ? "START OF EVENT" : "") + ",");
    }
    Build();
    const auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 104u);
    EXPECT_EQ(sheet[102].substr(0, 3), "99,");
    EXPECT_EQ(sheet[103].substr(0, 4), "100,");
}

class PreStartTest : public RunSheetTest {
protected:
    void SetUp() override {
        RunSheetTest::SetUp();
        records = {Rec("1001", "Mark A", "12.400", "8.650"), Rec("1002", "Mark B", "12.400", "8.150")};
    }
    void WithList(const std::string& list) {
        instructions[0] = "N N,3,1.0,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N," + list + ",,,,,1`0.8`90";
    }
};

const std::string kPreStartMarker = "  ,             ,       ," + Pad(".START OF PRE-START") + ",";

TEST_F(PreStartTest, MarksOnTheApproachComeFarthestFirst) {
    WithList("1001 1002");
    Build();
    const auto sheet = Sheet();
    ASSERT_GE(sheet.size(), 7u);
    EXPECT_EQ(sheet[3], kPreStartMarker);
    EXPECT_EQ(sheet[4], "-1,             ," + std::string(" 0.500,*Abeam Mark B<0p>") + std::string(62 - 24, ' ') +
                            ", 78.5");
    EXPECT_EQ(sheet[5], "  ,             ," + std::string(" 0.300,*Abeam Mark A<0p>") + std::string(62 - 24, ' ') +
                            ",     ");
    EXPECT_EQ(sheet[6], Row("  ", "12.400-08.950", "", "*START OF EVENT (200)", ""));
    const auto ins = Lines(Slurp(FILENAMES(5)));
    EXPECT_EQ(ins[0], "N N,3,1.0,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,1001 1002,,,,,-1`0.800`90");
}

// Marks 12 to 130 NM up the approach (a latitude factor of 1.5, the course
// running 89 minutes south from its start): each distance keeps every digit, in either input mode,
// and the rows still come farthest first.
TEST_F(PreStartTest, FarMarksKeepEveryDigitFarthestFirst) {
    records = {Rec("1001", "Near mark", "18.000", "8.950"), Rec("1002", "Mid mark", "78.000", "8.950"),
               Rec("1003", "Far mark", "97.000", "8.950")};
    const struct {
        const char* switches;
        std::vector<std::string> distances;  // farthest first
    } cases[] = {{"", {" 28.500", " 90.000", "12.000"}}, {"%", {"130.500", "102.000", "12.000"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        VESSELS(ACTVES, 4) = c.switches;
        instructions[0] = "N N,3,1.0,1.500000 1.000000 27S-153E 35/2.0,0 3 3 N N,1001 1002 1003,,,,,1`0.8`0";
        instructions[3] = "  1,10.000-08.950,,START OF EVENT,";
        instructions[4] = "  2,99.000-09.950,,,";
        Build();
        ASSERT_EQ(ERRFLAG, 0);
        const auto sheet = Sheet();
        ASSERT_GE(sheet.size(), 8u);
        EXPECT_EQ(sheet[3], kPreStartMarker);
        const char* names[] = {"Far mark", "Mid mark", "Near mark"};
        for (size_t k = 0; k < 3; ++k) {
            const std::vector<std::string> f = rt::SplitTrim(sheet[4 + k], ',');
            ASSERT_EQ(f.size(), 5u) << sheet[4 + k];
            EXPECT_EQ(f[0], k == 0 ? "-1" : "") << sheet[4 + k];
            EXPECT_EQ(f[2], rt::Trim(c.distances[k])) << sheet[4 + k];
            EXPECT_EQ(f[3].rfind(std::string("*Abeam ") + names[k], 0), 0u) << sheet[4 + k];
        }
        // The farthest distance goes back into the instructions whole.
        EXPECT_NE(Lines(Slurp(FILENAMES(5)))[0].find("-1`130.500`0"), std::string::npos)
            << Lines(Slurp(FILENAMES(5)))[0];
    }
}

// The pre-start read of the new run sheet fails: that is reported, and
// nothing is written back into the instructions.
TEST_F(PreStartTest, FailedPreStartReadWritesNothingBack) {
    WithList("1001 1002");
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    const std::string asTyped = "N N,3,1.0,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,1001 1002,,,,,1`0.8`90";
    instructions[0] = asTyped;
    std::string ins;
    for (const auto& l : instructions) ins += l + "\r\n";
    Spit(FILENAMES(5), ins);
    // The course's pre-start field, copied into the run sheet, holds a count the reader refuses.
    CRSHDR(2) = kCourseLine2 + "200`0.8`90";
    ui.shown.clear();
    BUILDFRSH(-1, CPFLAG);
    EXPECT_EQ(ERRFLAG, -1);
    const auto texts = ui.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("ERROR - Pre-Start Legs\r\n", 0), 0u) << texts[0];
    EXPECT_EQ(Lines(Slurp(FILENAMES(5)))[0], asTyped);
}

TEST_F(PreStartTest, TransitWithTheSameMarkTwiceIsReported) {
    WithList("1001-1001 1002");
    Build();
    const auto texts = ui.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "*** ERROR ***\r\n\r\nOne of the Pre-Start Transit Designations \r\n1001-1001  not found or "
                        "other problem.");
    const auto sheet = Sheet();
    ASSERT_GE(sheet.size(), 6u);
    EXPECT_EQ(sheet[3], kPreStartMarker);
    EXPECT_EQ(sheet[4], "-1,             ," + std::string(" 0.800,*Abeam Mark B<0p>") + std::string(62 - 24, ' ') +
                            ", 78.5");
    EXPECT_EQ(sheet[5], Row("  ", "12.400-08.950", "", "*START OF EVENT (200)", ""));
}

TEST_F(PreStartTest, TransitOnTheApproach) {
    records.push_back(Rec("1003", "Front", "12.300", "8.500"));
    records.push_back(Rec("1004", "Rear", "12.100", "8.500"));
    WithList("1003-1004");
    Build();
    const auto sheet = Sheet();
    ASSERT_GE(sheet.size(), 5u);
    EXPECT_EQ(sheet[4], "-1,             ," + std::string(" 0.450,*Tran- Front + Rear/348.7M") +
                            std::string(62 - 33, ' ') + ", 78.5");
}

// A committee's event whose table designations go on with names after their
// numbers: the pre-start list names them by number. Stage 1 starts at
// 12.400-08.950 and its first leg runs away on 225 true; 0185 lies 0.6 NM up
// the approach, 0.1 NM off it; the leading lights' line (east-west at 12.612)
// crosses the approach line 0.3 NM past the start.
class CommitteePreStartTest : public RunSheetTest {
protected:
    void SetUp() override {
        RunSheetTest::SetUp();
        records = {Rec("0185 Seaview Bn", "Seaview beacon", "11.905", "9.303"),
                   Rec("0141 Ldg Front/C", "Front leading light", "12.612", "9.100"),
                   Rec("0142 Ldg Rear/C", "Rear leading light", "12.612", "9.500")};
    }
    void Event(int role, const std::string& list, const std::string& data, bool stages = false) {
        Prepare(role);
        instructions = {"N N,3,1.0,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N," + list + ",,,,," + data, "", "",
                        "  1,12.400-08.950,,START OF EVENT,", "  2,12.800-08.550,,,"};
        if (stages) {
            instructions.push_back("  3,11.700-09.500,,START OF STAGE,");
            instructions.push_back("  4,11.700-10.500,,,");
        }
    }
    // Field 11 of the instructions' first line, as written.
    static std::string Field11() {
        std::string line = Lines(Slurp(FILENAMES(5)))[0];
        for (int k = 0; k < 10; ++k) line.erase(0, line.find(',') + 1);
        return line;
    }
};

TEST_F(CommitteePreStartTest, MarksNamedByNumberAreFoundInTheFullAndStandardRoles) {
    for (int role : {-1, 0}) {
        SCOPED_TRACE(role);
        Event(role, "0185 0141-0142", "2`0.4`225");
        ui.shown.clear();
        Build();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        const auto sheet = Sheet();
        ASSERT_GE(sheet.size(), 6u);
        EXPECT_EQ(sheet[3], kPreStartMarker);
        // The transit's crossing lies behind the start: the abeam is the block's only row.
        EXPECT_EQ(sheet[4], "-1,             ," + std::string(" 0.600,*Abeam Seaview beacon/304M{185s}") +
                                std::string(62 - 39, ' ') + ",213.5");
        EXPECT_EQ(sheet[5], Row("  ", "12.400-08.950", "", "*START OF EVENT (200)", ""));
        EXPECT_EQ(Field11(), "-1`0.600`225");
        // The length written back is one the pre-start builder reads as a leg.
        BUILDCRSE(-1);
        BLDPRST();
        PRESTDAT(1, 0, PSROWS(-3, 0));
        EXPECT_EQ(PSVALS(1, 1), -1);
        EXPECT_EQ(PSVALS(1, 2), 600000);
        EXPECT_EQ(PSVALS(1, 3), 225000);
    }
}

// The value written back stands within the blanks the field stood in, as a
// save of the instructions pads it, so that the next unchanged save finds it so.
TEST_F(CommitteePreStartTest, WriteBackKeepsTheBlanksAroundTheField) {
    const struct {
        const char* data;
        const char* want;
    } cases[] = {
        {"2`0.4`225", "-1`0.600`225"},
        {" 2`0.4`225 ", " -1`0.600`225 "},
        {"  ", " -1`0.600`225 "},
        {"2`0.4`225 ' as the committee gave it", "-1`0.600`225"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Event(-1, "0185", c.data);
        Build();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(Field11(), c.want);
    }
}

// Where a block has no row the stage's count and length stay as the user gave them.
TEST_F(CommitteePreStartTest, StageWithoutRowsKeepsItsPreStartData) {
    const struct {
        const char* list;
        const char* data;
        bool stages;
        const char* want;
    } cases[] = {
        {"0141-0142", "2`0.4`225", false, "2`0.4`225"},
        {"0185 0141-0142/ 0141-0142", "2 -3`0.4 0.25`225 90", true, "-1 -3`0.600 .25`225 90"},
        {"0141-0142/ 0185", "2 3`0.4 0.25`225 90", true, "2 -1`.4 0.197`225 90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Event(-1, c.list, c.data, c.stages);
        ui.shown.clear();
        Build();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        EXPECT_EQ(Field11(), c.want);
    }
}

}  // namespace
}  // namespace velnor
