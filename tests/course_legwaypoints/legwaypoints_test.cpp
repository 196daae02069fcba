// New events from the course's legs: intermediate W/Pnts placed along the
// straight legs, and arcs turned into chains of straight legs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/legwaypoints.h"
#include "fixtureevent.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

const std::string kHeader = "Y N,3,1.0,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,";

// A course line in the course file's widths.
std::string CourseLine(int n, const std::string& pos, double dist, const std::string& note) {
    const std::string d = dist > 0 ? FMTNUM(dist, 3, 7) : std::string(7, ' ');
    return FMTNUM(n, 0, 3) + "," + pos + "," + d + "," + FNLJUST(note, 46) + ",";
}

struct Leg {
    std::string pos;
    double dist;
    std::string courseNote;
    std::string insRef;  // the instruction line's field 2 (the position when empty)
    std::string insNote;
};

class LegWaypointsTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        DATADIR = PROGDIR + "DATA/";
        NameActiveEvent("GC-C-0");
        LLRATIOS(0) = LLRATIOS(1) = LLRATIOS(2) = 1.0f;
        LLRATIO = 1.0f;
    }
    // Instructions and course of the legs, the instructions ending with `tail`.
    void Write(const std::vector<Leg>& legs, const std::vector<std::string>& tail = {}) {
        std::string ins = CrLf({kHeader, "", ""});
        std::string crs = CrLf({"GC-C-0 - Test Course", "1.000000, 1.000000 1.000000 27S~153E 35/2.0, 11.30, 0 3 3  N N",
                                "10.00,10:30:00.000"});
        for (size_t k = 0; k < legs.size(); ++k) {
            const Leg& l = legs[k];
            const int n = static_cast<int>(k) + 1;
            ins += FMTNUM(n, 0, 3) + "," + (l.insRef.empty() ? l.pos : l.insRef) + ",," + l.insNote + ",\r\n";
            crs += CourseLine(n, l.pos, l.dist, l.courseNote) + "\r\n";
        }
        for (const auto& t : tail) ins += t + "\r\n";
        Spit(FILENAMES(5), ins);
        Spit(FILENAMES(6), crs);
    }
    // A straight course due south from 12.000-09.000 with legs of the lengths given.
    void WriteSouthward(const std::vector<double>& lengths) {
        std::vector<Leg> legs{{"12.000-09.000", 0, "*START OF EVENT", "", "START OF EVENT"}};
        double lat = 12.0;
        for (double d : lengths) {
            lat += d;
            legs.push_back({FMTLL(3, lat, 9.0), d, "*T/Pnt", "", ""});
        }
        Write(legs);
    }
    int Run(int mode, const std::string& params, const std::string& code = "GC-C-1") {
        int result = 99;
        INSLEGWPTS(mode, code, params, result);
        return result;
    }
    std::vector<std::string> NewLines(const std::string& code = "GC-C-1") {
        return test::Lines(Slurp(DATADIR + code + ".DAT"));
    }
    // Positions of the W/Pnt lines written.
    std::vector<std::string> Waypoints() {
        std::vector<std::string> out;
        for (const auto& l : NewLines())
            if (rt::InStr(l, "W`Pnt") > 0) out.push_back(rt::Mid(l, 5, rt::InStr(l, ",,") - 5));
        return out;
    }
};

TEST_F(LegWaypointsTest, WaypointsAlongALeg) {
    GPSOPTS(4, ROLEIDX) = "0.5~3 0";
    WriteSouthward({1.2});
    ASSERT_EQ(Run(1, " 0~3"), -1);
    const std::string wpnt = FNLJUST("*W`Pnt", 46);
    const std::vector<std::string> expected = {"Y N, 3, 1.0, 1.000000 1.000000 27S-153E 35/2.0, 0 3 3 N N, , , , , , ",
                                               "",
                                               "",
                                               "  1,12.000-09.000,,START OF EVENT,",
                                               "  2,12.500-09.000,," + wpnt + ",",
                                               "  3,13.000-09.000,," + wpnt + ",",
                                               "  4,13.200-09.000,,,"};
    EXPECT_EQ(NewLines(), expected);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FLOAT_EQ(LLRATIOS(2), LLRATIOS(1));

    // The new event's instructions build into a course with the W/Pnts as T/Pnts.
    EVCODE = "GC-C-1";
    SETEVFN();
    BUILDCRSE(-1);
    EXPECT_EQ(ERRFLAG, 0);
    for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
    const auto course = test::Lines(Slurp(FILENAMES(6)));
    ASSERT_EQ(course.size(), 7u);
    EXPECT_EQ(rt::Left(course[4], 26), "  2,12.500-09.000,  0.500,");
    EXPECT_EQ(rt::Left(course[6], 26), "  4,13.200-09.000,  0.200,");
}

