#pragma once
// The text window Form2: the program's one viewer and plain-text editor of
// reports and files. Callers set the hand-over globals of state/textwindow.h and
// show it through the form table; it reads, shows, saves, prints, plots and,
// for the run-sheet printout, starts the timer.
#include <QPointer>

#include <string>

#include "rt/qt/controlarrays.h"
#include "rt/qt/windowframe.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace velnor {

class Form2 : public rt::qt::FormBase {
public:
    Form2();

    // Form variables of one opening.
    int TXCHANGED = 0;
    int TXFROMFILE = 0;
    int TXEDITPRT = 0;
    int TXNOTCOMP = 0;
    int TIMERMENUS = 0;

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Resize() override { Form_RESIZE(); }
    void Form_RESIZE();
    void Form_KeyPress(int& KeyAscii) override;
    void mnuFle_Click(int Index);
    void mnuPrint_Click();
    void mnuPlot_Click();
    void mnuHlp_Click(int Index);
    void Text1_Change() { TXCHANGED = -1; }
    void SHOWPLOT(int kind);
    // Timer menus.
    void mnuTimer_Click(int Index);
    void mnuTTest_Click(int Index);
    void mnuTUtil_Click(int Index);

    // The text box contents as bytes, line ends CR LF; and the reverse.
    std::string BoxText() const;
    void SetBoxText(const std::string& bytes);

    // Controls (valid while the window is loaded).
    QPointer<QPlainTextEdit> Text1;
    rt::qt::MenuArray mnuFle, mnuTTest, mnuTUtil, mnuHlp;
    // The menu bar's heads: File, PRINT, Plot, TIMER&Utils, RunTmrTest, RunTIMER, Help.
    QPointer<QAction> mnuFile, mnuPrint, mnuPlot, mnuTUtils, mnuTTests, mnuTimer, mnuHelp;

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;

private:
    // Sends a slot's file to the printer by the printing road.
    void printSlot(int slot, int header);
    void showForm(int index);
    void save();

    bool editable_ = false;
    int mode_ = 0;
    int keptState_ = 0;
};

}  // namespace velnor
