// What a command makes after a road of edits in one session must be what it
// makes after the program is closed and started again on the same files. Each
// pair of the table runs the road in a fresh folder, keeps a copy of the
// folder, runs the command, then puts the copy back, starts afresh and runs
// the command again: the files it wrote, the boxes it showed and what it drew
// or loaded must be the same.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "../mainwindow_ui/mainformtest.h"
#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "editor/EditorForm.h"
#include "keyboard.h"
#include "mainwindow/MainForm.h"
#include "options/csvexchange.h"
#include "options/gpxfile.h"
#include "plots/PlotForm.h"
#include "plots/plotcompose.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rowedit.h"
#include "rt/canvas.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "runsheet/gpsrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/options.h"
#include "state/plots.h"
#include "state/startstate.h"
#include "state/timer.h"
#include "testsupport.h"
#include "timer/legloader.h"

namespace velnor {
namespace {

namespace fs = std::filesystem;
using test::Slurp;

// Every file under a folder by its relative path.
std::map<std::string, std::string> Files(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = Slurp(e.path().string());
    return out;
}

// The first lines where two runs part, for the failure message.
std::string FirstDifferences(const std::string& a, const std::string& b) {
    std::vector<std::string> la, lb;
    for (auto [text, lines] : {std::pair{&a, &la}, std::pair{&b, &lb}}) {
        size_t p = 0;
        while (p <= text->size()) {
            const size_t e = text->find('\n', p);
            lines->push_back(text->substr(p, e == std::string::npos ? std::string::npos : e - p));
            if (e == std::string::npos) break;
            p = e + 1;
        }
    }
    std::string out = "first differences (session | restart):\n";
    int shown = 0;
    for (size_t i = 0; i < std::max(la.size(), lb.size()) && shown < 12; ++i) {
        const std::string x = i < la.size() ? la[i] : "<none>", y = i < lb.size() ? lb[i] : "<none>";
        if (x == y) continue;
        // The file a line belongs to.
        std::string file;
        for (size_t k = i + 1; k-- > 0;)
            if (k < la.size() && la[k].rfind("file ", 0) == 0) {
                file = la[k];
                break;
            }
        out += "line " + std::to_string(i + 1) + " (" + file + "):\n  " + x + "\n  " + y + "\n";
        ++shown;
    }
    return out;
}

class Differential : public test::MainFormTest {
public:
    // The roads and commands of the table drive the session through these.
    using MainFormTest::forms;
    using MainFormTest::main;
    using MainFormTest::CtrlC;
    using MainFormTest::Start;
    using ProgramFolderTest::CopyFixture;
    using ProgramFolderTest::Path;
    using ProgramFolderTest::ui;

protected:
    void SetUp() override {
        MainFormTest::SetUp();
        snapshot = progdir.substr(0, progdir.size() - 1) + ".copy";
        Install();
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        if (editor.Loaded()) editor.Unload();
        MainFormTest::TearDown();
        fs::remove_all(snapshot);
    }
    // The real editor and plot window in the form table, each opening of the
    // editor running the next step the road queued.
public:
    void Install() {
        FORMTBL(3) = &editor;
        FORMTBL(5) = &plot;
        forms[2].StandInForTextWindow();
        rt::qt::SetModalHook([this](rt::qt::FormBase& f) {
            if (&f == &plot) {
                Record();
                return;
            }
            if (&f == &editor && !steps.empty()) {
                auto step = steps.front();
                steps.erase(steps.begin());
                step();
            }
        });
    }
    // The plot as the window drew it, drawn again on a recording canvas.
    void Record() {
        rt::Canvas& shown = rt::canvas();
        rt::RecordingCanvas rec;
        rec.SetScreen(12000, 9000);
        rt::SetCanvas(&rec);
        DRAWPLOT(0);
        rt::SetCanvas(&shown);
        drawn += "plot kind " + std::to_string(PLOTKIND) + " modes " + std::to_string(PLOTMODE(0)) +
                 std::to_string(PLOTMODE(1)) + std::to_string(PLOTMODE(2)) + "\n";
        for (const auto& o : rec.ops)
            drawn += o.kind + " " + rt::Format(o.x1, 0) + " " + rt::Format(o.y1, 0) + " " + rt::Format(o.x2, 0) + " " +
                     rt::Format(o.y2, 0) + " c" + std::to_string(o.color) + " s" + std::to_string(o.style) + " w" +
                     std::to_string(o.width) + " " + o.text + "\n";
    }
    // The program closed and started again on its folder.
    void Restart() { MainFormTest::Restart([this] { Install(); }); }
    // The role the next start begins in.
    void StartIn(int role) {
        ROLEIDX = role;
        SAVEPTH();
        Start();
    }
    // The instructions editor opened, `edit` typed, saved at the close; the
    // answers after the save prompt go to the questions that follow.
    void EditInstructions(std::function<void()> edit, std::vector<int> answers) {
        steps = {std::move(edit), [] {}};
        ui.answers.assign({rt::vbYes});
        ui.answers.insert(ui.answers.end(), answers.begin(), answers.end());
        main->Command1_Click(5);
        steps.clear();
    }
    // Types a notation into body row i of the instructions editor.
    void TypeNotation(int i, const std::string& text) {
        rt::qt::MaskedEdit* row = editor.sitxEdit1(i);
        const size_t bar = row->Text().find('|');
        ASSERT_NE(bar, std::string::npos);
        test::Key(row, Qt::Key_Home);
        for (size_t k = 0; k <= bar; ++k) test::Key(row, Qt::Key_Right);
        test::TypeKeys(row, text);
    }
    // The body row of the instructions editor that holds a text.
    rt::qt::MaskedEdit* RowWith(const std::string& text) {
        for (int i = 1; editor.sitxEdit1.Has(i); ++i)
            if (editor.sitxEdit1(i)->Text().find(text) != std::string::npos) return editor.sitxEdit1(i);
        ADD_FAILURE() << "no row holds " << text;
        return editor.sitxEdit1(1);
    }
    // The fixture's pre-start event, starting at its event start, made active.
    void LayPreStartEvent() {
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
        test::ReplaceInFile(Path("DATA/240915.DAT"), "  1,11.6000-08.3000,,START OF PRE-START,\r\n  2,11.9000-08.7000,,,\r\n", "");
        test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
    }
    // The master files backed up (BACK UP > Master Files), every question answered Yes.
    void BackUpMasters() {
        ui.answers.assign(8, rt::vbYes);
        main->mnuFileBUP_Click(2);
    }
    // The master files restored (RESTORE > Master Files) from the backup folder
    // proposed. The copies are made older first: a restore replaces a working
    // file only where the two stamps lie two minutes apart or more.
    void RestoreMasters() {
        for (int n = 1; n <= 4; ++n) {
            const std::string copy = Path("VeDataBU/VELNO" + std::to_string(n) + ".DAT");
            fs::last_write_time(copy, fs::last_write_time(copy) - std::chrono::hours(1));
        }
        ui.answers.assign(8, rt::vbYes);
        main->mnuFileRES_Click(2);
    }
    // The program closed, its folder put back as the copy kept it, and started again.
    void RestartOnTheCopy() {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fs::remove_all(progdir);
        fs::copy(snapshot, progdir, fs::copy_options::recursive);
        Restart();
    }
    // Event selection as the editor's event list leaves it.
    void Select(const std::string& from, const std::string& to) {
        FORMTBL(3) = &forms[3];
        forms[3].script = [=, this] {
            test::ReplaceInFile(Path("VELNO3.DAT"), from + "\r\n", to + "\r\n");
            EDSAVED = -1;
            FORMLOAD = -1;
        };
        main->Command1_Click(4);
        forms[3].script = nullptr;
        FORMTBL(3) = &editor;
    }

