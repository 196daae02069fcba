// The event-selection mode: the list of the current data folder's events and
// its commands New, APPLY, Archive and Delete; the duplicate of the active
// event's files; the frame every top-menu command runs in.
#include <QListWidget>

#include <algorithm>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "course/revised.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "editor/masterfiles.h"
#include "program/startup.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/help.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

using rt::qt::TwipsToPixels;

namespace {

std::string overwriteQuestion(const std::string& code) {
    return "WARNING:" + CRLF + CRLF + "Course designation  " + code + "  already" + CRLF + "used and files exist." +
           CRLF + CRLF + "Proceed & overwrite files (Y/N)";
}

// Each list element becomes one line ended by CRLF, so the empty strings show as blank lines.
// SEASCODES is set in at run time, which keeps the character pairs on show the same as those
// NEWEVENT hands to NEWCODECHECK.
std::string newEventPrompt() {
    std::string p;
    for (const std::string& l :
         {std::string("Input a New Event CODE (file name)"), std::string(), std::string("The CODE must be :- "),
          std::string(), std::string("SIX charactors long and BEGIN with one of the"),
          std::string("following [Season] file Event name charactor pair:-"), SEASCODES,
          std::string("  eg. GC-C-0   ..where (with dash separators)"),
          std::string("        GC=from above; C=series; 0=revision"), std::string(), std::string("OR ......."),
          std::string(), std::string("A DATE in the format   DD/MM/YY"), std::string("Pad with zeros as necessary - the"),
          std::string("file name will become the date"), std::string("backwards in the format  YYMMDD")})
        p += l + CRLF;
    return p;
}

}  // namespace

// Builds the event list from the file names in CSList1 and one index line, then makes three values
// agree: EVLISTIX is the active entry's row, SELCODE its event, and LOADCODE the event the menu
// commands will act on. With no active entry the row is negative and both codes are empty.
void Form3::LOADEVLIST() {
    rt::qt::OptionList* opt = CSOptList1;
    std::vector<std::string> files;
    for (int i = 0; i < CSList1->ListCount(); ++i) files.push_back(CSList1->List(i));

    // The index is the master-file reader's: a missing one lists nothing.
    std::string index;
    try {
        int opened = 0;
        OPENFL(opened, 37, -1);
        if (opened) {
            // One line is the whole index. An empty file leaves the string empty, just as a file
            // that did not open does.
            if (!rt::Eof(FILENUMS(37))) rt::LineInput(FILENUMS(37), index);
            CLOSEFL(37);
        }
    } catch (const rt::RtError&) {
        // A read that threw has skipped the close above, so the slot is released here. The index
        // is emptied as well, so that no half-read line reaches BUILDEVENTLIST.
        CLOSEFL(37);
        index.clear();
    }
    const EventList list = BUILDEVENTLIST(files, index, SEASCODES, CUREVENTS, EVCODE);
    opt->Clear();
    int width = 0;
    for (const std::string& e : list.entries) {
        opt->AddItem(e);
        width = std::max(width, printedWidth(e));
    }
    // NBODY is borrowed as the entry count for the height set below and goes back to 1 once the
    // list is placed. Ten entries give a list of 13 row heights.
    NBODY = static_cast<int>(list.entries.size());
    ROWH = opt->ItemHeight();
    EVLISTIX = list.active;
    SELCODE = list.active >= 0 ? EVENTOFENTRY(list.entries[static_cast<size_t>(list.active)]) : std::string();
    if (list.truncated)
        SHOWMSG(-1, 0, 48,
                "ERROR - Event list" + CRLF + CRLF + DATADIR + CRLF + "holds more than 640 events; the rest are not listed.");

    MENUVIS();
    // SETDELEN judges LOADCODE, so it has to be set before that call.
    LOADCODE = SELCODE;
    SETDELEN();
    opt->SetListIndex(EVLISTIX);
    // The list can widen to fit its longest entry plus a margin of 700, but it does not become
    // narrower than it already is.
    place(opt, leftOf(opt), topOf(CSList1), std::max(widthOf(opt), width + 700), (NBODY + 3) * ROWH);
    opt->show();
    NBODY = 1;
    place(sitxEdit1(1), leftOf(opt), topOf(opt) + heightOf(opt), widthOf(sitxEdit1(1)), heightOf(sitxEdit1(1)));
    // A list without an active entry has index -1, which max turns into a scroll position of 0.
    SCROLLTOP = ROWH * std::max(EVLISTIX, 0);
}

// Ignored while EDLOADING is set, so an index change made during loading or a menu command does
// not count as the user's choice.
void Form3::EVLIST_Click() {
    if (EDLOADING || EDMODE != 3) return;
    mnuDAT.SetEnabled(1, true);
    LOADCODE = FNSEV();
    SETDELEN();
}

void Form3::EVLIST_DblClick() {
    if (EDMODE != 3) return;
    if (APPLY()) Unload();
}

