#pragma once
// The desktop seam on Qt: message and input boxes, beep, busy pointer, and
// starting programs detached or waiting, never through a shell.
#include <QMessageBox>

#include "rt/ui.h"

namespace rt::qt {

// Buttons, icon and default button of an old numeric message-box style.
struct MsgBoxLayout {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;  // what Esc (or closing the box) answers
    QMessageBox::Icon icon;
};
MsgBoxLayout LayoutForStyle(int style);
int AnswerCode(QMessageBox::StandardButton b);
// Builds the box (not shown) for a style; the caller owns it.
QMessageBox* MakeMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent = nullptr);

// Text between the engine's single-byte strings and Qt.
QString ToQ(const std::string& s);
std::string FromQ(const QString& s);

class QtUi : public Ui {
public:
    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& deflt) override;
    void Beep() override;
    void SetBusy(bool busy) override;
    bool StartDetached(const std::string& program, const std::vector<std::string>& args) override;
    int RunAndWait(const std::string& program, const std::vector<std::string>& args) override;

private:
    bool busy_ = false;
};

}  // namespace rt::qt
