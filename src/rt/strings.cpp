/*
 * Byte-string helpers that take and give 1-based positions over 0-based storage, with 0 as the
 * answer for "not found". Arguments out of range raise error 5, while a length that runs past the
 * end is cut to what is there. Case folding goes through one pair of ASCII helpers. The second
 * half moves text between Windows-1252 and UTF-8: a strict sequence reader decides what counts as
 * UTF-8, both converters rely on it, and the file name check runs one converter after the other to
 * see whether a name survives. The functions share no changing state, only a constant table.
 */
#include "rt/strings.h"

#include <algorithm>

#include "rt/error.h"

namespace rt {

namespace {
// Folding touches ASCII letters alone and no locale, so accented bytes and the bytes of UTF-8
// sequences stay as they are and a text keeps its length.
char up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char low(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
}  // namespace

std::string Mid(std::string_view s, int start) {
    if (start < 1) Raise(5);
    // Needed before the cut: substr throws when its start lies beyond the end of the text.
    if (start > Len(s)) return {};
    return std::string(s.substr(static_cast<size_t>(start - 1)));
}

std::string Mid(std::string_view s, int start, int length) {
    if (start < 1 || length < 0) Raise(5);
    if (start > Len(s)) return {};
    // substr shortens a length that is too long, so Mid("abcd", 3, 9) gives "cd".
    return std::string(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length)));
}

void MidAssign(std::string& s, int start, int length, std::string_view text) {
    if (start < 1 || start > Len(s) || length < 0) Raise(5);
    // The smallest of the requested length, the text's length and the room left in s wins. With s
    // "abcdef", start 5, length 4 and text "XYZ" that is min(4, 3, 2) = 2, and s becomes "abcdXY".
    int n = std::min({length, Len(text), Len(s) - start + 1});
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(start - 1 + i)] = text[static_cast<size_t>(i)];
}

void MidAssign(std::string& s, int start, std::string_view text) { MidAssign(s, start, Len(text), text); }

std::string Left(std::string_view s, int n) {
    if (n < 0) Raise(5);
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string Right(std::string_view s, int n) {
    if (n < 0) Raise(5);
    // Without this the unsigned subtraction below would wrap around for an n larger than the text.
    if (n >= Len(s)) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<size_t>(n)));
}

