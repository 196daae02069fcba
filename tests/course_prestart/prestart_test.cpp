// Pre-start legs: reading the course and the run sheet into pre-start rows,
// approach points for the plot and the pre-start run-sheet rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/notation.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Spit;

// Backquotes part three lists with one value per stage: leg counts, leg lengths in NM and true
// approach headings. Stage 1 has 2 legs of 0.5 on 90. Stage 2 has the count -3, which means one
// leg of 3 x 0.25 = 0.75 on 180, spread over three rows.
const std::string kPreStart = " 2 -3`0.5 0.25`90 180";

// Two stages; the magnetic headings of their first legs are 78.7 and 200.
std::string Course(const std::string& psdata) {
    return CrLf({"GC-C-0 - Test Course",
                 "0.889400, 1.000000 1.000000 27S~153E 35 2.0, 11.00, 0 3 3  N N, 1 Y N N N N N,,,,,," + psdata,
                 "10.00,10:30:00.000",
                 "  1,11.600-08.300,  0.300,*START OF PRE-START                           ,",
                 "  2,12.400-08.950,       ,*START OF EVENT                               ,",
                 "  3,12.400-09.962,  0.900,*T/Pnt#03                                     , 78.700",
                 "  4,13.250-10.200,       ,*START OF STAGE/5                             ,",
                 "  5,14.190-09.557,  1.100,*T/Pnt#05                                     ,200.000",
                 "  6,12.250-08.700,  2.000,*FINISH                                       ,123.456"});
}

class PreStartTest : public test::ProgramFolderTest {
protected:
    // The variation of 11 ties the magnetic headings in the files to the true ones expected: 78.7
    // + 11 = 89.7 when reading, 90 - 11 = 79 when rows are written. Changing it here shifts the
    // expected headings throughout.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        NameActiveEvent("GC-C-0");
        MAGDEV = 11.0f;
    }
    // PRSTART takes its orders from PRSTPARM(0), so the text must be set first. The first
    // two-character field picks the work (0 reads, 1 makes plot points, 2 makes rows), the second
    // the column used in PSROWS and PSCOUNT: 0 for the course file, 2 for the run-sheet file, 1
    // and -1 for editor lines.
    void Run(const std::string& parm) {
        PRSTPARM(0) = parm;
        PRSTART();
    }
};

TEST_F(PreStartTest, CourseReadGivesStageStartsHeadingsAndData) {
    Spit(FILENAMES(6), Course(kPreStart));
    Run(" 0 0");
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(PRSTVALS(-1), -1);
    ASSERT_EQ(PSCOUNT(0), 2);
    EXPECT_EQ(PSROWS(-3, 0), kPreStart);
    // Headings are stored true: 78.7 + 11 and 200 + 11. A blank follows each value, the last one
    // too.
    EXPECT_EQ(PSROWS(0, 0), "89.700 211.000 ");
    EXPECT_EQ(PSROWS(1, 0), "2,12.400-08.950");
    EXPECT_EQ(PSROWS(2, 0), "4,13.250-10.200");
    // The line buffer holds the row with bars for commas and each run of blanks cut to one.
    EXPECT_EQ(LINES(3), " 3|12.400-09.962| 0.900|*T/Pnt#03 | 78.700");
}

TEST_F(PreStartTest, PreStartRowsForCountsLengthsAndHeadings) {
    Spit(FILENAMES(6), Course(kPreStart));
    // The read has to come first, because the row building below works from the counts, lengths
    // and headings it left in column 0.
    Run(" 0 0");
    Run(" 2 0");
    EXPECT_EQ(ERRFLAG, 0);
    // Two legs of 0.5 NM; then one leg of 0.75 NM shown in three rows. Headings
    // are the true approach headings less the variation.
    EXPECT_EQ(PSLINES(1, 0), ",,,.START OF PRE-START,\r\n-2,,0.500,*,79.0\r\n-1,,0.500,*,79.0");
    // The distance falls by 0.25 from row to row, from 0.750 to 0.250, and only the first row
    // carries the leg number and the heading, 180 - 11 = 169.
    EXPECT_EQ(PSLINES(2, 0), ",,,.START OF PRE-START,\r\n-1,,0.750,*,169.0\r\n,,0.500,*,\r\n,,0.250,*,");
    EXPECT_EQ(PSVALS(1, 1), 2);
    EXPECT_EQ(PSVALS(2, 1), -3);
    // Lengths are held as whole millionths of a mile and headings as whole thousandths of a
    // degree, so 0.5 becomes 500000 and 180 becomes 180000.
    EXPECT_EQ(PSVALS(1, 2), 500000);
    EXPECT_EQ(PSVALS(2, 3), 180000);
    EXPECT_EQ(PRSTVALS(-1), -1);
}

