// The text window's timer utilities without a window: the late/early plot
// file from the timer log, the timer options and the line properties.
#include <gtest/gtest.h>

#include <string>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/text.h"
#include "mainwindow/timerutils.h"
#include "rt/files.h"
#include "rt/ui.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

// Feeds small timer logs to BUILDVELTEL through slot 18 and reads the plot file back from slot 28,
// then answers the prompts of TIMEROPTS and LINEPROP through the scripted ui. Settings are checked
// by running INITSETTINGS and READPTH after the command, so that the values compared come from the
// settings file and not from memory. SetUp relies on the fixture's active event RC-A-0 with the
// run sheet suffix RA, since the section headers in the logs are written to match them.
class TimerUtils : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ReadFixtureFolder();
        ASSERT_EQ(EVCODE, "RC-A-0");
        ASSERT_EQ(FNRSSFX(0), "RA");
        DISTDEC = 3;
        FreshSettings();
    }
    // The start values of a program without a settings file.
    void FreshSettings() {
        // Must go before READPTH, or the values saved by an earlier case would be read back in.
        rt::KillFile(Path("VELNO.PTH"));
        INITSETTINGS();
        READPTH();
    }
    // Takes the expected items in order, the first one belonging to column 1 of row 0.
    static void ExpectLine(std::initializer_list<int32_t> items) {
        int k = 1;
        for (int32_t v : items) EXPECT_EQ(LINEPROPS(0, k++), v) << k;
    }
    std::string Veltel() const { return Slurp(FILENAMES(28)); }
};

// The arrow picks the end of the line that is plotted. Here > takes the second time and the last
// four fields: +1:20 becomes 60 + 20 = 80, drawn at 12.9030, 9.603 with 90.0T1.25, in colour 0 for
// late.
const std::string kRun1 = "  1,02:10,T/Pnt 1,-0:15,>,+1:20,T/Pnt 2,12.400,8.950,45.0,0.5,12.9030,9.603,90.0,1.25";
// With < the first time and the first four position fields count: -3:05 becomes 3 * 60 + 5 = 185,
// drawn at 12.903, 9.603, in colour 12 for early.
const std::string kRun2 = "  2,05:40,T/Pnt 2,-3:05,<,-2:05,T/Pnt 3,12.903,9.603,90.0,1.25,12.019,10.597,165.3,2.1";
const std::string kOther = "  1,01:00,X,-0:05,>,+0:10,Y,11.000,8.000,10.0,3,11.5,8.5,20.0,4";

TEST_F(TimerUtils, PlotFileTakesTheActiveSectionsOnly) {
    Spit(FILENAMES(18), CrLf({"", "  0,<rc-a-0R?> Timer Run", kRun1, kRun2, "  0,<RC-A-0AA> Timer Run", kOther}));
    EXPECT_TRUE(BUILDVELTEL());
    EXPECT_EQ(Veltel(), CrLf({"12.9030,  9.603/NAME/12//.7// \\ Red Early",
                              "12.9030,  9.603/NAME/00//.7// \\\\ Black Late ",
                              "12.9030,  9.603/NAME/0//.5/i/ 80 ~ 90.0T1.25",
                              " 12.903,  9.603/NAME/12//.5/i/ 185 ~ 90.0T1.25"}));
}

