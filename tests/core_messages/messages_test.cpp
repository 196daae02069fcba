/*
 * Drives the program's message boxes, file error reports, editor launch, progress labels and mouse
 * pointer through their global functions and checks what the user would see. The fixture's ui
 * object stands between them and a real screen: a test queues an answer or a start result in it,
 * calls the function, then reads back the boxes, beeps, started programs and busy changes it
 * recorded. Results also come back through shared globals such as SCRATCH1, ERRFLAG, OKFLAG and
 * EDSHELL, so the looping tests over boxes and launches call ui.Reset() per case and preset the
 * globals they check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/form.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

using MessagesTest = test::ProgramFolderTest;

// Stands in for the main window (or the timer) in the form table.
class RecordingForm : public rt::Form {
public:
    void ShowModal() override {}
    void SetControlVisible(const std::string& control, int index, bool visible) override {
        // The call list keeps order and repeats, while the map keeps just the latest state per
        // control and index. A test can therefore check both the sequence of calls and the final
        // result.
        calls.push_back({control, index});
        shown[{control, index}] = visible;
    }
    bool ControlVisible(const std::string& control, int index) const override {
        auto it = shown.find({control, index});
        // A control that was not set counts as hidden, so a true answer proves that some call made
        // it visible.
        return it != shown.end() && it->second;
    }
    void SetMousePointer(int pointer) override { pointers.push_back(pointer); }

    std::vector<std::pair<std::string, int>> calls;
    std::map<std::pair<std::string, int>, bool> shown;
    std::vector<int> pointers;
};

// The answer comes back as text in SCRATCH1, and OKFLAG(0) is -1 for answer 6 but 0 for 7, 2 and
// 1. The last row has show 0: no box, no beep although beep is -1, SCRATCH1 left as it was, and
// OKFLAG(0) cleared.
TEST_F(MessagesTest, ShowMsgAnswersAndFlags) {
    struct Case {
        int show, beep, style, answer;
        const char* scratch;
        int ok, beeps;
    } cases[] = {
        {-1, -1, 36, 6, "6", -1, 1},  {-1, 0, 36, 7, "7", 0, 0},   {1, 0, 273, 2, "2", 0, 0},
        {-1, 0, 0, 1, "1", 0, 0},     {-1, -1, 35, 2, "2", 0, 1},   {0, -1, 36, 6, "before", 0, 0},
    };
    for (auto& c : cases) {
        ui.Reset();
        // An answer is queued even for the row that shows no box. There SCRATCH1 staying "before"
        // shows that the queued 6 was not used.
        ui.answers = {c.answer};
        SCRATCH1 = "before";
        OKFLAG(0) = -1;
        // The neighbouring flag starts at -1 too, so the check below shows that only entry 0 is
        // written.
        OKFLAG(1) = -1;
        ERRFLAG = -1;
        SHOWMSG(c.show, c.beep, c.style, "Proceed ?");
        EXPECT_EQ(SCRATCH1, c.scratch) << c.style << " " << c.answer;
        EXPECT_EQ(OKFLAG(0), c.ok) << c.style << " " << c.answer;
        EXPECT_EQ(OKFLAG(1), -1);
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(ui.beeps, c.beeps);
        if (c.show) {
            // ASSERT leaves the test at once, which keeps ui.Last() from being read when no box
            // was recorded.
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.Last().kind, "msgbox");
            EXPECT_EQ(ui.Last().text, "Proceed ?");
            EXPECT_EQ(ui.Last().title, "Velnor");
            EXPECT_EQ(ui.Last().style, c.style);
        } else {
            EXPECT_TRUE(ui.shown.empty());
        }
    }
}

TEST_F(MessagesTest, ShowMsgTakesItsTextFromScratch) {
    // Callers build the text in SCRATCH1 and get the answer back in the same place.
    SCRATCH1 = "Line 1" + CRLF + "Line 2";
    ui.answers = {7};
    // SCRATCH1 is both the input and the place of the answer, so the text has to reach the box
    // before "7" replaces it.
    SHOWMSG(-1, 0, 52, SCRATCH1);
    EXPECT_EQ(ui.Last().text, "Line 1\r\nLine 2");
    EXPECT_EQ(SCRATCH1, "7");
}

// The number is printed with a leading blank where a minus sign would go, hence "( 52)" but
// "(-1)". An empty text drops the heading together with its blank line, and errors 75 and 76 add
// two further possible causes.
TEST_F(MessagesTest, FileErrTexts) {
    struct Case {
        int32_t err;
        std::string text, expect;
    } cases[] = {
        {52, "ERROR - Getting Data", "ERROR - Getting Data\r\n\r\nBad file name or number - ( 52)"},
        {53, "", "File not found - ( 53)"},
        {76, "ERROR - Getting Data",
         "ERROR - Getting Data\r\n\r\nPath not found - ( 76)  OR\r\nDevice not ready  OR\r\nBad Path name."},
        {75, "", "Path/File access error - ( 75)  OR\r\nDevice not ready  OR\r\nBad Path name."},
        {-1, "x", "x\r\n\r\nApplication-defined or object-defined error - (-1)"},
    };
    for (auto& c : cases) {
        ui.Reset();
        ERRFLAG = -1;
        FILEERR(c.err, 0, c.text);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.Last().text, c.expect) << c.err;
        EXPECT_EQ(ui.Last().style, 16);
        EXPECT_EQ(ui.Last().title, "Velnor");
        EXPECT_EQ(ui.beeps, 1);
        // The callers set the flag after the report.
        EXPECT_EQ(ERRFLAG, 0);
    }
}

// Outside text that reaches a box at any length (a 100 KB route name made into
// a path, a note handed over by the editor) is quoted at a readable length.
TEST_F(MessagesTest, BoxesQuoteLongTextsAtAReadableLength) {
    const std::string name(100000, 'N');
    const std::string path = "/data/out/" + name + ".gpx";
    // The cut keeps 100 characters at either end: "/data/out/" is 10 plus 90 N in front, and 96 N
    // plus the 4 of ".gpx" behind. The folder and the extension thus stay readable.
    const std::string cutPath = "/data/out/" + std::string(90, 'N') + "..." + std::string(96, 'N') + ".gpx";
    // This path has 6 + 251 + 1 + 240 + 4 = 502 characters. The assertion below ties it to
    // MSGPATHMAX, so lowering that limit under 502 fails here first rather than in the text
    // comparison.
    const std::string real = "/data/" + std::string(251, 'x') + "/" + std::string(240, 'y') + ".DAT";
    ASSERT_LE(static_cast<int>(real.size()), MSGPATHMAX);
    struct Case {
        const char* what;
        std::function<void()> show;
        std::string expect;
    } cases[] = {
        {"a file error naming a path no file system takes",
         [&] { FILEERR(rt::RtError(53, "", path), "ERROR - Run Sheet"); },
         "ERROR - Run Sheet\r\n" + cutPath + "\r\n\r\nFile not found - ( 53)"},
        {"a path a user can have stays whole", [&] { FILEERR(rt::RtError(53, "", real), "ERROR - Run Sheet"); },
         "ERROR - Run Sheet\r\n" + real + "\r\n\r\nFile not found - ( 53)"},
        {"any long line of a box", [&] { SHOWMSG(-1, 0, 16, "Line one\r\n" + path + "\r\nLast"); },
         "Line one\r\n" + cutPath + "\r\nLast"},
        {"each line of a quoted note", [&] { SHOWMSG(-1, 0, 16, FNMSGLINES("short\r\n" + name)); },
         "short\r\n" + std::string(100, 'N') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Reset();
        // The calls are wrapped in lambdas so that they run here, after the reset, and not while
        // the table is being built.
        c.show();
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.Last().text, c.expect);
    }
}

// File 30 is open and healthy when the open of file 3 fails on the missing folder with error 76.
// The report made inside the catch block closes file 30 as well, so code that goes on after
// FILEERR can't count on its earlier files.
TEST_F(MessagesTest, FileErrInAnErrorTrapClosesEveryFile) {
    rt::Open(Path("work.tmp"), rt::OpenMode::Output, 30);
    try {
        rt::Open(Path("NoSuchFolder/VELNO1.DAT"), rt::OpenMode::Input, 3);
        FAIL() << "the open should fail";
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Getting Data");
        ERRFLAG = -1;
    }
    EXPECT_FALSE(rt::IsOpen(30));
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(ui.Last().text,
              "ERROR - Getting Data\r\n\r\nPath not found - ( 76)  OR\r\nDevice not ready  OR\r\nBad Path name.");
}

// The command carries a trailing blank that must not become part of the program name. The editor's
// window style is left in WINSTATE(-1), derived from the main window's state in WINSTATE(0): 0 and
// 1 give 1, and 2 gives 3. A successful start sets EDSHELL to -1 without waiting for the editor to
// end.
TEST_F(MessagesTest, EditFileStartsTheEditorDetachedOnOneArgument) {
    // A name with blanks and shell characters must reach the editor as one plain argument.
    const std::string file = Path("My Event; rm -rf x $(id).DAT");
    struct Case {
        int mainState, startStyle;
    } cases[] = {{0, 1}, {1, 1}, {2, 3}};
    for (auto& c : cases) {
        ui.Reset();
        EDSHELL = 0;
        WINSTATE(0) = c.mainState;
        EDITFILE("/usr/bin/gedit ", file);
        EXPECT_EQ(WINSTATE(-1), c.startStyle) << c.mainState;
        ASSERT_EQ(ui.started.size(), 1u);
        EXPECT_EQ(ui.started[0].program, "/usr/bin/gedit");
        EXPECT_EQ(ui.started[0].args, std::vector<std::string>{file});
        EXPECT_FALSE(ui.started[0].waited);
        EXPECT_EQ(EDSHELL, -1);
    }
}

TEST_F(MessagesTest, EditFileThatCannotStartSaysSoOnceAndNamesTheFiles) {
    // One file, or the several files of one command: one message, no error
    // raised (the file is written; only the editor is missing), nothing started.
    const std::vector<std::vector<std::string>> cases = {{Path("VELNO.TXT")},
                                                         {Path("VeTmp/TEMP0$$$.$$$"), Path("VeTmp/TEMP1$$$.$$$")}};
    for (const auto& files : cases) {
        ui.Reset();
        // The start itself is made to fail here, so EDSHELL must stay 0 and the function must
        // return false.
        ui.startResult = false;
        EDSHELL = 0;
        ERRFLAG = -1;
        const bool started = files.size() == 1 ? EDITFILE("xdg-open ", files[0]) : EDITFILES("xdg-open ", files);
        EXPECT_FALSE(started);
        EXPECT_EQ(EDSHELL, 0);
        EXPECT_EQ(ERRFLAG, 0);
        ASSERT_EQ(ui.shown.size(), 1u);
        const std::string& t = ui.Last().text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "begins with" test.
        EXPECT_EQ(t.rfind("ERROR - No text editor found\r\n", 0), 0u) << t;
        for (const std::string& f : files) EXPECT_NE(t.find("  " + f + "\r\n"), std::string::npos) << t;
        // What was tried and how to set another.
        EXPECT_NE(t.find("xdg-open"), std::string::npos) << t;
        EXPECT_NE(t.find("VELNOR_EDITOR"), std::string::npos) << t;
        EXPECT_EQ(ui.Last().style, 48);
    }
    // A blank command starts nothing and says the same.
    ui.Reset();
    // Starting would succeed now, so the refusal below can come only from the blank command.
    ui.startResult = true;
    EXPECT_FALSE(EDITFILE("", Path("VELNO.TXT")));
    EXPECT_TRUE(ui.started.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().text.rfind("ERROR - No text editor found", 0), 0u);
}

TEST_F(MessagesTest, FindEditorTakesTheUsersChoiceFirst) {
    // A program folder of stand-in editors on an otherwise empty search path.
    const std::string bin = Path("bin");
    rt::MkDir(bin);
    // Writes a small script and marks it executable, so that it can pass for an installed program,
    // and returns its full path.
    auto tool = [&](const std::string& name) {
        const std::string p = bin + "/" + name;
        rt::WriteAll(p, "#!/bin/sh\n");
        ::chmod(p.c_str(), 0755);
        return p;
    };
    tool("mousepad");
    tool("xdg-open");
    const std::string mine = tool("my editor");
    struct Case {
        const char* what;
        const char* chosen;  // VELNOR_EDITOR, nullptr unset
        std::string expected;
    };
    // The results end in a blank, the form in which EDITFILE takes its command. "my editor" is
    // looked up whole, blank included, and not split into a program and an argument. Without a
    // choice, mousepad wins over xdg-open although both are present.
    const Case cases[] = {
        {"first of the list found", nullptr, bin + "/mousepad "},
        {"the user's program by name", "my editor", mine + " "},
        {"the user's program by path", nullptr, ""},
        {"a blank choice counts as none", "   ", bin + "/mousepad "},
    };
    const char* oldPath = std::getenv("PATH");
    // The old value is copied before setenv, because changing the environment may invalidate the
    // pointer from getenv. PATH belongs to the whole process and is put back at the end for the
    // tests that follow.
    const std::string keepPath = oldPath ? oldPath : "";
    ::setenv("PATH", bin.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string chosen = c.chosen ? c.chosen : "";
        std::string expected = c.expected;
        // An empty expectation marks the "by path" row: the full path is known only at run time,
        // so both the choice and the expected result are filled in here.
        if (expected.empty()) {
            chosen = mine;
            expected = mine + " ";
        }
        // Only the row without any choice unsets the variable. The row of blanks really sets it,
        // so that a blank value is tested apart from a missing one.
        if (chosen.empty() && !c.chosen)
            ::unsetenv("VELNOR_EDITOR");
        else
            ::setenv("VELNOR_EDITOR", chosen.c_str(), 1);
        EXPECT_EQ(FINDEDITOR(), expected);
    }
    ::unsetenv("VELNOR_EDITOR");
    ::setenv("PATH", keepPath.c_str(), 1);
}

TEST_F(MessagesTest, ShowProgSetsTheMainWindowsProgressLabels) {
    SHOWPROG(-1);  // no main window yet: nothing to do, nothing breaks
    RecordingForm main;
    FORMTBL(0) = &main;
    SHOWPROG(-1);
    EXPECT_TRUE(main.ControlVisible("Label0", 0));
    EXPECT_TRUE(main.ControlVisible("Label0", 1));
    SHOWPROG(0);
    EXPECT_FALSE(main.ControlVisible("Label0", 0));
    EXPECT_FALSE(main.ControlVisible("Label0", 1));
    using Call = std::pair<std::string, int>;
    // Two SHOWPROG calls on a present window give exactly four changes, index 0 before index 1,
    // and touch no other control.
    EXPECT_EQ(main.calls, (std::vector<Call>{{"Label0", 0}, {"Label0", 1}, {"Label0", 0}, {"Label0", 1}}));
    // The form is a local object, so its table entry is cleared before it goes out of scope and
    // leaves a dangling pointer.
    FORMTBL(0) = nullptr;
}

TEST_F(MessagesTest, SetPtrOnTheWindowOfTheFormTable) {
    RecordingForm main, timer;
    FORMTBL(0) = &main;
    FORMTBL(6) = &timer;
    SETPTR(6, 11);
    EXPECT_TRUE(ui.busy);
    SETPTR(6, 1);
    EXPECT_FALSE(ui.busy);
    SETPTR(0, 11);
    SETPTR(0, 1);
    EXPECT_EQ(timer.pointers, (std::vector<int>{11, 1}));
    EXPECT_EQ(main.pointers, (std::vector<int>{11, 1}));
    SETPTR(3, 11);  // an empty entry of the table
    EXPECT_TRUE(ui.busy);
    SETPTR(3, 1);
    // The busy state follows the pointer value, 11 for on and 1 for off, whichever entry is named.
    // The empty entry 3 adds its own pair, which makes three pairs for the three entries used.
    EXPECT_EQ(ui.busyChanges, (std::vector<bool>{true, false, true, false, true, false}));
    FORMTBL(0) = FORMTBL(6) = nullptr;
}

}  // namespace
}  // namespace velnor
