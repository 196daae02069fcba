#include "runsheet/gpsrunsheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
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
#include "course/coursebuilder.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "printouts/rsheader.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/gpswork.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

const char* const kErrorTag = "ERROR - Building Incremental R/Sht";
const char* const kLabel = "Build Incremental R/Sht";

// Splits a line on commas into fields 1..5 (missing ones empty).
void split5(const std::string& line, std::string (&f)[6]) {
    // INLINE, NFIELDS and FIELDS are shared by all parsing, so the fields are copied into the
    // caller's array before another line is split. f[0] is not touched.
    INLINE = line;
    DATAIN(-1, 0, kLabel);
    for (int k = 1; k <= 5; ++k) f[k] = k <= NFIELDS ? FIELDS(k) : "";
}

double pow10dec() { return std::pow(10.0, DISTDEC); }
int32_t units(double nm) { return rt::CLng(nm * static_cast<double>(DISTSCALE)); }

void showLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t k = 0; k < lines.size(); ++k) text += (k ? CRLF : "") + lines[k];
    SHOWMSG(-1, 0, 16, text);
}

void invalidData(const std::string& item1, const std::string& item2) {
    showLines({"*** ERROR", "", "Invalid data detected:- ", item1 + " " + item2, "", "Absolute values allowed are:-",
               "Distance <1NM (used alone)", "Time 1-60secs, Speed >=5Kts (used together)", "", "Processing aborted.",
               "", "Retry with valid data."});
}

// Group count G, overrun multiplier M, whole count N and whole length W of a column.
void columnValues(GpsWork& w, int c) {
    const double a = std::fabs(w.cell(c, 0));
    const double len = w.cell(c, 1);
    // A group is the fewest steps that reach 0.1 NM, or 0.2 when the step is above 0.05. Step 0.03
    // takes k = 4, a unit of 0.12; a length of 0.4 then gives 3.33, so 3 groups.
    const double m1 = a > 0.05 ? 2 : 1;
    int k = 1;
    while (k <= 100 && !(a * k >= 0.1 * m1)) ++k;
    const double unit = a * k;
    int g = 0;
    if (len > 0.0001) g = rt::CLng(rt::Div(len + 0.0001, unit));
    // No length, or a count outside 1 to 10, falls back to 3 groups for a distance step and 2 for
    // a time interval.
    if (len <= 0.0001 || g < 1 || g > 10) g = w.operation == 1 ? 3 : 2;
    // groups and overrun are single values, not kept per column, so each call replaces those of
    // the call before.
    w.groups = g;
    w.overrun = a > 0.03 ? 2 : 1;
    const int32_t au = rt::CLng((a + 0.000001) * static_cast<double>(DISTSCALE));
    const int32_t lu = rt::CLng((len + 0.000001) * static_cast<double>(DISTSCALE));
    // Finds the most whole steps that fit the length, at most 100: for step 0.03 and length 0.4
    // that is 13, so entry 3 becomes 0.39. The 64-bit product keeps a large step from overflowing.
    int n = 0;
    for (int t = 0; t <= 100; ++t)
        if (static_cast<int64_t>(au) * t <= lu) n = t;
    w.cell(c, 3) = a * n;
    w.cell(c, 4) = n;
}

