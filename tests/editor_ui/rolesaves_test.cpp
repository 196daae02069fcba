// Saves that change nothing, made in one view role after another as Ctrl+C
// switches them in one session: every field keeps its value, and a second
// unchanged save writes the same bytes as the first.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/tables.h"
#include "course/activeevent.h"
#include "course/coursebuilder.h"
#include "editor/EditorForm.h"
#include "mainwindow/MainForm.h"
#include "rt/qt/listcontrols.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;

// An event whose header uses every field: check points processed and
// rounded, check points at GPS positions, the user ratio, factors, origin and
// transit, format settings and plot options, pre-starts and abeam offsets,
// the three special settings (an alternate landmass table among them) and
// pre-start data of two stages with decimals; check points with legs and
// stations, two stages, and a revision note.
const std::string kHeader =
    "Y Y,2,0.8894,1.002000 0.998000 27S-153E 40/1.5,2 4 3 N Y,0150 0161-0160 -0140.3/ 0130 0122,,0.2~0.4,1,"
    "CLUBLM.TBL,2 -3`0.25 0.15`90.000 315.203";

std::string RichEvent(const std::string& header) {
    return CrLf({header, "0122~3,0123,8101~9", "-10.600,14.020,0", "  1,#FW,,START OF EVENT,", "  2,#NP#SP#WB#EB,,,",
                 "  3,045T1.250,,,", "  4,#GS,,START OF STAGE/5,", "  5,180M0.800,,KEEP WEST OF GANNET SHOAL,",
                 "  6,S0.600,,,", "  7,#HR^270T0.300,,,", "  8,180A0.400/090,,,", "  9,13.6502-12.1,,,",
                 " 10,#CB,,,", ">", "Leg 4 now keeps west of Gannet Shoal (was east)."});
}

// The values of a file: each line's comma fields, trimmed.
std::vector<std::vector<std::string>> Values(const std::string& text) {
    std::vector<std::vector<std::string>> v;
    for (const std::string& line : test::Lines(text)) v.push_back(rt::SplitTrim(line, ','));
    return v;
}

// A field as its readers take it: its lists (parted by backquotes) of
// blank-separated items, each number written in one form.
std::string FieldValue(const std::string& field) {
    static const std::regex number(R"([+-]?(\d+\.?\d*|\.\d+))");
    std::string value;
    std::stringstream lists(field);
    std::string list;
    for (bool first = true; std::getline(lists, list, '`'); first = false) {
        value += first ? "" : "`";
        std::stringstream items(list);
        std::string item;
        for (bool lead = true; items >> item; lead = false) {
            if (std::regex_match(item, number)) item = std::to_string(std::stod(item));
            value += (lead ? "" : " ") + item;
        }
    }
    return value;
}

std::vector<std::vector<std::string>> FieldValues(const std::string& text) {
    std::vector<std::vector<std::string>> v = Values(text);
    for (auto& line : v)
        for (std::string& f : line) f = FieldValue(f);
    return v;
}

std::string RoleName(int idx) {
    switch (idx) {
        case -1: return "full";
        case 0: return "standard";
        case 1: return "committee";
        default: return "competitor";
    }
}

