// The GPX builder on the RC-A-0 course: templates, waypoint and route files,
// pre-start points with the derived instructions, escaping, failures and the
// run-sheet times in the point names. Every GPX file is checked against the
// GPX 1.1 schema.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "options/gpxfile.h"
#include "optionsfixture.h"
#include "rt/error.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/course.h"
#include "state/options.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::SchemaErrors;
using test::Slurp;
using test::Spit;

const std::string kDecl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";
const std::string kRoot = R"(<gpx version="1.1" creator="Velnor" xmlns="http://www.topografix.com/GPX/1/1">)";

class GpxFileTest : public test::OptionsEventTest {
public:
    void SetUp() override {
        test::OptionsEventTest::SetUp();
        ASSERT_EQ(EVCODE, "RC-A-0");
    }


protected:
    // Settings are three groups parted by "~", with back-ticks inside them: file name, point
    // prefix, W or R and the maximum name length; then the pre-start count, interval and bearing;
    // then three flags for the times. BLDGPXFILE takes no arguments, so the settings and the
    // target folder must be in place before the call.
    std::string Build(const std::string& settings) {
        PATHOPTS(6, 1) = settings;
        DBXRESULT = Path("out/");
        if (!rt::DirExists(DBXRESULT)) rt::MkDir(DBXRESULT);
        BLDGPXFILE();
        return DBXRESULT;
    }
    // The file built, checked against the schema.
    std::string Valid(const std::string& name) {
        // The name as the disk holds it (UTF-8), for the tools outside the program.
        const std::string path = rt::ResolvePath(Path("out/") + name + ".gpx");
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value; the text is returned even when the schema check fails.
        EXPECT_EQ(SchemaErrors(path), "");
        return Slurp(path);
    }
    // Reports each message as a failure of its own, so a failing run shows the texts and not just
    // their number.
    void ExpectNoMessages() {
        for (const auto& s : ui.Texts()) ADD_FAILURE() << "message: " << s;
    }
    // The name elements of a file, in order.
    static std::vector<std::string> Names(const std::string& gpx) {
        std::vector<std::string> names;
        // The 6 is the length of "<name>". For "<name>Z01</name>" at position 0 the end tag is at
        // 9, which gives 9 - 0 - 6 = 3 characters.
        for (size_t at = gpx.find("<name>"); at != std::string::npos; at = gpx.find("<name>", at + 1))
            names.push_back(gpx.substr(at + 6, gpx.find("</name>", at) - at - 6));
        return names;
    }
};

TEST_F(GpxFileTest, MissingTemplatesAreWrittenWithTheDefaultLines) {
    Build("RC-A-0`RC`W`10~~000");
    ExpectNoMessages();
    EXPECT_EQ(Slurp(GPXDIR + "TemplateW.gpx"),
              CrLf({kDecl, kRoot, "", R"(   <wpt lat="%rteptLAT%" lon="%rteptLON%">)", "      <name>%rteptNAME%</name>",
                    "      <sym>Waypoint</sym>", "   </wpt>", "", "</gpx>", ""}));
    // The route template is written as well, although this job is for waypoints.
    EXPECT_EQ(Slurp(GPXDIR + "TemplateR.gpx"),
              CrLf({kDecl, kRoot, "", "   <rte>", "", "      <name>%rteNAME%</name>",
                    R"(      <rtept lat="%rteptLAT%" lon="%rteptLON%">)", "         <name>%rteptNAME%</name>",
                    "         <sym>Waypoint</sym>", "      </rtept>", "", "   </rte>", "", "</gpx>", ""}));
}

TEST_F(GpxFileTest, ShortTemplatesAreRewrittenAndLongerOnesKept) {
    Spit(GPXDIR + "TemplateW.gpx", "<gpx ver=\r");  // 10 bytes: the user's
    Spit(GPXDIR + "TemplateR.gpx", "<gpx ver\r");   // 9 bytes: rewritten
    // A route job, because the kept TemplateW holds no complete gpx element and could not give a
    // valid file.
    Build("RC-A-0`RC`R`10~~000");
    EXPECT_EQ(Slurp(GPXDIR + "TemplateW.gpx"), "<gpx ver=\r");
    EXPECT_EQ(Lines(Slurp(GPXDIR + "TemplateR.gpx")).at(1), kRoot);
    Valid("RC-A-0");
}

