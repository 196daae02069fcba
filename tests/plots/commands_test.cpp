// Drawing commands, their small functions and the course leg pens.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fields.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "plots/linepens.h"
#include "plots/plotcommands.h"
#include "plotsupport.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"

namespace velnor::test {
namespace {

// Drives PLOTCMD with hand-filled points, pens and texts and checks what reaches the canvas, then
// tests LINEVALS, which packs a pen into the single number a point can carry. The command number
// picks the work: 3 joins the points, 7 prints text, 8 draws an arc, 10 sets markers, 11 measures
// a font and 12 resets it. A point's code rules the segment that ends there. The pen globals
// outlast a call, so tests set those they depend on. In this 200 by 100 picture, plot row y lands
// on canvas row 100 - y.
class CommandTest : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        PLOTW = 200;
        PLOTH = 100;
    }
    // Buffer 0 with points (x, y) and their codes.
    static void Points(std::initializer_list<std::array<int, 3>> pts) {
        PTBUF = 0;
        int j = 0;
        for (auto& p : pts) {
            ++j;
            // Coordinates take two slots a point and codes one: point 2 has x in slot 3, y in slot
            // 4 and its code in slot 2.
            PLOTPTS(0, 2 * j - 1) = p[0];
            PLOTPTS(0, 2 * j) = p[1];
            PLOTSTY(0, j) = p[2];
        }
        PTCOUNT(0) = j;
    }
    // A fatal assertion cannot be used in a function that returns a value, so a missing dot is
    // reported and an empty operation returned instead of reading past the end.
    rt::RecordingCanvas::Op OnlyDot() const {
        auto dots = pic.Of("pset");
        EXPECT_EQ(dots.size(), 1u);
        return dots.empty() ? rt::RecordingCanvas::Op{} : dots[0];
    }
    std::vector<std::array<double, 4>> Segments() const {
        std::vector<std::array<double, 4>> r;
        for (auto& o : pic.Of("line")) r.push_back({o.x1, o.y1, o.x2, o.y2});
        return r;
    }
};

using Seg = std::array<double, 4>;

TEST_F(CommandTest, PolylineSegmentsByPointCode) {
    // Buffer of one point: nothing.
    Points({{10, 10, 0}});
    PLOTCMD(3, 0, 0, "");
    EXPECT_TRUE(pic.ops.empty());
    // Codes 0, -1, 0 on points 2..4: segments 1 and 3, rows flipped.
    Points({{0, 10, 0}, {10, 10, 0}, {20, 10, -1}, {30, 20, 0}});
    PLOTCMD(3, 0, 0, "");
    // The -1 on point 3 lifts the pen between (10, 10) and (20, 10), and the next segment starts
    // afresh from point 3. Rows 10 and 20 become 90 and 80.
    EXPECT_EQ(Segments(), (std::vector<Seg>{{0, 90, 10, 90}, {20, 90, 30, 80}}));
}

