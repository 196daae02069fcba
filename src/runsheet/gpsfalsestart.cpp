// The false start/finish pass of the GPS run sheet: the first leg after each
// start is lengthened back to a run-in point on the approach line, the leg
// into each finish beyond it; those legs are cut in the small step and the
// rows that pass the approach and overrun points name them.
#include <cstdint>
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/notation.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/gpswork.h"
#include "state/core.h"

namespace velnor {

namespace {

std::string nm(int32_t u) { return FMTNUM(static_cast<double>(u) / DISTSCALE, DISTDEC, DISTDEC + 5); }
int32_t toUnits(double v) { return rt::CLng(v * static_cast<double>(DISTSCALE)); }
std::string plain(int32_t u) { return rt::Str(static_cast<float>(u) / DISTSCALE); }

// Positions count from 1 and one outside the string reads as blank, so leg 0 and a leg past the
// last flag carry no flag.
char flagAt(const std::string& flags, int32_t pos) {
    return pos >= 1 && static_cast<size_t>(pos) <= flags.size() ? flags[static_cast<size_t>(pos) - 1] : ' ';
}

// Cuts one leg into rows. cut() walks the leg, describe() names the rows that reach a point and
// may leave the rest of a split segment in pendingSplit, and put() writes that rest straight after
// the row it belongs to. named counts the points already used on this leg.
struct LegCut {
    GpsWork& w;
    const GpsSide& start;
    const GpsSide& end;
    bool falseStart, falseFinish;
    std::string pendingSplit;
    int named = 0;

    void put(const std::string& row) {
        w.Put(row);
        if (!pendingSplit.empty()) {
            w.Put(pendingSplit);
            pendingSplit.clear();
        }
    }

    // The description of an intermediate row at `run` units along a leg of `len` units.
    std::string describe(int32_t run, int32_t len, std::string& seg) {
        const int32_t spacing = toUnits(w.cell(-2, 2)), small = toUnits(w.cell(-2, 1));
        std::string desc;
        int32_t target = 0, from = 0;
        const std::string* text = nullptr;
        // On a first leg the head row has named point 2, so naming goes on at point 3, due one
        // spacing in, up to point groups + 2, the start itself. On a finish leg it begins with
        // point 2, the finish, due at the leg's own length; the last overrun point is left to the
        // closing row of cut().
        if (falseStart && named < w.groups) {
            target = (named + 1) * spacing;
            text = &start.points(named + 3);
            from = start.legUnits;
        } else if (falseFinish && named < w.overrun) {
            target = end.legUnits + named * spacing;
            text = &end.points(named + 2);
            from = end.legUnits;
        }
        if (text && run >= target) {
            desc = "*" + *text;
            ++named;
            // This row lies beyond the point, so its segment is shown as two that add up to the
            // small step: with a small step of 50 units and from at 130, r is 30, this row shows
            // 20 and the split row 30.
            if (run > target) {
                const int32_t r = small > 0 ? from % small : 0;
                seg = plain(small - r);
                pendingSplit = FNCSV5("", "", plain(r), ".", "");
            }
        }
        if (rt::Left(desc, 1) != "*") desc = (len - run >= toUnits(GPSMARKGAP) ? "*" : ".") + desc;
        return desc;
    }

