// Leg distances of every size written to the course file and read back by
// the course loader, at 3 and at 6 distance decimals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

class CourseLegWidths : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        NameActiveEvent("GC-C-0");
        MAGDEV = 11.3f;
    }
};

TEST_F(CourseLegWidths, LegsOfOneAndTenMilesAndMoreReadBackWhole) {
    // Legs of 1.5, 12.25 and 0.5 NM on true headings.
    const std::vector<double> legs = {1.5, 12.25, 0.5};
    for (const char* decimals : {"3", "6"}) {
        SCOPED_TRACE(std::string(decimals) + " decimals");
        const std::string fmt = std::string("0 ") + decimals + " " + decimals + " N N";
        test::Spit(FILENAMES(5), test::CrLf({"N N,2,0.8894,1.000000 1.000000 27S-153E 35/2.0," + fmt + ",,,,,,", "", "",
                                             "  1,12.000-09.000,,START OF EVENT,", "  2,180T1.500,,,",
                                             "  3,090T12.250,,,", "  4,000T0.500,,FINISH,"}));
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
        BUILDCRSD(-1);
        ASSERT_EQ(ERRFLAG, 0);
        const auto lines = test::Lines(test::Slurp(FILENAMES(6)));
        ASSERT_EQ(lines.size(), 7u);
        for (size_t k = 0; k < legs.size(); ++k) {
            const int n = static_cast<int>(k) + 2;
            // The course file's own figure, whole, and the loader's value of it.
            const std::string line = lines[static_cast<size_t>(n) + 2];
            const size_t c1 = line.find(','), c2 = line.find(',', c1 + 1), c3 = line.find(',', c2 + 1);
            const std::string field = rt::Trim(line.substr(c2 + 1, c3 - c2 - 1));
            EXPECT_NEAR(rt::Val(field), legs[k], 0.002) << line;
            EXPECT_EQ(static_cast<int>(field.size() - field.find('.') - 1), DISTDEC) << line;
            EXPECT_NEAR(CRSDIST(n), legs[k], 0.002) << n;
        }
    }
}

}  // namespace
}  // namespace velnor
