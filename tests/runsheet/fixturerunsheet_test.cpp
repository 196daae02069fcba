// The run sheet of the fixture event RC-A-0, compared byte for byte with the
// file worked out by hand in tests/fixtures/expected (its README says how each
// row was derived).
#include <gtest/gtest.h>

#include <string>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/activeevent.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "course/revised.h"
#include "rt/strings.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/runsheet.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Fixture;
using test::Slurp;

// Takes copied master data, tables and event files through the course build to a finished run
// sheet, then checks the files and the global state left behind. SetUp fills the program folder,
// Event selects an event and builds its course, and each test then calls BUILDFRSH to write the
// sheet. The steps hand results on through globals such as ERRFLAG, EVCODE and CPFLAG, so a role
// change has to come before Event, and Event before BUILDFRSH. Two tests compare whole files; the
// later-stage test checks only the rows around its pre-start block and one field of the
// instructions.
class FixtureRunSheetTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        // SetUp runs before each test, so the edit Event makes to VELNO3.DAT starts from the
        // fixture's own text.
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
            CopyFixture(std::string("master/") + f, f);
        for (const char* f : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"})
            CopyFixture(std::string("tables/") + f, f);
        // Both event files are named after the EVCODE they belong to; the designation's parts
        // appear there in reverse, so 15/09/24 gives 240915 and -0/-A/RC gives RC-A-0.
        CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
    }
    // Makes `designation` the active event of the current data folder, as the start-up reads it.
    void Event(const std::string& designation) {
        const std::string sel = test::Slurp(Path("VELNO3.DAT"));
        // The selection as the fixture holds it, line end included; passing this same designation
        // writes the file back unchanged.
        const std::string from = "-0/-A/RC\r\n";
        const size_t at = sel.find(from);
        ASSERT_NE(at, std::string::npos);
        test::Spit(Path("VELNO3.DAT"), sel.substr(0, at) + designation + "\r\n" + sel.substr(at + from.size()));
        GETDATA();
        // Each ERRFLAG check keeps the next build step from running on a failed one, but a failed
        // ASSERT returns from Event only, not from the calling test.
        ASSERT_EQ(ERRFLAG, 0);
        MRGTBLS();
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BLDPRST();
        BUILDCRSD(-1);
        ASSERT_EQ(ERRFLAG, 0);
    }
};

TEST_F(FixtureRunSheetTest, RedcliffeCommitteeCourseInTheStandardRole) {
    Event("-0/-A/RC");
    ASSERT_EQ(EVCODE, "RC-A-0");
    ASSERT_EQ(CPFLAG, 0);  // check points belong to the full and committee roles
    BUILDFRSH(-1, CPFLAG);
    EXPECT_EQ(ERRFLAG, 0);
    // ADD_FAILURE doesn't stop the test, so the sheet is still compared after an unexpected
    // message.
    for (const auto& s : ui.Texts()) ADD_FAILURE() << "message: " << s;
    EXPECT_EQ(Slurp(FILENAMES(7)), Slurp(Fixture("expected/RC-A-0RS.DAT")));
}

TEST_F(FixtureRunSheetTest, LaterStageOpensWithItsPreStartBlock) {
    Event("15/09/24");
    ASSERT_EQ(EVCODE, "240915");
    BUILDFRSH(-1, CPFLAG);
    EXPECT_EQ(ERRFLAG, 0);
    const auto sheet = test::Lines(Slurp(FILENAMES(7)));
    const std::string none = std::string(15, ' ') + "," + std::string(7, ' ') + ",";
    // The subtraction is unsigned, so the text must not be longer than 55 characters.
    auto pad = [](const std::string& t) { return t + std::string(55 - t.size(), ' '); };
    size_t k = 0;
    while (k < sheet.size() && sheet[k].find("START OF BREAK") == std::string::npos) ++k;
    // Also fails when the break row is missing, since k then equals the sheet's size.
    ASSERT_LT(k + 3, sheet.size());
    EXPECT_EQ(sheet[k], " 5," + none + pad(".START OF BREAK") + ",");
    EXPECT_EQ(sheet[k + 1], "  ," + none + pad(".START OF PRE-START") + ",");
    // The 62 is 7 characters for the distance and its comma plus the 55 of the text field; 37 of
    // them are written out, leaving 25 blanks.
    EXPECT_EQ(sheet[k + 2], "-1," + std::string(15, ' ') + "," +
                                std::string(" 0.602,*Abeam Pelican pile/109M{213p}") + std::string(62 - 37, ' ') +
                                ",198.5");
    EXPECT_EQ(sheet[k + 3], "  ,13.2500-10.2000,     ," + pad("*START OF STAGE/5") + ",");
    // Both stages' farthest distances and approach headings go back to the instructions.
    const auto ins = test::Lines(Slurp(FILENAMES(5)));
    // The second distance, 0.602, is the one the -1 row above carries for the later stage.
    EXPECT_EQ(ins[0].substr(ins[0].rfind(',') + 1), "-1`0.490 0.602`90 210");
}

