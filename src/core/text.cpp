#include "core/text.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

namespace {

bool holds(const std::string& set, char c) { return set.find(c) != std::string::npos; }

// Empty or blank folder segments between a pair of "/" are overwritten with
// CH1, together with the pair's closing "/". Pairs do not share a "/".
void markBlankSegments(std::string& t) {
    int p1 = rt::InStr(t, "/");
    while (p1 > 0) {
        int p2 = rt::InStr(p1 + 1, t, "/");
        if (p2 == 0) break;
        if (rt::Trim(rt::Mid(t, p1 + 1, p2 - p1 - 1)).empty())
            rt::MidAssign(t, p1 + 1, p2 - p1, std::string(static_cast<size_t>(p2 - p1), CH1[0]));
        p1 = rt::InStr(p2 + 1, t, "/");
    }
}

void singleBlanks(std::string& t) {
    int p = rt::InStr(t, "  ");
    while (p > 0) {
        t = rt::Left(t, p) + rt::LTrim(rt::Mid(t, p + 1));
        p = rt::InStr(t, "  ");
    }
}

// Blanks straight after "-", "." and "`" go, while any blank is left further on.
void joinAfterMarks(std::string& t) {
    for (char ch : std::string("-.`")) {
        const std::string mark(1, ch);
        int p = rt::InStr(t, mark);
        while (p > 0) {
            if (rt::InStr(p + 1, t, " ") == 0) break;
            t = rt::Left(t, p) + rt::LTrim(rt::Mid(t, p + 1));
            p = rt::InStr(p + 1, t, mark);
        }
    }
}

}  // namespace

std::string FNREPL(int mode, const std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty()) return text;
    std::string t;
    if (mode == 0) {
        // One pass: a character that becomes itself stays, instead of being found again forever.
        for (char c : text) {
            if (c != find[0])
                t.push_back(c);
            else if (!replacement.empty())
                t.push_back(replacement[0]);
        }
        return t;
    }
    if (mode == 1) {
        // One pass building the result, so that a long text with many
        // occurrences takes no longer than its length.
        const size_t lf = find.size();
        t.reserve(text.size());
        if (replacement.size() >= lf) {
            // A replacement as long or longer is passed over, so one that holds
            // what it replaces cannot be found again.
            size_t at = 0;
            for (size_t p = text.find(find); p != std::string::npos; p = text.find(find, at)) {
                t.append(text, at, p - at);
                t += replacement;
                at = p + lf;
            }
            t.append(text, at, std::string::npos);
            return t;
        }
        // A shorter replacement may join a new occurrence across its left edge
        // (runs of blanks collapse fully): its characters go through the scan
        // again, ahead of the rest of the text, so the first occurrence to end
        // is always the leftmost one left.
        std::string again;  // characters still to scan before the text, the next last
        size_t i = 0;
        while (i < text.size() || !again.empty()) {
            if (!again.empty()) {
                t.push_back(again.back());
                again.pop_back();
            } else {
                t.push_back(text[i++]);
            }
            if (t.size() >= lf && t.compare(t.size() - lf, lf, find) == 0) {
                t.resize(t.size() - lf);
                again.append(replacement.rbegin(), replacement.rend());
            }
        }
        return t;
    }
    for (char c : text) {
        if (holds(find, c) && !holds(replacement, c))
            t += replacement;
        else
            t.push_back(c);
    }
    return t;
}

std::string FNEDGECH(int mode, const std::string& text, const std::string& c) {
    const int n = rt::Len(c);
    std::string t;
    switch (mode) {
        case 1:
            t = rt::LTrim(text);
            return rt::Left(t, n) == c ? t : c + t;
        case 2:
            t = rt::RTrim(text);
            return rt::Right(t, n) == c ? t : t + c;
        case -2:
            t = rt::LTrim(text);
            return rt::Left(t, n) == c ? rt::Mid(t, n + 1) : t;
        case -1:
            t = rt::RTrim(text);
            return rt::Right(t, n) == c ? rt::Left(t, rt::Len(t) - n) : t;
        default:
            return {};
    }
}

std::string FNSQUEEZE(int mode, const std::string& text) {
    std::string t = rt::Trim(text);
    if (mode == 0) return FNREPL(0, t, " ", "");
    if (mode == 4) markBlankSegments(t);
    if (mode == 1 || mode == 3) singleBlanks(t);
    if (mode == 2 || mode == 3) joinAfterMarks(t);
    if (mode >= 2 && mode <= 4) t = FNREPL(0, t, CH1, "");
    return t;
}

std::string FNDELCH(std::string& text) {
    std::string r;
    r.reserve(text.size());
    for (char c : text) {
        if (c != '\t')
            r.push_back(c);
        else if (!r.empty() && r.back() != ' ')
            r.push_back(' ');
    }
    text = r;
    return rt::Trim(text);
}

std::string FNNOCMT(std::string& text, int flag) {
    if (flag != -1) {
        int p = rt::InStr(text, "#");
        if (p > 0) text = rt::Left(text, p - 1);
    }
    return rt::Trim(text);
}

std::string FNCUTMARK(const std::string& text, int k) {
    int p = FNFIRSTCH(1, text, rt::Mid("*/\\^@$", k));
    return p > 0 ? rt::Left(text, p - 1) : text;
}

