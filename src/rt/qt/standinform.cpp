/*
 * Builds a placeholder dialog whose Close button goes through the form's normal unload path.
 */
#include "rt/qt/standinform.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "rt/qt/qtui.h"

namespace rt::qt {

StandInForm::StandInForm(std::string name, std::string caption, int winStateIndex)
    : FormBase(std::move(name), winStateIndex), caption_(std::move(caption)) {}

QWidget* StandInForm::CreateWindow() {
    auto* dlg = new QDialog;
    dlg->setWindowTitle(ToQ(caption_));
    auto* lay = new QVBoxLayout(dlg);
    lay->addWidget(new QLabel(ToQ("The " + caption_ + " is not built yet.")));
    auto* close = new QPushButton("Close");
    close->setDefault(true);
    // Run raises runDepth, so destroyWidgets defers deleting the dialog while its button's click
    // is still on the stack.
    QObject::connect(close, &QPushButton::clicked, this, [this] { Run("Close_Click", [this] { Unload(); }); });
    lay->addWidget(close);
    dlg->resize(360, 120);
    return dlg;
}

}  // namespace rt::qt
