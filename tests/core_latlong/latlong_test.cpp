/*
 * Checks how minutes of latitude and longitude are formatted, split, converted and carried over a
 * whole degree. Positions are texts of two minute values joined by "-", and the degrees come from
 * the origin in ORIGLAT and ORIGLON. The origin, the transit settings, FMTSET and the LINELNG
 * flags are global, so tests that change them set their own starting values, inside the loop where
 * one case could affect the next. LLMINCHK works in numbered passes, which CheckCourse runs in the
 * order they need.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/latlong.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

class LatLong : public test::ProgramFolderTest {};

TEST_F(LatLong, MinutesTexts) {
    const struct {
        int d;
        double minutes;
        const char* out;
    } cases[] = {
        {3, 5.5, "05.500"},
        {3, 28.1234, "28.123"},
        {3, 0.0, "00.000"},
        {4, 99.9999, "99.9999"},
        {6, 1.5, "01.500000"},
        // Rounding up to 100 minutes keeps the largest value the field shows,
        // rather than dropping the leading digit to 00.000.
        {3, 99.9999, "99.999"},
        {3, 99.9995, "99.999"},
        {4, 99.99996, "99.9999"},
        {3, 150.5, "99.999"},
        {3, 99.9994, "99.999"},
    };
    for (const auto& c : cases) EXPECT_EQ(FMTMIN(c.d, c.minutes), c.out) << c.d << " " << c.minutes;
    EXPECT_EQ(FMTMIN(3, 28.1234f), "28.123");
    EXPECT_EQ(FMTLL(3, 28.1234, 12.3456), "28.123-12.346");
    EXPECT_EQ(FMTLL(3, 5.5f, 99.9999f), "05.500-99.999");
    EXPECT_EQ(FNDASHJOIN("28.123", "12.346"), "28.123-12.346");
}

TEST_F(LatLong, DashParts) {
    // The position counts from 1, so 0 is free to mean that there is no dash.
    EXPECT_EQ(FNDASH("28.1-12.5"), 5);
    EXPECT_EQ(FNDASH("28.1"), 0);
    EXPECT_DOUBLE_EQ(FNDASHV(1, "28.1-12.5"), 28.1);
    EXPECT_DOUBLE_EQ(FNDASHV(2, "28.1-12.5"), 12.5);
    // A text without a dash counts as the second value, so asking for the first gives 0.
    EXPECT_DOUBLE_EQ(FNDASHV(1, "12.5"), 0.0);
    EXPECT_DOUBLE_EQ(FNDASHV(2, "12.5"), 12.5);
    EXPECT_DOUBLE_EQ(FNDASHV(3, "28.1-12.5"), 0.0);

    EXPECT_DOUBLE_EQ(FNLLPART(1, "28.1-12.5", "29.1-11.5"), 28.1);
    EXPECT_DOUBLE_EQ(FNLLPART(4, "28.1-12.5", "29.1-11.5"), 11.5);
    // Parts 5 and 6 are the second position minus the first: 29.1 - 28.1 = 1.0 and 11.5 - 12.0 =
    // -0.5. The tolerance allows for the rounding of binary fractions.
    EXPECT_NEAR(FNLLPART(5, "28.1-12.0", "29.1-11.5"), 1.0, 1e-12);
    EXPECT_NEAR(FNLLPART(6, "28.1-12.0", "29.1-11.5"), -0.5, 1e-12);
    EXPECT_DOUBLE_EQ(FNLLPART(2, "12.5", ""), 12.5);
    EXPECT_DOUBLE_EQ(FNLLPART(7, "28.1-12.5", ""), 0.0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LatLong, MinutesBeyondTheLimitAreCappedWithTheirOwnMessage) {
    ERRFLAG = -1;
    EXPECT_DOUBLE_EQ(FNLLPART(2, "28.123-150.5", ""), 99.9999);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Instructions");
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ui.shown[0].text, "*** Error\r\n\r\nInvalid Lat or Long detected.\r\nWill be set as 99.9999");
    // The flag raised before the call is still up, so showing this message does not clear an
    // earlier error.
    EXPECT_EQ(ERRFLAG, -1);
    // Differences are not checked.
    EXPECT_DOUBLE_EQ(FNLLPART(6, "28.123-0", "28.123-150.5"), 150.5);
    // The limit itself is valid and adds no second message.
    EXPECT_DOUBLE_EQ(FNLLCHK(99.9999), 99.9999);
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(LatLong, ConversionsOfTheDefaultOrigin) {
    const struct {
        int mode;
        const char* in;
        const char* out;
    } cases[] = {
        {1, "", "27S~153E"},
        {2, "", "35/2.0"},
        {5, "28.123-12.345", "S27 28.123 E153 12.345"},
        {6, "28.123-12.345", "27-28.123-S,153-12.345-E"},
        {7, "28.123-12.345", "-27.46871667"},
        {8, "28.123-12.345", "153.20575000"},
        {5, "28.123", ""},
        {6, "28.123", ""},
        {7, "28.123", ""},
        {8, "28.123", ""},
        {9, "28.123-12.345", ""},
    };
    // Modes 7 and 8 add the minutes to the degrees as sixtieths: 27 + 28.123 / 60 = 27.46871667,
    // negative for south. Modes 5 to 8 give an empty text when the dash is missing.
    for (const auto& c : cases) EXPECT_EQ(LLCONV(c.mode, c.in), c.out) << c.mode << " " << c.in;
}

TEST_F(LatLong, OriginText) {
    const struct {
        const char* in;
        float lat, lon;
    } cases[] = {
        {"27S-153E", -27, 153},
        {"95S-153W", -27, -153},  // latitude out of range stays
        {"27S", -27, 153},        // no "-": nothing changes
        {"10N-20E", 10, 20},
        {" 30 s - 40 w ", -30, -40},
        {"30S-181E", -30, 153},
    };
    for (const auto& c : cases) {
        // Both values are reset for each case because mode 3 changes only the parts it accepts:
        // "95S-153W" leaves the latitude at -27 but takes -153.
        ORIGLAT = -27;
        ORIGLON = 153;
        EXPECT_EQ(LLCONV(3, c.in), "");
        EXPECT_EQ(ORIGLAT, c.lat) << c.in;
        EXPECT_EQ(ORIGLON, c.lon) << c.in;
    }
    ORIGLAT = 5;
    ORIGLON = -20;
    EXPECT_EQ(LLCONV(1, ""), " 5N~ 20W");
    // A latitude of 0 counts as north, so 30 minutes give plus 0.5.
    ORIGLAT = 0;
    EXPECT_EQ(LLCONV(7, "30.000-00.000"), "0.50000000");
}

TEST_F(LatLong, TransitText) {
    const struct {
        const char* in;
        // Angles up to 80 and ranges from 0.1 to 9.9 are taken in these cases, while 5, 81, 0.05
        // and 10 are refused, each without affecting the other value.
        float angle, range;
    } cases[] = {
        {"5/2.0", 35, 2.0f},  // angle out of range stays, range taken
        {"35", 35, 3.0f},     // no "/": nothing changes
        {"45/9.9", 45, 9.9f},
        {"45/0.1", 45, 0.1f},
        {"80/10", 80, 3.0f},
        {"81/0.05", 35, 3.0f},
    };
    for (const auto& c : cases) {
        TRANGLE = 35;
        TRRANGE = 3;
        EXPECT_EQ(LLCONV(4, c.in), "");
        EXPECT_EQ(TRANGLE, c.angle) << c.in;
        EXPECT_EQ(TRRANGE, c.range) << c.in;
    }
}

TEST_F(LatLong, DecimalSettings) {
    // SETDECS takes its argument as the second index of FMTSET: entry 1 gives the lat/long
    // decimals and entry 2 the distance decimals. Each width is the decimals plus 3, for two
    // digits and the point, so 4 gives 7.
    FMTSET(1, 0) = 4;
    FMTSET(2, 0) = 5;
    EXPECT_EQ(SETDECS(0), "");
    EXPECT_EQ(LLDEC, 4);
    EXPECT_EQ(LLWIDTH, 7);
    EXPECT_EQ(DISTDEC, 5);
    EXPECT_EQ(DISTWIDTH, 8);
    EXPECT_EQ(TPDEC, 3);
    EXPECT_EQ(TPWIDTH, 6);
    EXPECT_EQ(DISTSCALE, 100000.0f);
    // The list starts at index -2, hence the offset in the loop. Index 2 follows the lat/long
    // decimals (4 gives 10000) and index 3 the distance decimals (5 gives 100000).
    const int32_t expected[] = {10, 0, 100, 1000, 10000, 100000, 100, 1000};
    for (int i = -2; i <= 5; ++i) EXPECT_EQ(SCALE10(i), expected[i + 2]) << i;
    // A power of 0 gives 1000.
    FMTSET(1, -1) = 0;
    FMTSET(2, -1) = 3;
    SETDECS(-1);
    EXPECT_EQ(SCALE10(2), 1000);
    EXPECT_EQ(SCALE10(3), 1000);
}

TEST_F(LatLong, EditorMinuteCheck) {
    std::string t = "61.500-05.250";
    LLMINCHK(1, t);
    EXPECT_EQ(LINES(1), "01.500");
    // The -1 marks a value that was brought back by 60, here 61.5 to 1.5; the second value is
    // checked separately and stays unmarked.
    EXPECT_EQ(LINELNG(1), -1);
    EXPECT_EQ(LINES(2), "05.250");
    EXPECT_EQ(LINELNG(2), 0);
    // 60.0004 rounds to 60.000 at three decimals: not beyond the degree.
    t = "60.0004-05.250";
    LLMINCHK(1, t);
    EXPECT_EQ(LINES(1), "60.000");
    EXPECT_EQ(LINELNG(1), 0);
}

std::vector<std::string> CheckCourse(std::vector<std::string> positions) {
    // Entries from 0 belong to latitude and those from 10 to longitude. They are cleared because
    // an earlier course would otherwise leave its crossing behind.
    for (int i : {0, 1, 2, 3, 4, 10, 11, 12, 13, 14}) LINELNG(i) = 0;
    // Pass 2 must see every position before pass 3 decides on a crossing, and only then can pass 4
    // rewrite the texts. The vector is a copy, so the caller's positions stay as they were.
    for (auto& p : positions) LLMINCHK(2, p);
    std::string none;
    LLMINCHK(3, none);
    for (auto& p : positions) LLMINCHK(4, p);
    return positions;
}

TEST_F(LatLong, CourseCrossingAWholeDegree) {
    EXPECT_EQ(CheckCourse({"58.500-10.000", "59.900-11.000", "00.500-12.000", "02.100-13.000"}),
              (std::vector<std::string>{"58.500-10.000", "59.900-11.000", "60.500-12.000", "62.100-13.000"}));
    EXPECT_EQ(LINELNG(0), -1);
    // Pass 4 adds this 60 to the low minutes, so 59.900 is followed by 60.500 instead of 00.500.
    EXPECT_EQ(LINELNG(3), 60);
    EXPECT_EQ(LINELNG(10), 0);
    // Longitude crossing.
    EXPECT_EQ(CheckCourse({"10.000-59.000", "11.000-01.250"}),
              (std::vector<std::string>{"10.000-59.000", "11.000-61.250"}));
    // Minutes both sides of 30 but never near 60: no crossing.
    EXPECT_EQ(CheckCourse({"10.000-05.000", "40.000-06.000"}),
              (std::vector<std::string>{"10.000-05.000", "40.000-06.000"}));
    EXPECT_EQ(LINELNG(0), 0);
}

TEST_F(LatLong, MinutesOf60OrMoreCrossNoDegree) {
    // Minutes that count past 60 from the origin's degree: none of the file's
    // positions stands for the next degree, however low or high they run.
    const std::vector<std::vector<std::string>> asWritten = {
        {"00.100-00.500", "00.100-01.849", "99.900-15.949", "39.900-15.949", "39.900-14.549"},
        {"58.500-10.000", "60.000-11.000", "00.500-12.000"},
        {"10.000-57.000", "11.000-01.250", "12.000-75.000"},
    };
    // In the second course 60.000 stands between 58.500 and 00.500, so 00.500 stays; without such
    // a value, as in the check below, it becomes 60.500.
    for (const auto& positions : asWritten) EXPECT_EQ(CheckCourse(positions), positions) << positions[0];
    // One coordinate past 60 leaves the other's crossing as it was.
    EXPECT_EQ(CheckCourse({"58.500-70.000", "00.500-71.000"}),
              (std::vector<std::string>{"58.500-70.000", "60.500-71.000"}));
}

TEST_F(LatLong, FactorsAndCosine) {
    FIELDS(1) = "1.6";
    FIELDS(2) = "0.5";
    FIELDS(3) = "";
    FIELDST(2) = "1.2";
    // A factor above 1 and an empty field both give 1.0, and a negative number reads FIELDST
    // instead of FIELDS.
    EXPECT_DOUBLE_EQ(FNFACTOR(1), 1.0);
    EXPECT_DOUBLE_EQ(FNFACTOR(2), 0.5);
    EXPECT_DOUBLE_EQ(FNFACTOR(3), 1.0);
    EXPECT_DOUBLE_EQ(FNFACTOR(-2), 1.2);
    EXPECT_NEAR(FNCOSLAT(0.0f), std::cos(27.0 * M_PI / 180.0), 1e-5);
    // The minutes are added to the origin's degrees without their sign: 30 minutes on 27S give
    // 27.5.
    EXPECT_NEAR(FNCOSLAT(30.0f), std::cos(27.5 * M_PI / 180.0), 1e-5);
}

}  // namespace
}  // namespace velnor
