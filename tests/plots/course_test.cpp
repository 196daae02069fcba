// The course layer on the fixture events: legs and pens, arcs, labels,
// headings, T/Pnt dots and the pre-start approach lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/notation.h"
#include "coursefixture.h"

namespace velnor::test {
namespace {

constexpr uint32_t kNavy = 0x000080, kRed = 0xff0000, kMaroon = 0x800000, kBlue = 0x0000ff;

// The course's segments: lines in a colour at a width.
std::vector<rt::RecordingCanvas::Op> Lines(const rt::RecordingCanvas& pic, uint32_t color, int width) {
    std::vector<rt::RecordingCanvas::Op> out;
    for (const auto& o : pic.Of("line"))
        if (o.color == color && o.width == width) out.push_back(o);
    return out;
}

bool HasText(const rt::RecordingCanvas& pic, const std::string& text) {
    for (const auto& o : pic.Of("text"))
        if (o.text == text) return true;
    return false;
}

const rt::RecordingCanvas::Op* Text(const rt::RecordingCanvas& pic, const std::string& text) {
    // The last one drawn: the grid's minute labels come first.
    static rt::RecordingCanvas::Op found;
    const rt::RecordingCanvas::Op* last = nullptr;
    for (const auto& o : pic.Of("text"))
        if (o.text == text) last = &(found = o);
    return last;
}

// Pixel of T/Pnt s as the layer left it, picture rows downward.
double PX(int s) { return LEGLNG(2 * s - 1); }
double PRow(int s) { return PLOTH - LEGLNG(2 * s); }

TEST_F(CoursePlotTest, CourseOfTheCommitteeEvent) {
    LoadEvent("-0/-A/RC");
    Draw();
    ASSERT_EQ(CRSPTS, 10);
    EXPECT_EQ(LEGLNG(1), PixX(rt::Val(CRSGRID(1, 2))));
    EXPECT_EQ(LEGLNG(2), rt::CLng(FNTOSCR(YMIN + YMAX - rt::Val(CRSGRID(1, 1)) * 100000, 2)));

    // One polyline: every leg but the one after the arc start, navy at width 2.
    auto legs = Lines(pic, kNavy, 2);
    ASSERT_EQ(legs.size(), 8u);
    std::vector<int> ends;
    for (const auto& l : legs)
        for (int s = 2; s <= 10; ++s)
            if (l.x2 == PX(s) && l.y2 == PRow(s) && l.x1 == PX(s - 1) && l.y1 == PRow(s - 1)) ends.push_back(s);
    EXPECT_EQ(ends, (std::vector<int>{2, 3, 4, 5, 6, 7, 9, 10}));

    // The arc around the centre ARCPARM gives, with its red centre point.
    auto arcs = pic.Of("arc");
    ASSERT_EQ(arcs.size(), 1u);
    ARCPARM(CRSNOTE(7), 7, 0);
    EXPECT_NEAR(arcs[0].x1, FNTOSCR(ARCREC(1) * 100000.0, 1), 0.01);
    EXPECT_NEAR(arcs[0].y1, PLOTH - FNTOSCR(YMIN + YMAX - ARCREC(2) * 100000.0, 2), 0.01);
    EXPECT_NEAR(arcs[0].x2, 0.4 * 100000 * SCY, 0.01);
    EXPECT_EQ(arcs[0].color, kNavy);
    bool centre = false;
    for (const auto& p : pic.Of("pset")) centre |= p.color == kRed && p.x1 == arcs[0].x1 && p.y1 == arcs[0].y1;
    EXPECT_TRUE(centre);

    // Labels: Start and Finish, numbers left of the points whose leg leaves at 0 and 29.6 degrees.
    // The character cell of the labels' font, which the layer measured.
    const double w = Text(pic, "2")->x2 - Text(pic, "2")->x1;
    const double h = Text(pic, "2")->y2 - Text(pic, "2")->y1;
    ASSERT_NE(Text(pic, "1 Start "), nullptr);
    EXPECT_EQ(Text(pic, "1 Start ")->x1, PX(1) + 5);
    EXPECT_EQ(Text(pic, "1 Start ")->y1, PRow(1));
    EXPECT_EQ(Text(pic, "10 Finish")->x1, PX(10) + 5);
    EXPECT_EQ(Text(pic, "10 Finish")->y1, PRow(10) + h);
    for (int s = 2; s <= 9; ++s) {
        SCOPED_TRACE(s);
        const auto* t = Text(pic, std::to_string(s));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x1, s == 7 || s == 8 ? PX(s) - 3 * w + 5 : PX(s) + 5);
        EXPECT_EQ(t->font.bold, true);
        EXPECT_EQ(t->color, 0u);
    }