    void cut(int leg, const std::string (&f)[6]) {
        const double lenNM = rt::Val(f[3]) + (falseStart ? w.groups * w.cell(0, 3) : 0) +
                             (falseFinish ? w.overrun * w.cell(0, 3) : 0);
        const std::string& stepText = falseStart || falseFinish ? w.stepText(4) : w.stepText(3);
        const double stepNM = rt::Val(stepText);
        const int32_t len = toUnits(lenNM), step = toUnits(stepNM);
        // A zero step would divide by zero below and never move the loop on.
        if (step <= 0) rt::Raise(11);
        int32_t first = step;
        // Cutting backwards puts the odd length first so that full steps end at the leg's end:
        // 1.05 NM in steps of 0.2 gives c = 4 and 0.25 over, more than a step, so first becomes
        // 0.05.
        if (step < len && w.direction < 0) {
            const int32_t c = rt::CInt((lenNM - 0.001) / stepNM - 1);
            first = len - c * step;
            if (first > step) first -= step;
        }
        if (len <= 1) return;
        if ((len - first) / step > kCountOnly) {
            w.rows += (len - first) / step + 2;
            return;
        }
        const bool aim = FNVSW("^") != 0;
        put(FNCSV5(FNSTR2(leg - 1), "", "", falseStart ? "*" + start.points(2) : "", aim ? f[5] : ""));
        int32_t pos = 0, seg = first;
        // A row that would fall within one unit of the leg's end is not written; the closing row
        // takes the whole rest, so rounding leaves no sliver.
        while (pos + seg < len - 1) {
            pos += seg;
            std::string segText = nm(seg);
            const std::string desc = describe(pos, len, segText);
            put(FNCSV5("", "", segText, desc, ""));
            seg = step;
        }
        std::string last = f[4];
        const int p = rt::InStr(last, " (" + KEYWORDS(10));
        if (p > 0) rt::MidAssign(last, p, 18, rt::Space(18));
        if (falseFinish)
            last = "*" + KEYWORDS(7) + " " + rt::Trim(end.points(w.overrun + 2)) + " " + KEYWORDS(23);
        put(FNCSV5("", "", nm(len - pos), last, aim ? "" : f[5]));
        named = 0;
    }
};

}  // namespace

// Copies the course file (slot 6) into the sheet, replacing the header lines, listing the approach
// points before each start and cutting the other legs. It relies on the leg flags, cells and point
// texts, so scanCourse() and pointTexts() must have run.
void GPSFALSEPASS(GpsWork& w) {
    int opened = 0;
    OPENFL(opened, 6, -1);
    if (!opened) rt::Raise(53);
    w.Open();
    const int ch = FILENUMS(6);
    const double w0 = w.cell(0, 3);
    std::string line, f[6];
    int n = 0, stage = 0;
    double total = 0;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        ++n;
        if (n == 1) {
            w.Put(line);
            continue;
        }
        if (n == 2) {
            w.Put(w.Header2(line));
            continue;
        }
        if (n == 3) {
            w.Put(rt::Val(w.header3) > 0 ? w.header3 : line);
            continue;
        }
        INLINE = line;
        DATAIN(-1, 0, "Build Incremental R/Sht");
        for (int k = 1; k <= 5; ++k) f[k] = k <= NFIELDS ? FIELDS(k) : "";
        int32_t leg = rt::CLng(rt::Val(f[1]));
        if (leg > static_cast<int32_t>(w.legFlags.size())) leg = static_cast<int32_t>(w.legFlags.size());
        // A start row numbered 0 has flag position 1 set: row 0 finds it at leg + 1 and is the
        // start, row 1 finds it at leg and is the leg to lengthen.
        const bool isStart = flagAt(w.legFlags, leg + 1) == '1';
        const bool falseStart = flagAt(w.legFlags, leg) == '1';
        const bool falseFinish = flagAt(w.legFlags, leg) == '2';
        // The added distance runs on over the stages: with 3 groups, an overrun of 2 and w0 = 0.1
        // the first start shows 0.3, its finish brings 0.5 and the next start 0.8.
        if (isStart) total += w.groups * w0;
        if (falseFinish) total += w.overrun * w0;
        if (isStart) {
            if (stage < 7) ++stage;
            const GpsSide& s = w.start(stage);
            for (int j = 2; j <= w.groups + 1; ++j)
                w.Put(FNCSV5(j == 2 ? "-1" : "  ", "", w.stepText(2), "." + s.points(j), j == 2 ? s.heading : ""));
            w.Put(FNCSV5("", "", "",
                         f[4] + " " + KEYWORDS(14) + "-" + FMTNUMZ(0, total, DISTDEC) + "/" +
                             FMTNUMZ(0, w.overrun * w0, DISTDEC) + " " + KEYWORDS(23),
                         ""));
            continue;
        }
        if (leg <= 0) continue;
        LegCut cut{w, w.start(stage), w.end(stage), falseStart, falseFinish, {}, 0};
        cut.cut(leg, f);
        // A leg can also be flagged because a new start follows it; only then are the overrun
        // points listed, from point 3, as point 2 is the finish itself.
        if (falseFinish && !FNKWHAS(7, f[4])) {
            const GpsSide& e = w.end(stage);
            for (int j = 3; j <= w.overrun + 2; ++j)
                w.Put(FNCSV5(j == 3 ? rt::Trim(FNSTR(static_cast<int>(leg))) : "  ", "", "", "." + e.points(j),
                             j == 3 ? e.heading : ""));
        }
    }
}

}  // namespace velnor
