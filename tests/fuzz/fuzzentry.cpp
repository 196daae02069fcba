#include "fuzzentry.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <utility>
#include <optional>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/activeevent.h"
#include "course/competitor.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/cpwaypoints.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "course/revised.h"
#include "editor/editfiles.h"
#include "editor/masterfiles.h"
#include "mainwindow/tablefiles.h"
#include "mainwindow/timerutils.h"
#include "options/csvexchange.h"
#include "options/gpxfile.h"
#include "plots/plotcompose.h"
#include "plots/viewoptions.h"
#include "printouts/abeamsheets.h"
#include "printouts/printcodes.h"
#include "printouts/printer.h"
#include "printouts/printfile.h"
#include "printouts/printrsht.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/canvas.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/masktext.h"
#include "rt/number.h"
#include "rt/printers.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "runsheet/abeamoffset.h"
#include "runsheet/gpsrunsheet.h"
#include "runsheet/rsinstructions.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/textwindow.h"
#include "timer/legloader.h"
#include "timer/speedrpm.h"

namespace fs = std::filesystem;

namespace velnor::fuzz {

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string fixture(const std::string& name) { return slurp(std::string(VELNOR_FIXTURES) + "/" + name); }

// A scratch program folder four levels below a fresh temporary folder, so that
// a path that climbs out of it lands where the check below sees it.
class Scratch {
public:
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "velnor-fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("no scratch folder");
        root = tmpl;
        prog = root + "/a/b/c/prog/";
        fs::create_directories(prog);
    }
    ~Scratch() {
        rt::CloseAllUnchecked();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // The first thing found in the temporary folder that is neither the
    // program folder (with its contents) nor one of the folders above it.
    std::string Outside() const {
        std::error_code ec;
        const std::string inside = root + "/a/b/c/prog";
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string p = it->path().string();
            if (p == inside || p.rfind(inside + "/", 0) == 0) continue;
            if (p == root + "/a" || p == root + "/a/b" || p == root + "/a/b/c") continue;
            return p;
        }
        return {};
    }

    std::string root, prog;
};

// An error box that holds a run-time error of the data names the file (a file
// of the program folder) or the line it met it at: a bare "Overflow" or
// "Subscript out of range" says nothing a user can act on.
const int kRunTimeErrors[] = {3, 5, 6, 7, 9, 11, 13, 52, 53, 54, 55, 57, 58, 61, 62, 63, 67, 68, 70, 71, 75, 76};

bool namesLine(const std::string& text) {
    for (size_t at = 0; (at = text.find("ine ", at)) != std::string::npos; at += 4)
        if (at > 0 && (text[at - 1] == 'L' || text[at - 1] == 'l') && at + 4 < text.size() &&
            text[at + 4] >= '0' && text[at + 4] <= '9')
            return true;
    return false;
}

// Whether a line of the box starts with the text (a box quotes a file's line
// too, which may hold any words).
bool lineStarts(const std::string& text, const std::string& start) {
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1))
        if (at == 0 || text[at - 1] == '\n') return true;
    return false;
}

bool isError(const std::string& text);

std::string bareError(const std::string& text, const std::string& prog) {
    if (!isError(text) || text.find(prog) != std::string::npos || namesLine(text)) return {};
    for (int n : kRunTimeErrors)
        if (lineStarts(text, rt::ErrorText(n))) return "an unnamed run-time error: " + text.substr(0, 200);
    return {};
}

// What a box may hold: a line of a message quotes at most MSGQUOTEMAX
// characters of outside text beside the program's own words.
constexpr size_t kLongestBoxLine = 600, kLongestBox = 8000;

