#pragma once
// The printer list over the system's print queues (CUPS), with a printer that
// writes PDF files after them.
#include "rt/printers.h"

namespace rt::qt {

inline constexpr const char* kPdfPrinter = "Print to PDF";

class QtPrinters : public rt::PrinterList {
public:
    std::vector<std::string> Names() override;
    std::string DefaultName() override;
    std::string Current() override;
    void SetCurrent(const std::string& name) override;

private:
    std::string current_;
};

}  // namespace rt::qt
