#pragma once
// The timer's packed rows that the printout fills, and the time arithmetic the
// printouts share.
#include <cstdint>

namespace velnor {

// Works on TMRRECS(row):
//   mode -1  the row becomes field x value blanks;
//   mode 0   result := the speed of speed row `row`: 30 knots x |row| below 0,
//            value / SCALE10(4) for row 0, 0 above;
//   mode 1   field `field` (3 characters) := FNPK3(value);
//   mode 2   field `field` (2 characters) := FNPKB2(value).
// An error (row outside -4..7, a value that cannot be packed, a row too short)
// is reported with every file closed, and ERRFLAG is set.
void BLDTMRFST(const int& mode, const int& row, const int& field, const int32_t& value, double& result);

// NM run per second at the speed entry i of LEGLNG (knots x 1000); entry 0
// for every i of 0 or below.
double FNSPDDIST(const int& i);

// a / x to the nearest whole number, halves away from zero (as FMTNUM rounds).
int32_t FNRATIO(const int32_t& a, const float& x);

}  // namespace velnor
