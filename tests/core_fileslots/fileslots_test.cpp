
/*
 * Exercises the table of numbered file slots and the helpers around it. SETFNAMES fills the fixed
 * names, SETEVFN those built from the event code, and OPENFL, PUTLINE and CLOSEFL then work on a
 * slot by its number. COPYFL and MAKEPATH take paths and hand back an error number, while EVFILES
 * proposes new event codes in FIELDS or deletes the files of a code. The tests share globals such
 * as FILENAMES, DATADIR, EVCODE and ERRFLAG, so the order of assignments and calls matters.
 * Messages land in ui.shown, which tells a reported error from a silent one.
 */
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "rt/files.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Slurp;
using test::Spit;
using test::IsDir;

class FileSlots : public test::ProgramFolderTest {};

// ---------------------------------------------------------------- SETFNAMES

TEST_F(FileSlots, FixedSlotsGetTheirFolders) {
    SETFNAMES();
    struct Case {
        int slot;
        std::string path;  // relative to the program folder; "" for an empty slot
    };
    const std::vector<Case> cases = {
        {1, "VELNO1.DAT"},         {2, "VELNO2.DAT"},         {3, "VELNO3.DAT"},
        {4, "VELNO4.DAT"},         {10, "VeTmp/VELNOR.TXT"},  {11, "VeTmp/VELNPC.TMP"},
        {12, "VeTmp/VELNPL1.TMP"}, {13, "VeTmp/VELNPL2.TMP"}, {19, "PRTRPORT.$$$"},
        {21, "VELNOS.TBL"},        {22, "VELNOU.TBL"},        {23, "VELNOL.TBL"},
        {24, "VELNOM.TBL"},        {25, "VELTEM.TBL"},        {26, "VeTmp/VELTMP.TMP"},
        {27, "VeTmp/VELTML.TMP"},  {28, "VeTmp/VELTEL.TMP"},  {30, "VeTmp/TEMP0$$$.$$$"},
        {31, "VeTmp/TEMP1$$$.$$$"}, {32, "VeTmp/TEMP2$$$.$$$"}, {33, "VeTmp/VELNO.TXT"},
        {34, "VELNO.HLP"},         {35, "VELNO5.DAT"},        {37, "VeTmp/VELNO$$$.$$$"},
        {39, "VeTmp/VELNOR.$$$"},  {45, "VERSHMES.TXT"},      {47, "VECPTS.TMP"},
        {48, "VECPTS.TXT"},        {50, "BUG"},
    };
    for (const auto& c : cases) EXPECT_EQ(FILENAMES(c.slot), Path(c.path)) << "slot " << c.slot;
    // Slots 5 to 9, 18 and 49 stay empty here because their names need an event code; SETEVFN
    // fills them.
    for (int n : {5, 6, 7, 8, 9, 14, 18, 20, 29, 36, 38, 40, 41, 42, 43, 44, 49, 51, 64})
        EXPECT_EQ(FILENAMES(n), "") << "slot " << n;
    // The default for slot 46 is an absolute path, so it is compared without the program folder in
    // front.
    EXPECT_EQ(FILENAMES(46), "/TORMELIN/TMRSHT.TXT");
    for (int n = 1; n <= 64; ++n) EXPECT_EQ(FILENUMS(n), n);
    EXPECT_EQ(EVLASTSLOT, 8);
    EXPECT_EQ(BKPATTS(1), "VELNO?");
    EXPECT_EQ(BKPATTS(4), "VELNO?");
    EXPECT_EQ(USERLMTBL, Path("VELNOM.TBL"));
    // The work folder has to exist once SETFNAMES returns, since many slots point into it.
    EXPECT_TRUE(IsDir(Path("VeTmp")));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FileSlots, BatchPathTakesSlot46AsWritten) {
    BATCHPATH = "/srv/timing/STARTERS.TXT";
    SETFNAMES();
    EXPECT_EQ(FILENAMES(46), "/srv/timing/STARTERS.TXT");
    // A BATCHPATH of blanks counts as not set, so slot 46 falls back to its default instead of
    // keeping the earlier path.
    BATCHPATH = "   ";
    SETFNAMES();
    EXPECT_EQ(FILENAMES(46), "/TORMELIN/TMRSHT.TXT");
}

