// One season through the windows as a new committee member works it, from an
// empty program folder: the season, the vessel and the event in the editor,
// the instructions typed, the course and run sheet built, the vessel's speed
// changed and the rebuild accepted, the run sheet printed to PDF, the GPX
// route built, the plot and the timer opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "editor/EditorForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TextForm.h"
#include "options/OptionsForm.h"
#include "pdftools.h"
#include "plots/PlotForm.h"
#include "rt/datetime.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/printers.h"
#include "rt/qt/qtprinters.h"
#include "rt/qt/qtui.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "state/textwindow.h"
#include "state/timer.h"
#include "keyboard.h"
#include "rowedit.h"
#include "testsupport.h"
#include "timer/TimerForm.h"

namespace velnor {
namespace {

using test::Lines;

const std::string kSavePrompt = "Save Changes (Y/N)?\r\n\r\nClick [Cancel] to go back.";
using test::Slurp;

class Season : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        rt::SetPrinters(&printers);
        printers.SetCurrent(rt::qt::kPdfPrinter);
        pdf = Path("runsheet.pdf");
        printers.PresetPdfPath(pdf);
        rt::qt::ResetProgramEnd();
        rt::qt::SetProgramEndSeam([] {});
        main = std::make_unique<Form10>(progdir);
        FORMTBL(0) = main.get();
        FORMTBL(2) = &text;
        FORMTBL(3) = &editor;
        FORMTBL(5) = &plot;
        FORMTBL(6) = &timer;
        FORMTBL(7) = &options;
        rt::qt::SetModalHook([this](rt::qt::FormBase& f) {
            std::string key = &f == &editor ? "editor" + std::to_string(EDMODE)
                              : &f == &text  ? "text"
                              : &f == &plot  ? "plot"
                              : &f == &timer ? "timer"
                              : &f == &options ? "options" + std::to_string(DBX7MODE)
                                               : "other";
            opened.push_back(key);
            auto it = acts.find(key);
            if (it != acts.end() && it->second) {
                auto act = it->second;
                it->second = nullptr;  // each act runs once
                act();
            }
        });
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        for (rt::qt::FormBase* f : std::vector<rt::qt::FormBase*>{&timer, &plot, &text, &options, &editor})
            if (f->Loaded()) f->Unload();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i <= 8; ++i) FORMTBL(i) = nullptr;
        rt::qt::SetProgramEndSeam(nullptr);
        rt::qt::ResetProgramEnd();
        rt::SetPrinters(nullptr);
        ProgramFolderTest::TearDown();
    }
    // The boxes shown since the last call, their texts.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (size_t i = seen; i < ui.shown.size(); ++i) out.push_back(ui.shown[i].text);
        seen = ui.shown.size();
        return out;
    }
    // Whether the window manager keeps w above the main window: w is the main
    // window's own (its child, or transient for it or for a window that is).
    bool AboveMain(QWidget* w) const {
        QWindow* top = main->Widget() ? main->Widget()->windowHandle() : nullptr;
        QWindow* at = w && w->window()->windowHandle() ? w->window()->windowHandle()->transientParent() : nullptr;
        for (int depth = 0; at && depth < 10; ++depth, at = at->transientParent())
            if (at == top) return true;
        return false;
    }
    // Sets a row's text column by column: each part goes where its column starts.
    static void Type(rt::qt::MaskedEdit* row, const std::vector<std::string>& columns) {
        const std::string blank = row->Text();
        std::string t;
        size_t from = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            const size_t bar = blank.find('|', from);
            const size_t width = (bar == std::string::npos ? blank.size() - 1 : bar) - from;
            t += (columns[c] + std::string(width, ' ')).substr(0, width);
            if (bar == std::string::npos) break;
            t += "|";
            from = bar + 1;
        }
        row->SetText(t + blank.substr(t.size()));
    }

    rt::qt::QtPrinters printers;
    std::string pdf;
    std::unique_ptr<Form10> main;
    Form2 text;
    Form3 editor;
    Form5 plot;
    TimerForm timer;
    Form7 options;
    std::map<std::string, std::function<void()>> acts;
    std::vector<std::string> opened;
    size_t seen = 0;
};

