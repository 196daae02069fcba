#pragma once
// A check list: checkable entries under a title line, with a settable entry
// height (twips) and one design-time entry that the first entry replaces.
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <functional>

namespace rt::qt {

class CheckList : public QWidget {
public:
    explicit CheckList(QWidget* parent = nullptr);

    void SetTitle(const QString& text) { title_->setText(text); }
    QString Title() const { return title_->text(); }
    // Entry height in twips.
    void SetItemHeight(int twips);
    int ItemHeight() const { return itemTwips_; }
    int Count() const { return list_->count(); }
    QString Text(int index) const;
    // Replaces the text of an existing entry (the design-time one is entry 0).
    void SetText(int index, const QString& text);
    void AddItem(const QString& text);
    bool Checked(int index) const;
    // Setting a tick from code raises the click handler, as a user's click does.
    void SetChecked(int index, bool on);
    // Height in twips of the whole control.
    void SetHeightTwips(int twips);

    QListWidget* List() const { return list_; }
    std::function<void()> onClick;

private:
    QListWidgetItem* newItem(const QString& text);

    QLabel* title_;
    QListWidget* list_;
    int itemTwips_ = 255;
};

}  // namespace rt::qt
