#include "core/messages.h"

#include <unistd.h>

#include <cstdlib>

#include "core/format.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"

namespace velnor {

void SHOWMSG(int show, int beep, int style, const std::string& text) {
    OKFLAG(0) = 0;
    if (show) {
        if (beep) rt::ui().Beep();
        int answer = rt::ui().MsgBox(text, style, "Velnor");
        SCRATCH1 = FNSTRS(answer);
        if (answer == rt::vbYes) OKFLAG(0) = -1;
    }
    ERRFLAG = 0;
}

void FILEERR(int32_t errnum, int spare, const std::string& text) {
    (void)spare;
    rt::CloseAllUnchecked();
    std::string msg = rt::ErrorText(errnum) + " - (" + rt::Str(static_cast<int>(errnum)) + ")";
    if (!text.empty()) msg = text + CRLF + CRLF + msg;
    if (errnum == 75 || errnum == 76) msg += "  OR" + CRLF + "Device not ready  OR" + CRLF + "Bad Path name.";
    SHOWMSG(-1, -1, 16, msg);
}

void FILEERR(const rt::RtError& e, const std::string& text) {
    // An error a reader raised with its own words says more than the standard text.
    if (!e.text.empty() && e.text != rt::ErrorText(e.number)) {
        rt::CloseAllUnchecked();
        SHOWMSG(-1, -1, 16, text + FNERRFILE(e) + CRLF + CRLF + e.text);
        return;
    }
    FILEERR(e.number, 0, text + FNERRFILE(e));
}

void RAISEAT(const std::string& file, int line, const std::string& what, int number) {
    throw rt::RtError(number, "Line " + FNSTR(line) + ": " + what, file);
}

std::string FNERRFILE(const rt::RtError& e) { return e.file.empty() ? std::string() : CRLF + e.file; }

std::string FNMSGTEXT(const std::string& text) {
    if (rt::Len(text) <= MSGQUOTEMAX) return text;
    return rt::Left(text, MSGQUOTEMAX) + "...";
}

void EDITFILE(const std::string& editor, const std::string& file) {
    WINSTATE(-1) = WINSTATE(0) == 2 ? 3 : 1;
    // The program and the file go as separate arguments: no shell, blanks in paths
    // work and nothing in a file name is run. A failed start is the caller's
    // trap to report, as the old shell call raised "File not found".
    if (!rt::ui().StartDetached(rt::Trim(editor), {file})) rt::Raise(53);
    EDSHELL = -1;
}

void SHOWPROG(int visible) {
    if (rt::Form* f = FORMTBL(0)) {
        f->SetControlVisible("Label0", 0, visible != 0);
        f->SetControlVisible("Label0", 1, visible != 0);
    }
}

void SETPTR(int formIndex, int pointer) {
    if (rt::Form* f = FORMTBL(formIndex)) f->SetMousePointer(pointer);
    rt::ui().SetBusy(pointer == 11);
}

std::string FINDEDITOR() {
    static const char* const kEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                           "xed", "pluma", "featherpad", "leafpad", "xdg-open"};
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (const char* e : kEditors) {
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::string cand = dirs.substr(start, end - start) + "/" + e;
            if (::access(cand.c_str(), X_OK) == 0) return cand + " ";
            start = end + 1;
        }
    }
    return "xdg-open ";
}

}  // namespace velnor
