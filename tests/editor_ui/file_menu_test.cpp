// The editor's File and Export menus over the fixture event: the save-first
// question, print, the course listing and raw run sheet, the instructions as
// issued, the duplicates, special settings, and the CSV imports and exports,
// with stand-ins for the text window and the options dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "editor/EditorForm.h"
#include "editorevent.h"
#include "options/optionrows.h"
#include "pdftools.h"
#include "printouts/printer.h"
#include "rt/masktext.h"
#include "rt/printers.h"
#include "rt/qt/qtprinters.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "state/printouts.h"
#include "state/runsheet.h"
#include "state/textwindow.h"

namespace velnor {
namespace {

// The title the fixture event gives. It closes the text window's captions, starts the exported
// header, and is what EVTITLE must read again after the editor closes.
const std::string kTitle = "RC-A-0 - Redcliffe Committee Course";

class FileMenu : public test::EditorEventFolder {
protected:
    void SetUp() override {
        EditorEventFolder::SetUp();
        text.Watch("slot", TXSLOT);
        text.Watch("title", TXTITLE);
        text.Watch("wmode", TXWMODE);
        text.Watch("text", TXTEXT);
        options.Watch("job", DBX7MODE);
        // FORMTBL holds plain pointers to members of this fixture, so TearDown has to clear both
        // entries before the fixture is destroyed.
        FORMTBL(2) = &text;
        FORMTBL(7) = &options;
        rt::scriptedPrinters().Reset();
        ui.Reset();
    }
    void TearDown() override {
        if (form.Loaded()) form.Unload();
        FORMTBL(2) = FORMTBL(7) = nullptr;
        EditorEventFolder::TearDown();
    }
    // Sets the four role flags directly, -1 for on and 0 for off. All four are plain ints, so the
    // order of the arguments is what tells them apart.
    void Role(int full, int stdr, int comm, int comp) { ROLEFULL = full, ROLESTD = stdr, ROLECOMM = comm, ROLECOMP = comp; }
    void Open(int mode) {
        // The mode has to stand before Load. Here 4 opens the instructions and 5 the run sheet.
        EDMODE = mode;
        form.Load();
    }
    std::string Body(int i) { return form.sitxEdit1(i)->Text(); }
    // A user's edit of a body row: the row takes it and the change tracking sees it.
    void Edit(int i, const std::string& t) { form.sitxEdit1(i)->SetText(t); }
    // An instructions row: the reference column, then the notation.
    std::string Ins(const std::string& ref, const std::string& note = "") {
        // The width of the reference column is measured on the loaded row 1, so this needs an open
        // form whose first row has a "|". The reference is padded or cut to that width.
        const size_t w = Body(1).find('|');
        return rt::Left(ref + std::string(w, ' '), static_cast<int>(w)) + "|" + note;
    }
    // A row text as the row holds it once set.
    std::string Fit(const std::string& t) { return rt::MaskFitText(form.sitxEdit1(1)->Mask(), t); }
    // A run-sheet row from its four columns.
    static std::string Rs(const std::string& leg, const std::string& len, const std::string& desc,
                          const std::string& hdg = "") {
        // Right-aligns a column: "1" in width 3 becomes two blanks and the 1. The min keeps the
        // unsigned subtraction from wrapping when the text is wider than the column; such text is
        // passed on uncut. The description, by contrast, is padded or cut to 55, and the closing
        // "_" stands for the row's filler position.
        auto right = [](const std::string& t, size_t w) { return std::string(w - std::min(w, t.size()), ' ') + t; };
        return right(leg, 3) + "|" + right(len, 7) + "|" + rt::Left(desc + std::string(55, ' '), 55) + "|" + right(hdg, 5) + "_";
    }
    void File(int menu) { form.MenuClick("mnuFile", menu); }
    void Export(int menu) { form.MenuClick("mnuFileExp", menu); }
    // The options dialog proceeding (or not) with what the job's Process would leave.
    void Dialog(int proceed, std::function<void()> more = {}) {
        // The script runs later, when a menu command shows the dialog, so both arguments are
        // captured by value. The editor learns through OKFLAG(0) whether to go on.
        options.script = [proceed, more] {
            OKFLAG(0) = proceed;
            if (more) more();
        };
    }
    bool Shown(const std::string& part) {
        for (const std::string& t : ui.Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    Form3 form;
    test::RecordingForm text, options;
};

TEST_F(FileMenu, SaveFirstQuestion) {
    // SAVEF is the gate commands pass before they act: SAVEABORT 0 lets them go on, -1 stops them.
    // With no edits it passes without asking anything.
    Open(4);
    const std::string ins = test::Slurp(FILENAMES(5)), course = test::Slurp(FILENAMES(6));
    form.SAVEF("Anything");
    EXPECT_EQ(form.SAVEABORT, 0);
    EXPECT_TRUE(ui.shown.empty());

    Edit(5, Ins("180M0.900", "KEEP WEST OF GANNET SHOAL"));
    ui.answers = {rt::vbNo};
    form.SAVEF("Duplicate Instructions and Run Sheet");
    // Answering No stops the command, but the edits are not thrown away: EDDIRTY stays -1 and both
    // files keep their old contents.
    EXPECT_EQ(form.SAVEABORT, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().style, 20);
    EXPECT_EQ(ui.Last().title, "Instructions");
    EXPECT_EQ(test::Lines(ui.Last().text)[4], " 'Duplicate Instructions and Run Sheet'");
    EXPECT_EQ(test::Slurp(FILENAMES(5)), ins);
    EXPECT_EQ(test::Slurp(FILENAMES(6)), course);
    EXPECT_EQ(EDDIRTY, -1);

    // A save that fails stops the command too, with the changes kept.
    std::filesystem::create_directories(FILENAMES(30));
    // A directory now stands at the path of slot 30, so no file can be written there and the save
    // chosen with Yes fails.
    ui.answers = {rt::vbYes};
    form.SAVEF("Anything");
    EXPECT_EQ(form.SAVEABORT, -1);
    EXPECT_EQ(test::Slurp(FILENAMES(5)), ins);
    EXPECT_EQ(EDDIRTY, -1);
    // So does File > Save: the close prompt still guards the rows.
    File(1);
    EXPECT_EQ(test::Slurp(FILENAMES(5)), ins);
    EXPECT_EQ(EDDIRTY, -1);
    std::filesystem::remove_all(FILENAMES(30));

    // With the path free again the same answer saves. The course file changes along with the
    // instructions, and EDDIRTY is cleared.
    ui.answers = {rt::vbYes};
    form.SAVEF("Anything");
    EXPECT_EQ(form.SAVEABORT, 0);
    EXPECT_NE(test::Slurp(FILENAMES(5)).find("180M0.900"), std::string::npos);
    EXPECT_NE(test::Slurp(FILENAMES(6)), course);
    EXPECT_EQ(EDDIRTY, 0);
}

TEST_F(FileMenu, SpecialSettingsReformatReferences) {
    Role(-1, 0, 0, 0);
    Open(4);
    // One row for each case of the change from 3 to 4 decimals: a plain pair, a "-" too far right
    // (the 11th character here), a pair with text after it, which is dropped, and text that is no
    // pair. Row 1 keeps its table code.
    Edit(2, Ins("28.100-12.300", "KEEP WEST"));
    Edit(3, Ins("12345678.9-1.5"));
    Edit(4, Ins("13.6502-12.1 X"));
    Edit(5, Ins("QQQ-XX"));
    const std::string fw = Body(1), far = Body(3), typed = Body(5);
    // The edits above marked the form dirty. Clearing the flag means the -1 found at the end comes
    // from the settings command itself.
    EDDIRTY = 0;
    EDSAVED = 0;
    Dialog(-1, [] {
        FMTSET(1, 2) = 4;
        EVSCHG(2) = -1;
        EDSAVED = -1;
    });
    File(9);
    EXPECT_EQ(options.At(0, "job"), "4");
    EXPECT_EQ(Body(2), Fit(Ins("28.1000-12.3000", "KEEP WEST")));
    EXPECT_EQ(Body(1), fw);   // a table code keeps its text
    EXPECT_EQ(Body(3), far);  // its "-" stands beyond position 9
    EXPECT_EQ(Body(4), Fit(Ins("13.6502-12.1000")));
    EXPECT_EQ(Body(5), typed);  // no lat/long pair: kept, never made a position of 0 minutes
    EXPECT_EQ(LLDEC, 4);
    EXPECT_EQ(FMTSET(1, -1), 4);
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(form.SPECCHG, -1);
    EXPECT_EQ(EDSAVED, 0);
}

TEST_F(FileMenu, SpecialSettingsDistanceDecimalsOnly) {
    Open(4);
    std::vector<std::string> before;
    for (int i = 1; i <= 9; ++i) before.push_back(Body(i));
    EDSAVED = -1;  // a save made earlier in this opening
    Dialog(-1, [] {
        // Distance decimals do not appear in these rows, so their text must stay the same, but the
        // event still counts as changed.
        FMTSET(2, 2) = 2;
        EDSAVED = -1;
    });
    File(9);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(Body(i), before[static_cast<size_t>(i - 1)]) << i;
    EXPECT_EQ(DISTDEC, 2);
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(EDSAVED, -1);

    // The dialog saved nothing: nothing changes.
    EDDIRTY = 0;
    Dialog(0);
    File(9);
    EXPECT_EQ(EDDIRTY, 0);

    // Closing reads the master data again, whatever the answer.
    EDDIRTY = -1;
    // A marker value: it can only give way to the real title if Unload reads the master data
    // again.
    EVTITLE = "stale";
    ui.answers = {rt::vbNo};
    EXPECT_TRUE(form.Unload());
    EXPECT_EQ(EVTITLE, kTitle);
}

TEST_F(FileMenu, PrintsTheRowsOnScreen) {
    Open(4);
    const std::string ins = test::Slurp(FILENAMES(5));
    // The edit is left unsaved to show that printing takes the rows from the screen while the
    // instructions file stays as it was. The comma is there because printed text must not contain
    // one: the PDF test finds "ON SCREEN".
    Edit(5, Ins("180M0.900", "ON, SCREEN"));
    File(2);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().title, "Printing Data");
    EXPECT_EQ(ui.Last().style, 48);
    EXPECT_EQ(test::Slurp(FILENAMES(5)), ins);
    const rt::ScriptedPrinter& p = rt::scriptedPrinters().printer;
    EXPECT_EQ(p.docs, 1);
    bool row = false;
    for (const auto& s : p.segments) row = row || s.text.find("180M0.900") != std::string::npos;
    EXPECT_TRUE(row);
    for (const auto& s : p.segments) EXPECT_EQ(s.text.find(','), std::string::npos) << s.text;

    // With this printer selection the job goes out raw, as one job holding exactly the contents of
    // the slot 30 file.
    PRNSEL(1) = 3;
    File(2);
    EXPECT_EQ(PRTROAD, 1);
    ASSERT_EQ(rt::scriptedPrinters().rawJobs.size(), 1u);
    EXPECT_EQ(rt::scriptedPrinters().rawJobs[0].second, test::Slurp(FILENAMES(30)));
}

TEST_F(FileMenu, PrintsToPdf) {
    rt::qt::QtPrinters qt;
    // The printer object is local to this test, so the global pointer to it is cleared right after
    // printing, before the object goes out of scope.
    rt::SetPrinters(&qt);
    qt.SetCurrent(rt::qt::kPdfPrinter);
    const std::string pdf = Path("rows.pdf");
    qt.PresetPdfPath(pdf);
    MENUCAPT = "Instructions";
    Open(4);
    Edit(5, Ins("180M0.900", "ON, SCREEN"));
    ui.answers = {rt::vbOK};
    File(2);
    rt::SetPrinters(nullptr);
    EXPECT_EQ(PRTABORT, 0);
    const std::string text = test::PdfText(pdf);
    EXPECT_NE(text.find("180M0.900"), std::string::npos) << text;
    EXPECT_NE(text.find("ON SCREEN"), std::string::npos) << text;
    EXPECT_NE(text.find("Instructions"), std::string::npos);
    ui.answers = {rt::vbNo};
}

TEST_F(FileMenu, CourseListingAndRawRunSheet) {
    Open(4);
    const std::string ins = test::Slurp(FILENAMES(5)), course = test::Slurp(FILENAMES(6));
    // The listing must include this unsaved edit. It is built into slots 31 and 11, so the event's
    // own instructions and course files stay untouched.
    Edit(5, Ins("180M0.900"));
    TXWMODE = 0;
    File(3);
    ASSERT_EQ(text.shows.size(), 1u);
    EXPECT_EQ(text.At(0, "slot"), "-31");
    EXPECT_EQ(text.At(0, "title"), "Course File (reference points) - " + kTitle);
    EXPECT_EQ(text.At(0, "wmode"), "0");
    EXPECT_EQ(test::Slurp(FILENAMES(11)), test::Slurp(FILENAMES(31)));
    EXPECT_NE(test::Slurp(FILENAMES(31)).find("0.900"), std::string::npos);
    EXPECT_EQ(test::Slurp(FILENAMES(5)), ins);
    EXPECT_EQ(test::Slurp(FILENAMES(6)), course);
    form.Unload();

    // An answer of 0 means no question is expected. Clean rows show slot 7 at once; changed rows
    // ask first, and No shows slot -7 with the file unchanged, while Yes saves and shows 7.
    const struct {
        int dirty, answer;
        std::string slot;
    } cases[] = {{0, 0, "7"}, {-1, rt::vbNo, "-7"}, {-1, rt::vbYes, "7"}};
    for (const auto& c : cases) {
        Open(5);
        // The word MOVED marks the edit, so finding it in the slot 7 file tells whether the rows
        // were saved.
        if (c.dirty) Edit(5, "  2|  0.250|*T/Pnt#2 MOVED");
        ui.Reset();
        if (c.answer) ui.answers = {c.answer};
        text.shows.clear();
        File(3);
        ASSERT_EQ(text.shows.size(), 1u);
        EXPECT_EQ(text.At(0, "slot"), c.slot) << c.dirty << c.answer;
        EXPECT_EQ(text.At(0, "wmode"), "1");
        EXPECT_EQ(text.At(0, "title"), "Raw Run Sheet Data File - " + kTitle);
        EXPECT_EQ(ui.shown.size(), c.dirty ? 1u : 0u);
        EXPECT_EQ(test::Slurp(FILENAMES(7)).find("MOVED") != std::string::npos, c.answer == rt::vbYes);
        ui.answers = {rt::vbNo};
        form.Unload();
    }

    // Saved in the text window: the editor closes to collect the change.
    Open(5);
    text.script = [] { TXSAVED = -1; };
    File(3);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(test::Lines(ui.Last().text)[0], "The R/Sheet Editor will now be");
}

TEST_F(FileMenu, InstructionsAsIssued) {
    const struct {
        int committee;
        std::string answer;
        float cm, deflt;
    } cases[] = {{-1, "3.5", 3.5f, 3.5f}, {-1, "", 2.0f, 5.0f}, {0, "", 2.0f, 5.0f}};
    // The committee is asked for a value and the other role is not. The answer 3.5 replaces both
    // LHEADCM and LHEADDEF; an empty answer leaves LHEADDEF at 5, and LHEADCM ends at 2. Without
    // the question LHEADCM goes from 9 to 2. These floats are exact in binary, so EXPECT_EQ can
    // compare them.
    for (const auto& c : cases) {
        Role(0, c.committee ? 0 : -1, c.committee, 0);
        LHEADDEF = 5.0f, LHEADCM = 9.0f;
        if (c.committee && c.answer.empty()) LHEADCM = 2.0f;
        // Removed for each case, so that finding the file afterwards proves this run wrote it.
        std::filesystem::remove(FILENAMES(8));
        Open(4);
        EDSAVED = -1;
        ui.Reset();
        ui.inputs = {c.answer};
        text.shows.clear();
        File(4);
        EXPECT_EQ(LHEADCM, c.cm) << c.answer;
        EXPECT_EQ(LHEADDEF, c.deflt);
        EXPECT_EQ(ui.shown.size(), c.committee ? 1u : 0u);
        if (c.committee) {
            // The box proposes LHEADDEF, which is 5, and not LHEADCM, which is 9 in the first
            // case.
            EXPECT_EQ(ui.Last().deflt, "5");
        }
        EXPECT_TRUE(test::IsFile(FILENAMES(8)));
        ASSERT_EQ(text.shows.size(), 1u);
        EXPECT_EQ(text.At(0, "slot"), "-8");
        EXPECT_EQ(text.At(0, "wmode"), "3");
        EXPECT_EQ(text.At(0, "title"), "Course Instructions for Distribution - " + kTitle);
        EXPECT_EQ(EDSAVED, -1);
        form.Unload();
    }

    // Declining the save shows nothing.
    Open(4);
    Edit(5, Ins("180M0.900"));
    ui.answers = {rt::vbNo};
    text.shows.clear();
    File(4);
    EXPECT_TRUE(text.shows.empty());
    ui.answers = {rt::vbNo};
}

TEST_F(FileMenu, DuplicateAndApply) {
    // The committee proposes the raised revision and answers No: the copy is
    // made, the editor stays. The full role takes the copy code and applies it.
    Role(0, 0, -1, 0);
    Open(4);
    const std::string ins = test::Slurp(FILENAMES(5));
    ui.inputs = {"RC-A-1"};
    ui.answers = {rt::vbNo};
    File(5);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].deflt, "RC-A-1");
    EXPECT_EQ(test::Lines(ui.shown[0].text)[0], "Duplicating Instructions:-");
    EXPECT_NE(ui.shown[1].text.find("To LATER access the NEW , click 'No'"), std::string::npos);
    EXPECT_EQ(test::Slurp(Path("DATA/RC-A-1.DAT")), ins);
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(EDMODE, 4);
    form.Unload();

