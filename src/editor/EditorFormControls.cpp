// The editor's change tracking, the tidy-up of a row the user leaves, the
// option list, check list and decimal boxes, and the close prompt.
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "program/startup.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

using rt::qt::FromQ;
using rt::qt::ToQ;

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string t;
    for (size_t i = 0; i < lines.size(); ++i) t += (i ? CRLF : "") + lines[i];
    return t;
}

}  // namespace

void Form3::setOptionQuietly(int index) {
    OPTQUIET = -1;
    const int before = CSOptList1->ListIndex();
    CSOptList1->SetListIndex(index);
    // No click came (the index stood already there): nothing is left to swallow.
    if (CSOptList1->ListIndex() == before) OPTQUIET = 0;
}

void Form3::rowChange(int k, int Index) {
    if (EDLOADING) return;
    EDDIRTY = -1;
    switch (k) {
        case 0:
            // The committee's run sheet is timed by the vessel as the standard
            // one is: its change offers the rebuild there too.
            if (EDMODE == 2) EDCHANGES(0) = (EDCHANGES(0) || ROLESTD || ROLECOMM) ? -1 : 0;
            if (EDMODE == 4 && Index == 3) EDCHANGES(0) = (EDCHANGES(0) || ROLESTD) ? -1 : 0;
            break;
        case 1:
            EDCHANGES(1) = -1;
            if (!rt::Trim(EDCOPYSRC(EDMODE)).empty() && mnuEdit.Has(0)) mnuEdit.SetEnabled(0, true);
            if (EDMODE == 5 && EDCHANGES(-1) == 0) {
                SSTART(EDFORMIX, 1, -1, 0);
                EDCHANGES(-1) = -1;
            }
            break;
        case 2: EDCHANGES(2) = -1; break;
        default: EDCHANGES(3) = -1; break;
    }
}

void Form3::sitxEdit1_LostFocus(int Index) {
    if (EDLOADING || !sitxEdit1.Has(Index)) return;
    rt::qt::MaskedEdit* e = sitxEdit1(Index);
    const std::string text = e->Text();
    if (EDMODE == 4) {
        const size_t bar = text.find('|');
        if (bar == std::string::npos) return;
        const std::string ref = rt::Trim(text.substr(0, bar));
        const int dash = FNDASH(ref);
        if (ref.find('#') != std::string::npos || dash < 2) return;
        // Only a lat/long pair is rewritten: other text with a dash (a mistyped
        // position, a heading form) stays as typed for the save's check to name.
        const std::string typed = FNLLPAIRTEXT(ref);
        if (typed.empty()) {
            // Minutes past the largest are said here, where they were typed;
            // the text stays for the user to mend rather than becoming a
            // position nobody typed.
            if (const std::string shaped = FNLLPAIRSHAPE(ref); !shaped.empty())
                rt::ui().MsgBox("*** Error" + CRLF + CRLF + "Invalid Lat or Long detected." + CRLF + ref + " has " +
                                    FNLLPASTMAX(shaped) + "; minutes run from 0 to 99.9999.",
                                16, "Instructions");
            return;
        }
        const std::string pair = FMTLL(LLDEC, FNDASHV(1, typed), FNDASHV(2, typed));
        // The whole reference column is replaced: extra typed decimals must not survive behind the pair.
        e->SetText(FNLJUST(pair, static_cast<int>(bar)) + text.substr(bar));
    } else if (EDMODE == 5) {
        if (FNKWHAS(21, text)) return;
        int js = 1;
        const std::string desc = FNSEP(js, 3, text, "");
        js = 2;
        e->SetText(FNSEP(js, 3, text, FNTDOT("", rt::Trim(desc))));
    }
}

void Form3::sitxEdit2_KeyPress(int Index, int& KeyAscii) {
    if (EDMODE == 4 && Index == 1 && KeyAscii == '.' && sitxEdit2(1)->maxLength() < 4) KeyAscii = 0;
}

void Form3::CSOptList1_Click() {
    if (EDLOADING) return;
    switch (EDMODE) {
        case 1:
            EDDIRTY = -1;
            FMTCHG = -1;
            break;
        case 3: EVLIST_Click(); break;
        case 4:
            EDDIRTY = -1;
            EDCHANGES(0) = -1;
            if (!RFULL && !RNDLOCK) RNDTICK = CSChkList1->Tick(0);
            SETCL();
            focusRow(0, 1);
            break;
        case 5: dataInputClick(); break;
        default: break;
    }
}

void Form3::dataInputClick() {
    if (OPTQUIET) {
        OPTQUIET = 0;
        return;
    }
    const int wanted = static_cast<int>(rt::Val(CSOptList1->List(CSOptList1->ListIndex())));
    if (wanted == DINPMODE) {
        SHOWMSG(-1, 0, 32, "Segment lengths are already in this mode.");
        return;
    }
    std::string text = joinLines(
        {"IMPORTANT ****", "",
         "This operation relies on the LEG numbers in the 1st column being in the correct order and format.",
         "ie. Sequential Leg#'s must appear (and opposite the 1st Leg segment/comment) (Pre-Start numbers if shown "
         "are -ve and go backwards).",
         "", "Note that the '" + KEYWORDS(1) + "' notation should NOT be assigned Leg#1 - use the next line.", ""});
    if (EDDIRTY) text += CRLF + "It may be prudent to save changes to existing data before proceding." + CRLF;
    text += CRLF + "Proceed (Y/N) ?";
    SHOWMSG(-1, 0, 308, text);
    if (OKFLAG(0) != -1) return;
    int rowsKind = 1, mode = wanted, count = NBODY;
    FLIPDINP(rowsKind, mode, count);
    if (OKFLAG(0) == -1) {
        EDDIRTY = -1;
        DINPMODE = wanted;
    }
}

