/*
 * Tests the rt string functions and array templates through their results and, for bad arguments,
 * through the error number that ErrorOf takes from a lambda. The string tests use plain literals,
 * while the array test carries one array through several resizes, so its checks depend on their
 * order.
 */
#include <gtest/gtest.h>

#include "rt/array.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "testsupport.h"

namespace {

using velnor::test::ErrorOf;

TEST(Strings, OneBasedPositions) {
    EXPECT_EQ(rt::Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(rt::Mid("abcdef", 5), "ef");
    EXPECT_EQ(rt::Mid("abc", 9), "");
    EXPECT_EQ(ErrorOf([] { rt::Mid("abc", 0); }), 5);
    EXPECT_EQ(rt::InStr("a,b,c", ","), 2);
    EXPECT_EQ(rt::InStr(3, "a,b,c", ","), 4);
    EXPECT_EQ(rt::InStr("abc", "x"), 0);
    EXPECT_EQ(rt::InStr(2, "abc", ""), 2);
    EXPECT_EQ(rt::InStr("", ""), 0);
    EXPECT_EQ(rt::InStrRev("a/b/c", "/"), 4);
    EXPECT_EQ(rt::Left("abc", 5), "abc");
    EXPECT_EQ(rt::Right("abc", 2), "bc");
}

// Only blanks are trimmed: the last blank goes, but the tab before it stays and also ends the
// trimming.
TEST(Strings, TrimOnlyBlanksAndAsciiCase) {
    EXPECT_EQ(rt::Trim("  a b \t "), "a b \t");
    EXPECT_EQ(rt::UCase("abc\xe9z"), "ABC\xe9Z");  // bytes above 127 stay as they are
    EXPECT_EQ(rt::LCase("ABC"), "abc");
}

// From position 5 two characters remain, so "XYZ" is cut to "XY"; with a count of 1, only one Q of
// "QQ" is written.
TEST(Strings, MidAssignNeverGrows) {
    std::string s = "abcdef";
    rt::MidAssign(s, 5, "XYZ");
    EXPECT_EQ(s, "abcdXY");
    rt::MidAssign(s, 1, 1, "QQ");
    EXPECT_EQ(s, "QbcdXY");
}

TEST(Strings, WildcardsIgnoreCase) {
    struct Case { const char* pattern; const char* name; bool match; } cases[] = {
        {"*.DAT", "gc-c-0.dat", true}, {"GC-C-?.DAT", "GC-C-1.DAT", true}, {"GC-C-?.DAT", "GC-C-10.DAT", false},
        {"*", "x", true}, {"a*b*c", "aXXbYYc", true}, {"a*b*c", "aXXbYY", false}, {"VELNO?.DAT", "VELNO1.DAT", true},
    };
    for (auto& c : cases) EXPECT_EQ(rt::WildMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Arrays, LowerBoundsAndSubscriptError) {
    rt::Array<int> kw(-12, 25);
    kw(-12) = 1;
    kw(25) = 2;
    EXPECT_EQ(kw.LBound(), -12);
    EXPECT_EQ(kw.UBound(), 25);
    EXPECT_EQ(ErrorOf([&] { kw(26) = 0; }), 9);
    EXPECT_EQ(ErrorOf([&] { (void)kw(-13); }), 9);

    // Growing the upper bound from 25 to 30 keeps old values at their subscripts and zeroes the
    // new elements. A plain ReDim clears: the first element must read 0 although the old first
    // element held 1.
    kw.ReDimPreserve(-12, 30);
    EXPECT_EQ(kw(-12), 1);
    EXPECT_EQ(kw(25), 2);
    EXPECT_EQ(kw(30), 0);
    kw.ReDim(0, 3);
    EXPECT_EQ(kw(0), 0);

    rt::Array2<std::string> grid(1, 3, -1, 2);
    grid(3, -1) = "x";
    EXPECT_EQ(ErrorOf([&] { (void)grid(0, 0); }), 9);
    EXPECT_EQ(ErrorOf([&] { (void)grid(1, 3); }), 9);
    grid.ReDimPreserve(1, 3, -1, 5);
    EXPECT_EQ(grid(3, -1), "x");
}

}  // namespace
