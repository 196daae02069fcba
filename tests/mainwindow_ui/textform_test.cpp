// The text window Form2 on the fixture folder, driven through the modal hook:
// what each opening shows, the byte-exact save, the starters print and the
// timer hand-over.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <filesystem>
#include <functional>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "mainwindow/TextForm.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/textwindow.h"
#include "screens.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

// What one opening of the window showed.
struct Opening {
    std::string caption, text, title;
    bool locked = false;
    // TXPRKIND as it stands while the window is open, which can differ from the value handed in:
    // the run sheet for the timer goes in with -3 and shows -1.
    int prkind = 0;
    std::vector<std::string> menus;  // visible heads and File items
    std::string testItem0;
};

// Puts a real Form2 in slot 2 of FORMTBL and recording forms in the other slots, so a test can see
// which window the text window opened and with what values. Tests set the hand-over variables
// TXSLOT, TXWMODE, TXPRKIND and, where needed, TXTEXT or TXTITLE, then call Open().
class TextWindow : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ReadFixtureFolder();
        // Slot 2 gets a recording form here too, and the next line replaces it with the window
        // under test.
        for (int i = 1; i <= 8; ++i) FORMTBL(i) = &forms[i];
        FORMTBL(2) = &form;
        // The watched values are noted at each showing of the form, so At(n, name) gives what the
        // nth showing saw even if the variable changed later.
        forms[5].Watch("PLOTKIND", PLOTKIND);
        forms[6].Watch("TMROPTS(0,0)", tmr0);
        forms[6].Watch("TMROPTS(0,5)", tmr5);
        forms[6].Watch("FIELDS(0)", FIELDS(0));
        // Copies the two timer options when form 6 is shown. A later showing overwrites them, so
        // after several runs tmr0 and tmr5 tell of the last one.
        forms[6].script = [this] {
            tmr0 = TMROPTS(0, 0);
            tmr5 = TMROPTS(0, 5);
        };
        FILENAMES(30) = Path("VeTmp/SLOT30.TXT");
    }
    // The hook goes first, then the table entries, since both can refer to members that end with
    // the fixture. Sending the deferred deletes removes widgets given to deleteLater() now, while
    // the program folder is still there, and not during a later test.
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        for (int i = 0; i <= 8; ++i) FORMTBL(i) = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    // Opens the window; `act` runs while it is open, then it closes.
    Opening Open(const std::function<void(Form2&)>& act = {}) {
        Opening o;
        // The hook runs inside ShowModal() and holds references to locals of this function, which
        // is why it is cleared as soon as ShowModal() returns.
        rt::qt::SetModalHook([&](rt::qt::FormBase&) {
            // The state is read before `act` runs, so an Opening describes the window as it opened
            // and not what the test then did to it.
            o.caption = rt::qt::FromQ(form.Widget()->windowTitle());
            o.text = form.BoxText();
            // Must be read here, because closing the window empties TXTITLE.
            o.title = TXTITLE;
            o.locked = form.Text1->isReadOnly();
            o.prkind = TXPRKIND;
            const std::pair<QAction*, const char*> heads[] = {
                {form.mnuFile, "File"},       {form.mnuPrint, "PRINT"},   {form.mnuPlot, "Plot"},
                {form.mnuTUtils, "TIMERUtils"}, {form.mnuTTests, "RunTmrTest"}, {form.mnuTimer, "RunTIMER"},
                {form.mnuHelp, "Help"}};
            for (auto [a, name] : heads)
                if (a->isVisible()) o.menus.push_back(name);
            // The File items follow the heads in the list, so an editor gives File, PRINT, File0
            // and not File, File0, PRINT.
            for (int i = 0; i <= 2; ++i)
                if (form.mnuFle.Visible(i)) o.menus.push_back("File" + std::to_string(i));
            o.testItem0 = form.mnuTTest.Caption(0);
            if (act) act(form);
            // `act` may have closed the window itself, as the Esc test does. Otherwise it is
            // closed with the reason a user's own closing gives, so the question about unsaved
            // changes can come up.
            if (form.Loaded()) form.Unload(rt::qt::vbFormControlMenu);
        });
        form.ShowModal();
        rt::qt::SetModalHook(nullptr);
        return o;
    }
    // Puts the text at the end of the document. It goes straight into the text box and not through
    // key events, so the window's key handling takes no part.
    void Type(const QString& chars) {
        form.Text1->moveCursor(QTextCursor::End);
        form.Text1->insertPlainText(chars);
    }

    Form2 form;
    // Nine entries let the index match the slot in FORMTBL; entries 0 and 2 stay out of use.
    test::RecordingForm forms[9];
    int tmr0 = 0, tmr5 = 0;
};