const char* const kMasters[] = {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"};
const char* const kTables[] = {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"};

// Global state at its start values, the scripted seam answering its defaults, a fixed clock.
void freshState(const Scratch& s) {
    rt::CloseAllUnchecked();
    rt::SetUi(nullptr);
    rt::scripted().Reset();
    rt::SetClock(std::make_shared<rt::FixedClock>(rt::DateTime{2024, 6, 15, 9, 0, 0, 0}));
    SETPROGDIRS(s.prog);
    RESETALLSTATE();
}

// The fixture program folder with RC-A-0 active and its course built before.
void layOut(const Scratch& s) {
    for (const char* f : kMasters) spit(s.prog + f, fixture(std::string("master/") + f));
    for (const char* f : kTables) spit(s.prog + f, fixture(std::string("tables/") + f));
    spit(s.prog + "VELTEM.TBL", fixture("tables/VELTEM.TBL"));
    spit(s.prog + "DATA/RC-A-0.DAT", fixture("events/RC-A-0.DAT"));
    spit(s.prog + "DATA/240915.DAT", fixture("events/240915.DAT"));
    spit(s.prog + "DATA/RC-A-0C.DAT", fixture("expected/RC-A-0C.DAT"));
}

void loadEvent() {
    SETFNAMES();
    GETDATA();
    GETREVLST();
    MRGTBLS();
}

// Warnings in an error's dress, after which the work goes on, do not count.
bool isError(const std::string& text) {
    return text.rfind("ERROR", 0) == 0 && text.find("Wrong number of delimeters") == std::string::npos &&
           text.find("out of bounds and ignored") == std::string::npos;
}

// Whether a box shown from index `from` on reported an error.
bool errorShownSince(size_t from) {
    const auto& shown = rt::scripted().shown;
    for (size_t i = from; i < shown.size(); ++i)
        if (isError(shown[i].text)) return true;
    return false;
}

void prestartTasks() {
    for (const char* task : {" 1 0", " 2 0", " 1 2", " 2 2"}) {
        PRSTPARM(0) = task;
        PRSTART();
    }
}

// Loads the active event's course and its pre-start data; a message for the
// first failure, "" when the course loaded cleanly.
std::string loadCourse() {
    const size_t from = rt::scripted().shown.size();
    BUILDCRSD(-1);
    if (ERRFLAG || errorShownSince(from)) return "the course built but does not load";
    BLDPRST();
    if (ERRFLAG || errorShownSince(from)) return "the course built but its pre-start data does not read";
    prestartTasks();
    if (ERRFLAG || errorShownSince(from)) return "the course built but its pre-start legs fail";
    return {};
}

// Builds the active event's course: a build that reports an error leaves the
// course file as it was; one that does not gives a course that loads.
std::string buildAndLoad() {
    const std::string course = FILENAMES(6);
    const std::string before = slurp(course);
    const bool existed = fs::exists(course);
    const size_t from = rt::scripted().shown.size();
    BUILDCRSE(-1);
    const bool failed = ERRFLAG != 0 || errorShownSince(from);
    if (failed) {
        if (fs::exists(course) != existed || slurp(course) != before) return "a failed build changed the course file";
        // The old course still loads under the new header: only no crash counts.
        BUILDCRSD(-1);
        BLDPRST();
        prestartTasks();
        return {};
    }
    return loadCourse();
}

using Body = std::function<std::string(const Scratch&, const std::string&)>;

// The instructions file of the active event through the course build, the
// course load and the three pre-start tasks.
std::string instructions(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    spit(s.prog + "DATA/RC-A-0.DAT", bytes);
    GETINSTRPAR(-1, 0);
    return buildAndLoad();
}

// A course file (and the same bytes as the run sheet) through the course load
// and the pre-start tasks, then through the readers of the course in the GPX
// build (a route with pre-start points; its course rebuild reads the run
// sheet's data-input mode) and the check-point waypoints (three distances,
// answered Yes).
std::string course(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    spit(FILENAMES(6), bytes);
    spit(FILENAMES(7), bytes);
    BUILDCRSD(-1);
    BLDPRST();
    prestartTasks();
    ERRFLAG = 0;
    DBXRESULT = s.prog + "out/";
    fs::create_directories(DBXRESULT);
    fs::create_directories(GPXDIR);
    PATHOPTS(6, 1) = "RC-A-0`Z`R`10~2`0.25`90~000";
    BLDGPXFILE();
    if (slurp(DBXRESULT + "RC-A-0.gpx").find("lat=\"\"") != std::string::npos) return "a GPX point without a position";
    spit(FILENAMES(6), bytes);
    ERRFLAG = 0;
    rt::scripted().inputs.push_back("0.5 1.5 2.5");
    rt::scripted().answers.push_back(rt::vbYes);
    BLDCPWPTS();
    return {};
}

// The settings file through the whole start-up, then the GPX build, whose
// file name the settings hold: whatever they say, it writes in its folder.
std::string settings(const Scratch& s, const std::string& bytes) {
    layOut(s);
    spit(s.prog + "VELNO.PTH", bytes);
    STARTUP();
    if (EVCODE.empty()) return {};
    ERRFLAG = 0;
    DBXRESULT = s.prog + "out/";
    fs::create_directories(DBXRESULT);
    fs::create_directories(GPXDIR);
    BLDGPXFILE();
    return {};
}

// The first byte picks the file (modulo the number of files), the rest is its text.
int pick(const std::string& bytes, int n) { return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % n; }
std::string rest(const std::string& bytes) { return bytes.empty() ? bytes : bytes.substr(1); }

// One master file through GETDATA and the current events, then a build of
// whatever event it made active.
std::string master(const Scratch& s, const std::string& bytes) {
    layOut(s);
    spit(s.prog + kMasters[pick(bytes, 4)], rest(bytes));
    SETFNAMES();
    GETDATA();
    GETREVLST();
    MRGTBLS();
    if (EVCODE.empty()) return {};
    BUILDCRSE(-1);
    return {};
}

// One waypoint or landmass table through the merge and a build and load of RC-A-0.
std::string tables(const Scratch& s, const std::string& bytes) {
    layOut(s);
    spit(s.prog + kTables[pick(bytes, 4)], rest(bytes));
    loadEvent();
    return buildAndLoad();
}

// A CSV file through the import of job 5 (first byte even) or job 6 (odd):
// a refused file hands nothing over; a taken one gives rows the editor's grid
// can hold.
std::string csvimport(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    const int mode = pick(bytes, 2) + 1;
    const std::string settings = "1`1`2`3`4";
    PATHOPTS(mode, 0) = s.prog + "VeCSV/in.csv";
    PATHOPTS(mode, 1) = settings;
    spit(PATHOPTS(mode, 0), rest(bytes));
    int failed = 0;
    const size_t from = rt::scripted().shown.size();
    CSVIMEX(mode, 0, failed);
    if (failed) return PATHOPTS(0, 1) == settings ? "" : "a refused import handed a row count over";
    if (errorShownSince(from)) return "an error was shown but the import was not marked failed";
    const double n = rt::Val(PATHOPTS(0, 1));
    if (n < 0 || n > LINES.UBound()) return "row count out of range: " + PATHOPTS(0, 1);
    for (int i = 1; i <= static_cast<int>(n); ++i) {
        for (unsigned char c : LINES(i))
            if (c == '|' || c < 0x20) return "row " + std::to_string(i) + " holds a separator or a control character";
        // The editor splits a row on its commas: a cell's own comma would move the cells after it.
        const auto commas = std::count(LINES(i).begin(), LINES(i).end(), ',');
        if (commas > (mode == 1 ? 1 : 3)) return "row " + std::to_string(i) + " holds a comma of a cell";
    }
    return {};
}

// A GPX template (first byte even: the waypoint template, odd: the route
// template with pre-start points) through the GPX build: a build that reports
// an error leaves no output and no scratch file behind.
std::string gpxtemplate(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    BLDPRST();
    const bool route = pick(bytes, 2) == 1;
    spit(GPXDIR + (route ? "TemplateR.gpx" : "TemplateW.gpx"), rest(bytes));
    fs::create_directories(s.prog + "out");
    DBXRESULT = s.prog + "out/";
    PATHOPTS(6, 1) = route ? "RC-A-0`Z`R`10~2`0.25`90~000" : "RC-A-0`RC`W`10~~000";
    const size_t from = rt::scripted().shown.size();
    ERRFLAG = 0;
    BLDGPXFILE();
    const bool failed = ERRFLAG != 0 || errorShownSince(from);
    for (const auto& e : fs::directory_iterator(s.prog + "out")) {
        const std::string name = e.path().filename().string();
        if (name != "RC-A-0.gpx") return "left in the target folder: " + name;
        if (failed) return "a failed build wrote the GPX file";
    }
    return {};
}

// The fixture event with its run sheet laid out for the printouts.
void runSheetEvent(const Scratch& s) {
    layOut(s);
    // The starters file's default path lies outside any program folder.
    BATCHPATH = s.prog + "TORMELIN/TMRSHT.TXT";
    loadEvent();
    GETINSTRPAR(-1, 0);
    spit(FILENAMES(7), fixture("printouts/RC-A-0RA.DAT"));
    PRTCODES();
}

// The first byte picks the starters file or the batched message file; the
// batched run sheets read both.
std::string starters(const Scratch& s, const std::string& bytes) {
    runSheetEvent(s);
    spit(FILENAMES(45), fixture("printouts/VERSHMES.TXT"));
    spit(FILENAMES(46), fixture("printouts/TMRSHT.TXT"));
    spit(FILENAMES(pick(bytes, 2) == 0 ? 46 : 45), rest(bytes));
    PRINTRSHT(0, 0, -1);
    return {};
}

// The abeam-offset file through the sheet the first byte picks.
std::string offsets(const Scratch& s, const std::string& bytes) {
    runSheetEvent(s);
    spit(FILENAMES(9), rest(bytes));
    PRINTROFF(pick(bytes, 3) + 1);
    for (int row = 0; row <= 640; ++row)
        for (int col = 0; col <= 31; ++col)
            if (!CRSGRID(row, col).empty()) return "the offset sheets left their grid behind";
    return {};
}

// A course file through the competitor run sheet: a build that fails leaves
// the run sheet as it was.
std::string competitor(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    spit(FILENAMES(6), bytes);
    const std::string before = "an edited run sheet\r\n";
    spit(FILENAMES(7), before);
    BLDPRST();
    PRSTPARM(-1) = " 1 0";
    BLDCPRSH(6, 7);
    if (ERRFLAG && slurp(FILENAMES(7)) != before) return "a failed build changed the run sheet";
    return {};
}

// A run sheet (first byte even) or a course (odd) through the abeam-offset
// file, the other one the fixture event's (its offsets typed in brackets, so
// that its abeams give records): a build that fails leaves no records.
std::string abeamoffset(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    std::string runSheet = fixture("expected/RC-A-0RS.DAT");
    std::replace(runSheet.begin(), runSheet.end(), '{', '(');
    std::replace(runSheet.begin(), runSheet.end(), '}', ')');
    spit(FILENAMES(7), runSheet);
    spit(FILENAMES(pick(bytes, 2) ? 6 : 7), rest(bytes));
    BUILDRSHO();
    if (ERRFLAG && !slurp(FILENAMES(9)).empty()) return "a failed build left records";
    return {};
}

// A print file through Print Manager printing on the scripted printer; the
// first byte picks coded or plain, the header flag and the filter mode. The
// document must end, and no code byte may reach the paper of a coded print.
std::string printfile(const Scratch& s, const std::string& bytes) {
    layOut(s);
    SETFNAMES();
    rt::scriptedPrinters().Reset();
    const int mode = pick(bytes, 12);
    TXPRKIND = mode % 2;
    spit(FILENAMES(11), rest(bytes));
    PRTFILE(11, (mode / 2) % 2 ? -1 : 0, mode / 4);
    const rt::ScriptedPrinter& p = rt::scriptedPrinters().printer;
    std::string fault;
    if (PRTABORT || p.ends != p.docs || p.Started()) fault = "the document did not end";
    for (const auto& seg : p.segments)
        if (TXPRKIND && seg.text.find('\x1b') != std::string::npos) fault = "a code reached the paper";
    rt::scriptedPrinters().Reset();
    return fault;
}

// Files that a call which reports an error must leave as they were. A
// rebuild reports a bad header of the file it replaces and goes on: boxes
// starting with `goesOn` do not count as the call failing.
class Kept {
public:
    explicit Kept(std::vector<std::string> paths, std::string goesOn = "\x01")
        : paths_(std::move(paths)), goesOn_(std::move(goesOn)), from_(rt::scripted().shown.size()) {
        for (const auto& p : paths_) before_.push_back(fs::exists(p) ? std::optional<std::string>(slurp(p)) : std::nullopt);
    }
    bool Failed() const {
        const auto& shown = rt::scripted().shown;
        bool wentOn = false;
        for (size_t i = from_; i < shown.size(); ++i) {
            if (shown[i].text.rfind(goesOn_, 0) == 0) wentOn = true;
            else if (isError(shown[i].text)) return true;
        }
        return ERRFLAG != 0 && !wentOn;
    }
    // "" when the call ended without an error or left every file as it was.
    std::string Check(const std::string& call) const {
        if (!Failed()) return {};
        for (size_t i = 0; i < paths_.size(); ++i) {
            const auto now = fs::exists(paths_[i]) ? std::optional<std::string>(slurp(paths_[i])) : std::nullopt;
            if (now != before_[i]) return "a failed " + call + " changed " + paths_[i];
        }
        return {};
    }

private:
    std::vector<std::string> paths_;
    std::string goesOn_;
    std::vector<std::optional<std::string>> before_;
    size_t from_;
};

// Runs the calls in turn, each with ERRFLAG cleared first, until one breaks
// its files; the first fault found.
std::string inTurn(const std::vector<std::pair<std::string, std::function<std::string()>>>& calls) {
    for (const auto& c : calls) {
        ERRFLAG = 0;
        const std::string fault = c.second();
        if (!fault.empty()) return fault;
    }
    return {};
}

std::vector<std::string> printFiles() {
    std::vector<std::string> v;
    for (int slot = 10; slot <= 13; ++slot) v.push_back(FILENAMES(slot));
    return v;
}

// A scratch of the replace road left beside the file ("<name>.$$$.<pid>.<n>").
bool scratchLeft(const std::string& file) {
    const fs::path p(file);
    std::error_code ec;
    const std::string stem = p.filename().string() + ".$$$";
    for (const auto& e : fs::directory_iterator(p.parent_path(), ec))
        if (e.path().filename().string().rfind(stem, 0) == 0) return true;
    return false;
}

// One printout of the event's run sheet: a failed one keeps the four print files.
std::string print(int mode, int offsets, int batch) {
    Kept k(printFiles());
    PRINTRSHT(mode, offsets, batch);
    for (const auto& f : printFiles())
        if (scratchLeft(f)) return "the printout left a scratch of " + f;
    return k.Check("print");
}

// A run-sheet file through the printout (all four print files), the
// abeam-offset file and the rebuild of the T/Pnt run sheet over it.
std::string runsheet(const Scratch& s, const std::string& bytes) {
    layOut(s);
    BATCHPATH = s.prog + "TORMELIN/TMRSHT.TXT";
    loadEvent();
    GETINSTRPAR(-1, 0);
    // The batched print reads the starters; without them it reports and prints
    // the plain sheet, which the print check would take for a failure.
    spit(FILENAMES(46), fixture("printouts/TMRSHT.TXT"));
    spit(FILENAMES(7), bytes);
    spit(FILENAMES(32), bytes);
    for (const auto& f : printFiles()) spit(f, "old printout\r\n");
    PRTCODES();
    return inTurn({
        {"print", [] { return print(0, 0, 0); }},
        {"print with defaults", [] { return print(1, -1, -1); }},
        {"leg lengths", [] { Kept k({FILENAMES(32)}); PRINTRSHT(-1, 0, 0); return k.Check("leg lengths"); }},
        {"offsets", [] {
             BUILDCRSD(-1);
             BLDPRST();
             ERRFLAG = 0;
             // A failure empties the offset file on purpose (no stale offsets
             // reach a sheet); it must not leave part of a new one.
             Kept k({FILENAMES(7)});
             const size_t from = rt::scripted().shown.size();
             BUILDRSHO();
             if ((ERRFLAG || errorShownSince(from)) && !slurp(FILENAMES(9)).empty())
                 return std::string("a failed abeam-offset build left records");
             return k.Check("abeam-offset build");
         }},
        {"rebuild", [] { Kept k({FILENAMES(7)}, "ERROR - GETFHDGRSHT~BUILDFRSH"); BUILDFRSH(-1, CPFLAG); return k.Check("run-sheet rebuild"); }},
    });
}

// A course file through the competitor's run sheet and both GPS run sheets.
std::string coursefile(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    GETINSTRPAR(-1, 0);
    spit(FILENAMES(6), bytes);
    spit(FILENAMES(7), fixture("expected/RC-A-0RS.DAT"));
    return inTurn({
        {"competitor", [] {
             PRSTPARM(-1) = " 1 0";
             Kept k({FILENAMES(7), FILENAMES(6)});
             BLDCPRSH(6, 7);
             return k.Check("competitor run sheet");
         }},
        {"gps", [] {
             BUILDCRSD(-1);
             BLDPRST();
             for (int op = 1; op <= 2; ++op) {
                 ERRFLAG = 0;
                 GPSOPTS(op, ROLEIDX) = op == 1 ? "0.05B~~~~" : "10B 6~~~~";
                 Kept k({FILENAMES(7)}, "ERROR - GETFHDGRSHT~BLDGPSRS");
                 BLDGPSRS(op);
                 const std::string f = k.Check("GPS run sheet");
                 if (!f.empty()) return f;
             }
             return std::string();
         }},
    });
}

// The printable run sheet VELNOR.TXT through the timer's loader, both modes.
std::string printout(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    GETINSTRPAR(-1, 0);
    // The timer follows a printout of the fixture run sheet (its speeds and
    // columns); then the printout file is replaced.
    spit(FILENAMES(7), fixture("printouts/RC-A-0RA.DAT"));
    PRTCODES();
    PRINTRSHT(0, 0, 0);
    ERRFLAG = 0;
    spit(FILENAMES(10), bytes);
    const std::string csv = s.prog + "out.csv";
    spit(csv, "user's bytes\r\n");
    int count = 0;
    std::string queue, unit;
    GETTMRRSHT(0, 0, 0, 0, count, queue, unit);
    ERRFLAG = 0;
    GETTMRRSHT(0, 2, -1, 3600, count, queue, unit);
    ERRFLAG = 0;
    DBXRESULT = csv;
    Kept k({csv});
    GETTMRRSHT(-1, 0, 0, 0, count, queue, unit);
    if (scratchLeft(csv)) return "the export left its scratch file";
    return k.Check("export");
}

// The speed/RPM trials through the curve fit (the editor pause answered
// Yes), then the RPM for a few speeds from the curve.
std::string speedrpm(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    spit(FILENAMES(35), bytes);
    const std::string report = s.prog + "VESpdRPM.RTF";
    spit(report, "old report\r\n");
    Kept k({FILENAMES(35), report});
    rt::scripted().answers.push_back(rt::vbYes);
    SPDRPM(1, 0, 0);
    if (scratchLeft(report)) return "the curve fit left its scratch report";
    const std::string fault = k.Check("curve fit");
    if (!fault.empty()) return fault;
    for (float speed : {0.0f, 50.0f, 70.0f, 100.0f, 400.0f}) {
        float rpm = 0;
        SPDRPM(2, speed, rpm);
    }
    return {};
}

// The first byte picks the reader: even the check-point distances typed in
// (BLDCPWPTS, answered Yes), odd the editor's hand-over of an edited run
// sheet (BLDRSINS: the parameter line, three header lines, then the rows).
std::string cppaste(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    GETINSTRPAR(-1, 0);
    const std::string text = rest(bytes);
    const std::vector<std::string> kept = {FILENAMES(5), FILENAMES(6), FILENAMES(7), s.prog + "VELNOU.TBL",
                                           s.prog + "VELNOM.TBL"};
    if (pick(bytes, 2) == 0) {
        rt::scripted().inputs.push_back(text);
        Kept k(kept);
        BLDCPWPTS();
        return k.Check("check-point build");
    }
    std::vector<std::string> lines;
    size_t at = 0;
    while (at <= text.size() && lines.size() < 700) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(at, end - at);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        at = end + 1;
    }
    LINES.Erase();
    INSHDR(-1).clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 0) LINES(0) = lines[0];
        else if (i <= 3) INSHDR(-1) += (i > 1 ? "\r\n" : "") + lines[i];
        else if (static_cast<int>(i) - 3 <= LINES.UBound()) LINES(static_cast<int>(i) - 3) = lines[i];
    }
    std::vector<std::string> before;
    for (const auto& e : fs::directory_iterator(s.prog + "DATA")) before.push_back(e.path().string());
    Kept k(kept);
    BLDRSINS();
    const std::string fault = k.Check("build from the run sheet");
    if (!fault.empty()) return fault;
    // The graphics come after the new files were made and reported: a failure
    // there leaves the new event standing.
    bool made = false;
    for (const auto& b : rt::scripted().shown)
        made = made || b.text.find("files were successively created") != std::string::npos;
    if (!made && (ERRFLAG || errorShownSince(0))) {
        std::vector<std::string> after;
        for (const auto& e : fs::directory_iterator(s.prog + "DATA")) after.push_back(e.path().string());
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        if (after != before) return "a failed build from the run sheet left new files in DATA";
    }
    return {};
}

