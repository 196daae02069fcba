// The File, SEASON/VESSEL and ACTIVE EVENT menus of the main window on the
// fixture folder, with recording stand-ins for the data editor, the text
// window, the plot window and the options dialog.
#include <QApplication>
#include <QLabel>

#include <filesystem>
#include <memory>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tableverify.h"
#include "editor/EditorForm.h"
#include "course/activeevent.h"
#include "course/instructions.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "rt/qt/qtui.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/runsheet.h"
#include "state/textwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

// Calls the main window's menu handlers on the fixture folder and checks what they leave in files,
// globals, labels and message boxes. The windows they open are recording forms: Watch notes a
// global's value at the moment of showing, and script then acts as the user of that window, for
// example by editing a file and setting EDSAVED. Files are filled with kSentinel, or compared with
// an earlier copy, so that a rewrite, or the lack of one, can be seen. Whatever the program has to
// find when it starts must be in the folder before Start().
const std::string kSentinel = "sentinel\r\n";

// Replaces the first occurrence of `from` in a file.
constexpr auto Edit = test::ReplaceInFile;

class EventMenus : public test::MainFormTest {
protected:
    // The watched globals have to be noted at showing time because the commands may change them
    // again before they return; PLOTBCN, for one, is back at 0 after the beacon plot. The printers
    // are set up before any test calls Start(), which builds the printer menu from them and
    // selects the default, here index 1.
    void SetUp() override {
        MainFormTest::SetUp();
        rt::scriptedPrinters().names = {"Office Laser", "Print to PDF"};
        rt::scriptedPrinters().defaultName = "Print to PDF";
        forms[2].Watch("TXSLOT", TXSLOT);
        forms[2].Watch("TXTITLE", TXTITLE);
        forms[3].Watch("EDMODE", EDMODE);
        forms[5].Watch("PLOTKIND", PLOTKIND);
        forms[5].Watch("PLOTBCN", PLOTBCN);
        forms[5].Watch("PLOTEDIT", PLOTEDIT);
        forms[5].Watch("CPHIGH", CPHIGH);
        forms[5].Watch("PRSTPARM0", PRSTPARM(0));
        forms[7].Watch("DBX7MODE", DBX7MODE);
    }
    // Text of one status line of the main window, read from the label itself and so as the user
    // sees it.
    std::string Status(int line) const { return rt::qt::FromQ(main->Label4(line)->text()); }
};

// ---------------------------------------------------------------- File

TEST_F(EventMenus, DataFolderNotesTheArchiveAndSelectsAnEventThere) {
    Start();
    const std::string note = CrLf({"VELNOR Data Path.", "", "You have selected 'Archived' Data",
                                   "in the Folder - " + PROGDIR + "ARCH/", "", "*** IMPORTANT",
                                   "Be sure to revert back to the 'Current Data' from"}) +
                             "the <File> Menu when finished with this operation.";
    struct Case {
        int item;
        std::string folder;
        bool noted;
    };
    // The archive comes first, so that the second case is a real change back to the current data
    // and shows that this direction gives no note.
    for (const Case& c : std::vector<Case>{{2, "ARCH/", true}, {0, "DATA/", false}}) {
        SCOPED_TRACE(c.item);
        ui.Reset();
        // The recorded showings add up over both cases, so each case looks at the entry that
        // follows the ones already there.
        const size_t before = forms[3].shows.size();
        main->mnuFileFOL_Click(c.item);
        EXPECT_EQ(DATADIR, PROGDIR + c.folder);
        if (c.noted) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, note);
            EXPECT_EQ(ui.shown[0].style, 48);
        } else {
            EXPECT_TRUE(ui.shown.empty());
        }
        // rfind with start 0 can match at the beginning only, which makes these prefix tests: the
        // settings file must open with the new folder, and slot 5 must already point into it.
        EXPECT_EQ(test::Lines(Slurp(Path("VELNO.PTH")))[0].rfind(PROGDIR + c.folder + " , ", 0), 0u);
        EXPECT_EQ(FILENAMES(5).rfind(PROGDIR + c.folder, 0), 0u);
        ASSERT_EQ(forms[3].shows.size(), before + 1);
        // The same mode in which the event selection opens the editor, so a change of folder leads
        // straight to choosing an event there.
        EXPECT_EQ(forms[3].At(before, "EDMODE"), "3");
    }
}

