// The timer's reader of the printable run sheet: timer tables from the course
// file and VELNOR.TXT, the printout's CSV export and the load failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/settings.h"
#include "core/timedate.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/timer.h"
#include "testsupport.h"
#include "timer/legloader.h"
#include "timerfixture.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::Slurp;
using test::Spit;

const std::string& kPrintout = test::kTimerPrintout;

// Three speeds of 10 knots (1000 hundredths, two bytes each).
const std::string kTenKnots = std::string("\x03\xe8\x03\xe8\x03\xe8", 6);

using test::Row;
using test::Sheet;

// Runs GETTMRRSHT on printouts written by the test itself. SetUp supplies the other inputs: the
// course file in slot 6, the speeds in TMRRECS(1) and the clock. A test writes the printout to
// slot 10, calls Load, and then checks the timer globals, the export file and the messages kept by
// the scripted desktop.
class LegLoaderTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        // Set after SETFNAMES, which sets up the file slots; slot 10 for the printout keeps the
        // name it got there.
        FILENAMES(6) = Path("DATA/RC-A-0C.DAT");
        CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
        TMRRECS(1) = kTenKnots;
        // Lies between the printout's first time, 10:30:00, and its second, 10:34:36, so the first
        // row counts as passed when times are queued.
        clock->Set(rt::DateTime{2024, 6, 15, 10, 31, 0, 0});
    }

    void WritePrintout(const std::string& text) { Spit(FILENAMES(10), text); }

    // Mode 0 fills the timer tables and -1 writes the CSV export to DBXRESULT. The queue starts as
    // "stale" so that a load that fails to set it is noticed.
    void Load(int mode = 0, int kind = 0, int allTimes = 0) {
        queue = "stale";
        GETTMRRSHT(mode, kind, allTimes, 0, count, queue, unit);
    }

    // Starts at -1, so an expected 0 must have been set by the load.
    int count = -1;
    std::string queue, unit;
};

TEST_F(LegLoaderTest, FixturePrintoutFillsTheTimerTables) {
    WritePrintout(kPrintout);
    Load();
    EXPECT_EQ(count, 3);
    // Times are joined without a separator, eight characters each; 10:30:00 is missing because the
    // clock stands at 10:31:00.
    EXPECT_EQ(queue, "10:34:3610:42:06");
    EXPECT_EQ(unit, "NM");
    EXPECT_EQ(TMRTEXT(-1), "10:30:00");
    EXPECT_EQ(TMRTEXT(1), "10:42:06");
    // One mark per table row, blanks kept, so three rows give three characters. TMRRECS(6) holds
    // the marks of the timed rows without the trailing blanks, hence just "1" below.
    EXPECT_EQ(TMRRECS(-4), "1  ");
    EXPECT_EQ(TMRRECS(4), "111");
    EXPECT_EQ(TMRRECS(5), "   ");
    EXPECT_EQ(TMRRECS(6), "1");
    EXPECT_EQ(TMRLEGS(1), "  1, 1,0.000,  0.000, 0.000,10:30:00,*START OF EVENT,,0,10,0");
    // The bracketed heading becomes a field of its own and the hyphen in NTH-PILE a blank. A table
    // load adds three fields at the end: progressive distance, speed and the row's length, here
    // .768, 10 (from 1000 hundredths) and .768.
    EXPECT_EQ(TMRLEGS(2), "  1, 2,0.768,  0.768, 0.768,10:34:36,*T/Pnt#02 NTH PILE,108.3,.768,10,.768");
    // The progressive distance is the sum so far: 0.768 + 1.250 = 2.018.
    EXPECT_EQ(TMRLEGS(3), "  2, 1,1.250,  1.250, 2.018,10:42:06,*T/Pnt#03, 22.4,2.018,10,1.25");
    EXPECT_EQ(TMRLEGS(4), "");
    // Each T/Pnt of the course file adds its number, two coordinates and a bearing; rfind with
    // position 0 tests only the start of the text.
    EXPECT_EQ(TMRRECS(3).rfind("1,12.4,8.95,0,2,12.903,9.603,119.595,3,12.019,10.597,33.702,", 0), 0u) << TMRRECS(3);
    const std::string tail = "10,12.3,8.8,283.401,T/Pnt";
    ASSERT_GE(TMRRECS(3).size(), tail.size());
    EXPECT_EQ(TMRRECS(3).substr(TMRRECS(3).size() - tail.size()), tail);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ERRFLAG, 0);
}

