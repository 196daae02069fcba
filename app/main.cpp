// The program's start: Qt, the desktop seams, the windows and the form table;
// the main window's load does the rest.
#include <QApplication>

#include <memory>

#include "core/globals.h"
#include "editor/EditorForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TextForm.h"
#include "options/OptionsForm.h"
#include "plots/Form4.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "rt/qt/qtprinters.h"
#include "rt/qt/qtui.h"
#include "rt/qt/standinform.h"
#include "timer/TimerForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VELNOR");
    rt::qt::QtUi qtui;
    rt::SetUi(&qtui);
    rt::qt::QtPrinters qtprinters;
    rt::SetPrinters(&qtprinters);

    velnor::Form10 main(rt::ExecutableDir());
    // Windows not built yet stand in with their caption and a Close button.
    static const char* const kCaptions[9] = {"",           "Output window", "Text window",
                                             "Data editor", "Plot options", "Plot window",
                                             "Run-sheet timer", "Options dialog", "Path picker"};
    std::vector<std::unique_ptr<rt::qt::StandInForm>> standIns;
    velnor::Form3 editor;
    velnor::FORMTBL(0) = &main;
    for (int i = 1; i <= 8; ++i) {
        if (i == 3) {
            velnor::FORMTBL(3) = &editor;
            continue;
        }
        standIns.push_back(std::make_unique<rt::qt::StandInForm>("Form" + std::to_string(i), kCaptions[i], i == 1 ? 1 : 2));
        velnor::FORMTBL(i) = standIns.back().get();
    }
    velnor::Form2 text;
    velnor::FORMTBL(2) = &text;
    velnor::Form4 form4;
    velnor::FORMTBL(4) = &form4;
    velnor::TimerForm timer;
    velnor::FORMTBL(6) = &timer;
    velnor::Form7 options;
    velnor::FORMTBL(7) = &options;

    // A session that ends closes the program as its close box does, without the question.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager&) { main.Run("Form_QueryUnload", [&main] { main.Unload(rt::qt::vbAppWindows); }); });

    main.Load();
    if (rt::qt::ProgramHasEnded()) return 0;
    main.Show();
    if (rt::qt::ProgramHasEnded()) return 0;
    return app.exec();
}