TEST_F(LegWaypointsTest, SpacingMethodsAndGaps) {
    const struct {
        const char* options;
        const char* params;
        std::vector<double> legs;
        std::vector<std::string> marks;
    } cases[] = {
        {"0.5B~3 0", " 0~3", {1.2}, {"12.200-09.000", "12.700-09.000"}},                  // back from the end
        {"0.5~3 0", " 0~3", {1.0}, {"12.500-09.000"}},                                     // no mark on the end
        {"0.5~3 0", " 2~3", {1.2}, {"12.600-09.000"}},                                     // equal parts
        {"1~3 0", " 1~3", {0.6, 0.9}, {"13.000-09.000"}},                                  // continuous forward
        {"1B~3 0", " 1~3", {1.2, 1.3}, {"12.500-09.000", "13.500-09.000"}},                // continuous back
        {"1~3 20", " 0~3", {2.1}, {"13.000-09.000"}},                                      // gap drops the mark at 2
        {"30 6~3 0", " 0~3", {0.12}, {"12.050-09.000", "12.100-09.000"}},                  // 30 s at 6 kn
        {"0.5~4 0", " 0~4", {1.2}, {"12.5000-09.0000", "13.0000-09.0000"}},                // decimals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " |" + c.params);
        GPSOPTS(4, ROLEIDX) = c.options;
        rt::KillFile(DATADIR + "GC-C-1.DAT");
        WriteSouthward(c.legs);
        ASSERT_EQ(Run(1, c.params), -1);
        EXPECT_EQ(Waypoints(), c.marks);
    }
}

TEST_F(LegWaypointsTest, ContinuousSpacingStartsAgainAtEachStage) {
    GPSOPTS(4, ROLEIDX) = "1~3 0";
    Write({{"12.000-09.000", 0, "*START OF EVENT", "", "START OF EVENT"},
           {"12.600-09.000", 0.6, "*T/Pnt", "", ""},
           {"13.500-09.000", 0.9, "*T/Pnt", "", ""},
           {"13.500-09.000", 0, "*START OF STAGE/5", "", "START OF STAGE/5"},
           {"14.100-09.000", 0.6, "*T/Pnt", "", ""},
           {"15.000-09.000", 0.9, "*T/Pnt", "", ""}});
    ASSERT_EQ(Run(1, " 1~3"), -1);
    EXPECT_EQ(Waypoints(), (std::vector<std::string>{"13.000-09.000", "14.500-09.000"}));
}

TEST_F(LegWaypointsTest, WaypointsRefusedOrNotNeeded) {
    GPSOPTS(4, ROLEIDX) = "0.01~3 0";
    // A 7 NM leg at 0.01 NM needs 700 lines.
    WriteSouthward({7.0});
    EXPECT_EQ(Run(1, " 0~3"), 2);
    EXPECT_EQ(INSOVER(0), 2);
    EXPECT_EQ(INSOVER(1), 2);
    EXPECT_FALSE(test::IsFile(DATADIR + "GC-C-1.DAT"));

    // A course with an arc must be straightened first.
    Write({{"12.000-09.000", 0, "*START OF EVENT", "", "START OF EVENT"},
           {"12.000-10.000", 1.0, "*ARC START:90A0.400\\090", "", ""},
           {"12.400-10.400", 0.628, "*ARC End", "90A0.400\\090", ""}});
    EXPECT_EQ(Run(1, " 0~3"), 1);
    EXPECT_FALSE(test::IsFile(DATADIR + "GC-C-1.DAT"));

    // Legs shorter than the spacing: no W/Pnt, nothing copied.
    GPSOPTS(4, ROLEIDX) = "2~3 0";
    WriteSouthward({1.0, 1.5});
    EXPECT_EQ(Run(1, " 0~3"), 0);
    EXPECT_FALSE(test::IsFile(DATADIR + "GC-C-1.DAT"));
    EXPECT_TRUE(ui.shown.empty());

    // A zero spacing cannot step; a spacing that cannot be read is named.
    GPSOPTS(4, ROLEIDX) = "0~3 0";
    WriteSouthward({1.2});
    EXPECT_EQ(Run(1, " 0~3"), 11);
    EXPECT_EQ(ERRFLAG, -1);
    const std::pair<const char*, const char*> unreadable[] = {
        {"30B0.5B 10.00", "30B0.5B"}, {"0.5X", "0.5X"}, {"30B 8 9", "30B 8 9"}, {"B", "B"}, {"30B 8k", "8k"}};
    for (const auto& [bad, named] : unreadable) {
        SCOPED_TRACE(bad);
        GPSOPTS(4, ROLEIDX) = std::string(bad) + "~3 0";
        EXPECT_EQ(Run(1, " 0~3"), 13);
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_NE(ui.Last().text.find("The W/Pnt spacing '" + std::string(named) + "' cannot be read."), std::string::npos)
            << ui.Last().text;
    }
    for (const auto& t : ui.Texts())
        EXPECT_EQ(rt::Left(t, 48), "ERROR - Inserting Intermediate W/Pnts in a Leg\r\n");
    EXPECT_EQ(ui.shown.size(), 6u);
    EXPECT_FALSE(test::IsFile(DATADIR + "GC-C-1.DAT"));
}

