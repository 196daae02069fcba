// The timer window on screen: opened modally through the form table, run
// headless through a few clock seconds, driven by keys and clicks, grabbed
// as pictures and closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <string>

#include "core/settings.h"
#include "keyboard.h"
#include "rt/files.h"
#include "rt/qt/qtui.h"
#include "rt/qt/windowframe.h"
#include "screens.h"
#include "state/core.h"
#include "state/timer.h"
#include "timer/TimerForm.h"
#include "timerfixture.h"

namespace velnor::test {
namespace {

class TimerWindow : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        FORMTBL(6) = &form;
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        TimerFixture::TearDown();
    }
    // Runs the clock on to the time given, one tick per second.
    void RunTo(const std::string& hhmmss) {
        const int until = rt::Time2Num(hhmmss);
        while (rt::Time2Num(rt::TimeText()) < until) {
            Step();
            form.Timer1_Timer();
        }
    }
    std::string Text(const char* control, int index) const {
        QLabel* l = form.Label(control, index);
        return l ? rt::qt::FromQ(l->text()) : "<none>";
    }
    void Key(int qtKey, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(form.Window(), &press);
        // Esc has closed the window by now.
        if (!form.Window()) return;
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(form.Window(), &release);
    }
    void Click(const char* control, int index, Qt::MouseButton button = Qt::LeftButton) {
        QLabel* l = form.Label(control, index);
        ASSERT_NE(l, nullptr);
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), button, button,
                      Qt::NoModifier);
        QApplication::sendEvent(l, &e);
    }
    void Grab(const char* name) {
        const QString dir = QStringLiteral(VELNOR_SCREENS_DIR);
        QDir().mkpath(dir);
        form.Window()->resize(1100, 720);
        EXPECT_TRUE(form.Window()->grab().save(dir + "/" + name + ".png"));
    }

    TimerForm form;
};

// The timer as it opens on each screen, before and after the start.
TEST_F(TimerWindow, Screens) {
    if (!test::AtScreenSizes()) return;
    rt::qt::SetModalHook([&](rt::qt::FormBase&) {
        RunTo("10:29:51");
        test::GrabWindow(form.Window(), "timer-before-start");
        RunTo("10:30:01");
        test::GrabWindow(form.Window(), "timer-after-start");
    });
    FIELDS(0) = "Timer Run ";
    FORMTBL(6)->ShowModal();
}

TEST_F(TimerWindow, RunsHeadlessThroughTheStartAndCloses) {
    bool ran = false;
    rt::qt::SetModalHook([&](rt::qt::FormBase& shown) {
        ASSERT_EQ(&shown, &form);
        ran = true;
        ASSERT_NE(form.Timer1(), nullptr);
        EXPECT_TRUE(form.Timer1()->isActive());
        EXPECT_EQ(TMRFLAGS(0), -1);
        EXPECT_EQ(form.Window()->windowTitle().toStdString(), "RC-A-0 - Redcliffe Committee Course - Runsheet Times to Next");
        EXPECT_EQ(Text("Label3", 1), "Previous");
        RunTo("10:29:51");
        EXPECT_EQ(Text("Label1", 0), "10:29:51");
        EXPECT_EQ(Text("Label1", 2), ":09");
        Grab("timer-before-start");
        RunTo("10:30:01");
        EXPECT_EQ(Text("Label1", 1), "+:01");
        EXPECT_EQ(Text("Label2", 2), "To #1.2 @ .764nm/1415m\nLeg Len .7680nm  ");
        EXPECT_EQ(ui.beeps, 1);
        Grab("timer-after-start");

        // Keys reach the engine through the window's key preview.
        Key(Qt::Key_Plus, "+");
        EXPECT_EQ(Text("Label0", 6), "CTAdjust 1.0");
        Key(Qt::Key_Equal, "=", Qt::ControlModifier);
        EXPECT_EQ(Text("Label0", 6), "CTAdjust 1.1");
        Key(Qt::Key_Bar, "|");
        EXPECT_EQ(Text("Label0", 6), "CTAdjust 0.0");
        Key(Qt::Key_Left, "");
        EXPECT_EQ(Text("Label5", 1), "<");
        Click("Label5", 1, Qt::RightButton);
        EXPECT_EQ(Text("Label5", 1), ">");
        Click("Label0", 7);
        EXPECT_EQ(Text("Label0", 6), "CTAdjust 1.0");
        Click("Label0", 6);
        EXPECT_EQ(Text("Label0", 6), "CTAdjust 0.0");
        Key(Qt::Key_AsciiTilde, "~");
        Key(Qt::Key_AsciiTilde, "~");

        RunTo("10:38:20");
        Grab("timer-mid-leg");
        RunTo("10:43:00");
        Grab("timer-finished");
        EXPECT_EQ(ui.beeps, 3);
    });
    FIELDS(0) = "Timer Run ";
    FORMTBL(6)->ShowModal();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(TMRFLAGS(0), 0);
    EXPECT_TRUE(ui.shown.empty()) << ui.Last().text;
}