    Role(-1, 0, 0, 0);
    Open(4);
    ui.Reset();
    // The first half already made RC-A-1, so the raised revision offered now is RC-A-2. The two
    // halves depend on this order.
    ui.inputs = {"RC-Aa0"};
    ui.answers = {rt::vbYes};
    File(5);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].kind, "inputbox");
    EXPECT_EQ(ui.shown[0].deflt, "RC-Aa0");
    EXPECT_EQ(ui.shown[0].text,
              test::CrLf({"Duplicating Instructions & Run Sheet:-", "", "Copying Active Event file set :-", "     RC-A-0",
                          "to :-", "     RC-Aa0\t (use to create a copy)", "     RC-A-2\t (use to raise the revision #)", "",
                          "Enter one of the above:-", ""}));
    EXPECT_EQ(ui.shown[1].style, 36);
    EXPECT_NE(ui.shown[1].text.find("To LATER access the NEW /Run Sheet, click 'No'"), std::string::npos);
    EXPECT_EQ(test::Slurp(Path("DATA/RC-Aa0.DAT")), ins);
    // Yes moves on to the copy: the editor closes and the stored selection names the new event.
    // The selection lists the parts of the code in reverse, so RC-Aa0 is kept as a0/-A/RC.
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(ONCEFLAGS(7), -1);
    EXPECT_EQ(EDSAVED, -1);
    const std::vector<std::string> sel = test::Lines(test::Slurp(Path("VELNO3.DAT")));
    EXPECT_NE(std::find(sel.begin(), sel.end(), "a0/-A/RC"), sel.end());
}