TEST_F(Season, FromAnEmptyFolderToTheRunSheetTheRouteAndTheTimer) {
    main->Load();
    main->Show();
    // A folder without a season says so at the start.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR - Getting Data\r\n" + FILENAMES(1) +
                                                "\r\n\r\nFile not found - ( 53)\r\n\r\n"
                                                "Create the season with SEASON/VESSEL > Season"});

    // The season: one region and one event.
    acts["editor1"] = [this] {
        editor.sitxEdit0(1)->SetText("0 |1852.0|11.20|.8894|0.300|0.000|0.050|30|Y|Moreton Bay                   _");
        editor.sitxEdit1(1)->SetText("15/09/24|Spring Opener                           |0 _");
    };
    ui.answers = {rt::vbYes};
    main->mnuVESSOPT_Click(0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kSavePrompt});
    EXPECT_NE(Slurp(Path("VELNO1.DAT")).find("\r\n 0, 3, 3\r\n"), std::string::npos) << Slurp(Path("VELNO1.DAT"));

    // The vessel: the start-up's default vessel becomes ours at 8 knots.
    acts["editor2"] = [this] {
        test::ReplaceInRow(editor.sitxEdit0(1), "     |10.00|", "  101| 8.00|");
        test::ReplaceInRow(editor.sitxEdit0(1), "|WXB 1          |", "|Wave Runner    |");
    };
    ui.answers = {rt::vbYes};
    main->mnuVESSOPT_Click(1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kSavePrompt});

    // The event: a new one of the season's date code, selected.
    acts["editor3"] = [this] { editor.mnuDAT_Click(0); };
    ui.inputs = {"15/09/24"};
    main->mnuEVENTOpt_Click(0);
    ASSERT_EQ(Boxes().size(), 1u);  // the new code's input box
    ASSERT_EQ(EVCODE, "240915");
    EXPECT_FALSE(rt::Exist(FILENAMES(7)));

    // A club mark in the user table, as the table editor leaves it.
    test::Spit(Path("VELNOU.TBL"), test::CrLf({"' club marks",
                                               "2001                , Tern stake #TS                    ,"
                                               " 12.020, 10.600, 12.020, 10.600,  ,   0   0   0",
                                               "*"}));
    // The instructions: a position, a heading leg, the table code and a
    // position to finish, and a check point on leg 2.
    acts["editor4"] = [this] {
        test::ReplaceInRow(editor.sitxEdit0(1), "    ~  |", "   1~2 |");
        test::ReplaceInRow(editor.sitxEdit0(2), "       |", " 11.800|");
        Type(editor.sitxEdit1(1), {"12.400-08.950", "START OF EVENT"});
        Type(editor.sitxEdit1(2), {"045T1.250", ""});
        Type(editor.sitxEdit1(3), {"#TS", ""});
        Type(editor.sitxEdit1(4), {"12.300-08.800", ""});
    };
    ui.answers = {rt::vbYes};
    main->mnuEVENTOpt_Click(1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kSavePrompt});
    const std::vector<std::string> instructions = Lines(Slurp(FILENAMES(5)));
    ASSERT_GE(instructions.size(), 7u);
    EXPECT_EQ(instructions[1].substr(0, 8), "   1~2 ,");
    EXPECT_EQ(instructions[2].substr(0, 8), " 11.800,");
    // The course: the table code resolved to the mark's position.
    const std::vector<std::string> course = Lines(Slurp(FILENAMES(6)));
    ASSERT_EQ(course.size(), 7u);
    EXPECT_EQ(course[5].substr(0, 17), "  3,12.020-10.600");
    ASSERT_EQ(Lines(Slurp(FILENAMES(7)))[2], "8.00,10:30:00,Wave Runner");

    // The vessel is faster now: the rebuild is offered and accepted, and the
    // run sheet is shown once in the editor.
    acts["editor2"] = [this] { test::ReplaceInRow(editor.sitxEdit0(1), "  101| 8.00|", "  101|12.00|"); };
    acts["editor5"] = [] {};
    ui.answers = {rt::vbYes, rt::vbYes};
    main->mnuVESSOPT_Click(1);
    std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], kSavePrompt);
    EXPECT_EQ(boxes[1].rfind("Vessel details have changed.", 0), 0u);
    const std::vector<std::string> sheet = Lines(Slurp(FILENAMES(7)));
    EXPECT_EQ(sheet[2], "12.00,10:30:00,Wave Runner");
    EXPECT_EQ(opened.back(), "editor5");

    // The run sheet printed to the PDF printer, then the timer run for a few seconds.
    int ticks = 0;
    acts["text"] = [this] {
        text.mnuPrint_Click();
        text.mnuTimer_Click(2);
    };
    // Every window the user opened on the way stays above the main window,
    // also when Tab puts the plot beside the timer and the window manager
    // raises the main window the plot belongs to.
    bool plotted = false;
    acts["timer"] = [this, &ticks, &plotted] {
        for (int s = 55; s <= 62; ++s, ++ticks) {
            const int t = 10 * 3600 + 29 * 60 + s;
            clock->Set(rt::DateTime{2024, 6, 15, t / 3600, t / 60 % 60, t % 60, 0});
            timer.Timer1_Timer();
        }
        acts["plot"] = [this, &plotted] {
            for (rt::qt::FormBase* f : std::vector<rt::qt::FormBase*>{&text, &timer, &plot}) {
                ASSERT_TRUE(f->Loaded());
                EXPECT_TRUE(AboveMain(f->Widget())) << f->Name();
            }
            plotted = true;
        };
        test::Key(timer.Widget()->focusWidget() ? timer.Widget()->focusWidget() : timer.Widget(), Qt::Key_Tab);
    };
    main->mnuRunShOpt_Click(3);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(ticks, 8);
    EXPECT_TRUE(plotted);
    // The printout and its PDF say the new speed and the times it gives:
    // 3.646 NM at 12 knots from 10:30:00.
    const std::string printout = Slurp(FILENAMES(10));
    ASSERT_TRUE(rt::Exist(pdf));
    const std::string printed = test::PdfText(pdf);
    for (const std::string& said : {std::string("Speed =12.00"), std::string("36:15 *T/Pnt#2"),
                                    std::string("48:14 *FINISH"), std::string("0:18:14")}) {
        EXPECT_NE(printout.find(said), std::string::npos) << said << "\n" << printout;
        EXPECT_NE(printed.find(said), std::string::npos) << said << "\n" << printed;
    }

    // The GPX route: the course's points at the printout's times.
    acts["options2"] = [this] { options.Command1_Click(0); };
    main->mnuEVENTOpt_Click(8);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const std::string gpx = Slurp(Path("VeGPX/240915.gpx"));
    const char* times[] = {"30:00", "36:15", "40:06", "48:14"};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const std::string pos = course[static_cast<size_t>(k + 2)].substr(4, 13);
        const double lat = -(27 + rt::Val(pos.substr(0, 6)) / 60), lon = 153 + rt::Val(pos.substr(7)) / 60;
        const std::string point = "<rtept lat=\"" + rt::Format(lat, 8) + "\" lon=\"" +
                                  rt::Format(lon, 8) + "\"> <name>24" + std::to_string(k) + " " +
                                  times[k - 1] + "</name>";
        EXPECT_NE(gpx.find(point), std::string::npos) << point << "\n" << gpx;
    }

    // The course plot opens and closes without a word.
    acts["plot"] = [] {};
    main->mnuEVENTOpt_Click(5);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(opened, (std::vector<std::string>{"editor1", "editor2", "editor3", "editor4", "editor2", "editor5", "text",
                                                "timer", "plot", "options2", "plot"}));
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ',')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// Types into a row key by key from the given column, reached with the arrow keys.
void TypeRow(rt::qt::MaskedEdit* row, const std::string& keys, int column = 0) {
    test::Key(row, Qt::Key_Home);
    for (int i = 0; i < column; ++i) test::Key(row, Qt::Key_Right);
    ASSERT_EQ(row->SelStart(), column);
    test::TypeKeys(row, keys);
}