// References that are not positions stay as written when no W/Pnt goes in before them.
TEST_F(LegWaypointsTest, TableCodesAndHeadingsWithoutWaypointsStay) {
    GPSOPTS(4, ROLEIDX) = "0.5~3 0";
    Write({{"12.000-09.000", 0, "*START OF EVENT", "#FW", "START OF EVENT"},
           {"13.200-09.000", 1.2, "", "", ""},
           {"13.500-09.000", 0.3, "", "180T0.300", ""}});
    ASSERT_EQ(Run(1, " 0~3"), -1);
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "  1,#FW,,START OF EVENT,");
    EXPECT_EQ(lines[6], "  4,13.200-09.000,,,");
    EXPECT_EQ(lines[7], "  5,180T0.300,,,");
}

// A code in use is never overwritten: the active event, or one with instructions.
TEST_F(LegWaypointsTest, CodeInUseIsRefused) {
    GPSOPTS(4, ROLEIDX) = "0.5~3 0";
    WriteSouthward({1.2});
    const std::string active = Slurp(FILENAMES(5));
    const std::string course = Slurp(FILENAMES(6));
    EXPECT_EQ(Run(1, " 0~3", "GC-C-0"), 58);
    EXPECT_EQ(Slurp(FILENAMES(5)), active);
    EXPECT_EQ(Slurp(FILENAMES(6)), course);

    Spit(DATADIR + "GC-C-2.DAT", "other event\r\n");
    Spit(DATADIR + "GC-C-2RS.DAT", "its run sheet\r\n");
    EXPECT_EQ(Run(1, " 0~3", "GC-C-2"), 58);
    EXPECT_EQ(Slurp(DATADIR + "GC-C-2.DAT"), "other event\r\n");
    EXPECT_EQ(Slurp(DATADIR + "GC-C-2RS.DAT"), "its run sheet\r\n");
}

class ArcChainTest : public LegWaypointsTest {
protected:
    // A quarter circle of radius 0.4 NM anticlockwise from 12.000-09.000 round
    // the centre 12.000-09.400, in segments of `seg` metres; the course's arc
    // leg is `dist` NM.
    void WriteArc(const std::string& seg, double dist) {
        const std::string arc = "90A0.400\\090" + seg;
        Write({{"12.000-08.000", 0, "*START OF EVENT", "", "START OF EVENT"},
               {"12.000-09.000", 1.0, "*ARC START:" + arc, "", ""},
               {"12.400-09.400", dist, "*ARC End", arc, "ROUND THE BUOY"},
               {"13.000-09.400", 0.6, "*FINISH", "", "FINISH"}},
              {">", "A note after the data", "  9,not,a,leg,"});
        int source = -1;
        BUILDCRSD(source);
        ASSERT_EQ(ERRFLAG, 0);
    }
    static double FromCentre(const std::string& pos) {
        return std::hypot(FNDASHV(1, pos) - 12.0, FNDASHV(2, pos) - 9.4);
    }
};

TEST_F(ArcChainTest, QuarterCircleOfTwoSegments) {
    WriteArc(";600", 0.4 * 3.14159 / 2);
    ASSERT_EQ(Run(0, ""), -1);
    const auto lines = NewLines();
    ASSERT_EQ(lines.size(), 3u + 5u + 3u);
    EXPECT_EQ(lines[3], "  1,12.000-08.000,,START OF EVENT,");
    EXPECT_EQ(lines[4], "  2,12.000-09.000,,,");
    // One point just outside the arc's middle, then the arc's end.
    const std::string mid = rt::Mid(lines[5], 5, 13);
    EXPECT_EQ(lines[5], "  3," + mid + ",,ROUND THE BUOY,");
    EXPECT_GT(FromCentre(mid), 0.4);
    EXPECT_LT(FromCentre(mid), 0.42);
    EXPECT_NEAR(FNDASHV(1, mid) - 12.0, 9.4 - FNDASHV(2, mid), 0.0015);
    EXPECT_EQ(lines[6], "  4,12.400-09.400,,ROUND THE BUOY,");
    EXPECT_EQ(lines[7], "  5,13.000-09.400,,FINISH,");
    // The end mark and the notes after it are copied unchanged.
    EXPECT_EQ(lines[8], ">");
    EXPECT_EQ(lines[9], "A note after the data");
    EXPECT_EQ(lines[10], "  9,not,a,leg,");
    EXPECT_FLOAT_EQ(LLRATIOS(2), LLRATIOS(1));
}