// The timer log through the late/early plot file: a written plot file holds
// only the lines of the plot grammar.
std::string timerlog(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    spit(FILENAMES(18), bytes);
    if (!BUILDVELTEL()) return {};
    const std::string out = slurp(FILENAMES(28));
    size_t at = 0;
    while (at < out.size()) {
        const size_t e = out.find("\r\n", at);
        if (e == std::string::npos) return "a plot line without its line end";
        if (out.find("/NAME/", at) > e) return "a plot line without its keyword";
        at = e + 2;
    }
    return {};
}

// Counts what the plot draws without keeping it: a table line may draw a great deal.
class CountingCanvas : public rt::Canvas {
public:
    double TextWidth(const std::string& t) const override { return static_cast<double>(t.size()) * 6; }
    double TextHeight(const std::string&) const override { return 12; }
    long ops = 0;

protected:
    void DoCls() override { ++ops; }
    void DoLine(double, double, double, double) override { ++ops; }
    void DoBox(double, double, double, double, bool) override { ++ops; }
    void DoPSet(double, double) override { ++ops; }
    void DoArc(double, double, double, double, double, double, bool) override { ++ops; }
    void DoText(double, double, const std::string&) override { ++ops; }
};

// Graphics lines through the course plot: the first byte picks the merged
// landmass table (even) or the late/early file of the log plot (odd). The plot
// writes no file; a failure is the plot's own report.
std::string landmass(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    BUILDCRSE(-1);
    BUILDCRSD(-1);
    if (ERRFLAG) return {};
    const bool log = pick(bytes, 2) == 1;
    spit(FILENAMES(log ? 28 : 27), rest(bytes));
    const std::vector<std::string> kept = {FILENAMES(6), FILENAMES(27), FILENAMES(28), s.prog + "VELNOL.TBL",
                                           s.prog + "VELNOM.TBL"};
    CountingCanvas pic;
    pic.SetScreen(1920 * 15.0, 1080 * 15.0);
    rt::SetCanvas(&pic);
    LOGPLOT = log ? -1 : 0;
    PLOTHIRES = -1;
    PLOTRES = 1;
    PLOTKIND = 0;
    PRSTPARM(0) = " 1 0";
    VIEWROWS();
    for (int e = 0; e < 16; ++e) PLOTLAYERS(e) = -1;
    Kept k(kept);
    const size_t from = rt::scripted().shown.size();
    DRAWPLOT(0);
    rt::SetCanvas(nullptr);
    for (size_t i = from; i < rt::scripted().shown.size(); ++i) {
        const std::string& t = rt::scripted().shown[i].text;
        if (isError(t) && t.rfind("ERROR - Plotting", 0) != 0) return "a plot failure reported as: " + t;
    }
    return k.Check("plot");
}

