// The options dialog's nine screens on the fixture folder (RC-A-0 active,
// vessel 1 at 10 knots), opened through the form table as the callers do.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <filesystem>
#include <functional>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "options/OptionsForm.h"
#include "options/optionrows.h"
#include "optionsdialog.h"
#include "rt/files.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "screens.h"
#include "state/core.h"
#include "state/course.h"
#include "state/options.h"
#include "testsupport.h"
#include "keyboard.h"

namespace velnor {
namespace {

using rt::qt::FromQ;
using test::OptionsDialog;

// FNDFT takes a row's default from the parentheses that end its caption. In the second caption an
// earlier ")" has no partner and the result is still 30B; a caption without a closed pair gives an
// empty default.
TEST(OptionRows, DefaultsAndSpecs) {
    const struct {
        const char* caption;
        const char* def;
    } defaults[] = {
        {"Begin Dist. back from T/Pnts NM - see Note", ""},
        {"Dist. Inter. {NM<5} OR Time Inter. {Secs>=5) (30B)", "30B"},
        {"Use Feet{F} or Metres{M} (M)", "M"},
        {"Wpts only{W} OR a Rte{R, has Wpts included) (R)", "R"},
        {"Open ( never closed", ""},
    };
    for (const auto& c : defaults) EXPECT_EQ(FNDFT(c.caption), c.def) << c.caption;

    // FNTL reads this global, so it is set first. Entries are parted by blanks, and each splits
    // into the number before the mask character, the character itself and the number after it:
    // "10*1200" gives 10, '*' and 1200.
    ROWSPEC = "10*1200 6# 800 2%350";
    const int expected[3][3] = {{10, '*', 1200}, {6, '#', 800}, {2, '%', 350}};
    // FNTL takes the item first and the row second, the reverse of the table's indices.
    for (int i = 1; i <= 3; ++i)
        for (int item = 1; item <= 3; ++item) EXPECT_EQ(FNTL(item, i), expected[i - 1][item - 1]) << i << "," << item;
    // An item outside the three parts gives 0 and does not run on into the next entry.
    EXPECT_EQ(FNTL(4, 1), 0);
    EXPECT_EQ(FNTL(1, 4), 0);  // past the last row's entry
}

// The filters return the character to enter, possibly changed to upper case, or 0 to drop the key.
// The same key can fare differently by row: 'f' becomes 'F' in job 1's first row and is dropped in
// its second.
TEST(OptionRows, KeyFilters) {
    const struct {
        int job, frame, row;
        char key;
        int out;
    } cases[] = {
        {1, 0, 1, 'f', 'F'}, {1, 0, 1, 'b', 'B'}, {1, 0, 1, 'x', 0},   {1, 0, 1, '7', '7'}, {1, 0, 1, ' ', ' '},
        {1, 0, 2, 'f', 0},   {1, 0, 2, '.', '.'}, {1, 1, 1, 'B', 'B'}, {3, 2, 1, 'F', 0},   {3, 2, 2, 'm', 'M'},
        {3, 2, 2, '5', 0},   {3, 2, 3, 'q', 'Q'}, {2, 0, 1, 'x', 'x'}, {4, 1, 1, 'x', 'x'}, {1, 0, 1, 8, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(FNKAS(c.job, c.frame, c.row, c.key), c.out) << c.job << c.frame << c.row << c.key;
    // The permitted characters are listed in upper case and a lower-case key is matched to them,
    // so 'w' comes back as 'W'. Backspace passes because the list contains it.
    EXPECT_EQ(FNKPCH('w', "\bWR"), 'W');
    EXPECT_EQ(FNKPCH('x', "\bWR"), 0);
    EXPECT_EQ(FNKPCH(8, "\bWR"), 8);
    // The codes of the backquote, the bar and the tilde, which part the fields of the stored
    // option strings.
    for (int k : {96, 124, 126}) EXPECT_EQ(FNKFORM(k, 7), 0);
    EXPECT_EQ(FNKFORM('a', 7), 'a');
    // The settings keep a comma and an apostrophe; job 4's values go into comma fields.
    EXPECT_EQ(FNKFORM(',', 7), ',');
    EXPECT_EQ(FNKFORM('\'', 2), '\'');
    EXPECT_EQ(FNKFORM(',', 4), 0);
}

TEST(OptionRows, JobTwoTexts) {
    // The note quotes both globals, so they need fixed values before FNVESNOTE is called.
    SPEEDTXT = "10";
    STARTTXT = "10:30:00";
    // The wording steps with the length: one ticked vessel at 15, two from 16 to 21, all from 22.
    // The cases sit on both sides of each step.
    const struct {
        const char* len;
        const char* phrase;
        bool others;
    } notes[] = {{"15", "the first Ticked is", true},
                 {"16", "the first TWO Ticked are", false},
                 {"21", "the first TWO Ticked are", false},
                 {"22", "all those Ticked are", false}};
    for (const auto& c : notes) {
        // Searching backwards from position 0 can match just there, so the note has to start with
        // this text.
        const std::string n = FNVESNOTE(c.len);
        EXPECT_EQ(n.rfind("For the max length (" + std::string(c.len) + "), " + c.phrase + " included." +
                              (c.others ? " (others ignored)" : "") + CRLF,
                          0),
                  0u)
            << n;
    }
    // Drops the first line with its two-character line end, leaving the part that quotes speed and
    // start time.
    EXPECT_EQ(FNVESNOTE("10").substr(FNVESNOTE("10").find(CRLF) + 2),
              "NOTE:- Change [Vessel] speed (10) & Start (10:30:00) to suit.");
    // Numbers are zero-padded to the width of the highest: 7 gives 1 to 7, 10 gives 01 to 10, 125
    // gives 001 to 125. A count of 0 still starts at 1 and reads "1 - 0".
    const struct {
        int n;
        const char* from;
        const char* to;
    } ranges[] = {{7, "1", "7"}, {10, "01", "10"}, {125, "001", "125"}, {0, "1", "0"}};
    for (const auto& c : ranges) {
        const std::string t = FNRANGENOTE(c.n, "RC-A-0");
        EXPECT_NE(t.find("(ranging  " + std::string(c.from) + " - " + c.to + ")"), std::string::npos) << t;
        EXPECT_NE(t.find("  RC" + std::string(c.from) + "  to  RC" + c.to + "     or     Z" + c.from + "  to  Z" + c.to),
                  std::string::npos)
            << t;
    }
    // The letter is trimmed but keeps its case; a blank value falls back to R.
    EXPECT_EQ(FNSWRLETTER("  w "), "w");
    EXPECT_EQ(FNSWRLETTER("   "), "R");
}

// Option 2 gives three lines and ends without a line break, while options 0 and 1 have four line
// ends, the last of them closing the text.
TEST(OptionRows, InsertionNoteByOption) {
    const std::string two = FNSEQ(2);
    EXPECT_EQ(test::Lines(two).size(), 3u);
    // The expected ending is 23 characters long, so nothing, not even a line end, may follow it.
    EXPECT_EQ(two.substr(two.size() - 23), "however leave in place.");
    for (int option : {0, 1}) {
        const std::string s = FNSEQ(option);
        EXPECT_EQ(s.substr(s.size() - 2), CRLF);
        EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 4);
    }
}

TEST_F(OptionsDialog, JobOneRowsAndKeys) {
    Open(1, [&](Form7& f) {
        EXPECT_EQ(FromQ(f.Widget()->windowTitle()), "Inserting extra W`Pnts to a Course");
        EXPECT_EQ(FromQ(f.Label10(2)->text()), "... If Time Interval, enter Speed Kts (10.00)");
        // Text() returns the stored form padded to the row's length, so the padding is trimmed
        // before comparing.
        EXPECT_EQ(rt::Trim(f.sitxEdit10(1)->Text()), "30B");
        EXPECT_EQ(rt::Trim(f.sitxEdit10(2)->Text()), "10.00");
        EXPECT_EQ(rt::Trim(f.sitxEdit10(3)->Text()), "6");
        EXPECT_EQ(FromQ(f.Label10(3)->text()), "The W`Pnt L/L's and Dist's Dec. Pnts {3-6} (6)");
        // The omission row's caption default gives way to the stored (empty) value.
        EXPECT_EQ(ROWDEFS(4), "20");
        EXPECT_EQ(rt::Trim(f.sitxEdit11(1)->Text()), "");
        EXPECT_EQ(f.sitxEdit10(1)->maxLength(), 10);
        EXPECT_EQ(f.sitxEdit10(2)->maxLength(), 6);
        EXPECT_EQ(Note(f.Text2(0)), FNSEQ(0));
        // isVisibleTo asks whether the control would show if the dialog did, so the result does
        // not depend on the window being on screen.
        EXPECT_TRUE(f.Command1(2)->isVisibleTo(f.Widget()));
        EXPECT_TRUE(f.Command2(3)->isVisibleTo(f.Widget()));
        EXPECT_FALSE(f.Command2(4)->isVisibleTo(f.Widget()));
        // Typed empties the row before sending the key, so each result is what the filter made of
        // that one character: "f" arrives as "F" and "x" leaves the row empty.
        EXPECT_EQ(Typed(f.sitxEdit10(1), "f"), "F");
        EXPECT_EQ(Typed(f.sitxEdit10(1), "x"), "");
        EXPECT_EQ(Typed(f.sitxEdit10(2), "f"), "");
        EXPECT_EQ(Typed(f.sitxEdit10(2), "5"), "5");
        for (const QString k : {"`", "|", "~"}) EXPECT_EQ(Typed(f.sitxEdit11(1), k), "") << FromQ(k);
        // Rows are LH + 60 apart; the label and its box share a top.
        EXPECT_EQ(f.PlaceOf(f.sitxEdit10(2)).top - f.PlaceOf(f.sitxEdit10(1)).top, 255 + 60);
        EXPECT_EQ(f.PlaceOf(f.Label10(2)).top, f.PlaceOf(f.sitxEdit10(2)).top);
        // A frame built later comes first in the tab order; rows in row order.
        const std::vector<QWidget*> chain = f.TabChain();
        auto at = [&](QWidget* w) { return std::find(chain.begin(), chain.end(), w) - chain.begin(); };
        EXPECT_LT(at(f.sitxEdit11(1)), at(f.sitxEdit10(1)));
        EXPECT_LT(at(f.sitxEdit10(1)), at(f.sitxEdit10(2)));
        EXPECT_LT(at(f.sitxEdit10(2)), at(f.sitxEdit10(3)));
    });
}

// Job 2 with a course on disk, then without one. The course supplies the range in the note, and
// the event code supplies the file name and the waypoint letters.
TEST_F(OptionsDialog, JobTwoFromTheCourse) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    // Two fields: the number of legs and the distance. A 0 for the legs shows as 5 in the row, and
    // .1 shows as 0.1.
    PSROWS(-2, 0) = "0 .1";
    Open(2, [&](Form7& f) {
        EXPECT_EQ(FromQ(f.Widget()->windowTitle()), "Building a Course .gpx File (relates to Active Event RC-A-0)");
        EXPECT_NE(Note(f.Text2(0)).find("(ranging  01 - 10)"), std::string::npos) << Note(f.Text2(0));
        EXPECT_NE(Note(f.Text2(0)).find("RC01  to  RC10     or     Z01  to  Z10"), std::string::npos);
        EXPECT_EQ(rt::Trim(f.sitxEdit10(1)->Text()), "RC-A-0");
        EXPECT_EQ(rt::Trim(f.sitxEdit10(2)->Text()), "RC");
        EXPECT_EQ(rt::Trim(f.sitxEdit10(3)->Text()), "R");
        EXPECT_EQ(rt::Trim(f.sitxEdit11(1)->Text()), "5");
        EXPECT_EQ(rt::Trim(f.sitxEdit11(2)->Text()), "0.1");
        EXPECT_EQ(FromQ(f.Label11(1)->text()), "Number of Legs (5)");
        EXPECT_EQ(ROWDEFS(8), "0");
        // The stored folder has no trailing slash, whereas GPXDIR ends with one.
        EXPECT_EQ(ROWDEFS(9) + "/", GPXDIR);
        EXPECT_EQ(ROWBASE, 9);
        // Job 2 keeps its settings in column 6, the column the other tests set through PATHOPTS(6,
        // 0).
        EXPECT_EQ(OPTCOL, 6);
        EXPECT_TRUE(f.CSChkList1(0)->isVisibleTo(f.Widget()));
        EXPECT_EQ(f.CSChkList1(0)->Tick(0), 1);
        EXPECT_EQ(Typed(f.sitxEdit10(3), "w"), "W");
        // An emptied route row takes the route letter back; "x" is refused.
        EXPECT_EQ(Typed(f.sitxEdit10(3), "x"), "R");
        EXPECT_EQ(Typed(f.sitxEdit10(4), "x"), "x");  // only the mask limits other rows
        // The combo box follows row 4 in the tab order.
        const std::vector<QWidget*> chain = f.TabChain();
        const auto row4 = std::find(chain.begin(), chain.end(), f.sitxEdit10(4));
        // Both checks must be fatal, since the line after them dereferences the entry that follows
        // row 4.
        ASSERT_NE(row4, chain.end());
        ASSERT_NE(row4 + 1, chain.end());
        EXPECT_EQ(*(row4 + 1), f.Combo1(0));
    });
    // Without the course file a fresh opening counts no waypoints, hence "1 - 0"; a count kept
    // from the first opening would still say 10.
    std::filesystem::remove(Path("DATA/RC-A-0C.DAT"));
    Open(2, [&](Form7& f) { EXPECT_NE(Note(f.Text2(0)).find("(ranging  1 - 0)"), std::string::npos); });
}

// Compares one stage with two. The stored defaults reach the rows as 3 and 0.25 in the first case,
// while the 0 legs of the second become 5.
TEST_F(OptionsDialog, JobTwoStagesAndPreStartDefaults) {
    const struct {
        int stages;
        const char* defaults;
        const char* legs;
        const char* dist;
        bool plural;
    } cases[] = {{1, "3 .25", "3", "0.25", false}, {2, "0 .1", "5", "0.1", true}};
    for (const auto& c : cases) {
        PSCOUNT(0) = c.stages;
        PSROWS(-2, 0) = c.defaults;
        // Adds one answer for each opening, as every close asks its question anew.
        ui.answers.push_back(rt::vbNo);  // nothing stored between the cases
        Open(2, [&](Form7& f) {
            const std::string n = Note(f.Text4(0));
            EXPECT_EQ(n.find("(all)") != std::string::npos, c.plural) << n;
            if (c.plural) {
                // The second search starts one character past the first hit, so "(all)" must occur
                // twice in the plural note.
                EXPECT_NE(n.find("(all)", n.find("(all)") + 1), std::string::npos) << n;
            }
            EXPECT_EQ(rt::Trim(f.sitxEdit11(1)->Text()), c.legs);
            EXPECT_EQ(rt::Trim(f.sitxEdit11(2)->Text()), c.dist);
            EXPECT_EQ(FromQ(f.Label11(3)->text()),
                      std::string("Start/Stage approach Hdg") + (c.plural ? "s" : "") + " DegT {see Note above}");
        });
    }
}

// The selected operation decides which frame takes input. The test starts with the first
// operation, switches to the second and looks at the frames both times.
TEST_F(OptionsDialog, JobThreeFramesByOperation) {
    // Set before opening, because the captions and notes are worded for the number of stages when
    // the job loads.
    PSCOUNT(0) = 2;
    Open(3, [&](Form7& f) {
        EXPECT_EQ(FromQ(f.Label10(2)->text()), "Use i)  Start/Stage Max Pre-start dist's NM - blank omits");
        EXPECT_EQ(FromQ(f.Label10(4)->text()), "OR  ii)    False Starts/Finish's dist NM - blank omits");
        EXPECT_EQ(FromQ(f.Label11(2)->text()), "... If Time Interval, enter Speed Kts (10.00)");
        EXPECT_EQ(rt::Trim(f.sitxEdit11(1)->Text()), "10B");
        EXPECT_EQ(rt::Trim(f.sitxEdit12(2)->Text()), "M");
        EXPECT_EQ(ROWDEFS(10), "");
        EXPECT_EQ(ROWDEFS(11), "M");
        EXPECT_EQ(f.Command2(4)->text(), "ShowKts");
        // Operation A selected: only its frame takes input.
        EXPECT_TRUE(f.Frame1(1)->isEnabled());
        EXPECT_FALSE(f.Frame1(2)->isEnabled());
        // Qt reports a child of a disabled frame as disabled too, so the row shows that the
        // frame's state reaches its controls.
        EXPECT_FALSE(f.sitxEdit11(1)->isEnabled());
        EXPECT_TRUE(f.Frame1(3)->isEnabled());
        EXPECT_EQ(Typed(f.sitxEdit12(2), "f"), "F");
        EXPECT_EQ(Typed(f.sitxEdit12(2), "7"), "");
        f.CSOptList1(0)->SetListIndex(1);
        // The list index was set in code, so FRENAB is called directly to bring the frames into
        // line with the new selection.
        f.FRENAB();
        EXPECT_FALSE(f.Frame1(1)->isEnabled());
        EXPECT_TRUE(f.sitxEdit11(1)->isEnabled());
    });
}

// Job 4 offers 3 to 6 decimals in two boxes and gives its path row more room than an ordinary row.
TEST_F(OptionsDialog, JobFourDecimalsAndPathRow) {
    Open(4, [&](Form7& f) {
        EXPECT_EQ(f.Command1(0)->text(), "Apply");
        EXPECT_FALSE(f.Command2(1)->isVisibleTo(f.Widget()));
        for (int i = 1; i <= 2; ++i) {
            ASSERT_EQ(f.Combo2(i)->count(), 4);
            EXPECT_EQ(f.Combo2(i)->itemText(0), "3");
            EXPECT_EQ(f.Combo2(i)->itemText(3), "6");
        }
        EXPECT_EQ(FromQ(f.Label2(2)->text()), "Distances");
        // The path row keeps its label, left-aligned, and widens leftwards.
        EXPECT_TRUE(f.Label11(1)->isVisibleTo(f.Widget()));
        EXPECT_LT(f.PlaceOf(f.sitxEdit11(1)).left, 4680);
        // The right edge stays at 4680 + 1200 = 5880, so the extra width can come just from moving
        // the left edge.
        EXPECT_FLOAT_EQ(f.PlaceOf(f.sitxEdit11(1)).left + f.PlaceOf(f.sitxEdit11(1)).width, 4680 + 1200);
        EXPECT_EQ(LINEH, 345);
    });
}

// Opens the five CSV jobs and checks the folder each one works in, the default name it announces
// and the layout of its path row and note.
TEST_F(OptionsDialog, CsvJobsFoldersAndNames) {
    ROLESTD = 0;
    ROLECOMM = 0;
    ROLECOMP = -1;
    const struct {
        int job;
        const char* folder;
        const char* name;
        int noteLines;
    } cases[] = {{5, "Import/Instr/", "", 5},
                 {6, "Import/RSht/", "", 12},
                 {7, "Export/RSht/", "RC-A-0RS_Dat.csv", 0},
                 {8, "Export/RSht/", "RC-A-0RS_PrOut.csv", 0},
                 {9, "Export/Instr/", "RC-A-0.csv", 0}};
    for (const auto& c : cases) {
        // Clearing the tree before each round means that a folder found afterwards was created by
        // opening this job and not by an earlier one.
        std::filesystem::remove_all(Path("VeCSV"));
        Open(c.job, [&](Form7& f) {
            EXPECT_TRUE(rt::DirExists(CSVDIR + c.folder)) << c.job;
            EXPECT_EQ(JOBDIR, CSVDIR + c.folder);
            // The CSV jobs use settings columns 1 to 5: job 5 has column 1 and job 9 has column 5.
            EXPECT_EQ(OPTCOL, c.job - 4);
            // The path row's label is hidden and its box starts at the label's left.
            EXPECT_FALSE(f.Label11(1)->isVisibleTo(f.Widget()));
            EXPECT_FLOAT_EQ(f.PlaceOf(f.sitxEdit11(1)).left, 135);
            // The import jobs have an empty name in the table, as they write no file whose name
            // could be announced.
            if (*c.name) {
                EXPECT_NE(Note(f.Text0(0)).find(std::string("Default export FileName is:-   ") + c.name),
                          std::string::npos)
                    << Note(f.Text0(0));
            }
            if (c.noteLines) {
                // The note's height is 240 for each line: 5 lines make 1200 and 12 lines make
                // 2880.
                EXPECT_FLOAT_EQ(f.PlaceOf(f.Text5(0)).height, c.noteLines * 240.0f);
            }
            EXPECT_EQ(f.Command2(3)->text(), "ShowCSV");
        });
    }
    // Checked after the loop, when job 9, which exports to this folder, was the last one opened.
    EXPECT_TRUE(rt::DirExists(CSVDIR + "Export/Instr/Garmin/"));
    EXPECT_TRUE(rt::DirExists(CSVDIR + "Export/Instr/Furuno/"));
}

// The list is filtered by extension regardless of case, so A.CSV is listed and b.txt is not.
TEST_F(OptionsDialog, FileListFollowsThePathRow) {
    Open(7, [&](Form7& f) {
        test::Spit(JOBDIR + "A.CSV", "x");
        test::Spit(JOBDIR + "b.txt", "x");
        // The named file does not exist; the list goes by the folder part of the path.
        f.sitxEdit11(1)->SetText(JOBDIR + "x.csv");
        f.FILELST();
        ASSERT_EQ(f.File1(0)->ListCount(), 1);
        EXPECT_EQ(f.File1(0)->List(0), "A.CSV");
        // An empty path must clear the list quietly, with no message and without keeping the
        // previous folder's files.
        f.sitxEdit11(1)->SetText("");
        f.FILELST();
        EXPECT_EQ(f.File1(0)->ListCount(), 0);
        EXPECT_EQ(ui.Texts().size(), 0u);
    });
}

TEST_F(OptionsDialog, EveryJobClosesOnEscAndDropsTheForbiddenKeys) {
    for (int job = 1; job <= 9; ++job) {
        bool closed = false;
        Open(job, [&](Form7& f) {
            for (const char k : {'`', '|', '~'}) {
                test::TypeChar(f.sitxEdit11(1), k);
                EXPECT_EQ(rt::Trim(f.sitxEdit11(1)->Text()).find(k), std::string::npos) << job;
            }
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent to a row and not to the window, so the key has to get from the edit field to
            // the dialog to close it.
            QApplication::sendEvent(f.sitxEdit11(1), &esc);
            // Read inside the callback, because Open unloads a form that is still loaded when the
            // callback returns; checked later, the dialog would look closed whatever Esc did.
            closed = !f.Loaded();
        });
        EXPECT_TRUE(closed) << job;
        EXPECT_EQ(FORMLOAD, 0);
        EXPECT_EQ(OKFLAG(0), 0);
    }
}

// A character composed from a dead key (a German keyboard's backquote is
// Shift+acute, then Space) is a typed character: the separators of the option
// strings are refused in every row of every job, as typed ones are.
TEST_F(OptionsDialog, ComposedSeparatorsAreRefusedAsTypedOnes) {
    for (int job = 1; job <= 4; ++job) {
        SCOPED_TRACE("job " + std::to_string(job));
        // Job 4 refuses the comma as well, since its values go into comma-separated fields.
        const std::string refused = job == 4 ? "`|~," : "`|~";
        Open(job, [&](Form7& f) {
            int rows = 0;
            for (auto* arr : {&f.sitxEdit10, &f.sitxEdit11, &f.sitxEdit12})
                for (int i : arr->Indices()) {
                    rt::qt::MaskedEdit* e = (*arr)(i);
                    // Element 0 is skipped, and so are rows the user cannot reach, such as those
                    // in job 3's disabled frame.
                    if (i == 0 || !e->isVisible() || !e->isEnabled()) continue;
                    ++rows;
                    // The caret goes to the end first, so a character wrongly let through would
                    // lengthen the text.
                    test::Key(e, Qt::Key_End);
                    const std::string before = e->Text();
                    for (char c : refused) {
                        test::Compose(e, QString(QChar::fromLatin1(c)));
                        // Compares the padded form, so a character that replaced a blank would be
                        // noticed too.
                        EXPECT_EQ(e->Text(), before) << "row " << i << " took " << c;
                    }
                }
            // Without a minimum the test would pass if the conditions above skipped every row.
            EXPECT_GE(rows, 2);
            if (job == 2) {
                // What else is composed arrives; the backquote among it does not.
                rt::qt::MaskedEdit* e = f.sitxEdit10(1);
                test::Key(e, Qt::Key_End);
                const std::string before = rt::Trim(e->Text());
                test::Compose(e, QStringLiteral("^`\u00f4"));
                // The text is held one byte per character, so the composed ô comes back as the
                // single byte F4.
                EXPECT_EQ(rt::Trim(e->Text()), before + "^\xf4");
            }
        });
    }
}

// Every note of every job shows its text to the last line: nothing wraps
// under the element placed after it; and every element lies in the window.
TEST_F(OptionsDialog, NotesShowTheirWholeText) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    for (int job = 1; job <= 9; ++job)
        Open(job, [&](Form7& f) {
            // Lets pending layout and paint events run, so that the positions measured below are
            // final.
            QCoreApplication::processEvents();
            for (QWidget* w : f.Widget()->findChildren<QWidget*>()) {
                // Picks the visible widgets exactly two levels below the window; deeper ones, such
                // as rows inside frames, have coordinates relative to another parent.
                if (!w->isVisible() || w->parentWidget() == nullptr || w->parentWidget()->parentWidget() != f.Widget())
                    continue;
                EXPECT_LE(w->geometry().bottom(), f.Widget()->height()) << "job " << job << ": " << w->metaObject()->className();
            }
            for (auto* arr : {&f.Text0, &f.Text2, &f.Text3, &f.Text4, &f.Text5, &f.Text6}) {
                QPlainTextEdit* t = (*arr)(0);
                if (!t->isVisible()) continue;
                const QString text = t->toPlainText();
                // Trailing line breaks are left out of the measurement, because an empty last line
                // may fall below the edge without hiding any text.
                int last = static_cast<int>(text.size());
                while (last > 0 && text[last - 1] == '\n') --last;
                if (last == 0) continue;
                QTextCursor c(t->document());
                c.setPosition(last);
                // The caret's rectangle after the last character is in viewport coordinates and
                // takes wrapped lines into account, so its bottom edge shows whether the end of
                // the note is in view.
                const QRect r = t->cursorRect(c);
                EXPECT_LE(r.bottom(), t->viewport()->height()) << "job " << job << ": " << text.left(last).toStdString();
            }
        });
}

// Every row caption shows whole, its first letters too ("Use i) ..." of job 3
// lost its "U"), and its label lies inside its frame.
TEST_F(OptionsDialog, RowCaptionsShowWholeInsideTheirFrames) {
    // Job 3's captions are longest for an event of stages.
    for (int stages : {1, 2})
        for (int job = 1; job <= 4; ++job) {
            // Set on each pass before opening, so that the captions are built for this number of
            // stages.
            PSCOUNT(0) = stages;
            SCOPED_TRACE(std::to_string(stages) + " stage(s)");
            Open(job, [&](Form7& f) {
                QCoreApplication::processEvents();
                int shown = 0;
                for (int F = 1; F <= 3; ++F) {
                    QGroupBox* frame = f.Frame1(F);
                    // Each frame has its own label array, so the frame number picks the one that
                    // belongs to it.
                    auto& labels = F == 1 ? f.Label10 : F == 2 ? f.Label11 : f.Label12;
                    for (int i : labels.Indices()) {
                        QLabel* l = labels(i);
                        if (i == 0 || !l->isVisible() || l->text().isEmpty()) continue;
                        ++shown;
                        const std::string where = "job " + std::to_string(job) + " frame " + std::to_string(F) + ": " +
                                                  FromQ(l->text());
                        // The width the text needs in the label's own font, compared with the
                        // space inside the label's margins; a larger need means cut-off letters.
                        const int need = QFontMetrics(l->font()).horizontalAdvance(l->text());
                        EXPECT_LE(need, l->contentsRect().width()) << where;
                        // A label's geometry is relative to its frame, so it can be tested
                        // directly against the frame's own rectangle.
                        EXPECT_TRUE(frame->rect().contains(l->geometry())) << where;
                        // Right-aligned: the caption still ends where its row's box begins.
                        EXPECT_LT(l->geometry().right(), f.Rows(F)(i)->geometry().left()) << where;
                    }
                }
                // Guards against a pass in which hidden or empty labels left nothing to measure.
                EXPECT_GE(shown, 3) << "job " << job;
            });
        }
}

// Takes pictures for looking at and compares nothing; it returns at once unless the run is set up
// for the screen sizes.
TEST_F(OptionsDialog, Screens) {
    if (!test::AtScreenSizes()) return;
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    for (int job = 1; job <= 9; ++job)
        Open(job, [&](Form7& f) { test::GrabWindow(f.Widget(), QString("options-job%1").arg(job)); });
    // Job 3 for an event of stages, whose captions are the longest.
    PSCOUNT(0) = 2;
    Open(3, [&](Form7& f) { test::GrabWindow(f.Widget(), "options-job3-stages"); });
}

}  // namespace
}  // namespace velnor