TEST_F(TextWindow, OpeningsByModeAndSlot) {
    // Two of the captions below hold this title, so a wrong fixture stops the test here and not
    // with misleading caption failures.
    ASSERT_EQ(EVTITLE, "RC-A-0 - Redcliffe Committee Course");
    using Menus = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string caption, text;
        bool locked;
        Menus menus;
        int prkind;
    };
    // The expected texts are worked out while this table is built, before the first window opens;
    // Slurp(FILENAMES(5)) is thus the file as it was beforehand.
    const std::vector<Case> cases = {
        {"printout",
         [this] {
             // The view shows blanks for commas: "Leg,Hdg" in the file reads "Leg Hdg" in the
             // window. The file comes from slot 10, handed over as -10.
             Spit(FILENAMES(10), CrLf({"Leg,Hdg", "A,B,C"}));
             TXSLOT = -10;
         },
         "Printout - RC-A-0 - Redcliffe Committee Course", CrLf({"Leg Hdg", "A B C"}), true, Menus{"PRINT"}, 0},
        {"instructions editor",
         [] {
             // A positive slot with mode 4 gives an unlocked text, the File menu with its first
             // item, and the file name in small letters in the caption.
             TXSLOT = 5;
             TXWMODE = 4;
         },
         "Editor - " + rt::LCase(FILENAMES(5)), Slurp(FILENAMES(5)), false, Menus{"File", "PRINT", "File0"}, 0},
        {"missing paste file",
         [] {
             // The caption given in TXTITLE is used even though the file is missing; the text
             // stays empty and the window still opens locked.
             TXSLOT = -47;
             TXTITLE = "Tormelin Check Pnt Distances Paste File";
         },
         "Tormelin Check Pnt Distances Paste File", "", true, Menus{"PRINT"}, 0},
        {"run sheet for the timer",
         [this] {
             // STARTBATCH must be 0 for the timer menus to show; with -1 the next test finds just
             // PRINT and Plot.
             Spit(FILENAMES(10), CrLf({"Run"}));
             TXSLOT = -10;
             TXWMODE = -1;
             TXPRKIND = -3;
             STARTBATCH = 0;
             VSPEED(-1) = 12.5f;
         },
         "Printout - RC-A-0 - Redcliffe Committee Course", CrLf({"Run"}), true,
         Menus{"File", "PRINT", "Plot", "TIMERUtils", "RunTmrTest", "RunTIMER", "Help", "File1", "File2"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Reset();
        c.prepare();
        const Opening o = Open();
        EXPECT_EQ(o.caption, c.caption);
        EXPECT_EQ(o.text, c.text);
        EXPECT_EQ(o.locked, c.locked);
        EXPECT_EQ(o.menus, c.menus);
        EXPECT_EQ(o.prkind, c.prkind);
        // The missing paste file is the one case with an empty text, so it alone expects the error
        // message.
        if (c.text.empty()) {
            EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"ERROR:\r\n\r\nFile  " + FILENAMES(47) + "  not found."}));
            ASSERT_FALSE(ui.shown.empty());
            EXPECT_EQ(ui.shown[0].style, 16);
        } else {
            EXPECT_TRUE(ui.shown.empty());
        }
        // The hand-over is reset on closing.
        EXPECT_EQ(TXTITLE, "");
        EXPECT_EQ(TXWMODE, 0);
        EXPECT_EQ(TXOPEN, 0);
        // TXTEXT and TXPRKIND are not among the variables checked as reset above, so the loop
        // clears them itself before the next case.
        TXTEXT.clear();
        TXPRKIND = 0;
    }
}

