// The two fixture events built into course files and instructions documents,
// compared byte for byte with the files worked out by hand in
// tests/fixtures/expected (see the README there for how each line was derived).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/globals.h"
#include "core/masterdata.h"
#include "course/coursebuilder.h"
#include "course/pendinglinks.h"
#include "course/state.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Fixture;
using test::Slurp;
using test::Spit;

// The merged waypoint table of an event: system records numbered above 100,
// then the user records that pass the event's filter.
void WriteMergedCache(const std::string& path, const std::vector<std::string>& userEntries) {
    std::string out;
    auto records = [](const std::string& text, auto keep) {
        std::string r;
        size_t start = 0;
        while (start < text.size()) {
            size_t e = text.find("\r\n", start);
            std::string line = text.substr(start, e - start);
            start = e + 2;
            if (rt::Val(line) > 100 && keep(line)) r += line + "\r\n";
        }
        return r;
    };
    out += records(Slurp(Fixture("tables/VELNOS.TBL")), [](const std::string&) { return true; });
    out += records(Slurp(Fixture("tables/VELNOU.TBL")), [&](const std::string& line) {
        for (const auto& u : userEntries)
            if (rt::Left(line, 4) == u) return true;
        return false;
    });
    Spit(path, out);
}

class FixtureEventTest : public test::ProgramFolderTest {
protected:
    void Event(const std::string& code, const std::string& title, const std::vector<std::string>& userEntries) {
        DATADIR = CURRDIR = progdir + "DATA/";
        EVCODE = code;
        EVTITLE = title;
        SETFNAMES();
        SETEVFN();
        CopyFixture("events/" + code + ".DAT", "DATA/" + code + ".DAT");
        WriteMergedCache(FILENAMES(26), userEntries);
        // Region 1 and the standard role's active vessel 1 of the fixture master files.
        MAGDEV = 11.3f;
        ACTVES = 1;
        VSPEED(1) = 10.0f;
        VESSELS(1, 1) = "10:30:00";
        VESSELS(1, 4) = "%^=";
        // The current events file's revision notes.
        REVNOTES(1) = "0REVISED COURSE - LEG 4 NOW KEEPS WEST OF GANNET SHOAL";
        REVNOTES(2) = "*ALL START TIMES ARE PROVISIONAL";
        REVCOUNT = 2;
    }

    void ExpectFiles(const std::string& course, const std::string& document) {
        BUILDCRSE(-1);
        EXPECT_EQ(ERRFLAG, 0);
        for (const auto& s : ui.Texts()) ADD_FAILURE() << "message: " << s;
        EXPECT_EQ(Slurp(FILENAMES(6)), Slurp(Fixture("expected/" + course)));
        EXPECT_EQ(Slurp(FILENAMES(8)), Slurp(Fixture("expected/" + document)));
    }
};

TEST_F(FixtureEventTest, RedcliffeCommitteeCourse) {
    Event("RC-A-0", "RC-A-0 - Redcliffe Committee Course", {"8001", "8002", "8101", "8201", "8301", "9500"});
    // The editor's copy of the revision notes after ">" in the instructions.
    CRSREVS = "Leg 4 now keeps west of Gannet Shoal (was east).\r\nCheck point 3 added on the return leg.";
    ExpectFiles("RC-A-0C.DAT", "RC-A-0IN.TXT");
}

TEST_F(FixtureEventTest, SpringOpener) {
    Event("240915", "240915 - Spring Opener - Bramble Reach", {"8001", "8002", "8111", "8301", "9500"});
    ExpectFiles("240915C.DAT", "240915IN.TXT");
}

}  // namespace
}  // namespace velnor