TEST_F(CommandTest, PackedPenDrawsItsSegmentThenTheStartingPenReturns) {
    LNCOLOR = 9;
    LNTYPE = 1;
    LNWIDTH(1) = 0;
    // 22523 reads as colour 22 - 10 = 12, type 5, width 2 and spacing 3. The 0 on the last point
    // brings back the pen in force when the call began.
    Points({{0, 0, 0}, {10, 0, 22523}, {20, 0, 0}});
    PLOTCMD(3, 0, 0, "");
    auto lines = pic.Of("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].color, rt::RGB(255, 0, 0));
    EXPECT_EQ(lines[0].width, 2);
    // The canvas style is one less than the line type: type 5 gives 4, and the starting type 1
    // gives 0.
    EXPECT_EQ(lines[0].style, 4);
    EXPECT_EQ(lines[1].color, rt::RGB(0, 0, 255));
    EXPECT_EQ(lines[1].width, 1);
    EXPECT_EQ(lines[1].style, 0);
}

TEST_F(CommandTest, BoxesAndCodedStyles) {
    // Code -3 makes an outlined box of the previous point and this one, -2 a filled one, and a
    // small positive code is a line type for that segment alone.
    Points({{0, 0, 0}, {10, 10, -3}, {20, 20, -2}, {30, 20, 3}});
    PLOTCMD(3, 0, 0, "");
    ASSERT_EQ(pic.ops.size(), 3u);
    EXPECT_EQ(pic.ops[0].kind, "box");
    EXPECT_EQ(pic.ops[1].kind, "fill");
    EXPECT_EQ(pic.ops[2].kind, "line");
    EXPECT_EQ(pic.ops[2].style, 2);
}

TEST_F(CommandTest, DashesAndDots) {
    // Spacing 3 cuts 30 pixels into three parts of 10 and spacing 4 into five of 6; every other
    // part is drawn, so a dash stands at both ends. Dots begin half a width in and step by width
    // times spacing: 1, then 1 + 2 x 3 = 7, then 13. A spacing of 0 draws no dash.
    struct {
        int type, width, spacing, length;
        const char* kind;
        std::vector<double> at;  // dash starts and ends, or dot distances
    } cases[] = {
        {7, 1, 3, 30, "line", {0, 10, 20, 30}},
        {7, 1, 4, 30, "line", {0, 6, 12, 18, 24, 30}},
        {7, 1, 0, 30, "line", {}},
        {6, 2, 3, 20, "pset", {1, 7, 13}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.spacing);
        pic.ops.clear();
        LNTYPE = c.type;
        LNWIDTH(1) = c.spacing;
        Points({{5, 50, 0}, {5 + c.length, 50, 0}});
        // For this command the text argument carries the line width.
        PLOTCMD(3, 0, 0, rt::Str(c.width));
        std::vector<double> got;
        for (auto& o : pic.Of(c.kind)) {
            got.push_back(o.x1 - 5);
            if (o.kind == "line") got.push_back(o.x2 - 5);
        }
        EXPECT_EQ(got, c.at);
    }
    // Dots with a zero step (a packed width of 0) end at once and draw nothing.
    pic.ops.clear();
    LNTYPE = 1;
    // 16603 is colour 6, type 6, width 0 and spacing 3, so the step between dots is 0 x 3 = 0.
    Points({{0, 0, 0}, {20, 0, 16603}, {40, 0, 0}});
    PLOTCMD(3, 0, 0, "");
    EXPECT_EQ(LNTYPE, 1);  // the second segment went back to the starting pen
    EXPECT_EQ(pic.Of("line").size(), 1u);
    EXPECT_TRUE(pic.Of("pset").empty());
}

TEST_F(CommandTest, TypeSevenDashesAreDottedOnlyAtWidthOne) {
    LNTYPE = 7;
    LNWIDTH(1) = 3;
    Points({{0, 0, 0}, {30, 0, 0}});
    PLOTCMD(3, 0, 0, "");
    EXPECT_EQ(pic.Of("line")[0].style, 2);
    EXPECT_EQ(pic.EffectiveStyle(), 2);
    PLOTCMD(3, 0, 0, "3");
    // The record still holds the two dashes of the first call, so index 2 is the first dash at
    // width 3. The wider pen shows solid although the type is still 7.
    EXPECT_EQ(pic.Of("line")[2].width, 3);
    EXPECT_EQ(pic.EffectiveStyle(), 0);
}

TEST_F(CommandTest, MarkersAndTheirColours) {
    PLOTHIRES = -1;
    Points({{50, 50, 0}});
    struct {
        int color;
        uint32_t rgb;
        double across;
    } cases[] = {{0, 0, 33}, {-1, rt::RGB(255, 150, 0), 25}, {4, rt::RGB(128, 0, 0), 25}};
    for (auto& c : cases) {
        pic.ops.clear();
        LNCOLOR = c.color;
        PLOTCMD(10, 8, 0, "");
        auto lines = pic.Of("line");
        ASSERT_EQ(lines.size(), 2u);
        // Both end pixels belong to the arm, hence the + 1: 33 across for colour 0 and 25 for the
        // others.
        EXPECT_EQ(lines[0].x2 - lines[0].x1 + 1, c.across);
        EXPECT_EQ(lines[1].y2 - lines[1].y1 + 1, c.across);
        EXPECT_EQ(lines[0].color, c.rgb);
        EXPECT_EQ(lines[0].width, 1);
        auto dot = OnlyDot();
        // The centre dot is navy whatever the colour of the arms.
        EXPECT_EQ(dot.color, rt::RGB(0, 0, 128));
        EXPECT_EQ(dot.y1, 50);
    }
    pic.ops.clear();
    LNCOLOR = 2;
    PLOTCMD(10, 1, 0, "");
    EXPECT_EQ(pic.Of("line").size(), 4u);
    EXPECT_EQ(pic.Of("line")[0].width, 2);
    LNCOLOR = 16;
    // Colours run from 0 to 15, so 16 raises error 5. LNCOLOR keeps the bad value, and the next
    // marker needs it set again.
    EXPECT_EQ(ErrorOf([] { PLOTCMD(10, 1, 0, ""); }), 5);
    LNCOLOR = 0;
    PLOTCMD(10, 9, 0, "");
    // Earlier markers are still in the record, so the newest dot is the last one.
    EXPECT_EQ(pic.Of("pset").back().color, 0u);
}

TEST_F(CommandTest, OnlyCourseLinesOption) {
    PLOTOPTS(1, 0) = -1;
    Points({{10, 10, 0}, {20, 20, 0}});
    PLOTCMD(10, 1, 0, "");
    EXPECT_TRUE(pic.ops.empty());
    // With the option on, a command draws only when its third argument marks it as a course line.
    PLOTCMD(3, 0, -1, "");
    EXPECT_EQ(pic.Of("line").size(), 1u);
}

TEST_F(CommandTest, ArcWithTicksAndCentre) {
    PLOTHIRES = -1;
    // Pixels per unit: 0.001 x 100000 makes 100 pixels a minute, so the radius of 30 pixels below
    // is 0.3 minute.
    SCY = 0.001;
    LNCOLOR = 2;
    SetArc(-1, 100, 40, 30, 0, 1.5f);
    ARCREC(7) = 90;
    ARCREC(10) = 0;
    // Flattens the arc to a vertical radius of 30 x 0.5 = 15. It serves one arc only: the command
    // sets it back to 0.
    ARCASPECT = 0.5f;
    PLOTCMD(8, 0, 0, "");
    auto arcs = pic.Of("arc");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].x1, 100);
    EXPECT_EQ(arcs[0].y1, 60);
    EXPECT_EQ(arcs[0].x2, 30);
    EXPECT_EQ(arcs[0].y2, 15);
    EXPECT_FLOAT_EQ(arcs[0].start, 1.5f);  // the direction flag swaps the angles
    EXPECT_EQ(arcs[0].color, rt::RGB(0, 128, 0));
    EXPECT_EQ(ARCASPECT, 0);
    auto dot = OnlyDot();
    EXPECT_EQ(dot.color, rt::RGB(255, 0, 0));
    EXPECT_EQ(dot.width, 2);
    // Segments of 0.25 minute on a 30-pixel radius at 100 pixels a minute:
    // a quarter circle of 0.471 minute gives 2 segments, one tick.
    pic.ops.clear();
    SCY = 0.001;
    // The segment length is given in metres, hence MPERNM. 0.471 / 0.25 is 1.88, taken as 2
    // segments, and a tick stands only where two segments meet.
    ARCREC(10) = 0.25f * MPERNM;
    PLOTCMD(8, 0, 0, "");
    EXPECT_EQ(pic.Of("line").size(), 1u);
}

