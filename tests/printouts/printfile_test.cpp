// Print Manager printing and direct printing against the scripted printer:
// a page 11906 x 16838 twips, characters 12 x size wide, lines 24 x size high.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/fileslots.h"
#include "core/settings.h"
#include "printouts/printdirect.h"
#include "printouts/printer.h"
#include "printouts/printfile.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/printouts.h"
#include "state/textwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

// The blanks at the end belong to the printed line and are compared too, so they must not be
// trimmed.
const std::string kBanner = "VELNOR - Navigation Event Run Sheet Program                                   ";

// One printed line: the segments at one page and height joined.
struct Printed {
    int page;
    double y;
    std::string text;
    bool bold = false, underline = false;
};

// The scripted printer is shared by the whole program, so it is reset both before and after each
// test; a failure setting or a recorded page would otherwise leak into the next one. Each test
// sees one printer, which is also the current one.
class PrintFile : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        rt::scriptedPrinters().Reset();
        rt::scriptedPrinters().names = {"Print to PDF"};
        rt::scriptedPrinters().current = "Print to PDF";
    }
    void TearDown() override {
        rt::scriptedPrinters().Reset();
        ProgramFolderTest::TearDown();
    }
    rt::ScriptedPrinter& printer() { return rt::scriptedPrinters().printer; }

    void Write(int slot, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        test::Spit(FILENAMES(slot), bytes);
    }

    // Joins neighbouring segments that share page and height, so "abc" and "def" drawn in two
    // styles on one line come back as "abcdef". It relies on the segments being recorded in
    // drawing order. Heights are compared exactly, which holds as long as one line's segments are
    // drawn at the same y.
    std::vector<Printed> Lines() {
        std::vector<Printed> out;
        for (const auto& s : printer().segments) {
            if (out.empty() || out.back().page != s.page || out.back().y != s.y) {
                out.push_back({s.page, s.y, "", s.font.bold, s.font.underline});
            }
            // The style comes from the first segment that has text; an empty one drawn ahead of it
            // does not decide whether the line counts as bold or underlined.
            if (out.back().text.empty() && !s.text.empty()) {
                out.back().bold = s.font.bold;
                out.back().underline = s.font.underline;
            }
            out.back().text += s.text;
        }
        return out;
    }
    std::vector<std::string> Texts(int page) {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.page == page) out.push_back(l.text);
        return out;
    }
    // Gives the highest page that holds a segment, or 0 when nothing was drawn. A page begun but
    // left blank at the end does not show here, which is why tests also compare pagesBegun.
    int Pages() {
        int n = 0;
        for (const auto& s : printer().segments) n = std::max(n, s.page);
        return n;
    }
    // Both ends are included: Numbered(1, 30) gives thirty lines.
    std::vector<std::string> Numbered(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back("line " + std::to_string(i));
        return out;
    }
};

TEST_F(PrintFile, FontFitsTheLineAcrossThePage) {
    // At size 11.2 a character is 134.4 twips wide, so 80 columns take 10752 and, from the left
    // edge at 750, end at 11502 on paper 11906 wide. On paper 5000 wide even size 10 needs 9600
    // twips, so 10 there is the fallback and not a fit.
    struct Case {
        double width;
        int extra;
        float size;
    } cases[] = {{11906, 0, 11.2f}, {11906, 1, 10.6f}, {5000, 0, 10.0f}};
    for (const Case& c : cases) {
        printer().width = c.width;
        FITFONT(c.extra);
        EXPECT_NEAR(PRTFSIZE, c.size, 1e-3) << c.width << " " << c.extra;
        EXPECT_EQ(PRTLEFT, 750);
    }
    // A failing printer falls back to 10 without a message.
    printer().failAt = 1;
    // The last case above already left 10 in PRTFSIZE; the 7 makes sure the 10 checked next was
    // set by this call.
    PRTFSIZE = 7;
    FITFONT(0);
    EXPECT_EQ(PRTFSIZE, 10);
    EXPECT_TRUE(ui.shown.empty());
}

