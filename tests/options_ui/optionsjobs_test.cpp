// The options dialog's stored strings, secondary buttons and Process, with the
// settings file read back after each save.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <filesystem>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "options/optionrows.h"
#include "optionsdialog.h"
#include "rt/files.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "keyboard.h"

namespace velnor {
namespace {

using rt::qt::FromQ;
using test::OptionsDialog;
using test::Reread;
using test::Row;

// Nothing is stored for this job yet, so the rows show defaults. Closing a dialog whose rows
// differ from the stored string asks to save; no answer is queued here, yet the string is stored,
// so the unscripted reply counts as consent.
TEST_F(OptionsDialog, JobOneFirstUseAsksOnceThenStores) {
    Open(1, [&](Form7& f) {
        EXPECT_EQ(Row(f.sitxEdit10, 1), "30B");
        EXPECT_EQ(Row(f.sitxEdit10, 2), "10.00");
        EXPECT_EQ(Row(f.sitxEdit10, 3), "6");
        EXPECT_EQ(Row(f.sitxEdit11, 1), "");
    });
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().title, "Save");
    EXPECT_EQ(ui.Last().style, 35);
    EXPECT_EQ(test::Lines(ui.Last().text).front(), "Save Changes (Y/N)?");
    Reread();
    // Rows 1 and 2 are joined by a space, then "~", row 3 and the blank sitxEdit11 row joined by a
    // space, then "~" and the option index. That gives "30B 10.00", "6 " and "0".
    EXPECT_EQ(GPSOPTS(4, ROLEIDX), "30B 10.00~6 ~0");
    ui.Reset();
    // The stored string now loads back into the same rows, so closing finds no difference and must
    // not ask again.
    Open(1, [](Form7&) {});
    EXPECT_TRUE(ui.shown.empty());
}

// The spacing row comes selected when job 1 opens, so typing replaces it; Ctrl+A
// selects it again, a refused key leaves the selection, Delete blanks it.
TEST_F(OptionsDialog, JobOneSpacingRowSelectsItsTextLikeATextField) {
    // Typing below changes row 1, so the close after the callback asks to save; No answers that
    // question.
    ui.answers = {rt::vbNo};
    Open(1, [&](Form7& f) {
        f.Widget()->show();
        QApplication::processEvents();
        f.RaiseActivate();
        rt::qt::MaskedEdit* e = f.sitxEdit10(1);
        // The events go straight to the edit box, so key code, modifiers and text can be set
        // separately. Ctrl+A carries character 1 as its text, which must be handled as a command
        // and not as typed input.
        auto key = [e](int k, Qt::KeyboardModifiers m, const QString& text) {
            QKeyEvent press(QEvent::KeyPress, k, m, text);
            QApplication::sendEvent(e, &press);
        };
        // The selected text is trimmed before comparing, so blanks around the value do not matter.
        EXPECT_EQ(rt::Trim(FromQ(e->selectedText())), "30B");
        test::TypeKeys(e, "0.5B");
        EXPECT_EQ(Row(f.sitxEdit10, 1), "0.5B");
        key(Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
        EXPECT_EQ(rt::Trim(FromQ(e->selectedText())), "0.5B");
        // A refused key must be turned down before the selection is replaced. Deleting the
        // selection first and then rejecting the character would leave the row empty.
        test::TypeChar(e, 'x');
        EXPECT_EQ(Row(f.sitxEdit10, 1), "0.5B");
        EXPECT_TRUE(e->hasSelectedText());
        key(Qt::Key_Delete, Qt::NoModifier, QString());
        EXPECT_EQ(Row(f.sitxEdit10, 1), "");
    });
}

TEST_F(OptionsDialog, CancelOnTheSaveQuestionKeepsTheDialog) {
    // The answers are used in order: Cancel meets the question raised by Unload inside the
    // callback, and No meets the one raised when Open closes the still loaded dialog. Hence two
    // messages and nothing stored.
    ui.answers = {rt::vbCancel, rt::vbNo};
    Open(1, [&](Form7& f) {
        f.sitxEdit10(3)->SetText("5");
        f.Unload(rt::qt::vbFormControlMenu);
        ASSERT_TRUE(f.Loaded());
        // After Cancel the focus rests on the first main button, not on the row that was edited.
        EXPECT_EQ(f.Widget()->focusWidget(), f.Command1(0));
    });
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(GPSOPTS(4, ROLEIDX), "");
}

TEST_F(OptionsDialog, JobOneOlderStringAndTheSpeedRule) {
    // The older form separates its parts with "/" where the current one has "~", and writes the
    // first value as a negative number: "-30" loads as "30B". The rest loads as 6.0, 6, 20 and
    // option 0.
    GPSOPTS(4, ROLEIDX) = "-30 6.0/6 20/0";
    ui.answers = {rt::vbNo};
    Open(1, [&](Form7& f) {
        EXPECT_EQ(Row(f.sitxEdit10, 1), "30B");
        EXPECT_EQ(Row(f.sitxEdit10, 2), "6.0");
        EXPECT_EQ(Row(f.sitxEdit10, 3), "6");
        EXPECT_EQ(Row(f.sitxEdit11, 1), "20");
        EXPECT_EQ(f.CSOptList1(0)->ListIndex(), 0);
        // Changing row 1 drives row 2: "0.5B" blanks it and "30B" fills in 10.00. The loaded 6.0
        // is not brought back, because the rule puts in the default and does not remember the
        // earlier value.
        f.sitxEdit10(1)->SetText("0.5B");
        EXPECT_EQ(Row(f.sitxEdit10, 2), "");
        f.sitxEdit10(1)->SetText("30B");
        EXPECT_EQ(Row(f.sitxEdit10, 2), "10.00");
    });
    EXPECT_EQ(GPSOPTS(4, ROLEIDX), "-30 6.0/6 20/0");  // No keeps the stored string
}

TEST_F(OptionsDialog, JobThreeUnitSlotAndOperationB) {
    // The unit is a suffix on the stored distance: "0.1F" splits into 0.1 and F, while "0.1" and
    // an empty slot both give M.
    const struct {
        const char* slot;
        const char* distance;
        const char* unit;
    } units[] = {{"0.1", "0.1", "M"}, {"0.1F", "0.1", "F"}, {"", "", "M"}};
    for (const auto& c : units) {
        GPSOPTS(3, ROLEIDX) = c.slot;
        // The queued No keeps a closing question from rewriting the slot, so each pass tests just
        // the string set above it.
        ui.answers = {rt::vbNo};
        Open(3, [&](Form7& f) {
            EXPECT_EQ(Row(f.sitxEdit12, 1), c.distance) << c.slot;
            EXPECT_EQ(Row(f.sitxEdit12, 2), c.unit) << c.slot;
        });
    }
    // The slot is emptied so that the save below starts from defaults and not from the last table
    // entry.
    GPSOPTS(3, ROLEIDX).clear();
    Open(3, [&](Form7& f) {
        // Index 1 selects operation B, and button 1 of Command2 saves without waiting for the
        // close.
        f.CSOptList1(0)->SetListIndex(1);
        f.Command2_Click(1);
    });
    Reread();
    // Both operations are stored whichever is chosen. The "*" ending the second string marks B as
    // the selected one, which is how the reopened dialog comes back with index 1. A blank distance
    // leaves just its unit, "M".
    EXPECT_EQ(GPSOPTS(1, ROLEIDX), "0.02B~~~~");
    EXPECT_EQ(GPSOPTS(2, ROLEIDX), "10B 10.00~~~~*");
    EXPECT_EQ(GPSOPTS(3, ROLEIDX), "M");
    Open(3, [&](Form7& f) {
        EXPECT_EQ(f.CSOptList1(0)->ListIndex(), 1);
        // Operation B's rows follow the same link as job 1: a short "0.5B" blanks the second row
        // and "10B" restores 10.00.
        f.sitxEdit11(1)->SetText("0.5B");
        EXPECT_EQ(Row(f.sitxEdit11, 2), "");
        f.sitxEdit11(1)->SetText("10B");
        EXPECT_EQ(Row(f.sitxEdit11, 2), "10.00");
    });
}

// Job 3 names the run-sheet file as it is on disk, and its heading note takes
// the lines a long path wraps to, above the operations list.
TEST_F(OptionsDialog, JobThreeNamesTheRunSheetAsOnDiskAndShowsItsWholeNote) {
    // The file has to exist before the dialog opens, since the note is expected to show the name
    // in the capitals found on disk.
    test::Spit(FILENAMES(7), "run sheet\r\n");
    Open(3, [&](Form7& f) {
        f.Widget()->show();
        // Pending events must run before measuring, because a text block has no reliable line
        // count until it has been laid out at its real width.
        QApplication::processEvents();
        QPlainTextEdit* t = f.Text0(0);
        EXPECT_EQ(Note(t), "Build overwrites Standard R/Sht File " + PROGDIR + "DATA/RC-A-0RA.DAT" + CRLF +
                               "Specify Operation A) or B) and then enter the relevant data:-");
        int lines = 0;
        // Each block is one paragraph, and its layout's line count includes wrapped lines. The sum
        // is therefore the number of lines on screen; counting blocks alone would give two however
        // long the path is.
        for (QTextBlock b = t->document()->begin(); b.isValid(); b = b.next()) lines += b.layout()->lineCount();
        EXPECT_GE(lines, 2);
        EXPECT_LE(lines * t->fontMetrics().lineSpacing(), t->height()) << lines;
        EXPECT_LE(t->geometry().bottom(), f.CSOptList1(0)->geometry().top());
    });
}

TEST_F(OptionsDialog, JobTwoFolderHistory) {
    // The recording form takes the folder picker's place in FORMTBL(8). It notes the watched
    // values when shown, and its script leaves a path in DBXRESULT as if the user had picked one.
    test::RecordingForm picker;
    picker.Watch("title", PBTEXTS(0));
    picker.Watch("mode", PATHMODE);
    picker.script = [] { DBXRESULT = "/picked/gpx"; };
    FORMTBL(8) = &picker;
    // The stored string is a list of folders followed by the index of the selected one. A typed
    // folder differing from an entry just in case replaces that entry's spelling, here at index 0.
    // A new typed folder goes to the front and pushes the others back. A browsed folder is added
    // at the end, so its index is 2.
    const struct {
        const char* typed;
        bool browse;
        const char* stored;
    } cases[] = {{"/media/USB/gpx", false, "/media/USB/gpx~/tmp/x~0"},
                 {"/new/f", false, "/new/f~/media/usb/GPX~/tmp/x~0"},
                 {"", true, "/media/usb/GPX~/tmp/x~/picked/gpx~2"}};
    for (const auto& c : cases) {
        // The history is set again for each case, because the previous case has saved its own
        // list. Index 1 makes "/tmp/x" the folder shown on opening.
        PATHOPTS(6, 0) = "/media/usb/GPX~/tmp/x~1";
        Open(2, [&](Form7& f) {
            EXPECT_EQ(FromQ(f.Combo1(0)->currentText()), "/tmp/x");
            if (c.browse)
                f.Command2_Click(6);
            else
                f.Combo1(0)->setEditText(QString::fromStdString(c.typed));
            f.Command2_Click(1);
        });
        Reread();
        EXPECT_EQ(PATHOPTS(6, 0), c.stored) << c.typed;
    }
    // The picker is a local object, so its table entry must be cleared before the test returns, or
    // later tests would hold a dangling pointer.
    FORMTBL(8) = nullptr;
    // Typed folders must not bring up the picker: of the three cases, one browses.
    ASSERT_EQ(picker.shows.size(), 1u);
    EXPECT_EQ(picker.At(0, "title"), "Select the .gpx Target Path");
    EXPECT_EQ(picker.At(0, "mode"), "2");
}

TEST_F(OptionsDialog, JobTwoDefaultsRestoreEveryRow) {
    PATHOPTS(6, 0) = "/tmp/x~0";
    // "~" splits the string into four sitxEdit10 rows, three sitxEdit11 rows and three tick
    // digits; a backquote splits the rows within a part. So "W" is row 3 of the first group, 0.5
    // is row 2 of the second, and the last digit of "101" sets Tick(2).
    PATHOPTS(6, 1) = "Name`ZZ`W`16~3`0.5`90~101";
    ui.answers = {rt::vbNo};
    Open(2, [&](Form7& f) {
        EXPECT_EQ(Row(f.sitxEdit10, 1), "Name");
        EXPECT_EQ(Row(f.sitxEdit10, 3), "W");
        EXPECT_EQ(Row(f.sitxEdit11, 2), "0.5");
        EXPECT_EQ(f.CSChkList1(0)->Tick(2), 1);
        f.Command2_Click(2);
        // One table of defaults serves both groups of rows: entries 1 to 4 fill sitxEdit10 and
        // entries 5 to 7 fill sitxEdit11.
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(Row(f.sitxEdit10, i), rt::Trim(ROWDEFS(i))) << i;
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(Row(f.sitxEdit11, i), rt::Trim(ROWDEFS(i + 4))) << i;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(f.CSChkList1(0)->Tick(k), 0) << k;
        // The folder box shows the path without its final slash, while GPXDIR ends in one, so the
        // slash is added for the comparison.
        EXPECT_EQ(FromQ(f.Combo1(0)->currentText()) + "/", GPXDIR);
    });
}

TEST_F(OptionsDialog, BadImportSettingsStopProcess) {
    PATHOPTS(1, 1) = "2`3`4`5";
    // OK dismisses the bad data message and No declines the save question on closing, so the
    // blanked row must reach neither the settings in memory nor the file.
    ui.answers = {rt::vbOK, rt::vbNo};
    Open(5, [&](Form7& f) {
        f.sitxEdit10(4)->SetText("");
        f.Command1_Click(0);
        EXPECT_TRUE(f.Loaded());
    });
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(test::Lines(ui.shown.front().text).front(), "ERROR - Bad Data detected. Could be:-");
    EXPECT_EQ(PATHOPTS(1, 1), "2`3`4`5");
    Reread();
    EXPECT_EQ(PATHOPTS(1, 1), "2`3`4`5");
}

TEST_F(OptionsDialog, JobFourApplyReportsWhatChanged) {
    // The three FMTSET columns get the same values under all three indexes, so the counts shown do
    // not depend on which index the dialog loads from.
    for (int r : {-1, 1, 2}) {
        FMTSET(0, r) = 1;
        FMTSET(1, r) = 4;
        FMTSET(2, r) = 2;
    }
    Open(4, [&](Form7& f) {
        EXPECT_EQ(f.Combo2(1)->currentText(), "4");
        // The list starts at 3, the lowest count allowed, so index 2 stands for 3 + 2 = 5, the
        // value found in FMTSET(1, 2) afterwards.
        f.Combo2(1)->setCurrentIndex(2);
        f.Command1_Click(0);
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_EQ(FMTSET(1, 2), 5);
    // A typed count outside the allowed range shows the nearest end.
    Open(4, [&](Form7& f) {
        for (const char* typed : {"9", "2"}) {
            f.Combo2(2)->setEditText(typed);
            EXPECT_EQ(FromQ(f.Combo2(2)->currentText()), *typed == '9' ? "6" : "3") << typed;
        }
    });
    // The flags use -1 for set and 0 for clear. The first column was never edited, so its flag
    // must stay 0 while the second one's is set.
    EXPECT_EQ(EVSCHG(0), 0);
    EXPECT_EQ(EVSCHG(1), -1);
    EXPECT_EQ(EVSCHG(2), -1);
    EXPECT_EQ(EDSAVED, -1);
}

TEST_F(OptionsDialog, ExportDefaultsAndShowCsv) {
    for (int job : {7, 8, 9}) {
        Open(job, [&](Form7& f) {
            // The tail is built inside the callback because JOBTAIL has to be read after the
            // dialog has opened for this job.
            const std::string tail = EVCODE + JOBTAIL;
            const std::string deflt = job == 9 ? JOBDIR + "Garmin/" + tail : JOBDIR + tail;
            f.sitxEdit11(1)->SetText("/some/dir/old.csv");
            f.Command2_Click(2);
            // The default button replaces the file name and keeps the folder already typed:
            // "/some/dir/old.csv" becomes "/some/dir/" plus the tail. A blank row gets the job's
            // own folder too, which for job 9 includes the make.
            EXPECT_EQ(Row(f.sitxEdit11, 1), "/some/dir/" + tail) << job;
            f.sitxEdit11(1)->SetText("");
            f.Command2_Click(2);
            EXPECT_EQ(Row(f.sitxEdit11, 1), deflt) << job;
            // A path without any "." is a folder: it stays whole.
            f.sitxEdit11(1)->SetText("/some/dir");
            f.Command2_Click(2);
            EXPECT_EQ(Row(f.sitxEdit11, 1), "/some/dir/" + tail) << job;
        });
    }
    Open(9, [&](Form7& f) {
        // Choosing the other make rewrites the path at once, with both the folder and the file
        // name going to that make's default.
        f.CSOptList1(0)->SetListIndex(1);
        EXPECT_EQ(Row(f.sitxEdit11, 1), JOBDIR + "Furuno/" + EVCODE + ".csv");
        ui.Reset();
        // JOBDIR is a folder, so showing it must fail as a missing file even though the path
        // exists.
        f.sitxEdit11(1)->SetText(JOBDIR);
        f.Command2_Click(3);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.Last().style, 16);
        EXPECT_NE(ui.Last().text.find("Not Found."), std::string::npos);
        EXPECT_EQ(OKFLAG(1), 0);
        const std::string file = JOBDIR + "shown.csv";
        test::Spit(file, "a,b");
        f.sitxEdit11(1)->SetText(file);
        f.Command2_Click(3);
        // The editor is started with the file as its last argument, and the pause message then
        // tells the user why the program waits.
        ASSERT_FALSE(ui.started.empty());
        EXPECT_EQ(ui.started.back().args.back(), file);
        EXPECT_EQ(ui.Last().style, 32);
        EXPECT_EQ(test::Lines(ui.Last().text).front(), "Velnor has paused to display the File data.");
    });
}

TEST_F(OptionsDialog, HelpTopicByJob) {
    for (const char* topic : {"E", "F", "T"}) {
        // The job number comes from the letter's place in "EFT": E is at 0 and gives job 1, F
        // gives 2 and T gives 3.
        const int job = 1 + static_cast<int>(std::string("EFT").find(topic));
        ui.answers = {rt::vbNo};
        Open(job, [&](Form7& f) { f.Command1_Click(2); });
        EXPECT_EQ(HELPTOPIC, topic) << job;
    }
}

TEST_F(OptionsDialog, ProcessByJob) {
    // Job 1's Process reports success as -1 in OKFLAG(0) and hands its values back as a string in
    // DBXRESULT.
    Open(1, [&](Form7& f) { f.Command1_Click(0); });
    EXPECT_EQ(OKFLAG(0), -1);
    EXPECT_EQ(DBXRESULT, " 0~6");

    const std::string folder = progdir + "gpxout";
    // An existing file is needed to bring up the overwrite question. Answering No must leave its
    // content alone and keep the dialog open, which lets the second click below test a blank path.
    test::Spit(folder + "/RC-A-0.gpx", "old");
    PATHOPTS(6, 0) = folder + "~0";
    ui.Reset();
    ui.answers = {rt::vbNo};
    Open(2, [&](Form7& f) {
        f.Command1_Click(0);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.Last().style, 36);
        EXPECT_EQ(test::Lines(ui.Last().text).back(), "Overwrite (Y/N)?");
        EXPECT_EQ(test::Slurp(folder + "/RC-A-0.gpx"), "old");
        f.Combo1(0)->setEditText("");
        f.Command1_Click(0);
        EXPECT_EQ(test::Lines(ui.Last().text).back(), "Path Name Absent");
        EXPECT_TRUE(f.Loaded());
        QWidget* focused = f.Widget()->focusWidget();
        // An editable combo box may report the focus on itself or on its inner line edit, so
        // either one is accepted.
        EXPECT_TRUE(focused == f.Combo1(0) || focused == f.Combo1(0)->lineEdit());
    });

    ui.Reset();
    Open(5, [&](Form7& f) {
        // The column rows are filled with valid numbers so that Process gets past them and stops
        // at the path, whose last part has no extension.
        for (int i = 1; i <= 4; ++i) f.sitxEdit10(i)->SetText(std::to_string(i));
        f.sitxEdit11(1)->SetText(JOBDIR + "noext");
        f.Command1_Click(0);
        EXPECT_EQ(test::Lines(ui.Last().text).front(), "File Name absent from the Data or the Name");
        EXPECT_TRUE(f.Loaded());
    });

    ui.Reset();
    Open(7, [&](Form7& f) {
        const std::string out = JOBDIR + "out.csv";
        test::Spit(out, "old");
        f.sitxEdit11(1)->SetText(out);
        f.Command1_Click(0);
        ASSERT_FALSE(ui.started.empty());
        EXPECT_EQ(ui.started.back().args.back(), out);
        EXPECT_EQ(test::Lines(ui.Last().text).front(), "Velnor was paused to display the File data.");
        // The old content must be gone: the export writes the file first, then opens it and
        // pauses, and the dialog stays loaded for another run.
        EXPECT_NE(test::Slurp(out), "old");
        EXPECT_TRUE(f.Loaded());
    });
}

// The GPX file name is used as a path: one that is no plain name is refused
// where it is typed, for the build and for showing the file, as any name
// that cannot be a file name is.
TEST_F(OptionsDialog, GpxNameThatIsNoPlainNameIsRefused) {
    const std::string folder = progdir + "gpxout";
    // The target folder is created empty, so the listing after each name shows whether a build
    // wrote into it.
    rt::MkDir(folder);
    PATHOPTS(6, 0) = folder + "~0";
    for (const std::string name : {"../../ESCAPED", "sub/name", "a\\b", ".."}) {
        ui.Reset();
        Open(2, [&](Form7& f) {
            f.sitxEdit10(1)->SetText(name);
            // The row itself takes the text unchanged, which proves that the refusal comes from
            // the button handlers and not from the key filter.
            ASSERT_EQ(rt::Trim(Row(f.sitxEdit10, 1)), name);
            for (const bool show : {false, true}) {
                // Messages are cleared before each button, so the count of one applies to the
                // build and to the show separately.
                ui.Reset();
                if (show)
                    f.Command2_Click(4);
                else
                    f.Command1_Click(0);
                ASSERT_EQ(ui.shown.size(), 1u) << name;
                EXPECT_EQ(test::Lines(ui.Last().text).front(), "ERROR - File Name") << name;
                EXPECT_TRUE(ui.started.empty()) << name;
            }
        });
        EXPECT_TRUE(rt::ListFiles(folder).empty()) << name;
        EXPECT_FALSE(rt::Exist(progdir + "ESCAPED.gpx"));
    }
}

TEST_F(OptionsDialog, JobThreeShowsTheEditorOnTheNewRunSheet) {
    // Process for job 3 needs course data to work from, so the fixture is copied in before the
    // dialog opens.
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    test::RecordingForm editor;
    editor.Watch("mode", EDMODE);
    FORMTBL(3) = &editor;
    Open(3, [&](Form7& f) {
        f.sitxEdit10(1)->SetText("0.1B");
        f.Command1_Click(0);
        EXPECT_TRUE(f.Loaded());
    });
    FORMTBL(3) = nullptr;
    // The message text is evaluated just when the check fails, so reading the front of the list
    // does not happen while it is empty.
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    ASSERT_EQ(editor.shows.size(), 1u);
    EXPECT_EQ(editor.At(0, "mode"), "5");
}

TEST_F(OptionsDialog, JobThreeCapacityExceeded) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    BLDPRST();
    test::RecordingForm editor;
    FORMTBL(3) = &editor;
    // OK dismisses the capacity message and No declines the save question when the dialog closes.
    ui.answers = {rt::vbOK, rt::vbNo};
    Open(3, [&](Form7& f) {
        f.sitxEdit10(1)->SetText("0.05B");
        f.sitxEdit10(2)->SetText("2");
        f.Command1_Click(0);
    });
    FORMTBL(3) = nullptr;
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(test::Lines(ui.shown.front().text)[2], "Configuration exceeded.") << ui.shown.front().text;
    // A build that exceeds the capacity must stop before the editor is shown, and OKFLAG(0) stays
    // 0 to report it.
    EXPECT_TRUE(editor.shows.empty());
    EXPECT_EQ(OKFLAG(0), 0);
}

TEST_F(OptionsDialog, SeparatorsNeverReachTheSettings) {
    // The option strings' own separators are refused as keys and in a picked
    // path; the settings keep a comma and an apostrophe, which job 4 (whose
    // values go into the instructions header's comma fields) refuses. A
    // folder whose name holds a line break (which the folder list shows)
    // would put the settings file's later lines one line off: it is refused too.
    struct Case {
        int job;
        const char* picked;
        const char* said;
    };
    for (const Case c : {Case{7, "/a~b", "character  ~  "}, Case{4, "/a,b", "character  ,  "},
                         Case{7, "/club\nfolder/x.csv", "a line break (LF) "},
                         Case{5, "/club\rfolder/x.csv", "a line break (CR) "}}) {
        SCOPED_TRACE(c.job);
        test::RecordingForm picker;
        // The script captures its own copy of the path by value and puts it in DBXRESULT when the
        // picker is shown.
        const std::string picked = c.picked;
        picker.script = [picked] { DBXRESULT = picked; };
        FORMTBL(8) = &picker;
        ui.answers = {rt::vbNo};
        Open(c.job, [&](Form7& f) {
            EXPECT_EQ(Typed(f.sitxEdit11(1), "~"), "");
            EXPECT_EQ(Typed(f.sitxEdit11(1), ","), c.job == 4 ? "" : ",");
            // A known path goes in first, so the check after the refused pick can tell that the
            // row was left as it was and not blanked.
            f.sitxEdit11(1)->SetText("/kept/x.csv");
            ui.Reset();
            f.Command2_Click(6);
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_NE(ui.Last().text.find(c.said), std::string::npos) << ui.Last().text;
            // The box shows the name on one line.
            if (std::string(c.said).find("line break") != std::string::npos) {
                // The line break is shown as "?", so "/club", a break and "folder" read
                // "/club?folder" and the message keeps one line per path.
                EXPECT_NE(ui.Last().text.find("/club?folder/x.csv\r\n"), std::string::npos) << ui.Last().text;
            }
            EXPECT_EQ(Row(f.sitxEdit11, 1), "/kept/x.csv");
        });
        FORMTBL(8) = nullptr;
    }
    ui.answers = {rt::vbNo};
    Open(2, [&](Form7& f) {
        EXPECT_EQ(Typed(f.sitxEdit10(1), "'"), "'");
        EXPECT_EQ(Typed(f.sitxEdit10(2), "'"), "'");
    });
    // The valid makes are 0 and 1. A stored 7 must fall back to index 0, with the path following
    // it to the Garmin folder.
    PATHOPTS(5, 1) = "7";
    ui.answers = {rt::vbNo};
    Open(9, [&](Form7& f) {
        EXPECT_EQ(f.CSOptList1(0)->ListIndex(), 0);
        EXPECT_NE(Row(f.sitxEdit11, 1).find("/Garmin/"), std::string::npos);
    });
}

}  // namespace
}  // namespace velnor
