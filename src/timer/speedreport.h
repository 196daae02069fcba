#pragma once
// The speed-versus-RPM report VESpdRPM.RTF and what the curve fit hands it.
#include <cstdint>
#include <string>
#include <vector>

namespace velnor::speedfit {

// One trials row: speed in knots and RPM (0 on the nominated-speed row).
struct TrialRow {
    float speed = 0;
    int32_t rpm = 0;
};

// The four models, 1 LINEAR, 2 EXP, 3 LOG, 4 POWER (index 0 unused).
inline const char* const kFormula[5] = {"", "Y = A + B*X", "Y = A*E^(B*X)", "Y = A + B*LN(X)", "Y = A*X^B"};
inline const char* const kShortName[5] = {"", "Lin", "Exp", "Log", "Pwr"};
// The model lines of the trials template and of the report, after their lead-in.
std::string modelLine(int model);

// A model's value at speed x in single precision; false where it has none
// (LOG at a speed of 0 or less, a model number outside 1..4).
bool evaluate(int model, float a, float b, float x, float& value);

// The curve's RPM for a speed from the table rebuilt from CURVESTR (mode 2 of SPDRPM).
void lookUp(float speed, float& rpm);

// The report's channel must be open on slot 41. rows: every trials row in
// ascending speed, the nominated one included (nomRpm below 0 leaves its RPM blank).
void writeDataList(const std::vector<TrialRow>& rows, int nominated, int32_t nomRpm);
// The curve-fit table (RPMs from the curve in CURVESTR), the chart and the
// fit details collected while fitting.
void writeCurveTable(const std::vector<TrialRow>& data, float nominalSpeed);
void writeChart(const std::vector<TrialRow>& data, int parts);

}  // namespace velnor::speedfit
