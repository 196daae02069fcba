// The editor's File menu: save, print, the course listing and the raw run
// sheet, the instructions as issued, the duplicates, the check-point warnings,
// the event's special settings, and the save-first question the commands share.
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/tableverify.h"
#include "course/activeevent.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/legwaypoints.h"
#include "editor/EditorForm.h"
#include "editor/editfiles.h"
#include "options/optionrows.h"
#include "printouts/printdirect.h"
#include "printouts/printfile.h"
#include "program/startup.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/options.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/runsheet.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

// The text window on a slot; its own handlers report their errors.
void showText(int slot, const std::string& title) {
    // The window gets its request through these shared fields, so they are set before it is shown.
    // Clearing TXTEXT keeps text from an earlier showing out of this one.
    TXSLOT = slot;
    TXTEXT.clear();
    TXTITLE = title;
    if (FORMTBL(2)) FORMTBL(2)->ShowModal();
}

std::string arcsNote(int arcs) {
    return "The number of ARCS transformed into a series of lines = " + FNSTR2(arcs) + CRLF +
           "The NEW intermediate turning points have been swelled" + CRLF +
           "out radially to give a total length best fitted to the" + CRLF +
           "original arc length. A small difference may occur, and" + CRLF +
           "if so, adjust a Run Sheet leg distance to balance." + CRLF + CRLF +
           "Use <File><Show/Print/Plot Instructions> to show lat/longs." + CRLF + CRLF;
}

// With ROLECOMP set just the copy code is named, because DUPCRSE then asks yes or no instead of
// taking a typed code. Otherwise both suggestions are listed for the user to type one.
std::string duplicatePrompt(const std::string& copyCode, const std::string& revCode) {
    std::string p = std::string("Duplicating Instructions") + (ROLECOMM ? "" : " & Run Sheet") + ":-" + CRLF + CRLF +
                    "Copying Active Event file set :-" + CRLF + "     " + EVCODE + CRLF + "to :-" + CRLF + "     " +
                    copyCode;
    if (!ROLECOMP)
        p += "\t (use to create a copy)" + CRLF + "     " + revCode + "\t (use to raise the revision #)" + CRLF + CRLF +
             "Enter one of the above:-";
    return p + CRLF + CRLF;
}

}  // namespace

void Form3::keepScroll() { SCROLLTOP = CSForm1 ? CSForm1->VScrollPos() : 0; }

// EDDIRTY is put back after the dialog, so nothing done inside it marks the rows as changed. A
// caller that wants the mark must set it after this returns, as fileSpecialSettings does.
void Form3::SHOWDBX7(int IDB7) {
    const int dirty = EDDIRTY;
    DBX7MODE = IDB7;
    if (FORMTBL(7)) FORMTBL(7)->ShowModal();
    EDDIRTY = dirty;
}

// Callers test SAVEABORT on return: 0 means the command may go on, either because nothing was
// unsaved or because the save succeeded. A refusal sets it to -1.
void Form3::SAVEF(const std::string& TNX) {
    SAVEABORT = 0;
    if (!EDDIRTY) return;
    const std::string text = "NOTE :-" + CRLF + CRLF + "The Instr'ns Menu (or Sub-Menu) Option:-" + CRLF + CRLF + " '" +
                             TNX + "'" + CRLF + CRLF + "cannot occur unless changes are saved." + CRLF + CRLF +
                             "Save changes with 'Yes' or 'No' to terminate processing.";
    if (rt::ui().MsgBox(text, 20, "Instructions") != rt::vbYes) {
        SAVEABORT = -1;
        return;
    }
    // A save that failed leaves SAVEABORT set: the command stops with the rows unsaved.
    SAVEINFO(-1);
    // The course is rebuilt from the rows just saved, so the waiting command does not work from
    // the earlier build.
    if (!SAVEABORT) BUILDCRSE(-1);
}

// The meaning of some indexes depends on the mode: in mode 5, index 3 shows the raw run sheet and
// 4 imports a CSV file, while in other modes they give the course listing and the issued
// instructions. The duplicates, 5 and 6, do nothing in mode 5.
void Form3::mnuFile_Click(int Index) {
    // Whichever way a command ends, the error flag is left clear.
    struct Frame {
        ~Frame() { ERRFLAG = 0; }
    } frame;
    switch (Index) {
        case 1:
            // Only a save that happened clears the unsaved state (the close prompt still guards a failed one).
            SAVEINFO(-1);
            if (!SAVEABORT) {
                EDDIRTY = 0;
                PLOTCHG = 0;
            }
            break;
        case 2: filePrint(); break;
        case 3:
            keepScroll();
            if (EDMODE == 5)
                fileRawRunSheet();
            else
                fileCourseListing();
            break;
        case 4:
            keepScroll();
            if (EDMODE == 5)
                importRunSheetCsv();
            else
                fileInstructionsIssued();
            break;
        case 5:
        case 6:
            if (EDMODE != 5) fileDuplicate(Index);
            break;
        case 8:
            // Four entries are emptied, -1 and 6 to 8; the rest of CPWARN keeps its contents.
            CPWARN(-1).clear();
            for (int i = 6; i <= 8; ++i) CPWARN(i).clear();
            break;
        case 9: fileSpecialSettings(); break;
        case 12: importInstructionsCsv(); break;
        case 13:
            keepScroll();
            SHOWDBX7(9);
            break;
        default: break;
    }
}

