#pragma once
// The course builder's output: the instructions document and the course file.
#include <string>

namespace velnor {

// The document's T/Pnt column: LMARGIN and n right-justified in 3 and a blank,
// or 4 blanks for a negative n.
std::string FMTTPCOL(int n);
// Line 2 of the course file: ratio, factors, origin and transits, variation,
// format row 2 with the plot options, data-input mode with the print options,
// and the pre-start data in field 11.
std::string CRSPARMLINE();
// A course line as LINES keeps it: runs of blanks become one blank and the
// field commas "|".
std::string compactCourseLine(const std::string& line);

}  // namespace velnor
