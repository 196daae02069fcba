#include "rt/qt/qtcanvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "rt/error.h"
#include "rt/qt/fonts.h"
#include "rt/qt/qtui.h"

namespace rt::qt {

namespace {

constexpr int kDotsPerMetre = 3780;  // 96 dpi
constexpr double kDegPerRad = 57.29577951308232;
// Side of the scratch picture: larger texts and batches of lines are left to Qt.
constexpr int kScratchSide = 1024;
// The most the kept batches of lines may hold.
constexpr size_t kKeptLinesBytes = size_t{64} << 20;

QImage blankImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    if (w > 0 && h > 0 && img.isNull()) Raise(7);
    img.setDotsPerMeterX(kDotsPerMetre);
    img.setDotsPerMeterY(kDotsPerMetre);
    img.fill(Qt::white);
    return img;
}

// A device with the picture's resolution for measuring text before any picture exists.
const QImage& measureDevice() {
    static const QImage img = blankImage(1, 1);
    return img;
}

QColor colorOf(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

Qt::PenStyle penStyle(int style) {
    switch (style) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

}  // namespace

QtCanvas::QtCanvas() {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QSize px = s->geometry().size();
        SetScreen(px.width() * double(kTwipsPerPixel), px.height() * double(kTwipsPerPixel));
    }
}

QtCanvas::~QtCanvas() {
    endPainting();
    if (scratchPainter_) scratchPainter_->end();
}

QFont QtCanvas::CurrentFont() const { return fontEntry().font; }

// The font of the canvas's font settings, made once per set of settings: a
// plot prints thousands of texts in a handful of styles.
const QtCanvas::FontEntry& QtCanvas::fontEntry() const {
    const CanvasFont& c = Font();
    const float size = c.size >= 1 ? c.size : 1;
    const FontKey& last = lastFontKey_;
    if (lastFont_ && last.size == size && last.bold == c.bold && last.italic == c.italic &&
        last.underline == c.underline && last.name == c.name)
        return *lastFont_;
    const FontKey key{c.name, size, c.bold, c.italic, c.underline};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        QFont f(MapFontFamily(c.name));
        f.setPointSizeF(key.size);
        f.setBold(c.bold);
        f.setItalic(c.italic);
        f.setUnderline(c.underline);
        f.setStyleStrategy(QFont::NoAntialias);
        QFontMetricsF m(f, &measureDevice());
        it = fonts_.emplace(key, FontEntry{f, m, m.ascent(), m.height()}).first;
    }
    lastFontKey_ = key;
    lastFont_ = &it->second;
    return it->second;
}

// A redraw measures the same labels again: their widths are kept.
double QtCanvas::TextWidth(const std::string& text) const {
    const FontEntry& f = fontEntry();
    auto it = widths_.find(PixelsRef{&f, text, 0, 0});
    if (it == widths_.end()) {
        if (widths_.size() > 20000) widths_.clear();
        it = widths_.emplace(PixelsKey{&f, text, 0, 0}, f.metrics.horizontalAdvance(ToQ(text))).first;
    }
    return it->second;
}

double QtCanvas::TextHeight(const std::string&) const { return fontEntry().height; }

const QImage& QtCanvas::Image() const {
    // Whoever takes the picture sees every pixel; the next drawing starts a new painter.
    endPainting();
    whiten();
    return image_;
}

void QtCanvas::endPainting() const {
    drawQueuedLines();
    if (painter_) painter_->end();
    painter_.reset();
    penKey_ = {};
}

// A plot draws thousands of thin lines one by one; the painter sets up for
// each call, so lines of one pen go to it together. One thin line draws the
// same pixels alone or among others.
void QtCanvas::queueLine(const QLineF& line) {
    queuedLines_.push_back(line);
    if (queuedLines_.size() >= 4096) drawQueuedLines();
}

void QtCanvas::drawQueuedLines() const {
    if (queuedLines_.empty()) return;
    if (!drawKeptLines()) painter_->drawLines(queuedLines_.data(), static_cast<int>(queuedLines_.size()));
    queuedLines_.clear();
}