// Options, the conflict check and the user's values; false when the build ends here.
bool readOptions(GpsWork& w) {
    INLINE = GPSOPTS(w.operation, ROLEIDX);
    DATAIN(-1, 0, CH3 + "~");
    for (int k = 1; k <= 5; ++k) w.options[k] = k <= NFIELDS ? FIELDS(k) : "";
    // Both features put rows before the starts, so a build takes one of them at most; nothing has
    // been opened or written when this returns.
    if (std::fabs(rt::Val(w.options[2])) != 0 && std::fabs(rt::Val(w.options[4])) != 0) {
        showLines({"*** ERROR", "", "Pre-Starts cannot be used in conjunction with a False Start/Finish.", "",
                   "Use neither or one or the other.  Make relevant distance blank to omit."});
        return false;
    }
    w.preStartText = "1`" + w.options[2] + "`" + w.options[3];
    PRESTDAT(1, 0, w.preStartText);
    CRSPTS = PSCOUNT(0);
    w.falseMode = !FNBLANK(w.options[4]);

    INLINE = w.options[1];
    DATAIN(-1, 0, CH3 + " ");
    const std::string item1 = NFIELDS >= 1 ? FIELDS(1) : "", item2 = NFIELDS >= 2 ? FIELDS(2) : "";
    // A "B" in the first item makes the step negative. The sign travels through the cells into the
    // derived steps, while the row lengths are worked out from absolute values.
    w.direction = rt::InStr(item1, "B") > 0 ? -1 : 1;
    w.cell(-1, 1) = rt::Val(item1) * w.direction;
    w.cell(-1, 2) = rt::Val(item2);
    // The column of the mode not in use gets 0.3, so that the group and step counts can still be
    // worked out for it.
    w.cell(0, 1) = w.falseMode ? rt::Val(w.options[4]) : 0.3;
    for (int s = 1; s <= std::min(PSCOUNT(0), 7); ++s) {
        w.cell(s, 1) = w.falseMode ? 0.3 : PSVALS(s, 2) / 1000000.0;
        w.cell(s, 2) = PSVALS(s, 3) / 1000.0;
    }

    if (w.operation == 1) {
        w.cell(-1, 0) = w.cell(-1, 1);
    } else {
        const double x = w.cell(-1, 1);
        const bool speedGiven = w.cell(-1, 2) != 0;
        double v = w.cell(-1, 2);
        const float ax = static_cast<float>(std::fabs(x));
        // A time needs a speed to become a distance; with none typed the active vessel's speed is
        // used.
        if (!speedGiven && ax > 0.999f) v = VSPEED(ACTVES);
        const bool isDistance = !speedGiven && ax < 1.0f;
        const bool isTime = ax > 0.999f && ax < 60.001f && static_cast<float>(v) > 4.999f;
        const double sign = x < 0 ? -1 : (x > 0 ? 1 : 0);
        int32_t secs = 0;
        // A value below 1 without a speed is a distance: 0.1 NM at 6 knots gives 60 seconds. From
        // 1 to 60 it is a time: 10 seconds at 6 knots gives a step of about 0.0167 NM. The tiny
        // signed addition keeps rounding from losing a second.
        if (isDistance) {
            w.speed = VSPEED(ACTVES);
            w.cell(-1, 0) = x;
            secs = rt::CLng(rt::Div(x, w.speed) * 3600 + sign * 0.001);
        } else if (isTime) {
            w.speed = v;
            secs = rt::CLng(x + sign * 0.001);
            w.cell(-1, 0) = secs / 3600.0 * w.speed;
        } else {
            invalidData(item1, item2);
            return false;
        }
        w.interval = std::abs(secs);
        w.cell(-1, 4) = secs + (secs < 0 ? -1 : (secs > 0 ? 1 : 0)) * 0.000001;
    }
    // A step that rounds to nothing would never advance along a leg.
    if (std::fabs(w.cell(-1, 0)) < 0.5 / static_cast<double>(DISTSCALE) || (w.operation == 2 && w.interval == 0)) {
        showLines({"*** ERROR", "", "Invalid data detected:- ", item1 + " " + item2,
                   "The increment or interval must be above 0.", "", "Processing aborted."});
        return false;
    }
    return true;
}

// Derived cells, the false steps and the step texts.
void derivedCells(GpsWork& w) {
    // The false start/finish column has a fixed step of 0.1 NM; the stage columns use the user's
    // step.
    w.cell(0, 0) = 0.1 * w.direction;
    for (int s = 1; s <= 7; ++s) w.cell(s, 0) = w.cell(-1, 0);
    w.cell(-2, 0) = w.cell(-1, 0);
    double small = 0, spacing = 0;
    GPSFALSESTEPS(w.cell(0, 1), small, spacing);
    w.cell(-2, 1) = small;
    w.cell(-2, 2) = spacing;
    w.cell(-2, 3) = w.cell(-2, 0);
    w.cell(-2, 4) = (w.cell(-1, 0) < 0 ? -1 : 1) * w.cell(-2, 1);
    // The texts carry no sign. The false pass takes its step lengths from them: text 2 is the
    // point spacing, 3 the ordinary step and 4 the small step.
    for (int k = 0; k <= 4; ++k) w.stepText(k) = FMTNUM(std::fabs(w.cell(-2, k)), DISTDEC, DISTDEC + 5);
    columnValues(w, 0);
}

