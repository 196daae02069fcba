// The program's start: Qt, the desktop seams, the windows and the form table;
// the main window's load does the rest.
#include <QApplication>

#include <clocale>
#include <csignal>

#include "editor/EditorForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/OutputForm.h"
#include "mainwindow/PathForm.h"
#include "mainwindow/TextForm.h"
#include "options/OptionsForm.h"
#include "plots/PlotForm.h"
#include "plots/ViewOptionsForm.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "rt/qt/qtprinters.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "timer/TimerForm.h"

int main(int argc, char** argv) {
    // A file-size limit fails the write, which is reported and leaves the
    // file as it was, instead of ending the program on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName("VELNOR");
    // Qt took LC_NUMERIC from the desktop; numbers in files keep their point.
    std::setlocale(LC_NUMERIC, "C");
    rt::qt::QtUi qtui;
    rt::SetUi(&qtui);
    rt::qt::QtPrinters qtprinters;
    rt::SetPrinters(&qtprinters);

    velnor::Form10 main(rt::ExecutableDir());
    velnor::Form3 editor;
    velnor::FORMTBL(0) = &main;
    velnor::Form1 output;
    velnor::FORMTBL(1) = &output;
    velnor::Form2 text;
    velnor::FORMTBL(2) = &text;
    velnor::FORMTBL(3) = &editor;
    velnor::Form4 form4;
    velnor::FORMTBL(4) = &form4;
    velnor::Form5 form5;
    velnor::FORMTBL(5) = &form5;
    velnor::TimerForm timer;
    velnor::FORMTBL(6) = &timer;
    velnor::Form7 options;
    velnor::FORMTBL(7) = &options;
    velnor::Form8 paths;
    velnor::FORMTBL(8) = &paths;

    // A session that ends closes the program as its close box does, without the question.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager&) { main.Run("Form_QueryUnload", [&main] { main.Unload(rt::qt::vbAppWindows); }); });

    main.Load();
    if (rt::qt::ProgramHasEnded()) return 0;
    main.Show();
    if (rt::qt::ProgramHasEnded()) return 0;
    return app.exec();
}
