/*
 * Checks text formatting, number packing and the start-up globals against literal results, so the
 * expected strings fix the output down to its blanks. The formatting and packing tests are
 * independent calls that compare what comes back. The tests of globals instead run a set-up
 * routine and then read the variables it leaves behind, so that call has to come before the
 * checks. Flags use -1 for true and 0 for false.
 */
#include <gtest/gtest.h>

#include "core/format.h"
#include "core/settings.h"
#include "program/startup.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

// The arguments are value, decimals and width. Halves round up here (2.5 gives 3), and a figure
// that is too wide loses characters on the left: 12345.6 in width 5 becomes 345.6, and -12.5 in
// width 4 loses its sign.
TEST(FmtNum, WidthRoundingAndCutting) {
    EXPECT_EQ(FMTNUM(0.0, 2, 5), " 0.00");
    EXPECT_EQ(FMTNUM(0.5, 0, 3), "  1");
    EXPECT_EQ(FMTNUM(2.5, 0, 3), "  3");
    EXPECT_EQ(FMTNUM(12345.6, 1, 5), "345.6");
    EXPECT_EQ(FMTNUM(-12.5, 1, 4), "12.5");
    // The float nearest 2.675 lies just below it, yet 2.68 is expected: rounding has to follow the
    // decimal figure, not the exact stored value.
    EXPECT_EQ(FMTNUM(2.675f, 2, 6), "  2.68");
    EXPECT_EQ(FMTNUM(1.0, 3, 0), "");
    EXPECT_EQ(FMTNUM(-3, 0, 4), "  -3");
}

TEST(FmtNum, Variants) {
    // A value that rounds to zero turns wholly blank in FMTNUMB, while FMTNUMD leaves the point in
    // the column where 1.50 has it.
    EXPECT_EQ(FMTNUMB(0.0000005, 2, 6), "      ");
    EXPECT_EQ(FMTNUMD(0.0000005, 2, 6), "   .  ");
    EXPECT_EQ(FMTNUMD(1.5, 2, 6), "  1.50");
    EXPECT_EQ(FMTNUMT(1.5, 2, 9), "1.50");
    EXPECT_EQ(FMTNUMF(3.0004f, 6), "     3");
    EXPECT_EQ(FMTNUMF(3.25f, 6), "   3.3");
    EXPECT_EQ(FMTNUM1(3.1f, 5), "    3");
    EXPECT_EQ(FMTNUM1(3.2f, 5), "  3.2");
}

