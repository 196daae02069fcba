#pragma once
// The fixture event RC-A-0 with its course and pre-start built, ready for its
// course plot in high resolution.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "fixtureevent.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"

namespace velnor::test {

class CoursePlotFolder : public FixtureEventFolder {
protected:
    void SetUp() override {
        FixtureEventFolder::SetUp();
        PTHPATH = Path("VELNO.PTH");
        EventWithCourse("-0/-A/RC");
        PLOTHIRES = -1;
        PLOTRES = 1;
        PLOTKIND = 0;
        PRSTPARM(0) = " 1 0";
    }
};

}  // namespace velnor::test