void Form3::filePrint() {
    if (EDDIRTY)
        rt::ui().MsgBox("WARNING" + CRLF + CRLF + "Changes have been made to" + CRLF + "the ON SCREEN data." + CRLF + CRLF +
                            "The printout will consist" + CRLF + "of this on screen data.",
                        48, "Printing Data");
    // Called with 0 here, where the File menu's own save passes -1: the print is made from the
    // screen's rows, and EDDIRTY is not cleared by this method.
    SAVEINFO(0);
    if (SAVEABORT) return;
    // The scratch copy of the mode: the run-sheet editor keeps its own.
    const int slot = EDSCRATCHSLOT(EDMODE);
    PRTROAD = PRNSEL(1) > 0 ? 1 : 0;
    if (PRTROAD == 0)
        PRTFILE(slot, -1, EDMODE <= 3 ? 2 : 1);
    else
        PRTDIRCT(slot);
}

// Each step feeds the next: the screen's rows are stored, the course is built from them, then the
// listing is made. A failure at any of these stops the command before the window opens, so no
// stale listing is shown.
void Form3::fileCourseListing() {
    SAVEINFO(0);
    if (SAVEABORT) return;
    BUILDCRSE(0);
    if (ERRFLAG) return;
    BUILDCRSD(0);
    if (ERRFLAG) return;
    int32_t err = 0;
    COPYFL(FILENAMES(31), FILENAMES(11), err);
    showText(-31, "Course File (reference points) - " + EVTITLE);
}

void Form3::fileRawRunSheet() {
    if (EDDIRTY) {
        const std::string q = "NOTE :-" + CRLF + CRLF + "This printout will NOT include" + CRLF +
                              "recent Changes unless saved." + CRLF + CRLF + "Note:- Editing is not allowed if unsaved." +
                              CRLF + CRLF + "Save Changes now ?";
        if (rt::ui().MsgBox(q, 52, "Run Sheet") == rt::vbYes) SAVEINFO(-1);
    }
    TXWMODE = 1;
    // Cleared before the window opens, so that a value found afterwards can only come from this
    // showing.
    TXSAVED = 0;
    // Rows still unsaved, after a No or a save that left EDDIRTY set, pass the slot as negative.
    // This goes with the note above that editing is not allowed then.
    showText(EDDIRTY ? -7 : 7, "Raw Run Sheet Data File - " + EVTITLE);
    if (!TXSAVED) return;
    rt::ui().MsgBox("The R/Sheet Editor will now be" + CRLF + "exited to collect changes which" + CRLF +
                        "will appear when re-accessed.",
                    48, "Run Sheet");
    // The file was changed in the text window, so the rows on screen are out of date; closing
    // keeps them from being worked on further.
    Unload();
}

void Form3::fileInstructionsIssued() {
    if (EDMODE == 4) {
        SAVEF(mnuFile.Caption(4));
        if (SAVEABORT) return;
    }
    // An existing file is shown as it stands; the build runs only when there is none.
    if (!rt::Exist(FILENAMES(8))) BUILDCRSE(-1);
    if (ROLECOMM) {
        const std::string prompt = "Showing/Printing Instructions" + CRLF + CRLF + "Input the number of cm's to" + CRLF +
                                   "allow for the paper letterhead." + CRLF + "(measured from the top margin)";
        const std::string a = rt::ui().InputBox(prompt, "Instructions", rt::Trim(rt::Str(LHEADDEF)));
        // The answer is used now and also becomes the default offered next time. A blank answer
        // changes neither value.
        if (!FNBLANK(a)) LHEADDEF = LHEADCM = static_cast<float>(rt::Val(a));
    } else {
        LHEADCM = 2.0f;
    }
    // The caller still learns of a save made in this opening, this command's included.
    const int saved = EDSAVED;
    TXWMODE = 3;
    showText(-8, "Course Instructions for Distribution - " + EVTITLE);
    EDSAVED = saved;
}

