#include "course/coursebuilder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/text.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

constexpr int kCodeW = DESIGW + 4;  // a single code's slot
constexpr int kNameW = 50;          // a point name's slot
constexpr int kMaxCells = 3203;

const std::string kBuildError = "ERROR - Building Basic Run Sheet - Check Data";

int pairWidth() { return 2 * LLWIDTH + 1; }
int pointWidth() { return 2 * LLWIDTH + 3; }

// A reference typed as a position: no table code and its "-" after the sixth character.
bool typedPosition(const std::string& ref) { return rt::InStr(ref, "#") == 0 && FNDASH(ref) > 6; }

// A position text in the standard width: its "-" right after the latitude.
bool fullPosition(const std::string& ref) { return rt::InStr(ref, "#") == 0 && FNDASH(ref) == LLWIDTH + 1; }

bool endOfData(const std::string& line) {
    std::string t = rt::Left(rt::Trim(line), 1);
    return t == "<" || t == ">";
}

int digits(int n) { return rt::Len(FNSTR(n)); }

double latOf(const std::string& t) { return FNLLPART(1, t, ""); }
double lonOf(const std::string& t) { return FNLLPART(2, t, ""); }

// A failure the build reports as its own error, naming what went wrong.
struct BuildStop : rt::RtError {
    explicit BuildStop(const std::string& t) : rt::RtError(5, t) {}
};

// Per-leg values of one build.
struct LegState {
    float prevBearing = 0;  // magnetic
    bool arcLeg = false;
    std::string arcText;
};

// Result of one leg computation on the leg plane.
struct Leg {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string end;  // the resolved end text
};

class Builder {
public:
    Builder(CourseWork& w) : work(w) {}

    bool Read(int inSlot);
    void ResolveCodes();
    void ComputeLegs();
    void CheckLoadable(int lines);

private:
    void countingPass(int ch);
    void storingPass(int ch, int inSlot);
    bool splitCodes();
    void readMergedTable();
    void reportMissing();
    Leg legCompute(const std::string& p, const std::string& q, int line, int named);
    std::string resolveReference(const std::string& q, double y1, double x1, double r, int line, int named);
    void intersect(int k, bool early);
    void inRange(int k, double lat, double lon) const;

    CourseWork& work;
    LegState leg;
    int lastLine = 0;  // stored lines so far
    std::string source;  // the instructions file read
};

bool Builder::Read(int inSlot) {
    // The instructions are read twice: once to count, once to store.
    const auto open = [inSlot] {
        int opened = 0;
        OPENFL(opened, inSlot, -1);
        if (opened) return true;
        SHOWMSG(-1, -1, 16, "ERROR - Instruction Data Bad or Not Found" + CRLF);
        ERRFLAG = -1;
        return false;
    };
    if (!open()) return false;
    source = FILENAMES(inSlot);
    const int ch = FILENUMS(inSlot);
    countingPass(ch);
    CLOSEFL(inSlot);
    if (!open()) return false;
    storingPass(ch, inSlot);
    CLOSEFL(inSlot);

    NCRSLINES = 0;
    for (int c = kMaxCells; c >= 1; --c) {
        if (!FNBLANK(work.cells(c))) {
            NCRSLINES = static_cast<int>(rt::Int((c - 3 - 0.5) / 5)) + 1;
            break;
        }
    }
    work.stageCount = 0;
    for (int c = 1; c <= NCRSLINES * 5 + 3; ++c)
        if (!work.cells(c).empty() && FNKWHAS(2, work.cells(c))) ++work.stageCount;
    for (int c = 1; c <= kMaxCells; ++c) work.asRead(c) = work.cells(c);
    work.eventStart = 1;
    for (int k = 2; k <= NCRSLINES; ++k) {
        if (FNKWHAS(1, work.Field(k, 4))) {
            work.eventStart = k;
            break;
        }
    }
    return true;
}

