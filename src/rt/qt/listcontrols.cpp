/*
 * Puts a QListWidget inside a captioned group box for two controls, and fills a third, plain list
 * from a folder. Signals of the inner list become the controls' callbacks, which are tested before
 * each call because they may be unset. The option list uses an event filter to tell a click that
 * moved the current row from one that did not. The tick list mutes its callback while code changes
 * anything but a tick.
 */
#include "rt/qt/listcontrols.h"

#include <QEvent>
#include <QVBoxLayout>

#include "rt/files.h"
#include "rt/qt/qtui.h"
#include "rt/qt/scrollcanvas.h"

namespace rt::qt {

namespace {

QListWidget* addList(QGroupBox* box) {
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(2, 0, 2, 2);
    auto* l = new QListWidget(box);
    l->setFrameShape(QFrame::NoFrame);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lay->addWidget(l);
    return l;
}

// Row 0 stands for all rows. An empty list has no row to measure, so the font height plus 4 is
// used: a 15-pixel font gives 19 pixels, then converted to twips.
int itemHeightOf(const QListWidget* l) {
    const int h = l->count() > 0 ? l->sizeHintForRow(0) : -1;
    return PixelsToTwips(h > 0 ? h : l->fontMetrics().height() + 4);
}

}  // namespace

OptionList::OptionList(QWidget* parent) : QGroupBox(parent), list_(addList(this)) {
    connect(list_, &QListWidget::currentRowChanged, this, [this] {
        pressChanged_ = true;
        if (Click) Click();
    });
    connect(list_, &QListWidget::itemClicked, this, [this] {
        // When a press moves the row, currentRowChanged has already raised Click, so the
        // itemClicked that follows is dropped; pressing the current row raises it only here.
        if (!pressChanged_ && Click) Click();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (DblClick) DblClick();
    });
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
}

bool OptionList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::FocusOut && LostFocus) LostFocus();
    // The filter sees the press before the list acts on it, so the flag is reset first and set
    // again if the row changes.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) pressChanged_ = false;
    return QGroupBox::eventFilter(watched, event);
}

void OptionList::SetCaption(const std::string& c) { setTitle(ToQ(c)); }
std::string OptionList::Caption() const { return FromQ(title()); }
void OptionList::Clear() { list_->clear(); }
void OptionList::AddItem(const std::string& text) { list_->addItem(ToQ(text)); }
int OptionList::ListCount() const { return list_->count(); }
std::string OptionList::List(int i) const { return list_->item(i) ? FromQ(list_->item(i)->text()) : std::string(); }
int OptionList::ListIndex() const { return list_->currentRow(); }
void OptionList::SetListIndex(int i) { list_->setCurrentRow(i); }
int OptionList::ItemHeight() const { return itemHeightOf(list_); }

TickList::TickList(QWidget* parent) : QGroupBox(parent), list_(addList(this)) {
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!quiet_ && Click) Click(list_->row(it));
    });
}

void TickList::SetCaption(const std::string& c) { setTitle(ToQ(c)); }
std::string TickList::Caption() const { return FromQ(title()); }

void TickList::AddItem(const std::string& text) {
    // Setting the flags and the check state emits itemChanged, which would otherwise reach Click
    // as if the user had ticked something.
    quiet_ = true;
    auto* it = new QListWidgetItem(ToQ(text), list_);
    it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    it->setCheckState(Qt::Unchecked);
    quiet_ = false;
}

void TickList::SetItemText(int i, const std::string& text) {
    if (auto* it = list_->item(i)) {
        quiet_ = true;
        it->setText(ToQ(text));
        quiet_ = false;
    }
}

int TickList::ListCount() const { return list_->count(); }
std::string TickList::List(int i) const { return list_->item(i) ? FromQ(list_->item(i)->text()) : std::string(); }
int TickList::Tick(int i) const { return list_->item(i) && list_->item(i)->checkState() == Qt::Checked ? 1 : 0; }
void TickList::SetTick(int i, int tick) {
    // quiet_ stays off here so that Click is raised; writing the state an item already has emits
    // nothing.
    if (auto* it = list_->item(i)) it->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
}
bool TickList::ItemEnabled(int i) const { return list_->item(i) && (list_->item(i)->flags() & Qt::ItemIsEnabled); }
void TickList::SetItemEnabled(int i, bool e) {
    if (auto* it = list_->item(i)) {
        quiet_ = true;
        it->setFlags(e ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
        quiet_ = false;
    }
}
int TickList::ItemHeight() const { return itemHeightOf(list_); }

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

void FileList::SetPattern(const std::string& pattern) {
    pattern_ = pattern;
    Refresh();
}

void FileList::SetPath(const std::string& folder) {
    path_ = folder;
    Refresh();
}

// Both setters end here, so setting a path and then a pattern reads the folder twice; with no path
// the list stays empty.
void FileList::Refresh() {
    clear();
    if (path_.empty()) return;
    for (const std::string& n : rt::ListFiles(path_, pattern_)) addItem(ToQ(n));
}

std::string FileList::List(int i) const { return item(i) ? FromQ(item(i)->text()) : std::string(); }

}  // namespace rt::qt
