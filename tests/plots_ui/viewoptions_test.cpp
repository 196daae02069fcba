// View options: the mask row and layers in force, and the options dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "core/settings.h"
#include "course/instructions.h"
#include "plots/PlotForm.h"
#include "plots/ViewOptionsForm.h"
#include "pngsave.h"
#include "rt/qt/checklist.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "state/plots.h"
#include "testsupport.h"

namespace velnor::test {
namespace {

// Sets the role first, since SETROLEFLAGS takes no argument and has to find the new index already
// in ROLEIDX.
void Role(int idx) {
    ROLEIDX = idx;
    SETROLEFLAGS();
}

// PLOTLAYERS counts from 0 while the dialog's items count from 1, so layer 3 is returned as item
// 4.
std::vector<int> LayersOn() {
    std::vector<int> on;
    for (int e = 0; e <= 15; ++e)
        if (PLOTLAYERS(e)) on.push_back(e + 1);
    return on;
}

using ViewTest = ProgramFolderTest;

// Fine and competitor plots move only the row in PLOTVIEW(1): a fine course plot gives row 4 and a
// fine instructions plot row 5, while PLOTVIEW(2) stays at 2. Low resolution puts both at 0. The
// type in PLOTVIEW(0) follows the beacon and kind flags alone.
TEST_F(ViewTest, MaskRowByPlotTypeResolutionFineAndCompetitorPlot) {
    struct {
        const char* what;
        int bcn, kind, hires, fine, comp;
        // Expected PLOTVIEW(0), PLOTVIEW(1) and PLOTVIEW(2), in that order.
        int type, row, before;
    } cases[] = {
        {"course", 0, 0, -1, 0, 0, 2, 2, 2},      {"low resolution", 0, 0, 0, 0, 0, 2, 0, 0},
        {"fine", 0, 0, -1, -1, 0, 2, 4, 2},       {"instructions plot", 0, 0, -1, -1, -1, 2, 5, 2},
        {"beacons", -1, 0, -1, 0, 0, 1, 1, 1},    {"run sheet", 0, -1, -1, 0, 0, 3, 3, 3},
        {"both flags", -1, -1, -1, 0, 0, 4, 4, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All five flags are set for each case, so nothing carries over from the case before.
        PLOTBCN = c.bcn;
        PLOTKIND = c.kind;
        PLOTHIRES = c.hires;
        PLOTFINE = c.fine;
        COMPPLOT = c.comp;
        Form5::VIEWEN();
        EXPECT_EQ(PLOTVIEW(0), c.type);
        EXPECT_EQ(PLOTVIEW(1), c.row);
        EXPECT_EQ(PLOTVIEW(2), c.before);
    }
    // Back to the plain high resolution course plot, row 2, whose layers are then checked as item
    // numbers.
    PLOTBCN = PLOTKIND = PLOTFINE = COMPPLOT = 0;
    PLOTHIRES = -1;
    Form5::VIEWEN();
    EXPECT_EQ(LayersOn(), (std::vector<int>{3, 4, 5, 6, 7, 8, 11, 12, 13}));
}

class OptionsDialogTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        PLOTHIRES = -1;
        // The list is filled in this mode; with OPTMODE at 0 the dialog loads empty.
        OPTMODE = 2;
        LINETAGS(1) = LINETAGS(2) = -1;
    }
    // Opens the dialog on the plot of the given flags.
    void Open(int bcn, int kind) {
        PLOTBCN = bcn;
        PLOTKIND = kind;
        // VIEWEN must run between setting the flags and loading, so that the form finds the view
        // of this plot in force. Resolution, fine and competitor flags stay as the test left them.
        Form5::VIEWEN();
        form.Load();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> e;
        for (int k = 0; k < form.CSChkList1()->Count(); ++k) e.push_back(rt::qt::FromQ(form.CSChkList1()->Text(k)));
        return e;
    }
    // In list order, so a position here matches the same position in Entries(), not the item
    // number.
    std::vector<bool> Ticks() const {
        std::vector<bool> t;
        for (int k = 0; k < form.CSChkList1()->Count(); ++k) t.push_back(form.CSChkList1()->Checked(k));
        return t;
    }