class RoleSaves : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        LayFixtureFolder();
        const std::string instructions = event.empty() ? RichEvent(header) : event;
        test::Spit(Path("DATA/RC-A-0.DAT"), instructions);
        CopyFixture("tables/VELNOM.TBL", "CLUBLM.TBL");
        // The committee's marks: table designations that go on with names.
        test::ReplaceInFile(Path("VELNOS.TBL"), "\r\n' The next record was typed in by hand",
                            "\r\n" + Rec("0185 Seaview Bn", "Seaview beacon", "11.905", "9.303") + "\r\n" +
                                Rec("0141 Ldg Front/C", "Front leading light", "12.612", "9.100") + "\r\n" +
                                Rec("0142 Ldg Rear/C", "Rear leading light", "12.612", "9.500") +
                                "\r\n' The next record was typed in by hand");
        // A vessel without switches, in a row only the full role shows.
        test::ReplaceInFile(Path("VELNO2.DAT"), "#End\r\n\r\nTIMER",
                            "  412, 9.00,11:00:00    ,Blue Heron     ,T Moana         , 0.0, 0.0, 0.0, 0.0,1,"
                            "          \r\n#End\r\n\r\nTIMER");
        // The course built and each role's run sheet there: no build of the
        // session writes into the instructions.
        SETFNAMES();
        GETDATA();
        MRGTBLS();
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        if (runSheets)
            for (const char* kind : {"RA", "RC", "RS"})
                CopyFixture("events/RC-A-0RE.DAT", std::string("DATA/RC-A-0") + kind + ".DAT");
        ASSERT_EQ(Slurp(Path("DATA/RC-A-0.DAT")), instructions);
        rt::qt::ResetProgramEnd();
        rt::qt::SetProgramEndSeam([] {});
        for (int i = 1; i <= 8; ++i) FORMTBL(i) = &stand[i];
        FORMTBL(3) = &editor;
        rt::qt::SetModalHook([this](rt::qt::FormBase& f) {
            if (&f == &editor && act) act();
        });
        main = std::make_unique<Form10>(progdir);
        FORMTBL(0) = main.get();
        main->Load();
        main->Show();
        ui.Reset();
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        if (editor.Loaded()) editor.Unload();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i <= 8; ++i) FORMTBL(i) = nullptr;
        rt::qt::SetProgramEndSeam(nullptr);
        rt::qt::ResetProgramEnd();
        ProgramFolderTest::TearDown();
    }
    // Ctrl+C typed on the main window: the next view role.
    void CtrlC() {
        QPointer<QWidget> target = main->Command1(4);
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            if (!target) return;
            QKeyEvent ev(t, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
            QApplication::sendEvent(target, &ev);
        }
    }
    void ToRole(int idx) {
        for (int i = 0; i < 4 && ROLEIDX != idx; ++i) CtrlC();
        ASSERT_EQ(ROLEIDX, idx);
    }
    static void Click(rt::qt::MenuArray& menu, int index) {
        QAction* a = menu.Item(index);
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << "menu item " << index;
        a->trigger();
    }
    // The editor of a mode opened from the main window's menus; inside it,
    // what the user does.
    void InEditor(int mode, std::function<void()> what) {
        act = std::move(what);
        switch (mode) {
            case 1: Click(main->mnuVESSOpt, 0); break;
            case 2: Click(main->mnuVESSOpt, 1); break;
            case 3: Click(main->mnuEVENTOpt, 0); break;
            case 4: Click(main->mnuEVENTOpt, 1); break;
            default: Click(main->mnuRunShOpt, 2); break;
        }
        act = nullptr;
        ASSERT_FALSE(editor.Loaded());
    }
    // The editor's save of what it shows: File > Save, or in the event list
    // a click on the active event and APPLY.
    void SaveUnchanged(int mode) {
        if (mode != 3) {
            Click(editor.mnuFile, 1);
            return;
        }
        QListWidget* l = editor.CSOptList1->ListWidget();
        QListWidgetItem* item = l->item(l->currentRow());
        ASSERT_TRUE(item);
        const QPoint at = l->visualItemRect(item).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent ev(t, at, l->viewport()->mapToGlobal(at), Qt::LeftButton,
                           t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &ev);
        }
        Click(editor.mnuDAT, 1);
    }

    // The user clicks an entry of a list.
    static void ClickEntry(QListWidget* l, int row) {
        const QPoint at = l->visualItemRect(l->item(row)).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent ev(t, at, l->viewport()->mapToGlobal(at), Qt::LeftButton,
                           t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &ev);
        }
    }
    // The user types digits and points at the start of a row, over what it holds.
    static void TypeAtStart(QWidget* row, const std::string& text) {
        row->setFocus();
        auto key = [row](int k, const QString& t) {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent ev(type, k, Qt::NoModifier, t);
                QApplication::sendEvent(row, &ev);
            }
        };
        key(Qt::Key_Home, {});
        for (char c : text) key(c == '.' ? Qt::Key_Period : Qt::Key_0 + (c - '0'), QString(QChar(c)));
    }

    // A table record in the standard layout.
    static std::string Rec(const std::string& desig, const std::string& desc, const std::string& lat,
                           const std::string& lon) {
        auto pad = [](std::string t, size_t w) { return t.size() < w ? t + std::string(w - t.size(), ' ') : t; };
        auto rj = [](const std::string& t) { return std::string(7 - t.size(), ' ') + t; };
        return pad(desig, 20) + "," + pad(" " + desc, 35) + "," + rj(lat) + "," + rj(lon) + "," + rj(lat) + "," +
               rj(lon) + ",  ,   0   0   0";
    }

    std::string header = kHeader;
    std::string event;  // the instructions in place of RichEvent(header), when set
    bool runSheets = true;  // each role's run sheet there before the session
    std::unique_ptr<Form10> main;
    Form3 editor;
    test::RecordingForm stand[9];
    std::function<void()> act;
};

