// The two fixture events built into course files and instructions documents,
// compared byte for byte with the files worked out by hand in
// tests/fixtures/expected (see the README there for how each line was derived).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/revised.h"
#include "fixtureevent.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Fixture;
using test::Slurp;
using test::Spit;

class FixtureEventTest : public test::FixtureEventFolder {
protected:
    // The fixture event read as the start-up reads it, with its revision notes.
    void Event(const std::string& designation) {
        FixtureEventFolder::Event(designation);
        GETREVLST();
        MRGTBLS();
        ASSERT_EQ(REVCOUNT, 2);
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
    Event("-0/-A/RC");
    ASSERT_EQ(EVCODE, "RC-A-0");
    // Notes the editor kept for another event are not this event's.
    EDREVTEXT = "Another event's note";
    ExpectFiles("RC-A-0C.DAT", "RC-A-0IN.TXT");
}

TEST_F(FixtureEventTest, SpringOpener) {
    Event("15/09/24");
    ASSERT_EQ(EVCODE, "240915");
    ExpectFiles("240915C.DAT", "240915IN.TXT");
}

TEST_F(FixtureEventTest, BuiltCourseLoadsIntoTheInMemoryCourse) {
    Event("-0/-A/RC");
    BUILDCRSE(-1);
    ASSERT_EQ(ERRFLAG, 0);
    BUILDCRSD(-1);
    EXPECT_EQ(ERRFLAG, 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(CRSGRID(2, 1), "12.903");
    EXPECT_EQ(CRSGRID(2, 2), " 9.603");
    EXPECT_FLOAT_EQ(CRSDIST(4), 1.583f);
    EXPECT_FLOAT_EQ(CRSHDG(4), 153.956f);
    EXPECT_EQ(CRSNOTE(7), "*ARC START:180A0.400/090");
    EXPECT_EQ(CRSNOTE(8), "*ARC End");
    EXPECT_FLOAT_EQ(CRSHDG(8), 0.0f);
    EXPECT_EQ(CRSNOTE(10), "*FINISH");
}

}  // namespace
}  // namespace velnor