TEST_F(FixtureRunSheetTest, CheckPointsOfTheCommitteeCourseInTheFullRole) {
    ROLEIDX = -1;
    SETROLEFLAGS();
    Event("-0/-A/RC");
    ASSERT_EQ(CPFLAG, -1);
    BUILDFRSH(-1, CPFLAG);
    EXPECT_EQ(ERRFLAG, 0);
    for (const auto& s : ui.Texts()) ADD_FAILURE() << "message: " << s;
    EXPECT_EQ(Slurp(FILENAMES(7)), Slurp(Fixture("expected/RC-A-0RF.DAT")));
    EXPECT_EQ(Slurp(FILENAMES(10)), Slurp(Fixture("expected/RC-A-0CP.TXT")));
    EXPECT_EQ(Slurp(FILENAMES(11)), Slurp(Fixture("expected/RC-A-0PC.TMP")));
    EXPECT_EQ(Slurp(FILENAMES(47)), Slurp(Fixture("expected/RC-A-0PT.TMP")));
    // The two headings in a row are reciprocals, as in 303.5 and 123.5; the empty seventh entry
    // shows that no row follows the sixth.
    const char* const lines[] = {"2   1.213  2  303.5/123.5M Tern Islet beacon     (0123)",
                                 "1   2.772  3   64.0/244.0M Pelican pile          (0122)",
                                 "2   3.995  4   90.0/270.0M Tern Islet beacon     (0123)",
                                 "2   7.498  8  319.0/139.0M Tern Islet beacon     (0123)",
                                 "2   8.319  9  193.5/ 13.5M Tern Islet beacon     (0123)",
                                 "3   9.697  9  193.5/ 13.5M RC-A-0 CP 1 Leg  9    (8101)", ""};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(CPLINES(k), lines[k - 1]) << k;
    // The highest check point number, not the row count: CP 2 alone has four of the six rows.
    EXPECT_EQ(CPHIGH, 3);
    EXPECT_EQ(CPFOUND(0), "1 2 3 ");
    struct Cp {
        float crewLat, crewLon, ipLat, ipLon, orient, angle;
    };
    // CP 2 keeps the values of its last row (leg 9); CP 3 has no station.
    const Cp want[] = {{12.798f, 10.600f, 12.748f, 10.813f, 0, 14.744f},
                       {14.020f, 11.616f, 13.551f, 11.858f, 0, 245.299f},
                       {0, 0, 12.975f, 10.450f, 0, 245.299f}};
    for (int n = 1; n <= 3; ++n) {
        const Cp& c = want[n - 1];
        // The expected values carry three decimals, so the tolerance is half a unit of the last
        // one.
        EXPECT_NEAR(CPTABLE(2, n), c.crewLat, 0.0005) << n;
        EXPECT_NEAR(CPTABLE(3, n), c.crewLon, 0.0005) << n;
        EXPECT_NEAR(CPTABLE(4, n), c.ipLat, 0.0005) << n;
        EXPECT_NEAR(CPTABLE(5, n), c.ipLon, 0.0005) << n;
        EXPECT_EQ(CPTABLE(6, n), c.orient) << n;
        EXPECT_NEAR(CPTABLE(7, n), c.angle, 0.001) << n;
    }
}

}  // namespace
}  // namespace velnor
