// Editing the course on the plot of the fixture event, headless: T/Pnts moved,
// inserted and deleted with keys and popups, check points set at waypoints with
// their legs, crews placed, and arbitrary waypoints saved in random mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "plots/PlotForm.h"
#include "plots/plotpicture.h"
#include "keyboard.h"
#include "plotwindowfixture.h"
#include "pngsave.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/desktop.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor::test {
namespace {

// The T/Pnt references of the hand-over, stored one-based: entry 0 becomes row 1. Row 9,
// "13.6502-12.1", is the single one written as a Lat/Long, so the move, insert and delete tests
// all pick it; row 4, "#GS", serves as the one that cannot be picked.
const char* const kRefs[] = {"#FW", "#NP#SP#WB#EB", "045T1.250", "#GS", "180M0.800",
                             "S0.600", "#HR^270T0.300", "180A0.400/090", "13.6502-12.1", "#CB"};

// One popup answer: the menu it expects and the caption it picks ("" picks nothing).
struct Pick {
    std::string menu;  // "TPts", "Pnts", "CPts" or "LNos"
    std::string caption;
};

// Plays the editor and the user around the plot window. SetUp fills the hand-over rows and the
// scratch file; a test then raises the mode it needs and passes Open a body that runs while the
// window is up. In that body PointAt places the pointer, and keys or RightClick act at that place.
// Popups are answered from the picks queue through the hook, so picks must be filled before the
// click that opens them. What the window did is read back from PLOTXFER, the course globals and
// the scratch file.
class CourseEditTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        ONCEFLAGS(6) = -1;
        // The editor's hand-over, as it leaves it before a graphical command.
        const std::string instr = Slurp(FILENAMES(5));
        // The scratch copy starts out equal to the event's instructions, so a test can tell an
        // untouched copy from a rewritten one.
        Spit(FILENAMES(30), instr);
        for (int i = 1; i <= 10; ++i) PLOTXFER(i, 1) = kRefs[i - 1];
        PLOTXFER(1, 2) = "START OF EVENT";
        // A text in the second column must travel with its row: the expected scratch lines carry
        // it beside 180M0.800 after a move and after a delete.
        PLOTXFER(5, 2) = "KEEP WEST OF GANNET SHOAL";
        // The row count is handed over as text and must agree with the ten rows filled above.
        PLOTXFER(0, 1) = "10";
        PLOTMODE(0) = -1;
        rt::qt::SetPopupHook([this](QMenu* m) { return popupAnswer(m); });
        ui.Reset();
    }
    void Enter() { Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }
    void Esc() { Key(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))); }
    // The pointer over a position in minutes, as the read-out reads it back.
    void PointAt(double lat, double lon) {
        // FNTOSCR takes hundred-thousandths of a minute, with axis 1 for longitude and 2 for
        // latitude: longitude 12.0 goes in as 1200000. The move leaves the pointer in MOVEX and
        // MOVEY, where RightClick finds it.
        form.Pict1_MouseMove(0, 0, FNTOSCR(lon * 100000, 1), FNTOSCR(lat * 100000, 2));
    }
    // Clicks where the last mouse move left the pointer, so PointAt has to come first. The shift
    // value adds 1 for Shift, 2 for Ctrl and 4 for Alt; 5 is Alt with Shift.
    void RightClick(int shift = 0) {
        form.Pict1_MouseDown(2, shift, form.st.MOVEX, form.st.MOVEY);
        form.Pict1_MouseUp(2, shift, form.st.MOVEX, form.st.MOVEY);
    }
    // Stands in for the user at a popup: it records what the menu shows, then takes the next pick
    // from the queue. Returning null means that nothing was chosen.
    QAction* popupAnswer(QMenu* m) {
        std::vector<std::string> items;
        std::vector<int> checked;
        int i = 0;
        for (QAction* a : m->actions()) {
            // Hidden items and separators are not counted, so a position in popupChecked refers to
            // the same entry of popupItems.
            if (!a->isVisible() || a->isSeparator()) continue;
            items.push_back(rt::qt::FromQ(a->text()));
            if (a->isChecked()) checked.push_back(i);
            ++i;
        }
        popupItems.push_back(items);
        popupChecked.push_back(checked);
        // The popup is recorded before this return, so the tests can count popups that they did
        // not plan an answer for.
        if (picks.empty()) return nullptr;
        const Pick p = picks.front();
        // A pick is used up even when the wrong menu opened; an empty queue afterwards shows that
        // each planned popup did appear.
        picks.erase(picks.begin());
        const std::map<std::string, QMenu*> menus = {
            {"TPts", form.mnuTPts}, {"Pnts", form.mnuPnts}, {"CPts", form.mnuCPts}, {"LNos", form.mnuLNos}};
        // EXPECT is needed here because ASSERT cannot be used in a function that returns a value.
        // An unknown menu name in a pick makes at() throw.
        EXPECT_EQ(m, menus.at(p.menu)) << p.menu;
        return p.caption.empty() ? nullptr : rt::qt::MenuItem(m, p.caption);
    }
    // Joins both columns with a bar, from and to included, so an empty text shows as "#CB|" and a
    // blank row as "|".
    std::vector<std::string> Rows(int from, int to) const {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back(PLOTXFER(i, 1) + "|" + PLOTXFER(i, 2));
        return v;
    }
    std::string Scratch() const { return Slurp(FILENAMES(30)); }
    // The header lines of the event's instructions and the body lines the plot writes.
    std::string ExpectedScratch(std::initializer_list<std::string> body) const {
        // The first three lines of the instructions are taken over unchanged, so the file must
        // have at least that many.
        const auto lines = Lines(Slurp(FILENAMES(5)));
        return CrLf({lines[0], lines[1], lines[2]}) + CrLf(body);
    }

    // The check-point hand-over: cpSlots of CPs 1 to 3 and the crew row, as the editor fills them.
    void CheckPointHandOver(const std::vector<std::string>& cpSlots) {
        // The full role with check points on in the instructions.
        ROLEIDX = -1;
        // The flags follow from the role, so the role is set first, and the course is built after
        // both. A failed ASSERT below leaves just this helper, not the calling test.
        SETROLEFLAGS();
        BUILDCRSD(-1);
        ASSERT_EQ(CPFLAG, -1);
        PLOTMODE(2) = -1;
        std::string cps, crews;
        for (int n = 1; n <= CPMAX; ++n) {
            // Each CP has eight characters: a four-character code, "~", a two-character leg and a
            // blank. CP n starts at 8 * (n - 1) + 1, so CP 3 is at 17 and CP 4 at 25. CPs beyond
            // the given slots get an empty one, and the crew row uses the same spacing.
            cps += FNLJUST(n <= static_cast<int>(cpSlots.size()) ? cpSlots[n - 1] : "    ~  ", 8);
            crews += rt::Space(8);
        }
        PLOTXFER(1, 0) = cps;
        PLOTXFER(2, 0) = crews;
        PLOTXFER(0, 0) = CPCODES;
    }

    // Answers for the coming popups, used from the front.
    std::vector<Pick> picks;
    std::vector<std::vector<std::string>> popupItems;
    std::vector<std::vector<int>> popupChecked;
};

