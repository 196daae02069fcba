// Loading a course file into the in-memory course: lines, T/Pnts, the box with
// its arc widening, and the W/Pnt table of the waypoints near the course.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Spit;

const std::string kInstructions = CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "", ""});

// A course line in the course file's widths.
std::string Line(int n, const std::string& pos, const std::string& dist, const std::string& note,
                 const std::string& hdg) {
    std::string num = std::to_string(n);
    std::string notation = note + std::string(46 > note.size() ? 46 - note.size() : 0, ' ');
    return std::string(3 - num.size(), ' ') + num + "," + pos + "," + std::string(7 - dist.size(), ' ') + dist + "," +
           notation + "," + hdg;
}

const std::string kHeader1 = "GC-C-0 - Test Course";
const std::string kHeader2 = "0.889400, 1.000000 1.000000 27S~153E 35 2.0, 11.30, 0 3 3  N N, 1 Y N N N N N,,,,,,";
const std::string kHeader3 = "10.00,10:30:00.000";

// A course with an anticlockwise half-circle arc (T/Pnt 3 to 4, centre due east
// of T/Pnt 3), a blank line, and a line whose table code was not found.
std::string FixtureCourse() {
    return CrLf({kHeader1, kHeader2, kHeader3,
                 Line(1, "12.400-08.950", "", "*START OF EVENT", ""),
                 Line(2, "12.903-09.603", "0.770", "*T/Pnt#02", "123.400"),
                 Line(3, "14.300-09.913", "1.500", "*ARC START 180A0.400\\090", "170.000"),
                 Line(4, "14.300-10.812", "1.257", "*ARC End", ""),
                 "",
                 Line(5, "             ", "0.300", "*UNRESOLVED", " 45.000"),
                 Line(6, "12.300-08.800", "3.230", "*FINISH", "295.000")});
}

// A merged-table record in the standard widths.
std::string Rec(const std::string& desig, const std::string& gpsLat, const std::string& gpsLon,
                const std::string& chLat, const std::string& chLon, const std::string& mark = "  ") {
    auto pad = [](const std::string& s, size_t w) { return s + std::string(w > s.size() ? w - s.size() : 0, ' '); };
    auto rj = [](const std::string& s) { return std::string(7 > s.size() ? 7 - s.size() : 0, ' ') + s; };
    return pad(desig, 20) + "," + pad("desc " + desig, 35) + "," + rj(gpsLat) + "," + rj(gpsLon) + "," + rj(chLat) +
           "," + rj(chLon) + "," + mark + ",   0   0   0";
}

class CourseLoadTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        NameActiveEvent("GC-C-0");
        LLRATIOS(0) = 0.8894f;
        LLRATIO = 0.8894f;
        MAGDEV = 11.3f;
        Spit(FILENAMES(5), kInstructions);
    }
    void Load() {
        int source = -1;
        BUILDCRSD(source);
    }
};

TEST_F(CourseLoadTest, LinesAndTurningPointsOfACourse) {
    Spit(FILENAMES(6), FixtureCourse());
    Load();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(CRSHDR(1), kHeader1);
    EXPECT_EQ(CRSHDR(2), kHeader2);
    EXPECT_EQ(CRSHDR(3), kHeader3);
    ASSERT_EQ(CRSPTS, 5);
    EXPECT_EQ(CRSGRID(1, 1), "12.400");
    EXPECT_EQ(CRSGRID(1, 2), " 8.950");
    EXPECT_EQ(CRSGRID(4, 2), "10.812");
    EXPECT_EQ(CRSGRID(5, 1), "12.300");  // T/Pnts run behind line indices after the unresolved line
    EXPECT_EQ(CRSGRID(5, 2), " 8.800");

    struct Row {
        int n;
        float dist;
        std::string note;
        float hdg;
    };
    const Row rows[] = {{1, 0.0f, "*START OF EVENT", 0.0f},
                        {2, 0.77f, "*T/Pnt#02", 123.4f},
                        {4, 1.257f, "*ARC End", 0.0f},
                        {5, 0.0f, "", 0.0f},  // the blank line keeps its index
                        {6, 0.3f, "*UNRESOLVED", 45.0f},
                        {7, 3.23f, "*FINISH", 295.0f}};
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(CRSDIST(r.n), r.dist) << r.n;
        EXPECT_EQ(CRSNOTE(r.n), r.note) << r.n;
        EXPECT_FLOAT_EQ(CRSHDG(r.n), r.hdg) << r.n;
    }
}