// The present run sheet's speed, start time and vessel give header line 3.
void headerLine3(GpsWork& w) {
    int mode = 1, slot = 7, slow = 0, field7 = 0;
    std::string title, start, vessel;
    float ratio = 0, dev = 0;
    double latFact = 0, longFact = 0, speed = 0;
    GETFHDGRSHT(mode, slot, title, ratio, latFact, longFact, dev, speed, start, vessel, slow, field7, "BLDGPSRS");
    CLOSEFL(7);
    // A distance build takes its speed from the present run sheet; a time build keeps the one its
    // interval was worked out with. The vessel's own speed steps in when neither gives a usable
    // value.
    if (w.operation == 1) w.speed = speed;
    if (static_cast<float>(w.speed) < 0.001f) w.speed = VSPEED(ACTVES);
    // A start without a colon is not a clock time, so the vessel table's entry is used instead.
    if (rt::InStr(start, ":") == 0) start = VESSELS(ACTVES, 1);
    w.headerSpeed = w.speed;
    w.header3 = FMTNUMT(w.speed, 1, 12) + ", " + start + ", " + vessel;
}

void setFlag(std::string& flags, int32_t pos, char c) {
    // Positions below 1 are ignored, which covers the first start: its number 0 gives pos 1, and
    // pos - 2 would lie before the string.
    if (pos < 1) return;
    if (static_cast<size_t>(pos) > flags.size()) flags.resize(static_cast<size_t>(pos), ' ');
    flags[static_cast<size_t>(pos) - 1] = c;
}

// The stage table and the leg flags from the course file (slot 6).
void scanCourse(GpsWork& w) {
    int opened = 0;
    OPENFL(opened, 6, -1);
    if (!opened) rt::Raise(53);
    const int ch = FILENUMS(6);
    std::string f[6], prev[6];
    int stage = 0, n = 0;
    auto legFlagsOf = [&](const std::string (&g)[6]) {
        w.legFlags += " ";
        // The start row numbered 5 gives pos 6, so leg 6 gets '1'; if it carries keyword 2 without
        // keyword 1, leg 4 before it gets '2'. A finish row numbered 5 flags leg 5 itself.
        const int32_t pos = rt::CLng(rt::Val(g[1]) + 1);
        if (FNKWHAS(1, g[4]) || FNKWHAS(2, g[4])) {
            setFlag(w.legFlags, pos, '1');
            if (FNKWHAS(2, g[4]) && !FNKWHAS(1, g[4])) setFlag(w.legFlags, pos - 2, '2');
        } else if (FNKWHAS(7, g[4])) {
            setFlag(w.legFlags, pos - 1, '2');
        }
    };
    // The positions, distances and headings kept here are worked with later:
    // one that no number holds is reported at its line now.
    auto check = [](const std::string (&g)[6]) {
        (void)rt::Val(g[1]);
        (void)FNDASHV(1, g[2]);
        (void)FNDASHV(2, g[2]);
        (void)rt::Val(g[3]);
        (void)rt::Val(g[5]);
    };
    while (!rt::Eof(ch)) {
        // The catch sits inside the loop so that an error is reported with the file and the number
        // of the line being read.
        try {
            rt::LineInput(ch, INLINE);
            ++n;
            split5(INLINE, f);
            if (n > HDRLINES) check(f);
            if (n <= HDRLINES) {
                w.legFlags += " ";
            } else {
                if (FNISSTARTEV(f[4])) {
                    if (stage >= w.start.UBound())
                        RAISEAT(FILENAMES(6), n, "more than " + FNSTR(w.start.UBound()) + " stages.");
                    ++stage;
                    columnValues(w, stage);
                }
                legFlagsOf(f);
                if (FNKWHAS(7, f[4])) {
                    GpsSide& e = w.end(w.stages);
                    e.position = f[2];
                    e.heading = f[5];
                    e.legUnits = units(rt::Val(f[3]));
                } else if (FNISSTARTEV(f[4])) {
                    // A start also closes the stage before it, whose end is the previous row, so
                    // the end is stored before the count goes up. For the first start that is
                    // entry 0.
                    GpsSide& e = w.end(w.stages);
                    e.position = prev[2];
                    e.heading = prev[5];
                    e.legUnits = units(rt::Val(prev[3]));
                    ++w.stages;
                    w.start(w.stages).position = f[2];
                    // The first leg's length is needed with its start, so the next line is read
                    // here. It must add to n and to the flags as the main loop does, or line
                    // numbers and flag positions would drift.
                    if (!rt::Eof(ch)) {
                        rt::LineInput(ch, INLINE);
                        ++n;
                        split5(INLINE, f);
                        check(f);
                        w.legFlags += " ";
                        w.start(w.stages).legUnits = units(rt::Val(f[3]));
                    }
                }
            }
            for (int k = 1; k <= 5; ++k) prev[k] = f[k];
        } catch (const rt::RtError& e) {
            RAISELINE(FILENAMES(6), n, e);
        }
    }
    CLOSEFL(6);
    // Start headings come from the options' stage values, not from the course rows.
    for (int s = 1; s <= w.stages; ++s) w.start(s).heading = FNSTRS(w.cell(s, 2));
}

