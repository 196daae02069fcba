// Notation keywords and the arc, speed, stage and pre-start parameter parsers.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fields.h"
#include "core/latlong.h"
#include "core/notation.h"
#include "core/settings.h"
#include "rt/error.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Adds nothing to ProgramFolderTest but the suite name. CourseArc and ArcSegments derive from it
// and call its SetUp before they add their own values.
class Notation : public test::ProgramFolderTest {};

// Truth is -1 and false is 0 here, so EXPECT_EQ on the int also pins the exact value and not just
// "non-zero".
TEST_F(Notation, KeywordTests) {
    struct Case {
        const char* what;
        int got, want;
    };
    // The calls run while this table is being built, so an error raised by one of them ends the
    // test before the loop compares anything. Positions count from 1: in "Abeam 1001 OF-3" the O
    // is character 12, hence -12. The sign tells OF- from OF+, and 0 means neither was found.
    const Case cases[] = {
        {"arc start, lower case", FNKWHAS(3, "arc start 90a0.5("), -1},
        {"position upper-cased", FNKWPOS(1, "xx start of event"), 4},
        {"absent", FNKWPOS(2, "START OF EVENT"), 0},
        {"empty text", FNKWHAS(2, ""), 0},
        {"ARC End any case", FNKWHAS(4, "ARC END"), -1},
        {"start of stage", FNISSTARTEV("START OF STAGE /5"), -1},
        {"start of event", FNISSTARTEV("Start of Event"), -1},
        {"pre-start is no event start", FNISSTARTEV("START OF PRE-START"), 0},
        {"any: pre-start", FNISSTARTANY("START OF PRE-START"), -1},
        {"any: stage", FNISSTARTANY("START OF STAGE"), -1},
        {"any: speed is none", FNISSTARTANY("START OF SPEED @8"), 0},
        {"lead *", FNLEADCH(1, "  *Note"), -1},
        {"lead !", FNLEADCH(2, "!x"), -1},
        {"lead .", FNLEADCH(3, " .minor"), -1},
        {"lead * not first", FNLEADCH(1, "x*"), 0},
        {"lead on empty", FNLEADCH(1, ""), 0},
        {"comment !", FNISCMT("  !abc"), -1},
        {"comment *", FNISCMT("*"), -1},
        {"dot is no comment", FNISCMT(".x"), 0},
        {"OF- gives minus its position", FNOFPOS("Abeam 1001 OF-3"), -12},
        {"OF+ at the start", FNOFPOS("OF+3 x"), 1},
        {"of- lower case", FNOFPOS("of-3"), 0},
        {"OF- wins over an earlier OF+", FNOFPOS("OF+1 OF-2"), -6},
        {"no OF", FNOFPOS("Abeam 1001"), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(Notation, LinesInAnArc) {
    CRSNOTE(1) = "ARC START 90A0.5(";
    CRSNOTE(2) = "ARC START 90A0.5(";
    CRSNOTE(3) = "arc end";
    CRSNOTE(4) = "T/Pnt";
    EXPECT_EQ(FNINARC(1), 0);  // the arc's own start line
    EXPECT_EQ(FNINARC(2), -1);
    EXPECT_EQ(FNINARC(3), -1);
    EXPECT_EQ(FNINARC(4), 0);
}

TEST_F(Notation, SpeedChanges) {
    struct Case {
        const char* text;
        float current;
        float want;
    };
    // A bound that the current speed fails leaves that speed as it is: "@9 >5 <8" at 8.5 passes
    // the lower bound but not the upper, so 8.5 stays. Bounds are strict, as 7 does not pass "<7".
    const Case cases[] = {
        {"START OF SPEED @-1", 6, 7.5f},     // the default speed
        {"START OF SPEED @0.5", 6, 6},       // below 1: unchanged
        {"START OF SPEED", 6, 6},            // no "@"
        {"START OF SPEED @8 >6", 6, 6},      // only vessels above 6 knots
        {"START OF SPEED @8 >6", 6.5f, 8},
        {"START OF SPEED @8 <7", 6, 8},      // only vessels below 7 knots
        {"START OF SPEED @8 <7", 7, 7},
        {"START OF SPEED @8 >1", 0.5f, 8},   // a bound of 1 or less is ignored
        {">6 START OF SPEED @8", 6, 8},      // bounds count from the "@" on
        {"START OF SPEED @9 >5 <8", 6, 9},
        {"START OF SPEED @9 >5 <8", 8.5f, 8.5f},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a parse that returns without writing the speed is caught, also
        // where the wanted result is the unchanged current speed.
        float speed = -1;
        SPDPARM(c.text, c.current, 7.5, speed);
        EXPECT_EQ(speed, c.want) << c.text << " at " << c.current;
    }
}

TEST_F(Notation, StageGapsAndRuns) {
    struct Case {
        const char* text;
        int32_t added;
        const char* left;
        int done;
    };
    // The number after "/" is in minutes: 5 x 60000 = 300000 ms. "\speed\distance" gives a run
    // time: 1.5 NM at 6 knots is 0.25 hours, 900 seconds, 900000 ms. The text is replaced by what
    // was used, with the seconds of a run set right in 12 characters. Without either form the text
    // stays and done stays 0; a zero speed still counts as done but empties the text.
    const Case cases[] = {
        {"START OF STAGE /5 xyz", 300000, "5 ", -1},
        {"START OF STAGE /2.5", 150000, "2.5", -1},
        {"START OF STAGE \\8\\4", 1800000, "        1800", -1},  // 4 NM at 8 knots
        {"START OF STAGE \\8\\4 xyz", 1800000, "        1800", -1},
        {"START OF STAGE \\6\\1.5", 900000, "         900", -1},
        {"START OF STAGE \\0\\4", 0, "", -1},  // no speed: nothing added
        {"START OF STAGE", 0, "START OF STAGE", 0},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // Starting from 1000 instead of 0 shows that the gap is added to the time already there
        // and does not replace it.
        int32_t time = 1000;
        int done = 0;
        STGPARM(text, time, done);
        EXPECT_EQ(time, 1000 + c.added) << c.text;
        EXPECT_EQ(text, c.left) << c.text;
        EXPECT_EQ(done, c.done) << c.text;
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Notation, StageFailureKeepsTheNotationAndNamesWhereItStands) {
    // The box grows with what the caller passes: no file gives two lines, a file name adds a
    // third, and the line number appears only when it is not 0.
    struct Case {
        std::string file;
        int line;
        std::string box;
    } cases[] = {
        {"", 0, "ERROR - Stage Parameters\r\nOverflow"},
        {"/data/RC-A-0RA.DAT", 0, "ERROR - Stage Parameters\r\n/data/RC-A-0RA.DAT\r\nOverflow"},
        {"/data/RC-A-0RA.DAT", 7, "ERROR - Stage Parameters\r\n/data/RC-A-0RA.DAT\r\nLine 7: Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Boxes and beeps are counted per case below, so the counts of the case before must go
        // first.
        ui.Reset();
        ui.answers.push_back(1);
        std::string text = "START OF STAGE /99999999";  // 6e12 ms does not fit a Long
        int32_t time = 1000;
        int done = 0;
        STGPARM(text, time, done, c.file, c.line);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.box);
        EXPECT_EQ(ui.shown[0].style, 16);
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_EQ(ERRFLAG, -1);
        EXPECT_EQ(text, "START OF STAGE /99999999");  // not the box's answer "1"
        EXPECT_EQ(time, 1000);
        EXPECT_EQ(done, 0);
    }
}

// Backquotes separate three lists, blanks the stages within a list. PSCOUNT(0) says how many
// stages to fill and must be set before the call.
TEST_F(Notation, PreStartData) {
    PSCOUNT(0) = 2;
    PRESTDAT(1, 0, "2 3`0.5 0`90 0");
    // Lists 2 and 3 are stored as scaled whole numbers: 0.5 x 1000000 = 500000 and 90 x 1000 =
    // 90000. The 0 written for stage 2 in both takes over the value of stage 1.
    const int32_t want[3][2] = {{2, 3}, {500000, 500000}, {90000, 90000}};
    for (int k = 1; k <= 3; ++k)
        for (int s = 1; s <= 2; ++s) EXPECT_EQ(PSVALS(s, k), want[k - 1][s - 1]) << "stage " << s << " list " << k;
}

TEST_F(Notation, PreStartHeadingsDefaultAndMissingValuesCarry) {
    PSCOUNT(2) = 3;
    // The third list in the text below is blank, so the headings come from this row: 45.5 becomes
    // 45500 and 180 becomes 180000. Stage 3 has no value of its own in any list and repeats stage
    // 2.
    PSROWS(0, 0) = "45.5 180 ";
    PRESTDAT(-1, 2, "-2`0.25 0.1`  ");
    EXPECT_EQ(PSVALS(1, 1), -2);
    EXPECT_EQ(PSVALS(2, 1), -2);
    EXPECT_EQ(PSVALS(3, 1), -2);
    EXPECT_EQ(PSVALS(1, 2), 250000);
    EXPECT_EQ(PSVALS(2, 2), 100000);
    EXPECT_EQ(PSVALS(3, 2), 100000);
    EXPECT_EQ(PSVALS(1, 3), 45500);
    EXPECT_EQ(PSVALS(2, 3), 180000);
    EXPECT_EQ(PSVALS(3, 3), 180000);
}

TEST_F(Notation, PreStartOtherModesDoNothing) {
    PSCOUNT(0) = 1;
    // The text passed below would store 2 here, so a surviving 7 proves that modes 0 and 2 never
    // got as far as writing.
    PSVALS(1, 1) = 7;
    PRESTDAT(0, 0, "2`0.5`90");
    PRESTDAT(2, 0, "2`0.5`90");
    EXPECT_EQ(PSVALS(1, 1), 7);
}

TEST_F(Notation, PreStartBeyondSevenStagesRaisesToTheCaller) {
    // All three lists are well formed and the first has a value for each of the eight stages, so
    // only the stage count can cause the error. Number 9 is "Subscript out of range"; it reaches
    // the caller as an exception, not as a box.
    PSCOUNT(0) = 8;
    try {
        PRESTDAT(1, 0, "1 1 1 1 1 1 1 1`1`90");
        FAIL() << "no error";
    } catch (const rt::RtError& e) {
        EXPECT_EQ(e.number, 9);
    }
}

// The builder's parse: sweep, radius, direction, segment length, chord bearing.
TEST_F(Notation, ArcParametersInTheBuilder) {
    struct Case {
        const char* text;
        float legDist, magdev, arriving;
        float sweep, radius, flag, segment, chord;
    };
    // The chord bearing is the arriving bearing turned by half the sweep, minus for a left turn
    // and plus for a right one: 100 - 45 / 2 = 77.5 in the last row. A written direction to the
    // centre first gives the arriving bearing: 270 to the left means arriving at 0, less 90 is
    // 270, less 11 of variation is 259. With no segment length in the text, the leg distance may
    // supply one, otherwise it is 400.
    const Case cases[] = {
        {"ARC START 90A0.5(;150", 0, 0, 0, 90, 0.5f, 0, 150, 315},  // left turn: arriving - 45
        {"ARC START 90A0.5);150", 0, 0, 0, 90, 0.5f, -1, 150, 45},  // right turn: arriving + 45
        {"ARC START 90A0.5(;0.1", 0, 0, 0, 90, 0.5f, 0, 0.1f * MPERNM, 315},  // NM
        {"ARC START 90A0.5(", 0, 0, 0, 90, 0.5f, 0, 400, 315},
        {"ARC START 90A0.5(", 150, 0, 0, 90, 0.5f, 0, static_cast<float>(150.0f / 2.1), 315},
        {"ARC START 90A0.5(", 620, 0, 0, 90, 0.5f, 0, static_cast<float>(620.0f / 3.1), 315},
        {"ARC START 90A0.5(", 2000, 0, 0, 90, 0.5f, 0, 400, 315},  // 645 m is too long
        {"ARC START 180A1\\270", 0, 11, 0, 180, 1, 0, 400, 259},    // bearing to the centre, less variation
        {"ARC START 60A2/100", 0, 0, 0, 60, 2, -1, 400, 40},  // centre at 100: arriving 10, + 30
        {"xx 45A0.3(", 0, 0, 100, 45, 0.3f, 0, 400, 77.5f},  // no keyword: from the first digit
    };
    for (const auto& c : cases) {
        // Erase has to come before ARCREC(9) is set. That element carries the arriving bearing
        // into the parse and the chord bearing out of it.
        ARCREC.Erase();
        CRSDIST(0) = c.legDist;
        MAGDEV = c.magdev;
        ARCREC(9) = c.arriving;
        // The last argument selects the parse: -1 is the builder's, while the CourseArc tests pass
        // 0 for the course's.
        ARCPARM(c.text, 1, -1);
        EXPECT_EQ(ARCREC(7), c.sweep) << c.text;
        EXPECT_EQ(ARCREC(3), c.radius) << c.text;
        EXPECT_EQ(ARCREC(0), c.flag) << c.text;
        EXPECT_FLOAT_EQ(ARCREC(10), c.segment) << c.text;
        EXPECT_FLOAT_EQ(ARCREC(9), c.chord) << c.text;
        // Arc length is the radius times the sweep in radians: 0.5 x 90 / RADDEG is about 0.785
        // NM.
        EXPECT_FLOAT_EQ(ARCREC(6), static_cast<float>(c.radius * c.sweep / RADDEG)) << c.text;
        // The leg distance is used up by the parse. It must be set again before each call, or the
        // next arc sees 0.
        EXPECT_EQ(CRSDIST(0), 0) << c.text;
        EXPECT_EQ(ARCREC(1), 0) << c.text;  // the builder's parse places nothing
    }
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ERRFLAG, 0);
}

// The course's parse places the arc at T/Pnt 2, arriving from T/Pnt 1 one
// minute south (heading north).
class CourseArc : public Notation {
protected:
    void SetUp() override {
        Notation::SetUp();
        // With a ratio of 0.9, a distance covers more longitude than latitude: the 0.5 NM radius
        // becomes 0.5 / 0.9, about 0.556, in the longitude of the centre.
        LLRATIOS(0) = 0.9f;
        LLRATIO = 0.9f;
        DISTSCALE = 1000;
        CRSGRID(1, 1) = "28.000";
        CRSGRID(1, 2) = "12.000";
        CRSGRID(2, 1) = "27.000";
        CRSGRID(2, 2) = "12.000";
    }
};

TEST_F(CourseArc, CentreAndDirections) {
    struct Case {
        const char* text;
        float lon, lat, start, end, travel;
    };
    const float q = static_cast<float>(90 / RADDEG);
    // The third row writes out the direction which the first row derives from the leg, so both
    // must give the same centre and angles.
    const Case cases[] = {
        // Left turn: centre to the west, start east of it, end north of it.
        {"ARC START 90A0.5(", 12 - 0.5f / 0.9f, 27, 0, q, KPI / 2},
        // Right turn: centre to the east, start west of it, end north of it.
        {"ARC START 90A0.5)", 12 + 0.5f / 0.9f, 27, KPI, q, KPI / 2},
        // A written direction to the centre (compass 270: west), taken as it stands.
        {"ARC START 90A0.5\\270", 12 - 0.5f / 0.9f, 27, 0, q, KPI / 2},
    };
    for (const auto& c : cases) {
        ARCPARM(c.text, 2, 0);
        EXPECT_NEAR(ARCREC(1), c.lon, 1e-5) << c.text;
        EXPECT_NEAR(ARCREC(2), c.lat, 1e-5) << c.text;
        EXPECT_NEAR(ARCREC(4), c.start, 1e-5) << c.text;
        EXPECT_NEAR(ARCREC(5), c.end, 1e-5) << c.text;
        EXPECT_NEAR(ARCREC(8), c.travel, 1e-5) << c.text;
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(CourseArc, FailuresAreReportedAndKeepEarlierValues) {
    struct Case {
        const char* what;
        int tpnt;
        float ratio;
        const char* text;
    };
    // Point 0 fails because the arriving direction needs the point before it, and 641 fails
    // because it lies beyond the course table.
    const Case cases[] = {
        {"zero Long/Lat ratio", 2, 0, "ERROR - Arc Parameters\r\nDivision by zero"},
        {"T/Pnt past the course", 641, 0.9f, "ERROR - Arc Parameters\r\nSubscript out of range"},
        {"no T/Pnt before the first", 0, 0.9f, "ERROR - Arc Parameters\r\nSubscript out of range"},
    };
    for (const auto& c : cases) {
        ui.shown.clear();
        ERRFLAG = 0;
        LLRATIO = c.ratio;
        // Radius and sweep are parsed from the text before the centre is placed. This marker shows
        // that the failure came in between: the centre keeps 99 while the radius is already the
        // new 0.5.
        ARCREC(1) = 99;
        ARCPARM("ARC START 90A0.5(", c.tpnt, 0);
        ASSERT_EQ(ui.shown.size(), 1u) << c.what;
        EXPECT_EQ(ui.shown[0].text, c.text) << c.what;
        EXPECT_EQ(ui.shown[0].style, 16) << c.what;
        EXPECT_EQ(ERRFLAG, -1) << c.what;
        EXPECT_EQ(ARCREC(1), 99) << c.what;     // not reached
        EXPECT_EQ(ARCREC(3), 0.5f) << c.what;   // set before the failure
    }
}

// Arc of radius 0.5 NM round 28.000-12.000, sweep 90 from east.
class ArcSegments : public Notation {
protected:
    void SetUp() override {
        Notation::SetUp();
        ARCREC(1) = 12;
        ARCREC(2) = 28;
        ARCREC(3) = 0.5f;
        ARCREC(7) = 90;
        // 185.2 m is 0.1 NM, which makes the segment count easy to check against the radius in NM.
        ARCREC(10) = 185.2f;
        // The marker shows which elements ARCSEGS writes and, just as important, where it stops.
        for (int i = 1; i <= 8; ++i) RSLNG(i) = -7;
    }
};

TEST_F(ArcSegments, CountFromTheSegmentLength) {
    double r = 1;
    int n = 0;
    float step = 0;
    ARCSEGS(0, 0, r, 0, n, step);
    // The length 0.5 x pi / 2 = 0.785 NM holds 7.85 segments of 0.1 NM, and the count goes up to
    // 8.
    EXPECT_EQ(n, 8);  // 0.785 NM in 0.1 NM segments
    EXPECT_EQ(RSLNG(1), -7);  // mode 0 only counts
    ARCREC(10) = 0;
    n = 0;
    ARCSEGS(0, 0, r, 0, n, step);
    EXPECT_EQ(n, 0);  // no segment length, no count
}

TEST_F(ArcSegments, InnerPointsInPlaneCoordinates) {
    // A negative scale asks for plane coordinates and comes back as 1, so the variable must be set
    // again before another such call.
    double r = -1;  // plane coordinates x 1000
    // A count that is not 0 on entry is kept; the segment length would have given 8.
    int n = 4;
    float step = 0;
    ARCSEGS(-1, 0, r, 0, n, step);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(n, 4);
    EXPECT_FLOAT_EQ(step, static_cast<float>(90 / RADDEG / 4));
    // The pairs are x and y for the three inner points; both arc ends are left out. The first lies
    // at 22.5 degrees: 12000 + 500 x cos 22.5 = 12462 and 28000 + 500 x sin 22.5 = 28191.
    const int32_t want[] = {12462, 28191, 12354, 28354, 12191, 28462};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(RSLNG(i + 1), want[i]) << i + 1;
    EXPECT_EQ(RSLNG(7), -7);
}

TEST_F(ArcSegments, OffsetPointsOnBothSides) {
    ARCREC(1) = 1000;
    ARCREC(2) = 2000;
    ARCREC(3) = 100;
    ARCREC(7) = 180;
    double r = 1;
    int n = 2;
    float step = 0;
    ARCSEGS(-1, 0, r, 4, n, step);
    // Two segments over 180 degrees have one inner point, at 90 degrees. The offset of 4 turns it
    // into two, the outer first: 2000 + 104 and 2000 - 4 + 100.
    const int32_t want[] = {1000, 2104, 1000, 2096};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RSLNG(i + 1), want[i]) << i + 1;
    EXPECT_EQ(RSLNG(5), -7);
}

// A single segment has only its two ends and no inner point, so there is nothing to store even
// when an offset asks for both sides.
TEST_F(ArcSegments, OneSegmentWritesNothing) {
    double r = 1;
    int n = 1;
    float step = 0;
    ARCSEGS(-1, 0, r, 4, n, step);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(RSLNG(i), -7);
}

// ARCSEGS has no trap of its own: these reach the caller's error report.
TEST_F(ArcSegments, BadScaleAndTooManySegmentsRaiseToTheCaller) {
    struct Case {
        const char* what;
        double scale;
        float segment, radius;
        float offset;
        int error;
    };
    // The arc is 1 x pi / 2 NM long, about 2909 m. Segments of 7 m make 416, and of 0.01 m about
    // 290900, past the Integer limit of 32767. Error 11 is division by zero, 9 a subscript out of
    // range, 6 an overflow.
    const Case cases[] = {
        {"zero scale", 0, 185.2f, 0.5f, 0, 11},
        {"more points than RSLNG holds", 1, 1, 1, 0, 9},     // 2909 segments
        {"more offset points than RSLNG", 1, 7, 1, 4, 9},    // 416 segments, two sides
        {"count past an Integer", 1, 0.01f, 1, 0, 6},
    };
    for (const auto& c : cases) {
        ARCREC(10) = c.segment;
        ARCREC(3) = c.radius;
        double r = c.scale;
        // Zero makes ARCSEGS work out the count from the segment length, which the last three
        // cases depend on.
        int n = 0;
        float step = 0;
        try {
            ARCSEGS(-1, 0, r, c.offset, n, step);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number, c.error) << c.what;
        }
    }
}

}  // namespace
}  // namespace velnor
