#pragma once
// Test fixture support: a fresh temporary program folder per test, the global
// state at its start values, the scripted desktop seam and a fixed clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rt/datetime.h"
#include "rt/ui.h"

namespace velnor::test {

// Path of a file under tests/fixtures.
std::string Fixture(const std::string& name);

// Reads a whole file as bytes ("" when missing).
std::string Slurp(const std::string& path);
// Writes bytes to a file, creating folders on the way.
void Spit(const std::string& path, const std::string& bytes);
// Joins lines with CR LF, each line ended.
std::string CrLf(std::initializer_list<std::string> lines);
// Splits a CR LF text into its lines, without their line ends.
std::vector<std::string> Lines(const std::string& text);
// The run-time error number a call raises (0 when it raises none).
int ErrorOf(const std::function<void()>& call);
// Whether a path is an existing folder / an existing plain file.
bool IsDir(const std::string& path);
bool IsFile(const std::string& path);

// A test with its own program folder (PROGDIR), global state reset, a scripted
// desktop seam and a fixed clock at 2024-06-15 09:00:00.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Copies a fixture file into the program folder under a relative name.
    void CopyFixture(const std::string& fixture, const std::string& relative);
    std::string Path(const std::string& relative) const { return progdir + relative; }

    std::string progdir;
    rt::ScriptedUi& ui = rt::scripted();
    std::shared_ptr<rt::FixedClock> clock;
};

}  // namespace velnor::test