// Each mode's file, saved unchanged in a first role and then in each other
// role in turn (twice in each): the values stay those of the first save and
// the second save of each opening repeats the first byte for byte.
TEST_F(RoleSaves, UnchangedSavesKeepEveryFieldInEveryRole) {
    const std::vector<std::string> headers = {
        kHeader,
        // No pre-start data: none is made up from the defaults.
        "N Y,1,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,",
        // Pre-start data a run-sheet build wrote, the pre-starts off; the
        // round-off option left blank (yes).
        "N,2,,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,`.1`90.000 315.203"};
    for (int mode = 1; mode <= 5; ++mode)
        for (const std::string& h : mode == 4 ? headers : std::vector<std::string>{kHeader})
            for (int first : {-1, 0, 1, 2}) {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", first role " + RoleName(first) + ", header " + h);
                TearDown();
                header = h;
                SetUp();
                std::map<std::string, std::string> saved;  // each file's content after its first save
                for (int k = 0; k < 4; ++k) {
                    const int role = (first + 1 + k) % 4 - 1;
                    SCOPED_TRACE("role " + RoleName(role));
                    ToRole(role);
                    std::string path, once, twice;
                    InEditor(mode, [&] {
                        path = FILENAMES(mode == 3 ? 3 : mode == 4 ? 5 : mode == 5 ? 7 : mode);
                        SaveUnchanged(mode);
                        once = Slurp(path);
                        if (mode == 3) return;  // APPLY closes the list
                        SaveUnchanged(mode);
                        twice = Slurp(path);
                    });
                    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
                    ui.Reset();
                    if (mode != 3) {
                        EXPECT_EQ(twice, once);
                    }
                    if (saved.count(path)) {
                        EXPECT_EQ(Values(once), Values(saved[path])) << "after\n" << saved[path] << "now\n" << once;
                    } else {
                        saved[path] = once;
                    }
                }
            }
}