// The Ctrl and Alt keys are keys, not the characters they type: the "+" key
// with Ctrl steps the adjustment a tenth on a German keyboard as the "=" key
// does on a US one, Shift makes any of them do nothing, and a character typed
// with Ctrl or Alt held is no character command.
TEST_F(TimerWindow, CtrlAndAltKeysAreTheKeyOnEveryLayout) {
    const auto Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier, Alt = Qt::AltModifier;
    const auto AltGr = Qt::GroupSwitchModifier;
    struct Case {
        Layout layout;
        quint32 key;
        Qt::KeyboardModifiers mods;
        const char* adjust;  // the CTAdjust label afterwards, from 0.0
        int beep;            // the arrival beep flag afterwards, from 0
    };
    const Case cases[] = {
        {Layout::Us, xkey::kBeforeBack, Ctrl, "CTAdjust 0.1", 0},
        {Layout::Us, xkey::kBeforeBack, Ctrl | Shift, "CTAdjust 0.0", 0},
        {Layout::Us, xkey::kBeforeBack, Alt | Shift, "CTAdjust 0.0", 0},
        {Layout::Us, xkey::kBeforeBack, Shift, "CTAdjust 1.0", 0},
        {Layout::Us, xkey::kAfter0, Ctrl, "CTAdjust -0.1", 0},
        {Layout::Us, xkey::kAfter0, Ctrl | Shift, "CTAdjust 0.0", 0},
        {Layout::Us, xkey::kAfterP2, Ctrl, "CTAdjust 0.0", 0},
        {Layout::German, xkey::kAfterP2, Ctrl, "CTAdjust 0.1", 0},
        {Layout::German, xkey::kAfterP2, Ctrl | Shift, "CTAdjust 0.0", 0},
        {Layout::German, xkey::kAfterP2, Alt, "CTAdjust 0.0", 0},
        {Layout::German, xkey::kAfterP2, {}, "CTAdjust 1.0", 0},
        {Layout::German, xkey::kAfterP2, AltGr, "CTAdjust 0.0", -1},
        {Layout::German, xkey::kSlash, Ctrl, "CTAdjust -0.1", 0},
        {Layout::German, xkey::kSlash, Ctrl | Shift, "CTAdjust 0.0", 0},
    };
    rt::qt::SetModalHook([&](rt::qt::FormBase&) {
        const int beep = TMRFLAGS(1), star = TMRFLAGS(2);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.layout == Layout::Us ? "US" : "German") << " key " << c.key
                                            << " mods " << std::hex << c.mods.toInt());
            Click("Label0", 6);
            TMRFLAGS(1) = TMRFLAGS(2) = 0;
            LayoutKey(form.Window(), c.layout, c.key, c.mods);
            EXPECT_EQ(Text("Label0", 6), c.adjust);
            EXPECT_EQ(TMRFLAGS(1), c.beep);
            EXPECT_EQ(TMRFLAGS(2), 0);
        }
        // As it opened, so that closing asks nothing.
        Click("Label0", 6);
        TMRFLAGS(1) = beep;
        TMRFLAGS(2) = star;
    });
    FIELDS(0) = "Timer Run ";
    FORMTBL(6)->ShowModal();
    EXPECT_TRUE(ui.shown.empty()) << ui.Last().text;
}

TEST_F(TimerWindow, TickErrorIsReportedAndThePlotSeesTheClockRun) {
    RecordingForm plot;
    plot.Watch("TMRFLAGS0", TMRFLAGS(0));
    FORMTBL(5) = &plot;
    // The plot window open from Tab: the timer's ticks go on meanwhile.
    plot.script = [this] {
        RunTo("10:32:30");
        EXPECT_EQ(TMRTEXT(-2), "10:32:30");
    };
    rt::qt::SetModalHook([&](rt::qt::FormBase&) {
        RunTo("10:32:18");
        Key(Qt::Key_Tab, "\t");
        ASSERT_EQ(plot.shows.size(), 1u);
        EXPECT_EQ(plot.At(0, "TMRFLAGS0"), "-1");
        EXPECT_EQ(Text("Label1", 0), "10:32:30");

        // A tick that fails is reported; the window and its clock stay.
        const int times = form.engine.st.NTIMES;
        form.engine.st.NTIMES = 40000;
        RunTo("10:32:31");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.Last().style, 16);
        EXPECT_NE(ui.Last().text.find("Form6.Timer1_Timer"), std::string::npos) << ui.Last().text;
        EXPECT_TRUE(form.Loaded());
        form.engine.st.NTIMES = times;
        RunTo("10:32:32");
        EXPECT_EQ(Text("Label1", 0), "10:32:32");
        EXPECT_TRUE(form.Timer1()->isActive());
    });
    form.ShowModal();
    EXPECT_EQ(TMRFLAGS(0), 0);
}

TEST_F(TimerWindow, EscapeClosesAndAFailedLoadNeverStartsTheClock) {
    rt::qt::SetModalHook([&](rt::qt::FormBase&) {
        Key(Qt::Key_Escape, "\x1b");
        EXPECT_FALSE(form.Loaded());
    });
    form.ShowModal();
    EXPECT_EQ(TMRFLAGS(0), 0);

    rt::KillFile(FILENAMES(10));
    bool shown = false;
    rt::qt::SetModalHook([&](rt::qt::FormBase&) { shown = true; });
    form.ShowModal();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(form.Loaded());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text.substr(0, 34), "ERROR - Loading the Timer tables:-");
}

}  // namespace
}  // namespace velnor::test
