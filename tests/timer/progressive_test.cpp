// The timer's progressive distance read from the printout the program prints
// of its own run sheets: on every timed event row it is the printout's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "fixtureevent.h"
#include "printouts/printrsht.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/timer.h"
#include "timer/legloader.h"

namespace velnor {
namespace {

// A line's comma fields, numbered from 1.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> f{""};
    size_t p = 0, q;
    while ((q = line.find(',', p)) != std::string::npos) {
        f.push_back(line.substr(p, q - p));
        p = q + 1;
    }
    f.push_back(line.substr(p));
    return f;
}

class TimerProgressive : public test::FixtureEventFolder {};

TEST_F(TimerProgressive, FollowsThePrintoutsCourseDistanceAfterPreStartBlocks) {
    const struct {
        const char* event;
        bool dropPreStartLegs;
        int preStartRows;  // timed rows of pre-start blocks in the sheet
    } cases[] = {
        {"-0/-A/RC", false, 0},
        // Started at its "START OF EVENT" line, each of its two stages opens
        // with a pre-start block, the second one after the event's start.
        {"15/09/24", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Event(c.event);
        if (c.dropPreStartLegs) {
            std::string ins = test::Slurp(FILENAMES(5));
            const size_t from = ins.find("  1,11.6000"), to = ins.find("  3,#FW");
            ASSERT_LT(from, to);
            ins.erase(from, to - from);
            test::Spit(FILENAMES(5), ins);
        }
        ASSERT_NO_FATAL_FAILURE(BuildCourseAndRunSheet());
        PRINTRSHT(0, 0, 0);
        ASSERT_EQ(ERRFLAG, 0) << (ui.shown.empty() ? "" : ui.Last().text);
        int count = 0;
        std::string queue, unit;
        GETTMRRSHT(0, 0, -1, 0, count, queue, unit);
        ASSERT_EQ(ERRFLAG, 0);
        ASSERT_GT(count, 5);
        int preStart = 0, compared = 0;
        for (int k = 1; k <= count; ++k) {
            const auto f = Split(TMRLEGS(k));
            ASSERT_GE(f.size(), 11u) << TMRLEGS(k);
            // Pre-start rows print their distance to the start there instead.
            if (rt::Mid(TMRRECS(6), k, 1) == "0") {
                ++preStart;
                continue;
            }
            const double printed = rt::Val(f[5]), timer = rt::Val(f[f.size() - 3]);
            EXPECT_NEAR(timer, printed, 0.0005) << TMRLEGS(k);
            ++compared;
        }
        EXPECT_EQ(preStart, c.preStartRows);
        EXPECT_GT(compared, 5);
    }
}

}  // namespace
}  // namespace velnor
