#pragma once
// The three lists of a folder picker: volumes, folders and files. Each raises
// its Change (or Click) when code sets it as well as when the user does, and
// setting it to a place that is not there raises the run-time error instead.
#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <string>

namespace rt::qt {

// The mounted volumes; Drive() is the chosen one's mount point, with "/" at the end.
class DriveList : public QComboBox {
public:
    explicit DriveList(QWidget* parent = nullptr);
    std::string Drive() const;
    // Chooses the volume that holds the path; raises 68 when it is not usable.
    void SetDrive(const std::string& path);
    std::function<void()> Change;

private:
    bool quiet_ = false;
};

// The levels of the current folder from the top, then its sub-folders, as the
// old folder list box shows them. Opening an entry (double-click) makes it the
// current folder.
class DirList : public QListWidget {
public:
    explicit DirList(QWidget* parent = nullptr);
    // The current folder, without "/" at the end ("/" for the top).
    std::string Path() const { return path_; }
    // Raises 76 when the folder is not there.
    void SetPath(const std::string& path);
    // Full path of entry i (-1 the current folder).
    std::string List(int i) const;
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int i) { setCurrentRow(i); }
    std::function<void()> Change, Click;

private:
    std::string path_;
    bool quiet_ = false;
};

// The files of a folder that may be run (the executable ones).
class ProgramList : public QListWidget {
public:
    explicit ProgramList(QWidget* parent = nullptr);
    std::string Path() const { return path_; }
    void SetPath(const std::string& path);
    std::string FileName() const;
    std::function<void()> Click, DblClick;

private:
    std::string path_;
    bool quiet_ = false;
};

}  // namespace rt::qt
