#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "course/coursebuilder.h"
#include "course/coursedoc.h"
#include "course/pendinglinks.h"
#include "course/state.h"
#include "printouts/printstate.h"
#include "rt/strings.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

// Header line 1 of a small test event: user ratio 0.9, factors 1, origin 27S 153E,
// method 0 with 3 and 3 decimals.
const std::string kHeader = "Y N,3,0.9,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,";

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t e = text.find("\r\n", start);
        if (e == std::string::npos) e = text.size();
        out.push_back(text.substr(start, e - start));
        start = e + 2;
    }
    return out;
}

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
        for (const auto& b : body) text += (b.empty() || b[0] == '>' ? b : rt::Right("  " + std::to_string(++n), 3) + "," + b) + "\r\n";
        Spit(FILENAMES(5), text);
    }

    void Build() { BUILDCRSE(-1); }

    std::vector<std::string> CourseLines() { return SplitLines(Slurp(FILENAMES(6))); }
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

TEST(CourseBuilderRefs, SameHeadingTakesThePreviousMagneticBearing) {
    EXPECT_EQ(sameHeadingReference("S2.5", 45.1234f), "45.1234M2.5");
    EXPECT_EQ(sameHeadingReference("s0.600", 191.3f), "191.3000M0.600");
    EXPECT_EQ(sameHeadingReference("S1", 0.0f), "0.0000M1");
}

}  // namespace
}  // namespace velnor
