// The main window on the fixture program folder, driven through its handlers,
// its key preview and the scripted message box.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/instructions.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/progbar.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/runsheet.h"
#include "screens.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

// The test sees which backups were asked for.
class TestMain : public Form10 {
public:
    using Form10::Form10;
    // Notes the index before handing on to Form10, so a request is recorded even if the base
    // handler returns early or asks a question first. The class adds no behaviour of its own, so
    // the window under test still takes its normal path.
    void mnuFileBUP_Click(int Index) override {
        backups.push_back(Index);
        Form10::mnuFileBUP_Click(Index);
    }
    // Indexes in the order they were asked for. Each Start makes a new TestMain, so the list
    // begins empty with every window. The tests below expect -1 after a confirmed Esc with changed
    // run sheets and 4 from Enter on the default button.
    std::vector<int> backups;
};

std::string text(QLabel* l) { return rt::qt::FromQ(l->text()); }
std::string text(QPushButton* b) { return rt::qt::FromQ(b->text()); }

// A key sent by code: Qt offers the shortcut override first, as for a typed key.
void SendKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods, const QString& chars) {
    // The press may run a handler that destroys the widget. QPointer turns null when that happens,
    // so the loop stops instead of sending the release to a dangling pointer.
    QPointer<QWidget> target = w;
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (!target) return;
        QKeyEvent ev(t, key, mods, chars);
        QApplication::sendEvent(target, &ev);
    }
}
// Takes a capital letter from A to Z, since both the key and the control character are worked out
// from its distance to 'A'. For 'C' the distance is 2, which gives Qt::Key_C and character 3; 'J'
// gives character 10 and 'R' character 18.
void CtrlKey(QWidget* w, char letter) {
    SendKey(w, static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::ControlModifier,
            QString(QChar(letter - 'A' + 1)));
}

// Each test sets its files, printers and scripted answers first and then calls Start, because the
// start-up reads them. Tests with several cases call TearDown and SetUp themselves to get a fresh
// folder and window. SetUp does not rebuild `forms`, so what the recording forms noted can outlast
// such a restart and is best counted relative to an earlier size.
class MainWindow : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        LayFixtureFolder();
        // The marker tests expect this folder, in capitals, at the head of their messages
        // ("/HOME/Q/Velnor ..."). Changing it here means changing those texts too.
        rt::SetCurDirForTest("/home/q");
        rt::scriptedPrinters().Reset();
        // The default is deliberately the second name, so a choice of 1 in the printer test proves
        // that the default was looked up and not just the first printer taken.
        rt::scriptedPrinters().names = {"Office laser", "Print to PDF"};
        rt::scriptedPrinters().defaultName = "Print to PDF";
        rt::qt::ResetProgramEnd();
        ends = 0;
        // The end of the program is counted instead of carried out, so the test process lives on
        // and can check how often it was asked for. The lambda holds `this`, so TearDown has to
        // remove it before the fixture goes.
        rt::qt::SetProgramEndSeam([this] { ++ends; });
        // The array has nine entries so that an index is the same as the form number. Slot 0 of
        // the table is left for the real window, which Start puts there.
        for (int i = 1; i <= 8; ++i) FORMTBL(i) = &forms[i];
        // Has the value of EDMODE noted each time form 3 is shown. Tests read it back with At(show
        // index, "EDMODE"), which tells them in which mode the editor was opened even if the
        // variable changes afterwards.
        forms[3].Watch("EDMODE", EDMODE);
    }
    // The window goes first, while the form table and the end counter it may still use are in
    // place. Only then are the table entries cleared and the seam removed. The base class comes
    // last because it was set up first.
    void TearDown() override {
        main.reset();
        // Objects released with deleteLater are normally destroyed by the event loop, and no loop
        // runs between tests. Delivering the deferred deletions here keeps them from reaching into
        // the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i <= 8; ++i) FORMTBL(i) = nullptr;
        rt::qt::SetProgramEndSeam(nullptr);
        rt::qt::ResetProgramEnd();
        rt::SetCurDirForTest("");
        ProgramFolderTest::TearDown();
    }
    // Loads and shows the window: the start-up and the first activation.
    TestMain& Start() {
        // The window enters the form table before Load, so start-up code that looks up form 0
        // finds it. Load may end the program, in which case the window is still returned but
        // Loaded() is false; tests of refused starts rely on that.
        main = std::make_unique<TestMain>(progdir);
        FORMTBL(0) = main.get();
        main->Load();
        main->Show();
        return *main;
    }
    TestMain& Started() { return main ? *main : Start(); }
    std::vector<std::string> Shown() const { return ui.Texts(); }

    std::unique_ptr<TestMain> main;
    test::RecordingForm forms[9];
    // Set back to 0 by SetUp, so after a restart within one test the expected count begins again
    // from nothing.
    int ends = 0;
};

// ---------------------------------------------------------------- first activation