    Form4 form;
};

TEST_F(OptionsDialogTest, CoursePlotListsItsOptions) {
    Open(0, 0);
    EXPECT_EQ(form.st.count, 12);
    // Two characters per listed item, so 12 items make 24 characters. Items 9 and 10 are not
    // listed, which puts item 11 at list position 8.
    EXPECT_EQ(form.st.shown, " 1 2 3 4 5 6 7 811121314");
    EXPECT_EQ(rt::qt::FromQ(form.Window()->windowTitle()), "Course Plot");
    EXPECT_EQ(rt::qt::FromQ(form.CSChkList1()->Title()), "Course - View Options for this Plot Type");
    auto e = Entries();
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(e[0], "BEACON/Mark Reference Numbers");
    EXPECT_EQ(e[8], "COURSE Leg Numbers");
    EXPECT_EQ(e[11], "Landmass Table /LINE2");
    // Items 1, 2 and 14 are off; the other nine are the layers that are on for row 2.
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, true, true, true, true, true, true, true, true, false}));
    EXPECT_EQ(form.CSChkList1()->ItemHeight(), 340);
    form.Window()->adjustSize();
    SavePng(form.Window()->grab().toImage(), "OptionsDialog");
    EXPECT_EQ(form.st.changed, 0);
    EXPECT_EQ(EDLOADING, 0);
}

TEST_F(OptionsDialogTest, ListedItemsByPlotTypeRoleAndCheckPoints) {
    Open(-1, 0);
    EXPECT_EQ(form.st.shown, " 1 2 3 4 5 6 7 81314");
    EXPECT_EQ(rt::qt::FromQ(form.Window()->windowTitle()), "Beacons Plot");
    // The form is unloaded before each change of plot, so that the next Open builds its list and
    // title afresh.
    form.Unload();
    Role(1);
    CPFLAG = -1;
    Open(0, -1);
    // Against the course list, items 9 and 10 come in and items 2 and 14 drop out.
    EXPECT_EQ(form.st.shown, " 1 3 4 5 6 7 8 910111213");
    EXPECT_EQ(rt::qt::FromQ(form.Window()->windowTitle()), "Check Pnts Plot");
    form.Unload();
    PLOTFINE = -1;
    COMPPLOT = -1;
    Role(0);
    Open(0, 0);
    EXPECT_EQ(rt::qt::FromQ(form.Window()->windowTitle()), "Course (Fine) (Instr'ns) Plot");
}

TEST_F(OptionsDialogTest, ApplyStoresOnlyAChange) {
    Open(0, 0);
    // A copy, so that later changes to the mask row can be compared with it.
    std::string before = PLOTMASKS(2);
    form.Command1_Click(0);  // Apply without a change
    EXPECT_EQ(PLOTMASKS(2), before);
    EXPECT_EQ(OPTSCHG, 0);
    EXPECT_FALSE(form.Loaded());
    Open(0, 0);
    form.CSChkList1()->SetChecked(3, false);  // item 4
    EXPECT_EQ(form.st.changed, -1);
    form.Command1_Click(0);
    // The group that Apply writes starts at offset 16, so item 4 is at 16 + 3 = 19.
    EXPECT_EQ(PLOTMASKS(2).substr(19, 1), "0");
    std::string want = before;
    want[19] = '0';
    // Comparing the whole row shows that no other character changed.
    EXPECT_EQ(PLOTMASKS(2), want);
    // Apply also brings the layers in force up to date: item 4 goes off and its neighbour, item 3,
    // stays on.
    EXPECT_EQ(PLOTLAYERS(3), 0);
    EXPECT_EQ(PLOTLAYERS(2), -1);
    EXPECT_EQ(OPTSCHG, -1);
}

