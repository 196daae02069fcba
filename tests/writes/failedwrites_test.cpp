// Every writer of a file that matters, run with its writes failing as on a
// full disk: after no byte, after a few, half-way, near the end and at the
// last byte of a clean run, and on the close of a file whose writes all went
// into its buffer. Each file it writes must then be as
// it was or whole as a clean run writes it (the file a failure names as it
// was), one "ERROR - " box names a file of the program folder, ERRFLAG is -1
// and no scratch file is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/text.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "course/activeevent.h"
#include "course/competitor.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/cpwaypoints.h"
#include "course/instructions.h"
#include "course/legwaypoints.h"
#include "course/prestart.h"
#include "mainwindow/tablefiles.h"
#include "options/csvexchange.h"
#include "options/gpxfile.h"
#include "printouts/abeamsheets.h"
#include "printouts/clocklabels.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "program/reset.h"
#include "program/startup.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "runsheet/abeamoffset.h"
#include "runsheet/gpsrunsheet.h"
#include "runsheet/rsinstructions.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/options.h"
#include "testsupport.h"
#include "timer/legloader.h"
#include "timer/speedrpm.h"

namespace fs = std::filesystem;

namespace velnor {
namespace {

using test::Fixture;
using test::Slurp;
using test::Spit;

using Snapshot = std::map<std::string, std::string>;

// Runs a table of writers through two tests: one cuts their writes short, the other puts read-only
// files, links, other owners or tight modes at their targets. Each entry couples a layout step,
// the files it writes and the call itself. A clean run gives the expected bytes, and snapshots of
// the program folder are compared with it. The order is always restart, lay out, take snapshots or
// paths, then run, because paths and settings live in global state that the restart clears. The
// forward declaration is needed because the fixture and the table entry name each other.
struct Writer;

class FailedWrites : public test::ProgramFolderTest {
public:
    using ProgramFolderTest::CopyFixture;
    using ProgramFolderTest::Path;

