#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/coursebuilder.h"
#include "course/coursedoc.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "course/revised.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/printouts.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

// Header line 1 of a small test event: user ratio 0.9, factors 1, origin 27S 153E,
// method 0 with 3 and 3 decimals.
const std::string kHeader = "Y N,3,0.9,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,";

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t c = line.find(',', start);
        out.push_back(rt::Trim(line.substr(start, c == std::string::npos ? std::string::npos : c - start)));
        if (c == std::string::npos) break;
        start = c + 1;
    }
    return out;
}

class CourseBuilderTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        DATADIR = CURRDIR = progdir + "DATA/";
        EVCODE = "TEST-1";
        EVTITLE = "TEST-1 - Test course";
        SETFNAMES();
        SETEVFN();
        VESSELS(ACTVES, 1) = "10:30:00";
        VSPEED(ACTVES) = 10.0f;
    }

    // Writes the event's instructions: header line 1, two empty check-point lines, the body.
    void Instructions(const std::string& header, const std::vector<std::string>& body) {
        std::string text = header + "\r\n\r\n\r\n";
        int n = 0;
        for (const auto& b : body) {
            const bool numbered = !b.empty() && b[0] != '>';
            text += (numbered ? rt::Right("  " + std::to_string(++n), 3) + "," + b : b) + "\r\n";
        }
        Spit(FILENAMES(5), text);
    }

    void Build() { BUILDCRSE(-1); }

    std::vector<std::string> CourseLines() { return test::Lines(Slurp(FILENAMES(6))); }
    // Field f (1..5) of T/Pnt k of the course file, trimmed.
    std::string CourseField(int k, int f) {
        auto lines = CourseLines();
        if (static_cast<int>(lines.size()) < k + 3) return "<missing>";
        auto fields = Fields(lines[static_cast<size_t>(k + 2)]);
        return f <= static_cast<int>(fields.size()) ? fields[static_cast<size_t>(f - 1)] : "<missing>";
    }
};

