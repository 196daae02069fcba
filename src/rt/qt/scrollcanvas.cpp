/*
 * Keeps a list of texts and repaints them from it on each paint event, inside a scroll area whose
 * own interface speaks twips while Qt works in pixels. Drawing calls only change the list and ask
 * for a repaint; positions become pixels when painted. Scroll positions go through the same
 * rounding conversions, so one read back can differ slightly from the one set.
 */
#include "rt/qt/scrollcanvas.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

#include "rt/qt/qtui.h"

namespace rt::qt {

namespace {

double dpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double d = s ? s->logicalDotsPerInchY() : 96.0;
    return d > 0 ? d : 96.0;
}

}  // namespace

// An inch is 1440 twips, so at 96 DPI a pixel is 15 twips: 100 twips give 7 pixels, which convert
// back to 105.
int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips * dpi() / 1440.0)); }
int PixelsToTwips(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / dpi())); }

QColor StandardColour(int n) {
    static const QColor c[16] = {{0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
                                 {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
                                 {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
                                 {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
    // The mask keeps the index in range: 16 gives entry 0.
    return c[n & 15];
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void Canvas::DrawText(const DrawnText& t) {
    if (t.colour == 15) {
        // Removes every matching entry, whatever its colour or row; the wiping text itself is not
        // stored.
        std::erase_if(texts_, [&](const DrawnText& d) { return d.text == t.text && d.left == t.left && d.top == t.top; });
    } else {
        texts_.push_back(t);
    }
    update();
}

void Canvas::ClearTexts() {
    texts_.clear();
    update();
}

void Canvas::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setFont(font());
    const int ascent = p.fontMetrics().ascent();
    for (const DrawnText& t : texts_) {
        p.setPen(StandardColour(t.colour));
        // drawText takes the baseline, so the ascent is added to make top the upper edge.
        p.drawText(TwipsToPixels(t.left), TwipsToPixels(t.top) + ascent, ToQ(t.text));
    }
}

ScrollContainer::ScrollContainer(QWidget* parent) : QScrollArea(parent) {
    // If resizable, the scroll area could override the sizes set by SetVExtent and SetHExtent.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
}

int ScrollContainer::VScrollPos() const { return PixelsToTwips(verticalScrollBar()->value()); }

void ScrollContainer::keyPressEvent(QKeyEvent* e) {
    // The window's key handlers page and scroll the container; a key that a row
    // passed on must not step it a second time.
    e->ignore();
}

void ScrollContainer::SetVScrollPos(int twips) { verticalScrollBar()->setValue(TwipsToPixels(std::max(twips, VMinPos))); }
int ScrollContainer::HScrollPos() const { return PixelsToTwips(horizontalScrollBar()->value()); }
void ScrollContainer::SetHScrollPos(int twips) { horizontalScrollBar()->setValue(TwipsToPixels(std::max(twips, HMinPos))); }

void ScrollContainer::SetVExtent(int twips) {
    if (QWidget* w = widget()) w->resize(w->width(), TwipsToPixels(twips));
}

void ScrollContainer::SetHExtent(int twips) {
    if (QWidget* w = widget()) w->resize(TwipsToPixels(twips), w->height());
}

void ScrollContainer::SetVLargeStep(int twips) {
    largeV_ = twips;
    // At least one pixel: 7 twips at 96 DPI would round to 0.
    verticalScrollBar()->setPageStep(std::max(TwipsToPixels(twips), 1));
}

void ScrollContainer::SetVSmallStep(int twips) {
    smallV_ = twips;
    verticalScrollBar()->setSingleStep(std::max(TwipsToPixels(twips), 1));
}

}  // namespace rt::qt