// The font is fitted to the file's widest line when that is wider than the
// 80 columns, its coded styles counted at their sizes; no line passes the
// right edge (250 twips stay free). A line no size fits keeps the column fit.
TEST_F(PrintFile, WidestLineFitsThePageRatherThanBeingCut) {
    // Plain 92 columns at size 11.2 would need 12364.8 twips, more than the whole paper. The 100
    // condensed characters are drawn at the size divided by 1.3, about 77 normal columns, and so
    // leave the 80-column size alone.
    struct Case {
        const char* what;
        int coded;
        std::vector<std::string> lines;
        float size;  // 0: below the 80-column size
    } cases[] = {
        {"80 columns", 0, {std::string(80, 'x'), "short"}, 11.2f},
        {"92 columns", 0, {std::string(92, 'x')}, 0},
        {"bold mark not counted", 0, {NOVALUE + std::string(80, 'x')}, 11.2f},
        {"offset row behind the normal code", 1, {PCNORM + std::string(92, 'x')}, 0},
        {"wide pica", 1, {PCPICA + std::string(78, 'x')}, 0},
        {"condensed counts narrow", 1, {PCCOND + std::string(100, 'x') + PCCONDX}, 11.2f},
        {"fits at no size", 0, {std::string(2000, 'x'), "last"}, 11.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXPRKIND = c.coded;
        printer().Clear();
        Write(11, c.lines);
        PRTFILE(11, 0, 0);
        ASSERT_EQ(PRTABORT, 0);
        if (c.size > 0) {
            EXPECT_NEAR(PRTFSIZE, c.size, 1e-3);
        } else {
            // Being smaller is not enough, so the right end of each segment is worked out from its
            // start, size and length. For 92 columns from 750 up to 11656 that means a size just
            // under 9.88.
            EXPECT_LT(PRTFSIZE, 11.2f);
            for (const auto& seg : printer().segments)
                EXPECT_LE(seg.x + 12.0 * seg.font.size * static_cast<double>(seg.text.size()), printer().width - 250)
                    << seg.text;
        }
    }
}

// The condensed-off code ends the condensed style: back to the base size, black.
TEST_F(PrintFile, CondensedOffReturnsToTheBaseStyle) {
    TXPRKIND = 1;
    // Colour must be on here, or the return to black after the condensed part could not be told
    // from printing that was black throughout.
    PRTCOLOUR = -1;
    Write(11, {"a" + PCCOND + "bb" + PCCONDX + "ccc"});
    PRTFILE(11, 0, 0);
    std::vector<rt::ScriptedPrinter::Segment> segs;
    // Segments without text are dropped so that the indexes below mean "a", "bb" and "ccc",
    // whatever empty pieces the codes leave between them.
    for (const auto& s : printer().segments)
        if (!s.text.empty()) segs.push_back(s);
    ASSERT_EQ(segs.size(), 3u);
    // With a base size of 11.2 the condensed part comes out at about 8.62.
    EXPECT_NEAR(segs[1].font.size, PRTFSIZE / 1.3, 1e-3);
    EXPECT_EQ(segs[1].font.rgb, 0x000080u);
    EXPECT_EQ(segs[2].text, "ccc");
    EXPECT_NEAR(segs[2].font.size, PRTFSIZE, 1e-3);
    EXPECT_EQ(segs[2].font.rgb, 0u);
}

TEST_F(PrintFile, PlainFileHasTheHeaderBlockOnEveryPageThePrinterBegins) {
    MENUCAPT = "Help Topic";
    // A line at size 11.2 is 268.8 twips high, so about 62 fit on a page of 16838. Five go to the
    // header, leaving about 57 for the file, and 150 lines therefore need three pages.
    Write(33, Numbered(1, 150));
    PRTFILE(33, -1, 0);
    const std::string title = "Help Topic" + std::string(56, ' ') + " Page";
    ASSERT_EQ(Pages(), 3);
    for (int page : {1, 2, 3}) {
        const auto lines = Lines();
        std::vector<Printed> p;
        for (const auto& l : lines)
            if (l.page == page) p.push_back(l);
        ASSERT_GE(p.size(), 6u);
        EXPECT_EQ(p[0].text, " ");
        EXPECT_TRUE(p[0].bold);
        EXPECT_EQ(p[0].y, 0);
        EXPECT_EQ(p[1].text, std::string(78, '_'));
        EXPECT_FALSE(p[1].bold);
        EXPECT_EQ(p[2].text, kBanner);
        EXPECT_EQ(p[3].text, title + "      " + std::to_string(page));
        EXPECT_TRUE(p[3].underline);
        EXPECT_FALSE(p[4].underline);
        EXPECT_EQ(p[4].text, " ");
        EXPECT_EQ(p[5].text.rfind("line ", 0), 0u);
    }
    // Page 2 came from the printer: page 1 was filled to its foot.
    double lastY = 0;
    for (const auto& l : Lines())
        if (l.page == 1) lastY = l.y;
    // The foot of the last line on page 1 must lie in the lowest twentieth of the paper, below
    // 15996 twips; a page ended early by a line count would fail here.
    EXPECT_GT(lastY + 24 * 11.2, 0.95 * 16838);
    EXPECT_EQ(Texts(3).back(), "line 150");
    // Two pages begun make three printed, as the first page comes with the document and is not
    // counted.
    EXPECT_EQ(printer().pagesBegun, 2);
    EXPECT_EQ(printer().ends, 1);
    EXPECT_EQ(printer().discards, 0);
    EXPECT_FALSE(rt::IsOpen(33));
}

TEST_F(PrintFile, PageBreakLinePrintsTheHeaderInPlaceAndBoldLinesSetTheSectionToken) {
    MENUCAPT = "Help Topic";
    std::vector<std::string> file = {"a", FFEED, "b", NOVALUE + "7- Using the Timer"};
    for (const auto& l : Numbered(1, 200)) file.push_back(l);
    Write(33, file);
    PRTFILE(33, -1, 0);
    const auto p1 = Texts(1);
    // Header, "a", then the page-break header in place with no page number.
    ASSERT_GE(p1.size(), 13u);
    EXPECT_EQ(p1[5], "a");
    EXPECT_EQ(p1[6], " ");
    // The twelve blanks stand where " Page" and the seven places of the number would be, so the
    // title line keeps its length with or without a number.
    EXPECT_EQ(p1[9], "Help Topic" + std::string(56, ' ') + std::string(12, ' '));
    EXPECT_EQ(p1[11], "b");
    EXPECT_EQ(p1[12], "7- Using the Timer");
    for (const auto& l : Lines()) {
        if (l.text == "7- Using the Timer") {
            EXPECT_TRUE(l.bold);
        }
    }
    ASSERT_GE(Pages(), 4);
    // The section token is the bold line's text up to the first blank, "7-", and the page number 4
    // is put straight after it.
    EXPECT_EQ(Texts(4)[3], "Help Topic" + std::string(56, ' ') + " Page    7-4");
    EXPECT_EQ(printer().pagesBegun, Pages() - 1);

    // A number with no blank after it is the whole token; a bold line without a number keeps it.
    printer().Clear();
    Write(33, {NOVALUE + "12", NOVALUE + "Index", FFEED, "x"});
    PRTFILE(33, 0, 0);
    EXPECT_EQ(Texts(1)[5], "Help Topic" + std::string(56, ' ') + " Page    121");

    // A number beyond any the program holds still begins with a number above
    // 0 and names the section; one below 0 does not (no page number then).
    const std::string title = "Help Topic" + std::string(56, ' ');
    for (const auto& [bold, header] : {std::pair<std::string, std::string>{"1D999 Annex", title + " Page 1D9991"},
                                       {"-1D999 Annex", title + std::string(12, ' ')}}) {
        SCOPED_TRACE(bold);
        printer().Clear();
        Write(33, {NOVALUE + bold, NOVALUE + "Index", FFEED, "x"});
        PRTFILE(33, 0, 0);
        EXPECT_EQ(Texts(1)[5], header);
    }
}

TEST_F(PrintFile, SectionFilterBlanksMarkersAndCommasInside) {
    // The start marker has a blank in front and the two markers differ in capitals, so the filter
    // has to find them in either form.
    Write(30, {"x,y", " #Start data", "a,b,c", "#end data", "p,q"});
    struct Case {
        // With 2, commas turn to blanks only between the markers, and the marker lines print
        // empty. With 1, commas turn to blanks throughout and the markers stay. With 0 the file
        // prints as it stands.
        int filter;
        std::vector<std::string> printed;
    } cases[] = {{2, {"x,y", "", "a b c", "", "p,q"}}, {1, {"x y", " #Start data", "a b c", "#end data", "p q"}},
                 {0, {"x,y", " #Start data", "a,b,c", "#end data", "p,q"}}};
    for (const Case& c : cases) {
        printer().Clear();
        PRTFILE(30, 0, c.filter);
        EXPECT_EQ(Texts(1), c.printed) << c.filter;
    }
}

TEST_F(PrintFile, CodedLineSwitchesColourSizeAndBold) {
    TXPRKIND = 1;
    Write(11, {"abc" + PCDBLW + "def" + PCBOLDX, "ghi"});
    // Switching colour off may change nothing but the colour: size, bold and position are checked
    // against the same values in both rounds.
    for (int colour : {-1, 0}) {
        PRTCOLOUR = colour;
        printer().Clear();
        PRTFILE(11, 0, 0);
        std::vector<rt::ScriptedPrinter::Segment> segs;
        for (const auto& s : printer().segments)
            if (!s.text.empty()) segs.push_back(s);
        ASSERT_EQ(segs.size(), 3u);
        EXPECT_EQ(segs[0].text, "abc");
        EXPECT_NEAR(segs[0].font.size, 11.2, 1e-3);
        EXPECT_EQ(segs[0].font.rgb, 0u);
        EXPECT_FALSE(segs[0].font.bold);
        EXPECT_EQ(segs[0].x, 750);
        EXPECT_EQ(segs[1].text, "def");
        EXPECT_NEAR(segs[1].font.size, 11.2 * 1.2, 1e-3);
        EXPECT_EQ(segs[1].font.rgb, colour ? 0xFF0000u : 0u);
        EXPECT_TRUE(segs[1].font.bold);
        // The second segment starts where the first ends: three characters of 134.4 twips from 750
        // give 1153.2.
        EXPECT_NEAR(segs[1].x, 750 + 3 * 12 * 11.2, 1e-2);
        // The next line starts at the base size, black, below a line of the base height.
        EXPECT_EQ(segs[2].text, "ghi");
        EXPECT_NEAR(segs[2].font.size, 11.2, 1e-3);
        EXPECT_EQ(segs[2].font.rgb, 0u);
        // The line moves down by 268.8 twips, the base height, although "def" at size 13.44 is
        // taller at 322.56.
        EXPECT_NEAR(segs[2].y, 24 * 11.2, 1e-2);
    }
    // No code character reaches the paper.
    for (const auto& s : printer().segments) EXPECT_EQ(s.text.find('\x1b'), std::string::npos);
}

TEST_F(PrintFile, CodedPageBreaksBeginPagesExceptAtTheEnd) {
    TXPRKIND = 1;
    std::vector<std::string> sheets;
    for (int s = 0; s < 3; ++s) {
        for (const auto& l : Numbered(1, 30)) sheets.push_back(l);
        // Each sheet ends in a page break, the last one included, so the file also ends with one.
        // That final break must not begin a fourth, empty page.
        sheets.push_back(FFEED);
    }
    struct Case {
        std::vector<std::string> file;
        int header, pages;
        std::map<std::string, int> pageOf;
    } cases[] = {
        {{"A", FFEED, "B", FFEED}, 0, 2, {{"A", 1}, {"B", 2}}},
        {{"A", FFEED, "B"}, 0, 2, {{"A", 1}, {"B", 2}}},
        {sheets, -1, 3, {{"line 30", 3}}},
    };
    for (const Case& c : cases) {
        printer().Clear();
        Write(11, c.file);
        PRTFILE(11, c.header, 0);
        EXPECT_EQ(Pages(), c.pages);
        EXPECT_EQ(printer().pagesBegun, c.pages - 1);
        for (const auto& [text, page] : c.pageOf) {
            int found = 0;
            for (const auto& l : Lines())
                if (l.text == text) found = l.page;
            EXPECT_EQ(found, page) << text;
        }
    }
}

TEST_F(PrintFile, PageJumpMovesTheStartToAnEvenOrOddPage) {
    TXPRKIND = 1;
    Write(11, {"A"});
    // Printing starts on page 1. A jump of 1 asks for an even page and moves on to 2; a jump of 2
    // asks for an odd one, which page 1 already is; 0 asks for nothing.
    for (auto [jump, page] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{0, 1}}) {
        printer().Clear();
        PAGEJUMPN = jump;
        PRTFILE(11, 0, 0);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].page, page) << jump;
    }
}

