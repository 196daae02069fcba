/*
 * Checks how the three header lines of an event's instructions file become the program's global
 * settings. GETCPRSDAT parses one line from INLINE: type -1 for the parameter line, 0 for the
 * check-point codes and 1 for their stations. GETINSTRPAR reads the file, keeps the lines in
 * INSHDR and, in mode -1, parses them too. The order matters, since the role and the parameter
 * line set CPFLAG, which decides whether the two later lines are stored. Results stay in globals
 * between calls, so the tests preset, erase or reset what they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Tests either feed single lines through Parse or place a whole file and call GETINSTRPAR. Those
// that depend on the role call SetRole before the first parse.
class Instructions : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        test::ProgramFolderTest::SetUp();
        DATADIR = PROGDIR + "DATA/";
        SETFNAMES();
        // This is the fallback ratio; a header whose own ratio is out of range ends up with 0.88.
        LLRATDEF = 0.88f;
    }
    void SetRole(int role) {
        // The index alone isn't enough: SETROLEFLAGS has to run after it to bring the role flags
        // into line.
        ROLEIDX = role;
        SETROLEFLAGS();
    }
    // Makes `code` the active event with the fixture instructions file in place.
    void UseEvent(const std::string& code) {
        // EVCODE must be set before SETEVFN, which builds the event's file names from it.
        EVCODE = code;
        SETEVFN();
        CopyFixture("events/" + code + ".DAT", "DATA/" + code + ".DAT");
    }
    void Parse(int type, const std::string& line) {
        // The line travels in the global INLINE; the arguments carry only the line type and a
        // caller's label.
        INLINE = line;
        GETCPRSDAT(type, "TEST");
    }
    // Values that show whether a parse kept or changed them.
    void PresetFormat() {
        ORIGLAT = -26;
        ORIGLON = 152;
        TRANGLE = 30;
        TRRANGE = 1.5f;
        for (int r : {0, 2}) {
            // Column 0 holds the method, 1 the position decimals and 2 the distance decimals. The
            // preset 1, 5, 5 differs from both default sets, 0, 3, 3 and 2, 4, 4, so a kept row
            // can be told from a defaulted one.
            FMTSET(0, r) = 1;
            FMTSET(1, r) = 5;
            FMTSET(2, r) = 5;
        }
        PLOTOPTS(1, 0) = -1;
        PLOTOPTS(2, 0) = -1;
    }
};

// Flags are -1 for on and 0 for off, as in Basic. The expected values cover both what a line sets
// and what it must leave at the preset.
struct HeaderCase {
    const char* name;
    // The first five fields are options, chart selector, ratio, a blank-separated list of factors,
    // origin and transits, and last the format settings.
    const char* line;
    // A missing second option counts as on: "Y" and "N" both give hdr1 -1, and only a written N
    // turns it off. The chart selector gives 1 for the check-point chart, 4 for the crew chart and
    // 3 for both; 2 or an unreadable value gives neither.
    int hdr0, hdr1, cpchart, crewchart;
    // Factors of 0.5 and 1.5 are accepted. 1.7 and 0.4 are not, and become 1 rather than keeping
    // the old value.
    double latfact, longfact;
    // South and west are negative, so 30N-010W gives 30 and -10. An origin out of range or without
    // its dash, and transits without their slash, leave the preset in place.
    float origlat, origlon, trangle, trrange;
    // The number of items in field 4 decides whether field 5 is read. With two or none the format
    // is 0, 3, 3 and the plot options go off; with three it is 2, 4, 4 and the plot options are
    // kept; with four field 5 applies. If field 5 is then too short, like "2 4", the preset stays.
    int method, lldec, distdec, plot1, plot2;
    // The limits themselves are refused: 0.1 and 1.5 give the default 0.88, while 0.1001 and
    // 1.4999 are taken.
    float ratio;
};

// Preset before each case: origin -26/152, transits 30/1.5, format rows (1, 5, 5),
// plot options both on, the region's ratio 0.88.
const HeaderCase kHeaderCases[] = {
    {"all items", "Y N,3,0.8894,1.02 0.98 27S-153E 35/2,2 4 3 N Y", -1, 0, -1, -1, 1.02, 0.98, -27, 153, 35, 2, 2, 4,
     3, 0, -1, 0.8894f},
    {"three items ignore field 5", "Y,1,0.9,1 1 27S-153E,0 6 6 Y N", -1, -1, -1, 0, 1, 1, -27, 153, 30, 1.5f, 2, 4, 4,
     -1, -1, 0.9f},
    {"factors out of range", "N,2,1.5,1.7 0.4,2 4 4 Y Y", 0, -1, 0, 0, 1, 1, -26, 152, 30, 1.5f, 0, 3, 3, 0, 0, 0.88f},
    {"short field 5 keeps the format", "y y,4,0.1,0.5 1.5 30N-010W 12/0.5,2 4", -1, -1, 0, -1, 0.5, 1.5, 30, -10, 12,
     0.5f, 1, 5, 5, -1, -1, 0.88f},
    {"origin and transits out of range", "N,4,1.4999,1 1 95S-200E 85/10,1 Y N n y", 0, -1, 0, -1, 1, 1, -26, 152, 30,
     1.5f, 1, 4, 3, 0, -1, 1.4999f},
    {"no dash and no slash", "Y N,x,0.1001,1 1 27S153E 35,0 5 6 Y n", -1, 0, 0, 0, 1, 1, -26, 152, 30, 1.5f, 0, 5, 6,
     -1, 0, 0.1001f},
    {"empty fields", ",,,,", 0, -1, 0, 0, 1, 1, -26, 152, 30, 1.5f, 0, 3, 3, 0, 0, 0.88f},
};

TEST_F(Instructions, ParameterLineTable) {
    SetRole(-1);
    for (const auto& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case, because values kept from the previous line would otherwise pass
        // for the preset.
        PresetFormat();
        // No case expects 0.7, so finding 1 afterwards proves that the parse wrote it.
        LATFACT = LONGFACT = 0.7;
        Parse(-1, c.line);
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(HDRYN(0), c.hdr0);
        EXPECT_EQ(HDRYN(1), c.hdr1);
        // For role -1 the flag is simply the first option; the role test below covers the others.
        EXPECT_EQ(CPFLAG, c.hdr0);
        EXPECT_EQ(CPCHART, c.cpchart);
        EXPECT_EQ(CREWCHART, c.crewchart);
        EXPECT_DOUBLE_EQ(LATFACT, c.latfact);
        EXPECT_DOUBLE_EQ(LONGFACT, c.longfact);
        EXPECT_FLOAT_EQ(ORIGLAT, c.origlat);
        EXPECT_FLOAT_EQ(ORIGLON, c.origlon);
        EXPECT_FLOAT_EQ(TRANGLE, c.trangle);
        EXPECT_FLOAT_EQ(TRRANGE, c.trrange);
        for (int r : {0, 2}) {
            EXPECT_EQ(FMTSET(0, r), c.method) << "row " << r;
            EXPECT_EQ(FMTSET(1, r), c.lldec) << "row " << r;
            EXPECT_EQ(FMTSET(2, r), c.distdec) << "row " << r;
        }
        EXPECT_EQ(LLDEC, c.lldec);
        EXPECT_EQ(DISTDEC, c.distdec);
        // Widths follow from the decimals: 4 decimals make a width of 7.
        EXPECT_EQ(LLWIDTH, c.lldec + 3);
        EXPECT_EQ(DISTWIDTH, c.distdec + 3);
        EXPECT_EQ(PLOTOPTS(1, 0), c.plot1);
        EXPECT_EQ(PLOTOPTS(2, 0), c.plot2);
        EXPECT_FLOAT_EQ(LLRATIOS(0), c.ratio);
        // The working fields are emptied after a parse, so nothing of this line is left for the
        // next user of FIELDST.
        EXPECT_EQ(FIELDST(1), "");
    }
}

TEST_F(Instructions, ParameterLineStoresTheTextFields) {
    // Fields 6, 8, 9, 10 and 11 are stored as plain text, with their inner blanks, slashes and
    // backquotes unchanged. Field 7 has no check here.
    Parse(-1, "N,2,0.8894,1 1 27S-153E 40/1.5,2 4 3 N Y,0150 0161-0160/ 0130,seven,3~12.5,-1,/alt/LM.TBL,2 -3`0.25 0.2`90");
    EXPECT_EQ(PSABLIST, "0150 0161-0160/ 0130");
    EXPECT_EQ(EVSPECS(1, 0), "3~12.5");
    EXPECT_EQ(EVSPECS(2, 0), "-1");
    EXPECT_EQ(EVSPECS(3, 0), "/alt/LM.TBL");
    EXPECT_EQ(PSDATA, "2 -3`0.25 0.2`90");
}

TEST_F(Instructions, CheckPointFlagFollowsTheRole) {
    const struct {
        int role;
        const char* options;
        int cpflag;
    } cases[] = {{-1, "Y", -1}, {-1, "N", 0}, {0, "Y", 0}, {1, "N", -1}, {1, "Y", -1}};
    // Role -1 follows the option, role 0 stays off despite a Y, and role 1 is on despite an N.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + c.options);
        SetRole(c.role);
        Parse(-1, std::string(c.options) + ",1,0.9,1 1,0 3 3 N N");
        EXPECT_EQ(CPFLAG, c.cpflag);
    }
}

TEST_F(Instructions, CheckPointLines) {
    const struct {
        const char* name;
        int role;
        const char* line2;
        const char* line3;
        // Codes are packed into one string, each padded to 20 characters, so the n-th is found by
        // position.
        std::string codes;
        // Row 0 of CPTABLE holds the legs and row 1 the stations. In 0122/9~2 the leg is the
        // number after the slash, 9, and not the one after the tilde. A point without a number
        // gets 0.
        float leg1, leg2, station1, station2;
        int cpflag;
    } cases[] = {
        {"codes and a leg", -1, "1001~3,1002", "57.230,-25.245", FNLJUST("1001", 20) + FNLJUST("1002", 20), 3, 0, 57.23f,
         -25.245f, -1},
        {"slash before tilde", -1, "0122/9~2,0123~4", "-10.600", FNLJUST("0122", 20) + FNLJUST("0123", 20), 9, 4,
         -10.6f, 0, -1},
        {"no numbered code", -1, "A12~3,B7", "1,2", FNLJUST("A12", 20) + FNLJUST("B7", 20), 3, 0, 0, 0, 0},
        {"no numbered code, committee", 1, "A12~3,B7", "1,2", FNLJUST("A12", 20) + FNLJUST("B7", 20), 3, 0, 1, 2, -1},
        {"empty line 2", -1, "", "1,2", "", 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRole(c.role);
        Parse(-1, "Y,1,0.9,1 1,0 3 3 N N");
        ASSERT_EQ(CPFLAG, -1);
        Parse(0, c.line2);
        Parse(1, c.line3);
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(CPCODES, c.codes);
        EXPECT_FLOAT_EQ(CPTABLE(0, 1), c.leg1);
        EXPECT_FLOAT_EQ(CPTABLE(0, 2), c.leg2);
        EXPECT_FLOAT_EQ(CPTABLE(1, 1), c.station1);
        EXPECT_FLOAT_EQ(CPTABLE(1, 2), c.station2);
        EXPECT_EQ(CPFLAG, c.cpflag);
    }
}

// A check point names a table waypoint by its whole designation, or by the
// waypoint's code when it holds the code alone (as the plot sets it).
TEST_F(Instructions, CheckPointNamesAWaypointByDesignationOrCode) {
    SetRole(-1);
    Parse(-1, "Y,1,0.9,1 1,0 3 3 N N");
    // The empty fourth item still takes up a number, which makes 0190 Spit point 5.
    Parse(0, "0161 Channel Pile~1,0185~ 4,8011,,0190 Spit");
    // A bare code matches only up to a blank or the end, so 0185 names 0185 Outer Buoy but not
    // 01850 Buoy. An empty item names nothing, not even an empty designation, and numbers outside
    // the list, 0 and 6, give false.
    const struct {
        int n;
        const char* bare;
        bool named;
    } cases[] = {
        {1, "0161 Channel Pile", true}, {1, "0161", false},       {1, "0161 Channel", false},
        {2, "0185 Outer Buoy", true},   {2, "0185", true},        {2, "01850 Buoy", false},
        {3, "8011", true},              {3, "8011 Club Pile", true}, {3, "80112", false},
        {4, "", false},                 {4, "0190", false},       {5, "0190 Spit", true},
        {5, "0190", false},             {6, "0161 Channel Pile", false}, {0, "8011", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FNCPNAMES(c.n, c.bare), c.named) << c.n << " " << c.bare;
}

TEST_F(Instructions, CheckPointsOffStoreNoCodes) {
    SetRole(-1);
    Parse(-1, "N,1,0.9,1 1,0 3 3 N N");
    // With the option off, both lines are read without an error and leave the table empty.
    Parse(0, "1001~3,1002");
    Parse(1, "57.230,1.5");
    EXPECT_EQ(CPCODES, "");
    EXPECT_FLOAT_EQ(CPTABLE(0, 1), 0);
    EXPECT_FLOAT_EQ(CPTABLE(1, 1), 0);
    EXPECT_EQ(CPFLAG, 0);
}

TEST_F(Instructions, CompetitorIgnoresCheckPointsAndKeepsTheEventFields) {
    SetRole(-1);
    // The event's values are loaded under role -1 first, so that the second header, under role 2,
    // has something to overwrite.
    Parse(-1, "Y,3,0.9,1 1,0 3 3 N N,0150,,a,b,c,2`0.2`90");
    Parse(0, "1001~3,1002");
    Parse(1, "57.230,1.5");
    const std::string codes = CPCODES;
    SetRole(2);
    // Each field differs from the first header's, which shows which ones role 2 takes: the
    // options, charts and text fields stay, while the ratio, factors and format are replaced.
    Parse(-1, "N,2,0.8,1.02 0.98 27S-153E 35/2,2 4 3 Y N,other,,x,y,z,1`1`1");
    EXPECT_EQ(CPFLAG, 0);
    EXPECT_EQ(HDRYN(0), -1);
    EXPECT_EQ(CPCHART, -1);
    EXPECT_EQ(CREWCHART, -1);
    EXPECT_EQ(PSABLIST, "0150");
    EXPECT_EQ(EVSPECS(1, 0), "a");
    EXPECT_EQ(PSDATA, "2`0.2`90");
    // The ratio and the format settings are still the event's.
    EXPECT_FLOAT_EQ(LLRATIOS(0), 0.8f);
    EXPECT_DOUBLE_EQ(LATFACT, 1.02);
    EXPECT_EQ(FMTSET(0, 0), 2);
    EXPECT_EQ(LLDEC, 4);
    EXPECT_EQ(PLOTOPTS(1, 0), -1);

    // Three codes against the two already stored would show up in both the string and the legs if
    // role 2 wrote them.
    Parse(0, "2001~1,2002,2003");
    Parse(1, "9,9,9");
    EXPECT_EQ(CPCODES, codes);
    EXPECT_FLOAT_EQ(CPTABLE(0, 1), 3);
    EXPECT_FLOAT_EQ(CPTABLE(1, 1), 57.23f);
    EXPECT_EQ(CPFLAG, 0);
}

// A line of n check points "1001~1,1002~2,..." with an optional tail.
std::string ManyCheckPoints(int n, const std::string& tail = "") {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "," : "") + std::to_string(1000 + i) + "~" + std::to_string(i);
    return s + tail;
}

TEST_F(Instructions, ThirtyOneCheckPointsFit) {
    SetRole(-1);
    Parse(-1, "Y,1,0.9,1 1,0 3 3 N N");
    // The two extra commas add empty fields at the end, which must not count as points 32 and 33.
    Parse(0, ManyCheckPoints(CPMAX, ",,"));
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(rt::Len(CPCODES), CPMAX * DESIGW);
    EXPECT_FLOAT_EQ(CPTABLE(0, CPMAX), CPMAX);
    // The last slot begins after 30 full widths, so this also shows that no earlier code was
    // padded wrongly.
    EXPECT_EQ(rt::Mid(CPCODES, (CPMAX - 1) * DESIGW + 1), FNLJUST("1031", 20));
}

TEST_F(Instructions, ThirtySecondCheckPointIsRefusedWithTheOldTableKept) {
    SetRole(-1);
    Parse(-1, "Y,1,0.9,1 1,0 3 3 N N");
    // A small valid table comes first, so that a refused line can be seen to leave it whole.
    Parse(0, "1001~3,1002");
    Parse(1, "57.230,1.5");
    const std::string codes = CPCODES;
    const std::string expected = "ERROR - Getting parameters - Consult KTW\r\n\r\nSubscript out of range - ( 9)";
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        ui.Reset();
        Parse(type, type == 0 ? ManyCheckPoints(32) : "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"
                                                      "21,22,23,24,25,26,27,28,29,30,31,32");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.Last().text, expected);
        EXPECT_EQ(ui.Last().style, 16);
        EXPECT_EQ(ERRFLAG, -1);
        EXPECT_EQ(CPCODES, codes);
        EXPECT_FLOAT_EQ(CPTABLE(0, 1), 3);
        EXPECT_FLOAT_EQ(CPTABLE(1, 1), 57.23f);
        EXPECT_FLOAT_EQ(CPTABLE(1, 2), 1.5f);
        // The refused line has 3 as its third value, so a 0 here means that copying never began.
        EXPECT_FLOAT_EQ(CPTABLE(1, 3), 0);
        EXPECT_EQ(CPFLAG, -1);
        EXPECT_EQ(FIELDST(1), "");
    }
}

TEST_F(Instructions, ReadsTheFixtureHeaders) {
    SetRole(-1);
    UseEvent("RC-A-0");
    // The result is the number of lines read, and INSHDROK turns -1 once all three header lines
    // are in.
    EXPECT_EQ(GETINSTRPAR(-1, 0), 3);
    EXPECT_EQ(INSHDROK, -1);
    EXPECT_EQ(INSHDR(1), "Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,");
    EXPECT_EQ(INSHDR(2), "0122~3,0123,8101~9");
    EXPECT_EQ(INSHDR(3), "-10.600,14.020,0");
    EXPECT_EQ(HDRYN(0), -1);
    EXPECT_EQ(HDRYN(1), 0);
    EXPECT_EQ(CPFLAG, -1);
    EXPECT_EQ(CPCHART, -1);
    EXPECT_EQ(CREWCHART, -1);
    EXPECT_FLOAT_EQ(LLRATIOS(0), 0.8894f);
    // This header names method 0, for which the ratio in use is the event's own, in LLRATIOS(0).
    EXPECT_FLOAT_EQ(LLRATIO, 0.8894f);
    EXPECT_EQ(FMTSET(0, 0), 0);
    EXPECT_EQ(LLDEC, 3);

    UseEvent("240915");
    EXPECT_EQ(GETINSTRPAR(-1, 0), 3);
    EXPECT_EQ(INSHDROK, -1);
    EXPECT_EQ(INSHDR(2), "");
    EXPECT_EQ(HDRYN(0), 0);
    EXPECT_EQ(HDRYN(1), -1);
    EXPECT_EQ(CPFLAG, 0);
    EXPECT_DOUBLE_EQ(LATFACT, 1.002);
    EXPECT_DOUBLE_EQ(LONGFACT, 0.998);
    EXPECT_FLOAT_EQ(TRANGLE, 40);
    EXPECT_FLOAT_EQ(TRRANGE, 1.5f);
    EXPECT_EQ(FMTSET(0, 0), 2);
    // The ratio in use follows the method this header names.
    EXPECT_FLOAT_EQ(LLRATIO, LLRATIOS(2));
    EXPECT_EQ(LLDEC, 4);
    EXPECT_EQ(DISTDEC, 3);
    EXPECT_EQ(PLOTOPTS(2, 0), -1);
    EXPECT_EQ(PSABLIST, "0150 0161-0160 -0140.3/ 0130 0122");
    EXPECT_EQ(EVSPECS(2, 0), "0");
    EXPECT_EQ(PSDATA, "2 -3`0.25 0.2`90 210");
}

TEST_F(Instructions, ReadModesAndSources) {
    UseEvent("RC-A-0");
    // Mode 0 stores the lines without parsing them.
    EXPECT_EQ(GETINSTRPAR(0, 0), 3);
    EXPECT_EQ(INSHDR(2), "0122~3,0123,8101~9");
    // The file's ratio is 0.8894, so a 0 shows that the line was stored but not parsed.
    EXPECT_FLOAT_EQ(LLRATIOS(0), 0);
    EXPECT_EQ(HDRYN(0), 0);
    // A positive mode only counts.
    INSHDR(1) = "kept";
    // A count takes in the whole file, 16 lines, where the other modes stop after 3. The marker
    // put into INSHDR(1) shows that no line was stored.
    EXPECT_EQ(GETINSTRPAR(1, 0), 16);
    EXPECT_EQ(INSHDR(1), "kept");
    EXPECT_EQ(INSHDROK, -1);
    // Source -1 is the editor's scratch copy.
    test::Spit(FILENAMES(30), test::CrLf({"N,2,0.7,1 1,0 3 3 N N", "", ""}));
    EXPECT_EQ(GETINSTRPAR(-1, -1), 3);
    EXPECT_EQ(INSHDR(1), "N,2,0.7,1 1,0 3 3 N N");
    EXPECT_FLOAT_EQ(LLRATIOS(0), 0.7f);
    // The scratch slot must be closed again after the read.
    EXPECT_FALSE(rt::IsOpen(30));
}

TEST_F(Instructions, ShortOrMissingFilesLeaveTheHeaderNotRead) {
    EVCODE = "NONE00";
    SETEVFN();
    INSHDR(1) = "old";
    // Preset to -1 so that the failed read has to clear it. A missing file gives 0 lines and no
    // message, and leaves the old header text alone.
    INSHDROK = -1;
    EXPECT_EQ(GETINSTRPAR(-1, 0), 0);
    EXPECT_EQ(INSHDROK, 0);
    EXPECT_EQ(INSHDR(1), "old");
    EXPECT_TRUE(ui.shown.empty());

    test::Spit(FILENAMES(5), test::CrLf({"N,2,0.7,1 1,0 3 3 N N", "1001"}));
    // The lines that exist are stored, but two of three are not a usable header, so INSHDROK stays
    // 0.
    EXPECT_EQ(GETINSTRPAR(-1, 0), 2);
    EXPECT_EQ(INSHDROK, 0);
    EXPECT_EQ(INSHDR(2), "1001");
}

TEST_F(Instructions, ParameterLineErrorIsReportedByFileAndLineAndTheHeaderNotUsed) {
    EVCODE = "BAD000";
    SETEVFN();
    struct Case {
        std::string line1, error;
        // In the first case the Y is stored before field 2 overflows. In the second, 5 fields and
        // 300 more commas make 305, and the line is refused before any field is parsed.
        int hdryn;
    } cases[] = {
        {"Y,99999,0.9,1 1,0 3 3 N N", "Line 1: a number beyond any the program holds (Overflow).", -1},
        {"Y,1,0.9,1 1,0 3 3 N N" + std::string(300, ','), "Line 1: more than 256 fields.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ui.Reset();
        // Erased for each case, since the -1 left by the first would spoil the 0 expected in the
        // second.
        HDRYN.Erase();
        test::Spit(FILENAMES(5), test::CrLf({c.line1, "", "", "  1,10.000-05.000,,,"}));
        // Reading stops at the faulty line, so the count is 1 although the file has four lines.
        EXPECT_EQ(GETINSTRPAR(-1, 0), 1);
        EXPECT_EQ(INSHDROK, 0);
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.Last().text,
                  "ERROR - Getting parameters - Consult KTW\r\n" + FILENAMES(5) + "\r\n\r\n" + c.error);
        // What was parsed before the error keeps its new value.
        EXPECT_EQ(HDRYN(0), c.hdryn);
        // The file must be closed on the error path too.
        EXPECT_FALSE(rt::IsOpen(5));
    }
}

TEST_F(Instructions, FormatSettingsRows) {
    const struct {
        const char* f1;
        const char* f2;
        const char* f3;
        // For both decimals Y means 4, N or empty means 3, and a digit is taken as it stands; an
        // empty method is 0.
        int method, lldec, distdec;
    } cases[] = {{"1", "Y", "N", 1, 4, 3}, {"", "", "", 0, 3, 3}, {"2", "5", "6", 2, 5, 6}, {"0", "y", "n", 0, 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f1) + "/" + c.f2 + "/" + c.f3);
        FMTSET.Erase();
        FIELDS(1) = c.f1;
        FIELDS(2) = c.f2;
        FIELDS(3) = c.f3;
        SETFMTPAR(1, 0, 2, 0, "TEST");
        for (int r = 0; r <= 2; ++r) {
            EXPECT_EQ(FMTSET(0, r), c.method);
            EXPECT_EQ(FMTSET(1, r), c.lldec);
            EXPECT_EQ(FMTSET(2, r), c.distdec);
        }
        // Row 3 lies outside the rows 0 to 2 named in the call and stays erased.
        EXPECT_EQ(FMTSET(1, 3), 0);
    }
    // A first argument of -1 ignores the fields and sets 2, 4, 4; -2 sets 0, 3, 3. These are the
    // defaults the parameter line falls back on when field 4 is short.
    SETFMTPAR(-1, 3, 0, 0, "TEST");
    EXPECT_EQ(FMTSET(0, 0), 2);
    EXPECT_EQ(FMTSET(1, 3), 4);
    EXPECT_EQ(FMTSET(2, 0), 4);
    SETFMTPAR(-2, -1, 0, 0, "TEST");
    EXPECT_EQ(FMTSET(0, 0), 0);
    EXPECT_EQ(FMTSET(2, -1), 3);
    SETFMTPAR(2, 1, 3, 0, "TEST");
    EXPECT_EQ(FMTSET(0, 1), 2);
    EXPECT_EQ(FMTSET(1, 1), 4);
    // With 0 as the first argument row 1 keeps the method that the call before gave it.
    SETFMTPAR(0, 1, 0, 0, "TEST");
    EXPECT_EQ(FMTSET(0, 1), 2);
}

}  // namespace
}  // namespace velnor
