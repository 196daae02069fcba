#pragma once
// Plot tests draw on a recording canvas of a 12000 x 9000 twip screen.
#include "core/latlong.h"
#include "rt/canvas.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "testsupport.h"

namespace velnor::test {

// The arc of the next arc command in pixels: direction flag, centre, radius, angles.
inline void SetArc(float dir, float cx, float cy, float radius, float start, float end) {
    ARCREC(0) = dir;
    ARCREC(1) = cx;
    ARCREC(2) = cy;
    ARCREC(3) = radius;
    ARCREC(4) = start;
    ARCREC(5) = end;
}

// The next styled text: its top left (upward pixels), base sizes and lines.
inline void SetText(int x, int y, int base1, int base2, const std::string& text) {
    TEXTX = x;
    TEXTY = y;
    FONTBASE1 = base1;
    FONTBASE2 = base2;
    SCRATCH1 = text;
}

class PlotTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        rt::SetCanvas(&pic);
        pic.SetScreen(12000, 9000);
        SetRatio(1);
    }
    void TearDown() override {
        rt::SetCanvas(nullptr);
        ProgramFolderTest::TearDown();
    }
    static void SetRatio(float r) {
        LLRATIO = r;
        LLRATIOS(FMTSET(0, 0)) = r;
    }
    // Course box in minutes: latitude lat1..lat2, longitude lon1..lon2.
    static void SetBox(double lat1, double lat2, double lon1, double lon2) {
        CRSBOX(1, 1) = static_cast<int32_t>(lat1 * 100000 + 0.5);
        CRSBOX(1, 2) = static_cast<int32_t>(lat2 * 100000 + 0.5);
        CRSBOX(2, 1) = static_cast<int32_t>(lon1 * 100000 + 0.5);
        CRSBOX(2, 2) = static_cast<int32_t>(lon2 * 100000 + 0.5);
    }

    rt::RecordingCanvas pic;
};

}  // namespace velnor::test
