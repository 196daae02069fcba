// The editor's plots and run-sheet displays, built by the real builders from
// the rows as they stand, shown through stand-in plot and text windows.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "editor/EditorForm.h"
#include "editorevent.h"
#include "plots/PlotForm.h"
#include "pngsave.h"
#include "rt/qt/qtui.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/plots.h"
#include "state/textwindow.h"

namespace velnor {
namespace {

// Drives the editor form through its menu commands and checks what reaches the plot and text
// windows and what comes back to the rows. The fixture puts recording forms in place of the two
// windows; a test then writes instructions if it needs its own, opens the editor in a mode, edits
// rows and clicks a command. During a show the plot's script can play the user by changing the
// shared transfer tables. Afterwards the tests compare the recorded shows, the messages, the rows,
// the global flags and the files on disk.
const std::string kNote = "Note *****";

class EditorPlots : public EditorEvent {
protected:
    // The watched globals are recorded with each show, so a test can ask later, by show number and
    // name, what they held at that moment even if the editor has since reset them.
    void SetUp() override {
        EditorEvent::SetUp();
        plot.Watch("PLOTKIND", PLOTKIND);
        plot.Watch("PLOTBCN", PLOTBCN);
        text.StandInForTextWindow();
        FORMTBL(5) = &plot;
    }
    void TearDown() override {
        EditorEvent::TearDown();
        FORMTBL(2) = FORMTBL(5) = nullptr;
    }
    // The fixture's header lines over the body lines given.
    void Instructions(std::initializer_list<std::string> body) {
        // Needs at least three lines in the file. Only those three are kept, so repeated calls
        // start from the same header and replace just the body.
        const std::vector<std::string> fixture = test::Lines(test::Slurp(FILENAMES(5)));
        std::string t;
        for (int i = 0; i < 3; ++i) t += fixture[static_cast<size_t>(i)] + "\r\n";
        for (const std::string& b : body) t += b + "\r\n";
        test::Spit(FILENAMES(5), t);
    }
    // Loading may itself set flags or show messages. Clearing them after the load, not before,
    // means that what a test finds later came from its own edits and commands.
    void Open(int mode) {
        EDMODE = mode;
        form.Load();
        EDDIRTY = 0;
        EDCHANGES.Erase();
        ui.Reset();
    }
    void Command(int index) { form.MenuClick("mnuDAT", index); }
    // Gives the whole text of a row, the closing filler included, so that Body(i) can be compared
    // with it directly.
    static std::string Row(const std::string& ref, const std::string& note) {
        return FNLJUST(ref, 44) + "|" + FNLJUST(note, 46) + "_";
    }
    int NotesShown() {
        int n = 0;
        // With a start position of 0, rfind matches only at the beginning of the text, so a
        // message that merely contains the note further on is not counted.
        for (const std::string& t : ui.Texts()) n += t.rfind(kNote, 0) == 0;
        return n;
    }
    bool Shown(const std::string& part) {
        for (const std::string& t : ui.Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    test::RecordingForm plot, text;
};

TEST_F(EditorPlots, CourseHandOverAndWriteBack) {
    Role(-1, 0, 0, 0);
    // The third row has a comment but no reference. It checks that such a row keeps its own place
    // in the transfer table and does not shift the fourth one up.
    const std::string rows[4] = {Row("#FW", "START OF EVENT"), Row("28.000-12.000", ""), Row("", "*comment only"),
                                 Row("28.500-12.500", "KEEP WEST")};
    for (const bool changed : {false, true}) {
        Instructions({"  1,#FW,,START OF EVENT,", "  2,28.000-12.000,,,", "  3,,,*comment only,",
                      "  4,28.500-12.500,,KEEP WEST,"});
        // Both files must come out byte for byte the same in both passes: a change made in the
        // plot goes into the rows and is not saved by the command.
        const std::string instructions = test::Slurp(FILENAMES(5)), course = test::Slurp(FILENAMES(6));
        Open(4);
        for (int i = 1; i <= 4; ++i) ASSERT_EQ(Body(i), rows[i - 1]);
        plot.shows.clear();
        plot.script = [&] {
            // Row 0 of the table carries the number of rows as text; the rows follow from 1, with
            // the reference in column 1 and the note in column 2.
            EXPECT_EQ(PLOTXFER(0, 1), "4");
            EXPECT_EQ(PLOTXFER(1, 1), "#FW");
            EXPECT_EQ(PLOTXFER(1, 2), "START OF EVENT");
            EXPECT_EQ(PLOTXFER(3, 1), "");
            EXPECT_EQ(PLOTXFER(3, 2), "*comment only");
            EXPECT_EQ(PLOTXFER(4, 2), "KEEP WEST");
            EXPECT_EQ(PLOTMODE(0), -1);
            EXPECT_EQ(PLOTMODE(1), -1);
            // The plot built from the rows, not from the files.
            EXPECT_NE(test::Slurp(FILENAMES(30)).find("28.500-12.500"), std::string::npos);
            if (!changed) return;
            PLOTXFER(2, 1) = "28.010-12.020";
            // This blanked note must not come back: Body(1) is still expected to read START OF
            // EVENT, while the new reference of row 2 is taken over.
            PLOTXFER(1, 2) = "";
            PLOTCHG = -1;
        };
        Command(6);
        ASSERT_EQ(plot.shows.size(), 1u) << (ui.shown.empty() ? "" : ui.Last().text);
        EXPECT_EQ(plot.At(0, "PLOTKIND"), "0");
        EXPECT_EQ(Body(1), rows[0]);
        EXPECT_EQ(Body(2), changed ? Row("28.010-12.020", "") : rows[1]);
        EXPECT_EQ(Body(3), rows[2]);
        EXPECT_EQ(Body(4), rows[3]);
        EXPECT_EQ(EDDIRTY, changed ? -1 : 0);
        EXPECT_EQ(EDCHANGES(1), changed ? -1 : 0);
        EXPECT_EQ(PLOTMODE(1), 0);
        EXPECT_EQ(test::Slurp(FILENAMES(5)), instructions);
        EXPECT_EQ(test::Slurp(FILENAMES(6)), course);
        form.Unload();
        // PLOTCHG is global, so it is cleared before the next pass or test can take it for a fresh
        // change.
        PLOTCHG = 0;
    }
}

TEST_F(EditorPlots, CheckPointHandOverAndBuilderErrors) {
    Role(-1, 0, 0, 0);
    CPFLAG = -1;
    Open(4);
    ASSERT_TRUE(form.CPROWS);
    const std::string codes = form.sitxEdit0(1)->Text(), stations = form.sitxEdit0(2)->Text();
    // The new value is seven characters long, the same as the piece cut off, so the stations after
    // it keep their columns.
    const std::string moved = "-10.650" + stations.substr(7);
    plot.script = [&] {
        EXPECT_EQ(PLOTXFER(1, 0), codes);
        EXPECT_EQ(PLOTXFER(2, 0), stations);
        EXPECT_EQ(PLOTMODE(2), -1);
        PLOTXFER(2, 0) = moved;
        PLOTCHG = -1;
    };
    Command(7);
    ASSERT_EQ(plot.shows.size(), 1u) << (ui.shown.empty() ? "" : ui.Last().text);
    EXPECT_EQ(plot.At(0, "PLOTKIND"), "-1");
    EXPECT_EQ(form.sitxEdit0(1)->Text(), codes);
    EXPECT_EQ(form.sitxEdit0(2)->Text(), moved);
    EXPECT_EQ(EDDIRTY, -1);

    // Beacons: no hand-over, the rows stay as they are.
    PLOTCHG = 0;
    // Reports a change although nothing was handed over; the first row must still stay as it was.
    plot.script = [] { PLOTCHG = -1; };
    const std::string row1 = Body(1);
    Command(5);
    ASSERT_EQ(plot.shows.size(), 2u);
    EXPECT_EQ(plot.At(1, "PLOTBCN"), "-1");
    EXPECT_EQ(PLOTEDIT, -1);
    EXPECT_EQ(Body(1), row1);
    PLOTCHG = 0;

    // A reference the builder cannot read: reported, no plot.
    plot.script = nullptr;
    form.sitxEdit1(3)->SetText(Row("#ZZ", ""));
    ui.Reset();
    Command(6);
    EXPECT_EQ(plot.shows.size(), 2u);
    EXPECT_TRUE(Shown("NOT Found"));
    EXPECT_EQ(ERRFLAG, 0);
}

TEST_F(EditorPlots, RunSheetFromInstructionsLeavesTheEventAsItWas) {
    for (const int comp : {0, -1}) {
        Role(comp ? 0 : -1, 0, 0, comp);
        // Lets the note appear again for this role. The command then runs twice, and the note is
        // expected once.
        ONCEFLAGS(1) = 0;
        text.shows.clear();
        const std::string saved = test::Slurp(FILENAMES(7));
        Open(4);
        form.sitxEdit1(5)->SetText(Row("180M1.800", "KEEP WEST OF GANNET SHOAL"));
        Command(8);
        Command(8);
        EXPECT_EQ(test::Slurp(FILENAMES(7)), saved) << comp;
        EXPECT_EQ(NotesShown(), 1) << comp;
        ASSERT_EQ(text.shows.size(), 2u) << comp << (ui.shown.empty() ? "" : ui.Last().text);
        EXPECT_EQ(text.At(0, "TXSLOT"), "-10");
        EXPECT_EQ(text.At(0, "TXWMODE"), "-3");
        EXPECT_EQ(text.At(0, "TXTEXT"), "");
        EXPECT_EQ(text.At(0, "TXTITLE"), "Run Sheet - " + EVTITLE);
        // The printout is of the rows on screen: leg 4 a mile longer.
        EXPECT_NE(test::Slurp(FILENAMES(10)).find("1.800  5.401 "), std::string::npos) << comp;
        form.Unload();
    }

    // No run sheet before: none after.
    std::filesystem::remove(FILENAMES(7));
    Open(4);
    Command(8);
    // Two shows are left from the last pass of the loop, and this command adds the third.
    EXPECT_EQ(text.shows.size(), 3u);
    EXPECT_FALSE(test::IsFile(FILENAMES(7)));
}

TEST_F(EditorPlots, RunSheetBackupFailures) {
    Role(-1, 0, 0, 0);
    const std::string saved = test::Slurp(FILENAMES(7));
    // The copy aside cannot be made: nothing is built or shown.
    std::filesystem::remove(FILENAMES(33));
    // A directory under the name of the copy makes the copying fail.
    std::filesystem::create_directories(FILENAMES(33));
    Open(4);
    form.sitxEdit1(5)->SetText(Row("180M1.800", "KEEP WEST OF GANNET SHOAL"));
    Command(8);
    EXPECT_TRUE(Shown("ERROR - Showing the Run Sheet"));
    EXPECT_TRUE(text.shows.empty());
    EXPECT_EQ(test::Slurp(FILENAMES(7)), saved);
    std::filesystem::remove_all(FILENAMES(33));

    // The way back is blocked (the run sheet made read-only): the report names the copy, which holds the saved run sheet.
    std::filesystem::permissions(FILENAMES(7), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // Drops the message of the first failure, so that the checks below can only be met by the
    // second.
    ui.Reset();
    Command(8);
    EXPECT_TRUE(Shown("ERROR - Restoring the Run Sheet"));
    EXPECT_TRUE(Shown(FILENAMES(33)));
    EXPECT_TRUE(text.shows.empty());
    EXPECT_EQ(test::Slurp(FILENAMES(33)), saved);
    std::filesystem::permissions(FILENAMES(7), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(EditorPlots, RunSheetEditorDisplays) {
    // The same command sits at index 6 for one role and 7 for the other; its caption is checked
    // before it is clicked.
    const struct {
        int comp, legLens;
    } cases[] = {{0, 6}, {-1, 7}};
    for (const auto& c : cases) {
        Role(c.comp ? 0 : -1, 0, 0, c.comp);
        text.shows.clear();
        Open(5);
        ASSERT_EQ(form.ControlText("mnuDAT", c.legLens), "LegLens+DecTimes");
        Command(c.legLens);
        ASSERT_EQ(text.shows.size(), 1u) << c.comp << (ui.shown.empty() ? "" : ui.Last().text);
        EXPECT_EQ(text.At(0, "TXSLOT"), "-32");
        EXPECT_EQ(text.At(0, "TXWMODE"), "1");
        EXPECT_EQ(text.At(0, "TXTITLE"), "Course Leg Lengths & T/Pnt Decimal Times");
        EXPECT_TRUE(test::IsFile(FILENAMES(32)));

        Command(8);
        ASSERT_EQ(text.shows.size(), 2u) << c.comp;
        EXPECT_EQ(text.At(1, "TXSLOT"), "-10");
        EXPECT_EQ(text.At(1, "TXWMODE"), "-2");
        EXPECT_EQ(text.At(1, "TXTITLE"), "Run Sheet - " + EVTITLE);
        EXPECT_EQ(NotesShown(), 0);
        form.Unload();
    }
}

TEST_F(EditorPlots, RealPlotWindowShowsTheRowsCourse) {
    Role(-1, 0, 0, 0);
    Open(4);
    form.sitxEdit1(9)->SetText(Row("13.700-12.200", ""));
    Form5 real;
    FORMTBL(5) = &real;
    std::string caption;
    // The hook acts while the window is open modally: it reads the caption and grabs the picture
    // first, then closes the window as its close box would, so that the command can return.
    rt::qt::SetModalHook([&](rt::qt::FormBase& f) {
        if (&f != &real) return;
        caption = rt::qt::FromQ(real.Widget()->windowTitle());
        test::SavePng(real.Pict1->grab().toImage(), "EditorPlotCourse");
        real.Unload(rt::qt::vbFormControlMenu);
    });
    Command(6);
    // The hook refers to local variables and the table to a local form, so both are cleared before
    // these go out of scope.
    rt::qt::SetModalHook(nullptr);
    FORMTBL(5) = nullptr;
    EXPECT_EQ(caption, "PLOT - Course");
    // Looking at the plot and closing it does not count as a change.
    EXPECT_EQ(PLOTCHG, 0);
}

}  // namespace
}  // namespace velnor
