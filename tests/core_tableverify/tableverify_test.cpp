/*
 * Runs the table verification, single record, transit summary and event note routines against
 * small tables written into a program folder, then compares files, message boxes and flags with
 * exact expected text. Input goes in through program-wide state such as FIELDS, WPTABLE, TBLCNT
 * and TXOPEN; results come back through the tables, the work files under VeTmp, LINES, ERRFLAG and
 * OKFLAG. Answers to questions are queued in ui.answers before the call, because a call runs
 * through its whole dialogue before returning. A recording form takes the text window's place, so
 * a modal report returns at once.
 */
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "rt/form.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/textwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

using test::Lines;

// Stands in for the text window: records what it was handed and the file it would show.
class RecordingTextWindow : public rt::Form {
public:
    // Everything is copied at the moment of showing, so the tests see what the window was given
    // whatever happens to the globals and the file afterwards.
    void ShowModal() override {
        ++shown;
        slot = TXSLOT;
        mode = TXWMODE;
        text = TXTEXT;
        title = TXTITLE;
        // The slot arrives negated: TXSLOT of -31 means the report is the file named by
        // FILENAMES(31).
        file = Slurp(FILENAMES(-TXSLOT));
    }
    // The strings start as "x" so that a test expecting empty text and title fails unless
    // ShowModal really copied empty values.
    int shown = 0, slot = 0, mode = 0;
    std::string text = "x", title = "x", file;
};

// The twelve fixed lines before the first reported record. Tests append three lines for each
// reported record: the line as found, the line as rewritten, and a blank. Both the VELNOS.TBL and
// the VELNOU.TBL tests expect this same text.
const std::vector<std::string> kHeading = {
    "VELNOS.TBL - Lat/Long Difference Calculations and/or Formating Anomalies.",
    "The recently changed Table file has been searched for re-calcs and/or anomalies.",
    "The following have been found in the lines listed, where the 2nd line in each",
    "pair will be used if later saved when prompted.",
    "",
    "Alterations may be trivial such as standardising the format.  Note that the",
    "waypoint data must contain seven (7) and seven only commas (not shown below).",
    "It may be prudent NOT to save changes when prompted and to re-edit and fix.",
    "",
    "On closing this Window the option to save the changes will be prompted.",
    std::string(78, '-'),
    "",
};

// Puts the recording window into form slot 2 for the length of one test. The slot holds a plain
// pointer to a member of this fixture, so it must not outlive the fixture.
class TableVerify : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        EVCODE = "RC-A-0";
        FORMTBL(2) = &window;
    }
    void TearDown() override {
        // Cleared while the window still exists, before the base class takes its own setup down.
        FORMTBL(2) = nullptr;
        ProgramFolderTest::TearDown();
    }
    RecordingTextWindow window;
};

// ---------------------------------------------------------------- verification

