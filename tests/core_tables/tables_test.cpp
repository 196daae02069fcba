/*
 * Checks how the system and user tables are merged into two caches in VeTmp, one for waypoints and
 * one for landmass, and how the active event picks the user lines that go in. A test writes the
 * tables, sets EVCODE, calls MRGTBLS, MRGWPTBL or MRGLMTBL and reads the cache back. WPSTAMP and
 * LMSTAMP steer whether a merge runs, so tests blank them to force one. UTBLHIGH, LINETAGS and
 * ERRFLAG carry the other results. A merge that fails must show one box, set ERRFLAG to -1 and
 * leave no cache of an earlier event to be read.
 */
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/plots.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

using test::Lines;

// The designations (field 1, trimmed) of the records of a merged waypoint table.
std::vector<std::string> Designations(const std::string& text) {
    std::vector<std::string> out;
    // A line without a comma is taken whole, since substr accepts npos as its length, so an odd
    // line appears in the comparison instead of being lost.
    for (const auto& l : Lines(text)) out.push_back(rt::Trim(l.substr(0, l.find(','))));
    return out;
}

class Tables : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The merges are called here without a start, so the file name slots must be filled first,
        // once the base class has set up the program folder.
        SETFNAMES();
        EVCODE = "RC-A-0";
    }
    void CopyTables() {
        for (const char* t : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"})
            CopyFixture(std::string("tables/") + t, t);
    }
    // A system table of two records and the given user table.
    void SmallTables(const std::string& user) {
        // These two records head the merged table, so the user's records begin at index 2 of its
        // lines.
        Spit(Path("VELNOS.TBL"), CrLf({"0101 Sys One, first", "0102 Sys Two, second"}));
        Spit(Path("VELNOU.TBL"), user);
    }
    std::string WpCache() { return Slurp(Path("VeTmp/VELTMP.TMP")); }
    std::string LmCache() { return Slurp(Path("VeTmp/VELTML.TMP")); }
};

// The designations of the fixture's system table in file order. The active event does not filter
// them, so the same list is expected for each event.
const std::vector<std::string> kSystemRecords = {
    "0101 Fairway", "0105 Nth Pile", "0106 Sth Pile", "0110 Wst Bn",  "0111 Est Bn",    "0120",
    "0121",         "0122",          "0123",          "0130/A0.2-2",  "0131 Kestrel/A", "0140^0.1-0.5+",
    "0145$",        "0150@",         "0160\\B",       "0161/B0.3-3",  "0165 Bcn/ D",    "0170 Mud Bank",
    "0175 Old Pile", "0180 Yellow Pile", "0190 Outer Bn",
};

// ---------------------------------------------------------------- waypoint merge