// A redraw sends the same batches of lines again (a coastline, a course). A
// batch seen before is drawn by Qt once more on a white scratch picture at a
// whole-pixel shift and its pixels are kept; from then on they go straight
// into the picture. Only a batch well inside the picture and the clip is
// kept, so nothing is cut at an edge; a drawing that shows any pixel other
// than the pen's colour is left to Qt.
bool QtCanvas::drawKeptLines() const {
    if (!penKey_.valid || penKey_.width != 1) return false;
    constexpr int kMargin = 4;
    double x1 = queuedLines_[0].x1(), y1 = queuedLines_[0].y1(), x2 = x1, y2 = y1;
    for (const QLineF& l : queuedLines_) {
        x1 = std::min({x1, l.x1(), l.x2()});
        x2 = std::max({x2, l.x1(), l.x2()});
        y1 = std::min({y1, l.y1(), l.y2()});
        y2 = std::max({y2, l.y1(), l.y2()});
    }
    if (!(x1 >= kMargin && y1 >= kMargin && x2 < image_.width() - kMargin - 1 && y2 < image_.height() - kMargin - 1)) return false;
    if (HasClip() && !(x1 >= Clip().x1 + kMargin && y1 >= Clip().y1 + kMargin && x2 <= Clip().x2 - kMargin && y2 <= Clip().y2 - kMargin))
        return false;
    const int bx = static_cast<int>(std::floor(x1)) - kMargin, by = static_cast<int>(std::floor(y1)) - kMargin;
    const int bw = static_cast<int>(std::ceil(x2)) + kMargin + 1 - bx, bh = static_cast<int>(std::ceil(y2)) + kMargin + 1 - by;
    if (bw > kScratchSide || bh > kScratchSide) return false;
    const std::string_view bytes(reinterpret_cast<const char*>(queuedLines_.data()), queuedLines_.size() * sizeof(QLineF));
    const size_t hash = std::hash<std::string_view>()(bytes) ^ static_cast<size_t>(penKey_.style);
    auto it = keptLines_.find(hash);
    if (it == keptLines_.end() || it->second.style != penKey_.style || it->second.lines != queuedLines_) {
        // Seen for the first time (or a different batch of the same hash): Qt draws it.
        // Panning and zooming make new batches without end: what is kept is bounded by its bytes.
        if (keptBytes_ > kKeptLinesBytes) {
            keptLines_.clear();
            keptBytes_ = 0;
        }
        KeptLines k;
        k.lines = queuedLines_;
        k.style = penKey_.style;
        keptBytes_ += bytes.size();
        keptLines_[hash] = std::move(k);
        return false;
    }
    KeptLines& k = it->second;
    if (!k.captured) {
        k.captured = true;
        std::vector<QLineF> shifted = queuedLines_;
        for (QLineF& l : shifted) l.translate(-bx, -by);
        QPainter& p = scratch(bw, bh);
        QPen pen{QColor(Qt::black)};
        pen.setWidth(0);
        pen.setCosmetic(true);
        pen.setStyle(penStyle(penKey_.style));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawLines(shifted.data(), static_cast<int>(shifted.size()));
        k.exact = inkRuns(bw, bh, 0, k.runs);
        keptBytes_ += k.runs.size() * sizeof(Run);
        k.dx = bx;
        k.dy = by;
    }
    if (!k.exact) return false;
    const QRgb c = static_cast<QRgb>(penKey_.color) | 0xff000000u;
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (const Run& r : k.runs) {
        QRgb* const line = reinterpret_cast<QRgb*>(bits + (k.dy + r.dy) * stride) + k.dx + r.dx;
        std::fill(line, line + r.n, c);
    }
    return true;
}

QPainter& QtCanvas::painter() {
    drawQueuedLines();
    if (!painter_) {
        whiten();
        // The image gets a buffer of its own before the painter holds it (a
        // copy taken earlier keeps the old one), so direct pixel writes and
        // the painter share one buffer.
        image_.bits();
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        penKey_ = {};
        applyClip();
    }
    return *painter_;
}

void QtCanvas::applyClip() const {
    if (!painter_) return;
    // Lines waiting were drawn under the clip they were given.
    drawQueuedLines();
    if (HasClip())
        painter_->setClipRect(QRectF(QPointF(Clip().x1, Clip().y1), QPointF(Clip().x2 + 1, Clip().y2 + 1)));
    else
        painter_->setClipping(false);
}

void QtCanvas::ClipChanged() { applyClip(); }

