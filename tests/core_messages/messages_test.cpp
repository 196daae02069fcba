#include <gtest/gtest.h>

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
        calls.push_back({control, index});
        shown[{control, index}] = visible;
    }
    bool ControlVisible(const std::string& control, int index) const override {
        auto it = shown.find({control, index});
        return it != shown.end() && it->second;
    }
    void SetMousePointer(int pointer) override { pointers.push_back(pointer); }

    std::vector<std::pair<std::string, int>> calls;
    std::map<std::pair<std::string, int>, bool> shown;
    std::vector<int> pointers;
};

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
        ui.answers = {c.answer};
        SCRATCH1 = "before";
        OKFLAG(0) = -1;
        OKFLAG(1) = -1;
        ERRFLAG = -1;
        SHOWMSG(c.show, c.beep, c.style, "Proceed ?");
        EXPECT_EQ(SCRATCH1, c.scratch) << c.style << " " << c.answer;
        EXPECT_EQ(OKFLAG(0), c.ok) << c.style << " " << c.answer;
        EXPECT_EQ(OKFLAG(1), -1);
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(ui.beeps, c.beeps);
        if (c.show) {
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
    SHOWMSG(-1, 0, 52, SCRATCH1);
    EXPECT_EQ(ui.Last().text, "Line 1\r\nLine 2");
    EXPECT_EQ(SCRATCH1, "7");
}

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

TEST_F(MessagesTest, EditFileThatCannotStartRaisesForTheCallersTrap) {
    ui.startResult = false;
    EDSHELL = 0;
    try {
        EDITFILE(EDITORCMD, Path("VELNO.TXT"));
        FAIL() << "a failed start must raise";
    } catch (const rt::RtError& e) {
        EXPECT_EQ(e.number, 53);
    }
    EXPECT_EQ(EDSHELL, 0);
    EXPECT_TRUE(ui.shown.empty());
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
    EXPECT_EQ(main.calls, (std::vector<Call>{{"Label0", 0}, {"Label0", 1}, {"Label0", 0}, {"Label0", 1}}));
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
    EXPECT_EQ(ui.busyChanges, (std::vector<bool>{true, false, true, false, true, false}));
    FORMTBL(0) = FORMTBL(6) = nullptr;
}

}  // namespace
}  // namespace velnor