// ---------------------------------------------------------------- T/Pnts

TEST_F(CourseEditTest, MovingATPntRewritesTheScratchCopyAndRebuilds) {
    PLOTMODE(1) = -1;
    Open([&](Form5& f) {
        PointAt(13.6502, 12.1);
        Enter();
        // Slot 0 is raised while any operation is pending and slot 1 while it is a move; both must
        // fall again when it ends.
        EXPECT_EQ(f.st.OPFLAGS(0), -1);
        EXPECT_EQ(f.st.OPROW, 9);
        EXPECT_EQ(f.st.POINTER, 14);
        EXPECT_TRUE(f.csHyperText1[1]->isVisible());
        EXPECT_EQ(f.LabelText(1), "Moving T/Pnt #9 :-\r\nPosition the ^? Pointer and RIGHT Click\r\n"
                                  "or press 'Enter'.  Press 'Esc' to Cancel.\r\n"
                                  "This message will not reappear this session.");
        PointAt(13.7, 12.0);
        // Enter started the move and a right click completes it: either may do the second step,
        // and no popup opens while a move is pending.
        RightClick();
        // The new position is written with three decimals, whatever form the old reference had.
        EXPECT_EQ(PLOTXFER(9, 1), "13.700-12.000");
        EXPECT_EQ(PLOTCHG, -1);
        EXPECT_EQ(f.st.OPFLAGS(0), 0);
        EXPECT_EQ(f.st.POINTER, 1);
        EXPECT_FALSE(f.csHyperText1[1]->isVisible());
        // Each row becomes one line of reference, empty field and text between commas. The header
        // stays, and the rows that did not move come out as they were handed over.
        EXPECT_EQ(Scratch(), ExpectedScratch({",#FW,,START OF EVENT,", ",#NP#SP#WB#EB,,,", ",045T1.250,,,", ",#GS,,,",
                                              ",180M0.800,,KEEP WEST OF GANNET SHOAL,", ",S0.600,,,",
                                              ",#HR^270T0.300,,,", ",180A0.400/090,,,", ",13.700-12.000,,,",
                                              ",#CB,,,"}));
        // The course in memory and the picture follow the new T/Pnt 9.
        EXPECT_EQ(CRSPTS, 10);
        EXPECT_NEAR(rt::Val(CRSGRID(9, 1)), 13.7, 1e-6);
        EXPECT_NEAR(rt::Val(CRSGRID(9, 2)), 12.0, 1e-6);
        const QImage& img = f.Canvas().Image();
        SavePng(img, "CourseEditMoved");
        // The T/Pnts lie in LEGLNG as pairs, so T/Pnt 9 is at 17 and 18. The second value counts
        // upward from the bottom and is flipped with PLOTH to get an image row.
        const double x = LEGLNG(17), y = PLOTH - LEGLNG(18);
        EXPECT_NEAR(x, FNTOSCR(1200000.0, 1), 2.0);
        // Searches seven by seven pixels around the point, since rounding may shift the drawing by
        // a pixel or two; one navy pixel is enough.
        int navy = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy) navy += (img.pixel(rt::CLng(x) + dx, rt::CLng(y) + dy) & 0xffffff) == 0x000080u;
        EXPECT_GT(navy, 0);

        // The box shows on the first move of the opening only; Esc cancels.
        Enter();
        EXPECT_EQ(f.st.OPFLAGS(1), -1);
        EXPECT_FALSE(f.csHyperText1[1]->isVisible());
        Esc();
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.st.OPFLAGS(0), 0);
        EXPECT_EQ(f.st.OPPTR, 0);
    });
    EXPECT_TRUE(ui.shown.empty());
}

