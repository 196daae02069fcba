// The printable run sheet from a hand-written run-sheet file: the plain and
// coded printouts and the turning-point lists against files worked out by hand
// (tests/fixtures/printouts/README.md), the leg-lengths text, the timer's rows,
// the column rules the run-sheet timer relies on, and the error paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "printfixture.h"

namespace velnor {
namespace {

using namespace printtest;

// Prints the same sheet twice, the second time with PRNSEL(1) at 1. The plain text must come out
// the same both times, while the coded file follows the printer and is compared with a different
// expected file.
TEST_F(PrintRunSheet, FixtureMatchesTheHandWorkedFiles) {
    Lay();
    Print();
    NoMessages();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(Out(10), Expected("VELNOR.TXT"));
    EXPECT_EQ(Out(11), Expected("VELNPC0.TMP"));
    EXPECT_EQ(Out(12), Expected("VELNPL1-0.TMP"));
    EXPECT_EQ(Out(13), Expected("VELNPL2-0.TMP"));
    EXPECT_EQ(RSFMTD, -1);
    EXPECT_EQ(VSPEED(-1), 10.0f);
    // The finish time by hand: 3.601 NM at 10 knots is 0.3601 h, or 1296.36 s. That is 21:36 after
    // the 10:30:00 start.
    EXPECT_EQ(SCRATCH4, "10:51:36");
    // The Print Manager set loses its condensed-off code; the lists keep it.
    EXPECT_EQ(PCCONDX, "");
    EXPECT_EQ(Out(11).find("\x1b\x12"), std::string::npos);
    EXPECT_NE(Out(12).find("\x1b\x12"), std::string::npos);

    PRNSEL(1) = 1;
    Print();
    NoMessages();
    EXPECT_EQ(Out(10), Expected("VELNOR.TXT"));
    EXPECT_EQ(Out(11), Expected("VELNPC1.TMP"));
    // With this printer the \x12 code stands directly after the distance, with no ESC before it.
    // WithoutPairs would leave such a code in the line, so the twin check is not run on this
    // output.
    EXPECT_NE(Out(11).find(" 0.768\x12 "), std::string::npos);
}

TEST_F(PrintRunSheet, CodedLinesAreThePlainLinesWithTheirPairs) {
    Lay();
    Print();
    ExpectPlainTwin();
}

// Mode -1 takes its rows from the file in slot 32 and writes the leg lengths back over it. Lay()
// is not called, as the event's own run sheet in slot 7 plays no part, and no plain printout may
// appear.
TEST_F(PrintRunSheet, LegLengthsTextOverTheEditorsCopy) {
    Spit(FILENAMES(32), fixture);
    Print(-1);
    NoMessages();
    EXPECT_EQ(Slurp(FILENAMES(32)), Expected("LEGLEN.TXT"));
    EXPECT_FALSE(test::IsFile(FILENAMES(10)));
    EXPECT_EQ(SCALE10(-12), 4);
    const std::string& recs = TMRRECS(2);
    ASSERT_EQ(recs.size(), 40u);
    // Hundredths of a second since midnight, but in whole seconds: 10:30:00 is 37800 s, and 0.768
    // NM at 10 knots adds 276.48 s, which gives 38076 s and so 3807600.
    const int32_t clock[] = {3780000, 3807600, 3852600, 3909600};
    // Distance from the start in thousandths of a mile: 0.768, then 0.500 + 0.750 more to reach
    // 2.018, then 1.583 more to reach 3.601.
    const int32_t prog[] = {0, 768, 2018, 3601};
    for (int i = 0; i < 4; ++i) {
        // Each record is 10 characters: the index in 2, the progressive distance in 3, the speed
        // in hundredths of a knot in 2 (1000 is 10 knots) and the clock in 3. A change in one
        // width shifts every field behind it.
        const std::string r = recs.substr(static_cast<size_t>(i) * 10, 10);
        EXPECT_EQ(FNUNPK2(r.substr(0, 2)), i);
        EXPECT_EQ(FNUNPK3(r.substr(2, 3)), prog[i]);
        EXPECT_EQ(FNUNPKB2(r.substr(5, 2)), 1000);
        EXPECT_EQ(FNUNPK3(r.substr(7, 3)), clock[i]);
    }
    EXPECT_EQ(LINEIDX(1), 1000);
    EXPECT_EQ(LINEIDX(4), 1000);
}

TEST_F(PrintRunSheet, TimerRowsAfterThePrintout) {
    Lay();
    Print();
    // Seconds since midnight for the start and the four rows after it. The abeam row counts here
    // too: 1.268 NM at 10 knots is 456.48 s, hence 38256.
    EXPECT_EQ(Fields(0), (std::vector<int32_t>{37800, 38076, 38256, 38526, 39096}));
    EXPECT_EQ(Fields(1), (std::vector<int32_t>{1000, 1000, 1000, 1000, 1000}));
    const std::vector<int32_t> at30 = Fields(-1);
    ASSERT_EQ(at30.size(), 5u);
    // The same rows timed at 30 knots, a third of the time at 10: 276.48 s becomes 92.16 s, so
    // 37800 + 92 = 37892. The first entry is left out of the comparison.
    EXPECT_EQ(std::vector<int32_t>(at30.begin() + 1, at30.end()), (std::vector<int32_t>{37892, 37952, 38042, 38232}));
    EXPECT_EQ(Fields(-3).size(), 5u);
    EXPECT_EQ(Fields(2).size(), 13u);  // 4 records of 10 characters, read as 3-wide fields
    // The finish again, in milliseconds: 37800 s + 1296.36 s = 39096.36 s.
    EXPECT_EQ(RSLNG(4), 39096360);
    EXPECT_EQ(LEGLNG(5), 10000);
}

TEST_F(PrintRunSheet, OptionOneShowsProgressiveLegDistances) {
    Lay("1 N N N N N N", "1 Y N N N N N");
    Print();
    NoMessages();
    const std::vector<std::string> table = TableLines(Out(10));
    ASSERT_GE(table.size(), 1u);
    EXPECT_EQ(table[0].substr(0, 20), "LegSeg SegNM  ProgSD");
    const char* times[] = {"       ", "  0.768", "  0.500", "  1.250", "  1.583"};
    // The distance adds up within a leg and begins again at the next one: leg 2 shows 0.500, then
    // 0.500 + 0.750 = 1.250, and leg 3 starts over with 1.583. The start row stays blank.
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(TableRow(i).substr(13, 7), times[i]) << i;
    const std::vector<std::string> lines = Lines(Out(10));
    // The totals line still carries the whole course, 3.601, and not the last leg's figure.
    EXPECT_EQ(lines[lines.size() - 3].substr(0, 12), "       3.601");
}

TEST_F(PrintRunSheet, SpeedChangeInTheCommitteeRole) {
    // The order matters: the role is set first, then its flags, then the file names, so that
    // FILENAMES(7) already names the RC sheet when Lay() writes to it.
    ROLEIDX = 1;
    SETROLEFLAGS();
    SETEVFN();
    // The text to replace runs over two rows, which ties the change to the turning point that
    // follows the spoil ground buoy.
    Lay("  2,12.970-10.119,  0.500,.Abeam Spoil ground buoy (0.25 P)             ,\r\n   ,13.019-10.597,  0.750,*T/Pnt  ",
        "  2,12.970-10.119,  0.500,.Abeam Spoil ground buoy (0.25 P)             ,\r\n   ,13.019-10.597,  0.750,*T/Pnt START OF SPEED @20");
    ASSERT_NE(FILENAMES(7).find("RC-A-0RC.DAT"), std::string::npos);
    Print();
    NoMessages();
    const std::vector<std::string> lines = Lines(Out(10));
    bool summary = false;
    // 2.018 NM at 10 knots is 726.48 s and the last 1.583 NM at 20 knots is 284.94 s. Together
    // they make 1011.42 s, or 16:51; the last leg alone shows as 4:45.
    for (const std::string& l : lines) summary = summary || l == "Tot   3.601 00:16:51";
    EXPECT_TRUE(summary) << Out(10);
    const std::string finish = TableRow(4);
    EXPECT_EQ(finish.substr(13, 7), "   4:45");
    EXPECT_EQ(finish.substr(28, 8), "10 46:51");

    // Mode -1 works on slot 32, so the changed sheet has to be copied there first.
    Spit(FILENAMES(32), Slurp(FILENAMES(7)));
    Print(-1);
    const std::vector<std::string> legs = Lines(Slurp(FILENAMES(32)));
    ASSERT_GE(legs.size(), 6u);
    EXPECT_EQ(rt::Right(legs[5], 5), "<20.0");
    EXPECT_EQ(legs[6].substr(12, 1), "<");
}

// A generated sheet: pre-start rows on leg -1, the start, then `legs` legs of
// `per` rows each with abeam and transit rows, a stage start half way and one
// speed change.
std::vector<Row> Generated(int pre, int legs, int per) {
    std::vector<Row> rows;
    for (int i = 0; i < pre; ++i) rows.push_back({i == 0 ? "-1" : "", "0.150", i == 0 ? "*START OF PRE-START" : ".Pre-start mark", i == 0 ? "90" : ""});
    rows.push_back({"", "", "*START OF EVENT", ""});
    for (int leg = 1; leg <= legs; ++leg) {
        for (int k = 1; k <= per; ++k) {
            std::string desc = k == per ? "*T/Pnt#" + std::to_string(leg) : (k % 2 ? ".Abeam Beacon (0.20 S)" : ".Tran A (S@50)");
            // The order of these overrides decides which one stays: for 4 or 5 legs the stage
            // start and the speed change both fall on leg 2, and the speed change wins.
            if (k == per && leg == legs / 2) desc = "*START OF STAGE/5";
            if (k == per && leg == 2) desc = "*T/Pnt START OF SPEED @12";
            // Distances run from 0.050 to 0.110; leg 1, row 1 gives 0.05 + 0.01 * 2 = 0.070. The
            // leg number stands only on a leg's first row and the heading only on its last.
            rows.push_back({k == 1 ? std::to_string(leg) : "", FMTNUM(0.05 + 0.01 * ((leg + k) % 7), 3, 5),
                            desc, k == per ? FMTNUM(10.0 * leg, 1, 5) : ""});
        }
    }
    // The finish takes the place of the last turning point. With two legs this also removes the
    // speed change on leg 2.
    rows.back().desc = "*FINISH";
    return rows;
}

TEST_F(PrintRunSheet, TimerColumnsForEveryDistanceDecimal) {
    Spit(FILENAMES(7), Sheet(Generated(3, 8, 5), "1 N N N N N N"));
    for (int d = 3; d <= 6; ++d) {
        DISTDEC = d;
        // The scale has to move together with the number of decimals: 1000 for 3, up to 1000000
        // for 6.
        SCALE10(3) = static_cast<int32_t>(std::pow(10, d));
        Print();
        NoMessages();
        // The widths of the leading columns. Only the two distance columns grow with d; at d = 3
        // the six columns take 36 characters.
        const int widths[] = {3, 3, d + 3, 8, d + 4, 9};
        int rows = 0;
        for (const std::string& l : TableLines(Out(10))) {
            if (rt::Len(l) < 51) continue;
            std::vector<std::string> f;
            // Mid counts from 1, so the first column starts at 1.
            int p = 1;
            for (int wd : widths) {
                f.push_back(rt::Mid(l, p, wd));
                p += wd;
            }
            // The sixth column is the clock. Lines without a colon there are no table rows and are
            // not counted.
            if (rt::InStr(f[5], ":") == 0) continue;
            if (rt::InStr(f[5], "MM:SS")) {
                // The heading may appear only before the first data row.
                EXPECT_EQ(rows, 0) << d;
                continue;
            }
            ++rows;
            EXPECT_TRUE(FNTRIM(f[1]) == "-" || rt::Val(f[1]) > 0) << d << ": " << l;
            EXPECT_GE(rt::Val(f[0]), -1) << l;
            EXPECT_EQ(f[2].size(), static_cast<size_t>(d + 3));
            if (!FNBLANK(f[2])) {
                // Two characters, the point and d decimals fill the d + 3 columns, so the point is
                // always the third character.
                EXPECT_EQ(rt::Mid(f[2], 3, 1), ".") << d << ": " << l;
            }
        }
        // Three pre-start rows, the start row and 8 legs of 5 rows make 44.
        EXPECT_EQ(rows, 3 + 1 + 8 * 5) << d;
        ExpectPlainTwin();
    }
}

TEST_F(PrintRunSheet, RowCases) {
    // Empty field5 or line3 means the usual header. `from` counts from 1. The afternoon case, for
    // one: 0.853 NM at 10 knots is 307 s, so a 13:00:00 start gives 13:05:07, shown on the 12-hour
    // clock as 1  5:07.
    struct Case {
        std::string name;
        std::vector<Row> rows;
        std::string field5, line3;
        int row;            // table row (0 the start row)
        int from, count;    // characters of that row
        std::string want;
    } cases[] = {
        {"progressive 0.5", {{"", "", "*START OF EVENT", ""}, {"1", "0.5", "a", ""}, {"", "1.2", "b", ""}, {"", "0", "c", ""}, {"", "2.0", "*FINISH", ""}}, "2 N N N N N N", "", 1, 7, 6, " 0.500"},
        {"progressive 1.2", {{"", "", "*START OF EVENT", ""}, {"1", "0.5", "a", ""}, {"", "1.2", "b", ""}, {"", "0", "c", ""}, {"", "2.0", "*FINISH", ""}}, "2 N N N N N N", "", 2, 7, 6, " 0.700"},
        {"progressive 0", {{"", "", "*START OF EVENT", ""}, {"1", "0.5", "a", ""}, {"", "1.2", "b", ""}, {"", "0", "c", ""}, {"", "2.0", "*FINISH", ""}}, "2 N N N N N N", "", 3, 7, 6, "      "},
        {"progressive 2.0", {{"", "", "*START OF EVENT", ""}, {"1", "0.5", "a", ""}, {"", "1.2", "b", ""}, {"", "0", "c", ""}, {"", "2.0", "*FINISH", ""}}, "2 N N N N N N", "", 4, 7, 6, " 0.800"},
        {"heading 360", {{"", "", "*START OF EVENT", ""}, {"1", "1", "*T/Pnt", "360"}}, "", "", 1, 77, 7, "[  0.0]"},
        {"heading 0", {{"", "", "*START OF EVENT", ""}, {"1", "1", "*T/Pnt", "0"}}, "", "", 1, 72, 12, "  -    -    "},
        {"zero length", {{"", "", "*START OF EVENT", ""}, {"1", "1", "*T/Pnt", ""}, {"", "0", "Note", ""}}, "", "", 2, 28, 9, "      :  "},
        {"afternoon", {{"", "", "*START OF EVENT", ""}, {"1", "0.853", "*T/Pnt", ""}}, "", "10.00,13:00:00,V", 1, 29, 8, " 1  5:07"},
        {"option 6", {{"", "", "*START OF EVENT", ""}, {"1", "1", "a", ""}, {"", "1", "b", ""}, {"", "1", "c", ""}, {"", "1", "d", ""}, {"", "1", "e", ""}, {"", "1", "f", ""}}, "1 N N N N N Y", "", 6, 1, 6, "  1  7"},
        {"resume", {{"", "", "*START OF EVENT", ""}, {"1", "1", "*T/Pnt START OF SPEED @20", ""}, {"2", "1", "*T/Pnt START OF SPEED @10", ""}, {"3", "1", "*FINISH", ""}}, "", "", 2, 38, 31, "*T/Pnt START OF SPEED Resume 10"},
        {"timed transit", {{"", "", "*START OF EVENT", ""}, {"1", "1", ".Tran A (S@50)", ""}}, "", "", 1, 38, 14, " Tran A (S9.7)"},
        {"five seconds", {{"", "", "*START OF EVENT", ""}, {"1", "0.0139", "a", ""}}, "", "", 1, 14, 7, "    :05"},
    };
    for (const Case& c : cases) {
        Spit(FILENAMES(7), Sheet(c.rows, c.field5.empty() ? "1 N N N N N N" : c.field5,
                                 c.line3.empty() ? "10.00,10:30:00,Wave Runner" : c.line3));
        Print();
        NoMessages();
        EXPECT_EQ(rt::Mid(TableRow(c.row), c.from, c.count), c.want) << c.name << "\n" << TableRow(c.row);
        // In progressive sheets the distances are running totals, so the leg is 2.0 long and not
        // 0.5 + 1.2 + 2.0. The zero row prints blank and leaves the last total standing, hence 2.0
        // - 1.2 = 0.800 after it.
        if (c.name == "progressive 2.0") {
            EXPECT_FLOAT_EQ(CRSDIST(1), 2.0f);
        }
    }
}

TEST_F(PrintRunSheet, TravelTimesAndPageJumps) {
    Lay("10.00,10:30:00", "6.0,10:30:00");
    struct Case {
        int pagejump, offsets, want;
    } cases[] = {{-1, 0, 1}, {-1, -1, 2}, {0, 0, 0}, {0, -1, 0}};
    // Without PAGEJUMP the count stays 0 whatever the offsets; with it, the count is 1, or 2 when
    // offsets are printed.
    for (const Case& c : cases) {
        PAGEJUMP = c.pagejump;
        Print(0, c.offsets, 0);
        EXPECT_EQ(PAGEJUMPN, c.want) << c.pagejump << " " << c.offsets;
    }
    Print();
    const std::vector<std::string> lines = Lines(Out(10));
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[10].substr(0, 6), "   :16");
    EXPECT_EQ(lines[10].substr(60, 6), "  5:24");
}

TEST_F(PrintRunSheet, BadSpeedAndStart) {
    Lay("10.00,10:30:00", "0.5,:30:00");
    // Mode 0 gathers both faults in one message, adds the advice on editing, and writes neither
    // printout.
    Print(0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text, "ERROR - Run Sheet data :\r\n\r\nBad Vessel Speed\r\nBad Start Time\r\n\r\n"
                              "Edit the Run Sheet and fix.\r\n(default values may appear - {File}{Save} to register)");
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_FALSE(test::IsFile(FILENAMES(10)));
    EXPECT_FALSE(test::IsFile(FILENAMES(11)));

    ui.Reset();
    // Mode 2 reports the same faults without the advice on editing.
    Print(2);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text, "ERROR - Run Sheet data :\r\n\r\nBad Vessel Speed\r\nBad Start Time\r\n");