TEST_F(CourseLoadTest, BoxTakesTheArcsSouthAndEastExtremes) {
    Spit(FILENAMES(6), FixtureCourse());
    Load();
    EXPECT_EQ(CRSBOX(1, 1), 1230000);
    // Centre 14.300 - (09.913 + 0.4 / 0.8894); the arc passes south and east of it.
    EXPECT_EQ(CRSBOX(1, 2), 1503300);
    EXPECT_EQ(CRSBOX(2, 1), 880000);
    EXPECT_NEAR(CRSBOX(2, 2), 1109574, 3);
    EXPECT_EQ(ARCREC(0), 0.0f);
    EXPECT_FLOAT_EQ(ARCREC(3), 0.4f);
}

struct ArcCase {
    const char* name;
    const char* arc;      // arc text after "ARC START"
    const char* endPos;   // T/Pnt the arc ends at
    bool north, south, east, west;
};

// Arcs starting from 12.000-10.000 with radius 1: which extremes (radius + 0.333)
// reach the box. The chord ends stay inside the extremes they pass.
TEST_F(CourseLoadTest, ArcWidensTheBoxAtEachQuarterItPasses) {
    const ArcCase cases[] = {
        // Centre due east (true 090), anticlockwise from west: west, south, east.
        {"half anticlockwise", "180A1.000\\090", "12.000-12.249", false, true, true, true},
        // Centre due east, clockwise from west: west, north, east.
        {"half clockwise", "180A1.000/090", "12.000-12.249", true, false, true, true},
        // Centre due south (true 180), clockwise from north (90): north, then east at 0.
        {"quarter clockwise from north", "90A1.000/180", "13.000-11.124", true, false, true, false},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        Spit(FILENAMES(6), CrLf({kHeader1, kHeader2, kHeader3, Line(1, "12.000-10.000", "", "*START OF EVENT", ""),
                                 Line(2, "12.000-10.000", "", std::string("*ARC START ") + c.arc, ""),
                                 Line(3, c.endPos, "1.571", "*ARC End", "")}));
        Load();
        // Centre from the arc record; each extreme lies radius + 0.333 from it.
        const double cx = ARCREC(1), cy = ARCREC(2), reach = 1.333;
        const double endLat = FNDASHV(1, c.endPos), endLon = FNDASHV(2, c.endPos);
        const double latMin = c.north ? cy - reach : std::min(12.0, endLat);
        const double latMax = c.south ? cy + reach : std::max(12.0, endLat);
        const double lonMin = c.west ? cx - reach : std::min(10.0, endLon);
        const double lonMax = c.east ? cx + reach : std::max(10.0, endLon);
        EXPECT_NEAR(CRSBOX(1, 1), latMin * 100000, 3);
        EXPECT_NEAR(CRSBOX(1, 2), latMax * 100000, 3);
        EXPECT_NEAR(CRSBOX(2, 1), lonMin * 100000, 3);
        EXPECT_NEAR(CRSBOX(2, 2), lonMax * 100000, 3);
    }
}

