// The timer window's engine run through time with a fixed clock: the clock
// and count boxes, the beeps, the reached-time skip rules, the labels and the
// closing question.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/settings.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "rt/datetime.h"
#include "rt/files.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/timer.h"
#include "timer/timerwindow.h"
#include "timerengine.h"

namespace velnor {
namespace {

class TimerRun : public test::TimerEngineTest {};

// Follows the fixture's three line times, 10:30:00, 10:34:36 and 10:42:06, from before the start
// until after the finish.
TEST_F(TimerRun, NormalRunCountsBeepsAndFinishes) {
    Open("10:29:50");
    ASSERT_TRUE(w.Running());
    EXPECT_EQ(w.st.NTIMES, 3);
    EXPECT_EQ(Cap("Label3", 1), "Previous");
    EXPECT_EQ(w.st.EARLYSTART, -1);

    RunTo("10:29:51");
    EXPECT_EQ(Cap("Label1", 0), "10:29:51");
    // The two count-down boxes run to the next line and to the one after it: 9 seconds to 10:30:00
    // and 4:45 to 10:34:36.
    EXPECT_EQ(Cap("Label1", 2), ":09");
    EXPECT_EQ(Cap("Label1", 3), "4:45");

    RunTo("10:29:59");
    // The beep belongs to the second in which a line is reached, not to the approach.
    EXPECT_EQ(ui.beeps, 0);
    RunTo("10:30:00");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(Cap("Label1", 2), ":00");
    EXPECT_EQ(Cap("Label3", 1).substr(0, 16), "#1.1 @ 10:30:00\r");

    RunTo("10:30:01");
    // Once a line is reached the boxes move on by one: time since 10:30:00, then 4:35 to 10:34:36
    // and 12:05 to 10:42:06.
    EXPECT_EQ(Cap("Label1", 1), "+:01");
    EXPECT_EQ(Cap("Label1", 2), "4:35");
    EXPECT_EQ(Cap("Label1", 3), "12:05");
    EXPECT_EQ(Cap("Label2", 2), "To #1.2 @ .764nm/1415m\r\nLeg Len .7680nm  ");

    RunTo("10:30:15");
    EXPECT_EQ(Cap("Label1", 1), "+:15");
    // Between lines the count of seconds since the last one is shown for 15 seconds and then
    // cleared.
    RunTo("10:30:16");
    EXPECT_EQ(Cap("Label1", 1), "");

    RunTo("10:42:06");
    EXPECT_EQ(ui.beeps, 3);
    // After the last line there is nothing left to count down to, and the time since stays up
    // longer, through 59 seconds.
    RunTo("10:43:05");
    EXPECT_EQ(Cap("Label1", 1), "+:59");
    RunTo("10:43:06");
    EXPECT_EQ(Cap("Label1", 1), "");
    RunTo("10:45:00");
    EXPECT_EQ(ui.beeps, 3);
    // The note about an event finished some time ago must not appear when the window was open at
    // the finish.
    EXPECT_TRUE(ui.shown.empty()) << ui.Last().text;
    EXPECT_EQ(TMRTEXT(-2), "10:45:00");
    EXPECT_EQ(TMRFLAGS(0), -1);
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// A desktop seam whose message box runs more clock seconds while it is open,
// as the window's 100 ms timer does inside the box's event loop.
class TickingUi : public rt::ScriptedUi {
public:
    // Run by each box before it closes. A tick in here that asked for another box would open it
    // inside the first, and both would be recorded.
    std::function<void()> whileOpen;
    int MsgBox(const std::string& text, int style, const std::string& title) override {
        // The callback runs before the base class records the box, so the ticks inside it happen
        // while the first box is still open.
        if (whileOpen) whileOpen();
        return ScriptedUi::MsgBox(text, style, title);
    }
};

TEST_F(TimerRun, FinishedNoteShowsOnceWhileTicksGoOnInsideIt) {
    TickingUi ticking;
    // Replaces the fixture's scripted screen for this test, so boxes and beeps have to be read
    // from this object and not from ui.
    rt::SetUi(&ticking);
    ticking.whileOpen = [this] {
        for (int i = 0; i < 3; ++i) {
            Step();
            w.Timer1_Timer();
        }
    };
    // The last line was due at 10:42:06, so no times are left and the first tick finds the event
    // over. The note has to be marked as given before its box opens, or the three ticks inside the
    // box would raise it again.
    Open("10:45:00");
    EXPECT_EQ(w.st.TQUEUE, "");
    RunTo("10:45:10");
    ASSERT_EQ(ticking.shown.size(), 1u);
    EXPECT_EQ(ticking.shown[0].text, "Event finished some time ago.");
    EXPECT_EQ(ticking.shown[0].style, 48);
    EXPECT_EQ(w.st.FINISHED, -1);
    // Times that had passed before the window was opened do not beep afterwards.
    EXPECT_EQ(ticking.beeps, 0);
    // The boxes stay as loaded.
    EXPECT_EQ(Cap("Label3", 1), "Previous");
    // The seam points to a local object of this test and is taken back before that object goes out
    // of scope.
    rt::SetUi(nullptr);
}

// One skip rule with its settings, the PC clock time to run to and what must be seen then. The
// remaining times are strung together without a separator, eight characters each.
struct SkipCase {
    const char* name;
    std::vector<std::string> rows;
    int gap;
    int onlyStar;
    int testSpeed;  // 0 a normal run, else the test speed index
    const char* reach;
    const char* queueAfter;
    const char* shownAfter;
    int beepsBy1045;
};

// GoogleTest finds this overload by the type of its argument and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class TimerSkips : public TimerRun, public ::testing::WithParamInterface<SkipCase> {};

// Writes the case's table and its packed times before the window is opened, as loading reads them,
// then checks the state just after the first time is reached and the number of beeps for the whole
// run.
TEST_P(TimerSkips, ReachedTimeConsumesWhatTheRuleSkips) {
    const SkipCase& c = GetParam();
    test::Spit(FILENAMES(10), test::Sheet(c.rows));
    TMRRECS(1) = std::string(12, '\0');
    for (int i = 0; i < 6; ++i) TMRRECS(1)[static_cast<size_t>(2 * i)] = '\x03', TMRRECS(1)[2 * i + 1] = '\xe8';
    // The fixed-speed test's times of each table line.
    TMRRECS(-2).clear();
    // Columns 28 to 35 of a row hold its time. The second test speed takes its times from
    // TMRRECS(-2), so the test run is given the same times as the printed table.
    for (const auto& r : c.rows) TMRRECS(-2) += FNPK3(rt::Time2Num(r.substr(28, 8)));
    TMROPTS(0, 3) = c.gap;
    TMRFLAGS(2) = c.onlyStar;
    // The options follow VB usage, with -1 for true. The speed index is stored beside the switch
    // and is 0 in a normal run.
    TMROPTS(0, 0) = c.testSpeed ? -1 : 0;
    TMROPTS(0, 5) = c.testSpeed;
    Open("10:29:50");
    ASSERT_TRUE(w.Running());
    if (c.testSpeed) {
        EXPECT_EQ(Cap("Label0", 3).substr(0, 10), "Finish@60k");
        // In a test run the box of the last log line says instead that logging is off.
        EXPECT_EQ(Cap("Label5", 0), "Log disabled ");
    }
    RunTo(c.reach);
    EXPECT_EQ(w.st.TQUEUE, c.queueAfter);
    EXPECT_EQ(Cap("Label1", 0), c.shownAfter);
    RunTo("10:45:00");
    EXPECT_EQ(ui.beeps, c.beepsBy1045);
}

using test::Row;
// The first two lines are one second apart, so that a gap of 1 takes them together and a gap of 0
// does not.
const std::vector<std::string> kSecondApart = {Row("1", "1", "0.000", "10:30:00", "*START OF EVENT"),
                                               Row("1", "2", "0.010", "10:30:01", "*T/Pnt#02 here"),
                                               Row("1", "3", "0.500", "10:33:00", "*T/Pnt#03 there")};
// Only the start is starred, so skipping to the next star finds none.
const std::vector<std::string> kOneStar = {Row("1", "1", "0.000", "10:30:00", "*START OF EVENT"),
                                           Row("1", "2", "0.500", "10:33:00", "T/Pnt#02 here"),
                                           Row("1", "3", "0.500", "10:36:00", "T/Pnt#03 there")};
// The second row follows the first by 8 seconds and starts a stage, as does the third; a test run
// may pass over the second to get to the third.
const std::vector<std::string> kStages = {Row("1", "1", "0.000", "10:29:52", "*T/Pnt#01 first"),
                                          Row("1", "2", "0.500", "10:30:00", "*START OF STAGE two"),
                                          Row("1", "3", "0.500", "10:35:00", "*START OF STAGE three"),
                                          Row("2", "1", "0.500", "10:40:00", "*T/Pnt#04 last")};

// With a gap of 1, reaching 10:30:00 also uses up 10:30:01, leaving 10:33:00 and two beeps in all.
// With a gap of 0 each of the three lines beeps. When only starred lines count and none follows,
// the queue empties at once after one beep. In the test run 10:30:00 is jumped over without a
// beep, so four rows give three.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerSkips,
    ::testing::Values(SkipCase{"GapOneConsumesBoth", kSecondApart, 1, 0, 0, "10:30:00", "10:33:00", "10:30:00", 2},
                      SkipCase{"GapZeroReachesEach", kSecondApart, 0, 0, 0, "10:30:00", "10:30:0110:33:00",
                               "10:30:00", 3},
                      SkipCase{"OnlyStarWithoutStarEmpties", kOneStar, 1, -1, 0, "10:30:00", "", "10:30:00", 1},
                      // The false time starts 3 s before the first line, so 10:29:53 by the PC
                      // clock reaches it and jumps to 3 s before the second stage.
                      SkipCase{"TestJumpsToLastMarkedRow", kStages, 1, 0, 2, "10:29:53", "10:35:0010:40:00",
                               "10:34:57", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A test run at 60 knots on the printout the run sheet makes: the false time
// starts the test lapse before the first run-sheet time, each line is reached
// at its time at 60 knots and the count-down boxes run down to it.
TEST_F(TimerRun, SixtyKnotTestRunReachesEachLineAtItsTimeAtSixtyKnots) {
    // The printout is made first because the timer window reads the run sheet's lines from it. The
    // reset further down drops whatever this step showed, so that the last check covers the test
    // run alone.
    PRTCODES();
    PRINTRSHT(0, 0, 0);
    ASSERT_EQ(ERRFLAG, 0);
    FIELDS(0) = "Test Run @ 60k";
    TMROPTS(0, 0) = -1;
    TMROPTS(0, 5) = 2;
    ui.Reset();
    Open("09:00:00");
    ASSERT_TRUE(w.Running());
    EXPECT_EQ(TMRTEXT(-1), "10:30:00");
    // The run sheet's lines lie 0, 0.768, 1.268, 2.018 and 3.601 NM from the start at 10:30:00.
    std::vector<std::string> due;
    // At 60 knots a mile takes 60 seconds, so the distances become 0, 46, 76, 121 and 216 seconds
    // after the start: 10:30:00, 10:30:46, 10:31:16, 10:32:01 and 10:33:36.
    for (double nm : {0.0, 0.768, 1.268, 2.018, 3.601})
        due.push_back(rt::Num2Time(rt::Time2Num("10:30:00") + rt::CLng(nm * 3600 / 60)));
    EXPECT_EQ(TMRTEXT(1), due.back());

    std::vector<std::string> reached;
    int beeps = ui.beeps;
    // 300 ticks take the false clock from 10:29:58 to 10:34:57, beyond the last line at 10:33:36.
    for (int s = 0; s < 300; ++s) {
        Step();
        w.Timer1_Timer();
        const std::string shown = Cap("Label1", 0);
        if (s == 0) {
            EXPECT_EQ(shown, "10:29:58");
        } else if (shown == "10:30:00") {
            EXPECT_NE(Cap("Label3", 1).find("@ 10:30:00"), std::string::npos) << Cap("Label3", 1);
        } else if (shown == "10:30:36") {
            // At 10:30:36 the next line, 10:30:46, is 10 seconds off and the one after it,
            // 10:31:16, is 40.
            EXPECT_EQ(Cap("Label1", 2), ":10");
            EXPECT_EQ(Cap("Label1", 3), ":40");
        } else if (shown == "10:30:45") {
            EXPECT_EQ(Cap("Label1", 2), ":01");
        }
        // A rise in the beep count marks the tick on which a line was reached. Comparing these
        // clock readings with the due times catches a late, missing or extra beep alike.
        if (ui.beeps > beeps) reached.push_back(shown);
        beeps = ui.beeps;
    }
    EXPECT_EQ(reached, due);
    EXPECT_TRUE(ui.shown.empty()) << ui.Last().text;
}

TEST_F(TimerRun, LabelsTable) {
    Open("10:29:50");
    struct Otd {
        float ct, falseOfs;
        const char* text;
    };
    // Two things choose the text: whether the crew has adjusted the clock and whether a false time
    // is in use. The sign of the false offset makes no difference.
    for (const Otd& o : {Otd{0, 0, "Computer Time (CT)"}, Otd{10, 0, "Adjusted Comp. Time"},
                         Otd{0, -5, "False Time"}, Otd{0.1f, 20, "Adjusted False Time"}}) {
        w.st.CTSECS = o.ct;
        w.st.FALSEOFS = o.falseOfs;
        w.SETOTD();
        EXPECT_EQ(Cap("Label0", 2), o.text);
    }
    RPMCURVE(-1, 2) = 2600;
    RPMCURVE(1, 0) = 0.2f;
    RPMCURVE(-1, 3) = -20;
    w.FNSL54();
    // 2600 with the adjustment of -20 gives 2580. The speed step is shown in front and the RPM
    // step behind.
    EXPECT_EQ(Cap("Label5", 4), "+.2k 2580 -20r");
    w.st.TESTRUN = -1;
    TMROPTS(0, 5) = 1;
    w.FNSL54();
    // During a test run the box gives up its figures and shows a fixed caption.
    EXPECT_EQ(Cap("Label5", 4), "SpdVsRPM");
    // The 12 is ignored in a test run; the test speed chosen by the option, 30 knots, is used
    // instead.
    w.SETKTS(12);
    EXPECT_EQ(Cap("Label0", 4), "30.0k  15m/s");
    w.st.TESTRUN = 0;
    w.SETKTS(20);
    EXPECT_EQ(Cap("Label0", 4), "20.0k  10m/s");
    w.SETKTS(15);
    // A speed under 10 m/s keeps one decimal: 15 knots is about 7.7 m/s, while 20 knots shows as a
    // plain 10.
    EXPECT_EQ(Cap("Label0", 4), "15.0k  7.7m/s");
    // The speed is kept for the abeam check in thousandths of a knot.
    EXPECT_EQ(w.st.ABEAM(4), 15000);
}

TEST_F(TimerRun, CtAdjustmentMovesTheShownClock) {
    Open("10:29:50");
    w.vsElastic1_KeyPress(0, '+');
    EXPECT_EQ(Cap("Label0", 6), "CTAdjust 1.0");
    EXPECT_EQ(Cap("Label0", 2), "Adjusted Comp. Time");
    RunTo("10:29:51");
    // The adjustment of one second is added to the PC clock, so 10:29:51 shows as 10:29:52 and the
    // count-down to 10:30:00 loses the same second.
    EXPECT_EQ(Cap("Label1", 0), "10:29:52");
    EXPECT_EQ(Cap("Label1", 2), ":08");
}

TEST(TimerDisplay, SplitsDescriptionsIntoParts) {
    struct Case {
        const char* desc;
        std::vector<std::string> parts;  // -1..6 after the description
    };
    // The first part has one place for each kind of line, with a 1 in the place that applies. The
    // leading star and the slash of "T/Pnt" are dropped, and the text after "+" is cut to its
    // first word. A number after "/" gets an M. "{150" is kept, but a bare "{" gives an empty
    // part. Text after "~" is left out of the name.
    const Case cases[] = {
        {"Abeam Light Bn/5{150", {"   1   ", "Abeam Light Bn", "Light", "Bn", "", "5M", "{150"}},
        {"*START OF STAGE 2 (FALSE) here", {"1      ", "START_STAGE", "(FALSE)", "", "", "", ""}},
        {"*T/Pnt#02 NTH PILE+Fuel stop/12{", {"     1 ", "TPnt#02 NTH PILE", "NTH", "PILE", "+Fuel", "12M", ""}},
        {"Tran Lt~Bn FLG red", {"    1  ", "Tran Lt ", "Lt", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // The state is set up anew for each case, so that no part of the previous description is
        // left where this one has none.
        INITTIMERSTATE();
        INITGLOBALS();
        LEGDESC(0) = c.desc;
        SPLRSDES();
        // LEGDESC(0) holds the description itself, so the index steps over it: -1 is the first
        // part, and 0 to 5 stand for cells 1 to 6.
        for (int i = -1; i <= 5; ++i) EXPECT_EQ(LEGDESC(i == -1 ? -1 : i + 1), c.parts[static_cast<size_t>(i + 1)]) << c.desc << " " << i;
    }
}

TEST(TimerDisplay, TidiesTimes) {
    // Leading zero hours and minutes are dropped, and then the leading zero of what remains. Hours
    // that are not zero keep their minutes and seconds even when those are zero.
    const std::pair<const char*, const char*> cases[] = {
        {"00:05:30", "5:30"}, {"01:00:00", "1:00:00"}, {"00:00:30", "30"}, {"10:00:00", "10:00:00"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(FNTMTIDY(in), out) << in;
}

TEST_F(TimerRun, LinesMarkTurnsAndAlignHeadings) {
    Open("10:29:50");
    const char* headings[] = {"270.0", "270.0", "95.0", "95.0", "95.0", "180.0"};
    TMRLEGS.Erase();
    // The third row gets a longer name than the others, to test the alignment of the headings.
    for (int i = 0; i < 6; ++i)
        TMRLEGS(i + 1) = "  " + std::to_string(i + 1) + ", 1,0.500,  0.500, 1.000,10:3" + std::to_string(i) +
                         ":00,*T/Pnt#0" + std::to_string(i + 2) + (i == 2 ? " LONG NAME" : "") + "," + headings[i] +
                         ",1.000,10,0.5";
    w.st.NTIMES = 6;
    w.st.TQUEUE = "10:31:0010:32:0010:33:0010:34:0010:35:00";
    // The first line is compared with the heading before it. 90 differs from its 270, which gives
    // it the "<".
    w.st.lastHeading = "90.0";
    w.SETTIME();
    std::vector<std::string> l;
    for (int f = 0; f <= 5; ++f) l.push_back(Cap("Label4", f));
    auto endsWith = [](const std::string& s, const std::string& e) {
        return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
    };
    // "<" marks a line whose heading differs from the line before, and "TURN" one whose heading
    // differs from the line after. With 270, 270, 95, 95, 95, 180 only the fourth line has equal
    // neighbours on both sides and carries no mark.
    EXPECT_TRUE(endsWith(l[0], "[270] <")) << l[0];
    EXPECT_TRUE(endsWith(l[1], "[270] TURN")) << l[1];
    EXPECT_TRUE(endsWith(l[2], "[ 95] <")) << l[2];
    EXPECT_TRUE(endsWith(l[3], "[ 95]")) << l[3];
    EXPECT_TRUE(endsWith(l[4], "[ 95] TURN")) << l[4];
    EXPECT_TRUE(endsWith(l[5], "[180] <")) << l[5];
    // The brackets must stand in one column on every line, the one with the long name included.
    for (const auto& s : l) EXPECT_EQ(s.find('['), l[2].find('[')) << s;
    // Rows past the table's end read as blank.
    w.st.NTIMES = TMRLEGS.UBound() + 3;
    w.SETTIME();
    EXPECT_EQ(Cap("Label4", 0), "");
}

TEST_F(TimerRun, ClosingAsksOnlyAboutRealChanges) {
    Open("10:29:50");
    // Two presses put the beep setting back to where it was. The question depends on the settings
    // as they stand at the close, not on whether a key was pressed.
    w.vsElastic1_KeyPress(0, '~');
    w.vsElastic1_KeyPress(0, '~');
    int cancel = 0;
    w.Form_QueryUnload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(TMRFLAGS(0), 0);

    Open("10:29:50");
    w.vsElastic1_KeyPress(0, '*');
    ui.answers = {rt::vbCancel};
    cancel = 0;
    w.Form_QueryUnload(cancel);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().style, 35);
    EXPECT_EQ(ui.Last().text,
              "Save Adjustment and/or Skip/Beep Changes Y/N ?\r\n\r\nClick [Cancel] to go back to the Timer.");
    // Cancel keeps the window open: its flag stays at -1 and the clock ticks on, as the next lines
    // check.
    EXPECT_EQ(cancel, -1);
    EXPECT_EQ(TMRFLAGS(0), -1);
    RunTo("10:29:52");
    EXPECT_EQ(Cap("Label1", 0), "10:29:52");

    const std::string pth = Path("VELNO.PTH");
    // Removed so that its presence after the close shows that "yes" wrote it.
    rt::KillFile(pth);
    ui.answers = {rt::vbYes};
    cancel = 0;
    w.Form_QueryUnload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(TMRFLAGS(0), 0);
    EXPECT_TRUE(rt::Exist(pth));
}

TEST_F(TimerRun, SideBySidePlacement) {
    std::vector<std::vector<int>> placed;
    // Stands in for the screen and the window, so that the placement can be checked in plain
    // numbers. Half of 28800 is 14400.
    w.host.screenTwips = [] { return std::pair<int, int>(28800, 21600); };
    w.host.place = [&](int l, int t, int wd, int h) { placed.push_back({l, t, wd, h}); };
    TMRFLAGS(3) = -1;
    w.HSIZE(1, "l");
    w.HSIZE(1, "L");
    w.HSIZE(1, "R");
    w.HSIZE(1, "C");
    w.HSIZE(2, "R");
    TMRFLAGS(3) = 0;
    w.HSIZE(1, "R");
    // Six calls give three placements. The two left calls leave only one entry, and neither window
    // 2 nor the call with the flag off places anything. The top is a twentieth of the screen
    // height and the height nine tenths of it. The centred window starts at (28800 - 14400) / 2 =
    // 7200, and the left one is 230 twips wider than half the screen.
    EXPECT_EQ(placed, (std::vector<std::vector<int>>{
                          {0, 1080, 14630, 19440}, {14400, 1080, 14400, 19440}, {7200, 1080, 14400, 19440}}));
}

TEST_F(TimerRun, FailedRunSheetReadClosesWithoutClock) {
    // Without this file the load fails after one box and leaves the window marked as closed.
    rt::KillFile(FILENAMES(7));
    Open("10:29:50");
    EXPECT_FALSE(w.Running());
    EXPECT_EQ(TMRFLAGS(0), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    // The failure may have beeped itself, so the count is taken here and only has to stay the
    // same.
    const int beeps = ui.beeps;
    // Runs past 10:30:00, where a working timer would beep. The ticks must do nothing, and the
    // clock box keeps the caption it was designed with.
    RunTo("10:30:05");
    EXPECT_EQ(Cap("Label1", 0), "Time");
    EXPECT_EQ(ui.beeps, beeps);
}

}  // namespace
}  // namespace velnor