// Fields that may outgrow their width: FMTNUMG keeps the whole figure (a
// comma field), FMTNUMW the whole figure after a blank (a printed column).
TEST(FmtNum, GrownFields) {
    // With 3 decimals 120.593 takes seven characters, one more than its width of 6, and must not
    // be cut. FMTNUMW adds its blank only where the text does not already start with one, so "
    // 2.500" stays as it is.
    const struct {
        double value;
        int d, w;
        const char* grown;
        const char* column;
    } cases[] = {
        {12.3, 3, 6, "12.300", " 12.300"},      {2.5, 3, 6, " 2.500", " 2.500"},
        {120.593, 3, 6, "120.593", " 120.593"}, {149.7, 6, 9, "149.700000", " 149.700000"},
        {-12.5, 1, 4, "-12.5", " -12.5"},       {0, 3, 6, " 0.000", " 0.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FMTNUMG(c.value, c.d, c.w), c.grown) << c.value;
        EXPECT_EQ(FMTNUMW(c.value, c.d, c.w), c.column) << c.value;
        // The float overloads give the same figures.
        EXPECT_EQ(FMTNUMG(static_cast<float>(c.value), c.d, c.w), c.grown) << c.value;
    }
}

// Mode 0 drops the zeros on both sides, 1 keeps the trailing ones, 2 keeps the leading one, and 3
// does as 2 but fills the place of trailing zeros with blanks. A negative r turns a zero value
// into empty text and leaves 0.5 as it was.
TEST(FmtNum, ZeroStripping) {
    struct Case { int mode; double value; int r; const char* expect; } cases[] = {
        {0, 0.5, 3, ".5"}, {1, 0.5, 3, ".500"}, {2, 0.5, 3, "0.5"}, {3, 0.5, 3, "0.5  "},
        {0, 0.0, -3, ""}, {0, 0.0, 3, "0"}, {3, 2.5, 3, "2.5  "}, {2, 12.0, 2, "12"}, {-2, 1.25, 0, "1.25"},
        {0, 0.5, -3, ".5"},
    };
    for (auto& c : cases) EXPECT_EQ(FMTNUMZ(c.mode, c.value, c.r), c.expect) << c.mode << " " << c.value << " " << c.r;
}

TEST(FmtNum, RoundToHalf) {
    struct Case { double v; float expect; } cases[] = {{12.3, 12.5f}, {12.2, 12.0f}, {12.25, 12.0f}, {12.75, 13.0f}, {0.0, 0.0f}};
    for (auto& c : cases) EXPECT_EQ(FNRND5(c.v), c.expect) << c.v;
}

TEST(PlainText, SignsAndPadding) {
    EXPECT_EQ(FNSTR(-7), "7");
    EXPECT_EQ(FNSTRS(-7), "-7");
    EXPECT_EQ(FNSTR(0.5), ".5");
    EXPECT_EQ(FNSTRS(12), "12");
    EXPECT_EQ(FNSTR2(5), " 5");
    EXPECT_EQ(FNSTR2(12), "12");
    EXPECT_EQ(FNSTR2(123), "23");
    EXPECT_EQ(FNSTR2(-5), "-5");
    EXPECT_EQ(FNZNUM(7, 3), "007");
    EXPECT_EQ(FNZPAD("12", 3), "012");
    EXPECT_EQ(FNZPAD(" 2", 3), "0 2");
    EXPECT_EQ(FNSIGN(2), "+");
    EXPECT_EQ(FNSIGN(-0.1), "-");
    EXPECT_EQ(FNSIGN(0), "");
}

TEST(Justify, CutsAndPads) {
    EXPECT_EQ(FNRJUST("abc  ", 5), "  abc");
    EXPECT_EQ(FNRJUST("abcdef", 3), "def");
    EXPECT_EQ(FNRJUSTX("ab ", 5), "  ab ");
    EXPECT_EQ(FNLJUST("abcdef", 3), "abc");
    EXPECT_EQ(FNLJUST("ab  ", 4), "ab  ");
    EXPECT_EQ(FNTRIM("\t a \t"), "\t a \t");
    EXPECT_EQ(FNUTRIM(" ab "), "AB");
    EXPECT_EQ(FNBLANK("   "), -1);
    EXPECT_EQ(FNBLANK(" x "), 0);
    EXPECT_EQ(FNYES(" yes"), -1);
    EXPECT_EQ(FNYES("no"), 0);
    EXPECT_EQ(FNYN(1), "Y");
    EXPECT_EQ(FNYN(0), "N");
    EXPECT_EQ(FNCRLF(-1), "\r\n");
    EXPECT_EQ(FNIFSTR("x", 0), "");
    EXPECT_EQ(FNCHOOSE(1, 2, -1), 2);
    EXPECT_EQ(FNISSTART("  #start season"), -1);
    EXPECT_EQ(FNISEND("#End"), -1);
    EXPECT_EQ(FNISEND("x#END"), 0);
}

TEST(Packing, CodesRoundTrip) {
    EXPECT_EQ(FNPK3(0), std::string(3, '\x01'));
    EXPECT_EQ(FNUNPK3(FNPK3(0)), 0);
    // The digits are base 255, stored one higher so that no byte is zero. Missing places count as
    // blanks, code 32 and so digit 31: 31 * 65025 + 31 * 255 = 2023680.
    EXPECT_EQ(FNUNPK3(std::string(1, '\x01')), 2023680);
    // These values sit on the carries at 255 and 255 * 255 = 65025, up to the largest that fits,
    // 255 cubed less one.
    for (int32_t n : {1, 254, 255, 65024, 65025, 1000000, 16581374}) EXPECT_EQ(FNUNPK3(FNPK3(n)), n) << n;
    EXPECT_EQ(FNPK2(0), "AA");
    EXPECT_EQ(FNPK2(57 * 58 + 57), "zz");
    EXPECT_EQ(FNUNPK2("AB"), 1);
    EXPECT_EQ(FNUNPKB2(std::string("\x01\x02", 2)), 258);
}

TEST(Packing, TwoBytesHighFirstAndNeverWrap) {
    // The explicit lengths keep the zero bytes, at which a plain literal would end.
    struct Case {
        int32_t n;
        std::string bytes;
    } cases[] = {{258, std::string("\x01\x02", 2)}, {255, std::string("\x00\xff", 2)}, {65535, "\xff\xff"},
                 {0, std::string(2, '\0')}};
    for (const Case& c : cases) {
        EXPECT_EQ(FNPKB2(c.n), c.bytes) << c.n;
        EXPECT_EQ(FNUNPKB2(FNPKB2(c.n)), c.n) << c.n;
    }
    for (int32_t n : {65536, -1, 70000}) EXPECT_EQ(test::ErrorOf([n] { FNPKB2(n); }), 5) << n;
}

TEST(Packing, GetFieldByKind) {
    std::string rec = "  12  34" + FNPK3(777) + FNPK2(100);
    int k = 0;
    // Kinds 0 and -1 count fields of the given width, so field 2 of width 4 is characters 5 to 8.
    // Kinds 11 and 13 take a start position instead.
    EXPECT_EQ(GETFLD(k, rec, 2, 4).number, 34);
    k = -1;
    EXPECT_EQ(GETFLD(k, rec, 1, 4).text, "  12");
    k = 11;
    EXPECT_EQ(GETFLD(k, rec, 9, 3).number, 777);
    k = 13;
    EXPECT_EQ(GETFLD(k, rec, 12, 2).number, 100);
    k = 0;
    // Field 0 does not exist: the text is "Error" cut or padded to the width, and k comes back as
    // 99.
    EXPECT_EQ(GETFLD(k, rec, 0, 5).text, "Error");
    EXPECT_EQ(k, 99);
    EXPECT_EQ(GETFLD(k, rec, 0, 3).text, "Err");
    EXPECT_EQ(GETFLD(k, rec, 0, 7).text, "Error  ");
    k = 5;
    EXPECT_EQ(GETFLD(k, rec, 1, 3).text, "");
}

TEST(Globals, ConstantsAndKeywordTable) {
    INITGLOBALS();
    EXPECT_EQ(CPK14, 14);
    EXPECT_EQ(MINOFF50, 27);
    EXPECT_EQ(CPK40, 40);
    EXPECT_EQ(KWLEN(10), 12);
    EXPECT_EQ(KWLEN(5), 0);
    EXPECT_EQ(KWLEN(-12), 15);
    EXPECT_EQ(KEYWORDS(23), "(FALSE)");
    // The tolerance pins this very constant; 180/pi, 57.295779..., would not pass.
    EXPECT_NEAR(RADDEG, 57.29582574928754, 1e-9);
    EXPECT_EQ(GUIDES(5), 180);
    EXPECT_EQ(GUIDES(13), 0);
    EXPECT_EQ(DECRANGETXT, "(" + std::to_string(DECMIN) + "-" + std::to_string(DECMAX) + ")");
    // Glyph "m" is the fourteenth: columns 53..56, row 2 "#..#".
    EXPECT_EQ(DOTGLYPH(1).size(), 56u);
    EXPECT_EQ(DOTGLYPH(2).substr(52, 4), "\xfe  \xfe");
    EXPECT_EQ(DOTGLYPH(3).substr(44, 4), "\xfe\xfe\xfe\xfe");  // "-"
}

TEST(Globals, RoleFlagsFollowTheIndex) {
    struct Case { int idx, full, std, comm, comp; } cases[] = {
        {-1, -1, -1, 0, 0}, {0, 0, -1, 0, 0}, {1, 0, 0, -1, 0}, {2, 0, 0, 0, -1}};
    for (auto& c : cases) {
        ROLEIDX = c.idx;
        SETROLEFLAGS();
        EXPECT_EQ(ROLEFULL, c.full);
        EXPECT_EQ(ROLESTD, c.std);
        EXPECT_EQ(ROLECOMM, c.comm);
        EXPECT_EQ(ROLECOMP, c.comp);
    }
}

using ProgramFolder = test::ProgramFolderTest;

TEST_F(ProgramFolder, FoldersHangOffTheProgramFolder) {
    SETPROGDIRS(" /opt/velnor ");
    EXPECT_EQ(PROGDIR, "/opt/velnor/");
    EXPECT_EQ(TMPDIR, "/opt/velnor/VeTmp/");
    EXPECT_EQ(AUXDIR, "/opt/velnor/VeAux/");
    EXPECT_EQ(GPXDIR, "/opt/velnor/VeGPX/");
    EXPECT_EQ(CSVDIR, "/opt/velnor/VeCSV/");
    EXPECT_EQ(TBLDIR, "/opt/velnor/VeTbl/");
    INITGLOBALS();
    EXPECT_EQ(DATADIR, "/opt/velnor/DATA/");
    EXPECT_EQ(PTHPATH, "/opt/velnor/VELNO.PTH");
}

}  // namespace
}  // namespace velnor