TEST_F(FileSlots, SecondCallLeavesFullPathsAlone) {
    SETFNAMES();
    // Slot 63 already holds a full path when SETFNAMES runs again. Putting the program folder in
    // front of it a second time would break it.
    FILENAMES(63) = Path("DATA/SPARE.DAT");
    FILENAMES(41) = Path("VeCSV/x.csv");
    // The fixed names hang on the program folder, so a changed DATADIR must not show in slots 1
    // and 30.
    DATADIR = Path("HIST/");
    SETFNAMES();
    EXPECT_EQ(FILENAMES(63), Path("DATA/SPARE.DAT"));
    // Unlike slot 63, slot 41 is emptied by each call, so a name put there lasts only until the
    // next SETFNAMES.
    EXPECT_EQ(FILENAMES(41), "");
    EXPECT_EQ(FILENAMES(1), Path("VELNO1.DAT"));
    EXPECT_EQ(FILENAMES(30), Path("VeTmp/TEMP0$$$.$$$"));
}

TEST_F(FileSlots, NumberedTableCopiesMoveToWorkFolder) {
    Spit(Path("VELNOS7.TBL"), "seven");
    // The name is in lower case on disk, yet the copy is still found and expected in the work
    // folder under its upper-case name.
    Spit(Path("velnou20.tbl"), "twenty");
    // An older copy already in the work folder must give way to the newer one from the program
    // folder.
    Spit(Path("VeTmp/VELNOS7.TBL"), "old seven");
    // Number 20 is still moved and 21 is not, so these two files mark the upper end of the range.
    Spit(Path("VELNOS21.TBL"), "beyond the range");
    Spit(Path("VELNOS.TBL"), "the table itself");
    SETFNAMES();
    EXPECT_EQ(Slurp(Path("VeTmp/VELNOS7.TBL")), "seven");
    EXPECT_EQ(Slurp(Path("VeTmp/VELNOU20.TBL")), "twenty");
    EXPECT_FALSE(rt::Exist(Path("VELNOS7.TBL")));
    EXPECT_FALSE(rt::Exist(Path("VELNOU20.TBL")));
    EXPECT_EQ(Slurp(Path("VELNOS21.TBL")), "beyond the range");
    EXPECT_EQ(Slurp(Path("VELNOS.TBL")), "the table itself");
}

TEST_F(FileSlots, TableCopyThatCannotBeCopiedStays) {
    Spit(Path("VELNOS3.TBL"), "three");
    ::mkdir(Path("VeTmp").c_str(), 0777);
    ::mkdir(Path("VeTmp/VELNOS3.TBL").c_str(), 0777);  // a folder in the way
    SETFNAMES();
    // The source may be deleted only after its copy has succeeded; otherwise the table's contents
    // would be lost here.
    EXPECT_EQ(Slurp(Path("VELNOS3.TBL")), "three");
}

TEST_F(FileSlots, NoWorkFolderStopsBeforeMovingCopies) {
    Spit(Path("VeTmp"), "a file where the work folder should be");
    Spit(Path("VELNOS1.TBL"), "one");
    SETFNAMES();
    // The slot names are filled in even when the work folder cannot be made; only the moving of
    // table copies is skipped.
    EXPECT_EQ(FILENAMES(30), Path("VeTmp/TEMP0$$$.$$$"));
    EXPECT_EQ(Slurp(Path("VELNOS1.TBL")), "one");
}

// ---------------------------------------------------------------- SETEVFN

