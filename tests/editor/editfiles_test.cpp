// The editor's segment-length bookkeeping and the limits of its loads, on
// row texts without a window.
#include <gtest/gtest.h>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "editor/editfiles.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/editor.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Calls the editor's row functions directly on row texts to check length conversion, the warning
// on progressive input, row counting and storing, and loads larger than their room. The fixture
// holds the rows and variables, but input and results also pass through globals such as FIELDS,
// DINPMODE, LINES and OKFLAG, which a test sets before a call and reads after it. Messages land in
// the scripted ui, where style and text are compared.
const std::string kRunSheetMask = "###|###.###|" + std::string(55, '*') + "|###.#*";
const std::string kInstrMask = std::string(44, '*') + "|" + std::string(NOTEW + 1, '*');

// A run-sheet row as the loader shows it.
std::string row(const std::string& leg, const std::string& len, const std::string& desc, const std::string& hdg = "") {
    // The widths must match kRunSheetMask: leg in characters 0 to 2, length in 4 to 10,
    // description from 12. The underscore fills the mask's last column.
    return FNRJUST(leg, 3) + "|" + FNRJUST(len, 7) + "|" + FNLJUST(desc, 55) + "|" + FNRJUST(hdg, 5) + "_";
}

class EditorLengths : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        DISTDEC = LLDEC = 3;
        FMTSET(2, 0) = 3;
        EDMODE = 5;
        rows.bodyMask = kRunSheetMask;
    }
    void Rows(const std::vector<std::string>& texts, int nbody = 0) {
        rows.Size(std::max(nbody, static_cast<int>(texts.size())));
        for (size_t i = 0; i < texts.size(); ++i) rows.SetBody(static_cast<int>(i) + 1, texts[i]);
    }
    std::string Length(int i) { return rows.body(i).substr(4, 7); }
    void Flip(int io) { EDFLIPDINP(rows, 1, io, rows.NBODY()); }
    EdRows rows;
    EdVars vars;
};

TEST_F(EditorLengths, FlipBetweenActualAndProgressive) {
    Rows({row("-1", "0.300", ".Pre upper"), row("", "0.200", ".Pre lower"), row("", "", "*START OF EVENT"),
          row("1", "1.000", "*T/Pnt#1"), row("", "0.500", "*Buoy"), row("", "0.250", "*Mark"), row("2", "0.400", "*T/Pnt#2"),
          row("", "0.400", "*Same place")});
    // Progressive lengths restart at each leg number: 1.000, then 1.000 + 0.500 = 1.500, then
    // 1.750, and leg 2 begins again at 0.400. Before the start line they add up backwards from it,
    // so row 2 keeps 0.200 and row 1 becomes 0.300 + 0.200 = 0.500.
    Flip(2);
    EXPECT_EQ(OKFLAG(0), -1);
    const std::vector<std::string> progressive = {"  0.500", "  0.200", "   .   ", "  1.000", "  1.500", "  1.750", "  0.400", "  0.800"};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Length(i), progressive[static_cast<size_t>(i - 1)]) << i;
    Flip(1);
    const std::vector<std::string> actual = {"  0.300", "  0.200", "   .   ", "  1.000", "  0.500", "  0.250", "  0.400", "  0.400"};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Length(i), actual[static_cast<size_t>(i - 1)]) << i;

    // A progressive length equal to the one before converts to 0: a minor line without length.
    Rows({row("", "", "*START OF EVENT"), row("1", "1.000", "*T/Pnt#1"), row("", "1.000", "*Buoy")});
    Flip(1);
    // Thirteen characters cover the length, the bar and five of the description, so the change
    // from '*' to '.' is checked too.
    EXPECT_EQ(rows.body(3).substr(4, 13), "   .   |.Buoy");

    // Without a start line nothing changes.
    Rows({row("1", "1.000", "*T/Pnt#1"), row("", "0.500", "*Buoy")});
    const std::string before = rows.body(2);
    Flip(2);
    EXPECT_EQ(OKFLAG(0), 0);
    EXPECT_EQ(rows.body(2), before);
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_EQ(ui.Last().text, "ERROR **\r\n\r\nDescr'n Notation 'START OF EVENT' not found.\r\nProcessing aborted.");
}

