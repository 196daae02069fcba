#include "core/notation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/settings.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

float val(const std::string& text) { return static_cast<float>(rt::Val(text)); }

// The text up to and including its first blank (all of it without one).
std::string upToBlank(const std::string& text) {
    int b = rt::InStr(text, " ");
    return b > 0 ? rt::Left(text, b) : text;
}

float norm(float angle) { return FNANGCNV(0, -1, angle); }

// The parameter part of an arc text (from the first digit after "ARC START"),
// its radius (the number after the first "A") and its sweep (the leading number).
void arcValues(const std::string& t, std::string& p, float& radius, float& sweep) {
    int kw = FNKWPOS(3, t);
    int digit = FNFIRSTCH(kw > 0 ? kw + KWLEN(3) : 1, t, "0123456789");
    p = digit > 0 ? rt::Mid(t, digit) : "";
    int a = rt::InStr(p, "A");
    radius = val(a > 0 ? rt::Mid(p, a + 1) : p);
    sweep = val(p);
}

std::string arcLimits(float radius, float sweep) {
    if (!(sweep >= 0 && sweep <= ARCMAXSWEEP))
        return "An arc sweep of " + FNSTR(sweep) + " degrees is outside 0 to " + FNSTR(static_cast<int>(ARCMAXSWEEP)) +
               " degrees.";
    if (!(radius >= 0 && radius <= ARCMAXRADIUS))
        return "An arc radius of " + FNSTR(radius) + " NM is outside 0 to " + FNSTR(static_cast<int>(ARCMAXRADIUS)) +
               " NM.";
    return {};
}

}  // namespace

std::string ARCCHK(const std::string& text) {
    std::string t = text, p;
    const int semi = rt::InStr(t, ";");
    if (semi > 0) t = rt::RTrim(rt::Left(t, semi - 1));
    float radius = 0, sweep = 0;
    arcValues(t, p, radius, sweep);
    return arcLimits(radius, sweep);
}

int FNKWPOS(int n, const std::string& text) { return rt::InStrText(1, text, KEYWORDS(n)); }

int FNKWHAS(int n, const std::string& text) { return FNKWPOS(n, text) > 0 ? -1 : 0; }

int FNISSTARTEV(const std::string& text) { return (FNKWHAS(1, text) || FNKWHAS(2, text)) ? -1 : 0; }

int FNISSTARTANY(const std::string& text) { return (FNKWHAS(0, text) || FNISSTARTEV(text)) ? -1 : 0; }

int FNPRESTARTLEAD(const std::string& first, bool laterStart) {
    return (laterStart && FNKWHAS(0, first) && !FNKWHAS(1, first)) ? -1 : 0;
}

int FNLEADCH(int k, const std::string& text) {
    return rt::Left(rt::Trim(text), 1) == rt::Mid("*!.", k, 1) ? -1 : 0;
}

int FNISCMT(const std::string& text) { return (FNLEADCH(1, text) || FNLEADCH(2, text)) ? -1 : 0; }

int FNOFPOS(const std::string& text) {
    int p = rt::InStr(text, KEYWORDS(12) + "-");
    if (p > 0) return -p;
    return rt::InStr(text, KEYWORDS(12) + "+");
}

int FNINARC(int i) {
    bool end = FNKWHAS(4, CRSNOTE(i)) != 0;
    bool starts = FNKWHAS(3, CRSNOTE(i - 1)) != 0 && FNKWHAS(3, CRSNOTE(i)) != 0;
    return (end || starts) ? -1 : 0;
}

std::string FNARCWHERE(int i) {
    return FILENAMES(6) + CRLF + "T/Pnt line " + FNSTR(i) + " of the course";
}

