// The speed-versus-RPM curve: trials file in, curve string, lookups and report out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/settings.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/timer.h"
#include "testsupport.h"
#include "timer/speedrpm.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::Slurp;
using test::Spit;

const std::vector<std::string> kLinear = {"6.0 1200", "5.5", "5.0 1000", "4.0 800"};
// The layout is the nominated speed and the number of parts, then for each part its lowest speed,
// highest speed, curve type, A and B. Here one part covers 4.00 to 6.00 knots with RPM = 0 + 200 x
// speed. The three trailing blanks belong to the string, and the tests compare it whole.
const std::string kLinearCurve = "5.50 1   4.00 6.00 1 0.000000 200.000000   ";

// The box text is compared character for character, so its spelling, blanks and line ends are all
// part of what the program must show.
const std::string kDataError = CrLf({"ERROR ******", "", "1. No RPM vs Speed data lines detected OR",
                                     "2. A line with a sole Nom'd Speed is missing, in the ",
                                     "    wrong positition (Note MEAN if entering 2 speeds) OR",
                                     "3. The Speeds are not in descending order OR",
                                     "4. The number of entries (datlines) is NOT 3 OR 6 or more.",
                                     "    (Exluding the Nom'd Speed entry in 2.)", ""}) +
                               "Processing terminated.  Re-access and fix.";

// Drives SPDRPM in its two modes. Fit writes a trials file and runs mode 1, which turns it into
// CURVESTR and a report; Rpm runs mode 2, which looks a speed up on that curve. Report and
// Messages read back what mode 1 left in the folder and on the scripted screen.
class SpeedRpmTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
    }

    // Replaces the whole trials file, giving each line a CR LF end, and then runs the fit on it. A
    // test may call this repeatedly, because each call also starts the record of the screen
    // afresh.
    void Fit(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        Spit(FILENAMES(35), text);
        // A test queues its answers before it calls Fit, so they are carried over the reset. The
        // reset itself is needed so that boxes, beeps and started programs count for this run
        // alone.
        const auto answers = ui.answers;
        ui.Reset();
        ui.answers = answers;
        SPDRPM(1, 0, 0);
    }

    std::vector<std::string> Report() const { return Lines(Slurp(Path("VESpdRPM.RTF"))); }

    // Mode 2 hands its result back through the third argument and leaves that argument as it was
    // when the curve gives no RPM. The default start of -1 therefore shows up as "no result" in
    // the tests.
    float Rpm(float speed, float start = -1) {
        float rpm = start;
        SPDRPM(2, speed, rpm);
        return rpm;
    }

    // The texts shown after the pause question.
    std::vector<std::string> Messages() const {
        // The first box of a mode 1 run is the pause question, so an empty result means that
        // nothing else was said. The test for an empty list comes first because erasing from an
        // empty vector is undefined.
        std::vector<std::string> t = ui.Texts();
        if (!t.empty()) t.erase(t.begin());
        return t;
    }
};

