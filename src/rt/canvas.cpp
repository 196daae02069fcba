/*
 * Settles the arguments of drawing calls, passes them to the virtual Do methods and then moves
 * CurrentX and CurrentY, so a subclass need not move the position itself. Size and clip changes
 * are stored before the Resized and ClipChanged hooks run, so a hook reads the new values. The
 * recording canvas turns each primitive into an Op that carries the pen, font and clip of that
 * moment. Callers reach the canvas in force through canvas(), which falls back to the recording
 * one.
 */
#include "rt/canvas.h"

#include <algorithm>
#include <cmath>

#include "rt/error.h"
#include "rt/number.h"

namespace rt {

namespace {
Canvas*& current() {
    // Null stands for the recording canvas. The pointer is not owned, so a canvas must be unset
    // before it is destroyed.
    static Canvas* c = nullptr;
    return c;
}
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

RecordingCanvas& recording() {
    static RecordingCanvas r;
    return r;
}

Canvas& canvas() { return current() ? *current() : recording(); }
void SetCanvas(Canvas* c) { current() = c; }

void Canvas::SetScrollSteps(double hSmall, double hLarge, double vSmall, double vLarge) {
    host_.hSmall = hSmall;
    host_.hLarge = hLarge;
    host_.vSmall = vSmall;
    host_.vLarge = vLarge;
}

void Canvas::SetVirtualArea(int32_t width, int32_t height) {
    host_.areaWidth = width;
    host_.areaHeight = height;
}

void Canvas::SetScreen(double widthTwips, double heightTwips) {
    screenW_ = widthTwips;
    screenH_ = heightTwips;
}

void Canvas::checkSize(double w, double h) const {
    double pw = w / kTwipsPerPixel, ph = h / kTwipsPerPixel;
    // The negated comparisons refuse NaN as well as negative sizes. A picture of 12000 x 10000
    // pixels meets the area limit exactly and passes; one more row raises 7.
    if (!(pw >= 0) || !(ph >= 0) || pw > kMaxSide || ph > kMaxSide || pw * ph > static_cast<double>(kMaxPixels))
        Raise(7);
}

void Canvas::SetWidth(double twips) {
    // Checked before it is stored, so a refused size leaves the picture as it was.
    checkSize(twips, height_);
    width_ = twips;
    Resized();
}

void Canvas::SetHeight(double twips) {
    checkSize(width_, twips);
    height_ = twips;
    Resized();
}

int32_t Canvas::PixelWidth() const { return CLng(width_ / kTwipsPerPixel); }
int32_t Canvas::PixelHeight() const { return CLng(height_ / kTwipsPerPixel); }

double Canvas::ScaleWidth() const { return pixelScale_ ? PixelWidth() : width_; }
double Canvas::ScaleHeight() const { return pixelScale_ ? PixelHeight() : height_; }

void Canvas::SetClip(double x1, double y1, double x2, double y2) {
    clipped_ = true;
    // The corners may come in either order; Contains relies on x1 <= x2 and y1 <= y2.
    clip_ = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    ClipChanged();
}

void Canvas::ClearClip() {
    clipped_ = false;
    ClipChanged();
}

void Canvas::Cls() {
    CurrentX = 0;
    CurrentY = 0;
    DoCls();
}

void Canvas::Line(double x1, double y1, double x2, double y2) {
    DoLine(x1, y1, x2, y2);
    CurrentX = x2;
    CurrentY = y2;
}

void Canvas::Box(double x1, double y1, double x2, double y2, bool filled) {
    DoBox(x1, y1, x2, y2, filled);
    CurrentX = x2;
    CurrentY = y2;
}

void Canvas::PSet(double x, double y) {
    DoPSet(x, y);
    CurrentX = x;
    CurrentY = y;
}

void Canvas::Circle(double cx, double cy, double radius, double start, double end, double aspect) {
    double rx = radius, ry = radius;
    // With radius 100, aspect 0.5 gives radii 100 and 50, and aspect 2 gives 50 and 100.
    if (aspect < 1)
        ry = radius * aspect;
    else if (aspect > 1)
        rx = radius / aspect;
    // Signs are dropped and full turns removed, so 0 to kTwoPi becomes 0 to 0 and counts as the
    // whole circle.
    start = std::fmod(std::fabs(start), kTwoPi);
    end = std::fmod(std::fabs(end), kTwoPi);
    DoArc(cx, cy, std::fabs(rx), std::fabs(ry), start, end, start == end);
    CurrentX = cx;
    CurrentY = cy;
}

void Canvas::Print(const std::string& text, bool lineEnd) {
    DoText(CurrentX, CurrentY, text);
    if (lineEnd) {
        CurrentY += TextHeight(text);
        CurrentX = 0;
    } else {
        CurrentX += TextWidth(text);
    }
}

// ---- recording double

RecordingCanvas::Op RecordingCanvas::op(const std::string& kind, double x1, double y1, double x2, double y2) const {
    // Copies the state, so later pen or font changes leave recorded operations untouched.
    Op o;
    o.kind = kind;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.color = ForeColor();
    o.style = DrawStyle();
    o.width = DrawWidth();
    o.font = Font();
    o.opaque = kind == "text" && !FontTransparent();
    o.clipped = HasClip();
    if (o.clipped) {
        o.clipX1 = Clip().x1;
        o.clipY1 = Clip().y1;
        o.clipX2 = Clip().x2;
        o.clipY2 = Clip().y2;
    }
    return o;
}

double RecordingCanvas::TextWidth(const std::string& text) const {
    // Counts bytes, not glyphs: ten characters at size 8 give 53.33, rounded to 53.
    return std::round(static_cast<double>(text.size()) * Font().size * 2 / 3);
}

double RecordingCanvas::TextHeight(const std::string&) const { return std::round(Font().size * 4.0 / 3); }

std::vector<RecordingCanvas::Op> RecordingCanvas::Of(const std::string& kind) const {
    std::vector<Op> r;
    for (auto& o : ops)
        if (o.kind == kind) r.push_back(o);
    return r;
}

void RecordingCanvas::DoCls() { ops.push_back(op("cls", 0, 0, 0, 0)); }

void RecordingCanvas::DoLine(double x1, double y1, double x2, double y2) { ops.push_back(op("line", x1, y1, x2, y2)); }

void RecordingCanvas::DoBox(double x1, double y1, double x2, double y2, bool filled) {
    ops.push_back(op(filled ? "fill" : "box", x1, y1, x2, y2));
}

void RecordingCanvas::DoPSet(double x, double y) { ops.push_back(op("pset", x, y, x, y)); }

void RecordingCanvas::DoArc(double cx, double cy, double rx, double ry, double start, double end, bool whole) {
    Op o = op("arc", cx, cy, rx, ry);
    o.start = start;
    // A whole circle is recorded one full turn long, since equal angles would read as an empty
    // arc. Other arcs may end below their start.
    o.end = whole ? start + kTwoPi : end;
    ops.push_back(o);
}

void RecordingCanvas::DoText(double x, double y, const std::string& text) {
    Op o = op("text", x, y, x + TextWidth(text), y + TextHeight(text));
    o.text = text;
    ops.push_back(o);
}

}  // namespace rt
