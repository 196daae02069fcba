// Instructions and run sheets through the editor: loaded into the rows,
// saved back byte for byte, the follow-up rebuilds and the failed saves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>

#include <filesystem>
#include <functional>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "editor/EditorForm.h"
#include "editorevent.h"
#include "editorwindow.h"
#include "fixtureevent.h"
#include "rt/qt/qtui.h"
#include "rt/qt/scrollcanvas.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "screens.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"

namespace velnor {
namespace {

class EditorFiles : public EditorEvent {
protected:
    void Save(int lsve = -1) { form.SAVEINFO(lsve); }
    bool ShownStarting(const std::string& start) { return ui.ShownStarting(start); }
};

TEST_F(EditorFiles, InstructionsRoundTrip) {
    Role(-1, 0, 0, 0);
    Open(4);
    EXPECT_EQ(form.CSOptList1->ListIndex(), 2);
    EXPECT_EQ(form.sitxEdit0(1)->Text().substr(0, 16), "0122~3 | 0123  |");
    EXPECT_EQ(form.sitxEdit2(1)->Text(), "0  ");
    EXPECT_EQ(form.sitxEdit2(2)->Text(), ".1     ");
    EXPECT_EQ(EDREVTEXT, test::CrLf({"Leg 4 now keeps west of Gannet Shoal (was east).",
                                     "Check point 3 added on the return leg."}));
    Save();
    EXPECT_EQ(test::Slurp(FILENAMES(5)), test::Slurp(test::Fixture("expected/RC-A-0ED.DAT")));
    EXPECT_EQ(EDSAVED, -1);
    EXPECT_EQ(form.SAVEABORT, 0);
    EXPECT_TRUE(ui.shown.empty());
    // Saved twice, the revisions do not grow.
    Save();
    EXPECT_EQ(test::Slurp(FILENAMES(5)), test::Slurp(test::Fixture("expected/RC-A-0ED.DAT")));
}

// The pre-start and abeam-offset designations, a row narrower than its text,
// open at their start in the roles that show them.
TEST_F(EditorFiles, PreStartDesignationsOpenAtTheirStart) {
    test::ReplaceInFile(FILENAMES(5), "0 3 3 N N,,", "0 3 3 N N,0185 0141-0142,");
    for (int role : {-1, 0}) {
        SCOPED_TRACE(role);
        Role(role == -1 ? -1 : 0, -1, 0, 0);
        Open(4);
        QWidget* w = form.Widget();
        w->show();
        rt::qt::MaskedEdit* row = form.sitxEdit0(3);
        ASSERT_TRUE(WaitUntil([row] { return row->isVisible(); }));
        EXPECT_EQ(rt::Trim(row->Text()), "0185 0141-0142");
        EXPECT_EQ(row->cursorPosition(), 0);
        // The caret stands at the row's left edge: nothing of its start is scrolled out of sight.
        EXPECT_LE(row->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
        form.Unload();
    }
}

// Saved unchanged, a run sheet keeps what the editor shows in its own form:
// an untouched heading is written back as the file held it (360, shown as
// 0.0, stays 360).
TEST_F(EditorFiles, RunSheetSavedUnchangedWritesUntouchedHeadingsAsRead) {
    Role(0, -1, 0, 0);
    Open(5);
    EXPECT_EQ(form.sitxEdit0(1)->Text(), "Seabreeze           ");
    EXPECT_EQ(form.sitxEdit0(2)->Text(), " 8.50|10:30:00.000");
    EXPECT_EQ(Body(1), " -1|  0.300|" + rt::Left(".START OF PRE-START" + std::string(55, ' '), 55) + "|   . _");
    EXPECT_EQ(Body(6), "  2|  0.250|" + rt::Left("*T/Pnt#2" + std::string(55, ' '), 55) + "|  0.0_");
    EXPECT_EQ(form.STARTROW, 3);
    EXPECT_EQ(DINPMODE, 1);
    EXPECT_EQ(form.CSOptList1->ListIndex(), 0);
    EXPECT_EQ(form.CSChkList1->Tick(0), 1);
    EXPECT_EQ(form.CSChkList1->Tick(1), 0);
    Save();
    EXPECT_EQ(test::Slurp(FILENAMES(7)), test::Slurp(test::Fixture("expected/RC-A-0RE.DAT")));
    const std::string turn = test::Lines(test::Slurp(FILENAMES(7)))[8];
    EXPECT_EQ(turn.substr(turn.rfind(',')), ",  360");
    EXPECT_EQ(CHGFLAGS(5), -1);
    EXPECT_TRUE(ui.shown.empty()) << ui.Texts().front();

    // Header only: the three lines in memory, no file.
    std::filesystem::remove(FILENAMES(32));
    Save(1);
    const std::vector<std::string> want = test::Lines(test::Slurp(test::Fixture("expected/RC-A-0RE.DAT")));
    EXPECT_EQ(INSHDR(-1), want[0] + "\r\n" + want[1] + "\r\n" + want[2]);
    EXPECT_FALSE(test::IsFile(FILENAMES(32)));

    // Without its start line the run sheet is still saved, with the error shown.
    form.sitxEdit1(3)->SetText("   |       |*START");
    Save();
    EXPECT_TRUE(ShownStarting("ERROR ****\r\n\r\nThe mandatory Way Point Descr. 'START OF EVENT'\r\nis not present."));
    EXPECT_NE(test::Slurp(FILENAMES(7)).find(",*START  "), std::string::npos);
}

TEST_F(EditorFiles, InstructionsLoadCases) {
    Role(0, -1, 0, 0);
    LLRATDEF = 0.8894f;
    LLRATIOS(4) = LLRATIOS(5) = 0;
    test::Spit(FILENAMES(5), "");
    Open(4);
    EXPECT_EQ(form.sitxEdit3(0)->Text(), "0.88940  |1.000000 |1.000000 |27S~153E|35/2.0");
    EXPECT_EQ(Body(1).substr(0, 14), "50.000-50.000 ");
    form.Unload();

    test::Spit(FILENAMES(5), test::CrLf({"Y N,1,0.8894,,0 3 3 N N,,,,,,", "", "", "  1,8.100-12.300,,START OF EVENT,",
                                         "", "  3,61.50-12.300,,,", ">", "Rev one"}));
    Open(4);
    EXPECT_EQ(Body(1).substr(0, 14), "08.100-12.300 ");
    EXPECT_EQ(form.FNSTRU(2), form.FNEDMASK(3, 1, 1));
    EXPECT_EQ(Body(3).substr(0, 14), "01.500-12.300 ");
    EXPECT_EQ(Body(4), form.FNEDMASK(3, 1, 1));
    EXPECT_EQ(EDREVTEXT, "Rev one\r\n");
    form.Unload();

    FILENAMES(5) = Path("DATA/NONE.DAT");
    Open(4);
    EXPECT_TRUE(ShownStarting("WARNING\r\n\r\nFile/Designation \r\n\r\n" + FILENAMES(5) + "\r\n\r\nNOT FOUND !"));
    EXPECT_EQ(ERRFLAG, -1);
}

TEST_F(EditorFiles, RunSheetLoadCases) {
    // A leg number on the START OF EVENT line.
    std::string rs = test::Slurp(FILENAMES(7));
    rs.insert(rs.find(",,,*START OF EVENT"), "1");
    test::Spit(FILENAMES(7), rs);
    Open(5);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 48);
    EXPECT_EQ(ui.shown[0].text.substr(0, 43), "*** ERROR in R/Sht detected during loading.");
    EXPECT_EQ(Body(7).substr(0, 12), "   |   .   |");
    EXPECT_EQ(Body(3).substr(0, 4), "  1|");
    form.Unload();

    // No data-input digit: progressive only for a competitor whose vessel has "%".
    rs = test::Slurp(test::Fixture("events/RC-A-0RE.DAT"));
    rs.replace(rs.find(", 1 Y N"), 4, ", Y N");
    test::Spit(FILENAMES(7), rs);
    const struct {
        int comp;
        std::string switches;
        int mode;
    } cases[] = {{-1, "%^=", 2}, {-1, "^=", 1}, {0, "%^=", 1}};
    for (const auto& c : cases) {
        Role(0, c.comp ? 0 : -1, 0, c.comp);
        VESSELS(ACTVES, 4) = c.switches;
        Open(5);
        EXPECT_EQ(DINPMODE, c.mode) << c.switches;
        EXPECT_EQ(form.CSOptList1->ListIndex(), c.mode - 1);
        EXPECT_EQ(form.DINPNOTE, c.comp);
        form.Unload();
    }

    // A missing run sheet opens empty with the active vessel's details.
    std::filesystem::remove(FILENAMES(7));
    ui.Reset();
    Open(5);
    EXPECT_EQ(rt::Trim(form.sitxEdit0(1)->Text()), rt::Trim(VESSELS(ACTVES, 2)));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(EditorFiles, FollowUpRebuilds) {
    std::filesystem::remove(FILENAMES(6));
    Open(4);
    PRSTPARM(0) = "none";
    Save();
    EXPECT_FALSE(test::IsFile(FILENAMES(6)));
    EXPECT_EQ(PRSTPARM(0), "none");
    EDDIRTY = -1, EDCHANGES(1) = -1;
    Save();
    EXPECT_TRUE(test::IsFile(FILENAMES(6)));
    EXPECT_EQ(rt::Right(PRSTPARM(0), 3), "0 0");
    EXPECT_EQ(EDSAVED, -1);
    EXPECT_EQ(EDDIRTY, 0);
    EXPECT_EQ(EDCHANGES(1), 0);
    form.Unload();

    Open(5);
    EDDIRTY = -1, EDCHANGES(1) = -1;
    Save();
    EXPECT_EQ(rt::Right(PRSTPARM(0), 3), "0 2");
    EXPECT_EQ(EDDIRTY, 0);
    EXPECT_EQ(EDCHANGES(1), 0);

    // A scratch-only save leaves the data file and the flags alone.
    const std::string before = test::Slurp(FILENAMES(7));
    form.sitxEdit1(4)->SetText("  9|  9.000|*CHANGED");
    EDDIRTY = -1, EDSAVED = 0;
    Save(0);
    EXPECT_EQ(test::Slurp(FILENAMES(7)), before);
    EXPECT_NE(test::Slurp(FILENAMES(32)).find("*CHANGED"), std::string::npos);
    EXPECT_EQ(EDDIRTY, -1);
    EXPECT_EQ(EDSAVED, 0);
}

TEST_F(EditorFiles, FailedSavesTouchNothing) {
    const struct {
        std::string what;
        std::function<void(bool)> block;  // the file cannot be written while on
    } cases[] = {{"instructions made read-only",
                  [](bool on) {
                      if (on)
                          std::filesystem::permissions(FILENAMES(5), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
                      else
                          std::filesystem::permissions(FILENAMES(5), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
                  }},
                 {"scratch file", [](bool on) {
                      std::filesystem::remove_all(FILENAMES(30));
                      if (on) std::filesystem::create_directories(FILENAMES(30));  // a folder where it must go
                  }}};
    for (const auto& c : cases) {
        std::filesystem::remove(FILENAMES(6));
        const std::string before = test::Slurp(FILENAMES(5));
        c.block(true);
        Open(4);
        form.sitxEdit1(1)->SetText("12.345-10.000|START OF EVENT");
        EDDIRTY = -1, EDCHANGES(1) = -1, EDSAVED = 0;
        ui.Reset();
        Save();
        EXPECT_TRUE(ShownStarting("ERROR - Saving Data")) << c.what;
        EXPECT_EQ(test::Slurp(FILENAMES(5)), before) << c.what;
        EXPECT_EQ(EDSAVED, 0);
        EXPECT_EQ(EDDIRTY, -1);
        EXPECT_EQ(EDCHANGES(1), -1);
        EXPECT_EQ(form.SAVEABORT, -1);
        EXPECT_FALSE(test::IsFile(FILENAMES(6))) << c.what;
        ui.answers = {rt::vbNo};
        ASSERT_TRUE(form.Unload());
        c.block(false);
    }
}

// A reference the course builder would not read as typed is named by its
// line; No keeps the file as it was and goes to the line, Yes saves what was
// typed (never a made-up position).
TEST_F(EditorFiles, BadReferencesAreNamedAndSavedOnlyWhenAccepted) {
    const struct {
        const char* what;
        int row;
        std::string typed, says;
    } cases[] = {
        {"garbage", 3, "QQQ-XX", "Line 3: QQQ-XX is not a position, a table code or a notation"},
        {"heading 999", 3, "999T1.250", "Line 3: 999T1.250 has a heading of 999 degrees; headings run from 0 to 360"},
        {"distance -1", 5, "180M-1", "Line 5: 180M-1 has a distance of -1 NM; a leg runs more than 0 and up to 99 NM"},
        {"empty code", 4, "#", "Line 4: # names no table code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = test::Slurp(FILENAMES(5));
        Open(4);
        const std::string row = Body(c.row);
        const size_t bar = row.find('|');
        const std::string ref = rt::Left(c.typed + std::string(bar, ' '), static_cast<int>(bar));
        form.sitxEdit1(c.row)->SetText(ref + row.substr(bar));
        // Leaving the row keeps what was typed: no position is made of it.
        form.sitxEdit1_LostFocus(c.row);
        EXPECT_EQ(rt::Trim(Body(c.row).substr(0, bar)), c.typed);
        ui.Reset();
        ui.answers = {rt::vbNo};
        Save();
        ASSERT_EQ(ui.shown.size(), 1u);
        const std::vector<std::string> lines = test::Lines(ui.Last().text);
        EXPECT_EQ(lines[0], "ERROR - Instruction Data");
        EXPECT_EQ(lines[2], c.says);
        EXPECT_EQ(ui.Last().style, 308);
        EXPECT_EQ(form.SAVEABORT, -1);
        EXPECT_EQ(test::Slurp(FILENAMES(5)), before);
        EXPECT_EQ(form.Widget()->focusWidget(), form.sitxEdit1(c.row));

        ui.Reset();
        ui.answers = {rt::vbYes};
        Save();
        EXPECT_EQ(form.SAVEABORT, 0);
        const std::vector<std::string> saved = test::Lines(test::Slurp(FILENAMES(5)));
        EXPECT_EQ(rt::SplitTrim(saved[2 + c.row], ',')[1], c.typed);
        EXPECT_EQ(rt::Trim(Body(c.row).substr(0, bar)), c.typed);
        ui.answers = {rt::vbNo};
        ASSERT_TRUE(form.Unload());
        test::Spit(FILENAMES(5), before);
    }
}

// Types text as the keyboard does: each character as its key with its text.
void TypeKeys(QWidget* w, const std::string& text) {
    for (char c : text) {
        const int key = c == '-' ? int{Qt::Key_Minus} : c == ' ' ? int{Qt::Key_Space} : c;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(w, &up);
    }
}

// A position typed with minutes past the largest is said as the row is left
// and kept as typed; the save's check names what is wrong with it. A good
// pair is tidied without a word.
TEST_F(EditorFiles, PositionsPastTheLargestMinutesAreSaidWhereTheRowIsLeft) {
    const std::string limit = "; minutes run from 0 to 99.9999";
    const struct {
        std::string typed, part, row;  // part: what the box and the check name, "" for none
    } cases[] = {
        {"150-20", "latitude minutes of 150", "150-20"},
        {"12-100", "longitude minutes of 100", "12-100"},
        {"12-2O", "", "12.000-20.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = test::Slurp(FILENAMES(5));
        Open(4);
        QWidget* w = form.Widget();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(WaitUntil([w] { return QApplication::activeWindow() == w; }));
        rt::qt::MaskedEdit* row = form.sitxEdit1(3);
        const size_t bar = row->Text().find('|');
        GiveFocus(row);
        row->home(false);
        // Over the row's "045T1.250" and on to the end of the column.
        TypeKeys(row, rt::Left(c.typed + std::string(bar, ' '), static_cast<int>(bar)));
        ui.Reset();
        GiveFocus(form.sitxEdit1(4));
        EXPECT_EQ(rt::Trim(Body(3).substr(0, bar)), c.row);
        if (c.part.empty()) {
            EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.Last().text, "*** Error" + CRLF + CRLF + "Invalid Lat or Long detected." + CRLF + c.typed +
                                          " has " + c.part + limit + ".");
            EXPECT_EQ(ui.Last().style, 16);
            EXPECT_EQ(ui.Last().title, "Instructions");
            ui.Reset();
            ui.answers = {rt::vbNo};
            Save();
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(test::Lines(ui.Last().text).at(2), "Line 3: " + c.typed + " has " + c.part + limit);
            EXPECT_EQ(test::Slurp(FILENAMES(5)), before);
        }
        ui.answers = {rt::vbNo};
        ASSERT_TRUE(form.Unload());
    }
}

// After a save the rows show what the file holds: tidied positions and the
// first line's "START OF EVENT".
TEST_F(EditorFiles, RowsShowWhatTheSaveWrote) {
    Open(4);
    const std::string row9 = Body(9), row1 = Body(1);
    const size_t bar = row9.find('|');
    const std::string ref = rt::Left(" 13.65 - 12.1" + std::string(bar, ' '), static_cast<int>(bar));
    form.sitxEdit1(9)->SetText(ref + row9.substr(bar));
    form.sitxEdit1(1)->SetText(row1.substr(0, bar + 1) + "Fairway");
    Save();
    EXPECT_TRUE(ui.shown.empty()) << ui.Texts().front();
    const std::vector<std::string> saved = test::Lines(test::Slurp(FILENAMES(5)));
    EXPECT_EQ(rt::SplitTrim(saved[11], ',')[1], "13.650-12.100");
    EXPECT_EQ(rt::Trim(Body(9).substr(0, bar)), "13.650-12.100");
    EXPECT_EQ(rt::SplitTrim(saved[3], ',')[3], "START OF EVENT Fairway");
    EXPECT_EQ(rt::Trim(Body(1).substr(bar + 1, Body(1).size() - bar - 2)), "START OF EVENT Fairway");
    EXPECT_EQ(EDDIRTY, 0);
}

TEST_F(EditorFiles, OriginAndCheckPointsBeyondTheRows) {
    Role(0, -1, 0, 0);
    std::string ins = test::Slurp(FILENAMES(5));
    ins.replace(ins.find("8101~9"), 6, "8101~9,,,,,,,,,,,,,1016/2,1017");
    test::Spit(FILENAMES(5), ins);
    Open(4);
    std::string ll = form.sitxEdit3(0)->Text();
    ll.replace(ll.find("27S~153E"), 8, "28S~150E");
    form.sitxEdit3(0)->SetText(ll);
    Save();
    const std::vector<std::string> lines = test::Lines(test::Slurp(FILENAMES(5)));
    EXPECT_NE(lines[0].find(" 28S-150E "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "0122~3,0123,8101~9,,,,,,,,,,,,,1016/2,1017");
    EXPECT_EQ(ORIGLAT, -28);
    EXPECT_EQ(ORIGLON, 150);
    ORIGLAT = -27, ORIGLON = 153;
    GETINSTRPAR(-1, 0);
    EXPECT_EQ(ORIGLAT, -28);
    EXPECT_EQ(ORIGLON, 150);
    // A check point changed: the columns are written, the fields beyond them follow as read.
    std::string cps = form.sitxEdit0(1)->Text();
    cps.replace(0, 7, "0122~4 ");
    form.sitxEdit0(1)->SetText(cps);
    Save();
    const std::string changed = test::Lines(test::Slurp(FILENAMES(5)))[1];
    EXPECT_EQ(rt::Left(changed, 19), "0122~4,0123,8101~9,");
    EXPECT_EQ(rt::Right(changed, 19), "    ~  ,1016/2,1017");
}

// Check-point designations longer than the row's four code places show their
// waypoint numbers and are written back as read; what the user changes is
// written, a changed leg with the designation as read.
TEST_F(EditorFiles, CheckPointDesignationsAreWrittenBackAsRead) {
    const std::string line2 = "0161 Channel Pile~1,0172 Spit Beacon/4,8011 Club Pile~7";
    const std::string line3 = "-10.6,14.02,0";
    std::string ins = test::Slurp(FILENAMES(5));
    ins.replace(ins.find("0122~3,0123,8101~9"), 18, line2);
    ins.replace(ins.find("-10.600,14.020,0"), 16, line3);
    test::Spit(FILENAMES(5), ins);
    const std::string blank = ",    ~  ";
    std::string rest;
    for (int i = 4; i <= 15; ++i) rest += blank;
    // Empty station cells as the row shows them.
    auto stations = [](int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += ",       ";
        return t;
    };
    struct Case {
        const char* what;
        int full, comm;
        std::function<void(Form3&)> edit;
        std::string line2, line3;
    };
    const Case cases[] = {
        {"full role, untouched", -1, 0, [](Form3&) {}, line2, line3},
        {"committee role, untouched", 0, -1, [](Form3&) {}, line2, line3},
        {"standard role, rows hidden", 0, 0, [](Form3&) {}, line2, line3},
        {"leg of CP 3 changed", -1, 0,
         [](Form3& f) {
             std::string t = f.sitxEdit0(1)->Text();
             t.replace(16, 7, "8011~9 ");
             f.sitxEdit0(1)->SetText(t);
         },
         "0161 Channel Pile~1,0172 Spit Beacon/4,8011 Club Pile~9" + rest, line3},
        {"a new CP 4 and a station changed", -1, 0,
         [](Form3& f) {
             std::string t = f.sitxEdit0(1)->Text();
             t.replace(24, 7, "0185~ 1");
             f.sitxEdit0(1)->SetText(t);
             std::string s2 = f.sitxEdit0(2)->Text();
             s2.replace(8, 7, " 14.500");
             f.sitxEdit0(2)->SetText(s2);
         },
         line2 + ",0185~ 1" + rest.substr(blank.size()), "-10.6, 14.500,0" + stations(11) + ",        "},
        // As Add CPts at slot 1 does it: a blank slot in front, both rows cut to the codes row's length.
        {"a column added before CP 1", -1, 0,
         [](Form3& f) {
             const size_t length = f.sitxEdit0(1)->Mask().size();
             for (int row : {1, 2})
                 f.sitxEdit0(row)->SetText(("       |" + f.sitxEdit0(row)->Text()).substr(0, length));
         },
         "    ~  ," + line2 + rest.substr(blank.size()), "       ,-10.6,14.02" + stations(11) + ",        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role(c.full, c.full || c.comm ? 0 : -1, c.comm, 0);
        Open(4);
        EXPECT_EQ(form.sitxEdit0(1)->Text().substr(0, 24), "0161~1 |0172/4 |8011~7 |");
        EXPECT_EQ(form.sitxEdit0(2)->Text().substr(0, 24), "-10.600| 14.020|       |");
        c.edit(form);
        Save();
        const std::vector<std::string> lines = test::Lines(test::Slurp(FILENAMES(5)));
        EXPECT_EQ(lines[1], c.line2);
        EXPECT_EQ(lines[2], c.line3);
        EXPECT_EQ(form.SAVEABORT, 0);
        form.Unload();
        test::Spit(FILENAMES(5), ins);
    }
}

// The origin the file holds is the one shown, whatever origin is in memory:
// changed, saved and loaded again, it comes back as typed.
TEST_F(EditorFiles, OriginRoundTrip) {
    Role(0, -1, 0, 0);
    ORIGLAT = -30, ORIGLON = 140;
    Open(4);
    std::string ll = form.sitxEdit3(0)->Text();
    ASSERT_NE(ll.find("|27S~153E|"), std::string::npos) << ll;
    ll.replace(ll.find("27S~153E"), 8, "28S~150E");
    form.sitxEdit3(0)->SetText(ll);
    Save();
    form.Unload();
    ORIGLAT = -30, ORIGLON = 140;
    Open(4);
    EXPECT_NE(form.sitxEdit3(0)->Text().find("|28S~150E|"), std::string::npos) << form.sitxEdit3(0)->Text();
}

// Every text drawn on the editor's canvas lies whole on it and clear of every
// control shown there: none is covered, cut or peeks out under a list.
void ExpectHeadingsClear(const Form3& form, const std::string& where) {
    const rt::qt::Canvas* canvas = form.Pict1;
    ASSERT_NE(canvas, nullptr);
    const QFontMetrics fm(canvas->font());
    std::vector<const QWidget*> controls;
    for (const QWidget* w : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(canvas)) controls.push_back(w);
    const auto show = [](const QRect& r) {
        return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height()) + ")";
    };
    for (const rt::qt::DrawnText& t : canvas->Texts()) {
        const std::string text = rt::RTrim(t.text);
        if (text.empty()) continue;
        const QRect r(rt::qt::TwipsToPixels(t.left), rt::qt::TwipsToPixels(t.top),
                      fm.horizontalAdvance(rt::qt::ToQ(text)), fm.height());
        EXPECT_TRUE(canvas->rect().contains(r)) << where << ": \"" << text << "\" " << show(r) << " off the canvas "
                                                << show(canvas->rect());
        for (const QWidget* w : controls)
            EXPECT_FALSE(w->geometry().intersects(r)) << where << ": \"" << text << "\" " << show(r) << " meets a "
                                                      << w->metaObject()->className() << " " << show(w->geometry());
    }
}

// The instructions editor in every role, at its design size and maximised:
// its headings stand clear of its rows and lists.
TEST_F(EditorFiles, InstructionHeadingsStandClearOfTheControls) {
    if (!test::AtScreenSizes()) return;
    static const char* const roles[] = {"full", "standard", "committee", "competitor"};
    for (int idx = -1; idx <= 2; ++idx) {
        for (int stages : {1, 2}) {
            for (int state : {0, 2}) {
                ROLEIDX = idx;
                SETROLEFLAGS();
                WINSTATE(3) = state;
                // Two stages make the pre-start heading its longest.
                PSCOUNT(0) = stages;
                const std::string where = std::string(roles[idx + 1]) + (state ? " maximised" : " normal") + ", " +
                                          std::to_string(stages) + " stage(s)";
                rt::qt::SetModalHook([&](rt::qt::FormBase&) {
                    QCoreApplication::processEvents();
                    ExpectHeadingsClear(form, where);
                });
                EDMODE = 4;
                form.ShowModal();
                rt::qt::SetModalHook(nullptr);
                ui.Reset();
            }
        }
    }
}

// The editor in its five modes, maximised as it opens after a maximised
// editor, and the instructions editor in its design size in every role.
TEST_F(EditorFiles, Screenshots) {
    if (!test::AtScreenSizes()) return;
    struct Shot {
        int mode, state, role;  // role: the view role's index, -1 full to 2 competitor
        const char* name;
    };
    const Shot shots[] = {{1, 2, -1, "editor-mode1-season"},
                          {2, 2, -1, "editor-mode2-vessels"},
                          {3, 0, -1, "editor-mode3-events"},
                          {4, 2, 0, "editor-mode4-instructions"},
                          {4, 0, -1, "editor-mode4-full-normal"},
                          {4, 0, 0, "editor-mode4-standard-normal"},
                          {4, 0, 1, "editor-mode4-committee-normal"},
                          {4, 0, 2, "editor-mode4-competitor-normal"},
                          {5, 2, 0, "editor-mode5-runsheet"}};
    for (const Shot& s : shots) {
        ROLEIDX = s.role;
        SETROLEFLAGS();
        WINSTATE(3) = s.state;
        rt::qt::SetModalHook([&](rt::qt::FormBase&) {
            test::GrabWindow(form.Widget(), s.name);
        });
        EDMODE = s.mode;
        form.ShowModal();
        rt::qt::SetModalHook(nullptr);
        ui.Reset();
    }
}

}  // namespace
}  // namespace velnor
