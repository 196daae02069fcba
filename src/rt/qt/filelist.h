#pragma once
// A file list: the files of one folder that match a pattern, found without
// regard to letter case, refreshed on demand.
#include <QListWidget>

#include <functional>
#include <string>

namespace rt::qt {

class FileList : public QListWidget {
public:
    explicit FileList(QWidget* parent = nullptr);
    void SetPath(const std::string& folder) { path_ = folder; }
    const std::string& Path() const { return path_; }
    void SetPattern(const std::string& pattern) { pattern_ = pattern; }
    const std::string& Pattern() const { return pattern_; }
    // Reads the folder again; an unreadable folder raises its run-time error.
    void Refresh();
    // Shows nothing until pointed at a folder again.
    void Empty();
    int ListCount() const { return count(); }
    std::string List(int i) const;
    std::string FileName() const;  // the selected file's name, blank when none
    std::function<void()> Click;

private:
    std::string path_, pattern_ = "*.*";
};

}  // namespace rt::qt
