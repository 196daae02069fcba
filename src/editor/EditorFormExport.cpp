// The editor's CSV imports into the rows and the run-sheet exports: as a CSV
// file, or as a new event's instructions built from the edited run sheet.
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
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
#include "state/options.h"

namespace velnor {

namespace {

void splitImported(const std::string& line) {
    INLINE = line;
    DATAIN(-1, 0, "");
}

// A run-sheet row with its description column (COLLAYOUT as the row builder
// left it: the start in (0, 3), the width in (1, 0)) set to the text.
std::string withDescription(const std::string& row, const std::string& desc) {
    const int at = COLLAYOUT(0, 3), w = COLLAYOUT(1, 0);
    if (at < 1 || w < 1 || static_cast<size_t>(at - 1 + w) > row.size()) return row;
    std::string t = row;
    t.replace(static_cast<size_t>(at - 1), static_cast<size_t>(w), FNLJUST(desc, w));
    return t;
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
    const int n = rt::CInt(rt::Val(PATHOPTS(0, 1)));
    // Rows past the last one of this opening would be lost: none is taken.
    if (n > NBODY) {
        SHOWMSG(-1, -1, 16,
                "ERROR - CSV File Import/Export:-" + CRLF + CRLF + "The file gives " + FNSTR(n) +
                    " rows; the editor has room for " + FNSTR(NBODY) + " in this opening." + CRLF +
                    "Nothing has been changed. To open more lines, save, exit and re-access.");
        return -1;
    }
    return n;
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
    ED.HDGREAD.clear();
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
        // A start of the event or a stage is always timed; elsewhere a marker
        // the file's row carries (an export keeps each) stands, and only an
        // unmarked row takes the major marker. The text after a marker is kept
        // as it stands, inner blanks and all.
        const std::string desc = rt::Trim(FIELDS(3));
        const bool marked = !desc.empty() && std::string(".*!").find(desc[0]) != std::string::npos;
        const bool force = FNISSTARTEV(desc) || (major && !marked);
        js = 5;
        std::string row = FNSEP(js, force ? '*' : 0, "", types);
        if (marked) row = withDescription(row, force ? "*" + desc.substr(1) : desc);
        row = EDSHOWHEADING(ED, row, sitxEdit1(1)->Mask(), FIELDS(4));
        // A length of 0 shows as the load shows it, not as an empty column.
        if (rt::Val(FIELDS(2)) == 0 && FIELDS(2).find_first_of("0123456789") != std::string::npos)
            row = withColumn(row, 2, FMTNUM(0.0, DISTDEC, DISTDEC + 4), true);
        setImportedRow(i, row);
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
    STORERS(m, largest, Index == 0);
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
