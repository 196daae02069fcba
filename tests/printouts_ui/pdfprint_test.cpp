// Printing to the real Qt PDF printer, checked with poppler's tools.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/activeevent.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "core/tables.h"
#include "printouts/clocklabels.h"
#include "pdftools.h"
#include "printouts/printcodes.h"
#include "printouts/printdirect.h"
#include "printouts/printer.h"
#include "printouts/printfile.h"
#include "printouts/printrsht.h"
#include "rt/printers.h"
#include "rt/qt/qtprinters.h"
#include "rt/strings.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/printouts.h"
#include "state/textwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Tool;

class PdfPrint : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        rt::SetPrinters(&qt);
        qt.SetCurrent(rt::qt::kPdfPrinter);
        pdf = Path("out.pdf");
        qt.PresetPdfPath(pdf);
    }
    void TearDown() override {
        rt::SetPrinters(nullptr);
        ProgramFolderTest::TearDown();
    }
    void Write(int slot, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        test::Spit(FILENAMES(slot), bytes);
    }
    // The fixture event active, its run sheet in place and the printer codes loaded.
    void FixtureRunSheet() {
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
            CopyFixture(std::string("master/") + f, f);
        CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
        GETDATA();
        GETINSTRPAR(-1, 0);
        ASSERT_EQ(ERRFLAG, 0);
        test::Spit(FILENAMES(7), test::Slurp(test::Fixture("printouts/RC-A-0RA.DAT")));
        PRTCODES();
    }
    // Prints a slot to VELNOR_SCREENS_DIR/<name>.pdf and renders its pages
    // beside it, for a person to look at.
    void PrintToScreens(const std::string& name, int slot, int header) {
        pdf = std::string(VELNOR_SCREENS_DIR) + "/" + name + ".pdf";
        test::Spit(pdf, "");
        qt.PresetPdfPath(pdf);
        PRTFILE(slot, header, 0);
        ASSERT_EQ(PRTABORT, 0);
        Tool("pdftoppm", {"-png", "-r", "80", QString::fromStdString(pdf),
                          QString::fromStdString(std::string(VELNOR_SCREENS_DIR) + "/" + name)});
    }
    int PageCount() { return test::PdfPages(pdf); }
    std::string Text() { return test::PdfText(pdf); }
    // Page 1 rendered at 50 dpi.
    QImage Page1() {
        const std::string stem = Path("page");
        Tool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                          QString::fromStdString(stem)});
        return QImage(QString::fromStdString(stem + ".png"));
    }

    rt::qt::QtPrinters qt;
    std::string pdf;
};

int RedPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++n;
        }
    return n;
}

