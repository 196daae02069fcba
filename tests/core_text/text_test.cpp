/*
 * Checks the text helpers for editing, bracket and list lookup, file names, folder splitting and
 * run sheet labels. The tests mostly walk tables: a loop feeds one row to the helper, compares the
 * result and streams the row's input so that a failure names it. Positions count from 1, with 0
 * for not found, and yes/no answers are -1 and 0. Tests that set shared state such as DATADIR,
 * ROLEIDX, RSKIND or VESSELS run on the program folder fixture and must assign it before calling
 * the helper that reads it.
 */
#include <gtest/gtest.h>

#include "core/masterdata.h"
#include "core/settings.h"
#include "core/text.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/error.h"
#include "rt/files.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

using TextTest = test::ProgramFolderTest;

// Mode 0 puts in a single character, mode 1 replaces the find text as a whole, and mode 2 takes
// find as a set of characters. Mode 1 searches its own output again unless the replacement holds
// the find text: "xaxab" turns into "xabz", which holds "xab" once more, and ends as "bzz". An
// empty find text changes nothing.
TEST(TextEdit, Replace) {
    struct Case {
        int mode;
        std::string text, find, repl, expect;
    } cases[] = {
        {0, "a-b-c", "-", " ", "a b c"},
        {0, "a-b-c", "-", "", "abc"},
        {0, "a-b", "-", "xy", "axb"},       // only the first character of the replacement
        {0, "a-b-", "-", "-", "a-b-"},      // becomes itself: must not loop
        {1, "a  b     c", "  ", " ", "a b c"},  // runs of blanks collapse fully
        {1, "aabb", "ab", "", ""},          // an occurrence joined by a deletion goes too
        {1, "xaxab", "xab", "bz", "bzz"},   // and one that ends inside a replacement
        {1, "x.y.z", ".", "..", "x..y..z"},  // holds what it replaces: must not loop
        {1, "abab", "ab", "ab", "abab"},
        {1, "abcabc", "bc", "XYZ", "aXYZaXYZ"},
        {1, "ab", "", "x", "ab"},
        {2, "a:b-c", ":-", " ", "a b c"},
        {2, "a:b c", ": ", "_ ", "a_ b c"},  // the blank is in the replacement, so it stays
        {2, "a,b", ",", ",,", "a,b"},
        {7, "a;b", ";", "--", "a--b"},
    };
    for (auto& c : cases)
        EXPECT_EQ(FNREPL(c.mode, c.text, c.find, c.repl), c.expect) << c.mode << " [" << c.text << "]";
}

// A positive mode adds the character unless it is there, a negative one removes a single
// occurrence, but the sides cross over: 2 and -1 work on the end, 1 and -2 on the front. Blanks on
// the worked side go first, those on the other side stay, so "  //x " in mode -2 gives "/x ".
// Modes 0 and 3 give an empty text.
TEST(TextEdit, EdgeCharacter) {
    struct Case {
        int mode;
        std::string text, c, expect;
    } cases[] = {
        {2, "C:\\X  ", "\\", "C:\\X\\"}, {-1, "C:\\X\\", "\\", "C:\\X"}, {2, "/a/X  ", "/", "/a/X/"},
        {2, "/a/", "/", "/a/"},          {-1, "/a/X// ", "/", "/a/X/"},  {-1, "/a/X", "/", "/a/X"},
        {1, "  x ", "/", "/x "},         {1, " /x", "/", "/x"},           {-2, "  //x ", "/", "/x "},
        {-2, "x", "/", "x"},             {0, "x", "/", ""},               {3, "x", "/", ""},
    };
    for (auto& c : cases) EXPECT_EQ(FNEDGECH(c.mode, c.text, c.c), c.expect) << c.mode << " [" << c.text << "]";
}

