/*
 * Turns numbers into fixed-width text, justifies and tests strings, and packs small whole numbers
 * into two or three characters. The number formatters take their digits from rt::Format and differ
 * in what follows: cutting to the width, growing past it, blanking a zero or stripping zeros.
 * GETFLD cuts a field out of a record and decodes it with the unpacking function its code selects.
 * Yes-or-no tests return -1 or 0, and no function keeps state between calls.
 */
#include "core/format.h"

#include <cmath>
#include <string_view>

#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

namespace {

// The last w characters of the text after w blanks.
std::string fit(std::string_view s, int w) {
    // Text that is too long loses its front without notice: "12345" in 3 gives "345", and "7"
    // gives two blanks and 7. A width of 0 or less gives empty text.
    if (w <= 0) return {};
    const size_t n = static_cast<size_t>(w);
    if (s.size() >= n) return std::string(s.substr(s.size() - n));
    std::string r(n - s.size(), ' ');
    r += s;
    return r;
}

// Right-justified in w characters with a blank before it, or whole after one blank.
std::string fitWhole(const std::string& s, int w) {
    // The test is strict, so a text that just fills w still gets its blank and comes out one
    // longer: "123" in 3 gives " 123".
    if (static_cast<int>(s.size()) < w) return fit(s, w);
    return " " + s;
}

// Right-justified in w characters, or the whole text when it is longer.
std::string fitGrown(const std::string& s, int w) {
    return static_cast<int>(s.size()) < w ? fit(s, w) : s;
}

template <typename T>
std::string fmtnumb(T value, int d, int w) {
    // A value nearer to 0 than EPS6 becomes blanks of the full width, so columns stay aligned.
    if (std::fabs(static_cast<double>(value)) < static_cast<double>(EPS6)) return rt::Space(w);
    return FMTNUM(value, d, w);
}

template <typename T>
std::string fmtnumd(T value, int d, int w) {
    std::string s = fmtnumb(value, d, w);
    // The place, counted from 1, where a number with d decimals in width w has its point: w = 6
    // and d = 2 give 4. A value blanked as zero thus still shows its point there.
    int pos = w - d;
    if (pos >= 1 && pos <= rt::Len(s)) rt::MidAssign(s, pos, 1, ".");
    return s;
}

// Below 2 leading zeros go, and for anything but 1 trailing zeros go with a bare point; 3 puts
// blanks in place of what was removed at the end. With m = 0, "0.50" becomes ".5" and "0.00" is
// emptied, then set to "0".
std::string stripZeros(int m, std::string s) {
    if (m < 2) {
        while (!s.empty() && s[0] == '0') s.erase(0, 1);
    }
    if (m != 1) {
        int removed = 0;
        while (!s.empty() && s.back() == '0') {
            s.pop_back();
            ++removed;
        }
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
            ++removed;
        }
        if (m == 3) s += rt::Space(removed);
    }
    if (FNBLANK(s)) s = "0";
    return s;
}

template <typename T>
std::string fmtnumz(int m, T value, int r) {
    // Never 0 decimals: without a point, stripZeros would eat the zeros of a whole number and turn
    // 100 into 1.
    int decimals = r != 0 ? std::abs(r) : (m < 0 ? std::abs(m) : 6);
    std::string s = stripZeros(m, FMTNUMT(value, decimals, 13));
    // A negative r shows nothing for a value that is zero after rounding to its decimals.
    if (r < 0 && rt::Val(s) == 0.0) return {};
    return s;
}

}  // namespace

std::string FMTNUM(double value, int d, int w) { return fit(rt::Format(value, d), w); }
std::string FMTNUM(float value, int d, int w) { return fit(rt::Format(value, d), w); }
std::string FMTNUM(int value, int d, int w) { return fit(rt::Format(value, d), w); }
std::string FMTNUMB(double value, int d, int w) { return fmtnumb(value, d, w); }
std::string FMTNUMB(float value, int d, int w) { return fmtnumb(value, d, w); }
std::string FMTNUMD(double value, int d, int w) { return fmtnumd(value, d, w); }
std::string FMTNUMD(float value, int d, int w) { return fmtnumd(value, d, w); }
std::string FMTNUMW(double value, int d, int w) { return fitWhole(rt::Format(value, d), w); }
std::string FMTNUMW(float value, int d, int w) { return fitWhole(rt::Format(value, d), w); }
std::string FMTNUMG(double value, int d, int w) { return fitGrown(rt::Format(value, d), w); }
std::string FMTNUMG(float value, int d, int w) { return fitGrown(rt::Format(value, d), w); }
std::string FMTNUMT(double value, int d, int w) { return rt::Trim(FMTNUM(value, d, w)); }
std::string FMTNUMT(float value, int d, int w) { return rt::Trim(FMTNUM(value, d, w)); }
std::string FMTNUMT(int value, int d, int w) { return rt::Trim(FMTNUM(value, d, w)); }

