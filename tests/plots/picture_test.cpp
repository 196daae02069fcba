// Picture set-up, plot area, scales, frame grid, rulers and the composer's trap.
#include <gtest/gtest.h>

#include <cmath>

#include "core/settings.h"
#include "course/instructions.h"
#include "plots/plotcommands.h"
#include "plots/plotcompose.h"
#include "plots/plotpicture.h"
#include "plotsupport.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor::test {
namespace {

using SetupTest = PlotTest;

// One set-up of the picture: the resolution switch and mode with the area go in, the size in
// pixels, the fit flag and the top of the picture come out.
struct SetupCase {
    int hires, res;
    double xm, ym;  // plot area in minutes
    int32_t w, h;
    int fit;        // 7 = left as it was
    double top;
};

// In high resolution, mode 0 sizes the picture from the area and keeps its proportions: 6 by 2
// minutes gives 1862 by 621. Mode 1 covers 776 by 498 and lets one side run over: 2 by 6 gives 776
// by 2328 with fit 1, and 6 by 2 gives 1494 by 498 with fit 2. An area of exactly that shape,
// 11.64 by 7.47, counts as fit 1. Mode 2 and low resolution ignore the proportions.
TEST_F(SetupTest, PictureSizeFollowsResolutionMode) {
    const SetupCase cases[] = {
        {-1, 0, 10, 10, 1293, 1293, 0, 1}, {-1, 0, 3, 3, 931, 931, 0, 1},   {-1, 0, 6, 2, 1862, 621, 0, 1},
        {-1, 1, 2, 6, 776, 2328, 1, 1},    {-1, 1, 6, 2, 1494, 498, 2, 1},  {-1, 1, 11.64, 7.47, 776, 498, 1, 1},  {-1, 2, 10, 10, 776, 498, 7, 1},
        {0, 0, 10, 10, 776, 498, 7, 1},    {0, 1, 20, 10, 800, 308, 7, 1424.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hires << " " << c.res << " " << c.xm << "x" << c.ym);
        PLOTHIRES = c.hires;
        PLOTRES = c.res;
        // A value that the set-up does not produce in these cases, so finding 7 afterwards shows
        // that PLOTFIT was not touched.
        PLOTFIT = 7;
        XEXT = static_cast<int32_t>(c.xm * 100000);
        YEXT = static_cast<int32_t>(c.ym * 100000);
        PLOTCMD(0, 0, 0, "");
        EXPECT_EQ(PLOTW, c.w);
        EXPECT_EQ(PLOTH, c.h);
        EXPECT_EQ(PLOTFIT, c.fit);
        EXPECT_NEAR(pic.Top(), c.top, 0.1);
        EXPECT_TRUE(pic.Host().maximised);
        EXPECT_EQ(pic.Host().areaWidth, rt::CLng(pic.Width()));
        // The scroll steps follow the visible area, a fiftieth for a small step and a tenth for a
        // large one, and must be worked out after the window is maximised.
        EXPECT_DOUBLE_EQ(pic.Host().hSmall, pic.Host().areaWidth / 50.0);
        EXPECT_DOUBLE_EQ(pic.Host().vLarge, pic.Host().areaHeight / 10.0);
        EXPECT_EQ(pic.Font().name, "Verdana");
    }
}

// The course plot takes its word from the beacon flag. For the run-sheet kind, either the beacon
// flag or the committee role alone gives "Check Pnts", neither gives "Run Sheet" and both together
// give an empty word, which leaves the caption ending in "PLOT - ".
TEST_F(SetupTest, CaptionWordByKindAndRole) {
    struct {
        int bcn, kind, comm;
        const char* word;
    } cases[] = {{-1, 0, 0, "Beacons"},     {0, 0, 0, "Course"},       {0, -1, 0, "Run Sheet"},
                 {0, -1, -1, "Check Pnts"}, {-1, -1, 0, "Check Pnts"}, {-1, -1, -1, ""}};
    // PLOTCMD derives the picture size from the extents, so they need a value even where just the
    // caption matters.
    XEXT = YEXT = 100000;
    for (const auto& c : cases) {
        PLOTBCN = c.bcn;
        PLOTKIND = c.kind;
        ROLECOMM = c.comm;
        EXPECT_EQ(FNPLOTTTL(), c.word);
        PLOTCMD(0, 0, 0, "");
        EXPECT_EQ(pic.Host().caption, std::string("PLOT - ") + c.word);
    }
}

// With -1 as its first argument PLOTCMD wipes the picture and puts the drawing position back to 0,
// 0, but does not size it again. The position is moved away first so that the reset can be seen.
TEST_F(SetupTest, ClearEmptiesThePictureAndKeepsItsSize) {
    XEXT = YEXT = 100000;
    PLOTCMD(0, 0, 0, "");
    pic.CurrentX = 40;
    pic.CurrentY = 30;
    pic.ops.clear();
    PLOTCMD(-1, 0, 0, "");
    ASSERT_EQ(pic.ops.size(), 1u);
    EXPECT_EQ(pic.ops[0].kind, "cls");
    EXPECT_EQ(pic.CurrentX, 0);
    EXPECT_EQ(pic.CurrentY, 0);
    EXPECT_EQ(PLOTW, 776);
}

// The low-resolution example: R 0.8894, latitude 12.4..14.3, longitude 8.95..12.1.
class ComposeTest : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        SetRatio(0.8894f);
        SetBox(12.4, 14.3, 8.95, 12.1);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (auto& o : pic.Of("text")) t.push_back(o.text);
        return t;
    }
    // Keeps the order of drawing, which the tests below rely on when they pick grid lines and
    // ruler ticks by index.
    std::vector<rt::RecordingCanvas::Op> LinesIn(uint32_t color) const {
        std::vector<rt::RecordingCanvas::Op> r;
        for (auto& o : pic.Of("line"))
            if (o.color == color) r.push_back(o);
        return r;
    }
};

