#include "rt/printers.h"

#include <algorithm>

#include "rt/error.h"

namespace rt {

namespace {
PrinterList*& currentList() {
    static PrinterList* p = nullptr;
    return p;
}
}  // namespace

void PrinterObject::Begin() {
    if (started_) return;
    BeginDevice();
    started_ = true;
}

void PrinterObject::Print(const std::string& text, bool lineEnd) {
    Begin();
    // A line that would pass the foot of the page goes to the top of the next;
    // the segments of one line stay together.
    if (!midLine_ && y_ > 0 && y_ + LineHeight(font_) > PageHeight()) {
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

void ScriptedPrinter::Op() {
    if (++operations == failAt) Raise(482);
}

void ScriptedPrinter::Draw(int page, double x, double y, const std::string& text, const PrintFont& font) {
    Op();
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
