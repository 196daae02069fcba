// Backup and restore on the fixture folder with the backup folder inside the
// temporary program folder: what is asked, what is copied, what is reported.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/text.h"
#include "mainwindow/backup.h"
#include "rt/files.h"
#include "rt/ui.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Slurp;
using test::Spit;

// Fields follow the order of the braces used below, with month counted from 1 and hour from 0 to
// 23.
struct Stamp {
    int year, month, day, hour, minute, second;
};

// Sets a file's modification time (local time).
void SetStamp(const std::string& path, Stamp s) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so {2024, 6, ...} is stored as 124 and 5.
    t.tm_year = s.year - 1900;
    t.tm_mon = s.month - 1;
    t.tm_mday = s.day;
    t.tm_hour = s.hour;
    t.tm_min = s.minute;
    t.tm_sec = s.second;
    // -1 lets mktime work out whether daylight saving applies. The 0 left by the initializer would
    // claim standard time and move summer stamps by an hour in zones that change their clocks.
    t.tm_isdst = -1;
    const time_t when = std::mktime(&t);
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A copy replaces its target whole: a new inode says that a file was written.
ino_t Inode(const std::string& path) {
    struct stat st{};
    // 0 stands for a file that cannot be read by stat, so a copy that vanished also differs from a
    // recorded inode.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

constexpr Stamp kWorkStamp{2024, 6, 14, 8, 15, 0};

class Backup : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ReadFixtureFolder();
        // The run sheet names spelled out in these tests, such as RC-A-0RA, hold only while this
        // suffix is RA.
        ASSERT_EQ(FNRSSFX(0), "RA");
        CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
        CopyFixture("printouts/RC-A-0RA.DAT", "DATA/RC-A-0RA.DAT");
        CopyFixture("expected/RC-A-0IN.TXT", "VeTmp/RC-A-0IN.TXT");
        BACKUPDIR = Path("VeDataBU/");
        volume = rt::DriveOf(PROGDIR);
        // Stamping comes after the copying because utimensat fails on a missing file, and the run
        // sheet in Working() is only put in place above.
        for (const std::string& w : Working()) SetStamp(w, kWorkStamp);
    }

    // Every working file a full backup copies, and its copy in the backup.
    std::vector<std::string> Working() const {
        std::vector<std::string> w;
        for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 24}) w.push_back(FILENAMES(slot));
        w.push_back(Path("DATA/RC-A-0RA.DAT"));
        return w;
    }
    // Keep the order in step with Working(), since the tests pair the two lists by index: slots 1
    // to 4 with the masters, 5 to 8 with the RC-A-0 folder, 21 to 24 with the tables, and the run
    // sheet last. Both lists have 13 entries.
    std::vector<std::string> Copies() const {
        std::vector<std::string> b;
        for (const char* m : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"}) b.push_back(BACKUPDIR + m);
        for (const char* e : {"RC-A-0.DAT", "RC-A-0C.DAT", "RC-A-0RA.DAT", "RC-A-0IN.DAT"})
            b.push_back(BACKUPDIR + "RC-A-0/" + e);
        for (const char* t : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"}) b.push_back(BACKUPDIR + t);
        b.push_back(BACKUPDIR + "AllRSh/RC-A-0RA.DAT");
        return b;
    }
    std::vector<std::string> Texts() const { return ui.Texts(); }

    // Drive part of PROGDIR. BACKUPDIR lies inside the program folder, so the messages are
    // expected to name the same volume.
    std::string volume;
};

TEST_F(Backup, AllOfTheAboveAsksOnceCopiesEverythingAndAgainNothing) {
    BACKUPCMD(4);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "BACKING UP Active Event & All R/Shts Data to " + volume + "\r\n\r\nTarget Folder:-\r\n" +
                                    BACKUPDIR + "\r\n\r\n\r\nProceed ? (Y/N)");
    EXPECT_EQ(ui.shown[0].style, 36);
    const std::vector<std::string> w = Working(), b = Copies();
    std::vector<ino_t> written;
    for (size_t i = 0; i < w.size(); ++i) {
        SCOPED_TRACE(b[i]);
        ASSERT_TRUE(test::IsFile(b[i]));
        EXPECT_EQ(Slurp(b[i]), Slurp(w[i]));
        // The copy must carry the stamp of its source, not the time of copying; otherwise the
        // second run below would see differing files and ask about them.
        EXPECT_EQ(FNFDTM(b[i]), FNFDTM(w[i]));
        written.push_back(Inode(b[i]));
    }

    ui.Reset();
    BACKUPCMD(4);
    EXPECT_EQ(ui.shown.size(), 1u);
    // Comparing contents would miss a file rewritten with the same bytes, so the inodes from the
    // first run are compared instead.
    for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(Inode(b[i]), written[i]) << b[i];
}