// Esc with a T/Pnt move pending cancels the move, whichever part of the
// window has the focus; the next Esc closes it.
TEST_F(CourseEditTest, EscCancelsAPendingMoveAndASecondEscCloses) {
    PLOTMODE(1) = -1;
    PLOTHIRES = -1;
    for (int holder : {0, 1}) {
        SCOPED_TRACE(std::string("focus in the ") + (holder ? "picture" : "scroll area"));
        // Both rounds open the same form object, so this state is cleared to let the second start
        // like the first.
        form.st.OPSHOWN.Erase();
        // Kept outside the body because a failed ASSERT inside returns from the lambda alone; the
        // flags then stay false and the checks after Open fail too.
        bool cancelled = false, closed = false;
        Open([&](Form5& f) {
            QWidget* w = f.Widget();
            QWidget* focus = holder ? f.Pict1.data() : static_cast<QWidget*>(f.CSForm1.data());
            w->activateWindow();
            focus->setFocus();
            QElapsedTimer clock;
            clock.start();
            // Focus and activation arrive as events, so they are pumped until the widget has both,
            // for at most ten seconds. The ASSERT after it stops the keys from being tried without
            // focus.
            while (!(focus->hasFocus() && focus->isActiveWindow()) && clock.elapsed() < 10000)
                QApplication::processEvents();
            ASSERT_TRUE(focus->hasFocus());
            PointAt(13.6502, 12.1);
            // The key goes straight to the widget under test, so each round proves that widget's
            // own path to the form.
            test::Key(focus, Qt::Key_Return);
            ASSERT_EQ(f.st.OPFLAGS(1), -1);
            EXPECT_EQ(rt::Left(f.LabelText(1), 18), "Moving T/Pnt #9 :-");
            test::Key(focus, Qt::Key_Escape);
            ASSERT_TRUE(f.Loaded());
            // Read before the second Esc, which closes the form.
            cancelled = f.st.OPFLAGS(0) == 0 && f.st.OPFLAGS(1) == 0 && f.st.OPPTR == 0;
            EXPECT_FALSE(f.csHyperText1[1]->isVisible());
            test::Key(focus, Qt::Key_Escape);
            closed = !f.Loaded();
        });
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(closed);
    }
    EXPECT_TRUE(ui.shown.empty());
}

