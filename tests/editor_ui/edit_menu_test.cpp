// The editor's Edit, Tables and Help menus: paste over a whole data file, the
// course revisions, the segment-length factor, leg renumbering, the raw
// instructions edited in a pause, the tables and the help topics.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "editor/EditorForm.h"
#include "editorevent.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/textwindow.h"

namespace velnor {
namespace {

// Clicks the editor's menu items on an open form and checks what they leave on screen, in the data
// files and in the globals. Box answers and typed text are queued in ui before a click, and the
// boxes shown are read back afterwards, so ui.Reset separates one step from the next. Open(4)
// gives the instructions and Open(5) the run sheet; both load from files, which must be in place
// first. EDDIRTY, -1 for unsaved changes and 0 for none, tells whether a step counted as an edit.
const std::string kCrLf = "\r\n";

class EditMenu : public EditorEvent {
protected:
    void SetUp() override {
        EditorEvent::SetUp();
        EDITORCMD = "texteditor";
        Role(-1, 0, 0, 0);
    }
    void TearDown() override {
        // A callback can hold references to a test's locals, so it is dropped before the base
        // class shuts down, when another box would call it.
        ui.onMsgBox = nullptr;
        EditorEvent::TearDown();
    }
    // The run-sheet editor on the event's header lines, rows given from row 1 on.
    void OpenRunSheet(const std::vector<std::string>& rows) {
        const std::vector<std::string> built = test::Lines(test::Slurp(test::Fixture("events/RC-A-0RE.DAT")));
        // Only the three header lines are kept, so the file brings no rows of its own. It must be
        // written before Open, which loads it.
        test::Spit(FILENAMES(7), built[0] + kCrLf + built[1] + kCrLf + built[2] + kCrLf);
        Open(5);
        form.Widget()->show();
        QApplication::processEvents();
        FillRows(rows);
    }
    void FillRows(const std::vector<std::string>& rows) {
        // With EDLOADING set, the texts go in as a load and not as the user's edits. The dirty
        // flag and change marks are cleared afterwards, so a later EDDIRTY of -1 comes from the
        // menu command.
        EDLOADING = -1;
        for (int i = 1; i <= form.NBODY; ++i)
            form.sitxEdit1(i)->SetText(i <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i - 1)] : "");
        EDLOADING = 0;
        EDDIRTY = 0;
        EDCHANGES.Erase();
    }
    // A run-sheet row from its leg, length and description.
    static std::string Rs(const std::string& leg, const std::string& len, const std::string& desc) {
        auto pad = [](const std::string& t, size_t w, bool right) {
            // The min keeps the unsigned subtraction from wrapping when the text is wider than its
            // column. Such text is not cut and would shift the columns after it.
            const std::string fill(w - std::min(w, t.size()), ' ');
            return right ? fill + t : t + fill;
        };
        return pad(leg, 3, true) + "|" + pad(len, 7, true) + "|" + pad(desc, 55, false) + "|" + pad("", 5, true) + " ";
    }
    std::string Column(int i, int from, int width) { return rt::Trim(Body(i).substr(static_cast<size_t>(from), static_cast<size_t>(width))); }
};