    // What one run of a command gives: its files, boxes and drawing or tables.
    std::string Run(const std::function<std::string(Differential&)>& command) {
        const auto before = Files(progdir);
        ui.Reset();
        drawn.clear();
        std::string out = command(*this);
        out += drawn;
        for (const auto& m : ui.shown) out += "box " + std::to_string(m.style) + " " + m.text + "\n";
        for (const auto& [name, bytes] : Files(progdir)) {
            // The work files are scratch that the next command writes over.
            if (name.find("$$$") != std::string::npos) continue;
            const auto was = before.find(name);
            if (was == before.end() || was->second != bytes) out += "file " + name + "\n" + bytes + "\n";
        }
        return out;
    }

    Form3 editor;
    Form5 plot;
    std::vector<std::function<void()>> steps;
    std::string drawn;
    std::string snapshot;
};

struct Road {
    const char* name;
    // Why the row cannot pass yet ("" when it must).
    const char* pending;
    std::function<void(Differential&)> edit;
};

struct Command {
    const char* name;
    std::function<std::string(Differential&)> run;
};

const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = {
        {"DecimalsChanged", "",
         [](Differential& t) {
             t.Start();
             // The event's special settings: both decimal places one more.
             t.forms[7].script = [] {
                 FMTSET(1, 2) = FMTSET(1, 2) + 1;
                 FMTSET(2, 2) = FMTSET(2, 2) + 1;
                 EDSAVED = -1;
             };
             t.main->mnuEVENTOpt_Click(6);
             t.forms[7].script = nullptr;
             t.ui.answers = {rt::vbYes};
             t.main->mnuRunShOpt_Click(0);
         }},
        {"Restore", "",
         [](Differential& t) {
             t.Start();
             t.ui.answers.assign(8, rt::vbYes);
             t.main->mnuFileBUP_Click(1);
             t.EditInstructions([&t] { test::ReplaceInRow(t.RowWith("045T1.250"), "045T1.250", "045T1.700"); },
                                {rt::vbNo});
             t.ui.answers.assign(8, rt::vbYes);
             t.main->mnuFileRES_Click(1);
             t.ui.answers = {rt::vbYes};
             t.main->mnuRunShOpt_Click(0);
         }},
        {"CtrlCRoundTheRoles", "",
         [](Differential& t) {
             // An event whose instructions ask for no check points.
             t.CopyFixture("events/240915.DAT", "DATA/240915.DAT");
             test::ReplaceInFile(t.Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
             // Once round from the full role, whose run sheet the start builds;
             // on the way the committee builds its check-point run sheet.
             t.StartIn(-1);
             t.CtrlC();
             t.CtrlC();
             t.ui.answers = {rt::vbYes};
             t.main->mnuRunShOpt_Click(0);
             t.CtrlC();
             t.CtrlC();
         }},
        {"VesselChanged", "",
         [](Differential& t) {
             t.StartIn(1);
             t.steps = {[&t] { test::ReplaceInRow(t.editor.sitxEdit0(1), "10.00", "11.00"); }, [] {}};
             t.ui.answers = {rt::vbYes, rt::vbYes};
             t.main->Command1_Click(3);
         }},
        {"DistanceEditedAndSaved", "",
         [](Differential& t) {
             t.LayPreStartEvent();
             t.StartIn(2);
             t.EditInstructions(
                 [&t] {
                     // A competitor unlocks the references with Ctrl+I first.
                     test::Key(t.editor.Widget(), Qt::Key_I, Qt::ControlModifier);
                     test::ReplaceInRow(t.RowWith("090T0.900"), "090T0.900", "090T0.950");
                 },
                 {rt::vbYes});
         }},
        {"StageAdded", "",
         [](Differential& t) {
             t.Start();
             t.EditInstructions([&t] { t.TypeNotation(6, "START OF STAGE"); }, {rt::vbYes});
         }},
        {"FailedBuildThenMended", "",
         [](Differential& t) {
             t.Start();
             t.EditInstructions([&t] { test::ReplaceInRow(t.RowWith("#GS "), "#GS ", "#ZZ9"); }, {});
             t.EditInstructions([&t] { test::ReplaceInRow(t.RowWith("#ZZ9"), "#ZZ9", "#GS "); }, {rt::vbYes});
         }},
        {"AnotherEventAndBack", "",
         [](Differential& t) {
             t.CopyFixture("events/240915.DAT", "DATA/240915.DAT");
             t.Start();
             t.Select("-0/-A/RC", "15/09/24");
             t.Select("15/09/24", "-0/-A/RC");
         }},
        // The restored event selection makes the first event active again: its
        // tables (#CB is listed for RC-A-? events alone) must be merged for it.
        {"MasterRestoreAfterAnotherEvent", "",
         [](Differential& t) {
             t.CopyFixture("events/240915.DAT", "DATA/240915.DAT");
             t.Start();
             t.BackUpMasters();
             t.Select("-0/-A/RC", "15/09/24");
             t.RestoreMasters();
             EXPECT_EQ(EVTITLE.rfind("240915", 0), std::string::npos) << EVTITLE;
             // The run-sheet line names the restored event's run sheet.
             EXPECT_EQ(rt::qt::FromQ(t.main->LabelMsg(1)->text()),
                       "..pointing to the Standard R/Sht:- RC-A-0RA.dat (Ctrl+R flips)");
         }},
        // A season whose region has another variation and ratio comes back
        // from the backup: the pre-start data are worked out with them.
        {"EditedSeasonRestored", "",
         [](Differential& t) {
             t.Start();
             t.BackUpMasters();
             test::ReplaceInFile(t.Path("VeDataBU/VELNO1.DAT"), " 1,1852.0,11.30,.8890,", " 1,1852.0,12.30,.8790,");
             t.RestoreMasters();
             EXPECT_FLOAT_EQ(MAGDEV, 12.3f);
         }},
        // The committee's pre-start data are no competitor's: after Ctrl+C the
        // course and the competitor's run sheet are built as after a start in
        // that role (the CourseRebuild command).
        {"CommitteePreStartThenCompetitor", "",
         [](Differential& t) {
             test::ReplaceInFile(t.Path("DATA/RC-A-0.DAT"), "0 3 3 N N,,,,,,", "0 3 3 N N,,,,,,2`0.4`225");
             t.StartIn(1);
             t.CtrlC();
         }},
        // Ratio method 2 (header "2 4 3") and no course yet: the first start
        // builds the course, the next one reads it.
        {"RatioMethod2FirstStart", "",
         [](Differential& t) {
             t.CopyFixture("events/240915.DAT", "DATA/240915.DAT");
             test::ReplaceInFile(t.Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
             t.Start();
         }},
    };
    return roads;
}

// The table's commands; each returns what it left in memory for the next one.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"RunSheet",
         [](Differential& t) {
             t.ui.answers = {rt::vbYes};
             t.main->mnuRunShOpt_Click(0);
             return std::string();
         }},
        // ACTIVE EVENT > Re-Build Course from the Instructions: the course, and
        // the run sheet where the role has none yet or is the committee.
        {"CourseRebuild",
         [](Differential& t) {
             t.ui.answers.clear();
             t.main->mnuEVENTOpt_Click(2);
             return std::string();
         }},
        {"Printout", [](Differential& t) {
             t.main->Command1_Click(10);
             return std::string();
         }},
        {"OffsetSheet", [](Differential& t) {
             t.main->Command1_Click(11);
             return std::string();
         }},
        {"GpsRunSheet", [](Differential&) {
             GPSOPTS(1, ROLEIDX) = "0.1B~0.3~180 270~~*";
             BLDGPSRS(1);
             return "error " + std::to_string(ERRFLAG) + "\n";
         }},
        {"GpsRunSheetByTime", [](Differential&) {
             GPSOPTS(2, ROLEIDX) = "10B 6.5~0.3~180 270~~*";
             BLDGPSRS(2);
             return "error " + std::to_string(ERRFLAG) + "\n";
         }},
        {"GpxRoute", [](Differential& t) {
             PATHOPTS(6, 1) = "Route`P`R`10~3 2`0.25`90 210~000";
             DBXRESULT = t.Path("VeGPX/");
             BLDGPXFILE();
             return "error " + std::to_string(ERRFLAG) + "\n";
         }},
        {"CsvExport", [](Differential&) {
             DBXRESULT = CSVDIR + "course.csv";
             int failed = 0;
             CSVIMEX(5, 1, failed);
             return "failed " + std::to_string(failed) + "\n";
         }},
        {"TimerLegs", [](Differential& t) {
             t.main->Command1_Click(10);
             int count = 0;
             std::string queue, unit;
             GETTMRRSHT(0, 0, -1, 0, count, queue, unit);
             std::string out = "legs " + std::to_string(count) + " " + queue + " " + unit + "\n";
             for (int i = TMRRECS.LBound(); i <= TMRRECS.UBound(); ++i) out += "rec " + TMRRECS(i) + "\n";
             for (int i = 0; i <= count; ++i) out += "leg " + TMRLEGS(i) + "\n";
             return out;
         }},
        {"PlotLayers", [](Differential& t) {
             PLOTHIRES = -1;
             // The role's own plot button, then the run-sheet plot of the instructions editor.
             t.main->Command1_Click(8);
             t.steps = {[&t] {
                 if (t.editor.mnuDAT.Item(7)->isVisible()) t.editor.mnuDAT.Item(7)->trigger();
             }};
             t.main->Command1_Click(5);
             return std::string();
         }},
    };
    return commands;
}