// Approach and overrun point texts of every column, and the pre-start lengths text.
void pointTexts(GpsWork& w) {
    const int last = std::max(PSCOUNT(0), w.stages);
    const double longFact = FNLLFACT(2), latFact = FNLLFACT(1);
    auto point = [&](const std::string& pos, double heading, double offset, int sign) {
        // The position is turned into plane miles, with y counted down from 1000, moved along the
        // reversed heading and turned back. Sign -1 moves it back behind a start, 1 moves it on
        // beyond a finish.
        const double x = FNLLPART(2, pos, "") * longFact;
        const double y = 1000 - FNLLPART(1, pos, "") * latFact;
        const double a = FNANGCNV(-1, 0, static_cast<float>(heading - 180)) / RADDEG;
        const double x2 = x - sign * offset * std::cos(a);
        const double y2 = y - sign * offset * std::sin(a);
        const std::string tag = offset < 0.001 ? (sign < 0 ? KEYWORDS(18) : KEYWORDS(19)) : "";
        return FNLJUST(tag, 7) + KEYWORDS(21) + (sign < 0 ? "-" : "+") + FMTNUMT(offset, 3, 12) + ":" +
               FMTLL(TPDEC, (1000 - y2) / latFact, x2 / longFact);
    };
    w.lengthsText.clear();
    for (int s = 0; s <= last; ++s) {
        const double len = std::fabs(w.cell(s, 3));
        // False mode records only the column 0 length, pre-start mode one length for each stage;
        // BLDGPSRS() later stores this text in the instructions.
        if (w.falseMode ? s == 0 : s >= 1) w.lengthsText += FMTNUMZ(-3, len, 0) + (w.falseMode ? "" : " ");
        // Approach points run from the farthest in to the start: with 3 groups of 0.3 NM, points 2
        // to 5 lie at 0.9, 0.6, 0.3 and 0. Overrun points run outwards, beginning with the finish
        // at 0.
        for (int j = 2; j <= w.groups + 2; ++j)
            w.start(s).points(j) = point(w.start(s).position, w.cell(s, 2), (w.groups + 2 - j) * len, -1);
        for (int j = 2; j <= w.overrun + 2; ++j)
            w.end(s).points(j) = point(w.end(s).position, rt::Val(w.end(s).heading), (j - 2) * len, 1);
    }
}

// ---------------------------------------------------------------- pre-start mode

struct PreStartPass {
    GpsWork& w;
    double speed;
    double elapsed = 0;      // seconds at the end of the current leg
    double elapsedPrev = 0;  // seconds at the end of the previous leg
    double nextFirst = 0;    // operation 2: the first point of the next leg
    int counter = 0;         // T/Pnt label counter

    // For a time interval the step follows the present speed, so it changes when a course row
    // changes the speed.
    double stepNM() const { return w.operation == 1 ? std::fabs(w.cell(-1, 0)) : speed * w.interval / 3600.0; }

