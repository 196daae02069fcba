// Printing the plot: page counts, orientations and tiles on the recording
// printer, the overlap prompt, the notes and failures, the committee warning of
// the PRINT menu, and a real PDF of the fixture event's plot.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/settings.h"
#include "courseplotfolder.h"
#include "pdftools.h"
#include "plots/PlotForm.h"
#include "plots/plotprint.h"
#include "printouts/printcodes.h"
#include "printouts/printer.h"
#include "printouts/printfile.h"
#include "printouts/printrsht.h"
#include "pngsave.h"
#include "rt/canvas.h"
#include "rt/error.h"
#include "rt/printers.h"
#include "rt/qt/qtcanvas.h"
#include "rt/qt/qtprinters.h"
#include "rt/qt/windowframe.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/plots.h"
#include "state/textwindow.h"

namespace velnor::test {
namespace {

using Rect = std::array<double, 4>;

// The one recording printer that the code under test prints to. Its pages and counters add up over
// several prints until it is cleared, so tests with several cases call Fresh between them.
rt::ScriptedPrinter& Printer() { return rt::scriptedPrinters().printer; }

// The page rectangle and the image part of a printed picture.
void ExpectPicture(const rt::ScriptedPrinter::Picture& p, const Rect& page, const Rect& part) {
    // Both rectangles are left, top, width and height in twips. The first says where on the paper
    // the picture lands, the second which part of the picture is taken.
    const Rect gotPage{p.x1, p.y1, p.w1, p.h1}, gotPart{p.x2, p.y2, p.w2, p.h2};
    for (size_t i = 0; i < 4; ++i) {
        // Half a twip absorbs the rounding of the scale factors.
        EXPECT_NEAR(gotPage[i], page[i], 0.5) << "page rectangle item " << i;
        EXPECT_NEAR(gotPart[i], part[i], 0.5) << "image part item " << i;
    }
}

// The one message expected for a failure at any stage of printing. The words for the error number
// come from the same function as in the program.
const std::string kFailure = "Printing Cancelled or a Printer Problem" + CRLF + "(ErrCode - " + rt::ErrorText(482) +
                             ")" + CRLF + CRLF + "Printer problem would be either:-" + CRLF +
                             "Invalid Printer Selected or" + CRLF + "Bad Printer Setup";

// A picture of 1440 x 960 pixels (15 twips each) and the printer "Test" with a
// portrait printable area of 11520 x 15120 twips.
class PlotPrintTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Null takes away printers or a canvas that another test may have put in place, so the
        // recorders reset below are the ones in use.
        rt::SetPrinters(nullptr);
        rt::SetCanvas(nullptr);
        rt::recording().Reset();
        rt::scriptedPrinters().Reset();
        Device("Test");
        Picture(1440, 960);
        PLOTFIT = 0;
        PLOTHIRES = -1;
    }
    // Changes the device but leaves PRTDEV alone: page measurements already taken under the same
    // name stay in force, which the geometry test makes use of.
    void Device(const std::string& name, double width = 11520, double height = 15120) {
        rt::scriptedPrinters().names = {name};
        rt::scriptedPrinters().SetCurrent(name);
        Printer().width = width;
        Printer().height = height;
    }
    // A new print case: the printer as at the start, nothing shown, the device not measured.
    void Fresh(double width = 11520, double height = 15120) {
        Printer().Clear();
        rt::scripted().Reset();
        // Without this a second case on the printer "Test" would go on using the page size of the
        // first.
        PRTDEV.clear();
        Device("Test", width, height);
    }
    // Takes pixels and stores twips, so 1440 x 960 becomes 21600 x 14400, the size that the
    // expected tiles below are worked out from.
    static void Picture(int w, int h) {
        rt::recording().SetWidth(w * 15.0);
        rt::recording().SetHeight(h * 15.0);
    }
    static const std::vector<rt::ScriptedUi::Shown>& Boxes() { return rt::scripted().shown; }
    static const std::vector<rt::ScriptedPrinter::Picture>& Pictures() { return Printer().pictures; }
};

