// The timer-offset sheet and the batched starters' run sheets on the fixture
// run sheet (vessel 1: 10 knots, so slow; offsets from 7 down to 1 minute).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/messages.h"
#include "printfixture.h"

namespace velnor {
namespace {

using namespace printtest;

const std::string kRuler7 = "-" + std::string(84, '-');
const std::string kLabels7 =
    "|   7M      |   6M      |   5M      |   4M      |   3M      |   2M      |   1M      |T/Pt 0s";
const std::string kAllow = "Allow time to the bowsprit by ADDING the required seconds to the times above.";

class OffsetSheet : public PrintRunSheet {
protected:
    void Offsets(float start, float end, float step) {
        VESTIMER(TMROFFROW, 1) = start;
        VESTIMER(TMROFFROW, 2) = end;
        VESTIMER(TMROFFROW, 3) = step;
    }
    // The sheet's label row: the line after the first offset ruler.
    std::string LabelRow() {
        const std::vector<std::string> lines = Lines(Out(10));
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (!lines[i].empty() && lines[i][0] == '-') return lines[i + 1];
        return "";
    }
};

TEST_F(OffsetSheet, FixtureSheetHoldsOnlyTheOffsetLines) {
    ASSERT_EQ(VESTIMER(TMROFFROW, 1), 1.0f);
    ASSERT_EQ(VESTIMER(TMROFFROW, 2), 7.0f);
    ASSERT_EQ(VESTIMER(TMROFFROW, 3), 1.0f);
    Lay();
    Print(0, -1, 0);
    NoMessages();
    EXPECT_EQ(ERRFLAG, 0);
    const std::vector<std::string> plain = Lines(Out(10));
    std::vector<std::string> expected(15, "");
    const std::vector<std::string> rest = {
        kRuler7,
        kLabels7,
        kRuler7,
        // The start row: no length, so the pattern row with its mark, and the
        // start's own time as the leg changes after it.
        "|    :      |     :     |     :     |     :     |     :     |     :     |           |  30:00",
        kRuler7,
        "|   27:36   |   28:36   |   29:36   |   30:36   |   31:36   |   32:36   |   33:36   |  34:36",
        kRuler7,
        // A slow vessel shows every cell of a marked row; no time where the leg goes on.
        "|   30:36   |   31:36   |   32:36   |   33:36   |   34:36   |   35:36   |   36:36   |  ",
        "|   35:06   |   36:06   |   37:06   |   38:06   |   39:06   |   40:06   |   41:06   |  42:06",
        kRuler7,
        "|   44:36   |   45:36   |   46:36   |   47:36   |   48:36   |   49:36   |   50:36   |  51:36",
        kRuler7,
        kLabels7,
        kRuler7,
        kAllow,
        "",
        ""};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(plain, expected);

    // The coded twin: every offset line behind the condensed-off and normal
    // codes, the label cells between the column codes, a page break at the end.
    const std::vector<std::string> coded = Lines(Out(11));
    ASSERT_EQ(coded.size(), plain.size());
    EXPECT_EQ(coded[15], PCNORM + kRuler7);
    EXPECT_EQ(coded[16].substr(0, 10), PCNORM + "| " + PCNORM + "  7M");
    EXPECT_EQ(coded[20], PCNORM + plain[20]);
    EXPECT_EQ(coded.back(), FFEED);
    EXPECT_EQ(PAGEJUMPN, 0);

    // The lists carry the short entries of every table row.
    const std::vector<std::string> list = Lines(Out(13));
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[3], " 1.1 10:" + ESCCH + "\x12" + PCPICA + PCDBLW + "34:36" + PCDBLWX);
}

TEST_F(OffsetSheet, LabelsAndColumnsByTheTimerRow) {
    const struct {
        float start, end, step;
        std::string labels;
    } cases[] = {
        {1, 3, 0.5f, "|   3M      |   2M30s   |   2M      |   1M30s   |   1M      |T/Pt 0s"},
        {0.5f, 1, 0.25f, "|   1M      |     45s   |     30s   "},
        {0.25f, 0.25f, 1, "|     15s   |"},
        {0, 0.5f, 0.5f, "|     30s   |   MM:SS   |"},
        {9, 11, 1, "|   11      |   10      |   9M      |T/Pt 0s"},
    };
    for (const auto& c : cases) {
        Offsets(c.start, c.end, c.step);
        Lay();
        Print(0, -1, 0);
        NoMessages();
        EXPECT_EQ(rt::Left(LabelRow(), rt::Len(c.labels)), c.labels) << c.start << " " << c.end;
        EXPECT_EQ(LabelRow().find("T/Pt"), c.start >= 1 ? LabelRow().size() - 7 : std::string::npos);
    }
}

TEST_F(OffsetSheet, SmallStepGivesTheRunSheetAndTooManyOffsetsFail) {
    Offsets(1, 7, 0.09f);
    Lay();
    Print(0, -1, 0);
    NoMessages();
    EXPECT_EQ(Out(10), Expected("VELNOR.TXT"));

    Offsets(1, 16, 1);
    Print(0, -1, 0);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0], "ERROR - Print Run Sheets" + CRLF + FILENAMES(7) + CRLF +
                                 "a value the printout cannot hold (Subscript out of range).");
    EXPECT_EQ(ERRFLAG, -1);

    Offsets(1, 15, 1);
    Print(0, -1, 0);
    EXPECT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ERRFLAG, 0);
}