// The system landmass table made into the user's: its comment lines, then
// the last line read twice, and nothing reported.
std::string userlandmass(const Scratch& s, const std::string& bytes) {
    layOut(s);
    SETFNAMES();
    spit(FILENAMES(23), bytes);
    rt::KillFile(FILENAMES(24));
    MAKEUSERLM();
    if (ERRFLAG) return "the flag was left set";
    if (!rt::scripted().shown.empty()) return "a box was shown";
    std::vector<std::string> lines;
    const std::string out = slurp(FILENAMES(24));
    for (size_t at = 0; at < out.size();) {
        const size_t e = out.find("\r\n", at);
        if (e == std::string::npos) return "a line without its line end";
        lines.push_back(out.substr(at, e - at));
        at = e + 2;
    }
    if (lines.size() < 2 || lines[lines.size() - 1] != lines[lines.size() - 2]) return "no closing pair of lines";
    for (size_t i = 0; i + 2 < lines.size(); ++i)
        if (rt::Left(rt::LTrim(lines[i]), 1) != "'") return "a line that is no comment";
    return {};
}

// The help file through the viewer for topics and the whole guide: no message,
// and never more text than the records read can give.
std::string helpfile(const Scratch&, const std::string& bytes) {
    SETFNAMES();
    spit(FILENAMES(34), bytes);
    const size_t most = (bytes.size() / 80) * 82;
    for (const char* topic : {"A", "B", "S", "Z", "["}) {
        HELPTOPIC = topic;
        SHOWHELP();
        if (!rt::scripted().shown.empty()) return "the help viewer showed a message";
        if (slurp(FILENAMES(33)).size() > most) return "more help text than the help file holds";
    }
    return {};
}

