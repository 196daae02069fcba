// The window framework with small test windows: load and unload, modal shows
// and activation, key preview, handlers on code-raised signals, the wrapper,
// window-state memory, menu arrays with gaps and the font mapping.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "rt/error.h"
#include "rt/qt/controlarrays.h"
#include "rt/qt/fonts.h"
#include "rt/qt/maskededit.h"
#include "rt/qt/qtprinters.h"
#include "rt/qt/qtui.h"
#include "rt/qt/standinform.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "state/core.h"
#include "keyboard.h"
#include "testsupport.h"

namespace velnor {
namespace {

// A window with a list, an edit box and a menu; its state survives its widgets.
class TestWindow : public rt::qt::FormBase {
public:
    explicit TestWindow(const char* name = "TestWindow", int winState = 2) : FormBase(name, winState) {
        KeyPreview = true;
    }
    struct State {
        int loads = 0, activates = 0, deactivates = 0, unloads = 0, changes = 0;
        std::vector<std::string> keys;
        int swallowAscii = -1;  // KeyAscii to swallow
        bool keepOnQuery = false;
    } st;
    QPointer<QComboBox> List1;
    QPointer<QLineEdit> Text1;
    QPointer<QMenu> menu;
    rt::qt::MenuArray mnuOpt, mnuSub;
    std::vector<int> clicks;
    std::function<void()> onActivate;

    void Form_Load() override { ++st.loads; }
    void Form_Activate() override {
        ++st.activates;
        if (onActivate) onActivate();
    }
    void Form_Deactivate() override { ++st.deactivates; }
    void Form_QueryUnload(int& Cancel, int) override { Cancel = st.keepOnQuery ? -1 : 0; }
    void Form_Unload(int&) override { ++st.unloads; }
    void Form_KeyPress(int& KeyAscii) override {
        st.keys.push_back("press " + std::to_string(KeyAscii));
        if (KeyAscii == st.swallowAscii) KeyAscii = 0;
    }
    void Form_KeyDown(int& KeyCode, int Shift) override {
        st.keys.push_back("down " + std::to_string(KeyCode) + "/" + std::to_string(Shift));
    }

protected:
    QWidget* CreateWindow() override {
        auto* d = new QDialog;
        auto* lay = new QVBoxLayout(d);
        List1 = new QComboBox;
        List1->addItems({"a", "b", "c"});
        connect(List1, &QComboBox::currentIndexChanged, this, [this] { Run("List1_Change", [this] { ++st.changes; }); });
        Text1 = new QLineEdit("copy me");
        lay->addWidget(List1);
        lay->addWidget(Text1);
        menu = new QMenu(d);
        mnuOpt.Bind(this, "mnuOpt_Click", [this](int i) {
            clicks.push_back(i);
            if (i == 3) rt::Raise(53);
        });
        mnuOpt.Add(menu, 0, "&First");
        QMenu* sub = mnuOpt.AddSubmenu(menu, 1, "&Sub");
        mnuSub.Add(sub, 0, "Inner");
        mnuOpt.Add(menu, 3, "&Third");  // no item 2
        d->resize(300, 200);
        return d;
    }
    void ReleaseControls() override {
        mnuOpt.Clear();
        mnuSub.Clear();
    }
};

void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods, const QString& chars) {
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent ev(t, key, mods, chars);
        QApplication::sendEvent(w, &ev);
    }
}