TEST_F(MainWindow, FirstActivationBuildsOnlyWhatIsMissing) {
    // `courseBuilt` tells whether the start must write both the course and its run sheet. The two
    // go together: where the course is already there, or the header cannot be read, neither may
    // appear.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool courseBuilt;
    };
    const std::vector<Case> cases = {
        {"instructions only", [] {}, true},
        {"course present", [this] { CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT"); }, false},
        {"unreadable header",
         [this] { Spit(Path("DATA/RC-A-0.DAT"), CrLf({"Y N,3,0.8894,1 1 27S-153E 35/2.0,0 3 3 N N,,,,,,"})); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, and an earlier case has left its files and its
        // window. Tearing down first gives each case an untouched folder, and `prepare` then
        // changes it before the start-up looks at it.
        TearDown();
        SetUp();
        c.prepare();
        // Read before Start, so the cases that must not build can compare the course byte for byte
        // with what was there. In the unreadable-header case no course was laid, so equality there
        // means that none was written.
        const std::string courseBefore = Slurp(Path("DATA/RC-A-0C.DAT"));
        Start();
        EXPECT_EQ(FORMLOAD, 0);
        EXPECT_EQ(ONCEFLAGS(0), 0);
        if (c.courseBuilt) {
            EXPECT_EQ(Slurp(Path("DATA/RC-A-0C.DAT")), Slurp(test::Fixture("expected/RC-A-0C.DAT")));
            EXPECT_TRUE(test::IsFile(Path("DATA/RC-A-0RA.DAT")));
        } else {
            EXPECT_EQ(Slurp(Path("DATA/RC-A-0C.DAT")), courseBefore);
            EXPECT_FALSE(test::IsFile(Path("DATA/RC-A-0RA.DAT")));
        }
        // The status lines stand before any refresh.
        EXPECT_EQ(text(main->Label4(1)).rfind("Abeam Range =", 0), 0u);
    }
}

TEST_F(MainWindow, EmptyFolderStartsIntoTheWindowAndClosesCleanly) {
    // SetUp has already laid the fixture files, so they are removed again here. The folder itself
    // is made anew because the window is started on it; the DATA folder below it is expected to
    // come from the start-up.
    std::filesystem::remove_all(progdir);
    std::filesystem::create_directory(progdir);
    Start();
    ASSERT_TRUE(main->Loaded());
    EXPECT_TRUE(main->Widget()->isVisible());
    EXPECT_EQ(FORMLOAD, 0);
    EXPECT_TRUE(test::IsDir(Path("DATA")));
    EXPECT_FALSE(main->Command1(6)->isEnabled());  // no course
    // rfind with position 0 can match only at the very beginning, so a result of 0 means "starts
    // with". The same form is used throughout these tests wherever the rest of a text depends on
    // data.
    EXPECT_EQ(text(main->Label4(0)).rfind("L/L Origin (deg):", 0), 0u);
    main->Run("mnuFileOpt_Click", [&] { main->mnuFileOpt_Click(7); });
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(test::IsFile(Path("VEOPENED")));
}

TEST_F(MainWindow, RevisedEventDroppedInIsOfferedFirst) {
    // The dropped-in file carries the name of another event, RC-B-1, next to the fixture's RC-A-0.
    // The answer No is scripted before Start because the question comes up during the start-up
    // itself.
    CopyFixture("events/RC-A-0.DAT", "DATA/RC-B-1.DAT");
    ui.answers = {rt::vbNo};
    Start();
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().front().rfind("The Committee has revised some previously supplied", 0), 0u);
    // The box closing raised no second activation: the offer came once.
    int offers = 0;
    // The comparison binds tighter than +=, so each text that starts with the offer adds 1 and the
    // others add 0.
    for (auto& t : Shown()) offers += t.rfind("The Committee has revised", 0) == 0;
    EXPECT_EQ(offers, 1);
}

TEST_F(MainWindow, FullRoleFirstBuildLeavesThePasteFileOnly) {
    // The settings must be in place before Start, which reads them. The -1 in the third line is
    // what comes back as ROLEIDX, so this first build already runs in the full role.
    Spit(Path("VELNO.PTH"), CrLf({"", "0 ", " 0 -1 0 0 0 0 0 "}));
    Start();
    EXPECT_EQ(ROLEIDX, -1);
    EXPECT_TRUE(test::IsFile(Path("DATA/RC-A-0RA.DAT")));
    // The check-point distances of the build, handed on to the paste file.
    EXPECT_EQ(test::Lines(Slurp(Path("VECPTS.TXT"))).front(), "RC-A-0 - Redcliffe Committee Course");
    // The temporary file must be gone once its content has reached VECPTS.TXT; a leftover would
    // mean that the hand-over was not finished.
    EXPECT_FALSE(test::IsFile(Path("VECPTS.TMP")));
}

TEST_F(MainWindow, CompetitorRebuildWritesTheTurningPointRunSheetAndNoPasteFile) {
    // With the course already there the start builds nothing, so the run sheet checked below can
    // come only from the BUILDCR call.
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    Start();
    // A role set by hand takes these steps in this order: the index, then SETROLEFLAGS so that the
    // flags agree with it, then RSHCHK for the run sheet in use. BUILDCR is called last; role 2
    // then writes RC-A-0RS.DAT, where the full role wrote RC-A-0RA.DAT.
    ROLEIDX = 2;
    SETROLEFLAGS();
    main->RSHCHK();
    main->BUILDCR(0);
    EXPECT_EQ(PRSTPARM(-1), " 1 0");
    EXPECT_TRUE(test::IsFile(Path("DATA/RC-A-0RS.DAT")));
    EXPECT_FALSE(test::IsFile(Path("VECPTS.TXT")));
    EXPECT_FALSE(test::IsFile(Path("VECPTS.TMP")));
    EXPECT_EQ(ERRFLAG, 0);
}

TEST_F(MainWindow, RebuildHandsThePasteFileOnOrReportsWhyNot) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    Start();
    // The three results belong together. With check points on, the temporary file becomes the
    // paste file and disappears; with them off, it disappears without a paste file; when the copy
    // fails, it is kept, the error is shown and ERRFLAG stays -1.
    struct Case {
        const char* name;
        int role;  // check-point processing follows the role (on in the full role)
        bool blocked;  // the paste file cannot be written
        bool pasted, kept, reported;
    };
    const std::vector<Case> cases = {
        {"check points on", -1, false, true, false, false},
        {"check points off", 0, false, false, false, false},
        {"copy fails", -1, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all takes away a file or a directory, so it clears whatever the case before left
        // under this name.
        std::filesystem::remove_all(Path("VECPTS.TXT"));
        // A directory under the paste file's name cannot be opened for writing, which forces the
        // copy to fail whatever rights the test runs with. IsFile is expected to be false for it,
        // so `pasted` stays false in that case.
        if (c.blocked) std::filesystem::create_directory(Path("VECPTS.TXT"));
        Spit(Path("VECPTS.TMP"), "CP\r\n");
        ui.shown.clear();
        ROLEIDX = c.role;
        SETROLEFLAGS();
        main->BUILDCR(0);
        EXPECT_EQ(test::IsFile(Path("VECPTS.TXT")), c.pasted);
        EXPECT_EQ(test::IsFile(Path("VECPTS.TMP")), c.kept);
        bool reported = false;
        // Other boxes may be shown during a rebuild, so each text is looked at, and one that
        // starts with the error for file 48 is enough.
        for (auto& t : ui.Texts()) reported |= t.rfind("ERROR - " + FILENAMES(48), 0) == 0;
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(ERRFLAG, c.reported ? -1 : 0);
        // The failed case leaves ERRFLAG at -1. It is cleared by hand so that it cannot colour a
        // case added after it.
        ERRFLAG = 0;
    }
    std::filesystem::remove_all(Path("VECPTS.TXT"));
}

// ---------------------------------------------------------------- marker

TEST_F(MainWindow, MarkerIsWrittenHeldAndDeleted) {
    // The marker has to match this text to the second, so the test clock must stand still at this
    // time. A marker that reads differently was not written by the copy under test.
    const std::string stamp = "06-15-2024 09:00:00\r\n";

    // No marker: written, no question.
    Start();
    EXPECT_EQ(Slurp(Path("VEOPENED")), stamp);
    EXPECT_TRUE(Shown().empty());
    // Exit deletes it.
    main->Run("mnuFileOpt_Click", [&] { main->mnuFileOpt_Click(7); });
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(test::IsFile(Path("VEOPENED")));

    // A marker a crashed copy left (no copy holds it): taken over without a question.
    TearDown();
    SetUp();
    Spit(Path("VEOPENED"), "old\r\n");
    Start();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Slurp(Path("VEOPENED")), stamp);
    EXPECT_EQ(ends, 0);

    // A marker another copy holds: this one says so and ends before the start-up
    // writes anything or the window shows; the marker stays the other's.
    TearDown();
    SetUp();
    Spit(Path("VEOPENED"), "other copy\r\n");
    // A flock lock belongs to the opened file and not to the process. This second descriptor
    // therefore conflicts with the window's own attempt, and one test process can play both
    // copies. The lock must be held before Start and is given up by the close after it.
    const int held = ::open(Path("VEOPENED").c_str(), O_RDWR);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    Start();
    ::close(held);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(main->Loaded());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "/HOME/Q/Velnor is already RUNNING in this folder.\r\n\r\n"
              "Check if the program has been minimised to\r\n"
              "the TASK BAR at the BOTTOM of the screen\r\n"
              "and reinstate VELNOR from there.\r\n");
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ui.shown[0].title, "VELNOR");
    // The stamp would replace these bytes if the refused copy had written its marker before
    // testing the lock.
    EXPECT_EQ(Slurp(Path("VEOPENED")), "other copy\r\n");
}

