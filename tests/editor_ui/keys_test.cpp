// The editor typed as a keyboard types it: every printable character into
// each kind of row of each mode, the page keys over a long run sheet, and the
// Tab order of the rows.
#include <QApplication>
#include <QScrollBar>

#include <map>
#include <string>
#include <vector>

#include "editorwindow.h"
#include "rt/masktext.h"
#include "rt/qt/qtui.h"
#include "rt/qt/scrollcanvas.h"
#include "screens.h"

namespace velnor {
namespace {

using test::Key;
using test::TypeChar;

// What a position of each kind takes as the row's own rule; the editor
// itself refuses the data files' separators everywhere.
constexpr const char* kEditorRefuses = "\"',|";
bool Takes(char maskChar, char c) {
    if (std::string(kEditorRefuses).find(c) != std::string::npos) return false;
    if (maskChar == '#') return std::string("0123456789 +-.").find(c) != std::string::npos;
    return true;  // "*" and "%": any printable character
}

// Puts the caret at column p with the keys a user would press.
void CaretTo(rt::qt::MaskedEdit* row, int p) {
    Key(row, Qt::Key_Home);
    for (int i = 0; i < p; ++i) Key(row, Qt::Key_Right);
    ASSERT_EQ(row->SelStart(), p);
}

// Every printable ASCII character typed at the first position of each kind of
// the row's mask (the last position is the filler, not typed into); `alsoRefused`
// are the characters the row's own key filter refuses.
void TypeEveryCharacter(rt::qt::MaskedEdit* row, const std::string& what, const std::string& alsoRefused = "") {
    const std::string mask = row->Mask();
    std::map<char, int> first;
    for (int p = 0; p + 1 < static_cast<int>(mask.size()); ++p)
        if (rt::MaskIsInput(mask[static_cast<size_t>(p)])) first.emplace(mask[static_cast<size_t>(p)], p);
    ASSERT_FALSE(first.empty()) << what;
    for (const auto& [kind, p] : first) {
        SCOPED_TRACE(what + " at column " + std::to_string(p) + " (" + kind + ")");
        CaretTo(row, p);
        // Delete blanks what the loaded row holds there.
        Key(row, Qt::Key_Delete);
        const std::string blank = row->Text();
        ASSERT_EQ(blank[static_cast<size_t>(p)], ' ');
        ASSERT_EQ(row->SelStart(), p);
        // The separator that ends the field: typed there, it steps over it.
        size_t end = static_cast<size_t>(p);
        while (end < mask.size() && rt::MaskIsInput(mask[end])) ++end;
        const char separator = end < mask.size() ? mask[end] : 0;
        std::string took, stepped;
        for (char c = 32; c < 127; ++c) {
            TypeChar(row, c);
            if (row->Text()[static_cast<size_t>(p)] == c && row->SelStart() > p) {
                took += c;
                // The caret moved on; Backspace blanks the character and comes back.
                Key(row, Qt::Key_Backspace);
            } else if (row->Text() == blank && row->SelStart() > p) {
                stepped += c;
                CaretTo(row, p);
            }
            ASSERT_EQ(row->Text(), blank) << "after " << c;
            ASSERT_EQ(row->SelStart(), p) << "after " << c;
        }
        std::string want, wantStepped;
        for (char c = 32; c < 127; ++c) {
            if (std::string(kEditorRefuses).find(c) != std::string::npos || alsoRefused.find(c) != std::string::npos)
                continue;
            if (c == separator)
                wantStepped += c;
            else if (Takes(kind, c))
                want += c;
        }
        EXPECT_EQ(took, want);
        EXPECT_EQ(stepped, wantStepped);
    }
}

class EditorKeys : public EditorWindow {
protected:
    // The rows of an array that a user can type into.
    std::vector<rt::qt::MaskedEdit*> Live(rt::qt::ControlArray<rt::qt::MaskedEdit>& arr) {
        std::vector<rt::qt::MaskedEdit*> out;
        for (int i : arr.Indices())
            if (arr(i)->isVisible() && arr(i)->isEnabled()) out.push_back(arr(i));
        return out;
    }
    QWidget* Focused() { return QApplication::focusWidget(); }
};

TEST_F(EditorKeys, EveryPrintableCharacterReachesEachKindOfRowOfEachMode) {
    Role(-1, -1, 0, 0);
    CTLROWS = 1, EVROWS = 2, NVESSELS = 1, NTMRLINES = 1;
    File(5, 3);
    File(7, 3);
    for (int mode : {1, 2, 4, 5}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Open(mode);
        ShowWindow();
        int typed = 0;
        for (int k = 0; k <= 3; ++k) {
            auto& arr = k == 0 ? form.sitxEdit0 : k == 1 ? form.sitxEdit1 : k == 2 ? form.sitxEdit2 : form.sitxEdit3;
            // One row of each array: all rows of an array share its mask.
            for (rt::qt::MaskedEdit* row : Live(arr)) {
                // Header row 3 of the instructions editor and the pre-start
                // fields have masks of their own.
                GiveFocus(row);
                // The pre-start counts field holds whole counts: no decimal point.
                TypeEveryCharacter(row, "sitxEdit" + std::to_string(k) + "(" + std::to_string(row->Index) + ")",
                                   mode == 4 && k == 2 && row->Index == 1 ? "." : "");
                ++typed;
                if (k == 1) break;
            }
        }
        EXPECT_GE(typed, 2);
        ui.answers = {rt::vbNo};
        ASSERT_TRUE(form.Unload());
    }
}

// A character composed from a dead key and the key after it (on a German
// keyboard "^", the backquote, the accented letters), or committed by an input
// method, is a typed character: the window's refusals and the row's mask apply.
TEST_F(EditorKeys, ComposedCharactersReachTheRowsAsTypedCharacters) {
    Role(-1, -1, 0, 0);
    File(7, 3);
    Open(5);
    ShowWindow();
    rt::qt::MaskedEdit* row = form.sitxEdit1(1);
    GiveFocus(row);
    const std::string mask = row->Mask();
    // The first position of a free column with room for two characters, and the first digit position.
    int free = -1, digit = -1;
    for (int p = 0; p + 2 < static_cast<int>(mask.size()); ++p) {
        const char m = mask[static_cast<size_t>(p)];
        if (free < 0 && (m == '*' || m == '%') && rt::MaskIsInput(mask[static_cast<size_t>(p) + 1])) free = p;
        if (digit < 0 && m == '#') digit = p;
    }
    ASSERT_GE(free, 0) << mask;
    ASSERT_GE(digit, 0) << mask;
    struct Case {
        const char* composed;  // Windows-1252, as the rows hold text
        bool inDigits;
        const char* lands;     // what the row then holds at the caret
    } cases[] = {
        {"^", false, "^"},        {"`", false, "`"},       {"\xf4", false, "\xf4"}, {"\xe9", false, "\xe9"},
        {"^\xf4", false, "^\xf4"}, {"\"", false, ""},       {"'", false, ""},        {",", false, ""},
        {"|", false, ""},         {"a,b", false, "ab"},    {"5", true, "5"},        {"\xe9", true, ""},
        {"^", true, ""},
    };
    for (const Case& c : cases) {
        const int p = c.inDigits ? digit : free;
        SCOPED_TRACE(std::string("composed \"") + c.composed + "\" at column " + std::to_string(p));
        CaretTo(row, p);
        Key(row, Qt::Key_Delete);
        Key(row, Qt::Key_Right);
        Key(row, Qt::Key_Delete);
        CaretTo(row, p);
        std::string want = row->Text();
        const std::string lands = c.lands;
        want.replace(static_cast<size_t>(p), lands.size(), lands);
        test::Compose(row, rt::qt::ToQ(c.composed));
        EXPECT_EQ(row->Text(), want);
        EXPECT_EQ(row->SelStart(), p + static_cast<int>(lands.size()));
    }
    ui.answers = {rt::vbNo};
    ASSERT_TRUE(form.Unload());
}

TEST_F(EditorKeys, PageKeysStepOnePageEachWayInALongRunSheet) {
    Role(0, 0, -1, 0);
    File(7, 60);
    Open(5);
    ShowWindow();
    QWidget* w = form.Widget();
    ASSERT_EQ(w->size(), QSize(rt::qt::TwipsToPixels(10605), rt::qt::TwipsToPixels(7395)));
    // Tab into body row 1.
    for (int i = 0; i < 20 && Focused() != form.sitxEdit1(1); ++i) Key(Focused() ? Focused() : w, Qt::Key_Tab);
    ASSERT_EQ(Focused(), form.sitxEdit1(1));
    QScrollBar* bar = form.CSForm1->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    const int page = rt::qt::TwipsToPixels(PAGESTEP);
    ASSERT_GT(page, 0);
    ASSERT_GE(bar->maximum(), 2 * page) << "the run sheet is too short for two pages";
    const int want[] = {page, 2 * page, page, 0};
    const Qt::Key keys[] = {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp};
    for (int i = 0; i < 4; ++i) {
        Key(Focused(), keys[i]);
        EXPECT_EQ(bar->value(), want[i]) << "after key " << i + 1;
    }
}

// Maximised on a wide screen, the run-sheet editor shows its rows centred;
// paging through them keeps them there.
TEST_F(EditorKeys, MaximisedRunSheetStaysCentredWhilePaging) {
    if (!test::AtScreenSizes()) return;
    Role(0, 0, -1, 0);
    File(7, 60);
    WINSTATE(3) = 2;
    Open(5);
    ShowWindow();
    QWidget* w = form.Widget();
    ASSERT_TRUE(WaitUntil([w] { return w->isMaximized(); }));
    QApplication::processEvents();
    GiveFocus(form.sitxEdit1(1));
    QWidget* view = form.CSForm1->viewport();
    auto left = [&] { return form.sitxEdit1(1)->mapTo(view, QPoint(0, 0)).x(); };
    const int start = left();
    if (form.Pict1->width() < view->width()) {
        EXPECT_GT(start, 0);
        EXPECT_NEAR(start, (view->width() - form.Pict1->width()) / 2 + form.sitxEdit1(1)->x(), 12);
    }
    const Qt::Key keys[] = {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageDown};
    for (int i = 0; i < 4; ++i) {
        Key(Focused(), keys[i]);
        QApplication::processEvents();
        EXPECT_EQ(left(), start) << "after key " << i + 1;
    }
    EXPECT_GT(form.CSForm1->verticalScrollBar()->value(), 0);
    ui.answers = {rt::vbNo};
    ASSERT_TRUE(form.Unload());
}

TEST_F(EditorKeys, TabFollowsTheRowsHeaderRowsThenBodyRowsInEveryMode) {
    CTLROWS = 2, EVROWS = 3, NVESSELS = 3, NTMRLINES = 2;
    File(5, 3);
    File(7, 3);
    struct Case {
        int mode;
        int role[4];
    } cases[] = {{1, {-1, -1, 0, 0}}, {2, {-1, -1, 0, 0}}, {4, {-1, -1, 0, 0}}, {4, {0, 0, -1, 0}},
                 {5, {-1, -1, 0, 0}}, {5, {0, 0, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " role " + std::to_string(c.role[0]) +
                     std::to_string(c.role[2]));
        Role(c.role[0], c.role[1], c.role[2], c.role[3]);
        Open(c.mode);
        ShowWindow();
        std::vector<QWidget*> want;
        for (int k : {0, 1})
            for (rt::qt::MaskedEdit* row : Live(k == 0 ? form.sitxEdit0 : form.sitxEdit1))
                if (row->focusPolicy() & Qt::TabFocus) want.push_back(row);
        // The first few body rows are enough to see the order.
        if (want.size() > 8) want.resize(8);
        ASSERT_GE(want.size(), 2u);
        GiveFocus(want[0]);
        for (size_t i = 1; i < want.size(); ++i) {
            Key(Focused(), Qt::Key_Tab);
            ASSERT_EQ(Focused(), want[i]) << "Tab " << i << " went to a " << Focused()->metaObject()->className();
        }
        for (size_t i = want.size() - 1; i > 0; --i) {
            Key(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(Focused(), want[i - 1]) << "Shift+Tab " << i;
        }
        // A typed letter lands in the row that has the focus.
        const std::string before = static_cast<rt::qt::MaskedEdit*>(want[0])->Text();
        Key(Focused(), Qt::Key_Home);
        TypeChar(Focused(), '1');
        EXPECT_NE(static_cast<rt::qt::MaskedEdit*>(want[0])->Text(), before);
        ui.answers = {rt::vbNo};
        ASSERT_TRUE(form.Unload());
    }
}

}  // namespace
}  // namespace velnor