TEST_F(TableVerify, SystemFixtureReportsTheHandTypedRecordOnly) {
    CopyFixture("tables/VELNOS.TBL", "VELNOS.TBL");
    CopyFixture("tables/VELNOU.TBL", "VELNOU.TBL");
    const std::string before = Slurp(Path("VELNOS.TBL"));
    const std::string oldLine = "0165 Bcn/ D,Disused beacon,15.250,10.900,15.252,10.897,,";
    // The blank after the slash goes and the offsets are filled in as first position minus second.
    // They fit a difference times 1852, rounded: 15.250 - 15.252 = -0.002 gives -3.7, so -4;
    // 10.900 - 10.897 = 0.003 gives 5.6, so 6; the length of the two together is 6.7, so 7.
    const std::string newLine =
        "0165 Bcn/D          , Disused beacon                    , 15.250, 10.900, 15.252, 10.897,  ,  -4   6   7";
    ui.answers = {rt::vbYes};
    // A first argument of 0 verifies a whole table; the second picks VELNOS.TBL (1) or VELNOU.TBL
    // (2).
    VERTBL(0, 1, -1, 0);

    ASSERT_EQ(window.shown, 1);
    EXPECT_EQ(window.slot, -31);
    EXPECT_EQ(window.mode, 2);
    EXPECT_EQ(window.text, "");
    EXPECT_EQ(window.title, "");
    std::vector<std::string> report = kHeading;
    report.insert(report.end(), {oldLine, newLine, ""});
    EXPECT_EQ(Lines(window.file), report);

    // Only the question: no duplicates in the fixture tables.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Save alterations to the Table File ?");
    // 52 is a Yes/No box (4) with the exclamation icon (48).
    EXPECT_EQ(ui.shown[0].style, 52);
    EXPECT_EQ(ui.beeps, 1);
    // Every record goes back in the standard layout: 0170 loses the blanks of
    // its empty offsets field, though unchanged when trimmed and so not reported.
    std::string expected = before;
    // The expected table is the fixture with two edits. If the fixture loses either searched text,
    // find returns npos and replace throws, so the test fails rather than passing unnoticed.
    expected.replace(expected.find(oldLine), oldLine.size(), newLine);
    const std::string padded = "  ,            \r\n";
    expected.replace(expected.find(padded), padded.size(), "  ,\r\n");
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), expected);
    EXPECT_EQ(ERRFLAG, 0);
}

TEST_F(TableVerify, DecliningTheSaveLeavesTheTable) {
    CopyFixture("tables/VELNOS.TBL", "VELNOS.TBL");
    const std::string before = Slurp(Path("VELNOS.TBL"));
    ui.answers = {rt::vbNo};
    VERTBL(0, 1, 0, 0);
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), before);
    // The work file already differs from the table when the question is answered, so declining
    // needs no undoing: the table simply keeps its old contents.
    EXPECT_NE(Slurp(Path("VeTmp/TEMP0$$$.$$$")), before);  // the work file stays
}

TEST_F(TableVerify, RecordsInTheStandardLayout) {
    // One table line, the record it must become, and whether the pair belongs in the report. A
    // pair is reported when the two differ after trimming, so a line can be rewritten without
    // being listed.
    struct Case {
        const char* what;
        std::string line;
        std::string record;  // as written to the table
        bool reported;
    };
    // Serves as the expected result for wrong offsets and as input that must pass through
    // unreported, which shows that verifying an already verified record changes nothing.
    const std::string std0101 =
        "0101 Fairway        , Fairway beacon #FW                , 12.402,  8.947, 12.400,  8.950,  ,   4  -6   7";
    // Order matters, since results are matched by index and the length checks below use entries 0
    // and 2. In the first case 28.133 - 28.123 = 0.010, times 1852 is 18.5, hence 19; swapping the
    // two positions in the second case turns it into -19. Positions keep the decimals they were
    // typed with and are padded on the left to seven characters.
    const std::vector<Case> cases = {
        {"blank after a mark goes, offsets 19 0 19, one decimal kept", "1234 Bcn/ A,Fairway,28.133,12.5,28.123,12.5,x",
         "1234 Bcn/A          , Fairway                           , 28.133,   12.5, 28.123,   12.5,x ,  19   0  19", true},
        {"GPS south of chart: negative offset", "1235 \\ B2,Other,28.123,12.5,28.133,12.5, 1,",
         "1235 \\B2            , Other                             , 28.123,   12.5, 28.133,   12.5, 1, -19   0  19", true},
        {"no GPS position: no offsets", "1236 Chart,Only,,,14.9,11.6,,   0   0   0",
         "1236 Chart          , Only                              ,       ,       ,   14.9,   11.6,  ,", true},
        {"zero and negative positions are blanks, no offsets", "1237 Neg,Z,0,-1.5,14.900,11.600,X,",
         "1237 Neg            , Z                                 ,       ,       , 14.900, 11.600,X ,", true},
        {"wrong offsets are recomputed", "0101 Fairway        , Fairway beacon #FW                , 12.402,  8.947, 12.400,  8.950,  ,   9   9   9",
         std0101, true},
        {"standard layout with its offsets is not reported", std0101, std0101, false},
        {"outer blanks are not reported, but go", "  " + std0101 + "   ", std0101, false},
        {"a comment with fewer than five commas is copied", "' note, with, some, commas", "' note, with, some, commas", false},
        {"five commas make a record, whatever it begins with", "' a,b,1,2,1,2",
         "' a                 , b                                 ,      1,      2,      1,      2,  ,   0   0   0", true},
        {"a trailing apostrophe comment is dropped", "1238 C,D,1.5,2.5,1.5,2.5,x ,  'checked",
         "1238 C              , D                                 ,    1.5,    2.5,    1.5,    2.5,x ,   0   0   0", true},
        {"blank lines are copied", "", "", false},
    };
    std::string table;
    for (const auto& c : cases) table += c.line + "\r\n";
    Spit(Path("VELNOU.TBL"), table);
    ui.answers = {rt::vbYes};
    VERTBL(0, 2, 0, 0);

    const auto written = Lines(Slurp(Path("VELNOU.TBL")));
    // Stops the test here on a wrong line count, because the loop indexes written by case number.
    ASSERT_EQ(written.size(), cases.size());
    std::vector<std::string> report = kHeading;
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(written[i], cases[i].record) << cases[i].what;
        if (cases[i].reported) report.insert(report.end(), {cases[i].line, cases[i].record, ""});
    }
    EXPECT_EQ(Lines(window.file), report);
    // 20 for the designation, 35 for the description, four positions of 7, 2 for the mark and
    // three offsets of 4 make 95, and nine separators would not fit: the offsets share one field,
    // so seven commas bring it to 104 with the description's leading blank counted in its 35.
    EXPECT_EQ(rt::Len(written[0]), 104);
    // Without offsets the record ends at its last comma, 12 characters shorter.
    EXPECT_EQ(rt::Len(written[2]), 92);
}