TEST_F(OptionsDialogTest, ClearSetDefaultsAndCancel) {
    PLOTMASKS(2)[16 + 2] = '0';  // item 3 off in the standard group
    Open(0, 0);
    form.Command2_Click(2);
    EXPECT_EQ(Ticks(), std::vector<bool>(12, true));
    form.Command2_Click(1);
    EXPECT_EQ(Ticks(), std::vector<bool>(12, false));
    form.Command2_Click(3);
    // Item 3 is ticked again although its stored character is 0, so Defaults does not read the
    // standard group.
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, true, true, true, true, true, true, true, true, false}));
    // Taken with item 3 still off, so Cancel must keep that and not the defaults now ticked.
    std::string before = PLOTMASKS(2);
    form.Command1_Click(1);
    EXPECT_EQ(PLOTMASKS(2), before);
    EXPECT_EQ(OPTSCHG, 0);
    // Defaults on a row whose default for a listed item is "x" unticks it.
    PLOTHIRES = 0;
    Open(0, 0);
    // Everything is ticked first, so an unticked item afterwards can only come from Defaults.
    form.Command2_Click(2);
    form.Command2_Click(3);
    // The last four items take eight characters; the first two of them are 11 and 12, which are
    // the ticks at size - 4 and size - 3.
    EXPECT_EQ(form.st.shown.substr(form.st.shown.size() - 8, 4), "1112");
    auto t = Ticks();
    EXPECT_FALSE(t[t.size() - 4]);
    EXPECT_FALSE(t[t.size() - 3]);
}

TEST_F(OptionsDialogTest, EscClosesTheModalDialogWithoutStoring) {
    PLOTBCN = PLOTKIND = 0;
    Form5::VIEWEN();
    std::string before = PLOTMASKS(2);
    bool shown = false;
    // The hook acts while ShowModal is running and has to close the dialog, or the call would not
    // return. It unticks an item first, so that Esc has a change to discard.
    rt::qt::SetModalHook([this, &shown](rt::qt::FormBase&) {
        shown = form.Window() && form.Window()->isVisible();
        form.CSChkList1()->SetChecked(3, false);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form.Window(), &esc);
    });
    form.ShowModal();
    // The hook refers to locals of this test, so it must not outlive them.
    rt::qt::SetModalHook(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(PLOTMASKS(2), before);
    EXPECT_EQ(OPTSCHG, 0);
}

TEST_F(OptionsDialogTest, ResizeKeepsTheWindowStateAndCentres) {
    Open(0, 0);
    QDialog* w = form.Window();
    w->show();
    w->resize(520, 430);
    // Lets the pending resize and move events arrive before the state and position are read.
    QApplication::processEvents();
    EXPECT_EQ(WINSTATE(4), 0);
    QPoint centre = w->screen()->availableGeometry().center();
    // Two pixels of slack allow for whole-pixel rounding when the frame is centred.
    EXPECT_LE((w->frameGeometry().center() - centre).manhattanLength(), 2);
    w->showMaximized();
    QApplication::processEvents();
    // Slot 4 holds this dialog's window state: 0 for normal, 2 for maximised.
    EXPECT_EQ(WINSTATE(4), 2);
    form.Unload();
}

// The dialog keeps its own state: a maximised text window or editor does not
// open it maximised, nor does it leave them maximised.
TEST_F(OptionsDialogTest, OpensCentredWhateverTheOtherWindowsKept) {
    WINSTATE(2) = 2;
    WINSTATE(3) = 2;
    PLOTBCN = PLOTKIND = 0;
    Form5::VIEWEN();
    bool checked = false;
    rt::qt::SetModalHook([&](rt::qt::FormBase&) {
        QDialog* w = form.Window();
        QApplication::processEvents();
        EXPECT_FALSE(w->isMaximized());
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        const QPoint centre = w->screen()->availableGeometry().center();
        EXPECT_LE((w->frameGeometry().center() - centre).manhattanLength(), 2);
        // Shows that the hook ran; without it the checks inside could be skipped unnoticed.
        checked = true;
        form.Command1_Click(1);
    });
    form.ShowModal();
    rt::qt::SetModalHook(nullptr);
    EXPECT_TRUE(checked);
    // Slots 2 and 3 belong to the other windows and must come through the dialog's opening and
    // closing unchanged.
    EXPECT_EQ(WINSTATE(2), 2);
    EXPECT_EQ(WINSTATE(3), 2);
}

TEST_F(OptionsDialogTest, OtherModesLoadNothing) {
    // Replaces the mode chosen in SetUp; the window still loads, but with no items and a general
    // title.
    OPTMODE = 0;
    Open(0, 0);
    EXPECT_EQ(form.st.count, 0);
    EXPECT_EQ(rt::qt::FromQ(form.Window()->windowTitle()), "Options");
}

}  // namespace
}  // namespace velnor::test