TEST_F(PreStartTest, ZeroCountGivesOnlyTheHeadingRowAndNoPreStartFlag) {
    Spit(FILENAMES(6), Course(" 0 1`0.5 0.5`350 10"));
    Run(" 0 0");
    Run(" 2 0");
    EXPECT_EQ(PSLINES(1, 0), ",,,.START OF PRE-START,\r\n");
    EXPECT_EQ(PSLINES(2, 0), ",,,.START OF PRE-START,\r\n-1,,0.500,*,359.0");  // 10 - 11 wraps
    // The flag is 0 although stage 2 does have a leg; here stage 1 has none.
    EXPECT_EQ(PRSTVALS(-1), 0);
    Run(" 1 0");
    // A count of 0 still yields two points, both at the start. The computed one pads its minutes
    // with a blank (8.950), while the start itself keeps the file's text (08.950).
    EXPECT_EQ(PSPOINTS(1, 0), "12.400- 8.950,12.400-08.950");
}

TEST_F(PreStartTest, ApproachPointsLieBackAlongTheApproachHeading) {
    Spit(FILENAMES(6), Course(" 2 1`1 0.5`180 90"));
    Run(" 0 0");
    Run(" 1 0");
    EXPECT_EQ(ERRFLAG, 0);
    // From the north: 2 and 1 minutes of latitude before the start.
    EXPECT_EQ(PSPOINTS(1, 0), "10.400- 8.950,11.400- 8.950,12.400-08.950");
    // From the west: half a mile of longitude scaled by the start's cosine.
    const double c = FNCOSLAT(13.25f);
    // The heading of 90 runs east, so the approach point has the smaller longitude. Dividing by
    // the cosine turns half a mile into minutes of longitude, which are shorter than a mile away
    // from the equator.
    EXPECT_EQ(PSPOINTS(2, 0), "13.250-" + FMTNUM(10.2 - 0.5 / c, 3, 6) + ",13.250-10.200");
    Run(" 1 0");  // points accumulate until the plot takes them
    EXPECT_EQ(PSPOINTS(1, 0), "10.400- 8.950,11.400- 8.950,12.400-08.950" "10.400- 8.950,11.400- 8.950,12.400-08.950");
}

const std::string kRunSheet = CrLf({"GC-C-0 - Test Course",
                                    "0.889400, 1.000000 1.000000 27S~153E 35 2.0, 11.00, 0 3 3  N N, 2 Y N N N N N,,,,,,",
                                    "10.00,10:30:00.000",
                                    ",,,.START OF PRE-START,",
                                    " -2,11.000-07.000,  0.500,*,  79.0",
                                    " -1,11.000-07.500,  0.500,*,  79.0",
                                    "  1,12.400-08.950,  0.000,*START OF EVENT,",
                                    "  2,12.400-09.962,  0.900,*T/Pnt#03,  78.7",
                                    ",,,.START OF PRE-START,",
                                    " -1,,  0.750,*, 169.0",
                                    ",,  0.500,*,   .",
                                    ",,  0.250,*,",
                                    "  3,13.250-10.200,,*START OF STAGE/5,",
                                    "  4,14.190-09.557,  1.100,*T/Pnt#05, 200.0"});

TEST_F(PreStartTest, RunSheetReadSumsEachStagesPreStartDistance) {
    Spit(FILENAMES(6), Course(kPreStart));
    Spit(FILENAMES(7), kRunSheet);
    struct Case {
        int mode;           // DINPMODE before the read (0: taken from the run sheet)
        std::string data;   // pre-start data made of the run sheet
    };
    // Stage 2 shows the difference between the modes: 0.75 from its numbered row alone, or 0.75 +
    // 0.5 + 0.25 = 1.5 when each row counts. Stage 1 gives 0.5 + 0.5 = 1 either way, as both its
    // rows are numbered. Headings are 79 + 11 and 169 + 11.
    const Case cases[] = {{0, "-1`1 0.75 `90 180 "},   // progressive: first row of each leg
                          {2, "-1`1 0.75 `90 180 "},
                          {1, "-1`1 1.5 `90 180 "}};  // actual lengths: every row
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        DINPMODE = c.mode;
        BLDPRST();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(DINPMODE, c.mode == 0 ? 2 : c.mode);
        ASSERT_EQ(PSCOUNT(2), 2);
        EXPECT_EQ(PSROWS(-3, 2), c.data);
        EXPECT_EQ(PSROWS(0, 2), "90.000 180.000 ");
        // The start rows carry the course's numbers 2 and 4, although the sheet numbers the same
        // rows 1 and 3.
        EXPECT_EQ(PSROWS(1, 2), PSROWS(1, 0));
        EXPECT_EQ(PSROWS(2, 2), "4,13.250-10.200");
    }
}