bool FNCODENAMES(const std::string& code, const std::string& bare) {
    if (code.empty()) return false;
    if (code == bare) return true;
    const size_t blank = bare.find(' ');
    return blank != std::string::npos && code.find(' ') == std::string::npos && code == bare.substr(0, blank);
}

int FNFIRSTCH(int start, const std::string& text, const std::string& set) {
    int best = 0;
    for (char c : set) {
        int p = rt::InStr(start, text, std::string(1, c));
        if (p > 0 && (best == 0 || p < best)) best = p;
    }
    return best;
}

float FNCOMMAPOS(int n, const std::string& text) {
    int pos = 0;
    for (int i = 1; i <= n; ++i) {
        int p = rt::InStr(pos + 1, text, ",");
        if (p == 0) break;
        pos = p;
    }
    return static_cast<float>(pos);
}

std::string FNBRKTXT(int last, int kind, const std::string& text, int& p) {
    const std::string open = rt::Mid("([{", kind, 1);
    const std::string close = rt::Mid(")]}", kind, 1);
    p = last == 0 ? rt::InStr(text, open) : rt::InStrRev(text, open);
    if (p == 0) return {};
    int q = rt::InStr(p + 1, text, close);
    if (q == 0) return {};
    return rt::Trim(rt::Mid(text, p + 1, q - p - 1));
}

float FNBRKVAL(int last, int kind, const std::string& text) {
    int p = 0;
    float v = static_cast<float>(rt::Val(FNBRKTXT(last, kind, text, p)));
    if (std::abs(v) > K5 - EPS3) v = v / MPERNM;
    return v;
}

int FNLISTIDX(const std::string& list, const std::string& item, int w) {
    int p = rt::InStr(list, FNRJUST(item, w));
    float idx = static_cast<float>(p - 1) / static_cast<float>(w) + 1.0f;
    return rt::CInt(idx);
}

std::string FNCSV5(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                   const std::string& e) {
    std::string r = a + "," + b + "," + c + "," + d;
    if (rt::Trim(e) != NOVALUE) r += "," + e;
    return r;
}

std::string CHKFNAME(const std::string& name, const std::string& allowed) {
    std::string set;
    for (char c : std::string(".\\/:*?<>|"))
        if (!holds(allowed, c)) set.push_back(c);
    if (std::none_of(name.begin(), name.end(), [&](char c) { return holds(set, c); })) return {};
    return "ERROR ***" + CRLF + CRLF + "The file name `" + name + "' contains one" + CRLF +
           "of the following disallowed charactors:-" + CRLF + CRLF + set;
}

std::string FNNAMECHK(const std::string& name) {
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder";
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ') return "it holds a blank";
        if (u < 32 || u == 127) return "it holds a control character";
        // Characters no name on a FAT volume (a GPS card, a memory stick) may hold.
        if (std::string("/\\:*?\"<>|").find(c) != std::string::npos)
            return "it holds the character '" + std::string(1, c) + "'";
    }
    return {};
}

// SplitTrim always gives at least one part.
std::string FNGPXNAME(const std::string& settings) {
    return rt::SplitTrim(rt::SplitTrim(settings, '~').front(), '`').front();
}

int FNDATAKIND() {
    // The folder itself decides: a program folder whose path holds "DATA" or
    // "HIST" must not make the archive look like the current data.
    if (DATADIR.empty()) return 0;
    if (DATADIR == CURRDIR) return 1;
    if (DATADIR == HISTDIR) return 2;
    if (DATADIR == ARCHDIR) return 3;
    return 0;
}

std::string FNFDIR(const std::string& path) {
    if (rt::InStr(path, ".") == 0) return path;
    std::string t = path;
    if (!t.empty() && t.back() == '/') t.pop_back();
    int p = rt::InStrRev(t, "/");
    return p > 0 ? rt::Left(t, p) : std::string();
}

std::string FNFBASE(const std::string& path) {
    std::string name = rt::Mid(path, rt::InStrRev(path, "/") + 1);
    int dot = rt::InStr(name, ".");
    return dot > 0 ? rt::Left(name, dot - 1) : name;
}

std::string FNDRIVE(const std::string& path) {
    std::string t = rt::Trim(path);
    // Like a path without a drive letter, a blank or relative path belongs to the system volume.
    if (t.empty() || t[0] != '/') return "/";
    return rt::DriveOf(t);
}

std::string FNADDBS(const std::string& path) {
    std::string t = rt::Trim(path);
    if (t.empty() || t.back() != '/') t += "/";
    return t;
}

std::string FNRSSFX(int mode) {
    std::string s = mode == 0 ? "R" : "A";
    if (ROLECOMM)
        s += "C";
    else if (ROLESTD)
        s += "A";
    else
        s += "S";
    return s;
}

std::string FNRSTYPE() { return rt::Mid(KEYWORDS(15), RSKIND * 17 + 1, 17); }

std::string FNRSTYPET() {
    std::string t = rt::Trim(FNRSTYPE());
    if (!t.empty() && t.front() == '(') t.erase(0, 1);
    if (!t.empty() && t.back() == ')') t.pop_back();
    return t;
}

int FNVSW(const std::string& c) { return rt::InStr(VESSELS(ACTVES, 4), c) > 0 ? -1 : 0; }

int ROLECOL() { return ROLEIDX + 1; }

int FNISLTGT(const std::string& text) {
    std::string t = rt::Trim(text);
    return t == ">" || t == "<" ? -1 : 0;
}

}  // namespace velnor