    double firstPoint(double d) const {
        // The remainder comes first so that the full steps end at the leg's end: 0.35 NM with step
        // 0.1 starts at 0.05. Whole millionths keep the remainder exact. A length that divides
        // evenly gives 0.
        const int32_t step = rt::CLng(std::fabs(w.cell(-1, 0)) * 1000000.0);
        return rt::Mod(rt::CLng(d * 1000000.0), step) / 1000000.0;
    }

    // Segment rows of a piece of length d from base b; a leg's first row is
    // its head row (label and heading), which `head` reports.
    template <class Sink, class Counter>
    void segment(double d, double b, double first, const std::string* label, const std::string* heading, bool& head,
                 Sink&& sink, Counter&& countOnly) {
        const int32_t lenUnits = rt::CLng(rt::Val(FMTNUM(d, DISTDEC, 20)) * pow10dec());
        const double tiny = 1.0 / (pow10dec() * 10.0);
        const double step = stepNM();
        // A piece far beyond the row limit is only counted, without walking it.
        const double estimate = (lenUnits / static_cast<double>(DISTSCALE) - first) / step;
        if (estimate > kCountOnly) {
            countOnly(static_cast<int>(estimate) + (label && !head ? 1 : 0));
            head = label != nullptr;
            return;
        }
        // The point at the end of the piece is left out, because the caller writes that row itself
        // with its own text.
        for (double p = first; units(p) < lenUnits; p += step) {
            // The head row is written only once the leg has a point to show; a leg too short for
            // one keeps label and heading on its own row.
            if (label && !head) {
                sink(FNCSV5(*label, "", rt::Space(9), FNLJUST("*", NOTEW), *heading));
                head = true;
            }
            // A first point of 0 would repeat the position of the base, so it is passed over.
            if (std::fabs((b + p) - b) >= tiny)
                sink(FNCSV5("  ", "", FMTNUM(b + p, DISTDEC, 9), FNLJUST("*", NOTEW), rt::Space(7)));
        }
    }

    void setNextFirst() {
        if (w.operation != 2) return;
        // The next mark is what remains of the interval: 130 seconds elapsed with interval 60
        // leaves 50 seconds, about 0.083 NM at 6 knots. A leg ending on a mark leaves a full
        // interval.
        nextFirst = std::fabs(w.interval - rt::Mod(elapsed, w.interval)) / 3600.0 * speed;
    }

    void put(std::string text) {
        if (FNKWHAS(2, text)) {
            // A row with keyword 2 loses its label but keeps everything from the first comma on.
            const int c = rt::InStr(text, ",");
            if (c > 0) text = "  " + rt::Mid(text, c);
        }
        w.Put(text);
    }