// Rows as the editor lays them out for the instructions (mode 4) and the run
// sheet (mode 5), with as many body rows as the layout gives the file.
EdRows editorRows(int mode, const std::string& path) {
    EdRows r;
    const int lines = rt::LineCount(path);
    if (mode == 4) {
        std::string codes, stations;
        for (int i = 0; i < 15; ++i) {
            codes += (i ? "|" : "") + std::string("####~##");
            stations += (i ? "|" : "") + std::string(7, '#');
        }
        r.headMask(1) = codes;
        r.headMask(2) = stations + "#";
        r.headMask(3) = std::string(150, '*');
        r.psMask(1) = "***", r.psMask(2) = "*******", r.psMask(3) = "********";
        r.llraMask = "#.#######|#.#######|#.#######|##*~###*|##/#.#";
        r.bodyMask = std::string(44, '*') + "|" + std::string(NOTEW + 1, '*');
        r.Size(std::max(lines + 20, 50));
    } else {
        r.headMask(1) = std::string(20, '*');
        r.headMask(2) = "##.##|##:##:##.###";
        r.bodyMask = "###|###.###|" + std::string(55, '*') + "|###.#*";
        r.Size(std::max(lines + 50, 200));
    }
    return r;
}

// The file of the editor's mode loaded and saved; returns what the save left
// in the data file ("" when the save refused or failed).
std::string editorLoadSave(int mode) {
    EDMODE = mode;
    const int slot = mode == 4 ? 5 : 7;
    EdRows r = editorRows(mode, FILENAMES(slot));
    EdVars v;
    v.EDSLOT = slot;
    v.RSTD = -1;
    if (mode == 4)
        EDLOADINSTR(r, v);
    else
        EDLOADRSHT(r, v);
    ERRFLAG = 0;
    if (!EDSAVE(r, v, -1)) return {};
    return slurp(FILENAMES(slot));
}

