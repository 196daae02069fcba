#include "core/messages.h"

#include <unistd.h>

#include <cstdlib>

#include "core/fields.h"
#include "core/format.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"

namespace velnor {

namespace {

// Each line of a text (joined with CR LF) through `cut`.
std::string eachLine(const std::string& text, std::string (*cut)(const std::string&)) {
    std::string out;
    size_t at = 0;
    for (size_t end = text.find(CRLF);; end = text.find(CRLF, at)) {
        out += cut(text.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        out += CRLF;
        at = end + CRLF.size();
    }
    return out;
}

}  // namespace

void SHOWMSG(int show, int beep, int style, const std::string& text) {
    OKFLAG(0) = 0;
    if (show) {
        if (beep) rt::ui().Beep();
        // No line of a box runs past what a reader takes in: a path or value
        // built from outside text that no caller cut keeps its start and end.
        int answer = rt::ui().MsgBox(eachLine(text, FNMSGPATH), style, "Velnor");
        SCRATCH1 = FNSTRS(answer);
        if (answer == rt::vbYes) OKFLAG(0) = -1;
    }
    ERRFLAG = 0;
}

std::string FNERRLINE(int32_t errnum) {
    return rt::ErrorText(errnum) + " - (" + rt::Str(static_cast<int>(errnum)) + ")";
}

void FILEERR(int32_t errnum, int spare, const std::string& text) {
    (void)spare;
    rt::CloseAllUnchecked();
    std::string msg = FNERRLINE(errnum);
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

void RAISELINE(const std::string& file, int line, const rt::RtError& e) {
    if (!e.file.empty()) throw e;
    if (e.number == 9 && NFIELDS > FIELDS.UBound())
        RAISEAT(file, line, "more than " + FNSTR(FIELDS.UBound()) + " fields.", 9);
    // A reader's own words say more than the standard text.
    if (!e.text.empty() && e.text != rt::ErrorText(e.number)) RAISEAT(file, line, e.text, e.number);
    if (e.number == 6) RAISEAT(file, line, "a number beyond any the program holds (Overflow).", 6);
    RAISEAT(file, line, "a value that cannot be read (" + e.text + ").", e.number);
}

std::string FNERRFILE(const rt::RtError& e) { return e.file.empty() ? std::string() : CRLF + FNMSGPATH(e.file); }

std::string FNMSGTEXT(const std::string& text) {
    if (rt::Len(text) <= MSGQUOTEMAX) return text;
    return rt::Left(text, MSGQUOTEMAX) + "...";
}

std::string FNMSGLINES(const std::string& text) { return eachLine(text, FNMSGTEXT); }

std::string FNMSGPATH(const std::string& path) {
    if (rt::Len(path) <= MSGPATHMAX) return path;
    return rt::Left(path, MSGQUOTEMAX) + "..." + rt::Right(path, MSGQUOTEMAX);
}

namespace {

// The editors looked for, in order; the README names them too.
const char* const kEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                "xed", "pluma", "featherpad", "leafpad", "xdg-open"};

std::string editorList() {
    std::string list;
    for (const char* e : kEditors) list += std::string(list.empty() ? "" : ", ") + e;
    return list;
}

void reportNoEditor(const std::string& editor, const std::vector<std::string>& files) {
    const bool one = files.size() == 1;
    std::string text = "ERROR - No text editor found" + CRLF + CRLF + (one ? "This file" : "These files") +
                       " could not be opened for you:" + CRLF;
    for (const std::string& f : files) text += "  " + f + CRLF;
    text += CRLF + (one ? "It is in place; open it" : "They are in place; open them") + " with any text editor." +
            CRLF + CRLF;
    text += FNBLANK(editor) ? std::string("No editor is set.") : "The editor tried was:  " + rt::Trim(editor);
    text += CRLF + CRLF + "VELNOR looks for " + editorList() + "." + CRLF +
            "Install one of them, or set the environment variable VELNOR_EDITOR" + CRLF +
            "to your editor's program (for example VELNOR_EDITOR=geany) and start VELNOR again.";
    SHOWMSG(-1, 0, 48, text);
}

}  // namespace

bool EDITFILES(const std::string& editor, const std::vector<std::string>& files) {
    WINSTATE(-1) = WINSTATE(0) == 2 ? 3 : 1;
    // The program and the file go as separate arguments: no shell, blanks in
    // paths work and nothing in a file name is run.
    for (const std::string& file : files) {
        if (FNBLANK(editor) || !rt::ui().StartDetached(rt::Trim(editor), {file})) {
            reportNoEditor(editor, files);
            return false;
        }
        EDSHELL = -1;
    }
    return true;
}

bool EDITFILE(const std::string& editor, const std::string& file) { return EDITFILES(editor, {file}); }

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
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    // A program named without a folder is looked for on the search path.
    const auto find = [&dirs](const std::string& name) -> std::string {
        if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            const std::string cand = dirs.substr(start, end - start) + "/" + name;
            if (::access(cand.c_str(), X_OK) == 0) return cand;
            start = end + 1;
        }
        return {};
    };
    const char* chosen = std::getenv("VELNOR_EDITOR");
    if (chosen && !FNBLANK(chosen)) {
        const std::string name = rt::Trim(chosen);
        const std::string found = find(name);
        // One that cannot be found is still the user's choice: the failed start names it.
        return (found.empty() ? name : found) + " ";
    }
    for (const char* e : kEditors)
        if (const std::string found = find(e); !found.empty()) return found + " ";
    return "xdg-open ";
}

}  // namespace velnor
