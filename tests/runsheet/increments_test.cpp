// The increment-versus-speed report: its fixed lines, both tables and the
// hand-over to the text window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileslots.h"
#include "rt/form.h"
#include "runsheet/increments.h"
#include "state/core.h"
#include "state/textwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Lines;
using test::Slurp;

// Stands in for the text window: records what it was handed and the file it would show.
class RecordingTextWindow : public rt::Form {
public:
    // Copies the slot, mode and title while the call runs and reads the file from disk at that
    // moment, so the tests check what was in place at hand-over, whatever changes later.
    void ShowModal() override {
        ++shown;
        slot = TXSLOT;
        mode = TXWMODE;
        title = TXTITLE;
        file = Slurp(FILENAMES(TXSLOT));
    }
    int shown = 0, slot = 0, mode = 0;
    std::string title, file;
};

class IncrementTables : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        // The table holds a bare pointer to this fixture's own member, so TearDown clears it
        // before the window is destroyed.
        FORMTBL(2) = &window;
    }
    void TearDown() override {
        FORMTBL(2) = nullptr;
        ProgramFolderTest::TearDown();
    }
    RecordingTextWindow window;
};

TEST_F(IncrementTables, ReportLinesAndWindowHandOver) {
    // Stale text is planted here so that the empty value checked below proves SHOWKTS cleared it.
    TXTEXT = "left over";
    SHOWKTS();
    ASSERT_EQ(window.shown, 1);
    EXPECT_EQ(window.slot, 30);
    EXPECT_EQ(window.mode, 1);
    EXPECT_EQ(window.title, "Increment vs Speed Tables");
    EXPECT_EQ(TXTEXT, "");
    ASSERT_EQ(window.file.substr(window.file.size() - 2), "\r\n");
    const std::vector<std::string> lines = Lines(window.file);

    const std::vector<std::string> intro = {
        "",
        "Build Options (relate to GPS 'distance to go' dec. places):-",
        "________",
        "Method 1",
        "Distance Increments - Must use for GPS's showing 2 dec places.",
        " (monitor the GPS Dist and check Clock vs RSht Time)",
        "________",
        "Method 2",
        "Time Intervals - Use for GPS's showing 3 dec places.",
        " (monitor the Clock and check GPS Dist vs RSht Dist.",
        "  The above Method 1 can still be used.)",
        "",
        "______________",
        "Optimum Speeds (that give WHOLE Secs for .01NM Dist. Increments)",
        "",
        " Knots  NM Incr & Secs   NM for 1 Sec",
    };
    // Guards the 16-line slice below and makes sure at least one line follows the intro.
    ASSERT_GT(lines.size(), intro.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 16), intro);

    // Table 1: groups of rows, each after an empty line.
    std::vector<int> groups;
    size_t k = 16;
    // A group is one empty line with a filled line after it. Two empty lines in a row end the
    // table, leaving k on the first of them, where the heading check starts.
    while (k < lines.size() && lines[k].empty() && k + 1 < lines.size() && !lines[k + 1].empty()) {
        int rows = 0;
        for (++k; k < lines.size() && !lines[k].empty(); ++k) ++rows;
        groups.push_back(rows);
    }
    EXPECT_EQ(groups, (std::vector<int>{2, 6, 9, 10, 9, 10, 11, 10, 9, 10}));
    // Speed is increment times 3600 over seconds: 0.01 x 3600 / 6 = 6.0 knots. The last column is
    // the distance run in one second, cut off and not rounded: 0.01 / 6 = .00166 gives .0016.
    EXPECT_EQ(lines[17], "   6.0  0.01       6    .0016");
    EXPECT_EQ(lines[18], "   7.2  0.01       5    .002 ");
    // Increment 0.10: 20 seconds first (18 knots), 5 seconds last (72 knots).
    const size_t last = k - 1;
    // The last group has ten rows, so its first row is nine above its last.
    EXPECT_EQ(lines[last - 9], "  18.0  0.10      20    .005 ");
    EXPECT_EQ(lines[last], "  72.0  0.10       5    .02  ");

    // Five empty lines, then the second table's heading.
    const std::vector<std::string> head2 = {
        "", "", "", "", "", "", "___________________", "Distance INCREMENTS (at multiples of five secs) for Speeds",
        "        Secs >>",
        " Knots        5       10       15       20       25       30",
    };
    ASSERT_GE(lines.size(), k + head2.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + k, lines.begin() + k + head2.size()), head2);
    const std::vector<std::string> table2(lines.begin() + k + head2.size(), lines.end());
    ASSERT_EQ(table2.size(), 60u);
    // Each column is knots x seconds / 3600, here rounded to six places: 5 x 10 / 3600 = .013889.
    EXPECT_EQ(table2.front(), "   5.0  .006944  .013889  .020833  .027778  .034722  .041667");
    EXPECT_EQ(table2.back().substr(0, 6), "  64.8");
    int times144 = 0;
    double previous = 0;
    for (const auto& row : table2) {
        const double v = std::stod(row.substr(0, 6));
        // Strictly rising speeds rule out repeated rows as well as wrong order.
        EXPECT_GT(v, previous) << row;
        previous = v;
        if (row.substr(0, 6) == "  14.4") ++times144;
    }
    // The rising order allows 14.4 at most once; the count also proves it is there.
    EXPECT_EQ(times144, 1);
}

TEST_F(IncrementTables, SecondRunReplacesTheSameText) {
    test::Spit(FILENAMES(30), "old content that is much longer than nothing\r\n");
    SHOWKTS();
    const std::string first = window.file;
    SHOWKTS();
    // Had the second run appended to the first, the text would be longer and differ here.
    EXPECT_EQ(window.file, first);
    EXPECT_EQ(window.shown, 2);
    EXPECT_EQ(first.find("old content"), std::string::npos);
}

}  // namespace
}  // namespace velnor