TEST_F(CommandTest, StyledTextFieldsAndLines) {
    TEXTSTY(1, 5) = 1;
    TEXTSTY(1, 6) = 0;
    PLOTFONT = 2;
    // The backslash splits the text into lines; 12 is the size of the first and 8 that of the
    // second.
    SetText(30, 80, 12, 8, "A\\B");
    PLOTCMD(7, 0, 0, "  0  0 75  1 -1 -1");
    auto t = pic.Of("text");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "A");
    EXPECT_EQ(t[1].text, "B");
    EXPECT_EQ(t[0].x1, 30);
    EXPECT_EQ(t[1].x1, 30);
    EXPECT_EQ(t[0].y1, 20);
    EXPECT_EQ(t[0].font.size, 9);  // 12 x 0.75
    EXPECT_EQ(t[1].font.size, 6);  // 8 x 0.75
    EXPECT_EQ(t[1].y1, 20 + 12);   // one line of 9 points lower
    EXPECT_EQ(t[0].font.name, "Verdana");
    EXPECT_TRUE(t[0].font.bold);
    EXPECT_TRUE(t[0].font.italic);
    EXPECT_FALSE(t[0].font.underline);
    EXPECT_EQ(t[0].color, 0u);
    // SCRATCH1 brings the text in and is overwritten by the printing, so it has to be filled again
    // before another text.
    EXPECT_EQ(SCRATCH1, "8");
    // The block starts at row 20 and its lines take 12 and 8 pixels, ending at row 40, which is 60
    // counted from the bottom.
    EXPECT_EQ(TEXTBOT, 100 - (20 + 12 + 8));
    EXPECT_EQ(TEXTW, 4);
    EXPECT_EQ(TEXTH, 8);
    // Large size factor, and a seventh field or a colour of 16 raise 9 and 5.
    PLOTFONT = 0;
    SCRATCH1 = "X";
    PLOTCMD(7, 0, 0, " 12");
    // The 9 points of the first text times the factor 1.5 that FNPSCALE gives for PLOTFONT 0.
    EXPECT_EQ(pic.Of("text").back().font.size, 13.5);
    EXPECT_EQ(pic.Of("text").back().color, rt::RGB(255, 0, 0));
    EXPECT_EQ(ErrorOf([] { PLOTCMD(7, 0, 0, "  0  0 75  1 -1 -1  0"); }), 9);
    EXPECT_EQ(ErrorOf([] { PLOTCMD(7, 0, 0, "  0  0 75  1 -1 -1 -1"); }), 0);
    EXPECT_EQ(ErrorOf([] { PLOTCMD(7, 0, 0, " 16"); }), 5);
}

