// The graphics line grammar of the landmass tables and the late/early file,
// on the recording canvas: a few lines in, shapes and pens out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/settings.h"
#include "coursefixture.h"
#include "plots/plotcompose.h"
#include "plots/plotlayers.h"
#include "plots/plotpicture.h"
#include "plots/viewoptions.h"
#include "plotsupport.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"

namespace velnor::test {
namespace {

using Op = rt::RecordingCanvas::Op;

// Sets up a small plot once and then feeds graphics lines straight to PLOTLANDMASS. SetUp fixes
// the box and draws with DRAWPLOT, which leaves behind the extents and scales that PX, Row and
// Mile read. Read then writes a table, empties the recording and runs the one layer, so the canvas
// holds nothing but what those lines drew. Tests set their PLOTLAYERS items before calling Read,
// since the items decide which lines are drawn.
class LandmassTest : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        SETFNAMES();
        SetBox(11, 15, 8, 12);
        CRSPTS = 0;
        PLOTHIRES = -1;
        PLOTRES = 1;
        VIEWROWS();
        // This must come before the helpers are used: it works out XMIN to YMAX, PLOTH and SCY for
        // the box, and PLOTLANDMASS called alone relies on the same values.
        DRAWPLOT(0);
        ASSERT_EQ(ERRFLAG, 0);
    }
    // Reads the lines as the merged landmass table; the canvas keeps what they drew.
    void Read(const std::string& text, int slot = 27) {
        Spit(FILENAMES(slot), text);
        // Cleared after the file is written and before the layer runs, so indices such as
        // Lines()[0] count from the first thing this table drew and not from the DRAWPLOT in SetUp
        // or an earlier Read.
        pic.ops.clear();
        PLOTLANDMASS(slot);
        EXPECT_EQ(ERRFLAG, 0);
    }
    std::vector<Op> Lines() const { return pic.Of("line"); }
    // Positions are kept in units of 1/100000 minute, so longitude 9.5 becomes 950000. Rounding to
    // a whole pixel matches how the layer places its ends, which is why tests can compare with
    // EXPECT_EQ.
    static double PX(double lon) { return rt::CLng(FNTOSCR(lon * 100000, 1)); }
    // Latitude is mirrored within YMIN..YMAX before scaling, and the upward pixel is then taken
    // from PLOTH to give a row counted from the top. The two turns together make a greater
    // latitude land lower in the picture: at YMAX the scaled value is that of YMIN, near the
    // bottom.
    static double Row(double lat) { return PLOTH - rt::CLng(FNTOSCR(YMIN + YMAX - lat * 100000, 2)); }
    static double Length(const Op& o) { return std::hypot(o.x2 - o.x1, o.y2 - o.y1); }
    // Pixels of one nautical mile.
    static double Mile() { return 100000 * SCY; }
};

// Three positions, latitude first, with no closing line: they make two segments, and whatever a
// test appends decides the pen.
const std::string kBlock = "12.000,09.000\r\n12.500,09.500\r\n13.000,09.200\r\n";

// The positions carry no pen of their own, so a block has to be gathered until a keyword line, a
// blank line or the end of the file closes it. In a keyword line the fields after the word are
// colour and style, the style being recorded one lower: /14/1/1 gives 0xffff00 and style 0.
TEST_F(LandmassTest, LineBlocksTakeThePenOfTheLineThatEndsThem) {
    struct Case {
        const char* what;
        std::string text;
        // item6 goes into PLOTLAYERS(5), as the items are counted from 1 and the array from 0.
        // Switching it off drops the sandbank but leaves the block closed by a blank line or the
        // end of the file.
        int hires, item6;
        uint32_t color;
        int style, width;
        // One less than the positions joined; 0 means the block is dropped, and color, style and
        // width are then not looked at.
        size_t segments;
    } cases[] = {
        {"sandbank, high", kBlock + "/SANDBANK\r\n", -1, -1, 0x808080, 2, 1, 2},
        {"sandbank, low", kBlock + "/SANDBANK\r\n", 0, -1, 0xc0c0c0, 2, 1, 2},
        {"sandbank, item 6 off", kBlock + "/SANDBANK\r\n", -1, 0, 0, 0, 0, 0},
        {"blank line", kBlock + "\r\n", -1, 0, 0x00ff00, 0, 2, 2},
        {"attributes", kBlock + "/SANDBANK/14/1/1\r\n", -1, -1, 0xffff00, 0, 1, 2},
        {"keyword line with coordinates joins", "12.000,09.000\r\n12.5,9.5/SANDBANK/14/1/1\r\n13,9.2\r\n\r\n", -1, -1,
         0xffff00, 0, 1, 2},
        {"ending the file", kBlock, -1, 0, 0x00ff00, 0, 2, 2},
        {"two keywords: the earlier in the table", kBlock + "/NAME/2 x /SHOAL/13/1/1\r\n", -1, -1, 0xff00ff, 0, 1, 2},
        {"a figure word without position discards", kBlock + "/RECT/3\r\n", -1, -1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PLOTHIRES = c.hires;
        PLOTLAYERS(5) = c.item6;
        Read(c.text);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), c.segments);
        // A dropped block leaves no lines[0] to read; the count has already been checked.
        if (lines.empty()) continue;
        EXPECT_EQ(lines[0].color, c.color);
        EXPECT_EQ(lines[0].style, c.style);
        EXPECT_EQ(lines[0].width, c.width);
        EXPECT_EQ(lines[0].x1, PX(9.0));
        EXPECT_EQ(lines[0].y1, Row(12.0));
        EXPECT_EQ(lines[1].x2, PX(9.2));
    }
}