void Form3::CSOptList1_DblClick() {
    if (EDMODE == 3) EVLIST_DblClick();
}

void Form3::CSOptList1_LostFocus() {
    if (EDMODE != 5 || !Loaded()) return;
    focusRow(1, 1);
    if (CSOptList1->ListIndex() + 1 != DINPMODE) setOptionQuietly(DINPMODE - 1);
}

void Form3::Combo1_Click(int Index) {
    (void)Index;
    if (EDLOADING) return;
    EDDIRTY = -1;
    if (EDMODE == 1) FMTCHG = -1;
}

void Form3::Combo1_Change(int Index) {
    if (EDLOADING) return;
    EDDIRTY = -1;
    EDCHANGES(0) = -1;
    if (EDMODE != 1 || !Combo1.Has(Index)) return;
    FMTCHG = -1;
    std::string t = FromQ(Combo1(Index)->currentText());
    const std::string lo = FNSTR(DECMIN), hi = FNSTR(DECMAX);
    if (t < lo)
        t = lo;
    else if (t > hi)
        t = hi;
    if (t.size() >= 2) t = t.substr(0, 1);
    if (t != FromQ(Combo1(Index)->currentText())) Combo1(Index)->setEditText(ToQ(t));
}

void Form3::CSChkList1_Click(int item) {
    if (EDLOADING) return;
    EDDIRTY = -1;
    EDCHANGES(0) = -1;
    if (EDMODE == 4) {
        focusRow(0, 1);
    } else if (EDMODE == 5) {
        focusRow(1, 1);
        // The ticks set below raise this handler again; those must not overwrite the memory.
        if (chkFromCode_) return;
        chkFromCode_ = true;
        if (item == 0) {
            const int a = CSChkList1->Tick(0);
            CSChkList1->SetTick(1, a == 1 ? PRTOPTMEM(1) : 0);
            CSChkList1->SetTick(2, a == 0 ? PRTOPTMEM(2) : 0);
            CSChkList1->SetItemEnabled(1, a == 1);
            CSChkList1->SetItemEnabled(2, a == 0);
        } else if (item == 1 || item == 2) {
            PRTOPTMEM(item) = CSChkList1->Tick(item);
        }
        chkFromCode_ = false;
    }
}

void Form3::MSGREB(int LM1, int LM2) {
    (void)LM1, (void)LM2;  // one caller, one text
    std::string t = "*** IMPORTANT" + CRLF + CRLF + "Either the Lat/Long Ratio Method OR" + CRLF +
                    "the Dec. Pnt values have been changed." + CRLF + CRLF;
    if (EDMODE != 4) {
        const std::string step3 = "Re-build the T/Pnt Run Sheet using <RUN SHEET>.Edit the Run Sheet.";
        t += "Changes to Instructions/Course have to be manually activated by:-" + CRLF + CRLF + "   1. " +
             "Edit with [Instr'ns] and {File/Event}{Save}" + " (see the NOTE)." + CRLF +
             "   2. Re-build the Course from the Instructions using <EVENT>." + CRLF + "   3. " +
             (RFULL ? rt::Trim(step3.substr(47)) : step3.substr(0, 47)) + CRLF + CRLF;
    }
    t += "NOTE:-" + CRLF + "Changing the Instructions Lat/Long Dec. Pnts to less than the original " +
         "cannot be reversed after saving (unless a backup is restored)." + CRLF;
    SHOWMSG(-1, 0, 32, t);
}

// The editor's pre-start entry as the defaults keep it: a blank-separated
// count and length. After a save the entry is the stored "counts`lengths`
// headings" text, whose first count and first length are taken; a text
// without counts (pre-starts off) leaves the defaults as they are.
static std::string preStartDefaults(const std::string& entry) {
    const size_t tick = entry.find('`');
    if (tick == std::string::npos) return rt::Trim(entry);
    const size_t tick2 = entry.find('`', tick + 1);
    auto first = [](const std::string& item) {
        const std::string t = rt::Trim(item);
        return t.substr(0, t.find(' '));
    };
    const std::string count = first(entry.substr(0, tick));
    const std::string length = first(entry.substr(tick + 1, tick2 == std::string::npos ? std::string::npos : tick2 - tick - 1));
    if (count.empty() || length.empty()) return {};
    return count + " " + length;
}

void Form3::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)UnloadMode;
    if (!EDDIRTY) return;
    Cancel = 0;
    const int answer = rt::ui().MsgBox("Save Changes (Y/N)?" + CRLF + CRLF + "Click [Cancel] to go back.", 35, "Save");
    if (answer == rt::vbYes) {
        // A save that failed keeps the window open with its changes, so the user can retry or answer No.
        SAVEINFO(-1);
        if (SAVEABORT) {
            Cancel = -1;
            return;
        }
        if (EDMODE == 4) {
            const std::string defaults = preStartDefaults(PSROWS(-1, 0));
            if (!defaults.empty() && defaults != rt::Trim(PSROWS(-2, 0))) {
                PSROWS(-2, 0) = defaults;
                SAVEPTH();
            }
        }
        if (FMTCHG) MSGREB(-1, 0);
    } else if (answer == rt::vbNo) {
        EDCHANGES.Erase();
    } else {
        Cancel = -1;
        return;
    }
    if (SPECCHG) REREADEVENT();
    EDDIRTY = 0;
    PLOTCHG = 0;
    BLDCTX(0) = 0;
}

}  // namespace velnor