TEST_F(FileMenu, DuplicateStaysOpenWhenTheSelectionCannotBeSaved) {
    Role(-1, 0, 0, 0);
    Open(4);
    const std::string sel = test::Slurp(Path("VELNO3.DAT"));
    // The same trick as in the save test: a directory at the slot 30 path makes storing the
    // selection fail. The editor must then stay on the old event, with the selection file as it
    // was.
    std::filesystem::create_directories(FILENAMES(30));
    ui.inputs = {"RC-Aa0"};
    ui.answers = {rt::vbYes};
    File(5);
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(EDMODE, 4);
    EXPECT_EQ(form.EDSLOT, 5);
    EXPECT_EQ(test::Slurp(Path("VELNO3.DAT")), sel);
    EXPECT_TRUE(Shown("ERROR - Saving Data"));
    std::filesystem::remove_all(FILENAMES(30));
}

TEST_F(FileMenu, DuplicateWithArcsAsLines) {
    Role(-1, 0, 0, 0);
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    Open(4);
    ui.answers = {rt::vbNo};
    File(6);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().style, 36);
    EXPECT_EQ(test::Lines(ui.Last().text)[0], "The number of ARCS transformed into a series of lines =  1");
    EXPECT_TRUE(test::IsFile(Path("DATA/RC-Aa0.DAT")));
    EXPECT_TRUE(form.Loaded());
    form.Unload();

    // The arc edited away is saved first; then nothing is found, and no new event is made.
    Open(4);
    // Row 8 holds the event's one arc, which this edit replaces with a straight leg.
    Edit(8, Ins("180M0.400"));
    ui.Reset();
    ui.answers = {rt::vbYes};
    File(6);
    // Two boxes are expected: the save-first question, then the report that nothing was found.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].title, "Instructions");
    EXPECT_EQ(test::Lines(ui.Last().text)[0], "No Arcs found that could be transformed");
    // RC-Aa0 was taken by the first half, so a new event would have been RC-Ab0.
    EXPECT_FALSE(test::IsFile(Path("DATA/RC-Ab0.DAT")));
}