TEST_F(Backup, NoAtTheQuestionCopiesNothingInAnyStep) {
    ui.answers = {rt::vbNo};
    BACKUPCMD(4);
    EXPECT_EQ(ui.shown.size(), 1u);
    // The folder itself must not be made before the question has been answered.
    EXPECT_FALSE(test::IsDir(BACKUPDIR));
}

TEST_F(Backup, CopyDecisionByStamp) {
    const std::string w = FILENAMES(2), b = BACKUPDIR + "VELNO2.DAT";
    struct Case {
        const char* name;
        Stamp work, copy;
        bool copyExists, offered;
    };
    // The second and third pairs are both one minute apart, but as FNFHHMM numbers they are 1031
    // against 1030 (1 apart) and 1100 against 1059 (41 apart), and only the latter is offered.
    // Morning and evening 10:30 both give 1030, so there only the full stamp tells the files
    // apart. Without a copy there is nothing to replace, hence no question.
    const Case cases[] = {
        {"same minute", {2024, 6, 15, 10, 30, 10}, {2024, 6, 15, 10, 30, 50}, true, false},
        {"a minute apart", {2024, 6, 15, 10, 31, 0}, {2024, 6, 15, 10, 30, 0}, true, false},
        {"10:59 against 11:00", {2024, 6, 15, 11, 0, 0}, {2024, 6, 15, 10, 59, 0}, true, true},
        {"same clock on another day", {2024, 6, 16, 10, 30, 0}, {2024, 6, 15, 10, 30, 0}, true, true},
        {"AM against PM", {2024, 6, 15, 22, 30, 0}, {2024, 6, 15, 10, 30, 0}, true, true},
        {"no copy yet", {2024, 6, 15, 10, 30, 0}, {2024, 6, 15, 10, 30, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(BACKUPDIR);
        // Starting from an empty backup, this fills the folder without replace questions, so any
        // second box in the run below concerns VELNO2.DAT alone.
        BACKUPCMD(2);  // the other masters in place with their own stamps
        ui.Reset();
        Spit(b, "old copy\r\n");
        // The stamps are set after the write, which would itself reset the modification time.
        SetStamp(b, c.copy);
        SetStamp(w, c.work);
        if (!c.copyExists) std::filesystem::remove(b);
        // The first Yes answers the folder question; the second is needed only where a replace
        // question follows.
        ui.answers = {rt::vbYes, rt::vbYes};
        BACKUPCMD(2);
        ASSERT_EQ(ui.shown.size(), c.offered ? 2u : 1u);
        // The old text survives only when a copy exists and no replacement was offered; a missing
        // copy is written without asking.
        EXPECT_EQ(Slurp(b), c.offered || !c.copyExists ? Slurp(w) : "old copy\r\n");
    }
}

TEST_F(Backup, ReplaceQuestionShowsBothFilesAndCancelEndsTheStep) {
    BACKUPCMD(2);
    const std::string w = FILENAMES(2), b = BACKUPDIR + "VELNO2.DAT";
    Spit(b, "old copy\r\n");
    SetStamp(b, {2024, 6, 15, 10, 59, 0});
    SetStamp(w, {2024, 6, 15, 11, 0, 0});
    // Slot 3 now differs by a day and VELNO4.DAT is missing, so going on after Cancel would show a
    // third box or bring back VELNO4.DAT.
    SetStamp(FILENAMES(3), {2024, 6, 16, 9, 0, 0});
    std::filesystem::remove(BACKUPDIR + "VELNO4.DAT");
    ui.Reset();
    ui.answers = {rt::vbYes, rt::vbCancel};
    BACKUPCMD(2);
    ASSERT_EQ(ui.shown.size(), 2u);
    const std::string len = std::to_string(rt::FileLen(w));
    // The copy holds "old copy" plus a line end, 8 + 2 = 10 bytes. These stamps include the
    // seconds, unlike those of FNFDTM.
    EXPECT_EQ(ui.shown[1].text, "Backing Up Master Data:-\r\n\r\nReplace:- \r\n" + b +
                                    "\r\n15/06/2024 10:59:00 AM -10 Bytes\r\n\r\nWith:- \r\n" + w +
                                    "\r\n15/06/2024 11:00:00 AM -" + len + " Bytes\r\n");
    EXPECT_EQ(ui.shown[1].style, 51);
    // Cancel: this copy stays, and the files after it are not looked at.
    EXPECT_EQ(Slurp(b), "old copy\r\n");
    EXPECT_FALSE(test::IsFile(BACKUPDIR + "VELNO4.DAT"));
}

TEST_F(Backup, FileStamps) {
    struct Case {
        Stamp at;
        const char* stamp;
        int32_t clock;
    };
    // Seconds are dropped, and the clock number is the 12-hour hour times 100 plus the minute:
    // 9:05 gives 905, and 23:59 gives 1159 with no trace of PM. In the text, day and hour are not
    // padded but the month is.
    const Case cases[] = {
        {{2024, 6, 15, 10, 30, 45}, "15/06/2024 10:30 AM", 1030},
        {{2024, 6, 15, 9, 5, 30}, "15/06/2024 9:05 AM", 905},
        {{2024, 12, 1, 23, 59, 0}, "1/12/2024 11:59 PM", 1159},
    };
    const std::string f = Path("stamped.txt");
    Spit(f, "x");
    for (const Case& c : cases) {
        SetStamp(f, c.at);
        EXPECT_EQ(FNFDTM(f), c.stamp);
        EXPECT_EQ(FNFHHMM(f), c.clock);
    }
}

TEST_F(Backup, UnchangedRunSheetIsNotBackedUpButRestoredUnlessItsCopyIsEmpty) {
    const std::string w = Path("DATA/RC-A-0RA.DAT"), b = BACKUPDIR + "AllRSh/RC-A-0RA.DAT";
    // Only the length matches the file of slot 6; the content is filler. The run sheet still
    // counts as unchanged, so that decision rests on size.
    const std::string unchanged(static_cast<size_t>(rt::FileLen(FILENAMES(6))), 'u');
    Spit(w, unchanged);
    BACKUPCMD(11);
    EXPECT_FALSE(test::IsFile(b));

    // The empty copy goes first because it must leave the unchanged sheet in place for the second
    // pass, which overwrites it. The summary checked after the loop belongs to that second pass.
    for (const std::string copy : {"", "a worked-on run sheet\r\n"}) {
        SCOPED_TRACE(copy.empty() ? "empty copy" : "copy");
        Spit(b, copy);
        // This stamp differs from that of the freshly written sheet, yet no question is expected,
        // because an unchanged sheet holds no work to lose.
        SetStamp(b, {2024, 6, 1, 10, 0, 0});
        ui.Reset();
        RESTORECMD(11, nullptr);
        ASSERT_EQ(ui.shown.size(), 2u);  // the folder and the summary: no replace question
        EXPECT_EQ(ui.shown[0].kind, "inputbox");
        EXPECT_EQ(Slurp(w), copy.empty() ? unchanged : copy);
    }
    EXPECT_EQ(ui.shown[1].text, "Number of Files Restored:\r\n\r\nR/Shts\t1\r\n\r\nR/Shts Restored\r\nRC-A-0RA   ");
}

TEST_F(Backup, RestoreOfMastersBringsBackMissingFilesAndRereadsThem) {
    BACKUPCMD(2);
    for (int slot : {2, 4}) std::filesystem::remove(FILENAMES(slot));
    // With the title emptied, finding it again at the end proves the masters were read anew and
    // not just copied.
    EVTITLE.clear();
    ui.Reset();
    RESTORECMD(2, nullptr);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].kind, "inputbox");
    EXPECT_EQ(ui.shown[0].title, "Restoring VELNOR Data");
    EXPECT_EQ(ui.shown[0].deflt, BACKUPDIR);
    EXPECT_EQ(ui.shown[0].text,
              "RESTORING Data from " + volume + "\r\n\r\nMASTER Data Files:-\r\nVELNO1-4.DAT\r\n\r\n\r\n" +
                  "Relevant files have been found on the default backup drive " + volume +
                  " in the Folder shown below.\r\nChange the Folder name if required (not normal).");
    // Two, not four: the masters still in place match their copies and are not counted.
    EXPECT_EQ(ui.shown[1].text, "Number of Files Restored:\r\n\r\nMasters\t2");
    EXPECT_EQ(ui.shown[1].style, 64);
    for (int slot : {2, 4}) EXPECT_EQ(Slurp(FILENAMES(slot)), Slurp(test::Fixture(std::string("master/VELNO") + std::to_string(slot) + ".DAT")));
    EXPECT_EQ(EVTITLE, "RC-A-0 - Redcliffe Committee Course");

    // A working file that differs from its copy is replaced only on Yes.
    const std::string w = FILENAMES(3), b = BACKUPDIR + "VELNO3.DAT";
    Spit(w, Slurp(w) + "newer work\r\n");
    SetStamp(w, {2024, 6, 16, 9, 0, 0});
    SetStamp(b, {2024, 6, 15, 9, 0, 0});
    const std::string work = Slurp(w);
    // No comes first since it leaves the working file as it was, so the same question arises again
    // for Yes. The folder prompt is an input box, so the single queued answer goes to the replace
    // question.
    for (int answer : {rt::vbNo, rt::vbYes}) {
        ui.Reset();
        ui.answers = {answer};
        RESTORECMD(2, nullptr);
        ASSERT_EQ(ui.shown.size(), 3u);
        EXPECT_EQ(ui.shown[1].style, 51);
        EXPECT_TRUE(ui.shown[1].text.starts_with("Restoring Master Data:-\r\n\r\nReplace:- \r\n" + w +
                                                 "\r\n16/06/2024 9:00:00 AM -"))
            << ui.shown[1].text;
        EXPECT_TRUE(ui.shown[1].text.ends_with("With:- \r\n" + b + "\r\n15/06/2024 9:00:00 AM -" +
                                               std::to_string(rt::FileLen(b)) + " Bytes\r\n"));
        EXPECT_EQ(Slurp(w), answer == rt::vbNo ? work : Slurp(b));
        EXPECT_EQ(ui.shown[2].text, std::string("Number of Files Restored:\r\n\r\nMasters\t") + (answer == rt::vbNo ? "0" : "1"));
    }
}