TEST_F(PrintFile, PrinterFailureIsReportedOnceAndTheDocumentDiscarded) {
    const std::vector<std::string> box = {"Printing Cancelled or a Printer Problem", "(ErrCode - Printer error)", "",
                                          "Printer problem would be either:-", "Invalid Printer Selected or",
                                          "Bad Printer Setup"};
    Write(30, Numbered(1, 10));
    // The font set-up is the first operation after those of the font fitting.
    FITFONT(1);
    // The count is measured, not written down, so the failure still lands after the fitting if
    // FITFONT comes to use more or fewer printer operations. A failure inside the fitting would
    // fall back to size 10 without the box this test expects.
    const int fitting = printer().operations;
    printer().Clear();
    printer().failAt = fitting + 1;
    PRTFILE(30, 0, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(test::Lines(ui.shown[0].text + "\r\n"), box);
    EXPECT_EQ(ui.shown[0].style, 48);
    EXPECT_EQ(ui.beeps, 1);
    // Callers learn of the failure from PRTABORT; ERRFLAG stays 0 because the box has already been
    // shown here.
    EXPECT_EQ(PRTABORT, -1);
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(printer().segments.empty());
    // The failure came before any document was started, so there is none to discard, unlike the
    // case below.
    EXPECT_EQ(printer().docs, 0);
    EXPECT_FALSE(rt::IsOpen(30));

    // A failure at the third line: one box, the document discarded.
    ui.shown.clear();
    printer().Clear();
    printer().failDraw = 3;
    PRTFILE(30, 0, 0);
    EXPECT_EQ(ui.shown.size(), 1u);
    // The two lines drawn before the failure stay in the record, but the document that held them
    // is discarded and not ended.
    EXPECT_EQ(printer().segments.size(), 2u);
    EXPECT_EQ(printer().discards, 1);
    EXPECT_EQ(printer().ends, 0);
    EXPECT_FALSE(rt::IsOpen(30));

    // The next print is a document of its own lines only.
    Write(30, {"fresh"});
    printer().Clear();
    PRTFILE(30, 0, 0);
    EXPECT_EQ(PRTABORT, 0);
    // The list was not cleared since the failure above, so a count of one means this print added
    // no box.
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(printer().docs, 1);
    EXPECT_EQ(printer().discards, 0);
    EXPECT_EQ(printer().ends, 1);
    ASSERT_EQ(printer().segments.size(), 1u);
    EXPECT_EQ(printer().segments[0].text, "fresh");
    EXPECT_EQ(printer().segments[0].page, 1);
}

TEST_F(PrintFile, DirectPrintingSendsTheBytesUnchanged) {
    // The zero is added as a single character because a literal would stop at it. The last piece
    // is split before "end" since the e is a hex digit and would be read as part of the \x08
    // escape.
    const std::string bytes = std::string("\x1bI") + '\0' + "RUN SHEET\r\n\x0c\r\n\x1bI\x08" + "end\r\n";
    test::Spit(FILENAMES(11), bytes);
    int r = 0;
    OPENFL(r, 11, -1);
    PRTDIRCT(11);
    ASSERT_EQ(rt::scriptedPrinters().rawJobs.size(), 1u);
    EXPECT_EQ(rt::scriptedPrinters().rawJobs[0].first, "Print to PDF");
    EXPECT_EQ(rt::scriptedPrinters().rawJobs[0].second, bytes);
    // The slot has to be closed afterwards even though OPENFL was called on it before the
    // printing.
    EXPECT_FALSE(rt::IsOpen(11));

    test::Spit(FILENAMES(30), "");
    PRTDIRCT(30);
    // An empty file sends no job at all: the one counted is still that of slot 11.
    EXPECT_EQ(rt::scriptedPrinters().rawJobs.size(), 1u);
    EXPECT_FALSE(rt::IsOpen(30));
    EXPECT_FALSE(rt::IsOpen(19));

    // A printer that fails raises to the caller.
    rt::scriptedPrinters().failRaw = true;
    // Unlike PRTFILE, which shows a box and sets PRTABORT, direct printing passes the error number
    // on, and it must still close its file on the way out.
    EXPECT_EQ(test::ErrorOf([] { PRTDIRCT(11); }), 482);
    EXPECT_FALSE(rt::IsOpen(11));
}

}  // namespace
}  // namespace velnor
