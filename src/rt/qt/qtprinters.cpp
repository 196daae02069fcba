/*
 * Prints text and canvas pictures through a QPainter on a QPrinter, and lists the system's print
 * queues with a PDF printer after them. Positions and sizes come in as twips, 1440 to the inch,
 * and are scaled by the device's resolution. A document runs from BeginDevice, which starts the
 * painter that drawing needs, through page breaks to EndDevice or AbortDevice, and both endings
 * put a new QPrinter in place. A preset PDF path passes from the list to the printer and serves
 * once.
 */
#include "rt/qt/qtprinters.h"

#include <cups/cups.h>

#include <QFileDialog>
#include <QFontMetricsF>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>

#include "rt/error.h"
#include "rt/files.h"
#include "rt/qt/fonts.h"
#include "rt/qt/qtcanvas.h"
#include "rt/qt/qtui.h"

namespace rt::qt {

std::string AskPdfPath() {
    return FromQ(QFileDialog::getSaveFileName(nullptr, "Print to PDF", QString(), "PDF files (*.pdf)"));
}

QtPrinter::QtPrinter(const std::string& device) : device_(device) { MakeDevice(); }

// A fresh device for every document: the PDF engine keeps its pen from the
// document before and would skip a colour change back to it.
void QtPrinter::MakeDevice() {
    // The old printer is destroyed here, so a painter on it must have ended before. The new one
    // starts from defaults, hence the kept orientation is applied again below.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (IsPdf()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        // The unprintable edge a paper printer has.
        printer_->setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    } else {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(QString::fromStdString(device_));
    }
    printer_->setPageOrientation(orientation_);
}

QtPrinter::~QtPrinter() {
    try {
        // Virtual calls from here still reach this class's overrides, which they would not from
        // the base destructor. An error must not leave a destructor, so it is dropped.
        KillDoc();
    } catch (...) {
    }
}

void QtPrinter::Setting() {
    if (!printer_->isValid()) rt::Raise(482);
}

double QtPrinter::Dpi() const { return printer_->resolution(); }

QFont QtPrinter::ToQFont(const PrintFont& f) const {
    QFont q = MakeFont(f.name, f.size, f.bold);
    q.setUnderline(f.underline);
    return q;
}

double QtPrinter::PageWidth() {
    Setting();
    // The printable width in dots becomes twips: portrait A4 less two 6.35 mm margins is 197.3 mm,
    // about 11185 twips.
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width() * 1440.0 / Dpi();
}

double QtPrinter::PageHeight() {
    Setting();
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height() * 1440.0 / Dpi();
}

double QtPrinter::Measure(const PrintFont& font, const std::string& text) {
    Setting();
    QFontMetricsF m(ToQFont(font), printer_.get());
    return m.horizontalAdvance(QString::fromStdString(text)) * 1440.0 / Dpi();
}

double QtPrinter::LineHeight(const PrintFont& font) {
    QFontMetricsF m(ToQFont(font), printer_.get());
    return m.height() * 1440.0 / Dpi();
}

void QtPrinter::BeginDevice() {
    Setting();
    if (IsPdf()) {
        outputFile_ = pdfPath.empty() ? AskPdfPath() : pdfPath;
        pdfPath.clear();
        // A cancelled save dialog is a cancelled job.
        if (outputFile_.empty()) rt::Raise(482);
        printer_->setOutputFileName(QString::fromStdString(outputFile_));
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        // With no painter kept after a failed start, AbortDevice has none to end.
        painter_.reset();
        rt::Raise(482);
    }
}

