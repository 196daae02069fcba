/*
 * Holds one process-wide error callback and one borrowed state array, each replaced by the next
 * set.
 */
#include "rt/formhost.h"

namespace rt {

namespace {
HandlerErrorReport& reporter() {
    static HandlerErrorReport r = nullptr;
    return r;
}
Array<int>*& states() {
    static Array<int>* s = nullptr;
    return s;
}
}  // namespace

void SetHandlerErrorReport(HandlerErrorReport report) { reporter() = report; }

void ReportHandlerError(int number, const std::string& text) {
    if (reporter()) reporter()(number, text);
}

void SetWindowStates(Array<int>* s) { states() = s; }

// Null until an array is installed, so callers must check before indexing.
Array<int>* WindowStates() { return states(); }

}  // namespace rt