void ARCPARM(const std::string& text, int i, int flag, const std::string& where) {
    std::string t = text;
    try {
        // Default segment length from the leg length the caller left.
        float seg = static_cast<float>(CRSDIST(0) > 200 ? CRSDIST(0) / 3.1 : CRSDIST(0) / 2.1);
        CRSDIST(0) = 0;
        if (seg < 1 || seg > 400) seg = 400;
        int semi = rt::InStr(t, ";");
        if (semi > 0) {
            seg = val(rt::Mid(t, semi + 1));
            t = rt::RTrim(rt::Left(t, semi - 1));
            if (seg < 10) seg = seg * MPERNM;  // nautical miles
        }
        ARCREC(10) = seg;

        std::string p;
        float radius = 0, sweep = 0;
        arcValues(t, p, radius, sweep);
        if (const std::string bad = arcLimits(radius, sweep); !bad.empty()) throw rt::RtError(6, bad);
        ARCREC(3) = radius;
        ARCREC(6) = static_cast<float>(radius * sweep / RADDEG);
        ARCREC(7) = sweep;

        char dir = 0;
        int h = 0;
        for (char d : {'(', ')', '\\', '/'}) {
            h = rt::InStr(p, std::string(1, d));
            if (h > 0) {
                dir = d;
                break;
            }
        }
        ARCREC(0) = (dir == ')' || dir == '/') ? -1.0f : 0.0f;
        float g = 2 * ARCREC(0) + 1;
        // The bearing written after "\" or "/"; without a direction character the leading number.
        float written = val(dir != 0 ? rt::Mid(p, h + 1) : p);

        if (flag != 0) {
            // Compass bearings: from the arriving bearing to the chord's.
            float v;
            if (dir == '(') {
                v = ARCREC(9) - 90;
            } else if (dir == ')') {
                v = ARCREC(9) + 90;
            } else {
                v = written - MAGDEV;
            }
            float t1 = norm(sweep - 180);
            float w = norm(v - g * t1);
            ARCREC(9) = norm(w - g * (90 - sweep / 2));
            return;
        }

        // Plane angles: the arc starts at T/Pnt i, arriving from T/Pnt i - 1.
        float rad = 0, d = 0;
        int32_t along = 0, across = 0, dist = 0;
        PTOFFSET(1, 0, i, i - 1, rad, d, along, across, dist);
        float v;
        if (dir == '(') {
            v = norm(norm(d) + 90);
        } else if (dir == ')') {
            v = norm(norm(d) - 90);
        } else {
            v = FNANGCNV(-1, -1, written);
        }
        double vr = v / RADDEG;
        float lat = val(CRSGRID(i, 1));
        float lon = val(CRSGRID(i, 2));
        ARCREC(1) = static_cast<float>(lon + rt::Div(radius * std::cos(vr), static_cast<double>(LLRATIO)));
        ARCREC(2) = static_cast<float>(lat - radius * std::sin(vr));
        float s1 = norm(v - 180);
        float s2 = norm(g * sweep + s1);
        ARCREC(4) = static_cast<float>(s1 / RADDEG);
        ARCREC(5) = static_cast<float>(s2 / RADDEG);
        ARCREC(8) = ARCREC(4) + g * KPI / 2;
    } catch (const rt::RtError& e) {
        SHOWMSG(-1, -1, 16, "ERROR - Arc Parameters" + (where.empty() ? "" : CRLF + where) + CRLF + e.text);
        ERRFLAG = -1;
    }
}

void ARCSEGS(int mode, float a0, double& r, float o, int& n, float& step) {
    float radius = ARCREC(3);
    float scale = 1;
    if (r < 0) {
        r = 1;
        scale = 1000;
    }
    bool offset = o > 1 / K1E6;
    double sweep = ARCREC(7) / RADDEG;
    if (ARCREC(10) > 0 && n == 0) {
        step = static_cast<float>(rt::Div(sweep * radius, r));
        step = step / ARCREC(10) * MPERNM;
        n = rt::CInt(step);
    }
    if (n <= 1 || mode == 0) return;
    step = static_cast<float>(sweep / n);
    float c = a0 + step;
    int sides = offset ? 2 : 1;
    for (int k = 1; k <= n - 1; ++k) {
        for (int j = 0; j < sides; ++j) {
            float h = offset ? (j == 0 ? std::fabs(o) : -std::fabs(o)) : 0.0f;
            int e = 2 * sides * (k - 1) + 2 * j;
            RSLNG(e + 1) = rt::CLng(((radius + h) * std::cos(static_cast<double>(c)) + ARCREC(1)) * scale);
            RSLNG(e + 2) = rt::CLng(((radius + h) * std::sin(static_cast<double>(c)) + ARCREC(2)) * scale);
        }
        c = c + step;
    }
}

