// The run-sheet header reader: every output, the print options, the failures
// and where the file is left for the rows.
#include <gtest/gtest.h>

#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "printouts/rsheader.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/printouts.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Spit;

// Writes small run sheets into file slot 7 and checks what GETFHDGRSHT makes of their three header
// lines. Write puts a title, two given lines and two rows on disk, and Read hands back the outputs
// in a Header. The rest of the result arrives through shared state: the print options in RSOPTS,
// the outcome in ERRFLAG, the messages in ui and the open file in FILENUMS(7).
const std::string kLine2 = "0.889400, 1.000000 1.000000 27S~153E 35/2.0, 11.30, 0 3 3  N N, 1 Y N N N N N,,,,,,";
const std::string kLine3 = "10.00,10:30:00,Wave Runner";

// None of the test files yields these starting values, so an output still at -9 or ? was never set
// by the reader.
struct Header {
    std::string title = "?", start = "?", vessel = "?";
    float ratio = -9, dev = -9;
    double lat = -9, lon = -9, speed = -9;
    int slow = -9, field7 = -9;
};

class HeaderTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        EVCODE = "RC-A-0";
        SETEVFN();
    }
    void Write(const std::string& line2, const std::string& line3) {
        Spit(FILENAMES(7), CrLf({"RC-A-0 - Redcliffe Committee Course", line2, line3, "row one", "row two"}));
    }
    // The tag names the caller and comes back in the error text, after GETFHDGRSHT~.
    Header Read(int mode, const std::string& tag = "PRINTRSHT") {
        Header h;
        GETFHDGRSHT(mode, 7, h.title, h.ratio, h.lat, h.lon, h.dev, h.speed, h.start, h.vessel, h.slow, h.field7,
                    tag);
        return h;
    }
    // Reads from the channel the reader leaves open, so a successful Read must come first.
    std::string NextLine() {
        std::string line;
        rt::LineInput(FILENUMS(7), line);
        return line;
    }
};

TEST_F(HeaderTest, ReadsEveryOutputAndLeavesTheFileAtTheFirstRow) {
    Write(kLine2, kLine3);
    // A leftover error, to show that a good read clears the flag.
    ERRFLAG = -1;
    const Header h = Read(3);
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(h.title, "RC-A-0 - Redcliffe Committee Course");
    EXPECT_FLOAT_EQ(h.ratio, 0.8894f);
    EXPECT_EQ(h.lat, 1.0);
    EXPECT_EQ(h.lon, 1.0);
    EXPECT_FLOAT_EQ(h.dev, 11.3f);
    EXPECT_EQ(h.field7, 0);
    EXPECT_EQ(h.speed, 10.0);
    EXPECT_EQ(h.start, "10:30:00");
    EXPECT_EQ(h.vessel, "Wave Runner");
    EXPECT_EQ(h.slow, -1);
    const int want[] = {1, -1, 0, 0, 0, 0, 0};
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(RSOPTS(k), want[k]) << k;
    EXPECT_EQ(NextLine(), "row one");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HeaderTest, FactorsOutsideHalfToOneAndAHalfAreOne) {
    // The limits themselves are valid: 0.5 and 1.5 are kept, while 0.4, 1.6 and an empty field
    // give 1. A run of blanks parts the factors as one blank does.
    struct Case {
        std::string field2;
        double lat, lon;
    } cases[] = {{"0.4 1.6 27S~153E 35/2.0", 1, 1}, {"0.5 1.5 27S~153E", 0.5, 1.5}, {"", 1, 1},
                 {"0.75    1.25", 0.75, 1.25}};
    for (const Case& c : cases) {
        Write("0.889400, " + c.field2 + ", 11.30, 0, 1 Y,,0", kLine3);
        const Header h = Read(3);
        EXPECT_EQ(h.lat, c.lat) << c.field2;
        EXPECT_EQ(h.lon, c.lon) << c.field2;
    }
}

