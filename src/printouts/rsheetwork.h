#pragma once
// What the run-sheet printout's parts share while one printout is built: the
// header, the row grid, the starters and the line writer.
#include <string>

#include "core/format.h"
#include "core/latlong.h"
#include "rt/array.h"

namespace velnor::rsheet {

// The sheet's distances and their sums are carried in double precision where
// its figures print more digits than single precision holds (above 3
// decimals); at 3 decimals every step is rounded to single precision as it
// always was, so those sheets and the timer's tables stay as they were.
inline bool WideSums() { return DISTDEC > 3; }
inline double Carry(double v) { return WideSums() ? v : static_cast<double>(static_cast<float>(v)); }
// A distance figure in the precision it is carried in.
inline std::string FigB(double v, int d, int w) {
    return WideSums() ? FMTNUMB(v, d, w) : FMTNUMB(static_cast<float>(v), d, w);
}
inline std::string FigD(double v, int d, int w) {
    return WideSums() ? FMTNUMD(v, d, w) : FMTNUMD(static_cast<float>(v), d, w);
}
inline std::string FigW(double v, int d, int w) {
    return WideSums() ? FMTNUMW(v, d, w) : FMTNUMW(static_cast<float>(v), d, w);
}

struct Starter {
    std::string name, speed, start;
};

// Keywords of a row's description.
enum Key : unsigned { PreStartKey = 1, EventKey = 2, StageKey = 4, SpeedKey = 8, IdoKey = 16 };

// The timer-offset sheet's columns: offsets from the end down to the start.
struct OffsetList {
    int m = 0;
    float start = 0;
    // The "T/Pt 0s" column (a start of a minute or more).
    bool zeroColumn = false;
    rt::Array<int32_t> secs{0, 15};
    rt::Array<int> show{0, 15};
    double lastMark = 0;
    bool firstRow = true;
    std::string ruler, pattern, footPlain, footCoded;
};

struct Work {
    int mode = 0, offsets = 0, batch = 0;

    // Header of the run sheet, and the file its rows were read from.
    std::string title, start, vessel, file;
    float ratio = 0, magDev = 0;
    double latFact = 1, longFact = 1, speed = 0;
    int slow = 0, field7 = 0;

    // Rows -n..-1 pre-start, 0 the start, 1..last the event; the leg number of
    // the last row read.
    int n = 0, last = 0, lastLeg = 0;
    // Per row (NM): pre-start distance before the next start (negative), the
    // pre-start segment (negative), the segment, the progressive course distance.
    rt::Array<double> psCum{-32, 700}, psSeg{-32, 700}, seg{-32, 700}, prog{-32, 700};
    // Each leg's length (CRSDIST in the precision the sums are carried in).
    rt::Array<double> legDist{-32, 640};
    // Keywords each row's description holds (the Key bits), found once.
    rt::Array<unsigned> keys{-32, 700};
    // The file line each row was read from.
    rt::Array<int> line{-32, 700};
    // Running course length at each stage start (1..), the last one at the end.
    rt::Array<double> bound{0, 32};
    // Course length the reversal counts back from, and the sheet's total seconds.
    double courseEnd = 0;
    double totalSecs = 0;

    rt::Array<Starter> starters{1, 63};
    int nStarters = 1;
    int legOffset = 0;
    float progOffset = 0;
    bool gpsMark = false;
    double gpsValue = 0, gpsUnits = 0;
    // The condensed codes as they stood at entry (the turning-point lists use them).
    std::string keptCond, keptCondx;

    // The sheet being written.
    double sheetSpeed = 0;
    std::string sheetStart;
    double startMs = 0;
    // Clock time of the last pre-start row per speed row (-3..0), timed at the header's start.
    rt::Array<double> preStartEnd{-3, 0};

    // Line writer.
    int w = 7, extra = 0;
    // The ruler of the usual widths, and the one the table's cells need.
    std::string baseRuler, ruler;
    std::string plain, coded, list1, list2;
    int offsetFlag = 0, pageCount = 0, listCount = 0;
    OffsetList off;
    // A batch sheet's closing text.
    std::string message;

    bool Has(int row, unsigned key) const { return (keys(row) & key) != 0; }
    // Writes the pair (and the list entry) when its flag is the sheet kind's.
    void Pair(int flag);
};

// The timer-offset sheet: its header, the line before each table row, the
// ruler at a new leg and its closing lines. Each writes nothing on a run sheet.
void OffsetHead(Work& wk);
void OffsetRow(Work& wk, int row, const std::string& mmss, const std::string& hour, const std::string& shortLabel);
void OffsetRuler(Work& wk);
void OffsetEnd(Work& wk);
// The batched starters and the message text that closes each of their sheets;
// false (reported, ERRFLAG set) for a starter whose speed or start cannot be used.
bool LoadStarters(Work& wk);

// Header lines, the travel-time table, and the committee's leg summary.
void SheetHead(Work& wk, const Starter& who);
void LegSummary(Work& wk);
// The per-leg tables, the leg-lengths text and the timer's leg records.
std::string LegTable(Work& wk);
// "00:04:36" -> "4:36", "00:00:05" -> ":05": leading "0" and ":" dropped, a
// ":" kept once three characters remain.
std::string TimeCell(const std::string& hhmmss);

}  // namespace velnor::rsheet