TEST_F(EditorLengths, ProgressiveCheckWarning) {
    // Leg 1 falls from 1.000 to 0.500 and leg 3 from 2.000 to 1.000, so the warning names 1/3. Leg
    // 2 rises by 0.002 a row and is not named; nor is the fall before the start line.
    const std::vector<std::vector<std::string>> lines = {
        {"-1", "", "0.300", "*Pre"}, {"", "", "0.100", "*Pre"}, {"", "", "", "*START OF EVENT"},
        {"1", "", "1.000", "*T1"},   {"", "", "0.500", "*a"},   {"2", "", "1.000", "*T2"},
        {"", "", "1.002", "*b"},     {"", "", "1.004", "*c"},   {"3", "", "2.000", "*T3"},
        {"", "", "1.000", "*d"}};
    for (int mode : {2, 1}) {
        DINPMODE = mode;
        ui.Reset();
        vars = EdVars();
        for (size_t i = 0; i < lines.size(); ++i) {
            for (int f = 1; f <= 4; ++f) FIELDS(f) = lines[i][static_cast<size_t>(f - 1)];
            // The row travels in FIELDS, which must be filled before each call. The last argument
            // is the row number plus 3: the start line at index 2 passes 6 and is listed as -3.
            EDACTLEN(rows, vars, 1, 0, static_cast<int>(i) + 4);
        }
        EXPECT_EQ(vars.STARTLIST, "   -3");
        // Called once after the rows, this step reports the marked legs and leaves LEGMARKS empty
        // in both modes.
        EDACTLEN(rows, vars, 2, 0, 0);
        EXPECT_EQ(vars.LEGMARKS, "");
        if (mode == 2) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].style, 48);
            EXPECT_NE(ui.shown[0].text.find("within Legs', but a segment length in Leg(s)\r\n  1/3\r\nhas been"),
                      std::string::npos);
            EXPECT_EQ(rt::Right(ui.shown[0].text, 2), "\r\n");
        } else {
            EXPECT_TRUE(ui.shown.empty());
        }
    }
}

TEST_F(EditorLengths, UsedRowsAndStartList) {
    Rows({row("-1", "0.300", ".Pre"), row("", "", "*START OF EVENT"), row("1", "1.000", "*T1"), row("-1", "0.2", ".Pre"),
          row("", "", "*START OF STAGE"), row("", "", "*FINISH")},
         20);
    EDACTLEN(rows, vars, -1, 0, 0);
    EXPECT_EQ(vars.NUSED, 6);
    // This builds the list from the stored rows instead of FIELDS, five characters an entry, so
    // the starts in rows 2 and 5 give -2 and -5.
    EDACTLEN(rows, vars, 0, 0, 0);
    EXPECT_EQ(vars.STARTLIST, "   -2   -5");
}

TEST(EditorCheckList, RoundOffFollowsTheCheckPointOption) {
    const struct {
        // Without RFULL, options 1 and 3 clear the tick and lock the list, while option 0 keeps
        // the tick in place 0. With RFULL the tick goes to place 1 and option 1 no longer locks.
        int full, option, tick, want0, want1, locked;
    } cases[] = {{0, 0, 1, 1, 0, 0}, {0, 1, 1, 0, 0, -1}, {0, 3, 1, 0, 0, -1}, {0, 2, 0, 0, 0, 0}, {-1, 1, 1, 0, 1, 0}};
    for (const auto& c : cases) {
        EdRows r;
        EdVars v;
        v.RFULL = c.full;
        v.RNDTICK = c.tick;
        r.optIndex = c.option;
        EDSETCL(r, v);
        EXPECT_EQ(r.tick(0), c.want0) << c.option;
        EXPECT_EQ(r.tick(1), c.want1) << c.option;
        EXPECT_EQ(r.listOff, c.locked) << c.option;
        EXPECT_EQ(v.RNDLOCK, c.locked) << c.option;
    }
}

