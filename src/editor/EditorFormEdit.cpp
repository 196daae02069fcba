// The editor's Edit, Tables and Help menus: copy and paste of a whole data
// file, the course revisions, the segment-length factor, leg renumbering, the
// raw instructions and the tables in the external editor, and the help topics.
#include <cstdint>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/notation.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "core/text.h"
#include "course/coursebuilder.h"
#include "course/instructions.h"
#include "editor/EditorForm.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

const std::string kOriginal = "0 - Original";

// The revisions as the user saved them: trailing blanks and blank lines gone,
// no line end after the last line; the placeholder alone means none.
std::string tidyRevisions(const std::string& text) {
    const std::string t = rt::RTrim(text);
    std::string out;
    size_t at = 0;
    while (at <= t.size()) {
        size_t end = t.find(CRLF, at);
        if (end == std::string::npos) end = t.size();
        const std::string line = rt::RTrim(t.substr(at, end - at));
        if (!rt::Trim(line).empty()) out += (out.empty() ? "" : CRLF) + line;
        at = end + CRLF.size();
    }
    return out == kOriginal ? std::string() : out;
}

// Whole file as bytes; "" when it cannot be read.
std::string readWhole(const std::string& path) {
    try {
        return rt::ReadAll(path);
    } catch (const rt::RtError&) {
        return {};
    }
}

}  // namespace

void Form3::mnuEdit_Click(int Index) {
    switch (Index) {
        case 0: EDCOPYSRC(EDMODE) = FILENAMES(EDSLOT); break;
        case 1: pasteAllData(); break;
        case 2:
            if (EDMODE == 4) editRevisions();
            else if (EDMODE == 5) factorSegments();
            break;
        case 4:
            if (EDMODE == 4) editRawInstructions();
            break;
        default: break;
    }
}

void Form3::pasteAllData() {
    const std::string source = EDCOPYSRC(EDMODE);
    if (FNBLANK(source)) return;
    const std::string target = FILENAMES(EDSLOT);
    const int answer = rt::ui().MsgBox("Paste File :-" + CRLF + CRLF + source + CRLF + CRLF +
                                           "NOTE:- On screen data will be lost." + CRLF + CRLF + "Proceed ?",
                                       308, "Paste Data");
    if (answer != rt::vbYes) return;
    // The copy replaces the data file whole or not at all; on failure the
    // window stays as it is, so the user's rows are not lost either.
    int32_t err = 0;
    COPYFL(source, target, err);
    if (err) {
        FILEERR(err, 0, "ERROR - Pasting Data" + CRLF + source + CRLF + "over" + CRLF + target + CRLF + CRLF +
                            "Nothing has been changed.");
        return;
    }
    // The user gave up the rows on screen: closing must not offer to save
    // them over the pasted file.
    EDDIRTY = 0;
    EDCHANGES.Erase();
    EDREOPEN = -1;
    Unload();
}

void Form3::editRevisions() {
    TXTEXT = FNBLANK(EDREVTEXT) ? kOriginal : EDREVTEXT;
    TXSLOT = 30;
    TXWMODE = 4;
    TXTITLE = "Instruction Revisions";
    if (FORMTBL(2)) FORMTBL(2)->ShowModal();
    if (TXSAVED) {
        EDREVTEXT = tidyRevisions(TXTEXT);
        EDDIRTY = -1;
    }
    TXTEXT = "";
}

void Form3::factorSegments() {
    const std::string prompt =
        "This option allows all or some segments to be factored by the factor entered below." + CRLF + CRLF +
        "The operation is used if the entered segment lengths are in mm or cm say, which are then required to be to "
        "converted to NM." +
        CRLF + CRLF + "NOTE:- Before factoring, save the on screen data." + CRLF +
        "See the Run Sheet Help for reversing the factoring." + CRLF + CRLF +
        "To factor from the R/Sht flashing cursor down insert" + CRLF +
        "a -ve value otherwise ALL will be factored.  Place" + CRLF + "a  /  symbol before the factor to divide by it." +
        CRLF + "Place a  *  after to NOT change each '" + KEYWORDS(6) + "' value." + CRLF + CRLF +
        "Enter the required Factor (Cancel to Abort) :-" + CRLF;
    const std::string answer =
        rt::ui().InputBox(prompt, "Segment Lengths Factor", FNBLANK(EDFACTOR) ? "/-1.000*" : EDFACTOR);
    if (answer.empty()) return;
    EDFACTOR = answer;

    const int slash = FNFIRSTCH(1, answer, "/\\");
    const bool divide = slash > 0;
    const std::string rest = divide ? rt::Mid(answer, slash + 1) : answer;
    float f = static_cast<float>(rt::Val(rest));
    // A zero factor would empty every length (or divide by zero): refused.
    if (f == 0) {
        SHOWMSG(-1, -1, 48,
                "ERROR - Segment Lengths Factor" + CRLF + CRLF + "The factor entered (" + answer +
                    ") is not a number other than 0." + CRLF + "No segment length has been changed.");
        return;
    }
    const bool fromFocus = f < -0.000001f;
    if (fromFocus) f = -f;
    const bool keepTurns = rt::Right(rt::Trim(rest), 1) == "*";

    if (!sitxEdit1.Has(1)) return;
    const std::string mask = sitxEdit1(1)->Mask();
    const int start = rt::InStr(mask, "|") + 1;
    const int end = start > 1 ? rt::InStr(start, mask, "|") : 0;
    if (end <= start) return;
    const int width = end - start;

    for (int i = fromFocus ? std::max(EDFOCUS(0), 1) : 1; i <= NBODY; ++i) {
        if (!sitxEdit1.Has(i)) break;
        std::string text = body(i);
        const float v = static_cast<float>(rt::Val(rt::Mid(text, start, width)));
        if (v <= 0.000001f) continue;
        if (keepTurns && (FNKWHAS(6, text) || FNKWHAS(7, text))) continue;
        rt::MidAssign(text, start, width, FMTNUM(divide ? v / f : v * f, 3, width));
        setBody(i, text);
    }
}