TEST_F(TextWindow, TimerMenusNameTheSpeedAndHandOverTheRun) {
    Spit(FILENAMES(10), CrLf({"Run"}));
    TXSLOT = -10;
    TXWMODE = -1;
    TXPRKIND = -3;
    VSPEED(-1) = 12.5f;
    // Three clicks but two showings of the timer form are expected, because item 0 opens nothing.
    const Opening o = Open([](Form2& f) {
        f.mnuTTest_Click(1);
        f.mnuTimer_Click(2);
        f.mnuTimer_Click(0);  // a submenu head does nothing
    });
    // The caption is made from VSPEED(-1), here 12.5.
    EXPECT_EQ(o.testItem0, "Run @12.5k");
    ASSERT_EQ(forms[6].shows.size(), 2u);
    EXPECT_EQ(forms[6].At(0, "FIELDS(0)"), "Test Run @ 30k");
    // Belongs to the second showing, the timer run; a test run gives -1 here.
    EXPECT_EQ(tmr0, 0);
    EXPECT_EQ(forms[6].At(1, "FIELDS(0)"), "Timer Run ");
    // A batch print hides the timer.
    TXSLOT = -10;
    // The mode is set again because closing the first window put it back to 0.
    TXWMODE = -1;
    TXPRKIND = -3;
    STARTBATCH = -1;
    EXPECT_EQ(Open().menus, (std::vector<std::string>{"PRINT", "Plot"}));
}

