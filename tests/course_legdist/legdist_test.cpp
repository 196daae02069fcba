/*
 * Exercises GETAVLL and GETLEGD, which work out the longitude/latitude ratios of a course and
 * report its leg distances. The first argument of GETAVLL picks the job: 0 reads the course file
 * into shared arrays, 1 derives the mid position and its cosine from LINES, 2 takes a typed ratio.
 * Results come back through globals such as LLRATIOS and LLRATIO and through the count and ok
 * arguments. The fixture sets up the file names first; the tests then fill the arrays or write a
 * course file, make the call, and check the globals, the report and the recorded boxes and program
 * starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "course/legdist.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

class LegDistances : public test::ProgramFolderTest {
protected:
    // The order matters: DATADIR is built from PROGDIR, and EVCODE has to be set before SETEVFN
    // derives the event's file names from it.
    void SetUp() override {
        test::ProgramFolderTest::SetUp();
        DATADIR = PROGDIR + "DATA/";
        SETFNAMES();
        EVCODE = "RC-A-0";
        EVTITLE = "RC-A-0 - Test Course";
        SETEVFN();
        // The trailing blank parts the command from the report path added to it; the recorded
        // program name comes out without it.
        EDITORCMD = "texteditor ";
        // The fallback that GETAVLL leaves in LLRATIOS(0) when the typed ratio is refused.
        LLRATDEF = 0.88f;
    }
    // A course file: three header lines, then the body lines as given.
    void WriteCourse(const std::vector<std::string>& body) {
        std::string text = test::CrLf({"RC-A-0 - Test Course", "0,3,3", "27S~153E"});
        for (const auto& b : body) text += b + "\r\n";
        test::Spit(FILENAMES(6), text);
    }
    // Splits the report at each CRLF. A text ending in CRLF adds no empty last line, because start
    // then equals the size and the loop ends.
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        const std::string text = test::Slurp(FILENAMES(33));
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            // A tail without its CRLF is dropped, so a report cut off in its last line fails the
            // line counts.
            if (end == std::string::npos) break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
};

// Both bounds are exclusive: 0.1 and 1.5 themselves fall back to 0.88, while 0.1001 and 1.4999 are
// taken. Text that is no number, empty text and negatives fall back too; blanks around a number do
// no harm.
TEST_F(LegDistances, UserRatioBounds) {
    const struct {
        const char* text;
        float ratio;
    } cases[] = {{"1.5", 0.88f},    {"0.1", 0.88f}, {"1.4999", 1.4999f}, {"0.1001", 0.1001f},
                 {"abc", 0.88f},    {"", 0.88f},    {" 0.8894 ", 0.8894f}, {"-0.9", 0.88f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int count = 0, ok = 0;
        GETAVLL(2, 0, 0, count, c.text, ok);
        EXPECT_FLOAT_EQ(LLRATIOS(0), c.ratio);
    }
}

TEST_F(LegDistances, UserRatioFillsTheCosinesUntilTheyAreKnown) {
    int count = 0, ok = 0;
    GETAVLL(2, 0, 0, count, "0.85", ok);
    EXPECT_FLOAT_EQ(LLRATIOS(1), 0.85f);
    EXPECT_FLOAT_EQ(LLRATIOS(2), 0.85f);
    EXPECT_FLOAT_EQ(LLRATIO, 0.85f);

    // Two unequal values show which slot a result came from.
    LLRATIOS(1) = 0.9f;
    LLRATIOS(2) = 0.7f;
    // With this setting at 1 the cosine wins: slot 2 gives up 0.7 for slot 1's 0.9, and LLRATIO
    // follows it, although the typed 0.86 still lands in slot 0. Back at 0, LLRATIO takes the
    // typed ratio.
    FMTSET(0, 0) = 1;
    GETAVLL(2, 0, 0, count, "0.86", ok);
    EXPECT_FLOAT_EQ(LLRATIOS(0), 0.86f);
    EXPECT_FLOAT_EQ(LLRATIOS(1), 0.9f);
    EXPECT_FLOAT_EQ(LLRATIOS(2), 0.9f);
    EXPECT_FLOAT_EQ(LLRATIO, 0.9f);
    FMTSET(0, 0) = 0;
    GETAVLL(2, 0, 0, count, "0.86", ok);
    EXPECT_FLOAT_EQ(LLRATIO, 0.86f);
}

TEST_F(LegDistances, MidPositionRoundsToTheNearestHalfMinute) {
    const struct {
        std::vector<std::string> positions;
        float lat, lon;
    } cases[] = {
        {{"10.000-05.000", "40.000-16.200", "25.000-10.000"}, 25.0f, 10.5f},  // longitude mean 10.6
        {{"10.000-05.000", "10.600-05.400"}, 10.5f, 5.0f},                   // 10.3 and 5.2
        {{"12.400-08.950"}, 12.5f, 9.0f},
        {{"12.000-06.000", "", "13.000-07.000"}, 12.5f, 6.5f},  // a blank entry is no position
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positions.front());
        // Entries left by a longer case before this one must not remain in the array.
        LINES.Erase();
        int count = static_cast<int>(c.positions.size());
        // LINES counts from 1, the vector from 0.
        for (int i = 1; i <= count; ++i) LINES(i) = c.positions[static_cast<size_t>(i - 1)];
        // A marker value: deriving the mid position fills LLRATIOS but must leave the ratio in use
        // alone.
        LLRATIO = 0.5f;
        int ok = 0;
        GETAVLL(1, 0, 0, count, "", ok);
        EXPECT_EQ(ok, -1);
        EXPECT_FLOAT_EQ(LLRATIOS(4), c.lat);
        EXPECT_FLOAT_EQ(LLRATIOS(5), c.lon);
        EXPECT_FLOAT_EQ(LLRATIOS(1), FNCOSLAT(c.lat));
        EXPECT_FLOAT_EQ(LLRATIO, 0.5f);
    }
}

TEST_F(LegDistances, MidLatitudeCosineOfTheOriginDegree) {
    LINES(1) = "00.000-00.000";
    LINES(2) = "60.000-00.000";
    int count = 2, ok = 0;
    GETAVLL(1, 0, 0, count, "", ok);
    // 27 degrees plus 30 minutes; pi is the program's 3.14159.
    EXPECT_NEAR(LLRATIOS(1), 0.8870, 0.0001);
}

TEST_F(LegDistances, CourseReaderKinds) {
    WriteCourse({"  1,10.000-05.000,,START OF EVENT,", "  2,11.000-05.000,1.000,,180.0", "",
                 "  4,12.000-06.000,,start of stage,045.5", "  5,12.000-07.000,0.889,*FINISH,090.0"});
    // The kind selects which arrays are filled: -1 all three, 2 the positions, 5 the headings, 7
    // none, so that only the count comes back.
    const struct {
        int kind;
        bool lines, flags, headings;
    } cases[] = {{-1, true, true, true}, {2, true, false, false}, {5, false, false, true}, {7, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The first case fills all the arrays, so without clearing them the later cases would find
        // its values.
        LINES.Erase();
        LINEIDX.Erase();
        CRSHDG.Erase();
        // The odd start value proves that the reader sets the count itself.
        int count = -9, ok = 0;
        GETAVLL(0, c.kind, 6, count, "", ok);
        EXPECT_EQ(ok, -1);
        // The blank third line is counted and keeps its index, so the stage start stays at 4. Its
        // lower-case note is flagged just like the event start.
        EXPECT_EQ(count, 5);
        EXPECT_EQ(LINES(1), c.lines ? "10.000-05.000" : "");
        EXPECT_EQ(LINES(3), "");
        EXPECT_EQ(LINES(5), c.lines ? "12.000-07.000" : "");
        EXPECT_EQ(LINEIDX(1), c.flags ? -1 : 0);
        EXPECT_EQ(LINEIDX(2), 0);
        EXPECT_EQ(LINEIDX(4), c.flags ? -1 : 0);
        EXPECT_FLOAT_EQ(CRSHDG(2), c.headings ? 180.0f : 0.0f);
        EXPECT_FLOAT_EQ(CRSHDG(4), c.headings ? 45.5f : 0.0f);
        EXPECT_FALSE(rt::IsOpen(6));
    }
}

// A missing file gives ok 0, a file with only its header gives ok -1; both give count 0 and no
// box.
TEST_F(LegDistances, CourseReaderWithoutAFileOrBody) {
    int count = -9, ok = -1;
    GETAVLL(0, 2, 6, count, "", ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(count, 0);
    WriteCourse({});
    GETAVLL(0, 2, 6, count, "", ok);
    EXPECT_EQ(ok, -1);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LegDistances, CourseReaderBeyondTheLineBufferIsReported) {
    std::vector<std::string> body(641, "  1,10.000-05.000,,,");
    WriteCourse(body);
    int count = 0, ok = 0;
    GETAVLL(0, 2, 6, count, "", ok);
    ASSERT_EQ(ui.shown.size(), 1u);
    // The box names the file, the line and the limit.
    EXPECT_EQ(ui.Last().text, "ERROR - Average Lat/Long\r\n" + FILENAMES(6) +
                                  "\r\nLine 644: more than 640 course lines after the header (blank lines count).");
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_FALSE(rt::IsOpen(6));
    // Headings have room up to 700.
    ui.Reset();
    GETAVLL(0, 5, 6, count, "", ok);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(count, 641);
}

TEST_F(LegDistances, ReportOfAStagedCourse) {
    LLRATIOS(0) = 0.8894f;
    LATFACT = 1.02;
    LONGFACT = 0.98;
    WriteCourse({"  1,10.000-05.000,,START OF EVENT,", "  2,11.000-05.000,1.000,,180.0",
                 "  3,12.000-06.000,,Start of Stage/5,", "  4,12.000-07.000,0.889,*FINISH,090.0"});
    GETLEGD();
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(ui.started.size(), 1u);
    EXPECT_EQ(ui.started[0].program, "texteditor");
    EXPECT_EQ(ui.started[0].args, std::vector<std::string>{FILENAMES(33)});
    // Halfway between the extremes: 10.000 and 12.000 give 11.0, 5.000 and 7.000 give 6.0.
    EXPECT_FLOAT_EQ(LLRATIOS(4), 11.0f);
    EXPECT_FLOAT_EQ(LLRATIOS(5), 6.0f);

    const std::string b18(18, ' ');
    // No leg runs from 2 to 3, since a stage starts at 3, and a leg carries the number of the
    // point it leaves. Leg 3 is one minute of longitude: 1 x 0.8894 NM by the user ratio, and
    // 0.889417 x 1852 = 1647 m by the cosine of its end latitude. The factors then scale each
    // direction: 1.02 x 1852 = 1889 m for leg 1, 0.98 x 0.8894 = 0.8716 NM for leg 3.
    const std::vector<std::string> expected = {
        "RC-A-0 - Test Course",
        "",
        "Leg Distance Evaluation Using Various Methods. These distances are calculated",
        "from the Course Lat/Longs (stored to 3 dec places). They may differ slightly",
        "from the instructions if non Lat/Long T/Pnts(bearings) were used.",
        "",
        "Blanket Long/Lat Ratio (User Inputed) = 0.889400",
        "Course Mid Latitude  = 27:11.000  Cos = 0.889550",
        "",
        b18 + "          Using..          Using..          Using..",
        "T/P     Lat-Long..   User L/L Ratio      Cos(MidLat)        Cos(Lat2)",
        b18 + "(Blanket0.889400)(Blanket0.889550)" + std::string(23, ' ') + "Cos(Lat2) Leg#",
        b18 + "       NM      NM       NM      NM       NM      NM     m",
        "",
        "Without Local Lat/Long Factors (Spherical)",
        " 1   10.000-05.000",
        " 2   11.000-05.000    1.000  1.0000    1.000  1.0000    1.000  1.0000  1852 0.889550    1",
        " 3   12.000-06.000",
        " 4   12.000-07.000    0.889  0.8894    0.890  0.8895    0.889  0.8894  1647 0.889417    3",
        "",
        "TOTALS                1.889  1.8894    1.890  1.8895    1.889  1.8894  3499",
        "",
        "With Local Lat/Long Factors:  1.020000 0.980000 (Elipsoidal)",
        " 1   10.000-05.000",
        " 2   11.000-05.000    1.020  1.0200    1.020  1.0200    1.020  1.0200  1889 0.889550    1",
        " 3   12.000-06.000",
        " 4   12.000-07.000    0.872  0.8716    0.872  0.8718    0.872  0.8716  1614 0.889417    3",
        "",
        "TOTALS                1.892  1.8916    1.892  1.8918    1.892  1.8916  3503",
    };
    const auto lines = ReportLines();
    // Stops here on a wrong count, as the loop below would otherwise index past the end.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST_F(LegDistances, ReportOfOneTurningPointHasNoLegs) {
    LLRATIOS(0) = 0.8894f;
    WriteCourse({"  1,10.000-05.000,,START OF EVENT,"});
    GETLEGD();
    const auto lines = ReportLines();
    // 15 heading lines, then point, blank and totals, then a blank and the second heading, then
    // point, blank and totals again. Without legs the totals carry no metres.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[15], " 1   10.000-05.000");
    EXPECT_EQ(lines[17], "TOTALS                0.000  0.0000    0.000  0.0000    0.000  0.0000");
    EXPECT_EQ(lines[20], " 1   10.000-05.000");
    EXPECT_EQ(lines[22], "TOTALS                0.000  0.0000    0.000  0.0000    0.000  0.0000");
}

TEST_F(LegDistances, BlankCourseLinesAreNoTurningPoints) {
    LLRATIOS(0) = 0.8894f;
    WriteCourse({"  1,10.000-05.000,,START OF EVENT,", "", "  2,11.000-05.000,1.000,,180.0"});
    GETLEGD();
    const auto lines = ReportLines();
    // Two more than for a single point: the one leg adds a line to each table, the blank course
    // line adds none.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[15], " 1   10.000-05.000");
    EXPECT_EQ(rt::Left(lines[16], 35), " 2   11.000-05.000    1.000  1.0000");
    EXPECT_EQ(rt::Right(lines[16], 5), "    1");
}

TEST_F(LegDistances, MissingCourseFileIsReportedAndNoReportWritten) {
    GETLEGD();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text, "ERROR - Course File bad or missing.");
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(ui.started.empty());
    EXPECT_FALSE(rt::Exist(FILENAMES(33)));
}

TEST_F(LegDistances, WithoutAnEditorTheReportStaysWrittenAndOnlyTheEditorIsNamed) {
    WriteCourse({"  1,10.000-05.000,,START OF EVENT,", "  2,11.000-05.000,1.000,,180.0"});
    // Makes the recorded program start fail. The report must already be written and closed by
    // then, and ERRFLAG stays 0 because only the display failed.
    ui.startResult = false;
    GETLEGD();
    ASSERT_EQ(ui.shown.size(), 1u);
    // Finding the text at position 0 checks the first line only; the report's path must follow
    // somewhere in the box.
    EXPECT_EQ(ui.Last().text.rfind("ERROR - No text editor found\r\n", 0), 0u) << ui.Last().text;
    EXPECT_NE(ui.Last().text.find(FILENAMES(33)), std::string::npos);
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_FALSE(rt::IsOpen(33));
    EXPECT_TRUE(rt::Exist(FILENAMES(33)));
    EXPECT_GT(rt::FileLen(FILENAMES(33)), 0);
}

}  // namespace
}  // namespace velnor