    // The pre-start block of stage s, collected from the start outwards and written in reverse.
    void block(int s, const std::string& note) {
        if (w.operation == 2 && FNKWHAS(2, note)) {
            std::string t = note;
            int32_t ms = 0;
            int done = 0;
            // Cleared first, so that the test after STGPARM() sees only an error from this call.
            ERRFLAG = 0;
            // The notation comes from the instructions the course was built from.
            STGPARM(t, ms, done, FILENAMES(5));
            // The stage time is wrong: the times of the whole sheet would be.
            if (ERRFLAG) {
                w.stopped = true;
                return;
            }
            elapsed += ms / 1000.0;
            elapsedPrev += ms / 1000.0;
        }
        double timeBase = elapsed;
        const double len = std::fabs(w.cell(s, 3));
        const int g = w.groups;
        std::vector<std::string> rows;
        int count = 0;
        auto collect = [&](const std::string& row) {
            ++count;
            // Rows past the limit are counted but not stored, so a tiny step cannot fill the
            // memory.
            if (count <= MAXSEGS + 1) rows.push_back(row);
        };
        auto countOnly = [&](int more) { count += more; };
        bool head = false;
        for (int n = 1; n <= g; ++n) {
            const double first = w.operation == 1 ? firstPoint(len) : rt::Mod(timeBase, w.interval) / 3600.0 * speed;
            segment(len, (n - 1) * len, first, nullptr, nullptr, head, collect, countOnly);
            // Working outwards, group g is the farthest. Its row gets the -1 label and, after the
            // reversal, heads the approach points.
            collect(FNCSV5(n == g ? "-1" : "  ", "", FMTNUM(n * len, DISTDEC, 9),
                           FNLJUST("*" + w.start(s).points(g + 2 - n), NOTEW), rt::Space(7)));
            if (w.operation == 2) timeBase += rt::CLng(n * len / speed * 3600);
        }
        std::string top = FNCSV5("  ", "", "", FNLJUST("." + KEYWORDS(0), NOTEW), rt::Space(7));
        if (s > 1)
            top = FNCSV5(counter == 0 ? "" : FNSTR2(counter), "", "", FNLJUST("." + KEYWORDS(-2), NOTEW),
                         rt::Space(7)) +
                  CRLF + top;
        // Collected last, so it is written first, ahead of the approach points.
        collect(top);
        GPSCAP(1) = count;
        // Rows past the limit were only counted: the sheet is refused anyway.
        w.rows += count - static_cast<int>(rows.size());
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) w.Put(*r);
    }

    void run() {
        int32_t err = 0;
        COPYFL(FILENAMES(5), FILENAMES(30), err);
        if (err) rt::Raise(err, FILENAMES(30));
        // Removed before the course builder runs, so a file left by an earlier build cannot be
        // read as this one's result.
        rt::KillFile(FILENAMES(31));
        BUILDCRSE(0);
        rt::CloseAll();
        if (ERRFLAG) {  // the course builder has said why
            w.stopped = true;
            return;
        }
        int opened = 0;
        OPENFL(opened, 31, -1);
        if (!opened) rt::Raise(53);
        w.Open();
        const int ch = FILENUMS(31);
        std::string line, f[6];
        int n = 0, stage = 0;
        while (!rt::Eof(ch)) {
            rt::LineInput(ch, line);
            ++n;
            std::string label = "  ";
            // The number is taken before block() runs for the same line, so from the second stage
            // on block() can show it on its top row.
            if (n >= 5) label = FNSTR2(++counter);
            if (n == 1) {
                put(line);
                continue;
            }
            if (n == 2) {
                put(w.Header2(line));
                continue;
            }
            if (n == 3) {
                put(w.header3);
                continue;
            }
            split5(line, f);
            const bool start = FNISSTARTEV(line) != 0;
            if (start) {
                // The run-in rows must stand before the start's own row, which is written at the
                // end of this pass.
                block(++stage, f[4]);
                if (w.stopped) return;
            }
            std::string note = f[4];
            if (!FNLEADCH(1, note)) note = "*" + note;
            if (FNKWHAS(6, note)) note = rt::Left(note, KWLEN(6) + 4);
            note = FNLJUST(note, NOTEW);
            std::string heading = FNRJUST(f[5], 7);
            const double d = rt::Val(f[3]);
            if (w.operation == 2) {
                elapsedPrev = elapsed;
                // The leg is timed at the speed in force before its own row is looked at, in whole
                // seconds: 1.5 NM at 6 knots adds 900.
                elapsed += rt::CLng(rt::Div(d, speed) * 3600);
            }
            bool head = false;
            if (!start) {
                const double first = w.operation == 1 ? firstPoint(d) : nextFirst;
                segment(
                    d, 0, first, &label, &heading, head, [&](const std::string& r) { w.Put(r); },
                    [&](int more) { w.rows += more; });
                // nextFirst still belonged to this leg while it was cut; only now is it worked out
                // for the following one.
                setNextFirst();
            }
            if (FNKWHAS(-1, line)) {
                float v = 0;
                SPDPARM(line, static_cast<float>(speed), w.headerSpeed, v);
                if (v > 0) {
                    // A new speed holds from the end of this leg. nextFirst is a distance, so it
                    // has to be worked out again at that speed.
                    speed = v;
                    note = FNLJUST(f[4], NOTEW);
                    setNextFirst();
                }
            }
            // When a head row was written it already shows the label and heading, so the closing
            // row leaves them blank.
            put(FNCSV5(head ? "  " : label, "", FNRJUST(f[3], 9), note, head ? rt::Space(7) : heading));
        }
    }
};

