#pragma once
// The drawing canvas on a QImage: the persistent picture of the plot, drawn
// without antialiasing at 96 dpi, so tests can read exact pixels.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QStaticText>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rt/canvas.h"

class QPainter;

namespace rt::qt {

class QtCanvas : public rt::Canvas {
public:
    // Takes the screen size from the primary screen when there is one.
    QtCanvas();
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;

    // The persistent image (for the window, the clipboard and the printer).
    const QImage& Image() const;
    QFont CurrentFont() const;

protected:
    void Resized() override;
    void ClipChanged() override;
    void DoCls() override;
    void DoLine(double x1, double y1, double x2, double y2) override;
    void DoBox(double x1, double y1, double x2, double y2, bool filled) override;
    void DoPSet(double x, double y) override;
    void DoArc(double cx, double cy, double rx, double ry, double start, double end, bool whole) override;
    void DoText(double x, double y, const std::string& text) override;

private:
    struct FontKey {
        std::string name;
        float size;
        bool bold, italic, underline;
        bool operator<(const FontKey& o) const {
            return std::tie(name, size, bold, italic, underline) < std::tie(o.name, o.size, o.bold, o.italic, o.underline);
        }
    };
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
        double ascent, height;
    };
    struct PenKey {
        uint32_t color = 0;
        int width = 0, style = 0;
        bool valid = false;
        bool operator==(const PenKey& o) const {
            return valid && o.valid && color == o.color && width == o.width && style == o.style;
        }
    };
    // A row of pixels of one drawing, from the drawing's whole-pixel place.
    struct Run {
        int dy, dx, n;
    };
    // The pixels of a text at a fraction of a pixel; not exact when Qt must draw it itself.
    struct TextPixels {
        std::vector<Run> runs;
        bool exact = false;
    };
    // A batch of thin lines and its pixels, kept from its second drawing on.
    struct KeptLines {
        std::vector<QLineF> lines;
        int style = 0;
        bool captured = false, exact = false;
        int dx = 0, dy = 0;
        std::vector<Run> runs;
    };
    QPainter& scratch(int w, int h) const;
    bool inkRuns(int w, int h, int margin, std::vector<Run>& runs) const;
    bool drawKeptLines() const;
    struct PixelsRef {
        const FontEntry* font;
        std::string_view text;
        double fx, fy;
    };
    struct PixelsKey {
        const FontEntry* font;
        std::string text;
        double fx, fy;
    };
    // Found by a reference, so a look-up copies no text.
    struct PixelsHash {
        using is_transparent = void;
        template <class A>
        size_t operator()(const A& a) const {
            size_t h = std::hash<std::string_view>()(a.text);
            for (size_t v : {std::hash<const void*>()(a.font), std::hash<double>()(a.fx), std::hash<double>()(a.fy)})
                h = (h ^ v) * 0x100000001b3ull;
            return h;
        }
    };
    struct PixelsEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.font == b.font && a.fx == b.fx && a.fy == b.fy && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    const QStaticText& staticText(const FontEntry& f, const std::string& text);
    TextPixels textPixels(const FontEntry& f, const QStaticText& st, double fx, double fy) const;
    const FontEntry& fontEntry() const;
    QPainter& painter();
    QPainter& usePen(const PenKey& key);
    QPainter& pen();
    void applyClip() const;
    void endPainting() const;
    // A cleared picture is made white when it is next drawn on or looked at.
    void whiten() const;
    // Thin lines wait in a batch for the next other drawing, pen or look at the image.
    void queueLine(const QLineF& line);
    void drawQueuedLines() const;

    mutable QImage image_;
    // Cleared (or never drawn on): every pixel is white once whiten() ran.
    mutable bool cleared_ = true;
    QImage spare_;
    // One painter lasts from the first drawing until someone takes the image.
    mutable std::unique_ptr<QPainter> painter_;
    mutable PenKey penKey_;
    mutable std::map<FontKey, FontEntry> fonts_;
    // The entry of the last font asked for.
    mutable FontKey lastFontKey_;
    mutable const FontEntry* lastFont_ = nullptr;
    std::map<std::pair<const FontEntry*, std::string>, QStaticText> texts_;
    mutable std::unordered_map<PixelsKey, double, PixelsHash, PixelsEqual> widths_;
    std::unordered_map<PixelsKey, TextPixels, PixelsHash, PixelsEqual> pixels_;
    mutable std::unordered_map<size_t, KeptLines> keptLines_;
    mutable size_t keptBytes_ = 0;
    mutable QImage scratch_;
    mutable std::unique_ptr<QPainter> scratchPainter_;
    mutable std::vector<QLineF> queuedLines_;
};

}  // namespace rt::qt
