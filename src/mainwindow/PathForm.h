#pragma once
// The path picker Form8: the user picks a volume and a folder, or types a
// path, and Apply hands it back in DBXRESULT (blank when cancelled or when it
// failed), offering to create a folder that is not there yet. The caller sets
// PATHMODE and PBTEXTS first.
#include <QPointer>

#include <string>

#include "rt/qt/controlarrays.h"
#include "rt/qt/windowframe.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rt::qt {
class DriveList;
class DirList;
class ProgramList;
}  // namespace rt::qt

namespace velnor {

class Form8 : public rt::qt::FormBase {
public:
    Form8();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& KeyAscii) override;
    void Text1_KeyPress(int& KeyAscii);
    void Command1_Click(int Index);
    void Drive1_Change();
    void Dir1_Click();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    // Normalises a path: mode 0 the path box, -1 the text given; other modes nothing.
    void TEXTLST(int mode, std::string& text);

    // Controls (valid while the window is loaded).
    QPointer<rt::qt::DriveList> Drive1;
    QPointer<rt::qt::DirList> Dir1;
    QPointer<rt::qt::ProgramList> File1;
    QPointer<QLineEdit> Text1;
    rt::qt::ControlArray<QLabel> Label1;
    rt::qt::ControlArray<QPushButton> Command1;

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;

private:
    // Puts the drive list and the folder list on a folder.
    void goTo(const std::string& folder);
    bool inDriveChange_ = false;
};

}  // namespace velnor
