// The plot commands on the Qt canvas: pixel facts of real pictures.
#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QStaticText>

#include <vector>

#include "../plots/plotsupport.h"
#include "core/settings.h"
#include "plots/plotcommands.h"
#include "plots/plotcompose.h"
#include "pngsave.h"
#include "rt/qt/qtcanvas.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "testsupport.h"

namespace velnor::test {
namespace {

class QtPictureTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        rt::SetCanvas(&pic);
        pic.SetWidth(200 * 15);
        pic.SetHeight(100 * 15);
        pic.SetPixelScale();
        PLOTW = 200;
        PLOTH = 100;
    }
    void TearDown() override {
        SavePng(pic.Image(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        rt::SetCanvas(nullptr);
        ProgramFolderTest::TearDown();
    }
    static void Segment(int x1, int y1, int x2, int y2, int code2) {
        PTBUF = 0;
        PTCOUNT(0) = 2;
        PLOTPTS(0, 1) = x1;
        PLOTPTS(0, 2) = y1;
        PLOTPTS(0, 3) = x2;
        PLOTPTS(0, 4) = y2;
        PLOTSTY(0, 2) = code2;
    }
    QRgb At(int x, int y) const { return pic.Image().pixel(x, y) & 0xffffff; }
    // Bounding box of the pixels of one colour.
    QRect Extent(QRgb rgb) const {
        QRect r;
        for (int y = 0; y < pic.Image().height(); ++y)
            for (int x = 0; x < pic.Image().width(); ++x)
                if (At(x, y) == rgb) r |= QRect(x, y, 1, 1);
        return r;
    }
    // Pixels of one colour on a picture row between two columns.
    int CountOnRow(int y, int x1, int x2, QRgb rgb) const {
        int n = 0;
        for (int x = x1; x <= x2; ++x) n += At(x, y) == rgb;
        return n;
    }

    rt::qt::QtCanvas pic;
};

TEST_F(QtPictureTest, LineLandsOnTheFlippedRow) {
    LNCOLOR = 12;
    Segment(10, 10, 190, 10, 0);
    PLOTCMD(3, 0, 0, "");
    EXPECT_EQ(At(100, 90), 0xff0000u);
    EXPECT_EQ(At(100, 10), 0xffffffu);
    EXPECT_EQ(pic.Image().format(), QImage::Format_RGB32);
}

TEST_F(QtPictureTest, FilledBoxShowsItsColourInside) {
    LNCOLOR = 9;
    Segment(20, 20, 80, 60, -2);
    PLOTCMD(3, 0, 0, "");
    EXPECT_EQ(At(50, 60), 0x0000ffu);
    EXPECT_EQ(At(85, 60), 0xffffffu);
}

TEST_F(QtPictureTest, EllipseAndWholeCircle) {
    LNCOLOR = 2;
    SetArc(0, 100, 50, 40, 1, 1);  // equal angles: the whole figure
    ARCASPECT = 0.5f;
    PLOTCMD(8, -1, 0, "1");
    QRect e = Extent(0x008000);
    EXPECT_NEAR(e.width(), 81, 1);
    EXPECT_NEAR(e.height(), 41, 1);
    EXPECT_EQ(At(100, 50), 0xff0000u);  // the red centre
    // An arc of aspect 1 with equal angles closes all round.
    pic.Cls();
    PLOTCMD(8, -1, 0, "1");
    e = Extent(0x008000);
    EXPECT_NEAR(e.width(), 81, 1);
    EXPECT_NEAR(e.height(), 81, 1);
}

TEST_F(QtPictureTest, HalfArcRunsCounterClockwise) {
    LNCOLOR = 0;
    SetArc(0, 100, 50, 30, 0, 3.14159f);
    PLOTCMD(8, -1, 0, "1");
    QRect e = Extent(0x000000);
    EXPECT_LE(e.bottom(), 51);  // only the upper half
    EXPECT_LE(e.top(), 21);
}

TEST_F(QtPictureTest, TextPixelsInsideTheLabelBox) {
    SetText(40, 70, 12, 12, "8");
    PLOTCMD(7, 0, 0, "  0  0100  1 -1 -1");
    QRect box(TEXTX, PLOTH - TEXTY, TEXTW, TEXTH);
    QRect ink = Extent(0x000000);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(box.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_EQ(TEXTBOT, PLOTH - (PLOTH - TEXTY + TEXTH));
}

// Inside a clip lines, boxes, dots and arcs draw; outside the picture stays
// white. A text on white wipes what lies under it.
TEST_F(QtPictureTest, ClipAndTextOnWhite) {
    pic.SetClip(50, 20, 150, 80);
    LNCOLOR = 12;
    Segment(0, 50, 199, 50, 0);  // across the whole picture
    PLOTCMD(3, 0, 0, "");
    Segment(120, 10, 190, 40, -2);  // a box reaching out of the clip
    PLOTCMD(3, 0, 0, "");
    LNWIDTH(0) = 1;
    pic.SetForeColor(0xff0000);
    pic.PSet(10, 10);
    pic.PSet(100, 30);
    SetArc(0, 150, 50, 40, 1, 1);
    PLOTCMD(8, -1, 0, "1");
    const QRect red = Extent(0xff0000);
    EXPECT_TRUE(QRect(50, 20, 101, 61).contains(red)) << red.x() << "," << red.y() << " " << red.width() << "x" << red.height();
    EXPECT_EQ(At(100, 50), 0xff0000u);
    EXPECT_EQ(At(100, 30), 0xff0000u);
    EXPECT_EQ(At(10, 10), 0xffffffu);

    pic.ClearClip();
    pic.Cls();
    LNCOLOR = 0;
    Segment(0, 50, 199, 50, 0);
    PLOTCMD(3, 0, 0, "");
    PLOTCMD(2, -1, 0, "");
    SetText(40, 56, 12, 12, "WWWW");
    PLOTCMD(7, 0, 0, " 12  0100  1 -1 -1");
    PLOTCMD(2, 0, 0, "");
    // The line shows left and right of the text, not under it.
    EXPECT_EQ(At(20, 50), 0u);
    EXPECT_EQ(At(190, 50), 0u);
    int under = 0;
    for (int x = 42; x < 40 + TEXTW * 3; ++x) under += At(x, 50) == 0u;
    EXPECT_EQ(under, 0);
}

TEST_F(QtPictureTest, DashStyleShowsOnlyAtWidthOne) {
    LNCOLOR = 0;
    LNTYPE = 2;
    Segment(10, 70, 190, 70, 0);
    PLOTCMD(3, 0, 0, "1");
    Segment(10, 30, 190, 30, 0);
    PLOTCMD(3, 0, 0, "2");
    EXPECT_LT(CountOnRow(30, 20, 180, 0), 161);
    EXPECT_GT(CountOnRow(30, 20, 180, 0), 40);
    EXPECT_EQ(CountOnRow(70, 20, 180, 0), 161);
}

// Every marker, pens of every line type and a two-line text, in high resolution.
TEST_F(QtPictureTest, MarkersPensAndText) {
    PLOTHIRES = -1;
    for (int m = 1; m <= 9; ++m) {
        LNCOLOR = m == 8 ? -1 : 4;
        PTBUF = 1;
        PLOTPTS(1, 1) = 20 * m;
        PLOTPTS(1, 2) = 85;
        PLOTCMD(10, m, 0, "");
    }
    EXPECT_EQ(Extent(0xff9600).width(), 25);  // the orange cross of marker 8
    for (int t = 1; t <= 7; ++t) {
        LNCOLOR = t + 6;
        LNTYPE = t;
        LNWIDTH(1) = 3;
        Segment(10, 70 - 6 * t, 110, 70 - 6 * t, 0);
        PLOTCMD(3, -1, 0, "");
    }
    SetText(120, 60, 12, 8, "Top\\second");
    PLOTCMD(7, 0, 0, "  1  3100  0  1 -1");
    EXPECT_FALSE(Extent(0x000080).isNull());
    EXPECT_LT(TEXTBOT, 60 - 20);
}

TEST_F(QtPictureTest, TooLargeAPictureRaisesOutOfMemory) {
    EXPECT_EQ(ErrorOf([this] { pic.SetWidth(40000.0 * 15); }), 7);
    EXPECT_EQ(pic.Image().width(), 200);
}

// A label is drawn from the pixels kept from its first drawing: wherever it
// goes (fractions of a pixel, over the edges, on white) and in any style,
// the picture is the one Qt draws itself, and a clip still cuts it.
TEST_F(QtPictureTest, KeptTextPixelsAreQtsOwnDrawing) {
    struct Case {
        const char* font;
        float size;
        bool bold, italic, underline, onWhite;
        double x, y;
        const char* text;
    };
    const Case cases[] = {
        {"Verdana", 8, false, false, false, false, 10, 10, "Start 12"},
        {"Verdana", 8, false, false, false, false, 10.25, 30.5, "Start 12"},
        {"Verdana", 8, false, false, false, false, 110.75, 30.0625, "Start 12"},
        {"Times New Roman", 13.5f, true, true, false, false, 40.4, 50.6, "gjpqy 075"},
        {"Courier New", 6, false, false, true, true, 120.5, 5.5, "WWWW"},
        {"Consolas", 20, true, false, true, false, 185.3, 85.7, "Place 9"},  // over the right and bottom edges
        {"Arial", 11, false, true, false, false, -6.5, -4.25, "Edge"},        // over the left and top edges
        {"Arial", 11, false, false, false, true, 60, 70, "Check point 5"},
    };
    QImage ref(pic.Image().size(), QImage::Format_RGB32);
    for (int pass = 0; pass < 2; ++pass) {  // the second pass draws from the kept pixels
        pic.Cls();
        ref.fill(Qt::white);
        LNCOLOR = 7;
        Segment(0, 50, 199, 60, 0);
        PLOTCMD(3, 0, 0, "");
        {
            QPainter p(&ref);
            QPen thin(QColor(0xc0, 0xc0, 0xc0));
            thin.setWidth(0);
            thin.setCosmetic(true);
            p.setPen(thin);
            p.drawLine(QLineF(0, 50, 199, 40));
        }
        uint32_t colour = 0x102030;
        for (const Case& c : cases) {
            pic.SetFontName(c.font);
            pic.SetFontSize(c.size);
            pic.SetFontBold(c.bold);
            pic.SetFontItalic(c.italic);
            pic.SetFontUnderline(c.underline);
            pic.SetFontTransparent(!c.onWhite);
            pic.SetForeColor(colour += 0x151311);
            pic.CurrentX = c.x;
            pic.CurrentY = c.y;
            pic.Print(c.text, false);
            QPainter p(&ref);
            const QFont f = pic.CurrentFont();
            if (c.onWhite) p.fillRect(QRectF(c.x, c.y, pic.TextWidth(c.text), pic.TextHeight(c.text)), Qt::white);
            QStaticText st(rt::qt::ToQ(c.text));
            st.setTextFormat(Qt::PlainText);
            st.prepare(QTransform(), f);
            p.setFont(f);
            p.setPen(QColor::fromRgb(colour));
            p.drawStaticText(QPointF(c.x, c.y), st);
        }
        pic.SetFontTransparent(true);
        EXPECT_TRUE(pic.Image() == ref) << "pass " << pass;
    }
    pic.Cls();
    pic.SetClip(50, 20, 60, 80);
    pic.SetFontName("Verdana");
    pic.SetFontSize(8);
    pic.SetForeColor(0);
    pic.CurrentX = 40;
    pic.CurrentY = 40;
    pic.Print("WWWW", false);
    const QRect ink = Extent(0x000000);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(QRect(50, 20, 11, 61).contains(ink)) << ink.x() << " " << ink.width();
}

// Batches of thin lines come again on every redraw and are then drawn from
// their kept pixels: every pen style, fractions of a pixel, a clip and the
// picture's edges give Qt's own drawing each time, and a batch that changed
// is drawn anew.
TEST_F(QtPictureTest, KeptLinePixelsAreQtsOwnDrawing) {
    pic.SetWidth(300 * 15);
    pic.SetHeight(200 * 15);
    QImage ref(300, 200, QImage::Format_RGB32);
    struct Batch {
        int style;
        uint32_t colour;
        std::vector<QLineF> lines;
    };
    std::vector<Batch> batches;
    uint32_t seed = 7;
    auto next = [&seed](int n) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % n; };
    for (int b = 0; b < 24; ++b) {
        Batch batch{b % 5, static_cast<uint32_t>(0x203040 + b * 0x050301), {}};
        double x = 10 + next(280), y = 10 + next(180);
        const int n = 1 + next(40);
        for (int i = 0; i < n; ++i) {
            const double nx = x + next(41) - 20 + (b % 3 == 1 ? 0.5 : 0), ny = y + next(41) - 20;
            batch.lines.emplace_back(x, y, nx, ny);
            x = nx;
            y = ny;
        }
        batches.push_back(batch);
    }
    batches[3].lines.emplace_back(-15, 40, 320, 45);  // across the picture
    for (int pass = 0; pass < 4; ++pass) {
        if (pass == 3) batches[5].lines[0].setP2(batches[5].lines[0].p2() + QPointF(3, 1));
        pic.Cls();
        ref.fill(Qt::white);
        QPainter p(&ref);
        for (size_t b = 0; b < batches.size(); ++b) {
            const Batch& batch = batches[b];
            const bool clipped = b % 4 == 2;
            if (clipped) {
                pic.SetClip(60, 40, 240, 160);
                p.setClipRect(QRectF(QPointF(60, 40), QPointF(241, 161)));
            }
            pic.SetForeColor(batch.colour);
            pic.SetDrawStyle(batch.style);
            pic.SetDrawWidth(1);
            for (const QLineF& l : batch.lines) pic.Line(l.x1(), l.y1(), l.x2(), l.y2());
            pic.PSet(1, 1);  // ends the batch
            QPen pen(QColor::fromRgb(batch.colour));
            pen.setWidth(0);
            pen.setCosmetic(true);
            pen.setStyle(static_cast<Qt::PenStyle>(batch.style + 1));
            p.setPen(pen);
            p.drawLines(batch.lines.data(), static_cast<int>(batch.lines.size()));
            p.setClipping(false);
            if (clipped) pic.ClearClip();
            ref.setPixel(1, 1, QColor::fromRgb(batch.colour).rgb());
        }
        p.end();
        EXPECT_TRUE(pic.Image() == ref) << "pass " << pass;
    }
}

// Cleared and sized again, the picture is white at its new size; drawn on
// and sized down and up, it keeps only the corner the smaller size held.
TEST_F(QtPictureTest, SizedAgainAfterClearingOrDrawing) {
    LNCOLOR = 12;
    Segment(20, 20, 80, 90, -2);
    PLOTCMD(3, 0, 0, "");
    pic.Cls();
    pic.SetHeight(40 * 15);
    pic.SetHeight(100 * 15);
    EXPECT_EQ(pic.Image().height(), 100);
    EXPECT_TRUE(Extent(0xffffff) == QRect(0, 0, 200, 100));
    for (int again = 0; again < 2; ++again) {  // the second time the earlier pictures come back
        pic.Cls();
        pic.SetHeight(40 * 15);
        pic.SetHeight(100 * 15);
        Segment(20, 20, 80, 90, -2);
        PLOTCMD(3, 0, 0, "");
        EXPECT_EQ(Extent(0xff0000), QRect(20, 10, 61, 71));
    }
    pic.SetHeight(40 * 15);
    pic.SetHeight(100 * 15);
    EXPECT_EQ(Extent(0xff0000), QRect(20, 10, 61, 30));
}

// The low-resolution course-box example with rulers, drawn whole.
TEST_F(QtPictureTest, FrameOfTheLowResolutionExample) {
    pic.SetScreen(12000, 9000);
    LLRATIO = 0.8894f;
    LLRATIOS(0) = 0.8894f;
    CRSBOX(1, 1) = 1240000;
    CRSBOX(1, 2) = 1430000;
    CRSBOX(2, 1) = 895000;
    CRSBOX(2, 2) = 1210000;
    PLOTLAYERS(2) = -1;
    DRAWPLOT(0);
    ASSERT_EQ(pic.Image().width(), 776);
    ASSERT_EQ(pic.Image().height(), 498);
    EXPECT_EQ(At(131, 250), 0x008080u);       // the west edge: pixel x 130.552
    EXPECT_EQ(At(300, 498 - 17), 0x008080u);  // the south edge: upward pixel 17.43
    EXPECT_GT(Extent(0x000000).width(), 500);    // labels and rulers
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace velnor::test
