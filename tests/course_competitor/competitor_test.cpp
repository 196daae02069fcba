// The competitor's run sheet built from the course: shifted legs, break rows,
// pre-start rows, and a run sheet that a failed build leaves untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/competitor.h"
#include "course/prestart.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::Slurp;
using test::Spit;

// Title, parameters and speed line: the three header lines that come ahead of the legs. Both the
// courses and the expected run sheets use them, so a build must carry them over unchanged.
const std::string kTitle = "GC-C-0 - Test Course";
const std::string kParams = "0.889400, 1.000000 1.000000 27S~153E 35 2.0, 11.00, 0 3 3  N N, 1 Y N N N N N,,,,,,";
const std::string kSpeed = "10.00,10:30:00";
// Text that no build would write, so a comparison shows at once whether the target was replaced or
// left alone.
const std::string kOldRunSheet = "old run sheet\r\nedited by the crew\r\n";

// A course line of leg n with a notation.
std::string CourseLine(const std::string& leg, const std::string& note) {
    // The leg number must come in as exactly three characters. Distance and heading are the same
    // on every line, so rows differ only in leg number and notation.
    return leg + ",12.400-08.950,  0.500,*" + note + "                    , 78.700";
}
// With an empty leg this is everything from the first comma on, so an expected row is a
// three-character number, or three blanks, put in front of it.
std::string Rest(const std::string& note) { return CourseLine("", note); }

class CompetitorTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        NameActiveEvent("GC-C-0");
        // Headings in pre-start rows are magnetic: with 11.3 here, 90 true comes out as 78.7 and
        // 210 true as 198.7.
        MAGDEV = 11.3f;
    }
    // Builds from slot 6 into slot 7 with the main window's parameter text.
    std::vector<std::string> Build(const std::string& course) {
        // The order matters: the course is on disk before either step runs, and PRSTART comes
        // before the build because BLDCPRSH works with the pre-start rows held in shared state.
        Spit(FILENAMES(6), course);
        PRSTPARM(0) = " 0 0";
        PRSTART();
        PRSTPARM(-1) = " 1 0";
        BLDCPRSH(6, 7);
        return Lines(Slurp(FILENAMES(7)));
    }
};

TEST_F(CompetitorTest, LegsShiftDownWithABreakRowBeforeTheStage) {
    // The leg numbers jump from 6 to 12 on purpose: the run sheet must take each number from the
    // course line itself, not count rows.
    const auto out = Build(CrLf({kTitle, kParams, kSpeed, CourseLine("  1", "START OF EVENT"),
                                 CourseLine("  2", "T/Pnt#02"), CourseLine("  3", "T/Pnt#03"),
                                 CourseLine("  4", "START OF STAGE/5"), CourseLine("  5", "T/Pnt#05"),
                                 CourseLine("  6", "T/Pnt#06"), CourseLine(" 12", "FINISH")}));
    EXPECT_EQ(ERRFLAG, 0);
    const std::vector<std::string> expected = {kTitle,
                                               kParams,
                                               kSpeed,
                                               "   " + Rest("START OF EVENT"),
                                               "  1" + Rest("T/Pnt#02"),
                                               "  2" + Rest("T/Pnt#03"),
                                               " 3,,,.START OF BREAK,",
                                               "   " + Rest("START OF STAGE/5"),
                                               "  4" + Rest("T/Pnt#05"),
                                               "  5" + Rest("T/Pnt#06"),
                                               " 11" + Rest("FINISH")};
    EXPECT_EQ(out, expected);
    // No file with the target's name plus .$$$ may remain once the build is over.
    EXPECT_FALSE(rt::Exist(FILENAMES(7) + ".$$$"));
}

// A blank line in a course (hand-edited) is no course line: the run sheet
// is the one of the course without it, not a bare run-time error.
TEST_F(CompetitorTest, BlankCourseLinesAreNoRows) {
    // Empty and blanks-only lines stand between legs and at the end. They must not use up a number
    // either: legs 1, 2 and 3 still give blank, 1 and 2.
    const auto out = Build(CrLf({kTitle, kParams, kSpeed, CourseLine("  1", "START OF EVENT"), "", "   ",
                                 CourseLine("  2", "T/Pnt#02"), "", CourseLine("  3", "FINISH"), ""}));
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(out, (std::vector<std::string>{kTitle, kParams, kSpeed, "   " + Rest("START OF EVENT"),
                                             "  1" + Rest("T/Pnt#02"), "  2" + Rest("FINISH")}));
}

TEST_F(CompetitorTest, PreStartRowsStandBeforeEachStageStart) {
    // The fixture event's course: two pre-start legs, START OF EVENT on line 3,
    // a second stage on line 6; counts 2 and -3 of 0.25 and 0.2 NM at 90 and 210 true.
    const std::string course = Slurp(test::Fixture("expected/240915C.DAT"));
    const auto in = Lines(course);
    const auto out = Build(course);
    EXPECT_EQ(ERRFLAG, 0);
    auto rest = [&](size_t i) { return in[i].substr(3); };
    const std::vector<std::string> expected = {in[0],
                                               in[1],
                                               in[2],
                                               in[3],
                                               in[4],
                                               ",,,.START OF PRE-START,",
                                               "-2,,0.250,*,78.7",
                                               "-1,,0.250,*,78.7",
                                               "  2" + rest(5),
                                               "  3" + rest(6),
                                               "  4" + rest(7),
                                               " 5,,,.START OF BREAK,",
                                               ",,,.START OF PRE-START,",
                                               "-1,,0.600,*,198.7",
                                               ",,0.400,*,",
                                               ",,0.200,*,",
                                               "   " + rest(8),
                                               "  6" + rest(9),
                                               "  7" + rest(10),
                                               "  8" + rest(11),
                                               "  9" + rest(12)};
    EXPECT_EQ(out, expected);
    // The build must leave no pre-start lines behind in the shared array.
    for (int k = 0; k <= 7; ++k) EXPECT_EQ(PSLINES(k, 0), "");
    EXPECT_EQ(PSPOINTS(1, 0), "");  // the approach points stay the plot's own
}

