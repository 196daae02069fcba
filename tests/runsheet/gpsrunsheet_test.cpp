// The GPS run sheet: options in, course built from the instructions, the
// segmented run sheet out; pre-start blocks, false start/finish extensions,
// the options' error messages and the row limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/gpsrunsheet.h"
#include "runsheetfixture.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Lines;
using test::Slurp;
using test::Spit;

class GpsRunSheet : public test::RunSheetFixture {
protected:
    void SetUp() override {
        RunSheetFixture::SetUp();
        Prepare(0);
        Spit(Path("VELNOS.TBL"), "*\r\n");
        Spit(Path("VELNOU.TBL"), "*\r\n");
        MRGTBLS();
    }

    // Writes the instructions (header line 1 and the body), builds the course
    // and its pre-start data as the program's start does.
    void Course(const std::vector<std::string>& body, const std::string& field11 = "") {
        std::string ins = "N N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,," + field11 + "\r\n\r\n\r\n";
        for (const auto& l : body) ins += l + "\r\n";
        Spit(FILENAMES(5), ins);
        GETINSTRPAR(-1, 0);
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BLDPRST();
    }

    void Build(int operation, const std::string& options) {
        GPSOPTS(operation, ROLEIDX) = options;
        BLDGPSRS(operation);
    }

    std::vector<std::string> Sheet() { return Lines(Slurp(FILENAMES(7))); }
};

// A pre-start row of the sheet: leg, empty position, distance in 9, "*" text in 46, extra in 7.
std::string Row(const std::string& leg, const std::string& dist, const std::string& text, const std::string& extra = "") {
    auto pad = [](const std::string& t, size_t w) { return t + std::string(w > t.size() ? w - t.size() : 0, ' '); };
    return leg + ",," + std::string(dist.empty() ? 9 : 9 - dist.size(), ' ') + dist + "," + pad(text, 46) + "," +
           std::string(7 - extra.size(), ' ') + extra;
}

std::vector<std::string> Slice(const std::vector<std::string>& v, size_t from, size_t n) {
    if (from >= v.size()) return {};
    return std::vector<std::string>(v.begin() + from, v.begin() + std::min(v.size(), from + n));
}

// A run sheet that a build must leave alone when it stops.
const std::string kOld = "Old\r\n0.8894, 1 1, 11.30,, 1 Y N N N N N\r\n12.0, 10:45:00, Boat\r\n";

const std::string kPreStartRow = "  ,,,.START OF PRE-START                           ,       ";

const std::vector<std::string> kOneLeg = {"  1,12.400-08.950,,START OF EVENT,", "  2,090T0.370,,,", "  3,180T0.400,,,"};

TEST_F(GpsRunSheet, SegmentsFallWholeStepsBeforeTheLegEnd) {
    // The direction letter changes only the print flag of header line 2 in pre-start mode.
    for (const auto& [options, flags] : std::vector<std::pair<std::string, std::string>>{
             {"0.02B~~~~*", " 2 Y Y N N N N"}, {"0.02F~~~~", " 2 Y N N N N N"}}) {
        SCOPED_TRACE(options);
        Course(kOneLeg);
        Build(1, options);
        EXPECT_EQ(OKFLAG(0), -1);
        EXPECT_TRUE(ui.Texts().empty());
        const auto sheet = Sheet();
        ASSERT_EQ(sheet.size(), 3u + 5u + 1u + 18u + 1u + 20u + 1u);
        EXPECT_EQ(sheet[1], "0.889400, 1.000000 1.000000 27S~153E 35/2.0, 11.30,," + flags + ",, 1,,,,1``");
        EXPECT_EQ(sheet[2], "10.0, 10:30:00, ");
        EXPECT_EQ(sheet[7], Row("  ", "", "*START OF EVENT"));
        EXPECT_EQ(sheet[8], Row(" 1", "", "*", "78.700"));
        for (int k = 0; k < 18; ++k) EXPECT_EQ(sheet[9 + k], Row("  ", rt::Format(0.01 + 0.02 * k, 3), "*"));
        EXPECT_EQ(sheet[27], Row("  ", "0.370", "*T/Pnt#2"));
        EXPECT_EQ(sheet[28], Row(" 2", "", "*", "168.700"));
        EXPECT_EQ(sheet[29], Row("  ", "0.020", "*"));
        EXPECT_EQ(sheet[47], Row("  ", "0.380", "*"));
        EXPECT_EQ(sheet[48], Row("  ", "0.400", "*FINISH"));
        ui.shown.clear();
    }
}

