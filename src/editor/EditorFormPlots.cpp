// The editor's looks at the course, beacons, check points and run sheet built
// from the rows as they stand: the plot window, the leg-length report and the
// printable run sheet, none of which saves the rows; and the hand-over of the
// rows to the plot and back.
#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/notation.h"
#include "course/competitor.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/plots.h"
#include "state/runsheet.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

const std::string kStartOfEvent = "START OF EVENT";

void showForm(int index) {
    if (rt::Form* f = FORMTBL(index)) f->ShowModal();
}

// The text window on a file slot, read-only.
void showText(int slot, int mode, const std::string& title) {
    TXTEXT.clear();
    TXSLOT = -slot;
    TXWMODE = mode;
    TXTITLE = title;
    showForm(2);
}

std::string rsNote() {
    std::string t;
    for (const char* l :
         {"Note *****", "", "When showing the Run Sheet from here, the on", "screen data and the DEFAULT vessel SPEED and",
          "START TIME (as in the Vessel file) are used.", "", "As such, the R/Sht displayed for this Event will not reflect",
          "(unless coincidental), specific speeds or start times that",
          "were previously inserted and saved via the R/Sht editor.", "",
          "This message will NOT re-appear this session."})
        t += (t.empty() ? "" : CRLF) + std::string(l);
    return t;
}

// The event's run sheet kept aside while the display rebuilds it in place.
// A file that was not there is removed again; one that was is put back whole
// or, when that fails, left with its copy named in the report.
class RunSheetBackup {
public:
    // False, with the reason shown, when the file exists but cannot be copied.
    bool Take() {
        file_ = FILENAMES(7);
        backup_ = FILENAMES(33);
        had_ = !file_.empty() && rt::Exist(file_);
        if (!had_) return true;
        int32_t err = 0;
        COPYFL(file_, backup_, err);
        if (err == 0) return true;
        FILEERR(err, 0,
                "ERROR - Showing the Run Sheet" + CRLF + file_ + CRLF + CRLF + "could not be copied aside to" + CRLF +
                    backup_ + CRLF + "Nothing has been built.");
        ERRFLAG = -1;
        return false;
    }

    void PutBack() {
        if (!had_) {
            if (!file_.empty() && rt::Exist(file_)) rt::KillFile(file_);
            return;
        }
        if (const int32_t err = PUTWHOLE(backup_, file_)) {
            FILEERR(err, 0,
                    "ERROR - Restoring the Run Sheet" + CRLF + file_ + CRLF + CRLF +
                        "may hold the run sheet built for the display. The saved one is kept in" + CRLF + backup_);
            ERRFLAG = -1;
        }
    }

private:
    std::string file_, backup_;
    bool had_ = false;
};

}  // namespace

void Form3::VIEWCMD(int Index) {
    if (CSForm1) SCROLLTOP = CSForm1->VScrollPos();
    switch (Index) {
        case 5:
            BLDCTX(0) = 1;
            PLOTBCN = -1;
            PLOTEDIT = -1;
            SHOWPLOT(0);
            break;
        case 6:
            PLOTMODE(0) = EDMODE == 4 ? -1 : 0;
            PLOTMODE(1) = PLOTMODE(0);
            if (EDMODE == 5 && NOTCOMP) {
                SHOWLEGT();
                break;
            }
            BLDCTX(0) = 1;
            SETHYT(0);
            PRSTPARM(-1) = " 1 0";
            SHOWPLOT(0);
            SETHYT(1);
            break;
        case 7:
            PLOTMODE(0) = EDMODE == 4 && CPFLAG ? -1 : 0;
            PLOTMODE(2) = PLOTMODE(0);
            if (EDMODE == 5 && !NOTCOMP) {
                SHOWLEGT();
                break;
            }
            SETHYT(0);
            if (BLDCTX(0) == 0) {
                BLDCTX(0) = -1;
                BLDCTX(3) = BLDCTX(4) = CPROWS;
            }
            PRSTPARM(-1) = " 1 2";
            SHOWPLOT(-1);
            SETHYT(1);
            break;
        case 8: SHOWRSHT(); break;
        default: break;
    }
}