// Outer blanks go in every mode tried here; the mode decides what happens inside. Mode 0 drops all
// blanks, 1 shrinks runs to one, 2 and 3 also drop the blank after a mark such as "-" but keep the
// one before it, and 4 merges two slashes with only blanks between them. CH1 survives mode 1 but
// not modes 2 and 4.
TEST(TextEdit, Squeeze) {
    const std::string ch1 = CH1;
    struct Case {
        int mode;
        std::string text, expect;
    } cases[] = {
        {3, " a  -  b ", "a -b"},
        {0, " a b  c ", "abc"},
        {9, " a ", "a"},
        {-1, " a  b ", "a  b"},
        {1, "a   b  c", "a b c"},
        {2, "a.  b -  c", "a.b -c"},
        {2, "a`  b", "a`b"},
        {2, "a -", "a -"},
        {2, "a" + ch1 + "b", "ab"},
        {1, "a" + ch1 + "b", "a" + ch1 + "b"},
        {4, " /  /B ", "/B"},
        {4, "//x", "/x"},
        {4, "/a/ /b/", "/a/ /b/"},  // pairs do not share a "/": (1,3) and (5,7)
        {4, "/ /a/" + ch1 + "b", "/a/b"},
    };
    for (auto& c : cases) EXPECT_EQ(FNSQUEEZE(c.mode, c.text), c.expect) << c.mode << " [" << c.text << "]";
}

TEST(TextEdit, TabsAndComments) {
    struct Tabs {
        std::string text, changed, result;
    } tabs[] = {
        {"\ta\t\tb\t", "a b ", "a b"},
        {"a \tb", "a b", "a b"},
        {" no tabs ", " no tabs ", "no tabs"},
    };
    for (auto& c : tabs) {
        // The helper edits its argument in place, so it gets a copy; the edited text keeps its
        // trailing blank while the returned one is trimmed.
        std::string t = c.text;
        EXPECT_EQ(FNDELCH(t), c.result);
        EXPECT_EQ(t, c.changed);
    }
    struct Cmt {
        std::string text;
        // With 0 or 1 the text is cut at the "#"; with -1 it is kept whole.
        int flag;
        std::string changed, result;
    } cmts[] = {
        {"ab # c", 0, "ab ", "ab"},
        {"ab # c", 1, "ab ", "ab"},
        {"ab # c", -1, "ab # c", "ab # c"},
        {"  #x", 0, "  ", ""},
        {" x ", 0, " x ", "x"},
    };
    for (auto& c : cmts) {
        std::string t = c.text;
        EXPECT_EQ(FNNOCMT(t, c.flag), c.result) << c.text << " " << c.flag;
        EXPECT_EQ(t, c.changed);
    }
}

TEST(TextEdit, MarkersAndPositions) {
    struct Cut {
        std::string text;
        // Selects which marks cut the text: "T/Pnt@5*x" ends at "/" for 1, at "@" for 3, and is
        // not cut for 6, although 6 does cut at "$".
        int k;
        std::string expect;
    } cuts[] = {
        {"T/Pnt@5*x", 1, "T"}, {"T/Pnt@5*x", 3, "T/Pnt"}, {"T/Pnt@5*x", 6, "T/Pnt@5*x"},
        {"a$b", 6, "a"},       {"a\\b", 3, "a"},          {"*x", 1, ""},
        {"abc", 1, "abc"},
    };
    for (auto& c : cuts) EXPECT_EQ(FNCUTMARK(c.text, c.k), c.expect) << c.text << " " << c.k;

    struct First {
        // The search begins here but the result still counts from the front of the text: from 3,
        // the ";" of "a,b;c" is found at 4. A start past the end gives 0.
        int start;
        std::string text, set;
        int expect;
    } firsts[] = {
        {1, "a,b;c", ";,", 2}, {3, "a,b;c", ";,", 4}, {1, "", ",", 0},
        {1, "abc", ",", 0},    {6, "a,b;c", ",", 0},
    };
    for (auto& c : firsts) EXPECT_EQ(FNFIRSTCH(c.start, c.text, c.set), c.expect) << c.start << " " << c.text;

    struct Comma {
        // Asking for more commas than there are gives the last one, so 3 on "a,b,c" gives 4, the
        // same as 2. Zero and negative numbers give 0.
        int n;
        std::string text;
        float expect;
    } commas[] = {
        {3, "a,b,c", 4}, {1, "abc", 0}, {0, "a,b", 0}, {2, "a,b,c", 4}, {1, ",x", 1}, {-1, "a,b", 0},
    };
    for (auto& c : commas) EXPECT_EQ(FNCOMMAPOS(c.n, c.text), c.expect) << c.n << " " << c.text;
}

