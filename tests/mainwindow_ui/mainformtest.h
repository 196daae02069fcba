#pragma once
// A main window on the fixture program folder, with recording stand-ins for
// every other window of the form table and the program's end made harmless.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QMenu>

#include <functional>
#include <memory>

#include "core/settings.h"
#include "mainwindow/MainForm.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/printers.h"
#include "rt/qt/windowframe.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor::test {

class MainFormTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        LayFixtureFolder();
        rt::scriptedPrinters().Reset();
        rt::qt::ResetProgramEnd();
        rt::qt::SetProgramEndSeam([] {});
        // Fresh stand-ins, also when a test starts over within itself.
        formsOwner = std::make_unique<RecordingForm[]>(9);
        forms = formsOwner.get();
        for (int i = 1; i <= 8; ++i) FORMTBL(i) = &forms[i];
    }
    void TearDown() override {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i <= 8; ++i) FORMTBL(i) = nullptr;
        rt::qt::SetProgramEndSeam(nullptr);
        rt::qt::ResetProgramEnd();
        ProgramFolderTest::TearDown();
    }
    // Loads and shows the window (the start-up and the first activation), then
    // forgets the messages shown on the way.
    void Start() {
        main = std::make_unique<Form10>(progdir);
        FORMTBL(0) = main.get();
        main->Load();
        main->Show();
        ui.Reset();
    }
    // The program ends and starts again on the same folder: nothing of the
    // session survives but its files. `beforeStart` puts a test's own windows
    // back into the form table the reset emptied.
    void Restart(const std::function<void()>& beforeStart = {}) {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RESETALLSTATE();
        SETPROGDIRS(progdir);
        for (int i = 1; i <= 8; ++i) FORMTBL(i) = &forms[i];
        if (beforeStart) beforeStart();
        Start();
    }
    // Ctrl+C as typed on the main window: the next view role.
    void CtrlC() {
        QWidget* w = main->Command1(4);
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent ev(t, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
            QApplication::sendEvent(w, &ev);
        }
    }
    // A case of a table starts over: a fresh folder and window, in a view role.
    void StartAgain(int role) {
        TearDown();
        SetUp();
        Start();
        Role(role);
    }
    // Saves a grab of a widget, or of a menu as it drops down, among the screens.
    static bool Grab(QWidget* w, const QString& name) {
        const QString dir = QStringLiteral(VELNOR_SCREENS_DIR);
        QDir().mkpath(dir);
        auto* menu = qobject_cast<QMenu*>(w);
        if (menu) menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        const bool saved = w->grab().save(dir + "/" + name + ".png");
        if (menu) menu->hide();
        return saved;
    }
    void Role(int idx) {
        ROLEIDX = idx;
        SETROLEFLAGS();
        main->RSHCHK();
    }

    std::unique_ptr<Form10> main;
    std::unique_ptr<RecordingForm[]> formsOwner;
    RecordingForm* forms = nullptr;
};

}  // namespace velnor::test
