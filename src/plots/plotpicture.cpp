/*
 * Sizes the canvas for a plot and maps plot units to its pixels and back. PLOTSETUP picks a width
 * and height for the resolution mode and stores the resulting pixel size in PLOTW and PLOTH;
 * PLOTRESIZE later scales the canvas and refreshes both. The conversions read that pair, with
 * PLOTCX, PLOTCY, PLOTSX and PLOTSY, at call time, so the size must be set before a layer places
 * its points.
 */
#include "plots/plotpicture.h"

#include "core/format.h"
#include "core/settings.h"
#include "rt/canvas.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"

namespace velnor {

std::string FNPLOTTTL() {
    // The flags are words of 0 or -1, so each masked term adds its number or nothing. With PLOTBCN
    // and PLOTKIND both 0, k is 2 - 1 = 1 and Mid reads ten characters from position 11, "Course".
    int k = -PLOTBCN - 2 * (~PLOTBCN & ~PLOTKIND) - 3 * (PLOTKIND & ~ROLECOMM) - 4 * (PLOTKIND & ROLECOMM) - 1;
    if (k < 0) return {};
    return FNTRIM(rt::Mid("Beacons   Course    Run Sheet Check Pnts", 10 * k + 1, 10));
}

void PLOTSETUP() {
    rt::Canvas& pic = rt::canvas();
    pic.SetCaption("PLOT - " + FNPLOTTTL());
    pic.Maximise();
    // The arithmetic is single precision, as the page geometry was worked out in it.
    float w0 = 0.97f * static_cast<float>(pic.ScreenWidth());
    float h0 = 0.83f * static_cast<float>(pic.ScreenHeight());
    pic.Cls();
    float width = w0, height = h0;
    pic.SetWidth(width);
    pic.SetHeight(height);
    pic.SetTop(1);
    float xext = static_cast<float>(XEXT), yext = static_cast<float>(YEXT);
    if (PLOTHIRES) {
        float xm = xext / LLSCALE;
        float ym = yext / LLSCALE / LLRATIO;
        if (PLOTRES == 0) {
            PLOTFIT = 0;
            float s = static_cast<float>(pic.ScreenWidth()) / 12000.0f;
            if (s < 1) s = 1;
            // f is the number of x minutes that fill the starting width. With s = 1 and xm = ym =
            // 10 it becomes 6, so the width grows by 10/6; with both at 5 it goes to 5, then 4.5.
            float f = 4 * s;
            if (xm >= 8 && ym >= 8)
                f += 2;
            else if (xm > 4 && ym > 4)
                f += 1;
            else
                f -= 1.5f;
            if (xm - 0.5f < f) f -= 0.5f;
            if (xm >= f) width = width * xm / f;
            float k = yext / xext / LLRATIO;
            if (width * k > height) height = width * k;
        } else if (PLOTRES == 1) {
            float f = ym / xm;
            // The side that is relatively longer is derived from the other, which keeps its
            // screen-based size. PLOTFIT records the choice for the page count in printing.
            if (yext / h0 >= xext / w0) {
                height = width * f;
                PLOTFIT = 1;
            } else {
                width = height / f;
                PLOTFIT = 2;
            }
        }
    } else {
        float f = 0.97f * xext * K1000 / LLSCALE / LLRATIO;
        if (f > w0) {
            float r = w0 / f;
            width = w0 / 0.97f;
            height = height * r / 0.97f;
            pic.SetTop((h0 - height) / 2);
        }
    }
    pic.SetWidth(width);
    pic.SetHeight(height);
    double pw = rt::CLng(width), ph = rt::CLng(height);
    pic.SetScrollSteps(pw / 50, pw / 10, ph / 50, ph / 10);
    pic.SetVirtualArea(static_cast<int32_t>(pw), static_cast<int32_t>(ph));
    pic.SetPixelScale();
    PLOTW = rt::CLng(pic.ScaleWidth());
    PLOTH = rt::CLng(pic.ScaleHeight());
    pic.SetFontName("Verdana");
}

void PLOTRESIZE(double fx, double fy) {
    rt::Canvas& pic = rt::canvas();
    const double width = pic.Width() * fx, height = pic.Height() * fy;
    pic.SetWidth(width);
    pic.SetHeight(height);
    double pw = rt::CLng(width), ph = rt::CLng(height);
    pic.SetScrollSteps(pw / 50, pw / 10, ph / 50, ph / 10);
    pic.SetVirtualArea(static_cast<int32_t>(pw), static_cast<int32_t>(ph));
    PLOTW = rt::CLng(pic.ScaleWidth());
    PLOTH = rt::CLng(pic.ScaleHeight());
}

float FNTOSCR(double value, int axis) {
    switch (axis) {
        case 1: return static_cast<float>((value - PLOTCX) * PLOTSX + PLOTW / 2.0);
        case 2: return static_cast<float>((value - PLOTCY) * PLOTSY + PLOTH / 2.0);
        default: return 0;
    }
}

int32_t plotPixelX(double units) { return rt::CLng(FNTOSCR(units, 1)); }
// The turn maps y = 30 to 70 when YMIN is 0 and YMAX is 100. FNFROMSCR does not undo it, so a
// caller reading back such a pixel must turn the result again.
int32_t plotPixelY(double units) { return rt::CLng(FNTOSCR(YMIN + YMAX - units, 2)); }
int32_t lonPixel(double lonMinutes) { return plotPixelX(lonMinutes * LLSCALE); }
int32_t latPixel(double latMinutes) { return plotPixelY(latMinutes * LLSCALE); }

float FNFROMSCR(double pixel, int axis) {
    switch (axis) {
        case 1: return static_cast<float>(PLOTCX + rt::Div(pixel - PLOTW / 2.0, PLOTSX));
        case 2: return static_cast<float>(PLOTCY + rt::Div(pixel - PLOTH / 2.0, PLOTSY));
        default: return 0;
    }
}

}  // namespace velnor
