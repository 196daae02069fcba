#include "rt/qt/qtprinters.h"

#include <QPrinterInfo>

#include <algorithm>

#include "rt/error.h"
#include "rt/qt/qtui.h"

namespace rt::qt {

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

}  // namespace rt::qt
