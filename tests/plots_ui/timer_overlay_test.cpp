// The plot window opened from a running timer: the clock in the Time menu and
// the course run so far over the first drawing of the fixture event's plot.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <QTimer>

#include <functional>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/settings.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "plots/PlotForm.h"
#include "plotwindowfixture.h"
#include "pngsave.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "rt/canvas.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/timer.h"

namespace velnor::test {
namespace {

using Op = rt::RecordingCanvas::Op;
constexpr uint32_t kRed = 0xff0000, kBlack = 0, kNavy = 0x000080;

class TimerOverlayTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        ASSERT_EQ(CRSPTS, 10);
        Spit(FILENAMES(7), Slurp(Fixture("printouts/RC-A-0RA.DAT")));
        PRTCODES();
        PRINTRSHT(0, 0, 0);
        ASSERT_EQ(ERRFLAG, 0);
        ASSERT_EQ(RSFMTD, -1);
        // What other work leaves past the course's T/Pnts.
        for (int e = 21; e <= 30; ++e) LEGLNG(e) = 777;
        PLOTKIND = -1;
        TMRFLAGS(0) = -1;
        CPTABLE(0, -1) = 3.0001f;
        ui.Reset();
    }
    // The overlay's commands, drawn again on a recording canvas.
    std::vector<Op> Recorded(Form5& f) {
        rt::Canvas& shown = rt::canvas();
        rt::RecordingCanvas rec;
        rt::SetCanvas(&rec);
        f.PLOTTMR(0);
        rt::SetCanvas(&shown);
        return rec.ops;
    }
    // Leg i is marked when red shows about a quarter, half and three quarters along it.
    static bool RedAlongLeg(const QImage& img, int i) {
        for (int q = 1; q <= 3; ++q) {
            const double x1 = LEGLNG(2 * i - 1), y1 = PLOTH - LEGLNG(2 * i);
            const double x2 = LEGLNG(2 * i + 1), y2 = PLOTH - LEGLNG(2 * i + 2);
            const int x = rt::CLng(x1 + (x2 - x1) * q / 4), y = rt::CLng(y1 + (y2 - y1) * q / 4);
            int n = 0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) n += (img.pixel(x + dx, y + dy) & 0xffffff) == kRed;
            if (n < 3) return false;
        }
        return true;
    }
    static std::vector<int> RedLegs(const QImage& img) {
        std::vector<int> legs;
        for (int i = 1; i < CRSPTS; ++i)
            if (RedAlongLeg(img, i)) legs.push_back(i);
        return legs;
    }
    static std::string Caption(const Form5& f) { return rt::qt::FromQ(f.mnuTMR->text()); }

    Form5 form;
};

TEST_F(TimerOverlayTest, ClockFollowsTheTimerText) {
    Open([&](Form5& f) {
        EXPECT_TRUE(f.mnuTMR->isVisible());
        EXPECT_TRUE(f.Timer1->isActive());
        EXPECT_EQ(f.Timer1->interval(), 100);
        TMRTEXT(-2) = "10:31:05";
        f.Timer1_Timer();
        EXPECT_EQ(Caption(f), std::string(20, ' ') + "10:31:05");
        EXPECT_EQ(TMRTEXT(-2), "");
        // Between the timer's seconds the last time stays.
        f.Timer1_Timer();
        TMRTEXT(-2) = "   ";
        f.Timer1_Timer();
        EXPECT_EQ(Caption(f), std::string(20, ' ') + "10:31:05");
        SavePng(f.Widget()->grab().toImage(), "TimerOverlayWindow");
        // A redraw loses the overlay, not the clock.
        f.mnuHFit.Item(2)->trigger();
        EXPECT_TRUE(RedLegs(f.Canvas().Image()).empty());
        TMRTEXT(-2) = "10:31:06";
        f.Timer1_Timer();
        EXPECT_EQ(Caption(f), std::string(20, ' ') + "10:31:06");
    });
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TimerOverlayTest, FirstDrawingMarksTheLegsRun) {
    Open([&](Form5& f) {
        const QImage& img = f.Canvas().Image();
        SavePng(img, "TimerOverlayLeg3");
        EXPECT_EQ(RedLegs(img), (std::vector<int>{1, 2, 3}));
        // Rings about T/Pnts 1 to 4, none about 5.
        auto ringed = [&](int s) {
            const int x = LEGLNG(2 * s - 1), y = PLOTH - LEGLNG(2 * s);
            return (img.pixel(x + 3, y) & 0xffffff) == kBlack || (img.pixel(x - 3, y) & 0xffffff) == kBlack;
        };
        EXPECT_TRUE(ringed(1) && ringed(4));
        EXPECT_FALSE(ringed(5));
        EXPECT_EQ(f.st.OVLEGS, 3);
    });
    EXPECT_TRUE(ui.shown.empty());
}

