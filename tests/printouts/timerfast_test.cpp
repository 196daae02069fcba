// The timer's packed rows and the time helpers of the printouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "printouts/timerfast.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/timer.h"
#include "testsupport.h"

namespace velnor {
namespace {

using TimerFast = test::ProgramFolderTest;

// Exercises BLDTMRFST, whose first argument picks the work: 0 returns a speed, -1 lays out a blank
// row in TMRRECS, and 1 or 2 packs a number into that row in three or two bytes. A row has to be
// laid out before a field is written, and failures show in ERRFLAG and ui. In the speed cases,
// rows -3 to -1 give fixed speeds and row 0 divides by SCALE10(4), 6500 / 1000 = 6.5. The distance
// and rounding helpers follow.
TEST_F(TimerFast, SpeedOfEachSpeedRow) {
    SCALE10(4) = 1000;
    struct Case {
        int row;
        int32_t value;
        double speed;
    } cases[] = {{-3, 0, 90}, {-2, 0, 60}, {-1, 0, 30}, {0, 6500, 6.5}, {1, 6500, 0}};
    for (const Case& c : cases) {
        double r = -1;
        BLDTMRFST(0, c.row, 0, c.value, r);
        EXPECT_EQ(r, c.speed) << c.row;
    }
}

TEST_F(TimerFast, BlankRowsAndFieldsWrittenInPlace) {
    double r = 0;
    // Five fields of three bytes make 15 blanks, and field 2 starts at offset (2 - 1) * 3 = 3.
    // Zero packs to three bytes of 1, which keeps it distinct from a blank field.
    BLDTMRFST(-1, 2, 5, 3, r);
    EXPECT_EQ(TMRRECS(2), std::string(15, ' '));
    BLDTMRFST(1, 2, 2, 0, r);
    EXPECT_EQ(TMRRECS(2), "   " + std::string(3, '\x01') + std::string(9, ' '));
    BLDTMRFST(1, 2, 5, 37800, r);
    EXPECT_EQ(FNUNPK3(TMRRECS(2).substr(12, 3)), 37800);
    BLDTMRFST(-1, 1, 3, 2, r);
    BLDTMRFST(2, 1, 3, 1000, r);
    EXPECT_EQ(FNUNPKB2(TMRRECS(1).substr(4, 2)), 1000);
    EXPECT_EQ(TMRRECS(1).size(), 6u);
    BLDTMRFST(7, 1, 1, 1, r);  // no such mode: nothing
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TimerFast, ErrorsAreReportedOnceAndTheRowKept) {
    // 70000 does not fit in two bytes, field 9 would start at offset 24 of a two-character row,
    // and 70000 * 70000 exceeds 32 bits.
    struct Case {
        int mode, row, field;
        int32_t value;
        std::string error;
    } cases[] = {
        {2, 1, 1, 70000, "Invalid procedure call or argument - ( 5)"},
        {1, 8, 1, 5, "Subscript out of range - ( 9)"},
        {1, 1, 1, -70000, "Invalid procedure call or argument - ( 5)"},
        {1, 1, 9, 5, "Invalid procedure call or argument - ( 5)"},  // past the row's end
        {-1, 1, 70000, 70000, "Overflow - ( 6)"},
    };
    for (const Case& c : cases) {
        ui.Reset();
        ERRFLAG = 0;
        TMRRECS(1) = "  ";
        double r = 0;
        BLDTMRFST(c.mode, c.row, c.field, c.value, r);
        EXPECT_EQ(ERRFLAG, -1) << c.error;
        ASSERT_EQ(ui.shown.size(), 1u) << c.error;
        EXPECT_EQ(ui.Last().text, "ERROR - Building Timer Fast Speed times\r\n\r\n" + c.error);
        EXPECT_EQ(ui.Last().style, 16);
        EXPECT_EQ(TMRRECS(1), "  ");
    }
}

TEST_F(TimerFast, DistancePerSecondAndWholeSeconds) {
    LEGLNG(0) = 7200;
    LEGLNG(3) = 36000;
    EXPECT_NEAR(FNSPDDIST(0), 0.002, 1e-15);
    EXPECT_NEAR(FNSPDDIST(-5), 0.002, 1e-15);
    EXPECT_NEAR(FNSPDDIST(3), 0.01, 1e-15);
    EXPECT_EQ(FNRATIO(rt::CLng(0.5 / FNSPDDIST(0) * 1000), 1000), 250);
    // Halves go away from zero: 2500 gives 3, where rounding to even would give 2.
    struct Case {
        int32_t a;
        float x;
        int32_t want;
    } cases[] = {{1499, 1000, 1}, {1501, 1000, 2}, {2500, 1000, 3}, {1500, 1000, 2}, {-2500, 1000, -3}, {7, 2, 4}};
    for (const Case& c : cases) EXPECT_EQ(FNRATIO(c.a, c.x), c.want) << c.a << "/" << c.x;
}

// Milliseconds to seconds take a road of whole numbers: it must round as the
// formatted quotient does, halves and the ends of the range included.
TEST_F(TimerFast, WholeSecondsOfMillisecondsAsFormatted) {
    const auto formatted = [](int32_t a) { return rt::CLng(rt::Val(FMTNUM(a / 1000.0, 0, 11))); };
    // INT32_MAX - 500 is the last value to which 500 can be added in 32 bits; from INT32_MAX - 499
    // on, the sum overflows.
    std::vector<int32_t> values = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 499, INT32_MAX - 500};
    for (int32_t a = -30000; a <= 30000; ++a) values.push_back(a);
    for (int32_t a = 86399000 - 3000; a <= 86399000 + 3000; ++a) values.push_back(a);
    // The counter has 64 bits because the last step goes past INT32_MAX.
    for (int64_t a = INT32_MIN; a <= INT32_MAX; a += 999983) values.push_back(static_cast<int32_t>(a));
    for (int32_t a : values) ASSERT_EQ(FNRATIO(a, 1000), formatted(a)) << a;
}

}  // namespace
}  // namespace velnor