// A text at an edge of the picture is moved in whole rather than cut; in a
// clipped layer one placed outside the clip is left out.
TEST_F(CommandTest, TextsStayInsideThePicture) {
    // Six characters of 8 pixels make 48, so a text at x 190 moves back to 200 - 48 = 152. Row 110
    // would start 10 pixels above the picture and moves to 0; row 5 would run out below and moves
    // up to 84.
    struct Case {
        const char* what;
        int x, y;
        bool clip;
        double left, top;  // -1: not printed
    } cases[] = {
        {"inside", 30, 80, false, 30, 20},
        {"past the right edge", 190, 80, false, 200 - 48, 20},
        {"left of the picture", -30, 80, false, 0, 20},
        {"above the picture", 30, 110, false, 30, 0},
        {"below the picture", 30, 5, false, 30, 100 - 16},
        {"in the clip", 60, 60, true, 60, 40},
        {"outside the clip", 10, 60, true, -1, -1},
    };
    PLOTFONT = 2;  // 12 points: 8 pixels a character, 16 a line
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pic.ops.clear();
        // Emptying the record does not lift a clip, so one left by an earlier case is removed
        // here.
        pic.ClearClip();
        if (c.clip) pic.SetClip(50, 20, 150, 80);
        SetText(c.x, c.y, 12, 12, "ABCDEF");
        PLOTCMD(7, 0, 0, "  0  0100  1 -1 -1");
        const auto t = pic.Of("text");
        if (c.left < 0) {
            EXPECT_TRUE(t.empty());
            continue;
        }
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].x1, c.left);
        EXPECT_EQ(t[0].y1, c.top);
        EXPECT_FALSE(t[0].clipped);  // the clip rules the place, not the letters
        EXPECT_EQ(pic.HasClip(), c.clip);
    }
    pic.ClearClip();
}