class WindowFrame : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        rt::qt::ResetProgramEnd();
        rt::qt::SetProgramEndSeam([] {});
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        rt::qt::SetProgramEndSeam(nullptr);
        rt::qt::ResetProgramEnd();
        rt::SetUi(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(WindowFrame, WidgetsAreRebuiltPerShowWhileTheStateSurvives) {
    TestWindow w;
    std::vector<QWidget*> seen;
    rt::qt::SetModalHook([&](rt::qt::FormBase& f) {
        auto& t = static_cast<TestWindow&>(f);
        seen.push_back(t.Widget());
        EXPECT_EQ(t.List1->currentIndex(), 0);  // design state every time
        t.List1->setCurrentIndex(2);
        t.Unload();
    });
    w.ShowModal();
    w.ShowModal();
    EXPECT_EQ(w.st.loads, 2);
    EXPECT_EQ(w.st.unloads, 2);
    EXPECT_EQ(w.st.changes, 2);  // the index set from code raised Change
    EXPECT_FALSE(w.Loaded());
    EXPECT_TRUE(w.List1.isNull());
}

TEST_F(WindowFrame, ModalChildClosingActivatesTheCallerOnceBeforeShowReturns) {
    TestWindow owner("Owner", 0), child("Child", 2);
    owner.Show();
    EXPECT_EQ(owner.st.activates, 1);
    int activatesWhenShowReturned = -1;
    rt::qt::SetModalHook([&](rt::qt::FormBase& f) {
        EXPECT_EQ(&f, &child);
        EXPECT_EQ(owner.st.deactivates, 1);  // the child opening deactivated its caller
        f.Unload();
    });
    owner.Run("Command1_Click", [&] {
        child.ShowModal();
        activatesWhenShowReturned = owner.st.activates;
    });
    EXPECT_EQ(activatesWhenShowReturned, 2);
    EXPECT_EQ(owner.st.activates, 2);
    EXPECT_EQ(child.st.activates, 1);

    // A recording stand-in in the form table behaves the same.
    test::RecordingForm standIn;
    standIn.ShowModal();
    EXPECT_EQ(owner.st.activates, 3);
    owner.Unload();
}

TEST_F(WindowFrame, MessageBoxClosingRaisesNoActivation) {
    TestWindow owner("Owner", 0);
    owner.Show();
    rt::qt::QtUi qtui;
    rt::SetUi(&qtui);
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    rt::ui().MsgBox("Hello", 0, "Velnor");
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.st.activates, 1);
    owner.Unload();
}

TEST_F(WindowFrame, StandInWindowClosesByItsButtonOrByEsc) {
    TestWindow owner("Owner", 0);
    owner.Show();
    rt::qt::StandInForm standIn("Form2", "Text window", 2);
    // The real modal loop: Close, then Esc (a dialog's reject), end it.
    for (bool viaButton : {true, false}) {
        QTimer::singleShot(0, [viaButton] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            if (viaButton)
                dlg->findChild<QPushButton*>()->click();
            else
                dlg->reject();
        });
        standIn.ShowModal();
        EXPECT_FALSE(standIn.Loaded());
    }
    EXPECT_EQ(owner.st.activates, 3);
    owner.Unload();
}

TEST_F(WindowFrame, QueryUnloadCancelKeepsTheWindowAndTheCloseBoxAsksIt) {
    TestWindow w("W", 0);
    w.Show();
    w.st.keepOnQuery = true;
    w.Widget()->close();
    EXPECT_TRUE(w.Loaded());
    EXPECT_FALSE(w.Unload());
    w.st.keepOnQuery = false;
    w.Widget()->close();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(w.st.unloads, 1);
}

