#pragma once
// The printers as the program chooses among them: the system's printers in
// their order, the default one, and the program's current printer. The Qt side
// lists the print queues and a PDF printer; tests script the list.
//
// The printer object of the current printer works as the old one did: twips,
// the page begun by the first output, a new page begun by itself when a line
// would pass the printable height, and a line advance by the height of the
// font in force when the line ends. Every failure raises run-time error 482.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class Canvas;

struct PrintFont {
    std::string name = "Consolas";
    float size = 10;
    bool bold = false;
    bool underline = false;
    uint32_t rgb = 0;  // 0xRRGGBB
};

class PrinterObject {
public:
    virtual ~PrinterObject() = default;

    // Font settings reach the device: a printer that cannot be used fails here.
    void SetFontName(const std::string& name) { Setting(), font_.name = name; }
    void SetFontSize(float size) { Setting(), font_.size = size; }
    float FontSize() const { return font_.size; }
    void SetBold(bool on) { Setting(), font_.bold = on; }
    bool Bold() const { return font_.bold; }
    void SetUnderline(bool on) { Setting(), font_.underline = on; }
    void SetForeColor(uint32_t rgb) { Setting(), font_.rgb = rgb; }
    // Kept for the callers' sake; the devices choose their own quality.
    void SetPrintQuality(int) {}
    const PrintFont& Font() const { return font_; }

    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void SetCurrentX(double x) { x_ = x; }
    void SetCurrentY(double y) { y_ = y; }
    // Printable area in twips.
    double ScaleWidth() { return PageWidth(); }
    double ScaleHeight() { return PageHeight(); }
    double TextWidth(const std::string& text) { return Measure(font_, text); }
    // Number of the page being printed (1 before any output).
    int Page() const { return page_; }

    // Prints at CurrentX/CurrentY; with a line end CurrentX goes back to 0
    // and CurrentY down by the font's line height, else CurrentX moves on.
    void Print(const std::string& text, bool lineEnd);
    void NewPage();
    // Ends the document: the job goes to the printer.
    void EndDoc();
    // Drops the unfinished document (nothing reaches paper, a half file goes).
    void KillDoc();
    bool Started() const { return started_; }

    // Pictures on the page (the plots).
    std::string DeviceName() { return QueryDeviceName(); }
    // 1 portrait, 2 landscape.
    int Orientation() { return DeviceOrientation(); }
    // A change of orientation discards the document in progress.
    void SetOrientation(int orientation);
    // Prints the part (x2, y2, w2, h2) of the picture's image, in twips of the
    // picture, into the rectangle (x1, y1, w1, h1) of the page, in twips. A part
    // beyond the image or a rectangle beyond the page prints blank or not at all.
    void PaintPicture(const Canvas& picture, double x1, double y1, double w1, double h1, double x2, double y2,
                      double w2, double h2);

protected:
    virtual void Setting() {}
    virtual double PageWidth() = 0;
    virtual double PageHeight() = 0;
    virtual double Measure(const PrintFont& font, const std::string& text) = 0;
    virtual double LineHeight(const PrintFont& font) = 0;
    virtual void BeginDevice() = 0;
    virtual void Draw(int page, double x, double y, const std::string& text, const PrintFont& font) = 0;
    virtual void NextDevicePage() = 0;
    virtual void EndDevice() = 0;
    virtual void AbortDevice() = 0;
    virtual std::string QueryDeviceName() = 0;
    virtual int DeviceOrientation() = 0;
    virtual void SetDeviceOrientation(int orientation) = 0;
    virtual void DrawPicture(int page, const Canvas& picture, double x1, double y1, double w1, double h1, double x2,
                             double y2, double w2, double h2) = 0;

private:
    void Begin();
    void Reset();

    PrintFont font_;
    double x_ = 0, y_ = 0;
    int page_ = 1;
    bool started_ = false;
    bool midLine_ = false;
};