    ui.Reset();
    // Mode 1 shows no message and prints with default values, 6 knots and 10:30:00, leaving
    // ERRFLAG at 0.
    Print(1);
    NoMessages();
    EXPECT_EQ(ERRFLAG, 0);
    const std::vector<std::string> lines = Lines(Out(10));
    EXPECT_EQ(lines[4].substr(0, 43), "RC-A-0: Start 10:30:00.000  Speed =6.00 (11");
    EXPECT_EQ(TableRow(1).substr(28, 8), "10 37:41");  // 0.768 NM at 6 knots: 460.8 s
}

TEST_F(PrintRunSheet, PageBreakAfterPcLinesPairs) {
    Spit(FILENAMES(7), Sheet(Generated(0, 10, 8)));
    PRNSEL(1) = 2;
    Print();
    NoMessages();
    ASSERT_EQ(PCLINES, 62);
    const std::vector<std::string> coded = Lines(Out(11));
    size_t first = 0;
    while (first < coded.size() && coded[first] != FFEED) ++first;
    // 62 pairs, three of which (the travel heading, block 1's times and the
    // table title) hold a line break.
    EXPECT_EQ(first, 65u);
    // The page break is a line of its own in the coded file only, so the coded line after it pairs
    // with plain[first]. Comparing just the last 20 characters leaves out codes nearer the line's
    // start.
    const std::vector<std::string> plain = Lines(Out(10));
    ASSERT_GT(plain.size(), 66u);
    EXPECT_EQ(rt::Right(coded[first + 1], 20), rt::Right(plain[first], 20));
}

