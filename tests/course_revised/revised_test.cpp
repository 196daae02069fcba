// Current events file, archiving of revised events and the usable check-point list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "course/revised.h"
#include "rt/files.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;

class RevisedTest : public test::ProgramFolderTest {
protected:
    // The base set-up comes first because Path and the file names depend on the program folder it
    // prepares. Without the ARCH folder each archive copy would fail, which one test below brings
    // about on purpose.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        std::filesystem::create_directories(Path("DATA"));
        std::filesystem::create_directories(Path("ARCH"));
    }
    void Events(std::initializer_list<std::string> lines) { Spit(Path("VELNO4.DAT"), CrLf(lines)); }
    // Only the length of these files matters: it decides whether a run sheet is carried over to
    // the revised code.
    void Data(const std::string& name, size_t bytes) { Spit(Path("DATA/" + name), std::string(bytes, 'x')); }
    bool InData(const std::string& name) { return rt::Exist(Path("DATA/" + name)); }
    bool InArch(const std::string& name) { return rt::Exist(Path("ARCH/" + name)); }
};

TEST_F(RevisedTest, FixtureFileGivesNotesAndCurrentLineButNoCodesWithoutInstructions) {
    CopyFixture("master/VELNO4.DAT", "VELNO4.DAT");
    GETREVLST();
    EXPECT_EQ(REVCODES, "");
    EXPECT_EQ(CUREVENTS, "SM-A-0*  240915");
    ASSERT_EQ(REVCOUNT, 2);
    EXPECT_EQ(REVNOTES(1), "0REVISED COURSE - LEG 4 NOW KEEPS WEST OF GANNET SHOAL");
    EXPECT_EQ(REVNOTES(2), "*ALL START TIMES ARE PROVISIONAL");
    EXPECT_TRUE(ui.shown.empty());

    // The events file is unchanged; the flagged code is now listed because its instructions exist
    // in DATA.
    Data("RC-B-1.DAT", 10);
    GETREVLST();
    EXPECT_EQ(REVCODES, "RC-B-1");
}

// Text outside the blocks is ignored even when it has asterisks, and the markers may be indented,
// in either case and followed by other text. The first block holds codes and the second notes,
// with blank lines skipped in both. GC-C-1 has no instructions, so it is left out.
TEST_F(RevisedTest, FlaggedCodesAreCollectedFromEveryLineWhenTheirInstructionsExist) {
    Data("GC-C-0.DAT", 10);
    Data("XY-Z-2.DAT", 10);
    Events({"free *text* before the block", "  #start here", "GC-C-0*GC-C-1* junk", "", "XY-Z-2*   last line",
            "  #end", "skipped*", "#Start", "5NOTE FIVE", "", "*NOTE ALL"});
    GETREVLST();
    // Codes are joined without a separator, which works because each has exactly six characters.
    EXPECT_EQ(REVCODES, "GC-C-0XY-Z-2");
    EXPECT_EQ(CUREVENTS, "XY-Z-2*   last line");
    ASSERT_EQ(REVCOUNT, 2);  // the file may end without "#End"
    EXPECT_EQ(REVNOTES(1), "5NOTE FIVE");
    EXPECT_EQ(REVNOTES(2), "*NOTE ALL");
}

// Taken from DATA, "../x/a" would lead to the x/a.DAT made here, so a check for existence alone
// would accept it. "AB" is too short and "xA B C" has six characters but includes blanks. One box
// names all three.
TEST_F(RevisedTest, CodesThatAreNoPlainFileNamesAreListedAndSkipped) {
    Data("GC-C-0.DAT", 10);
    std::filesystem::create_directories(Path("x"));
    Spit(Path("x/a.DAT"), "keep");
    Events({"#Start", "../x/a*", "GC-C-0*", "AB*", "xA B C*", "#End"});
    GETREVLST();
    EXPECT_EQ(REVCODES, "GC-C-0");
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string& text = ui.shown[0].text;
    EXPECT_EQ(text.rfind("ERROR - ", 0), 0u);
    EXPECT_NE(text.find("'../x/a*'"), std::string::npos);
    EXPECT_NE(text.find("'AB*'"), std::string::npos);
    EXPECT_NE(text.find("'xA B C*'"), std::string::npos);
    EXPECT_EQ(text.find("GC-C-0"), std::string::npos);
}

