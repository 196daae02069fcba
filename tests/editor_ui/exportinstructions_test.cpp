// The committee event's run sheet exported from the editor as new
// instructions, and the new event built from them: its check points follow
// their legs to the new leg numbers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "editor/EditorForm.h"
#include "editorevent.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/runsheet.h"

namespace velnor {
namespace {

class ExportInstructions : public test::FixtureEventFolder {
protected:
    void TearDown() override {
        if (form.Loaded()) form.Unload();
        FixtureEventFolder::TearDown();
    }
    // A check point's report row: its number, its distance from the start and
    // the rest after the leg (bearings and names).
    struct CheckPointRow {
        std::string cp;
        double distance;
        std::string rest;
    };
    std::vector<CheckPointRow> CheckPointRows() {
        std::vector<CheckPointRow> rows;
        for (int k = 1; k <= 31 && !CPLINES(k).empty(); ++k) {
            std::istringstream in(CPLINES(k));
            CheckPointRow row;
            std::string leg;
            in >> row.cp >> row.distance >> leg;
            std::getline(in, row.rest);
            rows.push_back(row);
        }
        return rows;
    }
    Form3 form;
};

TEST_F(ExportInstructions, CommitteeEventKeepsItsCheckPointsOnTheirLegs) {
    // The committee event in the committee role, its arc made a straight leg
    // to the arc's end (an arc leaves the export as two T/Pnts, no arc).
    ROLEIDX = 1;
    SETROLEFLAGS();
    Event("-0/-A/RC");
    test::ReplaceInFile(FILENAMES(5), "  8,180A0.400/090,,,", "  8,14.300-10.812,,,");
    BuildCourseAndRunSheet();
    const std::vector<CheckPointRow> before = CheckPointRows();
    ASSERT_EQ(before.size(), 6u);

    // Exported as it was built: every "*" row with a length becomes a T/Pnt,
    // so the legs are numbered anew.
    EDMODE = 5;
    form.Load();
    ui.Reset();
    ui.answers = {rt::vbOK, rt::vbNo};  // the new code; no graphics
    form.MenuClick("mnuFileExp", 1);
    form.Unload();
    const std::string code = "RC-Ar0";
    const auto ins = test::Lines(test::Slurp(DATADIR + code + ".DAT"));
    ASSERT_GE(ins.size(), 3u);
    // Pelican pile's abeam on old leg 3 now ends new leg 4, and the sighting
    // falls just past it; check point 3's on old leg 9 ends new leg 14 likewise.
    EXPECT_EQ(ins[1], "0122~5,0123,8101~15");

    // The new event selected and built: the same check-point rows.
    EVCODE = code;
    SETEVFN();
    ui.Reset();
    BuildCourseAndRunSheet();
    for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
    const std::vector<CheckPointRow> after = CheckPointRows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(after[k].cp, before[k].cp) << k;
        EXPECT_NEAR(after[k].distance, before[k].distance, 0.001) << k;
        EXPECT_EQ(after[k].rest, before[k].rest) << k;
    }
}

}  // namespace
}  // namespace velnor