TEST(TextEdit, Brackets) {
    struct Case {
        // last is 0 for the first pair and -1 for the last; kind 1 is round, 2 square and 3 curly.
        int last, kind;
        std::string text, expect;
        // Position of the opening bracket. It is reported even when no closing bracket follows,
        // where the text comes back empty.
        int p;
    } cases[] = {
        {0, 1, "a (b", "", 3},            {0, 1, "x( 12 )y(3)", "12", 2}, {-1, 1, "x(12)y( 3 )", "3", 7},
        {0, 2, "[a] [b]", "a", 1},        {-1, 2, "[a] [b]", "b", 5},     {0, 3, "{ q }", "q", 1},
        {0, 1, "none", "", 0},            {0, 1, "a)(b", "", 3},          {0, 2, "(a)", "", 0},
    };
    for (auto& c : cases) {
        // Starts at a value no row expects, so a helper that leaves p unset when nothing is found
        // fails the test.
        int p = -5;
        EXPECT_EQ(FNBRKTXT(c.last, c.kind, c.text, p), c.expect) << c.text;
        EXPECT_EQ(p, c.p) << c.text;
    }

    // 25, -25 and 5 are taken as metres and divided by 1852 to give nautical miles, while 2.5 and
    // 4.99 come back unchanged. Blank brackets count as 0.
    struct Val {
        std::string text;
        float expect;
    } vals[] = {
        {"(25)", 25.0f / 1852.0f}, {"(2.5)", 2.5f}, {"(-25)", -25.0f / 1852.0f},
        {"(4.99)", 4.99f},         {"( )", 0.0f},   {"(5)", 5.0f / 1852.0f},
    };
    for (auto& c : vals) EXPECT_FLOAT_EQ(FNBRKVAL(0, 1, c.text), c.expect) << c.text;
}

TEST(TextEdit, ListIndexAndCsv) {
    struct Idx {
        std::string list, item;
        // The item is matched right-justified in w characters: "  B" stands at position 4 of the
        // first list, and 1 + (4 - 1) / 3 gives 2. Not found counts as position 0.
        int w, expect;
    } idx[] = {
        {"  A  B  C", "B", 3, 2},
        {"  A  B  C", "C", 3, 3},
        {"  A  B  C", "Z", 3, 1},            // not found: 1 - 1/3 rounds to 1
        {"AB", "Z", 2, 0},                   // 0.5 rounds to even 0
        {"AB", "Z", 1, 0},
        {"abc     B", "B", 6, 2},            // position 4: 1.5 rounds to 2
        {"123456789     B", "B", 6, 2},      // position 10: 2.5 rounds to 2
    };
    for (auto& c : idx) EXPECT_EQ(FNLISTIDX(c.list, c.item, c.w), c.expect) << c.list << " " << c.item;

    // NOVALUE, even with blanks around it, drops the fifth field and its comma; an empty text
    // keeps the comma.
    struct Csv {
        std::string e, expect;
    } csv[] = {
        {NOVALUE, "1,2,3,4"},
        {" " + NOVALUE + " ", "1,2,3,4"},
        {"5", "1,2,3,4,5"},
        {" 5", "1,2,3,4, 5"},
        {"", "1,2,3,4,"},
    };
    for (auto& c : csv) EXPECT_EQ(FNCSV5("1", "2", "3", "4", c.e), c.expect);
}

TEST(FileNames, CheckName) {
    // Builds the expected message, which must match byte for byte. The set shown is the disallowed
    // characters less those the caller allows.
    auto message = [](const std::string& name, const std::string& set) {
        return "ERROR ***\r\n\r\nThe file name `" + name +
               "' contains one\r\nof the following disallowed charactors:-\r\n\r\n" + set;
    };
    struct Case {
        std::string name, allowed, expect;
    } cases[] = {
        {"A.B", "", message("A.B", ".\\/:*?<>|")},
        {"A.B", ".", ""},
        {"a/b", ".", message("a/b", "\\/:*?<>|")},
        {"2024/06/15", "/", ""},
        {"what?", "/.", message("what?", "\\:*?<>|")},
        {"plain name", "", ""},
    };
    for (auto& c : cases) EXPECT_EQ(CHKFNAME(c.name, c.allowed), c.expect) << c.name;
}