// Positions of the second T/Pnt, worked out by hand from the plane rules.
TEST_F(CourseBuilderTest, ReferenceFormsResolveToPositions) {
    struct Case {
        const char* name;
        float magdev;
        std::string first, second;
        std::string expected;
    } cases[] = {
        // 4 decimals typed, 3 in force: rewritten in the standard width.
        {"normalised", 0, "28.000-12.000", "28.1234-12.3", "28.123-12.300"},
        // "-" at the fifth character: not a position to normalise, kept as typed.
        {"short kept", 0, "28.000-12.000", "28.1-12.3", "28.1-12.3"},
        // a = 0: due east, 1 NM is 1 / 0.9 minutes of longitude.
        {"true east", 0, "28.000-12.000", "090T1", "28.000-13.111"},
        // Magnetic 000 with variation 11 runs on true 011: 1 x cos 11 north, 1 x sin 11 / 0.9 east.
        {"magnetic", 11, "28.000-12.000", "000M1.0", "27.018-12.212"},
        // On the first leg the previous bearing is 0: S runs on magnetic 000.
        {"same first", 0, "28.000-12.000", "S1.5", "26.500-12.000"},
        // South-west true 225 for 2 NM.
        {"true south-west", 0, "20.000-10.000", "225T2", "21.414-08.429"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Instructions(kHeader, {c.first + ",,,", c.second + ",,,"});
        MAGDEV = c.magdev;
        Build();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(CourseField(2, 2), c.expected);
    }
}

// The check of a typed reference reads it as the builder does; what the
// builder would turn into a made-up position or leg is named.
TEST(CourseBuilderRefs, ReferencesAreCheckedAsTheBuilderReadsThem) {
    LLDEC = 3;
    for (const char* good : {"28.000-12.000", "28.1-12.3", " 2O.5 - 12.O ", "090T1", "000M1.0", "S1.5", "225T2",
                             "090 T 1.4", "090t1.4", "360T99", "#FW", "#HR^270T0.300", "#NP#SP#WB#EB", "#NP##WB#EB",
                             "#12.000-09.000#NP#WB#EB", "180A0.400/090", "13.6502-12.1",
                             // What follows a number is not read by the builder either.
                             "13.6502-12.1 X"})
        EXPECT_EQ(FNREFCHK(good), "") << good;
    const struct {
        std::string ref, says;
    } bad[] = {
        {"QQQ-XX", "QQQ-XX is not a position, a table code or a notation"},
        {"999T1.4", "999T1.4 has a heading of 999 degrees; headings run from 0 to 360"},
        {"090T-1", "090T-1 has a distance of -1 NM; a leg runs more than 0 and up to 99 NM"},
        {"S0", "S0 has a distance of 0 NM; a leg runs more than 0 and up to 99 NM"},
        {"090T100", "090T100 has a distance of 100 NM; a leg runs more than 0 and up to 99 NM"},
        {"#", "# names no table code"},
        {"#^090T1", "#^090T1 names no table code"},
        {"  ", "no reference: a position, a table code or a notation is needed"},
        // The "M" of "NM" makes this a magnetic heading form with the heading "090T1.4N".
        {"090T1.4NM", "090T1.4NM is not a position, a table code or a notation"},
        // The "S" of a hemisphere makes it a same-heading form.
        {"55.5S-25.0E", "55.5S-25.0E is not a position, a table code or a notation"},
        // A pair with minutes past the largest is named for what is wrong with it.
        {"125.0-25.0", "125.0-25.0 has latitude minutes of 125.0; minutes run from 0 to 99.9999"},
        {"12.000-100", "12.000-100 has longitude minutes of 100; minutes run from 0 to 99.9999"},
        {"15O.0 - 1OO.5", "15O.0 - 1OO.5 has latitude minutes of 150.0 and longitude minutes of 100.5; minutes run "
                          "from 0 to 99.9999"},
        {"#12.000-150.000#NP#WB#EB",
         "#12.000-150.000#NP#WB#EB: 12.000-150.000 has longitude minutes of 150.000; minutes run from 0 to 99.9999"},
        {"12.5", "12.5 is not a position, a table code or a notation"},
        {"XS2.5", "XS2.5 is not a position, a table code or a notation"},
        {"#A#B#C#D#E", "#A#B#C#D#E has more than four points"},
        {"#QQ-XX#NP#WB#EB", "#QQ-XX#NP#WB#EB: QQ-XX is not a position, a table code or a notation"},
        {"#HR^999T1", "#HR^999T1: 999T1 has a heading of 999 degrees; headings run from 0 to 360"},
        {"#HR^north", "#HR^north: north is not a position, a table code or a notation"},
        {"400A1", "400A1: An arc sweep of 400 degrees is outside 0 to 360 degrees."},
    };
    for (const auto& c : bad) EXPECT_EQ(FNREFCHK(c.ref), c.says) << c.ref;
    // A number of 309 digits or more (a file can hold one) is beyond any the program holds: no number.
    const std::string huge = "1" + std::string(308, '0');
    for (const std::string& ref : {huge + "-5.0", "12.0-" + huge, "#A#" + huge + "-1.0"})
        EXPECT_NE(FNREFCHK(ref).find("is not a position, a table code or a notation"), std::string::npos) << ref;
    for (const std::string& ref : {"090T" + huge, huge + "T1.0"}) EXPECT_FALSE(FNREFCHK(ref).empty()) << ref;
}

TEST(CourseBuilderRefs, SameHeadingTakesThePreviousMagneticBearing) {
    EXPECT_EQ(sameHeadingReference("S2.5", 45.1234f), "45.1234M2.5");
    EXPECT_EQ(sameHeadingReference("s0.600", 191.3f), "191.3000M0.600");
    EXPECT_EQ(sameHeadingReference("S1", 0.0f), "0.0000M1");
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// A merged waypoint table in the layout the merge writes.
const std::string kCache = CrLf({
    "0101 Fairway        , Fairway beacon #FW                , 12.402,  8.947, 12.400,  8.950,  ,   4  -6   7",
    "0105 Nth Pile       , North pile #NP                    , 11.198,  9.603, 11.200,  9.600,  ,  -4   6   7",
    "0106 Sth Pile       , South pile #SP                    , 13.297,  9.603, 13.300,  9.600,  ,  -6   6   8",
    "0110 Wst Bn         , West cardinal beacon #WB          , 12.903,  8.198, 12.900,  8.200,  ,   6  -4   7",
    "0111 Est Bn         , East cardinal beacon #EB          ,       ,       , 12.900, 11.400,  ,",
    "0120                , Heron Rock beacon #HR             , 14.297, 10.254, 14.300, 10.250,X ,  -6   7   9",
    "8001 Club Mark      , Club start mark #CM               , 12.252,  8.698, 12.250,  8.700,  ,   4  -4   5",
    "8002 Second Fw      , Second record with #fw            , 10.000, 10.000, 10.000, 10.000,  ,   0   0   0",
});

TEST_F(CourseBuilderTest, TableCodesTakeChartPairsAndNameTheNotation) {
    Spit(FILENAMES(26), kCache);
    Instructions(kHeader, {"#fw,,START OF EVENT,", "#HR,,,", "#cm,,ROUND TO PORT,", "#HR^270T0.300,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    // Letter case of the reference does not matter; the first record wins.
    EXPECT_EQ(CourseField(1, 2), "12.400-08.950");
    EXPECT_EQ(CourseField(1, 4), "*START OF EVENT");
    EXPECT_EQ(CourseField(2, 2), "14.300-10.250");
    EXPECT_EQ(CourseField(2, 4), "*T/Pnt#2 HERON ROCK BEACON");
    EXPECT_EQ(CourseField(3, 4), "*T/Pnt#3 CLUB START MARK");
    EXPECT_EQ(CourseField(4, 4), "*FINISH");
    // West 0.3 NM of Heron Rock: 0.3 / 0.9 minutes of longitude.
    EXPECT_EQ(CourseField(4, 2), "14.300-09.917");
    auto lines = CourseLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "  3,12.250-08.700,  2.480,*T/Pnt#3 CLUB START MARK                      ,325.765");
}

TEST_F(CourseBuilderTest, IntersectionUsesGpsPairsThenChart) {
    Spit(FILENAMES(26), kCache);
    Instructions(kHeader, {"12.000-09.000,,,", "#NP#SP#WB#EB,,,", "12.000-09.000,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    // North-south line at longitude 9.603 (GPS), east-west line from 12.903 (GPS) to 12.900 (chart).
    EXPECT_EQ(CourseField(2, 2).substr(0, 7), "12.902-");
    EXPECT_EQ(CourseField(2, 2).substr(7), "09.603");
    const std::string doc = Slurp(FILENAMES(8));
    EXPECT_NE(doc.find("Proceed to   Intersection of two lines using:-\r\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("North pile(GPS) AND South pile(GPS)\r\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("West cardinal beacon(GPS) AND East cardinal beacon(Cht)"), std::string::npos) << doc;
}

TEST_F(CourseBuilderTest, IntersectionIsTheExactInverseOfItsPlane) {
    // Latitude factor 1.05: the crossing of two lines through 12.000 keeps latitude 12.000.
    Instructions("Y N,3,0.9,1.05 0.95 27S-153E 35/2.0,0 3 3 N N,,,,,,",
                 {"12.000-09.000,,,", "#12.000-10.000#12.000-12.000#11.000-11.000#13.000-11.000,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    EXPECT_EQ(CourseField(2, 2), "12.000-11.000");
    EXPECT_EQ(CourseField(2, 4), "*FINISH");
}

TEST_F(CourseBuilderTest, IntersectionFromTheEndOfAComputedLeg) {
    // The empty first point is the end of the arc before it, known only once that leg is computed.
    Instructions(kHeader, {"12.000-09.000,,,", "180A0.500/090,,,", "##13.000-10.000#12.500-09.000#12.500-12.000,,,",
                           "12.000-09.000,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
    // The arc ends at 12.000-10.111; the line from there to 13.000-10.000 crosses latitude 12.5 half way.
    EXPECT_EQ(CourseField(2, 2), "12.000-10.111");
    EXPECT_EQ(CourseField(3, 2), "12.500-10.056");
    const std::string doc = Slurp(FILENAMES(8));
    EXPECT_NE(doc.find("End of Last Leg AND 13.000-10.000\r\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("12.500-09.000 AND 12.500-12.000      0.502   930   2"), std::string::npos) << doc;
}

TEST_F(CourseBuilderTest, ParallelIntersectionLinesStopTheBuildNamingTheLine) {
    for (const std::string ref : {"#12.000-10.000#12.000-12.000#13.000-10.000#13.000-12.000",
                                  "#12.000-10.000#12.000-12.000#12.000-13.000#12.000-14.000"}) {
        SCOPED_TRACE(ref);
        ui.Reset();
        rt::KillFile(FILENAMES(8));
        Instructions(kHeader, {"12.000-09.000,,,", ref + ",,,", "13.000-09.000,,,"});
        Build();
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "ERROR - Building Basic Run Sheet - Check Data\r\nLine 2 (" + ref +
                                        "): its two intersection lines are parallel or coincident.");
        EXPECT_EQ(ui.shown[0].style, 16);
        EXPECT_FALSE(rt::Exist(FILENAMES(6)));
        EXPECT_FALSE(rt::Exist(FILENAMES(8)));
    }
}

// A T/Pnt a notation reaches past the minutes a position holds is refused
// with its line named, as a typed one is, not moved to the largest minutes.
TEST_F(CourseBuilderTest, ReachedPositionPastTheMinutesStopsTheBuildNamingTheLine) {
    struct Case {
        std::string ref, says;  // says "" when the course builds
    } cases[] = {
        {"090T123.4", "the position it reaches has longitude minutes of 152.372"},
        {"180T85", "the position it reaches has latitude minutes of 105.100"},
        {"000T30", "the position it reaches has latitude minutes of -9.900"},
        {"135T120", "the position it reaches has latitude minutes of 104.953 and longitude minutes of 109.542"},
        {"090T60", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        ui.Reset();
        rt::KillFile(FILENAMES(6));
        Instructions(kHeader, {"20.100-14.150,,START OF EVENT,", "090T1.0,,,", c.ref + ",,,"});
        Build();
        if (c.says.empty()) {
            EXPECT_EQ(ERRFLAG, 0);
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_TRUE(rt::Exist(FILENAMES(6)));
            continue;
        }
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "ERROR - Building Basic Run Sheet - Check Data\r\nLine 3 (" + c.ref + "): " + c.says +
                                        "; minutes run from 0 to 99.9999.");
        EXPECT_FALSE(rt::Exist(FILENAMES(6)));
    }
}

TEST_F(CourseBuilderTest, MissingTableCodeIsReportedAndLeavesNoCourseFile) {
    Spit(FILENAMES(26), kCache);
    Instructions(kHeader, {"#FW,,,", "#ZZ9,,,", "#HR,,,", "#NP#QQ##EB,,,"});
    Build();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "Table Code(s)\r\n\r\n#ZZ9                    \r\n\r\n\r\nNOT Found");
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ui.shown[1].text, "Table Code(s)\r\n\r\n#QQ            \r\n\r\nNOT Found");
    EXPECT_FALSE(rt::Exist(FILENAMES(6)));
    // The document is written all the same.
    EXPECT_TRUE(rt::Exist(FILENAMES(8)));
}

TEST_F(CourseBuilderTest, CourseWithoutCodesDoesNotReadTheMergedTable) {
    Spit(FILENAMES(26), "this line, is not, a record\r\n");
    Instructions(kHeader, {"12.000-09.000,,,"});
    Build();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(CourseBuilderTest, OneLineCourseEndsWithFinish) {
    Instructions(kHeader, {"12.000-09.000,,START OF EVENT,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    auto lines = CourseLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "  1,12.000-09.000,       ,*FINISH" + std::string(39, ' ') + ",");
    EXPECT_EQ(NCRSLINES, 1);
    const std::string doc = Slurp(FILENAMES(8));
    EXPECT_NE(doc.find("\r\n       1 START        27:12.000  153:09.000                     NM     m\r\n"),
              std::string::npos)
        << doc;
}

TEST_F(CourseBuilderTest, MissingInstructionsAreReported) {
    BUILDCRSE(-1);
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ERROR - Instruction Data Bad or Not Found\r\n");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_FALSE(rt::Exist(FILENAMES(6)));
    EXPECT_FALSE(rt::Exist(FILENAMES(8)));
}

TEST_F(CourseBuilderTest, EarlierFailureDoesNotStopTheCourseFile) {
    Instructions(kHeader, {"12.000-09.000,,,", "13.000-09.000,,,"});
    ERRFLAG = -1;
    Build();
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(CourseLines().size(), 5u);
}

// Outside the competitor role the mode is the active run sheet's as it stands
// on disk, whatever run sheet the session happened to read last (RSOPTS): a
// course rebuilt in a session must match one rebuilt after a restart.
TEST_F(CourseBuilderTest, ParameterLineCarriesTheActiveRunSheetsDataInputMode) {
    const std::string none = "<none>", folder = "<folder>";
    struct Case {
        const char* name;
        int role;
        int lastRead;          // RSOPTS (0) left by the last run sheet read
        std::string line2;     // the active run sheet's header line 2
        std::string switches;  // the active vessel's
        std::string field5;
    } cases[] = {
        {"no run sheet, another read before", 0, 2, none, "", "1 Y N N N N N"},
        {"mode 1 on disk, mode 2 read last", 0, 2, "0.9, 1 1, 11.30, 0 3 3  N N, 1 Y N N N N N,,3", "",
         "1 Y N N N N N"},
        {"mode 2 on disk, none read yet", 0, 0, "0.9, 1 1, 11.30, 0 3 3  N N, 2 Y N N N N N,,3", "",
         "2 Y N N N N N"},
        {"mode in field 6 after a blank field 5", -1, 0, "0.9, 1 1, 11.30, 0 3 3  N N, , 2 Y N,3", "",
         "2 Y N N N N N"},
        {"a mode that is neither 1 nor 2", 0, 2, "0.9, 1 1, 11.30, 0 3 3  N N, 7 Y N N N N N,,3", "",
         "1 Y N N N N N"},
        {"a mode past every whole number", 1, 2, "0.9, 1 1, 11.30, 0 3 3  N N, 1E40 Y N,,3", "", "1 Y N N N N N"},
        // Beyond any number: the run sheet's own readers name it, the course builds.
        {"a mode beyond any number", 0, 2, "0.9, 1 1, 11.30, 0 3 3  N N, 1E400 Y N N N N N,,3", "", "1 Y N N N N N"},
        {"header cut after line 1", 0, 2, "", "", "1 Y N N N N N"},
        {"a folder where the run sheet should be", 0, 2, folder, "", "1 Y N N N N N"},
        {"competitor with %", 2, 0, "0.9, 1 1, 11.30, 0 3 3  N N, 1 Y N N N N N,,3", "%", "2 Y N N N N N"},
        {"competitor without %", 2, 2, "0.9, 1 1, 11.30, 0 3 3  N N, 2 Y N N N N N,,3", "*", "1 Y N N N N N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ROLEIDX = c.role;
        SETROLEFLAGS();
        RSOPTS(0) = c.lastRead;
        VESSELS(ACTVES, 4) = c.switches;
        std::filesystem::remove_all(FILENAMES(7));
        if (c.line2 == folder)
            std::filesystem::create_directories(FILENAMES(7));
        else if (c.line2 != none)
            Spit(FILENAMES(7), c.line2.empty() ? "TEST-1 - Test course" : CrLf({"TEST-1 - Test course", c.line2, "10.00,10:30:00"}));
        Instructions(kHeader, {"12.000-09.000,,,", "13.000-09.000,,,"});
        std::filesystem::remove(FILENAMES(6));
        Build();
        EXPECT_EQ(ERRFLAG, 0);
        auto lines = CourseLines();
        ASSERT_GE(lines.size(), 2u);
        auto f = Fields(lines[1]);
        ASSERT_EQ(f.size(), 11u);
        EXPECT_EQ(f[4], c.field5);
        EXPECT_EQ(RSOPTS(0), c.lastRead);
    }
}

TEST_F(CourseBuilderTest, HeaderLinesOfTheCourseFile) {
    MAGDEV = 11.3f;
    Instructions("Y N,3,0.9,1.02 0.98 27S-153E 40/1.5,0 4 3 N Y,,,,,,2 -3`0.25 0.2`90 210",
                 {"12.0000-09.0000,,,", "13.0000-09.0000,,,"});
    Build();
    auto lines = CourseLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "TEST-1 - Test course");
    EXPECT_EQ(lines[1],
              "0.900000, 1.020000 0.980000 27S~153E 40/1.5, 11.30, 0 4 3  N Y, 1 Y N N N N N,,,,,,2 -3`0.25 0.2`90 210");
    EXPECT_EQ(lines[2], "10.00,10:30:00");
    EXPECT_EQ(CRSHDR(2), lines[1]);
}

TEST_F(CourseBuilderTest, LegsBeforeTheEventStartWriteTheirDistanceOnTheirStart) {
    Instructions(kHeader, {"12.000-09.000,,START OF PRE-START,", "13.000-09.000,,,", "14.000-09.000,,START OF EVENT,",
                           "15.000-09.000,,,", "17.000-09.000,,START OF STAGE,", "18.000-09.000,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    EXPECT_EQ(CourseField(1, 3), "1.000");
    EXPECT_EQ(CourseField(2, 3), "1.000");
    EXPECT_EQ(CourseField(3, 3), "");
    EXPECT_EQ(CourseField(4, 3), "1.000");
    // The leg ending at a stage start has neither distance nor heading.
    EXPECT_EQ(CourseField(5, 3), "");
    EXPECT_EQ(CourseField(5, 5), "");
    EXPECT_EQ(CourseField(6, 3), "1.000");
    EXPECT_EQ(CourseField(6, 5), "180.000");
}

TEST_F(CourseBuilderTest, NotationMarks) {
    struct Case {
        const char* name;
        int role;
        std::string header;
        std::string note;
        std::string expected;
    } cases[] = {
        {"empty", 0, kHeader, "", "*T/Pnt#2"},
        {"committee", 1, kHeader, "", "*T/Pnt#2 (Turn to Leg 2)"},
        {"user text", 0, kHeader, "NORTH MARK", "*NORTH MARK"},
        {"speed", 0, kHeader, "START OF SPEED@8", "*T/Pnt#2 START OF SPEED@8"},
        {"upc", 0, kHeader, "`UPC@ 2", "*UPC@ 2"},
        {"backquote", 0, kHeader, "`quiet mark", "*.quiet mark"},
        {"plot option 1", 0, "Y N,3,0.9,1 1 27S-153E 35/2.0,0 3 3 Y N,,,,,,", "", "*."},
        {"cut to 46", 0, kHeader, std::string(50, 'X'), "*" + std::string(45, 'X')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ROLEIDX = c.role;
        SETROLEFLAGS();
        Instructions(c.header, {"12.000-09.000,,,", "13.000-09.000,," + c.note + ",", "14.000-09.000,,,"});
        Build();
        EXPECT_EQ(CourseField(2, 4), c.expected);
        auto lines = CourseLines();
        ASSERT_EQ(lines.size(), 6u);
        // Each line: 3 + 1 + 13 + 1 + 7 + 1 + 46 + 1 characters and the heading.
        EXPECT_EQ(lines[4].size(), 73u + 7u);
    }
}

TEST_F(CourseBuilderTest, ArcBecomesItsChordWithArcNotations) {
    MAGDEV = 0;
    Instructions(kHeader, {"12.000-09.000,,,", "13.000-09.000,,,", "180A1/090,,,", "20.000-09.000,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    // Centre true 090 of T/Pnt 2, clockwise half circle: the chord runs 2 NM due east.
    EXPECT_EQ(CourseField(3, 2), "13.000-11.222");
    EXPECT_EQ(CourseField(3, 3), "2.000");
    EXPECT_EQ(CourseField(3, 5), "");
    EXPECT_EQ(CourseField(2, 4), "*ARC START:180A1/090");
    EXPECT_EQ(CourseField(3, 4), "*ARC End");
}

TEST_F(CourseBuilderTest, ReadingStopsAtEndOfDataAndSkipsBlankLines) {
    Instructions(kHeader, {"12.000-09.000,,,", "", "13.000-09.000,,,", ">", "Revision note, not a T/Pnt"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    EXPECT_EQ(NCRSLINES, 2);
    auto lines = CourseLines();
    ASSERT_EQ(lines.size(), 5u);
    // The compacted copy: single blanks, "|" between fields, the count with a leading blank.
    EXPECT_EQ(LINES(0), " 2");
    EXPECT_EQ(LINES(2), " 2|13.000-09.000| 1.000|*FINISH |180.000");
}

TEST_F(CourseBuilderTest, DocumentPrintsTheRevisionNotesAfterTheEndOfData) {
    Spit(FILENAMES(5), CrLf({kHeader, "", "", "  1,12.000-09.000,,,", "  2,13.000-09.000,,,", ">",
                             "First note, with a comma", "", "Third note", ""}));
    Build();
    const std::string doc = Slurp(FILENAMES(8));
    const std::string tail = "(WGS84 local)\r\n\r\n"
                             "         Revisions:  First note, with a comma\r\n"
                             "                     \r\n"
                             "                     Third note\r\n";
    ASSERT_GE(doc.size(), tail.size());
    EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail);
    // Without notes the document ends with the parameter lines.
    Instructions(kHeader, {"12.000-09.000,,,", "13.000-09.000,,,"});
    Build();
    const std::string plain = Slurp(FILENAMES(8));
    EXPECT_EQ(plain.substr(plain.size() - 15), "(WGS84 local)\r\n");
}

TEST_F(CourseBuilderTest, LabelWidthCountsEveryLineReadToTheEndOfData) {
    std::vector<std::string> body;
    for (int i = 0; i < 12; ++i) body.push_back(std::string(i % 2 ? "13" : "12") + ".000-09.000,,,");
    Instructions(kHeader, body);
    Build();
    EXPECT_EQ(CourseField(2, 4), "*T/Pnt#02");
    EXPECT_EQ(CourseField(10, 4), "*T/Pnt#10");
}

TEST_F(CourseBuilderTest, ScratchModeWritesTheScratchCourse) {
    std::string text = kHeader + "\r\n\r\n\r\n  1,12.000-09.000,,,\r\n  2,13.000-09.000,,,\r\n";
    Spit(FILENAMES(30), text);
    BUILDCRSE(0);
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_EQ(test::Lines(Slurp(FILENAMES(31))).size(), 5u);
    EXPECT_FALSE(rt::Exist(FILENAMES(6)));
    EXPECT_TRUE(rt::Exist(FILENAMES(8)));
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

TEST_F(CourseBuilderTest, CourseCrossingAWholeDegreeCountsOnIntoTheNextDegree) {
    // Minutes on both sides of 30 and up to 58: the small ones belong to the next degree.
    Instructions(kHeader, {"58.000-10.000,,,", "59.500-10.000,,,", "01.000-10.000,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    EXPECT_EQ(CourseField(3, 2), "61.000-10.000");
    EXPECT_EQ(CourseField(3, 3), "1.500");
    // Without the near-60 minutes there is no wrap.
    Instructions(kHeader, {"28.000-10.000,,,", "31.000-10.000,,,", "01.000-10.000,,,"});
    Build();
    EXPECT_EQ(CourseField(3, 2), "01.000-10.000");
}

TEST_F(CourseBuilderTest, RunTimeErrorsEndTheBuildWithTheBuildError) {
    struct Case {
        const char* name;
        std::vector<std::string> body;
    } cases[] = {
        {"five intersection points", {"12.000-09.000,,,", "#12.0-9.0#12.0-9.5#13.0-9.0#13.0-9.5#14.0-9.0,,,"}},
        {"intersection on line 1", {"##12.000-09.000#13.000-09.500#13.000-09.000,,,", "12.000-09.000,,,"}},
        {"code after line 127", std::vector<std::string>(127, "12.000-09.000,,,")},
        {"641 lines", std::vector<std::string>(641, "12.000-09.000,,,")},
    };
    cases[2].body.push_back("#FW,,,");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Reset();
        rt::KillFile(FILENAMES(6));
        rt::KillFile(FILENAMES(8));
        Instructions(kHeader, c.body);
        Build();
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text,
                  "ERROR - Building Basic Run Sheet - Check Data\r\n" + FILENAMES(5) + "\r\nSubscript out of range");
        EXPECT_FALSE(rt::Exist(FILENAMES(6)));
        EXPECT_FALSE(rt::Exist(FILENAMES(8)));
    }
}

TEST_F(CourseBuilderTest, DocumentSpeedAndStageGapRows) {
    Instructions(kHeader, {"12.000-09.000,,,", "13.000-09.000,,START OF SPEED@8,", "14.000-09.000,,,",
                           "15.000-09.000,,START OF SPEED@-1,", "16.000-09.000,,,",
                           "17.000-09.000,,START OF STAGE \\8\\1.5,", "18.000-09.000,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    const std::string doc = Slurp(FILENAMES(8));
    const std::string speed =
        "\r\n          Speed Change at prev. T/Pnt#2 - Proceed at 8.0K at that T/Pnt\r\n"
        "          NO Check Points will be positioned along this speed zone.\r\n"
        "       3 Proceed to   27:14.000  153:09.000                 1.000  1852   2\r\n";
    EXPECT_NE(doc.find(speed), std::string::npos) << doc;
    EXPECT_NE(doc.find("\r\n          Speed Change at prev. T/Pnt#4 - Resume Nominated Speed at that T/Pnt\r\n"
                       "       5 Stage End    27:16.000  153:09.000"),
              std::string::npos)
        << doc;
    EXPECT_NE(doc.find("\r\n     STAGE 2: Proceed at 8 Knots during the stage gap for 1.500 NM.\r\n"
                       "               NO Check Points will be positioned between the stages.\r\n"
                       "       6 Stage Start  27:17.000  153:09.000                     NM     m\r\n"),
              std::string::npos)
        << doc;
    EXPECT_NE(doc.find("\r\n     STAGE 1:\r\n       1 START  "), std::string::npos) << doc;
    EXPECT_NE(doc.find("\r\n                                           Grand Total      5.000  9260\r\n\r\n"),
              std::string::npos)
        << doc;
    // The speed notation keeps its keyword behind the T/Pnt label in the course file.
    EXPECT_EQ(CourseField(2, 4), "*T/Pnt#2 START OF SPEED@8");
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

TEST_F(CourseBuilderTest, DocumentBannerAndLetterheadSpace) {
    struct Case {
        const char* name;
        std::string code;
        float letterhead;
        std::vector<std::string> notes;
        std::string expected;  // the document up to its title line
    } cases[] = {
        {"letter", "TEST-a", 2.0f, {"*ALL DIGITS", "aREVISED COURSE", "aSECOND"},
         std::string(5, '\n') + "     " + std::string(27, '*') + "REVISED COURSE " + std::string(27, '*') + "\n\n"},
        {"digit", "TEST-7", 2.0f, {"aREVISED COURSE", "*ALL DIGITS"},
         std::string(5, '\n') + "     " + std::string(29, '*') + "ALL DIGITS " + std::string(29, '*') + "\n\n"},
        {"none applies", "TEST-b", 5.0f, {"aREVISED COURSE", "*ALL DIGITS"}, std::string(12, '\n')},
        {"long note", "TEST-a", 0.0f, {"a" + std::string(80, 'X')}, "     " + std::string(80, 'X') + " \n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EVCODE = c.code;
        SETEVFN();
        LHEADCM = c.letterhead;
        REVCOUNT = static_cast<int>(c.notes.size());
        for (int i = 0; i < REVCOUNT; ++i) REVNOTES(i + 1) = c.notes[static_cast<size_t>(i)];
        Instructions(kHeader, {"12.000-09.000,,,"});
        Build();
        std::string doc = Slurp(FILENAMES(8));
        doc = rt::Replace(doc, "\r\n", "\n");
        EXPECT_EQ(doc.substr(0, c.expected.size() + 35), c.expected + "     NAVIGATION EVENT INSTRUCTIONS\n");
    }
}

TEST_F(CourseBuilderTest, CompetitorRoleTakesOnlyTheFormatFromTheHeader) {
    ROLEIDX = 2;
    SETROLEFLAGS();
    PSDATA = "kept";
    Instructions("Y N,3,0.9,1.02 0.98 27S-153E 40/1.5,0 4 3 N Y,,,,,,2 -3`0.25 0.2`90 210",
                 {"12.0000-09.0000,,,", "13.0000-09.0000,,,"});
    Build();
    ASSERT_EQ(ERRFLAG, 0);
    auto lines = CourseLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "0.900000, 1.020000 0.980000 27S~153E 40/1.5, 0.00, 0 4 3  N Y, 1 Y N N N N N,,,,,,kept");
    EXPECT_EQ(CourseField(2, 4), "*FINISH");
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// Values a course's readers cannot hold are refused by the builder, which
// reports them and writes no course file, so that a course that builds loads.
class BuilderLimits : public CourseBuilderTest {
protected:
    // Builds over an existing course file: a refusal shows `report` and leaves it as it was.
    void ExpectRefused(const std::string& report) {
        const std::string old = "old course\r\n";
        Spit(FILENAMES(6), old);
        ui.Reset();
        BUILDCRSE(-1);
        EXPECT_EQ(ERRFLAG, -1);
        EXPECT_EQ(Slurp(FILENAMES(6)), old);
        bool found = false;
        for (const auto& t : ui.Texts()) found = found || t.find(report) != std::string::npos;
        EXPECT_TRUE(found) << "no box holds: " << report;
    }

    // Builds, then loads the course and its pre-start legs without a report.
    void ExpectBuildsAndLoads() {
        ui.Reset();
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BUILDCRSD(-1);
        EXPECT_EQ(ERRFLAG, 0);
        BLDPRST();
        EXPECT_EQ(ERRFLAG, 0);
        for (const auto& t : ui.Texts()) ADD_FAILURE() << "message: " << t;
    }

    // Body lines of n stage starts (the first one the event start) and a finish.
    static std::vector<std::string> Stages(int n) {
        std::vector<std::string> body;
        for (int k = 0; k < n; ++k) {
            const std::string pos = "12." + std::to_string(100 + k * 50) + "-09." + std::to_string(100 + k * 50);
            body.push_back(pos + ",," + (k == 0 ? "START OF EVENT" : "START OF STAGE") + ",");
        }
        body.push_back("13.000-10.000,,,");
        return body;
    }
};

TEST_F(BuilderLimits, SevenStagesBuildAndLoadEightAreRefused) {
    Instructions(kHeader, Stages(7));
    ExpectBuildsAndLoads();
    EXPECT_EQ(PSCOUNT(0), 7);
    Instructions(kHeader, Stages(8));
    ExpectRefused("more than 7 stages");
}

TEST_F(BuilderLimits, ValuesTheLoaderCannotHoldAreRefused) {
    struct Case {
        const char* name;
        std::string header;
        std::vector<std::string> body;
        std::string report;
    } cases[] = {
        {"pre-start count", kHeader + "-2147483648`0.25`90", {"12.000-09.000,,START OF EVENT,", "13.000-09.000,,,"},
         "a count of -2147483648 is outside -99 to 99"},
        {"pre-start length in metres", kHeader + "2`2500`90", {"12.000-09.000,,START OF EVENT,", "13.000-09.000,,,"},
         "a length of 2500 is outside 0 to 99 NM"},
        {"pre-start length beyond a double", kHeader + "2`1e309`90",
         {"12.000-09.000,,START OF EVENT,", "13.000-09.000,,,"}, "pre-start data"},
        {"arc sweep", kHeader, {"12.000-09.000,,,", "13.000-09.000,,,", "40000A0.400/090,,,"}, "An arc sweep of 40000"},
        {"arc radius", kHeader, {"12.000-09.000,,,", "13.000-09.000,,,", "90A 0130 0122,,,"}, "An arc radius of"},
        {"arc note on a later line", kHeader,
         {"12.000-09.000,,,", "13.000-09.000,,ARC START 90A99999/090,", "13.500-09.000,,ARC START,",
          "14.000-09.000,,,"},
         "An arc radius of"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Instructions(c.header, c.body);
        ExpectRefused(c.report);
    }
}

// An arc the parser cannot take is named where it was read: the
// instructions file and the line, whether a limit or a number beyond any
// the program holds stopped it.
TEST_F(BuilderLimits, ArcFailuresNameTheFileAndLine) {
    const struct {
        const char* ref;
        const char* says;
    } cases[] = {
        {"90A200(", "An arc radius of 200 NM is outside 0 to 99 NM."},
        {"40000A0.400/090", "An arc sweep of 40000"},
        {"1D999-NaN", "Overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        Instructions(kHeader, {"12.000-09.000,,,", "13.000-09.000,,,", std::string(c.ref) + ",,,"});
        ExpectRefused(c.says);
        std::string arcBox;
        for (const auto& t : ui.Texts())
            if (t.rfind("ERROR - Arc Parameters", 0) == 0) arcBox = t;
        const size_t line = arcBox.find("Instr'ns line 3 (" + std::string(c.ref) + ")\r\n");
        ASSERT_NE(line, std::string::npos) << arcBox;
        EXPECT_EQ(arcBox.substr(0, line), "ERROR - Arc Parameters\r\n" + FILENAMES(5) + "\r\n");
        EXPECT_NE(arcBox.find(c.says, line), std::string::npos) << arcBox;
    }
}

// Codes resolved from a half-merged table would take wrong positions: the build stops.
TEST_F(BuilderLimits, FailedTableMergeStopsTheBuild) {
    Spit(Path("VELNOS.TBL"), "0101 Fairway, Fairway beacon #FW, 12.4, 8.9, 12.4, 8.9,  ,\r\n");
    std::filesystem::create_directories(FILENAMES(26));  // the merged table cannot be written
    Instructions(kHeader, {"#FW,,START OF EVENT,", "13.000-09.000,,,"});
    ExpectRefused("The waypoint tables could not be merged.");
    EXPECT_EQ(rt::Left(ui.Texts().at(0), 35), "ERROR - Merging the Waypoint Tables");
    EXPECT_FALSE(test::IsFile(FILENAMES(26)));
}

TEST_F(BuilderLimits, ArcEndNoteOnTheFirstLineStillLoads) {
    Instructions(kHeader, {"12.000-09.000,,START OF EVENT ARC End,", "13.000-09.000,,,"});
    ExpectBuildsAndLoads();
    EXPECT_EQ(CRSPTS, 2);
}

// One mistyped longitude is set to 99.9999 with its box; the others stay in their degree.
TEST_F(BuilderLimits, MistypedLongitudeMovesOnlyItsOwnLine) {
    Instructions(kHeader, {"12.000-05.000,,,", "12.500-150.500,,,", "13.000-06.000,,,"});
    BUILDCRSE(-1);
    const auto lines = test::Lines(Slurp(FILENAMES(6)));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3].substr(4, 13), "12.000-05.000");
    EXPECT_EQ(lines[5].substr(4, 13), "13.000-06.000");
    EXPECT_EQ(rt::Left(ui.Texts().at(0), 9), "*** Error");
}

}  // namespace
}  // namespace velnor
