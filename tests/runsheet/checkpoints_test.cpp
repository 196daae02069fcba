// Check points on the run sheet of a constructed course: the guideline check
// with its message and answers, the rounded paste-file distance, the crew
// build's accessibility check and a failed check-point build.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "runsheet/tpntrunsheet.h"
#include "runsheetfixture.h"
#include "state/core.h"
#include "state/course.h"
#include "state/runsheet.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Lines;
using test::Slurp;
using test::Spit;

using test::Rec;

class CheckPointTest : public test::RunSheetFixture {
protected:
    void SetUp() override {
        RunSheetFixture::SetUp();
        Prepare(-1);
    }

    // Tables, instructions (header "yn", location digit, check-point codes and the
    // course lines), course built and loaded, run sheet built in `mode`.
    void BuildAll(int mode = -1) {
        std::string t;
        for (const auto& r : records) t += r + "\r\n";
        Spit(Path("VELNOS.TBL"), t + "*\r\n");
        Spit(Path("VELNOU.TBL"), "*\r\n");
        std::string ins = yn + "," + where + ",0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 " + distDec +
                          " N N,,,,,,\r\n" + codes + "\r\n0\r\n";
        for (size_t k = 0; k < course.size(); ++k)
            ins += FNRJUST(std::to_string(k + 1), 3) + "," + course[k] + ",," + (k == 0 ? "START OF EVENT" : "") + ",\r\n";
        Spit(FILENAMES(5), ins);
        MRGTBLS();
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BUILDCRSD(-1);
        ASSERT_EQ(ERRFLAG, 0);
        ASSERT_EQ(CPFLAG, -1);
        BUILDFRSH(-1, mode);
    }
    // A course east for 0.889 NM, then `second` (an instruction such as "125T1.000"),
    // with check point 1 the waypoint 0301 on `cpLeg` at (lat, lon).
    void Build(const std::string& second, const std::string& cpLeg, const std::string& lat, const std::string& lon) {
        records = {Rec("0301", "Test beacon", lat, lon)};
        codes = "0301~" + cpLeg;
        course = {"12.400-08.950", "12.400-09.950", second};
        BuildAll();
    }
    std::string yn = "Y N", where = "2", distDec = "3", codes;
    std::vector<std::string> records, course;
    std::vector<std::string> Warnings() const { return Lines(CPWARN(1)); }
};

TEST_F(CheckPointTest, GuidelineEntryForACheckPointCloseToATurn) {
    struct Case {
        const char* second;
        const char* leg;
        const char* lat;
        const char* lon;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        // Veer 35.0 (78.5 to 113.5): the band (30,45] asks 150 m; the CP is 100 m after the turn.
        {"125T1.000", "2", "12.457", "9.979", {"CP# 1 - Veer= 35.0 deg - Dist  after  turn= 100m   (0.054 NM)"}},
        // Veer 8.0: no band.
        {"098T1.000", "2", "12.439", "10.005", {}},
        // A beacon 20 m off, 9 m before the turn, veer 30: relaxed.
        {"120T1.000", "1", "12.411", "9.944", {}},
        // The same 41 m off is not.
        {"120T1.000",
         "1",
         "12.422",
         "9.944",
         {"CP# 1 - Veer= 30.0 deg - Dist before turn= 9m   (0.005 NM) - Abeam dist= 41m"}},
    };
    for (const Case& c : cases) {
        Build(c.second, c.leg, c.lat, c.lon);
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(CPHIGH, 1) << c.second;
        EXPECT_EQ(Warnings(), c.want) << c.second << " " << c.lat;
        EXPECT_TRUE(ui.Texts().empty());  // the show flag is off
    }
}

