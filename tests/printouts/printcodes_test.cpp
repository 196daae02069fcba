// The code sets of the direct printer types, byte for byte.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/settings.h"
#include "printouts/printcodes.h"
#include "program/reset.h"
#include "state/printouts.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Builds a code string from numbers, because a literal with a zero in it would be cut short there:
// B({27, 73, 0}) keeps three characters.
std::string B(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

// Puts the pitch between a fixed start and the closing H, so Pcl("10") is the escape character
// followed by (s10H.
std::string Pcl(const std::string& pitch) { return "\x1b(s" + pitch + "H"; }

using PrinterCodes = test::ProgramFolderTest;

TEST_F(PrinterCodes, EachTypeGivesItsBuiltInSet) {
    struct Case {
        int type;
        std::string pica, norm, cond, condx, dblw, dblwx;
        int lines;
    } cases[] = {
        {0, B({27, 80}), B({27, 77}), B({27, 15}), B({27, 18}), B({27, 69}), B({27, 70}), 999},
        {1, B({27, 80}), B({27, 77}), B({15}), B({18}), B({14}), B({20}), 999},
        {2, B({27, 73, 0}), B({27, 73, 8}), B({27, 73, 16}), B({27, 73, 8}), B({14}), B({20}), 62},
        {3, Pcl("10"), Pcl("12"), Pcl("15"), Pcl("12"), Pcl("6"), Pcl("12"), 60},
        {4, Pcl("10"), Pcl("12"), Pcl("15"), Pcl("12"), Pcl("6"), Pcl("12"), 60},
    };
    for (const Case& c : cases) {
        // Margin and compact flag get values other than 0 in each round, since the round before
        // left them at 0 and the checks below would then pass without PRTCODES doing anything.
        PCMARGIN = 7;
        PCOMPACT = -1;
        PRNSEL(1) = c.type;
        PRTCODES();
        EXPECT_EQ(PCPICA, c.pica) << c.type;
        EXPECT_EQ(PCNORM, c.norm) << c.type;
        EXPECT_EQ(PCCOND, c.cond) << c.type;
        EXPECT_EQ(PCCONDX, c.condx) << c.type;
        EXPECT_EQ(PCDBLW, c.dblw) << c.type;
        EXPECT_EQ(PCDBLWX, c.dblwx) << c.type;
        EXPECT_EQ(PCLINES, c.lines) << c.type;
        EXPECT_EQ(PCMARGIN, 0);
        EXPECT_EQ(PCBOLD, B({27, 1}));
        EXPECT_EQ(PCBOLDX, B({27, 2}));
        EXPECT_EQ(PCOMPACT, 0);
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(PrinterCodes, StartValuesAreThePrintManagerSet) {
    RESETALLSTATE();
    // The reset values are copied before PRTCODES runs, because it writes the same globals;
    // comparing afterwards without the copy would compare them with themselves. Type 0 must then
    // load the identical set.
    const std::string start[] = {PCPICA, PCNORM, PCCOND, PCCONDX, PCDBLW, PCDBLWX, PCBOLD, PCBOLDX};
    const int lines = PCLINES;
    PRNSEL(1) = 0;
    PRTCODES();
    const std::string loaded[] = {PCPICA, PCNORM, PCCOND, PCCONDX, PCDBLW, PCDBLWX, PCBOLD, PCBOLDX};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(start[i], loaded[i]) << i;
    EXPECT_EQ(lines, PCLINES);
}

}  // namespace
}  // namespace velnor