TEST_F(TimerUtils, SectionHeadersMatchTheSuffixByTheirRules) {
    struct Case {
        const char* header;
        bool taken;
    };
    // The suffix in force is RA. Letter case and blanks inside the brackets do not matter, ?
    // stands for one character and * for the rest, so ?A matches while ?S fails on its second
    // letter. One literal is split in two because ?, ? and > in a row form a trigraph.
    const Case cases[] = {{"<RC-A-0RA>", true},  {"<rc-a-0ra>", true},  {"<RC-A-0*>", true},
                          {"<RC-A-0?" "?>", true},  {"<RC-A-0?A>", true},  {"<RC-A-0?S>", false},
                          {"<RC-A-0AA>", false}, {"<RC-B-1RA>", false}, {"< RC-A-0R? >", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        Spit(FILENAMES(18), CrLf({std::string("  0,") + c.header + " Timer Run", kRun1}));
        // True means only that the log was there; whether the section was taken shows in the plot
        // file being empty or not.
        EXPECT_TRUE(BUILDVELTEL());
        EXPECT_EQ(Veltel().empty(), !c.taken);
    }
}

// In the auxiliary mode the timer stamps its sections with the auxiliary
// suffix, and those are the ones the plot takes.
TEST_F(TimerUtils, AuxiliaryRunSheetTakesItsOwnSections) {
    RSKIND = 1;
    SETEVFN();
    // The reverse of the first test: the RA section is now the foreign one, and kRun1 under the AA
    // header has to be plotted.
    Spit(FILENAMES(18), CrLf({"  0,<RC-A-0RA> Timer Run", kOther, "  0,<RC-A-0AA> Timer Run", kRun1}));
    EXPECT_TRUE(BUILDVELTEL());
    EXPECT_NE(Veltel().find("12.9030,  9.603/NAME/0//.5/i/ 80 ~ 90.0T1.25"), std::string::npos) << Veltel();
    EXPECT_EQ(Veltel().find(" 8.500"), std::string::npos) << Veltel();
}

TEST_F(TimerUtils, PlotFileEdgeCases) {
    // Data before any header, short lines and a zero sequence are skipped.
    Spit(FILENAMES(18), CrLf({kRun1, "  0,<RC-A-0RA>", "  0,00:00,A,-0:01,>,+0:01,B,1,2,3,4,5,6,7,8", "  3,1,2"}));
    EXPECT_TRUE(BUILDVELTEL());
    EXPECT_EQ(Veltel(), "");
    // A missing log is told, and nothing is written.
    rt::KillFile(FILENAMES(18));
    // The call above left an empty plot file, which would make the last check of this test fail.
    rt::KillFile(FILENAMES(28));
    EXPECT_FALSE(BUILDVELTEL());
    EXPECT_EQ(ui.Last().text, "A Run Sheet Timer Log file for the Active Event not yet created.");
    EXPECT_EQ(ui.Last().style, 48);
    EXPECT_FALSE(test::IsFile(FILENAMES(28)));
}

TEST_F(TimerUtils, TimerOptionsAreCheckedAndKept) {
    struct Case {
        const char* answer;
        int32_t items[4];
        int flags[2];
    };
    // The first item is kept in tenths, so 2.3 is stored as 23. In the second answer the next
    // three items come back as the defaults 15, 1 and 3, and the two flags left out become 0 and
    // 0, not the -1 and 0 shown in the prompt.
    const Case cases[] = {{"2.3 15 1 3 0 -1", {23, 15, 1, 3}, {0, -1}}, {"2.3 150 9 1", {23, 15, 1, 3}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        FreshSettings();
        ui.inputs = {c.answer};
        TIMEROPTS();
        EXPECT_EQ(ui.Last().title, "Timer Options");
        EXPECT_EQ(ui.Last().deflt, "0   15   1   3     -1  0");
        // Resets the values in memory, so what is compared below was read from the file.
        INITSETTINGS();
        READPTH();
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(TMROPTS(0, k), c.items[k - 1]) << k;
        EXPECT_EQ(TMRFLAGS(1), c.flags[0]);
        EXPECT_EQ(TMRFLAGS(2), c.flags[1]);
    }
    // A blank answer changes nothing and writes nothing.
    rt::KillFile(Path("VELNO.PTH"));
    ui.inputs = {""};
    TIMEROPTS();
    EXPECT_FALSE(test::IsFile(Path("VELNO.PTH")));
}

TEST_F(TimerUtils, LinePropertiesPerSet) {
    int set = 2;
    ui.inputs = {"12 7 3 150"};
    LINEPROP(set);
    EXPECT_EQ(ui.Last().title, "Plot Abeam Line Properties");
    EXPECT_EQ(ui.Last().deflt, "0   7   2   50");
    EXPECT_NE(ui.Last().text.find("\r\nDefault data is  0  1  1  0\r\n"), std::string::npos);
    EXPECT_EQ(ui.Last().text.rfind("Plot Abeam Line Properties\r\nFour [4] items required.", 0), 0u);
    INITSETTINGS();
    READPTH();
    ExpectLine({12, 7, 3, 150});
    // Out of range: the set's own default (50), not the prompt's.
    ui.inputs = {"5 6 3 150"};
    // The same 150 was accepted after 12 7 3 and is replaced by 50 after 5 6 3, so whether the
    // fourth item is in range depends on the items before it.
    LINEPROP(set);
    ExpectLine({5, 6, 3, 50});
    set = 3;
    ui.inputs = {""};
    LINEPROP(set);
    EXPECT_EQ(ui.Last().title, "Plot Transit Line Properties");
    set = 1;
    ui.inputs = {""};
    LINEPROP(set);
    EXPECT_EQ(ui.Last().title, "Timer Predicted Locations Line Properties");
}

}  // namespace
}  // namespace velnor
