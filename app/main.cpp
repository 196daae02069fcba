// The program's start: Qt, the desktop seam, the program folder and the main window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "core/globals.h"
#include "core/reset.h"
#include "core/startup.h"
#include "rt/files.h"
#include "rt/qt/qtui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VELNOR");
    rt::qt::QtUi qtui;
    rt::SetUi(&qtui);

    // The main window's load: the program folder and its fixed sub-folders first.
    velnor::SETPROGDIRS(rt::ExecutableDir());
    velnor::RESETALLSTATE();
    velnor::FORMLOAD = -1;
    // Folders, settings, file slots, default files and the active event.
    velnor::STARTUP();

    QMainWindow w;
    w.setWindowTitle("VELNOR");
    auto* label = new QLabel("VELNOR");
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    w.resize(800, 500);
    w.show();
    return app.exec();
}
