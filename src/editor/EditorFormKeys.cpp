// How the editor is worked from the keyboard: window keys, paging, walking
// the rows, F4/F5, and the caret memory that puts a newly focused row's caret
// where the user was working.
#include <QApplication>
#include <QLineEdit>

#include <cmath>

#include "core/masterdata.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "state/editor.h"

namespace velnor {

using rt::qt::PixelsToTwips;

namespace {

enum Key : int { kPgUp = 33, kPgDn = 34, kUp = 38, kDown = 40, kEnter = 13, kF4 = 115, kF5 = 116, kTab = 9 };
enum Colour : int { kLightRed = 12, kWhite = 15 };

}  // namespace

int Form3::windowHeight() const { return Widget() ? PixelsToTwips(Widget()->height()) : 0; }

// A row that is absent, disabled or hidden is passed over and the focus stays where it was.
void Form3::focusRow(int k, int i) {
    if (!rows(k).Has(i)) return;
    rt::qt::MaskedEdit* e = rows(k)(i);
    if (e->isEnabled() && e->isVisible()) e->setFocus();
}

void Form3::rowTabOrder() {
    // Rows made after the window's other controls would otherwise follow them in the chain.
    QWidget* prev = nullptr;
    // setTabOrder links one pair at a time, and prev carries over between the groups, so the last
    // row of group 0 leads to the first of group 1.
    for (int k : {0, 1}) {
        for (int i : rows(k).Indices()) {
            QWidget* row = rows(k)(i);
            if (prev) QWidget::setTabOrder(prev, row);
            prev = row;
        }
    }
}

void Form3::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    lastKeyDown_ = KeyCode;
    if (!CSForm1) return;
    const int pos = CSForm1->VScrollPos();
    // A page is three quarters of the window, so part of the old view stays visible. With a height
    // of 8000, PgUp from 4000 gives -2000, which is held at 0.
    const double page = 0.75 * windowHeight();
    if (KeyCode == kPgUp) {
        const long v = std::lround(pos - page);
        CSForm1->SetVScrollPos(v > 0 ? static_cast<int>(v) : 0);
    } else if (KeyCode == kPgDn) {
        CSForm1->SetVScrollPos(static_cast<int>(pos + page));
    }
}

void Form3::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 12 && EDMODE == 5) {
        const int current = static_cast<int>(rt::Val(CSOptList1->List(CSOptList1->ListIndex())));
        // The option list counts from 0 and the modes from 1, hence the index of DINPMODE - 1
        // below.
        DINPMODE = current == 1 ? 2 : 1;
        setOptionQuietly(DINPMODE - 1);
        EDDIRTY = -1;
    }
    // Tab also arrives as 9: only Ctrl+I toggles the reference lock.
    if (KeyAscii == 9 && lastKeyDown_ != kTab && EDMODE == 4 && ROLECOMP && FNLCI(EVCODE) && EDITREFS == 0) {
        EDUNLOCK = EDUNLOCK ? 0 : -1;
        sitxEdit3(0)->setEnabled(EDUNLOCK != 0);
        for (int i = NBODY; i >= 1; --i)
            if (sitxEdit1.Has(i)) sitxEdit1(i)->setEnabled(EDUNLOCK != 0);
        MENUVIS();
        if (EDUNLOCK) {
            // The rows were enabled above; focusRow would skip a row that was still disabled.
            focusRow(1, 1);
            PRNTINFO(1, 1, kWhite, 2.0, 0, CTRLIHINT);
        } else {
            PRNTINFO(1, 1, kLightRed, 2.0, 0, CTRLIHINT);
        }
        CSForm1->SetVScrollPos(0);
    }
    if (KeyAscii == 27) {
        KeyAscii = 0;
        Unload();
        return;
    }
    // Double quote, apostrophe, comma and vertical bar are swallowed. The bar belongs to the
    // string reformatReferences gives DATAIN to split a row.
    if (KeyAscii == 34 || KeyAscii == 39 || KeyAscii == 44 || KeyAscii == 124) KeyAscii = 0;
}

void Form3::PAGEUPDOWN(int IEDT, int Index, int KeyCode) {
    if (KeyCode == kPgUp) {
        PAGEPOS = std::max(PAGEPOS - PAGESTEP, 0);
        CSForm1->SetVScrollPos(PAGEPOS);
    } else if (KeyCode == kPgDn) {
        PAGEPOS = std::min(PAGEPOS + PAGESTEP, CANVASH);
        CSForm1->SetVScrollPos(PAGEPOS);
    }
    if (IEDT == 1 && EDMODE == 5) SSTART(EDFORMIX, 1, 2, 0);
    if (KeyCode == kF4) mnuDAT_Click(2);
    if (KeyCode == kF5) mnuDAT_Click(3);
    // F4 or F5 may have closed the window, in which case there are no rows left to walk.
    if (!Loaded()) return;
    SETSITXED(EDFORMIX, IEDT);
    // The header fields of mode 4 are numbered from 0, other rows from 1. The upper end is worked
    // out from the row count, so the numbering must have no gaps.
    const int lo = (IEDT == 0 && EDMODE == 4) ? 0 : 1;
    const int hi = lo + static_cast<int>(rows(CURARR).Indices().size()) - 1;
    int target = -1;
    // Walking wraps round: with rows 1 to 30, Down on 30 goes to 1 and Up on 1 goes to 30.
    if (KeyCode == kEnter || KeyCode == kDown) target = Index + 1 > hi ? lo : Index + 1;
    if (KeyCode == kUp) target = Index - 1 < lo ? hi : Index - 1;
    if (KeyCode == kEnter) SSTART(EDFORMIX, IEDT, 0, 0);
    if (target >= 0) focusRow(CURARR, target);
}

