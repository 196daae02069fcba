// Clock labels from the fixture run sheet and from rows written for the
// numbering, kind and bearing rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/masterdata.h"
#include "printfixture.h"
#include "printouts/clocklabels.h"

namespace velnor {
namespace {

using namespace printtest;

class ClockLabels : public PrintRunSheet {
protected:
    std::vector<std::string> Labels() {
        PRINTRCLB();
        NoMessages();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(Out(11), Out(10));
        return Lines(Out(10));
    }
    // The run sheet's header and the rows given.
    void Rows(const std::vector<Row>& rows, const std::string& field5 = "1 N N N N N N") {
        Spit(FILENAMES(7), Sheet(rows, field5));
    }
    // Line k (1..5) of the labels' first row.
    std::string Line(const std::vector<std::string>& out, int k) { return out[static_cast<size_t>(5 + k)]; }
};

TEST_F(ClockLabels, FixtureRowsFourAcross) {
    Lay();
    std::vector<std::string> expected(6, "");
    const std::vector<std::string> rest = {"#1.0    #1.1    #2.1    #2.2    ",
                                           "START   T/Pnt   Abeam   T/Pnt   ",
                                           "         Turn   Spoil    Turn   ",
                                           "          To    ground    To    ",
                                           "        34 M    0.25 P  154 M   ",
                                           "",
                                           "#3.1    ",
                                           "FINISH  ",
                                           " Turn   ",
                                           "  To    ",
                                           " M      ",
                                           ""};
    expected.insert(expected.end(), rest.begin(), rest.end());
    expected.insert(expected.end(), 6, "");
    EXPECT_EQ(Labels(), expected);
    EXPECT_EQ(RSLINES(2), "34");
    EXPECT_EQ(RSLINES(3), "154");
}

TEST_F(ClockLabels, NumbersKindsAndBearings) {
    MAGDEV = 10;
    CRSHDG(2) = 80;  // the in-memory course's heading of leg 2
    // The sighting's bracket alone, and with a note after it.
    for (const std::string abeam : {"*Abeam Green Beacon (150 S)", "*Abeam Green Beacon (150 S) <lit>"}) {
        SCOPED_TRACE(abeam);
        Rows({{"", "", "*START OF EVENT", ""},
              {"5", "1.0", "*T/Pnt", "90.0"},
              {"6", "1.0", "*Tran Red Pole + Blue Shed /123.6", "123.4"},
              {"2", "1.0", ".Tran North Post+South Post (0.5 S0.5)", ""},
              {"", "1.0", "*START OF SPEED @12", ""},
              {"7", "1.0", abeam, ""},
              {"-1", "0.5", "START OF PRE-START", ""},
              {"-1", "0.5", "*START OF STAGE (100)", ""}});
        const std::vector<std::string> out = Labels();
        ASSERT_EQ(out.size(), 6u + 6 + 6 + 6u);
        EXPECT_EQ(Line(out, 1), "#1.0    #5.1    #6.1    #2.1    ");
        EXPECT_EQ(Line(out, 2), "START   T/Pnt   Tran    Tran    ");
        EXPECT_EQ(Line(out, 3), "         Turn   RedPole NorthPo ");
        EXPECT_EQ(Line(out, 4), "          To    +BlueSh +SouthP ");
        // Leg 6's heading 123.4 for the turn of leg 5; the number after the last
        // "/"; the line 45 degrees aft of the starboard beam of leg 2's
        // heading (the variation taken into the plane angle and out again).
        EXPECT_EQ(Line(out, 5), "        123 M   124M    215M    ");
        // The speed change has no kind: blank lines keep the columns; the stage
        // start after leg 7 and a pre-start line is #9.0.
        EXPECT_EQ(out[12], "#2.2    #7.1    #9.0    ");
        EXPECT_EQ(out[13], "        Abeam   START   ");
        EXPECT_EQ(out[14], "        Green           ");
        EXPECT_EQ(out[16], "        150 S           ");
    }
}

// The rows of a pre-start leg are numbered with its sign: none shares its
// number with a row of the event's own leg of that number.
TEST_F(ClockLabels, PreStartRowsKeepTheirSign) {
    Rows({{"-2", "", "START OF PRE-START", ""},
          {"-2", "0.5", "*T/Pnt", "45"},
          {"-1", "0.5", "*T/Pnt", "90"},
          {"", "0.4", "*Abeam Red Buoy (100 P)", ""},
          {"", "", "*START OF EVENT", ""},
          {"1", "1.0", "*T/Pnt", "135"},
          {"", "1.0", "*Abeam Red Buoy (200 S)", ""}});
    const std::vector<std::string> out = Labels();
    ASSERT_EQ(out.size(), 6u + 6 + 6 + 6u);
    EXPECT_EQ(Line(out, 1), "#-2.1   #-1.1   #-1.2   #2.0    ");
    EXPECT_EQ(Line(out, 2), "T/Pnt   T/Pnt   Abeam   START   ");
    EXPECT_EQ(out[12], "#1.1    #1.2    ");
    EXPECT_EQ(out[13], "T/Pnt   Abeam   ");
}

TEST_F(ClockLabels, RunningNumbersAndAimRows) {
    const std::vector<Row> rows = {{"", "", "*START OF EVENT", ""},
                                   {"1", "1.0", ".Aim: Tower", ""},
                                   {"", "1.0", "*T/Pnt", "45"},
                                   {"2", "1.0", "*FINISH", ""}};
    // The fixture vessel has "^": the standard role drops the aim row but
    // counts it; the committee role keeps it.
    ASSERT_NE(VESSELS(ACTVES, 4).find('^'), std::string::npos);
    Rows(rows, "1 N N N N N Y");
    std::vector<std::string> out = Labels();
    EXPECT_EQ(Line(out, 1), "#1      #3      #4      ");
    Rows(rows);
    out = Labels();
    EXPECT_EQ(Line(out, 1), "#1.0    #1.2    #2.1    ");
    ROLEIDX = 1;
    SETROLEFLAGS();
    Rows(rows, "1 N N N N N Y");
    out = Labels();
    EXPECT_EQ(Line(out, 1), "#1      #2      #3      #4      ");
    EXPECT_EQ(Line(out, 2), "START           T/Pnt   FINISH  ");
}

TEST_F(ClockLabels, FailuresLeaveTheCodedFileAlone) {
    PRINTRCLB();
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(rt::Left(ui.Texts()[0], 43), "Run Sheet File not yet created OR is bad ??");
    EXPECT_EQ(ERRFLAG, -1);

    Spit(FILENAMES(11), "before");
    Rows({{"", "", "*START OF EVENT", ""}, {"1", "1.0", "*Tran A+B (0 S5)", ""}});
    PRINTRCLB();
    ASSERT_EQ(ui.Texts().size(), 2u);
    EXPECT_EQ(ui.Texts()[1], "ERROR - PRINTRCLB (Printing Clock Labels)" + CRLF + "Division by zero");
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(Out(11), "before");
}

}  // namespace
}  // namespace velnor
