#pragma once
// The output window Form1: a plain list of lines (the help text) with a PRINT
// menu. The caller leaves the caption and the lines in state/outputlist.h.
#include <QPointer>

#include "rt/qt/windowframe.h"

class QAction;
class QListWidget;

namespace velnor {

class Form1 : public rt::qt::FormBase {
public:
    Form1();

    void Form_Load() override;
    void Form_Resize() override { Form_RESIZE(); }
    void Form_RESIZE();
    void Form_KeyPress(int& KeyAscii) override { ScrOut_KeyPress(KeyAscii); }
    void ScrOut_KeyPress(int& KeyAscii);
    void mnuPrint_Click();

    // Controls (valid while the window is loaded).
    QPointer<QListWidget> ScrOut;
    QPointer<QAction> mnuPrint;

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;
};

}  // namespace velnor