TEST_F(EventMenus, PrintersForPrintManagerAndDirectPrinting) {
    Start();
    EXPECT_EQ(main->mnuFilePri.Caption(0), "   Office Laser");
    // The default printer is marked in its caption as well as by the check mark, while the others
    // are indented by blanks.
    EXPECT_EQ(main->mnuFilePri.Caption(1), ">Print to PDF<(DEFAULT)");
    EXPECT_TRUE(main->mnuFilePri.Checked(1));
    EXPECT_EQ(PRNSEL(0), 1);

    Role(1);
    main->mnuFilePri_Click(0);
    EXPECT_TRUE(main->mnuFilePri.Checked(0));
    EXPECT_FALSE(main->mnuFilePri.Checked(1));
    EXPECT_EQ(PRNSEL(0), 0);
    EXPECT_EQ(PRNNAME, "Office Laser");
    EXPECT_EQ(rt::scriptedPrinters().current, "Office Laser");
    EXPECT_EQ(Status(0), "Printing of the Standard R/Sht is via the Windows Print Manager - Office Laser");

    // The printer chosen already: nothing, not even the refresh.
    ERRFLAG = -1;
    // ERRFLAG serves as a probe here: the refresh would change it, so finding -1 afterwards shows
    // that the handler returned early.
    main->mnuFilePri_Click(0);
    EXPECT_EQ(ERRFLAG, -1);
    ERRFLAG = 0;

    // A printer that went away: the mark moves, the program's printer stays.
    rt::scriptedPrinters().names = {"Office Laser"};
    // The menu still has its second item although the list of printers is now one shorter, so this
    // index no longer has a printer behind it.
    main->mnuFilePri_Click(1);
    EXPECT_TRUE(main->mnuFilePri.Checked(1));
    EXPECT_EQ(PRNSEL(0), 1);
    EXPECT_EQ(PRNNAME, "Office Laser");
    EXPECT_EQ(rt::scriptedPrinters().current, "Office Laser");

    // The type for direct printing has its own check marks and its own selection in PRNSEL(1); the
    // printer chosen for the Print Manager in PRNSEL(0) is a separate choice.
    main->mnuFilePDi_Click(3);
    EXPECT_TRUE(main->mnuFilePDi.Checked(3));
    EXPECT_FALSE(main->mnuFilePDi.Checked(0));
    EXPECT_EQ(PRNSEL(1), 3);
    EXPECT_EQ(Status(0), "Printing of the Standard R/Sht is Direct - Inkjet (HP)");
    // The settings file does not keep the direct type.
    const std::string pth = Slurp(Path("VELNO.PTH"));
    main->mnuFilePDi_Click(0);
    EXPECT_EQ(Slurp(Path("VELNO.PTH")), pth);
}

// ---------------------------------------------------------------- SEASON/VESSEL

TEST_F(EventMenus, SeasonAndVesselEditorsReadTheMasterFilesAfterASave) {
    Start();
    struct Case {
        int item;
        bool saved;
        std::string vessel;
    };
    // The first case changes the file on disk but reports no save, so the old name must stay in
    // memory. This shows that the master files are read again because of EDSAVED, not merely
    // because the editor was open.
    for (const Case& c : std::vector<Case>{{0, false, "Wave Runner"}, {0, true, "Wave Racer"}, {1, true, "Wave Racer"}}) {
        SCOPED_TRACE(std::to_string(c.item) + (c.saved ? " saved" : ""));
        forms[3].shows.clear();
        // Undoes the previous case's edit on disk, and GETDATA brings the memory back in line, so
        // every case starts from Wave Runner.
        CopyFixture("master/VELNO2.DAT", "VELNO2.DAT");
        GETDATA();
        // Runs while the handler is inside the editor's showing, so the file and EDSAVED are
        // already changed when the handler goes on. Capturing by reference is fine because the
        // click returns before c goes away.
        forms[3].script = [&] {
            Edit(Path("VELNO2.DAT"), "Wave Runner", "Wave Racer");
            EDSAVED = c.saved ? -1 : 0;
        };
        main->mnuVESSOPT_Click(c.item);
        ASSERT_EQ(forms[3].shows.size(), 1u);
        EXPECT_EQ(forms[3].At(0, "EDMODE"), std::to_string(c.item + 1));
        EXPECT_EQ(rt::Trim(VESSELS(ACTVES, 2)), c.vessel);
        EXPECT_EQ(MENUFAM, 2);
    }
}

