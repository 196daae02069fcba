/*
 * Gives a test a program folder of its own under the system's temporary folder and puts the
 * run-time layer and the globals into a known state around it. SetUp makes the folder and does the
 * resets; a test then lays files with CopyFixture or the calls built on it, runs program code and
 * reads the results back through Slurp and Lines. RecordingForm takes the place of a window in the
 * form table and keeps what each show was handed. TearDown undoes the seams before it removes the
 * folder.
 */
#include "testsupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "course/activeevent.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/error.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/textwindow.h"

namespace fs = std::filesystem;

namespace velnor::test {

// The process id keeps test programs that run side by side apart. Within one process the path is
// the same each time, so only one such folder may live at once.
OutsideFolder::OutsideFolder()
    : path_(fs::temp_directory_path() / ("velnor-outside-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
}

OutsideFolder::~OutsideFolder() {
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw out of the destructor.
    fs::remove_all(path_, ec);
}

std::string Fixture(const std::string& name) { return std::string(VELNOR_FIXTURES) + "/" + name; }

// A missing file and an empty one look alike here; IsFile tells them apart.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void ReplaceInFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string s = Slurp(path);
    const size_t at = s.find(from);
    // On a miss this leaves only this function, with the file unchanged; the calling test runs on,
    // marked as failed.
    ASSERT_NE(at, std::string::npos) << from;
    Spit(path, s.replace(at, from.size(), to));
}

int ErrorOf(const std::function<void()>& call) {
    // Only an RtError becomes a number; any other exception passes on to the test.
    try {
        call();
    } catch (const rt::RtError& e) {
        return e.number;
    }
    return 0;
}

bool IsDir(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t e = text.find("\r\n", at);
        if (e == std::string::npos) e = text.size();
        out.push_back(text.substr(at, e - at));
        // For a last line without CR LF, e is the text's size and this step ends the loop.
        // "a\r\n\r\nb" gives "a", "" and "b"; a closing CR LF adds no empty line.
        at = e + 2;
    }
    return out;
}

std::string CrLf(std::initializer_list<std::string> lines) {
    std::string s;
    for (auto& l : lines) s += l + "\r\n";
    return s;
}

PipeGuard::PipeGuard(std::vector<std::string> pipes, int afterSeconds) : pipes_(std::move(pipes)) {
    thread_ = std::thread([this, afterSeconds] {
        const auto from = std::chrono::steady_clock::now() + std::chrono::seconds(afterSeconds);
        // A reader stays, so that a writer let through does not write into a
        // pipe nobody reads; a writer comes and goes, so that a reader sees the end.
        std::vector<int> readers;
        while (!done_) {
            if (std::chrono::steady_clock::now() >= from) {
                for (const std::string& p : pipes_) {
                    if (readers.size() < pipes_.size()) {
                        // Without O_NONBLOCK this open would itself wait for a writer, and the
                        // guard would hang like the code it watches.
                        const int r = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                        if (r >= 0) readers.push_back(r);
                    }
                    // This open fails while the pipe has no reader, which is harmless: the next
                    // round, 20 ms later, tries again.
                    const int w = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (w >= 0) ::close(w);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (int r : readers) ::close(r);
    });
}

PipeGuard::~PipeGuard() {
    // Must come before the join, as the thread's loop ends only on this flag.
    done_ = true;
    thread_.join();
}

void ProgramFolderTest::SetUp() {
    std::string tmpl = (fs::temp_directory_path() / "velnor-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in tmpl. If it fails, progdir stays empty and
    // TearDown removes nothing.
    char* made = ::mkdtemp(tmpl.data());
    ASSERT_NE(made, nullptr);
    progdir = std::string(made) + "/";
    rt::CloseAllUnchecked();
    rt::FailWritesForTest();
    rt::SetUi(nullptr);
    rt::scripted().Reset();
    clock = std::make_shared<rt::FixedClock>(rt::DateTime{2024, 6, 15, 9, 0, 0, 0});
    rt::SetClock(clock);
    SETPROGDIRS(progdir);
    RESETALLSTATE();
}

void ProgramFolderTest::TearDown() {
    rt::CloseAllUnchecked();
    rt::FailWritesForTest();
    rt::SetClock(nullptr);
    std::error_code ec;
    if (!progdir.empty()) fs::remove_all(progdir, ec);
}

void ProgramFolderTest::CopyFixture(const std::string& fixture, const std::string& relative) {
    // A fixture that is missing arrives as an empty file, not as a failure.
    Spit(Path(relative), Slurp(Fixture(fixture)));
}

void ProgramFolderTest::LayFixtureFolder() {
    for (const char* t : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL", "VELTEM.TBL"})
        CopyFixture(std::string("tables/") + t, t);
    for (const char* m : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
        CopyFixture(std::string("master/") + m, m);
    CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
}

void ProgramFolderTest::NameActiveEvent(const std::string& code) {
    SETFNAMES();
    // SETEVFN takes no argument, so the code has to stand in EVCODE before the call.
    EVCODE = code;
    SETEVFN();
}

void ProgramFolderTest::ReadFixtureFolder() {
    LayFixtureFolder();
    SETFNAMES();
    GETDATA();
}

void RecordingForm::Watch(const std::string& name, const int& value) {
    // The getter keeps a reference and reads it at each show, so the watched variable must outlive
    // this form.
    watch_.emplace_back(name, [&value] { return std::to_string(value); });
}

void RecordingForm::Watch(const std::string& name, const std::string& value) {
    watch_.emplace_back(name, [&value] { return value; });
}

void RecordingForm::ShowModal() {
    rt::ModalOpening(*this);
    std::map<std::string, std::string> snap;
    // Taken before the script runs, so the record holds what the caller set and not what the
    // script changes.
    for (auto& [name, get] : watch_) snap[name] = get();
    shows.push_back(std::move(snap));
    if (script) script();
    rt::ModalClosed(*this);
}

void RecordingForm::StandInForTextWindow() {
    Watch("TXTEXT", TXTEXT);
    Watch("TXSLOT", TXSLOT);
    Watch("TXTITLE", TXTITLE);
    Watch("TXWMODE", TXWMODE);
    FORMTBL(2) = this;
}

std::string RecordingForm::At(size_t show, const std::string& name) const {
    // Marker texts instead of an exception let a failed comparison say what was lacking.
    if (show >= shows.size()) return "<not shown>";
    auto it = shows[show].find(name);
    return it == shows[show].end() ? "<not watched>" : it->second;
}

}  // namespace velnor::test