// The -1 in the third parameter field marks rows without a position, so the distance is the second
// field instead of the third. Stage 2 sums 0.4 + 0.4 = 0.8 with heading 100 + 11 = 111; stage 1
// gets 0 + 11 = 11.
TEST_F(PreStartTest, EditorRowsFromLinesHaveNoPositionField) {
    DINPMODE = 2;
    const char* rows[] = {" 1|0.000|*START OF EVENT|", " 2|0.900|*T/Pnt|", "|||.START OF PRE-START|",
                          "-2|0.400|*|100.0", "-1|0.400|*|100.0", " 3||*START OF STAGE|", " 4|1.0|*|"};
    // Rows start at index 1; index 0 holds their number as text and must agree with them.
    for (int i = 1; i <= 7; ++i) LINES(i) = rows[i - 1];
    LINES(0) = " 7";
    Run(" 0 1-1");
    EXPECT_EQ(PRSTVALS(3), -1);
    ASSERT_EQ(PSCOUNT(1), 2);
    // Stage 1 has no pre-start rows: distance 0 and magnetic heading 0.
    EXPECT_EQ(PSROWS(-3, 1), "-1`0 0.8 `11 111 ");
}

// With column -1 the rows come from LINES and the pre-start data from PSDATA, so both must be
// filled before the run.
TEST_F(PreStartTest, EditorCourseRowsTakeTheEventsPreStartData) {
    PSDATA = kPreStart;
    LINES(1) = " 1|12.400-08.950| |*START OF EVENT |";
    LINES(2) = " 2|12.400-09.962| 0.900|*T/Pnt#02 | 100.000";
    LINES(3) = " 3|12.400-10.962| 0.900|*FINISH | 90.000";
    LINES(0) = " 3";
    Run(" 0-1-1");
    ASSERT_EQ(PSCOUNT(-1), 1);
    EXPECT_EQ(PSROWS(-3, -1), kPreStart);
    EXPECT_EQ(PSROWS(0, -1), "111.000 ");
    EXPECT_EQ(PSROWS(1, -1), "1,12.400-08.950");
    EXPECT_EQ(PRSTVALS(-1), 0);  // no file was opened

    // A stage start with no row after it has no first leg to take a heading from, so the stage
    // count grows to 2 while the heading list keeps one value.
    LINES(4) = " 4|12.400-11.962| |*START OF STAGE |";  // a last line that starts a stage
    LINES(0) = " 4";
    Run(" 0-1-1");
    EXPECT_EQ(PSCOUNT(-1), 2);
    EXPECT_EQ(PSROWS(0, -1), "111.000 ");  // one heading fewer than stages
}

TEST_F(PreStartTest, EmptyReadsKeepCourseStateAndEmptyTheRunSheetRow) {
    Spit(FILENAMES(6), Course(kPreStart));
    Run(" 0 0");
    // Three header lines and no rows: the empty field 11 replaces the stored data, but the count
    // and headings of the earlier read stay.
    Spit(FILENAMES(6), CrLf({"t", "0,0,0,0,0,,,,,,", "x"}));
    Run(" 0 0");
    EXPECT_EQ(PSCOUNT(0), 2);
    EXPECT_EQ(PSROWS(0, 0), "89.700 211.000 ");
    EXPECT_EQ(PSROWS(-3, 0), "");

    // The 5 makes the reset visible. A missing run sheet, unlike an empty course, clears the count
    // and leaves -1 with two empty lists.
    PSCOUNT(2) = 5;
    Run(" 0 2");  // no run-sheet file
    EXPECT_EQ(PRSTVALS(-1), 0);
    EXPECT_EQ(PSCOUNT(2), 0);
    EXPECT_EQ(PSROWS(-3, 2), "-1``");
}

TEST_F(PreStartTest, ParameterTextsDecodeInTwoCharacterFields) {
    struct Case {
        std::string parm;
        int v1, v2, v3, v4;
    };
    // Fields are cut by place, not at blanks: " 1 2 0-1" splits into " 1", " 2", " 0" and "-1".
    // Fields past the end of the text read as 0.
    const Case cases[] = {{" 0 0", 0, 0, 0, 0},  {"0 2", 0, 2, 0, 0},    {" 0 2-1", 0, 2, -1, 0},
                          {" 1-1", 1, -1, 0, 0}, {" 1 2 0-1", 1, 2, 0, -1}, {" 9 0", 9, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parm);
        Run(c.parm);
        EXPECT_EQ(PRSTVALS(1), c.v1);
        EXPECT_EQ(PRSTVALS(2), c.v2);
        EXPECT_EQ(PRSTVALS(3), c.v3);
        EXPECT_EQ(PRSTVALS(4), c.v4);
    }
    EXPECT_TRUE(ui.shown.empty());
}

