/*
 * Exercises the conversions between an editor row's text and its columns, the tidying of typed
 * descriptions and references, and the masked typing beneath them. Most tests work through global
 * state: a call with a mask fills the column table, and later calls with an empty mask cut and
 * build rows by it. A new layout therefore needs its mask call before any row is read or built.
 * The mask tests need no such state, since they pass mask, text and caret in.
 */
#include <gtest/gtest.h>

#include "core/fields.h"
#include "core/latlong.h"
#include "editor/codec.h"
#include "program/reset.h"
#include "rt/masktext.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/options.h"

namespace velnor {
namespace {

// The run-sheet body mask with three distance decimals.
const std::string kRunSheetMask = "###|###.###|" + std::string(55, '*') + "|###.#*";

// Resets the shared globals before each test, so a column table, edit flag or mode left by one
// cannot decide the next. The two decimals settings come after the reset, which would otherwise
// overwrite them.
class Codec : public ::testing::Test {
protected:
    void SetUp() override {
        RESETALLSTATE();
        DISTDEC = 3;
        LLDEC = 3;
    }
    // Takes js by value, so what SEPTEXT writes back to it is lost; a test that checks the
    // write-back must call SEPTEXT itself.
    std::string sep(int js, int ij, const std::string& te, const std::string& ti, const std::string& mask = "") {
        return SEPTEXT(js, ij, te, ti, mask);
    }
};

TEST_F(Codec, ColumnTableFromMask) {
    EDMODE = 2;
    sep(0, 1, "", "", "#.###|#.###|#.###*");
    EXPECT_EQ((std::vector<int>{COLLAYOUT(0, 1), COLLAYOUT(1, 1), COLLAYOUT(0, 2), COLLAYOUT(1, 2), COLLAYOUT(0, 3),
                                COLLAYOUT(1, 3)}),
              (std::vector<int>{1, 5, 7, 5, 13, 6}));
    // Entries (0, n) hold 1-based starts and (1, n) widths. The description starts at 13 and fills
    // 55 places of the mask, yet its width entry is 46; the full 55 stands in (1, 0).
    EDMODE = 5;
    sep(0, 1, "", "", kRunSheetMask);
    EXPECT_EQ((std::vector<int>{COLLAYOUT(0, 1), COLLAYOUT(1, 1), COLLAYOUT(0, 2), COLLAYOUT(1, 2), COLLAYOUT(0, 3),
                                COLLAYOUT(1, 3), COLLAYOUT(0, 4), COLLAYOUT(1, 4), COLLAYOUT(1, 0)}),
              (std::vector<int>{1, 3, 5, 7, 13, 46, 69, 6, 55}));
}

TEST_F(Codec, ColumnsReadWrittenAndSeparatorsBlanked) {
    EDMODE = 2;
    sep(0, 1, "", "", "#####|#####");
    // A negative column number writes the text right-aligned and comes back positive; the trailing
    // blank of "ab " counts, giving "  ab ". With a positive 2 the same text goes in from the
    // left.
    int js = -2;
    EXPECT_EQ(SEPTEXT(js, 2, "12345|     ", "ab ", ""), "12345|  ab ");
    EXPECT_EQ(js, 2);
    EXPECT_EQ(sep(2, 2, "12345|     ", "ab "), "12345|ab   ");
    EXPECT_EQ(sep(1, 1, "12345|  ab ", ""), "12345");
    EXPECT_EQ(sep(3, 0, "a|b|c", ""), "a b c");
    // A leading bar keeps the whole row as it is, bars included.
    EXPECT_EQ(sep(3, 0, "|a|b", ""), "|a|b");
    EXPECT_EQ(sep(4, 0, "a|b", ""), "a|b");
}

TEST_F(Codec, RowBuiltFromFields) {
    EDMODE = 5;
    sep(0, 1, "", "", kRunSheetMask);
    // Each character of "03<1" formats one column: no decimals, three decimals, left-aligned text,
    // one decimal. So 1.5 becomes "  1.500" and 45 becomes " 45.0_", while a zero in the first
    // column is left blank.
    FIELDS(1) = "2", FIELDS(2) = "1.5", FIELDS(3) = "Buoy", FIELDS(4) = "45";
    const std::string row = sep(5, '*', "", "03<1");
    EXPECT_EQ(row, "  2|  1.500|*Buoy" + std::string(50, ' ') + "| 45.0_");
    EXPECT_EQ(row.size(), 74u);
    FIELDS(1) = "0";
    EXPECT_EQ(sep(5, '*', "", "03<1").substr(0, 4), "   |");
    EDMODE = 2;
    sep(0, 1, "", "", "#####|#####|#####*");
    FIELDS(1) = "ab", FIELDS(2) = "cd", FIELDS(3) = "7";
    EXPECT_EQ(sep(5, 0, "", ">x1"), "   ab|cd   |  7.0_");
}

TEST_F(Codec, DescriptionMarkerAndReferenceTidy) {
    const struct {
        std::string sdo, tdo, want;
    } marks[] = {{"", "", ""},           {"", "  Buoy ", "*Buoy"}, {"", ".note", ".note"},
                 {".", "*Buoy", ".Buoy"}, {"", "  . note ", ".note"}, {"", "!x", "!x"}};
    // A marker already held wins over the one typed: "." with "*Buoy" gives ".Buoy".
    for (const auto& c : marks) EXPECT_EQ(FNTDOT(c.sdo, c.tdo), c.want) << c.sdo << "|" << c.tdo;
    const struct {
        std::string in, want;
    } refs[] = {{" 28.1 -12.3 ", "28.100-12.300"},
                {"2O.5-12.O", "20.500-12.000"},
                {"28.1-12.3 #1001", "28.1-12.3 #1001"},
                {"#NP-#EB    e0  #SP", "#NP-#EBe0 #SP"},
                {"#FW", "#FW"},
                {"  Buoy  ", "Buoy"},
                // What is no lat/long pair is kept as typed: never a made-up position.
                {" QQQ-XX ", "QQQ-XX"},
                {"090T-1", "090T-1"},
                {"125.0-25.0", "125.0-25.0"},
                {"55.5 S-25.0E", "55.5 S-25.0E"}};
    for (const auto& c : refs) {
        // FNTLL rewrites its argument as well as returning it, hence the copy.
        std::string t = c.in;
        EXPECT_EQ(FNTLL(t), c.want) << c.in;
        EXPECT_EQ(t, c.want);
    }
}

TEST_F(Codec, CodesAndChangeTest) {
    EXPECT_EQ(FNKEY2DT("240915"), "15/09/24");
    // The six characters are taken in pairs and reversed, so a dated and an undated key go through
    // the same steps.
    EXPECT_EQ(FNKEY2DT("RC-A-0"), "-0/-A/RC");
    EXPECT_EQ(FNLCI("GC-C-0"), -1);
    EXPECT_EQ(FNLCI("240915"), 0);
    EDMODE = 5;
    EDCHANGES(1) = -1, EDCHANGES(2) = -1;
    // Both flags are set, yet the "$" pattern answers 0 in mode 5; in mode 4 it answers -1 though
    // only flag 2 is still set.
    EXPECT_EQ(FNEDCHG("12$"), 0);
    EXPECT_EQ(FNEDCHG("1%"), -1);
    EDCHANGES(1) = 0;
    EXPECT_EQ(FNEDCHG("1%"), 0);
    EDMODE = 4;
    EXPECT_EQ(FNEDCHG("12$"), -1);
    EXPECT_EQ(FNEDCHG("1%"), 0);
    EDDIRTY = 0;
    EXPECT_EQ(FNEDCHG("b$"), 0);
    EDDIRTY = -1;
    EXPECT_EQ(FNEDCHG("b$"), -1);
}

TEST(MaskText, BlankTextFitAndTyping) {
    const std::string blank = rt::MaskBlankText(kRunSheetMask);
    for (size_t i = 0; i < blank.size(); ++i) {
        const size_t pos = i + 1;
        const char want = (pos == 4 || pos == 12 || pos == 68) ? '|' : (pos == 8 || pos == 72) ? '.' : ' ';
        EXPECT_EQ(blank[i], want) << pos;
    }
    EXPECT_EQ(rt::MaskFitText("###.#*", "     "), "   .  ");
    EXPECT_EQ(rt::MaskFitText("####~##", " 0123"), " 0123  ");
    // Fitting goes by position: the 3 lands on the point's place and the text is cut at the mask's
    // five characters.
    EXPECT_EQ(rt::MaskFitText("##.##", "1234567"), "12345");
    std::string t = "     ";
    int caret = 0;
    EXPECT_TRUE(rt::MaskTypeChar("##.##", t, caret, '1', "\"',|"));
    EXPECT_TRUE(rt::MaskTypeChar("##.##", t, caret, '2', "\"',|"));
    // The caret steps over the point once the second digit is in, so it stands at 3 after two
    // keys.
    EXPECT_EQ(t, "12.  ");
    EXPECT_EQ(caret, 3);
    EXPECT_FALSE(rt::MaskTypeChar("##.##", t, caret, 'a', ""));
    EXPECT_FALSE(rt::MaskTypeChar("*****", t, caret, ',', "\"',|"));
    caret = 5;
    EXPECT_FALSE(rt::MaskTypeChar("##.##", t, caret, '3', ""));
    // Separators typed where the mask has them step over them: the text a
    // user types key by key is the text the row holds.
    const struct {
        const char* mask;
        const char* keys;
        const char* want;
    } typed[] = {
        {"##.##", "12.5", "12.5 "},
        {"##.##", "1.4", "1 .4 "},
        {"##.##", ".5", "  .5 "},
        {"##:##:##.###", "10:30:00", "10:30:00.   "},
        {"**/**/**|***", "15/09/24|ab", "15/09/24|ab "},
        {"####.#|##", "1852.0|30", "1852.0|30"},
        // Without a separator of its own a "." is a character of the field.
        {"#####", "1.25", "1.25 "},
        {"***|***", "a.b/c", "a.b|/c "},
    };
    for (const auto& c : typed) {
        std::string text = rt::MaskBlankText(c.mask);
        int at = 0;
        for (const char* k = c.keys; *k; ++k) rt::MaskTypeChar(c.mask, text, at, *k, "\"',");
        EXPECT_EQ(text, c.want) << c.mask << " " << c.keys;
    }
}

TEST_F(Codec, MenuPatterns) {
    std::string menu, seps;
    EDMODE = 4;
    ROLECOMP = 0;
    MENUPATTERNS(0, menu, seps);
    // Index 19 is the twentieth menu character, blank or "1" by the first argument alone, as mode
    // and role stay the same.
    EXPECT_EQ(menu[19], ' ');
    MENUPATTERNS(-1, menu, seps);
    EXPECT_EQ(menu[19], '1');
    EXPECT_EQ(FNMU(1, "abc", 0), " bc");
    EXPECT_TRUE(MENUCHARVISIBLE('h'));
    EXPECT_FALSE(MENUCHARVISIBLE('x'));
    EXPECT_FALSE(MENUCHARVISIBLE(' '));
}

}  // namespace
}  // namespace velnor