class PrinterList {
public:
    virtual ~PrinterList() = default;
    virtual std::vector<std::string> Names() = 0;
    // Device name of the system's default printer ("" when there is none).
    virtual std::string DefaultName() = 0;
    virtual std::string Current() = 0;
    // Makes a listed printer the program's printer; raises 482 for an unknown name.
    virtual void SetCurrent(const std::string& name) = 0;
    // The printer object of the current printer.
    virtual PrinterObject& Printer() = 0;
    // Sends bytes unchanged to the current printer as one raw job.
    virtual void RawJob(const std::string& bytes) = 0;
};

PrinterList& printers();
void SetPrinters(PrinterList* p);  // nullptr restores the scripted default

// A printer with fixed metrics that records everything printed: a page 11906
// twips wide and 16838 high, characters 12 x size twips wide, lines 24 x size
// high. failAt = n raises 482 at the n-th device operation (1 the first,
// counted since Clear), failDraw = n at the n-th text drawn. Its device name
// is the scripted list's current printer; a change of orientation swaps the
// page's width and height.
class ScriptedPrinter : public PrinterObject {
public:
    struct Segment {
        int page;
        double x, y;
        std::string text;
        PrintFont font;
    };
    // A picture part: page rectangle (x1, y1, w1, h1), image part (x2, y2, w2, h2).
    struct Picture {
        int page;
        double x1, y1, w1, h1, x2, y2, w2, h2;
        int32_t pixelWidth, pixelHeight;  // the picture's size
    };
    void Clear() {
        segments.clear();
        pictures.clear();
        pagesBegun = ends = discards = docs = operations = draws = 0;
        failAt = failDraw = 0;
        width = 11906;
        height = 16838;
        orientation = 1;
    }

    std::vector<Segment> segments;
    std::vector<Picture> pictures;
    std::string device;
    int orientation = 1;
    int docs = 0;        // documents begun
    int pagesBegun = 0;  // pages begun after the first of a document
    int ends = 0, discards = 0;
    int operations = 0, draws = 0;
    int failAt = 0, failDraw = 0;
    double width = 11906, height = 16838;

protected:
    void Setting() override { Op(); }
    double PageWidth() override { return Op(), width; }
    double PageHeight() override { return Op(), height; }
    double Measure(const PrintFont& f, const std::string& t) override {
        Op();
        return 12.0 * f.size * static_cast<double>(t.size());
    }
    double LineHeight(const PrintFont& f) override { return 24.0 * f.size; }
    void BeginDevice() override { Op(), ++docs; }
    void Draw(int page, double x, double y, const std::string& text, const PrintFont& font) override;
    void NextDevicePage() override { Op(), ++pagesBegun; }
    void EndDevice() override { Op(), ++ends; }
    void AbortDevice() override { ++discards; }
    std::string QueryDeviceName() override { return device; }
    int DeviceOrientation() override { return orientation; }
    void SetDeviceOrientation(int o) override;
    void DrawPicture(int page, const Canvas& picture, double x1, double y1, double w1, double h1, double x2, double y2,
                     double w2, double h2) override;

private:
    void Op();
};

class ScriptedPrinters : public PrinterList {
public:
    std::vector<std::string> Names() override { return names; }
    std::string DefaultName() override { return defaultName; }
    std::string Current() override { return current; }
    void SetCurrent(const std::string& name) override;
    PrinterObject& Printer() override {
        printer.device = current;
        return printer;
    }
    void RawJob(const std::string& bytes) override;
    void Reset();

    std::vector<std::string> names;
    std::string defaultName;
    std::string current;
    ScriptedPrinter printer;
    // Raw jobs as (printer, bytes); failRaw raises 482 instead.
    std::vector<std::pair<std::string, std::string>> rawJobs;
    bool failRaw = false;
};

ScriptedPrinters& scriptedPrinters();

}  // namespace rt