void SPDPARM(const std::string& text, float current, double deflt, float& newSpeed) {
    int at = rt::InStr(text, "@");
    float v = at > 0 ? val(rt::Mid(text, at + 1)) : 0.0f;
    if (v < 0) {
        newSpeed = static_cast<float>(deflt);
        return;
    }
    if (v < 1) {
        newSpeed = current;
        return;
    }
    std::string from = rt::Mid(text, at);
    auto bound = [&](const char* mark) {
        int p = rt::InStr(from, mark);
        return p > 0 ? val(rt::Mid(from, p + 1)) : 0.0f;
    };
    float above = bound(">");
    float below = bound("<");
    bool barred = (above > 1 && current <= above) || (below > 1 && current >= below);
    newSpeed = barred ? current : v;
}

void STGPARM(std::string& text, int32_t& time, int& done, const std::string& file, int line) {
    const std::string asGiven = text;
    try {
        int p = rt::InStr(text, "/");
        if (p > 0) {
            text = upToBlank(rt::Mid(text, p + 1));
            time = rt::CLng(time + rt::Val(text) * 60 * 1000);
            done = -1;
            return;
        }
        p = rt::InStr(text, "\\");
        if (p > 0) {
            text = rt::Mid(text, p + 1);
            int q = rt::InStr(text, "\\");
            std::string distance = q > 0 ? upToBlank(rt::Mid(text, q + 1)) : "";
            float speed = val(text);
            text = speed > 0 ? FMTNUM(val(distance) / speed * 3600.0f, 0, 12) : "";
            time = rt::CLng(time + rt::Val(text) * 1000);
            done = -1;
        }
    } catch (const rt::RtError& e) {
        SHOWMSG(-1, -1, 16,
                "ERROR - Stage Parameters" + (file.empty() ? "" : CRLF + FNMSGPATH(file)) + CRLF +
                    (line > 0 ? "Line " + FNSTR(line) + ": " : "") + e.text);
        ERRFLAG = -1;
        // The caller's notation stays as it was, not the box's answer code.
        text = asGiven;
    }
}

std::string PSDATACHK(const std::string& data) {
    struct Rule {
        const char *article, *what;
        double low, high;
        const char* unit;
    };
    static const Rule rules[3] = {{"a ", "count", -PSMAXCOUNT, PSMAXCOUNT, ""},
                                  {"a ", "length", 0, PSMAXLEN, " NM"},
                                  {"an ", "approach heading", -PSMAXHDG, PSMAXHDG, " degrees"}};
    // The lists as the splitter gives them: backquote fields, each split at
    // blanks or tabs, an apostrophe comment cut from the last.
    std::string text = data;
    const size_t quote = text.find('\'');
    if (quote != std::string::npos) text.erase(quote);
    size_t at = 0;
    for (int k = 0; k < 3 && at <= text.size(); ++k) {
        size_t end = text.find('`', at);
        if (end == std::string::npos) end = text.size();
        const std::string list = text.substr(at, end - at);
        at = end + 1;
        const Rule& rule = rules[k];
        int values = 0;
        size_t p = 0;
        while (true) {
            p = list.find_first_not_of(" \t", p);
            if (p == std::string::npos) break;
            const size_t q = std::min(list.find_first_of(" \t", p), list.size());
            const std::string word = list.substr(p, q - p);
            p = q;
            if (++values > PSMAXVALUES)
                return "more than " + FNSTR(PSMAXVALUES) + " values in the " + rule.what + " list";
            double v = 0;
            try {
                v = rt::Val(word);
            } catch (const rt::RtError&) {
                return rule.article + std::string(rule.what) + " of " + FNMSGTEXT(word) +
                       " is beyond any number the program holds";
            }
            // A value below EPS6 repeats the previous stage's: never out of range.
            if (std::fabs(v) < EPS6) continue;
            if (!(v >= rule.low && v <= rule.high))
                return rule.article + std::string(rule.what) + " of " + FNMSGTEXT(word) + " is outside " +
                       FMTNUMT(rule.low, 0, 12) + " to " + FMTNUMT(rule.high, 0, 12) + rule.unit;
        }
    }
    return {};
}

void PRESTDAT(int mode, int r, const std::string& data) {
    if (mode != 1 && mode != -1) return;
    // Every reader checks its pre-start data; this guards what comes from elsewhere.
    if (const std::string bad = PSDATACHK(data); !bad.empty()) throw rt::RtError(6, "Pre-start data: " + bad + ".");
    INLINE = data;
    DATAIN(-1, 0, CH3 + "`");
    std::string lists[4] = {"", FIELDS(1), FIELDS(2), FIELDS(3)};
    if (FNBLANK(lists[3])) lists[3] = PSROWS(0, 0);
    const double multiplier[4] = {0, 1, 1000000, 1000};
    for (int k = 1; k <= 3; ++k) {
        INLINE = lists[k];
        DATAIN(0, 0, CH3 + " ");
        for (int s = 1; s <= PSCOUNT(r); ++s) {
            double v = FLDVAR(s);
            // A zero or missing value repeats the previous stage's.
            PSVALS(s, k) = std::fabs(v) >= EPS6 ? rt::CLng(v * multiplier[k]) : PSVALS(s - 1, k);
        }
    }
}