TEST(StepSkip, AddsTheStepAgainWhenTheSumPassesAWholeNumber) {
    // 2.95 + 0.1 passes 3, so the step is added twice and gives 3.15. 2.5 + 0.1 stays below 3 and
    // gives 2.6. With a step of 0 the value comes back unchanged.
    struct Case {
        float value, step, expected;
    } cases[] = {{2.95f, 0.1f, 3.15f}, {2.5f, 0.1f, 2.6f}, {0.952f, 0.1f, 1.152f}, {2.95f, 0, 2.95f}, {1.875f, 0, 1.875f}};
    for (const Case& c : cases) EXPECT_NEAR(FNSTEPSKIP(c.value, c.step), c.expected, 1e-5) << c.value << " " << c.step;
}

TEST_F(PlotPrintTest, ARealCountJustAboveAWholeNumberStartsNoNewPage) {
    // A page this wide holds the picture's width 2.005 or 2.02 times.
    for (auto [count, pages] : {std::pair{2.005, 2}, std::pair{2.02, 3}}) {
        // The height of 100000 holds the picture in one row, so the number of pages is the number
        // across. 2.005 is still taken as 2, while 2.02 needs a third page.
        Fresh(21600 / count, 100000);
        PRTPLOT(0);
        EXPECT_EQ(Printer().orientation, 1) << count;
        EXPECT_EQ(static_cast<int>(Pictures().size()), pages) << count;
    }
}

TEST_F(PlotPrintTest, MultiplePagesWithoutOverlapTakeTheOrientationWithFewerPages) {
    // In portrait the picture is 21600 / 11520 = 1.875 pages across and 14400 / 15120 = 0.952
    // down, which makes 2 x 1 pages.
    PRTPLOT(0);
    // Landscape would need 2 x 2 pages.
    EXPECT_EQ(Printer().orientation, 1);
    EXPECT_EQ(PRTDEV, "Test");
    // The second index is the orientation, the first width or height, in hundredths of a
    // millimetre: 11520 twips are 8 inches, or 20320. Landscape has the same two numbers swapped.
    EXPECT_FLOAT_EQ(PRTGEOM(1, 1), 20320);
    EXPECT_FLOAT_EQ(PRTGEOM(2, 1), 26670);
    EXPECT_FLOAT_EQ(PRTGEOM(1, 2), 26670);
    EXPECT_FLOAT_EQ(PRTGEOM(2, 2), 20320);
    ASSERT_EQ(Pictures().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Pictures()[i].page, i + 1);
        EXPECT_EQ(Pictures()[i].pixelWidth, 1440);
        // The second tile starts one page width further right and reaches beyond the picture's
        // right edge at 21600; the tile is not shortened.
        ExpectPicture(Pictures()[i], {0, 0, 11520, 15120}, {11520.0 * i, 0, 11520, 15120});
    }
    EXPECT_EQ(Printer().docs, 1);
    // Only the change between two pages is counted here, so two pages give 1.
    EXPECT_EQ(Printer().pagesBegun, 1);
    EXPECT_EQ(Printer().ends, 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlotPrintTest, PageGeometryIsMeasuredOncePerDeviceName) {
    PRTPLOT(0);
    // The size changes under an unchanged name, and the measurements are expected to stay. Only
    // the new name further down brings 5760 twips, 4 inches or 10160.
    Printer().width = 5760;
    PRTPLOT(0);
    EXPECT_FLOAT_EQ(PRTGEOM(1, 1), 20320);
    Device("Other", 5760, 15120);
    PRTPLOT(0);
    EXPECT_EQ(PRTDEV, "Other");
    EXPECT_FLOAT_EQ(PRTGEOM(1, 1), 10160);
    EXPECT_FLOAT_EQ(PRTGEOM(2, 2), 10160);
}

