#pragma once
// The drawing canvas: a picture box as the plots know it. Sizes are twips until
// the switch to pixel scale; drawing positions are pixels, rows downward. The
// base class keeps the picture's state and the twips/pixel arithmetic, so the
// Qt canvas and the recording double agree; subclasses only put pixels down.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// RGB as 0xRRGGBB.
constexpr uint32_t RGB(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

struct CanvasFont {
    std::string name = "Arial";
    float size = 8;  // points
    bool bold = false, italic = false, underline = false;
};

// Values the picture hands to the window that hosts it.
struct CanvasHost {
    std::string caption;
    bool maximised = false;
    double hSmall = 0, hLarge = 0, vSmall = 0, vLarge = 0;  // scroll steps, twips
    int32_t areaWidth = 0, areaHeight = 0;                  // virtual area, twips
};

class Canvas {
public:
    static constexpr int kTwipsPerPixel = 15;  // 96 dpi
    // Largest picture side in pixels; a larger picture raises error 7.
    static constexpr int32_t kMaxSide = 32000;
    static constexpr int64_t kMaxPixels = 120'000'000;

    virtual ~Canvas() = default;

    // Host window.
    void SetCaption(const std::string& text) { host_.caption = text; }
    void Maximise() { host_.maximised = true; }
    void SetScrollSteps(double hSmall, double hLarge, double vSmall, double vLarge);
    void SetVirtualArea(int32_t width, int32_t height);
    const CanvasHost& Host() const { return host_; }

    // Screen size in twips.
    void SetScreen(double widthTwips, double heightTwips);
    double ScreenWidth() const { return screenW_; }
    double ScreenHeight() const { return screenH_; }
    int TwipsPerPixel() const { return kTwipsPerPixel; }

    // Picture size and place in twips. A size change raises 7 when the
    // picture would be too large to hold.
    void SetWidth(double twips);
    void SetHeight(double twips);
    void SetTop(double twips) { top_ = twips; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    double Top() const { return top_; }
    // Picture size in whole pixels.
    int32_t PixelWidth() const;
    int32_t PixelHeight() const;
    // Scale: twips until SetPixelScale, pixels after it.
    void SetPixelScale() { pixelScale_ = true; }
    bool PixelScale() const { return pixelScale_; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // Pen and font.
    void SetForeColor(uint32_t rgb) { fore_ = rgb; }
    uint32_t ForeColor() const { return fore_; }
    void SetDrawStyle(int style) { drawStyle_ = style; }
    int DrawStyle() const { return drawStyle_; }
    void SetDrawWidth(int width) { drawWidth_ = width < 1 ? 1 : width; }
    int DrawWidth() const { return drawWidth_; }
    void SetFontName(const std::string& name) { font_.name = name; }
    void SetFontSize(float size) { font_.size = size; }
    void SetFontBold(bool on) { font_.bold = on; }
    void SetFontItalic(bool on) { font_.italic = on; }
    void SetFontUnderline(bool on) { font_.underline = on; }
    const CanvasFont& Font() const { return font_; }
    // Text on the picture's white (false) or over what is drawn (true, the default).
    void SetFontTransparent(bool on) { fontTransparent_ = on; }
    bool FontTransparent() const { return fontTransparent_; }
    // A clip rectangle in pixels (rows downward): drawing outside it leaves the
    // picture as it was. Cleared, the whole picture is drawn on.
    struct ClipRect {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool Contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    };
    void SetClip(double x1, double y1, double x2, double y2);
    void ClearClip();
    bool HasClip() const { return clipped_; }
    const ClipRect& Clip() const { return clip_; }
    bool InClip(double x, double y) const { return !clipped_ || clip_.Contains(x, y); }
    // The dash style actually drawn: a wide pen is solid.
    int EffectiveStyle() const { return drawWidth_ == 1 ? drawStyle_ : 0; }

    double CurrentX = 0, CurrentY = 0;

    // Drawing, in pixels. Cls fills white and moves the print position to the top left.
    void Cls();
    void Line(double x1, double y1, double x2, double y2);
    void Box(double x1, double y1, double x2, double y2, bool filled);
    void PSet(double x, double y);
    // Angles in radians counter-clockwise from +x; equal angles give the whole
    // circle. Aspect below 1: the radius is horizontal and the height radius x
    // aspect; above 1 the radius is vertical.
    void Circle(double cx, double cy, double radius, double start, double end, double aspect);
    // Prints at CurrentX/CurrentY (the text cell's top); a line end moves
    // CurrentY down by the text height and CurrentX to 0.
    void Print(const std::string& text, bool lineEnd);
    virtual double TextWidth(const std::string& text) const = 0;
    virtual double TextHeight(const std::string& text) const = 0;

protected:
    virtual void Resized() {}
    virtual void ClipChanged() {}
    virtual void DoCls() = 0;
    virtual void DoLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DoBox(double x1, double y1, double x2, double y2, bool filled) = 0;
    virtual void DoPSet(double x, double y) = 0;
    // Radii in pixels (already resolved from radius and aspect).
    virtual void DoArc(double cx, double cy, double rx, double ry, double start, double end, bool whole) = 0;
    virtual void DoText(double x, double y, const std::string& text) = 0;

private:
    void checkSize(double w, double h) const;

    CanvasHost host_;
    double screenW_ = 15360, screenH_ = 11520;
    double width_ = 0, height_ = 0, top_ = 0;
    bool pixelScale_ = false;
    uint32_t fore_ = 0;
    int drawStyle_ = 0, drawWidth_ = 1;
    CanvasFont font_;
    bool fontTransparent_ = true;
    bool clipped_ = false;
    ClipRect clip_;
};

// The canvas in force (a recording one by default); nullptr restores it.
Canvas& canvas();
void SetCanvas(Canvas* c);

// Test double: keeps every primitive in order. Text metrics follow one rule:
// a character cell is size x 2/3 wide and size x 4/3 high in pixels, so a
// text's width is Len x size x 2/3 and its height size x 4/3, each rounded.
class RecordingCanvas : public Canvas {
public:
    struct Op {
        std::string kind;  // "cls", "line", "box", "fill", "pset", "arc", "text"
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double start = 0, end = 0;  // arcs; x2, y2 hold the radii
        uint32_t color = 0;
        int style = 0, width = 1;
        CanvasFont font;
        std::string text;
        bool opaque = false;  // text on the picture's white
        bool clipped = false;
        double clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
    };

    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;

    void Reset() { *this = RecordingCanvas(); }
    // The operations of one kind, in order.
    std::vector<Op> Of(const std::string& kind) const;

    std::vector<Op> ops;

protected:
    void DoCls() override;
    void DoLine(double x1, double y1, double x2, double y2) override;
    void DoBox(double x1, double y1, double x2, double y2, bool filled) override;
    void DoPSet(double x, double y) override;
    void DoArc(double cx, double cy, double rx, double ry, double start, double end, bool whole) override;
    void DoText(double x, double y, const std::string& text) override;

private:
    Op op(const std::string& kind, double x1, double y1, double x2, double y2) const;
};

// The recording default (the one in force when no other was set).
RecordingCanvas& recording();

}  // namespace rt