// At the high resolution a T/Pnt moved out of the course's box by Enter
// leaves the picture at the pixels a minute it had, and the course still
// fills its width: the picture grows with the course.
TEST_F(CourseEditTest, AMoveKeepsThePicturesScale) {
    PLOTMODE(1) = -1;
    PLOTHIRES = -1;
    // T/Pnt 9 is the course's east end: moved north-west it takes the box a
    // little higher and narrower; moved back it widens it again.
    struct Move {
        int res;
        double fromLat, fromLon, toLat, toLon;
        const char* ref;
    };
    // The order matters: the second move picks T/Pnt 9 up where the first one put it. Its way back
    // ends at 13.650, not 13.6502, because a moved point is written with three decimals.
    const Move moves[] = {{0, 13.6502, 12.1, 16.5, 11.2, "16.500-11.200"},
                          {1, 16.5, 11.2, 13.6502, 12.1, "13.650-12.100"}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.res ? "enlarged one way" : "enlarged both ways");
        PLOTRES = m.res;
        form.st.OPSHOWN.Erase();
        Open([&](Form5& f) {
            // The two measures that must survive the move: pixels per minute of latitude, and the
            // share of the picture's width that the course takes.
            const double perMinute = PLOTSY * LLSCALE, fill = XEXT * PLOTSX / PLOTW;
            // Copied now because the move rebuilds the course and changes these globals.
            const int32_t xext = XEXT, yext = YEXT, width = PLOTW, height = PLOTH;
            PointAt(m.fromLat, m.fromLon);
            Enter();
            ASSERT_EQ(f.st.OPFLAGS(1), -1);
            PointAt(m.toLat, m.toLon);
            Enter();
            ASSERT_EQ(PLOTXFER(9, 1), m.ref);
            // If the extents stayed the same, the scale checks below would hold without proving
            // anything.
            ASSERT_NE(XEXT, xext);
            ASSERT_NE(YEXT, yext);
            EXPECT_NEAR(PLOTSY * LLSCALE, perMinute, perMinute * 0.005);
            EXPECT_NEAR(XEXT * PLOTSX / PLOTW, fill, 0.005);
            // The picture must grow or shrink by the same factor as the course: were the extent a
            // tenth larger, 1000 pixels would become 1100, give or take 2.
            EXPECT_NEAR(PLOTW, width * static_cast<double>(XEXT) / xext, 2);
            EXPECT_NEAR(PLOTH, height * static_cast<double>(YEXT) / yext, 2);
            SavePng(f.Canvas().Image(), m.res ? "CourseEditMovedBack" : "CourseEditMovedOut");
        });
    }
}

// The first Ins picks the T/Pnt to insert after, the second places the new one at the pointer. The
// rows behind it move down by one, so "#CB" goes from row 10 to row 11.
TEST_F(CourseEditTest, InsertAfterATPnt) {
    PLOTMODE(1) = -1;
    Open([&](Form5& f) {
        PointAt(13.6502, 12.1);
        Key(Qt::Key_Insert);
        EXPECT_EQ(rt::Left(f.LabelText(1), 38), "Inserting a new T/Pnt (after T/Pnt #9)");
        // While the insert is pending the other operations do nothing.
        Key(Qt::Key_Delete);
        EXPECT_EQ(f.st.OPFLAGS(3), 0);
        PointAt(13.8, 12.3);
        Key(Qt::Key_Insert);
        EXPECT_EQ(f.st.NROWS, 11);
    });
    EXPECT_EQ(PLOTXFER(0, 1), "11");
    EXPECT_EQ(Rows(9, 11), (std::vector<std::string>{"13.6502-12.1|", "13.800-12.300|", "#CB|"}));
    EXPECT_EQ(CRSPTS, 11);
}

