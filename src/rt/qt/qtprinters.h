#pragma once
// The printer list over the system's print queues (CUPS), with a printer that
// writes PDF files after them, and the printer object over QPrinter/QPainter.
#include <QPainter>
#include <QPrinter>

#include <memory>
#include <string>

#include "rt/printers.h"

namespace rt::qt {

inline constexpr const char* kPdfPrinter = "Print to PDF";

// The printer object of one device. For the PDF printer the file is asked for
// (a save dialog) when a document begins, unless a path is preset.
class QtPrinter : public rt::PrinterObject {
public:
    explicit QtPrinter(const std::string& device);
    ~QtPrinter() override;
    const std::string& Device() const { return device_; }
    // Preset file of the PDF printer: no dialog asks for it (used once).
    std::string pdfPath;

protected:
    void Setting() override;
    double PageWidth() override;
    double PageHeight() override;
    double Measure(const PrintFont& font, const std::string& text) override;
    double LineHeight(const PrintFont& font) override;
    void BeginDevice() override;
    void Draw(int page, double x, double y, const std::string& text, const PrintFont& font) override;
    void NextDevicePage() override;
    void EndDevice() override;
    void AbortDevice() override;
    std::string QueryDeviceName() override { return device_; }
    int DeviceOrientation() override;
    void SetDeviceOrientation(int orientation) override;
    void DrawPicture(int page, const rt::Canvas& picture, double x1, double y1, double w1, double h1, double x2,
                     double y2, double w2, double h2) override;

private:
    void MakeDevice();
    bool IsPdf() const { return device_ == kPdfPrinter; }
    double Dpi() const;
    QFont ToQFont(const PrintFont& f) const;

    std::string device_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::string outputFile_;
    // Kept across documents: the device is made afresh for each.
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

class QtPrinters : public rt::PrinterList {
public:
    std::vector<std::string> Names() override;
    std::string DefaultName() override;
    std::string Current() override;
    void SetCurrent(const std::string& name) override;
    rt::PrinterObject& Printer() override;
    // CUPS raw job; for the PDF printer the bytes go to the file the user picks.
    void RawJob(const std::string& bytes) override;

    // Preset file for the next PDF document or raw job: no dialog asks for it.
    void PresetPdfPath(const std::string& path) { pdfPath_ = path; }

private:
    std::string current_;
    std::unique_ptr<QtPrinter> printer_;
    std::string pdfPath_;
};

// Asks where a PDF goes (empty on Cancel).
std::string AskPdfPath();

}  // namespace rt::qt
