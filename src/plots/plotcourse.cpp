// The course layer: legs with their pens, arcs, Start/Finish labels and T/Pnt
// numbers, magnetic headings, T/Pnt dots and the pre-start approach lines.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "plots/linepens.h"
#include "plots/plotcommands.h"
#include "plots/plotlayers.h"
#include "plots/plotpicture.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"

namespace velnor {

namespace {

// Italic and underline set off: the text style lasts from one text (and plot) to the next.
const std::string kLabelStyle = "  0  0 75  1  0  0";
// Six style fields, three characters each: colour 9, font 1, size 80, then the bold, italic and
// underline flags, all on.
const std::string kHeadingStyle = "  9  1 80  1  1  1";

// What the call keeps per point: the leaving leg's angle and length, and the position.
struct CoursePoint {
    // theta is in degrees from 0 to 360, length in minutes of latitude. Both describe the leg to
    // the next point; the last point holds the leg back to point 1.
    float theta = 0, length = 0;
    float lat = 0, lon = 0;
    int side = 0;
};

// Subtracting a value from this sum mirrors it about the middle of the plot, so YMIN becomes YMAX.
int32_t ySum() { return YMIN + YMAX; }

// Pixel of a position given as latitude and longitude minutes.
void pixelOf(double lat, double lon, int32_t& x, int32_t& y) {
    x = lonPixel(lon);
    y = latPixel(lat);
}

// Points count from 1 with x and y interleaved: point 3 fills elements 5 and 6.
void setPoint(int buffer, int j, int32_t x, int32_t y) {
    PLOTPTS(buffer, 2 * j - 1) = x;
    PLOTPTS(buffer, 2 * j) = y;
}

// A marker at a pixel through point 1 of buffer 1, so buffer 0 stays as it is.
void markAt(int32_t x, int32_t y, int style) {
    int keep = PTBUF;
    PTBUF = 1;
    setPoint(1, 1, x, y);
    PLOTCMD(10, style, 0, "");
    PTBUF = keep;
}

// Negative degrees move up a turn, -20 becoming 340, because the range tests on the result expect
// no negative angle.
float angleOf(float dx, float dy) {
    float rad = 0, deg = 0;
    VECANG(dx, dy, rad, deg);
    return deg < 0 ? deg + 360 : deg;
}

// Angle and length of the leg leaving point s, and its side flag (-1 labels go left).
void sideFlag(std::vector<CoursePoint>& pts, int s) {
    int e = s == CRSPTS ? 1 : s + 1;
    // Longitude minutes are scaled to latitude minutes here, so dx and dy can be combined into one
    // length.
    float r = static_cast<float>(FNLLFACT(0));
    float dx = (pts[e].lon - pts[s].lon) * r;
    float dy = pts[s].lat - pts[e].lat;
    float theta = angleOf(dx, dy);
    pts[s].theta = theta;
    pts[s].length = std::sqrt(dx * dx + dy * dy);
    if (theta <= 30 || theta >= 330) {
        pts[s].side = -1;
        return;
    }
    pts[s].side = 0;
    // Otherwise the latest earlier point lying almost on this one decides: the label stays right
    // when that point lies at 150 to 300 degrees from here, else it goes left.
    for (int t = s - 1; t >= 1; --t) {
        if (std::fabs(pts[t].lon - pts[s].lon) <= 0.1f && std::fabs(pts[t].lat - pts[s].lat) <= 0.075f) {
            float theta2 = angleOf(pts[t].lon - pts[s].lon, pts[s].lat - pts[t].lat);
            pts[s].side = theta2 >= 150 && theta2 <= 300 ? 0 : -1;
            break;
        }
    }
}

// The pixels a label prints across in the labels' style, measured without
// disturbing the text metrics the layers go on with.
double labelWidth(const std::string& text) {
    const auto w = TEXTW, h = TEXTH;
    const auto n1 = SCRATCHN1, n2 = SCRATCHN2;
    const std::string keep = SCRATCH1;
    constexpr int kSize = 100;
    SCRATCH1 = text;
    PLOTCMD(11, kSize, 0, kLabelStyle);
    // Scales the width measured at size 100 to the printed size. The 0.75 matches the 75 in
    // kLabelStyle, so change both together. With FONTBASE1 12 and factor 1.2, a measured 200 gives
    // 200 * 9 * 1.2 / 100 = 21.6 pixels.
    const double width = TEXTW * rt::CInt(FONTBASE1 * 0.75f) * static_cast<double>(FNPSCALE()) / kSize;
    TEXTW = w, TEXTH = h;
    SCRATCHN1 = n1, SCRATCHN2 = n2;
    SCRATCH1 = keep;
    return width;
}

// A label that would run past the frame's east side, or onto the kilometre
// ruler inside it (its longest tick reaches 13500 units in), goes left of its point.
double keptInside(double lx, double x, const std::string& text) {
    const double east = static_cast<double>(FNTOSCR(PLOTLAYERS(2) ? XMAX - 13500.0 : static_cast<double>(XMAX), 1)) - 2;
    const double width = labelWidth(text);
    if (lx + width <= east) return lx;
    // The label ends 5 pixels left of its point, or at the east limit if that is further left, but
    // starts no nearer than 2 pixels to the west edge. With east 500, x 490 and width 40 it starts
    // at 445.
    return std::max(static_cast<double>(FNTOSCR(XMIN, 1)) + 2, std::min(x - width - 5, east - width));
}

// Needs the point's pixel in buffer 0 and its side flag, so setPoint and sideFlag must run first.
void pointLabel(const std::vector<CoursePoint>& pts, int s) {
    int32_t x = PLOTPTS(0, 2 * s - 1), y = PLOTPTS(0, 2 * s);
    int side = pts[s].side;
    bool numbers = PLOTLAYERS(10) != 0;
    if (s == 1 || s == CRSPTS) {
        std::string text = numbers ? rt::Left(FNSTR(s) + " ", 3) : std::string();
        // Position 1 gives "Start " and position 7 gives "Finish".
        text += rt::Mid("Start Finish", s == 1 ? 1 : 7, 6);
        double lx = keptInside(x + 7.0 * TEXTW * side + 5, x, text);
        // Finish prints one text height lower, which keeps it clear of Start when the course ends
        // where it began.
        double ly = s == CRSPTS ? y - TEXTH : y;
        plotText(rt::CLng(lx), rt::CLng(ly), text, kLabelStyle);
    } else if (numbers) {
        plotText(rt::CLng(keptInside(x + 3.0 * TEXTW * side + 5, x, FNSTR(s))), y, FNSTR(s), kLabelStyle);
    }
}

int tensOf(float theta) { return static_cast<int>(rt::Val(FMTNUM(theta / 10, 0, 4))); }

void headings(const std::vector<CoursePoint>& pts) {
    double perMinute = FNTOSCR(YMIN + 100000.0, 2) - FNTOSCR(YMIN, 2);
    // Starts far off the picture so that the first heading does not count as overlapping.
    double px = 32767, py = 32767;
    for (int s = 2; s <= CRSPTS; ++s) {
        float theta = pts[s - 1].theta;
        int tens = tensOf(theta);
        // Later tests override earlier ones: 13 tens first gets 1.25 widths, then 3; 36 first gets
        // -4, then -1.25.
        double c = tens < 19 ? 1.25 * TEXTW : -4.0 * TEXTW;
        if (tens > 11 && tens < 16) c = 3.0 * TEXTW;
        if (tens > 19 && tens < 24) c = -5.0 * TEXTW;
        if (tens % 18 == 0) c = rt::CLng(-1.25 * TEXTW);
        double k = 0;
        // After a leg of 5 to 13 tens, a short leg near 0 or 18 tens has its heading raised by one
        // and a half text heights.
        if (s > 2 && pts[s - 1].length < 0.2f) {
            int p = tensOf(pts[s - 2].theta);
            if (p > 4 && p <= 13 && (tens < 4 || tens > 32 || (tens > 14 && tens < 22))) k = rt::CLng(1.5 * TEXTH);
        }
        double x1 = PLOTPTS(0, 2 * s - 3), y1 = PLOTPTS(0, 2 * s - 2);
        double x2 = PLOTPTS(0, 2 * s - 1), y2 = PLOTPTS(0, 2 * s);
        double x = rt::CLng((x1 + x2) / 2 + c), y = rt::CLng((y1 + y2) / 2 + k);
        // Too close to the previous leg's place, the text drops its offsets and moves up one text
        // height. Only that one place is compared, and it is recorded even if its heading was not
        // printed.
        if (std::fabs(x - px) < 3.5 * TEXTW && std::fabs(y - py) < TEXTH) {
            x = x - c;
            y = y - k + TEXTH;
        }
        int code = PLOTSTY(0, s);
        double len = FNDIST(1, x2 - x1, y2 - y1);
        // Legs coded -1, which are not drawn straight, get no heading, nor do legs of a tenth of a
        // minute or less: at 200 pixels per minute a leg must exceed 20 pixels.
        if ((code == 0 || code < -1) && perMinute != 0 && len / perMinute > 0.1)
            plotText(rt::CLng(x), rt::CLng(y), FMTNUMT(FNANGVAR(theta), 0, 3), kHeadingStyle);
        px = x;
        py = y;
    }
}

// The user pen of a "UPC@" notation: colour, type, width and spacing split on "/".
void userPen(const std::string& note, int& speedPen) {
    // Keeps the text between the keyword and the next blank; DATAIN then splits it from INLINE
    // into FIELDS. A negative first field ends the user pen.
    std::string rest = rt::Mid(note, FNKWPOS(-4, note) + KWLEN(-4));
    int blank = rt::InStr(rest, " ");
    if (blank > 0) rest = rt::Left(rest, blank - 1);
    INLINE = rest;
    DATAIN(-1, 0, CH3 + "/");
    if (rt::CInt(rt::Val(FIELDS(1))) < 0) {
        speedPen = 0;
        LINEVALS(-3, 0);
    } else {
        speedPen = -1;
        LINEVALS(-2, 1);
    }
}

}  // namespace

// Returns -1 when a course was drawn, 0 when there are no points. Buffer 0 keeps the point pixels
// for PLOTTPDOTS, which must therefore run before PLOTPRESTARTS overwrites points 1 and 2.
int PLOTCOURSE() {
    if (CRSPTS < 1) return 0;
    LNCOLOR = 1;
    LNTYPE = 1;
    LNWIDTH(0) = 2;
    LNWIDTH(1) = 3;
    LINEVALS(-4, 0);
    int speedPen = 0;
    std::vector<CoursePoint> pts(CRSPTS + 2);
    // All positions are read first because sideFlag looks ahead to the next point.
    for (int s = 1; s <= CRSPTS; ++s) {
        pts[s].lat = static_cast<float>(rt::Val(CRSGRID(s, 1)));
        pts[s].lon = static_cast<float>(rt::Val(CRSGRID(s, 2)));
    }
    PTBUF = 0;
    for (int s = 1; s <= CRSPTS; ++s) {
        const std::string& note = CRSNOTE(s);
        if (FNKWHAS(3, note)) {
            ARCPARM(note, s, 0, FNARCWHERE(s));
            // ARCREC is converted in place from course units to pixels: centre x, mirrored centre
            // y, then radius.
            ARCREC(1) = FNTOSCR(ARCREC(1) * static_cast<double>(LLSCALE), 1);
            ARCREC(2) = FNTOSCR(ySum() - ARCREC(2) * static_cast<double>(LLSCALE), 2);
            ARCREC(3) = static_cast<float>(ARCREC(3) * static_cast<double>(LLSCALE) * SCY);
            PLOTCMD(8, PLOTHIRES, PLOTOPTS(1, 0), "");
        }
        int code = 0;
        // The code belongs to the leg ending at s. After an arc it is -1, so the polyline does not
        // add a straight line across the arc. For s = 1 this reads CRSNOTE(0).
        if (FNKWHAS(2, note) || FNKWHAS(3, CRSNOTE(s - 1))) {
            code = -1;
        } else if (speedPen) {
            LINEVALS(0, code);
        }
        PLOTSTY(0, s) = code;
        int32_t x = 0, y = 0;
        pixelOf(pts[s].lat, pts[s].lon, x, y);
        setPoint(0, s, x, y);
        LEGLNG(2 * s - 1) = x;
        LEGLNG(2 * s) = y;
        sideFlag(pts, s);
        if (!LOGPLOT) pointLabel(pts, s);
        // Pens are read after this point's code is set, so a change takes effect from the leg
        // leaving the point. A negative v leaves speedPen as it was.
        if (FNKWHAS(-1, note)) {
            float v = 0;
            SPDPARM(note, 0, 0, v);
            if (v > 0) speedPen = -1;
            if (v == 0) speedPen = 0;
            LINEVALS(-2, 0);
        } else if (FNKWHAS(-4, note)) {
            userPen(note, speedPen);
        }
    }
    PTCOUNT(0) = CRSPTS;
    PLOTCMD(3, PLOTHIRES, PLOTOPTS(1, 0), "");
    // Headings read the leg codes, so they must come before the reset below, which keeps those
    // codes out of later lines drawn from buffer 0.
    if (PLOTLAYERS(11) && !LOGPLOT) headings(pts);
    for (int s = 1; s <= CRSPTS; ++s) PLOTSTY(0, s) = 0;
    return -1;
}

void PLOTTPDOTS() {
    for (int s = 1; s <= CRSPTS; ++s) markAt(PLOTPTS(0, 2 * s - 1), PLOTPTS(0, 2 * s), 5);
}

void PLOTPRESTARTS() {
    PRSTART();
    if (PRSTVALS(-1)) {
        PTBUF = 0;
        PTCOUNT(0) = 2;
        PLOTSTY(0, 2) = 0;
        LNCOLOR = 1;
        LNTYPE = 6;
        LNWIDTH(0) = 2;
        int p = PRSTVALS(2);
        for (int n = 1; n <= PSCOUNT(p); ++n) {
            INLINE = PSPOINTS(n, p);
            DATAIN(-1, 0, "");
            std::vector<std::string> pos;
            // The positions are copied out of the shared FIELDS before any further calls are made.
            for (int j = 1; j <= NFIELDS; ++j) pos.push_back(FIELDS(j));
            // Adding to j avoids the unsigned wrap of size() - 1 on an empty list; fewer than two
            // positions draw nothing.
            for (size_t j = 0; j + 1 < pos.size(); ++j) {
                int32_t xa = 0, ya = 0, xb = 0, yb = 0;
                pixelOf(FNDASHV(1, pos[j]), FNDASHV(2, pos[j]), xa, ya);
                pixelOf(FNDASHV(1, pos[j + 1]), FNDASHV(2, pos[j + 1]), xb, yb);
                setPoint(0, 1, xa, ya);
                setPoint(0, 2, xb, yb);
                // With p 0 rather than -1, these lines disappear when only course lines and table
                // data are to be plotted.
                PLOTCMD(3, 0, 0, FNSTR(PLOTFINE + 2));
                markAt(xa, ya, 5);
                markAt(xb, yb, 5);
            }
        }
    }
    // Runs even when no approach line was drawn, so later code finds no points here.
    PSPOINTS.Erase();
}

}  // namespace velnor