// A table is worked out once and kept while its bytes stay the same: one
// rewritten in place at the same size draws anew, and a position beyond a
// number stops every drawing after the lines before it, not only the first.
TEST_F(LandmassTest, KeptLinesFollowTheTable) {
    PLOTLAYERS(5) = -1;
    Read(kBlock + "/SANDBANK/14/1/1\r\n");
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0].color, 0xffff00u);
    // Just the colour changes, 14 to 12, so the text keeps its length. Lines kept by file size
    // alone would come out in the old colour here.
    Read(kBlock + "/SANDBANK/12/1/1\r\n");
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[0].color, 0xffff00u);

    // The number 1e999 is too large to hold and raises error 6, overflow. The first block is
    // closed before it and gives its two segments; the block after it must not be drawn.
    Spit(FILENAMES(27), kBlock + "\r\n12.000,1e999\r\n" + kBlock + "\r\n");
    // The second pass shows that the kept result carries the error too: a redraw has to give the
    // same two lines and raise 6 again, not pass quietly with what was kept.
    for (int redraw = 1; redraw <= 2; ++redraw) {
        SCOPED_TRACE(redraw);
        pic.ops.clear();
        EXPECT_EQ(ErrorOf([] { PLOTLANDMASS(27); }), 6);
        EXPECT_EQ(Lines().size(), 2u);
        // The error leaves PLOTLANDMASS before its normal end, so the slot is closed here to let
        // the next pass start from a closed file.
        CLOSEFL(27);
    }
}

// Without the style and width fields the shoal becomes points; with /SHOAL/13/1/1, as in the
// two-keyword case above, it is drawn as lines. The points lie 5 pixels apart along the segment,
// so the step in x is 5 times the segment's width over its length.
TEST_F(LandmassTest, ShoalInHighResolutionIsDotted) {
    PLOTLAYERS(5) = -1;
    Read(kBlock + "/SHOAL/13\r\n");
    EXPECT_TRUE(Lines().empty());
    const auto dots = pic.Of("pset");
    ASSERT_GT(dots.size(), 10u);
    EXPECT_EQ(dots[0].color, 0xff00ffu);
    EXPECT_NEAR(dots[1].x1 - dots[0].x1, 5 * (PX(9.5) - PX(9.0)) / std::hypot(PX(9.5) - PX(9.0), Row(12.5) - Row(12.0)),
                0.1);
}