TEST_F(ArcChainTest, ChordLongLegTakesTheFirstTry) {
    // The course distance is the chord: the first try is already longer.
    WriteArc(";600", 0.566);
    ASSERT_EQ(Run(0, ""), -1);
    const auto lines = NewLines();
    const std::string mid = rt::Mid(lines[5], 5, 13);
    // t starts below zero; the first try widens the radius by its size.
    const double a = 3.14159 / 4;
    const double t = 0.566 / (4 * std::sin(a / 2)) - 0.4 + 0.00025;
    EXPECT_NEAR(FromCentre(mid), 0.4 + std::fabs(t), 0.0015);
}

TEST_F(ArcChainTest, NoArcOrSingleSegment) {
    WriteSouthward({1.2});
    EXPECT_EQ(Run(0, ""), 0);
    EXPECT_FALSE(test::IsFile(DATADIR + "GC-C-1.DAT"));
    // One segment: the arc line stays as it is.
    WriteArc(";2000", 0.628);
    ASSERT_EQ(Run(0, ""), -1);
    EXPECT_EQ(NewLines()[5], "  3,90A0.400\\090;2000,,ROUND THE BUOY,");
}

class FixtureArcTest : public test::FixtureEventFolder {};

// Positions, table codes, heading legs, a same-heading leg and a stage: the
// new event gets its W/Pnts and builds into a course whose T/Pnts are those
// of the original, each leg as long as before.
TEST_F(FixtureArcTest, WaypointsOnACourseOfEveryStraightKind) {
    Event("-0/-A/RC");
    test::Spit(FILENAMES(5), CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,",
                                   "0122~3,0123,8101~9", "-10.600,14.020,0", "  1,#FW,,START OF EVENT,",
                                   "  2,12.903-09.603,,,", "  3,090T1.400,,,", "  4,046M2.000,,,", "  5,S1.200,,,",
                                   "  6,#GS,,START OF STAGE/5,", "  7,13.900-12.800,,,", "  8,#CB,,FINISH,"}));
    BUILDCRSE(-1);
    ASSERT_EQ(ERRFLAG, 0);
    BUILDCRSD(-1);
    ASSERT_EQ(ERRFLAG, 0);
    const auto original = test::Lines(Slurp(FILENAMES(6)));
    ASSERT_EQ(original.size(), 3u + 8u);

    GPSOPTS(4, ROLEIDX) = "0.5B~6 0";
    int result = 0;
    INSLEGWPTS(1, "RC-A-1", " 0~6", result);
    ASSERT_EQ(result, -1);
    for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
    const auto lines = test::Lines(Slurp(DATADIR + "RC-A-1.DAT"));
    EXPECT_EQ(lines[0], "Y N, 3, 0.8894, 1.000000 1.000000 27S-153E 35/2.0, 0 6 6 N N, , , , , , ");
    // Every leg gets its W/Pnts every 0.5 NM back from its end; the heading
    // legs are then written as the positions the course gave them, positions
    // take 6 decimals, table codes stay.
    std::vector<std::string> want;
    const std::vector<std::string> own = {"#FW", "", "", "", "", "#GS", "", "#CB"};
    for (size_t k = 3; k < original.size(); ++k) {
        INLINE = original[k];
        DATAIN(-1, 0, "");
        const double d = rt::Val(FIELDS(3));
        for (int w = 0; w < static_cast<int>(std::floor((d - 0.000005) / 0.5)); ++w) want.push_back("W");
        const std::string& ref = own[k - 3];
        want.push_back(ref.empty() ? FMTLL(6, FNDASHV(1, FIELDS(2)), FNDASHV(2, FIELDS(2))) : ref);
    }
    std::vector<std::string> refs;
    for (size_t k = 3; k < lines.size(); ++k) {
        INLINE = lines[k];
        DATAIN(-1, 0, "");
        refs.push_back(rt::InStr(FIELDS(4), "W`Pnt") ? "W" : FIELDS(2));
    }
    EXPECT_EQ(refs, want);
    EXPECT_EQ(std::count(want.begin(), want.end(), "W"), 18);

    // The new event builds; its T/Pnts other than the W/Pnts are the original
    // ones, and the W/Pnts split each leg without making it longer.
    EVCODE = "RC-A-1";
    SETEVFN();
    BUILDCRSE(-1);
    ASSERT_EQ(ERRFLAG, 0);
    const auto course = test::Lines(Slurp(FILENAMES(6)));
    ASSERT_EQ(course.size(), 3u + want.size());
    size_t o = 3;
    double leg = 0;
    for (size_t k = 3; k < course.size(); ++k) {
        INLINE = course[k];
        DATAIN(-1, 0, "");
        leg += rt::Val(FIELDS(3));
        if (rt::InStr(FIELDS(4), "W`Pnt")) continue;
        SCOPED_TRACE(course[k]);
        ASSERT_LT(o, original.size());
        const std::string pos = FIELDS(2);
        INLINE = original[o];
        DATAIN(-1, 0, "");
        EXPECT_NEAR(FNDASHV(1, pos), FNDASHV(1, FIELDS(2)), 0.0005);
        EXPECT_NEAR(FNDASHV(2, pos), FNDASHV(2, FIELDS(2)), 0.0005);
        EXPECT_NEAR(leg, rt::Val(FIELDS(3)), 0.002);
        leg = 0;
        ++o;
    }
    EXPECT_EQ(o, original.size());

    // 30 s at 8 knots: the table code of the finish comes past the lines that
    // may hold codes and is written as its position; the new event still builds.
    EVCODE = "RC-A-0";
    SETEVFN();
    BUILDCRSD(-1);
    GPSOPTS(4, ROLEIDX) = "30B 8~3 0";
    INSLEGWPTS(1, "RC-A-2", " 0~3", result);
    ASSERT_EQ(result, -1);
    const auto many = test::Lines(Slurp(DATADIR + "RC-A-2.DAT"));
    ASSERT_GT(many.size(), 3u + CODELINES);
    EXPECT_EQ(many.back(), FMTNUM(static_cast<int>(many.size()) - 3, 0, 3) + "," + rt::Trim(rt::Mid(original.back(), 5, 13)) +
                               ",,FINISH,");
    size_t stage = 0;
    for (size_t k = 0; k < many.size(); ++k)
        if (rt::InStr(many[k], ",#GS,") > 0) stage = k;
    EXPECT_GT(stage, 3u);
    EXPECT_LE(stage, 3u + CODELINES);
    EVCODE = "RC-A-2";
    SETEVFN();
    BUILDCRSE(-1);
    EXPECT_EQ(ERRFLAG, 0);
    for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
}

