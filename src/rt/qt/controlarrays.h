#pragma once
// Control arrays with gaps: controls of one design name reached by index
// (the File menu has no item 5). A missing index raises run-time error 9.
#include <QAction>
#include <QColor>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rt/error.h"

namespace rt::qt {

class FormBase;

template <class W>
class ControlArray {
public:
    void Set(int index, W* w) { items_[index] = w; }
    bool Has(int index) const {
        auto it = items_.find(index);
        return it != items_.end() && it->second;
    }
    W* operator()(int index) const {
        auto it = items_.find(index);
        if (it == items_.end() || !it->second) rt::Raise(9);
        return it->second.data();
    }
    std::vector<int> Indices() const {
        std::vector<int> v;
        for (auto& [i, w] : items_)
            if (w) v.push_back(i);
        return v;
    }
    void Clear() { items_.clear(); }

private:
    std::map<int, QPointer<W>> items_;
};

// Background colour of a control (buttons keep their own text colour).
void SetBackColour(QWidget* w, const QColor& c);
void SetBold(QWidget* w, bool bold);
bool IsBold(const QWidget* w);

// The items of one menu control array. Items are actions of a parent menu; an
// item that heads a submenu runs its Click handler when the submenu opens.
class MenuArray {
public:
    // The handler every item runs (through the window's wrapper), bound before items are added.
    void Bind(FormBase* owner, std::string handler, std::function<void(int)> click);
    QAction* Add(QMenu* parent, int index, const std::string& caption);
    QMenu* AddSubmenu(QMenu* parent, int index, const std::string& caption);
    // Items of the menu bar itself: a plain command, or a menu.
    QAction* AddToBar(QMenuBar* bar, int index, const std::string& caption);
    QMenu* AddBarMenu(QMenuBar* bar, int index, const std::string& caption);
    // An item added after the others (created at run time), placed after the highest one.
    QAction* Append(int index, const std::string& caption);

    bool Has(int index) const;
    QAction* Item(int index) const;
    QMenu* Submenu(int index) const;
    std::vector<int> Indices() const;
    void Clear();

    void SetCaption(int index, const std::string& caption);
    std::string Caption(int index) const;
    void SetVisible(int index, bool v);
    bool Visible(int index) const;
    void SetEnabled(int index, bool e);
    bool Enabled(int index) const;
    void SetChecked(int index, bool c);
    bool Checked(int index) const;
    void SetBold(int index, bool b);
    bool Bold(int index) const;
    void SetToolTip(int index, const std::string& tip);
    // "-" as a caption makes the item a separator, as the old menus did.
    void SetSeparator(int index, bool s);

private:
    void connect(int index, QAction* a, QMenu* sub);

    FormBase* owner_ = nullptr;
    std::string handler_;
    std::function<void(int)> click_;
    QPointer<QMenu> parent_;
    std::map<int, QPointer<QAction>> items_;
    std::map<int, QPointer<QMenu>> subs_;
};

}  // namespace rt::qt
