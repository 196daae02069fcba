// The plot window, headless: the course plot of the fixture event, its menus,
// read-out, dragging, keys, resolution, tables, data, image copy and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>

#include <functional>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/settings.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "plots/PlotForm.h"
#include "plots/ViewOptionsForm.h"
#include "plots/plotpicture.h"
#include "keyboard.h"
#include "plotwindowfixture.h"
#include "pngsave.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/desktop.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "runsheet/tpntrunsheet.h"
#include "screens.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/runsheet.h"
#include "state/textwindow.h"

namespace velnor::test {
namespace {

class PlotWindowTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        text.StandInForTextWindow();
        // Cleared last, so the counts of message boxes and started programs in a test begin at
        // zero whatever the set-up recorded.
        ui.Reset();
    }
    // Picture pixel (rows downward) of a position in minutes, as the read-out reads it back.
    static float PicX(double lon) { return FNTOSCR(lon * 100000, 1); }
    // FNTOSCR takes minutes times 100000, and its second argument picks the axis: 1 across, 2
    // down. A latitude of 12.787 goes in as 1278700.
    static float PicY(double lat) { return FNTOSCR(lat * 100000, 2); }
    // Press and release come at the same point. A release after a move counts as a drag and brings
    // no read-out, as the panning test shows. A shift of 2 stands for Ctrl.
    void Click(float x, float y, int shift = 0) {
        form.Pict1_MouseDown(1, shift, x, y);
        form.Pict1_MouseUp(1, shift, x, y);
    }
    // Gives the text whether or not the label is showing, so tests pair it with Shown.
    std::string Label(int i) const { return form.LabelText(i); }
    bool Shown(int i) const { return form.csHyperText1[i]->isVisible(); }

    RecordingForm text;
};

// The read-out of one waypoint: its name, then the GPS and the Cht position. Tests click at the
// GPS position, and the committee's read-out adds a fourth line to this text.
const std::string kPelican = "0122 Pelican pile #PP" + CRLF + "12.787-10.652(GPS)" + CRLF + "12.785-10.655(Cht)";

TEST_F(PlotWindowTest, OpensOnTheCourseWithItsMenusAndT1InView) {
    // Set before opening, because the tick in the mnuFoLMS menu is expected to match it as soon as
    // the window shows.
    PLOTFONT = 1;
    Open([&](Form5& f) {
        EXPECT_EQ(rt::qt::FromQ(f.Widget()->windowTitle()), "PLOT - Course");
        EXPECT_TRUE(f.mnuPrnt->isVisible());
        EXPECT_FALSE(f.mnuPGPS->isVisible());
        EXPECT_FALSE(f.mnuShIn->isVisible());
        EXPECT_FALSE(f.mnuTMR->isVisible());
        EXPECT_TRUE(f.mnuStdF->isVisible());
        EXPECT_TRUE(f.mnuFile->text().isEmpty());
        // The item index is the PLOTRES value: further down, triggering item 2 gives PLOTRES 2 and
        // item 0 gives 0. One item of the three is ticked.
        EXPECT_TRUE(f.mnuHFit.Checked(1));
        EXPECT_FALSE(f.mnuHFit.Checked(0) || f.mnuHFit.Checked(2));
        EXPECT_TRUE(f.mnuFoLMS.Checked(1));
        EXPECT_TRUE(f.mnuStFi.Checked(0));
        EXPECT_EQ(f.mnuPFit.Caption(0), "Fit HRes (FitScrWH 1D) Plot to Multiple Pages - NO Overlap");
        EXPECT_EQ(f.mnuPFit.Caption(1), "Fit HRes (FitScrWH 1D) Plot to Multiple Pages - With Overlap");
        EXPECT_EQ(f.mnuPFit.Caption(2), "Fit HRes (FitScrWH 1D) Plot to One Page");
        EXPECT_TRUE(f.mnuPFit.Visible(0));
        // Without a scroll range the two position checks below would compare 0 with 0 and prove
        // nothing.
        EXPECT_GT(f.HMax(), 0);
        // The scroll value is the position's share of the plotted extent, applied to the bar's
        // range. 895000 is 8.95 minutes across and 1240000 is 12.40 minutes up, in the units of
        // XMIN and YMIN.
        EXPECT_EQ(f.HValue(), rt::CLng(f.HMax() * (895000.0 - XMIN) / XEXT));
        EXPECT_EQ(f.VValue(), rt::CLng(f.VMax() * (1240000.0 - YMIN) / YEXT));
        EXPECT_EQ(FORMLOAD, 0);
        EXPECT_EQ(f.Pict1->width(), PLOTW);
        // 1 is the pointer at rest; a held drag turns it to 5.
        EXPECT_EQ(f.st.POINTER, 1);
        SavePng(f.Widget()->grab().toImage(), "PlotWindowCourse");
    });
    // Checked after Open has returned, so it covers closing the window as well: looking at the
    // plot alone marks no change.
    EXPECT_EQ(PLOTCHG, 0);
}