TEST_F(PlotPrintTest, PicturesThatFollowOneSideAreScaledToThePage) {
    // The tall picture is scaled by 11520 / 21600, so a page of 15120 takes 28350 twips of it and
    // the second page starts there. The wide one is scaled by 11520 / 14400 = 0.8, and a landscape
    // page takes 15120 / 0.8 = 18900.
    struct Case {
        int fit, w, h;
        int orientation;
        Rect page, first, second;
    } cases[] = {
        // Tall: the width fills the portrait page, pages go down.
        {1, 1440, 2880, 1, {0, 0, 11520, 23040}, {0, 0, 21600, 43200}, {0, 28350, 21600, 43200}},
        // Wide: the height fills the landscape page, pages go across.
        {2, 1920, 960, 2, {0, 0, 15120, 30240}, {0, 0, 18900, 37800}, {18900, 0, 18900, 37800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fit);
        Fresh();
        // Set after Fresh together with the picture size, since Fresh touches neither of them.
        PLOTFIT = c.fit;
        Picture(c.w, c.h);
        PRTPLOT(0);
        EXPECT_EQ(Printer().orientation, c.orientation);
        ASSERT_EQ(Pictures().size(), 2u);
        ExpectPicture(Pictures()[0], c.page, c.first);
        ExpectPicture(Pictures()[1], c.page, c.second);
    }
}

TEST_F(PlotPrintTest, OverlapPromptShowsThePagesAndTheTilesStepByTheOverlap) {
    // Queued before the call, because the prompt takes its answer during PRTPLOT.
    rt::scripted().inputs = {"10"};
    PRTPLOT(1);
    ASSERT_EQ(Boxes().size(), 1u);
    const auto& box = Boxes()[0];
    EXPECT_EQ(box.kind, "inputbox");
    EXPECT_EQ(box.title, "Multiple Page Overlap");
    EXPECT_EQ(box.deflt, "0");
    EXPECT_EQ(box.text, "Portrait  - Number of pages (no overlap):" + CRLF + "Down\t 1   (0.952)" + CRLF +
                            "Across\t 2   (1.875)" + CRLF + CRLF + "Max recommended % overlap =   3" + CRLF +
                            "(both directions)" + CRLF + CRLF + "Insert percentage overlap (0 to 33)" + CRLF +
                            " eg. 5 or 10 etc");
    // Both orientations need 4 pages now: the tie goes to portrait.
    EXPECT_EQ(Printer().orientation, 1);
    ASSERT_EQ(Pictures().size(), 4u);
    // With 10 percent overlap each tile starts nine tenths of a page after the last: 13608 down
    // and 10368 across. The pages run down the first column before they go on to the second.
    const std::array<std::array<double, 2>, 4> from = {{{0, 0}, {0, 13608}, {10368, 0}, {10368, 13608}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Pictures()[i].page, static_cast<int>(i) + 1);
        ExpectPicture(Pictures()[i], {0, 0, 11520, 15120}, {from[i][0], from[i][1], 11520, 15120});
    }
    EXPECT_EQ(Printer().ends, 1);
    EXPECT_FLOAT_EQ(PRTOVERLAP, 10);

    rt::scripted().Reset();
    rt::scripted().inputs = {""};
    PRTPLOT(1);
    // The last accepted percentage is offered as the default next time. The blank answer only
    // serves to end this second call.
    EXPECT_EQ(rt::scripted().Last().deflt, "10");
}

TEST_F(PlotPrintTest, OverlapAnswersAreBoundedAndABlankAnswerPrintsNothing) {
    // 50 is cut to 33, so the second tile starts at 67 percent of the page height. A negative
    // number and a word both count as 0 and print the two pages of a plain run.
    struct Case {
        const char* answer;
        int pages;        // -1: nothing printed
        float overlap;    // PRTOVERLAP afterwards
        double stepDown;  // the second tile's top
    } cases[] = {{"50", 6, 33, 15120 * 0.67}, {"-5", 2, 0, 0}, {"abc", 2, 0, 0}, {"", -1, 7, 0}, {"  ", -1, 7, 0}};
    for (const Case& c : cases) {
        Fresh();
        // 7 is a value none of the answers leads to, so finding it afterwards shows that a blank
        // answer left the setting alone.
        PRTOVERLAP = 7;
        rt::scripted().inputs = {c.answer};
        PRTPLOT(1);
        SCOPED_TRACE(c.answer);
        EXPECT_FLOAT_EQ(PRTOVERLAP, c.overlap);
        if (c.pages < 0) {
            EXPECT_TRUE(Pictures().empty());
            EXPECT_EQ(Printer().docs, 0);
            continue;
        }
        ASSERT_EQ(static_cast<int>(Pictures().size()), c.pages);
        if (c.pages == 6) {
            EXPECT_NEAR(Pictures()[1].y2, c.stepDown, 0.5);
        }
        EXPECT_EQ(Printer().ends, 1);
    }
}

TEST_F(PlotPrintTest, OnePageScalesTheWholeImageOntoThePage) {
    // The scale is the largest at which both sides fit. 21600 x 14400 on a landscape page of 15120
    // x 11520 shrinks by 0.7 to 15120 x 10080, and the 1440 left over are split into 720 above and
    // below. The square picture stays at the top of its page.
    struct Case {
        const char* what;
        int w, h, hires;
        double printerW, printerH;
        int orientation;
        Rect page;
    } cases[] = {
        {"wide, centred down the landscape page", 1440, 960, -1, 11520, 15120, 2, {0, 720, 15120, 10080}},
        {"square, portrait", 960, 960, -1, 11520, 15120, 1, {0, 0, 11520, 11520}},
        {"tall, centred across the portrait page", 480, 960, -1, 11520, 15120, 1, {(11520 - 7560) / 2.0, 0, 7560, 15120}},
        // Twice as wide as high on a landscape page of aspect 1.5: the page
        // width wide, centred down, as in high resolution.
        {"low resolution", 1440, 720, 0, 10080, 15120, 2, {0, 1260, 15120, 7560}},
        // A little wider than high: the landscape page's height high, centred across.
        {"low resolution, height filled", 1200, 1000, 0, 10080, 15120, 2, {(15120 - 12096) / 2.0, 0, 12096, 10080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(c.printerW, c.printerH);
        Picture(c.w, c.h);
        PLOTHIRES = c.hires;
        PRTPLOT(2);
        EXPECT_EQ(Printer().orientation, c.orientation);
        ASSERT_EQ(Pictures().size(), 1u);
        // The part taken is the whole picture; only the page rectangle carries the scaling.
        ExpectPicture(Pictures()[0], c.page, {0, 0, c.w * 15.0, c.h * 15.0});
        EXPECT_EQ(Printer().ends, 1);
        // A one-page print leaves the device to be measured again.
        EXPECT_EQ(PRTDEV, "");
    }
}

TEST_F(PlotPrintTest, PdfDeviceNotesAChangeOfOrientationOnly) {
    const std::string note = "For the device 'Print to PDF', the orientation needs to be changed from Portrait  to "
                             "Landscape" +
                             CRLF + CRLF + "Use the same save file name as before when next prompted." + CRLF + CRLF;
    Device("Print to PDF");
    // The picture is wider than high, so fitting it to one page turns the printer from its
    // portrait start to landscape.
    PRTPLOT(2);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, note);
    EXPECT_EQ(Boxes()[0].style, 32);
    EXPECT_EQ(rt::scripted().beeps, 1);
    EXPECT_EQ(Pictures().size(), 1u);

    // Already in landscape: printed without a note.
    rt::scripted().Reset();
    // Only the messages were reset. The printer is still in landscape from the first print, and
    // its list of pictures goes on to 2.
    PRTPLOT(2);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Pictures().size(), 2u);

    // Another device name with the same words in it gets the note too.
    Printer().Clear();
    Device("My Print to PDF");
    // Clearing the printer brought it back to portrait, so there is again a change to announce.
    PRTPLOT(2);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("'My Print to PDF'"), std::string::npos);
}