int InStr(int start, std::string_view s, std::string_view find) {
    if (start < 1) Raise(5);
    if (s.empty() || start > Len(s)) return 0;
    if (find.empty()) return start;
    auto p = s.find(find, static_cast<size_t>(start - 1));
    // The position counts from the beginning of s, not from start: InStr(3, "abcabc", "bc") gives
    // 5.
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int InStrText(int start, std::string_view s, std::string_view find) {
    if (start < 1) Raise(5);
    if (s.empty() || start > Len(s)) return 0;
    if (find.empty()) return start;
    // Compared a letter at a time in capitals, without capital copies of the texts.
    const char first = up(find[0]);
    // The bound is written as a sum because s.size() - find.size() would wrap when find is the
    // longer text; here the loop simply does not run and the result is 0.
    for (size_t p = static_cast<size_t>(start - 1); p + find.size() <= s.size(); ++p) {
        if (up(s[p]) != first) continue;
        size_t k = 1;
        while (k < find.size() && up(s[p + k]) == up(find[k])) ++k;
        if (k == find.size()) return static_cast<int>(p) + 1;
    }
    return 0;
}

int InStrRev(std::string_view s, std::string_view find) {
    // An empty find counts as found at the last character, which gives 0 for an empty s.
    if (find.empty()) return Len(s);
    auto p = s.rfind(find);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string LTrim(std::string_view s) {
    size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

// For a text that is empty or all blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so
// the result is empty without a separate test.
std::string RTrim(std::string_view s) { return std::string(s.substr(0, s.find_last_not_of(' ') + 1)); }

// One cut on both sides rather than a trimmed copy of a trimmed copy.
std::string Trim(std::string_view s) {
    size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return std::string(s.substr(i, s.find_last_not_of(' ') - i + 1));
}

std::string UCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = up(c);
    return r;
}

std::string LCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = low(c);
    return r;
}

// A negative count gives an empty text here and in String, unlike Left and Right, which raise
// error 5.
std::string Space(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }
std::string String(int n, char c) { return std::string(static_cast<size_t>(std::max(n, 0)), c); }

std::string Chr(int code) {
    if (code < 0 || code > 255) Raise(5);
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

int Asc(std::string_view s) {
    if (s.empty()) Raise(5);
    // The cast matters where char is signed: byte 0xE9 must give 233, not -23.
    return static_cast<unsigned char>(s[0]);
}

std::vector<std::string> SplitTrim(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        // A separator at the very end still yields a last, empty part: "a, b," split at the comma
        // gives "a", "b" and "".
        parts.push_back(Trim(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t from = 0;
    // The next LF and CR are looked for again only once passed, so that a text
    // with one kind of line end only is still read in one sweep.
    size_t lf = text.find('\n'), cr = text.find('\r');
    while (from < text.size()) {
        if (lf < from) lf = text.find('\n', from);
        if (cr < from) cr = text.find('\r', from);
        // npos is the largest size_t, so min picks whichever line end exists and gives npos only
        // when neither is left. For the same reason a search that found nothing is not repeated
        // above.
        const size_t end = std::min(lf, cr);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        // A CR directly followed by LF is passed as one line end. In "a\r\nb" the end is 1 and
        // from becomes 3; the LF at 2 now lies behind and is searched again. A line end that
        // closes the text adds no empty line after it.
        from = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
    // An empty find would match at pos each time without moving on, and the loop would not end.
    if (find.empty()) return std::string(s);
    std::string r;
    size_t pos = 0;
    for (;;) {
        auto p = s.find(find, pos);
        if (p == std::string_view::npos) break;
        r.append(s.substr(pos, p - pos));
        r.append(with);
        // The search resumes after the match in s, so inserted text is not searched again:
        // replacing "aa" by "b" in "aaa" gives "ba".
        pos = p + find.size();
    }
    r.append(s.substr(pos));
    return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (up(a[i]) != up(b[i])) return false;
    return true;
}

bool WildMatch(std::string_view p, std::string_view n) {
    // Iterative match with one backtrack point for "*".
    size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || up(p[pi]) == up(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest "*" takes one more character and matching restarts behind
            // it. For "a*c" and "abcc" the star first takes "b", the first "c" matches, the
            // pattern runs out too early, and the star then takes "bc" so that the last "c" fits.
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // The name is used up, so the pattern must be too, apart from trailing stars. The dot has no
    // special role: "*.*" does not match "readme".
    return pi == p.size();
}

namespace {

// The characters of the code page's bytes 0x80..0x9F; its holes keep their Latin-1 control.
constexpr char32_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

}  // namespace

// Outside 0x80..0x9F a Windows-1252 byte equals its Unicode value, so only those 32 need the
// table: 0x80 gives U+20AC, 0xE9 gives U+00E9.
char32_t Cp1252Char(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char32_t(b); }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

// The length of the UTF-8 sequence at i (its character in c), 0 when none starts there.
size_t utf8At(std::string_view s, size_t i, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    // Lead bytes 0xC0 and 0xC1 could only start over-long forms, so they are refused here and the
    // check at the end need not cover two-byte sequences. ASCII also gives 0, which is why both
    // callers handle it first. The value in c counts only when the result is not 0.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3, c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4, c = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    // Over-long forms, surrogates and values past Unicode are no UTF-8.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = 0;
        if (b < 0x80) {
            out.push_back(s[i++]);
        } else if (const size_t n = utf8At(s, i, c); n > 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            // A byte that starts no valid sequence is taken as a single Windows-1252 character,
            // and reading goes on at the very next byte. So E9 followed by "t" becomes C3 A9 and
            // "t", while C3 A9 already in the text is copied above.
            AppendUtf8(out, Cp1252Char(b));
            ++i;
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(s[i++]);
            continue;
        }
        char32_t c = 0;
        const size_t n = utf8At(s, i, c);
        int byte = -1;
        // These characters have the same number as their byte; the others are looked up in the
        // table, where the index plus 0x80 is the byte.
        if (n > 0 && c >= 0xA0 && c <= 0xFF) byte = static_cast<int>(c);
        for (int k = 0; n > 0 && byte < 0 && k < 32; ++k)
            if (kCp1252High[k] == c) byte = 0x80 + k;
        // All or nothing: one invalid sequence or one character without a byte returns the whole
        // input, never a mix of two encodings. Text already in Windows-1252 normally leaves this
        // way.
        if (byte < 0) return std::string(s);
        out.push_back(static_cast<char>(byte));
        i += n;
    }
    return out;
}

bool ShownAsCp1252(std::string_view name) {
    const std::string text = Utf8ToCp1252(name);
    // A name with other bytes than ASCII comes back unchanged only when it
    // could not be turned into the code page.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Equality is a sure sign of failure here, since a successful conversion shortens every
    // non-ASCII character to one byte.
    if (!ascii && text == name) return false;
    // Catches names whose converted bytes happen to form UTF-8 themselves: C3 83 C2 A9 turns into
    // C3 A9, which the way back keeps as it is, so the original name is not reached.
    return Cp1252ToUtf8(text) == name;
}

}  // namespace rt
