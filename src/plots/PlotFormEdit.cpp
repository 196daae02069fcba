// Course editing on the plot: moving, inserting and deleting lat/long T/Pnts,
// check points at waypoints with their legs, and the check-point crews. Every
// change rewrites the editor's scratch copy or its hand-over rows, rebuilds and
// redraws; the editor takes the rows back when the window closes.
#include <QCursor>
#include <QDialog>
#include <QMenu>

#include <algorithm>
#include <cmath>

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
#include "core/tableverify.h"
#include "core/text.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "plots/PlotForm.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/desktop.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

namespace {

// The position of a character is the argument n that EDITKEYPRESS hands to SETCRCP. '#' is 3 and
// '3' is 13, and both mean CP 3; the half of the string it falls in helps SETCRCP choose the axis.
// '0' is 20, so it means CP 10.
const std::string kCrewKeys = "!@#$%^&*()1234567890";

// Replaces the 7 characters of CP n's slot (column 8n - 7) in a hand-over row,
// widening a short row with blanks first.
void setSlot(std::string& row, int n, const std::string& text) {
    // The last column the text needs. For CP 3 and 7 characters the slot starts at 17 and ends at
    // 23, so a row of 10 characters gains 13 blanks. Column 24 stays as a gap before CP 4.
    const int end = 8 * n - 7 + rt::Len(text) - 1;
    if (rt::Len(row) < end) row += rt::Space(end - rt::Len(row));
    rt::MidAssign(row, 8 * n - 7, text);
}

std::string joinLines(std::initializer_list<std::string> lines) {
    std::string t;
    // A flag rather than a test for empty text, so that an empty first line still gets its line
    // break.
    bool first = true;
    for (const auto& l : lines) {
        if (!first) t += CRLF;
        t += l;
        first = false;
    }
    return t;
}

}  // namespace

// ---------------------------------------------------------------- menus

void Form5::EDITMENUS(QWidget* owner) {
    // Owned by the window, so Qt deletes the popups with it and the QPointer members then read as
    // null.
    mnuTPts = new QMenu(QStringLiteral("T/Pnt Mods"), owner);
    mnuTPt.Bind(this, "mnuTPt_Click", [this](int i) { mnuTPt_Click(i); });
    mnuTPt.Add(mnuTPts, 0, "Cancel");
    mnuTPt.Add(mnuTPts, 1, kCopyItem);
    mnuTPts->addSeparator();
    mnuTPt.Add(mnuTPts, 2, "Move T/Pnt (Enter)");
    mnuTPt.Add(mnuTPts, 3, "Insert T/Pnt (Ins)");
    mnuTPt.Add(mnuTPts, 4, "Delete T/Pnt (Del)");

    mnuPnts = new QMenu(QStringLiteral("Set Points"), owner);
    mnuPnt.Bind(this, "mnuPnt_Click", [this](int i) { mnuPnt_Click(i); });
    mnuPnt.Add(mnuPnts, 0, "Cancel");
    mnuPnt.Add(mnuPnts, 1, kCopyItem);
    mnuPnts->addSeparator();
    mnuPnt.Add(mnuPnts, 2, "Set a CP at the clicked Beacon/Landmark");
    mnuPnts->addSeparator();
    mnuPnt.Add(mnuPnts, 3, "Locate for ONE CP a Crew near the Point clicked");
    mnuPnt.Add(mnuPnts, 4, "Locate for TWO CP's a Crew near the Point clicked");

    mnuCPts = new QMenu(QStringLiteral("Set CPnts"), owner);
    mnuSetC.Bind(this, "mnuSetC_Click", [this](int i) { mnuSetC_Click(i); });
    mnuSetC.Add(mnuCPts, 0, "Cancel");
    mnuCPts->addSeparator();
    // EDITLOAD builds the captions of the other CPs from this one by replacing its last character,
    // so the text must end in the single digit 1. The leg item below follows the same rule.
    mnuSetC.Add(mnuCPts, 1, "Set CP #1");

    mnuLNos = new QMenu(QStringLiteral("Set CPnts"), owner);
    mnuSetL.Bind(this, "mnuSetL_Click", [this](int i) { mnuSetL_Click(i); });
    mnuSetL.Add(mnuLNos, 0, "Cancel");
    mnuLNos->addSeparator();
    mnuSetL.Add(mnuLNos, 1, "For Leg #1");
}