TEST_F(OffsetSheet, FastVesselKeepsThePatternCloseAfterAMajorRow) {
    // 20 knots: the abeam row comes 20 s after the turning point before it.
    Lay("10.00,10:30:00", "20.00,10:30:00");
    std::string s = Slurp(FILENAMES(7));
    s.replace(s.find("  0.500,.Abeam"), 14, "  0.111,.Abeam");
    Spit(FILENAMES(7), s);
    Print(0, -1, 0);
    NoMessages();
    const std::vector<std::string> lines = Lines(Out(10));
    ASSERT_EQ(lines.size(), 32u);
    // Every row shown from the first: the major start row marks the
    // time, a cell is due once its offset has passed since the last major
    // row, and a due cell's neighbour to the left follows one row later.
    const std::vector<std::string> expected = {
        "|    :      |     :     |     :     |     :     |     :     |     :     |           |< 30:00",
        "|           |           |           |           |           |   30:18   |   31:18   |< 32:18",
        // 20 s after the turning point: the pattern row.
        "|    :      |     :     |     :     |     :     |     :     |     :     |           |  ",
        "|           |           |           |           |           |   32:53   |   33:53   |< 34:53",
        "|           |           |           |   35:38   |   36:38   |   37:38   |   38:38   |< 39:38"};
    const size_t at[] = {18, 20, 22, 23, 25};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[at[i]], expected[i]) << i;
    // The coded twin puts the column codes round the due cells of a major row.
    std::string coded = PCCONDX + PCNORM + "|";
    for (int k = 1; k <= 5; ++k) coded += std::string(11, ' ') + "|";
    for (const char* cell : {"30:18", "31:18"}) coded += " " + PCOLPRE + "  " + cell + "   " + PCOLPOST + "|";
    EXPECT_EQ(Lines(Out(11))[20], coded + "< 32:18");
    EXPECT_EQ(PCOLPRE, PCNORM);
}

class Batch : public PrintRunSheet {
protected:
    // The starters file in the test's own folder: the default path is shared
    // by every test running at once.
    void SetUp() override {
        PrintRunSheet::SetUp();
        FILENAMES(46) = Path("TMRSHT.TXT");
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        const std::vector<std::string> lines = Lines(Out(10));
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].empty() && lines[i + 1] == "RC-A-0 - Redcliffe Committee Course" && i > 0)
                names.push_back(lines[i - 1]);
        return names;
    }
};