// The committee's check-point processing ends with its role. Ctrl+C round to
// the full role on an event whose instructions ask for none: the run-sheet
// plot of the instructions editor opens and draws as after a start in the
// full role (it opened in the committee's check-point placing mode).
TEST_F(Differential, CtrlCOutOfTheCommitteeLeavesNoCheckPointsBehind) {
    CopyFixture("events/240915.DAT", "DATA/240915.DAT");
    test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
    Start();
    for (int i = 0; i < 3; ++i) CtrlC();
    ASSERT_EQ(ROLEFULL, -1);
    auto plotted = [this] {
        PLOTHIRES = -1;
        drawn.clear();
        steps = {[this] {
            ASSERT_TRUE(editor.mnuDAT.Item(7)->isVisible());
            editor.mnuDAT.Item(7)->trigger();
        }};
        main->Command1_Click(5);
        return drawn;
    };
    const std::string session = plotted();
    ASSERT_NE(session.find("plot kind -1 modes 000"), std::string::npos) << session.substr(0, 40);
    Restart();
    ASSERT_EQ(ROLEFULL, -1);
    const std::string restart = plotted();
    EXPECT_TRUE(session == restart) << FirstDifferences(session, restart);
}

// A vessel's speed saved in the vessel editor offers the run-sheet rebuild in
// the standard and the committee role; Yes builds the run sheet, and the
// printout, at the new speed.
TEST_F(Differential, SavedVesselSpeedOffersTheRebuildToTheCommitteeToo) {
    for (const int role : {0, 1}) {
        SCOPED_TRACE("role " + std::to_string(role));
        TearDown();
        SetUp();
        StartIn(role);
        ASSERT_EQ(test::Lines(Slurp(FILENAMES(7)))[2].substr(0, 6), "10.00,");
        steps = {[this] { test::ReplaceInRow(editor.sitxEdit0(1), "10.00", "11.00"); }, [] {}};
        ui.answers.assign({rt::vbYes, rt::vbYes});
        main->Command1_Click(3);
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[1].text.rfind("Vessel details have changed.", 0), 0u) << ui.shown[1].text;
        EXPECT_EQ(test::Lines(Slurp(FILENAMES(7)))[2].substr(0, 6), "11.00,");
        main->Command1_Click(10);
        EXPECT_NE(Slurp(FILENAMES(10)).find("11.00"), std::string::npos);
        EXPECT_EQ(Slurp(FILENAMES(10)).find("10.00 K"), std::string::npos);
    }
}

