// Line and check-point commands of the editor, and the AddLine/DelLine
// captions and enabling.
#include "core/format.h"
#include "core/messages.h"
#include "core/notation.h"
#include "core/text.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/editor.h"

namespace velnor {

namespace {

// Check-point header rows: 7 value characters and a separator per slot.
constexpr int kSlotW = 8, kSlots = 15;

}  // namespace

// Puts "CPts" for 0, or "Line" for any other value, into the captions of entries 2 and 3. Without
// CPROWS or ADDDELOK the captions stay as they are.
void Form3::SETEAD(int IEAD) {
    if (!CPROWS || !ADDDELOK) return;
    const std::string part = std::string("CPtsLine").substr(static_cast<size_t>(IEAD ? 4 : 0), 4);
    for (int i : {2, 3}) {
        std::string c = mnuDAT.Caption(i);
        // Overwrites characters 5 to 8 and keeps the length, so "&AddLine" becomes "&AddCPts" and
        // can be switched back. Shorter captions have no such part and are left alone.
        if (c.size() >= 8) c.replace(4, 4, part);
        mnuDAT.SetCaption(i, c);
    }
}

void Form3::ENADDDEL(int IEAD) {
    // GOTFCNT holds back the first calls. If CPROWS is -1 and the count starts at 0, the limit is
    // 2 and the count rises by one per call, so two calls pass without effect. With CPROWS at 0
    // the count does not move.
    if (GOTFCNT >= -2 * CPROWS && ADDDELOK) {
        SETEAD(IEAD);
        const bool on = FNLAC0() || IEAD == 1;
        mnuDAT.SetEnabled(2, on);
        mnuDAT.SetEnabled(3, on);
    }
    GOTFCNT -= CPROWS;
}

// FNLAC0 decides whether the command works on check points or on body lines. For check points any
// Index other than 2 deletes, so pass only 2 or 3.
void Form3::LINECMD(int Index) {
    if (FNLAC0()) {
        checkPointColumn(Index == 2);
    } else if (Index == 2) {
        addLine();
    } else if (Index == 3) {
        deleteLine();
    }
}

std::string Form3::column(const std::string& row, int col) {
    int js = 1;
    return FNSEP(js, col, row, "");
}

// The sign of js selects the alignment: -2 sets the value to the right of its column and 2 does
// not. The whole row is returned and nothing is stored until the caller passes it to setBody.
std::string Form3::withColumn(const std::string& row, int col, const std::string& value, bool right) {
    int js = right ? -2 : 2;
    return FNSEP(js, col, row, value);
}

void Form3::setBody(int i, const std::string& text) { sitxEdit1(i)->SetText(text); }
std::string Form3::body(int i) const { return sitxEdit1(i)->Text(); }

// Opens a row at the insertion point by moving the later rows down. Nothing is moved when that
// point is off screen, or when the last row holds text that would be pushed out.
void Form3::addLine() {
    const int f = EDFOCUS(0);
    const std::string blank = FNEDMASK(EDFORMIX, 1, 1);
    // An opened row is the blank text with its last character replaced by '_'. Both forms count as
    // empty in the last row.
    const std::string freed = blank.substr(0, blank.size() - 1) + "_";
    const std::string last = body(NBODY);
    if (FNROWOFF(EDFORMIX)) {
        rt::ui().MsgBox("INSERTION POINT is OFF Screen.", 16, "Adding a Line");
        return;
    }
    if (last != blank && last != freed) {
        rt::ui().Beep();
    } else {
        // Runs from the bottom so that no row is overwritten before it is copied. With f 5 and
        // NBODY 8 it copies 7 to 8, 6 to 7 and 5 to 6.
        for (int i = NBODY; i >= f + 1; --i) setBody(i, body(i - 1));
        setBody(f, freed);
        // carryOnAdd reads row f + 1, so it must not run for the last row.
        if (EDMODE == 5 && f < NBODY) carryOnAdd(f, freed);
        SSTART(EDFORMIX, 1, 3, EDFOCUS(0));
        // Moved leg numbers or an opened pre-start block are changes the close prompt must see.
        EDDIRTY = -1;
        EDCHANGES(1) = -1;
    }
    if (EDMODE == 5 && DINPNOTE) {
        SHOWMSG(-1, 0, 48,
                "IMPORTANT ***" + CRLF + CRLF + "Before firstly entering data, ensure the" + CRLF +
                    "'Data Input - Actual/Progressive lengths'" + CRLF + "option is set to the desired method.");
        DINPNOTE = 0;
    }
}

// Expects the new row at f and the line pushed down at f + 1. The leg number moves up to the new
// row, which thus becomes the first line of that leg, and the heading follows if FNVSW("^") holds.
void Form3::carryOnAdd(int f, const std::string& freed) {
    int js = 0;
    FNSEP(js, 1, "", "");
    std::string fresh = body(f), old = body(f + 1);
    const std::string leg = column(old, 1), heading = column(old, 4);
    fresh = withColumn(fresh, 1, rt::Trim(leg), true);
    old = withColumn(old, 1, "", false);
    if (FNKWHAS(2, old) && !rt::Trim(leg).empty() && !HASBREAK) fresh = withColumn(fresh, 3, "*" + KEYWORDS(-2), false);
    if (FNVSW("^")) {
        fresh = withColumn(fresh, 4, rt::Trim(heading), true);
        old = withColumn(old, 4, "_", true);
    }
    setBody(f, fresh);
    setBody(f + 1, old);
    // Opens a second row before a start line: row f becomes a '.' line with KEYWORDS(0), row f + 1
    // gets leg -1 and the focus, and the start line ends up at f + 2.
    if (FNISSTARTEV(old) && STARTLIST.find(FMTNUM(f, 0, 5)) != std::string::npos) {
        for (int i = NBODY; i >= f + 2; --i) setBody(i, body(i - 1));
        setBody(f + 1, freed);
        setBody(f, withColumn(body(f), 3, "." + KEYWORDS(0), false));
        setBody(f + 1, withColumn(body(f + 1), 1, "-1", true));
        focusRow(1, f + 1);
    }
    ACTLEN(-1);
    ACTLEN(0);
}

void Form3::deleteLine() {
    const int f = EDFOCUS(0);
    std::string old = body(f);
    // Drops the '_' mark, so that an opened but unused row can match the blank text and go without
    // a question.
    if (!old.empty() && old.back() == '_') old.back() = ' ';
    const std::string blank = FNEDMASK(EDFORMIX, 1, 1);
    if (FNROWOFF(EDFORMIX)) {
        rt::ui().MsgBox("INSERTION POINT is OFF Screen.", 16, "Deleting a Line");
        return;
    }
    // Both stay empty for a blank row or another mode, and Val of an empty leg is 0, so nothing is
    // carried over further down.
    std::string leg, heading;
    if (old != blank && EDMODE == 5) {
        int js = 0;
        FNSEP(js, 1, "", "");
        leg = column(old, 1);
        heading = column(old, 4);
        if (FNKWHAS(1, column(old, 3))) {
            rt::ui().MsgBox("The line containing" + CRLF + CRLF + KEYWORDS(1) + CRLF + CRLF + "MUST not be deleted.",
                            16, "Deleting a Line");
            return;
        }
        std::string q;
        if (rt::Val(leg) > 0)
            q = "****WARNING:" + CRLF + "This line contains a Leg Number (#). Leg #'s MUST" + CRLF +
                "exist and be sequential. Velnor will normally maintain" + CRLF +
                "the Leg # on deleting the line, but if a Leg # is lost" + CRLF +
                "then ensure all Leg #'s (in sequence) are correct." + CRLF + CRLF;
        js = 3;
        q += "Deleting Line #" + FNSTR(f) + CRLF + CRLF + FNSEP(js, 0, old, "") + CRLF + CRLF + "Proceed ?";
        if (rt::ui().MsgBox(q, 308, "Deleting a Line") != rt::vbYes) return;
    }
    // Runs from the top, the reverse of addLine, so each row is read before it is overwritten. The
    // last row keeps its old text until it is reset below.
    for (int i = f; i <= NBODY - 1; ++i) setBody(i, body(i + 1));
    if (EDMODE == 5) {
        if (rt::Val(leg) > 0) {
            // Row f now holds the line that followed, and it takes over the deleted line's leg
            // number so the number is not lost with the line.
            std::string now = withColumn(body(f), 1, rt::Trim(leg), true);
            if (FNVSW("^")) now = withColumn(now, 4, rt::Trim(heading), true);
            setBody(f, now);
        }
        ACTLEN(-1);
        ACTLEN(0);
    }
    SSTART(EDFORMIX, 1, 3, EDFOCUS(0));
    setBody(NBODY, blank.substr(0, blank.size() - 1) + "_");
    EDDIRTY = -1;
    // The save rebuilds the pre-starts only when it sees the body changed.
    EDCHANGES(1) = -1;
}

void Form3::checkPointColumn(bool add) {
    const int hdr = EDFOCUS(1);
    const int caret = rows(0).Has(hdr) ? sitxEdit0(hdr)->SelStart() : 0;
    // Turns the caret into a slot from 1 and p into that slot's first character, also from 1.
    // Carets 0 to 6 give slot 1, and caret 7, at the separator, gives slot 2. Slot 3 starts at
    // character 17.
    const int n = (caret + 1) / kSlotW + 1;
    const int p = (n - 1) * kSlotW + 1;
    const int L = static_cast<int>(sitxEdit0(1)->Mask().size());
    if (add) {
        // The last slot would fall off: refuse rather than lose a check point.
        const int lastAt = (kSlots - 1) * kSlotW;
        for (int r = 1; r <= 2; ++r) {
            const std::string t = sitxEdit0(r)->Text();
            // Compares the seven characters of slot 15 with the same part of the empty row. Either
            // row having content there stops the insertion before the question is asked.
            if (rt::Mid(t, lastAt + 1, kSlotW - 1) != rt::Mid(FNEDMASK(EDFORMIX, 0, r), lastAt + 1, kSlotW - 1)) {
                rt::ui().Beep();
                focusRow(0, hdr);
                return;
            }
        }
    }
    if (rt::ui().MsgBox(std::string(add ? "Add New CP#" : "Delete CP#") + FNSTR(n), 52, "") == rt::vbYes) {
        // Both rows shift together, so that a code and its station stay in the same slot. At slot
        // 3, adding keeps 16 characters and inserts seven blanks and a '|', while deleting goes on
        // from character 25.
        for (int r = 1; r <= 2; ++r) {
            const std::string t = sitxEdit0(r)->Text();
            const std::string moved = add ? rt::Left(t, p - 1) + std::string(kSlotW - 1, ' ') + "|" + rt::Mid(t, p)
                                          : rt::Left(t, p - 1) + rt::Mid(t, p + kSlotW);
            // Adding makes the text eight characters too long, so it is cut back to the mask
            // length of row 1.
            sitxEdit0(r)->SetText(rt::Left(moved, L));
        }
        EDDIRTY = -1;
    }
    focusRow(0, hdr);
}

}  // namespace velnor
