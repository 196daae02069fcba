#pragma once
// The options dialog Form7: one modal dialog serving nine jobs. Nothing of a
// job is fixed in the design: each load builds the job's screen at run time
// from hidden template controls, top to bottom (notes, lists, frames of
// labelled masked rows, the path row, the file list, the buttons).
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <map>
#include <string>
#include <vector>

#include "rt/qt/controlarrays.h"
#include "rt/qt/filelist.h"
#include "rt/qt/listcontrols.h"
#include "rt/qt/maskededit.h"
#include "rt/qt/windowframe.h"

namespace velnor {

class Form7 : public rt::qt::FormBase {
public:
    Form7();

    // Controls by their design names (index 0 the templates).
    rt::qt::ControlArray<QPushButton> Command1, Command2;
    rt::qt::ControlArray<QPlainTextEdit> Text0, Text2, Text3, Text4, Text5, Text6;
    rt::qt::ControlArray<QGroupBox> Frame1, Frame4;
    rt::qt::ControlArray<QLabel> Label10, Label11, Label12, Label2, Label6, Label7, Label9;
    rt::qt::ControlArray<rt::qt::MaskedEdit> sitxEdit10, sitxEdit11, sitxEdit12;
    rt::qt::ControlArray<QComboBox> Combo1, Combo2;
    rt::qt::ControlArray<rt::qt::OptionList> CSOptList1;
    rt::qt::ControlArray<rt::qt::TickList> CSChkList1;
    rt::qt::ControlArray<rt::qt::FileList> File1;

    // Layout: the top, height or advance of the control with code c.
    float FNAY(int c, float t, float h, float g) const;
    // Builds frame F's ROWCOUNT rows from FIELDS(0..n) and ROWSPEC, then
    // advances LAYOUTY by g gaps.
    void ROWBUILD(int F, float g);

    void FILELST();
    void COMBLST(int ICO, std::string& TCO);
    void FRENAB();
    void MSEPTR(int pointer) { SetMousePointer(pointer); }
    void SETCHK(int) {}

    // The job's option strings: fill the rows, pack them at target IJX, the
    // change check, the save when changed, and the snapshot of a target.
    void LOADI();
    void SAVEO(int IJX);
    void SAVEX();
    void TELCHC();
    void TEXTCT(int ICT, int IJT);
    // (0) the stored strings' snapshot, (1) the displayed values' snapshot.
    std::string SNAPTXT[2];
    // Job 9: the selected make (from 1) and one export path per make.
    int MAKEIDX = 1;
    std::vector<std::string> MAKEPATHS;

    // Buttons and handlers.
    void Command1_Click(int index);
    void Command2_Click(int index);
    void sitxEdit10_Change(int index);
    void sitxEdit11_Change(int index);
    void Combo1_Change();
    void Combo2_Change(int index);
    void CSOptList1_Click();
    void File1_Click();

    // The edit rows of frame F (1..3).
    rt::qt::ControlArray<rt::qt::MaskedEdit>& Rows(int F);
    rt::qt::ControlArray<QLabel>& RowLabels(int F);
    // The tab chain as built (focusable controls only), for tests.
    std::vector<QWidget*> TabChain() const;
    // A control's place in twips: left, top, width, height.
    struct Place {
        float left = 0, top = 0, width = 0, height = 0;
    };
    Place PlaceOf(const QWidget* w) const;

    // Key handlers of the rows (index = row, key in and out).
    void sitxEdit10_KeyPress(int index, int& KeyAscii);
    void sitxEdit11_KeyPress(int index, int& KeyAscii);
    void sitxEdit12_KeyPress(int index, int& KeyAscii);

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override { Form_RESIZE(); }
    void Form_RESIZE();
    void Form_KeyPress(int& KeyAscii) override;

    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void fitCaption(QLabel* l);
    void place(QWidget* w, float left, float top, float width, float height);
    void move(QWidget* w, float top);
    // Puts a text with CRLF line ends into a note box.
    static void setNote(QPlainTextEdit* t, const std::string& text);
    // Shows a note at LAYOUTY, `lines` lines of LINEH high, then advances by g gaps.
    void note(QPlainTextEdit* t, const std::string& text, float lines, float g, bool advance = true);
    void setTabIndex(QWidget* w, int pos);
    void applyTabOrder();
    void sizeOptionList(rt::qt::OptionList* l, float g);
    void fitPathRow(bool keepLabel);
    void showFileList(float heightFactor, int labelHeightFactor, const std::string& caption);
    rt::qt::MaskedEdit* pathRow() const;
    void keyPress(int frame, int index, int& KeyAscii);

    // One frame of rows: caption, row captions and row layout into FIELDS and
    // ROWSPEC, built, then ROWBASE advanced by the rows.
    void buildFrame(int F, const std::string& caption, const std::vector<std::string>& rows, const std::string& layout,
                    float g, bool advanceBase = true);
    std::string FNVES();
    void caseNote(bool lineHigh);
    rt::qt::TickList* tickList(const std::string& title, const std::vector<std::string>& items);
    void showCsvButton();
    void holdContent();
    void job1();
    void job2();
    void job3();
    void job4();
    void jobImport();
    void jobExport();

    // Strings, buttons and Process helpers.
    void wireHandlers();
    void setRow(int F, int i, const std::string& value);
    std::string rowText(int F, int i);
    void routeChoice();
    void job1Notes();
    void loadJob1();
    void loadJob2();
    void loadJob3();
    void loadJob4();
    void loadCsvJob();
    void saveJob1(int IJX);
    void saveJob2(int IJX);
    void saveJob3(int IJX);
    void saveJob4(int IJX);
    void saveCsvJob(int IJX);
    std::vector<std::string> folderEntries() const;
    void folderHistory(int ICO, std::string& TCO);
    void setFolders(const std::vector<std::string>& entries, int selected);
    void defaults();
    void vessel();
    void showFile(const std::string& path);
    void pathBrowser();
    bool refusePicked(const std::string& path);
    void process();
    bool pathTest(int test, const std::string& folder, const std::string& path, bool mustExist);
    // A name typed into a row that no file can have is refused with a message, the row focused.
    bool nameTest(const std::string& name, QWidget* row);

    std::map<const QWidget*, Place> places_;
    std::vector<QWidget*> tabs_;
    QWidget* panel_ = nullptr;
    int job_ = 0;
};

}  // namespace velnor
