/*
 * Writes the speed and RPM report as fixed-width text: the list of trials, a table read off the
 * fitted curve and a character chart. The writers send finished lines through PUTLINE to one open
 * slot and work from the back of ascending rows, so the highest speed comes first. The table gets
 * its RPMs through lookUp, so the new curve must already stand in CURVESTR; the chart plots the
 * trials themselves.
 */
#include "timer/speedreport.h"

#include <algorithm>
#include <cmath>

#include "core/fileslots.h"
#include "core/format.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor::speedfit {

namespace {

constexpr int kReportSlot = 41;
// The sum of a table cell's parts: 4 blanks, 10 for the speed and 7 for the RPM. It pads the
// shorter column.
constexpr int kCellWidth = 21;

// A speed as the report shows it: three decimals at most, trailing zeros
// dropped and as many blanks put after it.
std::string speedText(float speed) { return FMTNUMZ(3, rt::Val(FMTNUM(speed, 3, 7)), 0); }

// Speed s in tenths of a knot, one tenth beyond s in direction d when s is a
// whole tenth, else the tenth next to s in that direction.
int32_t tenthBeyond(float s, int d) {
    // Compares s in thousandths with s rounded to a tenth. For 8.60 both are 8600, so downward
    // gives 86 - 1 = 85; 5.05 gives 5050, no whole tenth, so upward gives (5050 + 99) / 100 = 51.
    const int32_t t = rt::CLng((s + EPS4) * 1000.0f);
    const int32_t u = rt::CLng(rt::Val(FMTNUM(s + EPS4, 1, 12)) * 1000.0);
    if (u == t) return u / 100 + d;
    return d < 0 ? t / 100 : (t + 99) / 100;
}

}  // namespace

std::string modelLine(int model) {
    static const char* const lead[5] = {"", "LINEAR Curve ", "EXP Curve    ", "LOG Curve    ", "POWER Curve  "};
    static const char* const note[5] = {"", "      (Straight line)", "    (Y data must be > 0)",
                                        "  (X data must be > 0)", "        (X & Y data must be > 0)"};
    return std::string(lead[model]) + kFormula[model] + note[model];
}

bool evaluate(int model, float a, float b, float x, float& value) {
    switch (model) {
        case 1: value = a + b * x; return true;
        case 2: value = a * std::exp(b * x); return true;
        case 3:
            if (x <= 0) return false;
            value = a + b * std::log(x);
            return true;
        case 4: value = a * std::pow(x, b); return true;
        default: return false;
    }
}

void writeDataList(const std::vector<TrialRow>& rows, int nominated, int32_t nomRpm) {
    PUTLINE(kReportSlot, "Data/Plot Values (The 'Nom Speed Linear calc.' RPM shown is not plotted)");
    int number = 0;
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
        const TrialRow& row = rows[static_cast<size_t>(i)];
        std::string line = FNSTR2(++number) + FNRJUSTX(speedText(row.speed), 12);
        if (i == nominated) {
            line += (nomRpm < 0 ? rt::Space(7) : FMTNUM(static_cast<int>(nomRpm), 0, 7)) + "  Nom Speed Linear calc.";
        } else {
            line += FMTNUM(static_cast<int>(row.rpm), 0, 7);
        }
        PUTLINE(kReportSlot, line);
    }
    PUTLINE(kReportSlot, "");
}