TEST_F(CourseLoadTest, WaypointTableHoldsTheRecordsNearTheCourse) {
    Spit(FILENAMES(6), FixtureCourse());
    // Box: latitude 12.300..15.033, longitude 8.800..11.096; 3 minutes margin, 10 for transits.
    Spit(FILENAMES(26), CrLf({"' merged table",
                              Rec("0101 Fairway", "12.402", "8.947", "12.400", "8.950"),
                              Rec("0102 West Edge", "12.402", "5.800", "12.400", "5.800"),
                              Rec("0103 West In", "12.402", "5.801", "12.400", "5.801"),
                              Rec("0104 Far North", "7.000", "9.000", "7.000", "9.000"),
                              Rec("0161/B", "7.000", "9.000", "7.000", "9.000"),
                              Rec("0160\\B", "10.301", "6.898", "10.300", "6.900"),
                              Rec("0300*Star", "12.500", "9.000", "12.500", "9.000"),
                              Rec("0170 Mud Bank", "", "", "14.900", "11.600") + "  ' chart only",
                              Rec("0171 Far South", "", "", "19.000", "9.000"),
                              "0999 Short,two fields"}));
    Load();
    ASSERT_EQ(TBLCNT, 5);
    const char* entered[] = {"0101 Fairway", "0103 West In", "0161/B", "0160\\B", "0170 Mud Bank"};
    std::string all;
    for (int i = 1; i <= 5; ++i) {
        std::string d = entered[i - 1];
        d.resize(20, ' ');
        EXPECT_EQ(WPTABLE(i, 0), d) << i;
        all += d;
    }
    EXPECT_EQ(TBLALL, all);
    EXPECT_EQ(TBLTRAN, WPTABLE(3, 0) + WPTABLE(4, 0));
    EXPECT_EQ(TRCNT, 2);
    EXPECT_EQ(WPTABLE(1, 1), "desc 0101 Fairway");
    EXPECT_EQ(WPTABLE(1, 2), "12.402");
    EXPECT_EQ(WPTABLE(1, 3), "8.947");
    EXPECT_EQ(WPTABLE(1, 5), "12.400");
    EXPECT_EQ(WPTABLE(1, 6), "8.950");
    EXPECT_EQ(WPTABLE(5, 2), "14.900");  // chart position in use
    EXPECT_EQ(WPTABLE(5, 3), "11.600");
    EXPECT_EQ(WPTABLE(5, 4), "");
    std::string last = "0171 Far South";
    last.resize(20, ' ');
    EXPECT_EQ(WPTABLE(-1, 0), last);
}

// The table is split once and kept while its bytes stay the same: a table
// rewritten in place at the same size is read anew, every load leaves the
// last line's fields behind as a line by line reader does, and a record the
// reader cannot take stops every load, not only the first.
TEST_F(CourseLoadTest, KeptTableFollowsTheFileAndStopsAsTheReaderDid) {
    Spit(FILENAMES(6), FixtureCourse());
    const std::string table = CrLf({Rec("0101 Fairway", "12.402", "8.947", "12.400", "8.950"), "0999 Short,two fields"});
    Spit(FILENAMES(26), table);
    Load();
    ASSERT_EQ(TBLCNT, 1);
    EXPECT_EQ(WPTABLE(1, 2), "12.402");
    EXPECT_EQ(INLINE, "0999 Short,two fields");
    EXPECT_EQ(NFIELDS, 2);
    EXPECT_EQ(FIELDS(2), "two fields");

    std::string moved = table;
    moved.replace(moved.find("12.402"), 6, "12.403");
    Spit(FILENAMES(26), moved);
    Load();
    EXPECT_EQ(WPTABLE(1, 2), "12.403");
    EXPECT_EQ(INLINE, "0999 Short,two fields");

    Spit(FILENAMES(26), CrLf({Rec("0101 Fairway", "12.402", "8.947", "12.400", "8.950"),
                              Rec("0105 Huge", "1e999", "8.947", "12.400", "8.950"), "0999 Short,two fields"}));
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        ui.Reset();
        Load();
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].text.find("Overflow"), std::string::npos) << ui.shown[0].text;
        EXPECT_EQ(rt::Left(INLINE, 9), "0105 Huge");
    }
}

TEST_F(CourseLoadTest, FixtureTablesGiveTheWaypointsNearACourse) {
    CopyFixture("tables/VELNOS.TBL", "VELNOS.TBL");
    CopyFixture("tables/VELNOU.TBL", "VELNOU.TBL");
    // A course south of the fixture marks: latitude 17..18, longitude 10..11.
    Spit(FILENAMES(6), CrLf({kHeader1, kHeader2, kHeader3, Line(1, "17.000-10.000", "", "*START OF EVENT", ""),
                             Line(2, "18.000-11.000", "1.300", "*FINISH", "135.000")}));
    Load();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(CRSBOX(1, 1), 1700000);
    EXPECT_EQ(CRSBOX(1, 2), 1800000);
    EXPECT_EQ(CRSBOX(2, 1), 1000000);
    EXPECT_EQ(CRSBOX(2, 2), 1100000);
    // Within 3 minutes: latitude above 14; transit designations within 10.
    const std::string expected[] = {"0120", "0123", "0130/A0.2-2", "0131 Kestrel/A", "0160\\B",
                                    "0161/B0.3-3", "0165 Bcn/ D", "0170 Mud Bank", "0190 Outer Bn"};
    ASSERT_EQ(TBLCNT, 9);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(rt::RTrim(WPTABLE(i, 0)), expected[i - 1]) << i;
    EXPECT_EQ(TRCNT, 5);
    EXPECT_EQ(rt::Len(TBLALL), 9 * DESIGW);
    EXPECT_EQ(WPTABLE(8, 2), "14.900");  // chart position: no GPS pair
    EXPECT_EQ(rt::RTrim(WPTABLE(-1, 0)), "9500 Home Berth");
}

