/*
 * Checks the conversion of times and dates between their text forms, seconds, sort keys and day
 * numbers. FMTTIME applies one format code to a time, and FMTTIMES applies a list of codes from
 * left to right, each to the result of the one before. The results also depend on shared state:
 * CLOCK24 for the 12 and 24-hour codes, and the active vessel's default start time for code 5, so
 * tests set these before the call.
 */
#include <gtest/gtest.h>

#include "core/masterdata.h"
#include "core/timedate.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Adds nothing to the fixture; it gives the suite its own name.
class TimeDate : public test::ProgramFolderTest {};

struct TimeCase {
    int code;
    const char* in;
    const char* out;
    int clock24;
};

TEST_F(TimeDate, FmtTimeCodes) {
    const TimeCase cases[] = {
        // Empty times.
        {1, "", "00:00:00", 0},
        {1, ":  :", "00:00:00", 0},
        {-1, "00:00:00", "      :00", 0},
        {3, "00:00:00.000", "00:00:00", 0},
        {1, "00:00:00.000", "00:00:00.000", 0},
        // -1 leading zeros to blanks; only the first five characters lose colons.
        {-1, "00:05:30", "    5:30", 0},
        {-1, "10:05:30", "10:05:30", 0},
        // 0 12-hour to 24-hour.
        {0, "1:30:00 PM", "13:30:00", 0},
        {0, "3:00:00", "15:00:00", 0},
        {0, "5:00:00", "17:00:00", 0},
        {0, "5:00:00", "05:00:00", -1},
        {0, "6:00:00", "06:00:00", 0},
        {0, "3:00:00 AM", "03:00:00", 0},
        {0, "11:15:00 AM", "11:15:00", 0},
        {0, "12:30:00 AM", "00:30:00", 0},
        {0, "12:30:00 PM", "12:30:00", 0},
        {0, "10:30:00.500", "10:30:00.500", 0},
        // 1 zero padding.
        {1, "5:30:00", "05:30:00", 0},
        {1, "10:30:", "10:30:00", 0},
        {1, "10:30:00.250", "10:30:00.250", 0},
        // 2 24-hour to 12-hour.
        {2, "12:00:00", "12:00:00", 0},
        {2, "24:00:00", "12:00:00", 0},
        {2, "13:05:00", "01:05:00", 0},
        {2, "22:00:00", "10:00:00", 0},
        {2, "13:05:00", "13:05:00", -1},
        // 3 whole seconds, half away from zero; the fraction goes.
        {3, "10:30:00.600", "10:30:01", 0},
        {3, "10:30:00.500", "10:30:01", 0},
        {3, "10:30:00.499", "10:30:00", 0},
        // 4 a fraction is added only when there is none.
        {4, "10:30:00", "10:30:00.000", 0},
        {4, "10:30:00.5", "10:30:00.5", 0},
        // 5 leaves a given time alone.
        {5, "09:15:00", "09:15:00", 0},
    };
    for (const auto& c : cases) {
        // Set for every row, since the value would otherwise carry over: "5:00:00" under code 0 is
        // 17:00 with 0 but 05:00 with -1.
        CLOCK24 = c.clock24;
        EXPECT_EQ(FMTTIME(c.code, c.in), c.out) << "code " << c.code << " on \"" << c.in << "\" CLOCK24 " << c.clock24;
    }
}

TEST_F(TimeDate, BlankStartTimeTakesTheActiveVesselsDefault) {
    ACTVES = 2;
    VESSELS(2, 1) = "9:45:00";
    EXPECT_EQ(FMTTIME(5, ""), "9:45:00");
    EXPECT_EQ(FMTTIME(5, ":  :"), "9:45:00");
    // Code 5 fetches "9:45:00", 4 adds ".000" and 1 pads the hour, giving "09:45:00.000".
    EXPECT_EQ(FMTTIMES(" 5 4 1", ""), "09:45:00.000");
    VESSELS(2, 1) = "10:30:00.000";
    EXPECT_EQ(FMTTIMES(" 5 4 1", "  "), "10:30:00.000");
}

TEST_F(TimeDate, CodeListsApplyInTurn) {
    // Codes take two characters each, hence the leading blanks: 2 turns 13:05 into 01:05, then -1
    // blanks the zero.
    EXPECT_EQ(FMTTIMES(" 2-1", "13:05:00"), " 1:05:00");
    EXPECT_EQ(FMTTIMES(" 1 0", "3:00:00"), "15:00:00");
    EXPECT_EQ(FMTTIMES(" 4 1", "7:00:00"), "07:00:00.000");
    EXPECT_EQ(FMTTIMES("", "7:00:00"), "7:00:00");
}

TEST_F(TimeDate, SecondsAndTimeTexts) {
    EXPECT_EQ(FNSEC2TM(37800 + 0.49), "10:30:00");
    EXPECT_EQ(FNSEC2TM(37800 + 0.5), "10:30:01");
    EXPECT_EQ(FNSEC2TM(0), "00:00:00");
    EXPECT_DOUBLE_EQ(FNTM2SEC("10:30:00.250"), 37800.25);
    EXPECT_DOUBLE_EQ(FNTM2SEC("10:30:00"), 37800.0);
}

TEST_F(TimeDate, Dates) {
    const struct {
        const char* in;
        // The date 364 days on, so the weekday stays the same: 15/06/23 gives 13/06/24, across a
        // leap day. Invalid dates count as the day before 01/01/65, which leads to 30/12/65.
        const char* nextYear;
        const char* key;
    } cases[] = {
        {"01/01/24", "30/12/24", "240101"},  // 2024 is a leap year
        {"25/12/24", "24/12/25", "241225"},
        {"15/06/23", "13/06/24", "230615"},
        {"31/12/64", "30/12/65", "641231"},  // 2064, the last year of the window
        {"01/01/65", "31/12/65", "650101"},  // 1965
        {"00/01/24", "30/12/65", "240100"},  // invalid day
        {"05/00/24", "30/12/65", "240005"},  // invalid month
        {"05/13/24", "30/12/65", "241305"},  // a month the calendar does not know
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FNNEXTYR(c.in), c.nextYear) << c.in;
        EXPECT_EQ(FNDT2KEY(c.in), c.key) << c.in;
    }
    // The key is cut by position with no date check: the last two characters, then the fourth and
    // fifth, then the first two.
    EXPECT_EQ(FNDT2KEY("RC-A-0"), "-0A-RC");
    EXPECT_EQ(FNTODAY(), "15/06/24");
}

// The window from 1965 to 2064 holds 36525 days, more than 32767, so the numbers must run below
// zero for part of it.
TEST_F(TimeDate, DayNumbersFitSixteenBitsAndRoundTrip) {
    for (const char* d : {"01/01/65", "29/02/24", "31/12/64", "15/06/99", "01/01/00"}) {
        int n = FNDAYNO(d);
        EXPECT_GE(n, -32768) << d;
        EXPECT_LE(n, 32767) << d;
        EXPECT_EQ(FNDAYDT(n), d);
    }
    EXPECT_EQ(FNDAYNO("01/03/24") - FNDAYNO("28/02/24"), 2);
    EXPECT_EQ(FNDAYNO("01/01/00") - FNDAYNO("31/12/99"), 1);
    EXPECT_EQ(FNDAYNO("00/00/00"), FNDAYNO("01/01/65") - 1);
}

}  // namespace
}  // namespace velnor
