#pragma once
// Test fixture support: a fresh temporary program folder per test, the global
// state at its start values, the scripted desktop seam and a fixed clock.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rt/datetime.h"
#include "rt/form.h"
#include "rt/ui.h"

namespace velnor::test {

// Path of a file under tests/fixtures.
std::string Fixture(const std::string& name);

// Reads a whole file as bytes ("" when missing).
std::string Slurp(const std::string& path);
// Writes bytes to a file, creating folders on the way.
void Spit(const std::string& path, const std::string& bytes);
// Replaces the first occurrence of `from` in a file; the test fails when it is missing.
void ReplaceInFile(const std::string& path, const std::string& from, const std::string& to);
// Joins lines with CR LF, each line ended.
std::string CrLf(std::initializer_list<std::string> lines);
// Splits a CR LF text into its lines, without their line ends.
std::vector<std::string> Lines(const std::string& text);
// The run-time error number a call raises (0 when it raises none).
int ErrorOf(const std::function<void()>& call);
// Whether a path is an existing folder / an existing plain file.
bool IsDir(const std::string& path);
bool IsFile(const std::string& path);

// Lets whatever waits on the named pipes at the paths go on once `after` has
// passed (a reader and a writer come by now and then), so that code that
// waits on a pipe makes its test fail instead of hang; ends with the guard.
class PipeGuard {
public:
    explicit PipeGuard(std::vector<std::string> pipes, int afterSeconds = 3);
    ~PipeGuard();
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

private:
    std::vector<std::string> pipes_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// A folder outside the program folder, for links and second names that lead
// out of it: made at once, removed with all it holds at the end.
class OutsideFolder {
public:
    OutsideFolder();
    ~OutsideFolder();
    OutsideFolder(const OutsideFolder&) = delete;
    OutsideFolder& operator=(const OutsideFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A test with its own program folder (PROGDIR), global state reset, a scripted
// desktop seam and a fixed clock at 2024-06-15 09:00:00.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Copies a fixture file into the program folder under a relative name.
    void CopyFixture(const std::string& fixture, const std::string& relative);
    // The fixture program folder: the tables and master files beside the
    // program, the instructions of RC-A-0 in DATA/ (the active event).
    void LayFixtureFolder();
    // The fixture folder with its file slots set and the master files read:
    // RC-A-0 is the active event.
    void ReadFixtureFolder();
    // The file slots set and event `code` made the active event's file names.
    void NameActiveEvent(const std::string& code);
    std::string Path(const std::string& relative) const { return progdir + relative; }

    std::string progdir;
    rt::ScriptedUi& ui = rt::scripted();
    std::shared_ptr<rt::FixedClock> clock;
};

// A window of the form table that records each show: the globals a test named,
// taken as text when the window is shown, and a script run before it returns
// (standing in for what the window would do: write a file, set EDSAVED ...).
class RecordingForm : public rt::Form {
public:
    void Watch(const std::string& name, const int& value);
    void Watch(const std::string& name, const std::string& value);
    void ShowModal() override;
    // Stands in for the text window in the form table, watching what a caller
    // hands it (TXTEXT, TXSLOT, TXTITLE, TXWMODE) under those names.
    void StandInForTextWindow();
    // The value a global had at show n (0 the first).
    std::string At(size_t show, const std::string& name) const;

    std::vector<std::map<std::string, std::string>> shows;
    std::function<void()> script;

private:
    std::vector<std::pair<std::string, std::function<std::string()>>> watch_;
};

}  // namespace velnor::test