TEST_F(PlotPrintTest, AFailingPrinterStopsWithTheMessageAndLeavesNoDocument) {
    // Every device operation of a two-page print fails in turn: measuring,
    // page size, document begin, pictures, new page, document end.
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // Each round starts unmeasured, so the operations come in the same order and n stands for
        // the same one each time.
        Fresh();
        Printer().failAt = n;
        PRTPLOT(0);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, kFailure);
        EXPECT_EQ(Boxes()[0].style, 48);
        EXPECT_EQ(Printer().ends, 0);
        // Neither ended nor still open: a failure part of the way through must not leave a
        // half-finished document on the printer.
        EXPECT_FALSE(Printer().Started());
        if (n == 7) {
            // The new page failed: one page drawn, the document discarded, nothing more.
            EXPECT_EQ(Pictures().size(), 1u);
            EXPECT_EQ(Printer().discards, 1);
        }
    }
}

TEST_F(PlotPrintTest, OtherFitsPrintNothing) {
    // The fits in use are 0, 1 and 2. The values next to them on both sides return without a
    // prompt, a message or a document.
    for (int fit : {-1, 3}) PRTPLOT(fit);
    EXPECT_EQ(Printer().docs, 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlotPrintTest, CommitteeCoursePlotWarnsBeforeItsFirstPrintOnly) {
    ROLECOMM = -1;
    ROLESTD = 0;
    PLOTKIND = 0;
    Form5 form;
    // The one queued answer declines the warning, which stops the print before a document is
    // begun.
    rt::scripted().answers = {rt::vbCancel};
    // Calls the menu's handler on a form that was not opened; the print needs only the canvas and
    // the plot settings.
    form.mnuPFit_Click(0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].style, 49);
    EXPECT_EQ(rt::scripted().beeps, 0);
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(Boxes()[0].text.rfind("IMPORTANT *****" + CRLF + CRLF + "The course printout from here MUST NOT", 0), 0u);
    EXPECT_NE(Boxes()[0].text.find("{Show/Print Instructions} options and 'Plot'." + CRLF + CRLF +
                                   "This message will not reappear this session."),
              std::string::npos);
    EXPECT_EQ(Printer().docs, 0);

    // The warning counts as given even though it was cancelled: this second click prints both
    // pages at once.
    form.mnuPFit_Click(0);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Pictures().size(), 2u);
}