TEST_F(GpxFileTest, UserTemplateWithoutCreatorGetsOneInTheOutputOnly) {
    const std::string tmpl = CrLf({kDecl, R"(<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">)",
                                   R"(<wpt lat="%rteptLAT%" lon="%rteptLON%"><name>%rteptNAME%</name></wpt>)",
                                   "</gpx>", "<after/>"});
    Spit(GPXDIR + "TemplateW.gpx", tmpl);
    Build("RC-A-0`RC`W`10~~000");
    const std::string gpx = Valid("RC-A-0");
    EXPECT_EQ(Slurp(GPXDIR + "TemplateW.gpx"), tmpl);
    const auto lines = Lines(gpx);
    // The creator is put in as the first attribute, whereas the default root line has it after the
    // version.
    EXPECT_EQ(lines.at(1), R"(<gpx creator="Velnor" version="1.1" xmlns="http://www.topografix.com/GPX/1/1">)");
    // A point element on one line is one point section; nothing after "</gpx>" is copied.
    EXPECT_EQ(lines.at(2), "");
    EXPECT_EQ(lines.at(3), R"( <wpt lat="-27.20666667" lon="153.14916667"><name>RC01</name></wpt>)");
    EXPECT_EQ(gpx.find("<after/>"), std::string::npos);
}

TEST_F(GpxFileTest, WaypointFile) {
    Build("RC-A-0`RC`W`10~~000");
    ExpectNoMessages();
    EXPECT_EQ(ERRFLAG, 0);
    const auto lines = Lines(Valid("RC-A-0"));
    // Four lines of head (declaration, root and two blank ones), one for each of the ten points,
    // then a blank line, the end tag and the empty piece after the last line ending.
    ASSERT_EQ(lines.size(), 4u + 10u + 3u);
    EXPECT_EQ(lines[0], kDecl);
    EXPECT_EQ(lines[1], kRoot);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    // The template's four lines for a point are joined into one. Degrees carry eight decimals:
    // 12.400 minutes south is 12.4 / 60 = 0.20666667, and 8.950 minutes east is 0.14916667.
    EXPECT_EQ(lines[4],
              R"(   <wpt lat="-27.20666667" lon="153.14916667"> <name>RC01</name> <sym>Waypoint</sym> </wpt>)");
    EXPECT_EQ(lines[5],
              R"(   <wpt lat="-27.21505000" lon="153.16005000"> <name>RC02</name> <sym>Waypoint</sym> </wpt>)");
    EXPECT_NE(lines[13].find("<name>RC10</name>"), std::string::npos);
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "</gpx>");
    EXPECT_EQ(lines[16], "");
    // The editor gets the bare path; the buffers are left empty.
    ASSERT_EQ(ui.started.size(), 1u);
    EXPECT_EQ(ui.started[0].args, std::vector<std::string>{Path("out/RC-A-0.gpx")});
    EXPECT_EQ(LINES(1), "");
    // Without pre-start points no derived instructions are left behind.
    EXPECT_FALSE(rt::Exist(Path("DATA/RC-Ax0.DAT")));
}

// A blank line in the course is no point: the file holds the course's ten
// points as it does without one.
TEST_F(GpxFileTest, BlankCourseLineIsNoPoint) {
    Build("RC-A-0`RC`W`10~~000");
    const std::string without = Slurp(Path("out/RC-A-0.gpx"));
    std::string course = Slurp(FILENAMES(6));
    size_t at = 0;
    // Steps past eight line endings, so the insertion falls between two whole lines. It adds one
    // empty line and one of two spaces, as both count as blank.
    for (int l = 0; l < 8; ++l) at = course.find("\r\n", at) + 2;
    Spit(FILENAMES(6), course.insert(at, "\r\n  \r\n"));
    // Leftover text in the line buffers would show up as extra or changed points if a blank line
    // were taken for data.
    for (int i = 1; i <= 20; ++i) LINES(i) = "stale " + std::to_string(i);
    ui.Reset();
    Build("RC-A-0`RC`W`10~~000");
    ExpectNoMessages();
    EXPECT_EQ(Slurp(Path("out/RC-A-0.gpx")), without);
}

