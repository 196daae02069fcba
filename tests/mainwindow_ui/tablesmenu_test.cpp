// The TABLES/UTILS menu of the main window on the fixture folder: the tables
// and text files in the external editor, the user tables made on first use,
// the starters' files and the paste file in the text window.
#include <QApplication>

#include <functional>
#include <memory>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TextForm.h"
#include "mainwindow/tablefiles.h"
#include "rt/files.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/textwindow.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

// Starts the main window on the fixture folder with one more data file added. The file is copied
// before Start(), so it is in place when the window starts; a test that needs further data copies
// it before its own click.
class TablesMenu : public test::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
        Start();
    }
    // Clears the modal hook, because PasteFileIsGoneAfterARebuildFromTheMenu installs one and
    // leaves it set. A hook left behind would act on windows opened in a later test.
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        MainFormTest::TearDown();
    }
    // The files the external editor was started on, in order.
    std::vector<std::string> Edited() const {
        // Takes the first argument of each start. A start without arguments goes in as an empty
        // string, so it still counts and makes the comparison with the expected files fail.
        std::vector<std::string> files;
        for (const auto& s : ui.started) files.push_back(s.args.empty() ? "" : s.args[0]);
        return files;
    }
};

// Builds the whole reminder for one kind of file, with the kind standing in it twice. The tests
// compare the full string, so the two blanks before "it" and the line ends matter.
std::string Note(const std::string& kind) {
    return "NOTE:-\r\n\r\nVELNOR '" + kind +
           "' files are pure TEXT files.\r\nDo not embed layout control characters such as tabs.\r\n"
           "Also do not change the font sizes or types.\r\n\r\nIf saving a '" +
           kind + "' file,  it\r\nMUST be saved in TEXT format.";
}

TEST_F(TablesMenu, TextFilesOpenInTheEditorAfterTheReminder) {
    main->mnuTABLEOpt_Click(4);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{Note("Instructions")});
    EXPECT_EQ(ui.shown[0].style, 48);
    EXPECT_EQ(Edited(), std::vector<std::string>{FILENAMES(5)});

    ui.Reset();
    main->mnuTABLELMa_Click(0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{Note("Landmass Table")});
    EXPECT_EQ(Edited(), std::vector<std::string>{FILENAMES(23)});

    // The batched message file is made empty when missing.
    ui.Reset();
    // Deleted first, so the file found after the click can only have been made by it.
    rt::KillFile(FILENAMES(45));
    main->mnuTABLEOpt_Click(10);
    EXPECT_TRUE(test::IsFile(FILENAMES(45)));
    EXPECT_EQ(Slurp(FILENAMES(45)), "");
    EXPECT_EQ(Edited(), std::vector<std::string>{FILENAMES(45)});

    // The starters note, then the starters file.
    ui.Reset();
    main->mnuTABLEOpt_Click(9);
    ASSERT_EQ(ui.shown.size(), 1u);
    // rfind with position 0 tests that the message begins with this text; what follows it is not
    // checked.
    EXPECT_EQ(ui.shown[0].text.rfind("NOTE:-To print Tormelin Starters R/Shts two options exist:-\r\n\r\n"
                                     "1. Insert the `+' symbol in the [Vessel] `Switches'.\r\n",
                                     0),
              0u);
    EXPECT_EQ(Edited(), std::vector<std::string>{FILENAMES(46)});
}