TEST_F(PlotPrintTest, WarningGoesOnWithOkAndSparesOtherPlotsAndRoles) {
    struct Case {
        int comm, kind;
        int warned;
    } cases[] = {{-1, 0, 1}, {-1, -1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        Fresh();
        // Fresh does not touch this flag. If the first case left it set, the other two would show
        // no warning for the wrong reason.
        ONCEFLAGS(2) = 0;
        ROLECOMM = c.comm;
        PLOTKIND = c.kind;
        Form5 form;
        form.mnuPFit_Click(2);
        EXPECT_EQ(static_cast<int>(Boxes().size()), c.warned) << c.comm << " " << c.kind;
        // All three cases print, the warned one too, as the scripted interface lets the warning
        // pass when no answer is queued.
        EXPECT_EQ(Pictures().size(), 1u);
    }
}

// Prints through the real Qt printer into a PDF file, with the plot form and the fixture event's
// course in place of the recorders.
class PlotPdfTest : public CoursePlotFolder {
protected:
    void SetUp() override {
        CoursePlotFolder::SetUp();
        PLOTRES = 0;
        FORMTBL(5) = &form;
        rt::SetPrinters(&qt);
        qt.SetCurrent(rt::qt::kPdfPrinter);
        pdf = Path("plot.pdf");
        qt.PresetPdfPath(pdf);
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        // The printers are a member of this class, so the program must let go of them before the
        // test object is destroyed.
        rt::SetPrinters(nullptr);
        FORMTBL(5) = nullptr;
        // Objects that Qt marked for later deletion wait for an event loop. They are deleted here,
        // before the base class clears away the folder.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CoursePlotFolder::TearDown();
    }
    // Opens the plot and prints it fitted to one page into the PDF file `path`.
    void PrintOnePage(const std::string& path) {
        pdf = path;
        // An emptied file cannot pass off pages of an earlier run as the result of this one.
        Spit(pdf, "");
        qt.PresetPdfPath(pdf);
        rt::qt::SetModalHook([&](rt::qt::FormBase&) {
            form.mnuPFit.Item(2)->trigger();
            // The hook stands in for the user, so it has to close the window itself once the print
            // is done.
            form.Unload(rt::qt::vbFormControlMenu);
        });
        form.ShowModal();
        rt::qt::SetModalHook(nullptr);
    }

    Form5 form;
    rt::qt::QtPrinters qt;
    std::string pdf;
};

TEST(PrinterOrientation, AChangeDiscardsTheDocumentInProgressAndTurnsThePage) {
    rt::ScriptedPrinter p;
    p.Clear();
    p.Print("half a page", true);
    // Setting the orientation already in force keeps the document; only the change to 2 below
    // discards it.
    p.SetOrientation(1);
    EXPECT_TRUE(p.Started());
    p.SetOrientation(2);
    EXPECT_FALSE(p.Started());
    EXPECT_EQ(p.discards, 1);
    // The A4 page in twips with its sides exchanged, the longer one across.
    EXPECT_EQ(p.ScaleWidth(), 16838);
    EXPECT_EQ(p.ScaleHeight(), 11906);

    // The Qt printer keeps its orientation from one document to the next.
    rt::qt::QtPrinter pdf(rt::qt::kPdfPrinter);
    EXPECT_EQ(pdf.DeviceName(), "Print to PDF");
    const double w = pdf.ScaleWidth(), h = pdf.ScaleHeight();
    pdf.SetOrientation(2);
    EXPECT_EQ(pdf.Orientation(), 2);
    EXPECT_NEAR(pdf.ScaleWidth(), h, 1);
    EXPECT_NEAR(pdf.ScaleHeight(), w, 1);
    const std::string file = (std::filesystem::temp_directory_path() / "velnor-orientation.pdf").string();
    pdf.pdfPath = file;
    pdf.Print("landscape", true);
    pdf.EndDoc();
    // Measured again after the document has ended: the printer does not fall back to portrait by
    // itself.
    EXPECT_NEAR(pdf.ScaleWidth(), h, 1);
    std::filesystem::remove(file);
}

// The one-page print of the fixture plot fills the printable area in one
// direction, in both resolutions (VELNOR_SCREENS_DIR/plot-onepage-*.pdf).
TEST_F(PlotPdfTest, OnePageFillsThePrintableArea) {
    for (int hires : {-1, 0}) {
        SCOPED_TRACE(hires);
        PLOTHIRES = hires;
        PLOTRES = 1;
        const std::string name = std::string("plot-onepage-") + (hires ? "high" : "low");
        PrintOnePage(std::string(VELNOR_SCREENS_DIR) + "/" + name + ".pdf");
        ASSERT_EQ(PdfPages(pdf), 1);
        const std::string stem = std::string(VELNOR_SCREENS_DIR) + "/" + name;
        // With -singlefile the image is named after the stem alone, without a page number, which
        // is the name loaded next.
        Tool("pdftoppm", {"-png", "-r", "60", "-singlefile", QString::fromStdString(pdf), QString::fromStdString(stem)});
        const QImage page(QString::fromStdString(stem + ".png"));
        ASSERT_FALSE(page.isNull());
        // The limits start inside out, so the first dark pixel sets all four. On a blank page
        // right stays at -1, and the check after the loops reports it.
        int left = page.width(), right = -1, top = page.height(), bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 200) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left);
        // The frame lies 3.5 % inside the picture; the printable area is most of the page.
        const double across = (right - left + 1.0) / page.width(), down = (bottom - top + 1.0) / page.height();
        // The picture keeps its proportions, so only one direction can be counted on to fill the
        // page; the larger share is the one tested.
        EXPECT_GT(std::max(across, down), 0.85) << across << " x " << down;
        rt::scripted().Reset();
    }
}