// An instructions or run-sheet file through the editor: loaded and saved
// without an escaped error, and the saved file settles: the load tidies what
// it shows (references, headings), so a second save may differ from the
// first, but from then on a load and save gives the same bytes (no line is
// lost or changed at every save).
std::string editor(const Scratch& s, const std::string& bytes, int mode) {
    layOut(s);
    loadEvent();
    GETINSTRPAR(-1, 0);
    DISTDEC = LLDEC = 3;
    spit(FILENAMES(mode == 4 ? 5 : 7), bytes);
    if (editorLoadSave(mode).empty()) return {};
    const std::string second = editorLoadSave(mode);
    if (second.empty()) return {};
    if (editorLoadSave(mode) != second) return "the saved file changed at every load and save";
    return {};
}

std::string editinstr(const Scratch& s, const std::string& bytes) { return editor(s, bytes, 4); }
std::string editrunsheet(const Scratch& s, const std::string& bytes) { return editor(s, bytes, 5); }

// The data editor's master files: the season (first byte 0) or vessel file (1)
// into rows and back through their writers, the selection file (2) through its
// writer, or an index line and file names (3) into the event list. The writers
// touch only their scratch copy; a written selection file names the event.
std::string editormaster(const Scratch& s, const std::string& bytes) {
    layOut(s);
    loadEvent();
    const int which = pick(bytes, 4);
    const std::string text = rest(bytes);
    if (which == 3) {
        const size_t nl = text.find('\n');
        const std::string index = text.substr(0, nl);
        std::vector<std::string> names;
        for (size_t at = nl; at != std::string::npos && at < text.size();) {
            const size_t e = text.find('\n', at + 1);
            names.push_back(text.substr(at + 1, e == std::string::npos ? std::string::npos : e - at - 1));
            at = e;
        }
        const EventList l = BUILDEVENTLIST(names, index, SEASCODES, CUREVENTS, EVCODE);
        if (l.entries.size() > names.size()) return "more entries than event files";
        return {};
    }
    const int slot = which + 1;
    spit(FILENAMES(slot), text);
    if (which == 2) {
        WRITESELECTION("240915");
        rt::FileCopy(FILENAMES(30), FILENAMES(3));
        GETDATA();
        return ACTEVLINES(1) == "15/09/24" ? std::string() : "the written selection is not read back";
    }
    const bool season = which == 0;
    const std::string headMask = season ? "##|####.#|##.##|.####|#.###|#.###|#.###|##|*|*******************************"
                                        : "*****|##.##|##:##:##.###|***************|****************|##.#|##.#|##.#|##.#|*|**********";
    const std::string bodyMask = season ? "**/**/**|****************************************|##*" : "#.###|#.###|#.###*";
    const int nHead = season ? CTLROWS + 3 : NVESSELS + 3, nBody = season ? EVROWS + 10 : NTMRLINES + 3;
    // The rows as the window holds them: fitted to their mask, "_" read as a blank.
    auto rows = [](const std::vector<std::string>& texts, const std::string& mask, int n) {
        std::vector<std::string> r;
        for (int i = 0; i < n; ++i) {
            std::string t = rt::MaskFitText(mask, i < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(i)] : "");
            std::replace(t.begin(), t.end(), '_', ' ');
            r.push_back(t);
        }
        return r;
    };
    MasterRows m;
    try {
        int opened = 0;
        OPENFL(opened, slot, -1);
        m = READMASTERROWS(slot, season ? MasterRow::Region : MasterRow::Vessel, headMask,
                           season ? MasterRow::Event : MasterRow::Timer, bodyMask, nHead, nBody);
        rt::CloseAll();
        const std::vector<std::string> head = rows(m.header, headMask, nHead), body = rows(m.body, bodyMask, nBody);
        if (season)
            WRITESEASON(head, body, rt::MaskBlankText(bodyMask), 0, 3, 3);
        else
            WRITEVESSELS(head, rt::MaskBlankText(headMask), body, rt::MaskBlankText(bodyMask), true);
    } catch (const rt::RtError&) {
        rt::CloseAllUnchecked();  // the editor reports it through its trap
    }
    if (slurp(FILENAMES(slot)) != text) return "a master file was changed by its reader or writer";
    return {};
}