// The timer utilities open the files the program writes, by the names it
// writes them under, and make none: the speed-vs-RPM report the fit writes,
// the log a run wrote, or a word that there is no log yet.
TEST_F(TextWindow, TimerUtilitiesOpenTheFilesWrittenAndMakeNone) {
    const std::string report = Path("VESpdRPM.RTF");  // the name the curve fit writes
    Spit(report, CrLf({"Data/Plot Values"}));
    Spit(FILENAMES(10), CrLf({"Run"}));
    // Triggers the menu item itself and does not call the handler, so an item that is hidden,
    // disabled or not connected makes the test fail.
    auto utility = [this](int item) {
        TXSLOT = -10;
        TXWMODE = -1;
        TXPRKIND = -3;
        STARTBATCH = 0;
        Open([item](Form2& f) {
            QAction* a = f.mnuTUtil.Item(item);
            // A failed ASSERT leaves just this lambda; the window still closes and the checks
            // after utility() still run.
            ASSERT_TRUE(a && f.mnuTUtils->isVisible() && a->isVisible() && a->isEnabled());
            a->trigger();
        });
    };
    struct Case {
        const char* what;
        int item;
        bool logRun;  // a timer run wrote the log
        std::vector<std::string> opened;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"the speed-vs-RPM report", 4, false, {report}, {}},
        {"no log yet", 0, false, {}, {"A Run Sheet Timer Log file for the Active Event not yet created."}},
        {"the log of a run", 0, true, {FILENAMES(18)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Reset();
        // The log is removed before each case, so whether it exists afterwards depends on this
        // case alone.
        std::filesystem::remove(FILENAMES(18));
        if (c.logRun) Spit(FILENAMES(18), CrLf({"", "  0,<RC-A-0RS> Timer Run"}));
        utility(c.item);
        std::vector<std::string> opened;
        // Collects the arguments of all starts, so an extra start or an extra argument breaks the
        // comparison.
        for (const auto& s : ui.started) opened.insert(opened.end(), s.args.begin(), s.args.end());
        EXPECT_EQ(opened, c.opened);
        // Opened by the very name it has on disk.
        for (const auto& f : opened) EXPECT_TRUE(std::filesystem::is_regular_file(f)) << f;
        EXPECT_EQ(ui.Texts(), c.said);
        for (const auto& m : ui.shown) EXPECT_EQ(m.style, 48);
        // With no run the file must still be missing afterwards, which shows that asking for the
        // log does not create it.
        EXPECT_EQ(std::filesystem::exists(FILENAMES(18)), c.logRun);
    }
}

TEST_F(TextWindow, TestRunHandsOverItsIndex) {
    Spit(FILENAMES(10), CrLf({"Run"}));
    TXSLOT = -10;
    TXWMODE = -1;
    TXPRKIND = -3;
    Open([](Form2& f) { f.mnuTTest_Click(1); });
    // The clicked item's index, 1, arrives in TMROPTS(0,5), and -1 in TMROPTS(0,0) marks a test
    // run.
    EXPECT_EQ(tmr0, -1);
    EXPECT_EQ(tmr5, 1);
}

TEST_F(TextWindow, SaveIsByteExact) {
    // These bytes are easily lost on the way through a text box: A0 and FF alone are not valid
    // UTF-8, Qt's toPlainText() turns a no-break space into a blank, and 0C is a form feed on a
    // line of its own.
    const std::string bytes = std::string("abc\r\nx\xA0y\xFF\r\n\x0C\r\n");
    struct Case {
        const char* name;
        std::function<void(Form2&)> act;
        std::vector<int> answers;
        std::string after;
    };
    // The typed text has no line end, but the saved file gets one: "new line" is stored as "new
    // line" and CR LF. The first two cases save through the menu and the last two by answering the
    // question on closing.
    const std::vector<Case> cases = {
        {"saved unchanged", [](Form2& f) { f.mnuFle_Click(0); }, {}, bytes},
        {"one line typed", [this](Form2& f) { Type("new line"); f.mnuFle_Click(0); }, {}, bytes + "new line\r\n"},
        {"closed with No", [this](Form2&) { Type("lost"); }, {rt::vbNo}, bytes},
        {"closed with Yes", [this](Form2&) { Type("kept"); }, {rt::vbYes}, bytes + "kept\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spit(FILENAMES(30), bytes);
        ui.Reset();
        ui.answers = {c.answers.begin(), c.answers.end()};
        TXTEXT.clear();
        TXSLOT = 30;
        TXWMODE = 4;
        Open(c.act);
        EXPECT_EQ(Slurp(FILENAMES(30)), c.after) << (ui.shown.empty() ? "" : ui.shown[0].text);
        // Just the cases that close with unsaved text have answers, so the question is checked for
        // them alone.
        if (!c.answers.empty()) {
            EXPECT_EQ(ui.Last().text, "Save Changes");
            EXPECT_EQ(ui.Last().title, "Save");
            EXPECT_EQ(ui.Last().style, 36);
        }
    }
}

// A filled TXTEXT takes the place of the file, both for showing and for saving. The result goes
// back in TXTEXT with TXSAVED at -1, and unlike a file it gets no line end after "more".
TEST_F(TextWindow, HandedInTextComesBackWithoutTouchingTheFile) {
    Spit(FILENAMES(30), "file\r\n");
    TXTEXT = CrLf({"handed", "in"});
    TXSLOT = 30;
    TXWMODE = 4;
    const Opening o = Open([this](Form2& f) {
        Type("more");
        f.mnuFle_Click(0);
    });
    EXPECT_EQ(o.caption, "");
    EXPECT_EQ(TXSAVED, -1);
    EXPECT_EQ(TXTEXT, CrLf({"handed", "in"}) + "more");
    EXPECT_EQ(Slurp(FILENAMES(30)), "file\r\n");
}

TEST_F(TextWindow, FailedSaveKeepsTheOldFile) {
    Spit(FILENAMES(30), "old\r\n");
    // A file made read-only is refused, for root too.
    std::filesystem::permissions(FILENAMES(30), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    TXTEXT.clear();
    TXSLOT = 30;
    TXWMODE = 4;
    Open([this](Form2& f) {
        Type("new");
        f.mnuFle_Click(0);
        EXPECT_EQ(TXSAVED, 0);
        // Marks the text as unchanged, so closing does not ask to save and the failure stays the
        // one message shown.
        f.TXCHANGED = 0;
    });
    EXPECT_EQ(Slurp(FILENAMES(30)), "old\r\n");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("ERROR - " + FILENAMES(30)), std::string::npos);
}

TEST_F(TextWindow, StartersAreListedInTwoColumnsBeforePrinting) {
    FILENAMES(46) = Path("TMRSHT.TXT");
    // The "*" line ends the list; a blank line is no starter.
    Spit(FILENAMES(46), CrLf({"83, 10:00:00, 14, Cutty Sark", "7, 10:05:00, 6.5, Wren", "", "112, 10:10:00, 22, Osprey",
                              "9, 10:15:00, 8, Tern", "45, 10:20:00, 12.25, Gull", " * ", "99, 11:00:00, 5, After End"}));
    Spit(FILENAMES(10), CrLf({"Run"}));
    TXSLOT = -10;
    TXWMODE = -1;
    TXPRKIND = -3;
    // No stops before anything is printed, and slot 11, the coded printout, must keep its content.
    ui.answers = {rt::vbNo};
    const std::string before = Slurp(FILENAMES(11));
    Open([](Form2& f) { f.mnuFle_Click(2); });
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 52);
    // The five starters fill the left column first, three rows down (83, 7, 112), then the right
    // one (9, 45), so the last row has an empty right half. Starter numbers are padded to three
    // places, and 12.25 is shown as 12.3.
    EXPECT_EQ(ui.shown[0].text, "Note:- Edit from the TABLES/UTILS Menu\r\n"
                                "#  83 10:00:00   14  \t#    9 10:15:00    8  \r\n"
                                "#    7 10:05:00  6.5  \t#  45 10:20:00 12.3  \r\n"
                                "#112 10:10:00   22  \t\r\n"
                                "\r\nProceed (Y/N)");
    EXPECT_EQ(Slurp(FILENAMES(11)), before);
    // A missing starters file is told and nothing follows.
    rt::KillFile(FILENAMES(46));
    ui.Reset();
    TXSLOT = -10;
    TXWMODE = -1;
    TXPRKIND = -3;
    Open([](Form2& f) { f.mnuFle_Click(2); });
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"ERROR:\r\n\r\nFile  " + FILENAMES(46) + "  not found."}));
    EXPECT_EQ(ui.shown[0].style, 16);
}

