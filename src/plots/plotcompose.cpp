#include "plots/plotcompose.h"

#include <cmath>
#include <cstdint>

#include "core/format.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "plots/plotcommands.h"
#include "plots/plotlayers.h"
#include "plots/plotpicture.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

namespace {

constexpr double kMinute = 100000;
// Italic and underline set off: the text style lasts from one text (and plot) to the next.
const std::string kLabelStyle = "  0  0 90  1  0  0";

// Edge value of the course box (k 1 latitude, 2 longitude; m 1 minimum, 2 maximum)
// moved out to a whole minute, with the margins of the resolution.
int32_t plotEdge(int k, int m, double r, bool tall) {
    double v = CRSBOX(k, m);
    if (PLOTOPTS(2, 0)) {
        double whole = std::floor(v / kMinute) * kMinute;
        return static_cast<int32_t>(m == 2 && whole < v ? whole + kMinute : whole);
    }
    double s = m == 1 ? -1 : 1;
    if (k == 1 && m == 1 && PLOTHIRES) {
        // Room at the top of the picture for the text block and the check-point form.
        double b = 0;
        double ym = YEXT / kMinute, xm = XEXT / r / kMinute;
        bool a = ym > 5 && xm > 5;
        double q = ym / ((XEXT + 0.000001) / r / kMinute);
        if (a || q < 2) b += kMinute;
        if (CPFLAG && CPHIGH >= 3) b += (rt::Int(1 / q) + rt::Int(CPHIGH / 10.0)) * kMinute;
        if (CPCHART && PLOTLAYERS(9)) b += kMinute;
        v -= b;
    }
    if (k == 1 && m == 2 && tall) {
        double t = rt::Int(v / kMinute) * kMinute + kMinute;
        double d = t - v;
        if (d > kMinute / 20 && d <= kMinute / 2) v -= kMinute;
    }
    return static_cast<int32_t>(rt::CLng(rt::CLng(v + s * kMinute + s) / kMinute) * kMinute);
}

void extent() {
    double r = FNLLFACT(0);
    XEXT = rt::CLng((CRSBOX(2, 2) - CRSBOX(2, 1)) / r);
    YEXT = CRSBOX(1, 2) - CRSBOX(1, 1);
    bool tall = YEXT / static_cast<double>(XEXT ? XEXT : 1) > 3;
    YMIN = plotEdge(1, 1, r, tall);
    YMAX = plotEdge(1, 2, r, tall);
    XMIN = plotEdge(2, 1, r, tall);
    XMAX = plotEdge(2, 2, r, tall);
    XEXT = XMAX - XMIN;
    YEXT = YMAX - YMIN;
    PLOTCX = rt::CLng(XEXT / 2.0 + XMIN);
    PLOTCY = rt::CLng(YEXT / 2.0 + YMIN);
}

// A two-point line of buffer 0 between plot positions, in the current pen.
void plotLine(double xa, double ya, double xb, double yb) {
    PLOTPTS(0, 1) = rt::CLng(FNTOSCR(xa, 1));
    PLOTPTS(0, 2) = rt::CLng(FNTOSCR(ya, 2));
    PLOTPTS(0, 3) = rt::CLng(FNTOSCR(xb, 1));
    PLOTPTS(0, 4) = rt::CLng(FNTOSCR(yb, 2));
    PLOTCMD(3, 0, 0, "");
}

void setLinePen(int color) {
    LNCOLOR = color;
    LNTYPE = 1;
    LNWIDTH(0) = 1;
    PTBUF = 0;
    PTCOUNT(0) = 2;
    PLOTSTY(0, 2) = 0;
}

void label(double x, double y, const std::string& text) {
    plotText(rt::CLng(x), rt::CLng(y), text, kLabelStyle);
}

int minuteNumber(double v) {
    int32_t n = rt::CLng(v / kMinute);
    return static_cast<int>(n >= 60 ? n - 60 : n);
}

void frame() {
    setLinePen(3);
    for (double x = XMIN; x <= XMAX; x += kMinute) {
        plotLine(x, YMIN, x, YMAX);
        int n = minuteNumber(x);
        double px = FNTOSCR(x, 1) + 5;
        label(px, FNTOSCR(YMAX, 2), FNSTR(n));
        label(px, FNTOSCR(YMIN, 2) + TEXTH, FNZNUM(n, 2));
    }
    bool rulers = PLOTLAYERS(2) != 0;
    for (int k = 0; YMIN + k * kMinute <= YMAX; ++k) {
        double y = YMIN + k * kMinute;
        plotLine(XMIN, y, XMAX, y);
        if (y <= YMIN || y >= YMAX) continue;
        std::string n = FNZNUM(minuteNumber(YMAX - k * kMinute), 2);
        double py = FNTOSCR(y, 2);
        label(FNTOSCR(XMIN, 1) + (rulers ? 10 : -20), py, n);
        label(FNTOSCR(XMAX, 1) - (rulers ? 30 : 20), py, n);
    }
}

// Tick length at a plot value: longer at every 0.1, 0.5 and 1 minute.
double tickLength(int32_t v) {
    constexpr int32_t t = 5000;
    double len = t;
    if (v % (2 * t) == 0) len += t / 2;
    if (v % (10 * t) == 0) len += t;
    if (v % (20 * t) == 0) len += t;
    return len;
}

void rulers() {
    setLinePen(0);
    for (int32_t y = YMIN; y <= YMAX - kMinute; y += 2000) plotLine(XMIN, y, XMIN + tickLength(y), y);
    for (int32_t x = XMIN; x <= XMAX; x += 2000) plotLine(x, YMIN, x, YMIN - tickLength(x));
    // Kilometre scale: a tick every 50 m of latitude, longer at 100 m, 500 m and 1 km.
    int32_t step = rt::CLng(kMinute / 20 / (MPERNM / 1000.0));
    int i = 0;
    for (int32_t y = YMIN; y <= YMAX - kMinute; y += step, ++i) {
        double len = 1500;
        if (i % 2 == 0) len += 3000;
        if (i % 10 == 0) len += 3000;
        if (i % 20 == 0) len += 6000;
        plotLine(XMAX - len, y, XMAX, y);
    }
}

void layers() {
    int drawn = 0;
    if (!PLOTBCN) drawn = PLOTCOURSE();
    if (drawn) PLOTTPDOTS();
    if (!PLOTBCN) PLOTPRESTARTS();
    // Landmass figures end at the frame.
    PLOTCMD(1, -1, 0, "");
    PLOTLANDMASS(27);
    if (LOGPLOT) PLOTLANDMASS(28);
    PLOTCMD(1, 0, 0, "");
    PLOTBEACONS();
    PLOTTIMERLINE();
    if (PLOTKIND && CPFLAG && !ROLECOMP) PLOTCHECKPOINTS();
    if (PLOTKIND) PLOTSIGHTLINES();
    PLOTTEXTBLOCK();
    if (PLOTKIND && PLOTHIRES && CPFLAG && PLOTLAYERS(9) && CPCHART) PLOTRETURNFORM();
    if (PLOTLAYERS(2)) rulers();
}

}  // namespace

