#pragma once
// A started main window for window tests: loaded and shown on the program
// folder, with recording stand-ins for the other windows of the form table.
#include <QCoreApplication>

#include <memory>
#include <string>

#include "core/globals.h"
#include "mainwindow/MainForm.h"
#include "rt/printers.h"
#include "rt/qt/windowframe.h"
#include "testsupport.h"

namespace velnor::test {

struct StartedMainWindow {
    // Before the start the caller may set watches on the stand-ins.
    void Start(const std::string& progdir) {
        rt::scriptedPrinters().Reset();
        rt::qt::ResetProgramEnd();
        rt::qt::SetProgramEndSeam([] {});
        for (int i = 1; i <= 8; ++i) FORMTBL(i) = &forms[i];
        main = std::make_unique<Form10>(progdir);
        FORMTBL(0) = main.get();
        main->Load();
        main->Show();
    }
    void Stop() {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i <= 8; ++i) FORMTBL(i) = nullptr;
        rt::qt::SetProgramEndSeam(nullptr);
        rt::qt::ResetProgramEnd();
    }

    std::unique_ptr<Form10> main;
    RecordingForm forms[9];
};

}  // namespace velnor::test
