// Process of the options dialog's later CSV jobs: the printout and course
// exports and the run-sheet import, with the settings file read back.
#include <functional>

#include "core/fileslots.h"
#include "optionsdialog.h"
#include "options/optionrows.h"
#include "rt/files.h"
#include "timerfixture.h"

namespace velnor {
namespace {

using test::OptionsDialog;
using test::Reread;
using test::Row;

// One test covers both replies to the overwrite question: Yes must export, open the file and
// return its path, and No must leave the old file and start nothing.
TEST_F(OptionsDialog, JobEightExportsThePrintoutUnlessRefused) {
    test::Spit(FILENAMES(10), test::kTimerPrintout);
    for (const bool overwrite : {true, false}) {
        ui.Reset();
        ui.answers = {overwrite ? rt::vbYes : rt::vbNo};
        std::string out;
        Open(8, [&](Form7& f) {
            out = Row(f.sitxEdit11, 1);
            EXPECT_EQ(out, JOBDIR + EVCODE + JOBTAIL);
            // The old file is written once the dialog is open, because its path is the default
            // that the dialog has just put in the row.
            test::Spit(out, "old");
            f.Command1_Click(0);
            EXPECT_TRUE(f.Loaded());
            if (overwrite) {
                EXPECT_EQ(f.Widget()->focusWidget(), f.Command1(0));
            }
        });
        if (overwrite) {
            // Finding a heading in the output shows that it was made from the printout, which a
            // mere change of content would not.
            EXPECT_NE(test::Slurp(out).find("*START OF EVENT"), std::string::npos) << test::Slurp(out);
            ASSERT_EQ(ui.started.size(), 1u);
            EXPECT_EQ(ui.started[0].args.back(), out);
            EXPECT_EQ(test::Lines(ui.Last().text).front(), "Velnor was paused to display the File data.");
            EXPECT_EQ(DBXRESULT, out);
        } else {
            EXPECT_EQ(test::Slurp(out), "old");
            EXPECT_TRUE(ui.started.empty());
        }
    }
}

TEST_F(OptionsDialog, JobNineExportsTheCourseForTheChosenMake) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    // The row shows RC-A-0.csv for both makes, but the Furuno export writes names with a "_NEW_"
    // suffix and opens two files where Garmin opens one.
    const struct {
        int make;
        const char* folder;
        const char* file;
        size_t opened;  // files the export itself opens in the editor
    } makes[] = {{0, "Garmin/", "RC-A-0.csv", 1}, {1, "Furuno/", "RC-A-0_NEW_rte.csv", 2}};
    for (const auto& m : makes) {
        ui.Reset();
        Open(9, [&](Form7& f) {
            f.CSOptList1(0)->SetListIndex(m.make);
            EXPECT_EQ(Row(f.sitxEdit11, 1), JOBDIR + m.folder + "RC-A-0.csv");
            f.Command1_Click(0);
            EXPECT_TRUE(f.Loaded());
        });
        EXPECT_TRUE(rt::Exist(CSVDIR + "Export/Instr/" + m.folder + m.file)) << m.folder;
        // The pause shows, but no file is opened beyond what the export opened.
        EXPECT_EQ(ui.started.size(), m.opened) << m.folder;
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(test::Lines(ui.Last().text).front(), "Velnor was paused to display the File data.");
        Reread();
        EXPECT_EQ(PATHOPTS(5, 1), std::to_string(m.make));
    }
    // Each make keeps its own path in the one setting, joined by "~". The Garmin path from the
    // first pass must survive the Furuno save in the second, while PATHOPTS(5, 1) holds the make
    // used last.
    EXPECT_EQ(PATHOPTS(5, 0),
              CSVDIR + "Export/Instr/Garmin/RC-A-0.csv~" + CSVDIR + "Export/Instr/Furuno/RC-A-0.csv");
}

TEST_F(OptionsDialog, ExportsStopAtTheFirstFailedPathTest) {
    // "afile" is an ordinary file, so a path that treats it as a folder can be neither found nor
    // created.
    test::Spit(Path("afile"), "x");
    const struct {
        int job;
        std::string path;
        const char* says;  // the message's first line, its last when the path is blank
        bool focusRow;
    } cases[] = {
        {7, "", "Path Name Absent", true},
        {8, Path("afile/sub/out.csv"), "Target Path:- ", true},
        {9, Path("out/noext"), "File Name absent from the Data or the Name", false},
    };
    for (const auto& c : cases) {
        ui.Reset();
        ui.answers = {rt::vbOK, rt::vbNo};
        Open(c.job, [&](Form7& f) {
            f.sitxEdit11(1)->SetText(c.path);
            // The focus starts on the button, so finding it on the path row afterwards means that
            // the failed test moved it there. The missing extension leaves it elsewhere.
            f.Command1(0)->setFocus();
            f.Command1_Click(0);
            EXPECT_TRUE(f.Loaded());
            // A single message proves that Process stops at the first failed test. The second
            // queued answer is for the save question on closing.
            ASSERT_EQ(ui.shown.size(), 1u) << c.job;
            const auto lines = test::Lines(ui.Last().text);
            EXPECT_EQ(c.path.empty() ? lines.back() : lines.front(), c.says) << c.job;
            EXPECT_EQ(ui.Last().style, 16);
            EXPECT_EQ(f.Widget()->focusWidget() == f.sitxEdit11(1), c.focusRow) << c.job;
        });
        EXPECT_TRUE(ui.started.empty()) << c.job;
        EXPECT_EQ(OKFLAG(1), 0);
    }
    EXPECT_FALSE(rt::Exist(Path("out/noext")));
}

TEST_F(OptionsDialog, JobSixStoresABlankHeadingColumnAndImports) {
    const std::string in = progdir + "in/rsht.csv";
    test::Spit(in, "1,2,3\r\n");
    Open(6, [&](Form7& f) {
        // Rows 1 to 4 get the columns 2 to 5 and row 5 is left blank. The stored "2`3`4`5`" keeps
        // its last separator, so the blank still counts as a fifth value when it is read back.
        for (int i = 1; i <= 4; ++i) f.sitxEdit10(i)->SetText(std::to_string(i + 1));
        f.sitxEdit10(5)->SetText("");
        f.sitxEdit11(1)->SetText(in);
        f.Command1_Click(0);
        // A successful import closes the dialog by itself, unlike the exports above, which leave
        // it loaded.
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    EXPECT_EQ(OKFLAG(0), -1);
    Reread();
    EXPECT_EQ(PATHOPTS(2, 0), in);
    EXPECT_EQ(PATHOPTS(2, 1), "2`3`4`5`");
}

// With no editor on the machine the file each job builds stays built, and one
// message names it in full; no job reports a failure nor pauses for nothing.
TEST_F(OptionsDialog, WithoutAnEditorTheBuiltFilesStayAndOneMessageNamesThem) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    const std::string folder = progdir + "gpxout";
    rt::MkDir(folder);
    if (!rt::DirExists(GPXDIR)) rt::MkDir(GPXDIR);
    PATHOPTS(6, 0) = folder + "~0";
    struct Case {
        const char* what;
        int job;
        // Some of the actions capture variables and others do not; std::function lets them share
        // one table.
        std::function<void(Form7&)> act;
        std::vector<std::string> files;
    };
    const std::string furuno = CSVDIR + "Export/Instr/Furuno/";
    // The order matters: the second case shows the GPX file that the first one built. JOBDIR is
    // read inside the action, once the dialog has opened for job 7, whereas the expected paths are
    // built beforehand from CSVDIR.
    const Case cases[] = {
        {"gpx build", 2, [](Form7& f) { f.Command1_Click(0); }, {folder + "/RC-A-0.gpx"}},
        {"gpx shown again", 2, [](Form7& f) { f.Command2_Click(4); }, {folder + "/RC-A-0.gpx"}},
        {"run-sheet data export", 7,
         [&](Form7& f) {
             f.sitxEdit11(1)->SetText(JOBDIR + "out.csv");
             f.Command1_Click(0);
         },
         {CSVDIR + "Export/RSht/out.csv"}},
        {"course for two files of a make", 9,
         [](Form7& f) {
             f.CSOptList1(0)->SetListIndex(1);
             f.Command1_Click(0);
         },
         {furuno + "RC-A-0_NEW_rte.csv", furuno + "RC-A-0_NEW_twp.csv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Reset();
        // A false result makes the attempt to start an editor fail. It is set after Reset so that
        // the reset cannot undo it.
        ui.startResult = false;
        Open(c.job, [&](Form7& f) { c.act(f); });
        std::vector<std::string> about;
        for (const std::string& t : ui.Texts()) {
            EXPECT_EQ(t.find("File not found"), std::string::npos) << t;
            EXPECT_EQ(t.find("has paused"), std::string::npos) << t;
            EXPECT_EQ(t.find("was paused"), std::string::npos) << t;
            // Searching backwards from position 0 matches at the start of the text alone, so this
            // collects the messages that begin with the phrase.
            if (t.rfind("ERROR - No text editor found", 0) == 0) about.push_back(t);
        }
        ASSERT_EQ(about.size(), 1u);
        for (const std::string& file : c.files) {
            EXPECT_TRUE(rt::Exist(file)) << file;
            // The two leading blanks and the line end tie the match to a whole line, so a
            // shortened or wrapped path would fail. For Furuno both files must be in the same
            // message.
            EXPECT_NE(about[0].find("  " + file + "\r\n"), std::string::npos) << about[0];
        }
    }
}

}  // namespace
}  // namespace velnor