// The left column runs from the highest trial speed down to the nominated one, the right from
// there to the lowest. data must hold at least one row, as its first and last are read unchecked.
void writeCurveTable(const std::vector<TrialRow>& data, float nominalSpeed) {
    // Kept outside the lambda: a speed that lookUp does not cover leaves it alone, so that cell
    // repeats the RPM before it.
    float rpm = 0;
    auto cell = [&](float speed) {
        lookUp(speed, rpm);
        return "    " + FNRJUSTX(speedText(speed), 10) + FMTNUM(rpm, 0, 7);
    };
    std::vector<std::string> columns[2];
    int current = 0;
    const float highest = data.back().speed;
    const float lowest = data.front().speed;
    const int32_t nominalTenth = rt::CLng((nominalSpeed + EPS3) * 10.0f);
    columns[0].push_back(cell(highest));
    // Tenths, rows and knots are 16-bit counts: absurd trials overflow (error 6)
    // instead of writing a report without end.
    const int hiTenth = rt::CInt(tenthBeyond(highest, -1)), loTenth = rt::CInt(tenthBeyond(lowest, 1));
    for (int v = hiTenth; v >= loTenth; --v) {
        const std::string c = cell(static_cast<float>(v) / 10.0f);
        // The nominated tenth goes into both columns, closing the left and heading the right. With
        // trials from 8.60 to 5.05 and 7.0 nominated, v runs from 85 to 51 and the change comes at
        // 70.
        if (current == 0 && v <= nominalTenth) {
            columns[0].push_back(c);
            current = 1;
        }
        columns[current].push_back(c);
    }
    columns[current].push_back(cell(lowest));

    PUTLINE(kReportSlot, "Speed vs RPM Values from the Curve Fit");
    const size_t lines = std::max(columns[0].size(), columns[1].size());
    for (size_t i = 0; i < lines; ++i) {
        std::string line;
        for (const auto& column : columns) line += i < column.size() ? column[i] : rt::Space(kCellWidth);
        PUTLINE(kReportSlot, line);
    }
    PUTLINE(kReportSlot, "");
}

void writeChart(const std::vector<TrialRow>& data, int parts) {
    std::vector<float> speeds, rpms;
    for (const TrialRow& row : data) {
        speeds.push_back(row.speed + EPS6);
        rpms.push_back(static_cast<float>(row.rpm) + EPS6);
    }
    const float highSpeed = *std::max_element(speeds.begin(), speeds.end());
    const float highRpm = *std::max_element(rpms.begin(), rpms.end());
    const int32_t xlo = rt::CLng(rt::Int(*std::min_element(speeds.begin(), speeds.end())));
    int32_t xhi = rt::CLng(rt::Int(highSpeed));
    // The axis gains a knot only if the speed still passes the whole knot after rounding to a
    // tenth: 8.60 gives 9, while 8.04 rounds to 8.0 and stays on 8.
    if (rt::Val(FMTNUM(highSpeed, 1, 12)) > xhi) ++xhi;
    const int32_t ylo = rt::CLng(rt::Int(*std::min_element(rpms.begin(), rpms.end()) / 100.0f)) * 100;
    int32_t yhi = rt::CLng(rt::Int(highRpm / 100.0f)) * 100;
    if (highRpm > static_cast<float>(yhi) + 9.0f) yhi += 100;
    const int32_t perHundred = parts == 1 ? 4 : 10;
    const int rows = rt::CInt((yhi - ylo) / 100 * perHundred);
    const int knots = rt::CInt(xhi - xlo);
    rt::CInt(6.0 + 10.0 * knots);  // the row width is a 16-bit count too

    // Six characters of margin and border, then ten per knot, so these rows are as long as the
    // labelled scale row.
    std::string scale, half = "     |", plain = "     |";
    for (int k = 0; k < knots; ++k) {
        half += "---------|";
        plain += "    :    |";
    }
    scale = rt::String(knots * 10 + 1, '-');

    // Points from the highest speed down, at most one per row.
    int next = static_cast<int>(data.size()) - 1;
    for (int r = 0; r <= rows; ++r) {
        const int32_t level = yhi - r * (100 / perHundred);
        std::string line;
        if (next >= 0) {
            if (r % perHundred == 0) {
                line = FMTNUM(static_cast<int>(level), 0, 4) + " " + scale;
            } else {
                line = r % (perHundred / 2) == 0 ? half : plain;
            }
            const size_t i = static_cast<size_t>(next);
            // A point lands on the first row at or below its RPM; a second point due on that row
            // moves to the next. Column 6 is the left border, so with xlo 5 a speed of 8.6 is
            // marked at 6 + 36 = 42.
            if (level <= rt::CLng(rpms[i])) {
                const double tenth = rt::Val(FMTNUM(speeds[i], 1, 12));
                rt::MidAssign(line, 6 + rt::CInt((tenth - xlo) * 10.0), 1, "@");
                --next;
            }
        }
        PUTLINE(kReportSlot, line);
    }
    std::string labels = rt::Space(5);
    for (int32_t k = xlo; k <= xhi; ++k) labels += FNLJUST(FNSTR(static_cast<int>(k)), 10);
    PUTLINE(kReportSlot, labels);
    PUTLINE(kReportSlot, "");
}

}  // namespace velnor::speedfit
