#pragma once
// The data editor Form3: one modal window that edits the season, the vessels,
// the event selection, the instructions or the run sheet, chosen by EDMODE.
// Every record is a masked row on a white canvas inside a scrolling container.
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editfiles.h"
#include "rt/array.h"
#include "rt/qt/controlarrays.h"
#include "rt/qt/filelist.h"
#include "rt/qt/listcontrols.h"
#include "rt/qt/maskededit.h"
#include "rt/qt/scrollcanvas.h"
#include "rt/qt/windowframe.h"

namespace velnor {

// Window variables: they outlive the widgets, from one opening to the next;
// Form_Load resets those the load owns.
struct Form3State {
    int NBODY = 0, NHDR = 0, ROWH = 285;
    int SCROLLTOP = 0, CANVASW = 0;
    int MOUSEFOC = 0, FMTCHG = 0, SPECCHG = 0, GOTFCNT = 0, STARTROW = -1000;
    rt::Array<int> CARETCOL{0, 7};
    int NOTCOMP = 0, EDITREFS = 0, RSTD = 0, CPROWS = 0, RFULL = 0, NOTCOMM = 0, ADDDELOK = 0;
    std::string CTRLIHINT;
    int EVLISTIX = 0;
    std::string SELCODE, LOADCODE;
    rt::Array<int> PSFLDW{0, 3};
    int CURARR = 1;  // row array the key and caret helpers work on: 0 header, 1 body
    int OPTQUIET = 0, RNDTICK = 0, RNDLOCK = 0;
    rt::Array<int> PRTOPTMEM{0, 7};
    int EDSLOT = 0, NUSED = 0;
    std::string RSHDR2, RSHDRF7;
    int HASBREAK = 0, DINPNOTE = 0;
    std::string PSTEXT;
    int SAVEABORT = 0;
    // Leg bookkeeping of the run-sheet editor.
    std::string LEGMARKS, STARTLIST;
    int INSTART = 0, PRESEEN = 0, CURLEG = 0;
    float PREVSEG = 0, CURSEG = 0;
};

class Form3 : public rt::qt::FormBase, public Form3State {
public:
    Form3();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override { Form_RESIZE(); }
    void Form_RESIZE();
    void SETNSCL();

    // Layout by mode.
    void LOADFRM();
    void PRNTINFO(int IPOP, int IPRI, int JPRI, double APRI, int OPRI, const std::string& SPRI);
    void PRNTMESS(int row);
    void FILEROWS(int slot, int spare, int minimum);
    std::string FNEDMASK(int form, int kind, int row) const;
    static std::string FNSDPR(const std::string& caption);

    // The mode's data into the rows. Here only the steps every mode shares;
    // the mode loads plug in through LOADMODE.
    void LOADINFO();
    // Seams for the mode loads, the Add/Delete captions and the menu commands.
    void LOADMODE();
    void SETEAD(int IEAD);  // AddLine/DelLine captions: IEAD 1 body row, 0 header row
    void ACTLEN(int mode);

    // ---- Seams filled by the mode loads and saves (see the files named) ----
    // EditorFormSeasonHooks.cpp: season, vessel and event-selection modes.
    void LOADINFO1();
    void LOADINFO2();
    // The event list of mode 3: everything after the list frame LOADFRM sets up
    // (option list shown, ROWH, rows hidden, CSList1 on "??????.DAT" in DATADIR).
    void LOADEVLIST();
    // Top-menu command frame; the line and check-point branches are LINECMD.
    void mnuDAT_Click(int Index);
    // The event list's own Click and DblClick (mode 3).
    void EVLIST_Click();
    void EVLIST_DblClick();
    // EditorFormSeason.cpp, EditorFormEvents.cpp: the writers of modes 1, 2
    // and 3 into the scratch copy (slot 30) for SAVEINFO's common flow. False,
    // with the reason shown, when the data cannot be saved; nothing is written then.
    bool SAVEINFO1(int LSVE = -1);
    bool SAVEINFO2(int LSVE = -1);
    bool SAVEINFO3(int LSVE = -1);
    // SAVEINFO of modes 1 to 3: the writer, then the scratch copy put in place whole.
    bool SAVEMASTER(int LSVE);
    // The event list's commands; APPLY is false when nothing was selected or the save failed.
    bool APPLY();
    void DUPCRSE(int LO, std::string& code, int& LOK);
    void SETDELEN();
    void NEWEVENT();
    void REMOVEEVENT(bool archive);
    int MASTERCUT = 0;  // the loaded file had lines the rows could not show: saves refused
    std::vector<std::string> MASTERSHOWN;  // header row texts as the load gave them
    int VSWHDG = 0;     // the active vessel's switches hold "^" (work flag of the top-menu commands)
    bool writeMaster(int LSVE);
    void LOADMASTER();  // LOADINFO1 and LOADINFO2
    // EditorFormLoadSaveHooks.cpp: instructions and run sheets.
    void LOADINSTR();
    void LOADRSHT();
    // SAVEINFO sets SAVEABORT to -1 when nothing was written.
    void SAVEINFO(int& LSVE);
    // Before an instructions save: every reference the course builder would
    // not read as typed is named by its line; false (the first such row
    // focused) unless the user saves them as they are.
    bool REFSOK();
    void SAVEINFO(int&& LSVE) { SAVEINFO(LSVE); }
    void ACTLEN(int& IAL, int& OAL, int& ICX);
    void FLIPDINP(int& IOF, int& IO, int& NT);
    // asRead: untouched headings go as the file held them (the CSV export).
    void STORERS(int& NRL, int32_t& ORL, bool asRead = false);
    void SETCL();