void Builder::countingPass(int ch) {
    for (int i : {0, 1, 2, 3, 4, 10, 11, 12, 13, 14}) LINELNG(i) = 0;
    int counted = 0;
    std::string line;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        ++counted;
        if (endOfData(line)) break;
        // Only a line with a "-" can hold a typed position.
        if (counted <= HDRLINES || line.find('-') == std::string::npos) continue;
        // Only counting here: a line with a wrong field count is reported once, by the storing pass.
        INLINE = line;
        DATAIN(-1, 0, "Instruction Data");
        std::string ref = FIELDS(2);
        if (typedPosition(ref)) LLMINCHK(2, ref);
    }
    work.labelWidth = digits(counted - HDRLINES);
    std::string none;
    LLMINCHK(3, none);
}

void Builder::storingPass(int ch, int inSlot) {
    int n = 0;
    bool ended = false;
    std::string line;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        ++n;
        if (ended) {
            work.revisions += (work.revisions.empty() ? "" : CRLF) + line;
            continue;
        }
        if (endOfData(line)) {
            ended = true;
            continue;
        }
        if (n <= HDRLINES) {
            INLINE = line;
            int type = n - 2;
            GETCPRSDAT(type, "BUILDCRSE", FILENAMES(inSlot), n);
            if (ERRFLAG) work.Fail("Instr'ns header line " + FNSTR(n));
            // A header the parser refused closed every file: it was reported, and there is nothing more to read.
            if (!rt::IsOpen(ch)) throw BuildStop("");
            continue;
        }
        if (FNBLANK(line)) continue;
        INLINE = line;
        DATAIN(-1, INSFIELDS, "Instruction Data");
        std::string ref = FIELDS(2);
        if (typedPosition(ref)) {
            if (rt::Len(ref) != pairWidth()) ref = FMTLL(LLDEC, FNDASHV(1, ref), FNDASHV(2, ref));
            LLMINCHK(4, ref);
        }
        // A 641st line lies outside the work table and stops the build (error 9).
        ++lastLine;
        const int base = (lastLine - 1) * 5 + 3;
        for (int f = 1; f <= INSFIELDS; ++f) work.cells(base + f) = f == 2 ? ref : FIELDS(f);
    }
}

// Fills the code slots; true when any line names a table code.
bool Builder::splitCodes() {
    bool any = false;
    for (int k = 1; k <= NCRSLINES; ++k) {
        const std::string s = rt::UCase(rt::Trim(work.Field(k, 2)));
        if (rt::Left(s, 1) != "#") continue;
        if (rt::InStr(2, s, "#") == 0) {
            std::string code = s;
            const int caret = rt::InStr(s, "^");
            if (caret > 0) {
                code = rt::Left(s, caret - 1);
                work.offsets(k) = rt::Trim(rt::Mid(s, caret + 1));
            }
            work.singles(k) = FNLJUST(code, kCodeW);
            // Only lines 1 to 127 have room for a point name.
            work.pointNames(k, 1).clear();
            any = true;
            continue;
        }
        std::string rest = rt::Mid(s, 2) + "#";
        int n = 0;
        while (!rest.empty()) {
            const int h = rt::InStr(rest, "#");
            std::string part = rt::Trim(rt::Left(rest, h - 1));
            rest = rt::Mid(rest, h + 1);
            ++n;
            // A fifth point is outside the table and stops the build (error 9).
            std::string slot = (FNBLANK(part) || FNDASH(part) > 0) ? part : "#" + part;
            work.points(k, n) = FNLJUST(slot, pointWidth());
            work.pointNames(k, n) = rt::Left(part, kNameW);
        }
        work.isIntersection(k) = -1;
        any = true;
    }
    return any;
}

void Builder::ResolveCodes() {
    if (!splitCodes()) return;
    readMergedTable();
    reportMissing();
}

