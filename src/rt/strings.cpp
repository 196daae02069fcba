#include "rt/strings.h"

#include "rt/error.h"

#include <algorithm>

namespace rt {

namespace {
char up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char low(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
}  // namespace

std::string Mid(std::string_view s, int start) {
    if (start < 1) Raise(5);
    if (start > Len(s)) return {};
    return std::string(s.substr(static_cast<size_t>(start - 1)));
}

std::string Mid(std::string_view s, int start, int length) {
    if (start < 1 || length < 0) Raise(5);
    if (start > Len(s)) return {};
    return std::string(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length)));
}

void MidAssign(std::string& s, int start, int length, std::string_view text) {
    if (start < 1 || start > Len(s) || length < 0) Raise(5);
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
    if (n >= Len(s)) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<size_t>(n)));
}

int InStr(int start, std::string_view s, std::string_view find) {
    if (start < 1) Raise(5);
    if (s.empty() || start > Len(s)) return 0;
    if (find.empty()) return start;
    auto p = s.find(find, static_cast<size_t>(start - 1));
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int InStrText(int start, std::string_view s, std::string_view find) {
    if (start < 1) Raise(5);
    if (s.empty() || start > Len(s)) return 0;
    if (find.empty()) return start;
    // Compared a letter at a time in capitals, without capital copies of the texts.
    const char first = up(find[0]);
    for (size_t p = static_cast<size_t>(start - 1); p + find.size() <= s.size(); ++p) {
        if (up(s[p]) != first) continue;
        size_t k = 1;
        while (k < find.size() && up(s[p + k]) == up(find[k])) ++k;
        if (k == find.size()) return static_cast<int>(p) + 1;
    }
    return 0;
}

int InStrRev(std::string_view s, std::string_view find) {
    if (find.empty()) return Len(s);
    auto p = s.rfind(find);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string LTrim(std::string_view s) {
    size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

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

std::string Space(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }
std::string String(int n, char c) { return std::string(static_cast<size_t>(std::max(n, 0)), c); }

std::string Chr(int code) {
    if (code < 0 || code > 255) Raise(5);
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

int Asc(std::string_view s) {
    if (s.empty()) Raise(5);
    return static_cast<unsigned char>(s[0]);
}

std::vector<std::string> SplitTrim(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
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
        const size_t end = std::min(lf, cr);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
    if (find.empty()) return std::string(s);
    std::string r;
    size_t pos = 0;
    for (;;) {
        auto p = s.find(find, pos);
        if (p == std::string_view::npos) break;
        r.append(s.substr(pos, p - pos));
        r.append(with);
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
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace rt