TEST_F(EditMenu, FactorScalesSegmentLengths) {
    const std::vector<std::string> rows = {Rs("1", "1.000", "*Mark A"), Rs("", "0.500", "*T/Pnt#1"),
                                           Rs("", "0.250", "*Buoy"), Rs("2", "0.400", "*FINISH")};
    // A plain factor scales each row whatever the focus; a leading slash of either kind divides,
    // and "-" starts at the focus row and works down. A closing "*" spares the T/Pnt row and the
    // finish: "/10*" turns 0.250 into 0.025 but leaves 0.500 and 0.400. "-2" at row 3 gives 0.500
    // and 0.800 and leaves rows 1 and 2. Zero and text that is not a number are refused.
    const struct {
        std::string answer;
        int focus;
        std::vector<std::string> want;  // lengths of rows 1 to 4
        bool refused;
    } cases[] = {
        {"2", 2, {"2.000", "1.000", "0.500", "0.800"}, false},
        {"/10*", 2, {"0.100", "0.500", "0.025", "0.400"}, false},
        {"-2", 3, {"1.000", "0.500", "0.500", "0.800"}, false},
        {"\\-4", 4, {"1.000", "0.500", "0.250", "0.100"}, false},
        {"0", 1, {"1.000", "0.500", "0.250", "0.400"}, true},
        {"/abc", 1, {"1.000", "0.500", "0.250", "0.400"}, true},
    };
    OpenRunSheet(rows);
    std::string previous = "/-1.000*";
    for (const auto& c : cases) {
        FillRows(rows);
        EDFOCUS(0) = c.focus;
        ui.Reset();
        ui.inputs = {c.answer};
        form.MenuClick("mnuEdit", 2);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown[0].title, "Segment Lengths Factor");
        // The prompt offers the previous answer even if it was refused: after "0" the next default
        // is "0".
        EXPECT_EQ(ui.shown[0].deflt, previous) << c.answer;
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(Column(i, 4, 7), c.want[static_cast<size_t>(i - 1)]) << c.answer << " row " << i;
        EXPECT_EQ(ui.ShownStarting("ERROR - Segment Lengths Factor"), c.refused) << c.answer;
        EXPECT_EQ(EDDIRTY, c.refused ? 0 : -1) << c.answer;
        EXPECT_EQ(EDFACTOR, c.answer);
        previous = c.answer;
    }
    // This reference points into ui.shown, so it has to be read before the next Reset.
    const std::string& prompt = ui.shown[0].text;
    EXPECT_EQ(prompt.rfind("This option allows all or some segments", 0), 0u);
    EXPECT_NE(prompt.find("Place a  *  after to NOT change each 'T/Pnt' value." + kCrLf + kCrLf +
                          "Enter the required Factor (Cancel to Abort) :-" + kCrLf),
              std::string::npos);

    // Cancel keeps the rows and the last answer.
    FillRows(rows);
    ui.Reset();
    ui.inputs = {""};
    form.MenuClick("mnuEdit", 2);
    EXPECT_EQ(Column(1, 4, 7), "1.000");
    EXPECT_EQ(EDFACTOR, "/abc");
    EXPECT_EQ(EDDIRTY, 0);
}

TEST_F(EditMenu, LegNumbersAddAndSubtract) {
    const std::vector<std::string> rows = {Rs("1", "1.000", "*A"), Rs("", "0.500", "*B"), Rs("-1", "0.300", ".PRE"),
                                           Rs("2", "2.000", "*C")};
    OpenRunSheet(rows);
    auto legs = [&] {
        std::vector<std::string> l;
        for (int i = 1; i <= 4; ++i) l.push_back(Body(i).substr(0, 3));
        return l;
    };
    EDFOCUS(0) = 1;
    ui.answers = {rt::vbYes};
    // Item 0 adds going down from the focus row: 1 becomes 2 and 2 becomes 3, while the blank leg
    // and the -1 stay.
    form.MenuClick("mnuEdAS", 0);
    EXPECT_EQ(legs(), (std::vector<std::string>{"  2", "   ", " -1", "  3"}));
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(ui.Last().style, 36);
    EXPECT_EQ(ui.Last().text, "Add/Subtract One(1) from the Leg Numbers" + kCrLf + kCrLf +
                                  "ADD going from the Insertion Point DOWN" + kCrLf + kCrLf + "Insertion Point is at Line# 1" +
                                  kCrLf + "(Line#'s are shown at the very left)" + kCrLf + kCrLf + "Proceed (Y/N)");

    ui.answers = {rt::vbYes};
    // Item 1 adds going up, which from row 1 reaches that row alone: 2 becomes 3 and row 4 keeps
    // its 3.
    form.MenuClick("mnuEdAS", 1);
    EXPECT_EQ(legs(), (std::vector<std::string>{"  3", "   ", " -1", "  3"}));

    // Up from row 4 subtracts from rows 4 and 1 only; No changes nothing.
    EDFOCUS(0) = 4;
    ui.answers = {rt::vbYes};
    form.MenuClick("mnuEdAS", 3);
    EXPECT_EQ(legs(), (std::vector<std::string>{"  2", "   ", " -1", "  2"}));
    EXPECT_NE(ui.Last().text.find("SUBTRACT going UP" + kCrLf + kCrLf + "Insertion Point is at Line# 4"), std::string::npos);
    ui.answers = {rt::vbNo};
    form.MenuClick("mnuEdAS", 2);
    EXPECT_EQ(legs(), (std::vector<std::string>{"  2", "   ", " -1", "  2"}));
}