// A quick look at a raw record before it is split: false only when none of its
// "#" words can be a code still waited for. A line with a tab is always split,
// as the splitter turns tabs into blanks.
bool mayNameCode(const std::string& line, const std::unordered_map<std::string, std::vector<int>>& singles,
                 const std::vector<std::string>& waitingPoints) {
    size_t h = line.find('#');
    if (h == std::string::npos) return false;
    if (line.find('\t') != std::string::npos) return true;
    // A point code begins with its "#", so it can only begin at one of the line's.
    static std::vector<size_t> hashes;
    hashes.clear();
    for (size_t at = h; at != std::string::npos; at = line.find('#', at + 1)) hashes.push_back(at);
    for (const auto& p : waitingPoints) {
        if (p.empty() || p[0] != '#') {
            if (line.find(p) != std::string::npos) return true;
            continue;
        }
        for (size_t at : hashes)
            if (line.compare(at, p.size(), p) == 0) return true;
    }
    // One scan for the word ends, and no more of a word than a code slot holds:
    // a line of thousands of "#" stays linear. The word, in capitals and
    // filled out to a code slot, is made in one reused buffer.
    static std::string word;
    size_t e = line.find_first_of(" ,", h);
    while (h != std::string::npos) {
        if (e < h) e = line.find_first_of(" ,", h);
        const size_t len = std::min(e == std::string::npos ? line.size() - h : e - h, static_cast<size_t>(kCodeW));
        word.assign(line, h, len);
        for (char& c : word)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        word.resize(static_cast<size_t>(kCodeW), ' ');
        if (singles.count(word)) return true;
        h = line.find('#', h + 1);
    }
    return false;
}

void Builder::readMergedTable() {
    // The lines waiting for each code, in line order, so that a record finds
    // its lines at once; a resolved line leaves the list, so the first record wins.
    std::unordered_map<std::string, std::vector<int>> singles;
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> points;
    for (int k = 1; k <= NCRSLINES; ++k) {
        if (!FNBLANK(work.singles(k))) singles[work.singles(k)].push_back(k);
        if (!work.isIntersection(k)) continue;
        for (int n = 1; n <= 4; ++n)
            if (rt::InStr(work.points(k, n), "#") > 0) points[work.points(k, n)].emplace_back(k, n);
    }

    // The point codes still waited for, trimmed, for the quick look.
    std::vector<std::string> waitingPoints;
    const auto namePoints = [&] {
        waitingPoints.clear();
        for (const auto& p : points) waitingPoints.push_back(rt::Trim(p.first));
    };
    namePoints();

    int opened = 0;
    OPENFL(opened, 26, -1);
    if (!opened) return;
    const int ch = FILENUMS(26);
    std::string line;
    while (!rt::Eof(ch) && (!singles.empty() || !points.empty())) {
        rt::LineInput(ch, line);
        if (!mayNameCode(line, singles, waitingPoints)) continue;
        INLINE = line;
        DATAIN(-1, 0, "Lat/Long Table");
        const std::string name = rt::Trim(FIELDS(2));
        const int h = rt::InStr(name, "#");
        if (h == 0) continue;
        const std::string gpsLat = FIELDS(3), gpsLon = FIELDS(4);
        const std::string chtLat = FIELDS(5), chtLon = FIELDS(6);
        const std::string before = rt::Trim(rt::Left(name, h - 1));

        std::string code = rt::UCase(rt::Mid(name, h));
        const int b = rt::InStr(code, " ");
        if (b > 0) code = rt::Left(code, b - 1);
        if (auto it = singles.find(FNLJUST(code, kCodeW)); it != singles.end()) {
            const std::vector<int> lines = std::move(it->second);
            singles.erase(it);
            const std::string chart = FMTLL(LLDEC, rt::Val(chtLat), rt::Val(chtLon));
            for (int k : lines) {
                work.Field(k, 2) = chart;
                work.pointNames(k, 1) = rt::Left(before, kNameW);
                work.singles(k).clear();
                const bool hasOffset = !FNBLANK(work.offsets(k));
                std::string& note = work.Field(k, 4);
                if (!FNKWHAS(1, note) && !FNKWHAS(2, note) && !FNKWHAS(3, note)) {
                    note = FNLJUST("*" + FNTPLBL(k, work.labelWidth) + " " + rt::UCase(before) +
                                       (hasOffset ? " " + KEYWORDS(13) : ""),
                                   NOTEW);
                }
                if (hasOffset) work.Field(k, 2) = legCompute(chart, work.offsets(k), 0, k).end;
            }
        }

        if (auto it = points.find(FNLJUST(rt::Trim(rt::Mid(name, h)), pointWidth())); it != points.end()) {
            const auto slots = std::move(it->second);
            points.erase(it);
            namePoints();
            const bool gps = !FNBLANK(gpsLat) && !FNBLANK(gpsLon);
            const std::string lat = gps ? gpsLat : chtLat, lon = gps ? gpsLon : chtLon;
            for (auto [k, n] : slots) {
                work.pointNames(k, n) = rt::Left(before + (gps ? "(GPS)" : "(Cht)"), kNameW);
                work.points(k, n) = FMTLL(LLDEC, rt::Val(lat), rt::Val(lon));
            }
        }
    }
    CLOSEFL(26);
}