TEST_F(SpeedRpmTest, LinearFitGivesCurveLookupsAndReport) {
    Fit(kLinear);
    // A fit that succeeds shows the pause question and no other box.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "VELNOR has paused to collect data changes.\r\n\r\nProceed to processing (Y/N)");
    EXPECT_EQ(ui.shown[0].style, 36);
    EXPECT_EQ(CURVESTR, kLinearCurve);
    // The fit stores the curve as a string and leaves this table cell at zero. The first lookup
    // fills the table from CURVESTR; LookupByPart finds the nominated speed in the same cell
    // afterwards.
    EXPECT_EQ(RPMCURVE(0, 1), 0.0f);
    // The order matters: the trials file is opened first, for editing, and the report second, once
    // it has been written.
    ASSERT_EQ(ui.started.size(), 2u);
    EXPECT_EQ(ui.started[0].args, std::vector<std::string>{FILENAMES(35)});
    EXPECT_EQ(ui.started[1].args, std::vector<std::string>{Path("VESpdRPM.RTF")});
    EXPECT_NE(Slurp(PTHPATH).find(kLinearCurve), std::string::npos);
    // The text window's mixed-case name reaches the same report.
    EXPECT_TRUE(rt::Exist(Path("VeSpdRPM.RTF")));

    // Results are rounded to the nearest ten: 5.26 x 200 = 1052 gives 1050, and 5.28 x 200 = 1056
    // gives 1060. 10 knots lies well outside the fitted 4 to 6, yet a curve of one part still
    // answers there, unlike the three-part curve in LookupByPart.
    EXPECT_EQ(Rpm(5.26f), 1050.0f);
    EXPECT_EQ(Rpm(5.28f), 1060.0f);
    EXPECT_EQ(Rpm(10.0f), 2000.0f);

    const auto r = Report();
    ASSERT_GE(r.size(), 44u);
    EXPECT_EQ(r[0], "Data/Plot Values (The 'Nom Speed Linear calc.' RPM shown is not plotted)");
    EXPECT_EQ(r[1], " 1    6          1200");
    // 5.5 lies halfway between 5.0 at 1000 and 6.0 at 1200, which gives 1100. The row is numbered
    // with the others but carries a remark, as this RPM was worked out and not measured.
    EXPECT_EQ(r[2], " 2    5.5        1100  Nom Speed Linear calc.");
    EXPECT_EQ(r[4], " 4    4           800");
    EXPECT_EQ(r[5], "");
    EXPECT_EQ(r[6], "Speed vs RPM Values from the Curve Fit");
    // The right-hand column steps down in tenths from the nominated speed: 5.5 stands in r[7], so
    // 4.9 is six rows further on in r[13] and 4.0 in r[22]. By r[13] the left-hand column has run
    // out, hence the 21 blanks in front.
    EXPECT_EQ(r[7], "      6          1200      5.5        1100");
    EXPECT_EQ(r[13], std::string(21, ' ') + "      4.9         980");
    EXPECT_EQ(r[22], std::string(21, ' ') + "      4           800");
    EXPECT_EQ(r[23], "");
    // A chart row is 25 RPM and a chart column a tenth of a knot. From 1200 down to 1000 is
    // therefore 8 rows, r[24] to r[32], and the point at 5.0 knots stands 10 columns to the right
    // of the 4-knot edge.
    EXPECT_EQ(r[24], "1200 --------------------@");
    EXPECT_EQ(r[25], "     |    :    |    :    |");
    EXPECT_EQ(r[26], "     |---------|---------|");
    EXPECT_EQ(r[32], "1000 ----------@----------");
    EXPECT_EQ(r[40], " 800 @--------------------");
    EXPECT_EQ(r[41], "     4         5         6" + std::string(9, ' '));
    EXPECT_EQ(r[42], "");
    // The details of the fit start after the blank r[42]. Their data rows run from the lowest
    // speed up, the reverse of the trials file, and leave out the nominated 5.5 because its RPM
    // takes no part in the fit.
    const std::vector<std::string> details(r.begin() + 43, r.end());
    const std::vector<std::string> expected = {
        "CURVE TYPES Available:- (YData=RPM XData=Speed, A&B are evaluated)",
        "",
        "LINEAR Curve Y = A + B*X      (Straight line)",
        "EXP Curve    Y = A*E^(B*X)    (Y data must be > 0)",
        "LOG Curve    Y = A + B*LN(X)  (X data must be > 0)",
        "POWER Curve  Y = A*X^B        (X & Y data must be > 0)",
        "",
        "The best fit of the curves below is used.",
        std::string(70, '_'),
        "Data Input",
        "   NO               X           Y",
        "    1            4.00         800",
        "    2            5.00        1000",
        "    3            6.00        1200",
        "",
        "CURVE                      A           B           R",
    };
    ASSERT_GE(details.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(details.begin(), details.begin() + 16), expected);
    // The points lie on a straight line, so the linear curve reaches R = 1.0000 and wins over the
    // LOG curve with its 0.9983.
    EXPECT_EQ(details[16], "Y = A + B*X            0.000     200.000      1.0000   Lin");
    EXPECT_EQ(details[18], "Y = A + B*LN(X)     -569.028     983.205      0.9983   Log");
    EXPECT_EQ(details[21], "BEST CURVE FIT (R closest to 1) -  Y = A + B*X");
    EXPECT_EQ(details[23], " Where    A =     0.000000   and   B =   200.000000");
    EXPECT_EQ(details[25], "        DATA X        DATA Y        EVAL Y     %DIFF");
    EXPECT_EQ(details[26], "  1   4.000000    800.000000    800.000000      0.00     800");
    EXPECT_EQ(details.size(), 30u);
    EXPECT_EQ(details[29], "");
}