// A run sheet printed after a landscape plot is portrait again, on one page
// as it prints after a fresh start (VELNOR_SCREENS_DIR/plot-then-runsheet-*.pdf).
TEST_F(PlotPdfTest, RunSheetAfterALandscapePlotPrintsPortrait) {
    const std::string stem = std::string(VELNOR_SCREENS_DIR) + "/plot-then-runsheet-";
    PLOTHIRES = 0;  // the low resolution's picture is wider than high
    PrintOnePage(stem + "plot.pdf");
    ASSERT_EQ(PdfPages(pdf), 1);
    // Makes sure that there is a turn to undo. Had the plot come out in portrait, the checks on
    // the run sheet would pass without testing anything.
    ASSERT_EQ(qt.Printer().Orientation(), 2) << "the plot printed in portrait: no landscape to come back from";
    rt::scripted().Reset();

    CopyFixture("printouts/RC-A-0RA.DAT", "DATA/RC-A-0RA.DAT");
    FILENAMES(7) = Path("DATA/RC-A-0RA.DAT");
    PRTCODES();
    PRINTRSHT(0, 0, 0);
    ASSERT_EQ(ERRFLAG, 0);
    // Set for the one PRTFILE call and put back right after it, since it is shared state.
    TXPRKIND = 1;
    const std::string sheet = stem + "runsheet.pdf";
    Spit(sheet, "");
    // A path of its own, so that the run sheet does not go to the plot's file.
    qt.PresetPdfPath(sheet);
    PRTFILE(11, 0, 0);
    TXPRKIND = 0;
    ASSERT_EQ(PRTABORT, 0);
    EXPECT_EQ(PdfPages(sheet), 1);
    const std::string size = Tool("pdfinfo", {QString::fromStdString(sheet)});
    // A4 upright in points; a page left in landscape would give the two numbers the other way
    // round.
    EXPECT_NE(size.find("Page size:       595 x 842 pts"), std::string::npos) << size;
    // These images are for looking at only; nothing below checks them.
    Tool("pdftoppm", {"-png", "-r", "60", QString::fromStdString(sheet), QString::fromStdString(stem + "runsheet")});
    Tool("pdftoppm", {"-png", "-r", "60", QString::fromStdString(pdf), QString::fromStdString(stem + "plot")});
}