TEST_F(Tables, MergedWaypointTableFollowsTheActiveEvent) {
    CopyTables();
    struct Case {
        std::string event;
        std::vector<std::string> user;
    };
    // 8101^ and 8201 belong to RC-A-0 and 8111 to 240915; the other user records pass for both.
    const std::vector<Case> cases = {
        {"RC-A-0", {"8001 Club Mark", "8002 Fuel Jetty", "8101^", "8201 Cttee Boat", "8301 Temp Buoy", "9500 Home Berth"}},
        {"240915", {"8001 Club Mark", "8002 Fuel Jetty", "8111 Start Boat", "8301 Temp Buoy", "9500 Home Berth"}},
        // Letter case of the event code does not matter.
        {"rc-a-0", {"8001 Club Mark", "8002 Fuel Jetty", "8101^", "8201 Cttee Boat", "8301 Temp Buoy", "9500 Home Berth"}},
    };
    for (const auto& c : cases) {
        EVCODE = c.event;
        // No stamp is cleared between the events: the change of EVCODE must be enough to give the
        // new list.
        MRGTBLS();
        std::vector<std::string> expected = kSystemRecords;
        // User records follow the system records, each part in its own file order.
        expected.insert(expected.end(), c.user.begin(), c.user.end());
        EXPECT_EQ(Designations(WpCache()), expected) << c.event;
        // The highest entry is the same for both events, since it is taken from the user table and
        // not from the lines that passed the filter.
        EXPECT_EQ(UTBLHIGH, 9500) << c.event;
        EXPECT_EQ(ERRFLAG, 0);
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Tables, BlankingWordsClearTheirTextAfterTheFirstComma) {
    CopyTables();
    MRGTBLS();
    const auto lines = Lines(WpCache());
    const std::string sys = Slurp(Path("VELNOS.TBL"));
    for (const auto& l : lines) {
        // A cleared word leaves as many blanks as it had characters, so the fields after it keep
        // their columns.
        if (rt::Left(l, 4) == "0175") {
            EXPECT_EQ(l, "0175 Old Pile       , Old pile remains                  , 11.702,  9.148, 11.700,  9.150,  ,"
                         "   4  -4   5");
        }
        if (rt::Left(l, 4) == "8301") {
            EXPECT_EQ(l, "8301 Temp Buoy      , Temporary racing buoy      #TB    , 13.902, 12.798, 13.900, 12.800,  ,"
                         "   4  -4   5");
        }
        // Records are passed on with their own blanks.
        if (rt::Left(l, 4) == "0101") {
            EXPECT_NE(sys.find(l + "\r\n"), std::string::npos);
        }
    }
}

TEST_F(Tables, BlankingWordRules) {
    SmallTables(CrLf({
        "-OLD",
        "8001 OLD, OLD and -OLD and -OLD",  // only after the first comma, once, dash and case kept
        "-old",
        "8002 -OLD-old, -old",
        "-ABCDEFGHIJKLMN",  // used with its first 10 characters
        "8003 x, -ABCDEFGHIJKLMN end",
        "8004 -OLD",  // no comma: searched from the first character
    }));
    MRGWPTBL();
    const auto lines = Lines(WpCache());
    // Two system records and four user records. The lines that define the blanking words are not
    // passed on themselves.
    ASSERT_EQ(lines.size(), 6u);
    // -OLD has four characters, so with the blanks around it six blanks stand between the two
    // words "and". The second -OLD stays, because a word is cleared once in a line.
    EXPECT_EQ(lines[2], "8001 OLD, OLD and      and -OLD");
    EXPECT_EQ(lines[3], "8002 -OLD-old,     ");
    // The first ten characters are -ABCDEFGHI, dash included, so JKLMN is left standing.
    EXPECT_EQ(lines[4], "8003 x,           JKLMN end");
    EXPECT_EQ(lines[5], "8004     ");
}

TEST_F(Tables, EventFilterRules) {
    struct Case {
        const char* what;
        std::string event;
        std::vector<std::string> user;
        std::vector<std::string> merged;  // designations after the two system records
    };
    const std::vector<Case> cases = {
        {"switch on: only lines naming the event", "RC-A-0",
         {"<MATCH EVENT ON>", "8001 a, for rc-a-0", "8002 b, for RC-B-0", "<MATCH EVENT OFF>", "8003 c, all"},
         {"8001 a", "8003 c"}},
        {"a list naming the event lets every line pass; OFF does not end it; <> does", "RC-A-0",
         {"<RC-?-?>", "8001 a, any", "<MATCH EVENT OFF>", "8002 b, any", "<>", "8003 c, any"},
         {"8001 a", "8002 b", "8003 c"}},
        {"a list not naming the event: only lines naming it", "RC-A-0",
         {"<MATCH EVENT ON>", "<SM-A-?>", "8001 a, any", "8002 b, RC-A-0 only", "<>", "8003 c, still on"},
         {"8002 b"}},
        {"the list ends the list before it", "240915",
         {"<2409?" "?>", "8001 a, x", "<RC-A-0>", "8002 b, x"},
         {"8001 a"}},
        {"list with a comment and blanks", "RC-A-0",
         {"<RC-A-0> < RC-B-0 >  ' a comment", "8001 a, x"},
         {"8001 a"}},
        {"a list whose length is no multiple of 8 is no list", "RC-A-0",
         {"<RC-A-0>x", "8001 a, x"},
         {"8001 a"}},
        {"switch with a comment", "RC-A-0",
         {"<MATCH EVENT ON>  ' only ours", "8001 a, x", "8002 b, RC-A-0"},
         {"8002 b"}},
        {"entries of 100 or less never pass", "RC-A-0",
         {"0100 a, x", "0050 b, x", "0101 c, x"},
         {"0101 c"}},
        {"lines after the end line are not read", "RC-A-0",
         {"8001 a, x", "  *  ", "8002 b, x"},
         {"8001 a"}},
    };
    for (const auto& c : cases) {
        EVCODE = c.event;
        std::string user;
        for (const auto& l : c.user) user += l + "\r\n";
        // Writes both tables afresh, so lines of the case before cannot pass into this one.
        SmallTables(user);
        MRGTBLS();
        std::vector<std::string> expected = {"0101 Sys One", "0102 Sys Two"};
        expected.insert(expected.end(), c.merged.begin(), c.merged.end());
        EXPECT_EQ(Designations(WpCache()), expected) << c.what;
    }
}

TEST_F(Tables, EventFilterOnOneLine) {
    std::string raw = "  <RC-A-?>  ' comment", line = "<RC-A-?>  ' comment", list = "old";
    int on = 0;
    // The raw line goes in with the cleaned line; the switch and the list are changed in place and
    // carry over to the next call.
    EVFILTER(raw, line, on, list);
    // Emptying the raw line keeps a control line out of the merged table.
    EXPECT_EQ(raw, "");
    EXPECT_EQ(line, "<RC-A-?>");
    // The pattern's ? has been replaced by the active event's own character, and a blank follows
    // the code.
    EXPECT_EQ(list, "RC-A-0 ");
    EXPECT_EQ(on, -1);

    raw = line = "8001 x";
    EVFILTER(raw, line, on, list);
    EXPECT_EQ(raw, "8001 x");  // a data line is left alone
    EXPECT_EQ(on, -1);

    raw = line = "<>";
    EVFILTER(raw, line, on, list);
    // The empty brackets clear the list and turn the switch off in one step.
    EXPECT_EQ(list, "");
    EXPECT_EQ(on, 0);
}

TEST_F(Tables, HighestUserEntry) {
    struct Case {
        std::vector<std::string> user;
        int high;
    };
    // 8000 is the lowest result, so 0120 and 7999 do not count. A line after the end mark is not
    // read, so 9900 leaves the result at 8001.
    const std::vector<Case> cases = {
        {{"8001 a, x", "9500 b, x"}, 9500},
        {{"9500 b, x", "8001 a, x"}, 9500},
        {{"0120 a, x", "7999 b, x"}, 8000},
        {{"10000 a, x", "12000 b, x"}, 8000},  // first 4 characters: 1000 and 1200
        {{"<MATCH EVENT ON>", "8500 a, not our event", "<MATCH EVENT OFF>"}, 8500},  // every line read counts
        {{"8001 a, x", "*", "9900 b, x"}, 8001},
        {{}, 8000},
    };
    for (const auto& c : cases) {
        std::string user;
        for (const auto& l : c.user) user += l + "\r\n";
        SmallTables(user);
        MRGTBLS();
        EXPECT_EQ(UTBLHIGH, c.high) << (c.user.empty() ? "" : c.user.front());
    }
}

TEST_F(Tables, MissingUserTableGivesTheSystemPartAlone) {
    CopyFixture("tables/VELNOS.TBL", "VELNOS.TBL");
    // A value from an earlier table, set so that the test can see it go back to 8000.
    UTBLHIGH = 9000;
    MRGTBLS();
    EXPECT_EQ(Designations(WpCache()), kSystemRecords);
    EXPECT_EQ(UTBLHIGH, 8000);
}

TEST_F(Tables, StampSparesAndForcesRebuilds) {
    CopyTables();
    MRGWPTBL();
    EXPECT_FALSE(rt::Trim(WPSTAMP).empty());
    // Text that no merge would produce: if it is still there afterwards, the cache was not
    // written.
    Spit(Path("VeTmp/VELTMP.TMP"), "marker\r\n");
    MRGWPTBL();  // nothing changed: the cache stays
    EXPECT_EQ(WpCache(), "marker\r\n");
    // A blank stamp makes the next call merge again although the tables have not changed.
    WPSTAMP.clear();
    MRGWPTBL();
    EXPECT_NE(WpCache(), "marker\r\n");

    // Without a system table nothing is merged and the stamp goes blank.
    std::filesystem::remove(Path("VELNOS.TBL"));
    Spit(Path("VeTmp/VELTMP.TMP"), "marker\r\n");
    // Even the call that merges both tables leaves the old cache in place when there is no system
    // waypoint table.
    MRGTBLS();
    EXPECT_EQ(WPSTAMP, "");
    EXPECT_EQ(WpCache(), "marker\r\n");
}

// A merge whose cache holds its bytes already leaves the cache alone; a cache
// that differs in any byte, or is missing, is written again.
TEST_F(Tables, MergeRewritesOnlyACacheThatDiffers) {
    CopyTables();
    MRGTBLS();
    const std::string wp = WpCache(), lm = LmCache();
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"unchanged", [] {}},
        {"a byte changed", [&] {
             std::string w = wp, l = lm;
             // Flipping the lowest bit of the middle byte keeps the length the same, so comparing
             // sizes would not find the change.
             w[w.size() / 2] ^= 1;
             l[l.size() / 2] ^= 1;
             Spit(Path("VeTmp/VELTMP.TMP"), w);
             Spit(Path("VeTmp/VELTML.TMP"), l);
         }},
        {"cut short", [&] {
             // One byte less at the end: the bytes that are there agree, and the length alone
             // tells the two apart.
             Spit(Path("VeTmp/VELTMP.TMP"), wp.substr(0, wp.size() - 1));
             Spit(Path("VeTmp/VELTML.TMP"), lm.substr(0, lm.size() - 1));
         }},
        {"missing", [&] {
             std::filesystem::remove(Path("VeTmp/VELTMP.TMP"));
             std::filesystem::remove(Path("VeTmp/VELTML.TMP"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        MRGTBLS();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(WpCache(), wp);
        EXPECT_EQ(LmCache(), lm);
        // The work file beside the cache must be gone whether or not the cache was written.
        EXPECT_FALSE(test::IsFile(Path("VeTmp/VELTMP.TMP.$$$")));
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Tables, FailedCopyOverTheWaypointCacheIsReportedAndStops) {
    CopyTables();
    // A folder under the cache's name cannot be written over by a file.
    std::filesystem::create_directories(Path("VeTmp/VELTMP.TMP"));  // the cache cannot be written
    // A value no fixture table gives, so any change to it during the failed merge would show.
    UTBLHIGH = 8123;
    MRGWPTBL();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(rt::Left(ui.shown[0].text, 35), "ERROR - Merging the Waypoint Tables");
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(WPSTAMP, "");  // the next reader tries again
    EXPECT_EQ(UTBLHIGH, 8123);
}

// A merge that cannot finish leaves no cache at all: neither a half one nor
// the previous event's, from which codes would resolve to wrong positions.
TEST_F(Tables, MergeCutShortLeavesNoCache) {
    struct Case {
        const char* name;
        std::string named;  // the file the report names
    } cases[] = {
        {"cache made read-only", "VELTMP.TMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopyTables();
        Spit(Path("VeTmp/VELTMP.TMP"), "previous event's cache\r\n");
        // Write permission is taken away after the text is in place, since the file could not be
        // filled afterwards.
        std::filesystem::permissions(Path("VeTmp/VELTMP.TMP"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        // Blanked so that the merge is tried again and does not stop at a stamp from an earlier
        // one.
        WPSTAMP.clear();
        ui.Reset();
        EXPECT_FALSE(MRGWPTBL());
        EXPECT_EQ(ERRFLAG, -1);
        // Deleting a file needs write permission on its folder and not on the file, so the
        // read-only cache can still be removed.
        EXPECT_FALSE(test::IsFile(Path("VeTmp/VELTMP.TMP")));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(rt::Left(ui.shown[0].text, 35), "ERROR - Merging the Waypoint Tables");
        EXPECT_NE(ui.shown[0].text.find(c.named), std::string::npos);
        EXPECT_EQ(WPSTAMP, "");
    }
}

TEST_F(Tables, LandmassMergeCutShortLeavesNoCache) {
    CopyTables();
    Spit(Path("VeTmp/VELTML.TMP"), "previous event's cache\r\n");
    std::filesystem::permissions(Path("VeTmp/VELTML.TMP"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // The landmass merge runs with a blank stamp, so it is cleared here to make sure the merge
    // reaches the read-only file.
    LMSTAMP.clear();
    MRGLMTBL();
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_FALSE(test::IsFile(Path("VeTmp/VELTML.TMP")));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(rt::Left(ui.shown[0].text, 35), "ERROR - Merging the Landmass Tables");
}

// A record the course readers cannot hold is named and left out; the rest merge.
TEST_F(Tables, RecordsTheReadersCannotHoldAreNamedAndLeftOut) {
    SmallTables(CrLf({"8001 User Far, far out, 12.000, 30000, 12.000, 9.000", "8002 User Ok, fine, 1, 2, 3, 4"}));
    // 300 commas give more than the 256 fields allowed, and 1e400 is too large for a double. In
    // the user table, 30000 is out of range for a position.
    Spit(Path("VELNOS.TBL"),
         CrLf({"0101 Sys One, first", "0102 Wide, " + std::string(300, ','), "0103 Nan, x, 1e400, 1, 1, 1"}));
    // Leaving records out is no failure: the merge still reports success.
    EXPECT_TRUE(MRGWPTBL());
    EXPECT_EQ(Designations(WpCache()), (std::vector<std::string>{"0101 Sys One", "8002 User Ok"}));
    // The three records are named in one box. System records are given with their line number, the
    // user record with its file and designation.
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string& t = ui.shown[0].text;
    EXPECT_EQ(rt::Left(t, 39), "ERROR - Waypoint Table Records Left Out");
    EXPECT_NE(t.find("VELNOS.TBL line 2: 0102 Wide - more than 256 fields"), std::string::npos) << t;
    EXPECT_NE(t.find("VELNOS.TBL line 3: 0103 Nan - position field 3"), std::string::npos) << t;
    EXPECT_NE(t.find("VELNOU.TBL: 8001 User Far - position field 4 (30000)"), std::string::npos) << t;
}

// ---------------------------------------------------------------- landmass merge

TEST_F(Tables, MergedLandmassTableFollowsTheActiveEvent) {
    CopyTables();
    const std::string sys = Slurp(Path("VELNOL.TBL"));
    // User landmass lines that stand outside any event filter and so appear for both events.
    const std::vector<std::string> common = {
        "12.200,07.450", "12.230,07.600", "12.280,07.620", "/LINE2/1/1/2",
        "12.250,07.640/NAME/1/AR/.7/bi Club Marina",
    };
    // These lines name the event in the comment at their end. That is where the filter finds it,
    // and the comment stays in the merged line.
    const std::string rcA0 =
        " 12.9750, 10.4500/SHAPE/5/5/1/2 204.700T.25                           'RC-A-0\r\n"
        " 12.9750, 10.4500/NAME/5/AR/.8/i #1 (0) ~ 204.700T.27                 'RC-A-0\r\n";
    std::string commonText;
    for (const auto& l : common) commonText += l + "\r\n";
    struct Case {
        std::string event;
        std::string eventLines;
    };
    const std::vector<Case> cases = {
        {"RC-A-0", rcA0},
        {"240915", "13.250,10.200/XHAIR/12/1/1/.1;45;.1  '240915 stage 2 start boat\r\n"},
    };
    for (const auto& c : cases) {
        EVCODE = c.event;
        // Blanked for each event, because MRGLMTBL merges with a blank stamp and does nothing
        // otherwise.
        LMSTAMP.clear();
        MRGLMTBL();
        // One empty line for the switch-off line, one to end the merge.
        EXPECT_EQ(LmCache(), sys + commonText + c.eventLines + "\r\n\r\n") << c.event;
        // A tag of -1 means that line style is used in the merged table, as /LINE2/ in the user
        // lines sets tag 2.
        EXPECT_EQ(LINETAGS(1), -1);
        EXPECT_EQ(LINETAGS(2), -1);
        EXPECT_EQ(LINETAGS(3), 0);  // only in a comment
        // Unlike WPSTAMP, which a merge fills, the landmass stamp is still blank after this merge.
        EXPECT_EQ(LMSTAMP, "");
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Tables, LandmassMergeOnlyWithABlankStamp) {
    CopyTables();
    // Any text that is not blank stops MRGLMTBL. MRGTBLS, called next, builds the landmass cache
    // all the same.
    LMSTAMP = "x";
    MRGLMTBL();
    EXPECT_EQ(LmCache(), "");
    MRGTBLS();
    EXPECT_NE(LmCache(), "");
}

TEST_F(Tables, LandmassWithoutSystemTableLeavesTagsAlone) {
    CopyFixture("tables/VELNOM.TBL", "VELNOM.TBL");
    // Set beforehand, so a merge that cleared the tags before finding no system table would be
    // seen.
    LINETAGS(3) = -1;
    MRGLMTBL();
    EXPECT_EQ(LINETAGS(3), -1);
    EXPECT_EQ(LmCache(), "");
}

TEST_F(Tables, FailedCopyOverTheLandmassCacheIsReportedAndStops) {
    CopyTables();
    std::filesystem::create_directories(Path("VeTmp/VELTML.TMP"));
    // Tag 3 is not used by the fixture tables, so it would go to 0 if the failed merge still
    // updated the tags.
    LINETAGS(3) = -1;
    MRGLMTBL();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(rt::Left(ui.shown[0].text, 35), "ERROR - Merging the Landmass Tables");
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(LINETAGS(3), -1);
}

// The event's alternate user landmass table is taken only as a ".TBL" file
// inside the program folder; otherwise the user table stays, with one warning.
TEST_F(Tables, AlternateUserLandmassTable) {
    CopyTables();
    Spit(Path("ALTM.TBL"), CrLf({"11.000,11.000/NAME/1/AR/1/ALT ROOT"}));
    Spit(Path("VeTbl/ALTS.tbl"), CrLf({"11.000,11.000/NAME/1/AR/1/ALT SUB"}));
    // The program folder ends in a slash, so the first parent_path takes off the slash and the
    // second goes up one folder.
    const std::string outside = std::filesystem::path(progdir).parent_path().parent_path().string() + "/";
    struct Case {
        std::string text;
        std::string slot24;  // relative to the program folder
        std::string marker;  // text found in the merged table
        bool warned;
    };
    // Letter case, outer blanks and backslashes are put right, and a .TBL file that does not exist
    // yet is accepted. Refused are paths that lead out of the folder, other endings, a drive path,
    // the system table itself and a folder.
    const std::vector<Case> cases = {
        {"ALTM.TBL", "ALTM.TBL", "ALT ROOT", false},
        {"  altm.tbl ", "ALTM.TBL", "ALT ROOT", false},
        {"VeTbl/ALTS.tbl", "VeTbl/ALTS.tbl", "ALT SUB", false},
        {"VeTbl\\ALTS.TBL", "VeTbl/ALTS.tbl", "ALT SUB", false},
        {progdir + "ALTM.TBL", "ALTM.TBL", "ALT ROOT", false},
        {"NEWALT.TBL", "NEWALT.TBL", "", false},  // not there yet: no user lines
        {"../ALTM.TBL", "VELNOM.TBL", "Club Marina", true},
        {outside + "ALTM.TBL", "VELNOM.TBL", "Club Marina", true},
        {"ALTM.TXT", "VELNOM.TBL", "Club Marina", true},
        {"C:\\VELNOR\\ALTM.TBL", "VELNOM.TBL", "Club Marina", true},
        {"VELNOS.TBL", "VELNOM.TBL", "Club Marina", true},
        {"VeTbl", "VELNOM.TBL", "Club Marina", true},
    };
    for (const auto& c : cases) {
        ui.Reset();
        // Remembers that the warning was given. It is cleared for each case so that the case can
        // warn afresh, while the two rounds below must still give one box.
        ALTLMWARNED.clear();
        EVSPECS(3, 0) = c.text;
        for (int round = 0; round < 2; ++round) {
            LMSTAMP.clear();
            MRGLMTBL();
        }
        // A refused name leaves the slot on the user's own table, so that table's lines are merged
        // instead.
        EXPECT_EQ(FILENAMES(24), Path(c.slot24)) << c.text;
        for (const char* m : {"ALT ROOT", "ALT SUB", "Club Marina"})
            EXPECT_EQ(LmCache().find(m) != std::string::npos, c.marker == m) << c.text << " " << m;
        ASSERT_EQ(ui.shown.size(), c.warned ? 1u : 0u) << c.text;  // once, not at every merge
        if (c.warned) {
            EXPECT_NE(ui.shown[0].text.find(rt::Trim(c.text)), std::string::npos);
            EXPECT_EQ(rt::Left(ui.shown[0].text, 15), "*** WARNING ***");
            EXPECT_EQ(ui.shown[0].style, 48);
        }
    }
    // Back to no alternate: the user table again.
    EVSPECS(3, 0) = "";
    // The slot is worked out during a merge, so one must run before it can show the user table
    // again.
    LMSTAMP.clear();
    MRGLMTBL();
    EXPECT_EQ(FILENAMES(24), Path("VELNOM.TBL"));
}

TEST_F(Tables, RelativeAlternateTableCountsFromTheProgramFolderNotTheCurrentOne) {
    CopyTables();
    const std::string elsewhere = Path("elsewhere/");
    Spit(elsewhere + "CWD.TBL", CrLf({"11.000,11.000/NAME/1/AR/1/FROM CWD"}));
    // The working folder belongs to the whole test process, so it is kept here and put back before
    // the checks, for the sake of the tests that follow.
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(elsewhere.c_str()), 0);
    EVSPECS(3, 0) = "CWD.TBL";
    MRGLMTBL();
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_EQ(FILENAMES(24), Path("CWD.TBL"));
    // The slot points to a file in the program folder that does not exist, so nothing of the table
    // in the working folder may appear.
    EXPECT_EQ(LmCache().find("FROM CWD"), std::string::npos);
}

}  // namespace
}  // namespace velnor