TEST_F(SpeedRpmTest, TemplateAndItsExampleData) {
    // The test writes no trials file itself, so what it reads back next is the template the
    // program put there.
    SPDRPM(1, 0, 0);
    const auto tmpl = Lines(Slurp(FILENAMES(35)));
    ASSERT_EQ(tmpl.size(), 66u);
    EXPECT_EQ(tmpl[0], "'Note:- a. These comment lines beginning with an apostrophe ' and ");
    EXPECT_EQ(tmpl[7], "'LINEAR Curve Y = A + B*X      (Straight line)");
    // Reading stops at a sole "*". The example rows from index 57 on lie below this one, so the
    // untouched template counts as having no data and ends in kDataError.
    EXPECT_EQ(tmpl[50], "*");
    EXPECT_EQ(tmpl[65], "  5.05  1000");
    EXPECT_EQ(Messages(), std::vector<std::string>{kDataError});
    EXPECT_EQ(ui.shown.back().style, 16);
    EXPECT_EQ(ui.beeps, 0);

    // The example moved above the "*" fits three parts around the nominated 7 knots.
    std::vector<std::string> moved(tmpl.begin() + 57, tmpl.end());
    // Puts the nine example lines first and everything else, the "*" included, behind them. That
    // makes eight data rows and the nominated 7, enough for a fit in three parts.
    moved.insert(moved.end(), tmpl.begin(), tmpl.begin() + 57);
    Fit(moved);
    EXPECT_TRUE(Messages().empty());
    // Neighbouring parts share their boundary speed: 5.05 to 6.40, 6.40 to 7.15 and 7.15 to 8.60.
    EXPECT_EQ(CURVESTR.substr(0, 18), "7.00 3   5.05 6.40");
    EXPECT_NE(CURVESTR.find("   6.40 7.15"), std::string::npos);
    EXPECT_NE(CURVESTR.find("   7.15 8.60"), std::string::npos);
    const auto r = Report();
    EXPECT_EQ(r[5], " 5    7          1360  Nom Speed Linear calc.");
    EXPECT_EQ(r[10], "");
    for (const char* part : {"Part Data # 1", "Part Data # 2", "Part Data # 3",
                             "To cater for 'S' type curves, 3 curves were evaluated using"})
        EXPECT_NE(std::find(r.begin(), r.end(), part), r.end()) << part;
    // The second fitted part runs over data rows 3 to 5.
    const auto p2 = std::find(r.begin(), r.end(), "Part Data # 2");
    EXPECT_EQ(p2[2].substr(0, 5), "    3");
    EXPECT_EQ(p2[4].substr(0, 5), "    5");
    EXPECT_EQ(p2[5], "");
}