// One decimal appears only when the part above the next lower whole number reaches EPS3.
std::string FMTNUMF(float v, int w) {
    if (std::fabs(v - std::floor(v)) >= EPS3) return FMTNUM(v, 1, w);
    return FMTNUM(v, 0, w);
}

std::string FMTNUM1(float v, int32_t w) {
    // A part of 0.1 or less is not shown: 7.05 is printed without a decimal, 7.5 with one.
    if (v - std::floor(v) > 0.1f) return FMTNUM(v, 1, w);
    return FMTNUM(v, 0, w);
}

std::string FMTNUMZ(int m, double value, int r) { return fmtnumz(m, value, r); }
std::string FMTNUMZ(int m, float value, int r) { return fmtnumz(m, value, r); }

// Rounds to the nearest half by rounding a fifth of the value to one decimal and multiplying back:
// 12.3 gives 123, then 2.46, 2.5 and 12.5.
float FNRND5(double value) {
    int32_t k = rt::CLng(value * 10.0);
    double back = rt::Val(FMTNUM(static_cast<double>(k) / 50.0, 1, 11));
    return static_cast<float>(back * 5.0);
}

// The first character of Str is the place of the sign. Dropping it loses a minus, so -5 gives "5";
// FNSTRS keeps it.
std::string FNSTR(double value) { return rt::Mid(rt::Str(value), 2); }
std::string FNSTR(float value) { return rt::Mid(rt::Str(value), 2); }
std::string FNSTR(int value) { return rt::Mid(rt::Str(value), 2); }

std::string FNSTRS(double value) { return value >= 0 ? rt::Mid(rt::Str(value), 2) : rt::Str(value); }
std::string FNSTRS(float value) { return value >= 0 ? rt::Mid(rt::Str(value), 2) : rt::Str(value); }
std::string FNSTRS(int value) { return value >= 0 ? rt::Mid(rt::Str(value), 2) : rt::Str(value); }

// One digit keeps its blank in front (" 7"), and beyond two digits only the last two remain.
std::string FNSTR2(int value) { return rt::Right(rt::Str(value), 2); }

// 7 with n = 3 gives "007"; a longer number loses its leading digits, and a minus is lost in
// FNSTR.
std::string FNZNUM(double value, int n) { return rt::Right(rt::String(n, '0') + FNSTR(value), n); }

std::string FNZPAD(const std::string& text, int n) { return rt::Right(rt::String(n, '0') + text, n); }

std::string FNSIGN(double value) {
    if (value > 0) return "+";
    if (value < 0) return "-";
    return "";
}