class Pair : public Differential, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {};

TEST_P(Pair, CommandAfterTheRoadMakesWhatItMakesAfterARestart) {
    const Road& road = Roads()[std::get<0>(GetParam())];
    const Command& command = Commands()[std::get<1>(GetParam())];
    if (*road.pending) GTEST_SKIP() << road.pending;
    road.edit(*this);
    ASSERT_FALSE(HasFailure());
    steps.clear();
    fs::copy(progdir, snapshot, fs::copy_options::recursive);
    const std::string session = Run(command.run);

    RestartOnTheCopy();
    const std::string restart = Run(command.run);
    EXPECT_TRUE(session == restart) << FirstDifferences(session, restart);
}

INSTANTIATE_TEST_SUITE_P(Roads, Pair,
                         ::testing::Combine(::testing::Range<size_t>(0, Roads().size()),
                                            ::testing::Range<size_t>(0, Commands().size())),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
                             return std::string(Roads()[std::get<0>(info.param)].name) + "_" +
                                    Commands()[std::get<1>(info.param)].name;
                         });

// The globals a start sets, after each road, are those of a fresh start on a
// copy of the folder as the road left it: a road that keeps what an earlier
// step set, where a start reads afresh, shows here before any command does.
class StateAfter : public Differential, public ::testing::WithParamInterface<size_t> {};

TEST_P(StateAfter, RoadLeavesTheGlobalsOfAFreshStart) {
    const Road& road = Roads()[GetParam()];
    if (*road.pending) GTEST_SKIP() << road.pending;
    road.edit(*this);
    ASSERT_FALSE(HasFailure());
    steps.clear();
    fs::copy(progdir, snapshot, fs::copy_options::recursive);
    const std::vector<StartValue> session = STARTSTATE();

    RestartOnTheCopy();
    const std::vector<StartValue> restart = STARTSTATE();
    ASSERT_EQ(session.size(), restart.size());
    for (size_t i = 0; i < session.size(); ++i) {
        const std::string &a = session[i].second, &b = restart[i].second;
        if (a == b) continue;
        // Where the two part, with a little before it.
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        const size_t from = at > 40 ? at - 40 : 0;
        ADD_FAILURE() << session[i].first << " (session | restart) from character " << at << ":\n  "
                      << a.substr(from, 160) << "\n  " << b.substr(from, 160);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, StateAfter, ::testing::Range<size_t>(0, Roads().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return Roads()[info.param].name; });

}  // namespace
}  // namespace velnor