TEST_F(SpeedRpmTest, TrialsFileReading) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string message;  // "" when the fit goes through
        // One whole report row that must be present when the fit succeeds; it shows how the line
        // in question was read.
        std::string reportLine;
    };
    const std::string tooMany = CrLf({"ERROR ******", "", "Number of SpsVsRPM lines of relevant data exceeded (Max=15)",
                                      "", "Have you separated OLD data from NEW with a sole Asterisk * on a separate line ?",
                                      ""}) +
                                "Processing will be aborted.  Re-access and fix the data.";
    // The sole 9.0 and 15 data rows from 8.0 down to 6.6 make 16 lines. Their order is right and
    // the nominated speed is present, so only the limit of 15 can stop them, which shows that the
    // nominated line counts towards it.
    std::vector<std::string> sixteen = {"9.0"};
    for (int i = 0; i < 15; ++i) sixteen.push_back(std::to_string(8 - i * 0.1).substr(0, 3) + " 1000");
    // The counts in the names include the nominated line: "count 5" has four data rows and "count
    // 6" five, and both fall between the permitted 3 and 6. A line of three numbers stands for the
    // mean of its first two, so 6.8 and 7.2 give 7 at 1300. A line of four numbers is passed over
    // without taking a row number, which is why 5.0 is still row 3.
    const std::vector<Case> cases = {
        {"no data", {"' only a remark", "*", "6.0 1200"}, kDataError, ""},
        {"count 5", {"6.0 1200", "5.5", "5.0 1000", "4.5 900", "4.0 800"}, kDataError, ""},
        {"count 6", {"7.0 1400", "6.0 1200", "5.5", "5.0 1000", "4.5 900", "4.0 800"}, kDataError, ""},
        {"no nominated speed", {"6.0 1200", "5.0 1000", "4.5 900", "4.0 800"}, kDataError, ""},
        {"not descending", {"5.0 1000", "5.5", "6.0 1200", "4.0 800"}, kDataError, ""},
        {"16 lines", sixteen, tooMany, ""},
        {"mean of two speeds", {"8.0 1500", "6.8  7.2  1300", "6.5", "5.0 1000"}, "", " 2    7          1300"},
        {"four numbers, remark and tab",
         {"6.0 1200", "9.0 9.0 9.0 9.0", "5.5 ' nominated", "5.0\t1000 'the mean of two runs", "4.0  800"},
         "",
         " 3    5          1000"},
        {"nominated speed on a data speed", {"8.0 1500", "7.0 1400", "7.0", "5.0 1000"}, "",
         " 3    7          1400  Nom Speed Linear calc."},
        // A nominated speed beyond the data has no RPM of its own, unless a data row shares its speed.
        {"nominated speed above the data", {"7.5", "7.0 1400", "6.0 1200", "5.0 1000"}, "",
         " 1    7.5     " + std::string(7, ' ') + "  Nom Speed Linear calc."},
        {"nominated speed on the highest data speed", {"7.0", "7.0 1400", "6.0 1200", "5.0 1000"}, "",
         " 2    7          1400  Nom Speed Linear calc."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left a curve and a report. The marker text and the deletion
        // make sure that neither can be mistaken for the work of this case, and that a refused
        // file is seen to touch neither.
        CURVESTR = "old";
        rt::KillFile(Path("VESpdRPM.RTF"));
        Fit(c.lines);
        if (!c.message.empty()) {
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(CURVESTR, "old");
            EXPECT_FALSE(rt::Exist(Path("VESpdRPM.RTF")));
            continue;
        }
        EXPECT_TRUE(Messages().empty());
        const auto r = Report();
        EXPECT_NE(std::find(r.begin(), r.end(), c.reportLine), r.end());
    }
}