// The season, the vessel and an event's instructions typed key by key through
// the real editor, every kind of character an instructions file holds among
// them; what is saved and built is what was typed.
TEST_F(Season, AnEventTypedKeyByKeyIsSavedAndBuiltAsTyped) {
    main->Load();
    main->Show();
    Boxes();
    acts["editor1"] = [this] {
        TypeRow(editor.sitxEdit0(1), "0 |1852.0|11.20|.8894|0.300|0.000|0.050|30|Y|Moreton Bay");
        TypeRow(editor.sitxEdit1(1), "15/09/24|Spring Opener");
        EXPECT_EQ(rt::RTrim(editor.sitxEdit0(1)->Text().substr(0, 70)),
                  "0 |1852.0|11.20|.8894|0.300|0.000|0.050|30|Y|Moreton Bay");
        EXPECT_EQ(editor.sitxEdit1(1)->Text().substr(0, 22), "15/09/24|Spring Opener");
    };
    ui.answers = {rt::vbYes};
    main->mnuVESSOPT_Click(0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kSavePrompt});
    const std::string season = Slurp(Path("VELNO1.DAT"));
    EXPECT_NE(season.find("\r\n 0,1852.0,11.20,.8894,0.300,0.000,0.050,30,Y,Moreton Bay"), std::string::npos) << season;
    EXPECT_NE(season.find("15/09/24,Spring Opener"), std::string::npos) << season;

    // The vessel: a blank clears the speed's last digit; the separators are typed as they are read.
    acts["editor2"] = [this] {
        TypeRow(editor.sitxEdit0(1), "  101|12.5 |10:30:00.000|Fast Cat       ");
        EXPECT_EQ(editor.sitxEdit0(1)->Text().substr(0, 41), "  101|12.5 |10:30:00.000|Fast Cat       |");
    };
    ui.answers = {rt::vbYes};
    main->mnuVESSOPT_Click(1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kSavePrompt});

    acts["editor3"] = [this] { editor.mnuDAT_Click(0); };
    ui.inputs = {"15/09/24"};
    main->mnuEVENTOpt_Click(0);
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_EQ(EVCODE, "240915");

    test::Spit(Path("VELNOU.TBL"), test::CrLf({"' club marks",
                                               "2001                , Fuel berth 1 #FB1                 ,"
                                               " 12.020, 10.600, 12.020, 10.600,  ,   0   0   0",
                                               "*"}));
    struct Line {
        const char* reference;
        const char* note;
    };
    const std::vector<Line> lines = {
        {"12.400-08.950", "START OF EVENT"}, {"090T1.4", ""}, {"046M2.0", ""}, {"#FB1", ""}, {"S1.2", ""},
        {"12.300-08.800", "START OF STAGE /5"}, {"270T0.5", "`keep clear of the moorings"}, {"12.500-09.500", "FINISH"},
    };
    acts["editor4"] = [&] {
        TypeRow(editor.sitxEdit0(1), "0161~1");
        TypeRow(editor.sitxEdit0(2), "10.752");
        for (size_t i = 0; i < lines.size(); ++i) {
            rt::qt::MaskedEdit* row = editor.sitxEdit1(static_cast<int>(i) + 1);
            TypeRow(row, lines[i].reference);
            if (*lines[i].note) TypeRow(row, lines[i].note, 45);
            EXPECT_EQ(rt::RTrim(row->Text().substr(0, 44)), lines[i].reference);
            EXPECT_EQ(row->Text().substr(45, std::string(lines[i].note).size()), lines[i].note);
        }
    };
    ui.answers = {rt::vbYes};
    main->mnuEVENTOpt_Click(1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kSavePrompt});
    // The file holds what was typed, every character of it.
    const std::vector<std::string> instructions = Lines(Slurp(FILENAMES(5)));
    ASSERT_EQ(instructions.size(), 3 + lines.size());
    EXPECT_EQ(instructions[1].substr(0, 8), "0161~1 ,");
    EXPECT_EQ(instructions[2].substr(0, 8), "10.752 ,");
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> f = Fields(instructions[3 + i]);
        ASSERT_EQ(f.size(), 5u) << instructions[3 + i];
        EXPECT_EQ(rt::Trim(f[1]), lines[i].reference);
        EXPECT_EQ(rt::Trim(f[3]), lines[i].note);
    }
    // The course it builds: 1.4 NM due east (090 true is 078.8 magnetic here), 2 NM on 046
    // magnetic, the table's fuel berth, 1.2 NM on the same heading; the second stage.
    const std::vector<std::string> course = Lines(Slurp(FILENAMES(6)));
    ASSERT_EQ(course.size(), 11u);
    EXPECT_EQ(course[2], "12.50,10:30:00.000");
    const std::vector<std::string> legs = {
        "  1,12.400-08.950,       ,*START OF EVENT                               ,",
        "  2,12.400-10.524,  1.400,*T/Pnt#2                                      , 78.800",
        "  3,11.317-12.414,  2.000,*T/Pnt#3                                      , 46.007",
        "  4,12.020-10.600,  1.760,*T/Pnt#4 FUEL BERTH 1                         ,235.256",
        "  5,12.499-09.363,  1.200,*T/Pnt#5                                      ,235.273",
        "  6,12.300-08.800,       ,*START OF STAGE /5                            ,",
        "  7,12.300-08.238,  0.500,*.keep clear of the moorings                  ,258.800",
        "  8,12.500-09.500,  1.140,*FINISH                                       , 88.903",
    };
    EXPECT_EQ(std::vector<std::string>(course.begin() + 3, course.end()), legs);
    EXPECT_EQ(Lines(Slurp(FILENAMES(7)))[2], "12.50,10:30:00.000,Fast Cat");
}

}  // namespace
}  // namespace velnor
