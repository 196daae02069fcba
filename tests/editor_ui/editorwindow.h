#pragma once
// The data editor opened headless in one mode and role, shared by the editor window tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>

#include <string>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "editor/EditorForm.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "keyboard.h"
#include "testsupport.h"

namespace velnor {

// Pumps events until cond holds, for at most ms milliseconds. The offscreen
// platform activates a shown window and moves the focus through queued
// events; a test waits for what it needs, never for a fixed number of pumps.
template <class Cond>
bool WaitUntil(Cond cond, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QApplication::processEvents();
        if (cond()) return true;
        if (clock.elapsed() > ms) return false;
        QThread::msleep(1);
    }
}

// Gives w the keyboard focus, its window being active, as a click would.
inline void GiveFocus(QWidget* w) {
    w->setFocus();
    ASSERT_TRUE(WaitUntil([w] { return w->isActiveWindow() && w->hasFocus(); }))
        << (w->isActiveWindow() ? "the focus did not arrive at a " : "the window is not active for a ")
        << w->metaObject()->className() << (w->isEnabled() ? "" : ", disabled") << (w->isVisible() ? "" : ", hidden");
}

// The editor opened headless in one mode and role, with files of n lines in
// the instructions and run-sheet slots (-1: no file).
class EditorWindow : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();  // the scratch slots the saves write
        DISTDEC = 3;
        LLDEC = 3;
        EVTITLE = "Round The Bay";
        EVCODE = "RC-A-0";
        PSCOUNT(0) = 1;
        FMTSET(1, 0) = 3;  // decimals in force: lat/longs, distances
        FMTSET(2, 0) = 3;
        FMTSET(1, 1) = FMTSET(2, 1) = 3;  // the season's, which a load of an empty event applies
    }
    void TearDown() override {
        if (form.Loaded()) form.Unload();
        ProgramFolderTest::TearDown();
    }
    void Role(int full, int stdr, int comm, int comp) {
        ROLEFULL = full, ROLESTD = stdr, ROLECOMM = comm, ROLECOMP = comp;
    }
    void File(int slot, int lines) {
        FILENAMES(slot) = Path("DATA/slot" + std::to_string(slot) + (lines < 0 ? "-missing" : "") + ".TXT");
        if (lines < 0) return;
        std::string text;
        for (int i = 0; i < lines; ++i) text += "line\r\n";
        test::Spit(FILENAMES(slot), text);
    }
    void Open(int mode) {
        // A close prompt that kept the window open would leave the old mode's rows in place.
        ASSERT_FALSE(form.Loaded()) << "the editor is still open in mode " << EDMODE;
        EDMODE = mode;
        form.Load();
    }
    int Rows(int k) {
        int n = 0;
        while (form.Control(k == 0 ? "sitxEdit0" : "sitxEdit1", n + 1)) ++n;
        return n;
    }
    bool Drawn(const std::string& text) {
        for (int i = 0; !form.ControlText("Pict1", i).empty(); ++i)
            if (form.ControlText("Pict1", i) == text) return true;
        return false;
    }
    // Shows the opened window and waits until it is the active one, so that
    // focus moves reach the rows' focus handlers as they do for a user.
    void ShowWindow() {
        QWidget* w = form.Widget();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(WaitUntil([w] { return QApplication::activeWindow() == w; })) << "the editor window never became active";
    }
    struct Probe : Form3 {
        using Form3::Control;
    } form;
};


inline void press(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
}

// Types text key by key, each character with its own key, as a keyboard does.
inline void typeText(QWidget* w, const std::string& text) { test::TypeKeys(w, text); }

}  // namespace velnor