TEST_F(Backup, RestoreWithNothingFoundProposesTheVolumeAndABlankAnswerCancels) {
    BACKUPDIR = Path("nowhere/");
    ui.inputs = {""};
    RESTORECMD(2, nullptr);
    ASSERT_EQ(ui.shown.size(), 2u);
    // With no files found the prompt offers the bare volume, where the test above gets BACKUPDIR.
    EXPECT_EQ(ui.shown[0].deflt, volume);
    EXPECT_TRUE(ui.shown[0].text.ends_with("\r\n\r\nFiles not found by Velnor - change Drive\\Folder below\r\nor click Cancel."));
    EXPECT_EQ(ui.shown[1].text, "Number of Files Restored:\r\n\r\nMasters\t0   Cancelled");
    // A relative answer names no folder either.
    ui.Reset();
    ui.inputs = {"e"};
    RESTORECMD(2, nullptr);
    EXPECT_EQ(ui.Last().text, "Number of Files Restored:\r\n\r\nMasters\t0   Cancelled");
}

TEST_F(Backup, RunSheetRestoreNamesOnlyWhatItCopied) {
    BACKUPCMD(11);
    // A folder where the run sheet should be: the copy fails and is not named.
    std::filesystem::remove(Path("DATA/RC-A-0RA.DAT"));
    // The earlier file has to be removed first, as a directory cannot be created over it.
    std::filesystem::create_directory(Path("DATA/RC-A-0RA.DAT"));
    ui.Reset();
    RESTORECMD(11, nullptr);
    EXPECT_EQ(ui.Last().text, "Number of Files Restored:\r\n\r\nR/Shts\t0");

    std::filesystem::remove_all(BACKUPDIR + "AllRSh");
    ui.Reset();
    RESTORECMD(11, nullptr);
    // A missing set of copies is told apart from a failed copy by the added note; both count 0.
    EXPECT_EQ(ui.Last().text, "Number of Files Restored:\r\n\r\nR/Shts\t0   No *RA Files");
}

