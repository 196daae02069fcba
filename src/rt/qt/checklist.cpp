/*
 * Builds a title label over a list and turns the list's change signal into the onClick callback.
 * Entries are made in one place, unticked and with the current height, and heights given in twips
 * are converted to pixels. Adding an entry or changing its text happens with the list's signals
 * blocked, while a tick set from code is let through to the callback.
 */
#include "rt/qt/checklist.h"

#include <QVBoxLayout>

#include "rt/canvas.h"

namespace rt::qt {

CheckList::CheckList(QWidget* parent) : QWidget(parent), title_(new QLabel(this)), list_(new QListWidget(this)) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    title_->setFrameShape(QFrame::Panel);
    title_->setFrameShadow(QFrame::Raised);
    lay->addWidget(title_);
    lay->addWidget(list_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    newItem(QStringLiteral("CheckList"));
    // onClick is looked up when the signal arrives, so it may be set or replaced after
    // construction, or left empty.
    QObject::connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (onClick) onClick();
    });
}

QListWidgetItem* CheckList::newItem(const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setSizeHint(QSize(0, itemTwips_ / Canvas::kTwipsPerPixel));
    // Silences the list until the function returns; the view still updates, because its model
    // sends its own signals.
    QSignalBlocker quiet(list_);
    list_->addItem(item);
    return item;
}

void CheckList::SetItemHeight(int twips) {
    itemTwips_ = twips;
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setSizeHint(QSize(0, twips / Canvas::kTwipsPerPixel));
}

// An index outside the list gives an empty text, as item() returns null for it.
QString CheckList::Text(int index) const {
    auto* it = list_->item(index);
    return it ? it->text() : QString();
}

void CheckList::SetText(int index, const QString& text) {
    if (auto* it = list_->item(index)) {
        QSignalBlocker quiet(list_);
        it->setText(text);
    }
}

void CheckList::AddItem(const QString& text) { newItem(text); }

bool CheckList::Checked(int index) const {
    auto* it = list_->item(index);
    return it && it->checkState() == Qt::Checked;
}

// Setting the state an entry already has changes nothing in Qt, so onClick is not raised then. An
// index outside the list is ignored.
void CheckList::SetChecked(int index, bool on) {
    if (auto* it = list_->item(index)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void CheckList::SetHeightTwips(int twips) { setFixedHeight(twips / Canvas::kTwipsPerPixel); }

}  // namespace rt::qt
