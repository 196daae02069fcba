// The output window Form1 showing the fixture help: what it lists, its keys,
// its printing roads and its window state.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>

#include <functional>

#include "core/fileslots.h"
#include "mainwindow/OutputForm.h"
#include "rt/printers.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "state/outputlist.h"
#include "state/printouts.h"
#include "screens.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Opens one Form1 on the fixture help and checks it from inside the modal hook. Help installs the
// hook, sets HELPTOPIC and calls SHOWHELP, so a test's lambda runs while the window is open and
// the lines after Help see what closing left behind. The form, the scripted printers and globals
// such as WINSTATE and PRTROAD outlive a single Help call, so a later call in the same test starts
// from what the earlier one left.
class OutputWindow : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        CopyFixture("help/VELNO.HLP", "VELNO.HLP");
        FORMTBL(1) = &form;
        rt::scriptedPrinters().Reset();
        rt::scriptedPrinters().names = {"Office laser"};
        rt::scriptedPrinters().current = "Office laser";
        MENUCAPT = "OVERVIEW of Velnor";
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        FORMTBL(1) = nullptr;
        // No event loop runs between tests, so widgets queued with deleteLater are deleted here by
        // hand, after the form table has let go of the form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    // Shows the help topic; `act` runs while the window is open.
    void Help(const std::string& topic, const std::function<void(Form1&)>& act) {
        // The hook holds act by reference, so it must be cleared before Help returns.
        rt::qt::SetModalHook([&](rt::qt::FormBase&) { act(form); });
        HELPTOPIC = topic;
        SHOWHELP();
        rt::qt::SetModalHook(nullptr);
    }
    static std::string Item(Form1& f, int row) { return rt::qt::FromQ(f.ScrOut->item(row)->text()); }

    Form1 form;
};

TEST_F(OutputWindow, ShowsTheTopicUnderTheMenuCaption) {
    Help("B", [](Form1& f) {
        EXPECT_EQ(rt::qt::FromQ(f.Widget()->windowTitle()), "Help - OVERVIEW of Velnor");
        ASSERT_EQ(f.ScrOut->count(), 26);
        EXPECT_EQ(Item(f, 1).substr(0, 9), "OVERVIEW ");
        EXPECT_EQ(Item(f, 2).substr(0, 15), "Line one of B. ");
        EXPECT_EQ(Item(f, 25).substr(0, 15), "Page two of B. ");
        EXPECT_EQ(f.ScrOut->font().bold(), true);
        EXPECT_FALSE(f.Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);
        f.Widget()->resize(640, 420);
        const QImage img = f.Widget()->grab().toImage();
        EXPECT_FALSE(img.isNull());
        if (const char* path = getenv("VELNOR_GRAB")) img.save(QString::fromStdString(path));
    });
    // The lambda did not close the window, yet it is unloaded once SHOWHELP is back.
    EXPECT_FALSE(form.Loaded());
}

TEST_F(OutputWindow, Screens) {
    if (!test::AtScreenSizes()) return;
    Help("B", [](Form1& f) { test::GrabWindow(f.Widget(), "outputwindow"); });
}

TEST_F(OutputWindow, EscSlashAndQuestionMarkClose) {
    for (const auto& [key, text] : {std::pair{Qt::Key_Escape, "\x1b"}, {Qt::Key_Slash, "/"}, {Qt::Key_Question, "?"}}) {
        SCOPED_TRACE(text);
        bool closed = false;
        Help("B", [&](Form1& f) {
            // An ordinary letter goes first and must leave the window open, which shows that the
            // closing is tied to the three keys.
            QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
            QApplication::sendEvent(f.ScrOut, &a);
            ASSERT_TRUE(f.Loaded());
            QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(f.ScrOut, &ev);
            // A failed ASSERT leaves only the lambda, so closed stays false and the check after
            // Help fails too.
            closed = !f.Loaded();
        });
        EXPECT_TRUE(closed);
    }
}

TEST_F(OutputWindow, PrintsTheHelpTextByTheRoadInForce) {
    Help("B", [](Form1& f) { f.mnuPrint_Click(); });
    const rt::ScriptedPrinter& p = rt::scriptedPrinters().printer;
    EXPECT_EQ(p.docs, 1);
    bool boldHeading = false, hidden = false;
    for (const auto& s : p.segments) {
        if (s.text.find("OVERVIEW") != std::string::npos && s.font.bold) boldHeading = true;
        if (s.text.find("Hidden") != std::string::npos) hidden = true;
    }
    EXPECT_TRUE(boldHeading);
    EXPECT_FALSE(hidden);

    Help("A", [](Form1& f) {
        PRTROAD = 1;
        f.mnuPrint_Click();
    });
    // The first printout went to the printer as a document, so the one raw job belongs to PRTROAD
    // 1 and carries the bytes of print file 33.
    ASSERT_EQ(rt::scriptedPrinters().rawJobs.size(), 1u);
    EXPECT_EQ(rt::scriptedPrinters().rawJobs[0].second, test::Slurp(FILENAMES(33)));
}

TEST_F(OutputWindow, KeepsItsMaximisedStateAndUnloadsUnshown) {
    // Unloading a form that was never loaded must succeed.
    EXPECT_TRUE(form.Unload());
    WINSTATE(1) = 2;
    Help("B", [](Form1& f) {
        EXPECT_EQ(f.WindowState(), 2);
        f.SetWindowState(0);
        // Lets the window system's state change arrive before closing, when the state is read back
        // into WINSTATE(1).
        QApplication::processEvents();
    });
    EXPECT_EQ(WINSTATE(1), 0);
    Help("B", [](Form1& f) { EXPECT_EQ(f.WindowState(), 0); });
}

}  // namespace
}  // namespace velnor
