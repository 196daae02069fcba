#pragma once
// The main window loaded and shown on the fixture folder, every other window
// of the form table a recording stand-in: the base of the menu tests.
#include <QApplication>

#include <memory>

#include "core/globals.h"
#include "mainwindow/MainForm.h"
#include "rt/printers.h"
#include "rt/qt/windowframe.h"
#include "testsupport.h"

namespace velnor::test {

class MainMenuTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        LayFixtureFolder();
        CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
        rt::scriptedPrinters().Reset();
        rt::qt::ResetProgramEnd();
        rt::qt::SetProgramEndSeam([] {});
        for (int i = 1; i <= 8; ++i) FORMTBL(i) = &forms[i];
        Watches();
        main = std::make_unique<Form10>(progdir);
        FORMTBL(0) = main.get();
        main->Load();
        main->Show();
        ui.Reset();
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i <= 8; ++i) FORMTBL(i) = nullptr;
        rt::qt::SetProgramEndSeam(nullptr);
        rt::qt::ResetProgramEnd();
        ProgramFolderTest::TearDown();
    }
    // The globals the stand-ins record, named before the main window loads.
    virtual void Watches() {}

    std::unique_ptr<Form10> main;
    RecordingForm forms[9];
};

}  // namespace velnor::test