TEST_F(LegLoaderTest, ExportWritesTheTableLinesOfThePrintout) {
    WritePrintout(kPrintout);
    // Stays in place because an export leaves the course list alone.
    TMRRECS(3) = "kept";
    DBXRESULT = Path("RC-A-0_PrOut.csv");
    Load(-1);
    // The marker line, the title line and the total line each come out as an empty line, while the
    // blank line between the legs leaves nothing. Rows end at the heading, without the three
    // fields a table load adds.
    EXPECT_EQ(Slurp(DBXRESULT), CrLf({"", "", "  1, 1,0.000,  0.000, 0.000,10:30:00,*START OF EVENT,",
                                      "  1, 2,0.768,  0.768, 0.768,10:34:36,*T/Pnt#02 NTH PILE,108.3",
                                      "  2, 1,1.250,  1.250, 2.018,10:42:06,*T/Pnt#03, 22.4", ""}));
    EXPECT_EQ(TMRRECS(3), "kept");
    EXPECT_EQ(TMRRECS(-4), "1  ");
    EXPECT_EQ(TMRRECS(4), "");
    EXPECT_EQ(TMRRECS(5), "");
    EXPECT_EQ(TMRRECS(6), "");
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(rt::Exist(DBXRESULT + ".$$$"));
    EXPECT_TRUE(ui.shown.empty());
}

// A sheet whose figures outgrow the usual cells prints them wider; the title
// line above the table tells the reader where each cell ends.
TEST_F(LegLoaderTest, CellsWidenedForLongLegsAreReadFromTheTitleLine) {
    // The cell widths in this sheet and in the expected rows hold for three decimals only.
    ASSERT_EQ(DISTDEC, 3);
    WritePrintout(CrLf({"RC-A-0 - Redcliffe Committee Course", ">NM",
                        "LegSeg  SegNM  ProgSD  ProgCD Hr MM:SS WAY Point - Seg End (Beg.pre-start)       [Hdg M]",
                        "------------------------------------------------------------------------------------",
                        "  1  -                  0.000 10 30:00 *START OF EVENT     -    -    -    -    -    -",
                        "  1  1  0.050   0.050   0.050 10 30:18 *T/Pnt#2  -    -    -    -    -    -  [ 78.5]",
                        "  2  1 12.300  12.300  12.350 11 44:06 *T/Pnt#3  -    -    -    -    -    -  [ 78.5]",
                        "  3  1 60.000  60.000  72.350  5 44:06 *FINISH   -    -    -    -    -    -    -    "}));
    // The sheet has four timed rows, so a fourth speed joins the three from SetUp.
    TMRRECS(1) = kTenKnots + std::string("\x03\xe8", 2);
    Load();
    ASSERT_EQ(count, 4);
    // The hour stands in a cell of its own, "11 44:06", and is joined to the minutes with a colon;
    // the export further down keeps the blank. At 10 knots 12.3 NM take 1:13:48, which leads from
    // 10:30:18 to 11:44:06.
    EXPECT_EQ(TMRLEGS(3), "  2, 1,12.300, 12.300, 12.350,11:44:06,*T/Pnt#3, 78.5,12.35,10,12.3");
    // The printed hour 5 is read as 17, in line with six hours for 60 NM. The finish row prints no
    // heading, and 78.5 is the one of the row before.
    EXPECT_EQ(TMRLEGS(4), "  3, 1,60.000, 60.000, 72.350,17:44:06,*FINISH, 78.5,72.35,10,60");
    DBXRESULT = Path("wide.csv");
    Load(-1);
    const std::vector<std::string> csv = Lines(Slurp(DBXRESULT));
    ASSERT_EQ(csv.size(), 7u);
    EXPECT_EQ(csv[5], "  2, 1,12.300, 12.300, 12.350,11 44:06,*T/Pnt#3, 78.5");
}

TEST_F(LegLoaderTest, ExportRewritesEgInTheSegmentColumn) {
    WritePrintout(Sheet({Row("1", "eg", "0.500", "10:30:00", "*START OF EVENT here")}));
    DBXRESULT = Path("out.csv");
    Load(-1);
    // The first, empty line stands for the marker line; the sheet's title above it leaves no line
    // at all. "eg" in the segment cell comes out as "Se".
    EXPECT_EQ(Lines(Slurp(DBXRESULT)),
              (std::vector<std::string>{"", "  1,Se,0.500,  0.500, 0.500,10:30:00,*START OF EVENT here,"}));
}