// Delete is switched on first and then off again if need be, so the state left by the previously
// selected event does not linger. It ends disabled when FNLCI accepts LOADCODE and NOTCOMP is
// zero.
void Form3::SETDELEN() {
    if (!mnuDAT.Has(3)) return;
    mnuDAT.SetEnabled(3, true);
    if (FNLCI(LOADCODE) && !NOTCOMP) mnuDAT.SetEnabled(3, false);
}

void Form3::mnuDAT_Click(int Index) {
    VSWHDG = FNVSW("^");
    EDLOADING = -1;
    PLOTBCN = 0;
    // Whichever way a command ends, the rows' change tracking works again.
    struct Frame {
        ~Frame() {
            EDLOADING = 0;
            ERRFLAG = 0;
            PLOTMODE.Erase();
        }
    } frame;
    // Help is answered before the mode is looked at, so index 10 works the same in the selection
    // list and in the row editors.
    if (Index == 10) {
        SHOWHELP();
        return;
    }
    // Outside mode 3 the same menu indexes mean something else: 2 and 3 act on lines, 5 to 8 on
    // the view. The return keeps them from reaching Archive and Delete below.
    if (EDMODE != 3) {
        if (Index == 2 || Index == 3) LINECMD(Index);
        if (Index >= 5 && Index <= 8) VIEWCMD(Index);
        return;
    }
    switch (Index) {
        case 0: NEWEVENT(); break;
        case 1:
            if (!APPLY()) break;
            // These are emptied only after APPLY has succeeded; a refused selection leaves them,
            // and the window, as they were.
            CPWARN.Erase();
            BLDCTX.Erase();
            ONCEFLAGS.Erase();
            Unload();
            break;
        case 2:
        case 3: REMOVEEVENT(Index == 2); break;
        default: break;
    }
}

bool Form3::SAVEINFO3(int LSVE) {
    (void)LSVE;  // the selection is never refused
    WRITESELECTION(SELCODE);
    return true;
}

// SAVEINFO3 writes whatever SELCODE holds, so the new code goes in before the save and the old one
// is put back, with EDUNLOCK, if SAVEABORT reports failure. True means the selection was written.
bool Form3::APPLY() {
    const std::string code = FNSEV();
    if (FNBLANK(code)) return false;
    const std::string prev = SELCODE;
    const int prevUnlock = EDUNLOCK;
    SELCODE = code;
    EDUNLOCK = FNLCI(code) ? 0 : -1;
    SAVEINFO(-1);
    if (!SAVEABORT) return true;
    SELCODE = prev;
    EDUNLOCK = prevUnlock;
    return false;
}

void Form3::NEWEVENT() {
    // Digits sort before letters, so a code such as 240315 is below "A" and is converted by
    // FNKEY2DT before it is offered, while one such as GC1C10 is offered unchanged.
    const std::string deflt = SELCODE.empty() || SELCODE >= "A" ? SELCODE : FNKEY2DT(SELCODE);
    const std::string answer = rt::ui().InputBox(newEventPrompt(), "New Event", deflt);
    if (FNBLANK(answer)) return;
    std::string code;
    // An empty result means the answer was accepted and the code filled in; otherwise the result
    // is the message to show.
    if (const std::string e = NEWCODECHECK(answer, SEASCODES, code); !e.empty()) {
        SHOWMSG(-1, 0, 16, e);
        return;
    }
    // Every refusal below leaves the selection as it was.
    const std::string prev = SELCODE;
    SELCODE = code;
    if (rt::Exist(DATADIR + SELCODE + ".DAT")) {
        SHOWMSG(-1, 0, 308, overwriteQuestion(SELCODE));
        if (!OKFLAG(0)) {
            SELCODE = prev;
            return;
        }
    }
    FILENAMES(63) = DATADIR + SELCODE + ".DAT";
    int opened = 0;
    OPENFL(opened, 63, 0);
    if (ERRFLAG) {
        SELCODE = prev;
        return;
    }
    CLOSEFL(63);
    // The suffix C marks the event's course file, GC1C10C.DAT for GC1C10. One left by an earlier
    // event of that name must not be taken for the new event's course.
    rt::KillFile(DATADIR + SELCODE + "C.DAT");
    SAVEINFO(-1);
    if (SAVEABORT) {
        SELCODE = prev;
        return;
    }
    // The first event of a folder has no file set to copy.
    if (!FNBLANK(prev)) {
        SCRATCH1 = "Do you wish to copy file set :-" + CRLF + "     " + prev + CRLF + "to new the course designation:-" +
                   CRLF + "     " + SELCODE + CRLF + CRLF;
        std::string target = SELCODE;
        int copied = 0;
        // The outcome is not looked at: the new event is already selected, so the window closes
        // whether or not the files were copied.
        DUPCRSE(-1, target, copied);
    }
    Unload();
}