void Builder::reportMissing() {
    std::string list;
    for (int k = 1; k <= NCRSLINES; ++k) {
        if (FNBLANK(work.singles(k))) continue;
        list += work.singles(k) + CRLF;
        work.Field(k, 2) = rt::Space(pairWidth());
    }
    if (!list.empty()) {
        SHOWMSG(-1, -1, 16, "Table Code(s)" + CRLF + CRLF + list + CRLF + CRLF + "NOT Found");
        for (int k = 1; k <= NCRSLINES && work.failNote.empty(); ++k)
            if (!FNBLANK(work.singles(k)))
                work.Fail(work.LineName(k) + ": Table Code " + rt::Trim(work.singles(k)) + " NOT Found");
    }
    for (int k = 1; k <= NCRSLINES; ++k) {
        if (!work.isIntersection(k)) continue;
        for (int n = 1; n <= 4; ++n) {
            if (rt::InStr(work.points(k, n), "#") == 0) continue;
            SHOWMSG(-1, -1, 16, "Table Code(s)" + CRLF + CRLF + work.points(k, n) + CRLF + CRLF + "NOT Found");
            work.Fail(work.LineName(k) + ": Table Code " + rt::Trim(work.points(k, n)) + " NOT Found");
        }
    }
    if (work.failed) ERRFLAG = -1;
}

// The reference parse of Q from the start (y1, x1) with the start's ratio r.
// Heading forms give the reached position; other texts come back unchanged.
std::string Builder::resolveReference(const std::string& q, double y1, double x1, double r, int line, int named) {
    const std::string u = rt::UCase(q);
    float v = 0;
    int p = rt::InStr(u, "M");
    std::string t = q;
    if (p > 0) {
        v = MAGDEV;
    } else if ((p = rt::InStr(u, "S")) > 0) {
        t = sameHeadingReference(q, leg.prevBearing);
        p = rt::InStr(rt::UCase(t), "M");
        v = MAGDEV;
    } else if ((p = rt::InStr(u, "A")) > 0) {
        leg.arcLeg = true;
        leg.arcText = q;
        ARCREC(9) = leg.prevBearing;
        ARCPARM(q, line, -1,
                source + CRLF + "Instr'ns line " + FNMSGTEXT(rt::Trim(work.AsRead(line, 1))) + " (" +
                    FNMSGTEXT(rt::Trim(work.AsRead(line, 2))) + ")");
        if (ERRFLAG) work.Fail(work.LineName(line) + ": the arc");
        const float sweep = static_cast<float>(rt::Val(q));
        const double chord = 2.0 * ARCREC(3) * std::sin(sweep / 2.0 / RADDEG);
        t = FMTNUMT(ARCREC(9), 4, 12) + "M" + FMTNUMT(chord, 4, 12);
        p = rt::InStr(t, "M");
        v = MAGDEV;
    } else if ((p = rt::InStr(u, "T")) > 0) {
        v = 0;
    } else {
        return q;
    }
    const std::string lead = rt::Left(rt::Trim(t), 1);
    if (lead.empty() || lead[0] < '0' || lead[0] > '9') return q;
    const double h = rt::Val(t);
    const double d = rt::Val(rt::Mid(t, p + 1));
    const double a = (90.0 - h - v) / RADDEG;
    const double y2 = y1 - d * std::sin(a);
    const double x2 = x1 + d * std::cos(a);
    const double lon = rt::Div(x2, r);
    inRange(named, y2, lon);
    return FMTLL(LLDEC, y2, lon);
}