TEST_F(FileMenu, ImportsRunSheetRows) {
    Role(0, -1, 0, 0);
    const std::string csv = Path("in.csv");
    test::Spit(csv, test::CrLf({"Leg,Len,Desc,Hdg", ",,START OF EVENT,", "1,1.0,.Mark A,45", ",0.5,.Mid,", "2,2.0,Buoy,90"}));
    // The stored import choices: the file, then the first line to read and the column for each
    // field. The 2 skips the heading line, and 1 to 4 are leg, length, description and heading.
    PATHOPTS(2, 0) = csv;
    PATHOPTS(2, 1) = "2`1`2`3`4";
    Open(5);
    EDLOADING = -1;
    // The list and DINPMODE are both put on the progressive choice by hand, so that the fallback
    // to actual lengths shows in both.
    form.CSOptList1->SetListIndex(1);
    EDLOADING = 0;
    DINPMODE = 2;
    Dialog(-1);
    File(4);
    EXPECT_EQ(options.At(0, "job"), "6");
    // A description without a marker gets "*", as here and for Buoy, while ".Mark A" keeps its
    // dot. Numbers are brought to the event's decimals: 1.0 becomes 1.000 and 45 becomes 45.0.
    EXPECT_EQ(Body(1), Fit(Rs("", "", "*START OF EVENT")));
    EXPECT_EQ(Body(2), Fit(Rs("1", "1.000", ".Mark A", "45.0")));
    // The row's own marker stands, though a leg ends there.
    EXPECT_EQ(Body(3), Fit(Rs("", "0.500", ".Mid")));
    EXPECT_EQ(Body(4), Fit(Rs("2", "2.000", "*Buoy", "90.0")));
    // The import replaces the whole sheet, so the row after the last imported one is blank.
    EXPECT_EQ(Body(5), Fit(""));
    // Leg 1 is not progressive: the data-input mode falls back to actual lengths.
    EXPECT_EQ(DINPMODE, 1);
    EXPECT_EQ(form.CSOptList1->ListIndex(), 0);
    EXPECT_EQ(EDDIRTY, -1);

    // A dialog closed without proceeding changes nothing.
    const std::string kept = Body(2);
    Dialog(0);
    File(4);
    EXPECT_EQ(Body(2), kept);
    ui.answers = {rt::vbNo};
}