void Form5::EDITLOAD() {
    // A waypoint found in an earlier opening must not be given to a CP by an F key in this one.
    WPTFOUND = 0;
    if (!PLOTMODE(2)) return;
    const std::string c = mnuSetC.Caption(1), l = mnuSetL.Caption(1);
    // Cuts the final "1" from the first caption and appends the number, giving "Set CP #2" for n =
    // 2. The item index equals the CP number, which mnuSetC_Click relies on.
    for (int n = 2; n <= CPMAX; ++n) mnuSetC.Append(n, rt::Left(c, rt::Len(c) - 1) + FNSTR(n));
    // A course of CRSPTS points has CRSPTS - 1 legs; leg 1 exists already from EDITMENUS.
    for (int n = 2; n <= CRSPTS - 1; ++n) mnuSetL.Append(n, rt::Left(l, rt::Len(l) - 1) + FNSTR(n));
}

// The shift by one turns Cancel into -1, the copy item into 0 and the operations into 1 to 3, the
// numbers SETCRCP takes for kind 2. The Set Points popup is shifted alike.
void Form5::mnuTPt_Click(int Index) { st.POPPICK = Index - 1; }
void Form5::mnuPnt_Click(int Index) { st.POPPICK = Index - 1; }
// Unshifted here: Cancel is 0 and item n is CP or leg n, so callers preset POPPICK to 0 instead of
// -1.
void Form5::mnuSetC_Click(int Index) { st.POPPICK = Index; }
void Form5::mnuSetL_Click(int Index) { st.POPPICK = Index; }

// ---------------------------------------------------------------- right button and keys