TEST_F(EventMenus, ChangedVesselDetailsOfferTheRunSheetRebuild) {
    Start();
    const std::string question = CrLf({"Vessel details have changed.", "", "Re-build the Run Sheet now ?", "",
                                       "NOTE:- Manual changes previously made", "will be lost on re-building.", ""}) +
                                 "Proceed ?";
    struct Case {
        const char* name;
        bool changed;
        int answer;
        bool rebuilt;
    };
    // The first case saves but leaves EDSAVEDCHG(0) at 0, so the scripted Yes is not asked for.
    // The other two differ in the answer alone.
    const std::vector<Case> cases = {
        {"unchanged area", false, rt::vbYes, false},
        {"No", true, rt::vbNo, false},
        {"Yes", true, rt::vbYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Reset();
        forms[3].shows.clear();
        CopyFixture("master/VELNO2.DAT", "VELNO2.DAT");
        GETDATA();
        // Without the old file, the run sheet built next is sure to come from the restored vessel
        // data, at speed 10.00.
        std::filesystem::remove(Path("DATA/RC-A-0RA.DAT"));
        main->BUILDCR(0);
        const std::string runSheet = Slurp(Path("DATA/RC-A-0RA.DAT"));
        ASSERT_EQ(test::Lines(runSheet)[2].substr(0, 6), "10.00,");
        ui.answers = {c.answer};
        forms[3].script = [&] {
            // After a Yes the editor is shown a second time, in mode 5 for the run sheet, and this
            // script runs again. It must do nothing then, or it would edit the vessel file a
            // second time.
            if (EDMODE != 2) return;
            Edit(Path("VELNO2.DAT"), "  101,10.00,", "  101,11.00,");
            EDSAVED = -1;
            EDSAVEDCHG(0) = c.changed ? -1 : 0;
        };
        main->mnuVESSOPT_Click(1);
        if (c.changed) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, question);
            EXPECT_EQ(ui.shown[0].style, 308);
        } else {
            EXPECT_TRUE(ui.shown.empty());
        }
        if (c.rebuilt) {
            // Built at the vessel's new speed over the header's, then the editor on the run sheet.
            EXPECT_EQ(test::Lines(Slurp(Path("DATA/RC-A-0RA.DAT")))[2].substr(0, 6), "11.00,");
            ASSERT_EQ(forms[3].shows.size(), 2u);
            EXPECT_EQ(forms[3].At(1, "EDMODE"), "5");
        } else {
            // Compared as a whole, since a rebuild would lose manual changes: without a Yes not
            // one byte may differ.
            EXPECT_EQ(Slurp(Path("DATA/RC-A-0RA.DAT")), runSheet);
            EXPECT_EQ(forms[3].shows.size(), 1u);
        }
        // Has to be cleared on all three paths, also when there was no question or it was answered
        // with No.
        EXPECT_EQ(VESCHG, 0);
    }
}

// ---------------------------------------------------------------- ACTIVE EVENT