TEST_F(Backup, EverythingBackedUpRestoresByteForByte) {
    BACKUPCMD(4);
    // Contents are kept in memory before the files are deleted, so the comparison does not depend
    // on the backup copies.
    std::vector<std::string> before;
    for (const std::string& w : Working()) before.push_back(Slurp(w));
    for (const std::string& w : Working()) std::filesystem::remove(w);
    ui.Reset();
    RESTORECMD(4, nullptr);
    const std::vector<std::string> w = Working();
    for (size_t i = 0; i < w.size(); ++i) EXPECT_EQ(Slurp(w[i]), before[i]) << w[i];
    EXPECT_EQ(ui.Last().style, 64);
    EXPECT_EQ(ui.Last().text,
              "Number of Files Restored:\r\n\r\nR/Shts\t1\r\nMasters\t4\r\nEvents\t3\r\nTables\t4\r\n\r\n"
              "R/Shts Restored\r\nRC-A-0RA   ");
}

TEST_F(Backup, AVolumeThatIsNotMountedStopsTheCommand) {
    BACKUPDIR = "/velnor-test-absent-volume/velnor/vedatabu/";
    // With -1 the command stays silent about the absent volume, while 11 reports it.
    BACKUPCMD(-1);
    EXPECT_TRUE(ui.shown.empty());
    BACKUPCMD(11);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, 16);
    EXPECT_EQ(ui.shown[0].text,
              "ERROR ***\r\n\r\nDrive /velnor-test-absent-volume/\r\n\r\n"
              "Bad drive (maybe the CD or wrong drive for the memory stick?)\r\n"
              "(Set the drive with <File><Set Default Backup/Restore Drive>)\r\n\r\n"
              "OR media not present (memory stick not inserted?)\r\n\r\n"
              "Note: Burning of CD's is not supported by Velnor.");
    // A plain folder where the volume should be mounted is no volume either.
    const std::string stick = progdir.substr(0, progdir.size() - 1) + "-stick/";
    std::filesystem::create_directories(stick);
    BACKUPDIR = stick + "velnor/vedatabu/";
    ui.Reset();
    RESTORECMD(4, nullptr);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "ERROR ***\r\n\r\nDrive " + stick + " - Media not Present - No Disk ??");
    ui.Reset();
    BACKUPCMD(4);
    // The stick folder exists and could be written to, so this shows that the backup stopped
    // before making any folder there.
    EXPECT_FALSE(test::IsDir(stick + "velnor"));
    std::filesystem::remove_all(stick);
}

TEST_F(Backup, AFolderThatCannotBeMadeIsReported) {
    // A plain file takes the name of the parent folder, so VeDataBU/ cannot be created beneath it.
    Spit(Path("blocker"), "a file in the way");
    BACKUPDIR = Path("blocker/VeDataBU/");
    BACKUPCMD(2);
    // The usual question comes first, then the error report; the failure also shows in ERRFLAG,
    // checked below.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(ui.shown[1].text.starts_with("Backing Up Data File\r\n" + BACKUPDIR + "\r\n\r\n")) << ui.shown[1].text;
    EXPECT_EQ(ui.shown[1].style, 16);
    EXPECT_EQ(ERRFLAG, -1);
}

}  // namespace
}  // namespace velnor