// Instruction rows have no leg numbers: the command is not offered there, and
// reached anyway it leaves every reference as it was.
TEST_F(EditMenu, LegNumbersAreNotOfferedForInstructions) {
    for (int comp : {0, -1}) {
        SCOPED_TRACE(comp);
        Role(comp ? 0 : -1, 0, 0, comp);
        EDUNLOCK = -1;
        Open(4);
        // Drops any boxes shown while opening, so the check for none at the end speaks for the
        // menu clicks alone.
        ui.Reset();
        EXPECT_FALSE(form.ControlVisible("mnuEdit", 3));
        EXPECT_TRUE(form.ControlVisible("mnuEdit", 4));
        std::vector<std::string> before;
        for (int i = 1; i <= form.NBODY; ++i) before.push_back(Body(i));
        EDFOCUS(0) = 3;
        for (int item = 0; item <= 3; ++item) {
            // Yes is queued so that a prompt, should one appear, would go through and show up as
            // changed rows.
            ui.answers = {rt::vbYes};
            form.MenuClick("mnuEdAS", item);
        }
        for (int i = 1; i <= form.NBODY; ++i) EXPECT_EQ(Body(i), before[static_cast<size_t>(i - 1)]) << i;
        EXPECT_TRUE(ui.shown.empty());
        form.Unload();
    }
    EDUNLOCK = 0;
}

TEST_F(EditMenu, CourseRevisionsThroughTheTextWindow) {
    test::RecordingForm text;
    text.StandInForTextWindow();
    const struct {
        std::string saved;
        // Trailing blanks and empty lines are removed, and no line break is left at the end. The
        // placeholder "0 - Original", saved as it stands, is stored as empty text, just like a
        // save of blanks.
        std::string want;
    } cases[] = {
        {"Leg 4 changed.  " + kCrLf + kCrLf + "  " + kCrLf + "CP 3 added " + kCrLf, "Leg 4 changed." + kCrLf + "CP 3 added"},
        {"0 - Original", ""},
        {"  " + kCrLf + kCrLf, ""},
    };
    Open(4);
    for (const auto& c : cases) {
        EDDIRTY = 0;
        // Each case opens on what the one before it stored, with the placeholder standing in for
        // empty text.
        const std::string shownText = EDREVTEXT.empty() ? "0 - Original" : EDREVTEXT;
        text.shows.clear();
        // Plays the user while the window is shown: TXSAVED of -1 means saved, and TXTEXT is the
        // text handed back.
        text.script = [&] { TXSAVED = -1, TXTEXT = c.saved; };
        form.MenuClick("mnuEdit", 2);
        ASSERT_EQ(text.shows.size(), 1u);
        EXPECT_EQ(text.At(0, "TXTEXT"), shownText);
        EXPECT_EQ(text.At(0, "TXSLOT"), "30");
        EXPECT_EQ(text.At(0, "TXWMODE"), "4");
        EXPECT_EQ(text.At(0, "TXTITLE"), "Instruction Revisions");
        EXPECT_EQ(EDREVTEXT, c.want);
        // A save marks the data dirty even when the text ends up the same, as in the last case,
        // where empty replaces empty.
        EXPECT_EQ(EDDIRTY, -1);
        EXPECT_EQ(TXTEXT, "");
    }
    // Closed without saving: nothing changes.
    EDREVTEXT = "Kept";
    EDDIRTY = 0;
    text.script = [] { TXSAVED = 0, TXTEXT = "Other"; };
    form.MenuClick("mnuEdit", 2);
    EXPECT_EQ(EDREVTEXT, "Kept");
    EXPECT_EQ(EDDIRTY, 0);
}