// Delete through the popup: the pick starts it, the next right click carries it out.
TEST_F(CourseEditTest, DeleteATPntThroughThePopup) {
    PLOTMODE(1) = -1;
    Open([&](Form5& f) {
        PointAt(13.6502, 12.1);
        picks = {{"TPts", "Delete T/Pnt (Del)"}};
        RightClick();
        ASSERT_EQ(popupItems.size(), 1u);
        EXPECT_EQ(popupItems[0], (std::vector<std::string>{"Cancel", "Copy Plot (whole course image) Ctrl+C",
                                                           "Move T/Pnt (Enter)", "Insert T/Pnt (Ins)",
                                                           "Delete T/Pnt (Del)"}));
        EXPECT_EQ(f.st.POINTER, 12);
        // With the delete pending this click carries it out at once, which is why the popup count
        // stays at one.
        RightClick();
        EXPECT_EQ(popupItems.size(), 1u);
        EXPECT_EQ(f.st.NROWS, 9);
    });
    // The handed-back count stays at 10 although nine rows remain in use; the freed last row is
    // blanked instead.
    EXPECT_EQ(PLOTXFER(0, 1), "10");
    EXPECT_EQ(Rows(8, 10), (std::vector<std::string>{"180A0.400/090|", "#CB|", "|"}));
    EXPECT_EQ(Scratch(), ExpectedScratch({",#FW,,START OF EVENT,", ",#NP#SP#WB#EB,,,", ",045T1.250,,,", ",#GS,,,",
                                          ",180M0.800,,KEEP WEST OF GANNET SHOAL,", ",S0.600,,,", ",#HR^270T0.300,,,",
                                          ",180A0.400/090,,,", ",#CB,,,"}));
}

TEST_F(CourseEditTest, ATPntGivenByReferenceCannotBePicked) {
    PLOTMODE(1) = -1;
    // The built position of "#GS": the pointer is exactly on T/Pnt 4, so it is the kind of
    // reference that rules it out, not a poor aim.
    const double lat = rt::Val(CRSGRID(4, 1)), lon = rt::Val(CRSGRID(4, 2));
    const std::string note = "Inserting/Deleting/Moving T/Pnt's ****\r\n\r\nThe T/Pnt was not accurately clicked\r\n"
                             "OR is not specified as a Lat/Long.\r\n\r\nNo action can be taken.\r\n\r\n"
                             "This message will not re-appear this session.";
    // Opened twice to show that the note appears once per opening: the second Enter stays silent,
    // yet the next opening tells it again.
    for (int opening = 1; opening <= 2; ++opening) {
        ui.Reset();
        Open([&](Form5& f) {
            PointAt(lat, lon);
            Enter();
            Enter();
            EXPECT_EQ(f.st.OPFLAGS(0), 0);
        });
        ASSERT_EQ(ui.shown.size(), 1u) << opening;
        EXPECT_EQ(ui.shown[0].text, note);
        EXPECT_EQ(ui.shown[0].style, 48);
    }
    EXPECT_EQ(PLOTCHG, 0);
}

TEST_F(CourseEditTest, InsertWithEveryRowTakenIsRefused) {
    PLOTMODE(1) = -1;
    // Fills the rows after the fixture's ten up to row 640, leaving no room for another.
    for (int i = 11; i <= 640; ++i) PLOTXFER(i, 1) = "S0.100";
    PLOTXFER(0, 1) = "640";
    const std::string before = Scratch();
    Open([&](Form5& f) {
        PointAt(13.6502, 12.1);
        Key(Qt::Key_Insert);
        // The refusal comes at the first Ins, before any operation is pending, so no row has been
        // shifted yet.
        EXPECT_EQ(f.st.OPFLAGS(0), 0);
        EXPECT_EQ(f.st.OPPTR, 0);
        EXPECT_EQ(f.st.NROWS, 640);
    });
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(rt::Left(ui.shown[0].text, 26), "ERROR - Setting Points\r\n\r\n");
    EXPECT_EQ(PLOTXFER(0, 1), "640");
    // The last row would be the one pushed out by an insert, and row 10 the first to be moved;
    // both must be intact.
    EXPECT_EQ(PLOTXFER(640, 1), "S0.100");
    EXPECT_EQ(PLOTXFER(10, 1), "#CB");
    EXPECT_EQ(PLOTCHG, 0);
    EXPECT_EQ(Scratch(), before);
}

// ---------------------------------------------------------------- check points

const std::vector<std::string> kSlots = {"0122~ 3", "0123~  ", "8101~ 9"};

