#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "testsupport.h"

namespace {

using velnor::test::ProgramFolderTest;
using velnor::test::Slurp;

using velnor::test::ErrorOf;

using Files = ProgramFolderTest;

TEST_F(Files, RoundTripWritesCrLfAndReadsAnyLineEnd) {
    rt::Open(Path("a.txt"), rt::OpenMode::Output, 5);
    rt::Print(5, "one");
    rt::Print(5, "two, no end", false);
    rt::Close(5);
    EXPECT_EQ(Slurp(Path("a.txt")), "one\r\ntwo, no end");

    velnor::test::Spit(Path("b.txt"), "l1\nl2\rl3\r\nl4");
    rt::Open(Path("b.txt"), rt::OpenMode::Input, 7);
    std::vector<std::string> got;
    while (!rt::Eof(7)) got.push_back(rt::LineInput(7));
    EXPECT_EQ(got, (std::vector<std::string>{"l1", "l2", "l3", "l4"}));
    EXPECT_EQ(ErrorOf([] { rt::LineInput(7); }), 62);
    rt::Close(7);

    rt::Open(Path("a.txt"), rt::OpenMode::Append, 5);
    rt::Print(5, "");
    rt::Print(5, "three");
    rt::Close(5);
    EXPECT_EQ(Slurp(Path("a.txt")), "one\r\ntwo, no end\r\nthree\r\n");
}

// Files are read ahead in blocks of 64 KiB: lines and line ends that straddle a
// block, and files with one kind of line end only, read as any other. An
// in-memory text splits into the same lines.
TEST_F(Files, LinesStraddlingTheReadAheadBlocks) {
    const size_t block = 65536;
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CR LF split over a block end", std::string(block - 1, 'a') + "\r\nb\r\n"},
        {"a line over three blocks", "x\r\n" + std::string(2 * block + 5, 'c') + "\ry"},
        {"CR only", [] { std::string t; for (int i = 0; i < 30000; ++i) t += "row" + std::to_string(i) + "\r"; return t; }()},
        {"LF only, empty lines", [] { std::string t; for (int i = 0; i < 30000; ++i) t += i % 3 ? "row\n" : "\n"; return t; }()},
        {"mixed ends, last line unended", "a\n\r\rb\r\n\nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        velnor::test::Spit(Path("l.txt"), c.bytes);
        std::vector<std::string> expected;
        for (auto v : rt::TextLines(c.bytes)) expected.emplace_back(v);
        rt::Open(Path("l.txt"), rt::OpenMode::Input, 7);
        std::vector<std::string> got;
        while (!rt::Eof(7)) got.push_back(rt::LineInput(7));
        rt::Close(7);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(rt::LineCount(Path("l.txt")), static_cast<int>(expected.size()));
        // A count of bytes goes on where the lines left off.
        rt::Open(Path("l.txt"), rt::OpenMode::Input, 7);
        const std::string first = rt::LineInput(7);
        const size_t taken = first.size() + (c.bytes.compare(first.size(), 2, "\r\n") == 0 ? 2 : 1);
        EXPECT_EQ(rt::InputChars(7, 3), c.bytes.substr(taken, 3));
        rt::Close(7);
    }
    EXPECT_EQ(rt::TextLines("l1\nl2\rl3\r\nl4"), (std::vector<std::string_view>{"l1", "l2", "l3", "l4"}));
    EXPECT_TRUE(rt::TextLines("").empty());
}

TEST_F(Files, FixedCountReadsTakeLineEndsAsDataAndStopShortAtTheEnd) {
    velnor::test::Spit(Path("r.bin"), "ab\r\ncd\x01" "ef");
    rt::Open(Path("r.bin"), rt::OpenMode::Input, 4);
    EXPECT_EQ(rt::InputChars(4, 4), "ab\r\n");
    EXPECT_EQ(rt::InputChars(4, 0), "");
    EXPECT_EQ(ErrorOf([] { rt::InputChars(4, 6); }), 62);
    EXPECT_TRUE(rt::Eof(4));
    rt::Close(4);
    rt::Open(Path("r.bin"), rt::OpenMode::Output, 4);
    EXPECT_EQ(ErrorOf([] { rt::InputChars(4, 1); }), 54);
    rt::Close(4);
}

TEST_F(Files, OpenErrorsMapToRunTimeNumbers) {
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("missing.txt"), rt::OpenMode::Input, 1); }), 53);
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("nofolder/x.txt"), rt::OpenMode::Input, 1); }), 76);
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("nofolder/x.txt"), rt::OpenMode::Output, 1); }), 76);
    rt::Open(Path("x.txt"), rt::OpenMode::Output, 1);
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("y.txt"), rt::OpenMode::Output, 1); }), 55);
    rt::CloseAll();
    EXPECT_FALSE(rt::IsOpen(1));
    EXPECT_EQ(ErrorOf([&] { rt::MkDir(Path("a/b")); }), 76);
    rt::MkDir(Path("a"));
    EXPECT_EQ(ErrorOf([&] { rt::MkDir(Path("a")); }), 75);
    EXPECT_EQ(ErrorOf([&] { rt::FileCopy(Path("missing"), Path("x2")); }), 53);
    EXPECT_EQ(rt::KillFile(Path("missing")), 53);
    EXPECT_EQ(ErrorOf([&] { rt::Kill(Path("*.none")); }), 53);
}