void Form5::EDITRIGHT(int Shift) {
    if (PLOTMODE(1)) {
        // With an operation pending, the right click carries it out at the pointer and no popup
        // appears. startOp sets OPFLAGS(0) together with the flag of its operation, so the loop
        // finds the one in progress.
        if (st.OPFLAGS(0)) {
            for (int op = 1; op <= 3; ++op)
                if (st.OPFLAGS(op)) return SETCRCP(2, op);
            return;
        }
        // Preset to the cancel value, because closing the popup without a pick runs no handler and
        // would leave the previous choice in force.
        st.POPPICK = -1;
        popup(mnuTPts);
        if (st.POPPICK == 0) COPYIMG();
        else if (st.POPPICK >= 1) SETCRCP(2, st.POPPICK);
        return;
    }
    if (!PLOTMODE(2)) return;
    // The command: 1 sets a CP at a beacon or landmark, 2 places a crew for one CP, 3 places one
    // crew for two CPs. Shift bits 2 and 4 go straight to commands 1 and 2; command 3 is reached
    // through the popup alone.
    int s = 0;
    if (Shift & 2) {
        s = 1;
    } else if (Shift & 4) {
        s = 2;
    } else {
        st.POPPICK = -1;
        popup(mnuPnts);
        if (st.POPPICK == 0) return COPYIMG();
        s = st.POPPICK;
    }
    if (s <= 0) return;
    const bool crew = s >= 2, two = s == 3, shifted = (Shift & 1) != 0;
    // Hand-over row 1 holds the waypoint and leg of the CPs, row 2 the crew coordinates, both in
    // 8-column slots.
    const int r = crew ? 2 : 1;
    for (int k = 1; k <= (two ? 2 : 1); ++k) {
        for (int n = 1; n <= CPMAX; ++n) {
            // Ticks the CPs that are already set. For waypoints the test stops after the 4
            // designation characters, since a removed CP leaves a "~" in the fifth column and
            // would otherwise still look set.
            mnuSetC.SetChecked(n, !FNBLANK(rt::Mid(PLOTXFER(r, 0), 8 * n - 7, crew ? 7 : 4)));
            mnuSetC.SetCaption(n, std::string(k == 2 ? "..and " : "") + "Set " + (crew ? "Crew for " : "") + "CP #" +
                                      FNSTR(n));
        }
        mnuSetC.SetCaption(0, "Cancel");
        if (!crew) {
            int found = 0;
            std::string name;
            // The search comes before the CP popup: it leaves the table row in ROWIX, which GETWPT
            // reads once a CP is picked, and its name goes into the Cancel caption.
            GETBOL(found, name);
            if (!found) return;
            mnuSetC.SetCaption(0, "Cancel " + name);
        }
        st.POPPICK = 0;
        popup(mnuCPts);
        const int n = st.POPPICK;
        // Cancelling either popup ends the command: no crossing without both CPs.
        if (n < 1) return;
        if (crew) {
            XLINES(0, 0) = static_cast<float>(n);
            SETCRCP(1, shifted ? n : n + 10);
            // The second pass reuses row 0, so the line of this crew is kept in row k: CP number,
            // latitude, longitude, direction and axis flag. The crossing below is worked out from
            // rows 1 and 2.
            for (int c = 0; c <= 4; ++c) XLINES(k, c) = XLINES(0, c);
        } else {
            // Makes GETWPT ask for the leg with the popup; the F keys clear this flag and get the
            // input box instead.
            st.LEGPOPUP = -1;
            SETCRCP(0, n);
        }
    }
    if (!two) return;
    const float b1 = XLINES(1, 3), b2 = XLINES(2, 3);
    // Lines under one degree from parallel give no usable crossing, and opposite directions count
    // as parallel too: 10 and 190.5 differ by 0.5 after the half turn. Both crews then stay where
    // the pointer put them.
    for (float d : {-180.0f, 0.0f, 180.0f})
        if (std::fabs(b1 - (b2 + d)) < 1.0f) return;
    float x = 0, y = 0;
    // The crossing is found on a flat grid: longitude is scaled by LLRATIO to match latitude, and
    // latitude is subtracted from 1000 so that y grows downwards. The lines after the call undo
    // both steps.
    const IntersecResult hit = INTERSEC(XLINES(1, 2) * LLRATIO, 1000.0f - XLINES(1, 1), b1, XLINES(2, 2) * LLRATIO,
                                        1000.0f - XLINES(2, 1), b2, x, y);
    if (hit != IntersecResult::Found) return;
    const float longitude = x / LLRATIO, latitude = 1000.0f - y;
    for (int i = 1; i <= 2; ++i) {
        const int n = rt::CInt(XLINES(i, 0));
        // Both CPs take their coordinate from the same crossing, each on its own axis. The leading
        // minus marks the slot as a longitude, as it does in the slots SETCRCP writes.
        setSlot(PLOTXFER(2, 0), n, XLINES(i, 4) ? "-" + FMTNUM(longitude, 3, 6) : FMTNUM(latitude, 3, 7));
    }
    REPLOT(0);
}

bool Form5::EDITKEYDOWN(int KeyCode) {
    if (!st.HIRES) return false;
    if (PLOTMODE(1) && (KeyCode == 13 || KeyCode == 45 || KeyCode == 46)) {
        // The same key starts an operation and finishes it; SETCRCP tells the two apart by the
        // pending flags.
        SETCRCP(2, KeyCode == 13 ? 1 : KeyCode == 45 ? 2 : 3);
        return true;
    }
    if (PLOTMODE(2) && KeyCode >= 112 && KeyCode <= 121) {
        st.BTNDOWN = 0;
        // Only a waypoint that a search of this opening found can take the CP.
        if (!WPTFOUND) return true;
        st.LEGPOPUP = 0;
        // Codes 112 to 121 become CP 1 to 10.
        SETCRCP(0, KeyCode - 111);
        return true;
    }
    return false;
}

