// The check-point layers: the timer's predicted-position line, the check
// points with their crew and abeam lines, the text block of title and
// check-point list or notes, and the check-point return form.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/masterdata.h"
#include "core/navigation.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "plots/plotcommands.h"
#include "plots/plotlayers.h"
#include "plots/plotpicture.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

namespace {

void setPoint(int j, double lat, double lon) {
    PLOTPTS(0, 2 * j - 1) = lonPixel(lon);
    PLOTPTS(0, 2 * j) = latPixel(lat);
    PLOTSTY(0, j) = 0;
}

void markerAt(double lat, double lon, int style) {
    PTBUF = 0;
    PTCOUNT(0) = 2;
    setPoint(1, lat, lon);
    PLOTCMD(10, style, 0, "");
}

// The line through the location of CPTABLE row n at the bearing of its column 7,
// cut by the frame; drawn when it meets the frame at exactly two points.
void clippedLine(int n) {
    const double r = FNLLFACT(0);
    const float x0 = static_cast<float>(CPTABLE(5, n) * r), y0 = 1000 - CPTABLE(4, n);
    const double xmin = XMIN / LLSCALE * r, xmax = XMAX / LLSCALE * r;
    const double ymin = 1000 - YMIN / LLSCALE, ymax = 1000 - YMAX / LLSCALE;
    const double sides[4][3] = {{xmin, ymax, 90}, {xmin, ymin, 0}, {xmax, ymin, 90}, {xmax, ymax, 0}};
    int kept = 0;
    PTBUF = 0;
    for (const auto& s : sides) {
        float x = 0, y = 0;
        // A side parallel to the line gives no point: that side is left out.
        if (INTERSEC(x0, y0, CPTABLE(7, n), static_cast<float>(s[0]), static_cast<float>(s[1]),
                     static_cast<float>(s[2]), x, y) != IntersecResult::Found)
            continue;
        const double cx = std::clamp(static_cast<double>(x), 0.0, 10000.0);
        const double cy = std::clamp(static_cast<double>(y), 0.0, 10000.0);
        const double lon = cx / r, lat = 1000 - cy;
        // Single-precision intersections land a hair off the side they lie on.
        const double plon = lon * LLSCALE, plat = lat * LLSCALE, tol = 100;
        if (plon < XMIN - tol || plon > XMAX + tol || plat < YMIN - tol || plat > YMAX + tol) continue;
        if (++kept <= 2) setPoint(kept, lat, lon);
    }
    if (kept != 2) return;
    PTCOUNT(0) = 2;
    PLOTCMD(3, 0, 0, FNSTR(LNWIDTH(0)));
}

// The check-point list: the title, one line per check point (rearranged to
// show the station value when asked), numbered when the numbering has gaps.
std::string checkPointList() {
    std::string block = EVTITLE;
    if (CPHIGH > 0) block += " - Check Pnts\\";
    std::vector<std::string> stored;
    std::vector<bool> present(CPMAX + 1, false);
    int highest = 0, previous = 0;
    bool broken = false;
    for (int n = 1; n <= CPHIGH; ++n) {
        std::string line = FNTRIM(CPLINES(n));
        const int e = static_cast<int>(rt::Val(rt::Left(line, 2)));
        const int q = rt::InStr(line, "/");
        if (q > 10 && PLOTLAYERS(0) && CPTABLE(1, 0) < 0 && e >= 1 && e <= CPMAX) {
            const std::string h = rt::Mid(line, q - 9, 2);
            line = rt::Left(line, q - 10) + rt::Mid(line, q - 5, 5) + rt::Mid(line, q + 6);
            const int len = static_cast<int>(line.size());
            if (len >= 7)
                line = rt::Left(line, len - 7) + rt::Mid(line, len - 5, 5) + "~" + h + "/" +
                       FMTNUM(CPTABLE(1, e), 3, 7) + ")";
        }
        stored.push_back(line);
        highest = std::max(highest, e);
        if (e >= 1 && e <= CPMAX) present[e] = true;
        if (e < 1 || e != previous + 1) broken = true;
        previous = e;
    }
    highest = std::min(highest, CPMAX);
    size_t next = 0;
    for (int s = 1; s <= highest; ++s) {
        std::string line;
        if (present[s] && next < stored.size()) line = stored[next++];
        if (broken) line = FNSTR2(s) + " " + line;
        block += line;
        if (s < highest) block += "\\";
    }
    if (CPHIGH > 0) block += "\\Note:- These Check Pnts are measured to " + std::string(CPCHART ? "Chart" : "GPS") + " locations.";
    return block;
}

std::string notes() {
    std::string block = EVTITLE + "\\";
    if (!PLOTHIRES) {
        block += "(Read with the latest maritime charts & notices)";
    } else if (!PLOTFINE) {
        if (PLOTBCN && !ROLEFULL) {
            block += "Beacons Plot - known" + std::string(PLOTLAYERS(1) ? " & chart" : "") + " positions.\\";
            block += "Check with the latest maritime charts & notices.\\";
            if (PLOTLAYERS(1)) block += "Where applicable, incorrect chart\\positions are shown as nearby blue dots.";
        } else if (!ROLESTD) {
            block += "Note:- Read with the latest maritime charts and\\notices.  Whilst progressing the shown course\\"
                     "(and generally), it is the responsibility of\\skippers to avoid dangerous situations\\"
                     "and to obey regulated safety rules.";
        }
    }
    return block;
}

}  // namespace