// A name longer than the file system takes is a bad file name, said as such
// and naming the file, whichever operation meets it, never a device failing.
TEST_F(Files, NamesTooLongAreBadFileNamesSaidAsSuch) {
    const std::string tooLong = Path(std::string(255, 'n') + ".DAT");  // 259 characters
    velnor::test::Spit(Path("in.txt"), "x\r\n");
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"open for output", [&] { rt::Open(tooLong, rt::OpenMode::Output, 1); }},
        {"open for append", [&] { rt::Open(tooLong, rt::OpenMode::Append, 1); }},
        {"whole write", [&] { rt::WriteAll(tooLong, "xyz"); }},
        {"copy", [&] { rt::FileCopy(Path("in.txt"), tooLong); }},
        {"folder", [&] { rt::MkDir(tooLong); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number, 52);
            EXPECT_NE(e.text.find("a name longer than the file system takes"), std::string::npos) << e.text;
            if (std::string(c.what) != "folder") {
                EXPECT_EQ(e.file, tooLong);
            }
        }
        rt::CloseAllUnchecked();
    }
    EXPECT_EQ(rt::ErrnoToRtError(ENAMETOOLONG), 52);
    EXPECT_EQ(rt::ErrnoToRtError(EIO), 57);
}

// A write that fails is reported where it fails, naming its file, with the
// bytes up to the failure written; buffered writes that fail show at the
// close, and closing every file reports the first such close once all are closed.
TEST_F(Files, FailedWritesAreReportedNamingTheirFile) {
    auto fileOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const rt::RtError& e) {
            return std::to_string(e.number) + " " + e.file;
        }
        return std::string("none");
    };
    velnor::test::Spit(Path("in.txt"), "x\r\n");
    rt::Open(Path("a.txt"), rt::OpenMode::Output, 1);
    rt::FailWritesForTest(5);
    EXPECT_EQ(fileOf([] { rt::Print(1, "123456789"); }), "61 " + Path("a.txt"));
    EXPECT_EQ(fileOf([&] { rt::WriteAll(Path("b.txt"), "xyz"); }), "61 " + Path("b.txt"));
    EXPECT_EQ(fileOf([&] { rt::FileCopy(Path("in.txt"), Path("c.txt")); }), "61 " + Path("c.txt"));
    EXPECT_FALSE(velnor::test::IsFile(Path("c.txt")));  // a copy is whole or not there
    rt::FailWritesForTest();
    rt::Close(1);
    EXPECT_EQ(Slurp(Path("a.txt")), "12345");
    EXPECT_EQ(Slurp(Path("b.txt")), "");

    rt::Open(Path("in.txt"), rt::OpenMode::Input, 1);
    rt::Open(Path("d.txt"), rt::OpenMode::Output, 2, Path("target.txt"));
    rt::Open(Path("e.txt"), rt::OpenMode::Output, 3);
    rt::Print(2, "buffered");
    rt::Print(3, "buffered");
    rt::FailWritesForTest(-1, true);
    // The scratch d.txt stands for target.txt: its errors name that file.
    EXPECT_EQ(fileOf([] { rt::CloseAll(); }), "61 " + Path("target.txt"));
    for (int ch : {1, 2, 3}) EXPECT_FALSE(rt::IsOpen(ch));
    rt::Open(Path("e.txt"), rt::OpenMode::Output, 3);
    rt::CloseAllUnchecked();
    EXPECT_FALSE(rt::IsOpen(3));
    rt::FailWritesForTest();
}

TEST_F(Files, PackedCodesSurviveAWriteAndARead) {
    std::string all;
    for (int c = 1; c <= 255; ++c)
        if (c != '\r' && c != '\n') all.push_back(static_cast<char>(c));
    rt::Open(Path("p.txt"), rt::OpenMode::Output, 3);
    rt::Print(3, all);
    rt::Close(3);
    rt::Open(Path("p.txt"), rt::OpenMode::Input, 3);
    EXPECT_EQ(rt::LineInput(3), all);
    rt::Close(3);
}

