/*
 * Drives the editor window through its menu commands, keys, lists and close prompt, then checks
 * the row texts, the change flags and the messages shown. A test opens a mode, fills rows under
 * EDLOADING so they count as loaded, acts, and reads the outcome from the form and from shared
 * globals such as EDDIRTY, EDCHANGES and DINPMODE. Those globals outlive a single action, so they
 * are cleared just before the step under test. A reply to a prompt has to be queued in ui.answers
 * before the call that asks, because the call returns only after the answer is taken. Tests of
 * saving compare the files on disk as well.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScrollBar>

#include <filesystem>

#include "core/fields.h"
#include "core/settings.h"
#include "editor/EditorForm.h"
#include "editorwindow.h"
#include "keyboard.h"
#include "rt/masktext.h"
#include "rt/qt/qtui.h"
#include "rt/qt/scrollcanvas.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/editor.h"

namespace velnor {
namespace {

const std::string kCrLf = "\r\n";

// The editor with rows filled as a load would leave them.
class EditorCommands : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        // Drops whatever the base set-up left in the message record, so that counts of ui.shown
        // start from zero in the test body.
        ui.Reset();
    }
    // Fills rows from code while the window counts it as loading.
    void Fill(int k, int i, const std::string& text) {
        // A text set while EDLOADING is -1 leaves EDDIRTY at 0, as ChangeFlagsByRowAndRole checks.
        // Without the bracket a filled row would look like a user's edit and the later flag checks
        // would prove nothing.
        EDLOADING = -1;
        (k == 0 ? form.sitxEdit0 : form.sitxEdit1)(i)->SetText(text);
        EDLOADING = 0;
    }
    std::string Body(int i) { return form.sitxEdit1(i)->Text(); }
    // A run-sheet row from its four columns.
    static std::string Rs(const std::string& leg, const std::string& len, const std::string& desc,
                          const std::string& hdg = "") {
        // The std::min keeps the unsigned subtraction from wrapping when a text is wider than its
        // column. Such a text is not cut, though, so it would push the columns after it to the
        // right; callers have to keep within the widths.
        auto pad = [](std::string t, size_t w, bool right) {
            return right ? std::string(w - std::min(w, t.size()), ' ') + t : t + std::string(w - std::min(w, t.size()), ' ');
        };
        // The row is 74 characters: leg at 0 to 2, length at 4 to 10, description at 12 to 66,
        // heading at 68 to 72, with bars at 3, 11 and 67 and a closing blank. The substr offsets
        // in the tests, such as (4, 7) for a length, rest on this layout.
        return pad(leg, 3, true) + "|" + pad(len, 7, true) + "|" + pad(desc, 55, false) + "|" + pad(hdg, 5, true) + " ";
    }
    // Opens the run-sheet editor with the rows given from row 1 on.
    void OpenRunSheet(const std::vector<std::string>& rows) {
        File(7, 0);
        // The header lines of a built run sheet: the load takes the distance
        // decimals, and with them the row layout, from them.
        const std::vector<std::string> built = test::Lines(test::Slurp(test::Fixture("expected/RC-A-0RS.DAT")));
        // Just the three header lines are written, so the load brings in no course rows and the
        // given rows land on an empty sheet from row 1.
        test::Spit(FILENAMES(7), built[0] + "\r\n" + built[1] + "\r\n" + built[2] + "\r\n");
        // The event's distance decimals, which the rows are laid out with (an
        // instructions file loaded before may have changed them).
        DISTDEC = 3;
        Open(5);
        ShowWindow();
        for (size_t i = 0; i < rows.size(); ++i) Fill(1, static_cast<int>(i) + 1, rows[i]);
        form.ACTLEN(-1);
        form.ACTLEN(0);
    }
    // The run sheet loaded in data-input mode 1, its option showing it.
    void OpenRunSheetInMode1(const std::vector<std::string>& rows) {
        OpenRunSheet(rows);
        // Picking an entry outside loading would ask its question and might convert the lengths,
        // so the list is moved under EDLOADING and DINPMODE is set by hand. The list index is one
        // below the mode: index 0 goes with mode 1.
        EDLOADING = -1;
        form.CSOptList1->SetListIndex(0);
        EDLOADING = 0;
        DINPMODE = 1;
    }
    void FocusBody(int i) {
        GiveFocus(form.sitxEdit1(i));
        // Add and delete work on the row named in EDFOCUS(0), so it is set outright and does not
        // depend on what the focus change does.
        EDFOCUS(0) = i;
    }
    // Index 2 is the add command and 3 the delete command. On a check-point row the same two items
    // add and delete check-point columns.
    void Command(int index) { form.MenuClick("mnuDAT", index); }
    bool Shown(const std::string& part) {
        for (const std::string& t : ui.Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // Called right before a command, so that a flag found at -1 afterwards was raised by that
    // command and not by opening or filling the rows.
    void ClearFlags() {
        EDDIRTY = 0;
        EDCHANGES.Erase();
    }
};

TEST_F(EditorCommands, SeasonAddLineShiftsOrBeepsWhenFull) {
    Role(-1, 0, 0, 0);
    EVROWS = 0;
    Open(1);
    ShowWindow();
    ASSERT_EQ(form.NBODY, 10);
    for (int i = 1; i <= 9; ++i) Fill(1, i, "RC/A /" + std::to_string(i % 10) + " |event " + std::to_string(i) + "|  1");
    std::vector<std::string> before;
    for (int i = 1; i <= 10; ++i) before.push_back(Body(i));
    // Row 3 is brought to 300 twips below the top of the view, because the add command refuses a
    // row that is scrolled out of sight. The row's y is in pixels and the scroll position in
    // twips, hence the conversion.
    form.CSForm1->SetVScrollPos(rt::qt::PixelsToTwips(form.sitxEdit1(3)->y()) - 300);
    EDFOCUS(0) = 3;
    Command(2);
    EXPECT_EQ(Body(3), "  /  /  |" + std::string(40, ' ') + "|  _");
    // The snapshot counts from 0 and the rows from 1, so row 4 must show before[2], the old row 3,
    // and row 10 must show before[8], the old row 9. The old row 10 was empty, which is why it
    // could be pushed off the end.
    for (int i = 4; i <= 10; ++i) EXPECT_EQ(Body(i), before[static_cast<size_t>(i - 2)]) << i;
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(EDCHANGES(1), -1);

    // With row 10 in use, a shift would lose its text. The command must then only beep, leaving
    // the ten rows and EDDIRTY as they were.
    Fill(1, 10, "RC/B /1 |last|  2");
    ClearFlags();
    before.clear();
    for (int i = 1; i <= 10; ++i) before.push_back(Body(i));
    const int beeps = ui.beeps;
    Command(2);
    EXPECT_EQ(ui.beeps, beeps + 1);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Body(i), before[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(EDDIRTY, 0);
}

TEST_F(EditorCommands, RunSheetLegNumberTravelsWithAddAndDelete) {
    OpenRunSheet({Rs("", "", "*START OF EVENT"), Rs("1", "1.000", "*Mark A"), Rs("7", "2.000", "*Buoy")});
    FocusBody(3);
    ClearFlags();
    Command(2);
    // The leg number stays at its position while the rest of the row moves. Adding at row 3 leaves
    // 7 on the new blank row, and Buoy goes to row 4 with an empty leg column. Deleting row 3
    // afterwards hands the 7 back to Buoy.
    EXPECT_EQ(rt::Trim(Body(3).substr(0, 3)), "7");
    EXPECT_EQ(Body(4).substr(0, 3), "   ");
    EXPECT_EQ(EDDIRTY, -1);

    ClearFlags();
    ui.answers = {rt::vbYes};
    Command(3);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().style, 308);
    EXPECT_EQ(ui.Last().title, "Deleting a Line");
    EXPECT_EQ(ui.Last().text.rfind("****WARNING:", 0), 0u);
    EXPECT_NE(ui.Last().text.find("Deleting Line #3" + kCrLf), std::string::npos);
    EXPECT_EQ(rt::Trim(Body(3).substr(0, 3)), "7");
    EXPECT_NE(Body(3).find("Buoy"), std::string::npos);
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(EDCHANGES(1), -1);

    // An empty row goes without a question; the start row never goes.
    ui.Reset();
    FocusBody(1);
    Command(3);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"The line containing" + kCrLf + kCrLf + "START OF EVENT" + kCrLf +
                                                    kCrLf + "MUST not be deleted."}));
    EXPECT_NE(Body(1).find("START OF EVENT"), std::string::npos);
}

TEST_F(EditorCommands, RunSheetStartRowsOpenBreaksAndPreStarts) {
    // A leg-numbered stage start after a pre-start leg: the new row is a break.
    OpenRunSheet({Rs("", "", "*START OF EVENT"), Rs("1", "1.000", "*Mark A"), Rs("-1", "0.500", "*Pre"),
                  Rs("5", "1.000", "*START OF STAGE")});
    form.HASBREAK = 0;
    FocusBody(4);
    Command(2);
    EXPECT_EQ(rt::Trim(form.FNSTRU(4).substr(12, 46)), "*START OF BREAK");
    // The new row takes over the 5 of the stage start it pushed down, the same rule as for any leg
    // number on the row where a line is added.
    EXPECT_EQ(rt::Trim(Body(4).substr(0, 3)), "5");
    form.Unload();

    // The event start with nothing above it opens a pre-start block of two rows.
    OpenRunSheet({Rs("", "", "*START OF EVENT"), Rs("1", "1.000", "*Mark A")});
    FocusBody(1);
    Command(2);
    EXPECT_EQ(rt::Trim(Body(1).substr(12, 46)), ".START OF PRE-START");
    EXPECT_EQ(rt::Trim(Body(2).substr(0, 3)), "-1");
    EXPECT_NE(Body(3).find("START OF EVENT"), std::string::npos);
    // Two rows went in at row 1: the pre-start heading and a row already numbered -1. The event
    // start is therefore on row 3, and the focus waits on row 2, where the first pre-start leg is
    // to be typed.
    EXPECT_EQ(form.Widget()->focusWidget(), form.sitxEdit1(2));
    form.Unload();

    // With a pre-start leg above, only one row.
    OpenRunSheet({Rs("-1", "0.500", "*Pre"), Rs("", "", "*START OF EVENT"), Rs("1", "1.000", "*Mark A")});
    FocusBody(2);
    Command(2);
    EXPECT_EQ(Body(2), form.FNEDMASK(3, 1, 1).substr(0, 73) + "_");
    EXPECT_NE(Body(3).find("START OF EVENT"), std::string::npos);
    EXPECT_NE(Body(4).find("Mark A"), std::string::npos);
}

TEST_F(EditorCommands, CheckPointColumns) {
    Role(-1, 0, 0, 0);
    File(5, 10);
    Open(4);
    ShowWindow();
    std::string codes, stations;
    // A slot is 7 characters and a bar, so slot s starts at 8 * (s - 1). Fifteen slots with 14
    // bars make 119 characters, and the last slot starts at 112. The codes and stations rows share
    // these offsets, which lets a column be moved in both at once.
    for (int s = 1; s <= 15; ++s) {
        codes += (s > 1 ? "|" : "") + (s <= 4 ? "100" + std::to_string(s) + "~0" + std::to_string(s) : "    ~  ");
        stations += (s > 1 ? "|" : "") + (s <= 4 ? " 57.23" + std::to_string(s) : std::string(7, ' '));
    }
    Fill(0, 1, codes);
    Fill(0, 2, stations + " ");
    GiveFocus(form.sitxEdit0(1));
    // Position 15 is the bar behind slot 2, and a caret there counts for slot 3, so the question
    // names CP#3. The caret at 9 further down lies inside slot 2, which starts at 8, and the
    // delete names CP#2.
    form.sitxEdit0(1)->SetSelStart(15);
    ClearFlags();
    ui.answers = {rt::vbYes};
    Command(2);
    EXPECT_EQ(ui.Last().text, "Add New CP#3");
    EXPECT_EQ(ui.Last().style, 52);
    const std::string row1 = form.sitxEdit0(1)->Text();
    EXPECT_EQ(row1.substr(0, 32), "1001~01|1002~02|    ~  |1003~03|");
    // The stations row has to shift together with the codes. Slot 3, at offset 16, is blank in
    // both, and 57.233 follows its code 1003 into slot 4; otherwise stations would belong to the
    // wrong check points.
    EXPECT_EQ(form.sitxEdit0(2)->Text().substr(16, 16), "       | 57.233|");
    EXPECT_EQ(row1.size(), 119u);
    EXPECT_EQ(EDDIRTY, -1);

    form.sitxEdit0(1)->SetSelStart(9);
    ui.answers = {rt::vbYes};
    Command(3);
    EXPECT_EQ(ui.Last().text, "Delete CP#2");
    EXPECT_EQ(form.sitxEdit0(1)->Text().substr(0, 24), "1001~01|    ~  |1003~03|");
    // Deleting a column moves the later slots one to the left, and a blank slot fills the end so
    // the row keeps its 119 characters.
    EXPECT_EQ(form.sitxEdit0(1)->Text().substr(112), "    ~  ");

    // A check point in the last slot would fall off: refused.
    std::string full = form.sitxEdit0(1)->Text();
    full.replace(112, 7, "1015~15");
    Fill(0, 1, full);
    GiveFocus(form.sitxEdit0(1));
    // The messages are counted here without a reset, since the refusal has to come before the
    // question: one more beep, no new message and an unchanged row.
    const size_t shown = ui.shown.size();
    const int beeps = ui.beeps;
    Command(2);
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(ui.shown.size(), shown);
    EXPECT_EQ(form.sitxEdit0(1)->Text(), full);
}

TEST_F(EditorCommands, KeysWalkPageAndFilter) {
    File(7, 10);
    Open(5);
    ShowWindow();
    const int n = form.NBODY;
    FocusBody(n);
    form.sitxEdit1(n)->SetSelStart(5);
    press(form.sitxEdit1(n), Qt::Key_Return, "\r");
    // The rows form a ring: Return on the last row goes to the first with the caret at its start,
    // and Up on the first goes back to the last.
    EXPECT_EQ(form.Widget()->focusWidget(), form.sitxEdit1(1));
    EXPECT_EQ(form.sitxEdit1(1)->SelStart(), 0);
    press(form.sitxEdit1(1), Qt::Key_Up);
    EXPECT_EQ(form.Widget()->focusWidget(), form.sitxEdit1(n));

    for (QWidget* w : std::vector<QWidget*>{form.sitxEdit1(1), form.sitxEdit0(1)}) {
        const std::string before = rt::qt::FromQ(static_cast<QLineEdit*>(w)->text());
        GiveFocus(w);
        static_cast<QLineEdit*>(w)->setCursorPosition(0);
        // The bar separates the columns of a row and the comma separates the fields in the saved
        // files, so typing either into a row would break it apart when read again.
        typeText(w, ",\"'|");
        EXPECT_EQ(rt::qt::FromQ(static_cast<QLineEdit*>(w)->text()), before);
    }

    // Fewer than one page is left in either direction, so the position has to stop at the limit:
    // CANVASH - 10 goes to CANVASH and not past it, and 10 goes to 0 and not below.
    PAGEPOS = CANVASH - 10;
    press(form.sitxEdit1(1), Qt::Key_PageDown);
    EXPECT_EQ(PAGEPOS, CANVASH);
    PAGEPOS = 10;
    press(form.sitxEdit1(1), Qt::Key_PageUp);
    EXPECT_EQ(PAGEPOS, 0);
    form.Unload();

    // Decimal boxes of the season editor and the pre-start fields refuse them too.
    Open(1);
    ShowWindow();
    GiveFocus(form.Combo1(1));
    form.Combo1(1)->setEditText("4");
    typeText(form.Combo1(1), ",");
    EXPECT_EQ(form.Combo1(1)->currentText().toStdString(), "4");
    ui.answers = {rt::vbNo};
    ASSERT_TRUE(form.Unload());
    File(5, 10);
    Open(4);
    ShowWindow();
    GiveFocus(form.sitxEdit2(1));
    form.sitxEdit2(1)->SetSelStart(0);
    typeText(form.sitxEdit2(1), ",.2");
    // The count box drops the point as well as the comma, so of the three characters typed only
    // the 2 arrives, and it replaces what stood at the caret.
    EXPECT_EQ(form.sitxEdit2(1)->Text(), "2  ");
}

TEST_F(EditorCommands, CtrlLFlipsTheDeclaredModeWithoutConverting) {
    OpenRunSheetInMode1({Rs("1", "1.000", "*Mark A")});
    ClearFlags();
    const std::string row = Body(1);
    press(form.sitxEdit1(1), Qt::Key_L, QString(QChar(12)), Qt::ControlModifier);
    EXPECT_EQ(DINPMODE, 2);
    EXPECT_EQ(form.CSOptList1->ListIndex(), 1);
    EXPECT_EQ(form.OPTQUIET, 0);
    EXPECT_EQ(EDDIRTY, -1);
    // Unlike a pick from the list, the key changes only which mode the lengths are said to be in.
    // There is no question, and 1.000 stays 1.000, but the data still counts as changed because
    // the same figures now mean something else.
    EXPECT_EQ(Body(1), row);
    EXPECT_TRUE(ui.shown.empty());
    // The same keys on a German keyboard flip it back, and again.
    test::LayoutKey(form.sitxEdit1(1), test::Layout::German, test::xkey::kL, Qt::ControlModifier);
    EXPECT_EQ(DINPMODE, 1);
    test::LayoutKey(form.sitxEdit1(1), test::Layout::German, test::xkey::kL, Qt::ControlModifier);
    EXPECT_EQ(DINPMODE, 2);
    EXPECT_EQ(Body(1), row);
}

TEST_F(EditorCommands, CtrlIUnlocksTheCompetitorsReferences) {
    Role(0, 0, 0, -1);
    EDUNLOCK = 0;
    File(5, 10);
    Open(4);
    ShowWindow();
    ASSERT_FALSE(form.sitxEdit1(1)->isEnabled());
    // Locking disables rows, so the one that had the focus may not be able to take the next key.
    // The key goes to the focused widget if there is one and otherwise to the window.
    auto ctrlI = [&] { press(form.Widget()->focusWidget() ? form.Widget()->focusWidget() : form.Widget(), Qt::Key_I,
                             QString(QChar(9)), Qt::ControlModifier); };
    ctrlI();
    EXPECT_EQ(EDUNLOCK, -1);
    EXPECT_TRUE(form.sitxEdit1(1)->isEnabled());
    EXPECT_TRUE(form.sitxEdit3(0)->isEnabled());
    EXPECT_TRUE(form.ControlVisible("mnuDAT", 2));
    ctrlI();
    EXPECT_EQ(EDUNLOCK, 0);
    EXPECT_FALSE(form.sitxEdit1(form.NBODY)->isEnabled());
    EXPECT_FALSE(form.ControlVisible("mnuDAT", 2));
    const auto& last = form.Pict1->Texts().back();
    EXPECT_EQ(last.text, form.CTRLIHINT);
    EXPECT_EQ(last.colour, 12);
    // On a German keyboard the same key unlocks and locks again.
    for (const int unlocked : {-1, 0}) {
        test::LayoutKey(form.Widget()->focusWidget() ? form.Widget()->focusWidget() : form.Widget(),
                        test::Layout::German, test::xkey::kI, Qt::ControlModifier);
        EXPECT_EQ(EDUNLOCK, unlocked);
    }
}

TEST_F(EditorCommands, DataInputOptionAsksAndRestores) {
    OpenRunSheetInMode1({Rs("", "", "*START OF EVENT"), Rs("1", "1.000", "*Mark A"), Rs("", "0.500", "*Buoy"),
                         Rs("", "0.250", "*Post")});
    // No, then leaving the list: the selection goes back, no second question.
    ui.Reset();
    ClearFlags();
    ui.answers = {rt::vbNo};
    form.CSOptList1->SetListIndex(1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().style, 308);
    EXPECT_EQ(ui.Last().text.rfind("IMPORTANT ****" + kCrLf + kCrLf, 0), 0u);
    EXPECT_EQ(ui.Last().text.find("prudent"), std::string::npos);
    EXPECT_EQ(DINPMODE, 1);
    // After the No the list still stands on index 1 while DINPMODE is 1. Leaving the list puts
    // index 0 back, and that change made by code must not ask again, so the message count stays at
    // one.
    form.CSOptList1_LostFocus();
    EXPECT_EQ(form.CSOptList1->ListIndex(), 0);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(form.OPTQUIET, 0);

    // After a No the list shows the other mode; picking the mode in force converts nothing.
    ui.answers = {rt::vbNo};
    form.CSOptList1->SetListIndex(1);
    ui.Reset();
    form.CSOptList1->SetListIndex(0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Segment lengths are already in this mode."});
    EXPECT_EQ(ui.Last().style, 32);
    EXPECT_EQ(DINPMODE, 1);

    // Yes converts the leg's lengths into running totals and marks the data.
    ui.answers = {rt::vbYes};
    form.CSOptList1->SetListIndex(1);
    EXPECT_EQ(DINPMODE, 2);
    EXPECT_EQ(EDDIRTY, -1);
    // Rows with an empty leg column belong to the leg above them, so the total runs on: 1.000,
    // then 1.000 + 0.500 = 1.500, then 1.500 + 0.250 = 1.750.
    EXPECT_EQ(Body(2).substr(4, 7), "  1.000");
    EXPECT_EQ(Body(3).substr(4, 7), "  1.500");
    EXPECT_EQ(Body(4).substr(4, 7), "  1.750");
}

TEST_F(EditorCommands, SeasonDecimalBoxesKeepOneDigitInRange) {
    Open(1);
    // The first digit counts and is then held between 3 and 6: 7 becomes 6, 2 becomes 3, 45 keeps
    // its 4, and 10 is read as 1 and raised to 3.
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"7", "6"}, {"2", "3"}, {"45", "4"}, {"10", "3"}, {"5", "5"}}) {
        form.Combo1(2)->setEditText(QString::fromStdString(typed));
        EXPECT_EQ(form.Combo1(2)->currentText().toStdString(), shown) << typed;
    }
    EXPECT_EQ(form.FMTCHG, -1);
    EXPECT_EQ(EDCHANGES(0), -1);
}

// A decimal-places box holds one digit: a digit typed replaces the box's
// value wherever the caret stands, also after BackSpace emptied the box.
TEST_F(EditorCommands, SeasonDecimalBoxTakesATypedDigitInPlaceOfItsValue) {
    Open(1);
    ShowWindow();
    QComboBox* box = form.Combo1(1);
    GiveFocus(box);
    struct Case {
        std::vector<Qt::Key> keys;  // before the character
        char typed;                 // 0: none
        // The cases share one box, so each starts from the value the one before it left. BackSpace
        // with no digit after it yields 3, the lowest value, and the 5 typed next replaces that 3
        // instead of making 35.
        const char* shown;
    } cases[] = {
        {{Qt::Key_End}, '5', "5"},
        {{Qt::Key_End, Qt::Key_Backspace}, '4', "4"},
        {{Qt::Key_Home}, '6', "6"},
        {{Qt::Key_End, Qt::Key_Backspace}, '9', "6"},
        {{Qt::Key_End, Qt::Key_Backspace}, 0, "3"},
        {{Qt::Key_End}, '5', "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed ") + (c.typed ? std::string(1, c.typed) : "nothing"));
        for (Qt::Key k : c.keys) test::Key(QApplication::focusWidget(), k);
        if (c.typed) test::TypeChar(QApplication::focusWidget(), c.typed);
        EXPECT_EQ(box->currentText().toStdString(), c.shown);
    }
    EXPECT_EQ(form.FMTCHG, -1);
}

// The decimal-places boxes and their labels stand inside their frame, below its caption.
TEST_F(EditorCommands, SeasonDecimalBoxesStandInsideTheirFrame) {
    Open(1);
    ShowWindow();
    QGroupBox* frame = form.Frame1(1);
    ASSERT_TRUE(frame->isVisible());
    // The contents rectangle of a group box leaves out the caption, and the geometry of a direct
    // child is in the same coordinates. Deeper children are left out of the search because their
    // geometry is relative to another parent.
    const QRect inside = frame->contentsRect();
    for (QWidget* w : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible()) continue;
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_TRUE(inside.contains(w->geometry())) << "frame inside " << inside.top() << ".." << inside.bottom()
                                                    << ", control " << w->geometry().top() << ".."
                                                    << w->geometry().bottom();
    }
    EXPECT_TRUE(inside.contains(form.Combo1(2)->geometry()));
}

TEST_F(EditorCommands, CheckListsKeepTheirDependentTicks) {
    OpenRunSheet({});
    // The load ticks print option A when the file names none: start from it unticked.
    form.CSChkList1->SetTick(0, 0);
    // PRTOPTMEM keeps the ticks of items 1 and 2 while they are locked. Item 0 decides which of
    // the two is open: ticked, item 1 gets its remembered tick and item 2 is cleared and locked;
    // unticked, item 2 gets its tick back and item 1 is cleared.
    form.PRTOPTMEM(1) = 1;
    form.PRTOPTMEM(2) = 1;
    form.CSChkList1->SetTick(0, 1);
    EXPECT_EQ(form.CSChkList1->Tick(1), 1);
    EXPECT_TRUE(form.CSChkList1->ItemEnabled(1));
    EXPECT_EQ(form.CSChkList1->Tick(2), 0);
    EXPECT_FALSE(form.CSChkList1->ItemEnabled(2));
    form.CSChkList1->SetTick(0, 0);
    EXPECT_EQ(form.CSChkList1->Tick(2), 1);
    EXPECT_EQ(form.CSChkList1->Tick(1), 0);
    EXPECT_EQ(EDCHANGES(0), -1);
    form.Unload();

    // Committee: a GPS check-point option unticks and locks the round-off item.
    Role(0, 0, -1, 0);
    File(5, 10);
    Open(4);
    EDLOADING = -1;
    form.CSChkList1->SetTick(0, 1);
    form.CSOptList1->SetListIndex(0);
    EDLOADING = 0;
    // The tick to be given back later. Option 1 clears item 0 and locks the list, and option 2
    // opens the list again with the tick at 1.
    form.RNDTICK = 1;
    form.CSOptList1->SetListIndex(1);
    EXPECT_EQ(form.CSChkList1->Tick(0), 0);
    EXPECT_FALSE(form.CSChkList1->isEnabled());
    form.CSOptList1->SetListIndex(2);
    EXPECT_EQ(form.CSChkList1->Tick(0), 1);
    EXPECT_TRUE(form.CSChkList1->isEnabled());
}

TEST_F(EditorCommands, ChangeFlagsByRowAndRole) {
    NVESSELS = 2;
    Role(0, 0, -1, 0);
    Open(2);
    EDLOADING = -1;
    form.sitxEdit0(1)->SetText("VESS1");
    EDLOADING = 0;
    EXPECT_EQ(EDDIRTY, 0);
    form.sitxEdit0(1)->SetText("VESS2");
    EXPECT_EQ(EDDIRTY, -1);
    // A committee's run sheet is timed by the vessel too: its change counts.
    EXPECT_EQ(EDCHANGES(0), -1);
    ui.answers = {rt::vbNo};
    ASSERT_TRUE(form.Unload());
    Role(0, -1, 0, 0);
    Open(2);
    form.sitxEdit0(1)->SetText("VESS3");
    EXPECT_EQ(EDCHANGES(0), -1);
}

TEST_F(EditorCommands, LeavingARowTidiesIt) {
    File(5, 10);
    Open(4);
    ShowWindow();
    FocusBody(1);
    form.sitxEdit1(1)->SetText("28.1234-12.5678" + std::string(29, ' ') + "|note");
    GiveFocus(form.sitxEdit1(2));
    // Both parts are rounded to three decimals, 28.1234 to 28.123 and 12.5678 to 12.568, and the
    // column is padded again so that the bar stays at position 44.
    EXPECT_EQ(Body(1).substr(0, 45), "28.123-12.568" + std::string(31, ' ') + "|");
    form.Unload();

    OpenRunSheet({Rs("1", "1.000", "  buoy"), Rs("2", "1.000", "  L/L@ 28.1-12.3")});
    for (int i : {1, 2}) {
        FocusBody(i);
        GiveFocus(form.sitxEdit1(3));
    }
    // A plain description loses its leading blanks and gains a star. The row starting with L/L@
    // keeps its two blanks and gets no star.
    EXPECT_EQ(Body(1).substr(12, 6), "*buoy ");
    EXPECT_EQ(Body(2).substr(12, 8), "  L/L@ 2");
}

TEST_F(EditorCommands, ClosePrompt) {
    Role(-1, 0, 0, 0);
    // A season file the Yes below can save.
    FILENAMES(1) = Path("VELNO1.DAT");
    FILENAMES(30) = Path("TEMP0.TMP");
    test::Spit(FILENAMES(1), test::CrLf({"#Start", "#End", "#Start", "#End", "#Start", " 0, 3, 3", "#End"}));
    Open(1);
    const std::string season = FILENAMES(1);
    EDDIRTY = -1;
    EDCHANGES(1) = -1;
    ui.answers = {rt::vbCancel};
    // Cancel must leave everything as it was: Unload reports false, the window stays loaded and
    // the flags stay up. A No closes the window and clears the flags.
    EXPECT_FALSE(form.Unload());
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(EDCHANGES(1), -1);
    EXPECT_EQ(ui.Last().title, "Save");
    EXPECT_EQ(ui.Last().style, 35);
    EXPECT_EQ(ui.Last().text, "Save Changes (Y/N)?" + kCrLf + kCrLf + "Click [Cancel] to go back.");

    ui.answers = {rt::vbNo};
    EXPECT_TRUE(form.Unload());
    EXPECT_EQ(EDDIRTY, 0);
    EXPECT_EQ(EDCHANGES(1), 0);

    Open(1);
    form.Combo1(2)->setEditText("5");
    EDDIRTY = -1;
    form.FMTCHG = -1;
    ui.Reset();
    ui.answers = {rt::vbYes};
    EXPECT_TRUE(form.Unload());
    // The box Combo1(2) is the third number of the settings line, so 0, 3, 3 becomes 0, 3, 5.
    EXPECT_NE(test::Slurp(season).find(kCrLf + " 0, 3, 5" + kCrLf), std::string::npos) << test::Slurp(season);
    EXPECT_EQ(EDSAVED, -1);
    EXPECT_EQ(EDDIRTY, 0);
    // First the save question, then the notice on the steps that follow a change of format.
    ASSERT_EQ(ui.shown.size(), 2u);
    const std::string notice = ui.Last().text;
    EXPECT_NE(notice.find("   3. Edit the Run Sheet." + kCrLf + kCrLf + "NOTE:-"), std::string::npos) << notice;
    EXPECT_EQ(notice.rfind("*** IMPORTANT", 0), 0u);
}

TEST_F(EditorCommands, YesWithAFailedSaveKeepsTheWindowOpenAndDirty) {
    Role(-1, 0, 0, 0);
    File(5, 10);
    const std::string instructions = test::Slurp(FILENAMES(5));
    FILENAMES(1) = Path("VELNO1.DAT");
    FILENAMES(30) = Path("TEMP0.TMP");
    test::Spit(FILENAMES(1), test::CrLf({"#Start", "#End", "#Start", "#End", "#Start", " 0, 3, 3", "#End"}));
    // The data file made read-only: the save is refused.
    const struct {
        int mode;
        std::string data;
    } cases[] = {{4, FILENAMES(5)}, {1, FILENAMES(1)}};
    for (const auto& c : cases) {
        const std::string before = test::Slurp(c.data);
        std::filesystem::permissions(c.data, std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        Open(c.mode);
        EDDIRTY = -1;
        EDCHANGES(1) = -1;
        // Set to 0 so that the -1 expected after the second Yes can come only from that save, not
        // from an earlier one.
        EDSAVED = 0;
        ui.Reset();
        ui.answers = {rt::vbYes};
        EXPECT_FALSE(form.Unload()) << c.mode;
        EXPECT_TRUE(form.Loaded());
        EXPECT_TRUE(Shown("ERROR - Saving Data")) << c.mode;
        EXPECT_EQ(EDDIRTY, -1);
        EXPECT_EQ(EDCHANGES(1), -1);
        EXPECT_EQ(EDSAVED, 0);
        EXPECT_EQ(test::Slurp(c.data), before);

        // The cause removed, Yes again saves and closes.
        std::filesystem::permissions(c.data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ui.answers = {rt::vbYes};
        EXPECT_TRUE(form.Unload()) << c.mode;
        EXPECT_EQ(EDSAVED, -1);
        EXPECT_EQ(EDDIRTY, 0);
    }
    // Nothing was typed into a row, so the difference from the first reading shows that the second
    // Yes really wrote the file.
    EXPECT_NE(test::Slurp(FILENAMES(5)), instructions);
}

TEST_F(EditorCommands, ClosingRereadsTheMasterDataWhenTheEventSettingsChanged) {
    ReadFixtureFolder();
    const int vessels = NVESSELS;
    ASSERT_GT(vessels, 0);
    File(5, 10);
    for (int changed : {0, -1}) {
        Open(4);
        form.SPECCHG = changed;
        // A marker: the count comes back only if closing reads the master data again. The answer
        // is No, so the re-read depends on SPECCHG and not on the edits being saved.
        NVESSELS = 0;
        EDDIRTY = -1;
        ui.answers = {rt::vbNo};
        EXPECT_TRUE(form.Unload());
        EXPECT_EQ(NVESSELS, changed ? vessels : 0);
    }
}

TEST_F(EditorCommands, AddLineOnTheStartRowOfALoadedRunSheet) {
    // The run sheet as built: pre-starts above its start row, so one row goes in;
    // without them the pre-start block of two opens.
    const std::string sheet = test::Slurp(test::Fixture("events/RC-A-0RE.DAT"));
    const size_t pre = sheet.find("-1,,0.300"), start = sheet.find(",,,*START OF EVENT");
    const struct {
        std::string text;
        int startRow, added;
    } cases[] = {{sheet, 3, 1}, {sheet.substr(0, pre) + sheet.substr(start), 1, 2}};
    for (const auto& c : cases) {
        File(7, 0);
        test::Spit(FILENAMES(7), c.text);
        DISTDEC = 3;
        Open(5);
        ShowWindow();
        ASSERT_NE(Body(c.startRow).find("START OF EVENT"), std::string::npos) << c.added;
        FocusBody(c.startRow);
        ClearFlags();
        Command(2);
        EXPECT_NE(Body(c.startRow + c.added).find("START OF EVENT"), std::string::npos) << c.added;
        EXPECT_NE(Body(c.startRow + c.added + 1).find("*T/Pnt#1"), std::string::npos) << c.added;
        if (c.added == 1) {
            EXPECT_EQ(Body(c.startRow), form.FNEDMASK(3, 1, 1).substr(0, 73) + "_");
        } else {
            EXPECT_EQ(rt::Trim(Body(c.startRow).substr(12, 46)), ".START OF PRE-START");
            EXPECT_EQ(rt::Trim(Body(c.startRow + 1).substr(0, 3)), "-1");
            EXPECT_EQ(form.Widget()->focusWidget(), form.sitxEdit1(c.startRow + 1));
        }
        EXPECT_EQ(EDDIRTY, -1);
        EXPECT_EQ(EDCHANGES(1), -1);
        ui.answers = {rt::vbNo};
        EXPECT_TRUE(form.Unload());
    }
}

TEST_F(EditorCommands, FocusArrivalsScrollAndEnableAddDelete) {
    Role(-1, 0, 0, 0);
    File(5, 10);
    Open(4);
    ShowWindow();
    const std::string add = form.ControlText("mnuDAT", 2);
    // The first two arrivals after the window opens leave the items alone.
    GiveFocus(form.sitxEdit1(3));
    GiveFocus(form.sitxEdit1(4));
    EXPECT_EQ(form.ControlText("mnuDAT", 2), add);
    GiveFocus(form.sitxEdit1(form.NBODY));
    EXPECT_EQ(form.ControlText("mnuDAT", 2), "&AddLine-f4");
    EXPECT_EQ(form.ControlText("mnuDAT", 3), "&DelLine-f5");
    EXPECT_EQ(form.CSForm1->VScrollPos(), form.CSForm1->verticalScrollBar()->maximum() > 0 ? rt::qt::PixelsToTwips(form.CSForm1->verticalScrollBar()->maximum()) : 0);
    // Makes sure the rows really overflow the view; with nothing to scroll, the comparison above
    // would hold as 0 against 0.
    EXPECT_GT(form.CSForm1->VScrollPos(), 0);
    GiveFocus(form.sitxEdit0(1));
    EXPECT_EQ(form.ControlText("mnuDAT", 2), "&AddCPts-f4");
    EXPECT_TRUE(form.ControlEnabled("mnuDAT", 2));
    EXPECT_EQ(form.CSForm1->VScrollPos(), 0);
    GiveFocus(form.sitxEdit2(1));

    // A row out of sight is not where a line goes.
    EDFOCUS(0) = form.NBODY;
    // EDFOCUS names the last row while the view is back at the top, so the add has to refuse and
    // leave that row alone.
    form.CSForm1->SetVScrollPos(0);
    const std::string last = Body(form.NBODY);
    Command(2);
    EXPECT_EQ(ui.Last().text, "INSERTION POINT is OFF Screen.");
    EXPECT_EQ(ui.Last().title, "Adding a Line");
    EXPECT_EQ(Body(form.NBODY), last);
}

TEST_F(EditorCommands, YesKeepsTheEditedPreStartDefaults) {
    File(5, 10);
    Open(4);
    // Differs from the edit in both parts, so the later 2 1.5 shows that the count and the length
    // were each replaced.
    PSROWS(-2, 0) = "0 .1";
    // The saved entry is "counts`lengths`headings"; the defaults keep the
    // first count and length, blank-separated, as the settings file holds them.
    form.sitxEdit2(1)->SetText("2");
    form.sitxEdit2(2)->SetText("1.5");
    EDDIRTY = -1;
    ui.answers = {rt::vbYes};
    EXPECT_TRUE(form.Unload());
    EXPECT_EQ(PSROWS(-1, 0).substr(0, 5), "2`1.5");
    EXPECT_EQ(PSROWS(-2, 0), "2 1.5");
    EXPECT_EQ(EDDIRTY, 0);
}

}  // namespace
}  // namespace velnor