void commit(GpsWork& w) {
    if (w.rows > MAXSEGS) {
        showLines({"Number of allowed R/Sht segments exceeded.",
                   "  Total =" + FNSTR(w.rows) + "  Allowed =" + FNSTR(MAXSEGS),
                   "Start over and increase the increment value or split the course into parts."});
        ERRFLAG = -1;
        return;
    }
    // The flag is set only after the new sheet is in place; an error thrown before that leaves it
    // at 0 and the build counts as failed.
    CLOSEFL(7);
    w.sheet->Put();
    OKFLAG(0) = -1;
}

}  // namespace

// A text may hold several lines joined by CRLF, and each counts as a row. Counting goes on past
// the limit while writing stops at MAXSEGS + 1, so commit() can report the full total.
void GpsWork::Put(const std::string& text) {
    int lines = 1;
    for (size_t p = text.find(CRLF); p != std::string::npos; p = text.find(CRLF, p + 2)) ++lines;
    rows += lines;
    if (rows <= MAXSEGS + 1) PUTLINE(30, text);
}

// Keeps the first three fields of the course's second line and sets the rest from the mode and
// direction of this build, ending with the pre-start text.
std::string GpsWork::Header2(const std::string& courseLine2) const {
    std::string f[6];
    split5(courseLine2, f);
    const std::string opts = FNSTR2(falseMode ? 1 : 2) + " Y " + (direction < 0 ? "Y" : "N") + " N N N N";
    return f[1] + ", " + f[2] + ", " + f[3] + ",," + opts + ",," + (falseMode ? " 2" : " 1") + ",,,," + preStartText;
}

void GPSFALSESTEPS(double falseDistance, double& smallStep, double& spacing) {
    smallStep = 0.02;
    spacing = falseDistance;
    // Works in thousandths: 0.03 gives m = 30, a small step of 0.03 and, as 30 does not divide
    // 100, a spacing of 0.09. 0.3 is capped at m = 100, a small step of 0.1, and keeps 0.3 as its
    // spacing. 0.005 is raised to a small step of 0.01.
    int32_t m = rt::CLng(1000 * rt::Val(rt::Format(std::fabs(falseDistance), 3)));
    if (m > 1 && m < 10) m = 10;
    if (m > 100) m = 100;
    if (m <= 1) m = 0;
    if (m > 0) {
        smallStep = m / 1000.0;
        if (100 % m != 0) spacing = (100 / m) * m / 1000.0;
    }
}

void BLDGPSRS(int& operation) {
    OKFLAG(0) = 0;
    GPSCAP(1) = 0;
    GpsWork w;
    w.operation = operation;
    SCRATCHI = operation == 2 ? -1 : 0;
    try {
        // Leaves with OKFLAG(0) at 0; readOptions() has already shown the reason.
        if (!readOptions(w)) return;
        SCRATCHF = w.direction;
        derivedCells(w);
        headerLine3(w);
        scanCourse(w);
        pointTexts(w);
        if (w.falseMode) {
            GPSFALSEPASS(w);
        } else {
            PreStartPass pass{w, w.speed};
            pass.run();
        }
        if (!w.stopped) commit(w);
    } catch (const rt::RtError& e) {
        // Kept across FILEERR() so that reporting the error cannot change the result of the build.
        const int ok = OKFLAG(0);
        w.sheet.reset();
        FILEERR(e, kErrorTag);
        ERRFLAG = -1;
        OKFLAG(0) = ok;
    }
    w.sheet.reset();
    rt::CloseAllUnchecked();
    // Without a written sheet the instructions and the course data are not touched.
    if (OKFLAG(0) != -1) return;
    // Stores the lengths in whole steps that the sheet was built with, not those typed. The
    // instructions must be updated before BUILDCRSE(-1) and BLDPRST() run.
    PSDATA = "1`" + w.lengthsText + "`" + w.options[3];
    // A step that fails has said so: one report is enough.
    PUTINSFLD(2, 11, PSDATA);
    if (ERRFLAG) return;
    BUILDCRSE(-1);
    if (ERRFLAG) return;
    BLDPRST();
    // A message of the rebuilds clears the flag; the run sheet stands written.
    OKFLAG(0) = -1;
}

// Lets a caller pass a constant, which cannot bind to the reference of the other overload.
void BLDGPSRS(int&& operation) {
    int op = operation;
    BLDGPSRS(op);
}

}  // namespace velnor