// The 700 positions run from longitude 8 to 11.495 and must give 699 segments. If the line were
// broken where the buffer fills, without carrying the last position over, the joining segment
// would be missing from the count.
TEST_F(LandmassTest, LongCoastlineGoesOnPastTheBuffer) {
    std::string text;
    for (int i = 0; i < 700; ++i) text += "12.000," + std::to_string(8 + i * 0.005) + "\r\n";
    Read(text + "\r\n");
    EXPECT_EQ(Lines().size(), 699u);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LandmassTest, Figures) {
    // The parameter field read as the colour: black; a square of 0.2 NM on 45.
    Read("12.000,09.000/RECT .2;45\r\n");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.color, 0u);
        // Both ends are rounded to whole pixels, so a side may be off by up to about 1.41 pixels
        // (one in x and one in y); 1.5 covers that.
        EXPECT_NEAR(Length(l), 0.2 * Mile(), 1.5);
    }
    // Bearings run clockwise from the top of the picture: sine gives the step to the right and
    // cosine the step up, which is negative because rows count downwards. 57.2958 is the number of
    // degrees in a radian.
    EXPECT_NEAR(lines[0].x2 - lines[0].x1, 0.2 * Mile() * std::sin(45 / 57.2958), 1.5);
    EXPECT_NEAR(lines[0].y2 - lines[0].y1, -0.2 * Mile() * std::cos(45 / 57.2958), 1.5);

    // The last part is a repeat count: two steps of 0.1 NM, on 090 and 180, taken 3 times make 6
    // lines. A count of 65 makes the whole figure disappear instead of being cut short.
    Read("12.000,09.000/SHAPE/1/1/1/1 ~090T.1_180T.1_3\r\n");
    EXPECT_EQ(Lines().size(), 6u);
    Read("12.000,09.000/SHAPE/1/1/1/1 ~090T.1_180T.1_65\r\n");
    EXPECT_TRUE(Lines().empty());

    // A shape as the table writers put it, without "~": one step of 0.25 NM on 204.7.
    Read("12.000,09.000/SHAPE/5/5/1/2 204.700T.25\r\n");
    lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, 0x800080u);
    EXPECT_NEAR(Length(lines[0]), 0.25 * Mile(), 1.5);
    // A bearing of 204.7 lies between south and west, so the line must end left of where it began.
    EXPECT_LT(lines[0].x2, lines[0].x1);

    // The cross of 0.1 NM survives the comment; so does the circle's radius.
    Read("10.900,11.500/XHAIR/12/1/1/.1;0;.1 'SM-B-2 turn pile\r\n");
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.color, 0xff0000u);
        EXPECT_NEAR(Length(l), 0.1 * Mile(), 1.5);
    }
    Read("12.150,09.700/CIRCLE/4/2/1/.15 'spoil ground\r\n");
    const auto arcs = pic.Of("arc");
    ASSERT_EQ(arcs.size(), 1u);
    // An arc is recorded with its radius in x2, in pixels, not with an end point. The radius is
    // not rounded, hence the narrow tolerance.
    EXPECT_NEAR(arcs[0].x2, 0.15 * Mile(), 0.01);
    EXPECT_EQ(arcs[0].color, 0x800000u);
    EXPECT_EQ(arcs[0].style, 1);
    EXPECT_NEAR(arcs[0].end - arcs[0].start, 2 * 3.14159, 0.001);  // whole
    EXPECT_TRUE(Lines().empty());  // no segment ticks on a figure
}

// The factors multiply the position of a name: 13.650 * 1.002 = 13.6773 and 9.350 * 0.998 =
// 9.3313. The block in the same table still starts at 9.0. In the font field a capital switches
// the attribute on, so "bI" is italic but not bold.
TEST_F(LandmassTest, FactorsScaleNamesButNotBlocks) {
    LATFACT = 1.002;
    LONGFACT = 0.998;
    PLOTLAYERS(3) = -1;
    Read("[LL FACTORS ON]\r\n13.650,09.350/NAME/2/AR/.8/bI Kestrel Is\r\n" + kBlock + "\r\n");
    const auto texts = pic.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Kestrel Is");
    EXPECT_EQ(texts[0].color, 0x008000u);
    EXPECT_EQ(texts[0].font.name, "Arial");
    EXPECT_FALSE(texts[0].font.bold);
    EXPECT_TRUE(texts[0].font.italic);
    EXPECT_EQ(texts[0].x1, PX(9.3313));
    EXPECT_EQ(texts[0].y1, Row(13.6773));
    EXPECT_EQ(Lines()[0].x1, PX(9.0));

    // Names need item 4, outside the log plot.
    PLOTLAYERS(3) = 0;
    Read("13.650,09.350/NAME/2/AR/.8/bI Kestrel Is\r\n");
    EXPECT_TRUE(pic.Of("text").empty());
}