TEST_F(CommandTest, FontMetricsAndReset) {
    pic.SetWidth(3000);
    pic.SetHeight(1500);
    SCRATCH1 = "ABC";
    // Measures SCRATCH1 at 12 points, 3 x 8 = 24 pixels wide, without printing or changing it, and
    // reports the canvas size in SCRATCHN1 and SCRATCHN2.
    PLOTCMD(11, 12, 0, "");
    EXPECT_EQ(TEXTW, 24);
    EXPECT_EQ(TEXTH, 16);
    EXPECT_EQ(SCRATCH1, "ABC");
    EXPECT_EQ(SCRATCHN1, 3000);
    EXPECT_EQ(SCRATCHN2, 1500);
    // Bold is switched on so that the reset has something to undo.
    pic.SetFontBold(true);
    PLOTCMD(12, 0, 0, "");
    EXPECT_EQ(pic.Font().name, "Consolas");
    EXPECT_EQ(pic.Font().size, 8);
    EXPECT_FALSE(pic.Font().bold);
}

TEST(PlotFunctions, ValDefCyc5AndScale) {
    // An empty text takes the default width: 2 when the flag is set, but 1 without it or in a fine
    // plot. "0.4" comes to 0 and counts as empty.
    struct {
        const char* text;
        int flag, fine, want;
    } vals[] = {{"3", 0, 0, 3}, {"", -1, 0, 2}, {"", 0, 0, 1}, {"", -1, -1, 1}, {"2.5", 0, 0, 2}, {"0.4", -1, 0, 2}};
    for (auto& c : vals) {
        PLOTFINE = c.fine;
        EXPECT_EQ(FNVALDEF(c.flag, c.text), c.want) << c.text << " " << c.flag;
    }
    PLOTFINE = 0;
    // 1 and 5 give one less, 6, 7 and 9 give five less, and the values outside 1 to 9 give 0.
    const int cyc[][2] = {{1, 0}, {5, 4}, {6, 1}, {7, 2}, {9, 4}, {0, 0}, {10, 0}, {-3, 0}};
    for (auto& c : cyc) EXPECT_EQ(FNCYC5(c[0]), c[1]) << c[0];
    const float scale[] = {1.5f, 1.2f, 1.0f, 0};
    for (int f = 0; f <= 3; ++f) {
        PLOTFONT = f;
        EXPECT_EQ(FNPSCALE(), scale[f]);
    }
    PLOTFONT = 0;
}

// Two pens are in play: the working pen in row 1 of PENSETS, and the drawing pen in the LN globals
// that PLOTCMD uses. LINEVALS moves values between them and the packed number.
class PenTest : public PlotTest {
protected:
    static void Working(int c, int t, int w, int s) {
        PENSETS(1, 1) = c;
        PENSETS(1, 2) = t;
        PENSETS(1, 3) = w;
        PENSETS(1, 4) = s;
    }
    static std::array<int, 4> Drawing() { return {LNCOLOR, LNTYPE, LNWIDTH(0), LNWIDTH(1)}; }
    static int Packed() {
        int v = 0;
        // Mode 0 packs the working pen and hands the number back through the second argument; mode
        // 1, used below, unpacks such a number into the drawing pen.
        LINEVALS(0, v);
        return v;
    }
};