TEST_F(ComposeTest, LowResolutionExtentAndConversions) {
    DRAWPLOT(0);
    EXPECT_EQ(XMIN, 800000);
    EXPECT_EQ(XMAX, 1300000);
    EXPECT_EQ(YMIN, 1100000);
    EXPECT_EQ(YMAX, 1500000);
    EXPECT_EQ(PLOTCX, 1050000);
    EXPECT_EQ(PLOTCY, 1300000);
    EXPECT_EQ(PLOTW, 776);
    EXPECT_EQ(PLOTH, 498);
    EXPECT_NEAR(FNTOSCR(800000, 1), 130.552, 0.001);
    EXPECT_NEAR(FNTOSCR(1300000, 1), 645.448, 0.001);
    EXPECT_FLOAT_EQ(FNTOSCR(PLOTCX, 1), 388);
    EXPECT_NEAR(FNTOSCR(1100000, 2), 17.43, 0.001);
    EXPECT_NEAR(FNTOSCR(1500000, 2), 480.57, 0.001);
    EXPECT_EQ(FNFROMSCR(FNTOSCR(1234567, 2), 2), 1234567.0f);
    // Axis 1 is longitude and 2 is latitude; another number gives 0 in both directions instead of
    // an error.
    for (int axis : {0, 3}) {
        EXPECT_EQ(FNTOSCR(1234567, axis), 0);
        EXPECT_EQ(FNFROMSCR(100, axis), 0);
    }
    // The grid labels use the base of 8; the text block fits its own font afterwards.
    EXPECT_FLOAT_EQ(pic.Of("text").at(0).font.size, rt::CInt(8 * 0.9) * 1.5f);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ComposeTest, RedrawClearsThePictureAndKeepsItsSetUp) {
    DRAWPLOT(0);
    size_t first = pic.ops.size();
    pic.ops.clear();
    // The set-up writes the caption, so a blank one that stays blank shows that a redraw skips the
    // set-up and just clears.
    pic.SetCaption("");
    DRAWPLOT(-1);
    ASSERT_EQ(pic.ops.size(), first);
    EXPECT_EQ(pic.ops[0].kind, "cls");
    EXPECT_EQ(pic.Host().caption, "");
    EXPECT_EQ(PLOTW, 776);
    EXPECT_EQ(PLOTH, 498);
}