TEST_F(TableVerify, CleanTableSaysSoWhenAsked) {
    const std::string line =
        "0101 Fairway        , Fairway beacon #FW                , 12.402,  8.947, 12.400,  8.950,  ,   4  -6   7";
    Spit(Path("VELNOS.TBL"), CrLf({"' system", line}));
    // A table holding just a comment has no record to correct, so it counts as having no
    // anomalies.
    Spit(Path("VELNOU.TBL"), CrLf({"' user"}));
    VERTBL(0, 2, -1, 0);
    EXPECT_EQ(window.shown, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "No anomalies found or alterations\r\nrequired for Table file  VELNOU.tbl");
    EXPECT_EQ(ui.shown[0].style, 32);
    EXPECT_EQ(ui.beeps, 1);

    // Quietly: nothing at all.
    ui.Reset();
    // With 0 as third argument a table without anomalies produces no message, where -1 above
    // confirmed the result in a box.
    VERTBL(0, 1, 0, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TableVerify, DuplicateEntryNumbers) {
    // Equal positions give zero offsets, but the fields are not padded to the standard widths, so
    // these records also raise the save question; the duplicate warning is therefore the second
    // box.
    const auto rec = [](const std::string& desig) { return desig + ", d, 1.000, 2.000, 1.000, 2.000,  ,   0   0   0"; };
    Spit(Path("VELNOS.TBL"), CrLf({rec("0050 Low"), rec("0050 Low again"), rec("0101 A"), rec("0101 B"),
                                   rec("0130 Lead"), rec("0140 One")}));
    // 8001 stands on both sides of an event line and still counts as a duplicate within the table.
    Spit(Path("VELNOU.TBL"), CrLf({rec("0130 Also"), rec("8001 X"), "<MATCH EVENT ON>", rec("8001 other event")}));
    VERTBL(0, 1, -1, 0);
    ASSERT_EQ(ui.shown.size(), 2u);
    // Entries are compared by number, so 0050 is listed as 50. 0130 occurs once in each table and
    // so appears under the heading for both, although the call names VELNOS.TBL alone.
    EXPECT_EQ(ui.shown[1].text,
              "*** WARNING ***\r\nMore than one entry found for the following:-\r\n\r\n"
              "Within VELNOS.tbl\r\n"
              "      50(2)  101(2) \r\n"
              "Within VELNOU.tbl\r\n"
              "    8001(2) \r\n"
              "Across  VELNOS.tbl   VELNOU.tbl   \r\n"
              "     130(2) \r\n");
    EXPECT_EQ(ui.shown[1].style, 32);
    EXPECT_EQ(ui.beeps, 2);
}

TEST_F(TableVerify, NothingWhileTheTextWindowIsOpen) {
    Spit(Path("VELNOU.TBL"), CrLf({"1234 Bcn/ A,Fairway,28.133,12.5,28.123,12.5,x"}));
    TXOPEN = -1;
    VERTBL(0, 2, -1, 0);
    // Gives the line buffer call a record to add, so an empty LINES(0) shows that it was refused.
    FIELDS(1) = "8001";
    VERTBL(4, 2, 0, 0);
    EXPECT_EQ(window.shown, 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(LINES(0), "");
    EXPECT_EQ(Slurp(Path("VeTmp/TEMP1$$$.$$$")), "");
}

TEST_F(TableVerify, MissingTableIsReportedThroughTheTrap) {
    VERTBL(0, 2, -1, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    // The box names the missing table.
    EXPECT_EQ(rt::Left(ui.shown[0].text, 49 + Path("VELNOU.TBL").size()),
              "ERROR - Setting Beacon Offsets - Check Data\r\n" + Path("VELNOU.TBL") + "\r\n\r\n");
    EXPECT_NE(ui.shown[0].text.find("File not found - ( 53)"), std::string::npos);
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ERRFLAG, -1);
}

TEST_F(TableVerify, RecheckAfterAnEdit) {
    Spit(Path("VELNOS.TBL"), CrLf({"1234 Bcn/ A,Fairway,28.133,12.5,28.123,12.5,x"}));
    // The table already holds a record that would be reported, so silence here comes from the
    // unset mark alone.
    REVERTBL();  // not marked: nothing
    EXPECT_EQ(window.shown, 0);
    TBLDIRTY = -1;
    ui.answers = {rt::vbNo};
    REVERTBL();
    EXPECT_EQ(window.shown, 1);
    // The mark is cleared even though the answer was No, so the same edit is not asked about
    // twice.
    EXPECT_EQ(TBLDIRTY, 0);
    ASSERT_EQ(ui.shown.size(), 1u);  // the question only: no duplicate check
}

// ---------------------------------------------------------------- single records

TEST_F(TableVerify, PlotWaypointAppendedToTheUserTable) {
    Spit(Path("VELNOU.TBL"), CrLf({"8001 Club Mark, x"}));
    // TBLCNT selects the WPTABLE row to save. Column 4 holds the mark, between the two positions,
    // while the written record puts it after both.
    TBLCNT = 3;
    WPTABLE(3, 0) = "8002 ^";
    WPTABLE(3, 1) = "Added for RC-A-0";
    WPTABLE(3, 2) = "12.4";
    WPTABLE(3, 3) = "8.95";
    WPTABLE(3, 4) = "  ";
    WPTABLE(3, 5) = "12.401";
    WPTABLE(3, 6) = "8.951";
    struct Case {
        int decimals;
        std::string positions;
    };
    const std::vector<Case> cases = {
        {0, " 12.400,  8.950, 12.401,  8.951"},  // the T/Pnt decimals
        {4, "12.4000, 8.9500,12.4010, 8.9510"},
    };
    std::string expected = CrLf({"8001 Club Mark, x"});
    for (const auto& c : cases) {
        VERTBL(3, 2, 0, c.decimals);
        // The positions differ by 0.001, yet the offsets are written as zeros: this call formats
        // the record without computing them. Each call appends another record, and the unformatted
        // 8001 line stays as it was.
        expected += "8002 ^              , Added for RC-A-0                  ," + c.positions + ",  ,   0   0   0\r\n";
    }
    EXPECT_EQ(Slurp(Path("VELNOU.TBL")), expected);
    EXPECT_TRUE(ui.shown.empty());
}

// The merge reads nothing past the "*" line: records saved later go before it.
TEST_F(TableVerify, PlotWaypointGoesBeforeTheEndLine) {
    // The end line is recognised with blanks around the asterisk, and the blank line before it
    // stays where it is.
    const std::string head = CrLf({"8001 Club Mark, x", ""}), tail = CrLf({" * ", "9900 After End, x"});
    Spit(Path("VELNOU.TBL"), head + tail);
    TBLCNT = 1;
    WPTABLE(1, 0) = "8002 ^";
    WPTABLE(1, 1) = "Added";
    WPTABLE(1, 4) = "  ";
    const std::string record =
        "8002 ^              , Added                             ,       ,       ,       ,       ,  ,   0   0   0\r\n";
    VERTBL(3, 2, 0, 0);
    VERTBL(3, 2, 0, 0);
    // The second record lands after the first, directly before the end line, so saving order is
    // kept. Position columns left unset become blanks.
    EXPECT_EQ(Slurp(Path("VELNOU.TBL")), head + record + record + tail);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TableVerify, CheckPointRecordAddedToTheLineBuffer) {
    // LINES(0) holds the number of lines in use, as text; the new record goes into the next
    // element and the count is raised to match.
    LINES(0) = "2";
    const std::vector<std::string> f = {"8101^", "RC-A-0 CP 1 Leg  9", "12.9750", "10.4500", "12.9750", "10.4500", "x"};
    // FIELDS counts from 1 and the vector from 0. Here the mark is the seventh field, after both
    // positions.
    for (int i = 1; i <= 7; ++i) FIELDS(i) = f[static_cast<size_t>(i - 1)];
    VERTBL(4, 2, 0, 0);
    EXPECT_EQ(LINES(0), "3");
    EXPECT_EQ(LINES(3),
              "8101^               , RC-A-0 CP 1 Leg  9                ,12.9750,10.4500,12.9750,10.4500,x ,   0   0   0");
    // The same record as the fixture user table holds.
    EXPECT_NE(Slurp(test::Fixture("tables/VELNOU.TBL")).find(LINES(3)), std::string::npos);
}

// ---------------------------------------------------------------- transit summary

TEST_F(TableVerify, TransitSummaryOfOneDesignation) {
    // In 1240 the text from the asterisk on is dropped, leaving a last slash with no letter after
    // it, which causes the warning. 1250 has no marks and appears in neither listing.
    Spit(Path("VELNOS.TBL"), CrLf({"1234 Bcn/A\\B2, Beacon, 1, 2, 1, 2,  ,", "1240 Bcn/a/*x, Other, 1, 2, 1, 2,  ,",
                                   "1250 Plain, No marks, 1, 2, 1, 2,  ,"}));
    TRANSUM();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "**** WARNING\r\nTrailing unnecessary / or \\ found in:-\r\n\r\n1240 Bcn/a/\r\n");
    EXPECT_EQ(ui.shown[0].style, 32);
    EXPECT_EQ(ui.beeps, 0);

    const auto sum = Lines(Slurp(Path("VeTmp/TEMP0$$$.$$$")));
    // One column for each letter, A to Z and then a to z, so index 26 is the lower case a.
    std::string used(52, ' '), fwd(52, ' '), back(52, ' ');
    used[0] = used[1] = used[26] = '=';
    fwd[0] = fwd[26] = '1';
    back[1] = '1';
    // Seven lines up to the A-Z heading, two lines for each of 52 letters, then the closing list.
    // Checked first because the fixed indexes below depend on it.
    ASSERT_GE(sum.size(), 7u + 104u + 3u);
    EXPECT_EQ(sum[0], "Summary");
    EXPECT_EQ(sum[1], "     ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(sum[2], "     " + used);
    EXPECT_EQ(sum[3], " /   " + fwd);
    EXPECT_EQ(sum[4], " \\   " + back);
    EXPECT_EQ(sum[5], "");
    EXPECT_EQ(sum[6], "In A-Z Order");
    EXPECT_EQ(sum[7], " A    1234");
    EXPECT_EQ(sum[8], "        /2");  // the number carries leftwards
    EXPECT_EQ(sum[9], " B    1234");
    EXPECT_EQ(sum[10], "        \\2");
    EXPECT_EQ(sum[11], " C ");
    EXPECT_EQ(sum[12], "   ");
    EXPECT_EQ(sum[7 + 2 * 26], " a    1240");
    EXPECT_EQ(sum[8 + 2 * 26], "         /");
    const std::vector<std::string> tail(sum.end() - 4, sum.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "In Waypoint Order",
                                               "   1   1234 Beacon                         /A2      \\B2",
                                               "   2   1240 Other                           /a"}));

    const auto detail = Lines(Slurp(Path("VeTmp/TEMP1$$$.$$$")));
    // Each letter closes with a blank line whether or not it is used, giving 52, plus one line for
    // each of the three marks found.
    ASSERT_EQ(detail.size(), 52u + 3u);
    EXPECT_EQ(detail[0], " /A2          1234 Beacon                   ");
    EXPECT_EQ(detail[1], "");
    EXPECT_EQ(detail[2], " \\B2          1234 Beacon                   ");
    EXPECT_EQ(detail[3], "");
    EXPECT_EQ(detail[4], "");
}