TEST_F(FileMenu, ImportsInstructionRows) {
    const std::string csv = Path("pos.csv");
    test::Spit(csv, test::CrLf({"Name,Lat,Lon,Note", "A,27 28.100,153 12.300,Cape Rock", "B,27 28.200,153 12.400,"}));
    PATHOPTS(1, 0) = csv;
    PATHOPTS(1, 1) = "2`2`3`4";
    Open(4);
    Dialog(-1);
    File(12);
    EXPECT_EQ(options.At(0, "job"), "5");
    // The rows hold minutes without the degrees: 27 28.100 and 153 12.300 become 28.100-12.300.
    // The filler "_" is turned into a blank first so that trimming leaves the bare text.
    EXPECT_EQ(rt::RTrim(rt::Replace(Body(1), "_", " ")), Ins("28.100-12.300", "Cape Rock"));
    EXPECT_EQ(rt::RTrim(Body(2)), Ins("28.200-12.400", "") + std::string(46, ' ') + "_");
    EXPECT_EQ(Body(3), Fit(""));
    EXPECT_EQ(rt::Left(form.sitxEdit3(0)->Text(), 8), LINES(0));
    EXPECT_EQ(EDREVTEXT, "");
    ui.answers = {rt::vbNo};
}

TEST_F(FileMenu, ExportsTheRunSheet) {
    Role(0, -1, 0, 0);
    Open(5);
    const std::string out = Path("out.csv");
    // The dialog hands back the chosen output path in DBXRESULT.
    Dialog(-1, [out] { DBXRESULT = out; });
    Export(0);
    EXPECT_EQ(options.At(0, "job"), "7");
    const std::vector<std::string> lines = test::Lines(test::Slurp(out));
    // One heading line and seven rows, so lines[4] is body row 4.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Leg,Lengths,Description,MagHdg,");
    EXPECT_EQ(lines[4], "  1,1,*T/Pnt#1,90");

    // As new instructions: the rows in actual lengths, though the header save
    // re-stores the changed rows for its pre-start pass.
    DINPMODE = 2;
    // Typed in progressive mode, 1.500 counts from the start of the leg. Row 4 stands at 1, so the
    // actual length exported for row 5 is 0.500.
    Edit(5, Rs("", "1.500", "*Buoy", "90.0"));
    ui.Reset();
    // Cancelling at the code note ends the export before a new event is chosen, but LINES and
    // INSHDR are already filled and can be checked.
    ui.answers = {rt::vbCancel};  // the new event's code note
    Export(1);
    EXPECT_EQ(LINES(0), "7,N,2,,");
    EXPECT_NE(LINES(5).find("  0.500|*Buoy"), std::string::npos) << LINES(5);
    EXPECT_EQ(INSHDR(-1).rfind(kTitle, 0), 0u);
    ui.answers = {rt::vbNo};
}

}  // namespace
}  // namespace velnor