void PLOTTIMERLINE() {
    if (CPTABLE(4, -1) > 0 && !ROLECOMM) {
        LNCOLOR = TMROPTS(1, 1);
        LNTYPE = TMROPTS(1, 2);
        LNWIDTH(0) = TMROPTS(1, 3);
        LNWIDTH(1) = TMROPTS(1, 4);
        clippedLine(-1);
    }
    // The predicted position shows on one drawing only.
    CPTABLE(4, -1) = 0;
}

void PLOTCHECKPOINTS() {
    FONTBASE1 = FONTBASE2 = rt::CInt((PLOTHIRES * 0.25 + 1) * 24);
    if (!CPFLAG || ROLECOMP) return;
    for (int n = 1; n <= CPHIGH; ++n) {
        LNCOLOR = 9;
        if (PLOTLAYERS(9) && CPTABLE(4, n) > 0) {
            LNTYPE = 3;
            LNWIDTH(0) = 1;
            clippedLine(n);
        }
        LNTYPE = 1;
        int side = 0;
        for (int k = 1; k < n; ++k)
            if (std::fabs(CPTABLE(4, k) - CPTABLE(4, n)) <= 0.125f && std::fabs(CPTABLE(5, k) - CPTABLE(5, n)) <= 0.125f)
                side = -1;
        if (CPTABLE(2, n) > 0) {
            LNCOLOR = 12;
            PTBUF = 0;
            PTCOUNT(0) = 2;
            setPoint(1, CPTABLE(2, n), CPTABLE(3, n));
            setPoint(2, CPTABLE(4, n), CPTABLE(5, n));
            PLOTCMD(3, 0, 0, "");
            markerAt(CPTABLE(2, n), CPTABLE(3, n), 8);
        }
        LNCOLOR = 9;
        markerAt(CPTABLE(4, n), CPTABLE(5, n), 4);
        if (PLOTHIRES && CPTABLE(0, n) > 0)
            plotText(lonPixel(CPTABLE(5, n)) - 2 * TEXTW, latPixel(CPTABLE(4, n)) - TEXTH * side, "#" + FNSTR(n),
                 "  0  0100  1  0  0");
    }
}

// The left edge of the text block and the return form: inside the frame and
// clear of its two-digit row labels, which stand inside it beside the rulers
// and start 20 pixels outside it without them.
double blockLeft() {
    const double x = FNTOSCR(XMIN, 1);
    return std::max(x + 6, x + (PLOTLAYERS(2) ? 10 : -20) + 2 * GRIDTEXTW + 6);
}

