#pragma once
// The main window Form10: the program's start object. Its load starts the
// program, its close ends it; the command bar, the menus and the keys run
// every command, each ending with the refresh of the status panel and menus.
#include <QPointer>

#include <string>

#include "rt/qt/controlarrays.h"
#include "rt/qt/windowframe.h"

class QLabel;
class QFrame;
class QMainWindow;
class QMenu;
class QPushButton;

namespace velnor {

class Form10 : public rt::qt::FormBase {
public:
    // programFolder: the folder the program runs from (the executable's).
    explicit Form10(std::string programFolder);

    // Form variables, kept while the window object exists.
    std::string MARKERPATH;
    int FOCUSBTN = 4;
    int RSPLOTKIND = 0;

    // Window events.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override { Form_RESIZE(); }
    void Form_RESIZE();
    void FORMRESIZE();
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // Single-instance marker.
    void CHKOPENED();
    void DELOPENED();

    // Refresh and status panel.
    void CLEARFR();
    void SETMENUS();
    void RSHCHK();
    void RSHCOL();
    void DEFDRIVE();
    void FILLDRIVES();
    void vsElastic1_Click() { CLEARFR(); }
    // The three status lines as the refresh writes them.
    void STATUSLINES();

    // Commands.
    void Command1_Click(int Index);
    static std::string SHCAP(const std::string& caption);
    void mnuFileOpt_Click(int Index);
    void mnuFileDri_Click(int Index);
    void mnuFileFOL_Click(int Index);
    virtual void mnuFileBUP_Click(int Index);
    void mnuFileBUR_Click(int Index);
    void mnuFileRES_Click(int Index);
    void mnuFileRER_Click(int Index);
    void mnuFilePri_Click(int Index);
    void mnuFilePDi_Click(int Index);
    void mnuVESSOPT_Click(int Index);
    void mnuEVENTOpt_Click(int Index);
    void mnuRunShOpt_Click(int Index);
    void mnuRunShSel_Click(int Index);
    void mnuRunShCol_Click(int Index);
    void mnuRunShPro_Click(int Index);
    void mnuTABLEOpt_Click(int Index);
    void mnuTABLEEdi_Click(int Index);
    void mnuTABLEVer_Click(int Index);
    void mnuTABLELMa_Click(int Index);
    void mnuHelpOpt_Click(int Index);
    void BUILDCR(int mode);
    void SHOWPLOT(int kind);
    void SHOWDBX7(int job);

    // Controls (valid while the window is loaded).
    rt::qt::ControlArray<QPushButton> Command1;
    rt::qt::ControlArray<QLabel> Label0, Label2, LabelMsg, Label4;
    rt::qt::ControlArray<QFrame> Line1;
    QPointer<QLabel> Label1, Label3;
    QPointer<QWidget> vsElastic1;
    rt::qt::MenuArray mnuFileOpt, mnuFileDri, mnuFileBUP, mnuFileBUR, mnuFileRES, mnuFileRER, mnuFileFOL, mnuFilePri,
        mnuFilePDi, mnuVESSOpt, mnuEVENTOpt, mnuRunShOpt, mnuRunShSel, mnuRunShCol, mnuRunShPro, mnuTABLEOpt,
        mnuTABLEEdi, mnuTABLELMa, mnuTABLEVer, mnuHelpOpt;
    // The separators that SETMENUS shows and hides with their items.
    QPointer<QAction> sepEvent3, sepRunSh7;

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus(QMainWindow* w);
    void buildPanel(QMainWindow* w);
    void fillPrinters();
    // Shows a window of the form table modally.
    void showForm(int index);
    // The event's course file is there and not empty.
    static bool courseUsable();
    // The event's course built from its instructions, unless a build of them
    // was made since CRSBUILDS stood at buildsBefore (the editor's save, the
    // activation as a window closes); false when that build failed (it said
    // why) or left no course file.
    static bool buildCourse(int buildsBefore = -1);
    // Shows a printout file of slot 10 in the text window.
    void showPrintout(const std::string& title, int kind);
    // ACTIVE EVENT and SEASON/VESSEL commands with their follow-ups.
    void selectEvent();
    void editInstructions();
    void addExtraLatLongs();
    // The event's special settings (options job 4), kept in its instructions.
    void eventSettings();
    void vesselFollowUp();

    std::string programFolder_;
};

}  // namespace velnor