TEST_F(LegLoaderTest, PrintoutWithoutMarkerLineGivesNothing) {
    WritePrintout(CrLf({"RC-A-0 - Redcliffe Committee Course",
                        "  1  1 0.000   0.000  0.000 10:30:00 *START OF EVENT"}));
    Load();
    // Rows count only after a line such as ">NM", which also supplies the unit. Its absence is no
    // error: no message is shown, and the export still creates its file, with nothing in it.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(queue, "");
    EXPECT_EQ(unit, "");
    EXPECT_EQ(TMRRECS(6), "");
    EXPECT_EQ(TMRLEGS(1), "");
    DBXRESULT = Path("empty.csv");
    Load(-1);
    EXPECT_TRUE(rt::Exist(DBXRESULT));
    EXPECT_EQ(Slurp(DBXRESULT), "");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LegLoaderTest, FailuresReportAndLeaveNoLegs) {
    struct Case {
        const char* name;
        int mode;
        std::string printout;  // "" for none
        bool course;
        std::string reason;
    };
    // A leg number beyond the 16-bit range fails half-way through the export,
    // named by the printout's line.
    const std::string badLeg = Sheet({Row("1", "1", "0.000", "10:30:00", "*START OF EVENT line"),
                                      Row("9e9", "1", "0.100", "10:31:00", "*T/Pnt#02 somewhere")});
    const std::vector<Case> cases = {
        {"missing printout", 0, "", true, FILENAMES(10)},
        {"missing course", 0, kPrintout, false, FILENAMES(6)},
        {"export, missing printout", -1, "", true, FILENAMES(10)},
        {"export, failure half-way", -1, badLeg, true,
         "Line 4: a number beyond any the program holds (Overflow).\r\n" + FILENAMES(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the messages of the case before, so that exactly one is expected each time round.
        ui.Reset();
        rt::KillFile(FILENAMES(10));
        rt::KillFile(FILENAMES(6));
        if (!c.printout.empty()) WritePrintout(c.printout);
        if (c.course) Spit(FILENAMES(6), Slurp(test::Fixture("expected/RC-A-0C.DAT")));
        DBXRESULT = Path("keep.csv");
        // A failed export must leave an existing result file as it was, with no ".$$$" file beside
        // it.
        Spit(DBXRESULT, "user's bytes\r\n");
        // An old entry shows that a failure empties the table instead of leaving earlier legs to
        // be run.
        TMRLEGS(1) = "old";
        Load(c.mode);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "ERROR - Loading the Timer tables:-\r\n\r\n" + c.reason);
        EXPECT_EQ(ui.shown[0].style, 16);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(queue, "");
        EXPECT_EQ(TMRLEGS(1), "");
        EXPECT_EQ(ERRFLAG, -1);
        EXPECT_EQ(Slurp(DBXRESULT), "user's bytes\r\n");
        EXPECT_FALSE(rt::Exist(DBXRESULT + ".$$$"));
    }
}

TEST_F(LegLoaderTest, MoreTimedRowsThanTheTableHoldsEndTheLoad) {
    std::vector<std::string> rows;
    // One row more than the 700 allowed, a second apart from 10:00:00 (36000) to 10:11:40 (36700).
    for (int i = 0; i < 701; ++i) {
        const int s = 36000 + i;
        char t[16];
        std::snprintf(t, sizeof t, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        rows.push_back(Row("1", "1", "0.010", t, "*T/Pnt line number"));
    }
    WritePrintout(Sheet(rows));
    Load();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ERROR - Loading the Timer tables:-\r\n\r\nMore than 700 timed Run Sheet lines.");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(queue, "");
    // The rows that would have fitted are dropped too: the load fails as a whole and is not cut
    // short at 700.
    EXPECT_EQ(TMRLEGS(700), "");
    EXPECT_EQ(ERRFLAG, -1);
}

TEST_F(LegLoaderTest, OnlyTimesNotYetPassedAreQueued) {
    clock->Set(rt::DateTime{2024, 6, 15, 10, 0, 0, 0});
    WritePrintout(Sheet({Row("1", "1", "0.000", "09:58:00", "*START OF EVENT line"),
                         Row("1", "2", "0.500", "10:00:00", "*T/Pnt#02 somewhere"),
                         Row("1", "3", "0.500", "10:05:00", "*T/Pnt#03 elsewhere")}));
    Load();
    EXPECT_EQ(count, 3);
    // A time equal to the clock's still counts as to come, so 10:00:00 is queued and only 09:58:00
    // is left out. The count covers all three rows.
    EXPECT_EQ(queue, "10:00:0010:05:00");
    // With all times every row is queued, its time taken from the test-speed row.
    TMRRECS(0) = FNPK3(37800) + FNPK3(37801) + FNPK3(37802);
    Load(0, 0, -1);
    // 37800 seconds are 10:30:00; the sheet's own times, from 09:58:00 on, are not used.
    EXPECT_EQ(queue, "10:30:0010:30:0110:30:02");
    // The fields before the time take 4 + 3 + 6 + 8 + 7 = 28 characters, commas included.
    EXPECT_EQ(TMRLEGS(2).substr(28, 8), "10:30:01");
}

TEST_F(LegLoaderTest, DaytimeCheckOnTheFirstStartAndLastTimes) {
    struct Case {
        const char* first;
        bool fails;
    };
    // With the 24-hour clock on, hours are taken as printed, so 05:30:00 stays in the morning and
    // falls outside the permitted span.
    CLOCK24 = -1;
    for (const Case& c : {Case{"05:30:00", true}, Case{"18:00:00", true}, Case{"00:15:00", false}}) {
        SCOPED_TRACE(c.first);
        ui.Reset();
        WritePrintout(Sheet({Row("1", "1", "0.000", c.first, "*START OF EVENT line"),
                             Row("1", "2", "0.500", "10:00:00", "*T/Pnt#02 somewhere")}));
        Load();
        // The daytime message is a warning only; both rows are loaded whether it appears or not.
        EXPECT_EQ(count, 2);
        ASSERT_EQ(ui.shown.size(), c.fails ? 1u : 0u);
        if (c.fails) {
            EXPECT_EQ(ui.shown[0].text,
                      CrLf({"ERROR *******", "", "Run Sheet line times must be daytime ie.",
                            ">=6am <6pm (06:00:00 to 17:59:59 Hrs)", "(RSht lines with a zero distance excluded)", "",
                            "Times (24Hrs) are:- ", std::string("1st line   =  \t") + c.first, "Start line =  \t"}) +
                          "Last line  =  \t10:00:00");
            EXPECT_EQ(ui.shown[0].style, 16);
        }
    }
    // Without the 24-hour clock an hour of 5 is taken as the afternoon, which passes.
    CLOCK24 = 0;
    ui.Reset();
    WritePrintout(Sheet({Row("1", "1", "0.000", "05:30:00", "*START OF EVENT line")}));
    Load();
    // 5 + 12 = 17, and 17:30:00 lies before the 18:00 limit.
    EXPECT_EQ(TMRTEXT(-1), "17:30:00");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LegLoaderTest, GapDigitsFollowTheSkippingGap) {
    TMROPTS(0, 3) = 3;
    WritePrintout(Sheet({Row("1", "1", "0.000", "10:40:00", "*START OF EVENT line"),
                         Row("1", "2", "0.010", "10:40:02", "!T/Pnt#02 two apart"),
                         Row("1", "3", "0.010", "10:40:06", " T/Pnt#03 four apart"),
                         Row("1", "4", "0.010", "10:40:06", "*T/Pnt#04 same time")}));
    Load();
    // The gaps to the row before are 2, 4 and 0 seconds. Only the 2 is above zero and below the
    // set gap of 3, so it alone leaves its digit; the first row has no gap.
    EXPECT_EQ(TMRRECS(5), " 2  ");
    // Follows the first character of the description: "*" and "!" give 1, a blank gives a blank.
    EXPECT_EQ(TMRRECS(4), "11 1");
}

TEST_F(LegLoaderTest, TooManyTPntsAreTruncatedWithOneMessage) {
    std::string course = CrLf({"HDR", "line 2", "line 3"});
    // Table lines start after three heading lines; 501 of them are one more than the timer takes.
    for (int i = 1; i <= 501; ++i) course += FNRJUST(std::to_string(i), 3) + ",12.400-08.950,  0.100,*T/Pnt, 90.000\r\n";
    Spit(FILENAMES(6), course);
    WritePrintout(kPrintout);
    Load();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, CrLf({"ERROR *******", "", "Too many Legs for the Timer.", "", "Max allowed is:-  500",
                                      "", "Data read truncated.", ""}) +
                                    "Reduce size of operation. ");
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_NE(TMRRECS(3).find("500,12.4,8.95,90,T/Pnt"), std::string::npos);
    EXPECT_EQ(TMRRECS(3).find("501,"), std::string::npos);
    // Unlike too many run sheet rows, too many T/Pnts do not end the load: the first 500 are kept
    // and the legs are filled as usual.
    EXPECT_EQ(count, 3);
}

TEST_F(LegLoaderTest, MarksUntimedLinesAndPreStartDistances) {
    // Zero bytes are speeds of 0, which is why each tail checked below begins with 0.
    TMRRECS(1) = std::string(12, '\0');
    WritePrintout(Sheet({Row("-2", "1", "0.250", "10:20:00", "START OF PRE-START one"),
                         Row("-1", "1", "0.300", "  :  :  ", "Pre-start untimed row"),
                         Row("-1", "2", "0.200", "10:25:00", "Pre-start second row"),
                         Row("1", "1", "0.000", "10:30:00", "*START OF EVENT line"),
                         Row("1", "2", "0.500", "10:35:00", "@START OF SPEED @8"),
                         Row("2", "1", "0.700", "10:40:00", "*START OF STAGE/5 t"),
                         Row("-1", "1", "0.000", "10:45:00", "START OF STAGE pre"),
                         Row("3", "1", "0.400", "10:50:00", "*FINISH END~ of it")}));
    Load(0, 2);
    // Eight rows, of which the one with a blank time is not counted. It does have its mark in
    // TMRRECS(-4), which therefore runs to eight characters.
    EXPECT_EQ(count, 7);
    // A pre-start stage start sums past the marks: "'" in row -4, nothing among the timed marks.
    EXPECT_EQ(TMRRECS(-4), "0'01-2' ");
    EXPECT_EQ(TMRRECS(6), "001-2");
    EXPECT_EQ(TMRTEXT(1), "10:50:00");
    // Cuts out the last two fields, speed and distance.
    auto tail = [](const std::string& row) { return row.substr(row.rfind(",", row.rfind(",") - 1) + 1); };
    // Before the start the distance still to go is shown as negative: 0.250 + 0.200 = 0.45. The
    // 0.300 of the untimed row is not part of it.
    EXPECT_EQ(tail(TMRLEGS(1)), "0,-0.45");
    EXPECT_EQ(tail(TMRLEGS(2)), "0,-0.2");
    EXPECT_EQ(tail(TMRLEGS(3)), "0,0");
    EXPECT_EQ(tail(TMRLEGS(4)), "0,.5");
    // A stage start shows 0 although the sheet prints 0.700 for it.
    EXPECT_EQ(tail(TMRLEGS(5)), "0,0");
    EXPECT_EQ(tail(TMRLEGS(6)), "0,0");
    EXPECT_EQ(tail(TMRLEGS(7)), "0,.4");
}

TEST_F(LegLoaderTest, TimeHelpers) {
    EXPECT_EQ(FNTMADD(0, "10:00:00", 1.5f), "10:00:02");
    // Halves go to the even second: 0.5 adds nothing, while 1.5 above adds 2.
    EXPECT_EQ(FNTMADD(0, "10:00:00", 0.5f), "10:00:00");
    // Mode 1 takes seconds as text and drops the fraction, mode 2 keeps it, and -1 moves an early
    // hour to the afternoon. A mode it does not know, such as 7, gives 00:00:00.
    EXPECT_EQ(FNTMADD(1, "3600.7", 0), "01:00:00");
    EXPECT_EQ(FNTMADD(2, "3600.5", 0), "01:00:00.5");
    EXPECT_EQ(FNTMADD(-1, "1:30:00", 0), "13:30:00");
    EXPECT_EQ(FNTMADD(7, "10:00:00", 0), "00:00:00");
    EXPECT_EQ(FNSECTXT(0, 8), "        ");
    // 3661 seconds are 1 hour, 1 minute and 1 second, padded on the left to the width asked for; 0
    // seconds give blanks only.
    EXPECT_EQ(FNSECTXT(3661, 9), " 01:01:01");
    TMRRECS(-1) = FNPK3(37800) + "\xff\xff\xff";
    EXPECT_EQ(FNTMRFLD(1, -1, 1), "10:30:00");
    // Three bytes of 0xff mark an entry without a time, shown as dashes.
    EXPECT_EQ(FNTMRFLD(1, -1, 2), "--:--:--");
    // The length is passed because the text holds a zero byte. Two-byte numbers are read high byte
    // first: 3 * 256 + 232 = 1000, then 5. The fifth byte makes no whole number, so the count in
    // FLDSNG(0) is 2.
    FIXDATA(5, 2, std::string("\x03\xe8\x00\x05\x01", 5));
    EXPECT_EQ(FLDSNG(0), 2.0f);
    EXPECT_EQ(FLDSNG(1), 1000.0f);
    EXPECT_EQ(FLDSNG(2), 5.0f);
}

}  // namespace
}  // namespace velnor