TEST_F(GpsRunSheet, PreStartBlockReadsFromTheFarthestPoint) {
    Course(kOneLeg);
    Build(1, "0.05B~0.3~90~~");
    ASSERT_EQ(OKFLAG(0), -1);
    const auto sheet = Sheet();
    std::vector<std::string> want = {kPreStartRow,
                                     Row("-1", "0.900", "*       L/L@-0.900:12.400-07.938")};
    for (int d = 850; d >= 650; d -= 50) want.push_back(Row("  ", rt::Format(d / 1000.0, 3), "*"));
    want.push_back(Row("  ", "0.600", "*       L/L@-0.600:12.400-08.275"));
    for (int d = 550; d >= 350; d -= 50) want.push_back(Row("  ", rt::Format(d / 1000.0, 3), "*"));
    want.push_back(Row("  ", "0.300", "*       L/L@-0.300:12.400-08.613"));
    for (int d = 250; d >= 50; d -= 50) want.push_back(Row("  ", rt::Format(d / 1000.0, 3), "*"));
    want.push_back(Row("  ", "", "*START OF EVENT"));
    EXPECT_EQ(Slice(sheet, 3, want.size()), want);
    EXPECT_EQ(GPSCAP(1), 19);
    EXPECT_EQ(sheet[1].substr(sheet[1].size() - 9), ",1`0.3`90");
    // The pre-start data used go back into the instructions.
    EXPECT_EQ(PSDATA, "1`.3 `90");
    const std::string line1 = Lines(Slurp(FILENAMES(5)))[0];
    EXPECT_EQ(line1.substr(line1.rfind(',')), ",1`.3 `90");
}

TEST_F(GpsRunSheet, NoPreStartLengthNamesTheStartItself) {
    Course(kOneLeg);
    Build(1, "0.02B~~~~");
    const std::vector<std::string> want = {kPreStartRow,
                                           Row("-1", "0.000", "*BEGIN~ L/L@-0.000:12.400-08.950"),
                                           Row("  ", "0.000", "*BEGIN~ L/L@-0.000:12.400-08.950"),
                                           Row("  ", "0.000", "*BEGIN~ L/L@-0.000:12.400-08.950")};
    EXPECT_EQ(Slice(Sheet(), 3, 4), want);
    EXPECT_EQ(GPSCAP(1), 4);
}