// A marker that cannot be held (a link at its name, to a file or to nothing,
// or a second name of the event's instructions file) stops nobody by itself:
// the start asks, as where no locks are taken. Cancel ends it with the name
// as it was; OK runs with a marker of its own, and what the link or the
// second name named keeps its bytes, also after the exit.
TEST_F(MainWindow, MarkerThatCannotBeHeldAsks) {
    namespace fs = std::filesystem;
    // The order must match `names`, which is indexed by the enum value to label a failing case.
    enum Plant { LinkToFile, LinkToNothing, SecondName };
    const char* const names[] = {", a link to a file", ", a link to nothing", ", a second name of the instructions"};
    for (const bool ok : {false, true})
        for (const Plant plant : {LinkToFile, LinkToNothing, SecondName}) {
            SCOPED_TRACE(std::string(ok ? "OK" : "Cancel") + names[plant]);
            TearDown();
            SetUp();
            const std::string marker = Path("VEOPENED");
            // The bait is the file that writing through the marker's name would damage. The second
            // name uses the instructions file laid by SetUp; the links point to elsewhere.txt,
            // which is created for LinkToFile and left missing for LinkToNothing.
            const std::string bait = plant == SecondName ? Path("DATA/RC-A-0.DAT") : Path("elsewhere.txt");
            if (plant == LinkToFile) Spit(bait, "bait\r\n");
            const std::string before = plant == LinkToNothing ? "" : Slurp(bait);
            if (plant == SecondName)
                fs::create_hard_link(bait, marker);
            else
                fs::create_symlink(bait, marker);
            ui.answers = {ok ? rt::vbOK : rt::vbCancel};
            Start();
            ASSERT_FALSE(Shown().empty());
            EXPECT_EQ(Shown()[0].rfind("/HOME/Q/Velnor appears to be currently RUNNING ??\r\n", 0), 0u) << Shown()[0];
            EXPECT_EQ(ui.shown[0].style, 273);
            EXPECT_EQ(ends, ok ? 0 : 1);
            // For the link to nothing this also proves that no file came into being at the link's
            // target: opening the marker for writing through the link would have created
            // elsewhere.txt.
            EXPECT_EQ(fs::exists(bait), plant != LinkToNothing);
            if (plant != LinkToNothing) {
                EXPECT_EQ(Slurp(bait), before);
            }
            // After OK the marker must be a plain file, so the link itself has to be replaced and
            // not followed. After Cancel the link must still be there.
            EXPECT_EQ(fs::is_symlink(marker), !ok && plant != SecondName);
            if (plant == SecondName) {
                // The file starts with two names, the bait and the marker. OK puts a separate file
                // in the marker's place, which leaves one name; Cancel touches nothing, so the
                // count stays at 2.
                EXPECT_EQ(fs::hard_link_count(bait), ok ? 1u : 2u);
            }
            if (!ok) continue;
            EXPECT_EQ(Slurp(marker), "06-15-2024 09:00:00\r\n");
            main->Run("mnuFileOpt_Click", [&] { main->mnuFileOpt_Click(7); });
            EXPECT_EQ(ends, 1);
            // symlink_status looks at the name itself. A plain exists would follow a link and
            // answer false for one that points to nothing, so a link left behind would go unseen.
            EXPECT_FALSE(fs::exists(fs::symlink_status(marker)));
            if (plant != LinkToNothing) {
                EXPECT_EQ(Slurp(bait), before);
            }
        }
}

// Another copy asked at the same moment went on first while this one's
// question was open: the OK finds the marker held, says that the program is
// already running and ends, leaving the other copy's marker as it is.
TEST_F(MainWindow, OkAfterAnotherCopyWentOnSaysAlreadyRunning) {
    namespace fs = std::filesystem;
    const std::string marker = Path("VEOPENED");
    // A link at the marker's name makes the start ask its question, and that gives the other copy
    // a moment to step in.
    fs::create_symlink(Path("elsewhere.txt"), marker);
    int held = -1;
    // Runs `first` while the question is open, before the answer goes back to the start-up, so the
    // marker changes between the asking and the OK. The test on style 273 limits this to the
    // question; the later box with style 16 passes straight through.
    struct OtherCopyFirst : rt::ScriptedUi {
        std::function<void()> first;
        int MsgBox(const std::string& text, int style, const std::string& title) override {
            if (style == 273) first();
            return ScriptedUi::MsgBox(text, style, title);
        }
    } asked;
    asked.first = [&] {
        fs::remove(marker);
        Spit(marker, "other copy\r\n");
        held = ::open(marker.c_str(), O_RDWR);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    };
    asked.answers = {rt::vbOK};
    rt::SetUi(&asked);
    // Declared after `asked`, so it is destroyed before it, and the user interface no longer
    // points to a local object when that goes. As a destructor it also runs when an ASSERT leaves
    // the test early.
    struct Restore {
        ~Restore() { rt::SetUi(nullptr); }
    } restore;
    Start();
    ::close(held);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(main->Loaded());
    // Two boxes are expected, the question and then the refusal. A single one would mean that the
    // marker was not tested again after the OK.
    ASSERT_EQ(asked.shown.size(), 2u);
    EXPECT_EQ(asked.shown[1].text.rfind("/HOME/Q/Velnor is already RUNNING in this folder.\r\n", 0), 0u);
    EXPECT_EQ(asked.shown[1].style, 16);
    EXPECT_EQ(Slurp(marker), "other copy\r\n");
}

// ---------------------------------------------------------------- status panel and menus