// In the plot the landmass figures end at the frame; a name is shown when its
// place lies inside the frame, and whole, moved in from the picture's edge.
TEST_F(LandmassTest, FiguresEndAtTheFrameAndNamesStayInThePicture) {
    PLOTLAYERS(3) = -1;
    const std::string longName(60, 'N');
    // The cross and the first name lie at latitude 5, outside the frame. The long name starts 0.05
    // minutes inside the right edge, so its place counts as inside while its 60 letters would run
    // out of the picture. The last two positions cross the frame as one segment.
    Spit(FILENAMES(27), "05.000,09.000/XHAIR/12/1/1/.5;0;.5\r\n"
                        "05.000,09.000/NAME/2/AR/1/B Far Away\r\n"
                        "13.000," + FMTNUM(XMAX / 100000.0 - 0.05, 3, 6) + "/NAME/2/AR/1/B " + longName + "\r\n"
                        "10.000,09.000\r\n14.000,09.000\r\n\r\n");
    pic.ops.clear();
    DRAWPLOT(-1);
    ASSERT_EQ(ERRFLAG, 0);
    const double x1 = FNTOSCR(XMIN, 1), y1 = PLOTH - FNTOSCR(YMAX, 2);
    const double x2 = FNTOSCR(XMAX, 1), y2 = PLOTH - FNTOSCR(YMIN, 2);
    int cross = 0, block = 0;
    for (const Op& o : pic.Of("line")) {
        if (o.color == 0xff0000u) {
            ++cross;
            // The canvas records a line even where the clip hides it, so the cross outside the
            // frame is still counted, with its two arms, and is told apart by its clip rectangle.
            EXPECT_TRUE(o.clipped);
        } else if (o.color == 0x00ff00u) {
            ++block;
            EXPECT_TRUE(o.clipped);
        } else {
            EXPECT_FALSE(o.clipped);  // the frame and the rest of the plot
        }
        if (!o.clipped) continue;
        EXPECT_NEAR(o.clipX1, x1, 0.5);
        EXPECT_NEAR(o.clipY1, y1, 0.5);
        EXPECT_NEAR(o.clipX2, x2, 0.5);
        EXPECT_NEAR(o.clipY2, y2, 0.5);
    }
    EXPECT_EQ(cross, 2);
    EXPECT_EQ(block, 1);
    bool shown = false;
    for (const Op& t : pic.Of("text")) {
        EXPECT_NE(t.text, "Far Away");
        if (t.text != longName) continue;
        shown = true;
        // A name is kept whole by moving it, not by cutting it, and its limit is the picture's
        // width PLOTW and not the frame.
        EXPECT_FALSE(t.clipped);
        EXPECT_LE(t.x2, PLOTW);
        EXPECT_GE(t.x1, 0);
    }
    EXPECT_TRUE(shown);
}

TEST_F(LandmassTest, LateEarlyFileInTheLogPlot) {
    // Item 4 is switched off on purpose: in the log plot the names of this file are drawn
    // regardless of it.
    PLOTLAYERS(3) = 0;
    LOGPLOT = -1;
    Read("12.9030,  9.603/NAME/12//.7// \\ Red Early\r\n12.9030,  9.603/NAME/00//.7// \\\\ Black Late \r\n"
         "12.9030,  9.603/NAME/0//.5/i/ 1 ~ 90.0T1.25\r\n",
         28);
    const auto texts = pic.Of("text");
    // One backslash gives "" and " Red Early", two give "", "" and " Black Late", and the last
    // line gives one text: 2 + 3 + 1 = 6. So index 4 is the black legend and index 5 the number.
    ASSERT_EQ(texts.size(), 6u);  // the legend's backslashes break lines
    EXPECT_EQ(texts[0].color, 0xff0000u);
    EXPECT_EQ(texts[0].text, "");
    EXPECT_EQ(texts[1].text, " Red Early");
    EXPECT_EQ(texts[4].text, " Black Late");
    EXPECT_EQ(texts[5].text, "1 ");
    EXPECT_EQ(texts[5].color, 0u);
    EXPECT_FALSE(texts[5].font.italic);
    // The part after "~" moves the text away from its position: 1.25 on bearing 90 goes wholly
    // into longitude.
    EXPECT_EQ(texts[5].x1, PX(9.603 + 1.25));

    // Outside the log plot the file is not part of the picture.
    LOGPLOT = 0;
    pic.ops.clear();
    DRAWPLOT(-1);
    for (const auto& t : pic.Of("text")) EXPECT_NE(t.text, "Red Early");
}

