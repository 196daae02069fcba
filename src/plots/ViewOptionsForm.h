#pragma once
// The plot view options dialog: the options of the current plot type and view
// role as a check list; Apply stores them in PLOTMASKS and PLOTLAYERS.
#include <string>

#include "rt/qt/windowframe.h"

class QDialog;
class QPushButton;
namespace rt::qt {
class CheckList;
}

namespace velnor {

// The dialog's own variables.
struct Form4State {
    int changed = 0;    // -1 once a tick changed or Clear All, Set All or Defaults was used
    std::string shown;  // item numbers of the entries, two characters each
    int count = 0;      // entries listed
};

class Form4 : public rt::qt::FormBase {
public:
    Form4();

    void Form_Load() override;
    void Form_Resize() override;
    void CSChkList1_Click();
    // 0 Apply, 1 Cancel.
    void Command1_Click(int index);
    // 1 Clear All, 2 Set All, 3 Defaults.
    void Command2_Click(int index);
    void SAVEO();

    QDialog* Window() const;
    rt::qt::CheckList* CSChkList1() const { return list_; }
    QPushButton* Command1(int index) const { return command1_[index]; }
    QPushButton* Command2(int index) const { return command2_[index]; }

    Form4State st;

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;

private:
    // Item number of entry k.
    int shownItem(int k) const;

    rt::qt::CheckList* list_ = nullptr;
    QPushButton* command1_[2] = {};
    QPushButton* command2_[4] = {};
};

}  // namespace velnor