// A Ctrl + right click on a designated waypoint asks for the CP and then for its leg, and writes
// the answer to the slot row, the code list and the table. A waypoint that is not designated gets
// a message instead.
TEST_F(CourseEditTest, CheckPointAtADesignatedWaypointWithItsLegFromThePopups) {
    ASSERT_EQ(CPCHART, -1);
    // CP 5's leg lies past the course's last: it has no leg item to mark.
    std::vector<std::string> cpSlots = kSlots;
    // CP 4 stays empty as the target, while CP 5 holds leg 12 of a course with nine legs.
    cpSlots.push_back("    ~  ");
    cpSlots.push_back("0101~12");
    CheckPointHandOver(cpSlots);
    Open([&](Form5& f) {
        EXPECT_EQ(f.mnuSetC.Caption(31), "Set CP #31");
        EXPECT_EQ(f.mnuSetL.Caption(9), "For Leg #9");
        EXPECT_FALSE(f.mnuSetL.Has(10));
        PointAt(13.55, 11.05);
        picks = {{"CPts", "Set CP #4"}, {"LNos", "For Leg #5"}};
        RightClick(2);
        ASSERT_EQ(popupItems.size(), 2u);
        ASSERT_EQ(popupItems[0].size(), 32u);
        EXPECT_EQ(popupItems[0][0], "Cancel 0121");
        EXPECT_EQ(popupItems[0][4], "Set CP #4");
        // Entry 0 is Cancel, so position n is CP n: the ticks mark the CPs that have a waypoint,
        // and the free CP 4 has none.
        EXPECT_EQ(popupChecked[0], (std::vector<int>{1, 2, 3, 5}));
        EXPECT_EQ(popupItems[1].size(), 10u);
        // Ticked are the legs already used, 3 by CP 1 and 9 by CP 3. CP 2 has no leg yet, and leg
        // 12 of CP 5 has no item.
        EXPECT_EQ(popupChecked[1], (std::vector<int>{3, 9}));
        EXPECT_EQ(rt::Mid(PLOTXFER(1, 0), 25, 7), "0121~ 5");
        // The code list gives each CP twenty characters, so CP 4 starts at 3 * 20 + 1 = 61.
        EXPECT_EQ(rt::Mid(CPCODES, 61, 20), "0121" + rt::Space(16));
        EXPECT_EQ(CPTABLE(0, 4), 5.0f);
        EXPECT_EQ(PLOTCHG, -1);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(BLDCTX(0), -1);
        SavePng(f.Canvas().Image(), "CourseEditCheckPoint");

        // Fairway is no designated CP: the explanation, and nothing set.
        const std::string row = PLOTXFER(1, 0);
        PointAt(12.40, 8.95);
        RightClick(2);
        EXPECT_EQ(popupItems.size(), 2u);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(rt::Left(ui.shown[0].text, 52), "Setting a CP at this location is not possible as:-\r\n");
        EXPECT_NE(ui.shown[0].text.find("and do not remove commas as they separate data items."), std::string::npos);
        EXPECT_EQ(ui.shown[0].style, 48);
        EXPECT_EQ(PLOTXFER(1, 0), row);
    });
}

TEST_F(CourseEditTest, FKeysAskTheLegForTheWaypointOfTheLastSearch) {
    CheckPointHandOver(kSlots);
    Open([&](Form5&) {
        PointAt(13.55, 11.05);
        // No waypoint has been searched for yet, so the key neither asks nor changes CP 3.
        Key(Qt::Key_F3);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(rt::Mid(PLOTXFER(1, 0), 17, 7), "8101~ 9");

        // Choosing nothing still leaves the found waypoint, 0121, remembered for the F keys.
        picks = {{"CPts", ""}};
        RightClick(2);
        EXPECT_EQ(popupItems.size(), 1u);
        struct Case {
            std::string answer, slot;
        };
        // The order counts: four answers that are no leg from 1 to 9 must keep the slot of the
        // hand-over, then 7 replaces it with the found waypoint, and -1 empties what 7 has set.
        const std::vector<Case> cases = {
            {"0", "8101~ 9"}, {"99", "8101~ 9"}, {"abc", "8101~ 9"}, {"", "8101~ 9"}, {"7", "0121~ 7"}, {"-1", "    ~  "},
        };
        for (const auto& c : cases) {
            ui.Reset();
            ui.inputs = {c.answer};
            Key(Qt::Key_F3);
            ASSERT_EQ(ui.shown.size(), 1u) << c.answer;
            EXPECT_EQ(rt::Mid(PLOTXFER(1, 0), 17, 7), c.slot) << c.answer;
        }
        // The loop resets the record for each case, so this is the prompt of the last one.
        EXPECT_EQ(ui.shown[0].text, "CP#3   -   0121\r\nGannet Shoal pile #GS\r\n\r\n"
                                    "Input the required Leg Number  1 to 9\r\nTo remove the CP, enter minus 1 ie. -1\r\n");
        EXPECT_EQ(ui.shown[0].title, "Check Point Locations");
        EXPECT_EQ(ui.shown[0].deflt, "");
        // Removing the CP also clears its leg in the table and its twenty characters in the code
        // list, from 2 * 20 + 1 = 41.
        EXPECT_EQ(CPTABLE(0, 3), 0.0f);
        EXPECT_EQ(rt::Mid(CPCODES, 41, 20), rt::Space(20));

        // A search that finds nothing leaves the F keys idle again.
        PointAt(13.0, 9.5);
        RightClick(2);
        ui.Reset();
        Key(Qt::Key_F1);
        EXPECT_TRUE(ui.shown.empty());
    });
}

