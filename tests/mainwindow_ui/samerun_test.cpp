// A command run after some edits in one run of the program writes the files
// it writes after the program is closed and started again on the same files.
// Each case makes its edits, keeps the folder as the edits left it, runs the
// command, then puts the kept files back (or keeps those the command left),
// starts the program afresh on them and runs the command again: every file
// of the program folder must come out byte for byte the same.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "keyboard.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "options/OptionsForm.h"
#include "options/gpxfile.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/files.h"
#include "rt/qt/windowframe.h"
#include "state/core.h"
#include "state/course.h"
#include "state/options.h"
#include "testsupport.h"

namespace velnor {
namespace {

namespace fs = std::filesystem;
using test::Slurp;

// Every file of a folder by its name within the folder.
using Files = std::map<std::string, std::string>;

class SameAsRestart : public test::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        FORMTBL(7) = &options;
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        if (options.Loaded()) options.Unload();
        MainFormTest::TearDown();
    }
    Files FolderFiles() const {
        Files out;
        for (const auto& e : fs::recursive_directory_iterator(progdir))
            if (e.is_regular_file()) out[fs::relative(e.path(), progdir).string()] = Slurp(e.path().string());
        return out;
    }
    // The program ends; the folder gets back the files it held then; the
    // program starts again on them.
    void RestartOn(const Files& files) {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto& [name, bytes] : FolderFiles())
            if (!files.count(name)) fs::remove(progdir + name);
        for (const auto& [name, bytes] : files) test::Spit(progdir + name, bytes);
        RESETALLSTATE();
        SETPROGDIRS(progdir);
        for (int i = 1; i <= 8; ++i) FORMTBL(i) = &forms[i];
        FORMTBL(7) = &options;
        Start();
    }
    // Runs `command` on the folder as it is, and again after a restart on the
    // same files (or, `onLeft`, on the files the command left: run again it
    // must write what it wrote): each file must be the same both times.
    static constexpr bool kOnWhatItLeft = true;
    void ExpectSameAfterRestart(const std::function<void()>& command, bool onLeft = false) {
        const Files edited = FolderFiles();
        ui.Reset();
        command();
        const Files session = FolderFiles();
        RestartOn(onLeft ? session : edited);
        ui.Reset();
        command();
        const Files restarted = FolderFiles();
        std::set<std::string> names;
        for (const auto& f : session) names.insert(f.first);
        for (const auto& f : restarted) names.insert(f.first);
        for (const std::string& name : names) {
            const auto a = session.find(name), b = restarted.find(name);
            ASSERT_TRUE(a != session.end() && b != restarted.end()) << name << " written in one run only";
            EXPECT_EQ(a->second, b->second) << name;
        }
    }
    // ACTIVE EVENT > special settings: both decimal places one up (the Down
    // key on each list), then Apply.
    void RaiseDecimals() {
        rt::qt::SetModalHook([this](rt::qt::FormBase& f) {
            if (&f != &options) return;
            for (int i = 1; i <= 2; ++i) {
                options.Combo2(i)->setFocus();
                test::Key(options.Combo2(i), Qt::Key_Down);
            }
            QTest::mouseClick(options.Command1(0), Qt::LeftButton);
        });
        const int lat = FMTSET(1, 2), dist = FMTSET(2, 2);
        main->mnuEVENTOpt.Item(6)->trigger();
        rt::qt::SetModalHook(nullptr);
        ASSERT_FALSE(options.Loaded());
        ASSERT_EQ(FMTSET(1, 2), lat + 1);
        ASSERT_EQ(FMTSET(2, 2), dist + 1);
        ASSERT_EQ(DISTDEC, dist + 1);
    }
    // RUN SHEET > Re-Build, answered Yes.
    void RebuildRunSheet() {
        ui.answers = {rt::vbYes};
        main->mnuRunShOpt.Item(0)->trigger();
        for (const auto& m : ui.shown) EXPECT_EQ(m.text.find("ERROR"), std::string::npos) << m.text;
    }
    // The event 15/09/24 (pre-start data, two stages) active, its course not built yet.
    void LayPreStartEvent() {
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
        test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
    }

    Form7 options;
};

// The abeam range and gaps are whole units of the distance decimals: raised
// decimals left them at the old units, a tenth of the distance, and the
// rebuilt run sheet lost its abeams.
TEST_F(SameAsRestart, RunSheetRebuildAfterTheDecimalsWentUp) {
    Start();
    ASSERT_EQ(ROLEIDX, 0);
    const int32_t range = ABMRANGE;
    RaiseDecimals();
    EXPECT_EQ(ABMRANGE, range * 10);
    ExpectSameAfterRestart([this] { RebuildRunSheet(); });
    EXPECT_NE(Slurp(FILENAMES(7)).find("Abeam"), std::string::npos) << Slurp(FILENAMES(7));
}