TEST_F(GpxFileTest, RouteWithPreStartPointsAndTheDerivedInstructions) {
    // A derived course file left from an earlier run; the build must not leave it standing.
    Spit(Path("DATA/RC-Ax0C.DAT"), "stale course\r\n");
    Build("RC-A-0`Z`R`10~2`0.25`90~000");
    ExpectNoMessages();
    const std::string gpx = Valid("RC-A-0");
    // The route's own name comes before the points in the template, so it is the first name found.
    // The pre-start points count down to the start, and the course's points then begin at 01.
    std::vector<std::string> expect = {"RC-A-0", "Z-2", "Z-1"};
    for (int i = 1; i <= 10; ++i) expect.push_back(std::string(i < 10 ? "Z0" : "Z") + std::to_string(i));
    EXPECT_EQ(Names(gpx), expect);
    // The points lie west of the start because the run-in heads 90. At this latitude 0.25 NM is
    // 0.25 / 0.8894 = 0.281 minutes of longitude, so from 8.950 the points fall at 8.669 and
    // 8.388, which is 153.13980000 for the farther one.
    EXPECT_NE(gpx.find(R"(<rtept lat="-27.20666667" lon="153.13980000"> <name>Z-2</name>)"), std::string::npos);
    EXPECT_NE(gpx.find(R"(<rtept lat="-27.20666667" lon="153.14448333"> <name>Z-1</name>)"), std::string::npos);

    const auto derived = Lines(Slurp(Path("DATA/RC-Ax0.DAT")));
    // Three header lines, then two pre-start rows and the ten course rows.
    ASSERT_EQ(derived.size(), 3u + 12u);
    const auto original = Lines(Slurp(Path("DATA/RC-A-0.DAT")));
    EXPECT_EQ(derived[1], original[1]);
    // The pre-start points are ordinary rows here, so the last header field no longer holds the
    // job's "2`0.25`90".
    EXPECT_EQ(derived[0].substr(derived[0].rfind(',') + 1, 5), " 0 0 ");
    // The event now starts at the farthest pre-start point, and the rows are renumbered from
    // there: the course's first point becomes row 3 and its tenth row 12.
    EXPECT_EQ(derived[3], "1,12.400- 8.388,,START OF EVENT,");
    EXPECT_EQ(derived[4], "2,12.400- 8.669,,,");
    EXPECT_EQ(derived[5], "3,12.400-08.950,,,");
    EXPECT_EQ(derived[14], "12,12.300-08.800,,,");
    EXPECT_FALSE(rt::Exist(Path("DATA/RC-Ax0C.DAT")));
    // The active event keeps the job's pre-start data in its header.
    EXPECT_EQ(original[0].substr(original[0].rfind(',') + 1), "2`0.25`90");
}

TEST_F(GpxFileTest, CompetitorsRunSheetIsRebuiltWithThePreStartPoints) {
    ROLEIDX = 2;
    SETROLEFLAGS();
    // No run sheet exists yet, so the one read below can only come from this build.
    ASSERT_FALSE(rt::Exist(FILENAMES(7)));
    Build("RC-A-0`Z`R`10~2`0.25`90~000");
    ExpectNoMessages();
    EXPECT_EQ(ROLECOMP, -1);
    EXPECT_EQ(PRSTPARM(-1), " 1 0");
    const auto sheet = Lines(Slurp(FILENAMES(7)));
    ASSERT_GE(sheet.size(), 7u);
    EXPECT_EQ(sheet[1].substr(sheet[1].rfind(',') + 1), "2`0.25`90");
    EXPECT_EQ(sheet[4], "-2,,0.250,*,78.7");
    EXPECT_EQ(sheet[5], "-1,,0.250,*,78.7");
}

TEST_F(GpxFileTest, SubstitutedTextsAreEscapedAndUtf8) {
    Build("RC\xE9`<&`R`10~~000");
    ExpectNoMessages();
    const std::string gpx = Valid("RC\xE9");
    // A file name that other programs can open: UTF-8, not the byte 0xE9.
    EXPECT_EQ(rt::ListFiles(Path("out/"), "RC*.gpx"), std::vector<std::string>{"RC\xE9.gpx"});
    // The listing above gives the name back in the program's own bytes; this looks for the UTF-8
    // name on the disk itself.
    EXPECT_TRUE(test::IsFile(Path("out/RC\xC3\xA9.gpx")));
    EXPECT_NE(gpx.find("<name>RC\xC3\xA9</name>"), std::string::npos);
    EXPECT_NE(gpx.find("<name>&lt;&amp;01</name>"), std::string::npos);
    // Byte 0x80 becomes the euro sign, as in Windows-1252, while 0x81 and the control characters,
    // tab included, are dropped. The expected literal is split because "b" is a hex digit and
    // would be read as part of the escape before it.
    EXPECT_EQ(FNXMLTEXT(std::string("a\"'>\x80\x81\x01\tb")), "a&quot;&apos;&gt;\xE2\x82\xAC" "b");
}

