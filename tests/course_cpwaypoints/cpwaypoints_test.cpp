// Check-point waypoints from pasted distances, on the fixture events: the
// distances placed on the course, the records and drawing lines that replace
// the event's earlier ones in the user tables, and header line 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/tables.h"
#include "course/cpwaypoints.h"
#include "fixtureevent.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Slurp;
using test::Spit;

// The fixture pairs each run of the job with a before picture of the files it may rewrite. Event
// has to be called before Run, because it activates the event and takes the copies that Unchanged
// compares with.
class CheckPointWaypointsTest : public test::FixtureEventFolder {
protected:
    // The fixture program folder with `designation` active and its course built.
    void Event(const std::string& designation, const std::string& course) {
        // The two-argument Event hides the base class's one, hence the qualified call. It goes
        // first so that slot 5 of FILENAMES names this event's instructions file by the time the
        // copies are taken.
        FixtureEventFolder::Event(designation);
        CopyFixture("expected/" + course, "DATA/" + course);
        tables = Slurp(Path("VELNOU.TBL")) + Slurp(Path("VELNOM.TBL"));
        instructions = Slurp(FILENAMES(5));
    }
    // Runs the job with the answer typed and the answer to the question.
    void Run(const std::string& typed, std::initializer_list<int> answers = {}) {
        // Typed text and answers are queued before the call because BLDCPWPTS asks for them while
        // it runs. Answers are used in the order the boxes appear, so an out-of-bounds message
        // needs its OK ahead of the Yes/No reply.
        ui.inputs.push_back(typed);
        for (int a : answers) ui.answers.push_back(a);
        BLDCPWPTS();
    }
    std::string Question() const {
        // Style 36 is vbYesNo (4) plus vbQuestion (32), which separates the question from the
        // prompt and the error boxes. The first match wins, so a test that runs the job several
        // times resets the ui in between; with no question shown the result is empty.
        for (const auto& s : ui.shown)
            if (s.style == 36) return s.text;
        return {};
    }
    // The comparison is byte for byte against the copies from Event. A test that edits a user
    // table itself must refresh `tables`, or this reports the test's own edit as a change.
    bool Unchanged() { return Slurp(Path("VELNOU.TBL")) + Slurp(Path("VELNOM.TBL")) == tables &&
                              Slurp(FILENAMES(5)) == instructions; }

    std::string tables, instructions;
};

