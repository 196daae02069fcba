// The path picker Form8 driven through the modal hook in a temporary folder:
// what it opens on, and what Apply returns, creates or refuses.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "mainwindow/PathForm.h"
#include "rt/files.h"
#include "rt/qt/pathlists.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "screens.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Spit;

// A volume folder that no machine running the tests has.
const std::string kGoneVolume = "/mnt/velnor-no-such-volume";

// Runs one Form8 through its modal showing and checks the chosen path in DBXRESULT, the questions
// recorded in ui and the folders made on disk. SetUp fills PBTEXTS, which the form reads when it
// opens, so a test changes an entry before calling Open. Open runs the test's action inside the
// modal hook and reports whether the form was still loaded afterwards, which tells an accepted or
// cancelled choice from a refused one. The last test needs no folder or window showing and calls
// the path clean-up directly.
class PathPicker : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ReadFixtureFolder();
        PATHMODE = 2;
        // Entries 0 down to -3 caption Label1(0) to Label1(3); entry 1 is the folder to open on
        // and entry 2 the one used when that cannot be reached.
        PBTEXTS(0) = "Select the GPX Files Path";
        PBTEXTS(-1) = "Drives: pick the volume first";
        PBTEXTS(-2) = "Path (or type it in):";
        PBTEXTS(-3) = "Double-click a folder to open it";
        start = Path("pick/");
        // The file keeps the start folder from being empty; Apply asks before it takes an empty
        // folder.
        Spit(start + "note.txt", "x");
        PBTEXTS(1) = start;
        PBTEXTS(2) = Path("VeTmp/");
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    // Opens the picker; `act` runs while it is open. Returns whether it was still open after.
    bool Open(const std::function<void(Form8&)>& act) {
        bool open = false;
        rt::qt::SetModalHook([&](rt::qt::FormBase&) {
            act(form);
            // Read before the forced unload, since afterwards the form is closed in every case.
            // The unload lets the next Open begin with a closed form.
            open = form.Loaded();
            if (open) form.Unload();
        });
        form.ShowModal();
        rt::qt::SetModalHook(nullptr);
        return open;
    }
    std::string Box() const { return rt::qt::FromQ(form.Text1->text()); }
    void Key(Form8& f, Qt::Key k, const char* text) {
        QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier, text);
        // sendEvent delivers the key at once, so its effect can be checked on the next line.
        QApplication::sendEvent(f.Text1, &ev);
    }

    Form8 form;
    std::string start;
};

TEST_F(PathPicker, OpensOnTheCurrentFolderOrTheDefaultOne) {
    struct Case {
        std::string current, shown;
    };
    // Both folders are given with a trailing slash and shown without it. The second case names a
    // missing volume, so the picker falls back to PBTEXTS(2).
    const Case cases[] = {{start, Path("pick")}, {kGoneVolume + "/VeGPX/", Path("VeTmp")}};
    // A maximised text window last time does not make the picker open maximised.
    WINSTATE(2) = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        PBTEXTS(1) = c.current;
        Open([&](Form8& f) {
            EXPECT_EQ(rt::qt::FromQ(f.Widget()->windowTitle()), EVTITLE);
            EXPECT_EQ(f.WindowState(), 0);
            for (int i = 0; i <= 3; ++i) EXPECT_EQ(rt::qt::FromQ(f.Label1(i)->text()), PBTEXTS(-i));
            EXPECT_TRUE(f.Label1(0)->font().bold());
            EXPECT_TRUE(f.Label1(1)->font().bold());
            EXPECT_EQ(f.Dir1->Path(), c.shown);
            EXPECT_EQ(Box(), c.shown);
            EXPECT_TRUE(f.Command1(2)->isHidden());
            EXPECT_FALSE(f.Command1(0)->isHidden());
        });
    }
    // The fallback to the default folder happens without a message.
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(WINSTATE(2), 2);
}

TEST_F(PathPicker, Screens) {
    if (!test::AtScreenSizes()) return;
    Open([](Form8& f) { test::GrabWindow(f.Widget(), "pathpicker"); });
}