bool Form5::EDITKEYPRESS(int KeyAscii) {
    // The upper limit keeps the cast to a single character from folding a larger code onto one of
    // the crew keys.
    if (!st.HIRES || !PLOTMODE(2) || KeyAscii <= 0 || KeyAscii > 255) return false;
    const int p = rt::InStr(kCrewKeys, std::string(1, static_cast<char>(KeyAscii)));
    if (p == 0) return false;
    st.BTNDOWN = 0;
    SETCRCP(1, p);
    return true;
}

// ---------------------------------------------------------------- setting points

void Form5::SETCRCP(int kind, int n) {
    try {
        if (kind == 0 && PLOTMODE(2)) {
            std::string value;
            int row = 0;
            GETWPT(0, n, st.CLKLAT, st.CLKLONG, value, row);
            // Blank means the leg question was cancelled or answered out of range. The removal
            // text passes this test because of its "~".
            if (FNBLANK(value)) return;
            setSlot(PLOTXFER(1, 0), n, value);
            const std::string code = FNLJUST(rt::Left(value, 4), DESIGW);
            const int at = (n - 1) * DESIGW + 1;
            // CPCODES gives each CP a field of DESIGW characters, so CP 2 starts at DESIGW + 1. A
            // short string is padded to the end of the field before the assignment.
            if (rt::Len(CPCODES) < at + DESIGW - 1) CPCODES += rt::Space(at + DESIGW - 1 - rt::Len(CPCODES));
            rt::MidAssign(CPCODES, at, DESIGW, code);
            PLOTCHG = -1;
            // The last two characters of the slot are the leg; the blanks of a removed CP give 0.
            CPTABLE(0, n) = static_cast<float>(rt::Val(rt::Right(value, 2)));
            REPLOT(0);
        } else if (kind == 1 && PLOTMODE(2)) {
            const int cp = n <= 10 ? n : n - 10;
            const int o = rt::CInt(CPTABLE(6, cp));
            // An entry of 1 fixes the crew to latitude and -1 to longitude, whichever key was
            // used. With 0, n from 11 up gives longitude and n up to 10 gives latitude.
            const bool longitude = (n > 10 && o != 1) || (n <= 10 && o == -1);
            XLINES(0, 4) = longitude ? -1.0f : 0.0f;
            const std::string t = FNTXT(st.MOVEX, st.MOVEY);
            const int d = FNDASH(t);
            // The cut for a longitude starts at the dash itself, so Val returns a negative number
            // and the slot carries the minus that marks it.
            const std::string part = longitude ? rt::Mid(t, d) : rt::Left(t, d - 1) + " ";
            const float value = FNRND5(rt::Val(part) * 100) / 100;
            setSlot(PLOTXFER(2, 0), cp, FMTNUM(value, 3, 7));
            PLOTCHG = -1;
            REPLOT(0);
        } else if (kind == 2 && PLOTMODE(1)) {
            const int op = n == 4 ? 1 : n;
            if (op < 1 || op > 3) return;
            // While one operation is pending, the keys of the other two are ignored: Insert does
            // nothing during a move.
            if (st.OPFLAGS(0) && !st.OPFLAGS(op)) return;
            if (op == 2 && st.NROWS >= PLOTXFER.UBound(1)) {
                // The rows are full: refused before anything changes.
                FILEERR(9, 0, "ERROR - Setting Points");
                ERRFLAG = -1;
            } else if (!st.OPFLAGS(op)) {
                startOp(op);
                // Returns before the reset below, which would wipe the flags startOp has just set.
                return;
            } else if (st.OPROW >= 1) {
                carryOut(op);
            }
            // Reached after an operation is carried out or an insert is refused: the pending flags
            // go and the pointer is restored, so the next key starts afresh.
            HYP012(-1);
            st.OPFLAGS.Erase();
            st.OPPTR = 0;
            MSEPTR(1 - PTRSTYLE);
        }
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Setting Points");
        ERRFLAG = -1;
    }
}