    // ---- Line and check-point commands, keys and controls ----
    // Add (2) or Delete (3) a line or check-point column.
    void LINECMD(int Index);
    void ENADDDEL(int IEAD);
    // -1 when the focused body row lies outside the visible part of the container.
    int FNROWOFF(int IFMX) const;
    void PAGESCROLL(int& row, int II);

    // Keys, focus and caret memory.
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void PAGEUPDOWN(int IEDT, int Index, int KeyCode);
    void SSTART(int IFMX, int IEDT, int JIPT, int JNDX);
    void SETSITXED(int IFMX, int IEDT);
    void SITXGOTF(int IEDT, int Index);

    // Change tracking, the option controls and the close prompt.
    void sitxEdit1_LostFocus(int Index);
    void sitxEdit2_KeyPress(int Index, int& KeyAscii);
    void Combo1_Click(int Index);
    void Combo1_Change(int Index);
    void CSChkList1_Click(int item);
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    // The rebuild notice after a changed ratio method or decimals.
    void MSGREB(int LM1, int LM2);

    // The option list's events; in mode 3 Click and DblClick go to EVLIST_*.
    void CSOptList1_Click();
    void CSOptList1_DblClick();
    void CSOptList1_LostFocus();

    // Menu click dispatch by design name; the menus' handlers.
    void MenuClick(const std::string& array, int index);
    // EditorFormFile.cpp and EditorFormExport.cpp: the File menus; EditorFormEdit.cpp: Edit, Tables and Help.
    void mnuFile_Click(int Index);
    void mnuFileExp_Click(int Index);
    void mnuEdit_Click(int Index);
    void mnuEdAS_Click(int Index);
    void mnuTbl_Click(int Index);
    void mnuHelp_Click(int Index);

    // ---- Plots and run-sheet displays from the rows (EditorFormPlots.cpp) ----
    // Top-menu items 5 to 8: beacons, course and check-point plots, run sheet.
    void VIEWCMD(int Index);
    // kind 0 course or beacon plot, -1 run-sheet or check-point plot.
    void SHOWPLOT(int kind);
    // The rows handed to the plot (IHY 0) and taken back after it (IHY 1).
    void SETHYT(int IHY);
    void SHOWLEGT();
    void SHOWRSHT();

    // EditorFormFile.cpp, EditorFormExport.cpp: the File menu's commands.
    // The options dialog for a job, the unsaved-changes flag kept across it.
    void SHOWDBX7(int IDB7);
    // The save-first question of a command; SAVEABORT -1 when the command must stop.
    void SAVEF(const std::string& TNX);
    void keepScroll();
    void filePrint();
    void fileCourseListing();
    void fileRawRunSheet();
    void fileInstructionsIssued();
    void fileDuplicate(int Index);
    void fileSpecialSettings();
    void reformatReferences();
    int importCsv(int job, int mode);
    void setImportedRow(int i, const std::string& text);
    void importRunSheetCsv();
    void importInstructionsCsv();

    // Menus.
    void MENUVIS();

