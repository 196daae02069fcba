/*
 * Turns numbered plot commands into calls on the canvas. PLOTCMD picks a handler by type, and most
 * operands travel in shared globals set just before the call: points in PLOTPTS row PTBUF, the pen
 * in LNCOLOR, LNTYPE and LNWIDTH, text in SCRATCH1, TEXTX and TEXTY. Stored y values count up from
 * the bottom of the picture, so the handlers subtract them from PLOTH. Some globals are also
 * overwritten: styled text uses up SCRATCH1 and leaves its measures in TEXTW, TEXTH and TEXTBOT,
 * and a polyline replaces the saved and working pens.
 */
#include "plots/plotcommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/fields.h"
#include "core/notation.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "plots/linepens.h"
#include "plots/plotpicture.h"
#include "rt/canvas.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"

namespace velnor {

namespace {

constexpr uint32_t kOrange = rt::RGB(255, 150, 0);
const char* const kFonts[] = {"Verdana", "Courier New", "Times New Roman", "Arial", "Consolas"};

void setPen(rt::Canvas& pic, uint32_t color, int style, int width) {
    pic.SetForeColor(color);
    pic.SetDrawStyle(style);
    pic.SetDrawWidth(width);
}

// Narrows the distances from..to along a line from (x, y) in direction (ux, uy)
// to those within the picture and a margin, keeping the dots on their step.
void dotRange(double x, double y, double ux, double uy, double step, double& from, double& to) {
    const double m = 64, lo[2] = {-m, -m}, hi[2] = {PLOTW + m, PLOTH + m}, p[2] = {x, y}, u[2] = {ux, uy};
    double a = from, b = to;
    for (int k = 0; k < 2; ++k) {
        // A line parallel to this axis never crosses its limits: it lies between them for its
        // whole length, or else the range is made empty by putting its end before its start.
        if (std::fabs(u[k]) < 1e-12) {
            if (p[k] < lo[k] || p[k] > hi[k]) b = a - 1;
            continue;
        }
        double t1 = (lo[k] - p[k]) / u[k], t2 = (hi[k] - p[k]) / u[k];
        // A negative direction component meets the high limit first.
        if (t1 > t2) std::swap(t1, t2);
        a = std::max(a, t1);
        b = std::min(b, t2);
    }
    // Moving on by whole steps keeps the dots where the full line would have set them: from 1 with
    // step 6 and a = 20, ceil(19 / 6) = 4 steps lead to 25.
    if (a > from) from += std::ceil((a - from) / step) * step;
    to = b;
}

// One segment of a polyline in picture rows; returns nothing drawn for codes
// that only move the pen.
void drawSegment(rt::Canvas& pic, double x1, double y1, double x2, double y2, int code, bool drawn) {
    if (LNTYPE == 7 || LNTYPE == 6) {
        if (!drawn) return;
        int32_t len = rt::CLng(std::hypot(x2 - x1, y2 - y1));
        // A segment that rounds to no length is skipped, as the direction below divides by len.
        if (len == 0) return;
        double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
        int sp = LNWIDTH(1);
        if (LNTYPE == 7) {
            int n = sp + (sp - 1) % 2;  // odd spacings stay, even ones go up by one
            if (n <= 0) return;
            double part = static_cast<double>(len) / n;
            // An odd count of parts makes the line begin and end with a dash: length 100 with n =
            // 5 draws 0-20, 40-60 and 80-100.
            for (double d = 0; d <= len; d += 2 * part)
                pic.Line(x1 + ux * d, y1 + uy * d, x1 + ux * (d + part), y1 + uy * (d + part));
        } else {
            // Width 2 and spacing 3 set a dot every 6 pixels; a segment of length 20 gets them at
            // 1, 7 and 13.
            double step = static_cast<double>(LNWIDTH(0)) * sp;
            if (step <= 0) return;  // a zero step would never end: nothing is drawn
            double from = 1, to = len - LNWIDTH(0);
            // A segment far longer than the picture (a stray table position) sets only
            // the dots that can land on it; the rest would take minutes to set.
            if (len > 8.0 * (PLOTW + PLOTH) + 1000) dotRange(x1, y1, ux, uy, step, from, to);
            for (double i = from; i <= to; i += step) pic.PSet(x1 + ux * i, y1 + uy * i);
        }
        return;
    }
    if (code == -3 || code == -2)
        pic.Box(x1, y1, x2, y2, code == -2);
    else if (drawn)
        pic.Line(x1, y1, x2, y2);
}

// Draws PTCOUNT - 1 segments, the style code of a segment being stored with its end point. Codes
// of 1000 and up are packed pens, 1 to 5 set a line style, 0 draws with the current pen, -2 and -3
// draw boxes, and other codes just move on.
void polyline(rt::Canvas& pic, int type2, const std::string& q) {
    int k = PTBUF;
    LNWIDTH(0) = FNVALDEF(type2, q);
    // Saves the caller's pen in PENSETS row 0, from where segments after a packed one restore it.
    // The working pen in row 1 is overwritten too.
    LINEVALS(-4, 0);
    bool packed = false;
    for (int j = 2; j <= PTCOUNT(k); ++j) {
        double x1 = PLOTPTS(k, 2 * j - 3), y1 = PLOTH - PLOTPTS(k, 2 * j - 2);
        double x2 = PLOTPTS(k, 2 * j - 1), y2 = PLOTH - PLOTPTS(k, 2 * j);
        int code = PLOTSTY(k, j);
        int a = std::abs(code);
        if (a >= 1000) packed = true;
        // Once a packed pen has been met, the pen is set afresh for each segment. For codes 22135
        // then 0, the first is drawn in colour 12 and the second in the saved pen again.
        if (packed) {
            if (a >= 1000)
                LINEVALS(1, a);
            else
                LINEVALS(-1, 0);
        }
        int style = FNCYC5(LNTYPE);
        if (code >= 1 && code <= 5) {
            style = FNCYC5(code);
            // Clearing the code makes the segment count as drawn; the changed style holds for this
            // segment alone.
            code = 0;
        }
        // A width packed as 0 (a two-digit width cut to its last digit) draws at 1.
        setPen(pic, FNPALETTE(LNCOLOR), style, LNWIDTH(0) < 1 ? 1 : LNWIDTH(0));
        drawSegment(pic, x1, y1, x2, y2, code, a >= 1000 || code == 0);
    }
}

// The style fields of a style text into TEXTSTY row 1 (a negative field keeps
// its value), and the picture's colour and font from them.
void applyStyle(rt::Canvas& pic, const std::string& q) {
    int n = rt::CInt(rt::Len(q) / 3.0);
    for (int i = 1; i <= n; ++i) {
        int32_t v = rt::CLng(rt::Val(rt::Mid(q, 3 * i - 2, 3)));
        // Because a negative field keeps what the previous text left in TEXTSTY, a caller can set
        // colour and font there first and pass -1 for them, as beacon does for place names.
        if (v >= 0) TEXTSTY(1, i) = v;
    }
    pic.SetForeColor(FNPALETTE(TEXTSTY(1, 1)));
    if (TEXTSTY(1, 2) >= 0 && TEXTSTY(1, 2) <= 4) pic.SetFontName(kFonts[TEXTSTY(1, 2)]);
    pic.SetFontBold(TEXTSTY(1, 4) == 1);
    pic.SetFontItalic(TEXTSTY(1, 5) == 1);
    pic.SetFontUnderline(TEXTSTY(1, 6) == 1);
}

// Prints a line of a text kept inside the picture (a label at an edge is moved
// in rather than cut). In a clipped layer a text placed outside the clip is
// not printed, and one inside may run past it.
void printInside(rt::Canvas& pic, const std::string& line, const rt::Canvas::ClipRect* clip, bool& placed) {
    const double w = pic.TextWidth(line), h = pic.TextHeight(line);
    const double x = pic.CurrentX, y = pic.CurrentY;
    // A line starting outside the clip still moves the position down, so the next line is tested
    // at its own place. After the first printed line the test is dropped and the rest of the text
    // follows.
    if (!placed && clip && !clip->Contains(x, y)) {
        pic.CurrentY = y + h;
        return;
    }
    placed = true;
    // A label 60 wide at x = 770 in a picture 800 wide moves to 740. The outer max means that a
    // line wider than the picture starts at 0 and runs off the right.
    pic.CurrentX = std::max(0.0, std::min(x, PLOTW - w));
    pic.CurrentY = std::max(0.0, std::min(y, PLOTH - h));
    pic.Print(line, true);
}

void styledText(rt::Canvas& pic, const std::string& q) {
    applyStyle(pic, q);
    pic.CurrentY = PLOTH - TEXTY;
    // The added separator closes the last line, so the loop needs no special case for it; an empty
    // text still counts as one line.
    SCRATCH1 += "\\";
    float size = TEXTSTY(1, 3) / 100.0f;
    int fs = rt::CInt(FONTBASE1 * size);
    // The clip rules the texts' places, not their letters.
    const bool clipped = pic.HasClip();
    const rt::Canvas::ClipRect clip = pic.Clip();
    bool placed = false;
    if (clipped) pic.ClearClip();
    for (int cut = rt::InStr(SCRATCH1, "\\"); cut > 0; cut = rt::InStr(SCRATCH1, "\\")) {
        pic.SetFontSize(fs * FNPSCALE());
        // Set again for each line, since printInside may have shifted the previous one.
        pic.CurrentX = TEXTX;
        printInside(pic, rt::Left(SCRATCH1, cut - 1), clipped ? &clip : nullptr, placed);
        // The first line is the title, sized from FONTBASE1; the lines after it use FONTBASE2.
        fs = rt::CInt(FONTBASE2 * size);
        SCRATCH1 = rt::Mid(SCRATCH1, cut + 1);
        // Converted back to upward coordinates, so that a later block can be placed relative to
        // the end of this one, as PLOTRETURNFORM does.
        TEXTBOT = rt::CLng(PLOTH - pic.CurrentY);
    }
    if (clipped) pic.SetClip(clip.x1, clip.y1, clip.x2, clip.y2);
    // Leaves the size of one digit in the font of the last line, which callers use to offset
    // labels. The text itself is gone by now, so SCRATCH1 must be filled again before the next
    // text command.
    SCRATCH1 = "8";
    TEXTW = rt::CInt(pic.TextWidth(SCRATCH1));
    TEXTH = rt::CInt(pic.TextHeight(SCRATCH1));
}

void arc(rt::Canvas& pic, int type2, const std::string& q) {
    LNWIDTH(0) = FNVALDEF(type2, q);
    setPen(pic, FNPALETTE(LNCOLOR), FNCYC5(LNTYPE), LNWIDTH(0));
    float start = ARCREC(4), end = ARCREC(5);
    if (rt::CInt(ARCREC(0)) != 0) std::swap(start, end);
    // An aspect that was not set counts as 1, a true circle. It is cleared after the arc, so a
    // caller's aspect applies to one arc only.
    if (ARCASPECT <= 0.001f) ARCASPECT = 1;
    pic.Circle(ARCREC(1), PLOTH - ARCREC(2), ARCREC(3), start, end, ARCASPECT);
    ARCASPECT = 0;
    if (!PLOTOPTS(1, 0)) {
        pic.SetDrawWidth(1);
        if (PLOTFINE || ROLESTD) {
            int n = 0;
            double scale = LLSCALE * SCY;
            float step = 0;
            ARCSEGS(-1, start, scale, 4.0f, n, step);
            for (int i = 1; i <= n - 1; ++i)
                pic.Line(RSLNG(4 * i - 3), PLOTH - RSLNG(4 * i - 2), RSLNG(4 * i - 1), PLOTH - RSLNG(4 * i));
        }
    }
    pic.SetDrawWidth(2);
    pic.SetForeColor(FNPALETTE(12));
    pic.PSet(ARCREC(1), PLOTH - ARCREC(2));
}

void cross(rt::Canvas& pic, double x, double y, double c) {
    pic.Line(x - c, y, x + c, y);
    pic.Line(x, y - c, x, y + c);
}

void marker(rt::Canvas& pic, int type2) {
    int k = PTBUF;
    double x = PLOTPTS(k, 1), y = PLOTH - PLOTPTS(k, 2);
    double h = PLOTHIRES ? 3 : 1;
    // A negative colour must be caught here, because FNPALETTE raises an error for it.
    setPen(pic, LNCOLOR < 0 ? kOrange : FNPALETTE(LNCOLOR), 0, PLOTHIRES && !PLOTFINE ? 2 : 1);
    switch (type2) {
        case 1:
            pic.Line(x - h, y - h, x - h, y + h);
            pic.Line(x - h, y + h, x + h, y + h);
            pic.Line(x + h, y + h, x + h, y - h);
            pic.Line(x + h, y - h, x - h, y - h);
            break;
        case 2:
            pic.Line(x - h, y + h - 1, x, y - h - 1);
            pic.Line(x, y - h - 1, x + h, y + h - 1);
            pic.Line(x + h, y + h - 1, x - h, y + h - 1);
            break;
        case 3:
            pic.Line(x - h, y + h, x + h, y - h);
            pic.Line(x - h, y - h, x + h, y + h);
            break;
        case 4: pic.Circle(x, y, h, 0, 0, 1); break;
        case 5:
            // Type 5 is the same cross as type 6, but held to a width of 1 where the standard
            // picture would use 2.
            pic.SetDrawWidth(1);
            cross(pic, x, y, PLOTHIRES ? 4 : 2);
            break;
        case 6: cross(pic, x, y, PLOTHIRES ? 4 : 2); break;
        case 7:
            pic.SetDrawWidth(1);
            cross(pic, x, y, PLOTFINE ? 7 : 4);
            break;
        case 8:
            pic.SetDrawWidth(1);
            cross(pic, x, y, !PLOTHIRES ? 4 : (LNCOLOR == 0 ? 16 : 12));
            break;
        default: break;
    }
    pic.SetForeColor(FNPALETTE(type2 == 9 ? 0 : 1));
    // The centre point ends each marker. Type 9 has no case above, so this point is its whole
    // drawing.
    pic.PSet(x, y);
}

void fontMetrics(rt::Canvas& pic, int size, const std::string& q) {
    // A style text measures in that style's font.
    if (!q.empty()) applyStyle(pic, q);
    // The size is used as given, without FNPSCALE, so a caller comparing with printed text has to
    // scale the result, as PLOTTEXTBLOCK does. The font and size stay set afterwards.
    pic.SetFontSize(static_cast<float>(size));
    TEXTW = rt::CInt(pic.TextWidth(SCRATCH1));
    TEXTH = rt::CInt(pic.TextHeight(SCRATCH1));
    SCRATCHN1 = static_cast<float>(pic.Width());
    SCRATCHN2 = static_cast<float>(pic.Height());
}

// No clip and transparent text, as every drawing starts.
void plainPicture(rt::Canvas& pic) {
    pic.ClearClip();
    pic.SetFontTransparent(true);
}

void resetFont(rt::Canvas& pic) {
    pic.SetFontSize(8);
    pic.SetFontName("Consolas");
    pic.SetFontBold(false);
    pic.SetFontItalic(false);
    pic.SetFontUnderline(false);
}

}  // namespace

uint32_t FNPALETTE(int index) {
    static const uint32_t palette[16] = {
        rt::RGB(0, 0, 0),       rt::RGB(0, 0, 128),   rt::RGB(0, 128, 0),   rt::RGB(0, 128, 128),
        rt::RGB(128, 0, 0),     rt::RGB(128, 0, 128), rt::RGB(128, 128, 0), rt::RGB(192, 192, 192),
        rt::RGB(128, 128, 128), rt::RGB(0, 0, 255),   rt::RGB(0, 255, 0),   rt::RGB(0, 255, 255),
        rt::RGB(255, 0, 0),     rt::RGB(255, 0, 255), rt::RGB(255, 255, 0), rt::RGB(255, 255, 255)};
    if (index < 0 || index > 15) rt::Raise(5);
    return palette[index];
}

// A positive number in the text wins: "3" gives 3. For an empty text, flag 0 gives 1 and flag -1
// gives 2, except that PLOTFINE gives 1 for both.
int FNVALDEF(int flag, const std::string& text) {
    int v = rt::CInt(rt::Val(text));
    if (v > 0) return v;
    return PLOTFINE ? 1 : 1 - flag;
}

int FNCYC5(int code) {
    if (code >= 1 && code <= 5) return code - 1;
    // Codes 6 to 9 go round again but start at style 1, not 0: 6 gives 1 and 9 gives 4.
    if (code >= 6 && code <= 9) return code - 5;
    return 0;
}

float FNPSCALE() {
    switch (PLOTFONT) {
        case 0: return 1.5f;
        case 1: return 1.2f;
        case 2: return 1.0f;
        default: return 0;
    }
}

void plotText(int32_t x, int32_t y, const std::string& text, const std::string& style, int p) {
    TEXTX = x;
    TEXTY = y;
    SCRATCH1 = text;
    PLOTCMD(7, 0, p, style);
}

void PLOTCMD(int type, int type2, int p, const std::string& q) {
    // With PLOTOPTS(1, 0) set, drawing commands are dropped unless p is -1. Types below 3 still
    // run, so clearing, setup, clip and text background keep working.
    if (type >= 3 && PLOTOPTS(1, 0) && p != -1) return;
    rt::Canvas& pic = rt::canvas();
    switch (type) {
        case -1:
            plainPicture(pic);
            pic.Cls();
            break;
        case 0:
            plainPicture(pic);
            PLOTSETUP();
            break;
        case 1:
            if (type2)
                pic.SetClip(FNTOSCR(XMIN, 1), PLOTH - FNTOSCR(YMAX, 2), FNTOSCR(XMAX, 1), PLOTH - FNTOSCR(YMIN, 2));
            else
                pic.ClearClip();
            break;
        // A nonzero type2 makes text opaque. Callers set it back to 0 after their text, or later
        // labels would blank out what lies under them.
        case 2: pic.SetFontTransparent(type2 == 0); break;
        case 3: polyline(pic, type2, q); break;
        case 7: styledText(pic, q); break;
        case 8: arc(pic, type2, q); break;
        case 10: marker(pic, type2); break;
        case 11: fontMetrics(pic, type2, q); break;
        case 12: resetFont(pic); break;
        default: break;
    }
}

}  // namespace velnor