void Form5::startOp(int op) {
    st.OPROW = 0;
    // Remembers where the pointer was, as the place for the instruction text further down.
    SCRATCHN1 = st.MOVEX;
    SCRATCHN2 = st.MOVEY;
    const std::string t = FNTXT(st.MOVEX, st.MOVEY);
    st.CLKLAT = static_cast<float>(FNLLPART(1, t, t));
    st.CLKLONG = static_cast<float>(FNLLPART(2, t, t));
    std::string value;
    int row = 0;
    GETWPT(1, op, st.CLKLAT, st.CLKLONG, value, row);
    // No row close enough: the flags are still clear, so no operation is pending.
    if (row == 0) return;
    st.OPROW = row;
    st.OPFLAGS(0) = st.OPFLAGS(op) = -1;
    // The instructions appear once for each operation. OPSHOWN lies in st, which outlasts the
    // window's widgets, so reopening the plot does not bring them back.
    if (!st.OPSHOWN(op)) {
        st.OPSHOWN(op) = -1;
        const std::string r = FNSTR(row);
        std::string text;
        if (op == 1)
            text = joinLines({"Moving T/Pnt #" + r + " :-", "Position the ^? Pointer and RIGHT Click",
                              "or press 'Enter'.  Press 'Esc' to Cancel."});
        else if (op == 2)
            text = joinLines({"Inserting a new T/Pnt (after T/Pnt #" + r + ") :-",
                              "Position the ^? Pointer and RIGHT Click or", "press 'Insert'.  Press 'Esc' to Cancel."});
        else
            text = joinLines({"Deleting T/Pnt #" + r + " :-", "To delete, RIGHT Click the O/ Pointer anywhere.",
                              "or press 'Del'.  Press 'Esc' to Cancel."});
        text += CRLF + "This message will not reappear this session.";
        HYPER(-1, 1, text, SCRATCHN1, SCRATCHN2);
        HYP012(1);
    }
    st.OPPTR = PTRSTYLE + (op == 3 ? 11 : 13);
    MSEPTR(1 - PTRSTYLE);
    // Enter, Insert, Delete and Esc must reach this window for the operation to be finished or
    // dropped.
    if (Widget()) Widget()->activateWindow();
}

void Form5::carryOut(int op) {
    std::string v = FNTXT(st.MOVEX, st.MOVEY);
    // The search starts at the second character, so a leading minus is not taken for the dash
    // between latitude and longitude. Text without such a dash is stored as it stands.
    if (rt::InStr(2, v, "-") > 0) {
        const double lat = rt::Val(FMTNUM(FNLLPART(1, v, v), 2, 11));
        const double lon = rt::Val(FMTNUM(FNLLPART(2, v, v), 2, 11));
        v = FMTLL(LLDEC, lat, lon);
    }
    const int row = st.OPROW;
    if (op == 1) {
        PLOTXFER(row, 1) = v;
    } else if (op == 2) {
        st.NROWS += 1;
        // The count in row 0 is raised here when needed but is not lowered by a deletion.
        if (rt::Val(PLOTXFER(0, 1)) < st.NROWS) PLOTXFER(0, 1) = FNSTR(st.NROWS);
        // Works from the bottom up, or a row would be overwritten before it was copied. Inserting
        // after row 3 of 6 copies 6 to 7, 5 to 6, 4 to 5 and 3 to 4; row 4 then takes the new
        // point with no instruction text.
        for (int i = st.NROWS; i >= row + 1; --i) {
            PLOTXFER(i, 1) = PLOTXFER(i - 1, 1);
            PLOTXFER(i, 2) = PLOTXFER(i - 1, 2);
        }
        PLOTXFER(row + 1, 1) = v;
        PLOTXFER(row + 1, 2) = "";
    } else {
        st.NROWS -= 1;
        // Works from the top down. Deleting row 3 of 7 copies 4 to 3 and so on up to 7 to 6, and
        // the left-over row 7 is blanked. For the last row the loop does nothing and the blanking
        // alone removes it.
        for (int i = row; i <= st.NROWS; ++i) {
            PLOTXFER(i, 1) = PLOTXFER(i + 1, 1);
            PLOTXFER(i, 2) = PLOTXFER(i + 1, 2);
        }
        PLOTXFER(st.NROWS + 1, 1) = "";
        PLOTXFER(st.NROWS + 1, 2) = "";
    }
    // The scratch copy is rewritten before the builds, and CPCODES is handed over after them, so
    // row 0 gets the codes as the builds left them.
    SAVEINFO();
    BUILDCRSE(0);
    BUILDCRSD(0);
    PLOTXFER(0, 0) = CPCODES;
    PLOTCHG = -1;
    REPLOT(-1);
}

