/*
 * Turns the abeam-offset file into printed tables, one per leg, giving the time at which a mark
 * bears each listed angle. PRINTROFF hands a Sheet to printSheets, which reads the records in file
 * order: openDesignation adds a column of bearings when the designation changes, dataColumn adds
 * one column of times per record, and writeLeg prints and clears the table when the leg number
 * changes. The shared CRSGRID holds one leg at a time, and FIELDS holds the current record, so
 * DATAIN has to run before either column builder.
 */
#include "printouts/abeamsheets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/timedate.h"
#include "printouts/rsheader.h"
#include "printouts/rsheetwork.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

// The compass part leaves off its closing bar because the magnetic part opens with one. At width
// 7, full texts make 6 + 7 = 13 characters with a deviation card and 7 without.
std::string FNBARJOIN(const std::string& compass, const std::string& magnetic, int width) {
    std::string cell = DEVSET ? rt::Left("|" + compass, width - 1) : "";
    if (!magnetic.empty()) cell += rt::Left("|" + magnetic + "|", width);
    return cell;
}

namespace {

constexpr int kOffsets = 9, kRunSheet = 7, kPlain = 10, kCoded = 11;
constexpr int kCell = 7, kFirstRow = 7, kFirstOffset = 12;

// One leg's table in CRSGRID: rows are the record's field numbers, columns
// the label and data columns of its designations in record order.
struct Leg {
    int number = 0;
    float heading = 0;
    // portColumn stays 0 unless port follows starboard on the leg. lastAbeam and lastTransit are
    // copies of lastRow taken after the latest column of their kind, so comparing them tells
    // writeLeg whether an abeam column made the table longer after the last transit.
    int columns = 0, firstData = 0, portColumn = 0, lastRow = 0, lastAbeam = 0, lastTransit = 0;
    int designation = 0;
    bool any = false, starboard = false, port = false;
};

struct Sheet {
    int mode = 1;
    double speed = 0;
    int32_t start = 0;
    Leg leg;
};

void bothFiles(const std::string& line) {
    PUTLINE(kPlain, line);
    PUTLINE(kCoded, line);
}

float into360(float b) { return FNANGCNV(0, 0, b); }

// The compass bearing for a magnetic bearing, by the card's own reference.
float compassOf(float magnetic, float heading) {
    const float dev = DEVLBLS == 1 ? FNDEVN(magnetic) : FNDEVN(magnetic - heading);
    return into360(magnetic + dev);
}

std::string abeamCell(float magnetic, float heading) {
    const float b = into360(magnetic);
    return FNBARJOIN(FMTNUM(compassOf(b, heading), 1, 5), FMTNUM(b, 1, 5), kCell);
}

// An offset bearing k degrees from the first; every tenth carries its tick
// with the tens of degrees from the forward limit.
std::string offsetCell(float magnetic, int k, float heading) {
    const float b = into360(magnetic);
    std::string tail = " |";
    if (k % 10 == 0) {
        // Counts down to the beam and up again after it: with OFFANGL 40, k = 0 gives 4, k = 40
        // gives 0 and k = 50 gives 1. Port runs k negative, hence the inner abs.
        const int tens = std::abs((static_cast<int>(OFFANGL) - std::abs(k)) / 10);
        tail = "-" + rt::Left(FNSTR(tens), 1);
    }
    return FNBARJOIN(FMTNUM(compassOf(b, heading), 0, 4) + " ", FMTNUM(b, 0, 4) + tail, kCell);
}

std::string timeText(const Sheet& s, double d, int32_t runTime, bool& before) {
    // Distance over speed in seconds: 0.5 NM at 6 knots is 300. With a run time of 1200 and a
    // start at 36000, mode 1 gives 36900, mode 2 gives -300 and mode 3 gives 900. The sign is
    // dropped when the text is made, so before is what tells a time ahead of the start.
    const int32_t t = rt::CLng(d * 3600.0 / s.speed);
    before = t > runTime;
    int32_t v = s.mode == 1 ? s.start + runTime - t : (s.mode == 2 ? -t : runTime - t);
    return rt::Right(rt::Space(5) + rsheet::TimeCell(rt::Num2Time(std::abs(v))), 5);
}

[[noreturn]] void tooManyColumns() {
    throw rt::RtError(9, "more than " + FNSTR(CRSGRID.UBound(2)) + " columns of offsets on one leg.");
}

void openDesignation(Leg& leg, int side, float heading) {
    if (side == 0) {
        leg.starboard = true;
    } else {
        // Where the port block begins once starboard columns exist. With three columns filled, the
        // new label goes in column 5 and column 4 stays empty as a gap. With a deviation card the
        // block starts at 5, so that writeLeg finds the double-width label there; otherwise it
        // starts at 4 and takes the gap along.
        if (leg.starboard && leg.portColumn == 0) leg.portColumn = leg.columns + 1 + (DEVSET ? 1 : 0);
        leg.port = true;
    }
    const int label = leg.columns + 1 + (leg.any ? 1 : 0);
    if (label > CRSGRID.UBound(2)) tooManyColumns();
    leg.any = true;
    leg.columns = label;
    leg.firstData = label + 1;
    int k = 0;
    const float first = static_cast<float>(rt::Val(FIELDS(4)));
    for (int f = kFirstOffset; f <= NFIELDS; ++f) {
        if (rt::Right(FIELDS(f), 1) == "*") {
            // The beam row sits between whole degrees, so k is not advanced and the next row
            // carries on the count.
            CRSGRID(f, label) = abeamCell(static_cast<float>(rt::Val(FIELDS(5))), heading);
            continue;
        }
        CRSGRID(f, label) = offsetCell(first + static_cast<float>(k), k, heading);
        k += side == 0 ? 1 : -1;
    }
    const std::string tag = rt::Mid("STBDPORT", side == 0 ? 1 : 5, 4) + (side == 0 ? ">" : "<");
    CRSGRID(8, label) = FNBARJOIN(tag, tag, kCell);
    CRSGRID(9, label) = FNBARJOIN("Brg M", "Brg M", kCell);
    CRSGRID(10, label) = FNBARJOIN(rt::Space(5), "NoDev", kCell);
    CRSGRID(11, label) = FNBARJOIN(rt::Space(5), rt::Space(5), kCell);
}

std::string firstWord(const std::string& text) {
    const std::string t = rt::LTrim(text);
    const int b = rt::InStr(t, " ");
    return rt::Left(b > 0 ? rt::Left(t, b - 1) : t, 6);
}

// The distance from the start in its cell with a blank before it: a figure
// of 100 NM or more gives up decimals, never its leading digits.
std::string fromStartCell(const std::string& field) {
    const std::string t = rt::Trim(field);
    double value = 0;
    if (rt::Len(t) < kCell || !FNNUMTEXT(t, value)) return field;
    const int p = rt::InStr(t, ".");
    const int whole = p > 0 ? p - 1 : rt::Len(t);
    if (whole >= kCell - 1) return field;
    // 123.456 has 3 whole digits, which leaves 7 - 2 - 3 = 2 decimals and gives 123.46 in 6
    // characters.
    return FMTNUMT(value, std::max(0, kCell - 2 - whole), kCell - 1);
}

// Adds one record as the next column: rows 7 to 11 take the heading texts, rows from 12 on one
// time for each offset field. openDesignation must have run for this designation, because
// firstData decides which column carries the ticks.
void dataColumn(const Sheet& s, Leg& leg) {
    if (leg.columns >= CRSGRID.UBound(2)) tooManyColumns();
    const int col = ++leg.columns;
    const bool transit = rt::Left(FIELDS(8), 1) == "T";
    const std::string& name = FIELDS(9);
    CRSGRID(7, col) = FIELDS(8);
    CRSGRID(8, col) = firstWord(name);
    std::string second;
    if (transit) {
        const int plus = rt::InStr(name, "+");
        if (plus > 0) second = firstWord(rt::Mid(name, plus));
    } else {
        const int b = rt::InStr(rt::Trim(name), " ");
        if (b > 0) second = firstWord(rt::Mid(rt::Trim(name), b + 1));
    }
    CRSGRID(9, col) = second;
    CRSGRID(10, col) = FIELDS(10);
    CRSGRID(11, col) = fromStartCell(FIELDS(11));
    const int32_t runTime = rt::CLng(rt::Val(FIELDS(7)));
    int abeamRow = 0;
    for (int f = kFirstOffset; f <= NFIELDS; ++f) {
        const std::string& field = FIELDS(f);
        const bool isAbeam = rt::Right(field, 1) == "*";
        if (isAbeam && abeamRow == 0) abeamRow = f;
        std::string cell;
        if (FNBLANK(field)) {
            cell = rt::Space(kCell - 1) + "-";
        } else {
            bool before = false;
            std::string text = timeText(s, rt::Val(field), runTime, before);
            if (transit && isAbeam && f < NFIELDS && rt::Val(FIELDS(f + 1)) < 0.001) text = rt::Space(5);
            cell = FNRJUSTX(text + (before ? ">" : " "), kCell);
            if (rt::Right(field, 1) == "=") rt::MidAssign(cell, 2, 1, "@");
        }
        if (col == leg.firstData) {
            // Marks line up with the label column's ticks every ten degrees.
            const int step = f - kFirstOffset - (abeamRow > 0 && f > abeamRow ? 1 : 0);
            // The extra beam row is taken out of the count, so step has the same size as the k
            // that openDesignation used for this row.
            const bool tick = f != abeamRow && step % 10 == 0;
            rt::MidAssign(cell, 1, 1, tick ? "0" : " ");
        }
        CRSGRID(f, col) = cell;
        if (abeamRow > 0) {
            if (f == abeamRow) {
                // Up to the beam each row is printed, past it only as far as some column still has
                // an offset above 0.0005 NM. lastRow never shrinks while the leg is being filled.
                if (leg.lastRow == 0) leg.lastRow = f;
            } else if (rt::Val(field) > 0.0005 && f > leg.lastRow) {
                leg.lastRow = f;
            }
        }
    }
    (transit ? leg.lastTransit : leg.lastAbeam) = leg.lastRow;
}

void writeLeg(const Sheet& s, Leg& leg, bool more) {
    if (leg.lastTransit >= leg.lastAbeam) ++leg.lastRow;
    bothFiles("LEG " + rt::Right(FNRJUST(FNSTR(leg.number), 2), 2) + " : " + FMTNUMT(leg.heading, 1, 6) + "M " +
              rt::String(60, '*'));
    for (int row = kFirstRow; row <= leg.lastRow; ++row) {
        std::string before, from;
        for (int col = 1; col <= leg.columns; ++col) {
            const bool wide = DEVSET && (col == 1 || col == leg.portColumn);
            const std::string cell = FNRJUSTX(CRSGRID(row, col), wide ? 2 * kCell : kCell);
            (leg.portColumn > 0 && col >= leg.portColumn ? from : before) += cell;
        }
        std::string line = before + from;
        // On a leg with both sides the port block goes to the left, though starboard was read
        // first.
        if (leg.starboard && leg.port && leg.portColumn > 0) line = rt::RTrim(from + rt::Space(5) + before);
        bothFiles(line);
    }
    bothFiles("");
    bothFiles("Note:- The cLOCK time being LESS then the above time indicates " +
              std::string(s.mode == 2 ? "LATE. " : "EARLY."));
    if (more) PUTLINE(kCoded, FFEED);
    for (int i = 0; i < 3; ++i) bothFiles("");
    CRSGRID.Erase();
}

void heading(const Sheet& s, const std::string& startText) {
    const char* titles[] = {"ACTUAL Times MM:SS at Abeam OFFSETS", "OFFSET Times MM:SS prior to Abeams",
                            "STOP WATCH Times MM:SS at Abeam OFFSETS"};
    bothFiles(std::string(titles[s.mode - 1]) + " vs Bearing - '>' signifies before start.");
    std::string line = "Vessel Speed = " + FMTNUMT(s.speed, 1, 6) + " Kts   Start Time = " + startText;
    if (DEVSET) {
        const std::string letters = DEVLBLS == 1 ? "nesw" : "bsap";
        line += "   MagD's ";
        // The card keeps tenths of a degree, so 25 prints as 2.5.
        for (int q = 1; q <= 4; ++q)
            line += FMTNUMT(static_cast<float>(VDEVCARD(ACTVES, q)) / 10.0f, 1, 6) +
                    letters.substr(static_cast<size_t>(q - 1), 1) + " ";
    }
    bothFiles(line);
    bothFiles("Abeam distances shown in metres & distances from start in NM");
    bothFiles("");
}

void printSheets(Sheet& s) {
    // Checked before anything is opened, because heading indexes its titles with mode - 1.
    if (s.mode < 1 || s.mode > 3) rt::Raise(5);
    int found = 0;
    OPENFL(found, kOffsets, -1);
    if (!found || rt::Eof(FILENUMS(kOffsets))) {
        rt::CloseAllUnchecked();
        ERRFLAG = -1;
        return;
    }
    RunSheetHeader h;
    GETFHDGRSHT(4, kRunSheet, h, "PRINTROFF");
    if (ERRFLAG) {
        rt::CloseAllUnchecked();
        return;
    }
    CLOSEFL(kRunSheet);
    // timeText divides by this speed, so a header value under 1 knot gives way to the default.
    s.speed = h.speed < 1 ? rt::Val(DEFSPEED) : h.speed;
    std::string startText = h.start;
    if (startText.empty() || startText[0] == ':' || startText[0] == ' ') startText = DEFSTART;
    s.start = rt::CLng(FNTM2SEC(startText));
    WholeFile plain(kPlain), coded(kCoded);
    heading(s, startText);
    // The grid may still hold the loaded course's texts, which would show up in cells that no
    // record fills.
    CRSGRID.Erase();
    const int ch = FILENUMS(kOffsets);
    Leg& leg = s.leg;
    bool first = true;
    // A value the sheets cannot take is reported at the line of the offset
    // file that brought it (a leg is written at the line after its last).
    int ln = 0;
    try {
        while (!rt::Eof(ch)) {
            INLINE = rt::LineInput(ch);
            ++ln;
            if (FNBLANK(INLINE)) continue;
            const int number = rt::CInt(rt::Val(INLINE));
            if (!first && number != leg.number) {
                writeLeg(s, leg, true);
                leg = Leg{};
            }
            first = false;
            leg.number = number;
            DATAIN(-1, 0, "Abeam Offsets");
            leg.heading = static_cast<float>(rt::Val(FIELDS(6)));
            const int designation = rt::CInt(rt::Val(FIELDS(4)));
            // Field 4, the first bearing, tells designations apart; a change adds a new label
            // column to the same leg.
            if (!leg.any || designation != leg.designation) {
                leg.designation = designation;
                openDesignation(leg, rt::CInt(rt::Val(FIELDS(2))), leg.heading);
            }
            dataColumn(s, leg);
        }
        if (!first) writeLeg(s, leg, false);
    } catch (const rt::RtError& e) {
        RAISELINE(FILENAMES(kOffsets), ln, e);
    }
    rt::CloseAll();
    // Reached only when the whole file was accepted; an error in the loop skips both Put calls.
    plain.Put();
    coded.Put();
    CRSGRID.Erase();
}

}  // namespace

void PRINTROFF(const int& mode) {
    Sheet s;
    s.mode = mode;
    try {
        printSheets(s);
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        CRSGRID.Erase();
        SHOWMSG(-1, -1, 16, "ERROR - Printing Abeam Offsets" + FNERRFILE(e) + CRLF + e.text);
        ERRFLAG = -1;
    }
}

}  // namespace velnor