TEST_F(PlotWindowTest, ClickReadsOutTheWaypointOrThePosition) {
    Open([&](Form5& f) {
        Click(PicX(10.652), PicY(12.787));
        // A failing ASSERT leaves this lambda, not the test. Open still unloads the window, and
        // the index below is not reached with an empty list.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].style, 48);
        EXPECT_EQ(rt::Left(ui.shown[0].text, 13), "Important ***");
        EXPECT_EQ(Label(0), kPelican);
        EXPECT_TRUE(Shown(0));
        EXPECT_FALSE(Shown(2));
        // The same click puts the read-out on the clipboard, line breaks included.
        EXPECT_EQ(clip.text, kPelican);

        // The note shows once per run; open water reads its position with the marker.
        Click(PicX(9.2), PicY(13.9));
        // The list is not reset between the clicks, so a count still at 1 means that the second
        // click brought no box.
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(Label(0), f.FNTXT(PicX(9.2), PicY(13.9)));
        // Pins the format: three decimals, and the longitude padded to two digits, so 9.2 reads
        // 09.200.
        EXPECT_EQ(Label(0), "13.900-09.200");
        EXPECT_TRUE(Shown(2));

        // "." reads the position under the pointer without look-up and without marker.
        f.Pict1_MouseMove(0, 0, PicX(10.652), PicY(12.787));
        Key(Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
        EXPECT_EQ(rt::Left(Label(0), 6), "12.787");
        EXPECT_FALSE(Shown(2));
        EXPECT_EQ(clip.text, Label(0));
        // A click on a label hides it.
        f.csHyperText1_Click(0);
        EXPECT_FALSE(Shown(0));
    });
}

// Dark pixels inside a label, its border left out.
int DarkInside(QWidget* w) {
    // Rendering the widget into an image lets the test judge the colours really painted, not the
    // ones that were set.
    const QImage img = w->grab().toImage();
    int n = 0;
    // Three pixels are left out on each side. A widget of six pixels or fewer in either direction
    // skips the loops and counts 0.
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x) n += qGray(img.pixel(x, y)) < 80;
    return n;
}

// The read-out and the T/Pnt information box read black on their pale label.
TEST_F(PlotWindowTest, ReadOutAndInformationBoxReadBlack) {
    ONCEFLAGS(6) = -1;
    Open([&](Form5& f) {
        Click(PicX(10.652), PicY(12.787));
        ASSERT_TRUE(Shown(0));
        // Fills label 1 directly, so the box can be examined without starting a move of a point.
        f.HYPER(-1, 1, "Moving T/Pnt #3 :-" + CRLF + "Press 'Esc' to Cancel.", PicX(10.5), PicY(12.5));
        f.HYP012(1);
        // Label 0 is the read-out from the click, label 1 the information box.
        for (int i : {0, 1}) {
            QWidget* l = f.csHyperText1[i];
            ASSERT_TRUE(l->isVisible()) << i;
            EXPECT_GT(DarkInside(l), 40) << i;
            const QImage img = l->grab().toImage();
            SavePng(img, i ? "InformationBox" : "ReadOutLabel");
            // Sampled in the bottom left corner, just inside the border. Only red and green are
            // tested, so a pale yellow passes as well as white.
            const QColor back = img.pixelColor(3, img.height() - 3);
            EXPECT_GT(back.red(), 230) << i;
            EXPECT_GT(back.green(), 230) << i;
        }
    });
}

