#pragma once
// The program's side of the window framework, which stands below the program:
// where a handler's run-time error that nothing trapped is reported, and where
// each window's state is kept between openings. The program installs both at
// its start; without them such an error goes unreported and no state is kept.
#include <string>

#include "rt/array.h"

namespace rt {

// number: the error's number (51 for a fault that is no run-time error);
// text: "ERROR - " and the window and handler.
using HandlerErrorReport = void (*)(int number, const std::string& text);
void SetHandlerErrorReport(HandlerErrorReport report);  // nullptr: unreported
void ReportHandlerError(int number, const std::string& text);

// One element a window (0 normal, 2 maximised), read at a show and kept at a resize.
void SetWindowStates(Array<int>* states);  // nullptr: none kept
Array<int>* WindowStates();

}  // namespace rt