TEST_F(SpeedRpmTest, ChartScalesRoundTheHighestSpeedAndRpm) {
    Fit({"8.07 1705", "6.5", "6.0 1200", "5.05 1000"});
    const auto r = Report();
    const auto top = std::find(r.begin(), r.end(), "Speed vs RPM Values from the Curve Fit");
    ASSERT_NE(top, r.end());
    // The table of fitted values ends in a blank line and the chart starts right after it. The
    // search begins at the table because an earlier blank line already closes the data rows.
    const auto chart = std::find(top, r.end(), "") + 1;
    // 8.07 rounds to 8.1, above 8, so the scale runs to 9 knots; 1705 lies
    // only 5 above 1700, so the top row is 1700 and carries that point.
    EXPECT_EQ(chart[0], "1700 " + std::string(31, '-') + "@" + std::string(9, '-'));
    EXPECT_EQ(chart[1], "     |    :    |    :    |    :    |    :    |");
    // At 25 RPM a row, 1200 lies 20 rows below 1700 and 1000 lies 28 below. The lowest speed,
    // 5.05, is rounded to the column for 5.1, one to the right of the 5-knot edge.
    EXPECT_EQ(chart[20], "1200 " + std::string(10, '-') + "@" + std::string(30, '-'));
    EXPECT_EQ(chart[28], "1000 -@" + std::string(39, '-'));
    EXPECT_EQ(chart[29], "     5         6         7         8         9         ");
    // Speeds of whole tenths start the tenths one tenth in; 8.07 starts at 8.0.
    EXPECT_EQ(top[1].substr(0, 21), "      8.07       1700");
    EXPECT_EQ(top[2].substr(0, 11), "      8    ");
}

TEST_F(SpeedRpmTest, ReRunOnUnchangedDataLeavesTheSettingsAlone) {
    Fit(kLinear);
    ASSERT_TRUE(rt::Exist(PTHPATH));
    // Without its settings file, the program would have to create a new one in order to save. The
    // file is still absent after the second fit, so an unchanged curve string is not written
    // again.
    rt::KillFile(PTHPATH);
    Fit(kLinear);
    EXPECT_EQ(CURVESTR, kLinearCurve);
    EXPECT_FALSE(rt::Exist(PTHPATH));
}

TEST_F(SpeedRpmTest, AnswerNoStopsBeforeReading) {
    // Queued before Fit, which keeps answers over its reset. The "no" must end the run with
    // neither a curve nor a report.
    ui.answers.push_back(rt::vbNo);
    Fit(kLinear);
    EXPECT_EQ(CURVESTR, "");
    EXPECT_FALSE(rt::Exist(Path("VESpdRPM.RTF")));
}

