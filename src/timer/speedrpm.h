#pragma once
// The vessel's speed-versus-RPM curve: the fit of the crew's trials (VELNO5.DAT)
// with its report, and the RPM for a speed from the fitted curve.
#include <string>

namespace velnor {

// Mode 1 edits the trials file, fits the curve into CURVESTR and writes the
// report VESpdRPM.RTF; mode 2 sets rpm to the curve's RPM for the speed
// (a multiple of 10), leaving it as it was when no part of the curve covers
// the speed. Other modes do nothing.
void SPDRPM(int mode, float speed, float& rpm);
void SPDRPM(int mode, float speed, float&& rpm);

// The report's path: the one name the fit writes and the text window opens.
std::string SPDRPMREPORT();

}  // namespace velnor