TEST_F(PrintRunSheet, CommitteeSummaryRows) {
    ROLEIDX = 1;
    SETROLEFLAGS();
    SETEVFN();
    struct Case {
        int legs, rows;
    } cases[] = {{7, 3}, {6, 3}, {2, 2}};
    for (const Case& c : cases) {
        Spit(FILENAMES(7), Sheet(Generated(0, c.legs, 1)));
        Print();
        NoMessages();
        const std::vector<std::string> lines = Lines(Out(10));
        // Index 0 stands for "not found", and only the first match of each is kept. The summary
        // rows are the lines between the two.
        size_t title = 0, tot = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (rt::Left(lines[i], 4) == "LEG " && !title) title = i;
            if (rt::Left(lines[i], 4) == "Tot " && !tot) tot = i;
        }
        ASSERT_GT(title, 0u);
        EXPECT_EQ(static_cast<int>(tot - title - 1), c.rows) << c.legs;
        EXPECT_EQ(rt::Len(lines[title + 1]), 72);
        // Six legs take as many rows as seven, the last of them blank.
        if (c.legs == 6) {
            EXPECT_TRUE(FNBLANK(lines[tot - 1]));
        }
        EXPECT_EQ(lines[tot + 1], "NOTE: Any Check Point distances below are to Chart locations.");
    }
}

