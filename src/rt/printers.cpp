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

}  // namespace rt