    // The program folder emptied and the state at its start values again.
    void Restart() {
        // Slots a failed run left open are closed before their files are deleted, and the call
        // without arguments switches off any write fault still armed, so that the next layout
        // writes normally.
        rt::CloseAllUnchecked();
        rt::FailWritesForTest();
        std::error_code ec;
        // Only what the folder holds is deleted; the folder itself stays, because its path is used
        // again for every layout.
        for (const auto& e : fs::directory_iterator(progdir, ec)) fs::remove_all(e.path(), ec);
        rt::scripted().Reset();
        SETPROGDIRS(progdir);
        RESETALLSTATE();
    }
    // Every file under the program folder with its bytes.
    Snapshot Files() const {
        Snapshot s;
        // Folders and pipes are passed over, and linked folders are not entered. A link to a
        // regular file is followed, so the bytes kept under its name are those of the file it
        // points to.
        for (const auto& e : fs::recursive_directory_iterator(progdir))
            if (e.is_regular_file()) s[e.path().string()] = Slurp(e.path().string());
        return s;
    }
    // An absent file gives nullopt and an empty one gives an empty string. Comparing two results
    // therefore also covers a file that was not there before and is still not there, which counts
    // as unchanged.
    static std::optional<std::string> In(const Snapshot& s, const std::string& path) {
        const auto it = s.find(path);
        return it == s.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    // The fixture event with its course built and loaded and its pre-start data read.
    void EventWithCourse() {
        SETFNAMES();
        PTHPATH = progdir + "VELNO.PTH";
        for (const std::string& d : {GPXDIR, CSVDIR}) rt::MkDir(d);
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
            CopyFixture(std::string("master/") + f, f);
        for (const char* f : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"})
            CopyFixture(std::string("tables/") + f, f);
        CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
        GETDATA();
        MRGTBLS();
        BUILDCRSE(-1);
        BUILDCRSD(-1);
        BLDPRST();
        // A fatal assertion leaves only this helper, and the rest of the layout still runs. The
        // callers therefore look at HasFatalFailure() after their first layout and stop there.
        ASSERT_EQ(ERRFLAG, 0);
        ASSERT_TRUE(rt::scripted().shown.empty());
    }
    // The event with the fixture run sheet as its run sheet and the print codes read.
    void EventWithRunSheet() {
        EventWithCourse();
        GETINSTRPAR(-1, 0);
        Spit(FILENAMES(7), Slurp(Fixture("printouts/RC-A-0RA.DAT")));
        PRTCODES();
    }
    // Gives the targets bytes no writer produces, so that kept, replaced and cut files can be told
    // apart. It also brings a target into the read-only and link checks, which pass over files
    // that are not there after the layout.
    void OldFiles(std::initializer_list<std::string> paths) {
        for (const auto& p : paths) Spit(p, "an older file, kept\r\n");
    }
    void Check(const Writer& w);
};

// One row of the table. The functions capture nothing and work on the global state, so each can be
// run again after every restart, but the file list and the run are meaningful only after the
// layout. The run returns nothing: its outcome is read from ERRFLAG, the boxes shown and the
// folder.
struct Writer {
    const char* name;
    // Lays out the program folder and the state the writer starts from.
    std::function<void(FailedWrites&)> lay;
    // The files the writer writes (paths read once laid out).
    std::function<std::vector<std::string>()> files;
    std::function<void()> run;
};

// Looks the slots up at the moment of the call. FILENAMES depends on the event the layout named,
// so a list taken before the layout would hold other paths.
std::vector<std::string> slots(std::initializer_list<int> list) {
    std::vector<std::string> v;
    for (int s : list) v.push_back(FILENAMES(s));
    return v;
}

const std::vector<Writer>& writers() {
    static const std::vector<Writer> w = {
        {"run-sheet rebuild",
         [](FailedWrites& t) {
             t.EventWithRunSheet();
             // The extra row makes the old sheet differ from the rebuilt one. Without it the two
             // could be the same bytes, and the comparison could not tell a kept file from a
             // rewritten one.
             Spit(FILENAMES(7), Slurp(FILENAMES(7)) + "an older last row\r\n");
         },
         [] { return slots({7}); }, [] { BUILDFRSH(-1, 0); }},
        {"check-point run sheet",
         [](FailedWrites& t) {
             t.EventWithRunSheet();
             ROLECOMM = -1;
             CPFLAG = -1;
             // A failed build leaves no paste file for the main window to copy.
             t.OldFiles({FILENAMES(10), FILENAMES(11)});
         },
         [] { return slots({7, 10, 11, 47}); }, [] { BUILDFRSH(-1, -1); }},
        {"printout",
         [](FailedWrites& t) {
             t.EventWithRunSheet();
             t.OldFiles({FILENAMES(10), FILENAMES(11), FILENAMES(12), FILENAMES(13)});
         },
         [] { return slots({10, 11, 12, 13}); }, [] { PRINTRSHT(0, 0, 0); }},
        {"abeam-offset sheets",
         [](FailedWrites& t) {
             t.EventWithRunSheet();
             Spit(FILENAMES(9), Slurp(Fixture("printouts/RC-A-0AO.TXT")));
             t.OldFiles({FILENAMES(10), FILENAMES(11)});
         },
         [] { return slots({10, 11}); }, [] { PRINTROFF(1); }},
        {"clock labels",
         [](FailedWrites& t) {
             t.EventWithRunSheet();
             t.OldFiles({FILENAMES(10), FILENAMES(11)});
         },
         [] { return slots({10, 11}); }, [] { PRINTRCLB(); }},
        {"GPX route with pre-starts",
         [](FailedWrites& t) {
             t.EventWithCourse();
             DBXRESULT = t.Path("out/");
             rt::MkDir(DBXRESULT);
             PATHOPTS(6, 1) = "RC-A-0`Z`R`10~2`0.25`90~000";
             t.OldFiles({DBXRESULT + "RC-A-0.gpx", DATADIR + "RC-Ax0.DAT"});
         },
         [] {
             return std::vector<std::string>{DBXRESULT + "RC-A-0.gpx", DATADIR + "RC-Ax0.DAT", FILENAMES(5),
                                             FILENAMES(6), FILENAMES(8)};
         },
         [] { BLDGPXFILE(); }},
        {"check-point waypoints",
         [](FailedWrites& t) {
             t.EventWithCourse();
             t.OldFiles({FILENAMES(49)});
             // The input and the answer are queued in the layout, not once for the table, because
             // each restart resets the scripted user interface and each point of failure needs
             // them again.
             rt::scripted().inputs.push_back("0.5 1.5");
             rt::scripted().answers.push_back(rt::vbYes);
         },
         [] { return slots({49, 22, 24, 5}); }, [] { BLDCPWPTS(); }},
        {"user landmass table",
         [](FailedWrites& t) {
             SETFNAMES();
             t.CopyFixture("tables/VELNOL.TBL", "VELNOL.TBL");
         },
         [] { return slots({24}); }, [] { MAKEUSERLM(); }},
        {"course and instructions document",
         [](FailedWrites& t) {
             t.EventWithCourse();
             Spit(FILENAMES(6), Slurp(FILENAMES(6)) + "an older last line\r\n");
             t.OldFiles({FILENAMES(8)});
         },
         [] { return slots({6, 8}); }, [] { BUILDCRSE(-1); }},
        {"competitor run sheet",
         [](FailedWrites& t) {
             t.EventWithCourse();
             PRSTPARM(-1) = " 1 0";
             t.OldFiles({FILENAMES(7)});
         },
         [] { return slots({7}); }, [] { BLDCPRSH(6, 7); }},
        {"abeam offsets",
         [](FailedWrites& t) {
             t.EventWithCourse();
             std::string sheet = Slurp(Fixture("expected/RC-A-0RS.DAT"));
             std::replace(sheet.begin(), sheet.end(), '{', '(');
             std::replace(sheet.begin(), sheet.end(), '}', ')');
             Spit(FILENAMES(7), sheet);
             // A build that fails leaves no offsets at all.
             Spit(FILENAMES(9), "");
         },
         [] { return slots({9}); }, [] { BUILDRSHO(); }},
        {"GPS run sheet",
         [](FailedWrites& t) {
             t.EventWithCourse();
             GETINSTRPAR(-1, 0);
             GPSOPTS(1, ROLEIDX) = "0.05B~~~~";
             Spit(FILENAMES(7), Slurp(Fixture("expected/RC-A-0RS.DAT")) + "an older last row\r\n");
         },
         [] { return slots({7, 5, 6, 8}); }, [] { BLDGPSRS(1); }},
        {"arcs as straight legs",
         [](FailedWrites& t) { t.EventWithCourse(); },
         [] { return std::vector<std::string>{DATADIR + "RC-A-1.DAT"}; },
         [] {
             // The result is taken only because the call wants a place for it; the checks go by
             // ERRFLAG and the files.
             int result = 0;
             INSLEGWPTS(0, "RC-A-1", "", result);
         }},
        {"instructions from an edited run sheet",
         [](FailedWrites&) {
             SETFNAMES();
             EVCODE = "2305a1";
             SETEVFN();
             MAGDEV = 11.3f;
             DISTDEC = 3;
             Spit(FILENAMES(5), test::CrLf({"Y N,3,1.0,1.000000 1.000000 27S-153E 35/2.0,0 3 3 N N,,,,,,", "", "",
                                            "  1,12.000-09.000,,START OF EVENT,", "  2,13.000-09.000,,,",
                                            "  3,045T1.0,,,", "  4,12.400-09.950,,FINISH,"}));
             auto line = [](int n, const std::string& pos, const std::string& dist, const std::string& note) {
                 // The columns keep their width even when empty: the distance is seven characters,
                 // so the start line passes seven blanks where the others pass "  1.000", and the
                 // note is padded to 46.
                 return FMTNUM(n, 0, 3) + "," + pos + "," + dist + "," + FNLJUST(note, 46) + ",";
             };
             Spit(FILENAMES(6), test::CrLf({"Course", "params", "10.00,10:30:00.000",
                                            line(1, "12.000-09.000", "       ", "*START OF EVENT"),
                                            line(2, "13.000-09.000", "  1.000", "*T/Pnt#02"),
                                            line(3, "13.000-10.000", "  1.000", "*T/Pnt#03"),
                                            line(4, "12.400-09.950", "  1.000", "*FINISH")}));
             // The distances of the edited rows agree with those of the document above: 0.400 +
             // 0.400 + 0.200 gives the 1.000 of T/Pnt#02, 0.000 + 1.000 that of T/Pnt#03, and the
             // last row's 1.000 that of the finish.
             const std::vector<std::string> rows = {"|| START OF EVENT|", "1|0.400| Leg one|045", "|0.400|*MARK A|",
                                                    "|0.200|*T/Pnt#02|", "2|0.000| Leg two|",
                                                    "|1.000|*T/Pnt#03/090M100{0.5|",
                                                    "3|1.000|*T/Pnt#04 FINISH/090M0.1|"};
             LINES.Erase();
             // Element 0 is the header and begins with the row count, 7 here, taken from the list
             // so that the two stay in step. The rows themselves go to elements 1 to 7.
             LINES(0) = FNSTR(static_cast<int>(rows.size())) + ",Y,3,,";
             for (size_t i = 0; i < rows.size(); ++i) LINES(static_cast<int>(i) + 1) = rows[i];
             INSHDR(-1) = "RS header 1\r\nRS header 2\r\nRS header 3";
             rt::scripted().answers = {rt::vbOK, rt::vbYes};
         },
         [] {
             // The second name adds two characters of the run sheet's base name, from the seventh
             // on, just after the six of the event code. With a base of 2305a1RA they are RA,
             // which gives 2305r1RA.DAT.
             return std::vector<std::string>{DATADIR + "2305r1.DAT",
                                             DATADIR + "2305r1" + rt::Mid(FNFBASE(FILENAMES(7)), 7, 2) + ".DAT",
                                             FILENAMES(24)};
         },
         [] { BLDRSINS(); }},
        {"season rolled over",
         [](FailedWrites& t) {
             SETFNAMES();
             for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
                 t.CopyFixture(std::string("master/") + f, f);
             std::string season = Slurp(FILENAMES(1));
             const std::string open = "#Start ---------------------------------------------------------------------\r\n";
             // Finds the first byte after the section's opening line. The 15 is the length of
             // "Event Details" (13) and its line end (2); the length of the dashed line is added
             // to it. Everything from there to the next "#End" is then replaced by the four lines
             // below.
             const size_t a = season.find("Event Details\r\n" + open) + 15 + open.size();
             season = season.substr(0, a) + test::CrLf({"RC,Committee,1", ",,", "12/05/24,A,1", "30/06/24,B,1"}) +
                      season.substr(season.find("#End", a));
             Spit(FILENAMES(1), season);
             FORMLOAD = -1;
         },
         [] { return slots({1}); }, [] { GETDATA(); }},
        {"plot waypoint added to the user table",
         [](FailedWrites&) {
             SETFNAMES();
             Spit(FILENAMES(22), test::CrLf({"8001 Club Mark, x"}));
             TBLCNT = 1;
             WPTABLE(1, 0) = "8002 ^";
             WPTABLE(1, 1) = "Added for RC-A-0";
             WPTABLE(1, 2) = "12.4";
             WPTABLE(1, 3) = "8.95";
             WPTABLE(1, 4) = "  ";
         },
         [] { return slots({22}); }, [] { VERTBL(3, 2, 0, 0); }},
        {"speed/RPM trials made",
         [](FailedWrites&) {
             SETFNAMES();
             // The report entry below makes the same call. What separates them is the layout: here
             // no trials file is laid and the answer is No, so the trials file is what gets
             // written; there the file exists and the answer is Yes.
             rt::scripted().answers.push_back(rt::vbNo);
         },
         [] { return slots({35}); }, [] { SPDRPM(1, 0, 0); }},
        {"speed/RPM report",
         [](FailedWrites& t) {
             SETFNAMES();
             PTHPATH = t.Path("VELNO.PTH");
             Spit(FILENAMES(35), test::CrLf({"8.07 1705", "6.5", "6.0 1200", "5.05 1000"}));
             t.OldFiles({PROGDIR + "VESpdRPM.RTF", PTHPATH});
             rt::scripted().answers.push_back(rt::vbYes);
         },
         [] { return std::vector<std::string>{PROGDIR + "VESpdRPM.RTF", PTHPATH}; }, [] { SPDRPM(1, 0, 0); }},
        {"settings",
         [](FailedWrites& t) {
             SETFNAMES();
             PTHPATH = t.Path("VELNO.PTH");
             t.OldFiles({PTHPATH});
         },
         [] { return std::vector<std::string>{PTHPATH}; }, [] { SAVEPTH(); }},
        {"CSV course export",
         [](FailedWrites& t) {
             t.EventWithCourse();
             DBXRESULT = CSVDIR + "garmin.csv";
             t.OldFiles({DBXRESULT});
         },
         [] { return std::vector<std::string>{DBXRESULT}; },
         [] {
             int failed = 0;
             CSVIMEX(5, 1, failed);
         }},
        {"timer printout export",
         [](FailedWrites& t) {
             t.EventWithRunSheet();
             // The printout is this writer's starting material, so it is made during the layout.
             // Bytes are counted only from the end of the layout, so these do not shift the points
             // of failure.
             PRINTRSHT(0, 0, 0);
             ASSERT_EQ(ERRFLAG, 0);
             DBXRESULT = t.Path("out.csv");
             t.OldFiles({DBXRESULT});
         },
         [] { return std::vector<std::string>{DBXRESULT}; },
         [] {
             int count = 0;
             std::string queue, unit;
             GETTMRRSHT(-1, 0, 0, 0, count, queue, unit);
         }},
    };
    return w;
}

// A scratch file of the replace road, or of a copy, that a writer left.
bool leftScratch(const std::string& path) {
    // Judges by name alone. A name ending in ".$$$.77.1" or in plain ".$$$" counts as a scratch,
    // while TEMP0$$$.$$$ and the other four listed names end the same way but are work files that
    // may stay.
    const std::string name = fs::path(path).filename().string();
    static const std::set<std::string> workFiles = {"TEMP0$$$.$$$", "TEMP1$$$.$$$", "TEMP2$$$.$$$", "VELNO$$$.$$$",
                                                    "VELNOR.$$$"};
    if (name.find(".velnor-copy-") != std::string::npos || name.find(".$$$.") != std::string::npos) return true;
    return name.size() > 4 && name.substr(name.size() - 4) == ".$$$" && !workFiles.count(name);
}

// One writer at each point of failure.
void FailedWrites::Check(const Writer& w) {
    // What a clean run writes.
    Restart();
    w.lay(*this);
    if (HasFatalFailure()) return;
    // Read after the layout, so that the total holds the writer's own bytes and not those of the
    // fixtures.
    const int64_t start = rt::BytesWrittenForTest();
    w.run();
    const int64_t total = rt::BytesWrittenForTest() - start;
    for (const auto& t : rt::scripted().Texts()) ASSERT_NE(rt::Left(t, 5), "ERROR") << t;
    ASSERT_EQ(ERRFLAG, 0);
    const Snapshot clean = Files();
    const std::vector<std::string> written = w.files();
    // A listed file the clean run did not make would be absent on both sides of every later
    // comparison and would pass without being tested.
    for (const auto& f : written) ASSERT_TRUE(In(clean, f)) << f << " was not written";

    struct Point {
        int64_t after;
        bool onClose;
    };
    // With a total of 1000 the byte points are 0, 100, 500, 900 and 999. Multiplying by 9 before
    // dividing keeps small totals right: 7 gives 6, where 9 / 10 first would give 0. The point at
    // 100 expects a writer of more than 100 bytes; a shorter one would finish and fail the ERRFLAG
    // check. The last point sets no byte limit and fails the close.
    for (const Point p : {Point{0, false}, Point{100, false}, Point{total / 2, false}, Point{total * 9 / 10, false},
                          Point{total - 1, false}, Point{-1, true}}) {
        SCOPED_TRACE(p.onClose ? "failing on close" : "failing after " + std::to_string(p.after) + " bytes");
        Restart();
        w.lay(*this);
        const Snapshot before = Files();
        // Boxes from the layout lie below this index and are left out of the error count.
        const size_t shownBefore = rt::scripted().shown.size();
        // Armed only after the layout and its snapshot, so that the writer alone meets the fault.
        // It is switched off again before the open slots are closed, and they are closed before
        // the second snapshot, so that a partly written file shows there as it stands.
        rt::FailWritesForTest(p.after, p.onClose);
        w.run();
        rt::FailWritesForTest();
        rt::CloseAllUnchecked();

        EXPECT_EQ(ERRFLAG, -1);
        std::vector<std::string> errors;
        // Collects on the bare word first, so that an error box with another heading is still
        // counted; the exact "ERROR - " is checked afterwards.
        for (size_t i = shownBefore; i < rt::scripted().shown.size(); ++i)
            if (rt::Left(rt::scripted().shown[i].text, 5) == "ERROR") errors.push_back(rt::scripted().shown[i].text);
        EXPECT_EQ(errors.size(), 1u) << (errors.size() > 1 ? errors[0] + "\n---\n" + errors[1] : "no box");
        if (!errors.empty()) {
            EXPECT_EQ(rt::Left(errors[0], 8), "ERROR - ") << errors[0];
            EXPECT_NE(errors[0].find(progdir), std::string::npos) << "no file named: " << errors[0];
        }

        const Snapshot after = Files();
        for (const auto& f : written) {
            const auto now = In(after, f);
            // Either state is accepted for each file by itself, because a writer of several files
            // may have finished some of them before the failure.
            EXPECT_TRUE(now == In(before, f) || now == In(clean, f)) << f << " is neither the old nor the new file";
            // The line end after the path keeps a longer path with the same beginning from being
            // taken for this one.
            if (!errors.empty() && errors[0].find(f + "\r\n") != std::string::npos) {
                EXPECT_EQ(now, In(before, f)) << f << " was named but changed";
            }
        }
        for (const auto& [path, bytes] : after) {
            // New files as such are no failure, since a finished target may be new; only those
            // with a scratch name are.
            if (!before.count(path)) {
                EXPECT_FALSE(leftScratch(path)) << "left behind: " << path;
            }
        }
    }
}

// Every writer over files the user keeps his own way: a file made read-only
// is refused with one box naming it and stays as it was; a file that is a link
// keeps the link and the file it points to is written; a private file stays
// private; links planted where the old scratch files went lead nowhere.
TEST_F(FailedWrites, WritersKeepLinksModesAndReadOnlyFiles) {
    const test::OutsideFolder outsideFolder;
    const fs::path outside = outsideFolder.Path();
    auto mode = [](const std::string& f) { return fs::status(f).permissions() & fs::perms::mask; };
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        Restart();
        w.lay(*this);
        if (HasFatalFailure()) return;
        const Snapshot laid = Files();
        const std::vector<std::string> written = w.files();
        w.run();
        ASSERT_EQ(ERRFLAG, 0);
        const Snapshot clean = Files();

        for (const std::string& f : written) {
            if (!In(laid, f) || !In(clean, f)) continue;  // made new, or removed on purpose
            SCOPED_TRACE(f);
            // Read-only: refused, named, kept.
            Restart();
            w.lay(*this);
            // Root may write a file whatever its mode, and renaming a new file over it asks only
            // for rights on the folder. To pass, a writer must therefore look at the mode itself
            // and not wait for the system to refuse.
            fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            const size_t shownBefore = rt::scripted().shown.size();
            w.run();
            rt::CloseAllUnchecked();
            EXPECT_EQ(ERRFLAG, -1);
            std::vector<std::string> errors;
            for (size_t i = shownBefore; i < rt::scripted().shown.size(); ++i)
                if (rt::Left(rt::scripted().shown[i].text, 5) == "ERROR") errors.push_back(rt::scripted().shown[i].text);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(rt::Left(errors[0], 8), "ERROR - ") << errors[0];
            EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0];
            EXPECT_EQ(Slurp(f), *In(laid, f));
            EXPECT_EQ(mode(f), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

            // A link to the user's own copy elsewhere, and a private file. The
            // work folders' files are the program's alone: a link there is
            // replaced by the file, and what it named stays as it was.
            Restart();
            w.lay(*this);
            fs::create_directories(outside);
            const fs::path real = outside / "kept elsewhere";
            fs::remove(real);
            // A rename works only within one file system, so the outside folder must be on the
            // same one as the program folder.
            fs::rename(f, real);
            fs::create_symlink(real, f);
            w.run();
            EXPECT_EQ(ERRFLAG, 0);
            // A search that starts and ends at position 0 is a test for the beginning of the path,
            // here the work folder.
            if (f.rfind(Path("VeTmp/"), 0) == 0) {
                EXPECT_FALSE(fs::is_symlink(f));
                EXPECT_EQ(Slurp(f), *In(clean, f));
                EXPECT_EQ(Slurp(real.string()), *In(laid, f));
            } else {
                EXPECT_TRUE(fs::is_symlink(f));
                EXPECT_EQ(Slurp(real.string()), *In(clean, f));
            }
            fs::remove(real);
            // A file of another owner and group keeps both (only root may give
            // a file away, so the other owner is tried as root).
            if (::geteuid() == 0) {
                Restart();
                w.lay(*this);
                // Plain numbers are enough; no account with these ids has to exist. A writer that
                // put a new file in place without passing the owner on would leave it to root.
                ASSERT_EQ(::chown(f.c_str(), 4242, 4343), 0);
                w.run();
                EXPECT_EQ(ERRFLAG, 0);
                struct stat st {};
                ASSERT_EQ(::stat(f.c_str(), &st), 0);
                EXPECT_EQ(st.st_uid, 4242u);
                EXPECT_EQ(st.st_gid, 4343u);
                EXPECT_EQ(Slurp(f), *In(clean, f));
            }
            Restart();
            w.lay(*this);
            // Tighter than a newly made file usually is: 0666 with a umask of 022 gives 0644, so a
            // replacement that did not take over the mode would show.
            fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
            w.run();
            EXPECT_EQ(ERRFLAG, 0);
            EXPECT_EQ(Slurp(f), *In(clean, f));
            EXPECT_EQ(mode(f), fs::perms::owner_read | fs::perms::owner_write);
        }

        // Links planted under the names of the old fixed scratch files.
        Restart();
        w.lay(*this);
        fs::create_directories(outside);
        Spit((outside / "bait").string(), "bait");
        int k = 0;
        for (const std::string& f : written) {
            // The status of the link itself is asked for, so that a link leading nowhere also
            // counts as a name already taken.
            if (!fs::is_directory(fs::path(f).parent_path()) || fs::exists(fs::symlink_status(f + ".$$$"))) continue;
            // Odd turns point at the bait and even ones at a name that does not exist (new2,
            // new4). The first shows a write through the link by changed bytes, the second by a
            // file appearing outside.
            fs::create_symlink(++k % 2 ? outside / "bait" : outside / ("new" + std::to_string(k)), f + ".$$$");
        }
        w.run();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(Slurp((outside / "bait").string()), "bait");
        for (const auto& e : fs::directory_iterator(outside)) {
            EXPECT_TRUE(e.path().filename() == "bait") << "made outside: " << e.path();
        }
        for (const std::string& f : written) {
            if (In(clean, f)) {
                EXPECT_EQ(Slurp(f), *In(clean, f));
            }
        }
        // The restart empties only the program folder, so the outside one is cleared here; a file
        // left in it would be blamed on the next writer.
        fs::remove_all(outside);
    }
}

TEST_F(FailedWrites, NoWriterLeavesACutFileOrAScratch) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        // A fatal failure in one writer marks the whole test, so the checks after it stop once
        // their layout is done. The first writer reported is the one to look at.
        Check(w);
    }
}

}  // namespace
}  // namespace velnor