// The extra minutes go on the YMIN side alone. From 12, high resolution goes down to 10 and the
// check-point form to 7, while the omit option keeps 12 and wins over both. The other three edges
// stay the same.
TEST_F(ComposeTest, MarginsByResolutionCheckPointsAndOmitOption) {
    struct {
        const char* what;
        int hires, cp, omit;
        int32_t xmin, xmax, ymin, ymax;
    } cases[] = {
        {"high", -1, 0, 0, 800000, 1300000, 1000000, 1500000},
        {"high with check-point form", -1, -1, 0, 800000, 1300000, 700000, 1500000},
        {"omit buffers", 0, 0, -1, 800000, 1300000, 1200000, 1500000},
        {"omit buffers, high", -1, -1, -1, 800000, 1300000, 1200000, 1500000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PLOTHIRES = c.hires;
        CPFLAG = CPCHART = c.cp;
        CPHIGH = c.cp ? 3 : 0;
        PLOTLAYERS(9) = c.cp;
        PLOTOPTS(2, 0) = c.omit;
        DRAWPLOT(0);
        EXPECT_EQ(XMIN, c.xmin);
        EXPECT_EQ(XMAX, c.xmax);
        EXPECT_EQ(YMIN, c.ymin);
        EXPECT_EQ(YMAX, c.ymax);
    }
}

TEST_F(ComposeTest, TallAreaDropsAShortLastMinute) {
    SetBox(10.0, 14.6, 9.0, 10.0);
    DRAWPLOT(0);
    EXPECT_EQ(YMAX, 1500000);
}

// With the margin omitted, latitude 12 to 12 has no height to scale by. DRAWPLOT then leaves
// before its first operation, without a message and without setting ERRFLAG.
TEST_F(ComposeTest, OneWholeMinuteLatitudeWithOmitDrawsNothing) {
    SetBox(12.0, 12.0, 9.0, 10.0);
    PLOTOPTS(2, 0) = -1;
    DRAWPLOT(0);
    EXPECT_TRUE(pic.ops.empty());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ERRFLAG, 0);
}

TEST_F(ComposeTest, FrameGridAndMinuteLabels) {
    DRAWPLOT(0);
    auto teal = LinesIn(rt::RGB(0, 128, 128));
    // Six lines for longitudes 8 to 13 and five for latitudes 11 to 15. Longitudes are labelled
    // twice, plain and with two digits, which fills texts 0 to 11; latitudes are labelled left and
    // right for 14, 13 and 12 but not on the frame lines, which fills 12 to 17.
    ASSERT_EQ(teal.size(), 11u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(teal[i].x1, teal[i].x2);  // vertical first
    for (int i = 6; i < 11; ++i) EXPECT_EQ(teal[i].y1, teal[i].y2);
    // Then the text block: the (empty) title and the low-resolution note.
    std::vector<std::string> want = {"8",  "08", "9",  "09", "10", "10", "11", "11", "12", "12", "13",
                                     "13", "14", "14", "13", "13", "12", "12", "", "(Read with the latest maritime charts & notices)"};
    EXPECT_EQ(Texts(), want);
    auto texts = pic.Of("text");
    // Top labels 5 pixels right of their line, at the top row of the area.
    EXPECT_EQ(texts[0].x1, rt::CLng(FNTOSCR(800000, 1) + 5));
    EXPECT_EQ(texts[0].y1, PLOTH - rt::CLng(FNTOSCR(YMAX, 2)));
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[0].font.name, "Verdana");
    // Latitude labels: "14" lowest, "12" highest; left 20 pixels left of the area.
    EXPECT_GT(texts[12].y1, texts[16].y1);
    EXPECT_EQ(texts[12].x1, rt::CLng(FNTOSCR(XMIN, 1) - 20));
    EXPECT_EQ(texts[13].x1, rt::CLng(FNTOSCR(XMAX, 1) - 20));
    // The closing reset leaves the picture font at Consolas 8.
    EXPECT_EQ(pic.Font().name, "Consolas");
}