// The first block is empty, so the notes still come from the second. Seven are kept and a8 is
// dropped. With the file gone, the earlier results stay as they were, including a REVCODES set by
// hand.
TEST_F(RevisedTest, AnEighthNoteIsNotKeptAndAMissingFileChangesNothing) {
    Events({"#Start", "#End", "#Start", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "#End"});
    GETREVLST();
    EXPECT_EQ(REVCOUNT, 7);
    EXPECT_EQ(REVNOTES(7), "a7");

    rt::KillFile(Path("VELNO4.DAT"));
    REVCODES = "GC-C-0";
    GETREVLST();
    EXPECT_EQ(REVCODES, "GC-C-0");
    EXPECT_EQ(REVCOUNT, 7);
}

// The revised code is the old one with its last digit raised, GC-C-0 to GC-C-1. A run sheet is
// copied to it only when longer than K, 1.5 times the instructions file (1.5 x 100 = 150), and
// when the new code has no such file yet.
TEST_F(RevisedTest, ArchivingMovesTheSixFileKindsAndCarriesLongRunSheetsOver) {
    Data("GC-C-0.DAT", 100);   // K = 150 bytes
    Data("GC-C-0C.DAT", 40);
    Data("GC-C-0RS.DAT", 151);  // longer than K: carried over
    Data("GC-C-0RC.DAT", 150);  // not longer: stays archived only
    Data("GC-C-0RA.DAT", 400);  // the new code has its own: kept
    Data("GC-C-0I.DAT", 5);
    Data("GC-C-0AS.DAT", 300);  // auxiliary run sheets stay
    Spit(Path("DATA/GC-C-1RA.DAT"), "new");
    Spit(Path("ARCH/GC-C-0.DAT"), "older archived copy");
    REVCODES = "GC-C-0";
    ui.answers.push_back(rt::vbYes);
    ARCHREV();

    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 52);
    EXPECT_EQ(ui.beeps, 0);
    // The empty suffix is the instructions file itself. RS is archived as well as carried over,
    // and an older archived copy is overwritten, as the next two checks show.
    for (std::string s : {"", "C", "RS", "RC", "RA", "I"}) {
        EXPECT_FALSE(InData("GC-C-0" + s + ".DAT")) << s;
        EXPECT_TRUE(InArch("GC-C-0" + s + ".DAT")) << s;
    }
    EXPECT_EQ(Slurp(Path("ARCH/GC-C-0RS.DAT")), std::string(151, 'x'));
    EXPECT_EQ(Slurp(Path("ARCH/GC-C-0.DAT")), std::string(100, 'x'));
    EXPECT_TRUE(InData("GC-C-0AS.DAT"));
    EXPECT_EQ(Slurp(Path("DATA/GC-C-1RS.DAT")), std::string(151, 'x'));
    EXPECT_FALSE(InData("GC-C-1RC.DAT"));
    // At 400 bytes the old RA file is over the limit, but the file already there for the new code
    // wins.
    EXPECT_EQ(Slurp(Path("DATA/GC-C-1RA.DAT")), "new");
    EXPECT_EQ(REVCODES, "");
}

// With no instructions file to measure, 32767 is used as its length. The RS file is one byte over
// the rounded limit and is carried over; the RC file is far below it and is only archived.
TEST_F(RevisedTest, WithoutInstructionsFileTheRunSheetLimitIsTheLargestLength) {
    Data("GC-C-0RS.DAT", 49151);  // 1.5 x 32767 rounds to 49150 (half to even)
    Data("GC-C-0RC.DAT", 1000);
    REVCODES = "GC-C-0";
    ARCHREV();  // the scripted box answers Yes
    EXPECT_TRUE(InData("GC-C-1RS.DAT"));
    EXPECT_FALSE(InData("GC-C-1RC.DAT"));
}