void Form3::editRawInstructions() {
    SAVEINFO(0);
    if (SAVEABORT) return;
    const std::string scratch = FILENAMES(30);
    const std::string kept = readWhole(scratch);
    // Without an editor the file cannot change: no pause and nothing to apply.
    if (!EDITFILE(EDITORCMD, scratch)) return;
    SHOWMSG(-1, 0, 48,
            "The Instruction's file was 1st saved to a Temp file for editing." + CRLF + CRLF +
                "Velnor has paused to see if changes were made to that file." + CRLF + CRLF +
                "If so, on clicking [OK] the option will present to apply changes.");
    TXTEXT = readWhole(scratch);
    if (TXTEXT != kept) {
        SHOWMSG(-1, 0, 308,
                "On screen data will be updated if changes APPLIED." + CRLF + CRLF +
                    "If applied, changes cannot be reversed." + CRLF + "(unless a previous data backup is restored)" +
                    CRLF + CRLF + "Apply changes (Y/N)");
        if (OKFLAG(0)) {
            // The instructions file is replaced whole or not at all; after a
            // failure nothing is rebuilt or reloaded from it.
            int32_t err = 0;
            COPYFL(scratch, FILENAMES(5), err);
            if (err) {
                FILEERR(err, 0, "ERROR - Saving Data" + CRLF + FILENAMES(5) + CRLF + CRLF +
                                    "The edited instructions remain in" + CRLF + scratch);
            } else {
                BUILDCRSE(-1);
                GETINSTRPAR(-1, 0);
                LOADINFO();
                LMSTAMP = "";
                MRGLMTBL();
            }
        }
    }
    TXTEXT = "";
}

void Form3::mnuEdAS_Click(int Index) {
    // Only run-sheet rows begin with a leg number.
    if (EDMODE != 5) return;
    SHOWMSG(-1, 0, 36,
            mnuEdit.Caption(3) + CRLF + CRLF + mnuEdAS.Caption(Index) + CRLF + CRLF + "Insertion Point is at Line# " +
                FNSTR(EDFOCUS(0)) + CRLF + "(Line#'s are shown at the very left)" + CRLF + CRLF + "Proceed (Y/N)");
    if (!OKFLAG(0) || !sitxEdit1.Has(1)) return;
    const int bar = rt::InStr(body(1), "|");
    const int w = bar == 1 ? 3 : bar > 0 ? bar - 1 : 0;
    const bool down = Index == 0 || Index == 2;
    const int step = Index <= 1 ? 1 : -1;
    const int first = EDFOCUS(0), last = down ? NBODY : 1, dir = down ? 1 : -1;
    for (int i = first; dir * (last - i) >= 0; i += dir) {
        if (!sitxEdit1.Has(i)) continue;
        std::string text = body(i);
        const int n = static_cast<int>(rt::Int(rt::Val(rt::Left(text, w))));
        if (n <= 0) continue;
        rt::MidAssign(text, 1, w, FMTNUM(n + step, 0, w));
        setBody(i, text);
    }
}

void Form3::mnuTbl_Click(int Index) {
    if (Index >= 0 && Index <= 3) {
        if (Index <= 1) TBLCHG(1) = -1;
        else TBLCHG(2) = -1;
        TBLCHG(0) = TBLCHG(1) | TBLCHG(2);
        EDITFILE(EDITORCMD, FILENAMES(21 + Index));
    }
    // Verified again before the next use, changed or not.
    TBLDIRTY = -1;
}

void Form3::mnuHelp_Click(int Index) {
    if (Index < 0 || Index > 4) return;
    HELPTOPIC = rt::Mid("NOPQR", Index + 1, 1);
    SHOWHELP();
}

}  // namespace velnor