TEST_F(EventMenus, EventSelectionBuildsTheNewEventAndCleansTheGpxSettings) {
    CopyFixture("events/240915.DAT", "DATA/240915.DAT");
    // The old event's files are there: nothing is built before the selection.
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    CopyFixture("printouts/RC-A-0RA.DAT", "DATA/RC-A-0RA.DAT");
    Start();
    // Fields are parted by backquotes. The path, the route name and the text before the last ~ are
    // emptied and the blanks go, while the choices stay: 3 ~ Y becomes 3~Y, N stays N, and old
    // name ~ 12 becomes ~12.
    PATHOPTS(6, 1) = "/home/u/gps`Route 1` 3 ~ Y`N`old name ~ 12";
    Spit(Path("VELNO.PTH"), kSentinel);
    forms[3].script = [this] {
        Edit(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
        EDSAVED = -1;
        FORMLOAD = -1;
    };
    main->mnuEVENTOpt_Click(0);
    ASSERT_EQ(forms[3].shows.size(), 1u);
    EXPECT_EQ(forms[3].At(0, "EDMODE"), "3");
    EXPECT_EQ(EVCODE, "240915");
    // Field 1 of line 2, the ratio in force, is what the last course loaded left.
    auto withoutRatio = [](const std::string& course) {
        // Cuts the second line from its first comma on. A second line without a comma would make
        // substr throw, so this fits course files only.
        std::vector<std::string> lines = test::Lines(course);
        if (lines.size() > 1) lines[1] = lines[1].substr(lines[1].find(','));
        return lines;
    };
    EXPECT_EQ(withoutRatio(Slurp(Path("DATA/240915C.DAT"))), withoutRatio(Slurp(test::Fixture("expected/240915C.DAT"))));
    EXPECT_TRUE(test::IsFile(Path("DATA/240915RA.DAT")));
    EXPECT_EQ(FILENAMES(7), Path("DATA/240915RA.DAT"));
    EXPECT_EQ(PATHOPTS(6, 1), "``3~Y`N`~12");
    EXPECT_EQ(FORMLOAD, 0);
    // The settings were written with the cleaned GPX items.
    ASSERT_NE(Slurp(Path("VELNO.PTH")), kSentinel);
    // Emptied so that the next check can be met only by what READPTH finds in the settings file.
    PATHOPTS(6, 1).clear();
    READPTH();
    EXPECT_EQ(PATHOPTS(6, 1), "``3~Y`N`~12");
    EXPECT_EQ(rt::qt::FromQ(main->LabelMsg(1)->text()), "..pointing to the Standard R/Sht:- 240915RA.dat (Ctrl+R flips)");

    // Not saved: no build, no settings written, the slots pointed again all the same.
    Spit(Path("VELNO.PTH"), kSentinel);
    forms[3].script = nullptr;
    // Cleaning would alter this value, so finding it unchanged shows that the clean-up is tied to
    // a saved selection.
    PATHOPTS(6, 1) = "a`b";
    main->mnuEVENTOpt_Click(0);
    EXPECT_EQ(Slurp(Path("VELNO.PTH")), kSentinel);
    EXPECT_EQ(PATHOPTS(6, 1), "a`b");
}

TEST_F(EventMenus, EmptySettingsStayEmptyAfterAnEventSelection) {
    Start();
    forms[3].script = [] { EDSAVED = -1; };
    // An item that was never set must not turn into a string of bare separators when it is
    // cleaned.
    PATHOPTS(6, 1).clear();
    main->mnuEVENTOpt_Click(0);
    EXPECT_EQ(PATHOPTS(6, 1), "");
}

TEST_F(EventMenus, InstructionsEditorFollowUpsByRoleAndChange) {
    const std::string body = "The [Intr'ns] data has been changed.\r\n";
    struct Case {
        const char* name;
        int role;
        int edchanges0, edchanges1;
        int answer;
        bool asked, courseRebuilt, runSheetRebuilt, runSheetEditor;
    };
    // The committee's rebuild ignores the scripted No because nothing is asked. For the others a
    // change in either the header or the body raises the question. No still rebuilds the course
    // and spares only the run sheet, and after a Yes the run sheet editor opens for the standard
    // role but not for the competitor.
    const std::vector<Case> cases = {
        {"committee: rebuilt without a question", 1, 0, 0, rt::vbNo, false, true, true, false},
        {"standard, nothing changed: nothing rebuilt", 0, 0, 0, rt::vbYes, false, false, false, false},
        {"standard, header changed, No: course only", 0, -1, 0, rt::vbNo, true, true, false, false},
        {"standard, body changed, Yes: both and the editor", 0, 0, -1, rt::vbYes, true, true, true, true},
        {"competitor, header changed, Yes", 2, -1, 0, rt::vbYes, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run by hand to give every case a fresh folder and a new main window; the last SetUp is
        // matched by the TearDown that the test framework calls at the end.
        TearDown();
        SetUp();
        Start();
        // A valid run sheet with one extra row at its end. A rebuild would not write that row, so
        // a file equal to this text was left alone.
        const std::string marked = Slurp(Path("DATA/RC-A-0RA.DAT")) + "  99,,,MARKER,\r\n";
        Role(c.role);
        Spit(Path("DATA/RC-A-0C.DAT"), kSentinel);
        // Written through the slot after Role(), so the marked text lands in the run sheet that is
        // in force for this role.
        Spit(FILENAMES(7), marked);
        ui.answers = {c.answer};
        forms[3].script = [&] {
            // The run sheet editor that may follow runs this script too, in mode 5. Without this
            // test it would attempt the edit again and set the save flags a second time.
            if (EDMODE != 4) return;
            Edit(Path("DATA/RC-A-0.DAT"), "0.8894", "0.8900");
            EDSAVED = -1;
            // Index 0 reports a change in the header and index 1 one in the body; EDSAVED is set
            // in all cases, so these two alone decide whether the question appears.
            EDSAVEDCHG(0) = c.edchanges0;
            EDSAVEDCHG(1) = c.edchanges1;
        };
        main->mnuEVENTOpt_Click(1);
        EXPECT_EQ(ui.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(ui.shown[0].text.rfind(body, 0), 0u);
            EXPECT_EQ(ui.shown[0].style, 308);
            // The competitor's question speaks of the T/Pnt Run Sheet, the other roles' of the Run
            // Sheet, in both places where the text names it.
            const std::string t = c.role == 2 ? "T/Pnt " : "";
            EXPECT_NE(ui.shown[0].text.find("Re-building of the " + t + "Run Sheet can be done now."), std::string::npos);
            EXPECT_NE(ui.shown[0].text.find("\r\n" + t + "Run Sheet will be lost on re-building."), std::string::npos);
        }
        EXPECT_EQ(Slurp(Path("DATA/RC-A-0C.DAT")) != kSentinel, c.courseRebuilt);
        EXPECT_EQ(Slurp(FILENAMES(7)) != marked, c.runSheetRebuilt);
        ASSERT_EQ(forms[3].shows.size(), c.runSheetEditor ? 2u : 1u);
        if (c.runSheetEditor) {
            EXPECT_EQ(forms[3].At(1, "EDMODE"), "5");
        }
        // The header is read again in every case.
        EXPECT_EQ(INSHDR(1).substr(0, 14), "Y N,3,0.8900,1");
    }
}

TEST_F(EventMenus, InstructionsEditorReopensAndReadsTheEventAgainWhenAsked) {
    Start();
    int opened = 0;
    forms[3].Watch("EDREOPEN", EDREOPEN);
    EDREOPEN = -1;  // left over: the first opening must not start dirty
    // The first run asks for another opening by leaving EDREOPEN at -1, and the second leaves 0,
    // which ends the loop after two showings. ONCEFLAGS(7) is set both times, so the command has
    // to clear it after each.
    forms[3].script = [&] {
        // As the editor's load does: take the flag, clear it; then the command asks again.
        EDREOPEN = ++opened == 1 ? -1 : 0;
        ONCEFLAGS(7) = -1;
    };
    TBLDIRTY = -1;
    main->mnuEVENTOpt_Click(1);
    EXPECT_EQ(forms[3].shows.size(), 2u);
    // Values are noted before the script runs, so this is the state in which the editor was
    // opened: the -1 left over from before is gone, although the script sets it again straight
    // afterwards.
    EXPECT_EQ(forms[3].At(0, "EDREOPEN"), "0");
    // The second opening sees the request, so it starts with unsaved changes.
    EXPECT_EQ(forms[3].At(1, "EDREOPEN"), "-1");
    EXPECT_EQ(forms[3].At(1, "EDMODE"), "4");
    EXPECT_EQ(ONCEFLAGS(7), 0);
    EXPECT_EQ(TBLDIRTY, 0);
    EXPECT_EQ(EDREOPEN, 0);
}

TEST_F(EventMenus, CourseRebuildAndListingByRole) {
    Start();
    const std::string title = "Course File - RC-A-0 - Redcliffe Committee Course";
    const std::string note = CrLf({"NOTE:-", "", "To re-build the T/Pnt Run Sheet"}) + "use the <RUN SHEET> Menu.";
    struct Case {
        const char* name;
        int role;
        bool runSheetPresent, runSheetBuilt, listed;
    };
    // The committee rebuilds its run sheet even when there is one. The other two roles build it
    // only when it is missing, so an existing one with manual changes stays. The competitor gets
    // the note instead of the listing, whether or not the run sheet was just built.
    const std::vector<Case> cases = {
        {"standard, run sheet present", 0, true, false, true},
        {"standard, run sheet missing", 0, false, true, true},
        {"committee, run sheet present", 1, true, true, true},
        {"competitor, run sheet present", 2, true, false, false},
        {"competitor, run sheet missing", 2, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Reset();
        forms[2].shows.clear();
        Role(c.role);
        Spit(Path("DATA/RC-A-0C.DAT"), kSentinel);
        // Removed first because the previous case left a file here, and the cases with a missing
        // run sheet depend on there being none.
        std::filesystem::remove(FILENAMES(7));
        if (c.runSheetPresent) Spit(FILENAMES(7), kSentinel);
        main->mnuEVENTOpt_Click(2);
        // The sentinel is a single line, so 13 lines prove that the course file was written anew
        // in every case.
        EXPECT_EQ(test::Lines(Slurp(Path("DATA/RC-A-0C.DAT"))).size(), 13u);
        EXPECT_EQ(Slurp(FILENAMES(7)) != kSentinel, c.runSheetBuilt);
        EXPECT_EQ(BLDCTX(0), 0);
        if (c.listed) {
            EXPECT_TRUE(ui.shown.empty());
            ASSERT_EQ(forms[2].shows.size(), 1u);
            EXPECT_EQ(forms[2].At(0, "TXSLOT"), "-6");
            EXPECT_EQ(forms[2].At(0, "TXTITLE"), title);
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, note);
            EXPECT_EQ(ui.shown[0].style, 48);
            EXPECT_TRUE(forms[2].shows.empty());
        }
    }
    // Show Course Lat/Longs alone.
    Role(0);
    // The count of one below holds because the last case, a competitor's, cleared the recorded
    // showings and opened no text window.
    main->mnuEVENTOpt_Click(3);
    ASSERT_EQ(forms[2].shows.size(), 1u);
    EXPECT_EQ(forms[2].At(0, "TXTITLE"), title);
    EXPECT_EQ(MENUCAPT, "Show Course Lat/Longs");
}

TEST_F(EventMenus, PlotsAndTheGpxJobHandOverThroughTheFormTable) {
    Start();
    struct Case {
        int item;
        const char* bcn;
        const char* prst;
    };
    // The two plots share one form and differ in what they hand over: item 4 sets the beacon flag
    // and leaves the preset empty, item 5 does the opposite.
    for (const Case& c : std::vector<Case>{{4, "-1", ""}, {5, "0", " 1 0"}}) {
        SCOPED_TRACE(c.item);
        forms[5].shows.clear();
        PRSTPARM(0).clear();
        // This and the next two are given values the plot must not inherit, so the zeros recorded
        // at the showing prove that the command reset them.
        CPHIGH = 7;
        PLOTEDIT = -1;
        PLOTKIND = -1;
        main->mnuEVENTOpt_Click(c.item);
        ASSERT_EQ(forms[5].shows.size(), 1u);
        EXPECT_EQ(forms[5].At(0, "PLOTBCN"), c.bcn);
        EXPECT_EQ(forms[5].At(0, "PLOTEDIT"), "0");
        EXPECT_EQ(forms[5].At(0, "CPHIGH"), "0");
        EXPECT_EQ(forms[5].At(0, "PLOTKIND"), "0");
        EXPECT_EQ(forms[5].At(0, "PRSTPARM0"), c.prst);
        EXPECT_EQ(MENUFAM, 3);
        // The refresh clears the beacon plot's flag.
        EXPECT_EQ(PLOTBCN, 0);
    }
    // The options dialog is shared with the extra lat/longs of item 7, which opens it in mode 1;
    // DBX7MODE tells it which job it is serving.
    main->mnuEVENTOpt_Click(8);
    ASSERT_EQ(forms[7].shows.size(), 1u);
    EXPECT_EQ(forms[7].At(0, "DBX7MODE"), "2");
    EXPECT_EQ(MENUCAPT, "Build a GPS Route Import .gpx File");
}

TEST_F(EventMenus, EveryEventCommandFirstChecksAnEditedSystemTable) {
    Start();
    // These three run through on the recording forms without a script. The instructions editor,
    // item 1, has the same check in its reopening test.
    for (int item : {3, 4, 8}) {
        SCOPED_TRACE(item);
        TBLDIRTY = -1;
        main->mnuEVENTOpt_Click(item);
        EXPECT_EQ(TBLDIRTY, 0);
    }
}

// ---------------------------------------------------------------- extra lat/longs

class ExtraLatLongs : public EventMenus {
protected:
    // A small course without arcs: three straight legs of about 0.5 to 0.8 NM.
    void SmallCourse() {
        // With the header's ratio 0.8894 the legs are 0.5, then 0.6 * 0.8894 = 0.53, then the
        // diagonal back of about 0.73 NM. The spacing cases rest on these lengths, so a change of
        // points here may change their outcomes.
        Spit(Path("DATA/RC-A-0.DAT"), CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "", "",
                                             "  1,12.000-08.000,,START OF EVENT,", "  2,12.500-08.000,,,",
                                             "  3,12.500-08.600,,,", "  4,12.000-08.000,,FINISH,"}));
    }
    // The options stand-in: proceed with a spacing in NM and the decimals.
    void Options(bool proceed, const std::string& spacing, int decimals) {
        // Captures by value because the script runs long after this function has returned. ROLEIDX
        // is a global and is read when the dialog is shown, so the spacing goes to the role in
        // force at that moment. On a cancel only OKFLAG is set and the options stay as they were.
        forms[7].script = [=] {
            OKFLAG(0) = proceed ? -1 : 0;
            if (!proceed) return;
            GPSOPTS(4, ROLEIDX) = spacing + "~" + std::to_string(decimals) + " 0";
            DBXRESULT = "0~" + std::to_string(decimals);
        };
    }
    // A snapshot of the folder as name and content pairs. Two equal snapshots mean that no file
    // was added, removed or changed. Sorting is needed because a directory iterator gives no fixed
    // order.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Path("DATA")))
            names.push_back(e.path().filename().string() + ":" + Slurp(e.path().string()));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ExtraLatLongs, CancelledOptionsBuildNothing) {
    Start();
    const auto before = DataFiles();
    Options(false, "", 0);
    // The commands use FIELDS when they take a line apart, so this text surviving shows that no
    // file was being parsed after the cancel.
    FIELDS(1) = "untouched";
    main->mnuEVENTOpt_Click(7);
    ASSERT_EQ(forms[7].shows.size(), 1u);
    EXPECT_EQ(forms[7].At(0, "DBX7MODE"), "1");
    EXPECT_EQ(FIELDS(1), "untouched");
    EXPECT_EQ(DataFiles(), before);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ExtraLatLongs, CourseWithAnArcIsRefused) {
    Start();
    const auto before = DataFiles();
    // The spacing itself would be fine, so the refusal can come only from the arcs in the fixture
    // course; it follows the dialog and precedes any writing.
    Options(true, "0.1", 3);
    main->mnuEVENTOpt_Click(7);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Arcs found.\r\n\r\nThese arcs must firstly be transformed into a series of Straight "
                                "Lines using the [Instr'ns]<File/Event> Menu.\r\n\r\nProcessing terminated.\r\n");
    EXPECT_EQ(ui.shown[0].style, 48);
    EXPECT_EQ(DataFiles(), before);
}