// A position past the minutes a pair holds is refused, as a typed one is:
// written as the largest, it would move the T/Pnt and every later time.
void Builder::inRange(int k, double lat, double lon) const {
    // A build already failing (a table code not found) goes on from blank
    // positions only to write its document; they say nothing of the line.
    if (work.failed) return;
    std::string past;
    for (const auto& [part, value] : {std::pair<const char*, double>{"latitude", lat}, {"longitude", lon}}) {
        const std::string shown = rt::Format(value, LLDEC);
        if (rt::Val(shown) >= 0 && rt::Val(shown) <= LLMAXMIN) continue;
        past += std::string(past.empty() ? "" : " and ") + part + " minutes of " + shown;
    }
    if (!past.empty())
        throw BuildStop("Line " + FNMSGTEXT(rt::Trim(work.Field(k, 1))) + " (" +
                        FNMSGTEXT(rt::Trim(work.AsRead(k, 2))) + "): the position it reaches has " + past +
                        "; minutes run from 0 to " + rt::Str(LLMAXMIN).substr(1) + ".");
}

// One leg from the start text P to the end text Q (line is Q's line, 0 for a
// table code's offset). Q's heading forms are resolved on the way.
Leg Builder::legCompute(const std::string& p, const std::string& q, int line, int named) {
    Leg g;
    LLRATIOS(2) = FNCOSLAT(static_cast<float>(fullPosition(q) ? latOf(q) : latOf(p)));
    const double r = FNLLFACT(0);
    g.y1 = latOf(p);
    g.x1 = lonOf(p) * r;
    g.end = resolveReference(q, g.y1, g.x1, r, line, named);
    LLRATIOS(2) = FNCOSLAT(static_cast<float>(latOf(g.end)));
    const double r2 = FNLLFACT(0);
    g.y2 = latOf(g.end);
    g.x2 = lonOf(g.end) * r2;
    LLRATIOS(2) = LLRATIOS(1);
    return g;
}

// Computes intersection line k. Early (before the legs) a line after the first
// waits for the leg loop when its empty point's line has no position yet, or
// when its lines do not cross with the positions known so far.
void Builder::intersect(int k, bool early) {
    std::string pos[5];
    for (int n = 1; n <= 4; ++n) {
        const std::string t = rt::Trim(work.points(k, n));
        // An empty point is the end of the last leg; line 1 has none (error 9).
        const std::string src = t.empty() ? work.Field(k - 1, 2) : t;
        if (early && t.empty() && !fullPosition(src)) return;
        pos[n] = FMTLL(LLDEC, latOf(src), lonOf(src));
    }
    const float x1 = FNPLOTX(pos[1]), y1 = FNPLOTY(pos[1]);
    const float x3 = FNPLOTX(pos[3]), y3 = FNPLOTY(pos[3]);
    float rad = 0, a1 = 0, a2 = 0;
    VECANG(FNPLOTX(pos[2]) - x1, FNPLOTY(pos[2]) - y1, rad, a1);
    VECANG(FNPLOTX(pos[4]) - x3, FNPLOTY(pos[4]) - y3, rad, a2);
    float xi = 0, yi = 0;
    switch (INTERSEC(x1, y1, a1, x3, y3, a2, xi, yi)) {
        case IntersecResult::Found: break;
        case IntersecResult::Parallel:
            if (early && k > 1) return;
            throw BuildStop("Line " + FNMSGTEXT(rt::Trim(work.Field(k, 1))) + " (" +
                            FNMSGTEXT(rt::Trim(work.AsRead(k, 2))) +
                            "): its two intersection lines are parallel or coincident.");
        case IntersecResult::Failed:
            // Already reported by INTERSEC; the build stops without a second message.
            throw BuildStop("");
    }
    const double lat = rt::Div(1000.0 - yi, FNLLFACT(1));
    const double lon = rt::Div(static_cast<double>(xi), FNLLFACT(2));
    // An early line after the first is worked out again with the legs.
    if (!early || k == 1) inRange(k, lat, lon);
    work.Field(k, 2) = FMTLL(LLDEC, lat, lon);
    std::string& note = work.Field(k, 4);
    if (!FNKWHAS(1, note)) note = FNLJUST("*" + FNTPLBL(k, work.labelWidth), NOTEW);
}