    // Instructions and run sheets (EditorFormLoadSaveHooks.cpp, over editfiles).
    EdVars ED;  // clipped-load flag and check-point carry-over of this opening
    EdRows PULLROWS() const;
    void PUSHROWS(const EdRows& r);

    // Codec over the rows.
    std::string FNSEP(int& JS, int IJ, const std::string& TE, const std::string& TI);
    std::string FNSTRU(int IJ) const;
    int FNLAC0() const;
    std::string FNSEV() const;

    // Test access by design name: rows, lists, menus ("mnuDAT"...) and the
    // drawn canvas texts ("Pict1", index from 0 in drawing order).
    std::string ControlText(const std::string& control, int index) const override;
    bool ControlVisible(const std::string& control, int index) const override;
    bool ControlEnabled(const std::string& control, int index) const override;

    // Controls (valid while loaded).
    rt::qt::ControlArray<rt::qt::MaskedEdit> sitxEdit0, sitxEdit1, sitxEdit2, sitxEdit3;
    QPointer<rt::qt::ScrollContainer> CSForm1;
    QPointer<rt::qt::Canvas> Pict1;
    QPointer<rt::qt::OptionList> CSOptList1;
    QPointer<rt::qt::TickList> CSChkList1;
    rt::qt::ControlArray<QGroupBox> Frame1;
    rt::qt::ControlArray<QComboBox> Combo1;
    QPointer<rt::qt::FileList> CSList1;
    rt::qt::MenuArray mnuDAT, mnuFile, mnuFileExp, mnuEdit, mnuEdAS, mnuTbl, mnuHelp, mnuGapF, mnuGapE, mnuInfo;

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;

private:
    void buildMenus(QWidget* window);
    rt::qt::MenuArray* menuArray(const std::string& name);
    const rt::qt::MenuArray* menuArray(const std::string& name) const;
    void applyPattern(const std::string& pattern, const std::vector<rt::qt::MenuArray*>& sections, bool menus);

    // Mode 3: captions, the list shown where the file list lies, rows hidden.
    void loadEventListFrame();
    void loadSeason();
    void loadVessels();
    void loadInstructions();
    void loadRunSheet();
    // "Start" against body row 1 and the numbers of rows 2 on.
    void numberBodyRows();

    // Row array k (0 header, 1 body, 2 pre-start fields, 3 User LLRa field).
    rt::qt::ControlArray<rt::qt::MaskedEdit>& rows(int k);
    const rt::qt::ControlArray<rt::qt::MaskedEdit>& rows(int k) const;
    // Creates rows 2..n of an array below element 1, taking over its settings.
    void createRows(int k, int n);
    void setRowMask(rt::qt::MaskedEdit* e, const std::string& mask);
    // Printed width in twips of a text in the window's font.
    int printedWidth(const std::string& text) const;
    // Geometry of a control in twips.
    static int leftOf(const QWidget* w);
    static int topOf(const QWidget* w);
    static int widthOf(const QWidget* w);
    static int heightOf(const QWidget* w);
    void placeDecimalBoxes();
    static void place(QWidget* w, int left, int top, int width, int height);
    void setCanvasHeight(int twips);
    // Hooks every event of a row to its handlers (k: row array).
    void wireRow(int k, rt::qt::MaskedEdit* e);
    void rowChange(int k, int Index);
    void rowKeyUp(int k);
    void rowClick(int k);
    void rowGotFocus(int k, int Index);
    // Tab walks the header rows, then the body rows, in their order.
    void rowTabOrder();
    // Focus to a row when it can take it.
    void focusRow(int k, int i);
    int windowHeight() const;
    // Sets the option list's index from code: its Click only clears OPTQUIET.
    void setOptionQuietly(int index);
    void dataInputClick();
    // Line commands.
    void addLine();
    void deleteLine();
    void carryOnAdd(int f, const std::string& freed);
    void checkPointColumn(bool add);
    std::string column(const std::string& row, int col);
    std::string withColumn(const std::string& row, int col, const std::string& value, bool right);
    void setBody(int i, const std::string& text);
    std::string body(int i) const;
    // EditorFormEdit.cpp: the Edit menu's commands.
    void pasteAllData();
    void editRevisions();
    void factorSegments();
    void editRawInstructions();

    int lastKeyDown_ = 0;
    bool chkFromCode_ = false;

    int canvasW_ = 15000;
};

}  // namespace velnor
