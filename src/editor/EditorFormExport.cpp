// The editor's CSV imports into the rows and the run-sheet exports: as a CSV
// file, or as a new event's instructions built from the edited run sheet.
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/tableverify.h"
#include "core/text.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "options/csvexchange.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/rsinstructions.h"
#include "state/core.h"
#include "state/editor.h"

namespace velnor {

namespace {

void splitImported(const std::string& line) {
    INLINE = line;
    DATAIN(-1, 0, "");
}

}  // namespace

// Reads the job's CSV file into LINES through the options dialog; the number
// of lines, or -1 when the dialog did not proceed or the import failed.
int Form3::importCsv(int job, int mode) {
    keepScroll();
    SHOWDBX7(job);
    if (OKFLAG(0) != -1) return -1;
    int failed = 0;
    CSVIMEX(mode, 0, failed);
    if (failed) return -1;
    return rt::CInt(rt::Val(PATHOPTS(0, 1)));
}

void Form3::setImportedRow(int i, const std::string& text) {
    if (sitxEdit1.Has(i)) sitxEdit1(i)->SetText(text);
}

void Form3::importRunSheetCsv() {
    const int n = importCsv(6, 2);
    if (n < 0) return;
    int js = 0;
    FNSEP(js, 1, "", "");
    LEGMARKS.clear();
    STARTLIST.clear();
    const std::string types = "0" + FNSTR(DISTDEC) + "<1";
    for (int i = 1; i <= NBODY; ++i) {
        if (i > n) {
            setImportedRow(i, FNEDMASKTEXT(sitxEdit1(1)->Mask()));
            continue;
        }
        bool major = i == 1 || i == n;
        if (!major) {
            splitImported(LINES(i + 1));
            major = !FNBLANK(FIELDS(1));
        }
        splitImported(LINES(i));
        if (FNKWHAS(20, FIELDS(3))) major = true;
        js = 5;
        setImportedRow(i, FNSEP(js, major ? '*' : 0, "", types));
        int ial = 1, oal = -1, icx = i + HDRLINES;
        ACTLEN(ial, oal, icx);
    }
    bool progressive = true;
    for (char c : LEGMARKS)
        if (c != '-') progressive = false;
    if (!progressive && DINPMODE == 2) {
        DINPMODE = 1;
        setOptionQuietly(0);
    }
}

void Form3::importInstructionsCsv() {
    const int n = importCsv(5, 1);
    if (n < 0) return;
    int js = 0;
    FNSEP(js, 1, "", "");
    for (int i = 1; i <= NBODY; ++i) {
        if (i > n) {
            setImportedRow(i, FNEDMASKTEXT(sitxEdit1(1)->Mask()));
            continue;
        }
        splitImported(LINES(i));
        js = 5;
        setImportedRow(i, FNSEP(js, 0, "", "<<"));
    }
    if (sitxEdit3.Has(0)) {
        const std::string t = sitxEdit3(0)->Text();
        sitxEdit3(0)->SetText(rt::Left(LINES(0) + std::string(8, ' '), 8) + rt::Mid(t, 9));
    }
    EDREVTEXT.clear();
}

void Form3::mnuFileExp_Click(int Index) {
    struct Frame {
        ~Frame() { ERRFLAG = 0; }
    } frame;
    if (EDMODE != 5 || (Index != 0 && Index != 1)) return;
    int m = 0;
    int32_t largest = 0;
    STORERS(m, largest);
    // More rows than the line buffer holds: the message is shown, nothing is exported.
    if (ERRFLAG) return;
    if (Index == 0) {
        keepScroll();
        SHOWDBX7(7);
        if (OKFLAG(0) == -1) {
            int failed = 0;
            CSVIMEX(3, 0, failed);
        }
        return;
    }
    if (DINPMODE != 1) {
        int iof = 0, io = 1, nt = m;
        FLIPDINP(iof, io, nt);
        if (OKFLAG(0) != -1) return;
    }
    NEWEVFLAG = 0;
    CHKORIG(EVCODE);
    const int tick = CSChkList1 && CSChkList1->ListCount() > 5 ? CSChkList1->Tick(5) : 0;
    const std::string params = FNCSV5(FNSTR(m), FNYN(tick), FNSTR(static_cast<int>(largest)), SCRATCH1, "");
    // The header save re-stores changed rows for its pre-start pass; the
    // stored rows, converted to actual lengths above, are what the build takes.
    std::vector<std::string> stored(static_cast<size_t>(m));
    for (int i = 1; i <= m; ++i) stored[static_cast<size_t>(i - 1)] = LINES(i);
    SAVEINFO(1);
    for (int i = 1; i <= m; ++i) LINES(i) = stored[static_cast<size_t>(i - 1)];
    if (SAVEABORT) return;
    LINES(0) = params;
    BLDRSINS();
}

}  // namespace velnor
