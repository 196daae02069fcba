// The RUN SHEET menu of the main window on the fixture folder: the rebuild
// question, the formatted run sheet, the offset times, the auxiliary copy,
// colour printing, line properties and the segmented GPS job.
#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "rt/qt/windowframe.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "state/textwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

class RunSheetMenu : public test::MainFormTest {
protected:
    // The course file is laid before Start, so it is there when the main window starts. Watch
    // notes a global's value at each show, which At reads back as text; a value reset before the
    // command returns, such as TXPRKIND, could not be checked otherwise.
    void SetUp() override {
        MainFormTest::SetUp();
        CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
        forms[2].Watch("TXTITLE", TXTITLE);
        forms[2].Watch("TXPRKIND", TXPRKIND);
        forms[2].Watch("TXWMODE", TXWMODE);
        forms[2].Watch("TXSLOT", TXSLOT);
        forms[3].Watch("EDMODE", EDMODE);
        forms[7].Watch("DBX7MODE", DBX7MODE);
        Start();
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (size_t i = 0; i < forms[2].shows.size(); ++i) t.push_back(forms[2].At(i, "TXTITLE"));
        return t;
    }
};

TEST_F(RunSheetMenu, RebuildAsksByRoleAndOpensTheEditorOnYes) {
    const std::string important = "IMPORTANT:-\r\n\r\nEVENT/STAGE Pre-Start approach Hdgs (if applic.) will be as set in "
                                  "the [Instr'ns] Editor (default(s) are the following Leg Hdgs).\r\n\r\n";
    struct Case {
        const char* name;
        int role;
        std::string question;
    };
    // The committee's question leaves out the note on pre-start headings, and the competitor's
    // speaks of the T/Pnt Run Sheet. The whole text is compared, down to the space before a line
    // break.
    const Case cases[] = {
        {"standard", 0,
         "NOTE:-\r\n\r\nThis re-building replaces the existing Run Sheet. \r\nPrevious manually made changes will be "
         "lost.\r\n\r\n" + important + "Proceed ?"},
        {"committee", 1,
         "NOTE:-\r\n\r\nThis re-building replaces the existing Run Sheet. \r\nPrevious manually made changes will be "
         "lost.\r\n\r\nProceed ?"},
        {"competitor", 2,
         "NOTE:-\r\n\r\nThis re-building replaces the existing T/Pnt Run Sheet. \r\nPrevious manually made changes "
         "will be lost.\r\n\r\n" + important + "Proceed ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role(c.role);
        ui.Reset();
        ui.answers = {rt::vbNo};
        // With the sheet removed first, its absence after the click proves that No built nothing.
        // The question is asked even when there is no sheet to replace.
        rt::KillFile(FILENAMES(7));
        main->mnuRunShOpt_Click(0);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.question);
        EXPECT_EQ(ui.shown[0].style, 308);
        EXPECT_FALSE(rt::Exist(FILENAMES(7)));
        EXPECT_TRUE(forms[3].shows.empty());
    }
    Role(0);
    ui.Reset();
    ui.answers = {rt::vbYes};
    main->mnuRunShOpt_Click(0);
    EXPECT_TRUE(rt::Exist(FILENAMES(7)));
    ASSERT_EQ(forms[3].shows.size(), 1u);
    EXPECT_EQ(forms[3].At(0, "EDMODE"), "5");
}

TEST_F(RunSheetMenu, FormattedRunSheetOpensTheTextWindowForTheTimer) {
    main->mnuRunShOpt_Click(3);
    ASSERT_EQ(forms[2].shows.size(), 1u);
    EXPECT_EQ(forms[2].At(0, "TXTITLE"), "Run Sheet - rc-a-0 - redcliffe committee course (Standard R/Sht)");
    EXPECT_EQ(forms[2].At(0, "TXPRKIND"), "-3");
    EXPECT_EQ(forms[2].At(0, "TXWMODE"), "-1");
    EXPECT_EQ(forms[2].At(0, "TXSLOT"), "-10");
    // The print kind is -3 only while the window is shown; the command must put it back to 0
    // before returning.
    EXPECT_EQ(TXPRKIND, 0);
}

