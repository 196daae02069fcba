/*
 * Checks that the program's settings survive the trip from globals to the settings file and back,
 * and what a damaged, short or older file does to them. The usual path is to fill the globals with
 * SetNonDefaults, write them with SAVEPTH, clear memory with RESETALLSTATE and load them with
 * READPTH, so that values seen afterwards come from the file. Snapshot compares whole states,
 * ExpectDefaults and ExpectItems compare against fixed values, and WriteWithLine spoils one line
 * of an otherwise good file. SETOPT4, which moves option sets between form fields, globals and
 * text, is also tested on its own. The tests share the globals, the file at PTHPATH and the record
 * of message boxes in ui.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/settings.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/error.h"
#include "rt/files.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

// Start values of PLOTMASKS(0) and PLOTMASKS(2), 64 characters each. They are spelled out here so
// that a changed default in the program shows up as a failure; other tests cut or lengthen them to
// get masks of the wrong size.
const char* const kMask0 = "000000000100000x00000000xx00000x000000000100000x00000000xx00000x";
const char* const kMask2 = "001111110x11100x00111111xx11100x001111110x11100x00111111xx11100x";

// Fixture that can fill, copy and compare the settings. A new setting belongs in SetNonDefaults,
// Snapshot and ExpectDefaults alike, or a loss on the way through the file goes unnoticed.
class Settings : public test::ProgramFolderTest {
protected:
    // Every settings-backed global away from its start value.
    void SetNonDefaults() {
        // Has to lie below PROGDIR, because READPTH rejects a data folder outside the program
        // folder and would drop the backup folder with it.
        DATADIR = PROGDIR + "HIST/";
        BACKUPDIR = "/media/usb/VeDataBU/";
        WINSTATE(0) = 2;
        PRNSEL(0) = 1;
        ROLEIDX = -1;
        // The role flags follow from ROLEIDX, so this call must come after the assignment above;
        // Snapshot compares the flags too.
        SETROLEFLAGS();
        PLOTHIRES = -1;
        RSKIND = 1;
        PRTCOLOUR = -1;
        PLOTFONT = 2;
        PLOTFINE = -1;
        INSTDATE = "03/05/2024";
        BATCHPATH = "/media/usb/TORMELIN/TMRSHT.TXT";
        for (int g = 1; g <= 4; ++g)
            for (int r = -1; r <= 2; ++r) GPSOPTS(g, r) = "G" + std::to_string(g) + std::string(1, char('b' + r));
        // Replaces the plain "G1b" from the loop with a text holding blanks, tildes and a star, to
        // show that such characters pass through the comma-separated line.
        GPSOPTS(1, 0) = "0.02B~1.5 2~45~~*";
        PTRSTYLE = -1;
        PLUSDX = 1.25f;
        PLUSDY = -0.75f;
        PLOTMASKS(2) = std::string(kMask2).replace(0, 3, "111");
        const int32_t timer[2][4] = {{-123, 30, 2, 10}, {4, 7, 3, 150}};
        const int32_t lines[2][4] = {{9, 6, 1, 20}, {12, 7, 2, 150}};
        for (int s = 0; s <= 1; ++s)
            for (int k = 1; k <= 4; ++k) {
                TMROPTS(s, k) = timer[s][k - 1];
                LINEPROPS(s, k) = lines[s][k - 1];
            }
        TMRFLAGS(1) = 0;
        TMRFLAGS(2) = -1;
        CURVESTR = "3 1.2E-03 -.5 2000";
        PSROWS(-2, 0) = "2 .25";
        for (int j = 1; j <= PATHROWS; ++j) {
            PATHOPTS(j, 0) = "/home/u/VeCSV/in" + std::to_string(j) + ".csv";
            // Row 6 leaves its second field empty, so the written line ends in a comma and a blank
            // and must still read back as two fields.
            PATHOPTS(j, 1) = j == 6 ? "" : "c1`c2`c3";
        }
    }

    // The settings as a comparable list of texts.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> s = {DATADIR, BACKUPDIR, INSTDATE, BATCHPATH, CURVESTR, PSROWS(-2, 0)};
        // TMRFLAGS(3) and TMRFLAGS(4) have no place in the file. A test that compares snapshots
        // across a read must first set both to -1, the value every read gives them.
        for (int v : {WINSTATE(0), PRNSEL(0), ROLEIDX, ROLEFULL, ROLESTD, PLOTHIRES, RSKIND, PRTCOLOUR, PLOTFONT,
                      PLOTFINE, PTRSTYLE, TMRFLAGS(1), TMRFLAGS(2), TMRFLAGS(3), TMRFLAGS(4)})
            s.push_back(std::to_string(v));
        s.push_back(std::to_string(PLUSDX) + " " + std::to_string(PLUSDY));
        for (int g = 1; g <= 4; ++g)
            for (int r = -1; r <= 2; ++r) s.push_back(GPSOPTS(g, r));
        for (int i = -1; i <= 5; ++i) s.push_back(PLOTMASKS(i));
        for (int set = 0; set <= 1; ++set)
            for (int k = 1; k <= 4; ++k) {
                s.push_back(std::to_string(TMROPTS(set, k)));
                s.push_back(std::to_string(LINEPROPS(set, k)));
            }
        for (int j = 1; j <= PATHROWS; ++j) {
            s.push_back(PATHOPTS(j, 0));
            s.push_back(PATHOPTS(j, 1));
        }
        return s;
    }

    void ExpectDefaults() {
        EXPECT_EQ(DATADIR, "");
        EXPECT_EQ(BACKUPDIR, "");
        EXPECT_EQ(WINSTATE(0), 0);
        // These settings all start at 0. Role 0 is the one that turns ROLESTD on, hence the -1
        // expected for it next.
        for (int v : {PRNSEL(0), ROLEIDX, PLOTHIRES, RSKIND, PRTCOLOUR, PLOTFONT, PLOTFINE, PTRSTYLE}) EXPECT_EQ(v, 0);
        EXPECT_EQ(ROLESTD, -1);
        EXPECT_EQ(INSTDATE, "");
        EXPECT_EQ(BATCHPATH, "");
        for (int g = 1; g <= 4; ++g)
            for (int r = -1; r <= 2; ++r) EXPECT_EQ(GPSOPTS(g, r), "");
        EXPECT_EQ(PLUSDX, 0.0f);
        EXPECT_EQ(PLUSDY, 0.0f);
        EXPECT_EQ(PLOTMASKS(0), kMask0);
        EXPECT_EQ(PLOTMASKS(2), kMask2);
        // Element -1 is as long as the six masks 0 to 5 together: 6 x 64 = 384.
        EXPECT_EQ(PLOTMASKS(-1).size(), 384u);
        ExpectItems(0, {0, 15, 1, 3});
        ExpectItems(1, {0, 7, 2, 50});
        ExpectItems(2, {0, 7, 2, 50});
        ExpectItems(3, {12, 7, 2, 50});
        EXPECT_EQ(TMRFLAGS(1), -1);
        EXPECT_EQ(TMRFLAGS(2), 0);
        EXPECT_EQ(TMRFLAGS(3), -1);
        EXPECT_EQ(TMRFLAGS(4), -1);
        EXPECT_EQ(CURVESTR, "");
        EXPECT_EQ(PSROWS(-2, 0), "0 .1");
        for (int j = 1; j <= PATHROWS; ++j) {
            EXPECT_EQ(PATHOPTS(j, 0), "");
            EXPECT_EQ(PATHOPTS(j, 1), "");
        }
    }

    // Set numbers are those of SETOPT4: 0 and 1 are the two rows of TMROPTS, 2 and 3 the two rows
    // of LINEPROPS, so set 3 reads LINEPROPS(1, k).
    static void ExpectItems(int set, std::vector<int32_t> items) {
        for (int k = 1; k <= 4; ++k) {
            int32_t v = set < 2 ? TMROPTS(set, k) : LINEPROPS(set - 2, k);
            EXPECT_EQ(v, items[static_cast<size_t>(k - 1)]) << "set " << set << " item " << k;
        }
    }

    // A written settings file with line n (1-based) replaced.
    void WriteWithLine(int n, const std::string& text) {
        // Writing non-default values first means that a default seen after the read can only come
        // from the replaced line having been turned down.
        SetNonDefaults();
        SAVEPTH();
        std::string bytes = test::Slurp(PTHPATH);
        std::vector<std::string> lines;
        size_t pos = 0;
        while (pos < bytes.size()) {
            // The split counts on a CR LF after every line, the last included, as SAVEPTH writes
            // it.
            size_t e = bytes.find("\r\n", pos);
            lines.push_back(bytes.substr(pos, e - pos));
            pos = e + 2;
        }
        // Using at() makes a line number beyond the written file throw instead of writing outside
        // the vector.
        lines.at(static_cast<size_t>(n - 1)) = text;
        std::string out;
        for (auto& l : lines) out += l + "\r\n";
        test::Spit(PTHPATH, out);
        // Clears the globals that SetNonDefaults filled. Without it, a line that READPTH ignored
        // would still seem to have been read. The caller has to call READPTH itself.
        RESETALLSTATE();
    }
};

TEST_F(Settings, MissingEmptyOrShortFileGivesEveryDefault) {
    // Three ways to have no settings: no file at all, a file of no bytes, and one with three blank
    // lines that ends long before the last setting.
    const std::vector<std::function<void(const std::string&)>> files = {
        [](const std::string&) {},
        [](const std::string& p) { test::Spit(p, ""); },
        [](const std::string& p) { test::Spit(p, "\r\n\r\n\r\n"); },
    };
    for (size_t i = 0; i < files.size(); ++i) {
        // The file of the previous round must go, as the first kind relies on there being none.
        std::filesystem::remove(PTHPATH);
        files[i](PTHPATH);
        SetNonDefaults();
        // The masks are set to their start values by hand before the read, so the mask checks here
        // show only that the read leaves them alone.
        PLOTMASKS(0) = kMask0;
        PLOTMASKS(2) = kMask2;
        READPTH();
        SCOPED_TRACE("file kind " + std::to_string(i));
        ExpectDefaults();
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Settings, LinesAfterAShortFileTakeTheirDefaults) {
    // Five lines, with a third line that stops after four of its seven numbers. In order those are
    // PRNSEL, ROLEIDX, PLOTHIRES and RSKIND; PLOTFINE is the seventh. Blanks around the comma are
    // not part of the folder names.
    test::Spit(PTHPATH, test::CrLf({PROGDIR + "DATA/ , /backup/", " 2 ", " 0  1  0  1 ", "01/02/2024", "/b.txt"}));
    READPTH();
    EXPECT_EQ(DATADIR, PROGDIR + "DATA/");
    EXPECT_EQ(BACKUPDIR, "/backup/");
    EXPECT_EQ(WINSTATE(0), 2);
    EXPECT_EQ(ROLEIDX, 1);
    EXPECT_EQ(ROLECOMM, -1);
    EXPECT_EQ(RSKIND, 1);
    EXPECT_EQ(PLOTFINE, 0);  // missing numbers give 0
    EXPECT_EQ(INSTDATE, "01/02/2024");
    EXPECT_EQ(BATCHPATH, "/b.txt");
    ExpectItems(3, {12, 7, 2, 50});
    EXPECT_EQ(TMRFLAGS(1), -1);
    EXPECT_EQ(PSROWS(-2, 0), "0 .1");
}

TEST_F(Settings, WrittenFileHasTheLayoutAndReadsBackTheSame) {
    SetNonDefaults();
    SAVEPTH();
    std::string gps;
    for (int g = 1; g <= 4; ++g) {
        for (char r : {'a', 'b', 'c', 'd'}) {
            std::string v = "G" + std::to_string(g) + r;
            if (g == 1 && r == 'b') v = "0.02B~1.5 2~45~~*";
            gps += v;
            if (g != 4 || r != 'd') gps += ", ";
        }
        gps += "     ";
    }
    const std::string mask2 = std::string(kMask2).replace(0, 3, "111");
    // The layout is fixed at 23 lines, and the tests that replace a line rely on these positions:
    // 1 folders, 3 role and plot choices, 8 to 13 the masks, 14 timer, 15 line properties, 16
    // curve, 18 to 23 the path rows. Numbers lose the zero before the point: -0.75 is written as
    // -.75.
    EXPECT_EQ(test::Slurp(PTHPATH),
              test::CrLf({PROGDIR + "HIST/ , /media/usb/VeDataBU/", " 2 ", " 1 -1 -1  1 -1  2 -1 ", "03/05/2024",
                          "/media/usb/TORMELIN/TMRSHT.TXT", gps, "-1  1.25 -.75 ",
                          "000000000100000x00000000xx00000x000000000100000x00000000xx00000x",
                          "001111110xxx100x00111111xxxx100x001111110xxx1xxx00111111xxxx100x", mask2,
                          "001111110111100x00111111xx11100x0x01110001101xxx00111111xx11100x",
                          "001000110110000x00100011xx10000x00100011x110000x00100011xx10000x",
                          "0x0111000x111xxxxx0111xxxx111xxxx00111xxxx111xxxx00111xxxx111xxx",
                          "-123 30 2 10 4 7 3 150  0 -1 ", "9 6 1 20 12 7 2 150 ", "3 1.2E-03 -.5 2000", "2 .25, ",
                          "/home/u/VeCSV/in1.csv, c1`c2`c3", "/home/u/VeCSV/in2.csv, c1`c2`c3",
                          "/home/u/VeCSV/in3.csv, c1`c2`c3", "/home/u/VeCSV/in4.csv, c1`c2`c3",
                          "/home/u/VeCSV/in5.csv, c1`c2`c3", "/home/u/VeCSV/in6.csv, "}));
    // The file is first written under this scratch name, which must be gone once the save has
    // succeeded.
    EXPECT_FALSE(rt::Exist(PTHPATH + ".$$$"));

    TMRFLAGS(3) = TMRFLAGS(4) = -1;  // set by every read
    const auto written = Snapshot();
    RESETALLSTATE();
    READPTH();
    EXPECT_EQ(Snapshot(), written);
    EXPECT_TRUE(ui.shown.empty());
}

// Every path and name the settings keep may hold the comma that separates
// their fields, an apostrophe, a quote and letters beyond ASCII: after a save
// and a restart each reads back whole, also with the program folder itself so named.
TEST_F(Settings, PathsAndNamesReadBackWholeAfterARestart) {
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the "c" and "e" of "che" are such digits. The same goes for \xDF before "e" further
    // down.
    const std::string prog = progdir + "Bob's, Cr\xE9" "che \"A\"/";
    rt::MkDir(prog);
    // The new folder must be in place before SetNonDefaults and SAVEPTH run, since DATADIR is
    // built from PROGDIR and the read checks it against that folder.
    SETPROGDIRS(prog);
    RESETALLSTATE();
    SetNonDefaults();
    DATADIR = PROGDIR + "HIST/";
    BACKUPDIR = "/media/Bob's stick, 2/Gr\xFC\xDF" "e/velnor/vedatabu/";
    BATCHPATH = "/media/Bob's, T\xF6rm/TMRSHT.TXT";
    for (int j = 1; j <= 5; ++j) PATHOPTS(j, 0) = "/home/Bob's/heat 1, 2 \xE9t\xE9 " + std::to_string(j) + ".csv";
    PATHOPTS(2, 1) = "2`1`2`3`4";
    // Row 6 packs several values into one field with tildes, so commas, quotes and apostrophes are
    // tried inside such a packed text as well.
    PATHOPTS(6, 0) = "/gpx/Bob's, one~/gpx/\xC5se \"x\"~0";
    PATHOPTS(6, 1) = "Bob's race, \xE9t\xE9`BR`R`12~1 2~~110";
    SAVEPTH();
    TMRFLAGS(3) = TMRFLAGS(4) = -1;  // set by every read
    const auto written = Snapshot();
    RESETALLSTATE();
    READPTH();
    EXPECT_EQ(Snapshot(), written);
    EXPECT_EQ(BACKUPDIR, "/media/Bob's stick, 2/Gr\xFC\xDF" "e/velnor/vedatabu/");
    EXPECT_EQ(PATHOPTS(6, 1), "Bob's race, \xE9t\xE9`BR`R`12~1 2~~110");
    EXPECT_TRUE(ui.shown.empty());
}

// Lines an older program wrote read as they did; an apostrophe there was the
// user's (the program never wrote comments) and is kept.
TEST_F(Settings, OlderPathLinesReadAsBefore) {
    struct Case {
        int line;
        std::string text, first, second;
    };
    // A quote at the start of a line opens a quoted field only if it is properly closed. One
    // without a partner, or with text between the closing quote and the comma, is an ordinary
    // character and stays in the path.
    const Case cases[] = {
        {1, PROGDIR + "HIST/ , /media/usb/VeDataBU/", PROGDIR + "HIST/", "/media/usb/VeDataBU/"},
        {1, PROGDIR + "HIST/ , /media/Bob's stick/velnor/vedatabu/", PROGDIR + "HIST/",
         "/media/Bob's stick/velnor/vedatabu/"},
        {18, "/home/u/in.csv, 2`1`2`3", "/home/u/in.csv", "2`1`2`3"},
        {18, "  /home/u/in.csv  ,  ", "/home/u/in.csv", ""},
        // A quote that opens no quoted field: every comma splits, as before.
        {18, "\"/home/u/in.csv, 2`1", "\"/home/u/in.csv", "2`1"},
        {18, "\"/home/u/a\" b.csv, 2`1", "\"/home/u/a\" b.csv", "2`1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteWithLine(c.line, c.text);
        READPTH();
        EXPECT_EQ(c.line == 1 ? DATADIR : PATHOPTS(1, 0), c.first);
        EXPECT_EQ(c.line == 1 ? BACKUPDIR : PATHOPTS(1, 1), c.second);
    }
}

TEST_F(Settings, RejectedLinesKeepTheirDefaults) {
    // A line is taken or turned down as a whole: the timer line needs exactly 10 numbers, two sets
    // of four and two flags, and the line properties exactly 8. The short mask also gets a 1 in
    // front, so it would differ from the default if it were accepted. The mask between blanks is
    // the counter-example: 64 characters remain after trimming and it is taken.
    const struct {
        const char* what;
        int line;
        std::string text;
        std::function<void()> check;
    } cases[] = {
        {"mask of 63", 8, std::string(kMask0).substr(1).replace(0, 1, "1"),
         [] { EXPECT_EQ(PLOTMASKS(0), kMask0); }},
        {"mask of 65", 10, std::string(kMask2) + "1", [] { EXPECT_EQ(PLOTMASKS(2), kMask2); }},
        {"mask of 64 between blanks", 10, "  " + std::string(64, '1') + "  ",
         [] { EXPECT_EQ(PLOTMASKS(2), std::string(64, '1')); }},
        {"timer line of 9 numbers", 14, "-123 30 2 10 4 7 3 150  0 ",
         [] {
             ExpectItems(0, {0, 15, 1, 3});
             ExpectItems(1, {0, 7, 2, 50});
             EXPECT_EQ(TMRFLAGS(1), -1);
             EXPECT_EQ(TMRFLAGS(2), 0);
             EXPECT_EQ(TMRFLAGS(3), -1);
         }},
        {"timer line of 11 numbers", 14, "-123 30 2 10 4 7 3 150  0 -1  5",
         [] { ExpectItems(0, {0, 15, 1, 3}); }},
        {"line properties of 7 numbers", 15, "9 6 1 20 12 7 2",
         [] {
             ExpectItems(2, {0, 7, 2, 50});
             ExpectItems(3, {12, 7, 2, 50});
         }},
        {"data folder outside the program folder", 1, "/elsewhere/DATA/ , /media/usb/VeDataBU/",
         [] {
             EXPECT_EQ(DATADIR, "");
             EXPECT_EQ(BACKUPDIR, "");
         }},
        {"role the program does not know", 3, " 0  7  0 ",
         [] {
             EXPECT_EQ(ROLEIDX, 0);
             EXPECT_EQ(ROLESTD, -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWithLine(c.line, c.text);
        READPTH();
        c.check();
        // The other lines are read as written.
        if (c.line != 14) {
            ExpectItems(0, {-123, 30, 2, 10});
        }
        if (c.line != 1) {
            EXPECT_EQ(DATADIR, PROGDIR + "HIST/");
        }
    }
}

TEST_F(Settings, OptionSetItemsOutsideTheirLimitsTakeTheirDefaults) {
    // Group "0" reads FLDVAR 1 to 4 and group "1" reads 5 to 8; with " " the set takes its
    // defaults whatever the fields hold. Each item is rounded first and then checked by itself:
    // -3.5 becomes -4, is out of range and gives 3, while 2.5 beside it becomes 3 and stays. A
    // line type of 6.5 rounds to 7, which is why the spacing of 150 is then allowed.
    const struct {
        int set;
        const char* group;
        std::vector<double> values;  // FLDVAR 1..8
        std::vector<int32_t> items;
    } cases[] = {
        {0, "0", {-648000, 90, 5, 60}, {-648000, 90, 5, 60}},
        {0, "0", {-648001, 91, 6, 2}, {0, 15, 1, 3}},
        {0, "0", {2.5, 14.5, 0.4, -3.5}, {3, 15, 0, 3}},  // half away from zero
        {1, "1", {0, 0, 0, 0, 15, 7, 10, 200}, {15, 7, 10, 200}},
        {1, "1", {0, 0, 0, 0, 16, 0, 11, 201}, {0, 7, 2, 50}},
        {2, "0", {0, 6, 1, 150}, {0, 6, 1, 50}},  // spacing above 20 only with line type 7
        {2, "0", {0, 6, 1, 20}, {0, 6, 1, 20}},
        {3, "1", {0, 0, 0, 0, 1, 7, 2, 150}, {1, 7, 2, 150}},
        {3, "1", {0, 0, 0, 0, 16, 8, 2, 150}, {12, 7, 2, 50}},
        {2, "0", {3, 6.5, 1, 150}, {3, 7, 1, 150}},
        {3, " ", {1, 1, 1, 1}, {12, 7, 2, 50}},
    };
    for (const auto& c : cases) {
        // Fields that a case does not list must be 0 and not left over from the case before.
        FLDVAR.Erase();
        for (size_t i = 0; i < c.values.size(); ++i) FLDVAR(static_cast<int>(i) + 1) = c.values[i];
        std::string group = c.group;
        SETOPT4(0, c.set, group);
        ExpectItems(c.set, c.items);
    }
}

TEST_F(Settings, OptionSetsFormat) {
    // Only the first item of set 0 is kept in tenths: -123 shows as -12.3 and 5 as .5, whereas the
    // 12 in set 3 stays 12. Three blanks follow each item, the last one included.
    const struct {
        int set;
        std::vector<int32_t> items;
        const char* text;
    } cases[] = {
        {0, {-123, 15, 1, 3}, "-12.3   15   1   3   "},
        {0, {5, 0, 0, 3}, ".5   0   0   3   "},
        {0, {-5, 0, 0, 3}, "-.5   0   0   3   "},
        {3, {12, 7, 2, 150}, "12   7   2   150   "},
    };
    for (const auto& c : cases) {
        for (int k = 1; k <= 4; ++k) {
            int32_t v = c.items[static_cast<size_t>(k - 1)];
            if (c.set < 2) {
                TMROPTS(c.set, k) = v;
            } else {
                LINEPROPS(c.set - 2, k) = v;
            }
        }
        // Starting with a text shows that mode 1 replaces it and does not append to it.
        std::string text = "old";
        SETOPT4(1, c.set, text);
        EXPECT_EQ(text, c.text);
    }
    std::string text = "kept";
    // An unknown mode and an unknown set number both leave the text as it was.
    SETOPT4(2, 0, text);
    SETOPT4(1, 4, text);
    EXPECT_EQ(text, "kept");
}

TEST_F(Settings, TimeOffsetSurvivesTheFile) {
    // Tenths are whole numbers in the globals and in the file, so the offset comes back as exactly
    // -123; the decimal point appears only when SETOPT4 formats it.
    FLDVAR(1) = -123;  // -12.3 seconds in tenths
    std::string group = "0";
    SETOPT4(0, 0, group);
    SAVEPTH();
    RESETALLSTATE();
    READPTH();
    EXPECT_EQ(TMROPTS(0, 1), -123);
    std::string text;
    SETOPT4(1, 0, text);
    EXPECT_EQ(text.substr(0, 8), "-12.3   ");
}

TEST_F(Settings, FailedWriteKeepsTheOldFile) {
    SetNonDefaults();
    SAVEPTH();
    const std::string before = test::Slurp(PTHPATH);
    // If the first save had produced nothing, comparing an empty text later would prove nothing.
    ASSERT_FALSE(before.empty());

    // The disk takes no byte.
    rt::FailWritesForTest(0);
    // Changed after the good save, so the old file and the globals now differ and a partly
    // successful write would show.
    ROLEIDX = 2;
    CURVESTR = "changed";
    SAVEPTH();
    EXPECT_EQ(test::Slurp(PTHPATH), before);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 16);
    // rfind with position 0 tests only the start of the text: the title and the path are fixed,
    // the reason after them is not compared.
    EXPECT_EQ(ui.shown[0].text.rfind("ERROR - Saving Settings\r\n" + PTHPATH + "\r\n\r\n", 0), 0u) << ui.shown[0].text;
    // The file number must be released after a failed save too, or later uses of number 2 would
    // find it taken.
    EXPECT_FALSE(rt::IsOpen(2));

    // Without an old file nothing half-written appears either.
    std::filesystem::remove(PTHPATH);
    SAVEPTH();
    EXPECT_FALSE(rt::Exist(PTHPATH));
    EXPECT_EQ(ui.shown.size(), 2u);

    // Once the disk takes bytes again the next save goes through.
    rt::FailWritesForTest();
    // The failed saves left the globals alone, so this one still writes role 2 and "changed"; the
    // reset and read after it prove that both reached the file.
    SAVEPTH();
    RESETALLSTATE();
    READPTH();
    EXPECT_EQ(ROLEIDX, 2);
    EXPECT_EQ(CURVESTR, "changed");
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(Settings, FailedReplaceLeavesNoScratchFile) {
    // The finished scratch file cannot take the place of a folder.
    std::filesystem::create_directory(PTHPATH);
    // The write itself succeeds and only the last step, putting the scratch file in the place of
    // PTHPATH, fails. That path needs its own clean-up and its own single message.
    SAVEPTH();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(PTHPATH));
    EXPECT_FALSE(std::filesystem::exists(PTHPATH + ".$$$"));
}

TEST_F(Settings, LongFileReadsItsFirstLinesOnly) {
    std::string bytes;
    for (int i = 1; i <= 700; ++i) bytes += (i == 16 ? std::string("curve") : std::string("x")) + "\r\n";
    test::Spit(PTHPATH, bytes);
    READPTH();
    EXPECT_EQ(CURVESTR, "curve");
    EXPECT_FALSE(rt::IsOpen(2));
}

TEST_F(Settings, NumberBeyondSixteenBitsIsARunTimeError) {
    test::Spit(PTHPATH, test::CrLf({"", " 0 ", " 0  99999 "}));
    try {
        READPTH();
        FAIL() << "no error";
    } catch (const rt::RtError& e) {
        EXPECT_EQ(e.number, 6);
    }
    // The error leaves READPTH as an exception, but the file has to be closed on the way out.
    EXPECT_FALSE(rt::IsOpen(2));
}

}  // namespace
}  // namespace velnor
