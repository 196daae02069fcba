#include "rt/number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rt/error.h"
#include "rt/strings.h"

namespace rt {

namespace {

// End of the number that starts a text: sign, digits, one ".", then an exponent
// "E" or "D" when digits follow it; npos when there are no digits. expAt is
// where the exponent letter stands, npos without one.
size_t numberEnd(std::string_view t, size_t& expAt) {
    auto digitsFrom = [&](size_t i) {
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i;
    };
    expAt = std::string_view::npos;
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    size_t j = digitsFrom(i);
    bool digits = j > i;
    if (j < t.size() && t[j] == '.') {
        size_t k = digitsFrom(j + 1);
        digits = digits || k > j + 1;
        j = k;
    }
    if (!digits) return std::string_view::npos;
    if (j < t.size() && (t[j] == 'E' || t[j] == 'e' || t[j] == 'D' || t[j] == 'd')) {
        size_t k = j + 1;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        size_t e = digitsFrom(k);
        if (e > k) {
            expAt = j;
            j = e;
        }
    }
    return j;
}

}  // namespace

double Val(std::string_view s) {
    std::string t;
    t.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') t.push_back(c);
    size_t expAt;
    size_t end = numberEnd(t, expAt);
    if (end == std::string_view::npos) return 0.0;
    t.resize(end);
    if (expAt != std::string_view::npos) t[expAt] = 'e';  // strtod knows no "D"
    double v = std::strtod(t.c_str(), nullptr);
    if (std::isinf(v)) Raise(6);
    return v;
}

namespace {

// Decimal digits of |v| with `sig` significant digits: digits and the power of ten of the first.
struct Decimal {
    std::string digits;  // no leading zeros unless the value is 0
    int exp10 = 0;       // value = 0.d1d2d3... * 10^(exp10+1), i.e. d1 is at 10^exp10
    bool negative = false;
    bool zero = true;
};

Decimal ToDecimal(double v, int sig) {
    Decimal d;
    d.negative = std::signbit(v) && v != 0.0;
    if (v == 0.0 || !std::isfinite(v)) return d;
    // Exactly rounded like printf's %e, without its cost on every formatted number.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, sig - 1);
    *res.ptr = '\0';
    // buf: d.ddddde[+-]xx
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    d.exp10 = std::atoi(p + 1);
    d.zero = false;
    return d;
}

std::string PlainText(double v, int sig) {
    Decimal d = ToDecimal(v, sig);
    if (d.zero) return " 0";
    std::string m = d.digits;
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    std::string body;
    if (d.exp10 >= sig || d.exp10 <= -5) {
        body = m.substr(0, 1);
        if (m.size() > 1) body += "." + m.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", d.exp10 < 0 ? '-' : '+', std::abs(d.exp10));
        body += e;
    } else if (d.exp10 < 0) {
        body = "." + std::string(static_cast<size_t>(-d.exp10 - 1), '0') + m;
    } else {
        size_t intDigits = static_cast<size_t>(d.exp10 + 1);
        if (m.size() <= intDigits) {
            body = m + std::string(intDigits - m.size(), '0');
        } else {
            body = m.substr(0, intDigits) + "." + m.substr(intDigits);
        }
    }
    return (d.negative ? "-" : " ") + body;
}

std::string FormatDecimal(double v, int decimals, int sig) {
    if (decimals < 0) decimals = 0;
    Decimal d = ToDecimal(v, sig);
    if (!std::isfinite(v)) return "0";
    // Integer and fraction digit strings of the sig-digit form.
    std::string all;  // digits from 10^top down to 10^-decimals
    int top = d.zero ? 0 : std::max(d.exp10, 0);
    // digit at power p: index in d.digits is (d.exp10 - p)
    auto digitAt = [&](int p) -> int {
        if (d.zero) return 0;
        int idx = d.exp10 - p;
        if (idx < 0 || idx >= static_cast<int>(d.digits.size())) return 0;
        return d.digits[static_cast<size_t>(idx)] - '0';
    };
    for (int p = top; p >= -decimals; --p) all.push_back(static_cast<char>('0' + digitAt(p)));
    // Half away from zero on the next digit.
    if (digitAt(-decimals - 1) >= 5) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
    }
    size_t intLen = all.size() - static_cast<size_t>(decimals);
    std::string ip = all.substr(0, intLen);
    while (ip.size() > 1 && ip[0] == '0') ip.erase(ip.begin());
    std::string fp = all.substr(intLen);
    bool isZero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    std::string r = (d.negative && !isZero) ? "-" : "";
    r += ip;
    if (decimals > 0) r += "." + fp;
    return r;
}

double RoundHalfEven(double v) {
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1;
}

}  // namespace

std::string Str(double v) { return PlainText(v, 15); }
std::string Str(float v) { return PlainText(static_cast<double>(v), 7); }
std::string Str(int v) { return (v < 0 ? "" : " ") + std::to_string(v); }
std::string Str(int64_t v) { return (v < 0 ? "" : " ") + std::to_string(v); }

std::string Format(double v, int decimals) { return FormatDecimal(v, decimals, 15); }
std::string Format(float v, int decimals) { return FormatDecimal(static_cast<double>(v), decimals, 7); }

int CInt(double v) {
    if (std::isnan(v)) Raise(6);
    double r = RoundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) Raise(6);
    return static_cast<int>(r);
}

int32_t CLng(double v) {
    if (std::isnan(v)) Raise(6);
    double r = RoundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0) Raise(6);
    return static_cast<int32_t>(r);
}

bool IsNumeric(std::string_view s) {
    std::string t = Trim(s);
    size_t expAt;
    return numberEnd(t, expAt) == t.size();
}

double CDbl(std::string_view s) {
    if (!IsNumeric(s)) Raise(13);
    return Val(s);
}
int CInt(std::string_view s) { return CInt(CDbl(s)); }
int32_t CLng(std::string_view s) { return CLng(CDbl(s)); }

double Int(double v) { return std::floor(v); }
float Int(float v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }
float Fix(float v) { return std::trunc(v); }

double Div(double a, double b) {
    if (b == 0.0) Raise(11);
    return a / b;
}

float Div(float a, float b) {
    if (b == 0.0f) Raise(11);
    return a / b;
}

int32_t IntDiv(double a, double b) {
    int32_t x = CLng(a), y = CLng(b);
    if (y == 0) Raise(11);
    // The one quotient a 32-bit long cannot hold; the machine would trap on it.
    if (x == INT32_MIN && y == -1) Raise(6);
    return x / y;
}

int32_t Mod(double a, double b) {
    int32_t x = CLng(a), y = CLng(b);
    if (y == 0) Raise(11);
    if (y == -1) return 0;  // x % -1 traps on the machine for the smallest long
    return x % y;
}

int CheckInt(int64_t v) {
    if (v < -32768 || v > 32767) Raise(6);
    return static_cast<int>(v);
}

}  // namespace rt