// The course builder's course of the fixture event RC-A-0 with the fixture tables.
TEST_F(CourseLoadTest, FixtureEventCourse) {
    CopyFixture("tables/VELNOS.TBL", "VELNOS.TBL");
    CopyFixture("tables/VELNOU.TBL", "VELNOU.TBL");
    CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    EVCODE = "RC-A-0";
    SETEVFN();
    Load();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(CRSPTS, 10);
    EXPECT_EQ(CRSGRID(7, 2), " 9.913");
    EXPECT_FLOAT_EQ(CRSDIST(10), 3.231f);
    EXPECT_FLOAT_EQ(CRSHDG(9), 49.129f);
    EXPECT_EQ(CRSNOTE(7), "*ARC START:180A0.400/090");
    // The clockwise half circle round a centre due east of T/Pnt 7 stays inside
    // the box its neighbours give.
    EXPECT_EQ(ARCREC(0), -1.0f);
    EXPECT_FLOAT_EQ(ARCREC(3), 0.4f);
    EXPECT_NEAR(ARCREC(1), 9.913 + 0.4 / 0.8894, 1e-4);
    EXPECT_NEAR(ARCREC(2), 14.3, 1e-4);
    EXPECT_EQ(CRSBOX(1, 1), 1201900);
    EXPECT_EQ(CRSBOX(1, 2), 1492200);
    EXPECT_EQ(CRSBOX(2, 1), 880000);
    EXPECT_EQ(CRSBOX(2, 2), 1210000);
    // Every merged record of the small fixture area lies near this course.
    ASSERT_EQ(TBLCNT, 27);
    EXPECT_EQ(WPTABLE(1, 0), "0101 Fairway        ");
    EXPECT_EQ(rt::RTrim(WPTABLE(24, 0)), "8101^");
    EXPECT_EQ(rt::RTrim(WPTABLE(27, 0)), "9500 Home Berth");
    EXPECT_EQ(TRCNT, 5);
}

TEST_F(CourseLoadTest, CheckPointsWidenTheBoxAndStarredRecordsEnter) {
    ROLEIDX = -1;  // full role: check-point processing follows the header
    SETROLEFLAGS();
    Spit(FILENAMES(5), CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "0400~2,0300", ""}));
    Spit(FILENAMES(6), FixtureCourse());
    Spit(FILENAMES(26), CrLf({Rec("0101 Fairway", "12.402", "8.947", "12.400", "8.950"),
                              Rec("0400^", "", "", "25.000", "9.000"),  // check point far south
                              Rec("0300*Star", "12.500", "9.000", "12.500", "9.000"),
                              Rec("0401 South", "27.500", "9.000", "27.500", "9.000")}));
    Load();
    ASSERT_EQ(CPFLAG, -1);
    EXPECT_EQ(CRSBOX(1, 2), 2500000);
    ASSERT_EQ(TBLCNT, 4);  // 0401 lies within 3 minutes of the widened box
    EXPECT_EQ(WPTABLE(3, 0), "0300*Star           ");

    ROLEIDX = 0;  // standard role: no check points, the box is the course's own
    SETROLEFLAGS();
    Load();
    EXPECT_EQ(CPFLAG, 0);
    EXPECT_EQ(CRSBOX(1, 2), 1503300);
    ASSERT_EQ(TBLCNT, 1);
    EXPECT_EQ(WPTABLE(1, 0), "0101 Fairway        ");
}