// ---------------------------------------------------------------- searches

void Form5::GETWPT(int kind, int cp, float latitude, float longitude, std::string& value, int& row) {
    try {
        if (kind == 1) {
            row = 0;
            for (int i = 1; i <= st.NROWS; ++i) {
                const std::string& it = PLOTXFER(i, 1);
                // Rows without a dash are not lat/long points and cannot be picked. The first row
                // within 0.01 on both axes wins, even if a later one is nearer.
                if (FNDASH(it) > 0 && std::fabs(latitude - FNLLPART(1, it, it)) <= 0.01 &&
                    std::fabs(longitude - FNLLPART(2, it, it)) <= 0.01) {
                    row = i;
                    break;
                }
            }
            // After the first warning a missed click fails silently, with row 0 as the sole sign.
            if (row == 0 && !ONCEFLAGS(3)) {
                SHOWMSG(-1, 0, 48,
                        joinLines({"Inserting/Deleting/Moving T/Pnt's ****", "", "The T/Pnt was not accurately clicked",
                                   "OR is not specified as a Lat/Long.", "", "No action can be taken.", "",
                                   "This message will not re-appear this session."}));
                ONCEFLAGS(3) = -1;
            }
            return;
        }
        if (kind != 0) return;
        // The designation without its markers and the blanks that pad it in the table.
        const std::string w = rt::RTrim(FNCUTMARK(WPTABLE(st.ROWIX, 0), 1));
        std::string answer;
        if (st.LEGPOPUP) {
            st.LEGPOPUP = 0;
            for (int l : mnuSetL.Indices())
                if (l > 0) mnuSetL.SetChecked(l, false);
            for (int b = 1; b <= 10; ++b) {
                // The leg stands in the sixth and seventh characters of a slot: for b = 2 the slot
                // starts at 9 and the leg at 14. Legs that already have a CP are ticked.
                const int l = rt::CInt(rt::Val(rt::Mid(PLOTXFER(1, 0), 8 * b - 2, 2)));
                // A leg past the course's last has no item to mark.
                if (l > 0 && mnuSetL.Has(l)) mnuSetL.SetChecked(l, true);
            }
            st.POPPICK = 0;
            popup(mnuLNos);
            answer = FNSTR(st.POPPICK);
        } else {
            answer = rt::ui().InputBox("CP#" + FNSTR(cp) + "   -   " + w + CRLF + FNTRIM(WPTABLE(st.ROWIX, 1)) + CRLF +
                                           CRLF + "Input the required Leg Number  1 to " + FNSTR(CRSPTS - 1) + CRLF +
                                           "To remove the CP, enter minus 1 ie. -1" + CRLF,
                                       "Check Point Locations", "");
        }
        const double a = rt::Val(answer);
        // The size check comes before CInt, which could overflow on a huge typed number; such an
        // answer counts as 0 and changes nothing.
        const int l = std::fabs(a) <= MAXI16 ? rt::CInt(a) : 0;
        // Legs 1 to 98 give a slot such as "123 ~" followed by the leg. A negative number gives
        // the removal text, and 0 leaves value as the caller passed it.
        if (l >= 1 && l <= 98 && !FNBLANK(answer)) value = FNLJUST(w, 4) + "~" + FNSTR2(l);
        else if (l < 0) value = "    ~  ";
        MSEPTR(1 - PTRSTYLE);
        HYP012(-2);
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Getting Way/Turning Pnt");
        ERRFLAG = -1;
    }
}