void Builder::ComputeLegs() {
    bool anyIntersection = false;
    for (int k = 1; k <= NCRSLINES; ++k) {
        if (work.isIntersection(k)) {
            anyIntersection = true;
            intersect(k, true);
        }
    }
    leg = LegState{};
    for (int g = 1; g <= NCRSLINES - 1; ++g) {
        leg.arcLeg = false;
        Leg l = legCompute(work.Field(g, 2), work.Field(g + 1, 2), g + 1, g + 1);
        work.Field(g + 1, 2) = l.end;
        if (anyIntersection && work.isIntersection(g + 1)) {
            intersect(g + 1, false);
            l = legCompute(work.Field(g, 2), work.Field(g + 1, 2), g + 1, g + 1);
        }
        const int dl = g < work.eventStart ? g : g + 1;
        std::string& note = work.Field(dl, 4);
        const bool stage = FNKWHAS(2, note) != 0;
        const double dist = FNDIST(3, l.x1 - l.x2, l.y1 - l.y2);
        // Seven characters, or as many as the figure needs (6 decimals and 1 NM or more).
        const std::string figure = rt::Format(dist, DISTDEC);
        work.Field(dl, 3) = stage ? rt::Space(7) : FMTNUM(dist, DISTDEC, std::max(7, rt::Len(figure)));

        const bool dotted = PLOTOPTS(1, 0) != 0;
        const std::string label = FNTPLBL(g + 1, work.labelWidth);
        const std::string t = rt::Trim(note);
        if (t.empty()) {
            if (leg.arcLeg) {
                work.Field(dl - 1, 4) = FNLJUST("*" + KEYWORDS(3) + ":" + leg.arcText, NOTEW);
                note = (dotted ? "." : "*") + KEYWORDS(4);
            } else if (dotted) {
                note = ".";
            } else {
                note = "*" + label;
                if (ROLECOMM || ROLECOMP) note += rt::Left(" (" + KEYWORDS(10) + FNSTR(g + 1) + ")", 18);
            }
        } else if (FNKWHAS(-1, t)) {
            note = (dotted ? "." : "*" + label + " ") + t;
        } else if (FNKWHAS(-4, t)) {
            note = "*" + (rt::Left(t, 1) == "`" ? rt::Mid(t, 2) : t);
        } else if (rt::Left(t, 1) == "`") {
            note = "." + rt::Mid(t, 2);
        }
        note = FNLJUST(note, NOTEW);

        float rad = 0, angle = 0;
        VECANG(static_cast<float>(l.x2 - l.x1), static_cast<float>(l.y1 - l.y2), rad, angle);
        const float bearing = FNANGVAR(angle);
        leg.prevBearing = bearing;
        work.Field(g + 1, 5) = (stage || leg.arcLeg) ? "" : FMTNUM(bearing, 3, 7);
    }
}

// The loader reads the course back: what it would refuse is refused here, so
// that a course that builds also loads. The notes are those the file gets.
void Builder::CheckLoadable(int lines) {
    const auto note = [&](int k) { return k == lines ? "*" + KEYWORDS(7) : work.Field(k, 4); };
    int stages = 0;
    for (int k = 1; k <= lines; ++k) {
        const std::string where =
            "Line " + FNMSGTEXT(rt::Trim(work.Field(k, 1))) + " (" + FNMSGTEXT(rt::Trim(work.AsRead(k, 2))) + "): ";
        if (FNISSTARTEV(note(k)) && ++stages > MAXSTAGES)
            throw BuildStop(where + "more than " + FNSTR(MAXSTAGES) + " stages (START OF EVENT / START OF STAGE lines).");
        // Line 1 has no T/Pnt before it, so the loader takes no arc there.
        if (k > 1 && (FNKWHAS(4, note(k)) || (FNKWHAS(3, note(k - 1)) && FNKWHAS(3, note(k))))) {
            if (const std::string bad = ARCCHK(note(k - 1)); !bad.empty())
                throw BuildStop(where + "the arc of the notation " + FNMSGTEXT(rt::Trim(note(k - 1))) + ":" + CRLF +
                                bad);
        }
    }
    std::vector<std::string> body;
    for (int k = 1; k <= lines; ++k) body.push_back(COURSELINE(work, k, lines));
    const int limit = WPTABLE.UBound(1);
    if (NEARWPCOUNT(body) > limit)
        throw BuildStop("More than " + FNSTR(limit) + " waypoints of the merged table " + FILENAMES(26) +
                        " would lie near the course.");
}

}  // namespace