void Form3::SETSITXED(int IFMX, int IEDT) {
    (void)IFMX;
    if (IEDT == 0 || IEDT == 1) CURARR = IEDT;
}

// CARETCOL has two halves. Entries 0 to 3 hold a column noted with JIPT 2, and 4 to 7 the column
// that JIPT 3 gives to the newly focused row; -1 copies the first to the second and 0 resets the
// second. When the focus is not on a line edit, 1 and 2 leave the memory unchanged.
void Form3::SSTART(int IFMX, int IEDT, int JIPT, int JNDX) {
    SETSITXED(IFMX, IEDT);
    if (IEDT < 0 || IEDT > 3) return;
    const auto* active = Widget() ? qobject_cast<const QLineEdit*>(Widget()->focusWidget()) : nullptr;
    switch (JIPT) {
        case -1: CARETCOL(IEDT + 4) = CARETCOL(IEDT); break;
        case 0: CARETCOL(IEDT + 4) = 0; break;
        case 1:
            if (active) CARETCOL(IEDT + 4) = active->hasSelectedText() ? active->selectionStart() : active->cursorPosition();
            break;
        case 2:
            if (active) CARETCOL(IEDT) = active->hasSelectedText() ? active->selectionStart() : active->cursorPosition();
            break;
        case 3:
            if (rows(CURARR).Has(JNDX)) rows(CURARR)(JNDX)->SetSelStart(CARETCOL(IEDT + 4));
            break;
        default: break;
    }
}

void Form3::rowKeyUp(int k) {
    // In mode 5 the rows' column is noted by PAGEUPDOWN instead.
    if (k == 1 && EDMODE == 5) return;
    SSTART(EDFORMIX, k, 1, 0);
}

void Form3::rowClick(int k) {
    SSTART(EDFORMIX, k, 1, 0);
    MOUSEFOC = 0;
}

void Form3::rowGotFocus(int k, int Index) {
    if (k == 0) {
        EDFOCUS(1) = Index;
        SITXGOTF(0, Index);
        EDFOCUS(0) = 1;
    } else {
        SITXGOTF(1, Index);
        // Set after SITXGOTF, which compares the new index with the row focused before.
        EDFOCUS(0) = Index;
    }
}

void Form3::SITXGOTF(int IEDT, int Index) {
    if (!EDLOADING) {
        int row = Index;
        // A step of exactly one row is treated as walking, and the view follows. A jump further
        // away does not scroll, except to the first or last row below.
        if (std::abs(Index - EDFOCUS(0)) == 1) PAGESCROLL(row, Index - EDFOCUS(0));
        if (Index == 1)
            CSForm1->SetVScrollPos(0);
        else if (Index == NBODY && IEDT == 1)
            CSForm1->SetVScrollPos(CANVASH);
        // With MOUSEFOC at -1 the caret is left alone, so it stays where the user clicked.
        if (MOUSEFOC != -1) SSTART(EDFORMIX, IEDT, 3, Index);
    }
    MOUSEFOC = 0;
    EDCHANGES(-1) = 0;
    ENADDDEL(IEDT);
}

void Form3::PAGESCROLL(int& row, int II) {
    (void)II;
    const QWidget* f = Widget() ? Widget()->focusWidget() : nullptr;
    if (!f || !CSForm1) return;
    const int top = topOf(f);
    const int a = windowHeight() - 1000;
    const int v = CSForm1->VScrollPos();
    if (row > NBODY) {
        row = 1;
        CSForm1->SetVScrollPos(0);
    } else if (top >= v + a) {
        CSForm1->SetVScrollPos(top);
    } else if (top < v) {
        // Going up, the row lands near the bottom instead: with a height of 8000 the limit is
        // 7000, so a row at 9000 scrolls the view to 2000.
        CSForm1->SetVScrollPos(top - a > 0 ? top - a : 0);
    }
}

int Form3::FNROWOFF(int IFMX) const {
    (void)IFMX;
    if (!sitxEdit1.Has(EDFOCUS(0)) || !sitxEdit1.Has(1) || !CSForm1) return 0;
    const int top = topOf(sitxEdit1(EDFOCUS(0)));
    const int h = heightOf(sitxEdit1(1));
    const int v = CSForm1->VScrollPos();
    const int H = windowHeight();
    // The row counts as out of view when less than one and a half row heights remain below its
    // top. At scroll 0, height 8000 and rows of 240 the limit is 7640.
    return (top < v || v + H - 1.5 * h < top) ? -1 : 0;
}

}  // namespace velnor