TEST_F(MainWindow, StatusPanelByRole) {
    Start();
    main->CLEARFR();
    EXPECT_EQ(text(main->Label4(0)),
              "L/L Origin (deg):  27S~153E   Mag. Dev'n (E of N) =11.30(dec)   L/L Ratio = 0.889400   Metres/NM =1852.0");
    EXPECT_EQ(text(main->Label4(1)),
              "Abeam Range = 0.250 NM    Min W/Pnt Gap (for Abeams) =0.080 NM    Duplic'n Gap (at T/Pnts) =0.040 NM");
    EXPECT_EQ(text(main->Label4(2)),
              "Sift Way Points (Y/N) - Y     Transits:  Angle to Except (Deg) = 35   Near/Far Range{} (NM) =2.0");
    EXPECT_EQ(text(main->LabelMsg(0)), "RC-A-0 - Redcliffe Committee Course");
    EXPECT_EQ(text(main->LabelMsg(1)), "..pointing to the Standard R/Sht:- RC-A-0RA.dat (Ctrl+R flips)");
    EXPECT_EQ(text(main->LabelMsg(2)),
              "Vessel:  Wave Runner   10.00 K      Path\\CoreFileName: " + PROGDIR + "DATA/RC-A-0");

    // In role 2 the panel's three lines change their subject: the first names the printer chosen
    // from the fixture's default, the origin moves from the first line to the second, and the
    // deviation and ratio move to the third.
    ROLEIDX = 2;
    SETROLEFLAGS();
    main->CLEARFR();
    EXPECT_EQ(text(main->Label4(0)),
              "Printing of the Standard R/Sht is via the Windows Print Manager - Print to PDF");
    EXPECT_EQ(text(main->Label4(1)), "Active Event details:-  Lat/Long Origin (degrees):  27S~153E");
    EXPECT_EQ(text(main->Label4(2)),
              "Mag. Deviation (E of N) =11.30(decimal)    Ratio Long/Lat = 0.889400    Metres/NM =1852.0");
    ROLEIDX = 1;
    SETROLEFLAGS();
    main->CLEARFR();
    EXPECT_EQ(text(main->Label4(2)), "Press Ctrl+C to change the view role.");
}

// The abeam range and the gaps are held in units of the event's distance
// decimals; the panel shows them in NM whatever the decimals.
TEST_F(MainWindow, StatusPanelShowsTheAbeamFiguresInNmAtEveryDistanceDecimals) {
    for (const char* decimals : {"3", "6"}) {
        SCOPED_TRACE(decimals);
        TearDown();
        SetUp();
        std::string header = Slurp(Path("DATA/RC-A-0.DAT"));
        const size_t at = header.find(",0 3 3 ");
        ASSERT_NE(at, std::string::npos);
        // The seven characters ",0 3 3 " are replaced by the same text with the last figure
        // exchanged, so "6" gives ",0 3 6 ". A range of 0.250 NM is then held as 250000 units
        // instead of 250, and the panel must still read 0.250.
        header.replace(at, 7, std::string(",0 3 ") + decimals + " ");
        Spit(Path("DATA/RC-A-0.DAT"), header);
        Start();
        ASSERT_EQ(DISTDEC, std::atoi(decimals));
        main->CLEARFR();
        EXPECT_EQ(text(main->Label4(1)),
                  "Abeam Range = 0.250 NM    Min W/Pnt Gap (for Abeams) =0.080 NM    Duplic'n Gap (at T/Pnts) =0.040 NM");
    }
}

TEST_F(MainWindow, PrinterMenuStartsOnTheSystemDefault) {
    Start();
    EXPECT_EQ(PRNSEL(0), 1);
    EXPECT_EQ(PRNNAME, "Print to PDF");
    EXPECT_EQ(main->mnuFilePri.Caption(0), "   Office laser");
    EXPECT_EQ(main->mnuFilePri.Caption(1), ">Print to PDF<(DEFAULT)");
    EXPECT_TRUE(main->mnuFilePri.Checked(1));
    EXPECT_FALSE(main->mnuFilePri.Checked(0));
    EXPECT_TRUE(main->mnuFilePDi.Checked(0));
    // Without printers the one empty item stays and the choice is 0.
    TearDown();
    SetUp();
    // SetUp has just named two printers again, so they have to be cleared after it and before
    // Start fills the menu.
    rt::scriptedPrinters().names.clear();
    rt::scriptedPrinters().defaultName.clear();
    Start();
    EXPECT_EQ(PRNSEL(0), 0);
    EXPECT_EQ(main->mnuFilePri.Caption(0), "");
}