TEST_F(TextTest, DataKindFromTheFolderItself) {
    // A program folder whose path holds the other kinds' words.
    SETPROGDIRS(progdir + "ARCH HIST DATA/");
    RESETALLSTATE();
    struct Case {
        std::string datadir;
        int expect;
    } cases[] = {
        {CURRDIR, 1}, {HISTDIR, 2}, {ARCHDIR, 3}, {PROGDIR + "OTHER/", 0}, {"/x/DATA/", 0}, {"", 0},
    };
    for (auto& c : cases) {
        // FNDATAKIND takes no argument and reads this global. "/x/DATA/" gives 0, so a matching
        // folder name alone is not enough.
        DATADIR = c.datadir;
        EXPECT_EQ(FNDATAKIND(), c.expect) << c.datadir;
    }
}

// A path without a dot comes back whole as its own folder, a trailing slash leaves an empty base,
// and the base ends at the first dot.
TEST(FileNames, FolderAndBase) {
    struct Case {
        std::string path, dir, base;
    } cases[] = {
        {"/a/b.dat", "/a/", "b"},   {"b.dat", "", "b"},        {"/a/b", "/a/b", "b"},
        {"/a/b.x/", "/a/", ""},     {"/a.d/b/", "/a.d/", ""},  {"/a.d/b", "/a.d/", "b"},
        {"/a/b.tar.gz", "/a/", "b"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(FNFDIR(c.path), c.dir) << c.path;
        EXPECT_EQ(FNFBASE(c.path), c.base) << c.path;
    }
    struct Add {
        std::string path, expect;
    } adds[] = {{" /a ", "/a/"}, {"/a/", "/a/"}, {"", "/"}, {"  ", "/"}};
    for (auto& c : adds) EXPECT_EQ(FNADDBS(c.path), c.expect) << c.path;
}

TEST_F(TextTest, DriveIsTheMountedVolume) {
    std::string vol = FNDRIVE(progdir);
    // Must stop the test here, because back() on an empty string is undefined.
    ASSERT_FALSE(vol.empty());
    EXPECT_EQ(vol.back(), '/');
    EXPECT_EQ(progdir.rfind(vol, 0), 0u) << vol;  // the volume holds the folder
    // Leading blanks and path parts that do not exist yet must not change the volume found.
    EXPECT_EQ(FNDRIVE("  " + progdir + "not/made/yet.dat"), vol);
    // Relies on /proc being a mount of its own, as on Linux.
    EXPECT_EQ(FNDRIVE("/proc/cpuinfo"), "/proc/");
    EXPECT_EQ(FNDRIVE(""), "/");
    EXPECT_EQ(FNDRIVE("relative/x.dat"), "/");
    EXPECT_EQ(FNDRIVE("/"), "/");
}

TEST_F(TextTest, RunSheetLabelsAndRoles) {
    struct Case {
        int role;
        const char* std;
        const char* aux;
        int col;
    } cases[] = {{-1, "RA", "AA", 0}, {0, "RA", "AA", 1}, {1, "RC", "AC", 2}, {2, "RS", "AS", 3}};
    for (auto& c : cases) {
        ROLEIDX = c.role;
        // Run after each change of ROLEIDX so that the flags follow the role before the labels are
        // read.
        SETROLEFLAGS();
        EXPECT_EQ(FNRSSFX(0), c.std) << c.role;
        EXPECT_EQ(FNRSSFX(1), c.aux) << c.role;
        EXPECT_EQ(ROLECOL(), c.col) << c.role;
    }
    RSKIND = 0;
    EXPECT_EQ(FNRSTYPE(), " (Standard R/Sht)");
    EXPECT_EQ(FNRSTYPET(), "Standard R/Sht");
    RSKIND = 1;
    EXPECT_EQ(FNRSTYPE(), " (Aux. R/Sht)");
    EXPECT_EQ(FNRSTYPET(), "Aux. R/Sht");
}

TEST_F(TextTest, VesselSwitchesAndEndMarkers) {
    VESSELS(3, 4) = "*+";
    ACTVES = 3;
    EXPECT_EQ(FNVSW("+"), -1);
    EXPECT_EQ(FNVSW("*"), -1);
    EXPECT_EQ(FNVSW("@"), 0);
    // The switches were set for vessel 3 only, so changing the active vessel must change the
    // answer.
    ACTVES = 2;
    EXPECT_EQ(FNVSW("+"), 0);

    struct Case {
        std::string text;
        int expect;
    } cases[] = {{" > ", -1}, {"<", -1}, {">x", 0}, {"", 0}, {"<>", 0}, {"  ", 0}};
    for (auto& c : cases) EXPECT_EQ(FNISLTGT(c.text), c.expect) << c.text;
}

}  // namespace
}  // namespace velnor
