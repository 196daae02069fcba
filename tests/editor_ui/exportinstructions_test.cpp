// The committee event's run sheet exported from the editor as new
// instructions, and the new event built from them: its check points follow
// their legs to the new leg numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/format.h"
#include "core/latlong.h"
#include "rt/number.h"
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
    // stays on it; check point 3's on old leg 9 ends new leg 14 likewise.
    EXPECT_EQ(ins[1], "0122~4,0123,8101~14");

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
        // The old event's distances add up whole thousandths; the new T/Pnts
        // stand on the loaded course's grid just past their sightings.
        EXPECT_NEAR(after[k].distance, before[k].distance, 0.002) << k;
        EXPECT_EQ(after[k].rest, before[k].rest) << k;
    }
}


// A run sheet's rows split on commas, trimmed: leg, position, distance,
// description, field 5.
std::vector<std::vector<std::string>> SheetRows(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    const auto lines = test::Lines(test::Slurp(path));
    for (size_t i = 3; i < lines.size(); ++i) {
        if (rt::Trim(lines[i]).empty()) continue;
        rows.push_back(rt::SplitTrim(lines[i], ','));
        rows.back().resize(5);
    }
    return rows;
}

// The sightings of a run sheet in order: each row that is not a T/Pnt, the
// start, the finish or an aim row, by its description.
std::vector<std::string> Sightings(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& r : SheetRows(path)) {
        const std::string& d = r[3];
        if (d.find("T/Pnt") != std::string::npos || d.find("FINISH") != std::string::npos ||
            d.find("START OF") != std::string::npos || d.find(".Aim:") == 0)
            continue;
        // The sighting itself: its marker, kind and name (bearings and offsets
        // take the event's decimals).
        out.push_back(d.substr(0, d.find_first_of("/{<", 7)));
    }
    return out;
}

// The body positions of an instructions or course file, trimmed.
std::vector<std::string> Positions(const std::string& path) {
    std::vector<std::string> out;
    const auto lines = test::Lines(test::Slurp(path));
    for (size_t i = 3; i < lines.size() && lines[i].rfind(">", 0) != 0; ++i)
        if (!rt::Trim(lines[i]).empty()) out.push_back(rt::SplitTrim(lines[i], ',').at(1));
    return out;
}

// Exported as instructions and built again, an event keeps its course: the
// new course holds the positions the new instructions give, the old T/Pnts
// where they were, and its run sheet the same sightings in the same order,
// none added where a sighting became a T/Pnt; the start row's description
// is the course's, once.
TEST_F(ExportInstructions, RoundTripKeepsPositionsAndRows) {
    // Field 5 of header line 1 and what the new event's says: 6 decimals
    // where the header's items let its reader take them, else the same.
    const std::pair<const char*, const char*> cases[] = {
        {"0 3 3 N N", "0 6 6 N N"}, {"0 6 6 N N", "0 6 6 N N"}, {"0 3 3", "0 3 3"}};
    for (const auto& [decimals, newDecimals] : cases) {
        SCOPED_TRACE(decimals);
        TearDown();
        SetUp();
        ROLEIDX = 0;
        SETROLEFLAGS();
        Event("-0/-A/RC");
        test::ReplaceInFile(FILENAMES(5), "  8,180A0.400/090,,,", "  8,14.300-10.812,,,");
        test::ReplaceInFile(FILENAMES(5), "0 3 3 N N", decimals);
        GETDATA();  // the event's figures in its own decimals
        ASSERT_EQ(ERRFLAG, 0);
        BuildCourseAndRunSheet();
        const std::string oldCourse = FILENAMES(6), oldSheet = FILENAMES(7);
        const std::vector<std::string> oldSightings = Sightings(oldSheet);

        EDMODE = 5;
        form.Load();
        form.Widget()->show();
        ui.Reset();
        ui.answers = {rt::vbOK, rt::vbNo};  // the new code; no graphics
        QAction* exportAction = form.mnuFileExp.Item(1);
        ASSERT_TRUE(exportAction && exportAction->isVisible() && exportAction->isEnabled());
        exportAction->trigger();
        form.Unload();
        const std::string code = "RC-Ar0";
        const std::string newIns = DATADIR + code + ".DAT";
        const auto ins = test::Lines(test::Slurp(newIns));
        ASSERT_GE(ins.size(), 4u);
        EXPECT_EQ(rt::SplitTrim(ins[0], ',').at(4), newDecimals);
        EXPECT_EQ(rt::SplitTrim(ins[3], ',').at(3), "START OF EVENT");

        // The new event selected as the user selects it.
        ui.Reset();
        Event("r0/-A/RC");
        ASSERT_EQ(EVCODE, code);
        BuildCourseAndRunSheet();
        for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
        // The course holds the instructions' positions, as its run sheet does.
        const std::vector<std::string> course = Positions(FILENAMES(6)), given = Positions(newIns);
        ASSERT_EQ(course.size(), given.size());
        const auto rows = SheetRows(FILENAMES(7));
        std::vector<std::string> sheetPositions;
        for (const auto& r : rows)
            if (!r[1].empty()) sheetPositions.push_back(r[1]);
        ASSERT_EQ(sheetPositions.size(), course.size());
        const std::vector<std::string> oldTurns = Positions(oldCourse);
        auto onGrid = [](double v) { return rt::Val(FMTNUMT(v, TPDEC, 16)); };
        for (size_t k = 0; k < course.size(); ++k) {
            const bool wasTurn = std::find(oldTurns.begin(), oldTurns.end(), given[k]) != oldTurns.end();
            for (int part : {1, 2}) {
                const double v = FNDASHV(part, given[k]);
                EXPECT_EQ(FNDASHV(part, course[k]), v) << k;
                // The run sheet measures from T/Pnts as the loaded course holds them.
                EXPECT_EQ(FNDASHV(part, sheetPositions[k]), onGrid(v)) << k;
                // A new T/Pnt lies where the loaded course keeps it.
                if (!wasTurn) {
                    EXPECT_EQ(onGrid(v), v) << k;
                }
            }
        }
        EXPECT_EQ(Sightings(FILENAMES(7)), oldSightings);
        EXPECT_EQ(SheetRows(FILENAMES(7)).at(0).at(3), "*START OF EVENT (200)");
    }
}

}  // namespace
}  // namespace velnor