// The merged tables of the committee event, in the order the table holds them.
TEST_F(CoursePlotTest, FixtureLandmassOfTheCommitteeEvent) {
    LoadEvent("-0/-A/RC", true);
    Draw();
    // The plot was needed for its scales; its own drawing is thrown away so that the layer can be
    // looked at alone.
    pic.ops.clear();
    PLOTLANDMASS(27);
    ASSERT_EQ(ERRFLAG, 0);
    std::vector<std::string> seen;
    // Notes a tag only when it differs from the one before, so a coastline of several segments
    // counts once, but a kind that comes back later in the table would be listed again.
    auto tag = [&](const std::string& t) {
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    };
    for (const auto& o : pic.ops) {
        if (o.kind == "line" && o.color == 0x808000 && o.width == 2) tag("coast");
        if (o.kind == "line" && o.color == 0xffff00) tag("bank");
        if (o.kind == "pset" && o.color == 0xff00ff) tag("shoal");
        if (o.kind == "line" && o.color == 0x00ff00 && o.width == 2) tag("island");
        if (o.kind == "arc") tag("circle");
        if (o.kind == "line" && o.color == 0xff0000) tag("cross");
        // This tag is absent from the list wanted below, so a line in this colour makes the test
        // fail.
        if (o.kind == "line" && o.color == 0x000080) tag("breakwater");
        if (o.kind == "line" && o.color == 0x800080) tag("shape");
        if (o.kind == "text") tag(o.text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"coast", "bank", "shoal", "island", "circle", "Kestrel Is", "Bramble Bank",
                                              "REDCLIFFE", "cross", "Club Marina", "shape", "#1 (0) "}));
    auto px = [](double lon) { return static_cast<double>(rt::CLng(FNTOSCR(lon * 100000, 1))); };
    auto row = [](double lat) { return static_cast<double>(PLOTH - rt::CLng(FNTOSCR(YMIN + YMAX - lat * 100000, 2))); };
    int coast = 0;
    for (const auto& o : pic.Of("line")) coast += o.color == 0x808000;
    EXPECT_EQ(coast, 7);
    const auto arc = pic.Of("arc").at(0);
    EXPECT_EQ(arc.color, 0x800000u);
    EXPECT_EQ(arc.style, 1);
    EXPECT_NEAR(arc.x2, 0.15 * 100000 * SCY, 0.01);
    EXPECT_NEAR(arc.x1, FNTOSCR(9.7 * 100000, 1), 0.01);
    // A missing name would slip through this loop unnoticed; the list compared above is what
    // proves that each of these names was drawn.
    for (const auto& t : pic.Of("text")) {
        if (t.text == "Kestrel Is") {
            EXPECT_EQ(t.color, 0x008000u);
            EXPECT_EQ(t.font.name, "Arial");
            EXPECT_TRUE(t.font.italic && !t.font.bold);
        } else if (t.text == "Bramble Bank") {
            EXPECT_EQ(t.color, 0x0000ffu);
            EXPECT_FALSE(t.font.italic || t.font.bold);
        } else if (t.text == "REDCLIFFE") {
            EXPECT_EQ(t.color, 0u);
            EXPECT_EQ(t.font.name, "Times New Roman");
            EXPECT_TRUE(t.font.italic && t.font.bold);
            // West of the picture's edge: moved in to start at it.
            ASSERT_LT(px(6.8), 0);
            EXPECT_EQ(t.x1, 0);
            EXPECT_EQ(t.y1, row(10.5));
        } else if (t.text == "Club Marina") {
            EXPECT_EQ(t.color, 0x000080u);
        } else if (t.text == "#1 (0) ") {
            // Turns the bearing into an angle counted anticlockwise from the right: 450 - 204.7 =
            // 245.3 degrees. Its sine is about -0.908, so the latitude becomes 12.975 + 0.245 =
            // 13.220, further down. The longitude part is divided by LLRATIO because a minute of
            // longitude is drawn shorter than one of latitude. At 0.27 the label sits just beyond
            // the reach of the 0.25 shape.
            const double a = (450 - 204.7) / 57.29578;
            const double lon = 10.45 + 0.27 * std::cos(a) / LLRATIO, lat = 12.975 - 0.27 * std::sin(a);
            EXPECT_NEAR(t.x1, px(lon), 1);
            EXPECT_NEAR(t.y1, row(lat), 1);
        }
    }
    for (const auto& o : pic.Of("line")) {
        if (o.color == 0xff0000) {
            EXPECT_NEAR(std::hypot(o.x2 - o.x1, o.y2 - o.y1), 0.1 * 100000 * SCY, 1.5);
        }
        if (o.color == 0x800080) {
            EXPECT_NEAR(std::hypot(o.x2 - o.x1, o.y2 - o.y1), 0.25 * 100000 * SCY, 1.5);
            EXPECT_EQ(o.x1, px(10.45));
        }
    }
}

}  // namespace
}  // namespace velnor::test