TEST_F(EditorLengths, StoreRowsIntoTheLineBuffer) {
    Rows({row("-1", "0.300", ".Pre   two  blanks"), row("", "", "*START OF EVENT"), row("12", "1.000", "*T1", "90.0")}, 30);
    int n = 0;
    int32_t legs = 0;
    EDSTORERS(rows, n, legs);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(legs, 12);
    EXPECT_EQ(LINES(0), " 3");
    // Runs of blanks shrink to one, and the empty heading is stored as a lone decimal point.
    EXPECT_EQ(LINES(1), " -1|  0.300|.Pre two blanks | . ");
    EXPECT_EQ(LINES(3), " 12|  1.000|*T1 | 90.0 ");

    // Past the buffer: stopped with a message naming the limit.
    std::vector<std::string> many(700, row("1", "1.000", "*T"));
    Rows(many);
    EDSTORERS(rows, n, legs);
    EXPECT_EQ(n, 640);
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(ui.Last().text.substr(0, 8), "ERROR - ");
    EXPECT_NE(ui.Last().text.find("640"), std::string::npos);
}

TEST_F(EditorLengths, LoadsThatDoNotFitRefuseSaves) {
    EDMODE = 4;
    SETFNAMES();
    FILENAMES(5) = Path("DATA/EV.DAT");
    const std::string file = test::CrLf({"Y N,1,0.8894,,0 3 3 N N,,,,,,", "", "", "  1,#A,,START OF EVENT,", "  2,#B,,,",
                                         "  3,#C,,,", "  4,#D,,,"});
    test::Spit(FILENAMES(5), file);
    rows = EdRows();
    rows.bodyMask = kInstrMask;
    // Three rows for the four instructions in the file, so the load has to clip.
    rows.Size(3);
    vars.EDSLOT = 5;
    EDLOADINSTR(rows, vars);
    EXPECT_EQ(vars.CLIPPED, -1);
    EXPECT_EQ(ui.Last().style, 48);
    ui.Reset();
    EXPECT_FALSE(EDSAVE(rows, vars, -1));
    EXPECT_EQ(ui.Last().text.substr(0, 19), "ERROR - Saving Data");
    EXPECT_EQ(test::Slurp(FILENAMES(5)), file);
    // The same clipped rows give true when the third argument is 0, so the refusal depends on that
    // argument too.
    EXPECT_TRUE(EDSAVE(rows, vars, 0));

    // A run sheet longer than the line buffer.
    EDMODE = 5;
    FILENAMES(7) = Path("DATA/EVRS.DAT");
    std::string rs = test::CrLf({"Title", "0.889400, 1 1 27S~153E 35/2.0, 11.00,, 1 Y N N N N N,, 3,,,,", "8.50,10:30:00,V"});
    for (int i = 0; i < 820; ++i) rs += "  1,,1.000,*T,\r\n";
    test::Spit(FILENAMES(7), rs);
    rows = EdRows();
    rows.bodyMask = kRunSheetMask;
    // These 870 rows could hold the file's 820, so the clip comes from the line buffer: filling
    // ends at row 807, or 810 lines with the three header lines.
    rows.Size(870);
    vars = EdVars();
    vars.EDSLOT = 7;
    EDLOADRSHT(rows, vars);
    EXPECT_EQ(vars.CLIPPED, -1);
    EXPECT_NE(rows.BodyU(807), rows.BlankBody());
    EXPECT_EQ(rows.BodyU(808), rows.BlankBody());
    EXPECT_FALSE(EDSAVE(rows, vars, -1));
    EXPECT_EQ(test::Slurp(FILENAMES(7)), rs);
}

}  // namespace
}  // namespace velnor
