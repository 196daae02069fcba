#pragma once
// A scrolling container holding a white canvas whose drawn texts persist.
// Positions and sizes are in twips, converted once from the screen's logical DPI.
#include <QScrollArea>
#include <QWidget>

#include <string>
#include <vector>

namespace rt::qt {

int TwipsToPixels(double twips);
int PixelsToTwips(int pixels);

// One text drawn on the canvas, with what it was drawn against.
struct DrawnText {
    std::string text;
    int rowArray = 0, row = 0;
    double rowsAbove = 0;
    int left = 0, top = 0;  // twips
    int colour = 0;         // standard colour number 0..15
};

class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent = nullptr);
    // Draws a text; colour 15 over the same text at the same place wipes it.
    void DrawText(const DrawnText& t);
    const std::vector<DrawnText>& Texts() const { return texts_; }
    void ClearTexts();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<DrawnText> texts_;
};

class ScrollContainer : public QScrollArea {
public:
    explicit ScrollContainer(QWidget* parent = nullptr);
    int VScrollPos() const;
    void SetVScrollPos(int twips);
    int HScrollPos() const;
    void SetHScrollPos(int twips);
    // Extents follow the canvas; setting them resizes it.
    void SetVExtent(int twips);
    void SetHExtent(int twips);
    void SetVLargeStep(int twips);
    void SetVSmallStep(int twips);
    int VLargeStep() const { return largeV_; }
    int VSmallStep() const { return smallV_; }
    int VMinPos = 0, HMinPos = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int largeV_ = 0, smallV_ = 0;
};

// The sixteen standard colours by number.
QColor StandardColour(int n);

}  // namespace rt::qt