// Copies the active event's files to another code. The caller puts the question in SCRATCH1 first.
// With LO or ROLECOMP set it is a yes/no question about the code passed in; otherwise the user
// types a code, which is returned through the reference. LOK ends as -1 for a copy whose
// instructions arrived, else 0.
void Form3::DUPCRSE(int LO, std::string& code, int& LOK) {
    LOK = 0;
    const std::string text = SCRATCH1;
    if (LO || ROLECOMP) {
        SHOWMSG(-1, 0, 308, text + "Click 'Yes' to Copy");
        if (OKFLAG(0)) LOK = -1;
    } else {
        std::string deflt = code;
        for (;;) {
            const std::string a = rt::ui().InputBox(text, "Duplicating Instructions", deflt);
            if (FNBLANK(a)) break;
            // The typed text becomes the next default, so an answer refused for its length or its
            // characters can be corrected. A blank answer is the way out of the loop and leaves
            // LOK at 0.
            deflt = a;
            if (a.size() != 6) continue;
            // A typed code names files: it must be a plain file name.
            if (const std::string e = CHKFNAME(a, ""); !e.empty()) {
                SHOWMSG(-1, 0, 16, e);
                continue;
            }
            code = a;
            LOK = -1;
            break;
        }
        // Asked here for a typed code; NEWEVENT has already put the same question for its own.
        if (LOK && rt::Exist(DATADIR + code + ".DAT")) {
            SHOWMSG(-1, 0, 308, overwriteQuestion(code));
            if (!OKFLAG(0)) LOK = 0;
        }
    }
    if (LOK) {
        std::string failed;
        bool instructionsFailed = false;
        const struct {
            int slot;
            std::string sfx;
        } copies[] = {{5, ""}, {6, "C"}, {7, FNRSSFX(RSKIND == 1 ? 1 : 0)}};
        for (const auto& c : copies) {
            const std::string from = FILENAMES(c.slot), to = DATADIR + code + c.sfx + ".DAT";
            int32_t err = 0;
            if (from.empty() || !rt::Exist(from)) {
                // A missing course or run sheet leaves its target as it was.
                if (c.slot == 5) err = 53;
            } else if (rt::ResolvePath(from) != rt::ResolvePath(to)) {
                COPYFL(from, to, err);
            }
            if (err == 0) continue;
            failed += to + "  (" + rt::ErrorText(err) + ")" + CRLF;
            // A course or run sheet that fails is reported but LOK stays set. Failed instructions
            // cancel it, since the copy would have no event to open.
            if (c.slot == 5) instructionsFailed = true;
        }
        if (!failed.empty())
            SHOWMSG(-1, -1, 16, "ERROR - Duplicating Instructions" + CRLF + CRLF + "Not copied:" + CRLF + failed);
        if (instructionsFailed) LOK = 0;
    }
    if (!LOK && LO) SETDECS(1);
}

void Form3::REMOVEEVENT(bool archive) {
    const int i = CSOptList1->ListIndex();
    if (i < 0 || FNBLANK(LOADCODE)) return;
    SHOWMSG(-1, 0, 308,
            std::string(archive ? "ARCHIVE" : "DELETE") + " ALL files associated with" + CRLF + "the Event Code   " +
                LOADCODE + "   ?" + CRLF);
    if (!OKFLAG(0)) return;
    // Taken before the list changes and put back after the row is removed, so the view does not
    // jump.
    SCROLLTOP = CSForm1->VScrollPos();
    if (archive) {
        if (const std::string kept = ARCHIVEEVENT(LOADCODE); !kept.empty()) SHOWMSG(-1, -1, 16, kept);
    } else {
        EVFILES(2, LOADCODE);
    }
    // An event whose instructions are still there stays in the list.
    if (rt::Exist(DATADIR + LOADCODE + ".DAT")) return;

    const int n = CSOptList1->ListCount();
    // The entry above takes over the selection: removing row 4 selects row 3. For row 0 it is row
    // 1, which moves up to 0 once the item is taken out; a sole entry leaves -1 and an empty code.
    const int sel = i > 0 ? i - 1 : (n > 1 ? 1 : -1);
    CSOptList1->SetListIndex(sel);
    const std::string now = sel >= 0 ? EVENTOFENTRY(CSOptList1->List(sel)) : std::string();
    // Removing the active event means another selection has to be written and the event re-read.
    // The window then closes, so the list itself needs no update.
    if (SELCODE == LOADCODE) {
        SELCODE = now;
        SAVEINFO(-1);
        if (SAVEABORT) return;
        REREADEVENT();
        Unload();
        return;
    }
    LOADCODE = now;
    // takeItem hands ownership of the item to the caller, so it has to be deleted here.
    delete CSOptList1->ListWidget()->takeItem(i);
    CSForm1->SetVScrollPos(SCROLLTOP);
    SETDELEN();
}

}  // namespace velnor
