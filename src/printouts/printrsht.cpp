/*
 * Turns a run sheet file into four print files: plain text, the same text with printer codes, and
 * two turning-point lists. PRINTRSHT makes one Work object that the steps share: readRows loads
 * the row tables, findKeys marks the keyword rows, then come the timer's pre-start rows, the
 * segments, the stage boundaries and the leg table, in an order that matters. writeSheets makes
 * one sheet per starter, timing the rows before printing them. Lines gather in memory through
 * Work::Pair and go to their slots after the last sheet. Mode -1 ends with the leg table instead.
 */
#include "printouts/printrsht.h"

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
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/timedate.h"
#include "printouts/rsheader.h"
#include "printouts/rsheetwork.h"
#include "printouts/timerfast.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/mainwindow.h"
#include "state/printouts.h"
#include "state/timer.h"

namespace velnor {

namespace rsheet {

namespace {

// The four print files (slots 10 to 13) as they grow, each written at once
// when the sheets are done. Their room is kept from one printout to the next
// rather than asked of the system anew each time.
std::string& printFile(int slot) {
    // The index is slot - 10, so only slots 10 to 13 may be asked for. The text outlives a
    // printout that failed, which is why writeSheets clears all four before its first line.
    static std::string files[4];
    return files[slot - 10];
}

// A line of print file `slot`, with its line end.
void printLine(int slot, const std::string& text) {
    std::string& file = printFile(slot);
    file += text;
    file += "\r\n";
}

// The print files written to their slots; a batch's large room is given back.
void writePrintFiles() {
    for (int slot = 10; slot <= 13; ++slot) {
        std::string& file = printFile(slot);
        rt::Print(FILENUMS(slot), file, false);
        // Swapping with an empty string frees the memory, which clear() need not do; a file with
        // up to 4 MiB of room keeps it.
        if (file.capacity() > (size_t{4} << 20)) std::string().swap(file);
    }
}

}  // namespace

// Writes the texts in plain and coded only when `flag` equals offsetFlag, so callers can send the
// lines of both layouts and those of the layout not in use drop out here. A pair that drops out is
// not cleared.
void Work::Pair(int flag) {
    if (flag != offsetFlag) return;
    ++pageCount;
    // The count is of pairs, so a title pair holding two lines counts once. With PCLINES 60 the
    // break goes in before the pair that brings the count to 61, and only into the coded file. A
    // pair that is itself a page break draws no second one.
    if (coded != FFEED && pageCount > PCLINES) {
        printLine(11, FFEED);
        pageCount = 0;
    }
    printLine(10, plain);
    printLine(11, coded);
    if (!FNBLANK(list1)) {
        // Two blank lines open the lists and one sets off each further group of five: entries 1, 6
        // and 11 get 2, 1 and 1 blank lines before them.
        const int gaps = listCount == 0 ? 2 : (listCount % 5 == 0 ? 1 : 0);
        for (int i = 0; i < gaps; ++i) {
            printLine(12, "");
            printLine(13, "");
        }
        printLine(12, list1);
        printLine(13, list2);
        list1.clear();
        list2.clear();
        ++listCount;
    }
    plain.clear();
    coded.clear();
}

}  // namespace rsheet

namespace {

using rsheet::Starter;
using rsheet::Work;

// A timer-table step has reported its error and closed every file: the
// printout stops there with that one report.
struct Stopped {};

// The largest three-character packed number: three base-255 digits.
constexpr int32_t kPk3Max = 255 * 255 * 255 - 1;

void timerStep(int mode, int row, int field, int32_t value, double& result) {
    // A value its packed field cannot hold is the sheet's (the caller's trap
    // names the file), not a fault of the table.
    if ((mode == 1 && (value < 0 || value > kPk3Max)) || (mode == 2 && (value < 0 || value > 65535)))
        throw rt::RtError(mode == 1 ? 5 : 6, std::string(mode == 1 ? "a time" : "a speed") +
                                                 " the timer's tables cannot hold (" + FNSTR(value) + ").");
    // The flag is cleared first so that an error left from earlier is not taken for one of this
    // call. It is put back on success; on failure the new value stays for the caller of the
    // printout to see.
    const int before = ERRFLAG;
    ERRFLAG = 0;
    BLDTMRFST(mode, row, field, value, result);
    if (ERRFLAG) throw Stopped{};
    ERRFLAG = before;
}

void timerStep(int mode, int row, int field, int32_t value) {
    double unused = 0;
    timerStep(mode, row, field, value, unused);
}

bool opt(int k) { return RSOPTS(k) != 0; }

// The row's number in the timer's table (1 for the first pre-start row).
int tableNo(const Work& wk, int row) { return row + wk.n + 1; }

// The event's leg-number and progressive-distance offsets ("leg~distance" or "distance").
void eventOffsets(Work& wk) {
    INLINE = EVSPECS(1, 0);
    DATAIN(-1, 0, CH3 + "~");
    if (NFIELDS == 2) {
        wk.legOffset = rt::CInt(rt::Val(FIELDS(1)));
        wk.progOffset = static_cast<float>(rt::Val(FIELDS(2)));
    } else {
        wk.legOffset = 0;
        wk.progOffset = static_cast<float>(rt::Val(FIELDS(1)));
    }
}

// The segmented GPS run sheet's interval mark: a distance and its unit letter.
void gpsInterval(Work& wk) {
    // gpsUnits turns nautical miles into the unit of the letter: N leaves them, M gives metres, F
    // gives feet of 0.3048 m. Another letter gives 0, and then no mark is printed.
    if (wk.field7 > 0 && opt(2)) {
        const std::string g = FNUTRIM(GPSOPTS(3, ROLEIDX));
        wk.gpsValue = rt::Val(g);
        const std::string unit = rt::Right(g, 1);
        wk.gpsUnits = unit == "N"   ? 1.0
                      : unit == "M" ? static_cast<double>(MPERNM)
                      : unit == "F" ? static_cast<double>(MPERNM) / 0.3048
                                    : 0.0;
        wk.gpsMark = wk.gpsValue > 0 && wk.gpsUnits > 0;
    }
}

// Steps 7-8: false when the printout stops on a bad speed or start.
bool checkSpeedAndStart(Work& wk) {
    ERRFLAG = 0;
    Starter& first = wk.starters(1);
    std::string report;
    if (rt::Val(first.speed) < 1) report = "Bad Vessel Speed";
    if (first.start.empty() || first.start[0] == ' ' || first.start[0] == ':')
        report += (report.empty() ? "" : CRLF) + "Bad Start Time";
    if (report.empty()) return true;
    // Mode 1 goes on with both defaults, even when only one of the two values was bad. The other
    // modes close the files, report, and return false with ERRFLAG set, which stops printRunSheet.
    if (wk.mode == 1) {
        first.speed = DEFSPEED;
        first.start = DEFSTART;
        return true;
    }
    std::string text = "ERROR - Run Sheet data :" + CRLF + CRLF + report + CRLF;
    if (wk.mode == 0)
        text += CRLF + "Edit the Run Sheet and fix." + CRLF + "(default values may appear - {File}{Save} to register)";
    rt::CloseAllUnchecked();
    SHOWMSG(-1, -1, 16, text);
    ERRFLAG = -1;
    return false;
}

// A timed transit sight "(370S@50)" or "{370s-1.7x@50}" shows the seconds the
// vessel needs for the metres.
std::string timedTransit(const std::string& desc, double speed) {
    if (!FNKWHAS(9, desc)) return desc;
    const SightBracket b = FNSIGHTBRK(desc);
    const int p = b.open, side = b.side;
    const std::string& inside = b.inside;
    const int at = rt::InStr(inside, "@");
    if (side == 0 || at == 0) return desc;
    const double metres = rt::Val(rt::Mid(inside, at + 1));
    // The divisor is the vessel's speed in metres per second. With METRESNM at 1852, 10 knots is
    // 5.144 m/s, so 50 m takes 9.7 s; a time of 1 s or less is shown with two decimals instead of
    // one.
    const double seconds = rt::Div(metres, static_cast<double>(METRESNM) / 1000.0 * speed / 3.6);
    return rt::Left(desc, p + side) + FMTNUMT(seconds, seconds > 1 ? 1 : 2, 4) +
           rt::Mid(desc, p + rt::Len(inside) + 1);
}

struct PreRow {
    int leg;
    double psSeg;
    float hdg;
    std::string desc;
    int line;
};

// Steps 10-17: the rows of the run sheet into the row table and the leg tables.
void readRows(Work& wk, int slot) {
    wk.file = FILENAMES(slot);
    const int ch = FILENUMS(slot);
    const bool progressive = RSOPTS(0) == 2;
    const double speed = rt::Val(wk.starters(1).speed);
    std::vector<PreRow> pre;
    bool inEvent = false;
    int prevLeg = 0, lastPositive = 0;
    wk.last = 0;
    std::string line;
    // The header's lines were read: the rows start after them.
    int ln = HDRLINES;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        // Counted before blank lines are skipped, so that an error report gives the row's true
        // place in the file.
        ++ln;
        if (FNBLANK(line)) continue;
        int leg = 0;
        double value = 0;
        float hdg = 0;
        std::string asRead;
        try {
            INLINE = line;
            DATAIN(-1, 0, "Print Run Sheets");
            leg = rt::CInt(rt::Val(FIELDS(1)));
            value = rsheet::Carry(rt::Val(FIELDS(3)));
            asRead = FIELDS(4);
            hdg = static_cast<float>(rt::Val(FIELDS(5)));
        } catch (const rt::RtError& e) {
            RAISELINE(FILENAMES(slot), ln, e);
        }
        // A row without a leg number belongs to the leg before it. A stage start with a negative
        // leg takes the last positive leg, so its distance counts as course and not as pre-start
        // run.
        if (leg == 0) leg = prevLeg;
        if (leg < 0 && FNKWHAS(2, asRead)) leg = lastPositive;
        // Each leg has its distance and its description in the leg tables.
        if (leg > CRSDIST.UBound())
            RAISEAT(FILENAMES(slot), ln, "a leg number beyond " + FNSTR(CRSDIST.UBound()) + ".");

        int idx = 0;
        bool preStart = false;
        if (!inEvent) {
            if (FNKWHAS(1, asRead)) {
                inEvent = true;
                leg = 0;
            } else if (leg < 1) {
                preStart = true;
            } else {
                continue;  // a row of the event before its start is not printed
            }
        } else {
            idx = ++wk.last;
        }
        // Tested before the row is stored: with a lower bound of -32 the 33rd pre-start row is
        // refused.
        if (preStart ? static_cast<int>(pre.size()) >= -LEGNOS.LBound() : idx > LEGNOS.UBound())
            RAISEAT(FILENAMES(slot), ln,
                    "more rows than the printout holds (" + FNSTR(-LEGNOS.LBound()) + " before the start, " +
                        FNSTR(LEGNOS.UBound()) + " from it).");
        const double psSeg = leg < 0 ? -std::fabs(value) : 0.0;
        const double seg = leg < 0 ? 0.0 : std::fabs(value);
        const std::string desc = timedTransit(asRead, speed);
        if (preStart) {
            pre.push_back({leg, psSeg, hdg, desc, ln});
        } else {
            wk.line(idx) = ln;
            LEGNOS(idx) = leg;
            CRSHDG(idx) = hdg;
            CRSNOTE(idx) = desc;
            wk.psSeg(idx) = psSeg;
            wk.seg(idx) = seg;
        }
        if (leg >= 0 && seg > EPS6) {
            // Progressive values already count from the start of the leg, so the latest one is the
            // leg's length; segments are added up. The rows 0.4 and 0.7 of a progressive sheet and
            // 0.4 and 0.3 of a segment sheet both give 0.7.
            wk.legDist(leg) = progressive ? seg : rsheet::Carry(wk.legDist(leg) + seg);
            CRSDIST(leg) = static_cast<float>(wk.legDist(leg));
        }
        // The leg keeps the text of its latest row as it was read, without the seconds that
        // timedTransit puts in.
        if (leg >= 0) LINES(leg) = asRead;
        prevLeg = leg;
        if (leg > 0) lastPositive = leg;
        wk.lastLeg = leg;
    }
    rt::CloseAll();
    wk.n = static_cast<int>(pre.size());
    for (int j = 0; j < wk.n; ++j) {
        const int idx = j - wk.n;
        LEGNOS(idx) = pre[static_cast<size_t>(j)].leg;
        CRSHDG(idx) = pre[static_cast<size_t>(j)].hdg;
        CRSNOTE(idx) = pre[static_cast<size_t>(j)].desc;
        wk.line(idx) = pre[static_cast<size_t>(j)].line;
        wk.psSeg(idx) = pre[static_cast<size_t>(j)].psSeg;
        wk.seg(idx) = 0;
    }
}

// The speed row's pre-start times, counted back from the start (the timer's
// fast-speed table), and the blank rows of the table.
void preStartTimerRows(Work& wk) {
    const int total = wk.n + wk.last + 1;
    timerStep(-1, 1, total, 2);
    const Starter& first = wk.starters(1);
    const double startMs = FNTM2SEC(FMTTIME(0, first.start)) * 1000.0;
    const double speed = rt::Val(first.speed);
    const bool progressive = RSOPTS(0) == 2;
    for (int r = -3; r <= 0; ++r) {
        timerStep(-1, r, total, 3);
        double v = 0;
        timerStep(0, r, 0, rt::CLng(speed * SCALE10(4)), v);
        double prev = startMs;
        for (int j = -wk.n; j <= -1; ++j) {
            double dist = 0;
            // Here a progressive sheet must still hold each row's whole distance to the start, so
            // this step has to run before progressiveToSegments. On other sheets the segments from
            // the row to the start are summed.
            if (progressive) {
                dist = wk.psSeg(j);
            } else {
                for (int i = j; i <= -1; ++i) dist += wk.psSeg(i);
            }
            // dist is zero or negative, so the time falls at or before the start: -0.5 NM at 10
            // knots gives -180000 ms, three minutes earlier.
            const double time = startMs + rt::CLng(rt::Div(dist, v) * 3600000.0);
            // A row with the same time as the one before it is stored as 0, not as a repeat. prev
            // begins at the start time, so a first row without distance is stored as 0 too.
            const int32_t field = time == prev ? 0 : rt::CLng(time / 1000.0);
            // The timer's tables hold clock times from midnight on: a pre-start
            // row so far before the start that its time falls before midnight
            // is the row's distance at fault.
            if (field < 0)
                RAISEAT(wk.file, wk.line(j),
                        "a pre-start row whose time at " + FMTNUMT(v, 2, 16) + " knots falls before midnight (" +
                            FMTNUMT(std::fabs(dist), 3, 16) + " NM before the start).",
                        5);
            prev = time;
            timerStep(1, r, tableNo(wk, j), field);
            if (r == 0) timerStep(2, 1, tableNo(wk, j), rt::CLng(v * SCALE10(4)));
        }
        // rowTimes compares its first row with this time, so the rule about repeated times holds
        // across the start as well.
        wk.preStartEnd(r) = prev;
    }
}

// One of the mode-2 passes: within a leg each value becomes its step from
// the last value above 0.0001.
double stepOf(double v, int leg, bool& started, int& run, double& lastV) {
    // The first row of a leg keeps its value, and a value near zero gives 0 without moving lastV.
    // Within one leg 0.4, 0, 0.7 becomes 0.4, 0, 0.3.
    if (!started || leg != run) {
        started = true;
        run = leg;
        lastV = v > 0.0001f ? v : 0.0;
        return v;
    }
    if (v > 0.0001f) {
        const double step = rsheet::Carry(v - lastV);
        lastV = v;
        return step;
    }
    return 0;
}

// Steps 18-19: progressive lengths within legs into segments, the pre-start
// ones measured back from the start.
void progressiveToSegments(Work& wk) {
    rt::Array<int> legOf(-32, 700);
    bool started = false;
    int run = 0;
    double lastV = 0;
    for (int r = -wk.n; r <= wk.last; ++r) {
        int leg = LEGNOS(r);
        // Rows of leg 0 join the leg being run, so that they do not restart the steps in the
        // middle of it.
        if (leg == 0 && started) leg = run;
        legOf(r) = leg;
        wk.seg(r) = stepOf(wk.seg(r), leg, started, run, lastV);
    }
    started = false;
    // Pre-start values count back from the start, so this pass runs from the last row up and turns
    // the sign for stepOf and back again. Within one leg -0.5, -0.3, -0.1 becomes -0.2, -0.2,
    // -0.1.
    for (int r = wk.last; r >= -wk.n; --r) wk.psSeg(r) = -stepOf(-wk.psSeg(r), legOf(r), started, run, lastV);
}

void findKeys(Work& wk) {
    const struct {
        int keyword;
        unsigned key;
    } keys[] = {{0, rsheet::PreStartKey}, {1, rsheet::EventKey}, {2, rsheet::StageKey}, {-1, rsheet::SpeedKey},
                {14, rsheet::IdoKey}};
    // A keyword counts wherever it stands in the text and in any case, and one row can carry
    // several keys. The keys are set once, so they still hold after rowTimes rewrites a
    // description.
    for (int r = -wk.n; r <= wk.last; ++r) {
        const std::string upper = rt::UCase(CRSNOTE(r));
        unsigned k = 0;
        for (const auto& kw : keys)
            if (rt::InStr(upper, rt::UCase(KEYWORDS(kw.keyword))) > 0) k |= kw.key;
        wk.keys(r) = k;
    }
}

// Step 20: the course length at each stage start, and at the end.
void stageBoundaries(Work& wk) {
    wk.bound.Erase();
    double total = 0;
    int k = 0;
    for (int r = 0; r <= wk.last; ++r) {
        // The row's own segment is added before the boundary is stored. With stage starts at 2.5
        // and 5 NM of an 8 NM course, bound holds 0, 2.5, 5 and 8, so start number k covers
        // bound(k - 1) to bound(k).
        total = rsheet::Carry(total + wk.seg(r));
        if (wk.Has(r, rsheet::StageKey)) wk.bound(++k) = total;
    }
    wk.bound(k + 1) = total;
}

// Step 27 for speed row r: clock time, speed in force and progressive course
// distance of every row from the start, and the row's timer fields.
void rowTimes(Work& wk, int r) {
    // Each pass overwrites RSLNG, prog and the totals. oneSheet runs the passes from -3 to 0, so
    // the values of pass 0 are the ones the sheet prints; that pass must stay last.
    double v = 0;
    timerStep(0, r, 0, rt::CLng(wk.sheetSpeed * SCALE10(4)), v);
    const double startMs = wk.startMs;
    int32_t gaps = 0;
    double speedShift = 0, stageTerm = 0;
    using rsheet::Carry;
    double sinceChange = 0, total = 0, a = 0, b = 0, base = 0;
    int starts = 0;
    int32_t low = 0, high = rt::CLng(Carry(wk.bound(1) * DISTSCALE));
    double prevTime = wk.preStartEnd(r);
    for (int row = 0; row <= wk.last; ++row) {
        const double seg = wk.seg(row);
        total = Carry(total + seg);
        const std::string desc = CRSNOTE(row);
        if (wk.Has(row, rsheet::EventKey | rsheet::StageKey)) {
            ++starts;
            if (starts == 1 && wk.Has(row, rsheet::IdoKey)) {
                INLINE = rt::Mid(desc, FNKWPOS(14, desc) + rt::Len(KEYWORDS(14)));
                DATAIN(-1, 0, CH3 + "/");
                // a is distance gained at each start and b distance dropped at each finish; base
                // is what comes off the running total. With a 0.3, b 0.1 and a stage start at 2.5
                // NM, base goes from -0.3 to -0.5 there, and the progressive distance from 2.8 to
                // 3.0.
                a = Carry(rt::Val(FIELDS(1)));
                b = Carry(rt::Val(FIELDS(2)));
                base = -a;
            }
            low = rt::CLng(Carry(Carry(wk.bound(starts - 1) - a) * DISTSCALE));
            high = rt::CLng(Carry(Carry(wk.bound(starts) - b) * DISTSCALE));
        }
        if (wk.Has(row, rsheet::StageKey)) {
            std::string text = desc;
            int done = 0;
            STGPARM(text, gaps, done, wk.file);
            base = Carry(base + b);
            // Worked out after b is added to base but before a is taken off, because the time
            // formula below adds a itself; using the final base would count it twice.
            stageTerm = rt::CLng(gaps - base / v * 3600000.0);
            base = Carry(base - a);
        }
        sinceChange = Carry(sinceChange + seg);
        RSLNG(row) = rt::CLng(Carry(a + sinceChange) / v * 3600000.0 + startMs + stageTerm + speedShift);
        const double before = v;
        if (r == 0 && wk.Has(row, rsheet::SpeedKey)) {
            float next = 0;
            SPDPARM(desc, static_cast<float>(v), rt::Val(wk.starters(1).speed), next);
            v = next;
            // The time reached so far is kept as a shift, and later rows add only the distance run
            // since at the new speed. With no stages and a and b zero, a change from 10 to 20
            // knots at 5 NM comes at 30 minutes, and a row 2 NM further on at 36.
            speedShift = RSLNG(row) - startMs - stageTerm;
            sinceChange = base;
            // A return to the sheet's speed rewrites the description from the "@" on: the printed
            // row then reads "Resume" with the speed.
            if (next == static_cast<float>(wk.sheetSpeed)) {
                const int at = rt::InStr(desc, "@");
                CRSNOTE(row) = (at > 0 ? rt::Left(desc, at - 1) : desc) + "Resume " + FNSTR(wk.sheetSpeed) + "Kts";
            }
        }
        const int32_t scaled = rt::CLng(Carry(total * DISTSCALE));
        // -1 marks a row outside the stretch between low and high. The comparison is made on
        // scaled whole numbers, so rounding in the sums cannot push a row over a limit it just
        // meets.
        wk.prog(row) = (scaled < low || scaled > high) ? -1.0 : Carry(total - base);
        // The speed in force after this row goes to the next index, in thousandths of a knot;
        // writeSheets fills index 0 with the sheet's speed.
        LEGLNG(row + 1) = rt::CLng(v * 1000.0);

        const double time = RSLNG(row);
        const int32_t field = time == prevTime ? 0 : FNRATIO(RSLNG(row), 1000);
        prevTime = time;
        timerStep(1, r, tableNo(wk, row), field);
        // `before` is the speed that led to the row; a change in the row itself counts from the
        // next one.
        if (r == 0) timerStep(2, 1, tableNo(wk, row), rt::CLng(before * SCALE10(4)));
    }
    wk.courseEnd = Carry(Carry(total - base) - b);
    // The last finish also comes b before the end of the course, so its time at the sheet's speed
    // is taken off, as b is taken from courseEnd.
    wk.totalSecs = (RSLNG(wk.last) - startMs - b / wk.sheetSpeed * 3600000.0) / 1000.0;
}

// Step 29: pre-start rows timed back from the start that follows them.
void preStartTimes(Work& wk) {
    double sum = 0;
    double base = wk.startMs;
    // Going upwards, a start row is met before the pre-start rows that lead to it, and gives them
    // their base time. At 10 knots, rows of -0.2 and -0.1 NM above a start fall 108 and 36 seconds
    // before it. RSLNG of the start rows must already come from rowTimes.
    for (int row = wk.last; row >= -wk.n; --row) {
        if (wk.Has(row, rsheet::EventKey | rsheet::StageKey)) {
            sum = 0;
            base = RSLNG(row);
        }
        if (wk.psSeg(row) < 0) {
            sum = rsheet::Carry(sum + wk.psSeg(row));
            wk.psCum(row) = sum;
            RSLNG(row) = rt::CLng(sum / wk.sheetSpeed * 3600000.0 + base);
        }
    }
}

void rulerPair(Work& wk) {
    wk.plain = wk.ruler;
    wk.coded = PCNORM + LMARGIN + wk.ruler;
    wk.Pair(0);
}

// Widths of the table's figure cells: segment length, time or ProgSD, and
// progressive course distance.
struct CellWidths {
    int seg, time, prog;
};
// Wide enough for any figure a float prints.
constexpr int kWideCell = 48;

void titlePairs(Work& wk, const CellWidths& cw) {
    wk.plain = ">" + std::string(opt(5) ? "M" : "NM");
    wk.coded.clear();
    wk.Pair(0);
    const std::string label = opt(6) ? "No Leg" : "LegSeg";
    const std::string timeTitle = FNRJUST(opt(3) ? " ProgCT" : (opt(1) ? " ProgSD" : " SegTme"), cw.time);
    const std::string segTitle = FNRJUST("SegNM", cw.seg);
    const std::string distTitle = FNRJUST(opt(5) ? "ProgCM" : "ProgCD", cw.prog);
    const std::string rest = " " + FNLJUST("WAY Point - Seg End (Beg.pre-start)", NOTEW - 7 - wk.extra) + "[Hdg M]";
    wk.plain = label + segTitle + " " + timeTitle + distTitle + " Hr " + "MM:SS" + rest + CRLF + wk.ruler;
    wk.coded = PCPICA + LMARGIN + label + PCCOND + segTitle + PCCONDX + PCNORM + " " + PCBOLD + timeTitle + PCBOLDX +
               PCPICA + PCCOND + distTitle + " Hr " + PCCONDX + PCDBLW + "MM:SS" + PCDBLWX + PCNORM + rest + CRLF +
               PCNORM + LMARGIN + wk.ruler;
    wk.Pair(0);
    // The lists begin again with each sheet, so its first entry gets the two blank lines once
    // more.
    wk.listCount = 0;
    wk.list1.clear();
    wk.list2.clear();
}

std::string listTime(const Work& wk, const std::string& hour, const std::string& mmss) {
    return hour + ":" + wk.keptCondx + PCPICA + PCDBLW + mmss + PCDBLWX;
}

std::string firstWord(const std::string& text) {
    const std::string t = rt::LTrim(text);
    const int p = rt::InStr(t, " ");
    return p > 0 ? rt::Left(t, p - 1) : t;
}

// The two turning-point list entries of a table row.
void listEntries(Work& wk, const std::string& desc, const std::string& hour, const std::string& mmss,
                 const std::string& shortLabel) {
    // Without an entry here list1 stays blank and Pair writes nothing to the list files for the
    // row.
    if (rt::InStr(desc, ".Aim:") > 0) return;
    const std::string& cond = wk.keptCond;
    const std::string& condx = wk.keptCondx;
    const std::string timeCoded = listTime(wk, hour, mmss);
    std::string s = desc;
    // The picks below go by position, so start and finish rows are swapped for texts laid out to
    // suit them: "*START START " gives the kind "S-" and the word START, "*FINIS FINISH" gives
    // "F-" and FINISH.
    if (rt::Left(s, 6) == rt::Left(KEYWORDS(1), 6)) {
        s = "*START START ";
    } else if (rt::Mid(s, 2, 6) == "FINISH") {
        s = "*FINIS FINISH";
    }
    const std::string word1 = firstWord(rt::Mid(s, 8));
    std::string word2;
    if (const int plus = rt::InStr(s, "+")) {
        std::string between = rt::Mid(s, plus + 1);
        if (const int slash = rt::InStr(between, "/")) between = rt::Left(between, slash - 1);
        word2 = firstWord(between);
    }
    std::string c6 = rt::Mid(s, 6, 1);
    // Letters sort after "@" and become "-", while a digit in sixth place is kept.
    if (c6 > "@") c6 = "-";
    const int slash = rt::InStr(8, s, "/");
    const std::string tail = slash > 0 ? rt::Mid(s, slash + 1) : "";
    const std::string mark = cond + PCDBLW + word1 + (FNBLANK(word2) ? "" : "+") + word2 + PCDBLWX + condx;
    const std::string kind = rt::Mid(s, 2, 1) + c6 + tail;
    wk.list1 = PCNORM + rt::Space(5) + cond + timeCoded + PCNORM + cond + " " + shortLabel + " " + condx + " " + kind +
               " " + mark;
    // The second list holds the same parts in mirrored order, with the mark first and the time
    // last.
    wk.list2 = PCNORM + rt::Space(5) + mark + " " + kind + cond + " " + shortLabel + " " + timeCoded;
}

// The description column: blank stretches as "  -  ", the heading bracketed
// at the end, the GPS interval mark at the front.
std::string descColumn(const Work& wk, const std::string& desc, float heading, const std::string& gpsMark) {
    const int width = NOTEW - wk.extra;
    std::string d = FNLJUST(desc, width);
    if (rt::Left(d, 1) == ".") d[0] = ' ';
    const std::string blanks = rt::Space(5);
    // This comes before the heading and the interval mark, which are written over whatever dashes
    // stand in their columns.
    for (int c = 10; c <= width - 6; c += 5)
        if (rt::Mid(d, c, 5) == blanks) rt::MidAssign(d, c, 5, "  -  ");
    if (heading > 0) {
        // A heading of 0 means none, so north has to be given as 360 and is shown as 0.0.
        const float shown = heading == 360.0f ? 0.0f : heading;
        rt::MidAssign(d, width - 6, 7, "[" + FMTNUM(shown, 1, 5) + "]");
    }
    if (!FNBLANK(gpsMark)) rt::MidAssign(d, 2, rt::Space(5 - rt::Len(gpsMark)) + "(" + gpsMark + ")");
    return d;
}

// The three figure cells of a table row (segment length, time or ProgSD,
// progressive course distance), each right-justified in its width.
struct RowFigures {
    std::string segNM, time7, progCD;
};

// A blank cell keeps its decimal point; a figure without decimals has none
// to keep (the point would stand over its last digit).
std::string pointed(double value, int d, int w) { return d > 0 ? rsheet::FigD(value, d, w) : rsheet::FigB(value, d, w); }

RowFigures rowFigures(const Work& wk, int row, double withinLeg, const CellWidths& cw) {
    using rsheet::Carry;
    const int d = DISTDEC;
    const float unit = opt(5) ? METRESNM : 1.0f;
    const int pd = opt(5) ? 0 : d;
    // Metres are shown whole. Otherwise field7 decides: 0 takes the sheet's decimals, a positive
    // value three, a negative value none.
    const int sdDecimals = opt(5) ? 0 : (wk.field7 == 0 ? d : (wk.field7 > 0 ? 3 : 0));
    const bool anyStart = wk.Has(row, rsheet::PreStartKey | rsheet::EventKey | rsheet::StageKey);
    const bool preStartRow = wk.Has(row, rsheet::PreStartKey);
    const double seg = std::fabs(Carry(wk.psSeg(row) + wk.seg(row)));
    const int32_t timeValue = opt(3) ? FNRATIO(rt::CLng(RSLNG(row) - wk.startMs), 1000)
                                     : rt::CLng(seg / FNSPDDIST(row));
    RowFigures f;
    f.segNM = rsheet::FigB(seg, d, cw.seg);
    f.time7 = FNRJUST(rsheet::TimeCell(rt::Num2Time(timeValue)), cw.time);
    f.progCD = pointed(Carry(Carry(wk.prog(row) + wk.progOffset) * unit), pd, cw.prog);
    if (opt(1) && !opt(3)) {
        // With option 2 the cell counts down to the end of the leg: on a leg of 3.0 NM, 1.2 NM
        // into it, it shows 1.8 instead of 1.2.
        const double progSD = opt(2) ? Carry(wk.legDist(LEGNOS(row)) - withinLeg) : withinLeg;
        f.time7 = pointed(Carry(progSD * unit), sdDecimals, cw.time);
    }
    // Start rows lose their time cell, except that with option 3 event and stage starts without
    // the pre-start keyword keep the time since the start.
    if ((opt(1) || opt(3)) && anyStart) {
        if (!(opt(3) && !preStartRow)) f.time7 = rt::Space(cw.time);
        if (preStartRow) f.progCD = rt::Space(cw.prog);
    }
    // This comes last because it replaces both cells: a row leading to a start shows its distance
    // to that start, negative, and with option 3 the same figure without its sign in the time
    // cell.
    if (wk.psSeg(row) < 0) {
        f.progCD = rsheet::FigB(Carry(wk.psCum(row) * unit), pd, cw.prog);
        f.time7 = opt(3) ? FMTNUMB(std::fabs(rt::Val(f.progCD)), sdDecimals, cw.time) : rt::Space(cw.time);
    }
    return f;
}

// The cells keep their usual widths, and grow where a figure of the sheet
// needs more, so that no figure is cut and each keeps a blank before it.
CellWidths tableWidths(const Work& wk) {
    const CellWidths wide{kWideCell, kWideCell, kWideCell};
    CellWidths cw{wk.w - 1, 7, wk.w};
    const auto need = [](const std::string& cell) { return rt::Len(rt::LTrim(cell)); };
    // Repeats the walk of mainTable through the legs, so that the figures measured are the figures
    // printed; a change to the leg rule there must be made here too. withinLeg matters only with
    // option 1, so resetting it in each case changes nothing.
    int curLeg = LEGNOS(-wk.n);
    double withinLeg = 0;
    for (int row = -wk.n; row <= wk.last; ++row) {
        const bool anyStart = wk.Has(row, rsheet::PreStartKey | rsheet::EventKey | rsheet::StageKey);
        if (LEGNOS(row) != curLeg || anyStart) {
            curLeg = LEGNOS(row);
            withinLeg = 0;
        }
        withinLeg = rsheet::Carry(withinLeg + wk.seg(row));
        const RowFigures f = rowFigures(wk, row, withinLeg, wide);
        // The one extra column is the blank before the figure. The time cell needs none, because
        // the row puts a blank in front of it.
        cw.seg = std::max(cw.seg, need(f.segNM) + 1);
        cw.time = std::max(cw.time, need(f.time7));
        cw.prog = std::max(cw.prog, need(f.progCD) + 1);
    }
    return cw;
}

// Steps 34-45: the table of every row.
double mainTable(Work& wk) {
    const CellWidths cw = tableWidths(wk);
    // The ruler grows by exactly what the three cells gained over their usual widths w - 1, 7 and
    // w; with no growth it is baseRuler again.
    wk.ruler = wk.baseRuler + rt::String(cw.seg + cw.time + cw.prog - (wk.w - 1) - 7 - wk.w, '-');
    titlePairs(wk, cw);
    timerStep(-1, 0, wk.n + wk.last + 1, TMRBLKW);
    const std::string& m = LMARGIN;
    int curLeg = LEGNOS(-wk.n);
    int counter = 0;
    double withinLeg = 0, total = 0;
    for (int row = -wk.n; row <= wk.last; ++row) {
        const std::string desc = CRSNOTE(row);
        const bool anyStart = wk.Has(row, rsheet::PreStartKey | rsheet::EventKey | rsheet::StageKey);
        if (LEGNOS(row) != curLeg || anyStart) {
            counter = 0;
            if (row != -wk.n) rulerPair(wk);
            rsheet::OffsetRuler(wk);
            curLeg = LEGNOS(row);
            if (opt(1)) withinLeg = 0;
        }
        withinLeg = rsheet::Carry(withinLeg + wk.seg(row));
        total = rsheet::Carry(total + wk.seg(row));

        const int32_t clockSecs = FNRATIO(RSLNG(row), 1000);
        const std::string clock = rt::Num2Time(clockSecs);
        // FNTMSUB takes the clock time from here, so it has to be set before the row's offset
        // cells are made.
        SCRATCH4 = clock;

        const int legNo = wk.Has(row, rsheet::EventKey) ? 1 : LEGNOS(row);
        std::string label = FMTNUM(legNo + wk.legOffset, 0, 3);
        if (opt(6)) {
            label += FMTNUM(row + wk.n + 1, 0, 3);
        } else {
            // A start row is counted although it shows "-", so the row after it in the same leg is
            // number 2.
            ++counter;
            label += anyStart ? "  -" : FMTNUM(counter, 0, 3);
        }
        // The label's two halves without their padding: "  3  2" gives "3.2", and the "-" of a
        // start row reads as 0, giving "3.0".
        const std::string shortLabel =
            FNSTR(rt::Val(rt::Trim(rt::Left(label, 3)))) + "." + FNSTR(rt::Val(rt::Mid(label, 4)));

        const RowFigures f = rowFigures(wk, row, withinLeg, cw);
        const std::string& segNM = f.segNM;
        const std::string& time7 = f.time7;
        const std::string& progCD = f.progCD;
        std::string gpsMark;
        if (wk.gpsMark) {
            // The mark is taken from the printed cell, so a blank cell reads as 0 and gets none.
            // Only figures up to the chosen interval are marked.
            const double tv = rt::Val(time7);
            if (tv > 0 && tv <= wk.gpsValue)
                gpsMark = wk.gpsUnits == 1.0 ? rt::Trim(time7) : FMTNUMT(tv * wk.gpsUnits, 0, 6);
        }
        int h = static_cast<int>(rt::Val(rt::Left(clock, 2)));
        // Hours 13 to 23 print as 1 to 11, while 0 and 12 stay as they are.
        if (h >= 13 && h <= 23) h -= 12;
        std::string hour = FNSTR2(h);
        std::string mmss = FNRJUST(rsheet::TimeCell(rt::Mid(clock, 4, 5)), 5);
        const bool blankTime =
            wk.seg(row) == 0 && wk.psSeg(row) == 0 && !wk.Has(row, rsheet::EventKey | rsheet::StageKey);
        if (blankTime) {
            hour = rt::Space(2);
            mmss = "  :  ";
        }
        // A row without a printed time must be blank in the timer too, so it passes the number
        // that unpacks from blanks instead of its clock seconds.
        timerStep(1, 0, tableNo(wk, row), blankTime ? FNUNPK3(rt::Space(TMRBLKW)) : clockSecs);

        if (wk.offsetFlag) {
            // The row's list entries leave with its offset line.
            rsheet::OffsetRow(wk, row, mmss, listTime(wk, hour, mmss), shortLabel);
            continue;
        }
        const std::string column = descColumn(wk, desc, CRSHDG(row), gpsMark);
        wk.plain = label + segNM + " " + time7 + progCD + " " + hour + " " + mmss + " " + column;
        wk.coded = PCPICA + m + label + PCCOND + segNM + PCCONDX + " " + PCNORM + PCBOLD + time7 + PCBOLDX + PCPICA +
                   PCCOND + progCD + " " + hour + " " + PCCONDX + PCDBLW + mmss + PCDBLWX + PCCONDX + PCNORM + " " +
                   column;
        // The entries must be ready before Pair, which writes them along with the row and then
        // clears them.
        listEntries(wk, desc, hour, mmss, shortLabel);
        wk.Pair(0);
    }
    return total;
}

// Steps 46-48.
void endLines(Work& wk, double total) {
    const int w = wk.w, d = DISTDEC;
    rulerPair(wk);
    rsheet::OffsetRuler(wk);
    const std::string label = opt(1) ? rt::Space(5) : "Tot =";
    // Each figure whole and after a blank, however long the course.
    const std::string nm = rsheet::FigW(total, d, w);
    const std::string clock = rt::Num2Time(rt::CLng(wk.totalSecs));
    // A leading zero of the hours is dropped: "07:05:09" prints as "7:05:09".
    const std::string time = rt::Left(clock, 1) == "0" ? rt::Mid(clock, 2) : clock;
    const std::string metres = rsheet::FigW(rsheet::Carry(total * METRESNM), 0, w);
    wk.plain = label + nm + " " + time + metres + "m";
    wk.coded = PCPICA + LMARGIN + label + PCCOND + nm + " " + PCCONDX + PCNORM + time + PCPICA + PCCOND + metres + "m" +
               PCCONDX;
    wk.Pair(0);
    if (wk.batch == -1) wk.plain = wk.coded = wk.message;
    wk.Pair(0);
    rsheet::OffsetEnd(wk);
    // Pair lets through just the flag of the layout in use, so sending the closing page break
    // under both flags ends the sheet once in either layout.
    for (int flag : {0, -1}) {
        wk.plain.clear();
        wk.coded = FFEED;
        wk.Pair(flag);
    }
}

void oneSheet(Work& wk, const Starter& who) {
    rsheet::SheetHead(wk, who);
    rsheet::OffsetHead(wk);
    for (int r = -3; r <= 0; ++r) rowTimes(wk, r);
    if (ROLECOMM && wk.batch == 0) rsheet::LegSummary(wk);
    if (opt(4)) {
        // Option 4 shows the distance still to go: with courseEnd 8.0, a row at 2.5 becomes 5.5.
        // Rows marked -1 are left alone so that they stay marked.
        for (int row = 0; row <= wk.last; ++row)
            if (wk.prog(row) >= 0) wk.prog(row) = rsheet::Carry(wk.courseEnd - wk.prog(row));
    }
    preStartTimes(wk);
    // The table is printed while the argument is worked out, so it stands above the end lines,
    // which need its total.
    endLines(wk, mainTable(wk));
}

void writeSheets(Work& wk) {
    LMARGIN = rt::Space(PCMARGIN);
    // Four columns beside the decimals: with DISTDEC 2, w is 6, as in 999.99. Decimals beyond four
    // take their room from the description column, so DISTDEC 6 makes it 2 narrower.
    wk.w = DISTDEC + 4;
    wk.extra = DISTDEC > 4 ? DISTDEC - 4 : 0;
    const int ruleWidth = wk.last <= 300 ? 81 : 3 * DISTDEC + 15;
    wk.baseRuler = rt::String(ruleWidth - rt::Len(LMARGIN), '-');
    wk.ruler = wk.baseRuler;
    wk.offsetFlag = (wk.offsets == -1 && VESTIMER(TMROFFROW, 3) > 0.09f && wk.batch == 0) ? -1 : 0;
    if (wk.offsetFlag) {
        PCOLPRE = PCNORM;
        PCOLPOST = PCNORM;
    }
    // The four print files are put in place only when all are complete, so a
    // sheet that fails leaves the last printout whole.
    WholeFile plain(10), coded(11), list(12), codedList(13);
    for (int slot = 10; slot <= 13; ++slot) rsheet::printFile(slot).clear();
    for (int s = 1; s <= wk.nStarters; ++s) {
        const Starter who = wk.starters(s);
        wk.sheetSpeed = rt::Val(who.speed);
        LEGLNG(0) = rt::CLng(wk.sheetSpeed * 1000);
        wk.sheetStart = who.start;
        wk.startMs = FNTM2SEC(FMTTIME(0, who.start)) * 1000.0;
        // Each sheet ends with a page break, so the next one counts its lines from the top of a
        // page.
        wk.pageCount = 0;
        oneSheet(wk, who);
    }
    rsheet::writePrintFiles();
    // All four files are finished and closed before the first is put in place, so an error while
    // writing the fourth cannot leave a mixture of old and new files.
    for (WholeFile* f : {&plain, &coded, &list, &codedList}) f->Finish();
    rt::CloseAll();
    for (WholeFile* f : {&plain, &coded, &list, &codedList}) f->Put();
}

void printRunSheet(Work& wk) {
    RSFMTD = -1;
    // Used by PRTFILE, which jumps only for values above 0. With PAGEJUMP -1 the result is 1 when
    // offsets is 0 and 2 when it is -1; with PAGEJUMP 0 there is no jump.
    PAGEJUMPN = PAGEJUMP * (wk.offsets - 1);
    // readRows adds to the leg lengths, so those of the last printout have to go first. Row 0 is
    // given the start keyword in advance, for a file that has no start row.
    CRSDIST.Erase();
    wk.legDist.Erase();
    LEGNOS(0) = 0;
    CRSHDG(0) = 0;
    CRSNOTE(0) = KEYWORDS(1);
    // Kept before PCCONDX may be emptied below, because the turning-point lists still use the code
    // as it was loaded.
    wk.keptCond = PCCOND;
    wk.keptCondx = PCCONDX;
    // The Print Manager drops the condensed-off code; a direct printer needs it.
    if (PRNSEL(1) == 0) PCCONDX.clear();
    eventOffsets(wk);
    wk.starters(1).name = VESSELS(ACTVES, 2);
    wk.nStarters = 1;

    const int slot = wk.mode >= 0 ? 7 : 32;
    GETFHDGRSHT(3, slot, wk.title, wk.ratio, wk.latFact, wk.longFact, wk.magDev, wk.speed, wk.start, wk.vessel,
                wk.slow, wk.field7, "PRINTRSHT");
    if (ERRFLAG) {
        CLOSEFL(slot);
        return;
    }
    gpsInterval(wk);
    VSPEED(-1) = static_cast<float>(wk.speed);
    wk.starters(1).speed = FNSTR(wk.speed);
    wk.starters(1).start = wk.start;
    if (!FNBLANK(wk.vessel)) wk.starters(1).name = wk.vessel;
    if (wk.mode != -1 && !checkSpeedAndStart(wk)) return;
    if (wk.batch == -1 && !rsheet::LoadStarters(wk)) return;

    // The timer's tables keep a speed in two bytes of hundredths of a knot.
    if (wk.speed * 100 > 65535)
        RAISEAT(FILENAMES(slot), 3, "a speed of " + FNSTR(wk.speed) + " knots: the printout holds speeds up to 655.35.", 5);
    readRows(wk, slot);
    const std::string sheet = FILENAMES(slot);
    try {
        // readRows must have filled the descriptions. The timer's pre-start rows need the
        // distances as read, while the stage boundaries add up segments, so the conversion stands
        // between the two.
        findKeys(wk);
        preStartTimerRows(wk);
        if (RSOPTS(0) == 2) progressiveToSegments(wk);
        stageBoundaries(wk);
        const std::string legText = rsheet::LegTable(wk);
        // Mode -1 puts the leg table in the file of the sheet's own slot and leaves the four print
        // files untouched.
        if (wk.mode == -1) {
            int opened = 0;
            OPENFL(opened, slot, 0);
            if (ERRFLAG) return;
            PUTLINE(slot, legText);
            CLOSEFL(slot);
            return;
        }
        writeSheets(wk);
    } catch (const rt::RtError& e) {
        // What the rows add up to (speeds, times, lengths, offsets) passes what the printout holds.
        if (!e.file.empty()) throw;
        throw rt::RtError(e.number, "a value the printout cannot hold (" + e.text + ").", sheet);
    }
}

}  // namespace

void PRINTRSHT(const int& mode, const int& offsets, const int& batch) {
    Work wk;
    wk.mode = mode;
    wk.offsets = offsets;
    wk.batch = batch;
    try {
        // Stopped is no RtError, so it passes the inner trap and is caught here without a second
        // message. Work is local, so nothing in it carries over to the next printout.
        printRunSheet(wk);
    } catch (const Stopped&) {
        rt::CloseAllUnchecked();
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        SHOWMSG(-1, -1, 16, "ERROR - Print Run Sheets" + FNERRFILE(e) + CRLF + e.text);
        ERRFLAG = -1;
    }
}

}  // namespace velnor
