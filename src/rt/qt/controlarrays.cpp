/*
 * Runs arrays of menu items addressed by index, along with small helpers for a widget's colour and
 * bold font. Bind stores the form, handler name and click function; each item added afterwards is
 * wired with copies of them, so Bind has to come before the items it is to serve. Property calls
 * find their item by index and raise error 9 when there is none.
 */
#include "rt/qt/controlarrays.h"

#include <QPalette>

#include "rt/qt/qtui.h"
#include "rt/qt/windowframe.h"

namespace rt::qt {

void SetBackColour(QWidget* w, const QColor& c) {
    // Both roles are set because some widgets paint their background from Button and others from
    // Window; without auto fill a plain widget may not paint it.
    QPalette p = w->palette();
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetBold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

bool IsBold(const QWidget* w) { return w->font().bold(); }

void MenuArray::Bind(FormBase* owner, std::string handler, std::function<void(int)> click) {
    owner_ = owner;
    handler_ = std::move(handler);
    click_ = std::move(click);
}

// An unbound array leaves its items unwired. The copies taken here mean that a later Bind does not
// alter this item. The owner is the connection's context, so the connection ends when the form is
// destroyed.
void MenuArray::connect(int index, QAction* a, QMenu* sub) {
    if (!owner_ || !click_) return;
    FormBase* owner = owner_;
    const std::string handler = handler_;
    const std::function<void(int)> click = click_;
    auto run = [owner, handler, click, index] { owner->Run(handler, [&] { click(index); }); };
    // A submenu's entry opens the submenu, so its click function runs each time the submenu is
    // about to show.
    if (sub)
        QObject::connect(sub, &QMenu::aboutToShow, owner, run);
    else
        QObject::connect(a, &QAction::triggered, owner, run);
}

namespace {
// A caption of "-" makes the item a separator; its text would show as a
// section title in some styles, so a separator carries none.
void applyCaption(QAction* a, const std::string& caption) {
    a->setSeparator(caption == "-");
    a->setText(caption == "-" ? QString() : ToQ(caption));
}
}  // namespace

QAction* MenuArray::Add(QMenu* parent, int index, const std::string& caption) {
    // Remembered as the menu that Append extends.
    parent_ = parent;
    QAction* a = parent->addAction(QString());
    applyCaption(a, caption);
    items_[index] = a;
    connect(index, a, nullptr);
    return a;
}

QMenu* MenuArray::AddSubmenu(QMenu* parent, int index, const std::string& caption) {
    parent_ = parent;
    QMenu* sub = parent->addMenu(ToQ(caption));
    // Storing the submenu's own action lets caption, visibility and the other properties work by
    // index as for a plain item.
    items_[index] = sub->menuAction();
    subs_[index] = sub;
    connect(index, sub->menuAction(), sub);
    return sub;
}

// Leaves parent_ alone, so adding to the bar does not give Append a menu to work on.
QAction* MenuArray::AddToBar(QMenuBar* bar, int index, const std::string& caption) {
    QAction* a = bar->addAction(ToQ(caption));
    items_[index] = a;
    connect(index, a, nullptr);
    return a;
}

QMenu* MenuArray::AddBarMenu(QMenuBar* bar, int index, const std::string& caption) {
    QMenu* sub = bar->addMenu(ToQ(caption));
    items_[index] = sub->menuAction();
    subs_[index] = sub;
    connect(index, sub->menuAction(), sub);
    return sub;
}

QAction* MenuArray::Append(int index, const std::string& caption) {
    if (!parent_) rt::Raise(9);
    QAction* before = nullptr;
    // The new item goes right after the array's last item.
    QAction* last = nullptr;
    // Null entries are passed over, so the new item follows one that still exists.
    for (auto& [i, a] : items_)
        if (a) last = a;
    const auto actions = parent_->actions();
    const qsizetype at = last ? actions.indexOf(last) : -1;
    // With actions A, B, C and B as the last item, at is 1 and the new action goes before C. When
    // nothing follows, or the last item is not in this menu, before stays null and Qt appends at
    // the end.
    if (at >= 0 && at + 1 < actions.size()) before = actions[at + 1];
    // insertAction takes no ownership; as a child of the menu the action is deleted with it.
    auto* a = new QAction(parent_);
    applyCaption(a, caption);
    parent_->insertAction(before, a);
    items_[index] = a;
    connect(index, a, nullptr);
    return a;
}

bool MenuArray::Has(int index) const {
    auto it = items_.find(index);
    return it != items_.end() && it->second;
}

QAction* MenuArray::Item(int index) const {
    auto it = items_.find(index);
    if (it == items_.end() || !it->second) rt::Raise(9);
    return it->second.data();
}

// Returns null for an index without a submenu, where Item would raise error 9.
QMenu* MenuArray::Submenu(int index) const {
    auto it = subs_.find(index);
    return it == subs_.end() ? nullptr : it->second.data();
}

std::vector<int> MenuArray::Indices() const {
    std::vector<int> v;
    for (auto& [i, a] : items_)
        if (a) v.push_back(i);
    return v;
}

// Forgets the items and Append's menu but keeps the binding, so items added later are wired
// without another Bind.
void MenuArray::Clear() {
    items_.clear();
    subs_.clear();
    parent_ = nullptr;
}

void MenuArray::SetCaption(int index, const std::string& caption) {
    applyCaption(Item(index), caption);
}

// A separator made from "-" has an empty text, so the mark is given back here and a caption reads
// as it was set.
std::string MenuArray::Caption(int index) const {
    QAction* a = Item(index);
    return a->isSeparator() ? "-" : FromQ(a->text());
}
void MenuArray::SetVisible(int index, bool v) { Item(index)->setVisible(v); }
bool MenuArray::Visible(int index) const { return Item(index)->isVisible(); }
void MenuArray::SetEnabled(int index, bool e) { Item(index)->setEnabled(e); }
bool MenuArray::Enabled(int index) const { return Item(index)->isEnabled(); }

void MenuArray::SetChecked(int index, bool c) {
    QAction* a = Item(index);
    // An action shows a tick only when checkable. Unticking leaves it checkable.
    if (c) a->setCheckable(true);
    a->setChecked(c);
}

bool MenuArray::Checked(int index) const { return Item(index)->isChecked(); }

void MenuArray::SetBold(int index, bool b) {
    QAction* a = Item(index);
    QFont f = a->font();
    f.setBold(b);
    a->setFont(f);
}

bool MenuArray::Bold(int index) const { return Item(index)->font().bold(); }
void MenuArray::SetToolTip(int index, const std::string& tip) { Item(index)->setToolTip(ToQ(tip)); }
// Leaves the text in place, unlike a caption of "-", so switching the separator off brings the old
// caption back.
void MenuArray::SetSeparator(int index, bool s) { Item(index)->setSeparator(s); }

}  // namespace rt::qt
