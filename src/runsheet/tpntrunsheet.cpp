#include "runsheet/tpntrunsheet.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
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
#include "core/text.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "printouts/rsheader.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/checkpoints.h"
#include "runsheet/sightings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/printouts.h"
#include "state/runsheet.h"

namespace velnor {

namespace {

// The rows reach the run sheet only when the whole build succeeded, so a
// failure never cuts a run sheet that may have been edited by hand.
constexpr int kScratchSlot = 44;

// One build's state that the row writers share.
struct Build {
    bool write = false;
    int inputMode = 1;
    int llw = 13;
    bool aimOpt = false;
    BuildFlags flags;
    Candidates cands;
    std::string prevText;  // the previously written sighting text
    bool fieldOnePending = false;
    // Pre-start blocks: the stage lists still to come, the stage counter and
    // the two texts written back into the instructions.
    std::string stageLists;
    int stage = 0;
    std::string lengths = "-1`", headings = "`";
    // Per block: whether it wrote a row, and the stage's count and length as
    // the pre-start data gave them (kept for a block without rows).
    struct Block {
        bool rows = false;
        int32_t count = 0, length = 0;
    };
    std::vector<Block> blocks;
    int32_t courseDist = 0;  // units up to the leg in process
    CheckPoints cps;

    void Put(const std::string& text) const {
        if (write) PUTLINE(kScratchSlot, text);
    }
    void PutOpen(const std::string& text) const {
        if (write) PUTLINE(-kScratchSlot, text);
    }
    // Field 1 of a leg's row: empty while the leg number waits at the line start.
    std::string FieldOne() {
        const std::string f = fieldOnePending ? "" : "  ";
        fieldOnePending = false;
        return f;
    }
};

std::string legField(int n) { return n >= 100 ? FNSTR(n) : FMTNUM(n, 0, 2); }
std::string stageField(int n) { return n >= 100 ? FNSTR(n) : FNSTR2(n); }

// A segment grows past DISTWIDTH rather than lose its leading digits: every
// reader splits the row on commas.
std::string distField(int32_t units) {
    if (DISTDEC > 3) return FMTNUMG(static_cast<double>(units) / DISTSCALE, DISTDEC, DISTWIDTH);
    return FMTNUMG(static_cast<float>(units) / DISTSCALE, DISTDEC, DISTWIDTH);
}

// Leg i's length in units: past 3 decimals from every digit the course file
// holds, unless the leg was changed in memory since it was read.
int32_t legUnits(int i) {
    if (DISTDEC > 3 && static_cast<float>(CRSDISTD(i)) == CRSDIST(i)) return rt::CLng(CRSDISTD(i) * DISTSCALE);
    return rt::CLng(CRSDIST(i) * DISTSCALE);
}

// Width of the figure that leads a pre-start candidate's text while the
// candidates are sorted: wider than any distance the minutes allow.
constexpr int kSortWidth = 16;

std::string position(int k) {
    return FMTLL(LLDEC, static_cast<float>(rt::Val(CRSGRID(k, 1))), static_cast<float>(rt::Val(CRSGRID(k, 2))));
}

std::string row(const std::string& f1, const std::string& pos, const std::string& dist, const std::string& text,
                const std::string& f5) {
    return f1 + "," + pos + "," + dist + "," + FNLJUST(text, DESCW) + "," + f5;
}

// The text up to and including its first "{" ("" without one).
std::string toBrace(const std::string& text) {
    const int p = rt::InStr(text, "{");
    return p > 0 ? rt::Left(text, p) : "";
}

// The old header's speed, start time and label kept over the vessel's; the
// input mode the build writes.
void readOldHeader(double& speed, std::string& start, std::string& label, int& inputMode) {
    inputMode = 1;
    if (!ROLESTD) {
        RSOPTS(0) = 1;
        return;
    }
    int mode = 1, slot = 7, field7 = 0, slow = 0;
    std::string title, oldStart, oldLabel, tag = "BUILDFRSH";
    float ratio = 0, dev = 0;
    double latFact = 0, longFact = 0;
    ERRFLAG = 0;
    GETFHDGRSHT(mode, slot, title, ratio, latFact, longFact, dev, speed, oldStart, oldLabel, slow, field7, tag);
    CLOSEFL(7);
    RSOPTS(0) = 1;
    if (ERRFLAG) return;
    inputMode = FNVSW("%") ? 2 : 1;
    RSOPTS(0) = inputMode;
    if (rt::Mid(oldStart, 3, 1) == ":") start = oldStart;
    if (!FNBLANK(oldLabel)) label = oldLabel;
}

// The next stage's list of pre-start marks, taken off the lists still to come.
std::string nextStageList(std::string& lists) {
    const int sep = FNFIRSTCH(1, lists, "/\\");
    if (sep == 0) {
        std::string list = lists;
        lists.clear();
        return list;
    }
    std::string list = rt::Left(lists, sep - 1);
    lists = rt::Mid(lists, sep + 2);
    return list;
}

// The blank-separated items of a list.
std::vector<std::string> listItems(const std::string& list) {
    std::vector<std::string> items;
    int p = 1;
    const int n = rt::Len(list);
    while (p <= n) {
        while (p <= n && list[static_cast<size_t>(p - 1)] == ' ') ++p;
        const int q = p;
        while (p <= n && list[static_cast<size_t>(p - 1)] != ' ') ++p;
        if (p > q) items.push_back(rt::Mid(list, q, p - q));
    }
    return items;
}

std::string noComment(const std::string& text) {
    std::string t = text;
    return FNNOCMT(t, 0);
}

// Writes the pre-start block of the stage that starts at T/Pnt `start`: the
// marks of the stage's list sighted on the approach, farthest first. True
// when it wrote one.
bool preStartBlock(Build& b, int start) {
    const std::string list = nextStageList(b.stageLists);
    if (FNBLANK(list)) return false;
    const std::string none = rt::Space(b.llw) + "," + rt::Space(7) + ",";
    if (start > 1) b.Put(stageField(start - 1) + "," + none + FNLJUST("." + KEYWORDS(-2), DESCW) + ",");
    b.Put("  ," + none + FNLJUST("." + KEYWORDS(0), DESCW) + ",");

    b.stage = b.stage + 1;
    b.blocks.push_back({false, PSVALS(b.stage, 1), PSVALS(b.stage, 2)});
    const float h = static_cast<float>(PSVALS(b.stage, 3)) / 1000.0f;
    b.headings += rt::Str(h) + " ";
    const float approach = FNANGCNV(-1, 0, h);
    LEGHDG = static_cast<float>(approach / RADDEG);
    const float w = FNBRGRND(h - MAGDEV);
    const float reverse = FNPOS360(approach - 180.0f);

    // A code of the list names the waypoint of that designation, or of that
    // number when the table's designation goes on with a name; a whole match
    // goes before a number's, and a later waypoint before an earlier one.
    std::vector<std::string> bares(static_cast<size_t>(TBLCNT) + 1);
    for (int r = 1; r <= TBLCNT; ++r) bares[static_cast<size_t>(r)] = rt::Trim(FNCUTMARK(WPTABLE(r, 0), 1));
    auto rowOf = [&bares](const std::string& code) {
        int found = 0;
        bool whole = false;
        for (int r = 1; r < static_cast<int>(bares.size()); ++r) {
            const std::string& bare = bares[static_cast<size_t>(r)];
            if (!FNCODENAMES(code, bare)) continue;
            if (bare == code) found = r, whole = true;
            else if (!whole) found = r;
        }
        return found;
    };

    LINES.Erase();
    std::vector<int32_t> along(1, 0);
    int n = 0;
    auto add = [&](int32_t a, const std::string& text) {
        ++n;
        // The sort key's figure is wider than any distance, so that the texts sort by it.
        LINES(n) = FMTNUM(static_cast<float>(a) / DISTSCALE, DISTDEC, kSortWidth) + "," + text;
        LINEIDX(n) = n;
        along.push_back(a);
    };
    for (const std::string& item : listItems(list)) {
        if (rt::InStr(item, ".") > 0) continue;
        float rad = 0, deg = 0;
        int32_t a = 0, c = 0, dist = 0;
        const int dash = rt::InStr(item, "-");
        if (dash == 0) {
            const int r = rowOf(item);
            if (r == 0) continue;
            const int chart = rt::Val(WPTABLE(r, 2)) == 0 ? -1 : 0;
            PTOFFSET(2, chart, start, r, rad, deg, a, c, dist);
            if (a < 0) continue;
            float brg = 0, raw = 0;
            ABMBRG(reverse, c, brg, raw);
            add(a, "*" + KEYWORDS(8) + " " + noComment(WPTABLE(r, 1)) + FNMTRSFX(brg, static_cast<float>(c)) +
                       FNOFFTXT(static_cast<float>(-c), ""));
            continue;
        }
        const int f = rowOf(rt::Left(item, dash - 1)), p = rowOf(rt::Mid(item, dash + 1));
        if (f == 0 || p == 0 || f == p) {
            SHOWMSG(-1, 0, 16, "*** ERROR ***" + CRLF + CRLF + "One of the Pre-Start Transit Designations " + CRLF +
                                   item + "  not found or other problem.");
            continue;
        }
        float losRad = 0, losDeg = 0;
        PTOFFSET(4, 0, p, f, losRad, losDeg, a, c, dist);
        const double fx = FNLLFACT(2), fy = FNLLFACT(1);
        const float sx = static_cast<float>(rt::Val(CRSGRID(start, 2)) * fx);
        const float sy = static_cast<float>(1000.0 - rt::Val(CRSGRID(start, 1)) * fy);
        const float mx = static_cast<float>(rt::Val(WPTABLE(f, 3)) * fx);
        const float my = static_cast<float>(1000.0 - rt::Val(WPTABLE(f, 2)) * fy);
        float x = 0, y = 0;
        if (INTERSEC(sx, sy, approach, mx, my, losDeg, x, y) != IntersecResult::Found) continue;
        WPTABLE(0, 2) = rt::Str(static_cast<float>((1000.0 - y) / fy));
        WPTABLE(0, 3) = rt::Str(static_cast<float>(x / fx));
        PTOFFSET(2, 0, start, 0, rad, deg, a, c, dist);
        if (a < 0) continue;
        const std::string front = noComment(WPTABLE(f, 1)), rear = noComment(WPTABLE(p, 1));
        add(a, "*" + KEYWORDS(9) + "- " + front + (rear == front ? "" : " + " + rear) + "/" +
                   FMTNUMT(FNANGVAR(losDeg), 1, 5) + "M");
    }

    SHELSORT(3, n);
    for (int k = n; k >= 1; --k) {
        const int32_t a = along[static_cast<size_t>(LINEIDX(k))];
        const std::string desc = rt::Mid(LINES(k), kSortWidth + 1);  // from the comma on
        std::string dist = distField(a);
        const bool farthest = k == n;
        if (farthest) {
            b.lengths += " " + dist;
            b.blocks.back().rows = true;
        }
        if (RSOPTS(0) != 2 && k > 1) dist = distField(a - along[static_cast<size_t>(LINEIDX(k - 1))]);
        b.Put(std::string(farthest ? "-1" : "  ") + "," + rt::Space(b.llw) + "," +
              FNLJUST(dist + desc, rt::Len(dist) + 56) + "," + (farthest ? FMTNUM(w, 1, 5) : rt::Space(5)));
    }
    return true;
}

// A value for field 11 of the instructions' first line within the blanks the
// field stands in there: a save of the instructions pads the field, and the
// next unchanged save must find it as that save left it.
std::string inFieldBlanks(const std::string& value) {
    int opened = 0;
    OPENFL(opened, 5, -1);
    if (!opened) return value;
    std::string line;
    if (!rt::Eof(FILENUMS(5))) rt::LineInput(FILENUMS(5), line);
    CLOSEFL(5);
    // The field as it stands, up to a comment; the splitter drops the blanks that end a line.
    size_t at = 0;
    for (int k = 1; k < 11 && at != std::string::npos; ++k) {
        at = line.find(',', at);
        if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos) return value;
    std::string old = line.substr(at, line.find(',', at) - at);
    if (line.find(',', at) == std::string::npos && old.find('\'') != std::string::npos)
        old = rt::RTrim(old.substr(0, old.find('\'')));
    const size_t first = old.find_first_not_of(' ');
    if (first == std::string::npos) {
        const size_t half = (old.size() + 1) / 2;
        return old.substr(0, half) + value + old.substr(half);
    }
    return old.substr(0, first) + value + old.substr(old.find_last_not_of(' ') + 1);
}

// The farthest pre-start distance and the approach heading of each stage go
// back into field 11 of the instructions for the pre-start builder. A stage
// whose block has no row keeps its count and length: a length of nothing
// would leave its pre-start legs none. With no row at all the field stays.
void preStartWriteBack(const Build& b) {
    bool any = false, all = true;
    for (const Build::Block& k : b.blocks) any = any || k.rows, all = all && k.rows;
    if (!any) return;
    std::string text = b.lengths + b.headings;
    if (!all) {
        std::string counts, lengths;
        size_t next = 0;
        const std::vector<std::string> far = listItems(rt::Mid(b.lengths, 4));
        for (const Build::Block& k : b.blocks) {
            const bool rows = k.rows && next < far.size();
            counts += " " + FNSTRS(rows ? -1 : static_cast<int>(k.count));
            lengths += " " + (rows ? far[next++] : FNSTRS(static_cast<double>(k.length) / 1000000.0));
        }
        text = counts + "`" + lengths + b.headings;
    }
    PUTINSFLD(2, 11, inFieldBlanks(FNSQUEEZE(3, text)));
}

// Arc division points of the leg: candidates at equal steps along it, each
// with the magnetic bearing of the arc at that point; returns the bearing
// after the last point.
float addArcPoints(const LegFacts& leg, int segments, Candidates& cands) {
    const float sweep = ARCREC(7);
    const float step = -sweep / static_cast<float>(segments) * (2.0f * ARCREC(0) + 1.0f);
    float brg = FNANGCNV(0, -1, static_cast<float>(90.0 - ARCREC(8) * RADDEG - MAGDEV)) + step / 2.0f;
    int32_t pos = 0;
    for (int p = 1; p <= segments - 1; ++p) {
        pos = rt::CLng(static_cast<float>(pos) + static_cast<float>(leg.length) / static_cast<float>(segments));
        brg = FNANGCNV(0, -1, brg);
        cands.Add(pos, 0, "*" + KEYWORDS(11) + FNSTR(p) + FMTNUM(brg, 1, 6), false, false, std::string(28, ' '));
        brg += step;
    }
    return static_cast<float>(rt::Val(rt::Format(FNANGCNV(0, -1, brg), 1)));
}

// The leg's candidates in along-track order: spaced, de-duplicated, written,
// and kept as sight lines. Returns the position of the last written one.
int32_t legRows(Build& b, const LegFacts& leg) {
    Candidates& c = b.cands;
    const int n = c.count;
    const int legNo = leg.i - 1;
    const bool cp = CPFLAG != 0;
    SHELSORT(2, n);
    int32_t ref = LINELNG(0);
    bool kept = false;
    int32_t written = 0, sum = 0;
    for (int k = 1; k <= n; ++k) {
        const int idx = LINEIDX(k);
        const int32_t pos = LINELNG(k);
        std::string text = LINES(idx);
        const bool minor = c.minor(idx) != 0, forced = c.forced(idx) != 0;
        if (!cp) {
            if ((pos - ref >= ABMMINGAP && !minor) || forced) {
                ref = pos;
                kept = true;
            } else {
                const std::string original = text;
                if (!text.empty()) text[0] = '.';
                const bool exempt = n == 1 || (k == 1 && legNo == 1) || rt::InStr(original, "*" + KEYWORDS(9)) > 0 ||
                                    rt::InStrText(1, original, KEYWORDS(3)) > 0 ||
                                    rt::InStrText(1, original, KEYWORDS(4)) > 0 || RSLNG(k) < CPK40 || minor;
                if (SIFTWPTS && !exempt) continue;
            }
        }
        text = FNNOCMT(text, cp ? -1 : 0);
        if (!cp && legNo >= 2 && pos <= ABMDUPGAP && !minor && !forced && toBrace(text) == toBrace(b.prevText))
            continue;

        const int32_t seg = pos - written;
        written = pos;
        sum += seg;
        std::string f5;
        if (b.write && rt::InStr(text, KEYWORDS(11)) > 0) {
            f5 = FMTNUM(static_cast<float>(rt::Val(rt::Right(text, 5))), 1, 5);
            text = rt::Left(text, rt::Len(text) - 5);
        }
        b.Put(row(b.FieldOne(), rt::Space(b.llw), distField(b.inputMode == 1 ? seg : sum), text, f5));
        RSLINES(CPLNCNT + 1) = c.record(idx) + " " + text;
        CPLNCNT = CPLNCNT + 1;
        b.prevText = text;
        if (cp) {
            b.cps.Row(c, idx, b.courseDist, pos, legNo, leg.length);
            b.prevText.clear();
        }
    }
    if (!cp) LINELNG(0) = (n == 0 ? LINELNG(0) : (kept ? ref : 0)) - leg.length;
    return written;
}

// A start row's description: the course notation marked "*", with the
// abeam band of the start in the full and standard roles.
std::string startNote(std::string note) {
    if (rt::Left(note, 1) != "*") note = "*" + note;
    if (ROLESTD) note += STARTBAND;
    return note;
}

void buildRows(Build& b) {
    SightingTables tables;
    tables.Read();
    // A course that runs its own legs before the event start: the line that
    // starts the event is written as the start row is, with no leg number
    // (the run-sheet editor refuses one there) and the course distance
    // counted from it.
    int firstStart = 0;
    for (int i = 1; i <= CRSPTS && !firstStart; ++i)
        if (FNKWHAS(1, CRSNOTE(i))) firstStart = i;
    for (int i = 2; i <= CRSPTS; ++i) {
        const std::string& note = CRSNOTE(i);
        const bool arcStart = FNKWHAS(3, note) != 0;
        const bool stage = FNKWHAS(2, note) != 0;
        const bool lateStart = i == firstStart;
        const bool ownText = FNKWHAS(6, note) != 0 && rt::Trim(rt::Mid(note, 2)) != KEYWORDS(6);
        LegFacts leg;
        leg.i = i;
        leg.arc = FNINARC(i) != 0;
        int32_t along = 0, across = 0, dist = 0;
        PTOFFSET(1, 0, i, i - 1, leg.angleRad, leg.angleDeg, along, across, dist);
        LEGHDG = leg.angleRad;
        leg.bearing = FNBRGRND(90.0f - leg.angleDeg - MAGDEV);
        leg.length = legUnits(i);
        int segments = 0;
        if (leg.arc) {
            ARCPARM(CRSNOTE(i - 1), i - 1, 0, FNARCWHERE(i - 1));
            double scale = 1;
            float angleStep = 0;
            ARCSEGS(0, 0, scale, 0, segments, angleStep);
        }

        b.cands.Clear();
        ADDABEAMS(leg, b.flags, tables, b.cands, CPFLAG ? &b.cps : nullptr);
        if (!CPFLAG && !leg.arc) ADDTRANSITS(leg, b.flags, tables, b.cands);
        float finalBearing = 0;
        const bool arcPoints = !CPFLAG && ROLESTD && leg.arc && ARCREC(3) >= CPK03 && segments > 1;
        if (arcPoints) finalBearing = addArcPoints(leg, segments, b.cands);
        LEGHDG = leg.angleRad;

        int32_t lastWritten = 0;
        if (lateStart) {
            b.cands.Clear();
            LINELNG(0) = 0;
        } else if (stage) {
            b.cands.Clear();
            LINELNG(0) = LINELNG(0) - leg.length;
        } else {
            b.PutOpen(legField(i - 1));
            b.fieldOnePending = true;
            if (b.aimOpt && !leg.arc) {
                b.Put(row("", rt::Space(b.llw), rt::Space(DISTWIDTH), ".Aim:", FMTNUM(leg.bearing, 1, 5)));
                b.PutOpen("  ");
            }
            lastWritten = legRows(b, leg);
        }

        if (lateStart) {
            b.courseDist = 0;
            b.Put(row("  ", position(i), rt::Space(DISTWIDTH), startNote(note), ""));
        } else if (stage) {
            std::string f1 = stageField(i - 1), f3 = rt::Space(DISTWIDTH);
            if (b.write && b.flags.prestart && preStartBlock(b, i)) {
                f1 = "  ";
                f3 = rt::Space(5);
            }
            b.Put(row(f1, position(i), f3, note, ""));
        } else {
            b.courseDist += leg.length;
            const bool finish = i == CRSPTS || FNKWHAS(2, CRSNOTE(i + 1)) != 0;
            const std::string keyword = finish ? KEYWORDS(7) : KEYWORDS(6);
            std::string desc = keyword;
            if (arcStart) desc = KEYWORDS(6) + " " + KEYWORDS(3);
            if (leg.arc) desc = KEYWORDS(6) + " " + KEYWORDS(4);
            if (ownText) desc = keyword + (finish ? "" : rt::Mid(note, 7));
            desc = "*" + desc;
            const int32_t d = b.inputMode == 1 ? leg.length - lastWritten : leg.length;
            std::string f5 = b.aimOpt ? "" : FMTNUM(leg.bearing, 1, 5);
            if (arcPoints) f5 = FMTNUM(finalBearing, 1, 5);
            b.Put(row(b.FieldOne(), position(i), distField(d), desc, f5));
        }
        CRSHDG(i - 1) = (leg.arc || stage || lateStart) ? -1.0f : leg.bearing;
    }
    CRSHDG(0) = -1;
    CRSHDG(CRSPTS) = -1;
}

}  // namespace

void BUILDFRSH(int write, int mode) {
    Build b;
    b.write = write != 0;
    std::unique_ptr<WholeFile> sheet;
    try {
        b.llw = 2 * LLWIDTH + 1;
        b.flags.swA = FNVSW("&") && !FNVSW("&2");
        b.flags.swB = FNVSW("&1") != 0;
        b.flags.swC = FNVSW("&2") != 0;
        b.flags.chart = CPFLAG && ((mode == -1 && CPCHART) || (mode == 1 && CREWCHART));
        b.flags.prestart = !CPFLAG && ROLESTD && !FNBLANK(PSABLIST);
        b.aimOpt = ROLESTD && FNVSW("^");

        if (CPFLAG) b.cps.Open(mode, b.flags.chart);

        if (b.write) {
            double speed = VSPEED(ACTVES);
            std::string start = VESSELS(ACTVES, 1), label = VESSELS(ACTVES, 2);
            readOldHeader(speed, start, label, b.inputMode);
            if (VESCHG > 0 && std::fabs(speed - static_cast<double>(VSPEED(VESCHG))) > 0.05)
                speed = VSPEED(ACTVES);
            VESCHG = 0;
            std::string options = " " + FNSTR(b.inputMode) + " Y N N N N N";
            CSVFLD(-2, 2, 5, options);
            sheet = std::make_unique<WholeFile>(kScratchSlot, FILENAMES(7));
            PUTLINE(kScratchSlot, CRSHDR(1));
            PUTLINE(kScratchSlot, CRSHDR(2));
            PUTLINE(kScratchSlot, FMTNUMT(speed, 2, 7) + "," + start + "," + label);
            if (b.flags.prestart) {
                PRESTDAT(1, 0, PSROWS(-3, 0));
                b.stageLists = PSABLIST;
                (void)preStartBlock(b, 1);
            }
            b.Put(row("  ", position(1), rt::Space(DISTWIDTH), startNote(CRSNOTE(1)), ""));
        }
        VESCHG = 0;

        CPLNCNT = 0;
        CPHIGH = 0;
        LINELNG(0) = 0;
        CPWARN(-2).clear();
        CPWARN(2).clear();
        CPWARN(5).clear();
        if (mode == -1) CPLINES.Erase();

        buildRows(b);

        if (CPFLAG) {
            b.cps.ClosePaste();
            b.cps.Finish();
        }
        rt::CloseAll();
        if (CPFLAG) b.cps.Place();
        if (b.write) {
            sheet->Put();
            if (!CPFLAG) {
                PRSTPARM(0) = " 0 2";
                // A failed read was reported and leaves ERRFLAG set: nothing
                // of it may go back into the instructions.
                if (PRSTART() && b.flags.prestart) preStartWriteBack(b);
                rt::CloseAll();
            }
        }
    } catch (const rt::RtError& e) {
        sheet.reset();
        b.cps.Discard();
        FILEERR(e, "ERROR - Run Sheet");
        // The main window copies VECPTS.TMP over the last good paste file.
        if (CPFLAG) rt::KillFile(FILENAMES(47));
        ERRFLAG = -1;
    }
}

}  // namespace velnor