void Form5::GETBOL(int& found, std::string& name) {
    found = 0;
    WPTFOUND = 0;
    try {
        const std::string t = FNTXT(st.MOVEX, st.MOVEY);
        st.CLKLAT = static_cast<float>(FNLLPART(1, t, t));
        st.CLKLONG = static_cast<float>(FNLLPART(2, t, t));
        const int random = st.RANDOMCP;
        if (random) {
            std::string tag;
            for (int r = 1; r <= CRSPTS; ++r) {
                const float la = static_cast<float>(rt::Val(CRSGRID(r, 1))), lo = static_cast<float>(rt::Val(CRSGRID(r, 2)));
                // A click within 0.02 of a course point snaps to it, so the new waypoint matches
                // the point exactly and is tagged "TP".
                if (std::fabs(la - st.CLKLAT) < 0.02f && std::fabs(lo - st.CLKLONG) < 0.02f) {
                    st.CLKLAT = la;
                    st.CLKLONG = lo;
                    tag = "TP";
                }
            }
            // The candidate is written one row past the table's count, and stays outside the table
            // until the user accepts it and TBLCNT is raised.
            const int r = TBLCNT + 1;
            // One above the highest of the last row's number, UTBLHIGH and 8000, so new numbers
            // begin at 8001.
            double number = std::max({rt::Val(FNCUTMARK(WPTABLE(TBLCNT, 0), 1)), static_cast<double>(UTBLHIGH), 8000.0});
            number += 1;
            WPTABLE(r, 0) = FMTNUM(number, 0, 4) + " ^";
            WPTABLE(r, 1) = EVCODE + "@" + FMTNUMT(st.CLKLAT, 3, 7) + "-" + FMTNUMT(st.CLKLONG, 3, 7) + tag;
            WPTABLE(r, 2) = WPTABLE(r, 5) = rt::Str(st.CLKLAT);
            WPTABLE(r, 3) = WPTABLE(r, 6) = rt::Str(st.CLKLONG);
            WPTABLE(r, 4) = "  ";
        }
        name.clear();
        // The candidate comes last and matches its own position, so the user is asked about saving
        // it when no existing row lies near enough.
        const int last = TBLCNT + (random ? 1 : 0);
        for (int r = 1; r <= last; ++r) {
            st.ROWIX = r;
            if (random && r == TBLCNT + 1) {
                SHOWMSG(-1, 0, 308,
                        joinLines({"The clicked position is not a Waypoint", "in the Table files.", "",
                                   "Save the position as an arbitrary Waypoint", "at the end of the USER Table file?"}));
                // Declining leaves found and WPTFOUND at 0, so the F keys cannot use the
                // candidate.
                if (!OKFLAG(0)) return;
                TBLCNT += 1;
                VERTBL(3, 2, 0, 0);
            }
            double la = rt::Val(WPTABLE(r, 5)), lo = rt::Val(WPTABLE(r, 6));
            // The pair in columns 5 and 6 is preferred; if either value is below 0.005 it counts
            // as not given and columns 2 and 3 are used.
            if (!(la >= 0.005 && lo >= 0.005)) {
                la = rt::Val(WPTABLE(r, 2));
                lo = rt::Val(WPTABLE(r, 3));
            }
            if (std::fabs(st.CLKLAT - la) <= 0.02 && std::fabs(st.CLKLONG - lo) <= 0.02) {
                // Without the random option a near row must also carry an X in its notation
                // column; otherwise the search goes on to later rows.
                if (random || rt::InStr(FNUPTRIM(WPTABLE(r, 4)), "X") > 0) {
                    found = -1;
                    WPTFOUND = -1;
                    name = rt::RTrim(FNCUTMARK(WPTABLE(r, 0), 1));
                    return;
                }
            }
        }
        std::string text = joinLines({"Setting a CP at this location is not possible as:-", "",
                                      "1. For RANDOM locations, the 'CP Location' data Option is NOT set as GPS.",
                                      "2. For PRE-SET locations, the beacon/landmark is NOT a designated CP.", "",
                                      "For the latter:-"});
        if (PLOTLAYERS(0))
            text += CRLF + joinLines({"To show the current designated CP's, click {Show}",
                                      "whereby they will be shown as large black crosshairs", ""});
        text += CRLF + joinLines({"Designated CP's are flagged with an 'X' in the Table",
                                  "file (after the lat/long data).  They should have both",
                                  "GPS and Chart lat/long values and verified as being",
                                  "accurately marked on the chart within reason.", "",
                                  "Click {Table} to edit the Table file and insert the 'X'",
                                  "if so desired.  Click {Show} first to show numbers.",
                                  "Such X's must be placed BEFORE other notations such as ",
                                  "'R', 'G' etc. IMPORTANT: Follow the displayed format",
                                  "and do not remove commas as they separate data items."});
        SHOWMSG(-1, 0, 48, text);
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Getting Way/Turning Pnt");
        ERRFLAG = -1;
    }
}

