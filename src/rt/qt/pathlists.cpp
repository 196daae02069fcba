/*
 * Fills three lists for picking a volume, a folder and a program. The setters check the place
 * first and raise an error before touching the rows, then change rows with quiet_ set so that
 * signals fired along the way do not reach the callbacks. The folder list keeps full paths in
 * Qt::UserRole, since its visible text is only an indented name. No list refers to another, so
 * passing a choice on is left to the callbacks.
 */
#include "rt/qt/pathlists.h"

#include <QFileInfo>

#include "rt/error.h"
#include "rt/files.h"
#include "rt/qt/qtui.h"

namespace rt::qt {

namespace {

// A folder path without "/" at its end, the top kept as "/".
std::string bare(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The top already ends in a slash: "/" and "usr" give "/usr", not "//usr".
std::string join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    quiet_ = true;
    for (const std::string& d : rt::Drives()) addItem(ToQ(d));
    quiet_ = false;
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_ && Change) Change();
    });
}

std::string DriveList::Drive() const { return FromQ(currentText()); }

void DriveList::SetDrive(const std::string& path) {
    const std::string d = rt::DriveOf(path);
    if (!rt::GoodDrive(d)) rt::Raise(68);
    int i = findText(ToQ(d));
    if (i < 0) {
        quiet_ = true;
        addItem(ToQ(d));
        quiet_ = false;
        i = count() - 1;
    }
    // Runs with quiet_ off, so a change of index raises Change; choosing the current volume again
    // raises nothing.
    setCurrentIndex(i);
}

DirList::DirList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!quiet_ && Click) Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        // The path is copied out before the call, because SetPath clears the list and deletes this
        // item.
        SetPath(FromQ(it->data(Qt::UserRole).toString()));
    });
}

void DirList::SetPath(const std::string& path) {
    if (path.empty() || !rt::DirExists(path)) rt::Raise(76);
    const std::string p = bare(rt::ResolvePath(path));
    quiet_ = true;
    clear();
    // The levels from the top down to the current folder, each one step further in.
    int depth = 0;
    std::string level = "/";
    auto add = [this](const std::string& full, const std::string& name, int indent) {
        auto* it = new QListWidgetItem(ToQ(std::string(static_cast<size_t>(indent) * 2, ' ') + name), this);
        it->setData(Qt::UserRole, ToQ(full));
    };
    add("/", "/", depth);
    // For "/usr/lib" the loop adds "usr" at indent 1 and "lib" at indent 2 below the top, so row 2
    // becomes current and its sub-folders follow at indent 3. For "/" the loop is skipped.
    size_t start = 1;
    while (start < p.size()) {
        const size_t slash = p.find('/', start);
        const std::string name = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        level = join(level, name);
        add(level, name, ++depth);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const int current = count() - 1;
    for (const std::string& sub : rt::ListDirs(p)) add(join(p, sub), sub, depth + 1);
    setCurrentRow(current);
    quiet_ = false;
    // path_ is updated before Change runs, so the handler reads the new folder; setting the same
    // folder again rebuilds the rows without Change.
    const bool changed = p != path_;
    path_ = p;
    if (changed && Change) Change();
}

std::string DirList::List(int i) const {
    if (i < 0) return path_;
    const QListWidgetItem* it = item(i);
    return it ? FromQ(it->data(Qt::UserRole).toString()) : std::string();
}

ProgramList::ProgramList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        // A change to row -1 means no program is current, so it raises no Click.
        if (!quiet_ && Click && currentRow() >= 0) Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (DblClick) DblClick();
    });
}

void ProgramList::SetPath(const std::string& path) {
    if (path.empty() || !rt::DirExists(path)) rt::Raise(76);
    path_ = bare(rt::ResolvePath(path));
    quiet_ = true;
    clear();
    for (const std::string& name : rt::ListFiles(path_, "*"))
        if (QFileInfo(ToQ(join(path_, name))).isExecutable()) addItem(ToQ(name));
    quiet_ = false;
}

std::string ProgramList::FileName() const { return currentItem() ? FromQ(currentItem()->text()) : std::string(); }

}  // namespace rt::qt
