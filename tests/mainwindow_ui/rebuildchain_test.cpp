// The road from the editors to the run sheet: a saved vessel or instructions
// change offers the rebuild through the real data editor, and a course that
// fails to build stops every caller before a run sheet is written.
#include <QApplication>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "editor/EditorForm.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "rt/files.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "state/runsheet.h"
#include "rowedit.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::Slurp;
using test::Spit;

const std::string kSentinel = "sentinel\r\n";

// The main window with the real data editor in the form table: each opening
// of the editor runs the next step of the test, then closes as the user's
// close box does (the close prompt answered from the scripted answers).
class EditorRoad : public test::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        FORMTBL(3) = &editor;
        steps.clear();
        step = 0;
        openings.clear();
        rt::qt::SetModalHook([this](rt::qt::FormBase& f) {
            if (&f != &editor) return;
            openings.push_back(EDMODE);
            if (step < steps.size()) steps[step++]();
        });
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        if (editor.Loaded()) editor.Unload();
        MainFormTest::TearDown();
    }
    // Texts of the boxes shown, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& m : ui.shown) out.push_back(m.text);
        return out;
    }

    Form3 editor;
    std::vector<std::function<void()>> steps;
    size_t step = 0;
    std::vector<int> openings;
};

const std::string kVesselQuestion = CrLf({"Vessel details have changed.", "", "Re-build the Run Sheet now ?", "",
                                          "NOTE:- Manual changes previously made", "will be lost on re-building.", ""}) +
                                    "Proceed ?";
const std::string kSavePrompt = "Save Changes (Y/N)?\r\n\r\nClick [Cancel] to go back.";

TEST_F(EditorRoad, SavedVesselSpeedOffersTheRebuildAndYesTakesTheNewSpeed) {
    for (const int answer : {rt::vbNo, rt::vbYes}) {
        SCOPED_TRACE(answer == rt::vbYes ? "Yes" : "No");
        TearDown();
        SetUp();
        Start();
        ASSERT_TRUE(ROLESTD);
        const std::string before = Slurp(FILENAMES(7));
        ASSERT_EQ(Lines(before)[2].substr(0, 6), "10.00,");
        steps = {[this] { test::ReplaceInRow(editor.sitxEdit0(1), "10.00", "12.00"); }, [] {}};
        ui.answers = {rt::vbYes, answer};
        main->mnuVESSOPT_Click(1);
        ASSERT_EQ(Shown().size(), 2u);
        EXPECT_EQ(Shown()[0], kSavePrompt);
        EXPECT_EQ(Shown()[1], kVesselQuestion);
        EXPECT_EQ(ui.shown[1].style, 308);
        EXPECT_FLOAT_EQ(VSPEED(ACTVES), 12.0f);
        if (answer == rt::vbNo) {
            EXPECT_EQ(Slurp(FILENAMES(7)), before);
            EXPECT_EQ(openings, std::vector<int>{2});
            continue;
        }
        // Rebuilt at the vessel's new speed, then shown once in the editor.
        const std::vector<std::string> after = Lines(Slurp(FILENAMES(7)));
        EXPECT_EQ(after[2].substr(0, 6), "12.00,");
        EXPECT_EQ(openings, (std::vector<int>{2, 5}));
        EXPECT_EQ(VESCHG, 0);
        // The printout for the timer takes the new speed.
        forms[2].StandInForTextWindow();
        main->mnuRunShOpt_Click(3);
        const std::string printout = Slurp(FILENAMES(10));
        EXPECT_NE(printout.find("12.00"), std::string::npos);
    }
}

TEST_F(EditorRoad, SavedInstructionLineOffersTheRunSheetRebuild) {
    const std::string question = "The [Intr'ns] data has been changed.\r\nCourse data has been automatically updated.";
    for (const int answer : {rt::vbNo, rt::vbYes}) {
        SCOPED_TRACE(answer == rt::vbYes ? "Yes" : "No");
        TearDown();
        SetUp();
        Start();
        const std::string before = Slurp(FILENAMES(7));
        // T/Pnt 3 moves with the longer leg 2.
        const std::string oldPoint = ",12.019-10.597,", newPoint = ",11.842-10.796,";
        ASSERT_NE(before.find(oldPoint), std::string::npos) << before;
        steps = {[this] { test::ReplaceInRow(editor.sitxEdit1(3), "045T1.250", "045T1.500"); }, [] {}};
        ui.answers = {rt::vbYes, answer};
        main->mnuEVENTOpt_Click(1);
        ASSERT_EQ(Shown().size(), 2u);
        EXPECT_EQ(Shown()[0], kSavePrompt);
        EXPECT_EQ(Shown()[1].rfind(question, 0), 0u) << Shown()[1];
        // The course follows the saved line either way.
        EXPECT_NE(Slurp(FILENAMES(6)).find(newPoint), std::string::npos);
        if (answer == rt::vbNo) {
            EXPECT_EQ(Slurp(FILENAMES(7)), before);
            EXPECT_EQ(openings, std::vector<int>{4});
        } else {
            const std::string after = Slurp(FILENAMES(7));
            EXPECT_EQ(after.find(oldPoint), std::string::npos);
            EXPECT_NE(after.find(newPoint + " 1.501,*T/Pnt#03"), std::string::npos) << after;
            EXPECT_EQ(openings, (std::vector<int>{4, 5}));
        }
    }
}