TEST_F(PrintRunSheet, FailuresReportOnceAndStop) {
    // A speed too fast for the timer's tables is named at its line.
    std::vector<Row> rows = {{"-1", "0.1", "*START OF PRE-START", ""}, {"", "0.1", "a", ""}, {"", "0.1", "b", ""},
                             {"", "", "*START OF EVENT", ""}, {"1", "1", "*FINISH", ""}};
    // Speeds go into the timer's rows as hundredths of a knot in two characters, which hold at
    // most 65535, or 655.35 knots; 700 knots would need 70000.
    Spit(FILENAMES(7), Sheet(rows, "1 N N N N N N", "700,10:30:00,Rocket"));
    Print();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text, "ERROR - Print Run Sheets\r\n" + FILENAMES(7) +
                                  "\r\nLine 3: a speed of 700 knots: the printout holds speeds up to 655.35.");
    EXPECT_EQ(ERRFLAG, -1);

    // More than 700 rows from the start are named at the first one too many.
    ui.Reset();
    std::vector<Row> many = {{"", "", "*START OF EVENT", ""}};
    for (int i = 0; i < 701; ++i) many.push_back({i == 0 ? "1" : "", "0.001", "x", ""});
    Spit(FILENAMES(7), Sheet(many));
    Print();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text, "ERROR - Print Run Sheets\r\n" + FILENAMES(7) +
                                  "\r\nLine 705: more rows than the printout holds (32 before the start, 700 from it).");
    EXPECT_EQ(ERRFLAG, -1);
    // The failed print must close the run sheet it was reading; the next step deletes that file.
    EXPECT_FALSE(rt::IsOpen(FILENUMS(7)));

    // No run sheet: the header reader's report, nothing written.
    ui.Reset();
    rt::KillFile(FILENAMES(7));
    Print();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(Lines(ui.Last().text)[0], "Run Sheet File not yet created OR is bad ??");
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_FALSE(test::IsFile(FILENAMES(10)));
}

