#pragma once
// A fixture event with its course built and loaded, drawn by DRAWPLOT on a
// recording canvas of a 12000 x 9000 twip screen.
#include <string>

#include "core/settings.h"
#include "fixtureevent.h"
#include "plots/plotcompose.h"
#include "plots/plotpicture.h"
#include "plots/viewoptions.h"
#include "rt/canvas.h"
#include "rt/files.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"

namespace velnor::test {

class CoursePlotTest : public FixtureEventFolder {
protected:
    void SetUp() override {
        FixtureEventFolder::SetUp();
        rt::SetCanvas(&pic);
        pic.SetScreen(12000, 9000);
    }
    void TearDown() override {
        rt::SetCanvas(nullptr);
        FixtureEventFolder::TearDown();
    }
    // The event active, its course built and loaded; without the merged
    // landmass table unless asked, so the course stands alone.
    void LoadEvent(const std::string& designation, bool landmass = false) {
        EventWithCourse(designation);
        if (!landmass) rt::KillFile(FILENAMES(27));
        ui.Reset();
    }
    // The course plot (or the run-sheet plot with kind -1) in high resolution, mode 1.
    void Draw(int kind = 0) {
        PLOTKIND = kind;
        PLOTHIRES = -1;
        PLOTRES = 1;
        PRSTPARM(0) = kind ? " 1 2" : " 1 0";
        VIEWROWS();
        pic.Reset();
        pic.SetScreen(12000, 9000);
        DRAWPLOT(0);
        ASSERT_EQ(ERRFLAG, 0);
    }
    // Upward pixel of a position in minutes, as the layers place it.
    static double PixX(double lon) { return rt::CLng(FNTOSCR(lon * 100000, 1)); }
    static double PixY(double lat) { return rt::CLng(FNTOSCR(YMIN + YMAX - lat * 100000, 2)); }
    // Picture row of an upward pixel.
    static double Row(double y) { return PLOTH - y; }

    rt::RecordingCanvas pic;
};

}  // namespace velnor::test