TEST_F(TableVerify, TransitCountsBeyondNineShowAPlus) {
    std::string table;
    // Ten records share /Z. The summary has one character for each letter, so a count of ten
    // becomes a plus sign, at index 25 for Z.
    for (int n = 1; n <= 10; ++n) table += std::to_string(1300 + n) + "/Z, Lead, 1, 2, 1, 2,  ,\r\n";
    table += "1400 Mark/ 5, Mark followed by no letter, 1, 2, 1, 2,  ,\r\n";
    Spit(Path("VELNOS.TBL"), table);
    TRANSUM();
    const auto sum = Lines(Slurp(Path("VeTmp/TEMP0$$$.$$$")));
    ASSERT_GE(sum.size(), 5u);
    EXPECT_EQ(sum[2], "     " + std::string(25, ' ') + "=" + std::string(26, ' '));
    EXPECT_EQ(sum[3], " /   " + std::string(25, ' ') + "+" + std::string(26, ' '));
    EXPECT_EQ(sum.back().substr(0, 11), "  10   1310");  // 1400 has no letter and is left out
}

TEST_F(TableVerify, TransitSummaryOfTheFixtureTables) {
    CopyFixture("tables/VELNOS.TBL", "VELNOS.TBL");
    CopyFixture("tables/VELNOU.TBL", "VELNOU.TBL");
    TRANSUM();
    EXPECT_TRUE(ui.shown.empty());
    const auto sum = Lines(Slurp(Path("VeTmp/TEMP0$$$.$$$")));
    ASSERT_GE(sum.size(), 5u);
    EXPECT_EQ(sum[2], "     ==" + std::string(50, ' '));
    EXPECT_EQ(sum[3], " /   21" + std::string(50, ' '));
    EXPECT_EQ(sum[4], " \\    1" + std::string(50, ' '));
    EXPECT_EQ(sum[7], " A    0130   0131");
    // The text after the letter may be more than a whole number: 0.2-2 is kept whole and ends
    // under its waypoint number.
    EXPECT_EQ(sum[8], "    /0.2-2      /");
    // The text must not exceed 25 characters, or the unsigned subtraction wraps and the string
    // constructor throws.
    const auto pad = [](std::string d) { return d + std::string(25 - d.size(), ' '); };
    const std::vector<std::string> tail(sum.end() - 6, sum.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "",
                        "In Waypoint Order",
                        "   1   0130 " + pad("Front lead - Kestrel Is") + "  /A0.2-2",
                        "   2   0131 " + pad("Rear lead - Kestrel Hill") + "       /A",
                        "   3   0160 " + pad("Church spire") + "       \\B",
                        "   4   0161 " + pad("Water tower") + "  /B0.3-3",
                    }));
}