void PLOTTEXTBLOCK() {
    const bool list = PLOTKIND && PLOTHIRES && CPFLAG;
    const std::string block = list ? checkPointList() : notes();
    const int flag = list ? 1 : 0;
    const std::string style = "  0" + FMTNUM(flag, 0, 3) + (PLOTHIRES ? "100" : " 70") + "  1" + FMTNUM(1 - flag, 0, 3) + "  0";
    // The largest font at which every line of the block fits the frame, each
    // measured in the block's font at the size it prints (the title at the
    // first base size, the others at the second). A blank's width times the
    // character count, halved in low resolution, gave about the same sizes in
    // the fixed-pitch list and too large ones in the notes' font.
    const double left = blockLeft();
    const double w = FNTOSCR(XMAX, 1) - left - 6;
    std::vector<std::string> lines;
    for (size_t from = 0; from <= block.size();) {
        const size_t cut = std::min(block.find('\\', from), block.size());
        lines.push_back(block.substr(from, cut - from));
        from = cut + 1;
    }
    const double pct = PLOTHIRES ? 1.0 : 0.7;
    const double f = CPFLAG ? 0.25 : 1.0 / 3;
    const int top = CPFLAG ? 22 : 18;
    // The notes stand in the title band, down to the first grid line, whose
    // labels stand below it; the check-point list has room kept for it.
    const double band = FNTOSCR(YMAX, 2) - GRIDTEXTH - FNTOSCR(YMAX - 100000.0, 2);
    auto fits = [&](int size) {
        double widest = 0, tall = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const int base = i == 0 ? size : rt::CInt((1 - f) * size);
            SCRATCH1 = lines[i];
            PLOTCMD(11, size, 0, style);
            const double k = rt::CInt(base * pct) * static_cast<double>(FNPSCALE()) / size;
            widest = std::max(widest, TEXTW * k);
            tall += TEXTH * k;
        }
        // A little to spare for the sizes the fonts round to.
        return widest <= w && (list || tall * 1.05 + static_cast<double>(lines.size()) <= band);
    };
    int size = 10;
    while (size <= top && fits(size)) ++size;
    FONTBASE1 = size > top ? top : size - 1;
    // A long title, or notes taller than the band, get smaller still rather
    // than running off the frame or over the grid.
    while (FONTBASE1 > 4 && !fits(FONTBASE1)) --FONTBASE1;
    FONTBASE2 = rt::CInt((1 - f) * FONTBASE1);
    // The check-point list stands on the picture's white in the room kept for
    // it at the top: the grid and the sight lines do not cross it.
    PLOTCMD(2, list ? -1 : 0, 0, "");
    // Right below the frame's top labels.
    plotText(rt::CLng(left), rt::CLng(FNTOSCR(YMAX, 2) - GRIDTEXTH), block, style);
    PLOTCMD(2, 0, 0, "");
}

void PLOTRETURNFORM() {
    static const char* const kForm[] = {"",
                                        "COMPLETE & RETURN (circle where applic.)",
                                        "*This CP's Master Clock was verified",
                                        "  by CP#:   Name&Init:",
                                        " This CP's",
                                        "  clock was Slow-Fast by   s",
                                        "*Crew position fixed by:",
                                        "  Compass-LOS-GPS-PBC",
                                        " &Boat aft anchor:",
                                        "  Yes-No-n/a",
                                        " &If GPS used, av.",
                                        "  L/L's were:-"};
    std::string block;
    for (const char* line : kForm) block += std::string(line) + "\\";
    PLOTCMD(2, -1, 0, "");
    plotText(rt::CLng(blockLeft()), TEXTBOT + 25, block, "  1  0 90 -1 -1 -1");
    PLOTCMD(2, 0, 0, "");
}

}  // namespace velnor
