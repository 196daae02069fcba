// Instructions and run sheets in the editor: loads, saves and the
// segment-length bookkeeping. Placeholders until those are built; ACTLEN
// already keeps the used-row count and the start-row list the line commands need.
#include "core/fields.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/notation.h"
#include "editor/EditorForm.h"
#include "editor/editstate.h"
#include "rt/number.h"
#include "rt/strings.h"

namespace velnor {

void Form3::LOADINSTR() {}
void Form3::LOADRSHT() {}

void Form3::SAVEINFO(int& LSVE) {
    SAVEABORT = 0;
    if (EDMODE >= 1 && EDMODE <= 3 && !SAVEMASTER(LSVE)) SAVEABORT = -1;
}

void Form3::ACTLEN(int mode) {
    int oal = 0, icx = 0;
    ACTLEN(mode, oal, icx);
}

void Form3::ACTLEN(int& IAL, int& OAL, int& ICX) {
    (void)OAL, (void)ICX;
    if (IAL == -1) {
        NUSED = 0;
        const std::string blank = FNEDMASK(EDFORMIX, 1, 1);
        for (int i = NBODY; i >= 1; --i) {
            std::string t = sitxEdit1(i)->Text();
            for (char& c : t)
                if (c == '_') c = ' ';
            if (t != blank) {
                NUSED = i;
                break;
            }
        }
    } else if (IAL == 0) {
        STARTLIST.clear();
        PRESEEN = 0;
        for (int i = 1; i <= NUSED; ++i) {
            const std::string t = sitxEdit1(i)->Text();
            if (rt::Val(t) < 0) PRESEEN = -1;
            if (FNISSTARTEV(t)) {
                STARTLIST += FMTNUM(PRESEEN ? -i : i, 0, 5);
                PRESEEN = 0;
            }
        }
    }
}

void Form3::FLIPDINP(int& IOF, int& IO, int& NT) {
    (void)IOF, (void)IO, (void)NT;
    OKFLAG(0) = -1;
}

void Form3::STORERS(int& NRL, int32_t& ORL) {
    NRL = 0;
    ORL = 0;
}

void Form3::SETCL() {
    if (!CSChkList1) return;
    if (RFULL) {
        if (CSChkList1->ListCount() > 1) CSChkList1->SetTick(1, RNDTICK ? 1 : 0);
        return;
    }
    RNDLOCK = CSOptList1 && CSOptList1->ListIndex() % 2 == 1 ? -1 : 0;
    CSChkList1->SetTick(0, RNDLOCK ? 0 : (RNDTICK ? 1 : 0));
    CSChkList1->setEnabled(!RNDLOCK);
}

}  // namespace velnor
