#pragma once
// A test program folder laid out with the fixture master files, tables and
// both fixture events, one of them active as the start-up reads it, its
// course built and loaded when a test asks.
#include <string>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/tables.h"
#include "course/activeevent.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "testsupport.h"

namespace velnor::test {

class FixtureEventFolder : public ProgramFolderTest {
protected:
    // `designation` ("-0/-A/RC" or "15/09/24") becomes the active event: the
    // master files are read and the tables merged.
    void Event(const std::string& designation) {
        SETFNAMES();
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
            CopyFixture(std::string("master/") + f, f);
        for (const char* f : {"VELNOS.TBL", "VELNOU.TBL", "VELNOL.TBL", "VELNOM.TBL"})
            CopyFixture(std::string("tables/") + f, f);
        CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
        CopyFixture("events/240915.DAT", "DATA/240915.DAT");
        ReplaceInFile(Path("VELNO3.DAT"), "-0/-A/RC\r\n", designation + "\r\n");
        GETDATA();
        ASSERT_EQ(ERRFLAG, 0);
        MRGTBLS();
    }
    // The event active with its course built and loaded and its pre-start data read.
    void EventWithCourse(const std::string& designation) {
        Event(designation);
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BUILDCRSD(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BLDPRST();
        ASSERT_EQ(ERRFLAG, 0);
    }
    // The active event's course and run sheet built as the program builds them.
    void BuildCourseAndRunSheet() {
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BUILDCRSD(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BLDPRST();
        BUILDFRSH(-1, CPFLAG);
        ASSERT_EQ(ERRFLAG, 0);
    }
};

}  // namespace velnor::test
