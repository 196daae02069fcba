#pragma once
// Captioned list controls on the editor canvas: an option list (one current
// item) and a tick list (a tick and an enabled state per item). Setting the
// current index or a tick from code raises Click as the user would.
#include <QGroupBox>
#include <QListWidget>

#include <functional>
#include <string>

namespace rt::qt {

class OptionList : public QGroupBox {
public:
    explicit OptionList(QWidget* parent = nullptr);
    void SetCaption(const std::string& c);
    std::string Caption() const;
    void Clear();
    void AddItem(const std::string& text);
    int ListCount() const;
    std::string List(int i) const;
    int ListIndex() const;
    void SetListIndex(int i);
    int ItemHeight() const;  // twips
    std::function<void()> Click, DblClick, LostFocus;
    QListWidget* ListWidget() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    // A mouse press that did not change the current item still clicks it.
    bool pressChanged_ = false;
};

class TickList : public QGroupBox {
public:
    explicit TickList(QWidget* parent = nullptr);
    void SetCaption(const std::string& c);
    std::string Caption() const;
    void AddItem(const std::string& text);
    void SetItemText(int i, const std::string& text);
    int ListCount() const;
    std::string List(int i) const;
    int Tick(int i) const;  // 1 ticked, 0 not
    void SetTick(int i, int tick);
    bool ItemEnabled(int i) const;
    void SetItemEnabled(int i, bool e);
    int ItemHeight() const;  // twips
    std::function<void(int)> Click;

private:
    QListWidget* list_;
    bool quiet_ = false;
};

// A file list that is never shown: the names in a folder matching a pattern,
// in the order the folder listing gives them. Setting either re-reads.
class FileList : public QListWidget {
public:
    explicit FileList(QWidget* parent = nullptr);
    void SetPattern(const std::string& pattern);
    void SetPath(const std::string& folder);
    const std::string& Pattern() const { return pattern_; }
    const std::string& Path() const { return path_; }
    void Refresh();
    int ListCount() const { return count(); }
    std::string List(int i) const;

private:
    std::string pattern_ = "*.*", path_;
};

}  // namespace rt::qt
