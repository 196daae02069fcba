// Beacons, sight lines, check points, the text block and the return form on
// the recording canvas of the low-resolution example area (8..13 by 11..15).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "plots/plotcompose.h"
#include "plots/plotlayers.h"
#include "plots/plotpicture.h"
#include "plots/viewoptions.h"
#include "plotsupport.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor::test {
namespace {

using Op = rt::RecordingCanvas::Op;
// Fills the global plot state by hand, calls the layer routines and compares the colour, style,
// place and text of what the recording canvas collected. The fixture first draws a whole plot,
// because the layers place their output with the scale and frame which that leaves behind, and
// then empties the record so that only the layer's own strokes are counted. Layer switches, role,
// waypoint table and check-point arrays are shared globals: a test sets them before the call and
// clears the record between cases. Canvas rows run downward, so expected rows are written as PLOTH
// minus the plot row.
constexpr uint32_t kOrange = 0xff9600;

class LayerTest : public PlotTest {
protected:
    // Ratio and box come before Draw, which works out the frame from them. This box of 12.4..14.3
    // by 8.95..12.1 widens to the frame 11..15 by 8..13 that ClippedAbeamAndTimerLines asserts.
    // Zero course points keep course legs out of the record.
    void SetUp() override {
        PlotTest::SetUp();
        SetRatio(0.8894f);
        SetBox(12.4, 14.3, 8.95, 12.1);
        CRSPTS = 0;
        Draw(0);
    }
    // Redraws everything at the given resolution and throws the strokes away, leaving the scale,
    // the frame and an empty record. A failed ASSERT returns from this helper only, so the calling
    // test would go on with the record uncleared.
    void Draw(int hires) {
        PLOTHIRES = hires;
        PLOTRES = 1;
        VIEWROWS();
        pic.Reset();
        pic.SetScreen(12000, 9000);
        DRAWPLOT(0);
        ASSERT_EQ(ERRFLAG, 0);
        pic.ops.clear();
    }
    // Makes a table of one waypoint. The position in columns 2 and 3 differs from the chart
    // position in 5 and 6 by 0.002 and 0.003, so a test can tell which was plotted, and the name
    // is padded to show that it is printed trimmed.
    static void Waypoint(const std::string& desig, const std::string& code) {
        TBLCNT = 1;
        WPTABLE(1, 0) = desig;
        WPTABLE(1, 1) = "  Heron Rock beacon  ";
        WPTABLE(1, 2) = "12.787";
        WPTABLE(1, 3) = "10.652";
        WPTABLE(1, 4) = code;
        WPTABLE(1, 5) = "12.785";
        WPTABLE(1, 6) = "10.655";
    }
    int Count(const std::string& kind, uint32_t color) const {
        int n = 0;
        for (const auto& o : pic.Of(kind)) n += o.color == color;
        return n;
    }
    // The lines of the styled texts drawn, joined by "\".
    std::string Block() const {
        // The separator goes in only once some text has been joined, so an empty first line leaves
        // no trace, while a later empty one shows as two separators in a row.
        std::string t;
        for (const auto& o : pic.Of("text")) t += (t.empty() ? "" : "\\") + o.text;
        return t;
    }
};

// The case of the code letter matters: "R" is four red lines and "r" one red arc, "S" is orange
// and "s" black. A blank code draws no mark.
TEST_F(LayerTest, BeaconMarksByCode) {
    struct Case {
        const char* code;
        const char* desig;
        uint32_t color;
        int lines, arcs;
        int items;  // -1 with items 7 and 8 on
    } cases[] = {
        {"R", "0120", 0xff0000, 4, 0, 0},     {"G", "0120", 0x00ff00, 3, 0, 0},     {"Y", "0120", kOrange, 2, 0, 0},
        {"C", "0120", 0x000000, 0, 1, 0},     {"L", "0120", 0x000080, 2, 0, 0},     {"S", "0120", kOrange, 2, 0, 0},
        {"s", "0120", 0x000000, 2, 0, 0},     {"r", "0120", 0xff0000, 0, 1, 0},     {"M", "0150@", 0x00ff00, 2, 0, -1},
        {"M", "0150@", 0x00ff00, 0, 0, 0},    {"M", "8150", 0x00ff00, 2, 0, -1},    {"m", "0150@", 0xff0000, 2, 0, -1},
        {" ", "0120", 0x000000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.desig);
        Waypoint(c.desig, c.code);
        // All switches go off first, so a mark that appears without its item is not hidden by one
        // left on from the previous case.
        for (int e = 0; e < 16; ++e) PLOTLAYERS(e) = 0;
        // "M" of a system waypoint with item 7, of a user one with item 8.
        if (c.items) PLOTLAYERS(std::string(c.desig) == "8150" ? 7 : 6) = -1;
        pic.ops.clear();
        PLOTBEACONS();
        EXPECT_EQ(Count("line", c.color), c.lines);
        EXPECT_EQ(Count("arc", c.color), c.arcs);
        // Counts strokes of every colour, so an extra one in another colour, which the two counts
        // by colour cannot see, fails here.
        EXPECT_EQ(pic.Of("line").size() + pic.Of("arc").size(), static_cast<size_t>(c.lines + c.arcs));
    }
    // The "M" of 8150 needs item 8, not item 7.
    Waypoint("8150", "M");
    // Items count from 1 but PLOTLAYERS from 0: element 6 is item 7 and element 7 is item 8.
    PLOTLAYERS(6) = -1;
    PLOTLAYERS(7) = 0;
    pic.ops.clear();
    PLOTBEACONS();
    EXPECT_TRUE(pic.Of("line").empty());
}

TEST_F(LayerTest, CheckPointCrossHairs) {
    Draw(-1);
    struct Case {
        const char* code;
        int comp;
        uint32_t xColor;
        double span;  // width of the X mark's horizontal arm
    } cases[] = {{"RX", 0, 0x000000, 32}, {"Rx", 0, 0x00ff00, 24}, {"RX", -1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The role flags are derived from ROLEIDX, so SETROLEFLAGS follows each change of it. In
        // role 2 the X mark goes while the R square stays.
        ROLEIDX = c.comp ? 2 : 0;
        SETROLEFLAGS();
        Waypoint("0120", c.code);
        for (int e = 0; e < 16; ++e) PLOTLAYERS(e) = 0;
        PLOTLAYERS(8) = -1;
        pic.ops.clear();
        PLOTBEACONS();
        EXPECT_EQ(Count("line", 0xff0000), 4);  // the R square
        std::vector<Op> cross;
        for (const auto& o : pic.Of("line"))
            if (o.color != 0xff0000) cross.push_back(o);
        // A span of 0 marks the case in which no cross may appear, so there is no arm to measure.
        if (c.span == 0) {
            EXPECT_TRUE(cross.empty());
            continue;
        }
        ASSERT_EQ(cross.size(), 2u);
        EXPECT_EQ(cross[0].color, c.xColor);
        // The arm may be drawn from either end, hence the absolute value. The span is a difference
        // of end points: 24 covers 25 pixels.
        EXPECT_EQ(std::fabs(cross[0].x2 - cross[0].x1), c.span);
    }
}

TEST_F(LayerTest, PlaceNamesNumbersAndChartDots) {
    struct Case {
        const char* code;
        uint32_t color;
        // Used directly as the PLOTLAYERS index, so it is one less than the item number.
        int item;
    } cases[] = {{"3N", 0x008080, 3}, {"3n", 0x00ffff, 4}, {"9n", 0x000000, 4}, {"N", 0x000000, 3}, {"n", 0x808080, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Waypoint("0120", c.code);
        for (int e = 0; e < 16; ++e) PLOTLAYERS(e) = 0;
        pic.ops.clear();
        PLOTBEACONS();
        // The first call, with the switches off, must print no name. The record is not cleared
        // before the second call, so the single text found later comes from the switch alone.
        EXPECT_TRUE(pic.Of("text").empty());
        PLOTLAYERS(c.item) = -1;
        PLOTBEACONS();
        const auto texts = pic.Of("text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Heron Rock beacon");
        EXPECT_EQ(texts[0].color, c.color);
        EXPECT_TRUE(pic.Of("line").empty());
    }
    // Reference number and chart-position dot; in the run-sheet plot only with item 1.
    Waypoint("0122^", "R");
    for (int e = 0; e < 16; ++e) PLOTLAYERS(e) = 0;
    PLOTLAYERS(0) = PLOTLAYERS(1) = -1;
    pic.ops.clear();
    PLOTBEACONS();
    ASSERT_EQ(pic.Of("text").size(), 1u);
    // The mark after the digits of "0122^" is not printed.
    EXPECT_EQ(pic.Of("text")[0].text, "0122");
    EXPECT_EQ(pic.Of("text")[0].color, 0x800080u);
    int dots = 0;
    // 10.655 is the chart longitude, scaled to 1065500. The waypoint's own 10.652 would give
    // 1065200, so a dot at the wrong position is not counted.
    for (const auto& p : pic.Of("pset")) dots += p.color == 0 && p.x1 == rt::CLng(FNTOSCR(10.655 * 100000, 1));
    EXPECT_EQ(dots, 1);
    PLOTKIND = -1;
    // Item 2 stays on here. With item 1 off, the run-sheet plot must still drop both the number
    // and the chart dot.
    PLOTLAYERS(0) = 0;
    pic.ops.clear();
    PLOTBEACONS();
    EXPECT_TRUE(pic.Of("text").empty());
    EXPECT_EQ(pic.Of("pset").size(), 1u);  // the mark's own centre only
}

TEST_F(LayerTest, SightLinesByKindAndMode) {
    Draw(-1);
    // The first two line kinds get colours 12 and 2, which come out as red and dark green in the
    // standard case.
    LINEPROPS(0, 1) = 12;
    LINEPROPS(1, 1) = 2;
    auto row = [](const std::string& tail) {
        // Four numbers in columns seven wide, latitude and longitude of each end, come before the
        // tail whose wording decides the kind of line.
        return FMTNUM(12.5f, 3, 7) + FMTNUM(9.0f, 3, 7) + FMTNUM(12.5f, 3, 7) + FMTNUM(11.0f, 3, 7) + tail;
    };
    CPLNCNT = 3;
    RSLINES(1) = row("  OF- Abeam");
    RSLINES(2) = row("  OF+ Tran<");
    RSLINES(3) = row("  to the pile");
    ASSERT_EQ(FNABTRKIND(RSLINES(1)), 0);
    // Confirms that the row is laid out as the layer reads it: the fourth field, 11.000, comes
    // back as 11.000 x 100000 = 1100000.
    ASSERT_EQ(FNCOL7(1, 4), 1100000);
    struct Case {
        const char* what;
        int fine, cpflag, item10;
        uint32_t colors[3];
    } cases[] = {{"standard", 0, 0, 0, {0xff0000, 0x008000, 0x000000}},
                 {"fine", -1, 0, 0, {0xc0c0c0, 0xc0c0c0, 0xc0c0c0}},
                 {"check-point abeams", 0, -1, -1, {0x0000ff, 0x0000ff, 0x0000ff}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PLOTFINE = c.fine;
        CPFLAG = c.cpflag;
        PLOTLAYERS(9) = c.item10;
        pic.ops.clear();
        PLOTSIGHTLINES();
        const auto lines = pic.Of("line");
        ASSERT_EQ(lines.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].color, c.colors[i]);
        // Check-point mode is tested for colour only. The fine plot greys all three lines but
        // keeps their styles, so it goes through the checks below.
        if (c.cpflag) continue;
        EXPECT_EQ(lines[0].style, 2);  // type 3
        EXPECT_EQ(lines[1].style, 4);  // type 5
        EXPECT_EQ(lines[2].style, 0);
        EXPECT_EQ(lines[0].x1, rt::CLng(FNTOSCR(900000, 1)));
        EXPECT_EQ(lines[0].x2, rt::CLng(FNTOSCR(1100000, 1)));
    }
}

TEST_F(LayerTest, CheckPointListAndNotes) {
    Draw(-1);
    EVTITLE = "RC-A-0 - Redcliffe Committee Course";
    PLOTKIND = -1;
    CPFLAG = -1;
    CPCHART = -1;
    CPHIGH = 3;
    CPLINES(1) = " 1 Pelican pile";
    CPLINES(2) = " 2 Tern Islet";
    CPLINES(3) = " 4 Club mark";
    PLOTTEXTBLOCK();
    EXPECT_EQ(Block(), EVTITLE + " - Check Pnts\\ 1 1 Pelican pile\\ 2 2 Tern Islet\\ 3 \\ 4 4 Club mark\\"
                                 "Note:- These Check Pnts are measured to Chart locations.");
    EXPECT_EQ(pic.Of("text")[0].font.name, "Courier New");

    // Without check points the title stands alone, losing both its " - Check Pnts" ending and the
    // note.
    CPHIGH = 0;
    pic.ops.clear();
    PLOTTEXTBLOCK();
    EXPECT_EQ(Block(), EVTITLE);

    // The committee's course plot: the title and the five notes; in low resolution one line.
    ROLEIDX = 1;
    SETROLEFLAGS();
    PLOTKIND = 0;
    pic.ops.clear();
    PLOTTEXTBLOCK();
    EXPECT_EQ(pic.Of("text").size(), 6u);
    EXPECT_EQ(pic.Of("text")[5].text, "and to obey regulated safety rules.");
    EXPECT_TRUE(pic.Of("text")[0].font.italic);
    // Draw also empties the record, so the low-resolution block is read without the six texts
    // above.
    Draw(0);
    PLOTTEXTBLOCK();
    EXPECT_EQ(Block(), EVTITLE + "\\(Read with the latest maritime charts & notices)");
}

// The text block and the return form stay inside the frame, clear of the row
// labels, whatever the rulers and the font size; the check-point list and the
// form stand on the picture's white.
TEST_F(LayerTest, TextBlockFitsTheFrameClearOfTheRowLabels) {
    EVTITLE = "RC-A-0 - Redcliffe Committee Course of the Bramble Reach";
    CPFLAG = -1;
    CPCHART = -1;
    CPHIGH = 2;
    CPLINES(1) = " 1 2   1.213  2  303.5/123.5M Tern Islet";
    CPLINES(2) = " 2 1   2.772  3   64.0/244.0M Pelican pile";
    struct Case {
        const char* what;
        int kind, rulers, font;
    } cases[] = {{"list, rulers, large", -1, -1, 0}, {"list, no rulers, small", -1, 0, 2},
                 {"list, no rulers, large", -1, 0, 0}, {"notes, rulers, medium", 0, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ROLEIDX = c.kind ? 0 : 1;  // the notes show in the committee role
        SETROLEFLAGS();
        PLOTKIND = c.kind;
        PLOTFONT = c.font;
        PLOTHIRES = -1;
        VIEWROWS();
        PLOTLAYERS(2) = c.rulers;
        // Element 9 is item 10, which brings the check-point abeams into the drawing.
        PLOTLAYERS(9) = -1;
        pic.ops.clear();
        // The whole plot is drawn and kept this time, since the row labels and the block have to
        // be compared with each other.
        DRAWPLOT(-1);
        ASSERT_EQ(ERRFLAG, 0);
        std::vector<Op> labels, block;
        for (const Op& t : pic.Of("text")) {
            // One or two digits and nothing else count as a row label, such as "12"; a list line
            // with spaces or letters goes to the block.
            const bool number = !t.text.empty() && t.text.size() <= 2 &&
                                t.text.find_first_not_of("0123456789") == std::string::npos;
            (number ? labels : block).push_back(t);
        }
        // Guards the loop below, which would pass without checking anything if no block had been
        // printed.
        ASSERT_GE(block.size(), 4u);
        const double right = FNTOSCR(XMAX, 1);
        for (const Op& b : block) {
            if (b.text.empty()) continue;
            EXPECT_LE(b.x2, right) << b.text;
            EXPECT_EQ(b.opaque, c.kind != 0) << b.text;
            for (const Op& l : labels) {
                // Only texts sharing a row can collide. A label on rows 100 to 112 and a line on
                // 110 to 126 overlap, so their columns must not; columns that merely touch are
                // allowed.
                if (l.y1 < b.y2 && b.y1 < l.y2) {
                    EXPECT_TRUE(l.x2 <= b.x1 || b.x2 <= l.x1) << l.text << " / " << b.text;
                }
            }
        }
        // The texts after the block print over the drawing as before; no clip is left.
        EXPECT_TRUE(pic.FontTransparent());
        EXPECT_FALSE(pic.HasClip());
    }
    // PLOTFONT is a global which the loop leaves at 1.
    PLOTFONT = 2;
}

// The committee's notes stay in the title band, above the first grid line
// and its labels, however many minutes the plot spans.
TEST_F(LayerTest, NotesStayInTheTitleBand) {
    ROLEIDX = 1;
    SETROLEFLAGS();
    EVTITLE = "RC-A-0 - Redcliffe Committee Course";
    const struct {
        double lat1, lat2, lon1, lon2;
    } boxes[] = {{12.4, 14.3, 8.95, 12.1}, {12.4, 16.3, 8.95, 15.1}, {12.4, 18.3, 8.95, 19.1}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.lat2);
        // The box changes before Draw, so that frame and scale are worked out afresh. The lower
        // left corner stays put while the spans grow, which leaves fewer pixels to a minute and a
        // lower title band.
        SetBox(b.lat1, b.lat2, b.lon1, b.lon2);
        Draw(-1);
        PLOTTEXTBLOCK();
        const auto texts = pic.Of("text");
        ASSERT_EQ(texts.size(), 6u);
        // One minute is 100000 units, so the band ends one minute below the top: with YMAX 1500000
        // the first grid line is at 1400000.
        const double band = PLOTH - FNTOSCR(YMAX - 100000.0, 2);
        for (const Op& t : texts) EXPECT_LE(t.y2, band) << t.text;
    }
}

TEST_F(LayerTest, ReturnFormFollowsTheTextBlock) {
    Draw(-1);
    PLOTTEXTBLOCK();
    // Kept before the form is drawn, because printing styled text sets TEXTBOT again.
    const int32_t bottom = TEXTBOT;
    pic.ops.clear();
    PLOTRETURNFORM();
    const auto texts = pic.Of("text");
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[0].text, "");
    EXPECT_EQ(texts[1].text, "COMPLETE & RETURN (circle where applic.)");
    EXPECT_EQ(texts[11].text, "  L/L's were:-");
    EXPECT_EQ(texts[1].color, 0x000080u);
    // TEXTBOT counts rows up from the bottom of the picture, so the form's empty first line starts
    // 25 rows above the lower edge of the block.
    EXPECT_EQ(texts[0].y1, PLOTH - (bottom + 25));
}

TEST_F(LayerTest, ClippedAbeamAndTimerLines) {
    ASSERT_EQ(XMIN, 800000);
    ASSERT_EQ(XMAX, 1300000);
    ASSERT_EQ(YMIN, 1100000);
    ASSERT_EQ(YMAX, 1500000);
    CPFLAG = -1;
    CPHIGH = 1;
    PLOTLAYERS(9) = -1;
    CPTABLE(4, 1) = 12.785f;
    CPTABLE(5, 1) = 10.655f;
    // An angle of 0 gives a level line, which must be cut at the west and east sides of the frame.
    CPTABLE(7, 1) = 0;
    PLOTCHECKPOINTS();
    std::vector<Op> dashed;
    for (const auto& o : pic.Of("line"))
        if (o.color == 0x0000ff && o.style == 2) dashed.push_back(o);
    ASSERT_EQ(dashed.size(), 1u);
    EXPECT_EQ(dashed[0].x1, rt::CLng(FNTOSCR(800000, 1)));
    EXPECT_EQ(dashed[0].x2, rt::CLng(FNTOSCR(1300000, 1)));
    // Latitudes are mirrored within the frame before scaling: 1100000 + 1500000 - 1278500 =
    // 1321500.
    EXPECT_EQ(dashed[0].y1, PLOTH - rt::CLng(FNTOSCR(YMIN + YMAX - 1278500.0, 2)));
    EXPECT_EQ(pic.Of("arc").size(), 1u);  // the marker-4 circle at the check point

    // Through the frame corner (8, 11) into the frame: three points, no line.
    const double r = 0.8894;
    // One minute of latitude above the corner and 1/r of longitude east of it are equal lengths on
    // the plot, so a slope of 45 degrees meets the corner. The west and south sides both count it,
    // and the north side gives the third point.
    CPTABLE(4, 1) = 12;
    CPTABLE(5, 1) = static_cast<float>(8 + 1 / r);
    CPTABLE(7, 1) = -45;
    pic.ops.clear();
    PLOTCHECKPOINTS();
    for (const auto& o : pic.Of("line")) EXPECT_FALSE(o.color == 0x0000ff && o.style == 2);

    // The timer's line once, in its own pen, and never in the committee role.
    TMROPTS(1, 1) = 13;
    TMROPTS(1, 2) = 1;
    TMROPTS(1, 3) = 2;
    TMROPTS(1, 4) = 1;
    // Column -1 of the table holds the timer's own line, apart from the check points counted from
    // 1.
    CPTABLE(4, -1) = 12.785f;
    CPTABLE(5, -1) = 10.655f;
    CPTABLE(7, -1) = 0;
    pic.ops.clear();
    PLOTTIMERLINE();
    EXPECT_EQ(Count("line", 0xff00ff), 1);
    // Drawing uses the entry up: the zeroed latitude is what keeps the second call from repeating
    // the line.
    EXPECT_EQ(CPTABLE(4, -1), 0);
    pic.ops.clear();
    PLOTTIMERLINE();
    EXPECT_TRUE(pic.Of("line").empty());
    ROLEIDX = 1;
    SETROLEFLAGS();
    CPTABLE(4, -1) = 12.785f;
    PLOTTIMERLINE();
    EXPECT_TRUE(pic.Of("line").empty());
    // The entry is cleared in the committee role too, though nothing was drawn, so it cannot turn
    // up after a change of role.
    EXPECT_EQ(CPTABLE(4, -1), 0);
}

}  // namespace
}  // namespace velnor::test
