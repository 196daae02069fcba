#pragma once
// Numbers as the old run time wrote and read them: "." always, no grouping,
// 7 significant digits for Single and 15 for Double.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Leading number of a text: blanks, tabs and line feeds skipped anywhere;
// sign, digits, one ".", exponent "E" or "D"; 0 when there is none.
double Val(std::string_view s);

// Plain number text: leading blank for non-negative, ".5" form, exponent beyond the digits.
std::string Str(double v);
std::string Str(float v);
std::string Str(int v);
std::string Str(int64_t v);
inline std::string Str(short v) { return Str(static_cast<int>(v)); }

// The value with exactly `decimals` decimals and at least one integer digit
// (picture "0.00"), rounded half away from zero on its 15- or 7-digit decimal form.
std::string Format(double v, int decimals);
std::string Format(float v, int decimals);
inline std::string Format(int v, int decimals) { return Format(static_cast<double>(v), decimals); }
inline std::string Format(int64_t v, int decimals) { return Format(static_cast<double>(v), decimals); }

// Conversions to whole numbers: nearest, an exact half to even. Error 6 outside the type.
int CInt(double v);
int32_t CLng(double v);
// Text conversions: a text that is not a number raises 13.
int CInt(std::string_view s);
int32_t CLng(std::string_view s);
double CDbl(std::string_view s);
// True when the whole text (trimmed) reads as a number.
bool IsNumeric(std::string_view s);

double Int(double v);  // floor
float Int(float v);
double Fix(double v);
float Fix(float v);

// Checked arithmetic: error 11 on a zero divisor.
double Div(double a, double b);
float Div(float a, float b);
int32_t IntDiv(double a, double b);  // the "\" operator
int32_t Mod(double a, double b);      // the Mod operator

// A 16-bit result check: error 6 outside -32768..32767.
int CheckInt(int64_t v);

}  // namespace rt
