#pragma once
// The drawing canvas on a QImage: the persistent picture of the plot, drawn
// without antialiasing at 96 dpi, so tests can read exact pixels.
#include <QFont>
#include <QImage>

#include "rt/canvas.h"

namespace rt::qt {

class QtCanvas : public rt::Canvas {
public:
    // Takes the screen size from the primary screen when there is one.
    QtCanvas();

    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;

    // The persistent image (for the window, the clipboard and the printer).
    const QImage& Image() const { return image_; }
    QFont CurrentFont() const;

protected:
    void Resized() override;
    void DoCls() override;
    void DoLine(double x1, double y1, double x2, double y2) override;
    void DoBox(double x1, double y1, double x2, double y2, bool filled) override;
    void DoPSet(double x, double y) override;
    void DoArc(double cx, double cy, double rx, double ry, double start, double end, bool whole) override;
    void DoText(double x, double y, const std::string& text) override;

private:
    QImage image_;
};

}  // namespace rt::qt
