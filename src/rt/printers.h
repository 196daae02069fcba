#pragma once
// The printers as the program chooses among them: the system's printers in
// their order, the default one, and the program's current printer. The Qt side
// lists the print queues and a PDF printer; tests script the list.
#include <string>
#include <vector>

namespace rt {

class PrinterList {
public:
    virtual ~PrinterList() = default;
    virtual std::vector<std::string> Names() = 0;
    // Device name of the system's default printer ("" when there is none).
    virtual std::string DefaultName() = 0;
    virtual std::string Current() = 0;
    // Makes a listed printer the program's printer; raises 482 for an unknown name.
    virtual void SetCurrent(const std::string& name) = 0;
};

PrinterList& printers();
void SetPrinters(PrinterList* p);  // nullptr restores the scripted default

class ScriptedPrinters : public PrinterList {
public:
    std::vector<std::string> Names() override { return names; }
    std::string DefaultName() override { return defaultName; }
    std::string Current() override { return current; }
    void SetCurrent(const std::string& name) override;
    void Reset() { *this = ScriptedPrinters(); }

    std::vector<std::string> names;
    std::string defaultName;
    std::string current;
};

ScriptedPrinters& scriptedPrinters();

}  // namespace rt