void QtPrinter::Draw(int, double x, double y, const std::string& text, const PrintFont& font) {
    if (text.empty()) return;
    const QFont q = ToQFont(font);
    painter_->setFont(q);
    painter_->setPen(QColor::fromRgb(static_cast<QRgb>(0xff000000u | font.rgb)));
    QFontMetricsF m(q, printer_.get());
    const double k = Dpi() / 1440.0;
    // y is the top of the line but drawText takes the baseline, so the ascent, already in dots, is
    // added after scaling. At 600 dpi, x = 720 twips lands on dot 300.
    painter_->drawText(QPointF(x * k, y * k + m.ascent()), QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void QtPrinter::NextDevicePage() {
    if (!printer_->newPage()) rt::Raise(482);
}

void QtPrinter::EndDevice() {
    const bool ok = painter_->end();
    painter_.reset();
    // The device is renewed before a failure is raised, so the next document gets a fresh one
    // either way.
    MakeDevice();
    if (!ok) rt::Raise(482);
}

void QtPrinter::AbortDevice() {
    // The painter ends before MakeDevice destroys its printer, and the file is removed last, when
    // neither is left to write to it.
    printer_->abort();
    if (painter_) painter_->end();
    painter_.reset();
    MakeDevice();
    // Half a PDF is no document.
    if (IsPdf() && !outputFile_.empty()) std::remove(outputFile_.c_str());
}

int QtPrinter::DeviceOrientation() { return orientation_ == QPageLayout::Landscape ? 2 : 1; }

void QtPrinter::SetDeviceOrientation(int orientation) {
    Setting();
    orientation_ = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!printer_->setPageOrientation(orientation_)) rt::Raise(482);
}

void QtPrinter::DrawPicture(int, const rt::Canvas& picture, double x1, double y1, double w1, double h1, double x2,
                            double y2, double w2, double h2) {
    // Only the Qt canvas holds an image to print.
    const auto* qc = dynamic_cast<const QtCanvas*>(&picture);
    if (!qc) rt::Raise(482);
    // The target is scaled to printer dots, the source to image pixels: at 600 dpi and 15 twips
    // per pixel, 1440 twips are 600 dots and 96 pixels.
    const double k = Dpi() / 1440.0, px = 1.0 / picture.TwipsPerPixel();
    // A part beyond the image shrinks the target with it, so the scale holds.
    painter_->drawImage(QRectF(x1 * k, y1 * k, w1 * k, h1 * k), qc->Image(), QRectF(x2 * px, y2 * px, w2 * px, h2 * px));
}

std::vector<std::string> QtPrinters::Names() {
    std::vector<std::string> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(FromQ(n));
    out.push_back(kPdfPrinter);
    return out;
}

std::string QtPrinters::DefaultName() {
    const QString d = QPrinterInfo::defaultPrinterName();
    // Without a system printer the PDF printer is the one a print reaches.
    return d.isEmpty() ? std::string(kPdfPrinter) : FromQ(d);
}

std::string QtPrinters::Current() { return current_.empty() ? DefaultName() : current_; }

void QtPrinters::SetCurrent(const std::string& name) {
    const auto names = Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) rt::Raise(482);
    current_ = name;
}

rt::PrinterObject& QtPrinters::Printer() {
    const std::string device = Current();
    // A change of device destroys the former printer object, and references returned earlier end
    // with it.
    if (!printer_ || printer_->Device() != device) printer_ = std::make_unique<QtPrinter>(device);
    if (!pdfPath_.empty()) {
        printer_->pdfPath = pdfPath_;
        pdfPath_.clear();
    }
    return *printer_;
}

void QtPrinters::RawJob(const std::string& bytes) {
    const std::string device = Current();
    if (device == kPdfPrinter) {
        std::string path = pdfPath_.empty() ? AskPdfPath() : pdfPath_;
        pdfPath_.clear();
        if (path.empty()) rt::Raise(482);
        rt::WriteAll(path, bytes);
        return;
    }
    // Straight to the queue as a raw document: no shell, no filter.
    http_t* http = CUPS_HTTP_DEFAULT;
    const int job = cupsCreateJob(http, device.c_str(), "VELNOR", 0, nullptr);
    if (job <= 0) rt::Raise(482);
    if (cupsStartDocument(http, device.c_str(), job, "VELNOR", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        cupsCancelJob(device.c_str(), job);
        rt::Raise(482);
    }
    if (cupsWriteRequestData(http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
        // The open request is finished before the cancel, as both use the default connection.
        cupsFinishDocument(http, device.c_str());
        cupsCancelJob(device.c_str(), job);
        rt::Raise(482);
    }
    if (cupsFinishDocument(http, device.c_str()) != IPP_STATUS_OK) rt::Raise(482);
}

}  // namespace rt::qt