// The plot window in both resolutions with a read-out and the T/Pnt
// information box, the committee's course and check-point plots and the view
// options.
TEST_F(PlotWindowTest, Screens) {
    // Without the wanted screen sizes the test passes here with nothing drawn or checked.
    if (!test::AtScreenSizes()) return;
    ONCEFLAGS(6) = -1;
    for (int hires : {-1, 0}) {
        PLOTHIRES = hires;
        PLOTRES = 1;
        // These hold the scroll position from one window to the next, so they are cleared for both
        // resolutions to start from the same place.
        PLOTSCRX = PLOTSCRY = 0;
        Open([&](Form5& f) {
            Click(PicX(10.652), PicY(12.787));
            f.HYPER(-1, 1, "Moving T/Pnt #3 :-" + CRLF + "Position the ^? Pointer and RIGHT Click" + CRLF +
                              "or press 'Enter'.  Press 'Esc' to Cancel.",
                    PicX(10.2), PicY(13.4));
            f.HYP012(1);
            test::GrabWindow(f.Widget(), hires ? "plot-high" : "plot-low");
        });
    }
    ROLEIDX = 1;
    // Works the role flags out from ROLEIDX, so it has to follow the assignment and come before
    // the window opens.
    SETROLEFLAGS();
    // The committee's course plot: the title and its notes in the band at the top.
    PLOTHIRES = -1;
    Open([&](Form5& f) {
        Key(Qt::Key_Home);
        test::GrabWindow(f.Widget(), "plot-high-committee");
    });
    BUILDCRSD(-1);
    // CPFLAG is read at this point, after BUILDCRSD has run; the order of the two builds matters
    // for that argument.
    BUILDFRSH(0, CPFLAG);
    ASSERT_EQ(ERRFLAG, 0);
    // -1 chooses the check-point plot, 0 the course plot. It is read when the window opens.
    PLOTKIND = -1;
    PLOTHIRES = -1;
    PRSTPARM(0) = " 1 2";
    Open([&](Form5& f) {
        Key(Qt::Key_Home);  // the top left, where the check-point list stands
        test::GrabWindow(f.Widget(), "plot-checkpoints");
    });

    Form4 options;
    OPTMODE = 2;
    Form5::VIEWEN();
    // Open serves the plot form only, so this dialog needs a hook of its own, which runs while the
    // dialog is shown.
    rt::qt::SetModalHook([&](rt::qt::FormBase&) { test::GrabWindow(options.Widget(), "plot-viewoptions"); });
    options.ShowModal();
    // The hook refers to the local options form and must be gone before that form is destroyed.
    rt::qt::SetModalHook(nullptr);
}

TEST_F(PlotWindowTest, CommitteeReadOutAddsTheOffsetsLine) {
    ROLEIDX = 1;
    SETROLEFLAGS();
    // With this flag at -1 the click brings no message box, which the last check of the test
    // relies on.
    ONCEFLAGS(6) = -1;
    Open([&](Form5&) {
        Click(PicX(10.652), PicY(12.787));
        // The offsets are GPS minus Cht in metres. 12.787 - 12.785 is 0.002 minutes of latitude,
        // at 1852 m a minute about 4 m; 10.652 - 10.655 is -0.003 minutes, about -6 m. Together
        // they make a distance of about 7 m.
        EXPECT_EQ(Label(0), kPelican + CRLF + "GPS vs Cht: 4^ -6> 7/ m ");
        EXPECT_TRUE(ui.shown.empty());
    });
}