// ---------------------------------------------------------------- notes

TEST_F(TableVerify, NewEventNote) {
    // The first and third fields bring their own line breaks; the note does not add any at those
    // two joins.
    FIELDS2(1) = "Lead-in" + CRLF;
    FIELDS2(2) = "RC-A-a";
    FIELDS2(3) = CRLF + "Exit & Apply now (Y/N) ?";
    ui.answers = {rt::vbNo};
    WPNTNOTE(36);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Lead-in\r\n*** IMPORTANT\r\nThe Event Code for the NEW W'Pnt added Instr'ns is or will be:-\r\n"
              "  RC-A-a\r\nTo later make the NEW Event ACTIVE, close & use [SelEvent].\r\n"
              "Note:- Remove unwanted Events using [SelEvent]{Delete}\r\nExit & Apply now (Y/N) ?");
    // The argument is used as the box style: 36 is Yes/No (4) with the question icon (32).
    EXPECT_EQ(ui.shown[0].style, 36);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(OKFLAG(0), 0);
}

TEST_F(TableVerify, OriginalEventCheck) {
    struct Case {
        std::string code;
        int newEvent;
        int answer;
        std::string scratch;  // "" when nothing is asked and the code is original
        int ok;
        bool asked;
    };
    const std::string notOrig = "*** WARNING\r\nActive Event RC-Ar0 appears not to be original ?\r\n"
                                "This Event may already have extra T/Pnts or W`Pnts ??\r\n\r\n";
    // For a code judged not original, NEWEVFLAG decides what happens. At 0 no box appears and the
    // warning is left in SCRATCH1 with OKFLAG(0) at -1; at -1 the user is asked, SCRATCH1 receives
    // the answer as text (6 for Yes, 7 for No) and OKFLAG(0) follows it.
    const std::vector<Case> cases = {
        {"GC-C-0", -1, rt::vbNo, "", -1, false},
        {"GC-C-0", 0, rt::vbNo, "", -1, false},
        {"RC-Ar0", 0, rt::vbNo, notOrig, -1, false},
        {"RC-Ar0", -1, rt::vbNo, "7", 0, true},
        {"RC-Ar0", -1, rt::vbYes, "6", -1, true},
    };
    for (const auto& c : cases) {
        ui.Reset();
        ui.answers = {c.answer};
        NEWEVFLAG = c.newEvent;
        // A value that no case expects, so the check below proves that the call set the flag.
        OKFLAG(0) = 5;
        CHKORIG(c.code);
        EXPECT_EQ(NEWEVFLAG, 0);
        EXPECT_EQ(OKFLAG(0), c.ok) << c.code;
        EXPECT_EQ(SCRATCH1, c.scratch) << c.code;
        ASSERT_EQ(ui.shown.size(), c.asked ? 1u : 0u) << c.code;
        if (c.asked) {
            EXPECT_EQ(ui.shown[0].text,
                      "*** WARNING\r\n\r\nActive Event RC-Ar0 appears not to be original ?\r\n\r\n"
                      "This Event may already have extra T/Pnts or W`Pnts ??\r\n\r\nProceed (Y/N)");
            // 308 is Yes/No (4) with the exclamation icon (48) and the second button, No, as
            // default (256).
            EXPECT_EQ(ui.shown[0].style, 308);
            EXPECT_EQ(ui.beeps, 0);
        }
    }
}

}  // namespace
}  // namespace velnor