void Form3::SHOWPLOT(int kind) {
    int rs = EDMODE == 5 ? -1 : 0;
    PRSTPARM(0) = PRSTPARM(-1);
    if (rs) {
        if (FNEDCHG("1")) {
            int n = 0;
            int32_t largest = 0;
            STORERS(n, largest);
            SCRATCHL = largest;
            if (ERRFLAG) return;
            PRSTPARM(0) = " 0 1-1";
            PRSTART();
            PRSTPARM(0) = " 1 1";
        }
    } else {
        SAVEINFO(0);
        if (SAVEABORT) return;
        BUILDCRSE(0);
        if (ERRFLAG) return;
        if (FNEDCHG("12")) {
            PRSTPARM(0) = " 0-1-1";
            PRSTART();
            PRSTPARM(0) = " 1-1";
        }
    }
    if (ERRFLAG) return;
    BUILDCRSD(rs);
    if (ERRFLAG) return;
    BUILDFRSH(0, CPFLAG);
    if (ERRFLAG) return;
    PLOTKIND = kind;
    if (kind == 0) CPHIGH = 0;
    showForm(5);
}

void Form3::SETHYT(int IHY) {
    if (!PLOTMODE(0) || NBODY < 1) return;
    const int w = rt::InStr(body(1), "|") - 1;
    if (w <= 0) return;
    if (IHY == 0) {
        if (PLOTMODE(1)) {
            SAVEINFO(0);
            PLOTXFER.Erase();
            // Rows that hold only a notation go too, so the way back keeps it.
            int last = 0;
            for (int i = NBODY; i >= 1; --i) {
                const std::string row = body(i);
                const std::string ref = rt::Trim(rt::Left(row, w));
                const std::string note = rt::RTrim(rt::Mid(row, w + 2, std::max(rt::Len(row) - w - 2, 0)));
                if (FNBLANK(ref) && FNBLANK(note)) continue;
                PLOTXFER(i, 1) = ref;
                PLOTXFER(i, 2) = note;
                if (!last) last = i;
            }
            PLOTXFER(0, 1) = FNSTR(last);
        } else if (PLOTMODE(2)) {
            PLOTXFER(1, 0) = sitxEdit0(1)->Text();
            PLOTXFER(2, 0) = sitxEdit0(2)->Text();
        }
        return;
    }
    if (IHY != 1 || !PLOTCHG) return;
    if (PLOTMODE(1)) {
        const int n = std::min(rt::CInt(rt::Val(PLOTXFER(0, 1))), NBODY);
        const int length = rt::Len(body(1));
        const int noteW = std::max(length - w - 2, 0);
        bool laterStart = false;
        for (int i = 2; i <= n; ++i) laterStart = laterStart || FNKWHAS(1, PLOTXFER(i, 2));
        for (int i = 1; i <= n; ++i) {
            std::string note = PLOTXFER(i, 2);
            if (i == 1 && rt::InStr(note, kStartOfEvent) == 0 && !FNPRESTARTLEAD(note, laterStart))
                note = kStartOfEvent;
            setBody(i, FNLJUST(PLOTXFER(i, 1), w) + "|" + FNLJUST(note, noteW) + "_");
        }
        // The save rebuilds the pre-starts only for changed turning points.
        EDCHANGES(1) = -1;
    } else if (PLOTMODE(2)) {
        sitxEdit0(1)->SetText(PLOTXFER(1, 0));
        sitxEdit0(2)->SetText(PLOTXFER(2, 0));
    }
    EDDIRTY = -1;
}

void Form3::SHOWLEGT() {
    SAVEINFO(0);
    if (SAVEABORT) return;
    PRINTRSHT(-1, 0, 0);
    if (ERRFLAG) return;
    showText(32, 1, "Course Leg Lengths & T/Pnt Decimal Times");
}

void Form3::SHOWRSHT() {
    SAVEINFO(0);
    if (SAVEABORT) return;
    if (EDMODE == 5) {
        PRINTRSHT(-2, 0, 0);
        if (!ERRFLAG) showText(10, -2, "Run Sheet - " + EVTITLE);
        return;
    }
    BUILDCRSE(0);
    if (ERRFLAG) return;
    BUILDCRSD(0);
    if (ERRFLAG) return;

    RunSheetBackup backup;
    if (!backup.Take()) return;
    bool built = false;
    try {
        if (ROLECOMP) {
            PRSTPARM(-1) = " 1-1";
            BLDCPRSH(31, 7);
        } else {
            BUILDFRSH(-1, CPFLAG);
        }
        // A failed build leaves the old run sheet, which must not pass for this one.
        if (!ERRFLAG) {
            PRTCODES();
            PRINTRSHT(1, 0, 0);
            built = !ERRFLAG;
        }
    } catch (...) {
        backup.PutBack();
        throw;
    }
    backup.PutBack();
    if (!built || ERRFLAG) return;

    if (!ONCEFLAGS(1)) {
        SHOWMSG(-1, 0, 48, rsNote());
        ONCEFLAGS(1) = -1;
    }
    showText(10, -3, "Run Sheet - " + EVTITLE);
}

}  // namespace velnor