namespace {

std::string notAReference(const std::string& t) { return t + " is not a position, a table code or a notation"; }

// A heading form as resolveReference reads it: the kind is the first "M",
// else "S", else "A", else "T" of the text; "" when it is good.
std::string notationCheck(const std::string& t, int p, char kind) {
    const std::string before = rt::Left(t, p - 1), after = rt::Mid(t, p + 1);
    const auto digitFirst = [&t] { return !t.empty() && t[0] >= '0' && t[0] <= '9'; };
    if (kind == 'A') {
        if (!digitFirst()) return notAReference(t);
        const std::string arc = ARCCHK(t);
        return arc.empty() ? std::string() : t + ": " + arc;
    }
    double h = 0, d = 0;
    if (kind == 'S' ? !FNBLANK(before) : (!digitFirst() || !FNNUMTEXT(before, h))) return notAReference(t);
    if (!FNNUMTEXT(after, d)) return notAReference(t);
    const auto typed = [](const std::string& part) { return FNREPL(0, part, " ", ""); };
    if (h < 0 || h > 360) return t + " has a heading of " + typed(before) + " degrees; headings run from 0 to 360";
    if (d <= 0 || d > LEGMAXDIST)
        return t + " has a distance of " + typed(after) + " NM; a leg runs more than 0 and up to " +
               FNSTR(static_cast<int>(LEGMAXDIST)) + " NM";
    return {};
}

// A lat/long pair: "" when good; a pair past the largest minutes is named as such.
std::string positionCheck(const std::string& t) {
    if (!FNLLPAIRTEXT(t).empty()) return {};
    const std::string shaped = FNLLPAIRSHAPE(t);
    if (shaped.empty()) return notAReference(t);
    return t + " has " + FNLLPASTMAX(shaped) + "; minutes run from 0 to " + rt::Str(LLMAXMIN).substr(1);
}

std::string headingOrPosition(const std::string& t) {
    const std::string u = rt::UCase(t);
    for (char kind : {'M', 'S', 'A', 'T'})
        if (const size_t p = u.find(kind); p != std::string::npos)
            return notationCheck(t, static_cast<int>(p) + 1, kind);
    return positionCheck(t);
}

}  // namespace

std::string FNREFCHK(const std::string& ref) {
    const std::string t = rt::Trim(ref);
    if (t.empty()) return "no reference: a position, a table code or a notation is needed";
    if (t[0] != '#') return headingOrPosition(t);
    const std::string rest = rt::Mid(t, 2);
    if (rest.find('#') == std::string::npos) {
        // A single code, perhaps with an offset after "^".
        const size_t caret = rest.find('^');
        if (FNBLANK(rest.substr(0, caret))) return t + " names no table code";
        if (caret == std::string::npos) return {};
        const std::string offset = rt::Trim(rest.substr(caret + 1));
        if (offset.empty()) return t + " has no notation after ^";
        const std::string bad = headingOrPosition(offset);
        return bad.empty() ? std::string() : t + ": " + bad;
    }
    // An intersection: up to four points, each a code, a position or left empty.
    const std::vector<std::string> points = rt::SplitTrim(rest, '#');
    if (points.size() > 4) return t + " has more than four points";
    for (const std::string& p : points) {
        if (p.find('-') == std::string::npos) continue;
        if (const std::string bad = positionCheck(p); !bad.empty()) return t + ": " + bad;
    }
    return {};
}

