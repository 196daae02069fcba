// A check point set on the plot as the committee sets it, through the real
// instructions editor and plot window: Instr'ns, PlotCPts, a right click with
// Ctrl on a designated waypoint, the CP and its leg from the popups; the plot
// closed, the instructions saved. The run sheet rebuilt from them has the
// check point's row and the paste file its distance, and the designations of
// the header are written back as they were read.
#include <QMenu>

#include <cmath>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "course/instructions.h"
#include "editor/EditorForm.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "plots/PlotForm.h"
#include "plots/plotpicture.h"
#include "rt/number.h"
#include "rt/qt/desktop.h"
#include "rt/qt/qtui.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/plots.h"
#include "state/runsheet.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Slurp;

class CheckPointOnThePlot : public test::MainFormTest {
protected:
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        rt::qt::SetPopupHook(nullptr);
        MainFormTest::TearDown();
    }
};

TEST_F(CheckPointOnThePlot, RunSheetAndPasteFileHaveTheCheckPoint) {
    // Designations that carry their names: CP 1's in the header, and a
    // designated CP waypoint a quarter along leg 9 in the user table.
    test::ReplaceInFile(Path("VELNOS.TBL"), "0122                ,", "0122 Pelican Pile   ,");
    test::ReplaceInFile(Path("DATA/RC-A-0.DAT"), "0122~3,0123,8101~9", "0122 Pelican Pile~3,0123,8101~9");
    test::ReplaceInFile(Path("VELNOU.TBL"), "8002 Fuel Jetty",
                        "8021 Outer Buoy     , Outer buoy #OB                    , 13.313, 11.275, 13.313, 11.275,X "
                        ",   4  -4   5\r\n8002 Fuel Jetty");
    Start();
    // Ctrl+C to the committee role.
    for (int i = 0; i < 4 && !ROLECOMM; ++i) {
        int key = 3;
        main->Form_KeyPress(key);
    }
    ASSERT_EQ(ROLECOMM, -1);
    ui.Reset();
    Form3 editor;
    Form5 plot;
    FORMTBL(3) = &editor;
    FORMTBL(5) = &plot;
    std::vector<std::string> picks = {"Set CP #4", "For Leg #9"};
    rt::qt::SetPopupHook([&](QMenu* m) -> QAction* {
        if (picks.empty()) return nullptr;
        const std::string caption = picks.front();
        picks.erase(picks.begin());
        return rt::qt::MenuItem(m, caption);
    });
    std::string slot, report;
    rt::qt::SetModalHook([&](rt::qt::FormBase& f) {
        if (&f == &editor && EDMODE == 4) {
            editor.MenuClick("mnuDAT", 7);
            editor.MenuClick("mnuFile", 1);
        } else if (&f == &plot) {
            ASSERT_EQ(PLOTMODE(2), -1);
            plot.Pict1_MouseMove(0, 0, FNTOSCR(11.275 * 100000, 1), FNTOSCR(13.313 * 100000, 2));
            plot.Pict1_MouseDown(2, 2, plot.st.MOVEX, plot.st.MOVEY);
            plot.Pict1_MouseUp(2, 2, plot.st.MOVEX, plot.st.MOVEY);
            slot = rt::Mid(PLOTXFER(1, 0), 25, 7);
            for (int k = 1; k <= CPLINES.UBound(); ++k) report += CPLINES(k) + "\n";
        }
    });
    main->mnuEVENTOpt_Click(1);
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(slot, "8021~ 9");
    // The plot's re-plot finds the check point: its line is in the report.
    EXPECT_NE(report.find("(8021 Outer Buoy)"), std::string::npos) << report;
    for (const auto& s : ui.shown) EXPECT_EQ(s.text.find("ERROR"), std::string::npos) << s.text;

    const std::vector<std::string> ins = test::Lines(Slurp(Path("DATA/RC-A-0.DAT")));
    std::string rest;
    for (int i = 5; i <= 15; ++i) rest += ",    ~  ";
    EXPECT_EQ(ins[1], "0122 Pelican Pile~3,0123,8101~9,8021~ 9" + rest);

    // The run sheet rebuilt after the save: CP 4's row on leg 9, a quarter of
    // the leg past T/Pnt 9, and its distance in the paste file.
    const std::vector<std::string> course = test::Lines(Slurp(Path("DATA/RC-A-0C.DAT")));
    double toNine = 0, legNine = 0;
    for (size_t k = 3; k < course.size(); ++k) {
        INLINE = course[k];
        DATAIN(-1, 0, "");
        if (k < 3 + 9) toNine += rt::Val(FIELDS(3));
        if (k == 3 + 9) legNine = rt::Val(FIELDS(3));
    }
    const double expected = toNine + legNine / 4;
    const std::string sheet = Slurp(FILENAMES(7));
    EXPECT_NE(sheet.find("Abeam Outer buoy"), std::string::npos) << sheet;
    bool pasted = false;
    const std::vector<std::string> paste = test::Lines(Slurp(FILENAMES(48)));
    for (size_t k = 1; k < paste.size(); ++k) pasted |= std::fabs(rt::Val(paste[k]) - expected) < 0.01;
    EXPECT_TRUE(pasted) << expected << "\n" << Slurp(FILENAMES(48));
    FORMTBL(3) = FORMTBL(5) = nullptr;
}

}  // namespace
}  // namespace velnor