TEST_F(CourseLoadTest, AHeaderErrorIsReportedOnceAndStopsTheLoad) {
    ROLEIDX = -1;
    SETROLEFLAGS();
    std::string codes;
    for (int i = 1; i <= 32; ++i) codes += (i > 1 ? "," : "") + std::to_string(1000 + i);
    Spit(FILENAMES(5), CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", codes, ""}));
    Spit(FILENAMES(6), FixtureCourse());
    Load();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Getting parameters", 0), 0u);
    EXPECT_EQ(CRSPTS, 0);
}

TEST_F(CourseLoadTest, EmptyCourseHasAnOpenBoxAndNoWaypoints) {
    Spit(FILENAMES(6), CrLf({kHeader1, kHeader2, kHeader3}));
    Spit(FILENAMES(26), CrLf({Rec("0101 Fairway", "12.402", "8.947", "12.400", "8.950")}));
    Load();
    EXPECT_EQ(CRSPTS, 0);
    EXPECT_EQ(CRSBOX(1, 1), 1000000000);
    EXPECT_EQ(CRSBOX(2, 1), 1000000000);
    EXPECT_EQ(CRSBOX(1, 2), 0);
    EXPECT_EQ(CRSBOX(2, 2), 0);
    EXPECT_EQ(TBLCNT, 0);
    EXPECT_EQ(TBLALL, "");
}

// A missing file is no error, but the course held before (perhaps another
// event's) does not stay to pass for this one.
TEST_F(CourseLoadTest, MissingFilesLeaveNoCourse) {
    for (const int missing : {6, 5}) {
        SCOPED_TRACE(missing);
        Spit(FILENAMES(5), kInstructions);
        Spit(FILENAMES(6), FixtureCourse());
        Spit(FILENAMES(26), Rec("1001", "12.500", "9.000", "", "") + "\r\n");
        Load();
        ASSERT_EQ(CRSPTS, 5);
        ASSERT_EQ(TBLCNT, 1);

        rt::KillFile(FILENAMES(missing));
        Load();
        EXPECT_EQ(CRSPTS, 0);
        EXPECT_EQ(CRSGRID(1, 1), "");
        EXPECT_EQ(CRSHDR(1), "");
        EXPECT_EQ(TBLCNT, 0);
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_TRUE(ui.shown.empty());
    }
}

TEST_F(CourseLoadTest, EditorCopiesAreLoadedFromTheScratchFiles) {
    Spit(FILENAMES(30), kInstructions);
    Spit(FILENAMES(31), CrLf({kHeader1, kHeader2, kHeader3, Line(1, "13.000-09.000", "", "*START OF EVENT", "")}));
    Spit(FILENAMES(6), FixtureCourse());
    int source = 0;
    BUILDCRSD(source);
    ASSERT_EQ(CRSPTS, 1);
    EXPECT_EQ(CRSGRID(1, 1), "13.000");
}

TEST_F(CourseLoadTest, TooLongCourseIsReportedAndLeavesNoCourse) {
    std::string text = CrLf({kHeader1, kHeader2, kHeader3});
    for (int i = 1; i <= 641; ++i) text += Line(i % 1000, "12.000-09.000", "0.100", "*", "") + "\r\n";
    Spit(FILENAMES(6), text);
    Load();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Building Course - Check Data", 0), 0u);
    // Half a course would pass for the whole one.
    EXPECT_EQ(CRSPTS, 0);
    EXPECT_FALSE(rt::IsOpen(FILENUMS(6)));
}

TEST_F(CourseLoadTest, WaypointTableHoldsAtMost1750Rows) {
    Spit(FILENAMES(6), FixtureCourse());
    std::string table;
    for (int i = 1; i <= 1750; ++i) table += Rec(std::to_string(1000 + i), "12.500", "9.000", "", "") + "\r\n";
    table += Rec("0999 Far", "40.000", "9.000", "", "") + "\r\n";  // not near: takes no row
    Spit(FILENAMES(26), table);
    Load();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(TBLCNT, 1750);

    table += Rec("0998 Near", "12.500", "9.000", "", "") + "\r\n";
    Spit(FILENAMES(26), table);
    Load();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Building Course - Check Data", 0), 0u);
    EXPECT_FALSE(rt::IsOpen(FILENUMS(26)));
}

TEST_F(CourseLoadTest, WrongFieldCountIsReportedAndTheLineStillUsed) {
    Spit(FILENAMES(6), CrLf({kHeader1, kHeader2, kHeader3, "  1,12.000-09.000,  0.500,*SHORT"}));
    Load();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("Build Course"), std::string::npos);
    EXPECT_EQ(CRSPTS, 1);
    EXPECT_FLOAT_EQ(CRSDIST(1), 0.5f);
}

}  // namespace
}  // namespace velnor