// Each leg run is a red line three wide; each T/Pnt reached a black ring with a
// navy centre; nothing past the course's last T/Pnt.
TEST_F(TimerOverlayTest, OverlayCommandsByTheLegOfTheTimer) {
    struct Case {
        float leg;
        int legs, rings;
    };
    for (const Case c : {Case{3.0001f, 3, 4}, Case{0.4f, 0, 1}, Case{12.0001f, 9, 10}, Case{-0.9999f, 0, 0}}) {
        SCOPED_TRACE(c.leg);
        CPTABLE(0, -1) = c.leg;
        RSFMTD = -1;  // as a new printout leaves it; each close clears it
        Open([&](Form5& f) {
            const std::vector<Op> ops = Recorded(f);
            ASSERT_EQ(ops.size(), static_cast<size_t>(c.legs + 2 * c.rings));
            for (int i = 1; i <= c.legs; ++i) {
                const Op& o = ops[static_cast<size_t>(i - 1)];
                EXPECT_EQ(o.kind, "line");
                EXPECT_EQ(o.color, kRed);
                EXPECT_EQ(o.width, 3);
                EXPECT_EQ(o.style, 0);
                EXPECT_EQ(o.x1, LEGLNG(2 * i - 1));
                EXPECT_EQ(o.y1, PLOTH - LEGLNG(2 * i));
                EXPECT_EQ(o.x2, LEGLNG(2 * i + 1));
                EXPECT_EQ(o.y2, PLOTH - LEGLNG(2 * i + 2));
            }
            for (int s = 1; s <= c.rings; ++s) {
                const Op& ring = ops[static_cast<size_t>(c.legs + 2 * s - 2)];
                const Op& dot = ops[static_cast<size_t>(c.legs + 2 * s - 1)];
                EXPECT_EQ(ring.kind, "arc");
                EXPECT_EQ(ring.color, kBlack);
                EXPECT_EQ(ring.x1, LEGLNG(2 * s - 1));
                EXPECT_EQ(ring.y1, PLOTH - LEGLNG(2 * s));
                EXPECT_EQ(ring.x2, 3);
                EXPECT_EQ(dot.kind, "pset");
                EXPECT_EQ(dot.color, kNavy);
            }
        });
        EXPECT_TRUE(ui.shown.empty());
    }
}

// No overlay: a printout built with no timer open, the event's "Only Plot
// Course lines and Table data", or a plot opened again after the first.
TEST_F(TimerOverlayTest, NoOverlayWithoutTheRunOrItsOption) {
    TMRFLAGS(0) = 0;
    Open([&](Form5& f) {
        EXPECT_FALSE(f.mnuTMR->isVisible());
        EXPECT_FALSE(f.Timer1->isActive());
        EXPECT_TRUE(RedLegs(f.Canvas().Image()).empty());
        EXPECT_TRUE(Recorded(f).empty());
    });

    TMRFLAGS(0) = -1;
    PRINTRSHT(0, 0, 0);
    PLOTOPTS(1, 0) = -1;
    Open([&](Form5& f) {
        EXPECT_TRUE(RedLegs(f.Canvas().Image()).empty());
        EXPECT_TRUE(Recorded(f).empty());
        TMRTEXT(-2) = "10:31:05";
        f.Timer1_Timer();
        EXPECT_EQ(Caption(f), std::string(20, ' ') + "10:31:05");
    });
    EXPECT_EQ(RSFMTD, 0);

    PLOTOPTS(1, 0) = 0;
    Open([&](Form5& f) { EXPECT_TRUE(RedLegs(f.Canvas().Image()).empty()); });
    EXPECT_TRUE(ui.shown.empty());
}

// A run sheet or printout that cannot be read is reported by its reader; the
// legs run still show.
TEST_F(TimerOverlayTest, MissingFilesAreReportedAndTheOverlayGoesOn) {
    struct Case {
        int slot;
        std::string start;
    };
    for (const Case& c : {Case{7, "Run Sheet File not yet created"}, Case{10, "ERROR - Loading the Timer tables"}}) {
        SCOPED_TRACE(c.slot);
        ui.Reset();
        PRINTRSHT(0, 0, 0);
        rt::KillFile(FILENAMES(c.slot));
        Open([&](Form5& f) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(rt::Left(ui.shown[0].text, rt::Len(c.start)), c.start);
            EXPECT_EQ(RedLegs(f.Canvas().Image()), (std::vector<int>{1, 2, 3}));
        });
        Spit(FILENAMES(7), Slurp(Fixture("printouts/RC-A-0RA.DAT")));
    }
}

// A failure while the overlay runs is reported; the plot stays open without it.
TEST_F(TimerOverlayTest, FailureInTheOverlayLeavesThePlot) {
    CPTABLE(0, -1) = 1e9f;
    Open([&](Form5& f) {
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "ERROR - Plotting" + CRLF + CRLF + "Overflow - ( 6)");
        EXPECT_TRUE(f.Loaded());
        EXPECT_TRUE(f.mnuPrnt->isVisible());
        EXPECT_TRUE(RedLegs(f.Canvas().Image()).empty());
    });
}

}  // namespace
}  // namespace velnor::test