// What one press of PRINT sent to the printer.
struct Printout {
    std::string printed;  // the Print Manager's text, segments joined
    bool header = false;  // the page header block with MENUCAPT came first
    std::vector<std::string> raw;  // the raw jobs' bytes
};

// Gives the four printable files different texts, so what reached the printer tells which file was
// taken. Slot 10 is the plain printout and slot 11 the coded one. The scripted printers are shared
// between tests and therefore reset before and after each one.
class TextWindowPrint : public TextWindow {
protected:
    void SetUp() override {
        TextWindow::SetUp();
        rt::scriptedPrinters().Reset();
        rt::scriptedPrinters().names = {"Print to PDF"};
        rt::scriptedPrinters().current = "Print to PDF";
        MENUCAPT = "MENU CAPTION";
        Spit(FILENAMES(10), CrLf({"plain,printout"}));
        Spit(FILENAMES(11), CrLf({"coded printout"}));
        Spit(FILENAMES(30), CrLf({"scratch file"}));
        Spit(FILENAMES(8), CrLf({"instructions document"}));
    }
    void TearDown() override {
        rt::scriptedPrinters().Reset();
        TextWindow::TearDown();
    }
    static Printout Sent() {
        Printout p;
        const rt::ScriptedPrinters& list = rt::scriptedPrinters();
        // A bar after each segment lets a test look for "|Wren|" and so match a whole segment.
        for (const auto& seg : list.printer.segments) p.printed += seg.text + "|";
        // True when the caption stands anywhere in the joined text.
        p.header = p.printed.find("MENU CAPTION") != std::string::npos;
        for (const auto& job : list.rawJobs) p.raw.push_back(job.second);
        return p;
    }
};