// The pen of a key: one pixel wide pens are cosmetic and show the draw style,
// wider ones are solid with round ends. Set only when it changed.
QPainter& QtCanvas::usePen(const PenKey& key) {
    QPainter& p = painter();
    if (!(key == penKey_)) {
        QPen pen(colorOf(key.color));
        if (key.width <= 1) {
            pen.setWidth(0);
            pen.setCosmetic(true);
            pen.setStyle(penStyle(key.style));
        } else {
            pen.setWidth(key.width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        penKey_ = key;
    }
    return p;
}

// The canvas's pen.
QPainter& QtCanvas::pen() {
    const bool thin = DrawWidth() <= 1;
    return usePen({ForeColor(), thin ? 1 : DrawWidth(), thin ? EffectiveStyle() : 0, true});
}

void QtCanvas::Resized() {
    int w = PixelWidth(), h = PixelHeight();
    if (w == image_.width() && h == image_.height()) return;
    endPainting();
    if (cleared_) {
        // A set-up clears the picture and then sizes it step by step: a white
        // picture needs no copy, and its whitening waits for the last size.
        // The picture of the size before is kept, as a redraw comes back to it.
        if (spare_.width() == w && spare_.height() == h && spare_.isDetached()) {
            std::swap(image_, spare_);
            return;
        }
        QImage next(w, h, QImage::Format_RGB32);
        if (w > 0 && h > 0 && next.isNull()) Raise(7);
        next.setDotsPerMeterX(kDotsPerMetre);
        next.setDotsPerMeterY(kDotsPerMetre);
        spare_ = std::move(image_);
        image_ = std::move(next);
        return;
    }
    QImage next = blankImage(w, h);
    if (!image_.isNull() && !next.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
}

void QtCanvas::DoCls() {
    endPainting();
    cleared_ = true;
}

void QtCanvas::whiten() const {
    if (!cleared_) return;
    image_.fill(Qt::white);
    cleared_ = false;
}

void QtCanvas::DoLine(double x1, double y1, double x2, double y2) {
    if (image_.isNull()) return;
    const int w = DrawWidth();
    if (w > 4) {
        pen().drawLine(QLineF(x1, y1, x2, y2));
        return;
    }
    if (w < 2) {
        // The pen is set (which draws the lines waiting for another), then the line waits.
        const PenKey key{ForeColor(), 1, EffectiveStyle(), true};
        if (!(key == penKey_)) usePen(key);
        queueLine(QLineF(x1, y1, x2, y2));
        return;
    }
    // A stroked wide line costs the raster engine tens of times a thin one, and
    // a plot has thousands: a narrow one is laid as w thin lines side by side.
    const PenKey key{ForeColor(), 1, 0, true};
    if (!(key == penKey_)) usePen(key);
    const bool steep = std::fabs(y2 - y1) > std::fabs(x2 - x1);
    for (int k = 0; k < w; ++k) {
        const double o = k - (w - 1) / 2.0;
        queueLine(steep ? QLineF(x1 + o, y1, x2 + o, y2) : QLineF(x1, y1 + o, x2, y2 + o));
    }
}

void QtCanvas::DoBox(double x1, double y1, double x2, double y2, bool filled) {
    if (image_.isNull()) return;
    QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    QPainter& p = pen();
    if (filled)
        p.fillRect(QRectF(std::round(r.left()), std::round(r.top()), std::round(r.width()) + 1, std::round(r.height()) + 1),
                   colorOf(ForeColor()));
    else
        p.drawRect(r);
}

void QtCanvas::DoPSet(double x, double y) {
    if (image_.isNull()) return;
    int w = DrawWidth();
    if (w <= 1) {
        // The painter began on an image of its own, so the pixel lands in the same buffer.
        painter();
        int px = static_cast<int>(std::round(x)), py = static_cast<int>(std::round(y));
        if (image_.valid(px, py) && InClip(px, py)) image_.setPixel(px, py, static_cast<QRgb>(ForeColor()) | 0xff000000u);
        return;
    }
    QPainter& p = painter();
    p.setPen(Qt::NoPen);
    p.setBrush(colorOf(ForeColor()));
    penKey_ = {};
    QRectF dot(std::round(x - w / 2.0), std::round(y - w / 2.0), w, w);
    if (w <= 3)
        p.drawRect(dot);
    else
        p.drawEllipse(dot);
}

void QtCanvas::DoArc(double cx, double cy, double rx, double ry, double start, double end, bool whole) {
    if (image_.isNull()) return;
    QRectF r(cx - rx, cy - ry, 2 * rx, 2 * ry);
    QPainter& p = pen();
    if (whole) {
        p.drawEllipse(r);
        return;
    }
    double span = end - start;
    if (span < 0) span += 2 * M_PI;
    p.drawArc(r, static_cast<int>(std::lround(start * kDegPerRad * 16)), static_cast<int>(std::lround(span * kDegPerRad * 16)));
}

// The pixels a text sets, drawn once by Qt on a white scratch picture at the
// same fraction of a pixel: unantialiased letters are whole pixels of the
// pen's colour, so the same pixels land wherever the text goes by whole
// pixels. A text whose drawing shows any other colour is left to Qt.
QtCanvas::TextPixels QtCanvas::textPixels(const FontEntry& f, const QStaticText& st, double fx, double fy) const {
    TextPixels t;
    const int margin = 8 + static_cast<int>(std::ceil(f.height));
    const int w = static_cast<int>(std::ceil(st.size().width())) + 2 * margin, h = static_cast<int>(std::ceil(f.height)) + 2 * margin;
    if (w > kScratchSide || h > kScratchSide) return t;
    QPainter& p = scratch(w, h);
    p.setFont(f.font);
    p.setPen(QColor(Qt::black));
    p.drawStaticText(QPointF(margin + fx, margin + fy), st);
    t.exact = inkRuns(w, h, margin, t.runs);
    return t;
}

// The scratch picture for kept pixels with its painter, its corner w x h
// white: one for all, as a painter costs more to begin than a label to draw.
QPainter& QtCanvas::scratch(int w, int h) const {
    if (!scratchPainter_) {
        scratch_ = QImage(kScratchSide, kScratchSide, QImage::Format_RGB32);
        if (scratch_.isNull()) Raise(7);
        scratch_.setDotsPerMeterX(kDotsPerMetre);
        scratch_.setDotsPerMeterY(kDotsPerMetre);
        scratchPainter_ = std::make_unique<QPainter>(&scratch_);
        scratchPainter_->setRenderHint(QPainter::Antialiasing, false);
    }
    uchar* const bits = scratch_.bits();
    for (int y = 0; y < h; ++y) std::memset(bits + y * scratch_.bytesPerLine(), 0xff, static_cast<size_t>(w) * 4);
    return *scratchPainter_;
}

// The runs of black pixels of the scratch's corner w x h, from its point
// (margin, margin); false when a pixel is of another colour or ink touches
// the corner's edge (the drawing may have been cut).
bool QtCanvas::inkRuns(int w, int h, int margin, std::vector<Run>& runs) const {
    runs.clear();
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
        for (int x = 0; x < w;) {
            const QRgb c = row[x] & 0xffffffu;
            if (c == 0xffffffu) {
                ++x;
                continue;
            }
            if (c != 0 || x == 0 || y == 0 || y == h - 1) return false;
            int e = x;
            while (e < w && (row[e] & 0xffffffu) == 0) ++e;
            if (e == w) return false;
            runs.push_back({y - margin, x - margin, e - x});
            x = e;
        }
    }
    return true;
}

// Qt's laid-out text of a label in a font, kept for the next redraw.
const QStaticText& QtCanvas::staticText(const FontEntry& f, const std::string& text) {
    auto key = std::make_pair(&f, text);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        if (texts_.size() > 20000) texts_.clear();
        QStaticText st(ToQ(text));
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        st.prepare(QTransform(), f.font);
        it = texts_.emplace(std::move(key), std::move(st)).first;
    }
    return it->second;
}

void QtCanvas::DoText(double x, double y, const std::string& text) {
    if (image_.isNull()) return;
    const FontEntry& f = fontEntry();
    QPainter& p = painter();
    if (!FontTransparent()) p.fillRect(QRectF(x, y, TextWidth(text), f.height), Qt::white);
    // Unclipped, the kept pixels of the text go straight into the picture.
    const double bx = std::floor(x), by = std::floor(y);
    if (!HasClip() && x >= 0 && y >= 0 && bx < kMaxSide && by < kMaxSide) {
        const PixelsRef ref{&f, text, x - bx, y - by};
        auto pt = pixels_.find(ref);
        if (pt == pixels_.end()) {
            if (pixels_.size() > 20000) pixels_.clear();
            TextPixels t = textPixels(f, staticText(f, text), ref.fx, ref.fy);
            pt = pixels_.emplace(PixelsKey{&f, text, ref.fx, ref.fy}, std::move(t)).first;
        }
        if (pt->second.exact) {
            const QRgb c = static_cast<QRgb>(ForeColor()) | 0xff000000u;
            const int ox = static_cast<int>(bx), oy = static_cast<int>(by), w = image_.width(), h = image_.height();
            uchar* const bits = image_.bits();
            const qsizetype stride = image_.bytesPerLine();
            for (const Run& r : pt->second.runs) {
                const int row = oy + r.dy;
                if (row < 0 || row >= h) continue;
                const int x1 = std::max(0, ox + r.dx), x2 = std::min(w, ox + r.dx + r.n);
                QRgb* const line = reinterpret_cast<QRgb*>(bits + row * stride);
                if (x1 < x2) std::fill(line + x1, line + x2, c);
            }
            return;
        }
    }
    p.setFont(f.font);
    p.setPen(colorOf(ForeColor()));
    penKey_ = {};
    p.drawStaticText(QPointF(x, y), staticText(f, text));
}

}  // namespace rt::qt