TEST_F(EditMenu, PasteReplacesTheDataFileAndReopensDirty) {
    const std::string other = Path("DATA/OTHER.DAT");
    std::string pasted = test::Slurp(FILENAMES(5));
    pasted.replace(pasted.find("KEEP WEST"), 9, "KEEP EAST");
    test::Spit(other, pasted);
    const std::string original = test::Slurp(FILENAMES(5));

    Open(4);
    form.MenuClick("mnuEdit", 0);
    // Copy notes just the file's path, under the mode number 4. The contents are read when
    // pasting, which is why a missing source fails only then.
    EXPECT_EQ(EDCOPYSRC(4), FILENAMES(5));

    // A copy that fails leaves the file, the window and its changes alone.
    EDCOPYSRC(4) = Path("DATA/MISSING.DAT");
    form.sitxEdit1(2)->SetText("#XX|CHANGED ON SCREEN");
    ASSERT_EQ(EDDIRTY, -1);
    ui.Reset();
    form.MenuClick("mnuEdit", 1);
    EXPECT_EQ(ui.shown[0].title, "Paste Data");
    EXPECT_EQ(ui.shown[0].style, 308);
    EXPECT_EQ(ui.shown[0].text, "Paste File :-" + kCrLf + kCrLf + EDCOPYSRC(4) + kCrLf + kCrLf +
                                    "NOTE:- On screen data will be lost." + kCrLf + kCrLf + "Proceed ?");
    EXPECT_TRUE(ui.ShownStarting("ERROR - Pasting Data"));
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(EDREOPEN, 0);
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(test::Slurp(FILENAMES(5)), original);

    // No: nothing happens.
    EDCOPYSRC(4) = other;
    ui.Reset();
    ui.answers = {rt::vbNo};
    form.MenuClick("mnuEdit", 1);
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(test::Slurp(FILENAMES(5)), original);

    // Yes with unsaved rows: the pasted file stays as copied, no save prompt.
    ui.Reset();
    // The first Yes confirms the paste. The second is there for a save prompt that must not come:
    // it would write the rows on screen over the pasted file, and the comparison below would fail.
    ui.answers = {rt::vbYes, rt::vbYes};
    form.MenuClick("mnuEdit", 1);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(test::Slurp(FILENAMES(5)), pasted);
    EXPECT_EQ(EDREOPEN, -1);

    // The paste closed the form and set EDREOPEN; here the test does the reopening itself. Open
    // clears that flag and marks the data dirty, although the rows have just been read from the
    // file.
    Open(4);
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(EDCHANGES(1), -1);
    EXPECT_EQ(EDREOPEN, 0);
    EXPECT_NE(Body(5).find("KEEP EAST"), std::string::npos) << Body(5);
}