TEST_F(CheckPointTest, GuidelineMessageAndItsAnswer) {
    BLDCTX(1) = -1;
    Build("125T1.000", "2", "12.457", "9.979");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 52);
    const std::string& text = ui.shown[0].text;
    EXPECT_EQ(text.rfind("*** WARNING Only - particular situations may be deemed OK.\r\n", 0), 0u);
    EXPECT_NE(text.find("CP# 1 - Veer= 35.0 deg - Dist  after  turn= 100m   (0.054 NM)\r\n"), std::string::npos);
    EXPECT_NE(text.find("   30.1 to 45 deg\t -     150m\r\n"), std::string::npos);
    EXPECT_NE(text.find("   10 deg or less \t -     N/A\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 54), "    Keep showing this same message this session? (Y/N)");

    // Yes keeps the flag and forgets the signatures: the message comes again.
    ui.shown.clear();
    BUILDFRSH(-1, -1);
    EXPECT_EQ(ui.shown.size(), 1u);
    // No clears the flag; set again, the same warnings stay quiet.
    ui.shown.clear();
    ui.answers.push_back(rt::vbNo);
    BUILDFRSH(-1, -1);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(BLDCTX(1), 0);
    BLDCTX(1) = -1;
    BUILDFRSH(-1, -1);
    EXPECT_EQ(ui.shown.size(), 1u);
    // The main window's rebuild skips the checks.
    CPWARN(7).clear();
    BLDCTX(0) = 1;
    BUILDFRSH(-1, -1);
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(CheckPointTest, RoundedPasteFileDistance) {
    // 0.889 + 0.054 with the rounding option: 0.945 (5-unit steps).
    yn = "Y Y";
    Build("125T1.000", "2", "12.457", "9.979");
    ASSERT_EQ(HDRYN(1), -1);
    EXPECT_EQ(Lines(Slurp(FILENAMES(47))), (std::vector<std::string>{"GC-C-0 - Test Course", "      0.945"}));
}

TEST_F(CheckPointTest, CrewBuildReportsCheckPointsOnlyOneBuildFound) {
    // Check points by chart, crews by GPS: CP 1's GPS position lies off every leg.
    where = "1";
    records = {Rec("0301", "First", "12.457", "9.979", "12.300", "8.000"), Rec("0302", "Second", "12.470", "10.100")};
    codes = "0301,0302";
    course = {"12.400-08.950", "12.400-09.950", "125T1.000"};
    BuildAll();
    ASSERT_EQ(CPFOUND(0), "1 2 ");
    BLDCTX(2) = -1;
    BUILDFRSH(0, 1);
    EXPECT_EQ(CPFOUND(1), "  2 ");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 20);
    EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Check Points ***\r\n", 0), 0u);
    EXPECT_NE(ui.shown[0].text.find("\r\nCP#1 \r\n"), std::string::npos);
    EXPECT_EQ(CPWARN(3), "1 ");
    // Yes forgets the signature, so the next crew build shows it again.
    BUILDFRSH(0, 1);
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(CheckPointTest, FarCheckPointsKeepNumberDistanceAndLegApart) {
    // East 60 NM, south 2, west 60: CPs 1 to 8 on the way out, then 10, 9
    // and 11 on the way back, at about 90, 103 and 112 NM from the start.
    records.clear();
    codes.clear();
    const char* const marks[][2] = {{"12.450", "15.000"}, {"12.450", "20.000"}, {"12.450", "25.000"},
                                    {"12.450", "30.000"}, {"12.450", "35.000"}, {"12.450", "40.000"},
                                    {"12.450", "45.000"}, {"12.450", "50.000"}, {"14.450", "30.000"},
                                    {"14.450", "45.000"}, {"14.450", "20.000"}};
    for (int n = 1; n <= 11; ++n) {
        const std::string d = std::to_string(400 + n);
        codes += (n > 1 ? "," : "") + d + (n < 9 ? "~1" : "~3");
        records.push_back(Rec(d, "Mark " + d, marks[n - 1][0], marks[n - 1][1]));
    }
    course = {"12.400-08.950", "090T60", "180T2", "270T60"};
    // Per CP row: its line at 3 and at 6 distance decimals, the crew report's
    // line (the same at both) and the paste-file distance (always 3 decimals).
    struct Row {
        int k;
        std::string three, six, report, paste;
    };
    const std::string out = "  348.5/168.5M Mark ", back = "  168.5/348.5M Mark ";
    const Row rows[] = {
        {1, "1   5.381  1" + out + "401              (401)", "1   5.380871  1" + out + "401              (401)",
         "CP #1 Lg 1" + out + "401              (401)@GPS 12.450-15.000", "      5.381"},
        {9, "10 89.937  3" + back + "410              (410)", "10 89.936760  3" + back + "410              (410)",
         "CP #10 Lg 3" + back + "410              (410)@GPS 14.450-45.000", "     89.937"},
        // A figure that fills its width keeps a blank before it and grows.
        {10, "9  103.278  3" + back + "409              (409)", "9  103.277800  3" + back + "409              (409)",
         "CP #9 Lg 3" + back + "409              (409)@GPS 14.450-30.000", "    103.278"},
        {11, "11 112.172  3" + back + "411              (411)", "11 112.171800  3" + back + "411              (411)",
         "CP #11 Lg 3" + back + "411              (411)@GPS 14.450-20.000", "    112.172"},
    };
    for (const char* dec : {"3", "6"}) {
        SCOPED_TRACE(std::string(dec) + " decimals");
        distDec = dec;
        BuildAll();
        ASSERT_EQ(ERRFLAG, 0);
        EXPECT_EQ(CPHIGH, 11);
        EXPECT_FALSE(CPLINES(11).empty());
        EXPECT_TRUE(CPLINES(12).empty());
        const std::vector<std::string> report = Lines(Slurp(FILENAMES(10)));
        const std::vector<std::string> paste = Lines(Slurp(FILENAMES(47)));
        ASSERT_EQ(paste.size(), 12u);
        for (const Row& r : rows) {
            EXPECT_EQ(CPLINES(r.k), *dec == '3' ? r.three : r.six) << r.k;
            EXPECT_NE(std::find(report.begin(), report.end(), r.report), report.end()) << r.report;
            EXPECT_EQ(paste[r.k], r.paste) << r.k;
        }
    }
}

TEST_F(CheckPointTest, PlotReplotFillsTheFixLine) {
    XLINES(0, 0) = 1;
    Build("125T1.000", "2", "12.457", "9.979");
    EXPECT_FLOAT_EQ(XLINES(0, 1), 12.457f);
    EXPECT_FLOAT_EQ(XLINES(0, 2), 9.979f);
    EXPECT_NEAR(XLINES(0, 3), CPTABLE(7, 1), 1e-4);
    EXPECT_NEAR(CPTABLE(7, 1), 55.0f, 0.1);  // leg 2's plane angle -35 plus 90
}

TEST_F(CheckPointTest, FailedCheckPointBuildLeavesNoPasteFile) {
    Build("125T1.000", "2", "12.457", "9.979");
    ASSERT_TRUE(rt::Exist(FILENAMES(47)));
    // Twelve check points, each abeam of three legs: more than 31 CP rows.
    records.clear();
    codes.clear();
    for (int n = 1; n <= 12; ++n) {
        const std::string d = std::to_string(400 + n);
        codes += (n > 1 ? "," : "") + d;
        records.push_back(Rec(d, "Mark " + d, "12.450", FMTNUM(9.0f + 0.07f * static_cast<float>(n), 3, 6)));
    }
    course = {"12.400-08.950", "12.400-09.950", "12.500-09.950", "12.500-08.950"};
    ui.shown.clear();
    BuildAll();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0].rfind("ERROR - Run Sheet", 0), 0u);
    EXPECT_FALSE(rt::Exist(FILENAMES(47)));
}

}  // namespace
}  // namespace velnor