void DRAWPLOT(int redraw) {
    try {
        const int32_t xext = XEXT, yext = YEXT;
        extent();
        if (XEXT == 0 || YEXT == 0) return;
        FONTBASE1 = FONTBASE2 = rt::CInt((1 - PLOTHIRES * 0.5) * 8);
        // A redraw at the high resolution keeps the picture's scale: when the
        // course has changed its extent (a T/Pnt moved, inserted or deleted)
        // the picture grows or shrinks with it, so the course still fills it.
        if (redraw == -1 && PLOTHIRES && xext > 0 && yext > 0 && (XEXT != xext || YEXT != yext))
            PLOTRESIZE(static_cast<double>(XEXT) / xext, static_cast<double>(YEXT) / yext);
        PLOTCMD(redraw, 0, 0, "");
        SCX = PLOTW / (XEXT * FNLLFACT(0)) * static_cast<double>(0.93f);
        SCY = PLOTH / static_cast<double>(YEXT) * static_cast<double>(0.93f);
        PLOTSX = SCY * FNLLFACT(0);
        PLOTSY = SCY;
        frame();
        GRIDTEXTH = TEXTH;
        GRIDTEXTW = TEXTW;
        layers();
        rt::CloseAll();
        PLOTCMD(12, 0, PLOTOPTS(1, 0), "");
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        SHOWMSG(-1, -1, 16, "ERROR - Plotting" + FNERRFILE(e) + CRLF + e.text);
        ERRFLAG = -1;
    }
}

}  // namespace velnor