// A crew key, or Alt + right click and the CP popup, with Shift for the other axis.
TEST_F(CourseEditTest, CrewKeysAndAltClickTakeThePointersLatitudeOrLongitude) {
    // A minus sign marks a longitude in the crew slot. With orientation 0 the plain key takes the
    // longitude and Shift the latitude; any other orientation, 1 or -1, swaps the two. The
    // pointer's 12.974-10.451 is stored to the nearest 0.005, as 12.975 or 10.450.
    CheckPointHandOver(kSlots);
    Open([&](Form5& f) {
        struct Case {
            const char* ch;  // the key typed, or "" for Alt (+ Shift) + right click
            int shift;
            float orientation;
            std::string slot;
        };
        const std::vector<Case> cases = {
            {"3", 0, 0, "-10.450"}, {"#", 1, 0, " 12.975"}, {"3", 0, 1, " 12.975"}, {"#", 1, -1, "-10.450"},
            {"", 4, 0, "-10.450"},  {"", 5, 0, " 12.975"},
        };
        for (const auto& c : cases) {
            // Each redraw may move the plot under the pointer.
            PointAt(12.974, 10.451);
            ASSERT_EQ(f.FNTXT(f.st.MOVEX, f.st.MOVEY), "12.974-10.451");
            // The change flag and the crew slot are cleared for each case, so a result left by the
            // case before cannot pass for a new one.
            PLOTCHG = 0;
            rt::MidAssign(PLOTXFER(2, 0), 17, rt::Space(7));
            CPTABLE(6, 3) = c.orientation;
            if (*c.ch) {
                Key(*c.ch == '#' ? Qt::Key_NumberSign : Qt::Key_3, c.shift ? Qt::ShiftModifier : Qt::NoModifier,
                    QString::fromLatin1(c.ch));
            } else {
                picks = {{"CPts", "Set Crew for CP #3"}};
                RightClick(c.shift);
                // Shows that the click did open the CP popup and take its answer.
                EXPECT_TRUE(picks.empty());
            }
            EXPECT_EQ(rt::Mid(PLOTXFER(2, 0), 17, 7), c.slot) << c.ch << " " << c.shift << " " << c.orientation;
            EXPECT_EQ(PLOTCHG, -1);
        }

        // The popup's copy item copies the image and sets nothing.
        PLOTCHG = 0;
        picks = {{"Pnts", "Copy Plot (whole course image) Ctrl+C"}};
        RightClick();
        EXPECT_FALSE(clip.image.isNull());
        EXPECT_EQ(PLOTCHG, 0);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(rt::Left(ui.shown[0].text, 36), "The whole plot image has been COPIED");
    });
}

