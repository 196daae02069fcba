// The landmass layer: the graphics lines of the merged landmass table and of
// the late/early file. Line blocks (coastlines, banks, shoals) gather in point
// buffer 0 and are drawn when a line without a position follows; figures and
// names are drawn at once from buffer 1. A table of many thousand lines is
// drawn on every redraw: its lines are worked out once while it stays the same.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "plots/plotcommands.h"
#include "plots/plotlayers.h"
#include "plots/plotpicture.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"

namespace velnor {

namespace {

constexpr int kName = 11, kCircle = 8, kRect = 6, kXhair = 7, kShape = 9, kArrow = 10;
constexpr int kMaxPoints = 640;
constexpr std::string_view kKeywords[] = {"/SANDBANK", "/SHOAL", "/LINE1", "/LINE2", "/LINE3", "/RECT",
                                          "/XHAIR",    "/CIRCLE", "/SHAPE", "/ARROW", "/NAME"};

// One step of an offset path.
struct Step {
    double bearing = 0, distance = 0;
    int code = 0;
};

// What the reader keeps while it reads one file.
struct Reader {
    bool factors = false;
    int keyword = 0;       // keyword of the latest keyword line, 0 none
    bool pending = false;  // coordinate lines added since the last drawn block
    bool minusOne = false;
    std::string param;     // parameter field, or the name text of /NAME
    // Reused buffers.
    std::vector<std::string_view> fields;
    std::vector<Step> steps;
};

void resetStyle(Reader& r) {
    for (int i = 1; i <= 6; ++i) {
        TEXTSTY(0, i) = -1;
        TEXTSTY(1, i) = -1;
    }
    r.keyword = 0;
}

std::string_view trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// Splits on a delimiter into trimmed fields (views into the text).
void split(std::string_view text, char delim, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        size_t at = text.find(delim, start);
        out.push_back(trimmed(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
}

// Rounded half to even, when the value lies in lo..hi once rounded; else the default.
int ranged(std::string_view field, int lo, int hi, int deflt) {
    if (trimmed(field).empty()) return deflt;
    double v = rt::Val(field);
    if (!(v > lo - 1.0 && v < hi + 1.0)) return deflt;
    int n = static_cast<int>(std::nearbyint(v));
    return n >= lo && n <= hi ? n : deflt;
}

std::string_view fieldAt(const std::vector<std::string_view>& f, size_t i) {
    return i >= 1 && i <= f.size() ? f[i - 1] : std::string_view();
}

// Attributes of a line keyword into the pen row, of /NAME into the text style row.
void attributes(Reader& r) {
    const auto& f = r.fields;
    if (r.keyword == kName) {
        TEXTSTY(1, 1) = ranged(fieldAt(f, 2), 0, 15, 2);
        static constexpr std::string_view kFonts = "    CN  TNR AR  CON";
        int font = 0;
        std::string_view name = fieldAt(f, 3);
        if (!name.empty() && name.size() <= 4) {
            std::string u = rt::UCase(std::string(name));
            for (int c = 1; c <= 4; ++c)
                if (rt::Trim(std::string(kFonts.substr(4 * c, 4))) == u) font = c;
        }
        TEXTSTY(1, 2) = font;
        int size = 70;
        if (!fieldAt(f, 4).empty()) {
            double v = rt::Val(fieldAt(f, 4)) * 100;
            if (v > 49 && v < 251) {
                int n = static_cast<int>(std::nearbyint(v));
                if (n >= 50 && n <= 250) size = n;
            }
        }
        TEXTSTY(1, 3) = size;
        int flags[3] = {1, 1, 0};
        for (char c : fieldAt(f, 5)) {
            static constexpr std::string_view kOn = "BIU", kOff = "biu";
            if (size_t i = kOn.find(c); i != std::string_view::npos) flags[i] = 1;
            if (size_t i = kOff.find(c); i != std::string_view::npos) flags[i] = 0;
        }
        for (int i = 0; i < 3; ++i) TEXTSTY(1, 4 + i) = flags[i];
        return;
    }
    TEXTSTY(0, 1) = ranged(fieldAt(f, 2), 0, 15, PLOTHIRES ? 8 : 7);
    TEXTSTY(0, 2) = ranged(fieldAt(f, 3), 1, 7, r.keyword == 2 && PLOTHIRES ? 6 : 3);
    TEXTSTY(0, 3) = ranged(fieldAt(f, 4), 1, 10, 1);
    if (r.keyword != kCircle) {
        bool seven = TEXTSTY(0, 2) == 7;
        TEXTSTY(0, 4) = ranged(fieldAt(f, 5), 1, seven ? 100 : 20, seven ? 50 : 5);
    }
}

void penFromStyle() {
    LNCOLOR = static_cast<int>(TEXTSTY(0, 1));
    LNTYPE = static_cast<int>(TEXTSTY(0, 2));
    LNWIDTH(0) = static_cast<int>(TEXTSTY(0, 3));
    LNWIDTH(1) = static_cast<int>(TEXTSTY(0, 4));
}

// Draws the block of buffer 0 with the pen of the keyword in force (none: colour 10).
void drawBlock(const Reader& r) {
    PTBUF = 0;
    if (r.keyword >= 1 && r.keyword <= 5) {
        static constexpr int kItem[] = {0, 5, 5, 12, 13, 14};
        if (!PLOTLAYERS(kItem[r.keyword])) return;
        penFromStyle();
        PLOTCMD(3, 0, r.keyword >= 3 ? PLOTOPTS(1, 0) : 0, FNSTR(static_cast<int>(TEXTSTY(0, 3))));
    } else if (r.keyword == 0) {
        LNCOLOR = 10;
        LNTYPE = 1;
        PLOTCMD(3, PLOTHIRES, PLOTOPTS(1, 0), "");
    }
}

void finishBlock(Reader& r) {
    drawBlock(r);
    r.pending = false;
    PTCOUNT(0) = 0;
    resetStyle(r);
}

void addBlockPoint(Reader& r, double lat, double lon) {
    // A full buffer draws the block so far; the block goes on from its last point.
    if (PTCOUNT(0) >= kMaxPoints) {
        drawBlock(r);
        PLOTPTS(0, 1) = PLOTPTS(0, 2 * kMaxPoints - 1);
        PLOTPTS(0, 2) = PLOTPTS(0, 2 * kMaxPoints);
        PTCOUNT(0) = 1;
    }
    int j = PTCOUNT(0) + 1;
    PLOTPTS(0, 2 * j - 1) = lonPixel(lon);
    PLOTPTS(0, 2 * j) = latPixel(lat);
    PLOTSTY(0, j) = 0;
    PTCOUNT(0) = j;
    r.pending = true;
}

int stepCode(char c) {
    switch (c) {
        case 'G': return -1;
        case 'B': return -3;
        case 'F': return -2;
        case 'L': return 1;
        case 'X': return 2;
        case 'D': return 3;
        case 'Y': return 4;
        case 'Z': return 5;
        default: return 0;
    }
}

void addStep(std::vector<Step>& steps, std::string_view s) {
    Step st;
    size_t t = s.find_first_of("Tt");
    st.bearing = rt::Val(s.substr(0, t));
    st.distance = t == std::string_view::npos ? 0 : rt::Val(s.substr(t + 1));
    char last = s.empty() ? ' ' : s.back();
    st.code = stepCode(static_cast<char>(last >= 'a' && last <= 'z' ? last - 32 : last));
    steps.push_back(st);
}

// The steps of an offset path: blank-separated, "_" repeats with a count 1..64.
void parsePath(std::string_view path, std::vector<Step>& steps) {
    steps.clear();
    size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == ' ') ++i;
        size_t e = path.find(' ', i);
        if (e == std::string_view::npos) e = path.size();
        std::string_view s = path.substr(i, e - i);
        i = e;
        if (s.empty()) continue;
        size_t last = s.rfind('_');
        if (last == std::string_view::npos) {
            addStep(steps, s);
            continue;
        }
        double n = rt::Val(s.substr(last + 1));
        if (!(n >= 1 && n <= 64)) continue;
        std::vector<std::string_view> pieces;
        split(s.substr(0, last), '_', pieces);
        for (int k = 0; k < static_cast<int>(n); ++k)
            for (auto p : pieces) addStep(steps, p);
    }
}

// Walks the steps from the anchor into buffer 1; the end point in plot units (x / R, y).
void walk(const Reader& r, double lat, double lon, const std::vector<Step>& steps, double& endX, double& endY) {
    const double ratio = FNLLFACT(0);
    double xf = 1 / ratio, yf = 1;
    if (r.factors && !r.minusOne) {
        xf = LONGFACT / ratio;
        yf = LATFACT;
    }
    double x = lon * LLSCALE * ratio, y = lat * LLSCALE;
    auto put = [&](int j, int code) {
        PLOTPTS(1, 2 * j - 1) = plotPixelX(x * xf);
        PLOTPTS(1, 2 * j) = plotPixelY(y * yf);
        PLOTSTY(1, j) = code;
    };
    put(1, 0);
    int j = 1;
    for (const Step& s : steps) {
        if (j >= kMaxPoints) break;
        double a = FNANGCNV(-1, 0, static_cast<float>(s.bearing)) / RADDEG;
        x += s.distance * LLSCALE * std::cos(a);
        y -= s.distance * LLSCALE * std::sin(a);
        put(++j, s.code);
    }
    PTCOUNT(1) = j;
    endX = x * xf;
    endY = y * yf;
}

// The parameters before the first "~", split on ";".
std::vector<double> params(std::string_view field, int& count) {
    std::vector<double> p(8, 0.0);
    size_t tilde = field.find('~');
    std::vector<std::string_view> f;
    split(field.substr(0, tilde), ';', f);
    count = (f.size() == 1 && f[0].empty()) ? 0 : static_cast<int>(f.size());
    for (size_t i = 0; i < f.size() && i < p.size(); ++i) p[i] = rt::Val(f[i]);
    return p;
}

std::string_view pathOf(std::string_view field) {
    size_t tilde = field.find('~');
    return tilde == std::string_view::npos ? std::string_view() : field.substr(tilde + 1);
}

void drawFigure(Reader& r) {
    PTBUF = 1;
    penFromStyle();
    if (r.keyword == kCircle) {
        // A figure's circle draws no segment ticks.
        float seg = ARCREC(10);
        ARCREC(10) = 0;
        PLOTCMD(8, PLOTHIRES, PLOTOPTS(1, 0), FNSTR(static_cast<int>(TEXTSTY(0, 3))));
        ARCREC(10) = seg;
    }
    PLOTCMD(3, 0, PLOTOPTS(1, 0), FNSTR(static_cast<int>(TEXTSTY(0, 3))));
    PTCOUNT(1) = 0;
    PTBUF = 0;
}

void figure(Reader& r, double lat, double lon) {
    int n = 0;
    const std::vector<double> p = params(r.param, n);
    std::vector<Step>& steps = r.steps;
    double ex = 0, ey = 0;
    auto side = [&](double b, double d, int code) { steps.push_back(Step{b, d, code}); };
    switch (r.keyword) {
        case kName: {
            if (!PLOTLAYERS(3) && !LOGPLOT) break;
            size_t tilde = r.param.find('~');
            parsePath(tilde == std::string::npos ? std::string_view() : std::string_view(r.param).substr(tilde + 1), steps);
            walk(r, lat, lon, steps, ex, ey);
            PTCOUNT(1) = 0;
            plotText(plotPixelX(ex), plotPixelY(ey), r.param.substr(0, tilde), " -1 -1 -1 -1 -1 -1", PLOTOPTS(1, 0));
            break;
        }
        case kRect:
        case kXhair: {
            double w = p[0] > 0 ? p[0] : 0;
            double b = FNANGCNV(0, 0, static_cast<float>(p[1]));
            double h = n < 3 ? w : (p[2] > 0 ? p[2] : 0);
            parsePath(pathOf(r.param), steps);
            if (r.keyword == kRect) {
                std::string up = p[3] > 0 ? FNSTR(rt::CLng(p[3] < 2e9 ? p[3] : 0)) : "";
                for (int i = 0; i < 4; ++i)
                    side(b + 90 * i, i % 2 ? h : w, up.find(static_cast<char>('1' + i)) != std::string::npos ? -1 : 0);
            } else {
                side(b, w / 2, -1);
                side(b + 180, w, 0);
                side(b, w / 2, -1);
                side(b + 90, h / 2, -1);
                side(b + 270, h, 0);
            }
            walk(r, lat, lon, steps, ex, ey);
            drawFigure(r);
            break;
        }
        case kCircle: {
            double radius = p[0] > 0 ? p[0] : 0.1;
            double aspect = p[1] > 0.001 ? p[1] : 1;
            auto angle = [](double bearing) {
                double a = FNANGCNV(-1, 0, static_cast<float>(bearing)) / RADDEG;
                return a > 2 * KPI ? 2 * KPI : a;
            };
            double dir = p[4] == 0 || p[4] == -1 ? p[4] : 0;
            parsePath(pathOf(r.param), steps);
            walk(r, lat, lon, steps, ex, ey);
            ARCREC(0) = static_cast<float>(dir);
            ARCREC(1) = FNTOSCR(ex, 1);
            ARCREC(2) = FNTOSCR(YMIN + YMAX - ey, 2);
            ARCREC(3) = static_cast<float>(radius * LLSCALE * SCY);
            ARCREC(4) = static_cast<float>(angle(p[2]));
            ARCREC(5) = static_cast<float>(angle(p[3]));
            ARCREC(7) = 360;
            ARCASPECT = static_cast<float>(aspect);
            drawFigure(r);
            break;
        }
        case kShape: {
            // The table writers put shapes without "~": such a field is the path itself.
            std::string_view field = r.param;
            parsePath(field.find('~') == std::string_view::npos ? field : pathOf(field), steps);
            walk(r, lat, lon, steps, ex, ey);
            drawFigure(r);
            break;
        }
        case kArrow: {
            std::string q = r.param;
            size_t tilde = q.find('~');
            size_t t = q.find('T');
            if (t != std::string::npos && t < tilde) q[t] = ';';
            const std::vector<double> a = params(q, n);
            double b = FNANGCNV(0, 0, static_cast<float>(a[0]));
            double len = a[1];
            auto styleOf = [](double v) { return v >= 0 && v <= 3 && v == std::floor(v) ? static_cast<int>(v) : 2; };
            int tail = n >= 3 ? styleOf(a[2]) : 2;
            double barb = a[3] > 0 ? a[3] : 10, barbLen = a[4] > 0 ? a[4] : 0.05;
            double bar = a[5] > 0 ? a[5] : barbLen;
            int tip = n < 7 ? tail : styleOf(a[6]);
            parsePath(pathOf(q), steps);
            auto show = [](int style, int part) { return style == 3 || (style != 0 && style == part); };
            int tailBar = show(tail, 1) ? 0 : -1, tailBarb = show(tail, 2) ? 0 : -1;
            int tipBar = show(tip, 1) ? 0 : -1, tipBarb = show(tip, 2) ? 0 : -1;
            // From the tail A: its bar and barbs, the shaft to B, then B's barbs and bar.
            side(0, 0, -1);
            side(b + 90, bar, tailBar);
            side(b + 270, bar, -1);
            side(b - 90, bar, tailBar);
            side(b + 90, bar, -1);
            side(b + barb, barbLen, tailBarb);
            side(b + barb + 180, barbLen, -1);
            side(b - barb, barbLen, tailBarb);
            side(b - barb + 180, barbLen, -1);
            side(b, len, 0);
            side(b + 180 - barb, barbLen, tipBarb);
            side(b - barb, barbLen, -1);
            side(b + 180 + barb, barbLen, tipBarb);
            side(b + barb, barbLen, -1);
            side(b + 90, bar, tipBar);
            side(b + 270, bar, -1);
            side(b + 270, bar, tipBar);
            side(b + 90, bar, -1);
            walk(r, lat, lon, steps, ex, ey);
            drawFigure(r);
            break;
        }
        default: break;
    }
    r.keyword = 0;
}

// What one line of a graphics file says, from its text alone: the factor
// switches, the keyword with its part, and the position. Files are read on
// every redraw, so each file's lines are kept worked out (see fileLines).
struct LineText {
    std::string line;  // the comment cut and the "/" before a blank put in
    bool factorsOn = false, factorsOff = false;
    int keyword = 0;
    std::vector<std::pair<size_t, size_t>> fields;  // the keyword part's fields in `line`
    std::string param;
    bool minusOne = false;
    bool position = false;
    size_t comma = 0, coordsEnd = 0;  // the position's texts in `line`
    bool valueFails = false;          // reading the position raises (again where it is drawn)
    double lat = 0, lon = 0;
};

// Applies the grammar to the text of one line: factors, comment, keyword, keyword part, coordinates.
LineText parseLine(std::string line) {
    LineText t;
    if (line.find('[') != std::string::npos) {
        t.factorsOn = FNKWPOS(-12, line) != 0;
        t.factorsOff = FNKWPOS(-11, line) || FNKWPOS(-10, line);
    }
    // The comment goes, and the blanks before it with it.
    if (size_t q = line.find('\''); q != std::string::npos) {
        line.erase(q);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    }
    int kw = 0;
    size_t k = std::string::npos;
    if (line.find('/') != std::string::npos) {
        std::string upper = line;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        for (int i = 0; i < 11 && !kw; ++i) {
            size_t at = upper.find(kKeywords[i]);
            if (at != std::string::npos) {
                kw = i + 1;
                k = at;
            }
        }
    }
    if (kw) {
        size_t blank = line.find(' ', k);
        if (blank != std::string::npos && line[blank - 1] != '/') line.insert(blank, 1, '/');
        std::string_view rest = std::string_view(line).substr(k + 1);
        std::vector<std::string_view> fields;
        if (kw == kName) {
            size_t b = rest.find(' ');
            std::string_view keypart = rest.substr(0, b);
            t.param = b == std::string_view::npos ? std::string() : std::string(trimmed(rest.substr(b + 1)));
            split(keypart, '/', fields);
        } else {
            split(rest, '/', fields);
            t.param = std::string(fields.back());
        }
        t.keyword = kw;
        t.minusOne = fields.size() >= 2 && fields[fields.size() - 2] == "-1";
        for (std::string_view f : fields) t.fields.emplace_back(static_cast<size_t>(f.data() - line.data()), f.size());
    }
    std::string_view coords = std::string_view(line).substr(0, kw ? k : std::string::npos);
    size_t comma = coords.find(',');
    t.position = comma != std::string_view::npos && coords.find(',', comma + 1) == std::string_view::npos;
    if (t.position) {
        t.comma = comma;
        t.coordsEnd = coords.size();
        try {
            t.lat = rt::Val(coords.substr(0, comma));
            t.lon = rt::Val(coords.substr(comma + 1));
        } catch (const rt::RtError&) {
            t.valueFails = true;
        }
    }
    t.line = std::move(line);
    return t;
}

// Draws what one line says with the reader's state.
void readLine(Reader& r, const LineText& t) {
    if (t.factorsOn) r.factors = true;
    if (t.factorsOff) r.factors = false;
    if (t.keyword) {
        r.fields.clear();
        for (const auto& [at, n] : t.fields) r.fields.push_back(std::string_view(t.line).substr(at, n));
        r.param = t.param;
        r.keyword = t.keyword;
        attributes(r);
        r.minusOne = t.minusOne;
    }
    if (t.position) {
        if (t.valueFails) {
            const std::string_view coords = std::string_view(t.line).substr(0, t.coordsEnd);
            rt::Val(coords.substr(0, t.comma));
            rt::Val(coords.substr(t.comma + 1));
        }
        if (r.keyword >= kRect) {
            figure(r, t.lat, t.lon);
        } else {
            addBlockPoint(r, t.lat, t.lon);
        }
    } else if (r.pending) {
        finishBlock(r);
    }
}

// The lines of the file open in a slot, worked out once and kept while the
// file's bytes stay the same (for the landmass table and the late/early file).
const std::vector<LineText>& fileLines(int slot) {
    struct Kept {
        std::string bytes;
        std::vector<LineText> lines;
        bool valid = false;
    };
    static std::map<int, Kept> kept;
    Kept& k = kept[slot];
    const int ch = FILENUMS(slot);
    std::string now = rt::InputChars(ch, static_cast<int>(rt::Lof(ch)));
    if (k.valid && now == k.bytes) return k.lines;
    k.valid = false;
    k.lines.clear();
    for (const std::string_view line : rt::TextLines(now)) k.lines.push_back(parseLine(std::string(line)));
    k.bytes = std::move(now);
    k.valid = true;
    return k.lines;
}

}  // namespace

void PLOTLANDMASS(int slot) {
    int opened = 0;
    OPENFL(opened, slot, -1);
    if (!opened) return;
    static Reader r;
    r.factors = false;
    r.pending = false;
    r.minusOne = false;
    resetStyle(r);
    PTCOUNT(0) = 0;
    PTCOUNT(1) = 0;
    PTBUF = 0;
    // A value of a line the drawing cannot take is reported at its line.
    int ln = 0;
    try {
        for (const LineText& t : fileLines(slot)) {
            ++ln;
            readLine(r, t);
        }
        // A coastline that ends the file is drawn as if a line without a position followed.
        if (r.pending) finishBlock(r);
    } catch (const rt::RtError& e) {
        CLOSEFL(slot);
        RAISELINE(FILENAMES(slot), ln, e);
    }
    CLOSEFL(slot);
}

}  // namespace velnor
