// One session goes on: the role changes with Ctrl+C and one command builds
// what the next one reads. What each command makes in the session must be
// what it makes after a restart of the program in the same folder.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/timedate.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "editor/EditorForm.h"
#include "keyboard.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TextForm.h"
#include "options/gpxfile.h"
#include "plots/PlotForm.h"
#include "plots/plotpicture.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/datetime.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "runsheet/gpsrunsheet.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/options.h"
#include "state/plots.h"
#include "state/timer.h"
#include "testsupport.h"
#include "timer/TimerForm.h"
#include "timer/timerwindow.h"

namespace velnor {
namespace {

using test::Slurp;

class SessionRoad : public test::MainFormTest {
protected:
    // The main window's button of that caption.
    QPushButton* Button(const QString& caption) {
        for (int i : main->Command1.Indices())
            if (main->Command1(i)->text() == caption) return main->Command1(i);
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }
    // The event 15/09/24 (pre-start data, two stages) active, its course not built yet.
    void LayPreStartEvent() {
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
        test::ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", "15/09/24\r\n");
    }
};

// Everything the pre-start table feeds, in the order a user might ask for it:
// the plot's approach marks, the options dialog's stage count, the GPX route
// with its pre-start points, then options job 3 (operation 1) and what it
// writes back into the instructions.
std::string PreStartProducts(const std::string& progdir) {
    std::string out = "stages " + std::to_string(PSCOUNT(0)) + "\n";
    for (int k = -3; k <= 7; ++k) out += "row0 " + std::to_string(k) + " " + PSROWS(k, 0) + "\n";
    for (int k = 1; k <= 7; ++k) out += "row2 " + std::to_string(k) + " " + PSROWS(k, 2) + "\n";
    PSPOINTS.Erase();
    PRSTPARM(0) = " 1 0";
    PRSTART();
    for (int k = 1; k <= 7; ++k) out += "marks " + std::to_string(k) + " " + PSPOINTS(k, 0) + "\n";

    PATHOPTS(6, 1) = "Spring`P`R`10~3 2`0.25`90 210~000";
    DBXRESULT = progdir + "out/";
    if (!rt::DirExists(DBXRESULT)) rt::MkDir(DBXRESULT);
    BLDGPXFILE();
    out += "gpx error " + std::to_string(ERRFLAG) + "\n" + Slurp(progdir + "out/Spring.gpx");

    GPSOPTS(1, ROLEIDX) = "0.1B~0.3~180 270~~*";
    BLDGPSRS(1);
    out += "gps error " + std::to_string(ERRFLAG) + "\n" + Slurp(FILENAMES(7)) + Slurp(FILENAMES(5));
    return out;
}

TEST_F(SessionRoad, PreStartTableFollowsTheCourseTheFirstActivationBuilds) {
    LayPreStartEvent();
    Start();
    ASSERT_EQ(EVCODE, "240915");
    ASSERT_TRUE(rt::Exist(FILENAMES(6)));
    const std::string session = PreStartProducts(progdir);
    // Stage 1 of the GPS run sheet has its approach rows, not an empty block.
    EXPECT_NE(session.find("1`.3 .3 `180 270"), std::string::npos) << session;

    TearDown();
    SetUp();
    LayPreStartEvent();
    Start();
    Restart();
    ASSERT_EQ(EVCODE, "240915");
    EXPECT_EQ(session, PreStartProducts(progdir));
}

// The course rebuild of the ACTIVE EVENT menu after the instructions gained a
// stage: the table follows the new stages at once, as a restart reads them.
TEST_F(SessionRoad, PreStartTableFollowsTheCourseRebuildCommand) {
    auto rebuilt = [this] {
        LayPreStartEvent();
        Start();
        // A third stage: its start line is the course's line 7.
        test::ReplaceInFile(FILENAMES(5), "  7,200M1.100,,,", "  7,200M1.100,,START OF STAGE/5,");
        ui.Reset();
        main->mnuEVENTOpt_Click(2);
        ASSERT_EQ(CRSFAILED, 0) << ui.Last().text;
    };
    rebuilt();
    EXPECT_EQ(PSCOUNT(0), 3);
    const std::string session = PreStartProducts(progdir);

    TearDown();
    SetUp();
    rebuilt();
    Restart();
    EXPECT_EQ(session, PreStartProducts(progdir));
}

// A region without a minimum abeam gap takes the active vessel's: Ctrl+C
// round the roles changes the vessel (10 knots, 12.5 knots in the full role),
// and every build in a role equals the build after a restart in it.
TEST_F(SessionRoad, CtrlCWorksOutWhatFollowsFromTheVessel) {
    test::ReplaceInFile(Path("VELNO1.DAT"), "0.250,0.080,0.040", "0.250,0.000,0.040");
    // Vessel 2 has a deviation card and timer row 2; vessel 1 neither.
    test::ReplaceInFile(Path("VELNO2.DAT"), "\r\n0.500,5.000,0.500\r\n", "\r\n0.500,0.000,0.500\r\n");
    Start();
    ASSERT_EQ(ROLEIDX, 0);
    struct Seen {
        int role;
        int32_t gap;
        int devset, timerOk;
        std::string sheet;
    };
    auto seen = [this] {
        ui.Reset();
        main->BUILDCR(0);
        EXPECT_EQ(ERRFLAG, 0) << ui.Last().text;
        return Seen{ROLEIDX, ABMMINGAP, DEVSET, TMROFFOK, Slurp(FILENAMES(7))};
    };
    std::vector<Seen> session;
    for (int i = 0; i < 4; ++i) {
        CtrlC();
        session.push_back(seen());
    }
    ASSERT_EQ(session[2].role, -1);
    EXPECT_NE(session[2].gap, session[3].gap);
    for (const Seen& s : session) {
        SCOPED_TRACE(s.role);
        ROLEIDX = s.role;
        SAVEPTH();
        Restart();
        ASSERT_EQ(ROLEIDX, s.role);
        const Seen again = seen();
        EXPECT_EQ(s.gap, again.gap);
        EXPECT_EQ(s.devset, again.devset);
        EXPECT_EQ(s.timerOk, again.timerOk);
        EXPECT_EQ(s.sheet, again.sheet);
    }
}

// The timer's test runs, at the run sheet's own speeds and at 30, 60 and 90
// knots, on the run sheet of every role of an event without pre-start data
// and of one whose run sheets open with an untimed pre-start block: the false
// time starts the test lapse before the first run-sheet time and counts down
// to it, second by second on the fixed clock. The third event runs its
// own course legs before the event start: the printout of every role's
// run sheet times it from the start, none of its rows before midnight.
TEST_F(SessionRoad, TestRunsStartJustBeforeTheFirstRunSheetTime) {
    int untimedFirstLines = 0;
    enum Event { Plain, PreStartData, OwnPreStartLegs };
    for (const Event event : {Plain, PreStartData, OwnPreStartLegs}) {
        TearDown();
        SetUp();
        if (event != Plain) LayPreStartEvent();
        if (event == PreStartData) {
            // The course starts at its event start; the run sheets put the
            // pre-start data's block ahead of it.
            test::ReplaceInFile(Path("DATA/240915.DAT"),
                                "  1,11.6000-08.3000,,START OF PRE-START,\r\n  2,11.9000-08.7000,,,\r\n", "");
        }
        Start();
        for (const int role : {-1, 0, 1, 2}) {
            Role(role);
            ui.Reset();
            main->BUILDCR(0);
            ASSERT_EQ(ERRFLAG, 0) << ui.Last().text;
            forms[2].StandInForTextWindow();
            main->mnuRunShOpt_Click(3);
            ASSERT_EQ(ERRFLAG, 0) << ui.Last().text;
            ASSERT_TRUE(ui.shown.empty()) << EVCODE << " role " << role << ": " << ui.Last().text;
            ASSERT_TRUE(rt::Exist(FILENAMES(10)));
            for (const int speed : {0, 1, 2, 3}) {
                SCOPED_TRACE(EVCODE + " role " + std::to_string(role) + " speed " + std::to_string(speed * 30));
                FIELDS(0) = "Test Run";
                TMROPTS(0, 0) = -1;
                TMROPTS(0, 5) = speed;
                clock->Set(rt::DateTime{2024, 6, 15, 7, 0, 0, 0});
                ui.Reset();
                Form6 w;
                w.Form_Load();
                ASSERT_TRUE(w.Running()) << ui.Last().text;
                if (FNTM2SEC(TMRTEXT(-1)) < 1) ++untimedFirstLines;
                const int32_t first = w.FNOTMR(1);
                const int lapse = TMROPTS(0, 4);
                ASSERT_GT(first, 6 * 3600);
                ASSERT_GE(lapse, 3);
                for (int s = 1; s <= lapse; ++s) {
                    const int now = 7 * 3600 + s;
                    clock->Set(rt::DateTime{2024, 6, 15, now / 3600, now / 60 % 60, now % 60, 0});
                    w.Timer1_Timer();
                    if (s == lapse) break;
                    ASSERT_EQ(TMROPTS(0, -1), first - lapse + s);
                    EXPECT_EQ(w.ControlText("Label1", 2), ":0" + std::to_string(lapse - s));
                    EXPECT_NE(w.ControlText("Label3", 2).find("@ " + rt::Num2Time(first)), std::string::npos)
                        << w.ControlText("Label3", 2);
                }
                // The first time is reached: it is the previous one now.
                EXPECT_EQ(w.st.PREVTIME, rt::Num2Time(first));
                int cancel = 0;
                w.Form_QueryUnload(cancel);
            }
        }
    }
    EXPECT_GT(untimedFirstLines, 0);
}

// The committee's printout stays the timer's while a plot looks at it. With
// check points on, the plot opened from the printout's window, and the one
// the timer opens with Tab, work the check points out again: their crew
// report went over the printout, so the test run that followed showed an
// empty timer, PRINT printed the report, and the plot's timer overlay
// emptied the running timer's legs.
TEST_F(SessionRoad, ThePrintoutStaysTheTimersWhileThePlotLooksAtIt) {
    Start();
    for (int i = 0; i < 4 && !ROLECOMM; ++i) CtrlC();
    ASSERT_EQ(ROLECOMM, -1);
    ASSERT_NE(CPFLAG, 0);
    Form2 text;
    Form5 plot;
    TimerForm timer;
    FORMTBL(2) = &text;
    FORMTBL(5) = &plot;
    FORMTBL(6) = &timer;
    std::string printout, coded;
    int plots = 0, timers = 0;
    rt::qt::SetModalHook([&](rt::qt::FormBase& f) {
        if (&f == &plot) {
            ++plots;
            return;
        }
        if (&f == &timer) {
            ++timers;
            const int times = timer.engine.st.NTIMES;
            EXPECT_GT(times, 10);
            QLabel* next = timer.Label("Label3", 2);
            ASSERT_NE(next, nullptr);
            EXPECT_NE(rt::qt::FromQ(next->text()).find("START_EVENT"), std::string::npos)
                << rt::qt::FromQ(next->text());
            // Two minutes into the run, Tab shows where the boat is.
            const int into = TMROPTS(0, 4) + 120;
            clock->Set(rt::DateTime{2024, 6, 15, 9, into / 60, into % 60, 0});
            timer.Timer1_Timer();
            EXPECT_EQ(rt::qt::FromQ(timer.Label("Label1", 0)->text()), "10:32:00");
            test::Key(timer.Window(), Qt::Key_Tab);
            EXPECT_EQ(plots, 2);
            EXPECT_EQ(timer.engine.st.NTIMES, times);
            EXPECT_FALSE(FNBLANK(TMRLEGS(times)));
            test::Key(timer.Window(), Qt::Key_Escape);
            return;
        }
        ASSERT_EQ(&f, &text);
        printout = Slurp(FILENAMES(10));
        coded = Slurp(FILENAMES(11));
        ASSERT_NE(printout.find("\r\n>NM\r\n"), std::string::npos);
        text.mnuPlot->trigger();
        EXPECT_EQ(plots, 1);
        EXPECT_EQ(Slurp(FILENAMES(10)), printout);
        EXPECT_EQ(Slurp(FILENAMES(11)), coded);
        // The test run at the vessel's own speed, where Tab plots.
        text.mnuTTest.Item(0)->trigger();
        EXPECT_EQ(timers, 1);
    });
    QTest::mouseClick(Button("PrRSh/Tmr"), Qt::LeftButton);
    rt::qt::SetModalHook(nullptr);
    EXPECT_EQ(timers, 1);
    for (const auto& m : ui.shown) EXPECT_EQ(m.text.find("ERROR"), std::string::npos) << m.text;
    // Once the window is closed, a check-point build writes its report again.
    BUILDFRSH(0, CPFLAG);
    EXPECT_NE(Slurp(FILENAMES(10)).find("CHECK POINT Crew GPS Locations"), std::string::npos);
    for (int i : {2, 5, 6}) FORMTBL(i) = nullptr;
}

// An event whose instructions run pre-start legs before the line that starts
// it (line 1 "START OF PRE-START", line 3 "START OF EVENT"), edited in the
// committee role: saved unchanged, and saved after T/Pnt 2 was moved on the
// plot (Enter on it, Enter where it goes). The saves made line 1 a second
// start of the event, and the run sheets timed the pre-start legs as legs of
// the event; line 1 keeps its notation now, as the course plotted meanwhile does.
TEST_F(SessionRoad, PreStartLegsBeforeTheStartStayPreStartLegsThroughTheSaves) {
    LayPreStartEvent();
    Start();
    for (int i = 0; i < 4 && !ROLECOMM; ++i) CtrlC();
    ASSERT_EQ(ROLECOMM, -1);
    PLOTHIRES = -1;
    Form3 editor;
    Form5 plot;
    FORMTBL(3) = &editor;
    FORMTBL(5) = &plot;
    auto notations = [](const std::string& file) {
        std::vector<std::string> n;
        const std::vector<std::string> lines = test::Lines(Slurp(file));
        for (size_t k = 3; k < lines.size(); ++k) {
            INLINE = lines[k];
            DATAIN(-1, 0, "");
            n.push_back(rt::Trim(FIELDS(4)));
        }
        return n;
    };
    std::string scratch;
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "moved on the plot" : "saved unchanged");
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
        rt::qt::SetModalHook([&](rt::qt::FormBase& f) {
            if (&f == &plot) {
                auto at = [&](double lat, double lon) {
                    plot.Pict1_MouseMove(0, 0, FNTOSCR(lon * 100000, 1), FNTOSCR(lat * 100000, 2));
                    test::Key(plot.Widget(), Qt::Key_Return);
                };
                at(11.9, 8.7);
                at(11.87, 8.76);
                scratch = Slurp(FILENAMES(30));
                return;
            }
            if (&f != &editor || EDMODE != 4) return;
            if (move) editor.mnuDAT.Item(6)->trigger();
            editor.mnuFile.Item(1)->trigger();
        });
        ui.Reset();
        QTest::mouseClick(Button("Instr'ns"), Qt::LeftButton);
        for (const auto& m : ui.shown) EXPECT_EQ(m.text.find("ERROR"), std::string::npos) << m.text;
        const std::vector<std::string> saved = notations(Path("DATA/240915.DAT"));
        ASSERT_GE(saved.size(), 6u);
        EXPECT_EQ(saved[0], "START OF PRE-START");
        EXPECT_EQ(saved[2], "START OF EVENT");
        EXPECT_EQ(saved[5], "START OF STAGE/5");
        const std::string ins = Slurp(Path("DATA/240915.DAT"));
        EXPECT_EQ(ins.find("11.8700-08.7600") != std::string::npos, move) << ins;
        if (move) {
            const std::vector<std::string> lines = test::Lines(scratch);
            ASSERT_GE(lines.size(), 6u);
            EXPECT_EQ(lines[3], ",11.6000-08.3000,,START OF PRE-START,");
            EXPECT_EQ(lines[5], ",#FW,,START OF EVENT,");
        }
        // The course and the run sheet built from the save start once, at line 3.
        const std::vector<std::string> course = notations(FILENAMES(6));
        ASSERT_GE(course.size(), 3u);
        EXPECT_EQ(course[0].find("START OF EVENT"), std::string::npos) << course[0];
        EXPECT_NE(course[2].find("START OF EVENT"), std::string::npos) << course[2];
        ui.Reset();
        ui.answers = {rt::vbYes};
        main->mnuRunShOpt_Click(0);
        rt::qt::SetModalHook(nullptr);
        // The rebuilt run sheet opens in its editor without a complaint: the
        // start row carries no leg number.
        for (const auto& m : ui.shown) EXPECT_EQ(m.text.find("ERROR"), std::string::npos) << m.text;
        const std::string sheet = Slurp(FILENAMES(7));
        const size_t first = sheet.find("START OF EVENT");
        ASSERT_NE(first, std::string::npos) << sheet;
        EXPECT_EQ(sheet.find("START OF EVENT", first + 1), std::string::npos) << sheet;
        EXPECT_EQ(sheet.substr(sheet.rfind("\r\n", first) + 2, 4), "  ,1") << sheet;
    }
    for (int i : {3, 5}) FORMTBL(i) = nullptr;
}

}  // namespace
}  // namespace velnor