// The crew for two CPs: the single steps take the pointer, then both get the
// crossing of their CP lines; one CP twice has parallel lines and keeps them.
TEST_F(CourseEditTest, CrewForTwoCheckPointsAtTheCrossingOfTheirLines) {
    CheckPointHandOver(kSlots);
    Open([&](Form5&) {
        PointAt(12.9, 10.5);
        // One right click leads through three popups: the kind of action, the first CP and the
        // second CP.
        picks = {{"Pnts", "Locate for TWO CP's a Crew near the Point clicked"},
                 {"CPts", "Set Crew for CP #3"},
                 {"CPts", "..and Set Crew for CP #3"}};
        RightClick();
        ASSERT_EQ(popupItems.size(), 3u);
        // Parallel lines have no crossing, so the longitude taken from the pointer in the single
        // step remains.
        EXPECT_EQ(rt::Mid(PLOTXFER(2, 0), 17, 7), "-10.500");

        // Emptied so that the second round has to write CP 3's crew itself.
        rt::MidAssign(PLOTXFER(2, 0), 17, rt::Space(7));
        PointAt(12.9, 10.5);
        picks = {{"Pnts", "Locate for TWO CP's a Crew near the Point clicked"},
                 {"CPts", "Set Crew for CP #1"},
                 {"CPts", "..and Set Crew for CP #3"}};
        RightClick();
        ASSERT_EQ(popupItems.size(), 6u);
        // CP 1 got its crew in the step just before, while CP 3's had been blanked, so only CP 1
        // is ticked.
        EXPECT_EQ(popupChecked[5], (std::vector<int>{1}));
        ASSERT_EQ(XLINES(1, 0), 1.0f);
        ASSERT_EQ(XLINES(2, 0), 3.0f);
        ASSERT_EQ(XLINES(1, 4), -1.0f);
        ASSERT_EQ(XLINES(2, 4), -1.0f);
        // Both crews are longitudes: the crossing's, on both lines.
        const std::string one = rt::Mid(PLOTXFER(2, 0), 1, 7), three = rt::Mid(PLOTXFER(2, 0), 17, 7);
        EXPECT_EQ(one, three);
        EXPECT_NE(one, "-10.500");
        // The slot holds the longitude with a minus sign; it is turned positive and scaled by
        // LLRATIO to the same units as the lines.
        const double x = -rt::Val(one) * LLRATIO;
        auto yOn = [&](int i) {
            // Height of line i at x: from its base point, columns 1 and 2, it rises by the tangent
            // of the angle in column 3, given in degrees. Equal heights on both lines mean that x
            // is where they cross.
            return 1000.0 - XLINES(i, 1) + (x - XLINES(i, 2) * LLRATIO) * std::tan(XLINES(i, 3) * M_PI / 180.0);
        };
        EXPECT_NEAR(yOn(1), yOn(2), 0.003);
        EXPECT_EQ(PLOTCHG, -1);
    });
}

// ---------------------------------------------------------------- random locations

TEST_F(CourseEditTest, RandomModeSavesTheClickAsAnArbitraryWaypoint) {
    CheckPointHandOver(kSlots);
    // Set after the hand-over, just before the window opens; this is what the form takes as random
    // mode.
    CPCHART = 0;
    const int count = TBLCNT;
    const double lat = rt::Val(CRSGRID(3, 1)), lon = rt::Val(CRSGRID(3, 2));
    // Fixes the position of T/Pnt 3 that the expected record below spells out.
    ASSERT_EQ(FMTLL(3, lat, lon), "12.019-10.597");
    const std::string table = Slurp(FILENAMES(22));
    Open([&](Form5& f) {
        EXPECT_EQ(f.st.RANDOMCP, -1);
        // Open water, and No: nothing saved and no explanation.
        PointAt(13.0, 9.5);
        ui.answers = {rt::vbNo};
        RightClick(2);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "The clicked position is not a Waypoint\r\nin the Table files.\r\n\r\n"
                                    "Save the position as an arbitrary Waypoint\r\nat the end of the USER Table file?");
        EXPECT_EQ(ui.shown[0].style, 308);
        EXPECT_EQ(TBLCNT, count);
        // The whole file is compared, so even a rewrite with other contents would show.
        EXPECT_EQ(Slurp(FILENAMES(22)), table);
        EXPECT_TRUE(popupItems.empty());

        // Near T/Pnt 3, and Yes: the waypoint sits on the T/Pnt, tagged, before the table's end line.
        ui.Reset();
        // The click is 0.012 minutes off on both axes, at about 12.031-10.585, yet the record must
        // hold the T/Pnt's own 12.019-10.597.
        PointAt(lat + 0.012, lon - 0.012);
        picks = {{"CPts", ""}};
        RightClick(2);
        EXPECT_EQ(TBLCNT, count + 1);
        ASSERT_EQ(popupItems.size(), 1u);
        EXPECT_EQ(popupItems[0][0], "Cancel 9501");
    });
    const std::string record =
        "9501 ^              , RC-A-0@12.019-10.597TP            , 12.019, 10.597, 12.019, 10.597,  ,   0   0   0\r\n";
    // The table ends with a "*" line; the record must go in front of it, with the rest of the file
    // unchanged.
    const size_t end = table.find("*\r\n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(Slurp(FILENAMES(22)), table.substr(0, end) + record + table.substr(end));
    WPSTAMP.clear();
    // Merging the tables again and looking the position up proves that the saved record can be
    // read back, not just that its text is right.
    ASSERT_TRUE(MRGWPTBL());
    std::string label;
    form.GETTBL("12.019-10.597", label);
    EXPECT_EQ(rt::Left(label, 27), "9501 RC-A-0@12.019-10.597TP");
}

}  // namespace
}  // namespace velnor::test
