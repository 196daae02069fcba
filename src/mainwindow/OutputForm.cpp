/*
 * Shows a caption and a list of lines that the caller has left in shared state, and prints them on
 * request. Form_Load copies OUTCAPT and OUTLINES into the controls, so both must be filled before
 * the window is shown. The window state is kept in WINSTATE(1): each resize writes it and the next
 * load reads it. Printing works from TXSLOT and not from the lines on show.
 */
#include "mainwindow/OutputForm.h"

#include <QDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

#include "printouts/printdirect.h"
#include "printouts/printfile.h"
#include "rt/qt/fonts.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "state/outputlist.h"
#include "state/printouts.h"
#include "state/textwindow.h"

namespace velnor {

Form1::Form1() : FormBase("Form1", 1) {
    KeyPreview = true;
    // The resize handler keeps the window state itself.
    rememberState_ = false;
}

QWidget* Form1::CreateWindow() {
    auto* dlg = new QDialog;
    // No minimise button: a closed help window is gone, not hidden in the task bar.
    dlg->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dlg->setSizeGripEnabled(true);
    auto* lay = new QVBoxLayout(dlg);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(dlg);
    lay->setMenuBar(bar);
    mnuPrint = bar->addAction("&PRINT");
    QObject::connect(mnuPrint, &QAction::triggered, this, [this] { Run("mnuPrint_Click", [this] { mnuPrint_Click(); }); });
    ScrOut = new QListWidget;
    ScrOut->setFont(rt::qt::MakeFont("Courier New", 8.25, true));
    ScrOut->setUniformItemSizes(true);
    RegisterControl("ScrOut", 0, ScrOut);
    lay->addWidget(ScrOut);
    dlg->resize(720, 520);
    return dlg;
}

void Form1::ReleaseControls() {
    ScrOut = nullptr;
    mnuPrint = nullptr;
}

void Form1::Form_Load() {
    Widget()->setWindowTitle(rt::qt::ToQ(OUTCAPT));
    for (const std::string& line : OUTLINES) ScrOut->addItem(rt::qt::ToQ(line));
    // Only a maximised state (2) is brought back; anything else opens at the size set in
    // CreateWindow.
    if (WINSTATE(1) == 2) SetWindowState(2);
}

void Form1::Form_RESIZE() {
    WINSTATE(1) = WindowState();
    if (WINSTATE(1) == 0) Centre();
}

void Form1::ScrOut_KeyPress(int& KeyAscii) {
    // Escape (27), "/" and "?" all close the window. The key is zeroed first so that the list does
    // not act on it too.
    if (KeyAscii == 27 || KeyAscii == '/' || KeyAscii == '?') {
        KeyAscii = 0;
        Unload(rt::qt::vbFormControlMenu);
    }
}

void Form1::mnuPrint_Click() {
    // PRTROAD chooses the printing path: 1 prints directly, any other value goes through PRTFILE.
    if (PRTROAD == 1)
        PRTDIRCT(TXSLOT);
    else
        PRTFILE(TXSLOT, -1, 0);
}

}  // namespace velnor