TEST_F(CheckPointWaypointsTest, DistancesPlacedOnTheCourse) {
    Event("-0/-A/RC", "RC-A-0C.DAT");
    // T/Pnts of RC-A-0 lie at 0, 0.768, 2.018, 3.601, 4.400, 5.000, 5.965,
    // 6.765, 8.082 and 11.313 NM.
    const struct {
        // A slash sets an offset that is subtracted from its own distance and from those after it,
        // until the next slash. So 5.000/1.000 places 4.000, the following 8.000 places 7.000, and
        // 12.000/2.500 places 9.500 and turns 15.000 into 12.500, past the end at 11.313.
        const char* typed;
        // The paste file keeps the distances as typed, offsets and forced legs included. Only the
        // separators are turned to blanks and an open score list gets its closing mark.
        const char* paste;
        // The last number is the distance less that of the T/Pnt starting the leg: 5.500 on leg 6
        // is 0.500 past 5.000. With 3.0~2 the leg is forced, so the point lies 2.232 from the
        // start of leg 2 although that leg ends at 2.018.
        std::vector<std::string> listed;  // entry, leg, distance and distance into the leg
        // Ten T/Pnts make nine legs, so 3.0~10 is listed here although 3.000 itself is within the
        // course. An empty string means that no out-of-bounds box is expected.
        const char* outside;
    } cases[] = {
        {"2.0, 5.5 7.25",
         "2.0  5.5 7.25",
         {"9501^ RC-A-0 CP 1 Leg  2\t  2.000  1.232", "9502^ RC-A-0 CP 2 Leg  6\t  5.500  0.500",
          "9503^ RC-A-0 CP 3 Leg  8\t  7.250  0.485"},
         ""},
        {"5.000/1.000 8.000 12.000/2.500 15.000",
         "5.000/1.000 8.000 12.000/2.500 15.000",
         {"9501^ RC-A-0 CP 1 Leg  4\t  4.000  0.399", "9502^ RC-A-0 CP 2 Leg  8\t  7.000  0.235",
          "9503^ RC-A-0 CP 3 Leg  9\t  9.500  1.418"},
         " 12.500 "},
        // Within 0.003 of a T/Pnt snaps to it; the end of the course likewise.
        {"2.020 2.022 11.316 11.317",
         "2.020 2.022 11.316 11.317",
         {"9501^ RC-A-0 CP 1 Leg  2\t  2.018  1.250", "9502^ RC-A-0 CP 2 Leg  3\t  2.022  0.004",
          "9503^ RC-A-0 CP 3 Leg  9\t 11.313  3.231"},
         " 11.317 "},
        // A forced leg; a forced leg beyond the course is out of bounds.
        {"3.0~2 3.0~10 <12 13", "3.0~2 3.0~10 <12 13>", {"9501^ RC-A-0 CP 1 Leg  2\t  3.000  2.232"}, "  3.000 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.Reset();
        if (*c.outside) {
            // The out-of-bounds box comes before the question, so its OK is queued first and the
            // No then reaches the question.
            Run(c.typed, {rt::vbOK, rt::vbNo});
        } else {
            Run(c.typed, {rt::vbNo});
        }
        // The paste file is written even though the question is answered No.
        EXPECT_EQ(Slurp(FILENAMES(49)), std::string(c.paste) + "\r\n");
        std::string listed;
        for (const auto& l : c.listed) listed += l + "\r\n";
        EXPECT_EQ(Question(), "Add Waypoints to the User Table and the Instructions\r\n\r\n" + listed);
        const std::string outside =
            "ERROR ****\r\n\r\nThe following distances are out of bounds and ignored.\r\n\r\n" + std::string(c.outside);
        // The prompt is the first text and the question the last; the out-of-bounds box, when
        // there is one, sits between them at index 1.
        EXPECT_EQ(ui.Texts().size(), *c.outside ? 3u : 2u);
        if (*c.outside) {
            EXPECT_EQ(ui.Texts()[1], outside);
        }
        EXPECT_TRUE(Unchanged());
    }
    // The paste file's list is offered next time, scores marked.
    ui.Reset();
    // Empty input ends the job at the prompt, which is why a single box is shown. Its default is
    // the list of the last case above.
    Run("");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Build CP W/Pnts from Pasted OR Manual Inserted Distances");
    EXPECT_EQ(ui.shown[0].deflt, "3.0~2 3.0~10 <12 13>");
    // The 55 characters end with the line break, just before the file's path, which depends on the
    // test folder.
    EXPECT_EQ(rt::Left(ui.shown[0].text, 55), "The last saved Active Event distances, stored in file\r\n");
}

TEST_F(CheckPointWaypointsTest, RecordsDrawingAndHeaderReplaceTheEventsOwn) {
    Event("-0/-A/RC", "RC-A-0C.DAT");
    // No answer is queued here, and the job goes on to write the files. The 7 after the mark is a
    // score for the first point, not a third distance.
    Run("5.5 10.0<7");
    EXPECT_EQ(ERRFLAG, 0);
    const auto user = test::Lines(Slurp(Path("VELNOU.TBL")));
    // Numbering follows the last entry ahead of the "*" line, 9500, and so gives 9501 and 9502.
    // Entry 9900 stands after the end line and doesn't count, and the new block is inserted above
    // that line.
    const std::vector<std::string> tail = {
        "9500 Home Berth     , Club marina home berth #HB        , 12.241,  7.521, 12.240,  7.520,  ,   2   2   3",
        "",
        "<MATCH EVENT ON>",
        "9501^               , RC-A-0 CP 1 Leg  6                ,14.5997,10.3125,14.5997,10.3125,x ,   0   0   0",
        "9502^               , RC-A-0 CP 2 Leg  9                ,12.8486,10.1410,12.8486,10.1410,x ,   0   0   0",
        "",
        "*",
        "9900 After End      , Not read - after the end line     , 11.000, 11.000, 11.000, 11.000,  ,   0   0   0"};
    // Without this check a file shorter than the tail would make the iterator subtraction below
    // step before the beginning of the vector.
    ASSERT_GE(user.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(user.end() - tail.size(), user.end()), tail);
    const std::string u = Slurp(Path("VELNOU.TBL"));
    EXPECT_EQ(u.find("8101^"), std::string::npos);
    // Entry 8111 is a user line without the "^" after its number, and it stays while 8101^ goes.
    EXPECT_NE(u.find("8111 Start Boat"), std::string::npos);

    const auto lm = test::Lines(Slurp(Path("VELNOM.TBL")));
    // Both drawing lines of a point repeat the position of its user table record. The number in
    // brackets is the score: 7 for the first point, and 0 for the second, which was given none.
    const std::vector<std::string> lmTail = {
        "13.250,10.200/XHAIR/12/1/1/.1;45;.1  '240915 stage 2 start boat",
        "<MATCH EVENT OFF>",
        "",
        "<MATCH EVENT ON>",
        // Leg 6 true 310.151, leg 9 true 294.701: both turned back by 90.
        " 14.5997, 10.3125/SHAPE/5/5/1/2 220.151T.25                           'RC-A-0",
        " 14.5997, 10.3125/NAME/5/AR/.8/i #1 (7) ~ 220.151T.27                 'RC-A-0",
        " 12.8486, 10.1410/SHAPE/5/5/1/2 204.701T.25                           'RC-A-0",
        " 12.8486, 10.1410/NAME/5/AR/.8/i #2 (0) ~ 204.701T.27                 'RC-A-0",
        "",
        "*",
        "10.000,10.000/NAME/4/AR/1/B NOT READ - AFTER THE END LINE"};
    ASSERT_GE(lm.size(), lmTail.size());
    EXPECT_EQ(std::vector<std::string>(lm.end() - lmTail.size(), lm.end()), lmTail);
    EXPECT_EQ(Slurp(Path("VELNOM.TBL")).find("204.700T"), std::string::npos);
    EXPECT_EQ(test::Lines(Slurp(FILENAMES(5)))[1], "9501~ 6,9502~ 9,");
    EXPECT_EQ(test::Lines(Slurp(FILENAMES(5)))[0], test::Lines(instructions)[0]);
    EXPECT_EQ(Slurp(FILENAMES(49)), "5.5 10.0 <7>\r\n");
}

TEST_F(CheckPointWaypointsTest, MissingLandmassTableIsStarted) {
    Event("-0/-A/RC", "RC-A-0C.DAT");
    rt::KillFile(Path("VELNOM.TBL"));
    Run("10.0");
    // The whole file is compared, since the job has to supply the heading and the [LL FACTORS ON]
    // line as well as the drawing lines. A table started this way has no "*" end line.
    const std::vector<std::string> expected = {
        "USERS W'Pnt Table VelnoU.TBL (sister to the VELNOR W'Pnt Table VelnoS.TBL)",
        "",
        "<MATCH EVENT ON>",
        "",
        "[LL FACTORS ON]",
        " 12.8486, 10.1410/SHAPE/5/5/1/2 204.701T.25                           'RC-A-0",
        " 12.8486, 10.1410/NAME/5/AR/.8/i #1 (0) ~ 204.701T.27                 'RC-A-0",
        ""};
    EXPECT_EQ(test::Lines(Slurp(Path("VELNOM.TBL"))), expected);
}

// The user's own lines for another event's code survive a run for that event.
TEST_F(CheckPointWaypointsTest, UsersOwnLinesForTheEventStay) {
    Event("15/09/24", "240915C.DAT");
    Run("1.0");
    EXPECT_EQ(ERRFLAG, 0);
    const std::string u = Slurp(Path("VELNOU.TBL"));
    // This line contains the event's code, so a clean-up that looked for the code alone would
    // delete it.
    EXPECT_NE(u.find("8111 Start Boat     , 240915 Stage 2 start boat #SB"), std::string::npos);
    EXPECT_NE(u.find(", 240915 CP 1 Leg "), std::string::npos);
    EXPECT_NE(Slurp(Path("VELNOM.TBL")).find("/XHAIR/12/1/1/.1;45;.1  '240915 stage 2 start boat"), std::string::npos);
    // A second run replaces the first run's lines only.
    Run("2.0");
    const std::string again = Slurp(Path("VELNOU.TBL"));
    EXPECT_NE(again.find(", 240915 CP 1 Leg "), std::string::npos);
    // Equal first and last positions mean a single occurrence. The check for npos just above is
    // needed as well, because two failed searches would also be equal.
    EXPECT_EQ(again.find(", 240915 CP 1 Leg "), again.rfind(", 240915 CP 1 Leg "));
    EXPECT_NE(again.find("8111 Start Boat"), std::string::npos);
}

TEST_F(CheckPointWaypointsTest, RefusalsChangeNothingButThePasteFile) {
    Event("-0/-A/RC", "RC-A-0C.DAT");
    std::string many, more, most;
    // The 32 distances run from 0.10 to 0.9 and stay below the limit of 64, so the check on placed
    // points is the one that refuses them. Equal values such as 0.1 and 0.10 count separately.
    for (int i = 1; i <= 32; ++i) many += "0." + std::to_string(i) + " ";
    // These 65 distances would break the limit of 31 points too; the message shows that the number
    // given is checked first.
    for (int i = 1; i <= 65; ++i) more += "0.5 ";
    for (int i = 1; i <= 300; ++i) most += "0.5,";
    const struct {
        std::string typed;
        const char* says;
    } cases[] = {{many, "32 check points were placed.\r\nAn event holds at most 31 check points."},
                 {more, "More than 64 distances were given (65)."},
                 {most, "More than 64 distances were given (300)."}};
    for (const auto& c : cases) {
        ui.Reset();
        Run(c.typed);
        // Two texts are the prompt and the error: the job stops before it asks the question.
        ASSERT_EQ(ui.Texts().size(), 2u);
        EXPECT_EQ(ui.Texts()[1], "ERROR ****\r\n\r\n" + std::string(c.says));
        EXPECT_TRUE(Unchanged());
        // The list is saved before the limits are checked, with commas turned to blanks and the
        // trailing blanks cut.
        EXPECT_EQ(Slurp(FILENAMES(49)), rt::RTrim(rt::Replace(c.typed, ",", " ")) + "\r\n");
    }

    // Entry numbers past 9999.
    ui.Reset();
    std::string user = Slurp(Path("VELNOU.TBL"));
    // The record must go above the "*" line, as entries below it are not read. The search includes
    // the 9900 of the next line to hit the end line and not some other asterisk.
    user.insert(user.find("*\r\n9900"),
                "9995 Far Mark      , Far mark                          , 12.241,  7.521, 12.240,  7.520,  ,   2   2   3\r\n");
    Spit(Path("VELNOU.TBL"), user);
    // The copy is taken again because the test has just changed the table itself.
    tables = Slurp(Path("VELNOU.TBL")) + Slurp(Path("VELNOM.TBL"));
    WPSTAMP.clear();
    // The job numbers from the merged table, so entry 9995 counts only after this merge. The next
    // number is then 10001, not 9996, and even a single point is refused.
    MRGTBLS();
    Run("1.0");
    EXPECT_EQ(ui.Texts().back(), "ERROR ****\r\n\r\nThe entry numbers from 10001 would pass 9999.");
    EXPECT_TRUE(Unchanged());

    // No course.
    ui.Reset();
    // Earlier runs in this test had the course available, so the failure shows that a run depends
    // on the course file and not on what was loaded before.
    rt::KillFile(FILENAMES(6));
    Run("1.0");
    ASSERT_FALSE(ui.Texts().empty());
    EXPECT_EQ(ui.Texts().back(), "ERROR ****\r\n\r\nThe course of the Active Event could not be loaded.");
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_TRUE(Unchanged());
}

// A small course of its own: T/Pnts at 0, 1, 1 and 2 NM (leg 2 has no
// length), no merged waypoint table.
TEST_F(CheckPointWaypointsTest, ZeroLengthLegAndDistancesBeforeTheStart) {
    // The event is set up by hand instead of through Event, so no merged table exists and the
    // entry numbers start at 1. SETEVFN follows the assignment of EVCODE because it derives the
    // event's file names from it.
    SETFNAMES();
    EVCODE = "GC-C-0";
    SETEVFN();
    Spit(FILENAMES(5), test::CrLf({"Y N,3,1.0,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "", "",
                                   "  1,12.000-09.000,,START OF EVENT,", "  2,13.000-09.000,,,",
                                   "  3,13.000-09.000,,,", "  4,14.000-09.000,,,"}));
    // The distance column holds the length of the leg that ends at the point, not a running total:
    // blank, 1.000, 0.000 and 1.000 add up to 0, 1, 1 and 2.
    auto line = [](const char* n, const char* pos, const char* dist) {
        return std::string(n) + "," + pos + "," + dist + ",*T/Pnt" + std::string(40, ' ') + ",";
    };
    Spit(FILENAMES(6), test::CrLf({"GC-C-0", "1.000000, 1.000000 1.000000 27S~153E 35/2.0, 11.30, 0 3 3  N N",
                                   "10.00,10:30:00.000", line("  1", "12.000-09.000", "       "),
                                   line("  2", "13.000-09.000", "  1.000"), line("  3", "13.000-09.000", "  0.000"),
                                   line("  4", "14.000-09.000", "  1.000")}));
    // The first 1.0 falls at the end of leg 1, and the repeated 1.0 at the start of leg 3, passing
    // over leg 2. 0.5/1.0 gives -0.500, which is accepted and stays on leg 1.
    Run("1.0 1.0 0.5/1.0", {rt::vbNo});
    EXPECT_EQ(Question(), "Add Waypoints to the User Table and the Instructions\r\n\r\n"
                          "   1^ GC-C-0 CP 1 Leg  1\t  1.000  1.000\r\n"
                          "   2^ GC-C-0 CP 2 Leg  3\t  1.000  0.000\r\n"
                          "   3^ GC-C-0 CP 3 Leg  1\t -0.500 -0.500\r\n");
    // The record is already in LINES although the answer was No. Leg 1 runs from 12 to 13 in 1 NM,
    // so -0.5 NM extends it backwards to 11.5.
    EXPECT_EQ(LINES(3), "   3^               , GC-C-0 CP 3 Leg  1                ,11.5000, 9.0000,11.5000, 9.0000,x ,"
                        "   0   0   0");
}

TEST(CheckPointHelpers, MarkedScoresAndDrawingAngles) {
    // A leading blank and both marks are supplied, a closing mark already there is not doubled,
    // and letters become capitals.
    EXPECT_EQ(FNMARKTXT("12 13"), " <12 13>");
    EXPECT_EQ(FNMARKTXT("12 13>"), " <12 13>");
    EXPECT_EQ(FNMARKTXT("a1"), " <A1>");
    // With no deviation the expected angles depend on the heading alone.
    MAGDEV = 0;
    // The heading is turned by 90 one way or the other: 30 and 180 go up, 90 and 270 go down. The
    // sum isn't reduced to a full circle, so 350 gives 440, while 359.9995 counts as 0 and gives
    // 90.
    const struct {
        float heading;
        float angle;
    } cases[] = {{30, 120}, {90, 0}, {180, 270}, {270, 180}, {350, 440}, {359.9995f, 90}};
    for (const auto& c : cases) {
        // The heading of leg n is stored at n + 1, so index 4 serves leg 3.
        CRSHDG(4) = c.heading;
        EXPECT_FLOAT_EQ(cpDrawingAngle(3), c.angle) << c.heading;
    }
}

}  // namespace
}  // namespace velnor
