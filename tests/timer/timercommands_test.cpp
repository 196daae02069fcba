// The crew's side of the timer window: the log file, the abeam check, the
// key table and the plot of the predicted position.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "rt/datetime.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/plots.h"
#include "state/timer.h"
#include "mainwindow/timerutils.h"
#include "timer/timerwindow.h"
#include "timerengine.h"

namespace velnor {
namespace {

// Drives the timer window as the crew would. Keys and label clicks go to the form's handlers, the
// clock moves only through RunTo, and the recorded lines stay in the window's buffer until Close
// or a full group writes them to the log.
class TimerCrew : public test::TimerEngineTest {
protected:
    void Open(const std::string& at) {
        TimerEngineTest::Open(at);
        // A fatal assertion in a helper ends the helper only; the test that called it goes on,
        // with the failure recorded.
        ASSERT_TRUE(w.Running());
    }
    // Closing goes through the form's unload question, and this is the step that appends the
    // buffered lines to the log.
    void Close() {
        int cancel = 0;
        w.Form_QueryUnload(cancel);
    }
    void Keys(const std::string& keys) {
        // The cast keeps a character above 127 positive when it becomes the key code.
        for (char c : keys) w.vsElastic1_KeyPress(0, static_cast<unsigned char>(c));
    }
    std::string Log() const { return test::Slurp(FILENAMES(18)); }
};

const std::string kRecordAt1031 =
    "  1,31:00, #1.1,+1:00,<,-3:36,#1.2,   "
    "  12.400,   8.950, 130.895,   0.000,"
    "  12.400,   8.950, 130.895,   0.768";

TEST_F(TimerCrew, SpaceRecordsALineThatClosingAppends) {
    Open("10:29:50");
    RunTo("10:31:00");
    Keys("  ");
    EXPECT_EQ(w.st.LOGCOUNT, 2);
    EXPECT_EQ(Log(), "");
    RunTo("10:31:01");
    EXPECT_EQ(Cap("Label5", 0), "31:00  #1.1 +1:00");
    EXPECT_EQ(Cap("Label5", 1), "<");
    EXPECT_EQ(Cap("Label5", 2), "-3:36 #1.2");
    Close();
    EXPECT_EQ(Log(), "\r\n  0,<RC-A-0RA> B 10:31:00\r\n" + kRecordAt1031 + "\r\n");
    // A second opening appends a group of its own.
    Open("10:31:00");
    Keys(" ");
    Close();
    // Each opening adds three lines: a blank one, the heading and the record.
    EXPECT_EQ(test::Lines(Log()).size(), 6u);
}

TEST_F(TimerCrew, HundredthLineWritesAGroupAndStartsAnother) {
    Open("10:29:50");
    RunTo("10:31:00");
    for (int i = 0; i < 99; ++i) {
        Keys(" ");
        // The clock has to move on between presses, as a second press in the same second records
        // nothing. After 99 rounds it stands at 10:32:39.
        RunTo(rt::Num2Time(rt::Time2Num(rt::TimeText()) + 1));
    }
    EXPECT_EQ(w.st.LOGCOUNT, 100);
    EXPECT_EQ(Log(), "");
    // The buffer holds the heading and 99 records. The hundredth press first writes these out, 101
    // lines with the blank in front, and then opens a new group whose heading has the time of the
    // press, 10:32:39, with the press itself as its first record.
    Keys(" ");
    const auto lines = test::Lines(Log());
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "  0,<RC-A-0RA> B 10:31:00");
    EXPECT_EQ(lines[100].substr(0, 10), " 99,32:38,");
    EXPECT_EQ(w.st.LOGCOUNT, 2);
    EXPECT_EQ(LINES(0), "<RC-A-0RA> B 10:32:39");
}

TEST_F(TimerCrew, TestRunLogsOnlyFromTheLabel) {
    // These two options select a test run at the first test speed, whose line times are read from
    // TMRRECS(-1).
    TMROPTS(0, 0) = -1;
    TMROPTS(0, 5) = 1;
    // The 30-knot times of the three lines.
    TMRRECS(-1) = FNPK3(rt::Time2Num("10:30:00")) + FNPK3(rt::Time2Num("10:34:36")) + FNPK3(rt::Time2Num("10:42:06"));
    Open("10:29:50");
    RunTo("10:29:55");
    // In a test run the space bar records nothing; the click on the label below does.
    Keys(" ");
    EXPECT_EQ(w.st.LOGCOUNT, 0);
    w.Label5_Click(2);
    EXPECT_EQ(w.st.LOGCOUNT, 2);
    EXPECT_EQ(LINES(1).substr(0, 28), "30:02, #1.1,+2,<,-4:34,#1.2,");
}

TEST_F(TimerCrew, LongFirstPartStaysWhole) {
    Open("10:29:50");
    // Boxes and state are filled by hand and LOG is called directly, because two-figure line
    // numbers and a gap over ten minutes do not occur on the fixture's short run.
    w.SetControlText("Label1", 0, "10:44:00");
    w.SetControlText("Label3", 1, "#12.10 @ 10:31:30\r\nsomewhere");
    w.SetControlText("Label3", 2, "To #12.11 @ 10:51:45\r\nelsewhere");
    w.st.NOWSEC = rt::Time2Num("10:44:00");
    w.st.TSECS(1) = rt::Time2Num("10:31:30");
    w.st.TSECS(2) = rt::Time2Num("10:51:45");
    w.LOG();
    // The usual first part is padded to 34 characters. This one has 36 and must be neither cut nor
    // run into the numbers; the two blanks after it are the padding of the first number, 12.400.
    const std::string first = "44:00, #12.10,+12:30,>,-7:45,#12.11,";
    EXPECT_EQ(LINES(1).substr(0, first.size() + 2), first + "  ");
    // The text window reads the file's line (its number first) by field number.
    INLINE = "  1," + LINES(1);
    DATAIN(-1, 0, "");
    // The line number, six fields of times and line names, and two groups of four numbers make 15.
    // The arrow is field 5, and the groups start at fields 8 and 12.
    EXPECT_EQ(NFIELDS, 15);
    EXPECT_EQ(FIELDS(5), ">");
    EXPECT_EQ(FIELDS(8), "12.400");
    EXPECT_EQ(FIELDS(12), "12.400");
}

// The late/early plot reads the log the timer writes: a gap of a minute or
// more (written H:MM:SS) is drawn as its seconds, beside the smaller ones.
TEST_F(TimerCrew, LatePlotReadsTheLoggedGapsAsSeconds) {
    Open("10:29:50");
    // The first two presses lie nearer the line before, 59 and 60 seconds on. The other two lie
    // nearer the line ahead, 1:36 and 46 seconds short of 10:34:36.
    for (const char* at : {"10:30:59", "10:31:00", "10:33:00", "10:33:50"}) {
        RunTo(at);
        Keys(" ");
    }
    Close();
    const std::string log = Log();
    for (const char* logged : {",+59,<,", ",+1:00,<,", ",>,-1:36,", ",>,-46,"})
        EXPECT_NE(log.find(logged), std::string::npos) << logged << "\n" << log;
    ASSERT_TRUE(BUILDVELTEL());
    std::vector<std::string> labels;
    for (const std::string& line : test::Lines(test::Slurp(FILENAMES(28)))) {
        // Pairs the text between "/NAME/" and the marker with the text after the marker, up to " ~
        // ". The offsets 6 and 8 are the lengths of the two search strings. The logged 1:36 must
        // come out as 96.
        const size_t at = line.find("//.5/i/ ");
        if (at != std::string::npos) labels.push_back(line.substr(line.find("/NAME/") + 6, at - line.find("/NAME/") - 6) +
                                                      " " + line.substr(at + 8, line.find(" ~ ") - at - 8));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0 59", "0 60", "12 96", "12 46"}));
}

TEST_F(TimerCrew, UnusableLogFolderKeepsTheBuffer) {
    Open("10:29:50");
    RunTo("10:31:00");
    Keys(" ");
    // A file where the log folder should be.
    rt::RmDir(Path("VeAux"));
    test::Spit(Path("VeAux"), "not a folder");
    Close();
    // The failed write leaves the heading and the record in the buffer, so that a later close can
    // still save them.
    EXPECT_EQ(w.st.LOGCOUNT, 2);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.Last().text.substr(0, 5), "ERROR");
    // Once the folder is back, the next close writes what was kept.
    rt::KillFile(Path("VeAux"));
    rt::MkDir(Path("VeAux"));
    // The window is closed again without being opened in between, since the kept lines are in its
    // buffer. Blank line, heading and record make three.
    Close();
    EXPECT_EQ(test::Lines(Log()).size(), 3u);
}

// The log is the crew's record: a link at its name is named in a box at the
// close and the run stays in the buffer, nothing written or removed; a log
// with a second name takes the run and the file of the other name keeps its
// bytes.
TEST_F(TimerCrew, LogAtALinkOrASecondNameCostsNoOtherFile) {
    namespace fs = std::filesystem;
    // A data file of the program plays the other file, whose bytes must survive whichever way the
    // log's name leads to it.
    const std::string bait = Path("DATA/RC-A-0.DAT");
    const std::string before = test::Slurp(bait);
    struct Case {
        const char* what;
        bool link;
    };
    for (const Case& c : {Case{"a link", true}, Case{"a second name", false}}) {
        SCOPED_TRACE(c.what);
        // Clears away the entry of the case before. Removing a symbolic link takes only the link
        // and not the file it points to.
        fs::remove(FILENAMES(18));
        if (c.link)
            fs::create_symlink(bait, FILENAMES(18));
        else
            fs::create_hard_link(bait, FILENAMES(18));
        ui.Reset();
        // Opening starts a new buffer: the run kept back in the link case does not turn up in the
        // log of the second case.
        Open("10:29:50");
        RunTo("10:31:00");
        Keys(" ");
        Close();
        EXPECT_EQ(test::Slurp(bait), before);
        if (c.link) {
            EXPECT_EQ(w.st.LOGCOUNT, 2);
            ASSERT_FALSE(ui.shown.empty());
            EXPECT_NE(ui.Last().text.find(FILENAMES(18)), std::string::npos) << ui.Last().text;
            EXPECT_TRUE(fs::is_symlink(FILENAMES(18)));
        } else {
            EXPECT_EQ(w.st.LOGCOUNT, 0);
            // The log keeps the bytes it had under its second name and gets the run added at its
            // end.
            EXPECT_EQ(Log(), before + "\r\n  0,<RC-A-0RA> B 10:31:00\r\n" + kRecordAt1031 + "\r\n");
            // The count falls from two names to one, so the log became a file of its own instead
            // of being written through the shared one.
            EXPECT_EQ(fs::hard_link_count(bait), 1u);
        }
    }
}

TEST_F(TimerCrew, AbeamCheckGivesEarlyOrLate) {
    Open("10:29:50");
    w.st.LEGPOS(0) = 14;
    w.st.LEGPOS(13 * 4) = 90;
    w.SETKTS(20);
    const std::string line = " 12.1   .1500 10:45:30  Abeam Light Bn/5{150 [ 90]";
    w.SetControlText("Label4", 0, line);
    w.SetControlText("Label4", 1, "  1.2   .7680 10:34:36 *T/Pnt#02 NTH PILE  [108]");
    w.Label4_Click(0);
    // -1 marks the abeam check as open, and the cell after it holds the leg number of the clicked
    // line.
    EXPECT_EQ(w.st.ABEAM(-1), -1);
    EXPECT_EQ(w.st.ABEAM(0), 12);
    EXPECT_EQ(Cap("Label0", 1), "#12.1  45:30  150m\r\n20.0k  90.0M");
    EXPECT_EQ(Cap("Label0", 4), "");

    w.SetControlText("Label1", 0, "10:44:00");
    // The "x" is passed over, so the entry reads 135.
    Keys("1x35");
    EXPECT_EQ(Cap("Label0", 4), "135");
    Keys("\r");
    // On a course of 90 a bearing of 135 is 45 degrees off the bow, so a mark 150 m to the side
    // comes abeam after a further 150 m. At 20 knots, about 10.3 m/s, that takes 15 seconds:
    // 10:44:15, which is 75 seconds ahead of the line's 10:45:30 and shown as +75.
    EXPECT_EQ(Cap("Label0", 4), "135M@44:00= +75");
    // The first digit after a result starts a new entry. The backspace takes that 9 out again
    // before 90 is typed. A bearing equal to the course gives no time abeam, hence n/a.
    Keys("9");
    w.vsElastic1_KeyPress(0, 8);
    Keys("90\r");
    EXPECT_EQ(Cap("Label0", 4), "90M@44:00= n/a");
    EXPECT_EQ(w.st.ABEAM(-1), -1);

    // An afternoon clock shows 12-hour time; the line's time is 24-hour.
    w.SetControlText("Label4", 2, " 12.1   .1500 14:45:30  Abeam Light Bn/5{150 [ 90]");
    w.Label4_Click(2);
    w.SetControlText("Label1", 0, "2:44:00");
    Keys("135\r");
    EXPECT_EQ(Cap("Label0", 4), "135M@44:00= +75");

    // This line is no Abeam line: clicking it ends the check and gives both boxes back to the
    // start time and the speed.
    w.Label4_Click(1);
    EXPECT_EQ(w.st.ABEAM(-1), 0);
    EXPECT_EQ(Cap("Label0", 1), "Start\r\n10:30:00");
    EXPECT_EQ(Cap("Label0", 4), "20.0k  10m/s");
}

TEST_F(TimerCrew, KeyTable) {
    // One part of the curve: 600 + 200 x speed.
    RPMCURVE(0, 0) = 1;
    // The nominated speed of 10 knots is the base of the speed box, giving 600 + 200 x 10 = 2600.
    RPMCURVE(0, 1) = 10;
    RPMCURVE(1, 1) = 5;
    RPMCURVE(1, 2) = 40;
    RPMCURVE(1, 3) = 1;
    RPMCURVE(1, 4) = 600;
    RPMCURVE(1, 5) = 200;
    Open("10:29:50");
    EXPECT_EQ(Cap("Label5", 4), " 0k 2600");
    struct Case {
        const char* what;
        // Code and shift go to the key-down handler and ascii to the key-press handler; a zero
        // means that the event is not sent. Shift is 1 for Shift, 2 for Ctrl and 4 for Alt.
        int code, shift, ascii;
        const char* control;
        int index;
        const char* after;
    };
    // The rows share one window and depend on their order. Up adds a tenth of a knot, 600 + 200 x
    // 10.1 = 2620, and Alt+Up adds 10 RPM on top. Down takes back only the tenth, leaving 2610,
    // and Alt+Down then takes back the 10.
    const Case cases[] = {
        {"Shift+Up", 38, 1, 0, "Label5", 4, " 0k 2600"},
        {"Up", 38, 0, 0, "Label5", 4, "+.1k 2620"},
        {"Alt+Up", 38, 4, 0, "Label5", 4, "+.1k 2630 +10r"},
        {"Down", 40, 0, 0, "Label5", 4, " 0k 2610 +10r"},
        {"Alt+Down", 40, 4, 0, "Label5", 4, " 0k 2600"},
        {"Right", 39, 0, 0, "Label5", 1, ">"},
        {"plus", 0, 0, '+', "Label0", 6, "CTAdjust 1.0"},
        {"Ctrl+=", 187, 2, 0, "Label0", 6, "CTAdjust 1.1"},
        {"Ctrl+-", 189, 2, 0, "Label0", 6, "CTAdjust 1.0"},
        {"underscore", 0, 0, '_', "Label0", 6, "CTAdjust 0.0"},
        {"bar", 0, 0, '|', "Label0", 6, "CTAdjust 0.0"},
        {"star", 0, 0, '*', "LabelA", 2, "RSht Skip To * is ON          Arrival Beep ~ is ON"},
        {"tilde", 0, 0, '~', "LabelA", 2, "RSht Skip To * is ON          Arrival Beep ~ is OFF"},
    };
    for (const Case& c : cases) {
        if (c.code) w.vsElastic1_KeyDown(0, c.code, c.shift);
        if (c.ascii) w.vsElastic1_KeyPress(0, c.ascii);
        EXPECT_EQ(Cap(c.control, c.index), c.after) << c.what;
    }
    // The first place shows that skipping to starred lines is on, and the blank second place that
    // the arrival beep is off.
    EXPECT_EQ(w.st.SBFLAGS, "S ");
    // The mouse does the same on the labels.
    w.Label5_MouseDown(4, 2);
    EXPECT_EQ(Cap("Label5", 4), "+.1k 2620");
    w.Label0_MouseDown(7, 2);
    EXPECT_EQ(Cap("Label0", 6), "CTAdjust 0.1");
    w.Label0_MouseDown(6, 2);
    EXPECT_EQ(Cap("Label0", 6), "CTAdjust 0.0");
}

// 10:34:36 packs with a middle byte above 127 and 10:32:18 below it: a signed
// byte comparison would pass over leg 1 and plot on leg 2.
TEST_F(TimerCrew, TabPlotsThePredictedPosition) {
    test::RecordingForm plot;
    // The recording form notes the value of PLOTKIND at the moment it is shown, so that a later
    // change cannot hide what the plot was started with.
    plot.Watch("PLOTKIND", PLOTKIND);
    FORMTBL(5) = &plot;
    Open("10:29:50");
    // Tab before the first line time has no leg to work on and opens no plot.
    w.vsElastic1_KeyPress(0, 9);
    EXPECT_TRUE(plot.shows.empty());
    // 138 seconds into a leg of 276, so the predicted position is the halfway point of leg 1.
    RunTo("10:32:18");
    w.vsElastic1_KeyPress(0, 9);
    ASSERT_EQ(plot.shows.size(), 1u);
    EXPECT_EQ(plot.At(0, "PLOTKIND"), "-1");
    EXPECT_EQ(FMTNUM(CPTABLE(0, -1), 4, 8), "  1.0001");
    EXPECT_EQ(FMTNUM(CPTABLE(4, -1), 3, 8), "  12.651");
    EXPECT_EQ(FMTNUM(CPTABLE(5, -1), 3, 8), "   9.276");
    // This is 360 less the 130.895 that the log records carry for the same leg.
    EXPECT_EQ(FMTNUM(CPTABLE(7, -1), 3, 8), " 229.105");
    // One second past the last line at 10:42:06 there is no leg left: Tab opens no second plot,
    // and the mouse pointer is back to normal.
    RunTo("10:42:07");
    w.vsElastic1_KeyPress(0, 9);
    EXPECT_EQ(plot.shows.size(), 1u);
    EXPECT_EQ(w.MousePointer(), 0);
}

TEST(TimerRecords, PackedRecordsReadBack) {
    INITLATLONG();
    TMRRECS(2) = test::TimerFixture::Record(0, 0, "10:30:00") + test::TimerFixture::Record(12, 2.018, "16:42:06");
    // Times come back as seconds of the day: 10:30:00 is 37800, and 16:42:06 is 57600 + 2526 =
    // 60126. The second argument decides whether the text ends in a comma.
    EXPECT_EQ(FNTMRCSV(1, -1), " 0, 0, 10, 37800,");
    EXPECT_EQ(FNTMRCSV(2, 0), " 12, 2.018, 10, 60126");
    // Hours, minutes and seconds must all be there, so "  5:30" is refused. Two colons alone are
    // not enough either, as "a 1:2:3" shows.
    for (const auto& [text, has] : std::vector<std::pair<std::string, bool>>{
             {"10:30:00", true}, {"  5:30", false}, {"a 1:2:3", false}, {"", false}})
        EXPECT_EQ(FNHASSECS(text), has) << text;
}

}  // namespace
}  // namespace velnor