// At 500 bytes against a limit of 15 the run sheet would qualify, but after 9 there is no next
// digit. DATA must end up empty, which also rules out a copy under some other name.
TEST_F(RevisedTest, ACodeEndingInNineIsArchivedWithoutCarryOver) {
    Data("GC-C-9.DAT", 10);
    Data("GC-C-9RS.DAT", 500);
    REVCODES = "GC-C-9";
    ARCHREV();
    EXPECT_TRUE(InArch("GC-C-9RS.DAT"));
    EXPECT_FALSE(InData("GC-C-9RS.DAT"));
    EXPECT_TRUE(rt::ListFiles(Path("DATA/")).empty());
}

// Answering No moves nothing and keeps the code listed. While DATADIR is the history or archive
// folder, ARCHREV does not even ask, so the number of boxes stays at 1.
TEST_F(RevisedTest, NoOfferOnNoOrOutsideTheCurrentDataFolder) {
    Data("GC-C-0.DAT", 10);
    REVCODES = "GC-C-0";
    ui.answers.push_back(rt::vbNo);
    ARCHREV();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(InData("GC-C-0.DAT"));
    EXPECT_EQ(REVCODES, "GC-C-0");

    for (const std::string& dir : {HISTDIR, ARCHDIR}) {
        DATADIR = dir;
        ARCHREV();
        EXPECT_EQ(ui.shown.size(), 1u);
    }
    EXPECT_EQ(REVCODES, "GC-C-0");
}

TEST_F(RevisedTest, OfferTextListsFiveCodesALine) {
    std::string codes;
    // Eleven codes, GC-A-0 to GC-K-0, fill two lines of five and leave one over. Each code is
    // followed by four blanks, the last on a line included.
    for (char c = 'A'; c < 'A' + 11; ++c) codes += std::string("GC-") + c + "-0";
    REVCODES = codes;
    ui.answers.push_back(rt::vbNo);
    ARCHREV();
    const std::string br2 = "\r\n\r\n";
    const std::string expected =
        "The Committee has revised some previously supplied Instructions for the Event codes listed below." + br2 +
        "All existing files relating to the list will be archived now if  'Yes' is selected." + br2 +
        "Note that if possible, the existing OLD USER Run Sheet will be copied to the NEW revised course but "
        "will need to be modified." + br2 +
        "This will save a complete re-build of the Run Sheet data.  In any case the existing OLD archived Run "
        "Sheet can be copied and pasted over any revised course Run Sheet (and modified to suit)." + br2 +
        "To access archived files, use the <File><Select Archived Data> options." + br2 +
        "GC-A-0    GC-B-0    GC-C-0    GC-D-0    GC-E-0    \r\n"
        "GC-F-0    GC-G-0    GC-H-0    GC-I-0    GC-J-0    \r\n"
        "GC-K-0    " + br2 + "Proceed ? ('Yes' recommended)";
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, expected);
    EXPECT_EQ(ui.shown[0].title, "Velnor");
}

// A source file is deleted only after its copy has succeeded, so with no archive folder both stay
// in DATA. The second box names each failed file.
TEST_F(RevisedTest, AFailedCopyDeletesNothing) {
    Data("GC-C-0.DAT", 10);
    Data("GC-C-0RS.DAT", 10);
    std::filesystem::remove_all(Path("ARCH"));  // no archive folder: every copy fails
    REVCODES = "GC-C-0";
    ARCHREV();
    EXPECT_TRUE(InData("GC-C-0.DAT"));
    EXPECT_TRUE(InData("GC-C-0RS.DAT"));
    ASSERT_EQ(ui.shown.size(), 2u);
    const std::string& report = ui.shown[1].text;
    EXPECT_EQ(report.rfind("ERROR - ", 0), 0u);
    EXPECT_NE(report.find(Path("DATA/GC-C-0.DAT")), std::string::npos);
    EXPECT_NE(report.find(Path("DATA/GC-C-0RS.DAT")), std::string::npos);
    EXPECT_EQ(ui.shown[1].style, 16);
    EXPECT_EQ(REVCODES, "GC-C-0");  // offered again next time
}