TEST_F(GpsRunSheet, TimeIntervalOptions) {
    Course(kOneLeg);
    const std::vector<std::string> invalid = {"*** ERROR", "", "Invalid data detected:- "};
    struct Case {
        std::string options;
        float vessel;
        std::vector<std::string> firstRows;  // segment distances of leg 1, or empty for the message
        std::string shown;  // the options line of the message, or header line 3
    };
    const std::vector<Case> cases = {
        {"10B 5~~~~", 4.0f, {"0.014", "0.028", "0.042"}, "5.0, 10:45:00, Boat"},
        {"10B~~~~", 4.0f, {}, "10B "},
        {"0.05B~~~~", 6.0f, {"0.050", "0.100", "0.150"}, "6.0, 10:45:00, Boat"},
        {"0.05B 6~~~~", 6.0f, {}, "0.05B 6"},
        {"65B~~~~", 6.0f, {}, "65B "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        Spit(FILENAMES(7), kOld);
        VSPEED(1) = c.vessel;
        ui.shown.clear();
        Build(2, c.options);
        if (c.firstRows.empty()) {
            ASSERT_EQ(ui.Texts().size(), 1u);
            const auto lines = Lines(ui.Texts()[0] + "\r\n");
            ASSERT_EQ(lines.size(), 12u);
            EXPECT_EQ(Slice(lines, 0, 3), invalid);
            EXPECT_EQ(lines[3], c.shown);
            EXPECT_EQ(lines[9], "Processing aborted.");
            EXPECT_EQ(Slurp(FILENAMES(7)), kOld);
            EXPECT_EQ(OKFLAG(0), 0);
            continue;
        }
        EXPECT_TRUE(ui.Texts().empty()) << ui.Texts()[0];
        const auto sheet = Sheet();
        ASSERT_GT(sheet.size(), 12u);
        EXPECT_EQ(sheet[2], c.shown);
        // Two point rows at the start when no pre-start length is given.
        EXPECT_EQ(sheet[6], Row("  ", "", "*START OF EVENT"));
        for (size_t k = 0; k < c.firstRows.size(); ++k) EXPECT_EQ(sheet[8 + k], Row("  ", c.firstRows[k], "*"));
    }
}

// Leg 1 takes 156 s at 6 kn, so leg 2's first point lies 4 s (0.0067 NM) into it,
// at the next whole 10 s counted from the start.
TEST_F(GpsRunSheet, TimeIntervalsRunOnAcrossLegs) {
    Course({"  1,12.400-08.950,,START OF EVENT,", "  2,180T0.260,,,", "  3,090T0.200,,,"});
    Build(2, "10B 6~~~~");
    ASSERT_EQ(OKFLAG(0), -1);
    const auto sheet = Sheet();
    const auto head2 = std::find(sheet.begin(), sheet.end(), Row(" 2", "", "*", " 78.700"));
    ASSERT_NE(head2, sheet.end());
    EXPECT_EQ(*(head2 - 2), Row("  ", "0.250", "*"));
    EXPECT_EQ(*(head2 - 1), Row("  ", "0.260", "*T/Pnt#2"));
    EXPECT_EQ(*(head2 + 1), Row("  ", "0.007", "*"));
    EXPECT_EQ(*(head2 + 2), Row("  ", "0.023", "*"));
}

// Time intervals in a later stage's pre-start block count from the stage's start
// time: 150 s + 156 s, so the first whole 10 s lies 6 s (0.010 NM) before the start.
TEST_F(GpsRunSheet, TimeIntervalsBeforeALaterStart) {
    Course({"  1,12.400-08.950,,START OF EVENT,", "  2,180T0.250,,,", "  3,090T0.260,,,",
            "  4,180T0.100,,START OF STAGE,", "  5,180T0.200,,,"});
    Build(2, "10B 6~0.1~90 180~~");
    ASSERT_EQ(OKFLAG(0), -1);
    const auto sheet = Sheet();
    const auto stage = std::find(sheet.begin(), sheet.end(), Row("  ", "", "*START OF STAGE"));
    ASSERT_NE(stage, sheet.end());
    std::vector<std::string> block;
    for (auto r = stage - 8; r != stage; ++r) block.push_back(r->substr(0, 13));
    const std::vector<std::string> want = {" 3,,,.START O", "  ,,,.START O", "-1,,    0.083", "  ,,    0.077",
                                           "  ,,    0.060", "  ,,    0.043", "  ,,    0.027", "  ,,    0.010"};
    EXPECT_EQ(block, want);
    EXPECT_EQ(GPSCAP(1), 7);
}

TEST_F(GpsRunSheet, PreStartAndFalseDistanceConflict) {
    Course(kOneLeg);
    Spit(FILENAMES(7), kOld);
    const std::string ins = Slurp(FILENAMES(5));
    Build(1, "0.02B~0.3~90~0.3~");
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0], "*** ERROR\r\n\r\nPre-Starts cannot be used in conjunction with a False Start/Finish."
                             "\r\n\r\nUse neither or one or the other.  Make relevant distance blank to omit.");
    EXPECT_EQ(Slurp(FILENAMES(7)), kOld);
    EXPECT_EQ(Slurp(FILENAMES(5)), ins);
    EXPECT_EQ(OKFLAG(0), 0);
}

TEST_F(GpsRunSheet, FalseDistanceGivesSmallStepAndSpacing) {
    const struct {
        double distance, small, spacing;
    } cases[] = {{0.03, 0.030, 0.090}, {0.05, 0.050, 0.05}, {0.25, 0.100, 0.25}, {0.004, 0.010, 0.004},
                 {0.001, 0.02, 0.001}};
    for (const auto& c : cases) {
        double small = 0, spacing = 0;
        GPSFALSESTEPS(c.distance, small, spacing);
        EXPECT_DOUBLE_EQ(small, c.small) << c.distance;
        EXPECT_DOUBLE_EQ(spacing, c.spacing) << c.distance;
    }
}