TEST_F(PrintRunSheet, RowsBeforeAMissingStartAndLongSheets) {
    // Without a start row the event rows before it are dropped; row 0 is the start.
    Spit(FILENAMES(7), Sheet({{"-1", "0.2", "*START OF PRE-START", ""}, {"1", "0.5", "early", ""}, {"2", "0.7", "late", ""}}));
    Print();
    NoMessages();
    std::vector<std::string> rows;
    // A leg of -1 is printed with a space before it, so the test on '-' drops the rulers and keeps
    // the pre-start row.
    for (const std::string& l : TableLines(Out(10)))
        if (!l.empty() && l[0] != '-' && rt::InStr(l, "MM:SS") == 0) rows.push_back(l);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 6), " -1  -");
    EXPECT_EQ(rows[1].substr(0, 6), "  1  -");
    // The sheet has no such row: the printout supplies the start itself, and "early" and "late"
    // are gone.
    EXPECT_EQ(rows[1].substr(37, 14), "START OF EVENT");
    EXPECT_EQ(rows.size(), 3u);  // and the totals line

    // Past 300 event rows the ruler is 3 x 3 + 15 wide; the lists put an empty
    // line before entries 6, 11, ...
    Spit(FILENAMES(7), Sheet(Generated(0, 31, 10)));
    Print();
    NoMessages();
    const std::vector<std::string> plain = Lines(Out(10));
    size_t rulers = 0;
    for (const std::string& l : plain) rulers += l == std::string(24, '-');
    // Under the title, before each of the 31 legs and the stage start, after the last row.
    EXPECT_EQ(rulers, 34u);
    const std::vector<std::string> list = Lines(Out(12));
    ASSERT_GT(list.size(), 20u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(list[i].empty(), i < 2 || i == 7 || i == 13 || i == 19) << i;
}

}  // namespace
}  // namespace velnor