TEST_F(WindowFrame, KeyPreviewSeesKeysFirstAndSwallows) {
    TestWindow w("W", 0);
    w.Show();
    QLineEdit* edit = w.Text1;
    edit->selectAll();
    // Ctrl+C swallowed: the edit box never copies.
    w.st.swallowAscii = 3;
    QApplication::clipboard();
    Key(edit, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(w.st.keys, (std::vector<std::string>{"down 67/2", "press 3"}));
    // Tab swallowed: the focus stays.
    w.st.keys.clear();
    w.st.swallowAscii = 9;
    edit->setFocus();
    QWidget* focused = QApplication::focusWidget();
    Key(edit, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(w.st.keys, (std::vector<std::string>{"down 9/0", "press 9"}));
    EXPECT_EQ(QApplication::focusWidget(), focused);
    // A key the window lets through reaches the widget once, after the window saw it.
    w.st.keys.clear();
    w.st.swallowAscii = -1;
    edit->clear();
    Key(edit, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(w.st.keys, (std::vector<std::string>{"down 88/0", "press 120"}));
    EXPECT_EQ(edit->text(), "x");
    // A key the edit box took, then a new key to the window itself (the event may reuse the
    // old one's address): the window sees both.
    w.st.keys.clear();
    Key(edit, Qt::Key_Y, Qt::NoModifier, "y");
    Key(w.Widget(), Qt::Key_F3, Qt::NoModifier, QString());
    EXPECT_EQ(w.st.keys, (std::vector<std::string>{"down 89/0", "press 121", "down 114/0"}));
    // F1 and Esc codes.
    w.st.keys.clear();
    Key(edit, Qt::Key_F1, Qt::NoModifier, QString());
    Key(edit, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_EQ(w.st.keys, (std::vector<std::string>{"down 112/0", "down 27/0", "press 27"}));
    w.Unload();
}

// Every character key a keyboard has reaches a masked row that has a key-down
// handler, with the key's own code (the shifted characters with their key's);
// only a handler that clears a code drops the key.
TEST_F(WindowFrame, EveryCharacterKeyHasItsCodeAndReachesTheRow) {
    const struct {
        const char* chars;
        int codes[12];
    } table[] = {
        {";=,-./`[\\]'", {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}},
        {":+<_>?~{|}\"", {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}},
        {")!@#$%^&*(", {48, 49, 50, 51, 52, 53, 54, 55, 56, 57}},
        {"09 aZ", {48, 57, 32, 65, 90}},
    };
    rt::qt::MaskedEdit row;
    row.SetMask(std::string(60, '*'));
    std::vector<std::pair<int, int>> seen;
    int drop = -1;
    row.KeyDown = [&](int, int& code, int shift) {
        if (code == 16) return;  // the Shift key itself
        seen.emplace_back(code, shift);
        if (code == drop) code = 0;
    };
    std::string typed;
    for (const auto& line : table) {
        SCOPED_TRACE(line.chars);
        seen.clear();
        test::TypeKeys(&row, line.chars);
        typed += line.chars;
        const std::string s = line.chars;
        ASSERT_EQ(seen.size(), s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(seen[i].first, line.codes[i]) << s[i];
            EXPECT_EQ(seen[i].second, test::KeyOf(s[i]).mods.testFlag(Qt::ShiftModifier) ? 1 : 0) << s[i];
        }
    }
    EXPECT_EQ(rt::RTrim(row.Text()), rt::RTrim(typed));
    // The numeric pad has codes of its own and types its characters.
    seen.clear();
    QTest::sendKeyEvent(QTest::Click, &row, Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
    QTest::sendKeyEvent(QTest::Click, &row, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    QTest::sendKeyEvent(QTest::Click, &row, Qt::Key_Asterisk, QStringLiteral("*"), Qt::KeypadModifier);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{101, 0}, {110, 0}, {106, 0}}));
    // A character whose key has no code here still types; a cleared code drops its key.
    QTest::sendKeyEvent(QTest::Click, &row, Qt::Key_sterling, QString(QChar(0xA3)), Qt::NoModifier);
    drop = 190;
    test::TypeKeys(&row, "a.b");
    // AltGr, where the system reports it as Ctrl+Alt, gives its character.
    QTest::sendKeyEvent(QTest::Click, &row, Qt::Key_At, QStringLiteral("@"), Qt::ControlModifier | Qt::AltModifier);
    // Ctrl or Alt alone with a key is a command, not a character.
    QTest::sendKeyEvent(QTest::Click, &row, Qt::Key_B, QStringLiteral("b"), Qt::AltModifier);
    EXPECT_EQ(rt::RTrim(row.Text()), rt::RTrim(typed) + "5.*\xA3" "ab@");
}

// The window sees the punctuation keys with their codes and characters too.
TEST_F(WindowFrame, KeyPreviewSeesPunctuationKeys) {
    TestWindow w("W", 0);
    w.Show();
    QLineEdit* edit = w.Text1;
    edit->clear();
    test::TypeKeys(edit, ".#~/");
    EXPECT_EQ(w.st.keys, (std::vector<std::string>{"down 190/0", "press 46", "down 16/1", "down 51/1", "press 35",
                                                   "down 16/1", "down 192/1", "press 126", "down 191/0", "press 47"}));
    EXPECT_EQ(edit->text(), ".#~/");
    w.Unload();
}

TEST_F(WindowFrame, AnUntrappedErrorIsReportedAndTheWindowLivesOn) {
    TestWindow w("W", 0);
    w.Show();
    w.mnuOpt.Item(3)->trigger();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("ERROR - W.mnuOpt_Click\r\n\r\nFile not found - ( 53)", 0), 0u) << ui.shown[0].text;
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_TRUE(w.Loaded());
    w.mnuOpt.Item(0)->trigger();
    EXPECT_EQ(w.clicks, (std::vector<int>{3, 0}));
    w.Unload();
}

TEST_F(WindowFrame, MenuArraysHaveGapsAndSubmenuHeadsClickOnOpening) {
    TestWindow w("W", 0);
    w.Show();
    EXPECT_TRUE(w.mnuOpt.Has(3));
    EXPECT_FALSE(w.mnuOpt.Has(2));
    EXPECT_EQ(test::ErrorOf([&] { w.mnuOpt.Caption(2); }), 9);
    EXPECT_EQ(w.mnuOpt.Caption(1), "&Sub");
    emit w.mnuOpt.Submenu(1)->aboutToShow();
    EXPECT_EQ(w.clicks, std::vector<int>{1});
    w.mnuOpt.SetChecked(0, true);
    w.mnuOpt.SetBold(0, true);
    w.mnuOpt.SetVisible(3, false);
    EXPECT_TRUE(w.mnuOpt.Checked(0));
    EXPECT_TRUE(w.mnuOpt.Bold(0));
    EXPECT_FALSE(w.mnuOpt.Visible(3));
    w.mnuOpt.Append(4, "Fourth");
    EXPECT_EQ(w.menu->actions().back(), w.mnuOpt.Item(4));
    // "-" makes a separator that shows no text, and back again.
    w.mnuOpt.Append(5, "-");
    EXPECT_TRUE(w.mnuOpt.Item(5)->isSeparator());
    EXPECT_TRUE(w.mnuOpt.Item(5)->text().isEmpty());
    EXPECT_EQ(w.mnuOpt.Caption(5), "-");
    w.mnuOpt.SetCaption(5, "Fifth");
    EXPECT_FALSE(w.mnuOpt.Item(5)->isSeparator());
    EXPECT_EQ(w.mnuOpt.Caption(5), "Fifth");
    w.Unload();
}

TEST_F(WindowFrame, WindowStateIsRememberedByItsIndex) {
    TestWindow w("W", 2);
    w.Show();
    w.SetWindowState(2);
    EXPECT_EQ(WINSTATE(2), 2);
    w.SetWindowState(1);
    EXPECT_EQ(WINSTATE(2), 2);  // a minimised window is never remembered
    w.Unload();
    w.Show();
    EXPECT_EQ(w.WindowState(), 2);  // shown maximised again
    w.SetWindowState(0);
    EXPECT_EQ(WINSTATE(2), 0);
    w.Unload();
}

TEST_F(WindowFrame, FontsMapToMetricCompatibleFamilies) {
    const std::vector<std::pair<std::string, QString>> cases = {
        {"Arial", "Liberation Sans"},          {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},    {"Verdana", "DejaVu Sans"},
        {"Consolas", "DejaVu Sans Mono"},      {"arial", "Liberation Sans"},
        {"Some Font", "Some Font"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(rt::qt::MapFontFamily(from), to) << from;
    const QFont f = rt::qt::MakeFont("Times New Roman", 28.5, true);
    EXPECT_EQ(f.family(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 28.5);
    EXPECT_TRUE(f.bold());
}

TEST_F(WindowFrame, PrinterListEndsWithThePdfPrinter) {
    rt::qt::QtPrinters printers;
    const auto names = printers.Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "Print to PDF");
    EXPECT_FALSE(printers.DefaultName().empty());
    EXPECT_EQ(test::ErrorOf([&] { printers.SetCurrent("No such printer"); }), 482);
    printers.SetCurrent("Print to PDF");
    EXPECT_EQ(printers.Current(), "Print to PDF");
}

TEST_F(WindowFrame, EndingTheProgramClosesEveryWindowAndStopsTheCommand) {
    TestWindow a("A", 0), b("B", 2);
    a.Show();
    bool after = false;
    rt::qt::SetModalHook([&](rt::qt::FormBase&) { rt::qt::EndProgram(); });
    a.Run("Command1_Click", [&] {
        b.ShowModal();
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(rt::qt::ProgramHasEnded());
    EXPECT_FALSE(a.Loaded());
    EXPECT_FALSE(b.Loaded());
}

}  // namespace
}  // namespace velnor