TEST_F(TextWindowPrint, PrintTakesTheCodedPrintoutAndTheRoadInForce) {
    struct Case {
        const char* name;
        int slot, mode, prkind, road;
        std::string printed;  // a text the Print Manager shows, or the raw job's bytes
        bool header;
    };
    const std::string coded = CrLf({"coded printout"});
    // With slot -10 the kinds -1 and -3 print the coded file from slot 11, while kind 0 prints
    // slot 10 itself with its comma. The road decides the way out: 0 is the Print Manager, 1 a raw
    // job with the file's exact bytes. The page header is expected just for the plain file on road
    // 0.
    const Case cases[] = {
        {"printout, Print Manager", -10, -1, -1, 0, "coded printout", false},
        {"printout, direct", -10, -1, -1, 1, coded, false},
        {"run sheet for the timer, direct", -10, -1, -3, 1, coded, false},
        {"plain file, Print Manager", 30, 4, 0, 0, "scratch file", true},
        {"plain file, direct", 30, 4, 0, 1, CrLf({"scratch file"}), false},
        {"instructions document", -8, 1, 0, 0, "instructions document", false},
        {"plain printout view without a kind", -10, 0, 0, 0, "plain,printout", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded output but keeps the printer names and the current printer that
        // SetUp chose.
        rt::scriptedPrinters().printer.Clear();
        rt::scriptedPrinters().rawJobs.clear();
        ui.Reset();
        PRNSEL(1) = c.road;
        TXTEXT.clear();
        TXSLOT = c.slot;
        TXWMODE = c.mode;
        TXPRKIND = c.prkind;
        Open([](Form2& f) { f.mnuPrint_Click(); });
        const Printout p = Sent();
        // The streamed text is evaluated just when the check fails, so shown[0] is not touched
        // while the list is empty.
        EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
        if (c.road == 1) {
            EXPECT_EQ(p.printed, "");
            // A raw job must match byte for byte, whereas the Print Manager's text below need only
            // contain the expected words. The header flag is not compared here.
            EXPECT_EQ(p.raw, std::vector<std::string>{c.printed});
        } else {
            EXPECT_TRUE(p.raw.empty());
            EXPECT_NE(p.printed.find(c.printed), std::string::npos) << p.printed;
            EXPECT_EQ(p.header, c.header) << p.printed;
        }
        TXPRKIND = 0;
    }
}

TEST_F(TextWindowPrint, EditedPrintoutIsSavedIntoTheCodedFileBeforePrinting) {
    PRNSEL(1) = 1;
    TXSLOT = -10;
    // Mode -2 opens the printout unlocked, unlike the locked printout views above.
    TXWMODE = -2;
    TXPRKIND = -2;
    const Opening o = Open([this](Form2& f) {
        Type("edited");
        f.mnuPrint_Click();
    });
    EXPECT_FALSE(o.locked);
    // The plain text with its commas made blanks, and the line typed, went to the coded file.
    const std::string edited = CrLf({"plain printout"}) + "edited\r\n";
    EXPECT_EQ(Slurp(FILENAMES(11)), edited);
    EXPECT_EQ(Sent().raw, std::vector<std::string>{edited});
    // The edit goes to slot 11 alone; the plain file keeps its commas.
    EXPECT_EQ(Slurp(FILENAMES(10)), CrLf({"plain,printout"}));
    // An editable printout never asks to save.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TextWindowPrint, StartersYesPrintsTheBatchThroughTheRoad) {
    CopyFixture("printouts/RC-A-0RA.DAT", "DATA/RC-A-0RA.DAT");
    FILENAMES(46) = Path("TMRSHT.TXT");
    Spit(FILENAMES(46), CrLf({"83, 10:00:00, 14, Cutty Sark", "7, 10:05:00, 6.5, Wren"}));
    for (int road : {0, 1}) {
        SCOPED_TRACE(road);
        rt::scriptedPrinters().printer.Clear();
        rt::scriptedPrinters().rawJobs.clear();
        ui.Reset();
        ui.answers = {rt::vbYes};
        PRNSEL(1) = road;
        // Written again on each pass, because the batch replaces this file. Otherwise the second
        // road could pass on the batch left by the first.
        Spit(FILENAMES(10), CrLf({"Run"}));
        TXTEXT.clear();
        TXSLOT = -10;
        TXWMODE = -1;
        TXPRKIND = -3;
        Open([](Form2& f) { f.mnuFle_Click(2); });
        ASSERT_EQ(ui.shown.size(), 1u) << ui.shown.back().text;
        // The batch printout replaced the run sheet shown, and that file was printed.
        const std::string batch = Slurp(FILENAMES(10));
        EXPECT_NE(batch, CrLf({"Run"}));
        const Printout p = Sent();
        if (road == 1) {
            EXPECT_EQ(p.raw, std::vector<std::string>{batch});
        } else {
            EXPECT_TRUE(p.raw.empty());
            // Both starters must go out as one document.
            EXPECT_EQ(rt::scriptedPrinters().printer.docs, 1);
            for (const char* boat : {"|Cutty Sark|", "|Wren|"}) EXPECT_NE(p.printed.find(boat), std::string::npos);
        }
        TXPRKIND = 0;
    }
}

TEST_F(TextWindow, TabPlotsAndEscCloses) {
    Spit(FILENAMES(10), CrLf({"Run"}));
    TXSLOT = -10;
    TXWMODE = 1;
    bool closedByEsc = false;
    Open([&](Form2& f) {
        // Tab comes first because Esc closes the window. The events are sent to the text box,
        // where a user's keys would arrive.
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Escape}) {
            QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Tab ? "\t" : "\x1b");
            QApplication::sendEvent(f.Text1, &ev);
        }
        // Read inside the hook, before Open() closes whatever is still open.
        closedByEsc = !f.Loaded();
    });
    EXPECT_TRUE(closedByEsc);
    EXPECT_TRUE(forms[5].shows.empty());  // mode 1 has no plot
}

