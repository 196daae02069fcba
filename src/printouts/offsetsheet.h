#pragma once
// Cells of the timer-offset sheet.
#include <cstdint>
#include <string>

namespace velnor {

// "" when use is 0; else 2 blanks, the text in 5 (blanks when show is 0) and 3 blanks.
std::string FNPRCOLB(const int& show, const std::string& text, const int& use);
// The same cell between PCOLPRE and PCOLPOST.
std::string FNPRCOLA(const int& show, const std::string& text, const int& use);
// "MM:SS" of the clock time in SCRATCH4 less n seconds.
std::string FNTMSUB(const int32_t& n);

}  // namespace velnor