// One stage, a first leg of 1.2 NM east and a FINISH leg of 0.8 NM south, worked by hand:
// W0 = 0.3, G = 3, M = 1, small step 0.1, spacing 0.3. The run-in points lie 0.9, 0.6 and
// 0.3 NM west of the start (0.3 / 0.8894 = 0.337 minutes of longitude each); T/Pnt 2 is at
// 8.950 + 1.2 / 0.8894 = 10.299; the overrun point 0.3 NM beyond the finish along the
// course's 168.7 (magnetic, taken as it stands): 13.200 + 0.294, 10.299 + 0.066.
TEST_F(GpsRunSheet, FalseStartAndFinishWholeSheet) {
    Course({"  1,12.400-08.950,,START OF EVENT,", "  2,090T1.200,,,", "  3,180T0.800,,,"});
    Build(1, "0.02B~~90~0.3~*");
    ASSERT_EQ(OKFLAG(0), -1);
    EXPECT_TRUE(ui.Texts().empty());
    std::vector<std::string> want = {
        "GC-C-0 - Test Course",
        "0.889400, 1.000000 1.000000 27S~153E 35/2.0, 11.30,, 1 Y Y N N N N,, 2,,,,1``90",
        "10.0, 10:30:00, ",
        "-1,,   0.300,.       L/L@-0.900:12.400-07.938,90",
        "  ,,   0.300,.       L/L@-0.600:12.400-08.275,",
        "  ,,   0.300,.       L/L@-0.300:12.400-08.613,",
        ",,,*START OF EVENT IDO=-.9/.3 (FALSE),",
        " 1,,,*       L/L@-0.900:12.400-07.938,",
    };
    // 2.1 NM in steps of 0.1: 20 rows, then the last 0.1; points at 0.3, 0.6 and 0.9.
    for (int k = 1; k <= 20; ++k) {
        std::string desc = "*";
        if (k == 3) desc = "*       L/L@-0.600:12.400-08.275";
        if (k == 6) desc = "*       L/L@-0.300:12.400-08.613";
        if (k == 9) desc = "*BEGIN~ L/L@-0.000:12.400-08.950";
        want.push_back(",,   0.100," + desc + ",");
    }
    want.push_back(",,   0.100,*T/Pnt#2,78.700");
    // The FINISH leg: 1.1 NM, the finish itself at 0.8; the last 0.075 NM and less get ".".
    want.push_back(" 2,,,,");
    for (int k = 1; k <= 10; ++k) want.push_back(",,   0.100," + std::string(k == 8 ? "*END~   L/L@+0.000:13.200-10.299" : "*") + ",");
    want.push_back(",,   0.100,*FINISH L/L@+0.300:13.494-10.365 (FALSE),168.700");
    EXPECT_EQ(Sheet(), want);
    EXPECT_EQ(PSDATA, "1`.3`90");
}

// Rows: 3 header lines, the pre-start row and 3 point rows, the start row, then
// the leg's head row, one segment row per 0.02 short of its end, and its T/Pnt row.
TEST_F(GpsRunSheet, RowLimitCountsTheWholeSheet) {
    const struct {
        std::string leg;
        int rows;
    } cases[] = {{"180T13.840", 701}, {"180T13.820", 700}, {"180T13.000", 659}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leg);
        Course({"  1,12.400-08.950,,START OF EVENT,", "  2," + c.leg + ",,,"});
        Spit(FILENAMES(7), kOld);
        ui.shown.clear();
        Build(1, "0.02B~~~~");
        if (c.rows > 700) {
            ASSERT_EQ(ui.Texts().size(), 1u);
            EXPECT_EQ(ui.Texts()[0], "Number of allowed R/Sht segments exceeded.\r\n  Total =701  Allowed =700\r\n"
                                     "Start over and increase the increment value or split the course into parts.");
            EXPECT_EQ(ui.Last().style, 16);
            EXPECT_EQ(ERRFLAG, -1);
            EXPECT_EQ(OKFLAG(0), 0);
            EXPECT_EQ(Slurp(FILENAMES(7)), kOld);
        } else {
            // (Reading the long sheet back for the pre-start data is the pre-start builder's matter.)
            for (const auto& t : ui.Texts()) EXPECT_EQ(t.find("R/Sht"), std::string::npos) << t;
            EXPECT_EQ(OKFLAG(0), -1);
            EXPECT_EQ(Sheet().size(), static_cast<size_t>(c.rows));
        }
    }
}

// A leg of far more rows than the limit ends with the limit message at once, in both
// modes (pre-start mode counts its 160000 steps without walking them).
TEST_F(GpsRunSheet, FarBeyondTheLimitEndsAtOnce) {
    for (const std::string options : {"0.0005B~~~~", "0.0005B~~~0.3~"}) {
        SCOPED_TRACE(options);
        Course({"  1,12.400-08.950,,START OF EVENT,", "  2,180T80.000,,,"});
        Spit(FILENAMES(7), kOld);
        ui.shown.clear();
        Build(1, options);
        ASSERT_EQ(ui.Texts().size(), 1u);
        EXPECT_EQ(ui.Texts()[0].substr(0, 51), "Number of allowed R/Sht segments exceeded.\r\n  Total");
        EXPECT_EQ(Slurp(FILENAMES(7)), kOld);
    }
}