TEST_F(PdfPrint, CodedPrintoutGivesItsPagesWithoutCodeCharacters) {
    TXPRKIND = 1;
    Write(11, {PCPICA + "FIRST SHEET" + PCNORM, "row one", FFEED, PCDBLW + "SECOND SHEET" + PCDBLWX, FFEED,
               PCCOND + "third sheet" + PCCONDX, FFEED});
    PRTFILE(11, 0, 0);
    ASSERT_EQ(PRTABORT, 0);
    EXPECT_EQ(PageCount(), 3);
    const std::string text = Text();
    for (const char* s : {"FIRST SHEET", "row one", "SECOND SHEET", "third sheet"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

TEST_F(PdfPrint, PlainPrintoutNumbersItsPages) {
    MENUCAPT = "Help Topic";
    std::vector<std::string> lines;
    for (int i = 1; i <= 150; ++i) lines.push_back("line " + std::to_string(i));
    Write(33, lines);
    PRTFILE(33, -1, 0);
    ASSERT_EQ(PRTABORT, 0);
    const std::string text = Text();
    // Pages are split by form feeds.
    std::vector<std::string> pages;
    size_t from = 0;
    for (size_t ff; (ff = text.find('\f', from)) != std::string::npos; from = ff + 1)
        pages.push_back(text.substr(from, ff - from));
    ASSERT_GE(pages.size(), 2u);
    for (int p = 1; p <= 2; ++p) {
        const std::string& t = pages[static_cast<size_t>(p - 1)];
        EXPECT_NE(t.find("VELNOR - Navigation Event Run Sheet Program"), std::string::npos);
        EXPECT_NE(t.find("Help Topic"), std::string::npos);
        const size_t at = t.find(" Page");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(std::stoi(t.substr(at + 5)), p);
    }
    EXPECT_NE(text.find("line 150"), std::string::npos);
}

TEST_F(PdfPrint, DoubleWidthPrintsRedOnlyWithColourPrinting) {
    TXPRKIND = 1;
    Write(11, {"plain " + PCDBLW + "RED RED RED RED" + PCDBLWX + " plain"});
    for (int colour : {-1, 0}) {
        PRTCOLOUR = colour;
        qt.PresetPdfPath(pdf);
        PRTFILE(11, 0, 0);
        ASSERT_EQ(PRTABORT, 0);
        const QImage img = Page1();
        ASSERT_FALSE(img.isNull());
        if (colour) {
            EXPECT_GT(RedPixels(img), 20);
        } else {
            EXPECT_EQ(RedPixels(img), 0);
        }
    }
}

TEST_F(PdfPrint, DiscardedDocumentLeavesNoFile) {
    rt::PrinterObject& p = rt::printers().Printer();
    p.Print("half a document", true);
    p.NewPage();
    ASSERT_TRUE(test::IsFile(pdf));
    p.KillDoc();
    EXPECT_FALSE(test::IsFile(pdf));
    // The next document is whole.
    qt.PresetPdfPath(pdf);
    rt::printers().Printer().Print("whole", true);
    rt::printers().Printer().EndDoc();
    EXPECT_EQ(PageCount(), 1);
}

TEST_F(PdfPrint, DirectPrintingWritesTheBytesToTheFile) {
    const std::string bytes = std::string("\x1bI") + '\0' + "RUN\r\n\x0c\r\n";
    test::Spit(FILENAMES(11), bytes);
    PRTDIRCT(11);
    EXPECT_EQ(test::Slurp(pdf), bytes);
}

// The fixture run sheet's printout, coded and in colour, for a person to look at
// (VELNOR_SCREENS_DIR/runsheet.pdf and its page images).
TEST_F(PdfPrint, FixtureRunSheetPrintout) {
    FixtureRunSheet();
    PRINTRSHT(0, 0, 0);
    ASSERT_EQ(ERRFLAG, 0);
    TXPRKIND = 1;
    PRTCOLOUR = -1;
    PrintToScreens("runsheet", 11, 0);
    EXPECT_GE(PageCount(), 1);
    EXPECT_EQ(Text().find('\x1b'), std::string::npos);

    // The plain twin with the page header, as the text window prints a shown file.
    TXPRKIND = 0;
    MENUCAPT = "Print Run Sheet";
    PrintToScreens("runsheet-plain", 10, -1);
    EXPECT_NE(Text().find("Print Run Sheet"), std::string::npos);
}

// The fixture's timer-offset sheet on A4 through the Print Manager: every
// column of the print file's widest lines reaches the page
// (VELNOR_SCREENS_DIR/offsets.pdf and its page images).
TEST_F(PdfPrint, OffsetSheetKeepsEveryColumnOnTheA4Page) {
    FixtureRunSheet();
    PRINTRSHT(0, -1, 0);
    ASSERT_EQ(ERRFLAG, 0);
    const std::vector<std::string> plain = test::Lines(test::Slurp(FILENAMES(10)));
    size_t widest = 0;
    for (const std::string& l : plain) widest = std::max(widest, l.size());
    ASSERT_GT(widest, 80u);
    TXPRKIND = 1;
    PRTCOLOUR = -1;
    PrintToScreens("offsets", 11, 0);
    std::vector<std::string> printed;
    const std::string text = Text();
    for (size_t from = 0; from < text.size();) {
        const size_t end = std::min(text.find('\n', from), text.size());
        printed.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    int checked = 0;
    for (const std::string& l : plain) {
        if (l.size() != widest) continue;
        std::vector<std::string> cells;
        for (size_t from = 0; from <= l.size();) {
            const size_t bar = std::min(l.find('|', from), l.size());
            const std::string cell = rt::Trim(l.substr(from, bar - from));
            if (!cell.empty()) cells.push_back(cell);
            from = bar + 1;
        }
        ASSERT_FALSE(cells.empty());
        // The printed line that holds the first cell holds the others after it.
        bool found = false;
        for (const std::string& p : printed) {
            size_t at = p.find(cells[0]);
            if (at == std::string::npos) continue;
            bool all = true;
            for (const std::string& c : cells) {
                at = p.find(c, at);
                if (at == std::string::npos) {
                    all = false;
                    break;
                }
                at += c.size();
            }
            if (all) {
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << l;
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

// The fixture event's clock labels and instructions document as the text
// window prints them, for a person to look at: every line of each is on the
// page whole (VELNOR_SCREENS_DIR/clocklabels.pdf, instructions.pdf).
TEST_F(PdfPrint, FixtureClockLabelsAndInstructionsDocument) {
    for (const char* f : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"})
        CopyFixture(std::string("tables/") + f, f);
    FixtureRunSheet();
    MRGTBLS();
    ASSERT_EQ(ERRFLAG, 0);
    PRINTRCLB();
    ASSERT_EQ(ERRFLAG, 0);
    BUILDCRSE(-1);
    ASSERT_EQ(ERRFLAG, 0);
    struct Doc {
        const char* name;
        int slot, coded;
    } docs[] = {{"clocklabels", 11, 1}, {"instructions", 8, 0}};
    for (const Doc& d : docs) {
        SCOPED_TRACE(d.name);
        TXPRKIND = d.coded;
        MENUCAPT = d.name;
        PrintToScreens(d.name, d.slot, 0);
        // Each line's last word is on the page (blanks squeezed, as pdftotext lays them).
        std::string text;
        for (char c : Text())
            if (c != ' ') text += c;
        for (const std::string& l : test::Lines(test::Slurp(FILENAMES(d.slot)))) {
            std::string squeezed;
            for (char c : l)
                if (c != ' ' && c != '\x0c' && c != '\xff') squeezed += c;
            if (squeezed.size() < 6) continue;
            EXPECT_NE(text.find(squeezed.substr(squeezed.size() - 6)), std::string::npos) << l;
        }
    }
}

// A 6-decimal event with legs of 12.3 and 60 NM: its run sheet (ProgSD
// ticked) and instructions document on the page with every figure whole and
// each row's last word on the page (VELNOR_SCREENS_DIR/runsheet-6dec.pdf,
// instructions-6dec.pdf and their page images).
TEST_F(PdfPrint, SixDecimalRunSheetWithLongLegsAndItsInstructions) {
    for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
        CopyFixture(std::string("master/") + f, f);
    for (const char* f : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"})
        CopyFixture(std::string("tables/") + f, f);
    test::Spit(Path("DATA/RC-A-0.DAT"),
               test::CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 6 6 N N,,,,,,", "", "",
                           "  1,05.000-05.000,,START OF EVENT,", "  2,090T1.4,,,", "  3,090T12.3,,,",
                           "  4,090T60,,,"}));
    GETDATA();
    ASSERT_EQ(DISTDEC, 6);
    MRGTBLS();
    BUILDCRSE(-1);
    ASSERT_EQ(ERRFLAG, 0);
    BUILDCRSD(-1);
    ASSERT_EQ(ERRFLAG, 0);
    BLDPRST();
    BUILDFRSH(-1, CPFLAG);
    ASSERT_EQ(ERRFLAG, 0);
    PRTCODES();
    PRINTRSHT(0, 0, 0);
    ASSERT_EQ(ERRFLAG, 0);
    for (const std::string& t : ui.Texts()) ADD_FAILURE() << t;
    const std::vector<std::string> plain = test::Lines(test::Slurp(FILENAMES(10)));
    EXPECT_NE(test::Slurp(FILENAMES(10)).find(" 12.300000 12.300000 13.700000 "), std::string::npos);
    struct Doc {
        const char* name;
        int slot, coded;
    } docs[] = {{"runsheet-6dec", 11, 1}, {"instructions-6dec", 8, 0}};
    for (const Doc& d : docs) {
        SCOPED_TRACE(d.name);
        TXPRKIND = d.coded;
        PRTCOLOUR = -1;
        MENUCAPT = d.name;
        PrintToScreens(d.name, d.slot, 0);
        // Every figure of the long legs' rows is on the page whole.
        const std::string text = Text();
        int figures = 0;
        for (const std::string& l : test::Lines(test::Slurp(FILENAMES(d.slot == 11 ? 10 : d.slot)))) {
            if (l.find("12.3") == std::string::npos && l.find("60.000000") == std::string::npos) continue;
            std::istringstream words(l);
            for (std::string w; words >> w;) {
                if (w.find('.') == std::string::npos || w.find_first_of("0123456789") != 0) continue;
                EXPECT_NE(text.find(" " + w), std::string::npos) << w << " of " << l;
                ++figures;
            }
        }
        EXPECT_GE(figures, 4);
    }
}

// A print to a real CUPS queue, run only where one is named:
// VELNOR_CUPS_QUEUE=<queue> build/test/test_printouts_ui --gtest_filter='*Cups*'.
// The coded run-sheet printout goes through the Print Manager road, then its
// bytes unchanged as a raw job.
TEST_F(PdfPrint, CupsQueuePrintsThroughBothRoads) {
    const char* queue = std::getenv("VELNOR_CUPS_QUEUE");
    if (!queue) GTEST_SKIP() << "no CUPS queue named";
    const auto names = qt.Names();
    ASSERT_NE(std::find(names.begin(), names.end(), std::string(queue)), names.end()) << queue;
    qt.SetCurrent(queue);
    FixtureRunSheet();
    PRINTRSHT(0, 0, 0);
    ASSERT_EQ(ERRFLAG, 0);
    TXPRKIND = 1;
    PRTFILE(11, 0, 0);
    EXPECT_EQ(PRTABORT, 0);
    EXPECT_EQ(ui.shown.size(), 0u);
    PRTDIRCT(10);
    EXPECT_EQ(ui.shown.size(), 0u);
}

}  // namespace
}  // namespace velnor