TEST_F(MainWindow, MenusAndButtonsByRole) {
    // Without a course, buttons 6 to 11 and the first run-sheet items are disabled, as the end of
    // this test shows. The file keeps that from hiding the differences between the roles.
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    Start();
    struct Case {
        int role;
        std::string b7, b8, b11, tip7, tip8, rs0, rs1;
        bool bold7, rs1Visible, rs4Visible, rs8Enabled, tb7Visible, ev3Visible;
    };
    const std::vector<Case> cases = {
        {0, "PlotCrse", "PlotRSh", "PrntOffT", "Plot the Course", "Plot the Run Sheet",
         "&Re-Build the Course Run Sheet from the Course", "&Plot the Run Sheet  [PlotRSh]    ", false, true, true,
         true, true, true},
        {1, "PlotCrse", "PlotCPts", "", "Plot the Course", "Plot the Check Points",
         "&Re-Build the Course Run Sheet from the Course", "&Plot the Check Points  [PlotCPts]", false, true, false,
         false, false, true},
        {2, "PlotBcns", "PlotCrse", "PrntOffT", "Plot the Beacons (Alternates showing numbers)", "Plot the Course",
         "&Re-Build the Course T/Pnt Run Sheet from the Course", "&Plot the Run Sheet  [PlotRSh]    ", true, false,
         true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        ROLEIDX = c.role;
        SETROLEFLAGS();
        main->CLEARFR();
        EXPECT_EQ(text(main->Command1(7)), c.b7);
        EXPECT_EQ(text(main->Command1(8)), c.b8);
        EXPECT_EQ(text(main->Command1(11)), c.b11);
        EXPECT_TRUE(main->Command1(11)->isEnabled());
        EXPECT_EQ(rt::qt::FromQ(main->Command1(7)->toolTip()), c.tip7);
        EXPECT_EQ(rt::qt::FromQ(main->Command1(8)->toolTip()), c.tip8);
        EXPECT_EQ(main->mnuRunShOpt.Caption(0), c.rs0);
        EXPECT_EQ(main->mnuRunShOpt.Caption(1), c.rs1);
        EXPECT_EQ(main->Command1(7)->font().bold(), c.bold7);
        EXPECT_EQ(main->Command1(9)->font().bold(), c.bold7);
        EXPECT_EQ(main->mnuRunShOpt.Visible(1), c.rs1Visible);
        EXPECT_EQ(main->mnuRunShOpt.Visible(4), c.rs4Visible);
        EXPECT_EQ(main->mnuRunShOpt.Enabled(8), c.rs8Enabled);
        EXPECT_EQ(main->mnuTABLEOpt.Visible(7), c.tb7Visible);
        EXPECT_EQ(main->mnuEVENTOpt.Visible(3), c.ev3Visible);
    }

    // A zero-byte course counts as missing.
    ROLEIDX = 0;
    SETROLEFLAGS();
    Spit(Path("DATA/RC-A-0C.DAT"), "");
    main->CLEARFR();
    // The comparison i <= 5 is the expected state: buttons 1 to 5 stay usable, and 6 to 11, which
    // need a course, are off.
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(main->Command1(i)->isEnabled(), i <= 5) << i;
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(main->mnuRunShOpt.Enabled(i)) << i;

    // The auxiliary run sheet: red file line, backup items naming it.
    main->mnuRunShSel_Click(1);
    EXPECT_EQ(text(main->LabelMsg(1)), "..pointing to the Aux. R/Sht:- RC-A-0AA.dat (Ctrl+R flips)");
    EXPECT_EQ(main->LabelMsg(1)->palette().color(QPalette::WindowText), QColor(255, 128, 128));
    EXPECT_EQ(main->mnuFileBUP.Caption(0), "Run Sheets (Aux. R/Shts)");
    EXPECT_EQ(main->mnuFileBUP.Caption(1), "Active &Event (Aux. R/Sht and Course)");
    EXPECT_TRUE(main->mnuRunShSel.Checked(1));
}

TEST_F(MainWindow, MenuCaptionsKeepTheirAccelerators) {
    Start();
    EXPECT_EQ(main->mnuFileOpt.Caption(1), "&BACK UP Data to Drive /  [Save/]");
    EXPECT_EQ(main->mnuFileOpt.Caption(2), "&RESTORE Data from Drive /");
    EXPECT_EQ(text(main->Command1(1)), "Save/");
    EXPECT_FALSE(main->mnuFileOpt.Has(5));
    // A missing item raises error 9 instead of giving back an empty one, so code that walks this
    // menu has to ask Has first.
    EXPECT_EQ(test::ErrorOf([&] { main->mnuFileOpt.Item(5); }), 9);
    EXPECT_EQ(main->mnuEVENTOpt.Caption(6), "Special Settings relating to the Active Event");
    EXPECT_EQ(main->mnuEVENTOpt.Caption(0), "Select (Active) &Event  [SelEvent]");
    EXPECT_EQ(main->mnuHelpOpt.Caption(6), "Current Version Upgrade Notes");
    EXPECT_EQ(Form10::SHCAP("E&xit VELNOR"), "Exit VELNOR");
    EXPECT_EQ(Form10::SHCAP("Velnor - VelnoS.tbl"), "Velnor - VelnoS.tbl");
    // The speed/RPM graph opens the vessel's trials in the editor.
    main->mnuVESSOPT_Click(2);
    EXPECT_EQ(MENUFAM, 2);
    EXPECT_EQ(MENUCAPT, "Vessel Speed Vs RPM Graph");
    ASSERT_FALSE(ui.started.empty());
    EXPECT_EQ(ui.started.front().args, std::vector<std::string>{FILENAMES(35)});
    // Opening a File submenu records its caption and refreshes, the menu staying open.
    ERRFLAG = -1;
    // The signal is raised directly, as Qt does just before a submenu drops down, so no menu has
    // to be opened. ERRFLAG was set to -1 beforehand; finding it at 0 shows that the refresh ran.
    emit main->mnuFileOpt.Submenu(3)->aboutToShow();
    EXPECT_EQ(MENUFAM, 1);
    EXPECT_EQ(MENUCAPT, "Select Curr/Hist/Arch Data Folder");
    EXPECT_EQ(ERRFLAG, 0);
}

// ---------------------------------------------------------------- keys

TEST_F(MainWindow, CtrlCCyclesTheRoles) {
    Start();
    QPushButton* b = main->Command1(4);
    // One full round from the starting role 0: 1, 2, -1 and back to 0. The full role and role 0
    // share the RA run sheet, so the file name alone cannot tell them apart and the index is
    // checked as well.
    const std::vector<std::pair<int, std::string>> steps = {
        {1, "RC-A-0RC.DAT"}, {2, "RC-A-0RS.DAT"}, {-1, "RC-A-0RA.DAT"}, {0, "RC-A-0RA.DAT"}};
    for (const auto& [role, file] : steps) {
        CtrlKey(b, 'C');
        EXPECT_EQ(ROLEIDX, role);
        EXPECT_EQ(FNFBASE(FILENAMES(7)) + ".DAT", file);
        // The settings file holds the role at once.
        const int saved = ROLEIDX;
        // The value in memory is spoiled before the settings are read back. The right role can
        // then come only from the file, which proves that the key press saved it.
        ROLEIDX = 99;
        READPTH();
        EXPECT_EQ(ROLEIDX, saved);
        if (role == -1) {
            EXPECT_NE(text(main->LabelMsg(2)).find("Sea Kestrel   12.50"), std::string::npos);
        }
        if (role == 1) {
            EXPECT_EQ(CPFLAG, -1);
        }
    }
}

TEST_F(MainWindow, CtrlJCtrlRAndF1) {
    Start();
    QPushButton* b = main->Command1(4);
    // The switch begins off, so the first press reports ON and the second Off. Pressing twice also
    // puts it back as it was.
    CtrlKey(b, 'J');
    CtrlKey(b, 'J');
    ASSERT_EQ(ui.shown.size(), 2u);
    const auto lines = test::Lines(ui.shown[0].text);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "on a 2 in 1 `Multiple Page' as set up in Windows");
    EXPECT_EQ(lines[9], "Jump Page is:- ON     (Ctrl+J to flip)");
    EXPECT_EQ(ui.shown[0].style, 48);
    EXPECT_EQ(test::Lines(ui.shown[1].text)[9], "Jump Page is:- Off     (Ctrl+J to flip)");

    CtrlKey(b, 'R');
    EXPECT_EQ(RSKIND, 1);
    EXPECT_EQ(FNFBASE(FILENAMES(7)), "RC-A-0AA");
    CtrlKey(b, 'R');
    EXPECT_EQ(RSKIND, 0);
    EXPECT_EQ(text(main->LabelMsg(1)), "..pointing to the Standard R/Sht:- RC-A-0RA.dat (Ctrl+R flips)");

    SendKey(b, Qt::Key_F1, Qt::NoModifier, QString());
    EXPECT_EQ(HELPTOPIC, "A");
    EXPECT_EQ(MENUCAPT, "USERS GUIDE");

    // Help item 6 without the notes file does nothing, not even a refresh.
    ERRFLAG = -1;
    // ERRFLAG was set to -1 as a tell-tale, since a refresh would clear it. That it is still -1
    // afterwards shows that the handler returned before doing anything.
    main->mnuHelpOpt_Click(6);
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_TRUE(forms[2].shows.empty());
}