    // Headings of the legs into points 2 to 7, 9 and 10, blue Courier New bold italic underlined.
    std::vector<std::string> headings;
    for (const auto& t : pic.Of("text"))
        if (t.color == kBlue) {
            headings.push_back(t.text);
            EXPECT_EQ(t.font.name, "Courier New");
            EXPECT_TRUE(t.font.bold && t.font.italic && t.font.underline);
        }
    EXPECT_EQ(headings, (std::vector<std::string>{"120", "34", "154", "180", "180", "299", "49", "283"}));
    EXPECT_EQ(Text(pic, "120")->x1, rt::CLng((PX(1) + PX(2)) / 2 - 4 * w));

    // Ten T/Pnt dots: upright crosses with a navy centre point.
    int dots = 0;
    for (int s = 1; s <= 10; ++s)
        for (const auto& p : pic.Of("pset")) dots += p.color == kNavy && p.x1 == PX(s) && p.y1 == PRow(s);
    EXPECT_EQ(dots, 10);
}

// A Start/Finish or T/Pnt label by the frame's east side stays inside the
// frame and off the kilometre ruler there: it goes left of its point.
TEST_F(CoursePlotTest, LabelsByTheEastSideStayInsideTheFrame) {
    LoadEvent("-0/-A/RC");
    // The finish and T/Pnt 9 at the east edge of the course, on a plot wide
    // enough that the margin beyond it is narrower than the labels.
    const double east = CRSBOX(2, 2) / 100000.0;
    CRSGRID(10, 2) = FMTNUM(east, 3, 6);
    CRSGRID(9, 2) = FMTNUM(east - 0.01, 3, 6);
    CRSBOX(2, 1) -= 2000000;
    for (int rulers : {-1, 0}) {
        SCOPED_TRACE(rulers);
        VIEWROWS();
        PLOTLAYERS(2) = rulers;
        PLOTLAYERS(10) = -1;  // the T/Pnt numbers
        PLOTKIND = 0;
        PLOTHIRES = -1;
        PLOTRES = 1;
        PRSTPARM(0) = " 1 0";
        pic.Reset();
        pic.SetScreen(12000, 9000);
        DRAWPLOT(0);
        ASSERT_EQ(ERRFLAG, 0);
        const double frame = FNTOSCR(XMAX, 1);
        const double limit = rulers ? FNTOSCR(XMAX - 13500.0, 1) : frame;
        for (const char* label : {"10 Finish", "9", "1 Start "}) {
            const auto* t = Text(pic, label);
            ASSERT_NE(t, nullptr) << label;
            EXPECT_LE(t->x2, limit) << label;
            EXPECT_GE(t->x1, FNTOSCR(XMIN, 1)) << label;
        }
    }
}

// The text style lasts from plot to plot: the notes block (italic) and the
// headings (italic, underlined) of one drawing leave the grid numbers and the
// T/Pnt labels of the next upright.
TEST_F(CoursePlotTest, LabelsStayUprightInTheNextDrawing) {
    LoadEvent("-0/-A/RC");
    for (int drawing = 1; drawing <= 2; ++drawing) {
        SCOPED_TRACE(drawing);
        Draw();
        int labels = 0;
        for (const auto& t : pic.Of("text")) {
            const bool label = t.text.find_first_not_of("0123456789 StartFinsh") == std::string::npos;
            if (t.text.empty() || t.color == kBlue || !t.font.bold || !label) continue;
            ++labels;
            EXPECT_FALSE(t.font.italic) << t.text;
            EXPECT_FALSE(t.font.underline) << t.text;
        }
        EXPECT_GT(labels, 20);
        ASSERT_NE(Text(pic, "1 Start "), nullptr);
        EXPECT_FALSE(Text(pic, "1 Start ")->font.italic);
        EXPECT_FALSE(Text(pic, "10 Finish")->font.italic);
    }
}

TEST_F(CoursePlotTest, LogPlotHasNoLabelsAndBeaconsPlotNoCourse) {
    LoadEvent("-0/-A/RC");
    LOGPLOT = -1;
    Draw();
    EXPECT_EQ(Lines(pic, kNavy, 2).size(), 8u);
    EXPECT_FALSE(HasText(pic, "1 Start "));
    EXPECT_FALSE(HasText(pic, "120"));
    EXPECT_FALSE(HasText(pic, "5"));

    LOGPLOT = 0;
    PLOTBCN = -1;
    Draw();
    EXPECT_TRUE(Lines(pic, kNavy, 2).empty());
    EXPECT_TRUE(pic.Of("arc").empty());
    EXPECT_FALSE(HasText(pic, "1 Start "));
}

TEST_F(CoursePlotTest, StagesArcTicksAndApproachLines) {
    LoadEvent("15/09/24");
    Draw();
    ASSERT_EQ(CRSPTS, 10);
    // No leg into the stage start (6) nor after the arc start (9).
    auto legs = Lines(pic, kNavy, 2);
    std::vector<int> ends;
    for (const auto& l : legs)
        for (int s = 2; s <= 10; ++s)
            if (l.x2 == PX(s) && l.y2 == PRow(s)) ends.push_back(s);
    EXPECT_EQ(ends, (std::vector<int>{2, 3, 4, 5, 7, 8, 10}));

    // 150 m segments on a quarter circle of 0.3 NM: five tick lines, drawn at width 1.
    auto ticks = [&] {
        int n = 0;
        for (const auto& l : pic.Of("line"))
            n += l.color == kNavy && l.width == 1 && std::fabs(std::hypot(l.x2 - l.x1, l.y2 - l.y1) - 8) < 1.5 &&
                 l.x1 != l.x2 && l.y1 != l.y2;
        return n;
    };
    EXPECT_EQ(ticks(), 5);

    // Stage 1 approach: two dotted navy lines ending at T/Pnt 3, a cross at each end.
    std::vector<double> dotsOnRow;
    for (const auto& p : pic.Of("pset"))
        if (p.color == kNavy && p.width == 2 && p.y1 == PRow(3) && p.x1 < PX(3)) dotsOnRow.push_back(p.x1);
    EXPECT_GT(dotsOnRow.size(), 10u);
    int ends3 = 0;
    for (const auto& p : pic.Of("pset")) ends3 += p.color == kNavy && p.width == 1 && p.x1 == PX(3) && p.y1 == PRow(3);
    EXPECT_EQ(ends3, 2);  // the T/Pnt dot and the end of the approach
    for (int k = 0; k <= 7; ++k)
        for (int r = -1; r <= 3; ++r) EXPECT_EQ(PSPOINTS(k, r), "");

    ROLEIDX = 1;
    SETROLEFLAGS();
    ASSERT_EQ(ROLECOMM, -1);
    Draw();
    EXPECT_EQ(ticks(), 0);
}

// A five-point course in memory with notations on points 2 and 3.
void FivePoints(const std::string& note2, const std::string& note3) {
    CRSPTS = 5;
    const char* lat[] = {"", "12.000", "12.500", "13.000", "13.500", "14.000"};
    const char* lon[] = {"", " 9.000", " 9.600", " 9.000", " 9.600", " 9.000"};
    for (int s = 0; s <= 6; ++s) CRSNOTE(s) = "";
    for (int s = 1; s <= 5; ++s) {
        CRSGRID(s, 1) = lat[s];
        CRSGRID(s, 2) = lon[s];
    }
    CRSNOTE(2) = note2;
    CRSNOTE(3) = note3;
    CRSBOX(1, 1) = 1200000;
    CRSBOX(1, 2) = 1400000;
    CRSBOX(2, 1) = 900000;
    CRSBOX(2, 2) = 960000;
}

TEST_F(CoursePlotTest, SpeedAndUserPensColourTheirLegs) {
    LLRATIOS(0) = LLRATIO = 0.8894f;
    MAGDEV = 11.3f;
    FivePoints("START OF SPEED @12", "START OF SPEED @0");
    Draw();
    // Leg 2-3 dotted (packed pen 11623), no heading; legs 3-4 and 4-5 back at the course pen.
    int dots = 0;
    for (const auto& p : pic.Of("pset")) dots += p.color == kNavy && p.width == 2 && p.x1 > PX(3) && p.x1 < PX(2);
    EXPECT_GT(dots, 5);
    auto legs = Lines(pic, kNavy, 2);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[1].x2, PX(4));
    EXPECT_EQ(legs[2].x2, PX(5));
    int headings = 0;
    for (const auto& t : pic.Of("text")) headings += t.color == kBlue;
    EXPECT_EQ(headings, 3);

    FivePoints("UPC@4/7/2/3 user", "UPC@-1");
    Draw();
    auto user = Lines(pic, kMaroon, 2);  // colour 4, type 1 (7 is out of range), width 2
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].x2, PX(3));
    EXPECT_EQ(Lines(pic, kNavy, 2).size(), 3u);
}

}  // namespace
}  // namespace velnor::test
