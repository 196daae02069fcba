// The options dialog's secondary buttons and list clicks: the vessel editor,
// the shown files, the speed tables, the file list and the path picker of the
// CSV jobs, and the folder box's refusal of separators.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>

#include <functional>

#include "core/fileslots.h"
#include "course/activeevent.h"
#include "mainwindow/PathForm.h"
#include "options/optionrows.h"
#include "optionsdialog.h"
#include "rt/files.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/textwindow.h"
#include "keyboard.h"

namespace velnor {
namespace {

using rt::qt::FromQ;
using test::OptionsDialog;
using test::Reread;
using test::Row;

// Asks the dialog for its own focus child, which Qt keeps even when the window is not the active
// one, so the checks do not depend on window activation.
bool focusedOn(Form7& f, QWidget* w) { return f.Widget()->focusWidget() == w; }

// Opens jobs 1 to 3 twice, with a recording form in the vessel editor's slot. The script rewrites
// the vessel file in both rounds and varies just EDSAVED, so the dialog has to go by that flag:
// 14.50 on screen after an unsaved visit would mean it had taken the file's new content
// regardless.
TEST_F(OptionsDialog, VesselEditorRenewsTheSpeedOnlyWhenSaved) {
    test::RecordingForm editor;
    editor.Watch("mode", EDMODE);
    FORMTBL(3) = &editor;
    const std::string faster = rt::Replace(test::Slurp(Path("VELNO2.DAT")), "  101,10.00,", "  101,14.50,");
    // A replacement that finds nothing returns the same text, so this stops the test if the
    // fixture no longer holds vessel 101 at 10.00.
    ASSERT_NE(faster, test::Slurp(Path("VELNO2.DAT")));
    const struct {
        int job;
        // The speed stands in a different place per job: a row label in jobs 1 and 3, a note in
        // job 2.
        std::function<std::string(Form7&)> text;
    } jobs[] = {{1, [](Form7& f) { return FromQ(f.Label10(2)->text()); }},
                {2, [](Form7& f) { return Note(f.Text5(0)); }},
                {3, [](Form7& f) { return FromQ(f.Label11(2)->text()); }}};
    for (const auto& j : jobs)
        for (const bool saved : {false, true}) {
            // The previous round's script left 14.50 in the file, so the fixture goes back and is
            // read again before the dialog opens at 10.00.
            CopyFixture("master/VELNO2.DAT", "VELNO2.DAT");
            GETDATA();
            editor.shows.clear();
            editor.script = [&] {
                test::Spit(Path("VELNO2.DAT"), faster);
                EDSAVED = saved ? -1 : 0;
            };
            ui.answers = {rt::vbNo};
            Open(j.job, [&](Form7& f) {
                ASSERT_NE(j.text(f).find("10.00"), std::string::npos) << j.job;
                f.Command2_Click(3);
                // A fatal check, because At(0, ...) below reads the first recorded show.
                ASSERT_EQ(editor.shows.size(), 1u);
                EXPECT_EQ(editor.At(0, "mode"), "2");
                const std::string shown = j.text(f);
                // The two searches are complementary: a saved visit must bring 14.50 in and take
                // 10.00 out, an unsaved one must do neither.
                EXPECT_EQ(shown.find("14.50") != std::string::npos, saved) << j.job << ": " << shown;
                EXPECT_EQ(shown.find("10.00") != std::string::npos, !saved) << j.job << ": " << shown;
                EXPECT_TRUE(focusedOn(f, f.Command1(0))) << j.job;
                if (j.job == 1) {
                    // A time interval now takes the speed the editor saved.
                    f.sitxEdit10(1)->SetText("0.5B");
                    // The row opens at 30B, so it first goes to 0.5B, which is below 5 and thus a
                    // distance, to make 30B a real change back to a time interval.
                    f.sitxEdit10(1)->SetText("30B");
                    EXPECT_EQ(Row(f.sitxEdit10, 2), saved ? "14.50" : "10.00");
                }
            });
        }
    FORMTBL(3) = nullptr;
}

// The round without the file comes first, because the file written in the second round stays on
// disk.
TEST_F(OptionsDialog, ShowLastShowsTheBuiltGpxFile) {
    const std::string folder = progdir + "gpxout";
    rt::MkDir(folder);
    const std::string gpx = folder + "/RC-A-0.gpx";
    for (const bool built : {false, true}) {
        if (built) test::Spit(gpx, "<gpx/>");
        // The stored string is the folder, a tilde and a further field, so the dialog opens on
        // this test's folder.
        PATHOPTS(6, 0) = folder + "~0";
        ui.Reset();
        // The first answer is for the message the button raises, the second for the question asked
        // on closing.
        ui.answers = {rt::vbOK, rt::vbNo};
        Open(2, [&](Form7& f) {
            f.Command2_Click(4);
            ASSERT_EQ(ui.shown.size(), 1u);
            if (built) {
                ASSERT_EQ(ui.started.size(), 1u);
                EXPECT_EQ(ui.started[0].args.back(), gpx);
                EXPECT_EQ(ui.Last().style, 32);
                // OKFLAG(1) tells the outcomes apart as well: -1 once the file was found and
                // started, 0 after the refusal.
                EXPECT_EQ(OKFLAG(1), -1);
            } else {
                EXPECT_TRUE(ui.started.empty());
                EXPECT_EQ(ui.Last().style, 16);
                const auto lines = test::Lines(ui.Last().text);
                ASSERT_GE(lines.size(), 4u);
                EXPECT_EQ(lines[2], "  " + gpx);
                EXPECT_EQ(lines[3], "Not Found.");
                EXPECT_EQ(OKFLAG(1), 0);
            }
        });
    }
}

TEST_F(OptionsDialog, ShowKtsShowsTheSpeedTables) {
    test::RecordingForm viewer;
    viewer.Watch("title", TXTITLE);
    FORMTBL(2) = &viewer;
    ui.answers = {rt::vbNo};
    Open(3, [&](Form7& f) {
        f.Command2_Click(4);
        EXPECT_TRUE(focusedOn(f, f.Command1(0)));
    });
    // The slot points at a local object and must be cleared before that object goes. A failed
    // ASSERT in the lambda returns from the lambda alone, so this line still runs.
    FORMTBL(2) = nullptr;
    ASSERT_EQ(viewer.shows.size(), 1u);
    EXPECT_EQ(viewer.At(0, "title"), "Increment vs Speed Tables");
    EXPECT_NE(test::Slurp(FILENAMES(30)).find("Optimum Speeds"), std::string::npos);
}

// Clicks the file list's entry `name`.
bool clickFile(Form7& f, const std::string& name) {
    rt::qt::FileList* list = f.File1(0);
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == name) {
            // Selecting a row in code does not emit itemClicked, so the signal is sent by hand as
            // a mouse click would cause it.
            list->setCurrentRow(i);
            emit list->itemClicked(list->item(i));
            return true;
        }
    // Callers assert on the result, so a name missing from the list fails the test and does not
    // pass as a click without effect.
    return false;
}

TEST_F(OptionsDialog, FileListClickNamesTheFileInThePathRow) {
    const std::string elsewhere = progdir + "files/";
    for (int job = 4; job <= 9; ++job) {
        const std::string ext = job == 4 ? ".tbl" : ".csv";
        test::Spit(elsewhere + "pick" + ext, "x");
        test::Spit(elsewhere + "a,b" + ext, "x");
        ui.Reset();
        ui.answers = {rt::vbOK, rt::vbNo};
        Open(job, [&](Form7& f) {
            // No file of this name is written; the path serves to point the list at the folder
            // that holds the two files.
            f.sitxEdit11(1)->SetText(elsewhere + "typed" + ext);
            ASSERT_TRUE(clickFile(f, "pick" + ext)) << job;
            EXPECT_EQ(Row(f.sitxEdit11, 1), elsewhere + "pick" + ext) << job;
            EXPECT_TRUE(focusedOn(f, f.sitxEdit11(1))) << job;
            EXPECT_TRUE(ui.shown.empty()) << job;
            // A comma the settings keep; job 4's value goes into a comma field of
            // the instructions, so there it is refused and nothing changes.
            ASSERT_TRUE(clickFile(f, "a,b" + ext)) << job;
            if (job == 4) {
                // The first click raised no message, so a count of one belongs to the name with
                // the comma.
                ASSERT_EQ(ui.shown.size(), 1u) << job;
                EXPECT_NE(ui.Last().text.find("character  ,  "), std::string::npos);
                EXPECT_EQ(Row(f.sitxEdit11, 1), elsewhere + "pick" + ext) << job;
            } else {
                EXPECT_TRUE(ui.shown.empty()) << job;
                EXPECT_EQ(Row(f.sitxEdit11, 1), elsewhere + "a,b" + ext) << job;
            }
        });
    }
    // Job 2's list is for information: a click changes nothing.
    const std::string folder = progdir + "gpxout";
    test::Spit(folder + "/old.gpx", "<gpx/>");
    PATHOPTS(6, 0) = folder + "~0";
    ui.Reset();
    ui.answers = {rt::vbNo};
    Open(2, [&](Form7& f) {
        ASSERT_TRUE(clickFile(f, "old.gpx"));
        EXPECT_EQ(FromQ(f.Combo1(0)->currentText()), folder);
        // The name row keeps the active event's code; it would read "old" if the click had been
        // taken as a choice.
        EXPECT_EQ(Row(f.sitxEdit10, 1), "RC-A-0");
    });
    EXPECT_EQ(ui.shown.size(), 1u);  // only the closing question
}

// Runs the picker for jobs 4 to 6, once cancelled and once with a folder chosen, and checks both
// what the dialog hands to the picker and what it does with the result.
TEST_F(OptionsDialog, PathBrowserOfTheImportAndTableJobs) {
    test::RecordingForm picker;
    picker.Watch("title", PBTEXTS(0));
    picker.Watch("over", PBTEXTS(-2));
    picker.Watch("current", PBTEXTS(1));
    picker.Watch("default", PBTEXTS(2));
    picker.Watch("mode", PATHMODE);
    FORMTBL(8) = &picker;
    const std::string picked = progdir + "picked";
    const struct {
        int job;
        const char* typed;  // nullptr: the row as loaded
        const char* title;
        const char* word;
        // Functions, not strings, because JOBDIR changes with the job opened and must be read
        // while that job's dialog is up.
        std::function<std::string()> current, deflt;
    } cases[] = {
        {4, "", "Select the .tbl Source Path", "Source", [] { return TBLDIR; }, [] { return TBLDIR; }},
        {5, "/some/where/in.csv", "Select the .csv Source Path", "Source", [] { return std::string("/some/where/"); },
         [] { return JOBDIR; }},
        {6, nullptr, "Select the .csv Source Path", "Source", [] { return JOBDIR; }, [] { return JOBDIR; }},
    };
    for (const auto& c : cases)
        for (const bool cancelled : {false, true}) {
            picker.shows.clear();
            // DBXRESULT carries the picker's answer back: empty for a cancel, otherwise the chosen
            // folder.
            picker.script = [&] { DBXRESULT = cancelled ? "" : picked; };
            ui.answers = {rt::vbNo};
            Open(c.job, [&](Form7& f) {
                if (c.typed) f.sitxEdit11(1)->SetText(c.typed);
                // Taken after the typing, so a cancel must leave the typed path in place and not
                // the one the row was loaded with.
                const std::string before = Row(f.sitxEdit11, 1);
                f.Command2_Click(6);
                ASSERT_EQ(picker.shows.size(), 1u);
                EXPECT_EQ(picker.At(0, "title"), c.title) << c.job;
                EXPECT_NE(picker.At(0, "over").find(std::string("contains the ") + c.word + " Path"), std::string::npos)
                    << c.job;
                EXPECT_EQ(picker.At(0, "current"), c.current()) << c.job;
                EXPECT_EQ(picker.At(0, "default"), c.deflt()) << c.job;
                EXPECT_EQ(picker.At(0, "mode"), "2");
                EXPECT_EQ(Row(f.sitxEdit11, 1), cancelled ? before : picked) << c.job;
                // The title is blank again once the picker has closed, while the recorder still
                // holds the value it had at the show.
                EXPECT_EQ(PBTEXTS(0), "");
                // Back on the button that opened the picker.
                EXPECT_TRUE(focusedOn(f, f.Command2(6)));
            });
        }
    FORMTBL(8) = nullptr;
}

// Job 2 by keys: Tab to Path Browser, Space opens the picker, Esc closes it.
// The dialog is the active window again with the focus shown on Path
// Browser, so the next Space opens the picker again and never runs Process.
TEST_F(OptionsDialog, PathBrowserByKeysLeavesTheFocusOnItsButton) {
    // A real picker form this time, since the test is about window activation and focus, which a
    // recording form would not exercise.
    Form8 picker;
    FORMTBL(8) = &picker;
    int pickerShows = 0;
    // Activation arrives through the event loop, so this pumps events for up to five seconds and
    // returns the final state, letting a timeout fail the caller's check.
    const auto waitActive = [](QWidget* w) {
        QElapsedTimer clock;
        clock.start();
        while (!w->isActiveWindow() && clock.elapsed() < 5000) QApplication::processEvents();
        return w->isActiveWindow();
    };
    DBX7MODE = 2;
    // The fixture's Open is not used, because its hook takes whatever form is shown for the
    // options dialog. Here the hook is entered again for the picker while the dialog's own call is
    // still running, and tells the two apart by address.
    rt::qt::SetModalHook([&](rt::qt::FormBase& shown) {
        if (&shown == &picker) {
            ++pickerShows;
            ASSERT_TRUE(waitActive(picker.Widget()));
            test::Key(QApplication::focusWidget(), Qt::Key_Escape);
            return;
        }
        Form7& f = form;
        QWidget* w = f.Widget();
        w->activateWindow();
        ASSERT_TRUE(waitActive(w));
        // The limit of 40 keeps a broken tab order from looping for ever; the check after the loop
        // then reports it.
        for (int i = 0; i < 40 && QApplication::focusWidget() != f.Command2(6); ++i)
            test::Key(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f.Command2(6));
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            test::TypeChar(QApplication::focusWidget(), ' ');
            // One show per Space: 1 after the first round, 2 after the second, which needs the
            // focus to have really returned.
            EXPECT_EQ(pickerShows, round);
            EXPECT_FALSE(picker.Loaded());
            EXPECT_TRUE(waitActive(w));
            EXPECT_EQ(QApplication::focusWidget(), f.Command2(6));
        }
        // No file and no message are the signs that Space did not reach Process.
        EXPECT_FALSE(rt::Exist(GPXDIR + "RC-A-0.gpx"));
        EXPECT_TRUE(ui.shown.empty()) << ui.Last().text;
        if (f.Loaded()) f.Unload(rt::qt::vbFormControlMenu);
    });
    FORMTBL(7)->ShowModal();
    rt::qt::SetModalHook(nullptr);
    FORMTBL(8) = nullptr;
}

TEST_F(OptionsDialog, FolderBoxDropsPastedSeparators) {
    // Yes to the closing question stores the settings, which the re-read after the dialog depends
    // on.
    ui.answers = {rt::vbYes};
    Open(2, [&](Form7& f) {
        QLineEdit* box = f.Combo1(0)->lineEdit();
        ASSERT_NE(box, nullptr);
        box->clear();
        QApplication::clipboard()->setText("/tmp/a,b~c|d`e");
        // Pasting bypasses the key events, so this covers a different way in from the typing
        // below; the three separators drop out and the text around them closes up.
        box->paste();
        EXPECT_EQ(FromQ(box->text()), "/tmp/a,bcde");
        box->clear();
        test::TypeKeys(box, "/x,~y");
        EXPECT_EQ(FromQ(box->text()), "/x,y");
    });
    // The settings keep the comma: the folder reads back whole.
    Reread();
    // A prefix test: the match is accepted at position 0 alone, so the string must begin with the
    // folder and its tilde.
    EXPECT_EQ(PATHOPTS(6, 0).rfind("/x,y~", 0), 0u) << PATHOPTS(6, 0);
}

}  // namespace
}  // namespace velnor
