#include "printouts/clocklabels.h"

#include <cmath>
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/text.h"
#include "printouts/rsheader.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/printouts.h"

namespace velnor {

namespace {

constexpr int kRunSheet = 7, kPlain = 10, kCoded = 11;
constexpr int kLabelWidth = 8, kAcross = 4;

// The row of labels being filled: LINES(1..6), the sixth always empty.
struct LabelRow {
    int count = 0;
    void Write() {
        for (int i = 1; i <= 6; ++i) {
            PUTLINE(kPlain, LINES(i));
            LINES(i).clear();
        }
        count = 0;
    }
    void Add(const std::string (&text)[5]) {
        for (int i = 0; i < 5; ++i) LINES(i + 1) += FNLJUST(text[i], kLabelWidth);
        if (++count == kAcross) Write();
    }
};

// Each leg's heading as a whole number, from the rows that carry one.
void legHeadings() {
    RunSheetHeader h;
    GETFHDGRSHT(6, kRunSheet, h, "PRINTRCLB");
    if (ERRFLAG) return;
    for (int leg = 1; leg <= 100; ++leg) RSLINES(leg).clear();
    const int ch = FILENUMS(kRunSheet);
    int current = 0;
    while (!rt::Eof(ch)) {
        INLINE = rt::LineInput(ch);
        DATAIN(-1, 0, "Clock Labels");
        const int leg = rt::CInt(rt::Val(FIELDS(1)));
        if (leg >= 1 && leg <= 99) current = leg;
        const float hdg = static_cast<float>(rt::Val(FIELDS(5)));
        if (hdg > 0) RSLINES(current) = FMTNUMT(hdg, 0, 5);
    }
    rt::CloseAll();
}

// The kind a description begins with: the highest keyword 9..1 found at its
// first or second character; 0 when none.
int kindOf(const std::string& desc) {
    for (int n = 9; n >= 1; --n) {
        if (KEYWORDS(n).empty()) continue;
        const int p = FNKWPOS(n, desc);
        if (p == 1 || p == 2) return n;
    }
    return 0;
}

// Line 5 of a transit label: the bearing after the last "/", or the one of
// the line through the bracketed distance and side offset.
std::string transitBearing(const std::string& desc, int leg) {
    const int slash = rt::InStrRev(desc, "/");
    if (slash > 0) return FNSTR(rt::CLng(rt::Val(rt::Mid(desc, slash + 1)))) + "M";
    const SightBracket b = FNSIGHTBRK(desc);
    const float d = b.distance;
    if (b.side == 0) return "";
    const float o = !b.after.empty() ? static_cast<float>(rt::Val(rt::UCase(b.after))) : 0.0f;
    if (d == 0) rt::Raise(11);
    const bool port = b.port;
    float angle = static_cast<float>(std::atan(o / d) * 180.0 / 3.14159265358979);
    float raw = 0;
    const double signedDistance = rt::CLng(d * 1000.0f) * (port ? -1 : 1);
    ABMBRG(FNANGCNV(-1, 0, CRSHDG(leg) + MAGDEV), signedDistance, angle, raw);
    return FNSTR(rt::CLng(angle)) + "M";
}

// The words of the name after the first, each cut to n characters.
std::string word(const std::string& text, int k, int n) {
    std::string t = rt::Trim(text);
    for (int i = 1; i < k; ++i) {
        const int b = rt::InStr(t, " ");
        t = b > 0 ? rt::LTrim(rt::Mid(t, b + 1)) : "";
    }
    const int b = rt::InStr(t, " ");
    return rt::Left(b > 0 ? rt::Left(t, b - 1) : t, n);
}

// The five lines of one label; lines a kind leaves empty stay blank so the
// labels to the right stay in their columns.
void labelLines(const std::string& number, const std::string& desc, int leg, std::string (&text)[5]) {
    const int kind = kindOf(desc);
    const bool transit = FNKWHAS(9, desc) != 0;
    text[0] = "#" + number;
    text[1] = transit ? rt::Mid(desc, 2, 5) : (kind > 0 ? rt::Left(KEYWORDS(kind), 6) : "");
    std::string name;
    if (const int b = rt::InStr(desc, " ")) name = rt::Mid(desc, b + 1);
    if (const int s = rt::InStr(name, "/")) name = rt::Left(name, s - 1);
    name = rt::Trim(name);
    text[2] = text[3] = "";
    text[4] = rt::Space(kLabelWidth);
    if (kind == 8) {
        text[2] = word(name, 1, 6);
        text[3] = word(name, 2, 6);
        text[4] = FNSIGHTBRK(desc).inside;
    }
    if (transit) {
        const int plus = rt::InStr(name, "+");
        text[2] = rt::Left(FNSQUEEZE(0, plus > 0 ? rt::Left(name, plus - 1) : name), 7);
        text[3] = plus > 0 ? rt::Left("+" + FNSQUEEZE(0, rt::Mid(name, plus + 1)), 7) : "";
        text[4] = transitBearing(desc, leg);
    }
    if (kind == 6 || kind == 7) {
        text[2] = " Turn";
        text[3] = "  To";
        text[4] = RSLINES(leg + 1) + " M";
    }
}

void labels() {
    int found = 0;
    OPENFL(found, kRunSheet, -1);
    if (ERRFLAG || !found) {
        ERRFLAG = -1;
        return;
    }
    WholeFile plain(kPlain);
    const bool dropAims = ROLESTD && FNVSW("^");
    LabelRow row;
    for (int i = 1; i <= 6; ++i) LINES(i).clear();
    row.Write();
    const int ch = FILENUMS(kRunSheet);
    int lineNo = 0, current = 0, lastLeg = 0, previous = 0, sequence = 0;
    bool preStart = false;
    while (!rt::Eof(ch)) {
        INLINE = rt::LineInput(ch);
        ++lineNo;
        if (FNBLANK(INLINE)) continue;  // a stray empty line is no row
        DATAIN(-1, 0, "Clock Labels");
        const std::string desc = FIELDS(4);
        if (FNKWHAS(0, desc)) {
            preStart = true;
            continue;
        }
        if (lineNo <= HDRLINES) continue;
        const int leg = rt::CInt(rt::Val(FIELDS(1)));
        if (leg != 0) current = leg;
        if (current > 0) lastLeg = current;
        if (FNKWHAS(1, desc)) current = 0;
        if (!RSOPTS(6) && current != previous) sequence = 0;
        previous = current;
        ++sequence;
        std::string number;
        if (RSOPTS(6)) {
            number = FNSTR(sequence);
        } else if (FNISSTARTEV(desc)) {
            number = FNSTR(lastLeg + 1 + (preStart ? 1 : 0)) + ".0";
            preStart = false;
        } else {
            // A pre-start leg keeps its sign, so that its rows never share a
            // number with the rows of the event's own leg.
            number = FNSTRS(current) + "." + FNSTR(sequence);
        }
        if (dropAims && rt::InStr(rt::UCase(desc), "AIM:") > 0) continue;
        std::string text[5];
        labelLines(number, desc, current, text);
        row.Add(text);
    }
    row.Write();
    row.Write();
    CLOSEFL(kPlain);
    if (const int32_t err = PUTWHOLE(FILENAMES(kPlain), FILENAMES(kCoded))) rt::Raise(err, FILENAMES(kCoded));
    plain.Put();
    rt::CloseAll();
}

}  // namespace

void PRINTRCLB() {
    try {
        legHeadings();
        if (ERRFLAG) {
            rt::CloseAllUnchecked();
            return;
        }
        labels();
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        SHOWMSG(-1, -1, 16, "ERROR - PRINTRCLB (Printing Clock Labels)" + FNERRFILE(e) + CRLF + e.text);
        ERRFLAG = -1;
    }
}

}  // namespace velnor