TEST_F(PlotWindowTest, DragPansAndCtrlClickFollowsThePointer) {
    Open([&](Form5& f) {
        // Both bars start at a known value, from which the expected positions below are counted.
        f.SetHValue(100);
        f.SetVValue(100);
        const float x = 300, y = 300;
        f.Pict1_MouseDown(1, 0, x, y);
        EXPECT_EQ(f.st.POINTER, 5);
        f.Pict1_MouseMove(1, 0, x + 60, y + 60);
        // The pointer's way is divided by 1.2 and taken as a share of the picture. 60 pixels count
        // as 50, so with PLOTW 1000 and a range of 2000 the bar would go from 100 to 200.
        const int h = rt::CLng(100 + 60 / 1.2f / PLOTW * f.HMax());
        const int v = rt::CLng(100 + 60 / 1.2f / PLOTH * f.VMax());
        EXPECT_EQ(f.HValue(), h);
        EXPECT_EQ(f.VValue(), v);
        f.Pict1_MouseUp(1, 0, x + 60, y + 60);
        EXPECT_FALSE(Shown(0));
        EXPECT_TRUE(ui.shown.empty());
        // PLOTSCRX keeps the vertical bar's value and PLOTSCRY the horizontal one. Swapping them
        // would restore the wrong position.
        EXPECT_EQ(PLOTSCRX, v);
        EXPECT_EQ(PLOTSCRY, h);

        // Ctrl + click: the cursor mode; the label follows the held button and goes on release.
        Click(x, y, 2);
        EXPECT_EQ(f.st.CURSORON, -1);
        // This press is made without Ctrl: the mode stays on after the Ctrl click that started it.
        f.Pict1_MouseDown(1, 0, x, y);
        f.Pict1_MouseMove(1, 0, x + 20, y + 10);
        EXPECT_TRUE(Shown(0));
        EXPECT_EQ(Label(0), f.FNTXT(x + 20, y + 10));
        EXPECT_FALSE(Shown(2));
        f.Pict1_MouseUp(1, 0, x + 20, y + 10);
        EXPECT_FALSE(Shown(0));
    });
}