TEST_F(HeaderTest, PrintOptionsFromFieldFiveAndItsContinuation) {
    // Field 6 carries on where field 5 stops: 1 Y N N fills places 0 to 3, then Y Y N places 4 to
    // 6. The number is kept, Y in either case or yes becomes -1, and N or nothing becomes 0.
    struct Case {
        std::string field5, field6;
        int want[7];
    } cases[] = {
        {"2 y", "", {2, -1, 0, 0, 0, 0, 0}},
        {"1 Y N N", "Y Y N", {1, -1, 0, 0, -1, -1, 0}},
        {"1  Y   n  N N yes N", "", {1, -1, 0, 0, 0, -1, 0}},
        {"", "", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RSOPTS.Erase();
        // A stale option, which must be cleared even where the line has no seventh value.
        RSOPTS(6) = -1;
        Write("0.889400, 1 1, 11.30, 0, " + c.field5 + "," + c.field6 + ",", kLine3);
        Read(3);
        for (int k = 0; k <= 6; ++k) EXPECT_EQ(RSOPTS(k), c.want[k]) << c.field5 << " | " << c.field6 << " " << k;
    }
}

TEST_F(HeaderTest, SlowFlagUpToTwelveAndAHalfKnotsAndFieldSeven) {
    // An empty speed counts as slow. Field 7 is rounded to a whole number, so -2.6 gives -3, and
    // empty gives 0; 32767 still fits, while 40000 overflows in the read error test.
    struct Case {
        std::string speed, field7;
        int slow, want7;
    } cases[] = {{"12.5", "3", -1, 3}, {"12.51", "", 0, 0}, {"30", "-2.6", 0, -3}, {"", "32767", -1, 32767}};
    for (const Case& c : cases) {
        Write("0.8894,1 1,11.3,,1 Y,," + c.field7, c.speed + ",10:30:00,Boat");
        const Header h = Read(1);
        EXPECT_EQ(h.slow, c.slow) << c.speed;
        EXPECT_EQ(h.field7, c.want7) << c.field7;
    }
}

TEST_F(HeaderTest, StartTimeOutsideADayIsReadAsNone) {
    // Half a second past 23:59:59 is kept, but hour 24, minute 60 or second 60 empties the time.
    // That is no error, and the vessel after it is still read.
    struct Case {
        std::string typed, start;
    } cases[] = {{"10:30:00", "10:30:00"}, {"04:05:00 PM", "04:05:00 PM"}, {"23:59:59.5", "23:59:59.5"}, {"", ""},
                 {"24:00:00", ""}, {"10:60:00", ""}, {"13000001", ""}, {"1.00000001.0 0000", ""},
                 {"12:99999999", ""}, {"11:59:60", ""}};
    for (const Case& c : cases) {
        Write(kLine2, "10.00," + c.typed + ",Boat");
        const Header h = Read(1);
        EXPECT_EQ(ERRFLAG, 0) << c.typed;
        EXPECT_EQ(h.start, c.start) << c.typed;
        EXPECT_EQ(h.vessel, "Boat") << c.typed;
    }
}

TEST_F(HeaderTest, MissingFileIsReportedOnlyAboveModeOne) {
    for (int mode : {1, 0, 3}) {
        ui.Reset();
        ERRFLAG = 0;
        const Header h = Read(mode);
        EXPECT_EQ(h.title, "?");
        EXPECT_EQ(h.speed, -9);
        if (mode <= 1) {
            EXPECT_EQ(ERRFLAG, 0);
            EXPECT_TRUE(ui.shown.empty());
            continue;
        }
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.Last().style, 16);
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_EQ(ui.Last().text, "Run Sheet File not yet created OR is bad ??\r\n\r\n"
                                  "Build or re-build using the Menu option\r\n"
                                  "<RUN SHEET><Re-build Run Sheet from the Course>");
    }
}

TEST_F(HeaderTest, ReadErrorsNameTheCallerTheFileAndTheLineAndKeepWhatWasRead) {
    // What survives depends on where reading stops. The overflow in field 7 comes after the ratio
    // is stored, so 0.8894 stays. The 300 commas make 301 fields, and that count is refused before
    // the ratio is stored, so it stays -9.
    struct Case {
        std::string content, error;
        float ratio;
    } cases[] = {
        {CrLf({"Title", kLine2}), "The file ends before header line 3.", 0.8894f},
        {CrLf({"Title", "0.8894, 1 1, 11.3, 0, 1 Y, , 40000", kLine3}),
         "Line 2: a number beyond any the program holds (Overflow).", 0.8894f},
        {CrLf({"Title", "0.8894" + std::string(300, ','), kLine3}), "Line 2: more than 256 fields.", -9},
    };
    for (const Case& c : cases) {
        ui.Reset();
        Spit(FILENAMES(7), c.content);
        const Header h = Read(4);
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u) << c.error;
        EXPECT_EQ(ui.Last().text, "ERROR - GETFHDGRSHT~PRINTRSHT\r\n" + FILENAMES(7) + "\r\n" + c.error);
        EXPECT_EQ(ui.Last().style, 16);
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_EQ(h.title, "Title");
        EXPECT_FLOAT_EQ(h.ratio, c.ratio);
        EXPECT_EQ(h.vessel, "?");
        // A failure leaves the file open, so the next case starts with the slot still in use.
        EXPECT_TRUE(rt::IsOpen(FILENUMS(7)));
    }
}

}  // namespace
}  // namespace velnor