TEST_F(GpxFileTest, FailedBuildLeavesTheTargetAndTheRolesAsTheyWere) {
    Spit(Path("out/RC-A-0.gpx"), "old bytes");
    // With no speed the run sheet cannot be worked out, so the build fails after the job has asked
    // for pre-start points.
    VSPEED(ACTVES) = 0;
    Build("RC-A-0`Z`R`10~2`0.25`90~000");
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.substr(0, 17), "ERROR - Run Sheet");
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(Slurp(Path("out/RC-A-0.gpx")), "old bytes");
    // Nothing but the old file may remain, so no half-written output stays in the target folder.
    EXPECT_EQ(rt::ListFiles(Path("out/")), std::vector<std::string>{"RC-A-0.gpx"});
    EXPECT_FALSE(rt::Exist(Path("DATA/RC-Ax0.DAT")));
    EXPECT_EQ(ROLESTD, -1);
    EXPECT_EQ(ROLECOMP, 0);
    EXPECT_TRUE(ui.started.empty());
}

// The file name comes from the settings file as it stands: one that is no
// plain name writes nothing, inside the target folder or out of it.
TEST_F(GpxFileTest, NameThatIsNoPlainNameWritesNothing) {
    for (const std::string name : {"../../../ESCAPED", "../ESCAPED", "sub/x", "a\\b", "..", "x\ty"}) {
        // Each pass counts the messages from zero; without the reset the second name would find
        // two.
        ui.Reset();
        Build(name + "`Z`W`10~~000");
        EXPECT_EQ(ERRFLAG, -1) << name;
        ASSERT_EQ(ui.shown.size(), 1u) << name;
        EXPECT_EQ(test::Lines(ui.shown[0].text).front(), "ERROR - GPX File Name") << name;
        EXPECT_TRUE(rt::ListFiles(Path("out/")).empty()) << name;
        // Where "../ESCAPED" would land when taken from the target folder.
        EXPECT_FALSE(rt::Exist(Path("ESCAPED.gpx")));
        EXPECT_FALSE(rt::Exist(progdir + "../ESCAPED.gpx"));
        EXPECT_TRUE(ui.started.empty());
    }
}

TEST_F(GpxFileTest, TimesInThePointNamesFollowTheMaximumLength) {
    struct Case {
        std::string length;
        std::string first, second;
    };
    // From 10:31:05 at 10 knots: T/Pnt 2 is 0.768 NM on (276 s); the last
    // T/Pnt is 11.313 NM on, 1:07:53 later (whole seconds).
    const std::vector<Case> cases = {
        {"10", "Z01 31:05", "Z02 35:41"},
        {"16", "Z01 31:05 00:00", "Z02 35:41 04:36"},
        {"22", "Z01 31:05 00:00 07:53", "Z02 35:41 04:36 03:17"},
    };
    VESSELS(ACTVES, 1) = "10:31:05";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ui.Reset();
        Build("RC-A-0`Z`R`" + c.length + "~~111");
        ExpectNoMessages();
        const auto names = Names(Valid("RC-A-0"));
        ASSERT_EQ(names.size(), 11u);
        EXPECT_EQ(names[1], c.first);
        EXPECT_EQ(names[2], c.second);
        // 10:31:05 plus 1:07:53 is 11:38:58. Only the first nine characters are compared because
        // the rest depends on the maximum length.
        EXPECT_EQ(names[10].substr(0, 9), "Z10 38:58");
        EXPECT_EQ(ROLECOMP, 0);
        EXPECT_EQ(PRSTPARM(-1), " 1 2 0-1");
    }
}

TEST_F(GpxFileTest, PreStartPointsAreTimedBackFromTheStageStart) {
    Build("RC-A-0`Z`R`10~2`0.25`90~100");
    ExpectNoMessages();
    const auto names = Names(Valid("RC-A-0"));
    // 0.5 and 0.25 NM at 10 knots: 180 and 90 seconds before 10:30:00.
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[1], "Z-2 27:00");
    EXPECT_EQ(names[2], "Z-1 28:30");
    EXPECT_EQ(names[3], "Z01 30:00");
    EXPECT_EQ(names[4], "Z02 34:36");
    EXPECT_EQ(names[12], "Z10 37:53");
}

TEST_F(GpxFileTest, FailureWhileTheCompetitorRoleIsForcedRestoresTheRoles) {
    Spit(Path("out/RC-A-0.gpx"), "old bytes");
    // The scratch run sheet cannot be written.
    FILENAMES(32) = Path("missing/TEMP2$$$.$$$");
    Build("RC-A-0`Z`R`10~~100");
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(ROLESTD, -1);
    EXPECT_EQ(ROLECOMM, 0);
    EXPECT_EQ(ROLECOMP, 0);
    EXPECT_EQ(Slurp(Path("out/RC-A-0.gpx")), "old bytes");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(Lines(ui.shown[0].text).at(0), "ERROR - Building Competitor R/Sht from Course - Check Data");
    EXPECT_TRUE(ui.started.empty());
}

