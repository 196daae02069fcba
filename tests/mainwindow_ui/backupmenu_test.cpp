// The File menu's backup and restore items on the main window: the items reach
// their commands, and the progress bar steps aside for every question.
#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <memory>

#include "core/fileslots.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/backup.h"
#include "rt/printers.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Records, with every box, whether the progress bar was showing.
class WatchingUi : public rt::ScriptedUi {
public:
    int MsgBox(const std::string& text, int style, const std::string& title) override {
        barShown.push_back(main && main->Label0.Has(0) && main->Label0(0)->isVisible());
        return ScriptedUi::MsgBox(text, style, title);
    }
    Form10* main = nullptr;
    std::vector<bool> barShown;
};

// Counts how often a widget is shown.
class ShowCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++count;
        return false;
    }
    int count = 0;
};

class BackupMenu : public test::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        Start();
        watching.main = main.get();
        rt::SetUi(&watching);
    }
    void TearDown() override {
        rt::SetUi(nullptr);
        MainFormTest::TearDown();
    }

    WatchingUi watching;
};

TEST_F(BackupMenu, RunSheetItemsReachTheirCommands) {
    test::Spit(Path("DATA/RC-A-0RA.DAT"), "a run sheet\r\n");
    main->mnuFileBUR.Item(1)->trigger();
    ASSERT_FALSE(watching.shown.empty());
    EXPECT_TRUE(watching.shown[0].text.starts_with("BACKING UP Data to ")) << watching.shown[0].text;
    EXPECT_NE(watching.shown[0].text.find("New/Changed RunSheet Data File(s) to \r\n" + BACKUPDIR + "AllRSh/"),
              std::string::npos);
    EXPECT_EQ(BKKIND, 0);
    EXPECT_TRUE(test::IsFile(BACKUPDIR + "AllRSh/RC-A-0RA.DAT"));

    watching.Reset();
    watching.inputs = {""};
    main->mnuFileRER.Item(0)->trigger();
    ASSERT_FALSE(watching.shown.empty());
    EXPECT_NE(watching.shown[0].text.find("Active Event 'RC-A-0RA' Run Sheet Data file.\r\n"), std::string::npos);
    EXPECT_EQ(BKKIND, -1);
    EXPECT_EQ(watching.Last().text, "Number of Files Restored:\r\n\r\nR/Shts\t0   Cancelled");
}

TEST_F(BackupMenu, ProgressBarHidesForTheReplaceQuestion) {
    main->mnuFileBUP.Item(3)->trigger();  // the tables: four files, with the bar
    const std::string copy = BACKUPDIR + "VELNOU.TBL";
    test::Spit(FILENAMES(22), "user table changed\r\n");
    test::Spit(copy, "older\r\n");
    // A day older: the same stamp to the minute would pass the file over.
    const struct timespec t[2] = {{0, UTIME_OMIT}, {time(nullptr) - 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), t, 0), 0);
    ShowCounter shows;
    main->Label0(0)->installEventFilter(&shows);
    watching.Reset();
    watching.barShown.clear();
    watching.answers = {rt::vbYes, rt::vbYes};
    main->mnuFileBUP.Item(3)->trigger();
    ASSERT_EQ(watching.shown.size(), 2u);
    EXPECT_EQ(watching.shown[1].style, 51);
    EXPECT_EQ(watching.barShown, (std::vector<bool>{false, false}));
    EXPECT_EQ(shows.count, 2);  // before the files and again after the question
    EXPECT_EQ(test::Slurp(copy), "user table changed\r\n");
    EXPECT_FALSE(main->Label0(0)->isVisible());
    EXPECT_EQ(main->MousePointer(), 0);
    EXPECT_EQ(MENUCAPT, "Table Files");
}

}  // namespace
}  // namespace velnor
