/*
 * Lists a stored folder's matching files; setting the path or pattern changes no rows until
 * Refresh runs.
 */
#include "rt/qt/filelist.h"

#include "rt/error.h"
#include "rt/files.h"
#include "rt/qt/qtui.h"

namespace rt::qt {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (Click) Click();
    });
}

void FileList::Refresh() {
    clear();
    if (path_.empty()) return;
    // The rows are already gone here, so a missing folder leaves an empty list with its path still
    // set.
    if (!rt::DirExists(path_)) rt::Raise(76);
    for (const std::string& name : rt::ListFiles(path_, pattern_)) addItem(ToQ(name));
}

void FileList::Empty() {
    path_.clear();
    clear();
}

std::string FileList::List(int i) const { return item(i) ? FromQ(item(i)->text()) : std::string(); }

std::string FileList::FileName() const { return currentItem() ? FromQ(currentItem()->text()) : std::string(); }

}  // namespace rt::qt
