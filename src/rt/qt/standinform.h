#pragma once
// A window not built yet: its caption, one line saying so, and a Close button.
#include <string>

#include "rt/qt/windowframe.h"

namespace rt::qt {

class StandInForm : public FormBase {
public:
    StandInForm(std::string name, std::string caption, int winStateIndex);

protected:
    QWidget* CreateWindow() override;

private:
    std::string caption_;
};

}  // namespace rt::qt