TEST_F(GpxFileTest, CourseThatCannotBeRebuiltWritesNoTimedRoute) {
    // The only row has the code #XX where the position belongs, so no course can be built from it.
    Spit(Path("DATA/RC-A-0.DAT"), CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,",
                                        "", "", "  1,#XX,,START OF EVENT,"}));
    Build("RC-A-0`Z`R`10~~100");
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_FALSE(rt::Exist(Path("out/RC-A-0.gpx")));
    EXPECT_EQ(ROLECOMP, 0);
    EXPECT_TRUE(ui.started.empty());
}

// The course rebuilt with the job's pre-start data fails: its message is the
// only one, and the competitor's run sheet is not rebuilt from nothing.
TEST_F(GpxFileTest, FailedCourseRebuildLeavesTheCompetitorsRunSheet) {
    ROLEIDX = 2;
    SETROLEFLAGS();
    Spit(FILENAMES(7), "crew's run sheet\r\n");
    // Swaps a code used by the course for an unknown one, which makes the rebuild stop with the
    // message about table codes.
    test::ReplaceInFile(Path("DATA/RC-A-0.DAT"), "#GS", "#ZZ9");
    Build("RC-A-0`Z`R`10~2`0.25`90~000");
    ASSERT_EQ(ui.Texts().size(), 1u) << ui.Texts().back();
    // rfind with position 0 matches only at the very start of the text.
    EXPECT_EQ(ui.Texts()[0].rfind("Table Code(s)", 0), 0u) << ui.Texts()[0];
    EXPECT_EQ(Slurp(FILENAMES(7)), "crew's run sheet\r\n");
    EXPECT_EQ(CRSPTS, 0);
}

TEST_F(GpxFileTest, WaypointFilesNeverCarryTimes) {
    // The length and the flags would give a route all three times, so only the file type can keep
    // them out.
    Build("RC-A-0`RC`W`22~~111");
    ExpectNoMessages();
    EXPECT_FALSE(rt::Exist(FILENAMES(32)));
    // A waypoint file has no route name, so the first name is already a point.
    EXPECT_EQ(Names(Valid("RC-A-0")).at(0), "RC01");
}

// The season event 15/09/24: two stages, positions with four decimals.
class GpxTwoStageTest : public GpxFileTest {
protected:
    std::string Designation() const override { return "15/09/24"; }
    void SetUp() override {
        // Goes past GpxFileTest::SetUp on purpose, since that one asserts the event code RC-A-0.
        test::OptionsEventTest::SetUp();
        ASSERT_EQ(EVCODE, "240915");
    }
};

TEST_F(GpxTwoStageTest, EachStageGetsItsPreStartPoints) {
    // Counts and bearings hold one value for each stage, parted by a space; both stages use the
    // interval 0.25.
    Build("Spring`P`R`10~3 2`0.25`90 210~000");
    ExpectNoMessages();
    const auto names = Names(Valid("Spring"));
    // Numbers are not reused between stages: stage 1 takes -3 to -1 and stage 2 goes on with -5
    // and -4, each group standing just before its stage's start.
    EXPECT_EQ(names, (std::vector<std::string>{"Spring", "P01", "P02", "P-3", "P-2", "P-1", "P03", "P04", "P05", "P-5",
                                               "P-4", "P06", "P07", "P08", "P09", "P10"}));
    const auto derived = Lines(Slurp(Path("DATA/2409x5.DAT")));
    ASSERT_EQ(derived.size(), 3u + 15u);
    EXPECT_EQ(derived[3], "1,11.6000-08.3000,,START OF EVENT,");
    // Stage 1 three legs back along 270, stage 2 two legs back along 030; the
    // stage's first point written is its start.
    EXPECT_EQ(derived[5], "3,12.4000- 8.1067,,,");
    EXPECT_EQ(derived[8], "6,12.4000-08.9500,,,");
    // Two legs are 0.5 NM. Along 030 that is 0.433 minutes north, 13.2500 to 12.8170, and 0.25 /
    // 0.889 = 0.2811 minutes east, 10.2000 to 10.4811.
    EXPECT_EQ(derived[11], "9,12.8170-10.4811,,START OF STAGE,");
    EXPECT_EQ(derived[13], "11,13.2500-10.2000,,,");
}

}  // namespace
}  // namespace velnor
