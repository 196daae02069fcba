#include "rt/qt/qtcanvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "rt/error.h"
#include "rt/qt/fonts.h"
#include "rt/qt/qtui.h"

namespace rt::qt {

namespace {

constexpr int kDotsPerMetre = 3780;  // 96 dpi
constexpr double kDegPerRad = 57.29577951308232;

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

QFont QtCanvas::CurrentFont() const {
    QFont f(MapFontFamily(Font().name));
    f.setPointSizeF(Font().size >= 1 ? Font().size : 1);
    f.setBold(Font().bold);
    f.setItalic(Font().italic);
    f.setUnderline(Font().underline);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

double QtCanvas::TextWidth(const std::string& text) const {
    return QFontMetricsF(CurrentFont(), &measureDevice()).horizontalAdvance(ToQ(text));
}

double QtCanvas::TextHeight(const std::string&) const {
    return QFontMetricsF(CurrentFont(), &measureDevice()).height();
}

void QtCanvas::Resized() {
    int w = PixelWidth(), h = PixelHeight();
    if (w == image_.width() && h == image_.height()) return;
    QImage next = blankImage(w, h);
    if (!image_.isNull() && !next.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
}

namespace {

// A painter on the picture with the canvas's pen: one pixel wide pens are
// cosmetic and show the draw style, wider ones are solid with round ends.
class Pen {
public:
    Pen(QImage& img, const Canvas& c) : p_(&img) {
        p_.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(colorOf(c.ForeColor()));
        if (c.DrawWidth() <= 1) {
            pen.setWidth(0);
            pen.setCosmetic(true);
            pen.setStyle(penStyle(c.EffectiveStyle()));
        } else {
            pen.setWidth(c.DrawWidth());
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        p_.setPen(pen);
    }
    QPainter* operator->() { return &p_; }

private:
    QPainter p_;
};

}  // namespace

void QtCanvas::DoCls() { image_.fill(Qt::white); }

void QtCanvas::DoLine(double x1, double y1, double x2, double y2) {
    if (image_.isNull()) return;
    Pen(image_, *this)->drawLine(QLineF(x1, y1, x2, y2));
}

void QtCanvas::DoBox(double x1, double y1, double x2, double y2, bool filled) {
    if (image_.isNull()) return;
    QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    Pen p(image_, *this);
    if (filled)
        p->fillRect(QRectF(std::round(r.left()), std::round(r.top()), std::round(r.width()) + 1,
                           std::round(r.height()) + 1),
                    colorOf(ForeColor()));
    else
        p->drawRect(r);
}

void QtCanvas::DoPSet(double x, double y) {
    if (image_.isNull()) return;
    int w = DrawWidth();
    if (w <= 1) {
        int px = static_cast<int>(std::round(x)), py = static_cast<int>(std::round(y));
        if (image_.valid(px, py)) image_.setPixel(px, py, static_cast<QRgb>(ForeColor()) | 0xff000000u);
        return;
    }
    Pen p(image_, *this);
    p->setPen(Qt::NoPen);
    p->setBrush(colorOf(ForeColor()));
    QRectF dot(std::round(x - w / 2.0), std::round(y - w / 2.0), w, w);
    if (w <= 3)
        p->drawRect(dot);
    else
        p->drawEllipse(dot);
}

void QtCanvas::DoArc(double cx, double cy, double rx, double ry, double start, double end, bool whole) {
    if (image_.isNull()) return;
    QRectF r(cx - rx, cy - ry, 2 * rx, 2 * ry);
    Pen p(image_, *this);
    if (whole) {
        p->drawEllipse(r);
        return;
    }
    double span = end - start;
    if (span < 0) span += 2 * M_PI;
    p->drawArc(r, static_cast<int>(std::lround(start * kDegPerRad * 16)), static_cast<int>(std::lround(span * kDegPerRad * 16)));
}

void QtCanvas::DoText(double x, double y, const std::string& text) {
    if (image_.isNull()) return;
    QPainter p(&image_);
    QFont f = CurrentFont();
    p.setFont(f);
    p.setPen(colorOf(ForeColor()));
    p.drawText(QPointF(x, y + QFontMetricsF(f, &image_).ascent()), ToQ(text));
}

}  // namespace rt::qt