TEST_F(PlotWindowTest, MarkerOffsetIsSavedOnlyWhenItChanged) {
    // Writes the file from the present state first, so the comparison after closing shows changes
    // made by the window and not differences from the fixture's own file.
    SAVEPTH();
    const std::string before = Slurp(PTHPATH);
    Open();
    EXPECT_EQ(Slurp(PTHPATH), before);

    ONCEFLAGS(6) = -1;
    Open([&](Form5&) {
        // The click on open water brings up the marker, which the arrow keys then shift.
        Click(PicX(9.2), PicY(13.9));
        for (int i = 0; i < 4; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_TRUE(Shown(2));
    });
    // Four presses add up to 1.0, a quarter for each press from a start at 0.
    EXPECT_FLOAT_EQ(PLUSDX, 1.0f);
    EXPECT_NE(Slurp(PTHPATH), before);
    // Wiped in memory, so that the 1.0 checked below can only come from the file.
    PLUSDX = 0;
    READPTH();
    EXPECT_FLOAT_EQ(PLUSDX, 1.0f);
}

TEST_F(PlotWindowTest, ResolutionDrawWidthAndFontSize) {
    Open([&](Form5& f) {
        // Triggering the action takes the path of a user's choice, with the window staying open
        // while it changes resolution.
        f.mnuHFit.Item(2)->trigger();
        EXPECT_EQ(PLOTHIRES, 0);
        EXPECT_EQ(PLOTRES, 2);
        EXPECT_FALSE(f.mnuPFit.Visible(0) || f.mnuPFit.Visible(1));
        EXPECT_FALSE(f.mnuStdF->isVisible());
        EXPECT_EQ(f.mnuPFit.Caption(2), "Fit LRes Plot to One Page");
        EXPECT_TRUE(f.mnuHFit.Checked(2));
        // The old scroll position belongs to a picture of another size, and both bars are expected
        // back at the start.
        EXPECT_EQ(f.HValue(), 0);
        EXPECT_EQ(f.VValue(), 0);
        EXPECT_LE(PLOTW, QGuiApplication::primaryScreen()->geometry().width());
        SavePng(f.Canvas().Image(), "PlotWindowLowResolution");

        // Item 0 is high resolution again but enlarged, so the print captions change their words
        // in brackets from those of item 1.
        f.mnuHFit.Item(0)->trigger();
        EXPECT_EQ(PLOTHIRES, -1);
        EXPECT_EQ(PLOTRES, 0);
        EXPECT_EQ(f.HValue(), 0);
        EXPECT_EQ(f.VValue(), 0);
        EXPECT_EQ(f.mnuPFit.Caption(0), "Fit HRes (Enlarged 2D) Plot to Multiple Pages - NO Overlap");
        EXPECT_EQ(f.mnuPFit.Caption(2), "Fit HRes (Enlarged 2D) Plot to One Page");

        f.mnuStFi.Item(1)->trigger();
        // One menu choice sets both values, so code that reads either of them sees the same
        // drawing width.
        EXPECT_EQ(PLOTFINE, -1);
        EXPECT_EQ(PLOTVIEW(1), 4);
        EXPECT_TRUE(f.mnuStFi.Checked(1) && !f.mnuStFi.Checked(0));
        f.mnuFoLMS.Item(2)->trigger();
        EXPECT_EQ(PLOTFONT, 2);
        // Tells that the view was changed while the window was open.
        EXPECT_EQ(f.st.VIEWCHG, -1);
    });
}

TEST_F(PlotWindowTest, TablesOpenTheEditorAndRefreshThePlot) {
    EDITORCMD = "editor";
    Open([&](Form5& f) {
        // The program start is recorded by the scripted interface; no editor really runs.
        f.mnuTbl.Item(1)->trigger();
        ASSERT_EQ(ui.started.size(), 1u);
        EXPECT_EQ(ui.started[0].program, "editor");
        EXPECT_EQ(ui.started[0].args, std::vector<std::string>{FILENAMES(22)});
        // The chosen table's own flag is raised together with entry 0.
        EXPECT_EQ(TBLCHG(1), -1);
        EXPECT_EQ(TBLCHG(0), -1);
        EXPECT_EQ(ERRFLAG, 0);
        // The course is still whole after the refresh: no error and its ten points.
        EXPECT_EQ(CRSPTS, 10);

        // Ctrl+R refreshes alone: a course rebuilt from changed instructions shows.
        rt::KillFile(FILENAMES(6));
        // Ctrl with a letter types the letter's place in the alphabet as a control character, 18
        // for R. The file was deleted just before, so finding it again proves the rebuild.
        Key(Qt::Key_R, Qt::ControlModifier, QString(QChar(18)));
        EXPECT_TRUE(rt::Exist(FILENAMES(6)));
        // Still the one start from the menu: refreshing by key opens no editor.
        EXPECT_EQ(ui.started.size(), 1u);
    });
}

TEST_F(PlotWindowTest, ShowDataListsTheInstructionRows) {
    // Makes the mnuShIn entry visible; in the first test, without this, it is hidden.
    PLOTMODE(0) = -1;
    const char* refs[] = {"#FW", "#NP#SP#WB#EB", "045T1.250", "#GS", "180M0.800",
                          "S0.600", "#HR^270T0.300", "180A0.400/090", "13.6502-12.1", "#CB"};
    // Rows count from 1 while the array counts from 0. Row 0 holds the number of rows as text and
    // has to agree with the rows filled here.
    for (int i = 1; i <= 10; ++i) PLOTXFER(i, 1) = refs[i - 1];
    PLOTXFER(0, 1) = "10";
    Open([&](Form5& f) {
        EXPECT_TRUE(f.mnuShIn->isVisible());
        f.mnuShIn->trigger();
    });
    ASSERT_EQ(text.shows.size(), 1u);
    const auto lines = Lines(text.At(0, "TXTEXT"));
    ASSERT_EQ(lines.size(), 10u);
    // The row number is set to the right in three places, so rows 1 and 10 keep their texts in one
    // column.
    EXPECT_EQ(lines[0], "  1   #FW      START OF EVENT");
    EXPECT_EQ(lines[1], "  2   #NP#SP#WB#EB");
    EXPECT_EQ(lines[9], " 10   #CB");
    EXPECT_EQ(text.At(0, "TXTITLE"), "Current Instruction's Data");
    EXPECT_EQ(text.At(0, "TXSLOT"), "30");
    EXPECT_EQ(text.At(0, "TXWMODE"), "1");
}

TEST_F(PlotWindowTest, CtrlCCopiesTheImageAndRightButtonOffersIt) {
    Open([&](Form5& f) {
        Key(Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
        // The copy has the size of the whole picture, not of the part the scroll area shows.
        EXPECT_EQ(clip.image.size(), QSize(PLOTW, PLOTH));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(rt::Left(ui.shown[0].text, 36), "The whole plot image has been COPIED");
        EXPECT_EQ(ui.shown[0].style, 0);

        // Emptied so that the image found at the end must come from the menu entry and not from
        // the key.
        clip.Clear();
        std::vector<std::string> items;
        // The hook takes the user's place: it notes the visible entries and returns the action to
        // be chosen.
        rt::qt::SetPopupHook([&](QMenu* m) {
            for (QAction* a : m->actions())
                if (a->isVisible() && !a->isSeparator()) items.push_back(rt::qt::FromQ(a->text()));
            return rt::qt::MenuItem(m, "Copy Plot (whole course image) Ctrl+C");
        });
        // Button 2 is the right one, and its press alone opens the menu.
        f.Pict1_MouseDown(2, 0, 50, 50);
        EXPECT_EQ(items, (std::vector<std::string>{"Copy Plot (whole course image) Ctrl+C",
                                                   "NOTE:- Graphically Set/Edit Courses in [Instr'ns]"}));
        EXPECT_FALSE(clip.image.isNull());
    });
}

// On a US and on a German keyboard: Ctrl+C copies the image and "." reads
// the position, while "." with Ctrl or Alt held is a command the plot has
// not, and reads nothing.
TEST_F(PlotWindowTest, CtrlAndAltKeysOnEveryLayout) {
    for (const Layout layout : {Layout::Us, Layout::German}) {
        SCOPED_TRACE(layout == Layout::Us ? "US" : "German");
        // SetUp runs once for the whole test, so the first layout's clipboard and boxes would
        // otherwise still be there for the second.
        ui.Reset();
        clip.Clear();
        Open([&](Form5& f) {
            f.Pict1_MouseMove(0, 0, PicX(10.652), PicY(12.787));
            for (const Qt::KeyboardModifiers mods : {Qt::ControlModifier, Qt::AltModifier}) {
                // Sent before the plain key, while the label is hidden and the clipboard empty, so
                // any reading at all would show.
                LayoutKey(f.Pict1, layout, xkey::kPeriod, mods);
                EXPECT_FALSE(Shown(0));
                EXPECT_EQ(clip.text, "");
            }
            LayoutKey(f.Pict1, layout, xkey::kPeriod);
            EXPECT_TRUE(Shown(0));
            EXPECT_EQ(rt::Left(Label(0), 6), "12.787");
            LayoutKey(f.Pict1, layout, xkey::kC, Qt::ControlModifier);
            EXPECT_EQ(clip.image.size(), QSize(PLOTW, PLOTH));
        });
    }
}

TEST_F(PlotWindowTest, TabAndEscCloseAndHandBack) {
    EDDIRTY = 0;
    RSFMTD = -1;
    // Tab closes the window during the key press; Key then leaves out the release, as the picture
    // may be gone.
    Open([&](Form5&) { Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); });
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(RSFMTD, 0);
    EXPECT_EQ(EDDIRTY, 0);

    EDDIRTY = -1;
    bool closed = false;
    Open([&](Form5&) {
        Key(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        // Asked inside the action, because Open closes a window that is still showing and the
        // answer afterwards would be the same either way.
        closed = !form.Loaded();
    });
    EXPECT_TRUE(closed);
    // Closing the plot keeps the editor's unsaved state as it was, here -1 and above 0.
    EXPECT_EQ(EDDIRTY, -1);
}

TEST_F(PlotWindowTest, BesideTheTimerTheWindowTakesTheLeftHalf) {
    TMRFLAGS(0) = -1;
    TMRFLAGS(3) = -1;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Open([&](Form5& f) {
        EXPECT_EQ(f.WindowState(), 0);
        const QRect g = f.Widget()->geometry();
        EXPECT_EQ(g.x(), 0);
        // A twentieth of the screen stays free above and below: at a height of 1080 the window
        // starts at 54 and is 972 high.
        EXPECT_EQ(g.y(), rt::CLng(0.05 * screen.height()));
        // Half the screen plus 230 twips, at 15 twips a pixel. A width of 1920 gives (14400 + 230)
        // / 15, rounded to 975.
        EXPECT_EQ(g.width(), rt::CLng((screen.width() * 15 / 2.0 + 230) / 15));
        EXPECT_EQ(g.height(), rt::CLng(0.9 * screen.height()));
    });
}

TEST_F(PlotWindowTest, CheckPointPlotOffersTheCrewReport) {
    ROLEIDX = 1;
    SETROLEFLAGS();
    BUILDCRSD(-1);
    PLOTKIND = -1;
    PRSTPARM(0) = " 1 2";
    // The crew report depends on check points being there, so the test stops early if the fixture
    // has none.
    ASSERT_EQ(CPFLAG, -1);
    Open([&](Form5& f) {
        EXPECT_EQ(rt::qt::FromQ(f.Widget()->windowTitle()), "PLOT - Check Pnts");
        ASSERT_TRUE(f.mnuPGPS->isVisible());
        f.mnuPGPS->trigger();
    });
    ASSERT_EQ(text.shows.size(), 1u);
    EXPECT_EQ(text.At(0, "TXSLOT"), "-10");
    EXPECT_EQ(text.At(0, "TXTITLE"), "CP Crew Lat/Longs - " + EVTITLE);
    EXPECT_EQ(TXPRKIND, 0);
}

TEST_F(PlotWindowTest, PixelsOfTheCoursePlot) {
    Open([&](Form5& f) {
        const QImage& img = f.Canvas().Image();
        SavePng(img, "PlotWindowCoursePicture");
        // The mask drops the alpha byte, so colours compare as plain red, green and blue.
        auto at = [&](int x, int y) { return img.pixel(x, y) & 0xffffff; };
        // A quarter along leg 1: navy among the 3 x 3 pixels.
        const double x1 = LEGLNG(1), y1 = PLOTH - LEGLNG(2), x2 = LEGLNG(3), y2 = PLOTH - LEGLNG(4);
        // LEGLNG counts heights from the bottom and image rows count from the top, hence the
        // subtraction from PLOTH above. With PLOTH 900 a height of 200 is row 700.
        const int qx = rt::CLng(x1 + (x2 - x1) / 4), qy = rt::CLng(y1 + (y2 - y1) / 4);
        bool navy = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) navy |= at(qx + dx, qy + dy) == 0x000080u;
        EXPECT_TRUE(navy);
        // A grid line clear of the course and rulers: the vertical line of XMIN + 1 minute, near the top.
        const int gx = rt::CLng(FNTOSCR(XMIN + 100000.0, 1));
        // 100000 units are one minute, which puts the line one minute right of the left edge.
        EXPECT_EQ(at(gx, 80), 0x008080u);
        // The box of "1 Start " holds black text.
        int black = 0;
        // Searches 55 columns by 18 rows from just right of the start of leg 1. A few black pixels
        // suffice, so the check does not hang on the font.
        for (int x = LEGLNG(1) + 5; x < LEGLNG(1) + 60; ++x)
            for (int y = PLOTH - LEGLNG(2); y < PLOTH - LEGLNG(2) + 18; ++y) black += at(x, y) == 0;
        EXPECT_GT(black, 10);
    });
}

// The committee's check-point plot of the fixture event, all layers drawn.
TEST_F(PlotWindowTest, PixelsOfTheCheckPointPlot) {
    ROLEIDX = 1;
    SETROLEFLAGS();
    // The committee's course plot: the title and its notes in the band at the top.
    PLOTHIRES = -1;
    Open([&](Form5& f) {
        Key(Qt::Key_Home);
        test::GrabWindow(f.Widget(), "plot-high-committee");
    });
    BUILDCRSD(-1);
    BUILDFRSH(0, CPFLAG);
    ASSERT_EQ(ERRFLAG, 0);
    // The checks below read entry 1 of CPTABLE, which needs at least one check point.
    ASSERT_GE(CPHIGH, 1);
    PLOTKIND = -1;
    PRSTPARM(0) = " 1 2";
    Open([&](Form5& f) {
        const QImage& img = f.Canvas().Image();
        SavePng(img, "PlotWindowCheckPoints");
        auto at = [&](int x, int y) { return img.pixel(x, y) & 0xffffff; };
        // Counts the pixels of one colour in a square of side 2r + 1: 81 pixels for r = 4, 9 for r
        // = 1. This allows for rounding in the drawing.
        auto near = [&](double x, double y, int r, QRgb rgb) {
            int n = 0;
            for (int dx = -r; dx <= r; ++dx)
                for (int dy = -r; dy <= r; ++dy) n += at(rt::CLng(x) + dx, rt::CLng(y) + dy) == rgb;
            return n;
        };
        auto px = [](double lon) { return static_cast<double>(FNTOSCR(lon * 100000, 1)); };
        // The latitude is mirrored within the plotted range before it is converted, and the result
        // is then taken from the bottom: a latitude at YMAX goes in as YMIN.
        auto row = [](double lat) { return PLOTH - static_cast<double>(FNTOSCR(YMIN + YMAX - lat * 100000, 2)); };
        EXPECT_GT(near(px(CPTABLE(5, 1)), row(CPTABLE(4, 1)), 4, 0x0000ffu), 4);
        // Yellow is looked for halfway between two positions, each converted to pixels first, with
        // one pixel of tolerance.
        EXPECT_GT(near((px(10.2) + px(10.65)) / 2, (row(11.0) + row(11.05)) / 2, 1, 0xffff00u), 0);
        int black = 0;
        const int x0 = rt::CLng(FNTOSCR(XMIN + 50.0, 1));
        // A strip of 200 by 40 pixels at the top left of the plotted area, where the check-point
        // list stands.
        for (int x = x0; x < x0 + 200; ++x)
            for (int y = PLOTH - rt::CLng(FNTOSCR(YMAX, 2)); y < PLOTH - rt::CLng(FNTOSCR(YMAX, 2)) + 40; ++y)
                black += at(x, y) == 0;
        EXPECT_GT(black, 50);
    });
}

}  // namespace
}  // namespace velnor::test