TEST_F(PlotPdfTest, OverlappingPagesOfTheCoursePlotMakeAPdf) {
    rt::scripted().inputs = {"10"};
    QImage picture;
    rt::qt::SetModalHook([&](rt::qt::FormBase&) {
        // A deep copy, because the form's picture need not outlive the window that is closed two
        // lines further down.
        picture = form.Canvas().Image().copy();
        form.mnuPFit.Item(1)->trigger();
        form.Unload(rt::qt::vbFormControlMenu);
    });
    form.ShowModal();
    rt::qt::SetModalHook(nullptr);
    // The overlap prompt is the one text expected; a failure message would make it two and is
    // printed with the error.
    ASSERT_EQ(rt::scripted().Texts().size(), 1u) << rt::scripted().Texts().back();
    EXPECT_FLOAT_EQ(PRTOVERLAP, 10);

    EXPECT_EQ(PdfPages(pdf), 4) << picture.width() << " x " << picture.height();

    // Every page holds its part of the plot: ink on each, as on the picture.
    const std::string stem = Path("page");
    // Here the tool numbers its files, page-1.png to page-4.png, with one digit because there are
    // fewer than ten pages.
    Tool("pdftoppm", {"-png", "-r", "40", QString::fromStdString(pdf), QString::fromStdString(stem)});
    for (int n = 1; n <= 4; ++n) {
        const QImage page(QString::fromStdString(stem + "-" + std::to_string(n) + ".png"));
        ASSERT_FALSE(page.isNull()) << n;
        SavePng(page, ("print_page" + std::to_string(n)).c_str());
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
        // At 40 dots an inch thin lines turn pale, so the limit is low: it tells a page with a
        // part of the plot from an empty one.
        EXPECT_GT(dark, 100) << n;
    }
}

}  // namespace
}  // namespace velnor::test
