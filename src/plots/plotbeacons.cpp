// The beacons layer (marks, place names, reference numbers, chart-position
// dots of the waypoints near the course) and the run sheet's sight lines.
#include <cstdint>
#include <string>

#include "core/fields.h"
#include "core/format.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/instructions.h"
#include "plots/plotcommands.h"
#include "plots/plotlayers.h"
#include "plots/plotpicture.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

namespace {

void markerAt(int32_t x, int32_t y, int style) {
    PTBUF = 0;
    PLOTPTS(0, 1) = x;
    PLOTPTS(0, 2) = y;
    PLOTCMD(10, style, 0, "");
}

// The argument e is the letter's position in beacon's "RGYCLSM" list, with X as 8. Negative
// results are not palette indexes: the marker command draws them in orange.
int markColour(int e, bool smx) {
    switch (e) {
        case 1: return 12;
        case 2: return 10;
        case 3: return -9;
        case 4: return 0;
        case 5: return 1;
        case 6: return smx ? 0 : -12;
        case 7: return smx ? 12 : 10;
        default: return smx ? 10 : 12;
    }
}

void beacon(int s) {
    std::string code = FNTRIM(WPTABLE(s, 4));
    // A blank is not among the letters searched below, so a row without a code draws nothing.
    if (code.empty()) code = " ";
    const int p = rt::InStr(code, "X");
    const std::string last = rt::Right(code, 1);
    const bool name = last == "N" || last == "n";
    int nameColour = 0;
    if (name) {
        const std::string d = code.size() == 2 ? rt::Left(code, 1) : "0";
        // "3n" gives colour 3 + 8 = 11 and "3N" gives 3; a lone "N" or "n" counts as digit 0.
        if (d >= "0" && d <= "7") nameColour = static_cast<int>(rt::Val(d)) + (last == "n" ? 8 : 0);
        code = last;
    }
    const bool rgy = last == "r" || last == "g" || last == "y";
    const bool smx = last == "s" || last == "m" || last == "x";
    const std::string upper = rt::UCase(code);
    // A second character counts only when one of the two is an X: "RX" draws both marks, while
    // "RG" draws just the R.
    const int used = upper.size() == 2 && rt::InStr(upper, "X") ? 2 : 1;
    // With X left out of the list, the search returns 0 and that mark is skipped.
    const std::string letters = std::string("RGYCLSM") + (PLOTLAYERS(8) && !ROLECOMP ? "X" : "");
    const std::string cut = FNCUTMARK(WPTABLE(s, 0), 1);
    const int32_t x = lonPixel(rt::Val(WPTABLE(s, 3))), y = latPixel(rt::Val(WPTABLE(s, 2)));
    for (int i = 1; i <= used; ++i) {
        const std::string c = name ? "M" : rt::Mid(upper, i, 1);
        const int e = rt::InStr(letters, c);
        if (e == 0) continue;
        LNCOLOR = i == p ? 0 : markColour(e, smx);
        LNTYPE = 1;
        // A code ending in lower-case r, g or y is drawn as a circle (style 4), but its colour
        // still comes from the letter.
        const int style = rgy ? 4 : e;
        if (name) {
            if ((last == "N" && PLOTLAYERS(3)) || (last == "n" && PLOTLAYERS(4))) {
                TEXTSTY(1, 1) = nameColour;
                TEXTSTY(1, 2) = 0;
                plotText(x, y, FNTRIM(WPTABLE(s, 1)), " -1 -1 70  1  1 -1");
            }
        } else {
            // Numbers from 8000 up are governed by the user marks option, lower ones by the other
            // marks option. This affects M alone; other letters are drawn either way.
            const bool user = rt::Val(cut) >= 8000;
            if (c != "M" || (user ? PLOTLAYERS(7) : PLOTLAYERS(6))) markerAt(x, y, style);
            if (style < 5 && PLOTHIRES && PLOTFINE) {
                LNCOLOR = 1;
                markerAt(x, y, 7);
            }
        }
        if (!PLOTKIND || PLOTLAYERS(0)) {
            LNCOLOR = 12;
            if (PLOTLAYERS(1)) markerAt(lonPixel(rt::Val(WPTABLE(s, 6))), latPixel(rt::Val(WPTABLE(s, 5))), 9);
            if (PLOTLAYERS(0) && rt::Right(cut, 1) != " ") {
                plotText(x + 5, y, FNTRIM(cut), "  5  1 70 -1 -1 -1");
            }
        }
    }
}

}  // namespace

// Columns are seven characters wide and count from 1, so k = 2 reads characters 8 to 14.
int32_t FNCOL7(int row, int k) { return rt::CLng(rt::Val(rt::Mid(RSLINES(row), 7 * k - 6, 7)) * LLSCALE); }

int FNABTRKIND(const std::string& text) {
    if (rt::InStr(text, "Abeam")) return 0;
    if (rt::InStr(text, "Tran<") || rt::InStr(text, "Tran>")) return 1;
    return -1;
}

void PLOTBEACONS() {
    for (int s = 1; s <= TBLCNT; ++s) beacon(s);
}

void PLOTSIGHTLINES() {
    const bool standard = PLOTHIRES && !PLOTFINE;
    // Check-point lines take colour 9 whatever the resolution. Otherwise the standard picture
    // chooses a colour per line from LINEPROPS, and the remaining pictures use 7.
    int base = standard ? 0 : 7;
    const bool checkPoints = CPFLAG && PLOTLAYERS(9);
    if (checkPoints) base = 9;
    PTBUF = 0;
    PTCOUNT(0) = 2;
    PLOTSTY(0, 2) = 0;
    for (int s = 1; s <= CPLNCNT; ++s) {
        const std::string& row = RSLINES(s);
        const int of = FNOFPOS(row);
        LNTYPE = of == -31 ? 3 : of == 31 ? 5 : 1;
        LNCOLOR = base;
        if (standard && !checkPoints) {
            const int kind = FNABTRKIND(row);
            LNCOLOR = kind < 0 ? 0 : static_cast<int>(LINEPROPS(kind, 1));
        }
        // The row stores latitude before longitude for each end, so x comes from columns 2 and 4
        // and y from 1 and 3.
        PLOTPTS(0, 1) = plotPixelX(FNCOL7(s, 2));
        PLOTPTS(0, 2) = plotPixelY(FNCOL7(s, 1));
        PLOTPTS(0, 3) = plotPixelX(FNCOL7(s, 4));
        PLOTPTS(0, 4) = plotPixelY(FNCOL7(s, 3));
        // With no width text the width is 1 minus this flag: -1 gives 2 and 0 gives 1, while
        // PLOTFINE forces 1.
        PLOTCMD(3, PLOTHIRES & CPFLAG, 0, "");
    }
}

}  // namespace velnor
