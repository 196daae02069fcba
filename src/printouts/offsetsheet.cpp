// The timer-offset sheet: for each marked row of the run sheet, the clock times
// a set number of minutes and seconds before it, for a stop-watch start or an
// approach call at fixed times before the mark.
#include "printouts/offsetsheet.h"

#include <cmath>

#include "core/format.h"
#include "core/masterdata.h"
#include "core/notation.h"
#include "printouts/rsheetwork.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/printouts.h"

namespace velnor {

// Ten characters in either case, time or blanks, so the columns stay in line. A use of 0 gives
// nothing at all, which lets OffsetRow join FNPRCOLA and FNPRCOLB and have just one of them fill
// the cell.
std::string FNPRCOLB(const int& show, const std::string& text, const int& use) {
    if (use == 0) return "";
    return rt::Space(2) + (show == -1 ? FNLJUST(text, 5) : rt::Space(5)) + rt::Space(3);
}

std::string FNPRCOLA(const int& show, const std::string& text, const int& use) {
    if (use == 0) return "";
    return PCOLPRE + FNPRCOLB(show, text, use) + PCOLPOST;
}

// Takes n seconds off the clock in SCRATCH4, which must be set beforehand, and keeps MM:SS:
// 12:34:56 less 90 gives 33:26.
std::string FNTMSUB(const int32_t& n) { return rt::Mid(rt::Num2Time(rt::Time2Num(SCRATCH4) - n), 4, 5); }

namespace rsheet {

namespace {

// "3M   ", "2M30s", "  15s"; "10" and more lose the "M".
std::string offsetLabel(float x) {
    if (x < 0.001f) return "MM:SS";
    const int minutes = static_cast<int>(std::floor(x));
    const int seconds = static_cast<int>(std::floor((x - static_cast<float>(minutes)) * 60.0f));
    const std::string m = minutes == 0 ? rt::Space(2) : rt::Left(FNSTR(minutes) + "M", 2);
    const std::string s = seconds == 0 ? rt::Space(3) : FNSTR2(seconds) + "s";
    return m + s;
}

void offsetPair(Work& wk, const std::string& plain, const std::string& coded) {
    wk.plain = plain;
    wk.coded = coded;
    wk.Pair(-1);
}

}  // namespace

// Sets up what the other Offset functions read, so it has to run before them. A start of 1, an end
// of 3 and a step of 1 minute give three columns with secs 180, 120 and 60, the longest offset at
// the left.
void OffsetHead(Work& wk) {
    if (!wk.offsetFlag) return;
    OffsetList& o = wk.off;
    o.m = 0;
    o.show.Erase();
    o.lastMark = 0;
    o.firstRow = true;
    o.start = VESTIMER(TMROFFROW, 1);
    const float end = VESTIMER(TMROFFROW, 2), step = VESTIMER(TMROFFROW, 3);
    std::string labels = "|", labelsCoded = "|";
    o.pattern = "|";
    // A Single loop, as the row's times were worked out with it.
    for (float x = end; x >= o.start; x -= step) {
        // Fifteen columns is the limit of the sheet, and this also ends the loop when the step is
        // zero.
        if (o.m == 15) rt::Raise(9);
        ++o.m;
        o.secs(o.m) = rt::CLng(x * 60.0f);
        const std::string label = offsetLabel(x);
        // Each pattern is 12 characters, as wide as a cell with its blank and bar and as the
        // dashes added to the ruler.
        o.pattern += std::fabs(x - o.start) < 0.005f ? "           |" : "     :     |";
        labels += " " + FNPRCOLB(-1, label, -1) + "|";
        labelsCoded += " " + FNPRCOLA(-1, label, -1) + "|";
    }
    o.ruler = "-";
    for (int k = 1; k <= o.m; ++k) o.ruler += rt::String(12, '-');
    for (int i = 1; i <= 15; ++i) offsetPair(wk, "", "");
    // From a start of about one minute up, the mark's own time gets an extra column at the right.
    o.zeroColumn = o.start >= 0.999f;
    if (o.zeroColumn) {
        labels += "T/Pt 0s";
        labelsCoded += "T/Pt 0s";
    }
    const std::string codedRuler = PCCONDX + PCNORM + o.ruler;
    labelsCoded = PCCONDX + PCNORM + labelsCoded;
    offsetPair(wk, o.ruler, codedRuler);
    offsetPair(wk, labels, labelsCoded);
    o.footPlain = labels + CRLF + o.ruler;
    o.footCoded = labelsCoded + CRLF + codedRuler;
}

void OffsetRow(Work& wk, int row, const std::string& mmss, const std::string& timeCoded,
               const std::string& shortLabel) {
    OffsetList& o = wk.off;
    if (!wk.offsetFlag || o.m < 1) return;
    const double t = rt::Time2Num(SCRATCH4);
    if (o.firstRow) {
        o.lastMark = t;
        o.firstRow = false;
    }
    const double gap = t - o.lastMark;
    rt::Array<std::string> cell(1, 15);
    // Runs downwards so that show(k - 1) still holds the previous row's flag when column k reads
    // it. With 150 seconds since the last major mark, offsets of 120 and 60 are due and 180 is
    // not, as that time lies before the mark.
    for (int k = o.m; k >= 1; --k) {
        cell(k) = FNTMSUB(o.secs(k));
        // A cell that is not yet due keeps what its later neighbour showed
        // on the row before, so the marks step across the sheet.
        o.show(k) = gap >= o.secs(k) ? -1 : o.show(k - 1);
    }
    const std::string desc = CRSNOTE(row);
    bool major = FNLEADCH(1, desc) != 0;
    bool minor = FNLEADCH(3, desc) != 0;
    // A slow sheet has no major rows, so lastMark stays at the first row's time and neither colour
    // nor "<" appears.
    if (wk.slow) {
        minor = major || minor;
        major = false;
    }
    const float seg = std::fabs(wk.psSeg(row) + wk.seg(row));
    std::string plain, coded;
    if ((!major && !minor) || (gap <= 29 && !wk.slow) || seg == 0) {
        plain = o.pattern;
        rt::MidAssign(plain, 5, 5, FNKWHAS(6, desc) ? "T/Pnt" : " :   ");
        coded = plain;
    } else {
        const bool colour = !PCDBLW.empty() && !PCDBLWX.empty();
        plain = coded = "|";
        for (int k = 1; k <= o.m; ++k) {
            const int show = wk.slow | o.show(k);
            const int hl = (colour && major && o.show(k)) ? -1 : 0;
            plain += " " + FNPRCOLB(show, cell(k), -1) + "|";
            coded += " " + FNPRCOLA(show, cell(k), hl) + FNPRCOLB(show, cell(k), hl ? 0 : -1) + "|";
        }
    }
    if (o.zeroColumn) {
        std::string tail = major ? "< " : "  ";
        // The finish has no next row: it ends its leg too.
        const bool legEnds = row >= wk.last || LEGNOS(row + 1) != LEGNOS(row);
        if (legEnds && row >= 0) tail += mmss;
        plain += tail;
        coded += tail;
    }
    wk.list1 = wk.keptCond + timeCoded + PCNORM + wk.keptCond + " " + shortLabel + " " + wk.keptCondx;
    wk.list2 = " " + shortLabel + " " + timeCoded;
    offsetPair(wk, plain, PCCONDX + PCNORM + coded);
    // Later rows measure their gap from here, so this comes after the row's own cells are decided.
    if (major) o.lastMark = t;
}

void OffsetRuler(Work& wk) {
    if (wk.offsetFlag) offsetPair(wk, wk.off.ruler, PCCONDX + PCNORM + wk.off.ruler);
}

// Repeats the labels and ruler that OffsetHead stored, so the foot matches the head.
void OffsetEnd(Work& wk) {
    if (!wk.offsetFlag) return;
    offsetPair(wk, wk.off.footPlain, wk.off.footCoded);
    const std::string allow = "Allow time to the bowsprit by ADDING the required seconds to the times above.";
    offsetPair(wk, allow + CRLF, PCCONDX + PCNORM + allow + CRLF);
}

}  // namespace rsheet
}  // namespace velnor