std::string sameHeadingReference(const std::string& ref, float prevBearing) {
    const int p = rt::InStr(rt::UCase(ref), "S");
    return FMTNUMT(prevBearing, 4, 12) + "M" + rt::Mid(ref, p + 1);
}

std::string FNTPLBL(int n, int w) { return KEYWORDS(6) + "#" + rt::Right("00" + FNSTR(n), w); }

float FNPLOTX(const std::string& position) { return static_cast<float>(lonOf(position) * FNLLFACT(2)); }

float FNPLOTY(const std::string& position) {
    return static_cast<float>(K1000 - FNLLFACT(1) * latOf(position));
}

namespace {

// What failed in the last build: the work's first failure, else the text of the error.
std::string gFailNote;

void buildCourse(int mode) {
    const int inSlot = mode == -1 ? 5 : 30;
    const int outSlot = mode == -1 ? 6 : 31;
    CourseWork work;
    gFailNote.clear();
    try {
        // Codes resolved from a half-merged table would land on the wrong positions.
        if (!MRGWPTBL()) throw BuildStop("The waypoint tables could not be merged.");
        Builder b(work);
        if (!b.Read(inSlot)) return;
        b.ResolveCodes();
        b.ComputeLegs();
        if (!work.failed) b.CheckLoadable(NCRSLINES);
        WRITECRSFILES(work, outSlot);
        gFailNote = work.failNote;
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        // A run-time error that names no file is one of the instructions being
        // built (the build's own stops name their line).
        const bool stop = dynamic_cast<const BuildStop*>(&e) != nullptr;
        const std::string file = e.file.empty() && !stop ? CRLF + FNMSGPATH(FILENAMES(inSlot)) : FNERRFILE(e);
        if (!e.text.empty() || !stop)
            SHOWMSG(-1, -1, 16, kBuildError + file + CRLF + e.text);
        ERRFLAG = -1;
        gFailNote = !work.failNote.empty() ? work.failNote : FNMSGTEXT(rt::Trim(FNERRFILE(e) + " " + e.text));
    }
}

// The pre-start table the GPS run sheet, the GPX route, the options dialog
// and the plot read follows the course just written, as a start-up would
// read it; the run sheet's stage starts are the course's. The course rows the
// build left in LINES and a caller's pending pre-start task stay as they were.
void refreshPreStart() {
    const std::string parm = PRSTPARM(0);
    const rt::Array<int> vals = PRSTVALS;
    PRSTPARM(0) = " 0 0-1";
    if (PRSTART())
        for (int j = 1; j <= PSCOUNT(0); ++j) PSROWS(j, 2) = PSROWS(j, 0);
    // A report of the read has been shown; the course itself stands built.
    ERRFLAG = 0;
    PRSTPARM(0) = parm;
    PRSTVALS = vals;
}

}  // namespace

void BUILDCRSE(int& mode) {
    // Only this build's own failures may stop its course file.
    ERRFLAG = 0;
    buildCourse(mode);
    if (mode != -1) return;
    ++CRSBUILDS;
    CRSBUILTFROM = FILENAMES(5);
    CRSFAILED = ERRFLAG ? -1 : 0;
    // The event's course failed: what memory holds is another course, which
    // no run sheet, plot or route of this event may be built from.
    CRSFAILNOTE.clear();
    if (ERRFLAG) {
        CRSFAILNOTE = FNBLANK(gFailNote) ? "The build's own message said why." : gFailNote;
        CLEARCRS();
        return;
    }
    refreshPreStart();
}

bool CRSREFUSED() {
    if (!CRSFAILED || CRSBUILTFROM != FILENAMES(5)) return false;
    SHOWMSG(-1, -1, 16,
            "ERROR - The course of " + EVCODE + " did not build" + CRLF + CRLF + CRSFAILNOTE + CRLF + CRLF +
                "Nothing is built from the course file until the Instr'ns build:" + CRLF +
                "mend them with [Instr'ns] and save.");
    ERRFLAG = -1;
    return true;
}

void BUILDCRSE(int&& mode) {
    int m = mode;
    BUILDCRSE(m);
}

}  // namespace velnor
