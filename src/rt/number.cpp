#include "rt/number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <locale.h>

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

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool numberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// strtod in the C locale: the desktop's locale (a comma for the point) must
// not cut "1.5E999" to 1.
double strtodC(const std::string& t) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(t.c_str(), nullptr, c);
}

// The number that starts the n characters at t (blanks already gone); t may be changed.
double leadingNumber(char* t, size_t n) {
    size_t expAt;
    const size_t end = numberEnd(std::string_view(t, n), expAt);
    if (end == std::string_view::npos) return 0.0;
    if (expAt != std::string_view::npos) t[expAt] = 'e';  // the readers know no "D"
    // Correctly rounded, as strtod is; strtod itself where the value is out of range.
    const char* from = t[0] == '+' ? t + 1 : t;
    double v = 0;
    const auto r = std::from_chars(from, t + end, v);
    if (r.ec != std::errc() || r.ptr != t + end) v = strtodC(std::string(t, end));
    if (std::isinf(v)) Raise(6);
    return v;
}

}  // namespace

// The common number without an exponent and with at most 15 or so digits:
// the digits as a whole number divided by a power of ten, both exact, is the
// correctly rounded value. False where another road must read the text.
bool plainNumber(std::string_view s, double& v) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    uint64_t m = 0;
    int decimals = 0;
    bool any = false, point = false, digit = false, negative = false;
    for (char c : s) {
        if (blank(c)) continue;
        if (c >= '0' && c <= '9') {
            if (m >= (uint64_t{1} << 53) / 10) return false;
            m = m * 10 + static_cast<uint64_t>(c - '0');
            decimals += point;
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else if ((c == '-' || c == '+') && !any) {
            negative = c == '-';
        } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            return false;
        } else {
            break;
        }
        any = true;
    }
    if (decimals > 22) return false;
    v = digit ? static_cast<double>(m) / kPow10[decimals] : 0.0;
    if (negative && digit) v = -v;
    return true;
}

double Val(std::string_view s) {
    if (double v; plainNumber(s, v)) return v;
    // Only the characters a number can hold count, blanks skipped, up to the
    // first other one: the number ends there, however long the text goes on.
    char buf[64];
    size_t n = 0;
    for (char c : s) {
        if (blank(c)) continue;
        if (!numberChar(c) || n == sizeof buf) break;
        buf[n++] = c;
    }
    if (n < sizeof buf) return leadingNumber(buf, n);
    std::string t;
    for (char c : s) {
        if (blank(c)) continue;
        if (!numberChar(c)) break;
        t.push_back(c);
    }
    return leadingNumber(t.data(), t.size());
}

namespace {

// Decimal digits of |v| with `sig` significant digits: digits and the power of ten of the first.
struct Decimal {
    std::string digits;  // no leading zeros unless the value is 0
    int exp10 = 0;       // value = 0.d1d2d3... * 10^(exp10+1), i.e. d1 is at 10^exp10
    bool negative = false;
    bool zero = true;
};

// The digits of a value from 1e-3 up to 10^sig (7 or 15 digits) in integer
// arithmetic: the exact value times a power of ten, rounded half to even as
// printf's %e rounds. False for values outside, which take the general road.
bool ExactDecimal(double v, int sig, Decimal& d) {
    if (!(v >= 1e-3) || (sig != 7 && sig != 15) || v >= (sig == 7 ? 1e7 : 1e15)) return false;
    int exp2 = 0;
    const double frac = std::frexp(v, &exp2);  // v = frac * 2^exp2, frac in [0.5, 1)
    const uint64_t mant = static_cast<uint64_t>(std::ldexp(frac, 53));
    const int shift = 53 - exp2;  // v = mant / 2^shift, shift in 3..63 here
    static constexpr uint64_t kPow10[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                          10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                          100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                          100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
                                          100000000000000000ULL, 1000000000000000000ULL};
    // The power of ten of the first digit, from the binary exponent, set right below.
    int e = static_cast<int>(std::floor((exp2 - 1) * 0.30102999566398120));
    for (int tries = 0; tries < 3; ++tries) {
        const int scale = sig - 1 - e;  // digits wanted after the point
        if (scale < 0 || scale > 18 || shift <= 0 || shift >= 127) return false;
        const unsigned __int128 x = static_cast<unsigned __int128>(mant) * kPow10[scale];
        uint64_t n = static_cast<uint64_t>(x >> shift);
        if (n < kPow10[sig - 1]) {
            --e;
            continue;
        }
        if (n >= kPow10[sig]) {
            ++e;
            continue;
        }
        const unsigned __int128 rest = x - (static_cast<unsigned __int128>(n) << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (n & 1) != 0)) ++n;
        if (n == kPow10[sig]) {
            n = kPow10[sig - 1];
            ++e;
        }
        d.digits.assign(static_cast<size_t>(sig), '0');
        for (int i = sig - 1; i >= 0; --i, n /= 10) d.digits[static_cast<size_t>(i)] = static_cast<char>('0' + n % 10);
        d.exp10 = e;
        d.zero = false;
        return true;
    }
    return false;
}

Decimal ToDecimal(double v, int sig) {
    Decimal d;
    d.negative = std::signbit(v) && v != 0.0;
    if (v == 0.0 || !std::isfinite(v)) return d;
    if (ExactDecimal(std::fabs(v), sig, d)) return d;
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

// A whole number below 10^sig: its digits are exact, the text is those digits.
bool WholeText(double v, int sig, std::string& text) {
    if (v != std::trunc(v) || !(std::fabs(v) < (sig == 7 ? 1e7 : 1e15)) || (sig != 7 && sig != 15)) return false;
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    text.assign(buf, r.ptr);
    return true;
}

std::string PlainText(double v, int sig) {
    if (std::string whole; WholeText(v, sig, whole)) return (whole[0] == '-' ? "" : " ") + whole;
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
    if (!std::isfinite(v)) return "0";
    if (std::string whole; WholeText(v, sig, whole)) {
        if (decimals > 0) {
            whole += '.';
            whole.append(static_cast<size_t>(decimals), '0');
        }
        return whole;
    }
    const Decimal d = ToDecimal(v, sig);
    // The digits of the sig-digit form from 10^top down to 10^-decimals, after
    // one place for a carry out of the top.
    const int top = d.zero ? 0 : std::max(d.exp10, 0);
    std::string all(static_cast<size_t>(top + decimals + 2), '0');
    const int count = static_cast<int>(d.digits.size());
    for (int i = 0; i < count && !d.zero && d.exp10 - i >= -decimals; ++i)
        all[static_cast<size_t>(1 + top - (d.exp10 - i))] = d.digits[static_cast<size_t>(i)];
    // Half away from zero on the next digit.
    const int next = d.exp10 + decimals + 1;
    if (!d.zero && next >= 0 && next < count && d.digits[static_cast<size_t>(next)] >= '5') {
        size_t i = all.size() - 1;
        while (all[i] == '9') all[i--] = '0';
        ++all[i];
    }
    const size_t point = all.size() - static_cast<size_t>(decimals);
    size_t first = 0;
    while (first + 1 < point && all[first] == '0') ++first;
    const bool isZero = all.find_first_not_of('0') == std::string::npos;
    std::string r;
    r.reserve(all.size() + 2);
    if (d.negative && !isZero) r += '-';
    r.append(all, first, point - first);
    if (decimals > 0) {
        r += '.';
        r.append(all, point, std::string::npos);
    }
    return r;
}

// The program never changes the rounding mode: to nearest, a half to even.
double RoundHalfEven(double v) { return std::nearbyint(v); }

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