namespace {

// Does the text between brackets read as a sighting's offset? The builder's
// forms: a number and directly after it the side letter ("146p", "370s-1.7x").
// A crew's round ones: the number (which a timed sight may leave out), then
// the side letter standing as a letter of its own ("146P", "0.25 P0.1",
// "S@50"; not "Sth").
bool readsAsSighting(const std::string& inside, bool round) {
    auto at = [&inside](size_t i) { return i < inside.size() ? inside[i] : '\0'; };
    size_t i = 0;
    bool digit = false;
    for (; std::isdigit(static_cast<unsigned char>(at(i))) || at(i) == '.'; ++i)
        if (at(i) != '.') digit = true;
    if (round)
        while (at(i) == ' ') ++i;
    const char side = static_cast<char>(std::toupper(static_cast<unsigned char>(at(i))));
    if (side != 'S' && side != 'P') return false;
    if (!round) return digit;
    const char next = at(i + 1);
    return next == '\0' || std::strchr(" .@-", next) != nullptr || std::isdigit(static_cast<unsigned char>(next));
}

}  // namespace

SightBracket FNSIGHTBRK(const std::string& text) {
    // The kinds: round as typed, then the builder's wide and narrow forms.
    static const char* const kOpen = "({<";
    static const char* const kClose = ")}>";
    SightBracket b;
    int kind = -1, q = 0;
    // The last closed bracket that reads as a sighting; without one, the last
    // closed round pair (a crew's note of the distance alone, or the side
    // written first). A note in other brackets, or one left open, after the
    // sighting's own bracket is passed over.
    int lastRound = 0, lastRoundClose = 0;
    int nextClose[3] = {0, 0, 0};  // the first closing bracket of each kind after p
    for (int p = rt::Len(text); p >= 1 && kind < 0; --p) {
        const char c = text[static_cast<size_t>(p - 1)];
        if (c == '\0') continue;
        if (const char* k = std::strchr(kClose, c)) nextClose[k - kClose] = p;
        const char* k = std::strchr(kOpen, c);
        if (k == nullptr) continue;
        const int which = static_cast<int>(k - kOpen);
        const int close = nextClose[which];
        if (close == 0) continue;
        if (which == 0 && lastRound == 0) {
            lastRound = p;
            lastRoundClose = close;
        }
        if (!readsAsSighting(rt::Trim(rt::Mid(text, p + 1, close - p - 1)), which == 0)) continue;
        kind = which;
        b.open = p;
        q = close;
    }
    if (kind < 0 && lastRound > 0) {
        kind = 0;
        b.open = lastRound;
        q = lastRoundClose;
    }
    if (kind < 0) return b;
    b.inside = rt::Trim(rt::Mid(text, b.open + 1, q - b.open - 1));
    const std::string upper = rt::UCase(b.inside);
    b.side = FNFIRSTCH(1, upper, "SP");
    float v = static_cast<float>(rt::Val(b.inside));
    if (kind > 0 || std::fabs(v) > K5 - EPS3) v = v / MPERNM;
    b.distance = v;
    if (b.side == 0) return b;
    b.after = rt::Mid(b.inside, b.side + 1);
    if (kind == 0) {
        b.port = rt::InStr(upper, "P") > 0;
        return b;
    }
    b.port = upper[static_cast<size_t>(b.side - 1)] == 'P';
    // A transit's ratio ("-", the ratio, "x") is no along-track offset.
    size_t n = 0;
    if (!b.after.empty() && b.after[0] == '-') {
        n = 1;
        while (n < b.after.size() && (std::isdigit(static_cast<unsigned char>(b.after[n])) || b.after[n] == '.')) ++n;
        if (n > 1 && n < b.after.size() && (b.after[n] == 'x' || b.after[n] == 'X'))
            b.after.erase(0, n + 1);
    }
    return b;
}

}  // namespace velnor