// The event of each kind saved unchanged in each role, in two openings of the
// instructions, with the run sheet the first closing builds in between: the
// second save writes the bytes of the first, and no field's value changes but
// the pre-start data a run-sheet build writes back.
TEST_F(RoleSaves, UnchangedSavesOfEachKindOfEventAreTheSameBytes) {
    const std::string body = "  1,#FW,,START OF EVENT,\r\n  2,#NP#SP#WB#EB,,,\r\n  3,045T1.250,,,\r\n"
                             "  4,#GS,,START OF STAGE/5,\r\n  5,180M0.800,,,\r\n  6,#CB,,,\r\n";
    const struct {
        const char* kind;
        std::string text;
    } events[] = {
        {"standard",
         "N,2,0.8894,1.002 0.998 27S-153E 40/1.5,2 4 3 N Y,0150 0161-0160 -0140.3/ 0130 0122,,,0,,2 -3`0.25 0.2`90 "
         "210\r\n\r\n\r\n" +
             body},
        {"committee",
         "N N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,0185 0141-0142,,,,,2`0.4`225\r\n"
         "0122~3,0123,8101~9\r\n-10.600,14.020,0\r\n" +
             body},
        {"competitor", "N,1,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,2`0.2`90\r\n\r\n\r\n" + body},
    };
    for (const auto& e : events)
        for (int role : {-1, 0, 1, 2}) {
            SCOPED_TRACE(std::string(e.kind) + " event, role " + RoleName(role));
            TearDown();
            event = e.text;
            runSheets = false;
            SetUp();
            ToRole(role);
            std::string saves[2];
            for (std::string& saved : saves) {
                InEditor(4, [&] { Click(editor.mnuFile, 1); });
                saved = Slurp(FILENAMES(5));
            }
            EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
            ui.Reset();
            EXPECT_EQ(saves[1], saves[0]);
            auto before = FieldValues(e.text), once = FieldValues(saves[0]);
            ASSERT_FALSE(once.empty());
            ASSERT_GE(once[0].size(), 11u);
            // What a build wrote back: a count of legs and a length of each stage's.
            if (once[0][10] != before[0][10]) {
                EXPECT_TRUE(role <= 0) << once[0][10];
                EXPECT_EQ(Values(saves[0])[0][10].substr(0, 3), "-1`") << saves[0];
                once[0][10] = before[0][10];
            }
            EXPECT_EQ(once, before) << saves[0];
        }
}

// What the user changes in a field the role shows is written; the fields
// around it keep their values.
TEST_F(RoleSaves, WhatTheUserChangesIsWritten) {
    // As a save writes it.
    const std::string plain = "N Y,1,0.889400, 1.000000 1.000000 27S-153E 35/2.0, 0 3 3  N N, ,,,,,  ";
    struct Case {
        const char* what;
        int role;
        std::function<void(Form3&)> edit;
        std::map<size_t, std::string> fields;  // header line 1's fields (0-based) that change
    };
    const Case cases[] = {
        {"full: check points at GPS positions", -1, [](Form3& f) { ClickEntry(f.CSOptList1->ListWidget(), 1); },
         {{1, "2"}}},
        {"committee: a GPS option turns the round-off off", 1,
         [](Form3& f) { ClickEntry(f.CSOptList1->ListWidget(), 3); }, {{0, "N N"}, {1, "4"}}},
        {"standard: a pre-start designation typed", 0, [](Form3& f) { TypeAtStart(f.sitxEdit0(3), "1001"); },
         {{5, "1001"}}},
        {"competitor: pre-start legs typed", 2, [](Form3& f) { TypeAtStart(f.sitxEdit2(1), "2"); },
         {{10, "2`.1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        header = plain;
        SetUp();
        ToRole(c.role);
        const std::vector<std::string> before = rt::SplitTrim(test::Lines(Slurp(FILENAMES(5)))[0], ',');
        ui.answers = {rt::vbNo};  // no run sheet rebuilt after the header change
        InEditor(4, [&] {
            editor.Widget()->show();
            c.edit(editor);
            Click(editor.mnuFile, 1);
        });
        std::vector<std::string> want = before;
        for (const auto& [i, v] : c.fields) want[i] = v;
        std::vector<std::string> got = rt::SplitTrim(test::Lines(Slurp(FILENAMES(5)))[0], ',');
        // The pre-start headings typed over are the course's own: only the counts and lengths are asked.
        if (c.fields.count(10) && got.size() > 10) got[10] = got[10].substr(0, got[10].rfind('`'));
        EXPECT_EQ(got, want);
    }
}

}  // namespace
}  // namespace velnor