TEST_F(MainWindow, EscAsksAndFileExitDoesNot) {
    Start();
    QPushButton* b = main->Command1(4);
    ui.answers = {rt::vbNo};
    SendKey(b, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Exit VELNOR");
    EXPECT_EQ(ui.shown[0].style, 36);
    EXPECT_TRUE(main->Loaded());
    EXPECT_EQ(EXITESC, 0);
    EXPECT_EQ(ends, 0);
    main->Run("mnuFileOpt_Click", [&] { main->mnuFileOpt_Click(7); });
    // Still the one box from the Esc key: leaving by the File menu added no question.
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(main->Loaded());
}

TEST_F(MainWindow, EscYesWithChangedRunSheetsOffersTheBackupThenEnds) {
    Start();
    CHGFLAGS(5) = -1;
    ui.answers = {rt::vbYes};
    // The Yes answers the exit question, and the -1 recorded in `backups` is the request made
    // because CHGFLAGS(5) was set. Closing happens within the key press, which is the case SendKey
    // guards its release against.
    SendKey(main->Command1(2), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_EQ(main->backups, std::vector<int>{-1});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(main->Loaded());
    EXPECT_FALSE(test::IsFile(Path("VEOPENED")));
}

// ---------------------------------------------------------------- command bar

TEST_F(MainWindow, CommandBarReachesTheMenuCommands) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    // Role 0 works with the RA run sheet and role 2 with the RS one, so both have to exist. A
    // dummy line is enough, as the windows that would read them are recording forms.
    Spit(Path("DATA/RC-A-0RA.DAT"), "x\r\n");
    Spit(Path("DATA/RC-A-0RS.DAT"), "x\r\n");
    Start();
    // A value of -1 in `form` or `edmode` means that this row checks no window or no editor mode.
    struct Case {
        int role, button, fam;
        std::string caption;
        int form, edmode;
    };
    const std::vector<Case> cases = {
        {0, 2, 2, "Season Editor  [Season]", 3, 1},
        {0, 3, 2, "Vessel Details Editor  [Vessel]", 3, 2},
        {0, 4, 3, "Select (Active) Event  [SelEvent]", 3, 3},
        {0, 5, 3, "Instructions Editor  [Instr'ns]", 3, 4},
        {0, 7, 3, "Plot Course  [Plot...]", 5, -1},
        {0, 8, 4, "Plot the Run Sheet  [PlotRSh]    ", 5, -1},
        {0, 9, 4, "Editor the Run Sheet  [EditRSh]", 3, 5},
        {2, 7, 3, "Plot Beacons  [Plot...]", 5, -1},
        {2, 8, 3, "Plot Course  [Plot...]", 5, -1},
        {2, 10, 4, "Print the Formatted Run Sheet and/or access the Timer  [PrRSh/Tmr]", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + "/" + std::to_string(c.button));
        ROLEIDX = c.role;
        SETROLEFLAGS();
        main->CLEARFR();
        // The recording forms collect their shows over all rows, so the count before the click is
        // also the index of the show it causes. The fifth row that opens form 3, for example,
        // finds its EDMODE at index 4.
        const size_t before = c.form > 0 ? forms[c.form].shows.size() : 0;
        main->Command1(c.button)->click();
        EXPECT_EQ(MENUFAM, c.fam);
        EXPECT_EQ(MENUCAPT, c.caption);
        EXPECT_EQ(main->FOCUSBTN, c.button);
        if (c.form > 0) {
            ASSERT_EQ(forms[c.form].shows.size(), before + 1);
        }
        if (c.edmode > 0) {
            EXPECT_EQ(forms[3].At(before, "EDMODE"), std::to_string(c.edmode));
        }
    }
}

TEST_F(MainWindow, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    Start();
    main->Command1(2)->setFocus();
    SendKey(main->Command1(2), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(MENUCAPT, "Season Editor  [Season]");
    EXPECT_EQ(forms[3].shows.size(), 1u);
    EXPECT_TRUE(main->backups.empty());
    // With the focus on something that is not a button, Enter goes to the default button, whose
    // backup request carries index 4. The exact list also shows that the first Enter, on button 2,
    // did not press the default one too.
    main->vsElastic1->setFocus();
    SendKey(main->vsElastic1, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(main->backups, std::vector<int>{4});
}

TEST_F(MainWindow, BackupDriveChoice) {
    Start();
    const std::string before = Slurp(Path("VELNO.PTH"));
    const std::string own = rt::DriveOf(PROGDIR);
    int ownItem = -1, otherItem = -1;
    // Which drives are offered depends on the machine. The loop finds the item for the program's
    // own drive, which must exist, and the last other one; otherItem stays -1 when there is none,
    // and the part on changing drives is then skipped.
    for (int i = 2; i <= 10; ++i) {
        if (!main->mnuFileDri.Visible(i)) continue;
        (main->mnuFileDri.Caption(i) == own ? ownItem : otherItem) = i;
    }
    ASSERT_GT(ownItem, 0);
    EXPECT_TRUE(main->mnuFileDri.Checked(ownItem));
    // The start's "VeDataBU/" is not the menu's folder name: the first choice writes it once.
    main->mnuFileDri_Click(ownItem);
    EXPECT_EQ(BACKUPDIR, PROGDIR + "vedatabu/");
    const std::string written = Slurp(Path("VELNO.PTH"));
    EXPECT_NE(written, before);
    EXPECT_EQ(test::Lines(written)[0], DATADIR + " , " + PROGDIR + "vedatabu/");
    // The drive already chosen changes nothing and writes no settings.
    Spit(Path("VELNO.PTH"), "sentinel\r\n");
    // The settings file was overwritten with a sentinel just before, so any write, even one with
    // identical settings, would show.
    main->mnuFileDri_Click(ownItem);
    EXPECT_EQ(Slurp(Path("VELNO.PTH")), "sentinel\r\n");
    EXPECT_EQ(BACKUPDIR, PROGDIR + "vedatabu/");
    if (otherItem > 0) {
        main->mnuFileDri_Click(otherItem);
        // On another drive the backup folder lies under "velnor/", while on the program's own
        // drive it lies directly in the program folder.
        EXPECT_EQ(BACKUPDIR, main->mnuFileDri.Caption(otherItem) + "velnor/vedatabu/");
        EXPECT_TRUE(main->mnuFileDri.Checked(otherItem));
        EXPECT_EQ(text(main->Command1(1)), "Save" + main->mnuFileDri.Caption(otherItem));
        main->mnuFileDri_Click(ownItem);
        EXPECT_EQ(BACKUPDIR, PROGDIR + "vedatabu/");
        EXPECT_EQ(text(main->Command1(1)), "Save" + own);
    }
}

TEST_F(MainWindow, RunSheetRebuildAsksThenOpensTheEditor) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    Start();
    // No: nothing built, no editor.
    ui.answers = {rt::vbNo};
    main->mnuRunShOpt_Click(0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 308);
    EXPECT_NE(ui.shown[0].text.find("This re-building replaces the existing Run Sheet. \r\n"), std::string::npos);
    EXPECT_NE(ui.shown[0].text.find("IMPORTANT:-"), std::string::npos);
    EXPECT_FALSE(test::IsFile(Path("DATA/RC-A-0RA.DAT")));
    EXPECT_TRUE(forms[3].shows.empty());
    // Yes: built with the menu context, then the editor on the run sheet.
    forms[3].Watch("BLDCTX0", BLDCTX(0));
    ui.answers = {rt::vbYes};
    main->mnuRunShOpt_Click(0);
    EXPECT_TRUE(test::IsFile(Path("DATA/RC-A-0RA.DAT")));
    ASSERT_EQ(forms[3].shows.size(), 1u);
    EXPECT_EQ(forms[3].At(0, "EDMODE"), "5");
    EXPECT_EQ(forms[3].At(0, "BLDCTX0"), "0");
    // The committee's question has no note on approach headings.
    ROLEIDX = 1;
    // The flags have to follow the role before the menu is used, since the wording of the question
    // depends on it. The box is then read with back(), because the earlier questions are still in
    // the list.
    SETROLEFLAGS();
    ui.answers = {rt::vbNo};
    main->mnuRunShOpt_Click(0);
    EXPECT_EQ(ui.shown.back().text.find("IMPORTANT:-"), std::string::npos);
}

TEST_F(MainWindow, DeactivationDisablesTheButtonsUntilTheRefresh) {
    Start();
    main->RaiseDeactivate();
    EXPECT_FALSE(main->Command1(1)->isEnabled());
    // The click on the panel stands for the refresh that brings the buttons back; deactivation by
    // itself leaves them off.
    main->vsElastic1_Click();
    EXPECT_TRUE(main->Command1(1)->isEnabled());
}

TEST_F(MainWindow, EventSelectionLeavingFormLoadSetRunsTheStartJobsAgain) {
    Start();
    ASSERT_TRUE(test::IsFile(Path("DATA/RC-A-0C.DAT")));
    // The editor in selection mode leaves FORMLOAD set; meanwhile the course went away.
    forms[3].script = [this] {
        // Runs while the editor is being shown, so the flag and the missing files are what the
        // main window finds when it becomes active again.
        FORMLOAD = -1;
        std::filesystem::remove(Path("DATA/RC-A-0C.DAT"));
        std::filesystem::remove(Path("DATA/RC-A-0RA.DAT"));
    };
    main->Command1(4)->click();
    // The activation as the editor closed rebuilt both before the command went on.
    EXPECT_EQ(FORMLOAD, 0);
    EXPECT_TRUE(test::IsFile(Path("DATA/RC-A-0C.DAT")));
    EXPECT_TRUE(test::IsFile(Path("DATA/RC-A-0RA.DAT")));
    // The number of the button is in place at the end, so the start jobs run in between did not
    // cut the command short.
    EXPECT_EQ(main->FOCUSBTN, 4);
}

TEST_F(MainWindow, SavedEventSelectionClearsTheOldEventsGpxItems) {
    Start();
    // Read as parts split at the backquote, the first text loses parts one and two, keeps "c~d"
    // and drops the "e" before the last tilde; blanks around the parts go too. With just two
    // parts, "y~z" shrinks to "~". The separators stay, so the places of the parts do not shift.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" a ` b ` c ~ d ` e ~ f", "``c~d`~f"},
        {"only", ""},
        {"x`y~z", "`~"},
    };
    forms[3].script = [] { EDSAVED = -1; };
    for (const auto& [before, after] : cases) {
        PATHOPTS(6, 1) = before;
        main->Command1(4)->click();
        EXPECT_EQ(PATHOPTS(6, 1), after) << before;
    }
    // Not saved: left alone.
    forms[3].script = nullptr;
    // The editor now leaves EDSAVED alone, so this also fails if the flag from the rounds above
    // were still taken as a save.
    PATHOPTS(6, 1) = "a`b";
    main->Command1(4)->click();
    EXPECT_EQ(PATHOPTS(6, 1), "a`b");
}

TEST_F(MainWindow, DataFolderChoiceNotesTheOldFoldersAndSelectsAnEvent) {
    Start();
    struct Case {
        int item;
        std::string kind;  // "" when no note
        int kindNumber;
    };
    // The folder kind is the item number plus one. Item 0 comes last so that it is a real change
    // back from an old folder, and that way back must show no note.
    for (const Case& c : std::vector<Case>{{1, "Historical", 2}, {2, "Archived", 3}, {0, "", 1}}) {
        SCOPED_TRACE(c.item);
        ui.shown.clear();
        const size_t before = forms[3].shows.size();
        main->mnuFileFOL_Click(c.item);
        EXPECT_EQ(FNDATAKIND(), c.kindNumber);
        if (c.kind.empty()) {
            EXPECT_TRUE(ui.shown.empty());
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(test::Lines(ui.shown[0].text)[2], "You have selected '" + c.kind + "' Data");
            EXPECT_EQ(ui.shown[0].style, 48);
        }
        EXPECT_TRUE(main->mnuFileFOL.Checked(c.item));
        EXPECT_FALSE(main->mnuFileFOL.Enabled(c.item));
        // The event selection follows.
        ASSERT_EQ(forms[3].shows.size(), before + 1);
        EXPECT_EQ(forms[3].At(before, "EDMODE"), "3");
    }
}

// ---------------------------------------------------------------- progress bar and window state

TEST_F(MainWindow, ProgressBarGrowsByItsSteps) {
    Start();
    rt::Form& f = *FORMTBL(0);
    struct Step {
        int mode;
        int32_t value;
        int width;
    };
    // Each run clears PROGST, so the steps of an earlier bar do not carry over, and sets the full
    // width that the expected widths are measured against.
    auto run = [&](int full, int32_t from, int32_t to, const std::vector<Step>& steps) {
        f.SetControlWidth("Label0", 0, full);
        PROGST.Erase();
        for (const auto& s : steps) {
            PROGBAR(s.mode, "Copying", from, to, s.value, -1);
            EXPECT_EQ(f.ControlWidth("Label0", 0), s.width) << "mode " << s.mode << " value " << s.value;
        }
    };
    // The width follows the full width times (value - from) / (to - from): value 2 gives 250 * 2 /
    // 25 = 20. Value 3 would give 30 but stays at 20, since the bar grows in steps, and the last
    // value must still reach the full 250.
    run(250, 0, 25,
        {{1, 0, 1}, {2, 0, 4}, {2, 1, 4}, {2, 2, 20}, {2, 3, 20}, {2, 25, 250}});
    EXPECT_EQ(PROGST(3), 2);
    EXPECT_TRUE(f.ControlVisible("Label0", 0));
    EXPECT_EQ(f.MousePointer(), 11);
    EXPECT_FLOAT_EQ(f.ControlFontSize("Label0", 0), 9.0f);
    PROGBAR(3, "", 0, 0, 0, -1);
    EXPECT_FALSE(f.ControlVisible("Label0", 0));
    EXPECT_FALSE(f.ControlVisible("Label0", 1));
    EXPECT_EQ(f.MousePointer(), 0);
    // A range that does not begin at 0: 200 * (2 - 1) / (8 - 1) is 28.57, rounded to 29.
    run(200, 1, 8, {{1, 1, 1}, {2, 2, 29}});
    // Not enabled: nothing at all.
    PROGBAR(2, "", 1, 8, 8, 0);
    // Value 8 of 8 would have filled the bar to 200, so an unchanged 29 shows that the call was
    // ignored.
    EXPECT_EQ(f.ControlWidth("Label0", 0), 29);
}

TEST_F(MainWindow, WindowStateIsSavedButNeverMinimised) {
    Start();
    main->SetWindowState(2);
    EXPECT_EQ(WINSTATE(0), 2);
    EXPECT_EQ(test::Lines(Slurp(Path("VELNO.PTH")))[1], " 2 ");
    main->SetWindowState(1);
    // The minimised state is noted in entry -1 alone. Entry 0, the one that goes to the settings
    // file, keeps the last state worth starting in.
    EXPECT_EQ(WINSTATE(-1), 1);
    EXPECT_EQ(WINSTATE(0), 2);
    EXPECT_EQ(test::Lines(Slurp(Path("VELNO.PTH")))[1], " 2 ");
}

// ---------------------------------------------------------------- screenshot

// Contrast ratio of two colours (1 to 21), as readability guides measure it.
double Contrast(const QColor& a, const QColor& b) {
    // Relative luminance: each channel is first turned from its sRGB value to linear light and
    // then weighted, green the most. White gives 1 and black 0, so their contrast is 1.05 / 0.05 =
    // 21.
    auto lum = [](const QColor& c) {
        auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Both run-sheet lines read on the panel: the auxiliary one stays red.
TEST_F(MainWindow, RunSheetLineReadsInBothModes) {
    Start();
    QLabel* l = main->LabelMsg(1);
    // The background is taken from the widget that holds the panel's labels, so a change of the
    // panel's colour is measured too and not hidden by a fixed value.
    const QColor panel = main->Label4(0)->parentWidget()->palette().color(QPalette::Window);
    for (int kind : {0, 1}) {
        RSKIND = kind;
        main->RSHCHK();
        const QColor c = l->palette().color(QPalette::WindowText);
        // 4.5 is the usual lower limit for text of normal size. The checks on the red share below
        // keep the auxiliary line from meeting it by simply turning white.
        EXPECT_GE(Contrast(c, panel), 4.5) << kind << " " << c.name().toStdString();
        if (kind == 1) {
            EXPECT_EQ(c.red(), 255);
            EXPECT_GT(c.red(), c.green() + 100);
        }
    }
}

// Every line of the panel is as tall as its letters, so no strip of them
// is cut off below, and the status lines stand whole between the two white
// lines that frame the status panel, inside the window, on either screen.
TEST_F(MainWindow, PanelLinesShowWholeWithinTheirFrames) {
    if (!test::AtScreenSizes()) return;
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    Start();
    QWidget* panel = static_cast<QMainWindow*>(main->Widget())->centralWidget();
    std::vector<QLabel*> lines = {main->Label1, main->Label2(1), main->Label2(0), main->Label3};
    for (int i = 0; i <= 2; ++i) lines.push_back(main->LabelMsg(i));
    for (int i = 0; i <= 2; ++i) lines.push_back(main->Label4(i));
    for (QLabel* l : lines) {
        SCOPED_TRACE(rt::qt::FromQ(l->text()));
        // "Ag" has both a tall letter and one that reaches below the line, so the size hint of
        // this unshown label gives the full height that the font needs.
        QLabel probe(QStringLiteral("Ag"));
        probe.setFont(l->font());
        EXPECT_GE(l->height(), probe.sizeHint().height());
        EXPECT_TRUE(panel->rect().contains(l->geometry()));
    }
    const int top = main->Line1(2)->geometry().bottom(), bottom = main->Line1(3)->geometry().top();
    for (int i = 0; i <= 2; ++i) {
        EXPECT_GT(main->Label4(i)->geometry().top(), top) << i;
        EXPECT_LT(main->Label4(i)->geometry().bottom(), bottom) << i;
    }
    // The last pixel row of the panel is height - 1, so at least one row must remain visible below
    // the lower frame line.
    EXPECT_LT(main->Line1(3)->geometry().bottom(), panel->height() - 1);
}

TEST_F(MainWindow, Screenshot) {
    if (!test::AtScreenSizes()) return;
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    Start();
    QWidget* w = main->Widget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "VELNOR - KTW Software");
    test::GrabWindow(w, "mainwindow");
    // The auxiliary run sheet's line.
    CtrlKey(main->Command1(4), 'R');
    // Stops the test if the key did not flip the run sheet, as the picture would otherwise show
    // the standard one under the auxiliary name.
    ASSERT_EQ(RSKIND, 1);
    test::GrabWindow(w, "mainwindow-aux");
    CtrlKey(main->Command1(4), 'R');
    // The menus as they drop down.
    const auto menus = static_cast<QMainWindow*>(w)->menuBar()->actions();
    for (int i = 0; i < menus.size(); ++i) {
        QMenu* m = menus[i]->menu();
        // popup returns at once, where exec would wait for a choice, so the menu can be grabbed
        // while it is open. It is hidden again before the next one drops down in the same place.
        m->popup(QPoint(0, 0));
        test::GrabWindow(m, QString("mainwindow-menu%1").arg(i));
        m->hide();
    }
}

}  // namespace
}  // namespace velnor
