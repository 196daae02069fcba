// Plane navigation with the program's own pi (3.14159) and single precision:
// the expected values are what that arithmetic gives, as the run sheets print it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/navigation.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

class Navigation : public test::ProgramFolderTest {};

TEST_F(Navigation, AngleReductions) {
    struct Case {
        const char* what;
        float got, want;
    };
    const Case cases[] = {
        {"FNMOD360(-725)", FNMOD360(-725), -5},
        {"FNMOD360(725)", FNMOD360(725), 5},
        {"FNMOD360(360)", FNMOD360(360), 0},
        {"FNMOD360(-359.5)", FNMOD360(-359.5f), -359.5f},
        {"FNPOS360(-725)", FNPOS360(-725), 355},
        {"FNPOS360(-360)", FNPOS360(-360), 0},
        {"FNPOS360(10)", FNPOS360(10), 10},
        {"FNFOLD180(200)", FNFOLD180(200), 20},
        {"FNFOLD180(-200)", FNFOLD180(-200), -20},
        {"FNFOLD180(180)", FNFOLD180(180), 180},
        {"FNAXIS90(135)", FNAXIS90(135), -45},
        {"FNAXIS90(300)", FNAXIS90(300), -60},
        {"FNAXIS90(-100)", FNAXIS90(-100), 80},
        {"FNANGCNV(-1,0,90)", FNANGCNV(-1, 0, 90), 0},
        {"FNANGCNV(-1,0,0)", FNANGCNV(-1, 0, 0), 90},
        {"FNANGCNV(-1,0,-30)", FNANGCNV(-1, 0, -30), 120},
        {"FNANGCNV(0,-1,-0.0001)", FNANGCNV(0, -1, -0.0001f), 0},
        {"FNANGCNV(0,0,-0.0001)", FNANGCNV(0, 0, -0.0001f), 360.0f + -0.0001f},
        {"FNANGCNV(0,-1,359.998)", FNANGCNV(0, -1, 359.998f), 359.998f},
        {"FNANGCNV(0,-1,720)", FNANGCNV(0, -1, 720), 0},
        {"FNANGCNV(5,0,-400)", FNANGCNV(5, 0, -400), -40},
        {"FNBRGRND(359.8)", FNBRGRND(359.8f), 0},
        {"FNBRGRND(12.3)", FNBRGRND(12.3f), 12.5f},
        {"FNBRGRND(-10.2)", FNBRGRND(-10.2f), 350},
        {"FNBRGRND(0.2)", FNBRGRND(0.2f), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(Navigation, MagneticVariationEntersModeOneAndFNANGVAR) {
    MAGDEV = 11;
    EXPECT_EQ(FNANGCNV(1, 0, 355), 6);
    EXPECT_EQ(FNANGCNV(1, -1, 349), 0);  // 360 shown as 0
    EXPECT_EQ(FNANGVAR(0), 79);          // east less the variation
    EXPECT_EQ(FNANGVAR(90), 349);        // north: 0 - 11
}

TEST_F(Navigation, HugeAnglesReduceWithoutHanging) {
    float a = FNMOD360(1e30f);
    EXPECT_LT(std::fabs(a), 360.0f);
    float b = FNPOS360(-1e30f);
    EXPECT_GE(b, 0.0f);
    EXPECT_LT(b, 360.0f);
}

TEST_F(Navigation, NearEastOrWestIsStrictOnMagnitude) {
    EXPECT_EQ(FNNEAREW(90.004f, HALFCENT), -1);
    EXPECT_EQ(FNNEAREW(-270, HALFCENT), -1);
    EXPECT_EQ(FNNEAREW(269.996f, HALFCENT), -1);
    EXPECT_EQ(FNNEAREW(90.01f, HALFCENT), 0);
    EXPECT_EQ(FNNEAREW(180, HALFCENT), 0);
    EXPECT_EQ(FNNEAREW(90, 0), 0);  // strictly within
}

TEST_F(Navigation, RatioFactorsAndDistances) {
    LLRATIOS(0) = 0.9f;
    LLRATIOS(1) = 0.88f;
    LATFACT = 1.02;
    LONGFACT = 0.98;
    FMTSET(0, 0) = 0;
    const double r = 0.9f;
    EXPECT_DOUBLE_EQ(FNLLFACT(0), r);
    EXPECT_DOUBLE_EQ(FNLLFACT(1), 1.02);
    EXPECT_DOUBLE_EQ(FNLLFACT(2), r * 0.98);
    EXPECT_DOUBLE_EQ(FNLLFACT(3), 1 / 1.02);
    EXPECT_DOUBLE_EQ(FNLLFACT(4), r / 0.98);
    EXPECT_DOUBLE_EQ(FNLLFACT(-1), 1);
    EXPECT_DOUBLE_EQ(FNLLFACT(5), 0);

    EXPECT_DOUBLE_EQ(FNDIST(1, 3, 4), 5);
    EXPECT_DOUBLE_EQ(FNDIST(2, 3, 4), std::sqrt(std::pow(3 * 1.02, 2) + std::pow(4 * r * 0.98, 2)));
    EXPECT_DOUBLE_EQ(FNDIST(3, 3, 4), std::sqrt(std::pow(3 * 0.98, 2) + std::pow(4 * 1.02, 2)));
    EXPECT_DOUBLE_EQ(FNDIST(0, 3, 4), 0);
    EXPECT_EQ(FNLLRLBL(), " 0.900000");

    // The method in force picks the ratio.
    FMTSET(0, 0) = 1;
    EXPECT_DOUBLE_EQ(FNLLFACT(0), static_cast<double>(0.88f));
    EXPECT_EQ(FNLLRLBL(), " 0.880000");
    FMTSET(0, 0) = 2;
    EXPECT_EQ(FNLLRLBL(), "Cos(Lat2)");
}

TEST_F(Navigation, DeviationCardInterpolates) {
    ACTVES = 3;
    VDEVCARD(3, 1) = 10;   // north 1.0
    VDEVCARD(3, 2) = 30;   // east 3.0
    VDEVCARD(3, 3) = -20;  // south -2.0
    VDEVCARD(3, 4) = 0;    // west 0.0
    struct Case {
        float heading, want;
    };
    const Case cases[] = {
        {0, 1.0f},   {90, 3.0f},  {45, 2.0f},    {180, -2.0f}, {270, 0.0f},
        {315, 0.5f}, {135, 0.5f}, {359.5f, 0.99444443f},
        // Headings outside 0..360 and 360 itself interpolate at their own
        // card points, not by extrapolating from the quadrant's start.
        {360, 1.0f}, {-90, 0.0f}, {450, 3.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(FNDEVN(c.heading), c.want) << c.heading;
    float nearNorth = FNDEVN(0.3f);
    EXPECT_GT(nearNorth, 1.0f);
    EXPECT_LT(nearNorth, 3.0f);
    EXPECT_FLOAT_EQ(nearNorth, 1.0f + 0.3f * 2.0f / 90.0f);
}

TEST_F(Navigation, VectorAnglesUseTheProgramsPi) {
    struct Case {
        float dx, dy, radians, degrees;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {-1, 0, KPI, 180},
        // A vertical vector is atan(-1e6) in single, and KPI makes its degrees pass -90.
        {0, -2, -1.5707952976226807f, -90.00001525878906f},
        {0, 2, 1.5707952976226807f, 90.00001525878906f},
        {-1, -1, 3.926988363265991f, 225.0000457763672f},
        {1, 1, 0.7853981852531433f, 45.000038146972656f},
    };
    for (const auto& c : cases) {
        float r = 99, d = 99;
        VECANG(c.dx, c.dy, r, d);
        EXPECT_EQ(r, c.radians) << c.dx << "," << c.dy;
        EXPECT_EQ(d, c.degrees) << c.dx << "," << c.dy;
    }
}

TEST_F(Navigation, IntersectionOfCrossingLines) {
    struct Case {
        float x1, y1, a1, x2, y2, a2, x, y;
    };
    const Case cases[] = {
        {0, 0, 45, 2, 0, 135, 1, 1},
        {3, -4, 90, 0, 1, 0, 3, 1},     // first line vertical
        {3, -4, 270, 0, 1, 180, 3, 1},  // vertical the other way
        {0, 0, 45, 2, 5, 90.003f, 2, 2},  // second line within 0.005 of vertical
        {0, 0, 10, 0, 0, 10.1f, 0, 0},  // through the same point
    };
    for (const auto& c : cases) {
        float x = -99, y = -99;
        ASSERT_EQ(INTERSEC(c.x1, c.y1, c.a1, c.x2, c.y2, c.a2, x, y), IntersecResult::Found) << c.a1 << " " << c.a2;
        // Tangents of KPI-based radians are a few millionths off the exact ones.
        EXPECT_NEAR(x, c.x, 2e-5) << c.a1 << " " << c.a2;
        EXPECT_NEAR(y, c.y, 2e-5) << c.a1 << " " << c.a2;
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Navigation, ParallelLinesAreReportedNotPutAtTheOrigin) {
    struct Case {
        const char* what;
        float x1, y1, a1, x2, y2, a2;
    };
    const Case cases[] = {
        {"slopes within 0.0005", 0, 0, 10, 5, 5, 10.02f},
        {"coincident", 0, 0, 30, 2, 1.1547f, 210},
        {"both vertical", 1, 0, 90, 5, 0, 270},
        {"both near vertical", 1, 0, 89.997f, 5, 0, 90.002f},
    };
    for (const auto& c : cases) {
        float x = 7, y = 8;
        EXPECT_EQ(INTERSEC(c.x1, c.y1, c.a1, c.x2, c.y2, c.a2, x, y), IntersecResult::Parallel) << c.what;
        EXPECT_EQ(x, 7) << c.what;
        EXPECT_EQ(y, 8) << c.what;
    }
    // The caller words the error for its own line.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Navigation, IntersectionOverflowShowsTheErrorAndFails) {
    float x = 7, y = 8;
    EXPECT_EQ(INTERSEC(0, 0, 0, 3e38f, 0, 89.9f, x, y), IntersecResult::Failed);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ERROR - Intersection Points\r\nOverflow");
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST_F(Navigation, AbeamLineAngles) {
    struct Case {
        float magdev, heading;
        double side;
        float offset, want, raw;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},          // right-hand beam of a northward heading: east
        {0, 0, 1, 0, 180, 180},      // left-hand: west
        {0, 0, -3, 0, 0, 0},         // negative side is the right-hand side too
        {11, 45, -5, 10, 294, -66},  // 90 - 45 - 11 - (10 + 90)
        {11, 45, 2, 10, 134, 134},   // 90 - 45 - 11 + (10 + 90)
        // Rounded to 0.1 half away from zero before the reduction.
        {0, 0.25f, 0, 0, 359.70001220703125f, -0.25f},
        {0, 0.04f, 0, 0, 0, -0.04f},  // -0.04 rounds to 0.0
    };
    for (const auto& c : cases) {
        MAGDEV = c.magdev;
        float r = c.offset, m = -1;
        ABMBRG(c.heading, c.side, r, m);
        EXPECT_EQ(r, c.want) << c.heading << " " << c.side;
        EXPECT_NEAR(m, c.raw, 1e-5) << c.heading << " " << c.side;
    }
}

// T/Pnt 1 at 28.000-12.000 and T/Pnt 2 at 27.000-13.000 (one minute north and
// one east); W/Pnt 3 with GPS 27.500-12.500 and chart 27.400-12.400.
class PointOffsets : public Navigation {
protected:
    void SetUp() override {
        Navigation::SetUp();
        FMTSET(0, 0) = 0;
        LLRATIOS(0) = 0.9f;
        LLRATIOS(1) = 0.88f;
        LLRATIOS(2) = 0.5f;
        DISTSCALE = 1000;
        CRSGRID(1, 1) = "28.000";
        CRSGRID(1, 2) = "12.000";
        CRSGRID(2, 1) = "27.000";
        CRSGRID(2, 2) = "13.000";
        WPTABLE(3, 2) = "27.500";
        WPTABLE(3, 3) = "12.500";
        WPTABLE(3, 5) = "27.400";
        WPTABLE(3, 6) = "12.400";
    }
    struct Result {
        float radians = -1, degrees = -1;
        int32_t along = -1, across = -1, distance = -1;
    };
    Result Offset(int kind, int chart, int i, int j) {
        Result r;
        PTOFFSET(kind, chart, i, j, r.radians, r.degrees, r.along, r.across, r.distance);
        return r;
    }
};

TEST_F(PointOffsets, LegAndWaypointOffsets) {
    struct Case {
        const char* what;
        int kind, chart, i, j;
        float legHdg;
        int32_t distance, along, across;
        float degrees;
    };
    // dx = 1' x 0.9 = 0.9, dy = 1: 1.345 NM at 48.0128 degrees.
    const Case cases[] = {
        {"T/Pnt 2 from 1, leg east", 1, 0, 2, 1, 0, 1345, 900, -1000, 48.01282501220703f},
        {"along its own leg", 1, 0, 2, 1, 0.8379812240600586f, 1345, 1345, 0, 48.01282501220703f},
        {"T/Pnt 1 from GPS W/Pnt 3", 2, 0, 1, 3, 0, 673, -450, 500, 228.01283264160156f},
        {"T/Pnt 1 from chart W/Pnt 3", 2, -1, 1, 3, 0, 700, -360, 600, 239.03631591796875f},
        {"GPS W/Pnt 3 from T/Pnt 1", 3, 0, 3, 1, 0, 673, 450, -500, 48.01282501220703f},
        {"W/Pnt 3 from itself", 4, 0, 3, 3, 0, 0, 0, 0, 0},
        {"T/Pnt from itself", 1, 0, 2, 2, 1.0f, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        LEGHDG = c.legHdg;
        Result r = Offset(c.kind, c.chart, c.i, c.j);
        EXPECT_EQ(r.distance, c.distance) << c.what;
        EXPECT_EQ(r.along, c.along) << c.what;
        EXPECT_EQ(r.across, c.across) << c.what;
        EXPECT_EQ(r.degrees, c.degrees) << c.what;
        // The leg-end ratio is left at the mid-course value.
        EXPECT_EQ(LLRATIOS(2), 0.88f) << c.what;
    }
}

TEST_F(PointOffsets, FactorsScaleTheOffsets) {
    LATFACT = 1.5;
    LONGFACT = 0.5;
    Result r = Offset(1, 0, 2, 1);
    // dx = 1 x 0.9 x 0.5, dy = 1 x 1.5.
    EXPECT_EQ(r.distance, std::lround(std::sqrt(0.45 * 0.45 + 1.5 * 1.5) * 1000));
}

TEST_F(PointOffsets, PointSeenFromTheArcCentre) {
    // Centre 28.000-12.000 (taken at 3 decimals), radius 0.5; T/Pnt 4 0.6 NM
    // north of it, so 0.1 NM outside the arc at a quarter turn from east.
    ARCREC(1) = 11.9996f;
    ARCREC(2) = 28.0004f;
    ARCREC(3) = 0.5f;
    CRSGRID(4, 1) = "27.400";
    CRSGRID(4, 2) = "12.000";
    struct Case {
        float flag, start;
        int32_t along;
    };
    const Case cases[] = {
        {0, 0, 785},    // counterclockwise from east: a quarter turn
        {-1, 0, 2356},  // clockwise from east: three quarters
        {0, 3, 2427},   // counterclockwise from just short of west
        {-1, 3, 715},   // clockwise from just short of west
    };
    for (const auto& c : cases) {
        ARCREC(0) = c.flag;
        ARCREC(4) = c.start;
        Result r = Offset(5, 0, 0, 4);
        EXPECT_EQ(r.distance, 600) << c.flag << " " << c.start;
        EXPECT_EQ(r.along, c.along) << c.flag << " " << c.start;
        EXPECT_EQ(r.across, 100) << c.flag << " " << c.start;
    }
    // A W/Pnt at the arc's start radial: no sweep, inside the arc.
    WPTABLE(5, 2) = "28.000";
    WPTABLE(5, 3) = "12.300";
    LLRATIOS(0) = 1.0f;
    ARCREC(0) = 0;
    ARCREC(4) = 0;
    Result w = Offset(6, 0, 5, 0);
    EXPECT_EQ(w.along, 0);
    EXPECT_EQ(w.across, -200);
}

}  // namespace
}  // namespace velnor
