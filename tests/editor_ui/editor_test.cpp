/*
 * Sets the program's global state, loads the editor form and reads back its controls, then
 * exercises the masked edit widget without the form. The form tests run on the EditorWindow
 * fixture, whose Open stores the mode in EDMODE and calls Load, so roles, stage counts and file
 * slots have to be set before it. Open asserts that no form is loaded, which is why a test unloads
 * between two layouts. Flags use -1 for true and 0 for false.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyle>

#include <map>
#include <set>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "editor/EditorForm.h"
#include "editorwindow.h"
#include "rt/qt/maskededit.h"
#include "rt/qt/scrollcanvas.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "testsupport.h"

namespace velnor {
namespace {

TEST_F(EditorWindow, BodyRowsFollowTheFileLength) {
    // A short or missing file still gets its mode's minimum, 200 rows in mode 5 and 50 in mode 4.
    // Longer files get spare rows after their lines: 300 lines give 350 rows and 100 give 120. A
    // count of -1 makes File name a path without writing it.
    const struct {
        int mode, slot, lines, want;
    } cases[] = {{5, 7, 10, 200}, {5, 7, 300, 350}, {4, 5, 10, 50}, {4, 5, 100, 120}, {4, 5, -1, 50}};
    for (const auto& c : cases) {
        File(c.slot, c.lines);
        Open(c.mode);
        EXPECT_EQ(form.NBODY, c.want) << c.mode << " " << c.lines;
        EXPECT_EQ(Rows(1), c.want);
        form.Unload();
    }
}

TEST_F(EditorWindow, SeasonAndVesselLayouts) {
    CTLROWS = 3, EVROWS = 12;
    Open(1);
    EXPECT_EQ(Rows(0), 6);
    EXPECT_EQ(Rows(1), 22);
    EXPECT_EQ(form.ControlText("Frame1", 1), "Dec. Place Defaults (3-6)");
    EXPECT_EQ(HELPTOPIC, "K");
    form.Unload();

    NVESSELS = 3, NTMRLINES = 2;
    Open(2);
    // Rows counts the controls that exist, shown or not, so six head rows are expected here
    // although row 2 is hidden.
    EXPECT_EQ(Rows(0), 6);
    EXPECT_TRUE(form.ControlVisible("sitxEdit0", 1));
    EXPECT_FALSE(form.ControlVisible("sitxEdit0", 2));
    EXPECT_EQ(form.NBODY, 5);
    form.Unload();
    // ROLEFULL is the first argument; with it set, the same mode shows head row 6 as well.
    Role(-1, 0, 0, 0);
    Open(2);
    EXPECT_TRUE(form.ControlVisible("sitxEdit0", 6));
}

TEST_F(EditorWindow, InstructionsLayoutByRoleAndStages) {
    File(5, 10);
    Open(4);
    // EVTITLE is "Round The Bay" in the fixture, so the caption is expected to carry it in lower
    // case.
    EXPECT_EQ(form.Widget()->windowTitle().toStdString(), "Instructions Editor - round the bay");
    EXPECT_EQ(form.sitxEdit2(1)->Mask(), "***");
    EXPECT_EQ(form.sitxEdit2(2)->Mask(), "*******");
    EXPECT_EQ(form.sitxEdit2(3)->Mask(), "********");
    EXPECT_TRUE(Drawn("Pre-Start Details"));
    EXPECT_TRUE(Drawn("Reference Pnt Data (DecPnts: LL=3 Dist=3)    Notations"));
    EXPECT_FALSE(form.ControlVisible("CSChkList1", 0));
    form.Unload();

    PSCOUNT(0) = 3;
    Open(4);
    // Each mask grows to one group per stage: 3, 7 and 8 characters become 9, 21 and 24 for three
    // stages.
    EXPECT_EQ(form.sitxEdit2(1)->Mask().size(), 9u);
    EXPECT_EQ(form.sitxEdit2(2)->Mask().size(), 21u);
    EXPECT_EQ(form.sitxEdit2(3)->Mask().size(), 24u);
    EXPECT_TRUE(Drawn("Pre-Start Details (space separators for each Stage)"));
    form.Unload();

    // The committee role swaps the first pre-start field for a check list with a single entry.
    // PSCOUNT(0) is still 3 here.
    Role(0, 0, -1, 0);
    Open(4);
    EXPECT_TRUE(form.ControlVisible("CSChkList1", 0));
    EXPECT_EQ(form.CSChkList1->ListCount(), 1);
    EXPECT_EQ(form.ControlText("CSChkList1", 0), "Evaluate Check Points");
    EXPECT_FALSE(form.ControlVisible("sitxEdit2", 1));
    form.Unload();
    Role(-1, 0, 0, 0);
    Open(4);
    EXPECT_EQ(form.ControlText("CSChkList1", 1), "Round Off Distances to .005NM");
}

// Every heading of the instructions editor lies on the canvas, below the menu
// bar, and each pre-start field is wide enough for a stage's values (two
// stages' when there are more).
TEST_F(EditorWindow, InstructionsHeadingsAndPreStartFieldsShowWhole) {
    File(5, 10);
    // Role 0 runs with ROLEFULL set and role 1 with ROLESTD set.
    for (int role : {0, 1})
        for (int stages : {1, 3}) {
            SCOPED_TRACE(std::to_string(role) + " " + std::to_string(stages));
            Role(role ? 0 : -1, role ? -1 : 0, 0, 0);
            PSCOUNT(0) = stages;
            Open(4);
            for (const rt::qt::DrawnText& t : form.Pict1->Texts()) EXPECT_GE(t.top, 0) << t.text;
            for (int k = 1; k <= 3; ++k) {
                rt::qt::MaskedEdit* f = form.sitxEdit2(k);
                // The division comes first to get one stage's share of the mask, which is then
                // doubled when there are several stages. A 24-character mask for three stages
                // gives 24 / 3 * 2 = 16 characters, and an 8-character mask for one stage gives 8.
                const int chars = static_cast<int>(f->Mask().size()) / stages * (stages > 1 ? 2 : 1);
                const int frame = f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, f);
                // Zeros stand in for typed digits; the frame counts once on each side, and 4 more
                // pixels are required as slack.
                const int need = QFontMetrics(f->font()).horizontalAdvance(QString(chars, '0')) + 2 * frame + 4;
                EXPECT_GE(f->width(), need) << k;
            }
            form.Unload();
        }
}

TEST_F(EditorWindow, RunSheetLayoutByRole) {
    File(7, 10);
    Open(5);
    // The prefix is exactly 19 characters long, so the event's part of the caption stays out of
    // the comparison.
    EXPECT_EQ(form.Widget()->windowTitle().toStdString().substr(0, 19), "Run Sheet Editor - ");
    EXPECT_TRUE(form.Widget()->windowTitle().endsWith(" (standard r/sht)"));
    EXPECT_EQ(form.ControlText("mnuDAT", 6), "LegLens+DecTimes");
    EXPECT_EQ(form.ControlText("mnuDAT", 7), "PlotRSh ");
    // The run of 55 blanks is the same width that COLLAYOUT(1, 0) must report below; the two have
    // to change together.
    EXPECT_EQ(form.FNEDMASK(3, 1, 1), "   |   .   |" + std::string(55, ' ') + "|   .  ");
    EXPECT_EQ(COLLAYOUT(1, 0), 55);
    EXPECT_EQ(HELPTOPIC, "S");
    form.Unload();
    Role(0, 0, 0, -1);
    Open(5);
    // In the competitor role PlotCrse takes item 6 and pushes LegLens+DecTimes down to item 7, so
    // a menu index means different commands in different roles.
    EXPECT_EQ(form.ControlText("mnuDAT", 6), "PlotCrse");
    EXPECT_EQ(form.ControlText("mnuDAT", 7), "LegLens+DecTimes");
}

TEST_F(EditorWindow, MenusByModeRoleAndUnlock) {
    File(5, 10);
    Open(4);
    EXPECT_FALSE(form.ControlVisible("mnuFile", 7));
    form.Unload();
    Role(-1, 0, 0, 0);
    Open(4);
    EXPECT_TRUE(form.ControlVisible("mnuFile", 7));
    form.Unload();

    Role(0, 0, 0, -1);
    EDUNLOCK = 0;
    Open(4);
    for (auto [arr, i] : std::vector<std::pair<std::string, int>>{{"mnuDAT", 2}, {"mnuDAT", 3}, {"mnuDAT", 7},
                                                                   {"mnuFile", 8}, {"mnuEdit", 2}, {"mnuEdit", 3},
                                                                   {"mnuHelp", 3}, {"mnuHelp", 4}, {"mnuGapF", 3},
                                                                   {"mnuGapE", 1}})
        EXPECT_FALSE(form.ControlVisible(arr, i)) << arr << i;
    EDUNLOCK = -1;
    // Menu visibility is worked out again on the loaded form, so a change of EDUNLOCK needs no
    // reload.
    form.MENUVIS();
    for (auto [arr, i] : std::vector<std::pair<std::string, int>>{{"mnuDAT", 2}, {"mnuDAT", 3}, {"mnuEdit", 2}})
        EXPECT_TRUE(form.ControlVisible(arr, i)) << arr << i;
    // Instruction rows have no leg numbers to renumber.
    EXPECT_FALSE(form.ControlVisible("mnuEdit", 3));
    EXPECT_TRUE(form.ControlEnabled("mnuFile", 5));
    form.Unload();

    // With this code in place of RC-A-0, file items 5 and 6 stay visible but are greyed out.
    EVCODE = "240915";
    Open(4);
    for (int i : {5, 6}) {
        EXPECT_TRUE(form.ControlVisible("mnuFile", i));
        EXPECT_FALSE(form.ControlEnabled("mnuFile", i));
    }
    form.Unload();

    Role(0, -1, 0, 0);
    File(7, 10);
    Open(5);
    // Lists the complete set of visible items for each menu, so a captioned item missing here must
    // be hidden. Indices with a blank caption are passed over, which lets one upper bound of 13
    // serve all five menus.
    const std::map<std::string, std::set<int>> shown = {{"mnuDAT", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
                                                        {"mnuFile", {1, 3, 4, 7}},
                                                        {"mnuEdit", {0, 1, 2, 3}},
                                                        {"mnuGapF", {0}},
                                                        {"mnuGapE", {0, 1}}};
    for (const auto& [arr, items] : shown)
        for (int i = 0; i <= 13; ++i)
            if (form.ControlText(arr, i) != "") {
                EXPECT_EQ(form.ControlVisible(arr, i), items.count(i) > 0) << arr << i;
            }
}

TEST_F(EditorWindow, LoadAndActivation) {
    File(5, 10);
    // A pending reopen makes the load mark the editor as changed, and the load then clears the
    // request.
    EDREOPEN = -1;
    Open(4);
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(EDCHANGES(1), -1);
    EXPECT_EQ(EDREOPEN, 0);
    ShowWindow();
    // The first activation after the load moves no focus.
    QWidget* before = QApplication::focusWidget();
    form.RaiseActivate();
    EXPECT_EQ(FORMLOAD, 0);
    // WaitUntil pumps events before it first tests its condition, so a focus move queued by the
    // activation would have arrived by the next check.
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == form.Widget(); }));
    EXPECT_EQ(QApplication::focusWidget(), before);
    // EDFOCUS(0) holds the row to return to. FORMLOAD is already 0, so this activation does move
    // the focus.
    EDFOCUS(0) = 3;
    form.RaiseActivate();
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form.sitxEdit1(3); }))
        << "the remembered row did not take the focus";
    form.Unload();

    Open(3);
    form.RaiseActivate();
    // In mode 3 an activation leaves the flag at -1, unlike mode 4 above.
    EXPECT_EQ(FORMLOAD, -1);
    form.Unload();

    Open(4);
    form.Widget()->resize(form.Widget()->width(), rt::qt::TwipsToPixels(7000));
    // The row height is set by hand so that the expected step is known: 5865 is 23 whole rows of
    // 255, less than the window's 7000 twips.
    form.ROWH = 255;
    form.SETNSCL();
    EXPECT_EQ(PAGESTEP, 5865);
}

TEST(MaskedRow, TypingPasteAndCodeChanges) {
    rt::qt::MaskedEdit e;
    int changes = 0;
    e.Change = [&](int) { ++changes; };
    e.Refused = "\"',|";
    e.SetMask("##.##");
    e.SetSelStart(0);
    typeText(&e, "12");
    EXPECT_EQ(e.Text(), "12.  ");
    // The caret steps over the fixed point, landing at 3 instead of 2.
    EXPECT_EQ(e.SelStart(), 3);
    typeText(&e, ",");
    EXPECT_EQ(e.Text(), "12.  ");
    press(&e, Qt::Key_Backspace);
    // Backspace passes back over the point and blanks the 2 in place; nothing shifts, and the text
    // keeps the mask's length.
    EXPECT_EQ(e.Text(), "1 .  ");
    EXPECT_EQ(e.Text().size(), 5u);
    e.SetMask("*****");
    e.SetText("");
    e.SetSelStart(0);
    QApplication::clipboard()->setText("a,b|c");
    press(&e, Qt::Key_V, {}, Qt::ControlModifier);
    // A paste drops the refused comma and bar, keeps the rest and pads to the mask's five
    // characters.
    EXPECT_EQ(e.Text(), "abc  ");
    // Typing and pasting may already have raised Change, so only a rise from this count shows that
    // SetText raises it too.
    const int before = changes;
    e.SetText("xyz");
    EXPECT_GT(changes, before);
}

TEST(MaskedRow, RowsNotYetShownStillEditAndShowTheirText) {
    // A window that has never been shown: its rows still move the caret and delete by the keys.
    QWidget hidden;
    // Declared after their parent so that they are destroyed first; otherwise the parent would try
    // to delete widgets that live on the stack.
    rt::qt::MaskedEdit masked(&hidden), line(&hidden);
    masked.SetMask("*****");
    masked.SetText("abcde");
    masked.SetSelStart(3);
    press(&masked, Qt::Key_Left);
    EXPECT_EQ(masked.SelStart(), 2);
    line.SetMask("*****");
    line.SetLineEditing(true);
    line.SetText("abc");
    line.SetSelStart(1);
    press(&line, Qt::Key_Delete);
    // With line editing on, Delete closes the gap: "abc" loses its b, c moves left and blanks fill
    // the end.
    EXPECT_EQ(line.Text(), "ac   ");

    // Once shown, a row paints its text as any line edit does.
    QWidget shown;
    rt::qt::MaskedEdit row(&shown), blank(&shown);
    QLineEdit plain(&shown);
    // Equal sizes matter for the image comparison at the end, where only the text should make the
    // two rows differ.
    for (QLineEdit* e : {static_cast<QLineEdit*>(&row), static_cast<QLineEdit*>(&blank), &plain}) e->resize(120, 24);
    row.SetMask("*****");
    row.SetText("WXYZ");
    blank.SetMask("*****");
    plain.setText("WXYZ");
    shown.show();
    EXPECT_EQ(row.displayText(), "WXYZ ");
    EXPECT_EQ(row.inputMethodHints(), plain.inputMethodHints());
    EXPECT_NE(row.grab().toImage(), blank.grab().toImage());
}

}  // namespace
}  // namespace velnor