TEST_F(FileSlots, EventSlotsFollowCodeModeAndRole) {
    struct Case {
        int role;
        int rskind;
        std::string sfx;
    };
    // The first suffix letter comes from RSKIND (0 gives R, 1 gives A) and the second from the
    // role (-1 and 0 give A, 1 gives C, 2 gives S). Role 2 with RSKIND 1 gives "AS", so slot 7
    // becomes DATA/2406a5AS.DAT.
    const std::vector<Case> cases = {
        {-1, 0, "RA"}, {0, 0, "RA"}, {1, 0, "RC"}, {2, 0, "RS"},
        {-1, 1, "AA"}, {0, 1, "AA"}, {1, 1, "AC"}, {2, 1, "AS"},
    };
    SETFNAMES();
    EVCODE = "2406a5";
    for (const auto& c : cases) {
        ROLEIDX = c.role;
        // SETROLEFLAGS has to follow each change of ROLEIDX and come before SETEVFN, so that the
        // names are built for the new role.
        SETROLEFLAGS();
        RSKIND = c.rskind;
        SETEVFN();
        EXPECT_EQ(FILENAMES(5), Path("DATA/2406a5.DAT"));
        EXPECT_EQ(FILENAMES(6), Path("DATA/2406a5C.DAT"));
        // Only slots 7 and 18 carry the suffix; the other event slots keep the same name in every
        // role and mode.
        EXPECT_EQ(FILENAMES(7), Path("DATA/2406a5" + c.sfx + ".DAT")) << c.role << " " << c.rskind;
        EXPECT_EQ(FILENAMES(8), Path("VeTmp/2406a5IN.TXT"));
        EXPECT_EQ(FILENAMES(9), Path("VeTmp/2406a5AO.TXT"));
        EXPECT_EQ(FILENAMES(18), Path("VeAux/2406a5" + c.sfx + "_TmrLog.csv"));
        EXPECT_EQ(FILENAMES(49), Path("DATA/2406a5CP.DAT"));
    }
    // SETEVFN reads DATADIR when it is called, so the new folder reaches slot 5 with the next
    // call.
    DATADIR = Path("ARCH/");
    SETEVFN();
    EXPECT_EQ(FILENAMES(5), Path("ARCH/2406a5.DAT"));
}

// ---------------------------------------------------------------- OPENFL, PUTLINE, CLOSEFL