// The GPX route with pre-start points: built after the decimals went up, it
// read the course still written at the old ones, then built the course anew
// from the instructions it derived, so the same command run again (after a
// restart on the files it left) wrote other positions. The course follows
// the decimals as they change now. An event of one stage and one of two.
TEST_F(SameAsRestart, GpxRouteWithPreStartsAfterTheDecimalsWentUp) {
    for (const bool twoStages : {false, true}) {
        SCOPED_TRACE(twoStages ? "two stages" : "one stage");
        TearDown();
        SetUp();
        if (twoStages) LayPreStartEvent();
        Start();
        // The first start built the run sheet, whose input mode the next
        // course build takes: the session starts on the built files instead.
        RestartOn(FolderFiles());
        const std::string course = Slurp(FILENAMES(6));
        RaiseDecimals();
        EXPECT_NE(Slurp(FILENAMES(6)), course);
        ExpectSameAfterRestart(
            [this] {
                // Route, no times; pre-start legs in every stage, their
                // headings those of the course's first legs.
                PATHOPTS(6, 1) = "Spring`P`R`10~2`0.25`~000";
                DBXRESULT = progdir + "out/";
                if (!rt::DirExists(DBXRESULT)) rt::MkDir(DBXRESULT);
                BLDGPXFILE();
                EXPECT_EQ(ERRFLAG, 0) << ui.Last().text;
            },
            kOnWhatItLeft);
        const std::string derived = Slurp(Path(twoStages ? "DATA/2409x5.DAT" : "DATA/RC-Ax0.DAT"));
        EXPECT_EQ(test::Lines(derived).size(), twoStages ? 17u : 15u) << derived;
    }
}

// The event's files backed up, the first leg of the event edited and its
// course built, then the backup restored: the run-sheet rebuild took the
// approach heading from the edited course still in memory and wrote it into
// the restored instructions. File > BACK UP and RESTORE: Active Event, and
// All of the Above.
TEST_F(SameAsRestart, RunSheetRebuildAfterTheEventWasRestored) {
    for (const int item : {1, 4}) {
        SCOPED_TRACE(item == 1 ? "Active Event" : "All of the Above");
        TearDown();
        SetUp();
        LayPreStartEvent();
        // No approach headings of its own: the course's first legs give them.
        test::ReplaceInFile(Path("DATA/240915.DAT"), "`0.25 0.2`90 210\r\n", "`0.25 0.2`\r\n");
        Start();
        ASSERT_EQ(EVCODE, "240915");
        ASSERT_TRUE(rt::Exist(FILENAMES(7)));
        main->mnuFileBUP.Item(item)->trigger();
        int copied = 0;
        for (const auto& e : fs::recursive_directory_iterator(BACKUPDIR)) {
            if (!e.is_regular_file()) continue;
            // Older than the edits below, so that the restore finds them changed.
            const struct timespec t[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 86400, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, e.path().c_str(), t, 0), 0);
            ++copied;
        }
        // The event's four files; with the run sheet again, the master files and the tables.
        ASSERT_EQ(copied, item == 1 ? 4 : 13);
        const std::string instructions = Slurp(FILENAMES(5)), course = Slurp(FILENAMES(6));

        // Edited: the first leg of the event 070T1.7, the approach headings
        // left to the course's legs again.
        std::string edited = test::Slurp(test::Fixture("events/240915.DAT"));
        edited.replace(edited.find("`0.25 0.2`90 210\r\n"), 18, "`0.25 0.2`\r\n");
        edited.replace(edited.find("  4,090T0.900,,,"), 16, "  4,070T1.700,,,");
        test::Spit(FILENAMES(5), edited);
        ui.Reset();
        main->mnuEVENTOpt.Item(2)->trigger();
        ASSERT_EQ(CRSFAILED, 0) << ui.Last().text;
        ASSERT_NE(Slurp(FILENAMES(6)), course);

        ui.Reset();
        main->mnuFileRES.Item(item)->trigger();
        ASSERT_EQ(Slurp(FILENAMES(5)), instructions) << ui.Last().text;
        ASSERT_EQ(Slurp(FILENAMES(6)), course);
        for (const auto& m : ui.shown) EXPECT_EQ(m.text.find("ERROR"), std::string::npos) << m.text;

        ExpectSameAfterRestart([this] { RebuildRunSheet(); });
    }
}

}  // namespace
}  // namespace velnor