TEST_F(PathPicker, ApplyReturnsCreatesOrGoesBack) {
    const std::string empty = Path("empty"), nested = Path("new/one/two");
    std::filesystem::create_directories(empty);
    Spit(Path("a/b/file.dat"), "x");
    struct Case {
        const char* name;
        std::string typed;
        std::vector<int> answers;
        std::string result;
        std::string asked;  // the folder named in the question, "" when none
        bool stillOpen;
    };
    // Folders that hold something are taken without a question; empty and missing ones need a Yes.
    // In the last case the outer blanks and the doubled slash go, "a//b" becomes "a/b", and
    // file.dat in it makes the question unnecessary.
    const Case cases[] = {
        {"folder holding a file, trailing slash", start, {}, Path("pick"), "", false},
        {"empty folder, Yes", empty, {rt::vbYes}, empty, empty, false},
        {"missing nested folder, Yes", nested + "/", {rt::vbYes}, nested, nested, false},
        {"missing folder, No", Path("never"), {rt::vbNo}, "", Path("never"), true},
        {"empty folder names squeezed out", "  " + Path("a//b") + " ", {}, Path("a/b"), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Reset();
        ui.answers = {c.answers.begin(), c.answers.end()};
        // A stale value makes a result that Apply never set show up, also where the expected
        // result is empty.
        DBXRESULT = "left over";
        const bool open = Open([&](Form8& f) {
            f.Text1->setText(rt::qt::ToQ(c.typed));
            f.Command1_Click(0);
        });
        EXPECT_EQ(DBXRESULT, c.result);
        EXPECT_EQ(open, c.stillOpen);
        if (c.asked.empty()) {
            // The message text is evaluated only when the check fails, so ui.shown[0] is not
            // touched while the list is empty.
            EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, "Path:-\r\n\r\n  " + c.asked +
                                            "\r\n\r\nnot yet created.\r\n\r\nCreate now?\r\n\r\nClick 'No' to go back.");
            EXPECT_EQ(ui.shown[0].style, 52);
        }
    }
    // One Yes creates the missing parents as well; a No leaves the disk as it was.
    EXPECT_TRUE(test::IsDir(nested));
    EXPECT_FALSE(test::IsDir(Path("never")));
}

TEST_F(PathPicker, CancelEscAndAMissingVolumeGiveNoResult) {
    const std::vector<std::function<void(Form8&)>> ways = {
        [](Form8& f) { f.Command1_Click(1); },
        [this](Form8& f) { Key(f, Qt::Key_Escape, "\x1b"); },
    };
    for (const auto& way : ways) {
        DBXRESULT = "left over";
        EXPECT_FALSE(Open([&](Form8& f) {
            // The box holds a folder that Apply would accept, so the empty result comes from
            // cancelling and not from a bad path.
            f.Text1->setText(rt::qt::ToQ(start));
            way(f);
        }));
        EXPECT_EQ(DBXRESULT, "");
    }
    EXPECT_TRUE(ui.shown.empty());
    // A missing volume closes the picker, unlike a No to the create question, which keeps it open.
    EXPECT_FALSE(Open([](Form8& f) {
        f.Text1->setText(rt::qt::ToQ(kGoneVolume + "/VeGPX"));
        f.Command1_Click(0);
    }));
    EXPECT_EQ(DBXRESULT, "");
    // Only the volume is named, without the VeGPX folder typed below it.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Drive: " + kGoneVolume +
                                                   "/ not found.\r\n\r\nMaybe external device not inserted?"});
    EXPECT_EQ(ui.shown[0].style, 16);
}

TEST_F(PathPicker, ListsFillThePathBoxAndEnterApplies) {
    std::filesystem::create_directories(start + "sub");
    Spit(start + "run.sh", "#!/bin/sh\n");
    ::chmod((start + "run.sh").c_str(), 0755);
    Open([&](Form8& f) {
        // Only the executable file is listed; a click names it after the current folder.
        ASSERT_EQ(f.File1->count(), 1);
        f.File1->setCurrentRow(0);
        EXPECT_EQ(Box(), start + "run.sh");
        // A folder entry clicked puts its path in the box.
        int sub = -1;
        // The entry is looked up by its full path, so the test does not depend on which other
        // folders the list holds or in what order.
        for (int i = 0; i < f.Dir1->count(); ++i)
            if (f.Dir1->List(i) == Path("pick/sub")) sub = i;
        ASSERT_GE(sub, 0);
        f.Dir1->SetListIndex(sub);
        EXPECT_EQ(Box(), Path("pick/sub"));
        // Opening it makes it the current folder.
        f.Dir1->SetPath(Path("pick/sub"));
        EXPECT_EQ(f.Dir1->Path(), Path("pick/sub"));
        // With a file in the folder, Enter applies it without the question about empty folders,
        // for which no answer is scripted.
        Spit(Path("pick/sub/x.dat"), "x");
        f.Text1->setFocus();
        Key(f, Qt::Key_Return, "\r");
    });
    EXPECT_EQ(DBXRESULT, Path("pick/sub"));
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// TEXTLST with mode -1 edits the string in place. A name made only of blanks counts as empty: " /
// /B " loses its outer blanks and the blank name and becomes "/B". A blank inside a name stays, as
// in "x y", and so does a trailing slash; a lone "/" is left whole.
TEST(PathPickerText, EveryEmptyFolderNameGoesWhereverItStands) {
    Form8 f;
    struct Case {
        std::string text, expect;
    };
    const Case cases[] = {
        {" /  /B ", "/B"},      {"//x", "/x"},       {"/a/ /b/", "/a/b/"},
        {"/a//b", "/a/b"},      {"/p/q//r", "/p/q/r"}, {"/p/q/r//s/ /t/", "/p/q/r/s/t/"},
        {"rel//x y/", "rel/x y/"}, {"/", "/"},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        f.TEXTLST(-1, t);
        EXPECT_EQ(t, c.expect) << c.text;
        std::string other = c.text;
        f.TEXTLST(3, other);  // other modes leave it
        EXPECT_EQ(other, c.text);
    }
}

}  // namespace
}  // namespace velnor
