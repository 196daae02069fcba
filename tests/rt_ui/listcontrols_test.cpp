/*
 * Exercises three list controls through their public calls and through mouse and focus events sent
 * to the widgets inside them. Counters and a vector captured by the callbacks show how often each
 * one fired, and the file list is pointed at a temporary folder and read back by index.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <fstream>

#include "rt/qt/listcontrols.h"

namespace rt::qt {
namespace {

// Sends the events to the viewport because visualItemRect gives viewport coordinates and an item
// view takes its mouse input there. The release reports no button as still held, as a real one
// does after a single-button click.
void ClickItem(QListWidget* l, int row) {
    const QPoint at = l->visualItemRect(l->item(row)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent ev(t, at, l->viewport()->mapToGlobal(at), Qt::LeftButton,
                       t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &ev);
    }
}

TEST(OptionList, ClickFromCodeAndFromTheMouseOncePerAction) {
    OptionList o;
    o.resize(300, 200);
    o.show();
    for (const char* t : {"one", "two", "three"}) o.AddItem(t);
    int clicks = 0, lost = 0;
    o.Click = [&] { ++clicks; };
    o.LostFocus = [&] { ++lost; };
    o.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    ClickItem(o.ListWidget(), 2);
    EXPECT_EQ(o.ListIndex(), 2);
    EXPECT_EQ(clicks, 2);
    // The item already current still clicks, as the user would expect.
    ClickItem(o.ListWidget(), 2);
    EXPECT_EQ(clicks, 3);
    // The event goes to the inner list, so LostFocus must be passed on from there by the control.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(o.ListWidget(), &out);
    EXPECT_EQ(lost, 1);
}

TEST(TickList, TicksFromCodeClickButEnablingIsQuiet) {
    TickList t;
    t.AddItem("a");
    t.AddItem("b");
    std::vector<int> clicked;
    t.Click = [&](int i) { clicked.push_back(i); };
    t.SetTick(1, 1);
    t.SetItemEnabled(0, false);
    // Only index 1 may be recorded; an entry for 0 would mean that disabling an item had fired
    // Click.
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_FALSE(t.ItemEnabled(0));
    EXPECT_TRUE(t.ItemEnabled(1));
    EXPECT_EQ(t.Tick(1), 1);
}

TEST(FileList, NamesOfAPatternInAFolder) {
    QTemporaryDir dir;
    for (const char* n : {"240915.DAT", "RC-A-0.DAT", "LONGER1.DAT", "240915.RSH"}) std::ofstream(dir.filePath(n).toStdString()) << "x";
    FileList f;
    // Each ? takes one character, so six must stand before ".DAT": "LONGER1.DAT" has seven and
    // "240915.RSH" fails on the extension.
    f.SetPattern("??????.DAT");
    f.SetPath(dir.path().toStdString());
    std::vector<std::string> names;
    for (int i = 0; i < f.ListCount(); ++i) names.push_back(f.List(i));
    // Sorting keeps the check independent of the order in which the control lists the names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"240915.DAT", "RC-A-0.DAT"}));
}

}  // namespace
}  // namespace rt::qt