TEST_F(FileSlots, OpenModes) {
    SETFNAMES();
    struct Case {
        const char* what;
        int mode;
        const char* before;  // nullptr: no file
        // The result is -1 only when an input or binary open finds the file already there. Output
        // and append give 0 even over an existing file, so 0 alone does not mean that the open
        // failed.
        int result;
        bool open;
        const char* after;  // nullptr: no file
    };
    const std::vector<Case> cases = {
        {"output creates", 0, nullptr, 0, true, ""},
        {"output empties", 0, "old\r\n", 0, true, ""},
        {"append creates", 1, nullptr, 0, true, ""},
        {"append keeps", 1, "old\r\n", 0, true, "old\r\n"},
        {"input existing", -1, "old\r\n", -1, true, "old\r\n"},
        {"input missing", -1, nullptr, 0, false, nullptr},
        {"binary creates", -2, nullptr, 0, true, ""},
        {"binary existing", -2, "old", -1, true, "old"},
        {"other mode", 3, nullptr, 0, false, nullptr},
        {"other mode existing", 7, "old", 0, false, "old"},
    };
    ::mkdir(Path("DATA").c_str(), 0777);
    for (const auto& c : cases) {
        FILENAMES(41) = Path("DATA/slot41.txt");
        // Each row starts without the file, so what the previous row left behind cannot pass for
        // this row's result.
        rt::KillFile(FILENAMES(41));
        if (c.before) Spit(FILENAMES(41), c.before);
        // Neither 99 nor the raised ERRFLAG is a value the row expects, so both show that OPENFL
        // sets them itself, even for a mode it does not know.
        int result = 99;
        ERRFLAG = -1;
        OPENFL(result, 41, c.mode);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(ERRFLAG, 0) << c.what;
        EXPECT_EQ(rt::IsOpen(41), c.open) << c.what;
        // The slot is closed before the file is read back, so that buffered output has reached the
        // disk. Rows that opened nothing come through here too.
        CLOSEFL(41);
        EXPECT_EQ(rt::Exist(FILENAMES(41)), c.after != nullptr) << c.what;
        if (c.after) {
            EXPECT_EQ(Slurp(FILENAMES(41)), c.after) << c.what;
        }
    }
    // A missing input file and an unknown mode are told through the result alone, without message
    // or beep.
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(FileSlots, OpenInMissingFolderIsReported) {
    SETFNAMES();
    FILENAMES(41) = Path("NOSUCH/x.txt");
    // Starting from 5 shows that a failed open still sets the result to 0.
    int result = 5;
    OPENFL(result, 41, 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_FALSE(rt::IsOpen(41));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ui.shown[0].text,
              "ERROR****\r\n\r\nBad path or file name\r\n" + Path("NOSUCH/x.txt") + "\r\nPath not found");
    EXPECT_EQ(ui.beeps, 1);

    // Reading a file in a missing folder is only a missing file.
    ui.Reset();
    OPENFL(result, 41, -1);
    EXPECT_EQ(result, 0);
    // ERRFLAG was -1 from the failed open above, so 0 here means that OPENFL cleared it.
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FileSlots, OpenEmptySlotIsReported) {
    SETFNAMES();
    int result = 0;
    // Slot 40 has no name after SETFNAMES. The message therefore shows an empty line where the
    // path would stand, and the error is an access error rather than a missing path.
    OPENFL(result, 40, 1);
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ERROR****\r\n\r\nBad path or file name\r\n\r\nPath/File access error");
}

TEST_F(FileSlots, OpenClosesWhatTheSlotHadOpen) {
    SETFNAMES();
    int result = 0;
    OPENFL(result, 33, 0);
    PUTLINE(33, "first");
    OPENFL(result, 33, 1);  // no "already open" error; the first write is flushed
    EXPECT_EQ(ERRFLAG, 0);
    PUTLINE(33, "second");
    CLOSEFL(33);
    EXPECT_EQ(Slurp(FILENAMES(33)), CrLf({"first", "second"}));
}

TEST_F(FileSlots, PutlineWithoutLineEnd) {
    SETFNAMES();
    int result = 0;
    OPENFL(result, 33, 0);
    // A negative slot number writes to the same slot without a line end. "ab" and "cd" run
    // together, "ef" ends that line, and the empty text adds a line end of its own.
    PUTLINE(-33, "ab");
    PUTLINE(-33, "cd");
    PUTLINE(33, "ef");
    PUTLINE(33, "");
    CLOSEFL(33);
    EXPECT_EQ(Slurp(FILENAMES(33)), "abcdef\r\n\r\n");
    CLOSEFL(33);  // closing a closed slot is harmless
}

// ---------------------------------------------------------------- COPYFL

TEST_F(FileSlots, CopyReturnsTheErrorNumber) {
    Spit(Path("a.txt"), "new");
    // The old target is longer than the source, so any part of it that survived the copy would
    // show in the comparison below.
    Spit(Path("b.txt"), "old and longer");
    struct Case {
        std::string from, to;
        int32_t err;
    };
    // Error 53 is a missing file in a folder that exists, and 76 a missing folder, whether on the
    // source or the target side.
    const std::vector<Case> cases = {
        {Path("a.txt"), Path("b.txt"), 0},
        {Path("missing.txt"), Path("c.txt"), 53},
        {Path("a.txt"), Path("NOSUCH/c.txt"), 76},
        {Path("NOSUCH/a.txt"), Path("c.txt"), 76},
    };
    for (const auto& c : cases) {
        int32_t err = -5;
        COPYFL(c.from, c.to, err);
        EXPECT_EQ(err, c.err) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(Slurp(Path("b.txt")), "new");
    // The second and fourth rows aim at c.txt; a failed copy must not leave an empty target
    // behind.
    EXPECT_FALSE(rt::Exist(Path("c.txt")));
    EXPECT_TRUE(ui.shown.empty());
}

// ---------------------------------------------------------------- MAKEPATH

TEST_F(FileSlots, MakePath) {
    ::mkdir(Path("EMPTY").c_str(), 0777);
    Spit(Path("AFILE"), "x");
    struct Case {
        std::string path;
        int32_t err;
        // Empty when no folder is expected, in which case the loop checks the error number only.
        std::string made;  // folder that exists afterwards
    };
    const std::vector<Case> cases = {
        {Path("EMPTY/"), 0, Path("EMPTY")},           // every level exists: error 75 at each, cleared
        {Path("EMPTY"), 0, Path("EMPTY")},            // no trailing separator
        {Path("A/B/C/"), 0, Path("A/B/C")},           // levels made one by one
        {"  " + Path("D/E") + "  ", 0, Path("D/E")},  // trimmed
        {Path("AFILE/SUB/"), 76, ""},                 // a file stands in the way
    };
    for (const auto& c : cases) {
        int32_t err = -5;
        MAKEPATH(c.path, err);
        EXPECT_EQ(err, c.err) << c.path;
        if (!c.made.empty()) {
            EXPECT_TRUE(IsDir(c.made)) << c.path;
        }
    }
    EXPECT_FALSE(IsDir(Path("AFILE/SUB")));
}

TEST_F(FileSlots, MakePathReturnsAtOnceWhenFilesAreThere) {
    Spit(Path("FULL/x.dat"), "x");
    int32_t err = -5;
    MAKEPATH(Path("FULL/"), err);
    EXPECT_EQ(err, 0);
}

// ---------------------------------------------------------------- EVFILES

class EventFiles : public FileSlots {
protected:
    // The base set-up comes first because SETFNAMES needs the program folder. EVCODE is the code
    // from which EVFILES derives its proposals.
    void SetUp() override {
        FileSlots::SetUp();
        SETFNAMES();
        EVCODE = "2406a5";
    }
    // DATADIR is joined to the code directly, so it must end with a separator.
    void Make(const std::string& code) { Spit(DATADIR + code + ".DAT", "x"); }
};

// The first proposal steps the letter and keeps the last digit; the second keeps the letter and
// counts the digit from 1. With a5 taken they are b5 and a1; once b5, a1 and a2 are taken too,
// they become c5 and a3.
TEST_F(EventFiles, ProposesFirstFreeCodes) {
    Make("2406a5");
    int mode = 1;
    EVFILES(mode, "");
    EXPECT_EQ(FIELDS(1), "2406b5");
    EXPECT_EQ(FIELDS(2), "2406a1");
    Make("2406b5");
    Make("2406a1");
    Make("2406a2");
    EVFILES(mode, "");
    EXPECT_EQ(FIELDS(1), "2406c5");
    EXPECT_EQ(FIELDS(2), "2406a3");
}

TEST_F(EventFiles, NegativeModeStartsAtR) {
    int mode = -1;
    EVFILES(mode, "");
    // The mode is passed by reference and comes back as 1, so it must be set to -1 again before
    // the next search from "r".
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(FIELDS(1), "2406r5");
    EXPECT_EQ(FIELDS(2), "2406a1");  // the second list is not rotated
    for (char c = 'r'; c <= 'w'; ++c) Make(std::string("2406") + c + "5");
    Make("2406a5");
    mode = -1;
    EVFILES(mode, "");
    EXPECT_EQ(FIELDS(1), "2406b5");  // after "w" the list goes on at "a"
}

// The letters run from "a" to "w". A search from "a" ends at "w", and one from "r" wraps round and
// ends at "q"; with all 23 taken, the proposal names a code already in use.
TEST_F(EventFiles, EveryCodeTakenGivesTheLastTried) {
    for (char c = 'a'; c <= 'w'; ++c) Make(std::string("2406") + c + "5");
    int mode = 1;
    EVFILES(mode, "");
    EXPECT_EQ(FIELDS(1), "2406w5");
    mode = -1;
    EVFILES(mode, "");
    EXPECT_EQ(FIELDS(1), "2406q5");
}

TEST_F(EventFiles, CompetitorGetsOneProposal) {
    ROLEIDX = 2;
    SETROLEFLAGS();
    FIELDS(2) = "kept";
    EVFILES(1, "");
    EXPECT_EQ(FIELDS(1), "2406a5");
    // In role 2 the second field is not written, so whatever it held before stays.
    EXPECT_EQ(FIELDS(2), "kept");
}

TEST_F(EventFiles, OtherModesTouchNothing) {
    Make("2406a5");
    FIELDS(1) = "kept";
    int mode = 0;
    EVFILES(mode, "2406a5");
    mode = 3;
    EVFILES(mode, "2406a5");
    EXPECT_EQ(FIELDS(1), "kept");
    EXPECT_TRUE(rt::Exist(DATADIR + "2406a5.DAT"));
}

TEST_F(EventFiles, DeletesEveryFileOfTheCode) {
    // Names are matched without regard to case, as the old file system did.
    const std::vector<std::string> gone = {"DATA/2406b5.DAT",   "DATA/2406b5C.DAT",  "DATA/2406b5rs.dat",
                                           "DATA/2406b5RC.DAT", "DATA/2406b5RA.DAT", "DATA/2406b5AS.DAT",
                                           "DATA/2406b5AC.DAT", "DATA/2406b5AA.DAT", "VeTmp/2406b5IN.TXT"};
    // Files go by a fixed list of endings, not by everything that starts with the code: CP, AO and
    // the unknown XX survive.
    const std::vector<std::string> kept = {"DATA/2406a5.DAT", "DATA/2406b5CP.DAT", "VeTmp/2406b5AO.TXT",
                                           "DATA/2406b5XX.DAT"};
    for (const auto& f : gone) Spit(Path(f), "x");
    for (const auto& f : kept) Spit(Path(f), "x");
    EVFILES(2, "2406b5");
    for (const auto& f : gone) EXPECT_FALSE(rt::Exist(Path(f))) << f;
    for (const auto& f : kept) EXPECT_TRUE(rt::Exist(Path(f))) << f;
    EXPECT_TRUE(ui.shown.empty());

    EVFILES(2, "2406b5");  // nothing left to delete is no error
    EXPECT_TRUE(ui.shown.empty());

    // Core names of dashed codes hold blanks and dashes: still plain names.
    Spit(Path("DATA/  A-rC.DAT"), "x");
    // The two leading blanks belong to the six characters of the code, so it must not be trimmed.
    EVFILES(2, "  A-rC");
    EXPECT_FALSE(rt::Exist(Path("DATA/  A-rC.DAT")));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(EventFiles, RefusesCodeThatIsNotAPlainName) {
    Spit(Path("abc.DAT"), "outside the data folder");
    Spit(Path("DATA/2406a5.DAT"), "x");
    Spit(Path("DATA/2406b5.DAT"), "x");
    // Six of these nine codes have the right length of six, so a length check alone would let them
    // through. The last needs its explicit length because a plain literal would end at the null
    // character.
    for (const std::string& code : std::vector<std::string>{"../abc", "a/b/cd", "2406a", "2406a55", "", "2406?5", "2406*5", "..2406",
                                   std::string("2406\0" "5", 6)}) {
        ui.Reset();
        ERRFLAG = 0;
        EVFILES(2, code);
        EXPECT_EQ(ERRFLAG, -1) << code;
        ASSERT_EQ(ui.shown.size(), 1u) << code;
        EXPECT_EQ(ui.shown[0].style, 16);
        EXPECT_EQ(ui.shown[0].text.rfind("ERROR - ", 0), 0u) << ui.shown[0].text;
    }
    // With DATA/ in front, "../abc" would reach this file, and the wildcard codes would match the
    // two below.
    EXPECT_TRUE(rt::Exist(Path("abc.DAT")));
    EXPECT_TRUE(rt::Exist(Path("DATA/2406a5.DAT")));
    EXPECT_TRUE(rt::Exist(Path("DATA/2406b5.DAT")));
}

}  // namespace
}  // namespace velnor