// Failure is handled file by file: GC-C-0.DAT still moves, while the C file stays behind. Its code
// remains in REVCODES because one of its files is left; XY-Z-1 is finished and drops out.
TEST_F(RevisedTest, OnlyTheFileWhoseCopyFailedStays) {
    Data("GC-C-0.DAT", 10);
    Data("GC-C-0C.DAT", 10);
    Data("XY-Z-1.DAT", 10);
    std::filesystem::create_directories(Path("ARCH/GC-C-0C.DAT"));  // a folder in the way
    REVCODES = "GC-C-0XY-Z-1";
    ARCHREV();
    EXPECT_FALSE(InData("GC-C-0.DAT"));
    EXPECT_TRUE(InData("GC-C-0C.DAT"));
    EXPECT_FALSE(InData("XY-Z-1.DAT"));
    EXPECT_TRUE(InArch("XY-Z-1.DAT"));
    EXPECT_EQ(REVCODES, "GC-C-0");
}

TEST_F(RevisedTest, UsableCheckPointsOfTheFixtureTables) {
    CopyFixture("tables/VELNOS.TBL", "VELNOS.TBL");
    CopyFixture("tables/VELNOU.TBL", "VELNOU.TBL");
    EVCODE = "RC-A-0";
    SHOWCPTS();
    const std::string list = Slurp(FILENAMES(33));
    std::vector<std::string> starts;
    // The walk keeps the first five characters of each line and steps two past the match, so it
    // relies on each line ending in CRLF.
    for (size_t p = 0; p < list.size();) {
        size_t e = list.find("\r\n", p);
        starts.push_back(list.substr(p, 5));
        p = e + 2;
    }
    const std::vector<std::string> expected = {"NOTE ", "0120 ", "0121 ", "0122 ", "0123 ", "8101^"};
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(list.find(",X"), std::string::npos);
}

// An X or x after a comma, with or without a blank between, marks a row as usable. Each match
// blanks the letter and writes the row, so 0123 with two marks appears twice, the second time with
// both blanked. A name that starts with X counts as well (0121), and 0122 has no mark and is
// dropped.
TEST_F(RevisedTest, UsableCheckPointsFollowTheCommaPatterns) {
    const std::string note = "NOTE :- Changes made here will NOT be recorded.";
    Spit(FILENAMES(26), CrLf({"0120                ,Heron Rock,  1.000,  2.000,  1.000,  2.000,X ,",
                              "0121                ,Xylo Point,  1.000,  2.000,  1.000,  2.000,  ,",
                              "0122                ,Plain,  1.000,  2.000,  1.000,  2.000,  ,",
                              "0123                , x both,  1.000,  2.000,  1.000,  2.000,x ,"}));
    SHOWCPTS();
    EXPECT_EQ(Slurp(FILENAMES(33)),
              CrLf({note, "0120                ,Heron Rock,  1.000,  2.000,  1.000,  2.000,  ,",
                    "0121                , ylo Point,  1.000,  2.000,  1.000,  2.000,  ,",
                    "0123                ,   both,  1.000,  2.000,  1.000,  2.000,x ,",
                    "0123                ,   both,  1.000,  2.000,  1.000,  2.000,  ,"}));

    // With no usable row the list still gets its note line.
    Spit(FILENAMES(26), CrLf({"0122                ,Plain,  1.000,  2.000,  1.000,  2.000,  ,"}));
    SHOWCPTS();
    EXPECT_EQ(Slurp(FILENAMES(33)), CrLf({note}));

    rt::KillFile(FILENAMES(26));
    // The old list is removed first, so its absence afterwards proves that a missing table makes
    // SHOWCPTS write nothing.
    rt::KillFile(FILENAMES(33));
    SHOWCPTS();
    EXPECT_FALSE(rt::Exist(FILENAMES(33)));
}

}  // namespace
}  // namespace velnor
