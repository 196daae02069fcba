// Instructions and run sheets in the editor: the window's side of the loads,
// the save and the segment-length bookkeeping (the work itself is in
// editfiles, over a copy of the rows).
#include "editor/EditorForm.h"

#include <algorithm>

#include "core/format.h"
#include "core/messages.h"
#include "state/core.h"
#include "state/editor.h"

namespace velnor {

namespace {

// Window variables shared with the file work, copied in and out around each call.
template <class From, class To>
void copyVars(const From& f, To& t) {
    // Being a template, it serves both ways, window to file work and back. A field the two sides
    // share must stand in this list, or the work reads an old value and its result does not reach
    // the window.
    t.EDSLOT = f.EDSLOT;
    t.STARTROW = f.STARTROW;
    t.HASBREAK = f.HASBREAK;
    t.DINPNOTE = f.DINPNOTE;
    t.RNDTICK = f.RNDTICK;
    t.RNDLOCK = f.RNDLOCK;
    t.NUSED = f.NUSED;
    t.FMTCHG = f.FMTCHG;
    t.PRTOPTMEM = f.PRTOPTMEM;
    t.RSHDR2 = f.RSHDR2;
    t.RSHDRF7 = f.RSHDRF7;
    t.PSTEXT = f.PSTEXT;
    t.LEGMARKS = f.LEGMARKS;
    t.STARTLIST = f.STARTLIST;
    t.INSTART = f.INSTART;
    t.PRESEEN = f.PRESEEN;
    t.CURLEG = f.CURLEG;
    t.PREVSEG = f.PREVSEG;
    t.CURSEG = f.CURSEG;
}

}  // namespace

// Takes a snapshot by value, so the file work can change it without touching a control. Controls
// that do not exist leave the EdRows default in place; tickOff and listOff are -1 when the item or
// the list is disabled.
EdRows Form3::PULLROWS() const {
    EdRows r;
    for (int k = 1; k <= 3; ++k) {
        if (sitxEdit0.Has(k)) r.headMask(k) = sitxEdit0(k)->Mask(), r.head(k) = sitxEdit0(k)->Text();
        if (sitxEdit2.Has(k)) r.psMask(k) = sitxEdit2(k)->Mask(), r.ps(k) = sitxEdit2(k)->Text();
    }
    if (sitxEdit3.Has(0)) r.llraMask = sitxEdit3(0)->Mask(), r.llra = sitxEdit3(0)->Text();
    if (sitxEdit1.Has(1)) r.bodyMask = sitxEdit1(1)->Mask();
    r.body.ReDim(0, std::max(NBODY, 0));
    for (int i = 1; i <= NBODY; ++i)
        if (sitxEdit1.Has(i)) r.body(i) = sitxEdit1(i)->Text();
    if (CSOptList1) r.optIndex = std::max(CSOptList1->ListIndex(), 0);
    if (CSChkList1)
        for (int i = 0; i < CSChkList1->ListCount() && i <= r.tick.UBound(); ++i) {
            r.tick(i) = CSChkList1->Tick(i);
            r.tickOff(i) = CSChkList1->ItemEnabled(i) ? 0 : -1;
        }
    if (CSChkList1) r.listOff = CSChkList1->isEnabled() ? 0 : -1;
    return r;
}

// Writes a snapshot back, without the masks. Texts, ticks and the option are set where they differ
// from what the control shows, which spares the others a rewrite. The row loop stops at the
// shorter of window and snapshot, and the headings are printed after the rows.
void Form3::PUSHROWS(const EdRows& r) {
    auto put = [](rt::qt::MaskedEdit* e, const std::string& text) {
        if (e->Text() != text) e->SetText(text);
    };
    for (int k = 1; k <= 3; ++k) {
        if (sitxEdit0.Has(k)) put(sitxEdit0(k), r.head(k));
        if (sitxEdit2.Has(k)) put(sitxEdit2(k), r.ps(k));
    }
    if (sitxEdit3.Has(0)) put(sitxEdit3(0), r.llra);
    for (int i = 1; i <= NBODY && i <= r.NBODY(); ++i)
        if (sitxEdit1.Has(i)) put(sitxEdit1(i), r.body(i));
    if (CSOptList1 && r.optIndex < CSOptList1->ListCount() && CSOptList1->ListIndex() != r.optIndex)
        CSOptList1->SetListIndex(r.optIndex);
    if (CSChkList1) {
        for (int i = 0; i < CSChkList1->ListCount() && i <= r.tick.UBound(); ++i) {
            if (CSChkList1->Tick(i) != r.tick(i)) CSChkList1->SetTick(i, r.tick(i));
            CSChkList1->SetItemEnabled(i, r.tickOff(i) == 0);
        }
        CSChkList1->setEnabled(r.listOff == 0);
    }
    for (const EdRows::Heading& h : r.headings) PRNTINFO(h.kind, h.row, h.colour, h.above, 0, h.text);
}

namespace {

// Runs one piece of file work on the window's rows and variables.
template <class Work>
void onRows(Form3& f, bool pushRows, Work work) {
    // The order matters: rows and variables are copied in, the work runs on the copies, then the
    // variables and, if asked, the rows go back. If the work throws, neither copy back is reached.
    EdRows r = f.PULLROWS();
    copyVars(f, f.ED);
    // These four go in but not out: copyVars does not carry them, so a value the work gives them
    // in ED stays there.
    f.ED.RSTD = f.RSTD;
    f.ED.RFULL = f.RFULL;
    f.ED.CPROWS = f.CPROWS;
    f.ED.SPECCHG = f.SPECCHG;
    work(r, f.ED);
    copyVars(f.ED, static_cast<Form3State&>(f));
    if (pushRows) f.PUSHROWS(r);
}

}  // namespace

void Form3::LOADINSTR() {
    onRows(*this, true, [](EdRows& r, EdVars& v) { EDLOADINSTR(r, v); });
}

void Form3::LOADRSHT() {
    onRows(*this, true, [](EdRows& r, EdVars& v) { EDLOADRSHT(r, v); });
}

void Form3::SETCL() {
    onRows(*this, true, [](EdRows& r, EdVars& v) { EDSETCL(r, v); });
}

// Leaves the outcome in SAVEABORT, 0 when written and -1 when not. The references are checked just
// for mode 4 with a nonzero LSVE, so the plots and reports, which pass 0, do not raise the
// question.
void Form3::SAVEINFO(int& LSVE) {
    // The season, vessel and event-list modes save through their own writers.
    if (EDMODE >= 1 && EDMODE <= 3) {
        SAVEABORT = SAVEMASTER(LSVE) ? 0 : -1;
        return;
    }
    if (EDMODE == 4 && LSVE != 0 && !REFSOK()) {
        SAVEABORT = -1;
        return;
    }
    bool written = false;
    // After a save of the instructions the rows show what the file holds.
    const bool show = EDMODE == 4 && LSVE != 0;
    // The push is turned off here because it depends on the outcome: a failed save must not
    // overwrite what was typed. EDLOADING is -1 while the rows are filled and then gets its
    // earlier value back, not 0, so a load already under way keeps its mark.
    onRows(*this, false, [&](EdRows& r, EdVars& v) {
        written = EDSAVE(r, v, LSVE);
        if (written && show) {
            const int loading = EDLOADING;
            EDLOADING = -1;
            PUSHROWS(r);
            EDLOADING = loading;
        }
    });
    SAVEABORT = written ? 0 : -1;
}

// False stops the save. With 13 bad lines, ten are named and the text adds "(and 3 more lines)";
// after a No the cursor goes to the first of them, with the scroll position kept at 0 or above.
bool Form3::REFSOK() {
    const std::vector<EdBadRef> bad = EDCHECKREFS(PULLROWS());
    if (bad.empty()) return true;
    constexpr size_t kNamed = 10;
    std::string text = "ERROR - Instruction Data" + CRLF + CRLF;
    for (size_t k = 0; k < bad.size() && k < kNamed; ++k)
        text += "Line " + FNSTR(bad[k].row) + ": " + bad[k].why + CRLF;
    if (bad.size() > kNamed) text += "(and " + FNSTR(static_cast<int>(bad.size() - kNamed)) + " more lines)" + CRLF;
    text += CRLF + "The course is built from the lines as they stand." + CRLF + CRLF +
            "Save them as they are (Y/N)?  [No] goes to the line to mend it.";
    SHOWMSG(-1, 0, 308, text);
    if (OKFLAG(0)) return true;
    if (sitxEdit1.Has(bad[0].row)) {
        rt::qt::MaskedEdit* e = sitxEdit1(bad[0].row);
        if (CSForm1) CSForm1->SetVScrollPos(std::max(topOf(e) - 1000, 0));
        e->setFocus();
        e->SetSelStart(0);
    }
    return false;
}

void Form3::ACTLEN(int mode) {
    int oal = 0, icx = 0;
    ACTLEN(mode, oal, icx);
}

void Form3::ACTLEN(int& IAL, int& OAL, int& ICX) {
    onRows(*this, false, [&](EdRows& r, EdVars& v) { EDACTLEN(r, v, IAL, OAL, ICX); });
}

void Form3::FLIPDINP(int& IOF, int& IO, int& NT) {
    // IOF is tested before the work runs, so the push follows the value the caller gave, even if
    // the call changes it.
    onRows(*this, IOF == 1, [&](EdRows& r, EdVars&) { EDFLIPDINP(r, IOF, IO, NT); });
}

void Form3::STORERS(int& NRL, int32_t& ORL, bool asRead) {
    onRows(*this, false, [&](EdRows& r, EdVars& v) { EDSTORERS(r, NRL, ORL, asRead ? &v : nullptr); });
}

}  // namespace velnor