// A table code no table holds, on line 4 of the fixture instructions.
void Spoil(const std::string& instructions) { test::ReplaceInFile(instructions, "#GS", "#ZZ9"); }

bool IsCodeMessage(const std::string& text) {
    return text.rfind("Table Code(s)", 0) == 0 && text.find("#ZZ9") != std::string::npos;
}

// Instructions with an unknown code saved through the real editor: the
// course build's message once, no run sheet written or changed.
TEST_F(EditorRoad, SavedUnknownCodeStopsAtTheCourseBuild) {
    struct Case {
        const char* name;
        int role;
        bool runSheetThere;
    };
    const std::vector<Case> cases = {{"standard, run sheet there", 0, true},
                                     {"standard, no run sheet", 0, false},
                                     {"committee", 1, true},
                                     {"competitor", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain(c.role);
        if (c.runSheetThere)
            Spit(FILENAMES(7), kSentinel);
        else
            std::filesystem::remove(FILENAMES(7));
        steps = {[this, &c] {
                     // A competitor unlocks the references with Ctrl+I before typing over one.
                     if (c.role == 2) test::Key(editor.Widget(), Qt::Key_I, Qt::ControlModifier);
                     test::ReplaceInRow(editor.sitxEdit1(4), "#GS ", "#ZZ9");
                 },
                 [] {}};
        ui.answers = {rt::vbYes, rt::vbYes};
        main->mnuEVENTOpt_Click(1);
        const std::vector<std::string> shown = Shown();
        ASSERT_EQ(shown.size(), 2u) << (shown.size() > 2 ? shown[2] : "");
        EXPECT_EQ(shown[0], kSavePrompt);
        EXPECT_TRUE(IsCodeMessage(shown[1])) << shown[1];
        if (c.runSheetThere)
            EXPECT_EQ(Slurp(FILENAMES(7)), kSentinel);
        else
            EXPECT_FALSE(rt::Exist(FILENAMES(7)));
        EXPECT_EQ(CRSPTS, 0);
        EXPECT_EQ(openings, std::vector<int>{4});
    }
}

// A save whose course build fails: the course file stays (it is the
// user's), the document says at its top that the build failed, and every
// command that would build from the course refuses with one box naming the
// line, until a save builds again.
TEST_F(EditorRoad, FailedBuildKeepsEveryCallerOffTheOldCourse) {
    Start();
    const std::string course = Slurp(FILENAMES(6)), sheet = Slurp(FILENAMES(7));
    steps = {[this] { test::ReplaceInRow(editor.sitxEdit1(4), "#GS ", "#ZZ9"); }, [] {}};
    ui.answers = {rt::vbYes, rt::vbYes};
    main->mnuEVENTOpt_Click(1);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_TRUE(IsCodeMessage(Shown()[1])) << Shown()[1];
    EXPECT_EQ(Slurp(FILENAMES(6)), course);
    const std::string line = "Instr'ns line 4 (#ZZ9)";
    const std::vector<std::string> doc = Lines(Slurp(FILENAMES(8)));
    size_t top = 0;
    while (top < doc.size() && rt::Trim(doc[top]).empty()) ++top;
    ASSERT_LT(top + 1, doc.size());
    EXPECT_NE(doc[top].find("BUILD FAILED"), std::string::npos) << doc[top];
    EXPECT_NE(doc[top + 1].find(line + ": Table Code #ZZ9 NOT Found"), std::string::npos) << doc[top + 1];

    struct Caller {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Caller> callers = {
        {"RUN SHEET > Re-Build", [this] { main->mnuRunShOpt_Click(0); }},
        {"RUN SHEET > plot", [this] { main->mnuRunShOpt_Click(1); }},
        {"ACTIVE EVENT > course listing", [this] { main->mnuEVENTOpt_Click(3); }},
        {"ACTIVE EVENT > course plot", [this] { main->mnuEVENTOpt_Click(4); }},
        {"ACTIVE EVENT > extra Lat/Longs", [this] { main->mnuEVENTOpt_Click(7); }},
        {"timer printout with no run sheet",
         [this] {
             std::filesystem::remove(FILENAMES(7));
             main->mnuRunShOpt_Click(3);
         }},
    };
    for (const auto& c : callers) {
        SCOPED_TRACE(c.name);
        ui.Reset();
        openings.clear();
        c.run();
        ASSERT_GE(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].style, 16);
        EXPECT_EQ(ui.shown[0].text.rfind("ERROR - The course of RC-A-0 did not build", 0), 0u) << ui.shown[0].text;
        EXPECT_NE(ui.shown[0].text.find(line), std::string::npos) << ui.shown[0].text;
        EXPECT_EQ(Slurp(FILENAMES(6)), course);
        if (rt::Exist(FILENAMES(7))) {
            EXPECT_EQ(Slurp(FILENAMES(7)), sheet);
        }
        for (int f : {2, 5, 7}) EXPECT_TRUE(forms[f].shows.empty()) << f;
        EXPECT_EQ(ui.shown.size(), 1u) << ui.shown.back().text;
        EXPECT_TRUE(openings.empty());
    }
    Spit(FILENAMES(7), sheet);

    // Mended and saved: the course builds, and the commands build from it again.
    steps = {[this] { test::ReplaceInRow(editor.sitxEdit1(4), "#ZZ9", "#GS "); }, [] {}};
    step = 0;
    ui.Reset();
    ui.answers = {rt::vbYes, rt::vbNo};
    main->mnuEVENTOpt_Click(1);
    // The course's body is the one before (its header line 2 is the save's).
    const std::vector<std::string> was = Lines(course), now = Lines(Slurp(FILENAMES(6)));
    ASSERT_EQ(now.size(), was.size());
    EXPECT_EQ(std::vector<std::string>(now.begin() + 3, now.end()), std::vector<std::string>(was.begin() + 3, was.end()));
    EXPECT_EQ(Slurp(FILENAMES(8)).find("BUILD FAILED"), std::string::npos);
    ui.Reset();
    ui.answers = {rt::vbNo};
    main->mnuRunShOpt_Click(0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 308);
}

// The callers with the recording stand-ins: each case lays its situation,
// the caller runs, and what the user sees and keeps is checked.
class FailedCourse : public test::MainFormTest {
protected:
    enum Situation { Fresh, AfterAnotherEvent, Committee, Competitor };
    static const char* Name(Situation s) {
        switch (s) {
            case Fresh: return "fresh start";
            case AfterAnotherEvent: return "after another event";
            case Committee: return "committee role";
            default: return "competitor role";
        }
    }
    // RC-A-0 is worked on, its course in memory; then 240915 with an unknown
    // code becomes the active event (selected for the Fresh case at start).
    void Lay(Situation s, bool selectBad) {
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
        Spoil(Path("DATA/240915.DAT"));
        if (s == Fresh) test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
        Start();
        ui.Reset();
        if (s == Committee) Role(1);
        if (s == Competitor) Role(2);
        if (s != Fresh) {
            ASSERT_GT(CRSPTS, 0);
        }
        if (s != Fresh && selectBad) {
            test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
            GETDATA();
            main->RSHCHK();
        }
        ASSERT_FALSE(rt::Exist(Path("DATA/240915C.DAT")));
        // An earlier run sheet of the event (not at a fresh start) must stay as it is.
        if (s == Committee || s == Competitor) Spit(Path("DATA/240915" + FNRSSFX(0) + ".DAT"), kSentinel);
    }
    // The one box shown is the course build's, and no run sheet came of it.
    void ExpectStopped(Situation s) {
        ASSERT_EQ(ui.shown.size(), 1u) << ui.shown.back().text << "\n" << ui.shown.front().text;
        EXPECT_TRUE(IsCodeMessage(ui.shown[0].text)) << ui.shown[0].text;
        const std::string runSheet = Path("DATA/240915" + FNRSSFX(0) + ".DAT");
        if (s == Committee || s == Competitor)
            EXPECT_EQ(Slurp(runSheet), kSentinel);
        else
            EXPECT_FALSE(rt::Exist(runSheet));
        EXPECT_FALSE(rt::Exist(Path("DATA/240915C.DAT")));
        // No other event's turning points survive.
        EXPECT_EQ(CRSPTS, 0);
    }
    const std::vector<Situation> all = {Fresh, AfterAnotherEvent, Committee, Competitor};
    // Lays each situation afresh, runs the caller in it and checks it stopped.
    void EachSituation(bool selectBad, const std::function<void(Situation)>& caller) {
        for (Situation s : all) {
            SCOPED_TRACE(Name(s));
            TearDown();
            SetUp();
            Lay(s, selectBad);
            caller(s);
            ExpectStopped(s);
        }
    }
};

TEST_F(FailedCourse, FirstActivationBuildsNoRunSheet) {
    for (Situation s : all) {
        SCOPED_TRACE(Name(s));
        TearDown();
        SetUp();
        if (s == Fresh) {
            // The start itself is the caller.
            CopyFixture("events/240915.DAT", "DATA/240915.DAT");
            Spoil(Path("DATA/240915.DAT"));
            test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
            main = std::make_unique<Form10>(progdir);
            FORMTBL(0) = main.get();
            main->Load();
            ui.Reset();
            main->Show();
        } else {
            Lay(s, true);
            if (s != AfterAnotherEvent) std::filesystem::remove(Path("DATA/240915" + FNRSSFX(0) + ".DAT"));
            FORMLOAD = -1;
            main->Form_Activate();
        }
        ExpectStopped(s == Fresh || s == AfterAnotherEvent ? s : AfterAnotherEvent);
    }
}

TEST_F(FailedCourse, EventSelectionBuildsNoRunSheet) {
    // At a fresh start the spoilt event, already active, is selected again.
    EachSituation(false, [this](Situation) {
        forms[3].script = [this] {
            const std::string sel = Slurp(Path("VELNO3.DAT"));
            if (sel.find("-0/-A/RC\r\n") != std::string::npos)
                test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
            EDSAVED = -1;
            FORMLOAD = -1;
        };
        main->mnuEVENTOpt_Click(0);
        EXPECT_EQ(EVCODE, "240915");
    });
}

TEST_F(FailedCourse, InstructionsEditorFollowUpBuildsNoRunSheet) {
    EachSituation(true, [this](Situation) {
        // A saved change of the body: the committee and the missing run
        // sheet rebuild at once, the other roles are offered the rebuild.
        forms[3].script = [] {
            if (EDMODE != 4) return;
            EDSAVED = -1;
            EDSAVEDCHG(1) = -1;
        };
        ui.answers = {rt::vbYes};
        main->mnuEVENTOpt_Click(1);
        EXPECT_EQ(forms[3].shows.size(), 1u);
    });
}

TEST_F(FailedCourse, CourseRebuildCommandBuildsNoRunSheet) {
    EachSituation(true, [this](Situation) {
        main->mnuEVENTOpt_Click(2);
        // Nor is an old course listed as if it were this one.
        EXPECT_TRUE(forms[2].shows.empty());
    });
}

// A committee's event whose pre-start list names its marks by number (the
// table's designations go on with names): in the full and standard roles the
// course rebuild and the run-sheet rebuild find them, say nothing, open the
// run sheet with the block of the mark before the start, and write back a
// pre-start length the next build reads.
class CommitteeEvent : public test::MainFormTest {};

TEST_F(CommitteeEvent, RebuildsFindThePreStartMarksInTheFullAndStandardRoles) {
    auto rec = [](const std::string& desig, const std::string& desc, const std::string& lat, const std::string& lon) {
        auto pad = [](std::string t, size_t w) { return t + std::string(w - t.size(), ' '); };
        auto rj = [](const std::string& t) { return std::string(7 - t.size(), ' ') + t; };
        return pad(desig, 20) + "," + pad(" " + desc, 35) + "," + rj(lat) + "," + rj(lon) + "," + rj(lat) + "," +
               rj(lon) + ",  ,   0   0   0\r\n";
    };
    for (int role : {-1, 0}) {
        SCOPED_TRACE(role);
        TearDown();
        SetUp();
        test::ReplaceInFile(Path("VELNOS.TBL"), "' The next record was typed in by hand",
                            rec("0185 Seaview Bn", "Seaview beacon", "11.905", "9.303") +
                                rec("0141 Ldg Front/C", "Front leading light", "12.612", "9.100") +
                                rec("0142 Ldg Rear/C", "Rear leading light", "12.612", "9.500") +
                                "' The next record was typed in by hand");
        test::ReplaceInFile(Path("DATA/RC-A-0.DAT"), "Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,",
                            "N N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,0185 0141-0142,,,,,2`0.4`225");
        Start();
        Role(role);
        std::filesystem::remove(FILENAMES(7));
        ui.Reset();
        main->mnuEVENTOpt_Click(2);  // ACTIVE EVENT > Re-Build Course
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
        auto field11 = [] { return rt::SplitTrim(Lines(Slurp(FILENAMES(5)))[0], ',').at(10); };
        auto block = [] {
            const auto sheet = Lines(Slurp(FILENAMES(7)));
            std::vector<std::string> rows;
            for (size_t k = 3; k < sheet.size() && sheet[k].find("*START OF EVENT") == std::string::npos; ++k)
                rows.push_back(sheet[k]);
            return rows;
        };
        const std::vector<std::string> want = {
            "  ,             ,       ,.START OF PRE-START                                    ,",
            "-1,             , 0.572,*Abeam Seaview beacon/304M{237s}                       ,213.5"};
        EXPECT_EQ(block(), want);
        EXPECT_EQ(field11(), "-1`0.572`225");

        ui.answers = {rt::vbYes};
        main->mnuRunShOpt_Click(0);  // RUN SHEET > Re-Build
        ASSERT_EQ(ui.Texts().size(), 1u) << ui.Texts().back();
        EXPECT_EQ(ui.Texts()[0].rfind("NOTE:-", 0), 0u);
        EXPECT_EQ(block(), want);
        EXPECT_EQ(field11(), "-1`0.572`225");
    }
}

// A run-sheet rebuild with no course file, or one without turning points,
// says so once and keeps the run sheet; the course in memory is not used.
TEST_F(FailedCourse, RunSheetRebuildNeedsACourseFile) {
    struct Case {
        const char* name;
        int role;
        const char* course;  // nullptr: no course file
    };
    const std::vector<Case> cases = {{"standard, no course file", 0, nullptr},
                                     {"standard, course of its header only", 0, "T\r\n,,,, 1\r\n10.00,10:00\r\n"},
                                     {"committee, no course file", 1, nullptr},
                                     {"competitor, no course file", 2, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain(c.role);
        ASSERT_GT(CRSPTS, 0);
        if (c.course)
            Spit(FILENAMES(6), c.course);
        else
            std::filesystem::remove(FILENAMES(6));
        Spit(FILENAMES(7), kSentinel);
        ui.Reset();
        main->BUILDCR(0);
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text.rfind("ERROR - ", 0), 0u) << ui.shown[0].text;
        EXPECT_EQ(Slurp(FILENAMES(7)), kSentinel);
        if (!c.course) {
            EXPECT_NE(ui.shown[0].text.find(FILENAMES(6)), std::string::npos) << ui.shown[0].text;
        }
    }
}

// The ACTIVE EVENT menu opens the event's special settings (options job 4);
// what the dialog saved goes into the instructions, where the builds read it.
TEST_F(FailedCourse, ActiveEventMenuOpensTheEventSettings) {
    forms[7].Watch("DBX7MODE", DBX7MODE);
    Start();
    const std::string before = Slurp(FILENAMES(5));
    // Closed without a change: nothing written.
    main->mnuEVENTOpt_Click(6);
    ASSERT_EQ(forms[7].shows.size(), 1u);
    EXPECT_EQ(forms[7].At(0, "DBX7MODE"), "4");
    EXPECT_EQ(MENUCAPT, "Special Settings relating to the Active Event");
    EXPECT_EQ(Slurp(FILENAMES(5)), before);

    forms[7].script = [] {
        FMTSET(2, 2) = 4;
        PLOTOPTS(1, 0) = -1;
        EVSPECS(1, 0) = "7";
        EVSPECS(3, 0) = "9";
        EDSAVED = -1;
    };
    EDSAVED = 0;
    main->mnuEVENTOpt_Click(6);
    EXPECT_EQ(EDSAVED, 0);
    const std::vector<std::string> lines = Lines(Slurp(FILENAMES(5)));
    EXPECT_EQ(lines[0], "Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0, 0 3 4  Y N,,, 7, ,9,");
    const std::vector<std::string> old = Lines(before);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              std::vector<std::string>(old.begin() + 1, old.end()));
    // Read back as the next build reads them.
    EVSPECS(1, 0).clear();
    FMTSET(2, 2) = 3;
    GETINSTRPAR(-1, 0);
    EXPECT_EQ(EVSPECS(1, 0), "7");
    EXPECT_EQ(FMTSET(2, 2), 4);
}

}  // namespace
}  // namespace velnor