// The packed number is (10 + colour) x 1000 + type x 100 + width x 10 + spacing: pen 12, 5, 2, 3
// gives 22000 + 500 + 20 + 3. Width and spacing have one digit each, so a 10 comes back as 0.
TEST_F(PenTest, PackAndUnpack) {
    struct {
        std::array<int, 4> pen;
        int packed;
        std::array<int, 4> back;
    } cases[] = {
        {{12, 5, 2, 3}, 22523, {12, 5, 2, 3}},
        {{12, 5, 2, 10}, 22520, {12, 5, 2, 0}},  // a two-digit spacing keeps its last digit
        {{4, 1, 10, 3}, 14103, {4, 1, 0, 3}},    // so does a width of 10
        {{0, 1, 1, 1}, 10111, {0, 1, 1, 1}},
    };
    for (auto& c : cases) {
        Working(c.pen[0], c.pen[1], c.pen[2], c.pen[3]);
        int v = Packed();
        EXPECT_EQ(v, c.packed);
        LINEVALS(1, v);
        EXPECT_EQ(Drawing(), c.back);
    }
}

TEST_F(PenTest, WidthPackedAsZeroDrawsAtOne) {
    PLOTW = 200;
    PLOTH = 100;
    PTBUF = 0;
    PTCOUNT(0) = 2;
    // Only the x of point 2 is set; the other coordinates stay 0, giving a level line of 10
    // pixels.
    PLOTPTS(0, 3) = 10;
    PLOTSTY(0, 2) = 14103;
    PLOTCMD(3, 0, 0, "");
    ASSERT_EQ(pic.Of("line").size(), 1u);
    EXPECT_EQ(pic.Of("line")[0].width, 1);
    EXPECT_EQ(pic.Of("line")[0].color, rt::RGB(128, 0, 0));
}

TEST_F(PenTest, UserSpeedAndSavedPens) {
    struct {
        const char* fields[4];
        int packed;
    } user[] = {{{"4", "7", "2", "3"}, 14123},
                {{"", " ", "2.5", "21"}, 19221}};  // blanks keep the working items; 21 is out of range
    for (auto& c : user) {
        // Refilled for each case, because the call below overwrites the working pen. Type 7 falls
        // back to 1 in the first case, and "2.5" becomes width 2 in the second.
        Working(9, 2, 3, 4);
        for (int i = 1; i <= 4; ++i) FIELDS(i) = c.fields[i - 1];
        LINEVALS(-2, 1);
        EXPECT_EQ(Packed(), c.packed);
    }
    // The speed pen from the saved pen (1, 1, 2, 3).
    LNCOLOR = 1;
    LNTYPE = 1;
    LNWIDTH(0) = 2;
    LNWIDTH(1) = 3;
    // Saves the drawing pen in row 0, from which the speed pen and the later restores are taken.
    LINEVALS(-4, 0);
    struct {
        int hires, fine, packed;
    } speed[] = {{-1, 0, 11623}, {0, 0, 11613}, {-1, -1, 11613}};
    for (auto& c : speed) {
        PLOTHIRES = c.hires;
        PLOTFINE = c.fine;
        // Row 0 as the source makes the speed pen: saved colour and spacing, type 6, and width 2
        // only in high resolution without the fine option, otherwise 1.
        LINEVALS(-2, 0);
        EXPECT_EQ(Packed(), c.packed);
    }
    LINEVALS(-2, 5);
    EXPECT_EQ(Packed(), 11613);
    // Copies the saved pen unchanged into the working row: 1, 1, 2, 3 packs to 11123.
    LINEVALS(-3, 0);
    EXPECT_EQ(Packed(), 11123);
    Working(5, 5, 5, 5);
    // Mode -1 loads the drawing pen from the given row: row 1 brings the working pen, row 0 the
    // saved one.
    LINEVALS(-1, 1);
    EXPECT_EQ(Drawing(), (std::array<int, 4>{5, 5, 5, 5}));
    LINEVALS(-1, 0);
    EXPECT_EQ(Drawing(), (std::array<int, 4>{1, 1, 2, 3}));
}

}  // namespace
}  // namespace velnor::test