TEST_F(TablesMenu, UtilitiesWriteTheirReportsForTheEditor) {
    struct Case {
        int item;
        std::vector<int> files;  // the slots of the files opened in the editor, in order
    };
    // Item 7 writes two reports, and their order here is the order in which the editor must be
    // started on them.
    const Case cases[] = {{3, {33}}, {6, {33}}, {7, {30, 31}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Items 3 and 6 both write slot 33, so without this deletion the report left by item 3
        // would let item 6 pass without writing anything.
        for (int slot : c.files) rt::KillFile(FILENAMES(slot));
        ui.Reset();
        main->mnuTABLEOpt_Click(c.item);
        std::vector<std::string> expected;
        for (int slot : c.files) {
            expected.push_back(FILENAMES(slot));
            EXPECT_TRUE(test::IsFile(FILENAMES(slot))) << slot;
        }
        EXPECT_EQ(Edited(), expected);
        EXPECT_EQ(MENUFAM, 5);
    }
}

TEST_F(TablesMenu, UserLandmassTableIsMadeFromTheSystemCommentsOnce) {
    const std::string& user = FILENAMES(24);
    struct Case {
        const char* name;
        std::string system, expected;
    };
    // In the first case "velnor" becomes "USERS " with a blank that keeps the six places, hence
    // two blanks before "lines". The second comment shows that just the first match in a line is
    // replaced, and that an indented apostrophe still marks a comment. "10.0,7.0" is dropped. The
    // file's last line, /LINE1, comes twice at the end, also when there are no comments.
    const Case cases[] = {
        {"program named in any case", CrLf({"' velnor lines", "10.0,7.0", "  ' from velnor and VELNOR", "/LINE1"}),
         CrLf({"' USERS  lines", "  ' from USERS  and VELNOR", "/LINE1", "/LINE1"})},
        {"no comment lines", CrLf({"10.0,7.0", "/LINE1"}), CrLf({"/LINE1", "/LINE1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spit(FILENAMES(23), c.system);
        rt::KillFile(user);
        // The stamp, the change flags and ERRFLAG get known values before the click, so what is
        // checked afterwards comes from this pass and not from the one before.
        LMSTAMP = "stamp";
        TBLCHG.Erase();
        ERRFLAG = 0;
        ui.Reset();
        main->mnuTABLELMa_Click(1);
        EXPECT_EQ(Slurp(user), c.expected);
        EXPECT_EQ(Edited(), std::vector<std::string>{user});
        EXPECT_EQ(LMSTAMP, "");
        // The landmass table sets flags 0 and 2; the waypoint test below looks for flag 1.
        EXPECT_EQ(TBLCHG(0), -1);
        EXPECT_EQ(TBLCHG(2), -1);
        EXPECT_EQ(ERRFLAG, 0);
    }
    // An existing user table is left as it is.
    Spit(user, "mine\r\n");
    // "mine" is not a comment line, so a rebuild from the system table would drop it and show at
    // once.
    main->mnuTABLELMa_Click(1);
    EXPECT_EQ(Slurp(user), "mine\r\n");
}

TEST_F(TablesMenu, FixtureLandmassCommentsAreElevenLines) {
    Spit(FILENAMES(23), Slurp(test::Fixture("tables/VELNOL.TBL")));
    rt::KillFile(FILENAMES(24));
    main->mnuTABLELMa_Click(1);
    const std::vector<std::string> lines = test::Lines(Slurp(FILENAMES(24)));
    // Eleven comments and two closing lines. It is an ASSERT because the checks below index up to
    // lines[12].
    ASSERT_EQ(lines.size(), 13u);
    // Leading blanks are trimmed first because a comment may be indented.
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(rt::Left(rt::LTrim(lines[i]), 1), "'") << i;
    EXPECT_EQ(lines[0].rfind("' VELNOL.TBL - SYSTEM", 0), 0u);
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "");
}

TEST_F(TablesMenu, UserWaypointTableStartsFromTheTemplate) {
    rt::KillFile(FILENAMES(22));
    WPSTAMP = "stamp";
    main->mnuTABLEEdi_Click(1);
    EXPECT_EQ(Slurp(FILENAMES(22)), Slurp(FILENAMES(25)));
    // The comparison above would also hold for two empty files, so the copy must have content.
    EXPECT_FALSE(Slurp(FILENAMES(22)).empty());
    EXPECT_EQ(Edited(), std::vector<std::string>{FILENAMES(22)});
    EXPECT_EQ(WPSTAMP, "");
    EXPECT_EQ(TBLCHG(1), -1);

    ui.Reset();
    WPSTAMP = "stamp";
    // Starts at 0, so the -1 below shows that opening the system table for editing set it.
    TBLDIRTY = 0;
    main->mnuTABLEEdi_Click(0);
    EXPECT_EQ(TBLDIRTY, -1);
    EXPECT_EQ(WPSTAMP, "");
    EXPECT_EQ(Edited(), std::vector<std::string>{FILENAMES(21)});

    // Verifying the user table makes it first too.
    rt::KillFile(FILENAMES(22));
    ui.Reset();
    main->mnuTABLEVer_Click(1);
    EXPECT_EQ(Slurp(FILENAMES(22)), Slurp(FILENAMES(25)));
}

TEST_F(TablesMenu, StartersPathIsAskedForAndKept) {
    const std::string before = FILENAMES(46);
    EXPECT_EQ(before, "/TORMELIN/TMRSHT.TXT");
    // An answer of blanks counts as none: slot 46 keeps its path and BATCHPATH stays empty.
    ui.inputs = {"   "};
    main->mnuTABLEOpt_Click(8);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, "inputbox");
    EXPECT_EQ(ui.shown[0].title, "VELNOR Batched R/Shts");
    EXPECT_EQ(ui.shown[0].text, "Set Batched R/Sht Starters File Path\\Name:-\r\n(Normally c:\\Tormelin\\TMRSHT.TXT)");
    EXPECT_EQ(ui.shown[0].deflt, "/TORMELIN/TMRSHT.TXT");
    EXPECT_EQ(FILENAMES(46), before);
    EXPECT_EQ(BATCHPATH, "");

    const std::string path = Path("Tormelin/TMRSHT.TXT");
    ui.inputs = {path};
    main->mnuTABLEOpt_Click(8);
    EXPECT_EQ(BATCHPATH, path);
    EXPECT_EQ(FILENAMES(46), path);
    // The three set-up calls run again in this order, and the typed path must survive them both in
    // BATCHPATH and in slot 46.
    INITSETTINGS();
    READPTH();
    SETFNAMES();
    EXPECT_EQ(BATCHPATH, path);
    EXPECT_EQ(FILENAMES(46), path);
}

TEST_F(TablesMenu, PasteFileIsGoneAfterARebuildFromTheMenu) {
    Form2 text;
    FORMTBL(2) = &text;
    // Unloads a form as soon as it is shown modally, so the test does not wait for a user to close
    // it.
    rt::qt::SetModalHook([](rt::qt::FormBase& f) { f.Unload(); });
    ui.answers = {rt::vbYes};
    main->mnuRunShOpt_Click(0);
    // Drops the messages of the rebuild, so the check below sees just what item 11 says.
    ui.Reset();
    main->mnuTABLEOpt_Click(11);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ERROR:\r\n\r\nFile  " + FILENAMES(47) + "  not found."});
}

TEST_F(TablesMenu, CurrentEventsPauseThenOfferTheRevisedEvents) {
    CopyFixture("events/RC-A-0.DAT", "DATA/RC-B-1.DAT");
    // One answer for each box in order: the reminder, the pause, and the offer of the revised
    // events, which is declined.
    ui.answers = {rt::vbOK, rt::vbOK, rt::vbNo};
    main->mnuTABLEOpt_Click(5);
    EXPECT_EQ(Edited(), std::vector<std::string>{FILENAMES(4)});
    const std::vector<std::string> texts = ui.Texts();
    // Further messages may follow; three is the least that the indexes below need.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], Note("Current Events"));
    EXPECT_EQ(texts[1], "VELNOR has paused to collect changes.");
    EXPECT_EQ(ui.shown[1].style, 48);
    EXPECT_EQ(texts[2].rfind("The Committee has revised some previously supplied", 0), 0u);
}

// Without any editor on the machine the work of each command stays done and
// one message says why nothing opened, naming every file in full.
TEST_F(TablesMenu, WithoutAnEditorOneMessageNamesTheFilesAndNothingIsReportedFailed) {
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<int> files;
    };
    // The clicks go through main->Run under the handler's name, where the tests above call the
    // handlers directly.
    const Case cases[] = {
        {"usable check points", [&] { main->Run("mnuTABLEOpt_Click", [&] { main->mnuTABLEOpt_Click(3); }); }, {33}},
        {"raw instructions", [&] { main->Run("mnuTABLEOpt_Click", [&] { main->mnuTABLEOpt_Click(4); }); }, {5}},
        {"current events", [&] { main->Run("mnuTABLEOpt_Click", [&] { main->mnuTABLEOpt_Click(5); }); }, {4}},
        {"leg distances", [&] { main->Run("mnuTABLEOpt_Click", [&] { main->mnuTABLEOpt_Click(6); }); }, {33}},
        {"transit notations", [&] { main->Run("mnuTABLEOpt_Click", [&] { main->mnuTABLEOpt_Click(7); }); }, {30, 31}},
        {"message file", [&] { main->Run("mnuTABLEOpt_Click", [&] { main->mnuTABLEOpt_Click(10); }); }, {45}},
        {"system waypoints", [&] { main->Run("mnuTABLEEdi_Click", [&] { main->mnuTABLEEdi_Click(0); }); }, {21}},
        {"system landmass", [&] { main->Run("mnuTABLELMa_Click", [&] { main->mnuTABLELMa_Click(0); }); }, {23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Slots 30, 31 and 33 are reports the commands write, so finding them afterwards proves
        // the work was done although nothing opened.
        for (int slot : c.files)
            if (slot == 33 || slot == 30 || slot == 31) rt::KillFile(FILENAMES(slot));
        ui.Reset();
        ui.startResult = false;
        c.run();
        std::vector<std::string> about;
        for (const std::string& t : ui.Texts()) {
            EXPECT_EQ(t.find("File not found"), std::string::npos) << t;
            EXPECT_NE(t.rfind("ERROR - Form10", 0), 0u) << t;
            // The pause for edits means nothing when no editor opened.
            EXPECT_EQ(t.find("has paused"), std::string::npos) << t;
            if (t.rfind("ERROR - No text editor found", 0) == 0) about.push_back(t);
        }
        // One message is expected even for the transit notations, whose two files must both be
        // named in it.
        ASSERT_EQ(about.size(), 1u);
        for (int slot : c.files) {
            EXPECT_TRUE(test::IsFile(FILENAMES(slot))) << slot;
            // The two blanks before the path and the line end after it make the match cover the
            // whole path, not a part of a longer one.
            EXPECT_NE(about[0].find("  " + FILENAMES(slot) + "\r\n"), std::string::npos) << about[0];
        }
        EXPECT_NE(about[0].find("VELNOR_EDITOR"), std::string::npos);
        EXPECT_EQ(ERRFLAG, 0);
    }
}

}  // namespace
}  // namespace velnor
