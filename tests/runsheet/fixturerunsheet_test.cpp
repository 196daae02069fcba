// The run sheet of the fixture event RC-A-0, compared byte for byte with the
// file worked out by hand in tests/fixtures/expected (its README says how each
// row was derived).
#include <gtest/gtest.h>

#include <string>

#include "core/fileslots.h"
#include "core/globals.h"
#include "core/masterdata.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/revised.h"
#include "course/state.h"
#include "rt/strings.h"
#include "runsheet/runstate.h"
#include "runsheet/tpntrunsheet.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Fixture;
using test::Slurp;

class FixtureRunSheetTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
            CopyFixture(std::string("master/") + f, f);
        for (const char* f : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"})
            CopyFixture(std::string("tables/") + f, f);
        CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
        GETDATA();
        ASSERT_EQ(ERRFLAG, 0);
        MRGTBLS();
    }
};

TEST_F(FixtureRunSheetTest, RedcliffeCommitteeCourseInTheStandardRole) {
    ASSERT_EQ(EVCODE, "RC-A-0");
    BUILDCRSE(-1);
    ASSERT_EQ(ERRFLAG, 0);
    BUILDCRSD(-1);
    ASSERT_EQ(ERRFLAG, 0);
    ASSERT_EQ(CPFLAG, 0);  // check points belong to the full and committee roles
    BUILDFRSH(-1, CPFLAG);
    EXPECT_EQ(ERRFLAG, 0);
    for (const auto& s : ui.Texts()) ADD_FAILURE() << "message: " << s;
    EXPECT_EQ(Slurp(FILENAMES(7)), Slurp(Fixture("expected/RC-A-0RS.DAT")));
}

}  // namespace
}  // namespace velnor