TEST_F(Files, HoldsBytesComparesTheWholeFile) {
    // Beyond one read block, so that a difference in a later block counts.
    std::string big(200000, 'a');
    big[150000] = 'b';
    velnor::test::Spit(Path("Big.dat"), big);
    std::filesystem::create_directories(Path("Folder"));
    std::string other = big;
    other[150000] = 'a';
    struct Case {
        std::string path;
        std::string bytes;
        bool holds;
    } cases[] = {
        {Path("Big.dat"), big, true},
        {Path("BIG.DAT"), big, true},  // names resolve as everywhere else
        {Path("Big.dat"), other, false},
        {Path("Big.dat"), big + "x", false},
        {Path("Big.dat"), big.substr(0, big.size() - 1), false},
        {Path("Missing.dat"), "", false},
        {Path("Folder"), "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::HoldsBytes(c.path, c.bytes), c.holds) << c.path << " " << c.bytes.size();
}

// A path that is there as written is taken at one look; it must come out as
// the level-by-level road gives it.
TEST_F(Files, PathsThereAsWrittenResolveAsBefore) {
    velnor::test::Spit(Path("VeDataBU/Velno1.dat"), "x\r\n");
    const struct {
        std::string path, want;
    } cases[] = {
        {Path("VeDataBU/Velno1.dat"), Path("VeDataBU/Velno1.dat")},
        {Path("VeDataBU//Velno1.dat"), Path("VeDataBU/Velno1.dat")},
        {Path("vedatabu//VELNO1.DAT"), Path("VeDataBU/Velno1.dat")},
        {Path("VeDataBU/"), Path("VeDataBU/")},
        {Path("VeDataBU/./Velno1.dat"), Path("VeDataBU/./Velno1.dat")},
        {Path("VeDataBU/../VeDataBU/Velno1.dat"), Path("VeDataBU/../VeDataBU/Velno1.dat")},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::ResolvePath(c.path), c.want) << c.path;
}

TEST_F(Files, ExistingPathsResolveWithoutRegardToCase) {
    velnor::test::Spit(Path("VeDataBU/Velno1.dat"), "x\r\n");
    EXPECT_TRUE(rt::Exist(Path("vedatabu/VELNO1.DAT")));
    EXPECT_TRUE(rt::Exist(Path("VEDATABU/velno?.*")));
    EXPECT_FALSE(rt::Exist(Path("VEDATABU")));  // a folder is not a file
    EXPECT_TRUE(rt::DirExists(Path("vedatabu")));
    EXPECT_EQ(rt::ResolvePath(Path("vedatabu/new.txt")), Path("VeDataBU/new.txt"));
    EXPECT_EQ(rt::FileLen(Path("VEDATABU/VELNO1.DAT")), 3);
    EXPECT_EQ(rt::LineCount(Path("VEDATABU/VELNO1.DAT")), 1);
    EXPECT_EQ(rt::ListFiles(Path("VeDataBU"), "*.DAT"), std::vector<std::string>{"Velno1.dat"});
    rt::FileCopy(Path("vedatabu/velno1.dat"), Path("copy.dat"));
    EXPECT_EQ(Slurp(Path("copy.dat")), "x\r\n");
    rt::Kill(Path("VEDATABU/*.dat"));
    EXPECT_FALSE(rt::Exist(Path("VeDataBU/Velno1.dat")));
}

// Text is Windows-1252 in the program and names are UTF-8 on disk: a typed
// "é" (byte 0xE9) names a file that other programs can open, a name that is
// already UTF-8 (read from the disk) stays as it is, and the file lists give
// the program its own text back.
TEST_F(Files, NamesAreUtf8OnDiskAndWindows1252InTheProgram) {
    const auto onDisk = [this](const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Path(folder)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    struct Case {
        const char* what;
        std::string written, disk;
        std::vector<std::string> listed;  // none: a name the program's text cannot show is left out
        bool byOthers = false;            // the name put on the disk by another program, as it is
    };
    const Case cases[] = {
        {"typed e-acute", "Rally\xE9.gpx", "Rally\xC3\xA9.gpx", {"Rally\xE9.gpx"}},
        {"euro sign of the code page", "\x80 fees.csv", "\xE2\x82\xAC fees.csv", {"\x80 fees.csv"}},
        {"already UTF-8", "na\xC3\xAFve.txt", "na\xC3\xAFve.txt", {"na\xEFve.txt"}},
        {"outside the code page", "\xE6\x97\xA5.txt", "\xE6\x97\xA5.txt", {}, true},
        // Its text (A-tilde, copyright) would read as UTF-8 e-acute and open another file.
        {"text that reads as other UTF-8", "\xC3\x83\xC2\xA9Y.DAT", "\xC3\x83\xC2\xA9Y.DAT", {}, true},
        {"Latin-1 on the disk", "\xE9Y.DAT", "\xE9Y.DAT", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::MkDir(Path("names"));
        if (c.byOthers)
            velnor::test::Spit(Path("names/") + c.written, "x");
        else
            rt::WriteAll(Path("names/") + c.written, "x");
        EXPECT_EQ(onDisk("names"), std::vector<std::string>{c.disk});
        EXPECT_EQ(rt::ListFiles(Path("names")), c.listed);
        // What the list gives opens the same file.
        for (const std::string& name : c.listed) {
            EXPECT_TRUE(rt::Exist(Path("names/") + name));
            EXPECT_EQ(rt::ReadAll(Path("names/") + name), "x");
        }
        std::filesystem::remove(Path("names/") + c.disk);
        rt::RmDir(Path("names"));
    }
    // Beside the file a name shows, the one whose text would open it: the
    // list shows the first alone, and deleting by the list takes that one.
    rt::MkDir(Path("pair"));
    rt::WriteAll(Path("pair/\xE9Y.DAT"), "e-acute");
    velnor::test::Spit(Path("pair/\xC3\x83\xC2\xA9Y.DAT"), "A-tilde");
    EXPECT_EQ(rt::ListFiles(Path("pair")), std::vector<std::string>{"\xE9Y.DAT"});
    EXPECT_EQ(rt::ReadAll(Path("pair/\xE9Y.DAT")), "e-acute");
    rt::Kill(Path("pair/*.DAT"));
    EXPECT_EQ(onDisk("pair"), std::vector<std::string>{"\xC3\x83\xC2\xA9Y.DAT"});
    // A folder read from the disk in UTF-8 and a name typed in the program.
    rt::MkDir(Path("top"));
    rt::MkDir(Path("top/Jos\xC3\xA9"));
    rt::Open(Path("top/Jos\xC3\xA9/caf\xE9.txt"), rt::OpenMode::Output, 3);
    rt::Close(3);
    EXPECT_EQ(onDisk("top/Jos\xC3\xA9"), std::vector<std::string>{"caf\xC3\xA9.txt"});
    EXPECT_EQ(rt::ListDirs(Path("top")), std::vector<std::string>{"Jos\xE9"});
    EXPECT_TRUE(rt::Exist(Path("top/Jos\xE9/caf\xE9.txt")));
}

TEST_F(Files, FileDateTimeText) {
    velnor::test::Spit(Path("d.txt"), "x");
    struct tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 4;
    tm.tm_mday = 3;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    tm.tm_isdst = -1;
    time_t t = mktime(&tm);
    std::filesystem::last_write_time(
        Path("d.txt"), std::filesystem::file_time_type::clock::now() +
                           (std::chrono::system_clock::from_time_t(t) - std::chrono::system_clock::now()));
    EXPECT_EQ(rt::FileDateTime(Path("d.txt")), "3/05/2024 2:05:09 PM");
    // A copy keeps the date of its source, over an existing target too.
    velnor::test::Spit(Path("e.txt"), "older");
    rt::FileCopy(Path("d.txt"), Path("e.txt"));
    EXPECT_EQ(rt::FileDateTime(Path("e.txt")), "3/05/2024 2:05:09 PM");
    EXPECT_EQ(Slurp(Path("e.txt")), "x");
}

TEST(DateTime, LibraryConversions) {
    EXPECT_EQ(rt::Time2Num("10:30:00"), 37800);
    EXPECT_EQ(rt::Time2Num(""), 0);
    // Hours beyond a count of seconds read as unreadable, not as a wrapped number.
    EXPECT_EQ(rt::Time2Num("1230010:00"), 0);
    EXPECT_EQ(rt::Time2Num("1e300"), 0);
    EXPECT_EQ(rt::Time2Num("596523:14:07"), 2147483647);
    EXPECT_EQ(rt::Num2Time(37801), "10:30:01");
    EXPECT_EQ(rt::Num2Time(0), "00:00:00");
    EXPECT_EQ(rt::Date2Num("01/01/1980"), 0);
    EXPECT_EQ(rt::Num2Date(rt::Date2Num("12/31/2024")), "12-31-2024");
    EXPECT_EQ(rt::Date2Num("03/01/2024") - rt::Date2Num("02/28/2024"), 2);  // leap year
    EXPECT_EQ(rt::Num2Date(rt::Date2Num("01/01/1965") + 364), "12-31-1965");

    auto fixed = std::make_shared<rt::FixedClock>(rt::DateTime{2024, 6, 5, 7, 8, 9, 500});
    rt::SetClock(fixed);
    EXPECT_EQ(rt::DateText(), "06-05-2024");
    EXPECT_EQ(rt::TimeText(), "07:08:09");
    EXPECT_DOUBLE_EQ(rt::Timer(), 7 * 3600 + 8 * 60 + 9.5);
    rt::SetClock(nullptr);
}

}  // namespace