// ---------------------------------------------------------------- the scratch copy

void Form5::SAVEINFO() {
    const int ch = FILENUMS(30);
    rt::Close(ch);
    rt::Open(FILENAMES(30), rt::OpenMode::Input, ch);
    // Cleared first, so a file shorter than HDRLINES gives blank header lines instead of text left
    // from earlier use.
    for (int i = 1; i <= HDRLINES; ++i) LINES(i).clear();
    for (int i = 1; i <= HDRLINES && !rt::Eof(ch); ++i) rt::LineInput(ch, LINES(i));
    rt::Close(ch);
    // Opening for output empties the file, so the header has to be in LINES by now.
    rt::Open(FILENAMES(30), rt::OpenMode::Output, ch);
    for (int i = 1; i <= HDRLINES; ++i) PUTLINE(30, LINES(i));
    int first = 0;
    bool laterStart = false;
    for (int i = 1; i <= st.NROWS; ++i) {
        if (FNBLANK(PLOTXFER(i, 1))) continue;
        // Finds the first row that will be written and whether a later one holds the first
        // keyword; the choice below needs both before writing starts.
        if (!first) first = i;
        else laterStart = laterStart || FNKWHAS(1, PLOTXFER(i, 2));
    }
    for (int i = 1; i <= st.NROWS; ++i) {
        if (FNBLANK(PLOTXFER(i, 1))) continue;
        // The first written row gets the first keyword in place of its own text, unless
        // FNPRESTARTLEAD accepts it as a lead-in. PLOTXFER itself is not changed.
        const bool start = i == first && !FNPRESTARTLEAD(PLOTXFER(i, 2), laterStart);
        PUTLINE(30, "," + PLOTXFER(i, 1) + ",," + (start ? KEYWORDS(1) : PLOTXFER(i, 2)) + ",");
    }
    // Closes every channel, not just 30, so no caller may keep a file open across this call.
    rt::CloseAll();
}

}  // namespace velnor