TEST_F(TextWindow, ForcedSizesAreNotKeptAndTheCompetitorPlotRestoresTheRoles) {
    Spit(FILENAMES(10), CrLf({"Run"}));
    WINSTATE(2) = 0;
    TXSLOT = -10;
    TXWMODE = 3;
    int plotRoleComp = 0;
    // Reads the role at the moment the plot is shown: it must be -1 then, and back at 0 once the
    // plot has returned.
    forms[5].script = [&] { plotRoleComp = ROLECOMP; };
    Open([](Form2& f) {
        // Mode 3 forces state 2 although WINSTATE(2) is 0, and the check after closing shows that
        // the forced state was not stored.
        EXPECT_EQ(f.WindowState(), 2);
        f.mnuPlot_Click();
    });
    EXPECT_EQ(WINSTATE(2), 0);
    ASSERT_EQ(forms[5].shows.size(), 1u);
    EXPECT_EQ(forms[5].At(0, "PLOTKIND"), "0");
    EXPECT_EQ(plotRoleComp, -1);
    EXPECT_EQ(ROLECOMP, 0);
    EXPECT_EQ(ROLESTD, -1);
    EXPECT_EQ(COMPPLOT, 0);
    EXPECT_EQ(PLOTHIRES, -1);
    // A printout view with the window last maximised opens maximised again.
    WINSTATE(2) = 2;
    TXSLOT = -10;
    TXWMODE = -1;
    Open([](Form2& f) { EXPECT_EQ(f.WindowState(), 2); });
}

TEST_F(TextWindow, LooksRight) {
    // Without the screen sizes there is nothing to take pictures of, so the test ends early and
    // passes; its body makes pictures and checks nothing itself.
    if (!test::AtScreenSizes()) return;
    Spit(FILENAMES(10), CrLf({"Leg  Hdg   Dist   Time", " 1   045   2.30   00:10:12", " 2   120   1.95   00:18:40"}));
    TXSLOT = -10;
    TXWMODE = -1;
    TXPRKIND = -3;
    VSPEED(-1) = 12.5f;
    for (int state : {0, 2}) {
        WINSTATE(2) = state;
        Open([&](Form2& f) { test::GrabWindow(f.Widget(), state ? "textwindow-maximised" : "textwindow"); });
    }
}

}  // namespace
}  // namespace velnor