TEST_F(ExtraLatLongs, SpacingOutcomesOnAStraightCourse) {
    const std::string noSlots =
        "No slots found in legs for W/Pnts to be inserted.\r\n\r\nDistance incr. is too large for the Legs involved.  "
        "Most likely the Event already has 'Extra Lat/Longs' ??\r\n\r\nProcessing terminated.\r\n";
    struct Case {
        const char* name;
        std::string spacing;
        int decimals;
        int outcome;  // 0 no slots, 2 too many lines, -1 built
    };
    // The longest leg is about 0.73 NM, so 1.5 fits into none. The course of about 1.76 NM at
    // 0.001 would need some 1760 points, far over the 640 lines allowed, while 0.1 needs fewer
    // than 20. The last two cases differ in the decimals, which changes the note and not the
    // outcome.
    const std::vector<Case> cases = {
        {"larger than every leg", "1.5", 3, 0},
        {"too small", "0.001", 3, 2},
        {"good at 3 decimals", "0.1", 3, -1},
        {"good at 5 decimals", "0.1", 5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Must be in place before Start(), which builds the course file from these instructions;
        // the check after it confirms that.
        SmallCourse();
        Start();
        ASSERT_TRUE(test::IsFile(Path("DATA/RC-A-0C.DAT")));
        Options(true, c.spacing, c.decimals);
        main->mnuEVENTOpt_Click(7);
        ASSERT_EQ(ui.shown.size(), 1u);
        // Only a successful build may leave the new event's file; both refusals must end without
        // one.
        EXPECT_EQ(test::IsFile(Path("DATA/RC-Aa0.DAT")), c.outcome < 0);
        const std::string& shown = ui.shown[0].text;
        if (c.outcome == 0) {
            EXPECT_EQ(shown, noSlots);
        } else if (c.outcome == 2) {
            EXPECT_EQ(shown, CrLf({"ERROR ***", "",
                                   "The maximum number of instructions lines (reached " + std::to_string(INSOVER(0)) +
                                       " from " + std::to_string(INSOVER(1)) +
                                       " legs) in the new file exceeds the allowed of 640.",
                                   "", "Check :-", " 1. The dist. incr is NOT too small.",
                                   " 2. The build is NOT on top of a previous one ie.",
                                   "    only use the original Instr'ns to build from.", "", "Processing terminated."}));
            EXPECT_GT(INSOVER(1), 0);
        } else {
            EXPECT_EQ(ui.shown[0].style, 32);
            const std::string rounding =
                "Due to the calculated intermediate W/Pnt lat/longs being rounded off to 3 decimal places, "
                "some leg lengths and the total course length may be slightly different to the Instr'ns, "
                "especially if small dist. Incr's are used.\r\n\r\n";
            // The paragraph on rounding belongs to results with fewer than 5 decimals; with 5 the
            // note starts directly with the advice on checking distances.
            const std::string lead = "NOTE:-\r\n\r\n" + std::string(c.decimals < 5 ? rounding : "") +
                                     "Always check the new distances against the Instr'ns originals.  Accuracy "
                                     "improves with larger dist. Incr's and/or increased Lat/Long decimal places."
                                     "\r\n\r\n*** IMPORTANT\r\n";
            // Compares just the fixed opening; the new code is searched for separately, on a line
            // of its own.
            EXPECT_EQ(shown.substr(0, lead.size()), lead);
            EXPECT_NE(shown.find("\r\n  RC-Aa0\r\n"), std::string::npos);
            // The active event is the one it was.
            EXPECT_EQ(EVCODE, "RC-A-0");
        }
    }
}

TEST_F(ExtraLatLongs, NoFreeCodeRefusesWithoutTouchingAnEvent) {
    SmallCourse();
    // Takes up every letter the command can try, from RC-Aa0 to RC-Aw0. The new code puts a letter
    // in place of the second dash of RC-A-0, and the message names the last one tried.
    for (char l = 'a'; l <= 'w'; ++l) Spit(Path(std::string("DATA/RC-A") + l + "0.DAT"), kSentinel);
    Spit(Path("DATA/RC-Aw0C.DAT"), kSentinel);
    Start();
    // Taken after Start(), which may write files of its own; from here on the command must change
    // nothing, the course file of RC-Aw0 included.
    const auto before = DataFiles();
    Options(true, "0.1", 3);
    main->mnuEVENTOpt_Click(7);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ERROR - No free Event Code for the new Instr'ns (RC-Aw0 exists).");
    EXPECT_EQ(ui.shown[0].style, 48);
    EXPECT_EQ(DataFiles(), before);
}

// Both kinds of event code: the season-coded event's new event is listed by
// SelEvent; a date-coded event can give no code SelEvent lists, so the
// command refuses before the options dialog and writes nothing.
TEST_F(ExtraLatLongs, NewEventIsListedBySelEventOrRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* selection;
        const char* file;
        const char* newCode;  // nullptr: refused
    };
    const std::vector<Case> cases = {{"season-coded", "-0/-A/RC", "DATA/RC-A-0.DAT", "RC-Aa0"},
                                     {"date-coded", "15/09/24", "DATA/240915.DAT", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SmallCourse();
        // Gives the same small course a date-coded name and points the selection at it, so that
        // the two cases differ in the kind of code and not in the course.
        if (std::string(c.file) != "DATA/RC-A-0.DAT") {
            Spit(Path(c.file), Slurp(Path("DATA/RC-A-0.DAT")));
            test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", std::string(c.selection) + "\r\n");
        }
        Start();
        // Makes sure that the selected event was found and its course built; otherwise a refusal
        // below could have another cause.
        ASSERT_TRUE(test::IsFile(FILENAMES(6)));
        const auto before = DataFiles();
        Options(true, "0.1", 3);
        main->mnuEVENTOpt_Click(7);
        ASSERT_EQ(ui.shown.size(), 1u);
        if (!c.newCode) {
            EXPECT_EQ(ui.shown[0].text,
                      "ERROR - Extra Lat/Longs not added\r\n\r\nEvent 240915 is named by its date. A new Event Code "
                      "made from it\r\nis no date of the SEASON file, so [SelEvent] could not list it.\r\n\r\n"
                      "Nothing has been written.");
            EXPECT_EQ(ui.shown[0].style, 16);
            // The refusal has to come before the options are asked for, so the user does not fill
            // in a dialog for nothing.
            EXPECT_TRUE(forms[7].shows.empty());
            EXPECT_EQ(DataFiles(), before);
            continue;
        }
        ASSERT_TRUE(test::IsFile(Path(std::string("DATA/") + c.newCode + ".DAT")));
        // SelEvent lists the new event: the real event list of the editor.
        Form3 editor;
        FORMTBL(3) = &editor;
        std::vector<std::string> entries;
        // Takes the place of the modal loop: while the editor is open it copies the list entries,
        // and the first empty text is taken as the end of the list.
        rt::qt::SetModalHook([&](rt::qt::FormBase& f) {
            if (&f != &editor) return;
            for (int i = 0; !editor.ControlText("CSOptList1", i).empty(); ++i)
                entries.push_back(editor.ControlText("CSOptList1", i));
        });
        main->mnuEVENTOpt_Click(0);
        // The hook and the form table both refer to locals of this pass. They have to be reset
        // before the editor is destroyed, or the next case would reach a form that no longer
        // exists.
        rt::qt::SetModalHook(nullptr);
        FORMTBL(3) = &forms[3];
        bool listed = false;
        for (const auto& e : entries) listed = listed || e.find(c.newCode) != std::string::npos;
        EXPECT_TRUE(listed) << c.newCode;
    }
}

TEST_F(ExtraLatLongs, EventThatIsNotOriginalAsksFirst) {
    SmallCourse();
    Start();
    // Set after Start(), so the loaded course stays that of RC-A-0 and only the code looks
    // derived, with a letter where an original has a dash.
    EVCODE = "RC-Ab0";
    Options(true, "0.1", 3);
    ui.answers = {rt::vbNo};
    main->mnuEVENTOpt_Click(7);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 308);
    EXPECT_NE(ui.shown[0].text.find("Active Event RC-Ab0 appears not to be original ?"), std::string::npos);
    // The question comes before the options dialog, and a No ends the command there, with
    // NEWEVFLAG back at 0.
    EXPECT_TRUE(forms[7].shows.empty());
    EXPECT_EQ(NEWEVFLAG, 0);
}

// ---------------------------------------------------------------- screenshot

TEST_F(EventMenus, Screenshot) {
    // Only the success of each grab is checked, not the picture. The competitor role and the first
    // printer are set beforehand so that both are in the image.
    Start();
    Role(2);
    main->mnuFilePri_Click(0);
    ASSERT_NE(main->Widget(), nullptr);
    EXPECT_TRUE(Grab(main->Widget(), "mainwindow-competitor-printer"));
    // The File menu's drive, data-folder and printer submenus.
    for (int item : {0, 3, 4, 6}) EXPECT_TRUE(Grab(main->mnuFileOpt.Submenu(item), QString("mainwindow-file%1").arg(item)));
}

}  // namespace
}  // namespace velnor