TEST_F(EditMenu, RawInstructionsEditedInThePause) {
    Open(4);
    const std::string before = test::Slurp(FILENAMES(5));
    const std::string course = test::Slurp(FILENAMES(6));
    std::string edited;
    // Plays the user editing the temp file while the pause box is up. The style check keeps it out
    // of the apply question, where the text would already be replaced and replace would throw on a
    // failed find.
    ui.onMsgBox = [&](const rt::ScriptedUi::Shown& box) {
        if (box.style != 48) return;
        edited = test::Slurp(FILENAMES(30));
        edited.replace(edited.find("KEEP WEST"), 9, "KEEP EAST");
        test::Spit(FILENAMES(30), edited);
    };
    // Serves as a marker: applying a change empties it, and the steps below that rebuild nothing
    // must leave it standing.
    LMSTAMP = "stamp";
    form.MenuClick("mnuEdit", 4);
    ASSERT_EQ(ui.started.size(), 1u);
    EXPECT_EQ(ui.started[0].program, "texteditor");
    EXPECT_EQ(ui.started[0].args, std::vector<std::string>{FILENAMES(30)});
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "The Instruction's file was 1st saved to a Temp file for editing." + kCrLf + kCrLf +
                                    "Velnor has paused to see if changes were made to that file." + kCrLf + kCrLf +
                                    "If so, on clicking [OK] the option will present to apply changes.");
    EXPECT_EQ(ui.shown[1].style, 308);
    EXPECT_EQ(ui.shown[1].text.rfind("On screen data will be updated if changes APPLIED.", 0), 0u);
    // The temp file becomes the instructions file unaltered, and both the rows on screen and the
    // course file then carry the new text.
    EXPECT_EQ(test::Slurp(FILENAMES(5)), edited);
    EXPECT_NE(edited, before);
    EXPECT_NE(Body(5).find("KEEP EAST"), std::string::npos) << Body(5);
    const std::string rebuilt = test::Slurp(FILENAMES(6));
    EXPECT_NE(rebuilt, course);
    EXPECT_NE(rebuilt.find("KEEP EAST"), std::string::npos);
    EXPECT_EQ(rebuilt.find("KEEP WEST"), std::string::npos);
    EXPECT_EQ(LMSTAMP, "");
    EXPECT_EQ(TXTEXT, "");

    // Not changed in the pause: nothing asked, nothing rebuilt.
    ui.Reset();
    LMSTAMP = "stamp";
    form.MenuClick("mnuEdit", 4);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(LMSTAMP, "stamp");
    EXPECT_EQ(test::Slurp(FILENAMES(5)), edited);

    // The instructions file cannot be replaced: reported, nothing rebuilt or reloaded.
    ui.Reset();
    // Read afresh, because the change applied above has already rebuilt the course.
    const std::string courseNow = test::Slurp(FILENAMES(6));
    ui.onMsgBox = [&](const rt::ScriptedUi::Shown& box) {
        if (box.style != 48) return;
        std::string t = test::Slurp(FILENAMES(30));
        t.replace(t.find("KEEP EAST"), 9, "KEEP NORTH");
        test::Spit(FILENAMES(30), t);
        std::filesystem::remove(FILENAMES(5));
        // A folder in the file's place makes the write fail after the change has been noticed, so
        // the course, the rows and the marker must all stay as they were.
        std::filesystem::create_directories(FILENAMES(5));
    };
    form.MenuClick("mnuEdit", 4);
    EXPECT_TRUE(ui.ShownStarting("ERROR - Saving Data"));
    EXPECT_TRUE(test::IsDir(FILENAMES(5)));
    EXPECT_EQ(test::Slurp(FILENAMES(6)), courseNow);
    EXPECT_NE(Body(5).find("KEEP EAST"), std::string::npos) << Body(5);
    EXPECT_EQ(LMSTAMP, "stamp");
    std::filesystem::remove_all(FILENAMES(5));
}

TEST_F(EditMenu, TablesAndHelp) {
    // The blank in the folder name checks that the path reaches the program as one argument.
    FILENAMES(24) = Path("My Tables/VELNOM ALT.TBL");
    Open(4);
    TBLDIRTY = 0;
    TBLCHG.Erase();
    form.MenuClick("mnuTbl", 3);
    ASSERT_EQ(ui.started.size(), 1u);
    EXPECT_EQ(ui.started[0].program, "texteditor");
    EXPECT_EQ(ui.started[0].args, std::vector<std::string>{FILENAMES(24)});
    // Opening a table is enough to raise the flags; nothing edits the file here. Item 3 raises
    // TBLCHG(2) and item 0 raises TBLCHG(1), while TBLCHG(0) is already up after the first.
    EXPECT_EQ(TBLDIRTY, -1);
    EXPECT_EQ(TBLCHG(2), -1);
    EXPECT_EQ(TBLCHG(1), 0);
    EXPECT_EQ(TBLCHG(0), -1);
    form.MenuClick("mnuTbl", 0);
    EXPECT_EQ(ui.started.back().args, std::vector<std::string>{FILENAMES(21)});
    EXPECT_EQ(TBLCHG(1), -1);

    const struct {
        int index;
        std::string topic;
    } help[] = {{0, "N"}, {2, "P"}, {4, "R"}};
    for (const auto& h : help) {
        form.MenuClick("mnuHelp", h.index);
        EXPECT_EQ(HELPTOPIC, h.topic);
    }
}

}  // namespace
}  // namespace velnor
