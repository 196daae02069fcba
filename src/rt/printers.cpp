/*
 * Keeps the place on the page for a printer (position, page number, whether a document is open,
 * whether a line is unfinished) and passes the real work to the device hooks a derived printer
 * supplies. Output opens the document on demand, and ending or dropping it brings position and
 * page back to the start. The scripted printer at the end records what it is given and counts its
 * operations so that a chosen one can fail.
 */
#include "rt/printers.h"

#include <algorithm>
#include <utility>

#include "rt/canvas.h"
#include "rt/error.h"

namespace rt {

namespace {
// Null stands for the scripted list, which printers() then hands out.
PrinterList*& currentList() {
    static PrinterList* p = nullptr;
    return p;
}
}  // namespace

void PrinterObject::Begin() {
    // started_ is set after the device has begun, so a failing start leaves the document unopened
    // and the next output tries again.
    if (started_) return;
    BeginDevice();
    started_ = true;
}

void PrinterObject::Print(const std::string& text, bool lineEnd) {
    // At size 10 a scripted line is 240 twips high: 70 lines reach 16800, and the next would end
    // at 17040, past 16838, so it opens a new page. The y_ > 0 test keeps a line taller than the
    // page from being moved on from an empty page.
    Begin();
    // A line that would pass the foot of the page goes to the top of the next;
    // the segments of one line stay together.
    if (!midLine_ && y_ > 0 && y_ + LineHeight(font_) > PageHeight()) {
        // The device goes first: if it raises, page_ and y_ still describe the old page.
        NextDevicePage();
        ++page_;
        y_ = 0;
    }
    Draw(page_, x_, y_, text, font_);
    midLine_ = !lineEnd;
    if (lineEnd) {
        x_ = 0;
        y_ += LineHeight(font_);
    } else {
        x_ += Measure(font_, text);
    }
}

void PrinterObject::NewPage() {
    Begin();
    NextDevicePage();
    ++page_;
    x_ = y_ = 0;
    midLine_ = false;
}

void PrinterObject::Reset() {
    started_ = false;
    midLine_ = false;
    page_ = 1;
    x_ = y_ = 0;
}

void PrinterObject::EndDoc() {
    if (started_) {
        // A failing end leaves nothing half done behind either.
        try {
            EndDevice();
        } catch (...) {
            Reset();
            throw;
        }
    }
    Reset();
}

void PrinterObject::KillDoc() {
    if (started_) AbortDevice();
    Reset();
}

// Asking for the orientation already in force keeps the open document.
void PrinterObject::SetOrientation(int orientation) {
    if (DeviceOrientation() == orientation) return;
    KillDoc();
    SetDeviceOrientation(orientation);
}

void PrinterObject::PaintPicture(const Canvas& picture, double x1, double y1, double w1, double h1, double x2,
                                 double y2, double w2, double h2) {
    Begin();
    DrawPicture(page_, picture, x1, y1, w1, h1, x2, y2, w2, h2);
}

void ScriptedPrinter::SetDeviceOrientation(int o) {
    // Counted before the swap, so a scripted failure leaves size and orientation as they were.
    Op();
    if (o != orientation) std::swap(width, height);
    orientation = o;
}

void ScriptedPrinter::DrawPicture(int page, const Canvas& picture, double x1, double y1, double w1, double h1,
                                  double x2, double y2, double w2, double h2) {
    Op();
    pictures.push_back({page, x1, y1, w1, h1, x2, y2, w2, h2, picture.PixelWidth(), picture.PixelHeight()});
}

void ScriptedPrinter::Op() {
    // The count is raised before the test, so failAt = 0 matches no operation and failAt = 1 hits
    // the first.
    if (++operations == failAt) Raise(482);
}

void ScriptedPrinter::Draw(int page, double x, double y, const std::string& text, const PrintFont& font) {
    Op();
    // A text that fails here has been counted but is not recorded.
    if (++draws == failDraw) Raise(482);
    segments.push_back({page, x, y, text, font});
}

ScriptedPrinters& scriptedPrinters() {
    static ScriptedPrinters s;
    return s;
}

PrinterList& printers() { return currentList() ? *currentList() : scriptedPrinters(); }
void SetPrinters(PrinterList* p) { currentList() = p; }

void ScriptedPrinters::SetCurrent(const std::string& name) {
    // The name is checked first, so an unknown one leaves the current printer unchanged.
    if (std::find(names.begin(), names.end(), name) == names.end()) Raise(482);
    current = name;
}

void ScriptedPrinters::RawJob(const std::string& bytes) {
    if (failRaw) Raise(482);
    rawJobs.emplace_back(current, bytes);
}

void ScriptedPrinters::Reset() {
    names.clear();
    defaultName.clear();
    current.clear();
    // Clearing first disarms failAt, since the font settings below are device operations and could
    // raise. The second Clear removes those operations from the count.
    printer.Clear();
    printer.KillDoc();
    printer.discards = 0;
    printer.SetFontName("Consolas");
    printer.SetFontSize(10);
    printer.SetBold(false);
    printer.SetUnderline(false);
    printer.SetForeColor(0);
    printer.Clear();
    rawJobs.clear();
    failRaw = false;
}

}  // namespace rt