// The lines stand at 59, 60 and 61, and the labels start again from 0 after 59: 60 is written "0"
// and "00", 61 is "1" and "01".
TEST_F(ComposeTest, MinuteLabelsWrapAtSixty) {
    SetBox(12.4, 14.3, 60.0, 60.0);
    DRAWPLOT(0);
    auto t = Texts();
    ASSERT_GE(t.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 6),
              (std::vector<std::string>{"59", "59", "0", "00", "1", "01"}));
}

TEST_F(ComposeTest, BorderRulers) {
    PLOTLAYERS(2) = -1;
    DRAWPLOT(0);
    auto black = LinesIn(0);
    // The ticks come in the order left, bottom, right, so the bottom ruler starts at index 151 and
    // the right one at 402. On the left, 151 ticks 2000 apart span 300000 units; on the right, 112
    // ticks 2700 apart span 299700, the last that fits in the same length.
    ASSERT_EQ(black.size(), 151u + 251u + 112u);
    auto px = [](double v) { return static_cast<double>(rt::CLng(FNTOSCR(v, 1))); };
    auto py = [](double v) { return static_cast<double>(rt::CLng(FNTOSCR(v, 2))); };
    // Left ruler: ticks at 11.00, 11.02, 11.10 and 11.50 minutes.
    struct {
        size_t index;
        double len;
    } left[] = {{0, 17500}, {1, 5000}, {5, 7500}, {25, 12500}};
    for (auto& c : left) {
        SCOPED_TRACE(c.index);
        // Both ends are rounded on their own, so the length must be the difference of two rounded
        // pixels; rounding the length itself could be one pixel out.
        EXPECT_EQ(black[c.index].x2 - black[c.index].x1, px(XMIN + c.len) - px(XMIN));
        EXPECT_EQ(black[c.index].y1, PLOTH - py(YMIN + 2000.0 * c.index));
    }
    // Bottom ruler hangs below the area.
    EXPECT_EQ(black[151].y2 - black[151].y1, py(YMIN) - py(YMIN - 17500));
    // Right ruler: a kilometre scale every 2700 units.
    struct {
        size_t tick;
        double len;
    } right[] = {{0, 13500}, {1, 1500}, {2, 4500}, {10, 7500}};
    // 2700 units are 0.027 NM, about 50 metres, so tick 2 stands at 100 metres and tick 10 at 500.
    // These ticks end on XMAX and reach inwards, which is why x2 is the fixed end.
    for (auto& c : right) {
        const auto& o = black[402 + c.tick];
        SCOPED_TRACE(c.tick);
        EXPECT_EQ(o.x2, px(XMAX));
        EXPECT_EQ(o.x2 - o.x1, px(XMAX) - px(XMAX - c.len));
        EXPECT_EQ(o.y1, PLOTH - py(YMIN + 2700.0 * c.tick));
    }
    // With rulers the latitude labels move inside the area.
    auto texts = pic.Of("text");
    EXPECT_EQ(texts[12].x1, rt::CLng(FNTOSCR(XMIN, 1) + 10));
    EXPECT_EQ(texts[13].x1, rt::CLng(FNTOSCR(XMAX, 1) - 30));
}

TEST_F(ComposeTest, RunTimeErrorIsReportedAndKeepsThePicture) {
    // A picture too large to hold: 500 minutes wide in high resolution.
    PLOTHIRES = -1;
    // Mode 0 lets the picture grow with the area, so this width asks for more than can be held.
    // The error has to be caught inside DRAWPLOT: one message, one beep and ERRFLAG at -1 for the
    // caller, with nothing thrown into the test.
    PLOTRES = 0;
    SetBox(12.4, 14.3, 10, 500);
    DRAWPLOT(0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text, "ERROR - Plotting" + CRLF + "Out of memory");
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(ERRFLAG, -1);
}

}  // namespace
}  // namespace velnor::test