TEST_F(SpeedRpmTest, FailedFitKeepsTheOldCurveAndNamesTheFile) {
    // Speeds are held to 16 bits in hundredths of a knot, so 32767 hundredths give the limit of
    // 327.67; RPM is held to 32767 itself.
    const std::string kBeyond16Bits = "Line 1: a speed beyond 327.67 knots or an RPM beyond 32767 (Overflow).";
    std::string sixtyFiveNumbers;
    for (int i = 0; i < 65; ++i) sixtyFiveNumbers += "7 ";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string error;
    };
    // These files pass the checks behind kDataError and fail later. Equal speeds are not taken as
    // out of order, so the two 4.0 rows reach the fit; they are rows 1 and 2 there because it
    // counts from the lowest speed. The "x" is read as an RPM of 0, which the percentage
    // difference then divides by.
    const std::vector<Case> cases = {
        // Data rows 1 and 2 (the first fitted part) share one speed: it has no slope.
        {"equal speeds", {"9.0 1500", "8.0 1400", "7.0 1300", "6.5", "6.0 1200", "4.0 850", "4.0 800"},
         "Division by zero."},
        {"zero RPM in the percentages", {"6.0 1200", "5.5", "5.0 1000", "4.0 x"}, "Division by zero."},
        // A chart of millions of rows is refused as the old 16-bit counters did.
        {"absurd RPM", {"6.0 900000000", "5.5", "5.0 1000", "4.0 800"}, kBeyond16Bits},
        // So are RPM and speeds in hundredths beyond 16 bits, before a chart of thousands of wide rows.
        {"RPM beyond 16 bits", {"6.0 32768", "5.5", "5.0 1000", "4.0 800"}, kBeyond16Bits},
        {"speed beyond 327.67 knots", {"400 1500", "8.0 1400", "7.0", "6.0 1300"}, kBeyond16Bits},
        {"speed beyond any number", {"8.0 1500", "1D999 1400", "7.0", "6.0 1300"},
         "Line 2: a number beyond any the program holds (Overflow)."},
        {"line of 65 numbers", {"8.0 1500", sixtyFiveNumbers},
         "Line 2: a value that cannot be read (Subscript out of range)."},
    };
    // A good fit comes first, so that every failing one has a curve and a report to leave intact.
    Fit(kLinear);
    const std::string report = Slurp(Path("VESpdRPM.RTF"));
    ASSERT_FALSE(report.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fit(c.lines);
        EXPECT_EQ(Slurp(Path("VESpdRPM.RTF")), report);
        // The report's temporary name must not be left behind either.
        EXPECT_FALSE(test::IsFile(Path("VESpdRPM.RTF.$$$")));
        // The box names the trials file, and the line where one is to blame.
        EXPECT_EQ(Messages(), std::vector<std::string>{"ERROR - Speed vs RPM Curve Fit:-\r\n" + FILENAMES(35) +
                                                       "\r\n\r\n" + c.error});
        EXPECT_EQ(ui.shown.back().style, 16);
        // This kind of failure beeps once, whereas the refused template data gave no beep.
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_EQ(CURVESTR, kLinearCurve);
        // Only the trials file was opened; the report is not brought up after a failure.
        EXPECT_TRUE(ui.started.size() == 1u);
        EXPECT_EQ(Rpm(5.26f), 1050.0f);
    }
}

TEST_F(SpeedRpmTest, LookupByPart) {
    struct Case {
        float speed, rpm;
    };
    // The offsets 0, 100 and 200 differ by part, so each result shows which part answered. The
    // middle one owns both shared speeds: 6.0 gives 100 + 1200 = 1300 and 8.0 gives 100 + 1600 =
    // 1700. Just above, 8.01 gives 200 + 1602, rounded to 1800. Outside 5.00 to 9.00 the RPM stays
    // at -1.
    CURVESTR = "7.00 3   5.00 6.00 1 0.000000 200.000000   6.00 8.00 1 100.000000 200.000000   "
               "8.00 9.00 1 200.000000 200.000000   ";
    for (const Case& c : {Case{5.0f, 1000}, Case{6.0f, 1300}, Case{8.0f, 1700}, Case{8.01f, 1800}, Case{9.0f, 2000},
                          Case{4.99f, -1}, Case{9.01f, -1}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(Rpm(c.speed), c.rpm);
    }
    EXPECT_EQ(RPMCURVE(0, 1), 7.0f);

    // No curve leaves rpm alone and looks again next time; so does a LOG curve at 0 knots.
    RPMCURVE.Erase();
    // An empty string loads nothing into the table, so the curve set next is picked up without
    // another Erase. Once a curve has been loaded, Erase is needed before a new CURVESTR takes
    // effect.
    CURVESTR = "";
    EXPECT_EQ(Rpm(6.0f), -1.0f);
    CURVESTR = "5.00 1   4.00 6.00 3 100.000000 200.000000   ";
    EXPECT_EQ(Rpm(0.0f), -1.0f);
    // Type 3 is the LOG curve: the natural logarithm of 2.7182817 is 1, so the RPM is 100 + 200 =
    // 300. At 0 knots there is no logarithm and the lookup gives up.
    EXPECT_EQ(Rpm(2.7182817f), 300.0f);
    // A wild curve's RPM beyond a long is still a number.
    RPMCURVE.Erase();
    CURVESTR = "5.00 1   4.00 6.00 1 0.000000 4000000000.000000   ";
    EXPECT_EQ(Rpm(5.0f), 2e10f);
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace velnor