const std::map<std::string, Body>& bodies() {
    static const std::map<std::string, Body> m = {
        {"instructions", instructions}, {"course", course}, {"settings", settings},
        {"master", master},             {"tables", tables},
        {"csvimport", csvimport},       {"gpxtemplate", gpxtemplate},
        {"starters", starters},         {"offsets", offsets},
        {"competitor", competitor},     {"abeamoffset", abeamoffset},
        {"printfile", printfile},
        {"runsheet", runsheet},         {"coursefile", coursefile},
        {"printout", printout},         {"speedrpm", speedrpm},
        {"cppaste", cppaste},
        {"timerlog", timerlog},
        {"landmass", landmass},         {"userlandmass", userlandmass},
        {"helpfile", helpfile},
        {"editinstr", editinstr},       {"editrunsheet", editrunsheet},
        {"editormaster", editormaster},
    };
    return m;
}

}  // namespace

const std::vector<std::string>& Targets() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& b : bodies()) v.push_back(b.first);
        return v;
    }();
    return names;
}

Outcome Run(const std::string& target, const uint8_t* data, size_t size) {
    Outcome out;
    const auto it = bodies().find(target);
    if (it == bodies().end()) {
        out.known = false;
        return out;
    }
    Scratch s;
    freshState(s);
    out.fault = it->second(s, std::string(reinterpret_cast<const char*>(data), size));
    rt::CloseAllUnchecked();
    for (const auto& b : rt::scripted().shown) out.shown.push_back(b.text);
    // A box quotes what it names from a file by its start, never a line whole.
    for (const auto& t : out.shown) {
        size_t at = 0, longest = 0;
        for (size_t e = t.find('\n'); ; e = t.find('\n', at)) {
            longest = std::max(longest, (e == std::string::npos ? t.size() : e) - at);
            if (e == std::string::npos) break;
            at = e + 1;
        }
        if (out.fault.empty() && (longest > kLongestBoxLine || t.size() > kLongestBox))
            out.fault = "a box quotes outside text whole: " + t.substr(0, 200);
        if (out.fault.empty()) out.fault = bareError(t, s.prog);
    }
    if (out.fault.empty()) {
        const std::string outside = s.Outside();
        if (!outside.empty()) out.fault = "written outside the program folder: " + outside;
    }
    return out;
}

}  // namespace velnor::fuzz