// RC-A-0's clockwise half circle round a centre east of T/Pnt 7, 0.4 NM
// radius, becomes six legs running north of the centre from west to east.
TEST_F(FixtureArcTest, ClockwiseHalfCircle) {
    Event("-0/-A/RC");
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    BUILDCRSD(-1);
    ASSERT_EQ(ERRFLAG, 0);
    int result = 0;
    INSLEGWPTS(0, "RC-A-1", "", result);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(ui.shown.empty());
    const auto lines = test::Lines(Slurp(DATADIR + "RC-A-1.DAT"));
    const auto original = test::Lines(Slurp(FILENAMES(5)));
    ASSERT_EQ(lines.size(), original.size() + 5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[i], original[i]) << i;
    const double centreLon = 9.913 + 0.4 / 0.8894;
    // The course's arc distance is its chord, so the first try is taken and
    // the points lie |t| = 0.14 NM outside the arc.
    double lastLon = 0;
    for (int i = 10; i < 15; ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(rt::Left(lines[i], 4), FMTNUM(i - 2, 0, 3) + ",");
        EXPECT_EQ(rt::Right(lines[i], 3), ",,,");
        const std::string pos = rt::Mid(lines[i], 5, 13);
        EXPECT_GT(FNDASHV(2, pos), lastLon);
        lastLon = FNDASHV(2, pos);
        EXPECT_LT(FNDASHV(1, pos), 14.3);
        EXPECT_NEAR(std::hypot(FNDASHV(1, pos) - 14.3, (FNDASHV(2, pos) - centreLon) * 0.8894), 0.541, 0.002);
    }
    EXPECT_EQ(lines[15], " 13,14.300-10.812,,,");
    EXPECT_EQ(lines[16], " 14,13.6502-12.1,,,");
    EXPECT_EQ(lines[17], " 15,#CB,,,");
    EXPECT_EQ(lines[18], ">");
}

}  // namespace
}  // namespace velnor