// Eight stage starts are one more than the limit of 7. The same text serves as course and run
// sheet, so both readers meet it, and each failure must leave both files closed.
TEST_F(PreStartTest, TooManyStagesOrABadRowIsAClearError) {
    std::string course = CrLf({"t", "0,0,0,0,0,,,,,,", "x"});
    for (int i = 1; i <= 8; ++i)
        course += "  " + std::to_string(i) + ",12.000-09.000,  0.100,*START OF STAGE,  10.000\r\n";
    Spit(FILENAMES(6), course);
    Spit(FILENAMES(7), course);
    for (const std::string parm : {" 0 0", " 0 2", " 0 3"}) {
        SCOPED_TRACE(parm);
        ui.shown.clear();
        ERRFLAG = 0;
        Run(parm);
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Pre-Start Legs\r\n", 0), 0u);
        EXPECT_FALSE(rt::IsOpen(FILENUMS(6)));
        EXPECT_FALSE(rt::IsOpen(FILENUMS(7)));
        if (parm != " 0 3") {
            EXPECT_NE(ui.shown[0].text.find("More than 7 stages"), std::string::npos);
        }
    }
    ui.shown.clear();
    BLDPRST();  // one report: the run sheet is not read after the course failed
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ERRFLAG, -1);
}

TEST_F(PreStartTest, MoreRowsThanTheLineBufferHoldsIsAClearError) {
    std::string sheet = CrLf({"t", "0,0,0,0, 1 Y N N N N N,,,,,,", "x"});
    for (int i = 1; i <= 641; ++i) sheet += "  1,12.000-09.000,  0.100,*,  10.0\r\n";
    Spit(FILENAMES(7), sheet);
    Run(" 0 2");
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Pre-Start Legs", 0), 0u);
    EXPECT_FALSE(rt::IsOpen(FILENUMS(7)));

    // Only the count is raised; it must be refused before any row is fetched by it. The box from
    // the first half is still listed, hence 2.
    LINES(0) = " 641";  // the editor's count past the buffer
    Run(" 0 1-1");
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ERRFLAG, -1);
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// Pre-start data that would overflow or run for ever is reported where it is
// read, naming the course file and its line, and leaves the row unread.
TEST_F(PreStartTest, PreStartDataBeyondTheLimitsIsReportedWhereRead) {
    // Each case breaks one limit. The lowest 32-bit integer has no positive counterpart, so
    // negating it would overflow, and 1e309 is past the range of a double, so the report quotes it
    // as written.
    struct Case {
        std::string data, reason;
    } cases[] = {
        {"-2147483648`0.25`90", "a count of -2147483648 is outside -99 to 99"},
        {"1000000000`0.25`90", "a count of 1000000000 is outside -99 to 99"},
        {"2`2500`90", "a length of 2500 is outside 0 to 99 NM"},
        {"2`1e309`90", "a length of 1e309 is beyond any number the program holds"},
        {"2`0.5`400", "an approach heading of 400 is outside -360 to 360 degrees"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Spit(FILENAMES(6), Course(c.data));
        ui.Reset();
        // This marker shows that a refused field is not stored, not even in part.
        PSROWS(-3, 0) = "kept";
        Run(" 0 0");
        EXPECT_EQ(ERRFLAG, -1);
        EXPECT_EQ(PSROWS(-3, 0), "kept");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "ERROR - Pre-Start Legs" + CRLF + FILENAMES(6) +
                                        " line 2, field 11 (pre-start data):" + CRLF + c.reason + ".");
    }
}

TEST(PreStartData, LimitsOfTheLists) {
    EXPECT_EQ(PSDATACHK(" 2 -3`0.5 0.25`90 180"), "");
    // The limits themselves are allowed. Counts and headings may be negative, but a length may
    // not, as the -0.5 below shows.
    EXPECT_EQ(PSDATACHK("99 -99`99`-360 360"), "");
    EXPECT_EQ(PSDATACHK(""), "");
    // Zero repeats the previous stage's value, so it is never out of range; a comment is cut.
    EXPECT_EQ(PSDATACHK("0`0`0 ' 5000"), "");
    EXPECT_EQ(PSDATACHK("1`-0.5`90"), "a length of -0.5 is outside 0 to 99 NM");
    std::string many;
    // With no backquote in the text, all 65 values fall in the first list, one over its limit of
    // 64.
    for (int i = 0; i < 65; ++i) many += "1 ";
    EXPECT_EQ(PSDATACHK(many), "more than 64 values in the count list");
}

}  // namespace
}  // namespace velnor