TEST_F(CompetitorTest, NoPreStartsAnywhereWhenTheFirstStageHasNone) {
    std::string course = Slurp(test::Fixture("expected/240915C.DAT"));
    // Counts, distances and headings, each with one value per stage. The text must match the
    // fixture exactly: if it is not found, replace throws std::out_of_range.
    const std::string data = "2 -3`0.25 0.2`90 210";
    // The second stage keeps a count of 2, so the rows vanish only because the first stage's count
    // is 0.
    course.replace(course.find(data), data.size(), "0 2`0.25 0.2`90 210");
    for (const auto& line : Build(course)) {
        // Searching backwards from position 0 matches only at the start of the line, so this
        // rejects pre-start headings, and the next check rejects rows numbered below zero.
        EXPECT_NE(line.rfind(",,,.START OF PRE-START", 0), 0u) << line;
        EXPECT_NE(line.rfind("-", 0), 0u) << line;
    }
    EXPECT_EQ(ERRFLAG, 0);
}

TEST_F(CompetitorTest, EveryCallersSlotPairWritesItsTarget) {
    const std::string course = CrLf({kTitle, kParams, kSpeed, CourseLine("  1", "START OF EVENT"),
                                     CourseLine("  2", "FINISH")});
    const std::string runSheet = CrLf({kTitle, kParams, kSpeed, "   " + Rest("START OF EVENT"), "  1" + Rest("FINISH")});
    struct Case {
        int source, target;
    };
    for (const Case c : {Case{6, 7}, Case{31, 7}, Case{6, 32}}) {
        // Shows the pair as one number: 6 and 7 give 607, 31 and 7 give 3107.
        SCOPED_TRACE(c.source * 100 + c.target);
        // Both possible sources go first, so only the slot under test holds a course and a build
        // reading the other one cannot pass.
        rt::KillFile(FILENAMES(6));
        rt::KillFile(FILENAMES(31));
        Spit(FILENAMES(c.target), kOldRunSheet);
        Spit(FILENAMES(c.source), course);
        PRSTPARM(-1) = " 1 0";
        BLDCPRSH(c.source, c.target);
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(Slurp(FILENAMES(c.target)), runSheet);
    }
}

TEST_F(CompetitorTest, AFailedBuildLeavesTheRunSheetAsItWas) {
    struct Case {
        const char* what;
        std::string course;  // empty: no course file
        const char* errorText;
    };
    // The error line number counts the header: three header lines and START OF EVENT make the line
    // without a comma number 5. The last case has two of the three header lines, so reading runs
    // out inside the header.
    const Case cases[] = {
        {"missing course", "", "File not found"},
        {"body line without a comma", CrLf({kTitle, kParams, kSpeed, CourseLine("  1", "START OF EVENT"), "  2 no comma"}),
         "GC-C-0C.DAT\r\n\r\nLine 5: a course line without a comma."},
        {"course cut short of its header", CrLf({kTitle, kParams}), "Input past end of file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        // Removes the course of the previous case; without this, the missing-course case could
        // find one.
        rt::KillFile(FILENAMES(6));
        if (!c.course.empty()) Spit(FILENAMES(6), c.course);
        Spit(FILENAMES(7), kOldRunSheet);
        PRSTPARM(-1) = " 1 0";
        // The previous case leaves -1 here, so it is cleared to make the check below prove that
        // this build failed.
        ERRFLAG = 0;
        BLDCPRSH(6, 7);
        EXPECT_EQ(ERRFLAG, -1);
        // An assertion that stops the test, because the next lines read the first message.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Building Competitor R/Sht from Course - Check Data\r\n", 0), 0u);
        EXPECT_NE(ui.shown[0].text.find(c.errorText), std::string::npos) << ui.shown[0].text;
        EXPECT_EQ(Slurp(FILENAMES(7)), kOldRunSheet);
        EXPECT_FALSE(rt::Exist(FILENAMES(7) + ".$$$"));
    }
}

// A pre-start step that fails stops the build: its error reaches the
// builder's own report, and the crew's run sheet stays as it was.
TEST_F(CompetitorTest, AFailedPreStartStepStopsTheBuild) {
    Spit(FILENAMES(6), Slurp(test::Fixture("expected/240915C.DAT")));
    PRSTPARM(0) = " 0 0";
    // Run here and not through Build, so that the bad count can be put into PSROWS between this
    // step and the build.
    PRSTART();
    ASSERT_EQ(ERRFLAG, 0);
    // A count beyond what the pre-start rows can take.
    PSROWS(-3, 0) = "200`0.25`90";
    Spit(FILENAMES(7), kOldRunSheet);
    ui.shown.clear();
    PRSTPARM(-1) = " 1 0";
    BLDCPRSH(6, 7);
    EXPECT_EQ(ERRFLAG, -1);
    // Exactly one message: the step's error must appear inside the builder's report, not in a box
    // of its own.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Building Competitor R/Sht from Course - Check Data\r\n", 0), 0u)
        << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find("Pre-start data"), std::string::npos) << ui.shown[0].text;
    EXPECT_EQ(Slurp(FILENAMES(7)), kOldRunSheet);
    EXPECT_FALSE(rt::Exist(FILENAMES(7) + ".$$$"));
}

}  // namespace
}  // namespace velnor