TEST_F(RunSheetMenu, OffsetTimesFollowTheSwitchesAndTheRole) {
    const std::string timer = "Timer Offsets - " + EVTITLE, labels = "Clock Labels - " + EVTITLE,
                      abeam = "Abeam Offsets - " + EVTITLE;
    struct Case {
        const char* name;
        std::string switches;
        int role;
        int offsetsOk;
        std::vector<std::string> titles;
        std::string note;
    };
    // The switch # keeps the timer sheet and picks one abeam sheet, while ! drops the timer sheet
    // and gives all three. The committee gets the timer sheet alone, so with TMROFFOK at 0 nothing
    // is left to show but the note.
    const Case cases[] = {
        // The abeam sheets the switches ask for, then the clock labels.
        {"switch #", "#", 0, -1, {timer, abeam, labels}, ""},
        {"switch !", "!", 0, -1, {abeam, abeam, abeam, labels}, ""},
        {"committee", "", 1, -1, {timer}, ""},
        {"no timer end", "", 1, 0, {},
         "No Timer 'End Range' or 'Increment'.\r\n\r\nTimer Offset Times cannot be displayed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role(c.role);
        // The offset sheets are read from the run sheet, so one is built if the role just taken
        // has none.
        if (!rt::Exist(FILENAMES(7))) main->BUILDCR(0);
        VESSELS(ACTVES, 4) = c.switches;
        TMROFFOK = c.offsetsOk;
        forms[2].shows.clear();
        ui.Reset();
        main->mnuRunShOpt_Click(4);
        EXPECT_EQ(Titles(), c.titles) << (ui.shown.empty() ? "" : ui.shown[0].text);
        if (!c.note.empty()) {
            ASSERT_FALSE(ui.shown.empty());
            EXPECT_EQ(ui.shown[0].text, c.note);
            EXPECT_EQ(ui.shown[0].style, 48);
        }
    }
}

// Every offset sheet reads the run sheet: one missing or bad is said once,
// and no sheet follows.
TEST_F(RunSheetMenu, OffsetTimesWithoutAGoodRunSheetSayItOnceAndStop) {
    const std::string missing = "Run Sheet File not yet created OR is bad ??";
    struct Case {
        const char* name;
        int role;
        const char* switches;
        int offsetsOk;
        bool bad;  // a run sheet whose header cannot be read, else none
        std::string box;  // the start of the one box, "" for none
    };
    // A missing run sheet is reported ahead of a missing timer end, as the third case shows. The
    // committee with ! gets no box at all: the switch drops the timer sheet and the role has no
    // abeam sheets or clock labels, so nothing needs the run sheet.
    const Case cases[] = {
        {"full", -1, "", -1, false, missing},
        {"standard", 0, "", -1, false, missing},
        {"standard, no timer end", 0, "", 0, false, missing},
        {"competitor", 2, "$", -1, false, missing},
        {"committee", 1, "", -1, false, missing},
        {"committee, no timer sheet", 1, "!", -1, false, ""},
        {"full, bad header", -1, "", -1, true, "ERROR - GETFHDGRSHT~PrntOffT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role(c.role);
        rt::KillFile(FILENAMES(7));
        // This file exists, so it gets past the check for a missing sheet and fails only when its
        // second line is read as the header.
        if (c.bad) Spit(FILENAMES(7), CrLf({"title", "1,2,3,4,5,6,99999"}));
        VESSELS(ACTVES, 4) = c.switches;
        TMROFFOK = c.offsetsOk;
        forms[2].shows.clear();
        ui.Reset();
        main->Command1(11)->click();
        EXPECT_TRUE(Titles().empty());
        if (c.box.empty()) {
            EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
            continue;
        }
        ASSERT_EQ(ui.shown.size(), 1u) << ui.shown[1].text;
        EXPECT_EQ(ui.shown[0].text.rfind(c.box, 0), 0u) << ui.shown[0].text;
        EXPECT_EQ(ui.shown[0].style, 16);
    }
}

TEST_F(RunSheetMenu, OffsetTimesShowEachAbeamSheetAskedFor) {
    // The builder's own offset notes give the abeam-offset file records.
    Role(0);
    main->BUILDCR(0);
    const std::string runSheet = Slurp(FILENAMES(7));
    std::vector<std::string> firstLines;
    // The sheets all pass through FILENAMES(10), so the first line is taken while each window is
    // open, before the next sheet replaces it. Entry i therefore belongs to show i.
    forms[2].script = [&] { firstLines.push_back(test::Lines(Slurp(FILENAMES(10))).at(0)); };
    const std::string timer = "Timer Offsets - " + EVTITLE, abeam = "Abeam Offsets - " + EVTITLE,
                      labels = "Clock Labels - " + EVTITLE;
    const std::string actual = "ACTUAL Times MM:SS at Abeam OFFSETS vs Bearing - '>' signifies before start.",
                      offset = "OFFSET Times MM:SS prior to Abeams vs Bearing - '>' signifies before start.",
                      watch = "STOP WATCH Times MM:SS at Abeam OFFSETS vs Bearing - '>' signifies before start.";
    struct Case {
        const char* switches;
        int role;
        std::vector<std::string> titles, sheets;  // sheets: the abeam sheets' first lines, in order
    };
    // The switch @ asks for the actual times, # for the offset times and $ for the stop watch
    // times, shown in that order. With "@$" four windows open: timer, actual, watch, labels, so
    // sheets takes entries 1 and 2 of firstLines. No switch gives all three abeam sheets, except
    // to the committee.
    const Case cases[] = {
        {"#", 0, {timer, abeam, labels}, {offset}},
        {"!", 0, {abeam, abeam, abeam, labels}, {actual, offset, watch}},
        {"", 0, {timer, abeam, abeam, abeam, labels}, {actual, offset, watch}},
        {"@$", 0, {timer, abeam, abeam, labels}, {actual, watch}},
        {"$", 2, {timer, abeam}, {watch}},  // competitor: no clock labels
        {"#", -1, {timer, abeam, labels}, {offset}},
        {"", 1, {timer}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.switches) + " role " + std::to_string(c.role));
        Role(c.role);
        // Each case starts from the same built sheet, whatever file the role's slot names.
        Spit(FILENAMES(7), runSheet);
        VESSELS(ACTVES, 4) = c.switches;
        TMROFFOK = -1;
        forms[2].shows.clear();
        firstLines.clear();
        ui.Reset();
        main->mnuRunShOpt_Click(4);
        EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
        // This must stop the test on a mismatch, since the loop below indexes the shows and
        // firstLines by the expected titles.
        ASSERT_EQ(Titles(), c.titles);
        std::vector<std::string> sheets;
        for (size_t i = 0; i < c.titles.size(); ++i) {
            EXPECT_EQ(forms[2].At(i, "TXSLOT"), "-10");
            if (c.titles[i] != timer) {
                EXPECT_EQ(forms[2].At(i, "TXWMODE"), "-1");
            }
            if (c.titles[i] == abeam) sheets.push_back(firstLines[i]);
        }
        EXPECT_EQ(sheets, c.sheets);
        EXPECT_EQ(TXPRKIND, 0);
    }
}

TEST_F(RunSheetMenu, CopyAuxiliaryRunSheet) {
    // The local named std does not break std::string below: a name before :: is looked up among
    // namespaces, types and templates only, so the variable is passed over.
    const std::string aux = DATADIR + "RC-A-0AA.DAT", std = DATADIR + "RC-A-0RA.DAT";
    Spit(aux, CrLf({"aux"}));
    Spit(std, CrLf({"std"}));
    RSKIND = 1;
    main->RSHCHK();
    ui.answers = {rt::vbYes};
    main->mnuRunShSel_Click(2);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_NE(ui.shown[0].text.find("Copying Aux. R/Sht File :-\r\n  " + aux + "\r\nto User R/Sht file (overwrites) :-\r\n  " +
                                    std + "\r\n"),
              std::string::npos);
    EXPECT_NE(aux.find("DATA/RC-A-0AA.DAT"), std::string::npos);
    EXPECT_EQ(Slurp(std), CrLf({"aux"}));
    EXPECT_EQ(ui.shown[1].text, "Velnor will now change from the\r\nAux. back to the User R/Sht.");
    EXPECT_EQ(ui.shown[1].style, 32);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(RSKIND, 0);

    // A missing auxiliary file is told and the mode stays.
    rt::KillFile(aux);
    // The successful copy went back to the user sheet, so the auxiliary kind has to be set again
    // before the failing one.
    RSKIND = 1;
    main->RSHCHK();
    ui.Reset();
    ui.answers = {rt::vbYes};
    main->mnuRunShSel_Click(2);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_NE(ui.shown[1].text.find("ERROR - Copying Aux. R/Sht File :-\r\n" + aux), std::string::npos);
    EXPECT_EQ(RSKIND, 1);
    // The user's sheet still holds the earlier copy, so the failed one neither emptied nor removed
    // it.
    EXPECT_EQ(Slurp(std), CrLf({"aux"}));
}

TEST_F(RunSheetMenu, ColourLinePropertiesAndTheGpsJob) {
    PRTCOLOUR = 0;
    rt::KillFile(Path("VELNO.PTH"));
    main->mnuRunShCol_Click(0);
    EXPECT_EQ(PRTCOLOUR, -1);
    EXPECT_TRUE(test::IsFile(Path("VELNO.PTH")));
    // The file is removed by hand so that its absence afterwards shows the second click, which
    // starts with colour on, writes none.
    rt::KillFile(Path("VELNO.PTH"));
    main->mnuRunShCol_Click(0);
    EXPECT_FALSE(test::IsFile(Path("VELNO.PTH")));

    // One input line carries four numbers; the check follows the first, 3, into LINEPROPS(1, 1).
    ui.inputs = {"3 2 1 0"};
    main->mnuRunShPro_Click(1);
    EXPECT_EQ(ui.Last().title, "Plot Transit Line Properties");
    EXPECT_EQ(LINEPROPS(1, 1), 3);

    main->mnuRunShOpt_Click(8);
    ASSERT_EQ(forms[7].shows.size(), 1u);
    EXPECT_EQ(forms[7].At(0, "DBX7MODE"), "3");
}

}  // namespace
}  // namespace velnor