TEST_F(Batch, OneSheetPerStarterClosedByTheMessage) {
    Lay();
    Spit(FILENAMES(46), "7, 10:40:00, 12.0, Blue Fin\r\n\r\n8,11:00:00,8.5,Sea Spray\r\n9,10:30:00,10,Wave Runner\r\n"
                        " * \r\n10,12:00:00,20,Late Entry\r\n");
    Spit(FILENAMES(45), "Good luck\r\nReturn the sheet\r\n*\r\nnot shown\r\n");
    LMARGIN = "     ";
    Print(0, 0, -1);
    NoMessages();
    const std::string out = Out(10);
    EXPECT_EQ(out.find("Late Entry"), std::string::npos);
    EXPECT_EQ(out.find("not shown"), std::string::npos);
    size_t at = 0;
    int sheets = 0;
    for (const char* head : {"Blue Fin\r\nRC-A-0 - Redcliffe Committee Course", "Sea Spray\r\n", "Wave Runner\r\n"}) {
        at = out.find(head, at);
        ASSERT_NE(at, std::string::npos) << head;
        ++sheets;
    }
    EXPECT_EQ(sheets, 3);
    EXPECT_NE(out.find("RC-A-0: Start 10:40:00  Speed =12.00"), std::string::npos);
    EXPECT_NE(out.find("RC-A-0: Start 11:00:00  Speed =8.50"), std::string::npos);
    // Each sheet: totals, then the message with the sheets' own margin (none).
    const std::string close = "m\r\nGood luck\r\nReturn the sheet\r\n\r\n";
    size_t n = 0;
    for (size_t p = out.find(close); p != std::string::npos; p = out.find(close, p + 1)) ++n;
    EXPECT_EQ(n, 3u);
    const std::string coded = Out(11);
    n = 0;
    for (size_t p = coded.find("Good luck\r\nReturn the sheet\r\n\r\n\f"); p != std::string::npos;
         p = coded.find("Good luck\r\nReturn the sheet\r\n\r\n\f", p + 1))
        ++n;
    EXPECT_EQ(n, 3u);
    // Blue Fin at 12 knots from 10:40: the first turning point 3:50 later.
    EXPECT_NE(out.find("  1  1 0.768    3:50  0.768 10 43:50"), std::string::npos);
}

TEST_F(Batch, AtMostSixtyThreeStartersAndAMissingFile) {
    Lay();
    std::string starters;
    for (int i = 1; i <= 70; ++i) starters += std::to_string(i) + ",10:30:00,10,Boat " + std::to_string(i) + "\r\n";
    Spit(FILENAMES(46), starters);
    Print(0, 0, -1);
    NoMessages();
    const std::string out = Out(10);
    size_t n = 0;
    for (size_t p = out.find(">NM"); p != std::string::npos; p = out.find(">NM", p + 1)) ++n;
    EXPECT_EQ(n, 63u);
    EXPECT_NE(out.find("\r\nBoat 63\r\n"), std::string::npos);
    EXPECT_EQ(out.find("Boat 64"), std::string::npos);

    std::filesystem::remove(FILENAMES(46));
    Print(0, 0, -1);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0], "ERROR ****" + CRLF + CRLF + "Starters Run Sheet Batch File" + CRLF + CRLF +
                                 FILENAMES(46) + CRLF + CRLF + "NOT Found.");
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(Out(10), Expected("VELNOR.TXT"));
}

}  // namespace
}  // namespace velnor
namespace velnor {
namespace {

// A starter whose speed or start the sheets cannot use stops the batch before
// anything is written; other odd values print.
TEST_F(Batch, DamagedStartersFile) {
    Lay();
    const std::string head = "ERROR - Starters Run Sheet Batch File";
    const struct {
        std::string line, shown;
    } cases[] = {
        {"1,10:30:00,0,Zero", head},
        {"1,10:30:00,1e300,Huge", head},
        {"1,10:30:00,-5,Negative", head},
        {"1,:,10,Colon", head},
        {"1,10:30:00,500.1,Too fast", head},
        {"1,xx,10,No start", head},  // read as 1200 hours
        {"1,24:00:00,10,Tomorrow", head},
        {std::string(300, ','), "ERROR - Print Run Sheets"},
        {"1,9:05,10,Short start", ""},
        {"1,10:30:00,500,Fastest", ""},
    };
    for (const auto& c : cases) {
        Spit(FILENAMES(46), "2,10:30:00,10,Fine\r\n" + c.line + "\r\n");
        Spit(FILENAMES(10), "before");
        ui.shown.clear();
        Print(0, 0, -1);
        if (c.shown.empty()) {
            SCOPED_TRACE(c.line);
            NoMessages();
            EXPECT_NE(Out(10).find("Fine"), std::string::npos) << c.line;
            continue;
        }
        ASSERT_EQ(ui.Texts().size(), 1u) << c.line;
        EXPECT_EQ(ui.Texts()[0].rfind(c.shown, 0), 0u) << ui.Texts()[0];
        EXPECT_EQ(ERRFLAG, -1);
        EXPECT_EQ(Out(10), "before") << c.line;
    }
    EXPECT_EQ(ui.Texts().size(), 0u);
    Spit(FILENAMES(46), "1,10:30:00,0,Zero\r\n");
    Print(0, 0, -1);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0], head + CRLF + CRLF + FILENAMES(46) + CRLF + CRLF + "1,10:30:00,0,Zero" + CRLF + CRLF +
                                 "Bad Vessel Speed");
}

}  // namespace
}  // namespace velnor