TEST_F(GpsRunSheet, RefusedBeforeAnythingChanges) {
    const std::vector<std::string> stop = {"The increment or interval must be above 0.", "", "Processing aborted."};
    const struct {
        int operation;
        std::string options, shown;
    } cases[] = {{1, "0F~~~0.3~", "0F "}, {1, "0.0004B~~~~", "0.0004B "}, {2, "0B~~~~", "0B "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        Course(kOneLeg);
        Spit(FILENAMES(7), kOld);
        const std::string ins = Slurp(FILENAMES(5));
        ui.shown.clear();
        Build(c.operation, c.options);
        ASSERT_EQ(ui.Texts().size(), 1u);
        const auto lines = Lines(ui.Texts()[0] + "\r\n");
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[2], "Invalid data detected:- ");
        EXPECT_EQ(lines[3], c.shown);
        EXPECT_EQ(Slice(lines, 4, 3), stop);
        EXPECT_EQ(Slurp(FILENAMES(7)), kOld);
        EXPECT_EQ(Slurp(FILENAMES(5)), ins);
        EXPECT_EQ(OKFLAG(0), 0);
    }
}

TEST_F(GpsRunSheet, UnreadableStageTimeKeepsTheRunSheet) {
    Course({"  1,12.400-08.950,,START OF EVENT,", "  2,180T0.500,,,", "  3,090T0.500,,,",
            "  4,180T0.100,,START OF STAGE/99999999,", "  5,180T0.500,,,"});
    Spit(FILENAMES(7), kOld);
    const std::string ins = Slurp(FILENAMES(5));
    Build(2, "10B 6~~~~");
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0].substr(0, 24), "ERROR - Stage Parameters");
    EXPECT_EQ(Slurp(FILENAMES(7)), kOld);
    EXPECT_EQ(Slurp(FILENAMES(5)), ins);
    EXPECT_EQ(OKFLAG(0), 0);
}

TEST_F(GpsRunSheet, RunTimeErrorIsReportedAndKeepsTheRunSheet) {
    Course(kOneLeg);
    Spit(FILENAMES(7), kOld);
    rt::KillFile(FILENAMES(6));
    Build(1, "0.02B~~~0.3~");
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0], "ERROR - Building Incremental R/Sht\r\n\r\nFile not found - ( 53)");
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(OKFLAG(0), 0);
    EXPECT_EQ(Slurp(FILENAMES(7)), kOld);
}

// Two stages, each with its own approach heading: a break row before the
// second block, the stage row's leg field blanked; in false start/finish mode
// the overrun point after the first stage's end and the running false total.
TEST_F(GpsRunSheet, SecondStage) {
    Course({"  1,12.400-08.950,,START OF EVENT,", "  2,180T0.250,,,", "  3,090T0.300,,,",
            "  4,180T0.100,,START OF STAGE/5,", "  5,180T0.200,,,", "  6,090T0.150,,,"});
    Build(1, "0.05B~0.1~90 180~~");
    ASSERT_EQ(OKFLAG(0), -1);
    auto sheet = Sheet();
    ASSERT_EQ(sheet.size(), 34u);
    const std::vector<std::string> stage2 = {
        Row("  ", "0.300", "*T/Pnt#3"),
        " 3,,,.START OF BREAK                               ,       ",
        kPreStartRow,
        Row("-1", "0.100", "*       L/L@-0.100:12.650-09.287"),
        Row("  ", "0.050", "*"),
        Row("  ", "", "*START OF STAGE/5"),
        Row(" 4", "", "*", "168.700"),
    };
    EXPECT_EQ(Slice(sheet, 19, stage2.size()), stage2);
    EXPECT_EQ(GPSCAP(1), 3);
    EXPECT_EQ(PSDATA, "1`.1 .1 `90 180");

    Build(1, "0.02B~~90 180~0.3~");
    ASSERT_EQ(OKFLAG(0), -1);
    sheet = Sheet();
    ASSERT_EQ(sheet.size(), 53u);
    const std::vector<std::string> between = {
        ",,   0.100,*FINISH L/L@+0.300:12.591-09.618 (FALSE),78.700",
        "3,,,.       L/L@+0.300:12.591-09.618,78.700",
        "-1,,   0.300,.       L/L@-0.900:11.850-09.287,180",
        "  ,,   0.300,.       L/L@-0.600:12.150-09.287,",
        "  ,,   0.300,.       L/L@-0.300:12.450-09.287,",
        ",,,*START OF STAGE/5 IDO=-2.1/.3 (FALSE),",
        " 4,,,*       L/L@-0.900:11.850-09.287,",
    };
    EXPECT_EQ(Slice(sheet, 29, between.size()), between);
    EXPECT_EQ(sheet[11], ",, .05,*       L/L@-0.600:12.400-08.275,");
    EXPECT_EQ(sheet[12], ",, .05,.,");
}

}  // namespace
}  // namespace velnor