int FNBLANK(const std::string& text) { return rt::Trim(text).empty() ? -1 : 0; }
std::string FNTRIM(const std::string& text) { return rt::Trim(text); }
std::string FNUTRIM(const std::string& text) { return rt::UCase(rt::Trim(text)); }
std::string FNUPTRIM(const std::string& text) { return FNUTRIM(text); }
namespace {

// The text without its trailing blanks.
std::string_view rtrimmed(std::string_view s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

}  // namespace

std::string FNRJUST(const std::string& text, int n) {
    // A negative width is an error here, where fit alone would return empty text.
    if (n < 0) rt::Raise(5);
    return fit(rtrimmed(text), n);
}
// Trailing blanks count as text here, which FNUNPK3 needs.
std::string FNRJUSTX(const std::string& text, int n) {
    if (n < 0) rt::Raise(5);
    return fit(text, n);
}
std::string FNLJUST(const std::string& text, int n) {
    if (n < 0) rt::Raise(5);
    // Text longer than n keeps its beginning, unlike the right-justified forms, which keep the
    // end.
    const std::string_view t = rtrimmed(text);
    std::string r(t.substr(0, static_cast<size_t>(n)));
    r.resize(static_cast<size_t>(n), ' ');
    return r;
}

int FNYES(const std::string& text) {
    std::string t = rt::Trim(text);
    return (!t.empty() && (t[0] == 'Y' || t[0] == 'y')) ? -1 : 0;
}

// Only -1 and 1 are yes; the flags of the next functions count any other value than 0 as set.
std::string FNYN(int flag) { return (flag == -1 || flag == 1) ? "Y" : "N"; }
std::string FNCRLF(int flag) { return flag ? CRLF : std::string(); }
std::string FNIFSTR(const std::string& text, int flag) { return flag ? text : std::string(); }
// The first value belongs to flag 0, the second to any other.
double FNCHOOSE(double a, double b, int flag) { return flag == 0 ? a : b; }

// Only the first six characters after leading blanks count, in either case, so text may follow the
// word directly.
int FNISSTART(const std::string& text) { return rt::Left(rt::UCase(rt::LTrim(text)), 6) == "#START" ? -1 : 0; }
int FNISEND(const std::string& text) { return rt::Left(rt::UCase(rt::LTrim(text)), 4) == "#END" ? -1 : 0; }

// Three digits of base 255, each raised by 1 so that no byte is 0: 70000 gives bytes 2, 20 and
// 131. The range is 0 to 16581374; above it the first digit no longer fits a byte.
std::string FNPK3(int32_t n) {
    return rt::Chr(n / 65025 + 1) + rt::Chr((n % 65025) / 255 + 1) + rt::Chr(n % 255 + 1);
}

int32_t FNUNPK3(const std::string& text) {
    // Short text gets blanks in front, and each counts as the digit 31, not 0. FNRJUST would not
    // do: a last byte of 32 is a digit, and it would trim it as a blank.
    std::string s = FNRJUSTX(text, 3);
    auto c = [&](int i) { return static_cast<int32_t>(static_cast<unsigned char>(s[static_cast<size_t>(i)])) - 1; };
    return c(0) * 65025 + c(1) * 255 + c(2);
}

// Two digits of base 58 counted from "A", for 0 to 3363: 100 gives 1 and 42, so "Bk".
std::string FNPK2(int n) { return rt::Chr(n / 58 + 65) + rt::Chr(n % 58 + 65); }

int FNUNPK2(const std::string& text) {
    if (text.empty()) return -3835;
    // 3835 is 65 * 58 + 65, the offset of both letters. For "Bk", 66 * 58 + 107 - 3835 is 100
    // again. A single character serves as both digits.
    return rt::Asc(text) * 58 + rt::Asc(rt::Right(text, 1)) - 3835;
}

// High byte first, for 0 to 65535: 513 gives bytes 2 and 1. Unlike in FNPK3, a byte may be 0.
std::string FNPKB2(int32_t n) { return rt::Chr(n / 256) + rt::Chr(n % 256); }

int32_t FNUNPKB2(const std::string& text) {
    if (text.empty()) return 0;
    return rt::Asc(text) * 256 + rt::Asc(rt::Right(text, 1));
}

FieldValue GETFLD(int& k, const std::string& record, int p, int n) {
    // The caller's k is changed too, and stays 99 for a later call that reuses it.
    if (p < 1) k = 99;
    FieldValue v;
    std::string field;
    if ((k >= -1 && k <= 3)) {
        // Up to 3, p is the number of a field in a row of fields n wide: p = 3 and n = 4 start at
        // character 9. From 9 on, p is the character position itself.
        field = rt::Mid(record, (p - 1) * n + 1, n);
    } else if (k >= 9 && k <= 13) {
        field = rt::Mid(record, p, n);
    }
    switch (k) {
        case -1:
        case 9: v.text = field; break;
        case 0:
        case 10: v.number = rt::Val(field); break;
        case 1:
        case 11: v.number = FNUNPK3(field); break;
        case 2:
        case 12: v.number = FNUNPKB2(field); break;
        case 3:
        case 13: v.number = FNUNPK2(field); break;
        // The error text is cut or padded to n, so it fits the place of the field.
        case 99: v.text = rt::Left("Error" + rt::Space(n), n); break;
        default: break;
    }
    return v;
}

double FNVAL(const std::string& text) { return rt::Val(text); }

bool FNNUMTEXT(const std::string& text, double& value) {
    // Blanks are dropped wherever they stand, so "- 1 2.5" reads as -12.5. Exponents are refused,
    // while ".5" and "5." pass. On false, value is left as it was.
    std::string t;
    for (char c : text)
        if (c != ' ') t.push_back(c);
    size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    int digits = 0, points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
        } else if (t[i] == '.' && points == 0) {
            ++points;
        } else {
            return false;
        }
    }
    // A number beyond any the program holds (309 digits and more) is none; the
    // longest still read as a double would give minutes no position has.
    if (digits == 0 || digits >= 309) return false;
    try {
        value = rt::Val(t);
    } catch (const rt::RtError&) {
        return false;
    }
    return true;
}

}  // namespace velnor
