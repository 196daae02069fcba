/*
 * Checks how data lines are split into fields, how a file is read up to its start line, how lines
 * are sorted, and how single header fields are read and replaced. The routines work through shared
 * globals: a test fills INLINE, the line arrays or the file name table, makes the call, and reads
 * the result from other globals. Those values last from one call to the next, so several tests
 * plant a value first to show that a call changed it or left it alone. File tests address files by
 * slot number, and a slot is closed before its output is compared.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "rt/error.h"
#include "rt/files.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

class Fields : public test::ProgramFolderTest {};

// ---------------------------------------------------------------- DATAIN

std::vector<std::string> TextFields(int kind) {
    std::vector<std::string> out;
    // The kind decides which array DATAIN fills, so the fields must be read back from the same
    // one. Reading stops at NFIELDS, which leaves out anything beyond the last split.
    for (int i = 1; i <= NFIELDS; ++i) out.push_back(kind == 1 ? FIELDST(i) : kind <= -3 ? FIELDS2(i) : FIELDS(i));
    return out;
}

TEST_F(Fields, SplitsTextLines) {
    // A count of 0 switches the check off, and a negative count also keeps a comment in the last
    // field. A label that starts with CH3 carries the delimiter as its second character.
    struct Case {
        const char* what;
        std::string line;
        int kind;
        int count;
        std::string label;
        std::vector<std::string> fields;
        std::string cleaned;
    };
    // An apostrophe starts a comment only in the last field, so "it's here,b" stays whole. A run
    // of tabs becomes one blank, but existing blanks are not merged: "3.5", tab, blank, "-4" keeps
    // two. With a blank as delimiter, a run of blanks separates only once. A blank line has no
    // fields, while a line that is only a comment has one empty field.
    const std::vector<Case> cases = {
        {"trailing delimiter", "1,2,", -1, 0, "", {"1", "2", ""}, "1,2,"},
        {"empty fields", ",a,,b", -1, 0, "", {"", "a", "", "b"}, ",a,,b"},
        {"trimmed", " a , b ", -1, 0, "", {"a", "b"}, "a , b"},
        {"untrimmed", " a , b ", -2, 0, "", {"a ", " b"}, "a , b"},
        {"raw", "x, y ,z", -3, 0, "", {"x", " y ", "z"}, "x, y ,z"},
        {"raw trimmed", "x, y ,z", -4, 0, "", {"x", "y", "z"}, "x, y ,z"},
        {"text kind", "p ,q", 1, 0, "", {"p", "q"}, "p ,q"},
        {"comment in last field", "a,b,x 'word", -1, 0, "", {"a", "b", "x"}, "a,b,x 'word"},
        {"comment kept", "a,b,x 'word", -1, -3, "", {"a", "b", "x 'word"}, "a,b,x 'word"},
        {"apostrophe not in last field", "it's here,b", -1, 0, "", {"it's here", "b"}, "it's here,b"},
        {"comment only", "'all of it", -1, 0, "", {""}, "'all of it"},
        {"tabs", "a\t\tb,\tc", -2, 0, "", {"a b", " c"}, "a b, c"},
        {"blank delimiter", "  12   3.5\t -4  ", -1, 0, CH3 + " ", {"12", "3.5", "-4"}, "12   3.5  -4"},
        {"blank delimiter, comment", "1 2 'x", -1, 0, CH3 + " ", {"1", "2", ""}, "1 2 'x"},
        {"other delimiter", "a;b;", -1, 0, CH3 + ";", {"a", "b", ""}, "a;b;"},
        {"blank line", "   ", -1, 0, "", {}, ""},
    };
    for (const auto& c : cases) {
        INLINE = c.line;
        // DATAIN writes to both arguments, so each case passes copies: the count comes back
        // without its sign, and a label that carried a delimiter comes back as "Data Input".
        int count = c.count;
        std::string label = c.label;
        DATAIN(c.kind, count, label);
        EXPECT_EQ(TextFields(c.kind), c.fields) << c.what;
        EXPECT_EQ(NFIELDS, static_cast<int>(c.fields.size())) << c.what;
        EXPECT_EQ(INLINE, c.cleaned) << c.what;
        EXPECT_EQ(count, std::abs(c.count)) << c.what;
        if (!c.label.empty() && c.label[0] == CH3[0]) {
            EXPECT_EQ(label, "Data Input") << c.what;
        }
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Fields, ConvertsNumbers) {
    // Text that is not a number gives 0, and blanks inside a number are skipped, so "1 2" reads as
    // 12.
    INLINE = "1.5, -2 ,abc, 3e2 , 1 2";
    DATAIN(0, 0, "");
    ASSERT_EQ(NFIELDS, 5);
    EXPECT_EQ(FLDVAR(1), 1.5);
    EXPECT_EQ(FLDVAR(2), -2.0);
    EXPECT_EQ(FLDVAR(3), 0.0);
    EXPECT_EQ(FLDVAR(4), 300.0);
    EXPECT_EQ(FLDVAR(5), 12.0);

    INLINE = "0.1,2.5";
    DATAIN(2, 0, "");
    EXPECT_EQ(FLDSNG(1), 0.1f);
    EXPECT_EQ(FLDSNG(2), 2.5f);

    INLINE = "0.1";
    DATAIN(3, 0, "");
    // Kind 3 must not pass through single precision: 0.1f widened to double is not equal to 0.1.
    EXPECT_EQ(FLDDBL(1), 0.1);

    INLINE = "2.5,3.5,-2.5,2.51";  // halves go to the even neighbour
    DATAIN(4, 0, "");
    EXPECT_EQ(FLDLNG(1), 2);
    EXPECT_EQ(FLDLNG(2), 4);
    EXPECT_EQ(FLDLNG(3), -2);
    EXPECT_EQ(FLDLNG(4), 3);
}

TEST_F(Fields, ClearsTheTargetArrayOnly) {
    // Four fields come first and one last, so anything left in FIELDS(2) to FIELDS(4) would show
    // that the array was not cleared before it was filled.
    INLINE = "a,b,c,d";
    DATAIN(-1, 0, "");
    INLINE = "9,8,7";
    DATAIN(-3, 0, "");
    INLINE = "x";
    DATAIN(-1, 0, "");
    EXPECT_EQ(FIELDS(1), "x");
    EXPECT_EQ(FIELDS(2), "");
    EXPECT_EQ(FIELDS(4), "");
    EXPECT_EQ(FIELDS2(3), "7");  // another kind's array stays

    FLDVAR(5) = 3;
    INLINE = "y";
    DATAIN(-1, 0, "");  // kinds 0 and -1 clear both arrays
    EXPECT_EQ(FLDVAR(5), 0.0);

    FIELDS(3) = "kept";
    INLINE = "p,q";
    DATAIN(7, 0, "");  // an unknown kind counts and stores nothing
    EXPECT_EQ(NFIELDS, 2);
    EXPECT_EQ(FIELDS(3), "kept");
}

TEST_F(Fields, WrongCountIsShown) {
    struct Case {
        std::string line;
        int count;
        std::string label;
        std::string shown;  // "" for no message
    };
    // The message quotes the line after cleaning, so a tab shows as a blank and a blank line as
    // nothing. In "a,b,c 'x,y" the comma behind the apostrophe still separates, which makes four
    // fields where three are wanted. A long line is cut to 100 characters and three dots.
    const std::vector<Case> cases = {
        {"a,\tb", 3, "Vessel File",
         "ERROR - Bad Data Detected - Wrong number of delimeters (commas).\r\nVessel File\r\na, b\r\n"},
        {"  ", 2, "Event Data", "ERROR - Bad Data Detected - Wrong number of delimeters (commas).\r\nEvent Data\r\n\r\n"},
        {"1 2", 3, CH3 + " ", "ERROR - Bad Data Detected - Wrong number of delimeters (commas).\r\nData Input\r\n1 2\r\n"},
        {"a,b,c 'x,y", -3, "Kept", "ERROR - Bad Data Detected - Wrong number of delimeters (commas).\r\nKept\r\na,b,c 'x,y\r\n"},
        // A line of a megabyte is quoted by its start, not whole.
        {std::string(1 << 20, 'x') + ",y", 3, "Long",
         "ERROR - Bad Data Detected - Wrong number of delimeters (commas).\r\nLong\r\n" + std::string(100, 'x') +
             "...\r\n"},
        {"a,b", 2, "Right", ""},
        {"a,b", 0, "Unchecked", ""},
    };
    for (const auto& c : cases) {
        ui.Reset();
        // Set beforehand so that the two outcomes differ: a message leaves 0 here, a correct or
        // unchecked count leaves -1.
        ERRFLAG = -1;
        INLINE = c.line;
        DATAIN(-1, c.count, c.label);
        if (c.shown.empty()) {
            EXPECT_TRUE(ui.shown.empty()) << c.label;
            EXPECT_EQ(ERRFLAG, -1) << c.label;
        } else {
            ASSERT_EQ(ui.shown.size(), 1u) << c.label;
            EXPECT_EQ(ui.shown[0].text, c.shown);
            EXPECT_EQ(ui.shown[0].style, 16);
            EXPECT_EQ(ui.beeps, 1);
            EXPECT_EQ(ERRFLAG, 0) << c.label;  // the box clears it; the split stands
        }
    }
}

TEST_F(Fields, TooManyFieldsIsASubscriptError) {
    struct Case {
        int kind;
        int capacity;
    };
    for (const Case c : {Case{0, 64}, Case{3, 64}, Case{4, 64}, Case{-3, 128}, Case{-1, 256}, Case{1, 500},
                         Case{2, 2004}}) {
        // A line of n commas has n + 1 empty fields, so capacity - 1 commas fill the array exactly
        // and one more comma must raise error 9. For kind 0 that is 63 commas for 64 fields, then
        // 64 commas.
        std::string fits(static_cast<size_t>(c.capacity - 1), ',');
        INLINE = fits;
        DATAIN(c.kind, 0, "");
        EXPECT_EQ(NFIELDS, c.capacity);
        INLINE = fits + ",";
        try {
            DATAIN(c.kind, 0, "");
            ADD_FAILURE() << "kind " << c.kind;
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number, 9);
        }
    }
}

// ---------------------------------------------------------------- TOSTART

TEST_F(Fields, ToStartReadsUpToTheStartLine) {
    SETFNAMES();
    // Slot 41 is pointed at the test's own file after SETFNAMES has run; slot 31 keeps the name it
    // has from there.
    FILENAMES(41) = Path("sections.dat");
    Spit(FILENAMES(41), CrLf({"title", "", "  #start first", "row 1", "#End", "#START second", "row 2"}));
    int opened = 0;
    OPENFL(opened, 41, -1);
    OPENFL(opened, 31, 0);
    // The start line is found in spite of its leading blanks and small letters. It is consumed and
    // copied too, so the next read from slot 41 gives the row after it.
    TOSTART(41, 31);
    EXPECT_EQ(HASSTART, -1);
    EXPECT_EQ(STARTLINE, "  #start first");
    EXPECT_EQ(rt::LineInput(41), "row 1");
    // The search goes on from the current position and passes over "#End". Output slot 0 means no
    // copy, which is why the second section is missing from the file compared at the end.
    TOSTART(41, 0);
    EXPECT_EQ(HASSTART, -1);
    EXPECT_EQ(STARTLINE, "  #start first");  // the first start line is kept
    EXPECT_EQ(rt::LineInput(41), "row 2");
    TOSTART(41, 31);  // no start line left: the rest is read and copied
    EXPECT_EQ(HASSTART, 0);
    EXPECT_TRUE(rt::Eof(41));
    CLOSEFL(41);
    CLOSEFL(31);
    EXPECT_EQ(Slurp(FILENAMES(31)), CrLf({"title", "", "  #start first"}));
}

TEST_F(Fields, ToStartCopiesAFileWithoutStart) {
    SETFNAMES();
    FILENAMES(41) = Path("plain.dat");
    Spit(FILENAMES(41), CrLf({"a", "# Start", "Start", "b"}));
    int opened = 0;
    OPENFL(opened, 41, -1);
    OPENFL(opened, 31, 0);
    // Planted so that the 0 expected below can only come from the call. Neither "# Start", with a
    // blank after the sign, nor a bare "Start" counts as a start line.
    HASSTART = -1;
    TOSTART(41, 31);
    EXPECT_EQ(HASSTART, 0);
    CLOSEFL(31);
    EXPECT_EQ(Slurp(FILENAMES(31)), CrLf({"a", "# Start", "Start", "b"}));
    EXPECT_EQ(STARTLINE, "");
}

// ---------------------------------------------------------------- SHELSORT

std::vector<int> Indices(int n) {
    // Entry k of the result is the original position of the line that now stands at k, as the
    // tests number LINEIDX from 1 upwards before they sort.
    std::vector<int> out;
    for (int k = 1; k <= n; ++k) out.push_back(LINEIDX(k));
    return out;
}

TEST_F(Fields, SortFollowsItsGapSequence) {
    // Gap 2 then 1: the 0 jumps over one of the equal keys, which are never
    // swapped among themselves, so 2 and 3 come out the other way round.
    const int32_t keys[] = {1, 1, 1, 0};
    for (int k = 1; k <= 4; ++k) {
        LINELNG(k) = keys[k - 1];
        RSLNG(k) = 100 + k;
        LINEIDX(k) = k;
    }
    // Gap 2 swaps the second and fourth entries, giving keys 1,0,1,1 and indices 1,4,3,2. Gap 1
    // then swaps the first two, giving indices 4,1,3,2. Kind 2 must move RSLNG along with the
    // keys, which the next loop checks through the offset of 100.
    SHELSORT(2, 4);
    EXPECT_EQ(Indices(4), (std::vector<int>{4, 1, 3, 2}));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(RSLNG(k), 100 + LINEIDX(k));
    EXPECT_EQ(LINELNG(1), 0);

    // Equal keys at distance 1 keep their order.
    const int32_t keys2[] = {5, 3, 5, 3, 1};
    for (int k = 1; k <= 5; ++k) {
        LINELNG(k) = keys2[k - 1];
        RSLNG(k) = 0;
        LINEIDX(k) = k;
    }
    // Gap 2 takes the 1 from place 5 to 3 and on to 1, giving keys 1,3,5,3,5 with indices
    // 5,2,1,4,3. Gap 1 then swaps places 3 and 4.
    SHELSORT(1, 5);
    EXPECT_EQ(Indices(5), (std::vector<int>{5, 2, 4, 1, 3}));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(RSLNG(k), 0);  // kind 1 leaves it
}

TEST_F(Fields, SortsLinesByCharacterCodes) {
    // The byte FF must come last, which holds only if characters compare as unsigned codes.
    // Capitals come before small letters, and the blank before both.
    const std::vector<std::string> lines = {"a", "B", "b", "A", "\xff", " z", "B"};
    for (int k = 1; k <= 7; ++k) {
        LINES(k) = lines[static_cast<size_t>(k - 1)];
        LINEIDX(k) = k;
    }
    LINES(8) = "0";  // beyond n: untouched
    SHELSORT(3, 7);
    std::vector<std::string> got;
    for (int k = 1; k <= 7; ++k) got.push_back(LINES(k));
    EXPECT_EQ(got, (std::vector<std::string>{" z", "A", "B", "B", "a", "b", "\xff"}));
    EXPECT_EQ(LINEIDX(1), 6);
    EXPECT_EQ(LINES(8), "0");
}

TEST_F(Fields, SortOfOtherKindsOrTinyCountsMovesNothing) {
    // Keys and lines start in descending order, so a sort that did run would change the indices.
    for (int k = 1; k <= 3; ++k) {
        LINELNG(k) = 4 - k;
        LINES(k) = std::string(1, static_cast<char>('d' - k));
        LINEIDX(k) = k;
    }
    SHELSORT(0, 3);
    SHELSORT(4, 3);
    SHELSORT(1, 1);
    SHELSORT(3, 0);
    SHELSORT(1, -3);
    EXPECT_EQ(Indices(3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(LINELNG(1), 3);
    EXPECT_EQ(LINES(1), "c");
}

// ---------------------------------------------------------------- CSVFLD

TEST_F(Fields, HeaderFieldGetAndSet) {
    struct Case {
        const char* what;
        int mode;
        std::string line;
        int k;
        std::string value;     // in
        std::string expected;  // value out (get) or line out (set)
    };
    // Reading keeps the blanks around a field and gives empty text beyond the last one. Writing
    // beyond the end adds the empty fields between: field 6 of a four-field line leaves the fifth
    // empty. A set also drops the blanks at the end of the line, but not those of the new value.
    const std::vector<Case> cases = {
        {"get", 1, "a, b ,c", 2, "", " b "},
        {"get beyond", 1, "a,b", 5, "x", ""},
        {"get cuts the comment", 1, "a,b 'note", 2, "", "b"},
        {"set", 2, "a,b,c,d", 2, "X", "a,X,c,d"},
        {"set beyond", 2, "a,b,c,d", 6, "x", "a,b,c,d,,x"},
        {"set keeps blanks", 2, " a , b ", 1, " z ", " z , b"},
        {"set on empty", 2, "", 3, "v", ",,v"},
        {"other mode", 3, "a,b", 1, "x", "a,b"},
    };
    for (const auto& c : cases) {
        // The sign of the mode picks the header: positive works on INSHDR, negative on CRSHDR.
        // Both are erased first, so the other one must still be empty afterwards.
        for (int sign : {1, -1}) {
            INSHDR.Erase();
            CRSHDR.Erase();
            auto& line = sign < 0 ? CRSHDR(2) : INSHDR(2);
            line = c.line;
            std::string value = c.value;
            CSVFLD(sign * c.mode, 2, c.k, value);
            if (c.mode == 1) {
                EXPECT_EQ(value, c.expected) << c.what;
                EXPECT_EQ(line, c.line) << c.what;
            } else {
                EXPECT_EQ(line, c.expected) << c.what << " " << sign;
            }
            EXPECT_EQ((sign < 0 ? INSHDR(2) : CRSHDR(2)), "") << c.what;  // the other header is not touched
        }
    }
}

// ---------------------------------------------------------------- PUTINSFLD

class InstructionsField : public Fields {
protected:
    void SetUp() override {
        Fields::SetUp();
        SETFNAMES();
        // Only the name is set here. A test that needs the file writes it itself, so the case
        // without a file can use the same set-up.
        FILENAMES(5) = Path("DATA/2406a5.DAT");
    }
};

TEST_F(InstructionsField, RewritesOneFieldOfTheFirstLine) {
    const std::string rest = CrLf({"N,Y,3,4", "#Start", "a,b,c,d"});
    Spit(FILENAMES(5), CrLf({"Title,Club,1.0,,x"}) + rest);
    // Field 4 is the empty one between two commas, so the new value must fill it without moving
    // the "x" behind it. The lines after the first have to come through unchanged.
    PUTINSFLD(2, 4, "0.85");
    const std::string expected = CrLf({"Title,Club,1.0,0.85,x"}) + rest;
    EXPECT_EQ(Slurp(FILENAMES(5)), expected);
    EXPECT_FALSE(rt::Exist(FILENAMES(5) + ".$$$"));  // its scratch went into its place
    EXPECT_EQ(INSHDR(0), "Title,Club,1.0,0.85,x");
    EXPECT_FALSE(rt::IsOpen(5));
    EXPECT_FALSE(rt::IsOpen(30));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(InstructionsField, NothingWithoutFileOrOtherMode) {
    PUTINSFLD(2, 1, "x");
    EXPECT_FALSE(rt::Exist(FILENAMES(5)));
    EXPECT_FALSE(rt::Exist(FILENAMES(30)));
    EXPECT_TRUE(ui.shown.empty());

    Spit(FILENAMES(5), CrLf({"a,b"}));
    // Only mode 2 writes. Unlike in CSVFLD, a negative mode does not select another header here
    // but does nothing.
    PUTINSFLD(1, 1, "x");
    PUTINSFLD(-2, 1, "x");
    EXPECT_EQ(Slurp(FILENAMES(5)), CrLf({"a,b"}));
    EXPECT_FALSE(rt::Exist(FILENAMES(30)));
}

TEST_F(InstructionsField, ScratchThatCannotBeOpenedLeavesTheFile) {
    Spit(FILENAMES(5), CrLf({"a,b"}));
    std::filesystem::permissions(FILENAMES(5), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);  // refused, for root too
    PUTINSFLD(2, 1, "x");
    // The failure is reported once and leaves ERRFLAG at -1. The data file must keep its content,
    // and slot 5 must be closed again on this path too.
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(Slurp(FILENAMES(5)), CrLf({"a,b"}));
    EXPECT_FALSE(rt::IsOpen(5));
}

}  // namespace
}  // namespace velnor