// Both duplicates end in the same way: OKFLAG(0) is brought to -1 for success, whichever branch
// ran, and the code then holds the new event. Index 5 copies the file set, index 6 writes a
// version with its arcs turned into lines.
void Form3::fileDuplicate(int Index) {
    SAVEF(mnuFile.Caption(Index));
    if (SAVEABORT) return;
    EVFILES(1, "");
    // EVFILES leaves its two suggested codes in the shared FIELDS, which any later DATAIN
    // overwrites, so they are copied out at once.
    const std::string copyCode = FIELDS(1), revCode = FIELDS(2);
    std::string code = (Index == 5 && ROLECOMM) ? revCode : copyCode;
    std::string note;
    if (Index == 5) {
        SCRATCH1 = duplicatePrompt(copyCode, revCode);
        int copied = 0;
        DUPCRSE(0, code, copied);
        OKFLAG(0) = copied;
    } else {
        BUILDCRSD(-1);
        int result = 0;
        // The sign of the result carries its meaning: negative is the number of arcs transformed,
        // positive a file error, and 0 says there was nothing to transform. A result of -4 gives a
        // note speaking of 4 arcs.
        INSLEGWPTS(0, code, "", result);
        // The transformation leaves its own work in the course arrays.
        BUILDCRSD(-1);
        OKFLAG(0) = 0;
        if (result < 0) {
            OKFLAG(0) = -1;
            note = arcsNote(-result);
        } else if (result > 0) {
            SHOWMSG(-1, 0, 32, "File Error #" + FNSTR(result) + " detected.");
        } else {
            SHOWMSG(-1, 0, 32, "No Arcs found that could be transformed" + CRLF + "to a series of straight lines.");
        }
    }
    if (OKFLAG(0) != -1) return;
    // WPNTNOTE takes its text from these fields, and its answer is read from OKFLAG(0) below. The
    // note is empty for a plain copy.
    FIELDS2(1) = note;
    FIELDS2(2) = code;
    FIELDS2(3) = CRLF + CRLF + "To LATER access the NEW " + (ROLECOMM ? "" : "/Run Sheet") + ", " +
                 "click 'No', and (after exiting the Instr'ns Editor) Apply from [SelEvent]." + CRLF + CRLF +
                 ".. OR click 'Yes' to EXIT now and automatically apply." + CRLF + CRLF + "Exit & Apply now (Y/N) ?";
    WPNTNOTE(36);
    if (OKFLAG(0) != -1) return;

    // The new code becomes the active event; a selection that cannot be
    // written leaves the instructions editor open as it was.
    const std::string prevSel = SELCODE;
    const int prevSlot = EDSLOT;
    SELCODE = code;
    // Mode 3 makes the save below write the selection instead of the instructions. If it fails,
    // the mode, slot and code are all put back, because the editor stays open on the old event.
    EDMODE = 3;
    SAVEINFO(-1);
    if (SAVEABORT) {
        EDMODE = 4;
        EDSLOT = prevSlot;
        SELCODE = prevSel;
        return;
    }
    // The active event has just changed, so it is re-read before the course is built; in the other
    // order the build would use the former event.
    if (Index == 6) {
        REREADEVENT();
        BUILDCRSE(-1);
    }
    ONCEFLAGS(7) = -1;
    Unload();
}

void Form3::fileSpecialSettings() {
    keepScroll();
    // The dialog's answer alone is read; the opening's own saves stay known to the caller.
    const int before = EDSAVED;
    // Zeroed so that a set value after the dialog means the dialog itself saved. The earlier value
    // returns at the end.
    EDSAVED = 0;
    SHOWDBX7(4);
    if (EDSAVED) {
        // This has to follow SHOWDBX7, which restores EDDIRTY to what it was before the dialog.
        EDDIRTY = -1;
        SPECCHG = -1;
        SETDECS(2);
        if (EVSCHG(2)) reformatReferences();
        for (int i = 0; i <= 2; ++i) FMTSET(i, -1) = FMTSET(i, 2);
    }
    EDSAVED = before;
}

void Form3::reformatReferences() {
    // The width starts as two LLWIDTH fields and a blank, so a width of 9 gives 19. It can only
    // grow on the way down, which means a longer reference also widens the column for the rows
    // after it.
    int w = 2 * LLWIDTH + 1;
    for (int i = 1; i <= NBODY; ++i) {
        if (!sitxEdit1.Has(i)) continue;
        const std::string row = sitxEdit1(i)->Text();
        INLINE = row;
        DATAIN(-1, 0, CH3 + "|");
        const std::string ref = rt::Trim(FIELDS(1));
        const int dash = FNDASH(ref);
        // Left as typed are blank references, those with a # and those whose dash is not at
        // position 2 to 9.
        if (FNBLANK(ref) || ref.find('#') != std::string::npos || dash < 2 || dash > 9) continue;
        // What is no lat/long pair is kept as typed, never made a position of 0 minutes.
        if (FNLLPAIRTEXT(ref).empty()) continue;
        const size_t blank = ref.find(' ');
        w = std::max(w, static_cast<int>(blank == std::string::npos ? ref.size() : blank));
        const std::string t = FNLJUST(FMTLL(LLDEC, FNLLPART(1, ref, ""), FNLLPART(2, ref, "")), w);
        // Mid counts from 1, so with a width of 19 the row's text from character 20 on is kept in
        // its place.
        sitxEdit1(i)->SetText(t + rt::Mid(row, w + 1));
    }
}

}  // namespace velnor
