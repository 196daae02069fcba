#include "mainwindow/backup.h"

#include <cstdlib>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "mainwindow/progbar.h"
#include "program/startup.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

// The tail of a backup folder chosen on a volume other than the program's.
const std::string kVolumeTail = "velnor/vedatabu/";

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? CRLF : std::string()) + lines[i];
    return out;
}

// A message box through SHOWMSG; its answer code.
int ask(int style, const std::string& text) {
    SHOWMSG(-1, 0, style, text);
    return rt::CInt(rt::Val(SCRATCH1));
}

// The step's label, cut from the command's label text by step kind.
std::string stepLabel(const std::string& labels, int kind) { return rt::Trim(rt::Mid(labels, kind * 6 + 13, 6)); }

std::string stampOf(const std::string& text) {
    const std::string t = rt::Trim(text);
    const int n = static_cast<int>(t.size());
    if (n < 6) return t;
    return rt::Left(t, n - 6) + rt::Right(t, 3);
}

int32_t clockOf(const std::string& text) {
    const std::string t = rt::Trim(text);
    const int n = static_cast<int>(t.size());
    if (n < 11) return 0;
    const double minutes = rt::Val(rt::Mid(t, n - 7, 2));
    const double hours = rt::Val(rt::Mid(t, n - 10, 2));
    return rt::CLng(hours * 100 + minutes);
}

// The date and the AM/PM of a date-time text.
std::string dayHalfOf(const std::string& text) {
    const std::string t = rt::Trim(text);
    return t.substr(0, t.find(' ')) + rt::Right(t, 2);
}

// The files one step walks: index range and the extension of the copies.
struct StepFiles {
    int first = 1, last = 0;
    std::string ext;
};

StepFiles stepFiles(int kind) {
    switch (kind) {
        case 1: return {1, RSHCOUNT, ".DAT"};
        case -1: return {5, EVLASTSLOT, ".DAT"};
        case 0: return {1, 4, ".DAT"};
        default: return {21, 24, ".TBL"};
    }
}

std::string workingFile(int kind, int i) { return kind == 1 ? DATADIR + RSHNAMES[i - 1] : FILENAMES(i); }

std::string copyName(int kind, int i, const std::string& ext) {
    return kind == 1 ? RSHNAMES[i - 1] : FNFBASE(FILENAMES(i)) + ext;
}

// A run sheet as long as its course file has not been worked on since it was built.
bool unchangedRunSheet(int kind, int i, const std::string& w) {
    if (kind != 1 || !rt::Exist(w)) return false;
    const int32_t course = RSHCRSLEN[i - 1];
    return course > 0 && rt::FileLen(w) == course;
}

// A file's line in a replace question: its date-time and its length.
std::string fileLine(const std::string& path) {
    return rt::FileDateTime(path) + " -" + std::to_string(rt::FileLen(path)) + " Bytes";
}

std::string replaceQuestion(const std::string& heading, const std::string& replaced, const std::string& with) {
    std::string q;
    for (const std::string& l : {heading, std::string(), std::string("Replace:- "), replaced, fileLine(replaced),
                                  std::string(), std::string("With:- "), with, fileLine(with)})
        q += l + CRLF;
    return q;
}

// The main window's progress bar for one step, shown for ranges of `threshold` files or more.
class Progress {
public:
    Progress(const std::string& label, int files, int threshold) : on_(files >= threshold) {
        if (on_) PROGBAR(1, label, 1, files * 10, 0, -1);
    }
    void Step(int value) const {
        if (on_) PROGBAR(2, "", 0, 0, value, -1);
    }
    void Hide() const {
        if (on_) SHOWPROG(0);
    }
    void Show() const {
        if (on_) SHOWPROG(-1);
    }
    // Also gives the pointer back, whether the bar was shown or not.
    static void Close() { PROGBAR(3, "", 0, 0, 0, -1); }

private:
    bool on_;
};

// The step's own folder in the backup.
std::string stepFolder(const std::string& folder, int kind) {
    if (kind == 1) return folder + "AllRSh/";
    if (kind == -1) return folder + EVCODE + "/";
    return folder;
}

std::string runSheetCode(int scope) { return scope == 1 ? EVCODE : "??????"; }

RestoreStep& restoreResult(int kind) { return RESTRES[static_cast<size_t>(kind + 2)]; }

void showRestoreSummary() {
    std::vector<std::string> lines = {"Number of Files Restored:", ""};
    for (int kind : {1, 0, -1, -2}) {
        const RestoreStep& r = restoreResult(kind);
        if (!r.ran) continue;
        std::string l = r.label + "s" + TABCH + std::to_string(r.count < 0 ? 0 : r.count);
        if (r.count == -1) l += "   Cancelled";
        if (kind == 1 && r.count == 0 && !RESTNOPATT.empty()) l += "   No " + RESTNOPATT + " Files";
        lines.push_back(l);
    }
    if (!RESTNAMES.empty()) {
        lines.push_back("");
        lines.push_back("R/Shts Restored");
        std::string l;
        for (size_t i = 0; i < RESTNAMES.size(); ++i) {
            l += RESTNAMES[i] + "   ";
            if (i % 3 == 2 || i + 1 == RESTNAMES.size()) {
                lines.push_back(l);
                l.clear();
            }
        }
    }
    SHOWMSG(-1, 0, 64, joinLines(lines));
}

// The first step of a command tests the volume once; false when that test failed.
bool volumePresent(int& driveCheck, const std::string& volume) {
    if (driveCheck != 1) return true;
    driveCheck = FNVOLOK(volume) ? -1 : 0;
    return driveCheck == -1;
}

// Sets BKKIND and the scope of a menu index; false for an index that runs nothing.
bool commandKind(int index, int& scope) {
    scope = 0;
    if (index == -1) {
        BKKIND = 0;
        scope = -1;
    } else if (index == 10) {
        BKKIND = -1;
        scope = 1;
    } else if (index == 11) {
        BKKIND = 0;
    } else if (index >= 1 && index <= 4) {
        BKKIND = index;
    } else {
        return false;
    }
    return true;
}

// The active event's files came back: the course in memory, and whether the
// build of the files they replaced failed, belong to those files.
void forgetCourse() {
    CRSFAILED = 0;
    CRSFAILNOTE.clear();
    CRSBUILTFROM.clear();
    CLEARCRS();
}

// What the restored files feed is read again as a start reads it. A step
// that failed stays failed.
void rereadEvent() {
    const int failed = ERRFLAG;
    REREADEVENT();
    if (failed) ERRFLAG = -1;
}

}  // namespace

void INITBACKUP() {
    BKKIND = 0;
    RSHCOUNT = 0;
    RSHNAMES.clear();
    RSHCRSLEN.clear();
    RESTRES = {};
    RESTNAMES.clear();
    RESTNOPATT.clear();
}

std::string FNBKVOL() {
    const std::string dir = FNADDBS(BACKUPDIR);
    // Inside the program folder the backup shares the program's volume.
    if (!PROGDIR.empty() && rt::UCase(rt::Left(dir, static_cast<int>(PROGDIR.size()))) == rt::UCase(PROGDIR))
        return FNDRIVE(PROGDIR);
    const int n = static_cast<int>(dir.size()) - static_cast<int>(kVolumeTail.size());
    if (n >= 1 && dir[0] == '/' && rt::UCase(rt::Mid(dir, n + 1)) == rt::UCase(kVolumeTail)) return dir.substr(0, n);
    return FNDRIVE(dir);
}

bool FNVOLOK(const std::string& volume) {
    // A stick that is not plugged in leaves a plain folder (or nothing) where it
    // mounts: the backup must not land on the system disk instead.
    return rt::DirExists(volume) && rt::DriveOf(volume) == volume && rt::GoodDrive(volume);
}

std::string FNFDTM(const std::string& path) { return stampOf(rt::FileDateTime(path)); }

int32_t FNFHHMM(const std::string& path) { return clockOf(rt::FileDateTime(path)); }

bool FNSAMECOPY(const std::string& a, const std::string& b) {
    const std::string ta = rt::FileDateTime(a), tb = rt::FileDateTime(b);
    if (stampOf(ta) == stampOf(tb)) return true;
    // Readings a minute apart are one save; on another day or half-day they are not.
    return dayHalfOf(ta) == dayHalfOf(tb) && std::abs(clockOf(ta) - clockOf(tb)) < 2;
}

void LISTRSH(const std::string& folder, const std::string& code6) {
    const std::vector<std::string> names = rt::ListFiles(folder, code6 + FNRSSFX(RSKIND) + ".DAT");
    RSHCOUNT = static_cast<int>(names.size());
    RSHNAMES.clear();
    RSHCRSLEN.assign(names.size(), 0);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = rt::UCase(names[i]);
        RSHNAMES.push_back(name);
        const std::string course = CURRDIR + rt::Left(name, 6) + "C" + rt::Mid(name, 9);
        if (rt::Exist(course)) RSHCRSLEN[i] = static_cast<int32_t>(rt::FileLen(course));
    }
}

void BAKFILES(std::string& folder, int& kind, int& driveCheck, int& scope) {
    if (driveCheck == 0) return;
    std::string prompt = SCRATCH1;
    const std::string volume = FNBKVOL();
    const bool firstStep = driveCheck == 1;
    if (!volumePresent(driveCheck, volume)) {
        if (scope == -1) return;
        SHOWMSG(-1, 0, 16,
                joinLines({"ERROR ***", "", "Drive " + volume, "",
                           "Bad drive (maybe the CD or wrong drive for the memory stick?)",
                           "(Set the drive with <File><Set Default Backup/Restore Drive>)", "",
                           "OR media not present (memory stick not inserted?)", "",
                           "Note: Burning of CD's is not supported by Velnor."}));
        return;
    }
    if (firstStep) {
        driveCheck = rt::WriteTest(FNDEEPDIR(folder)) ? -1 : 0;
        if (driveCheck != -1) {
            SHOWMSG(-1, 0, 16,
                    joinLines({"ERROR ***", "", "Drive " + volume, "Disk Write Protected or Full or Bad Media ??"}));
            return;
        }
    }
    prompt += CRLF + CRLF + "Proceed ? (Y/N)";
    if (BKKIND != 4 || kind == 1) {
        if (ask(36, prompt) != rt::vbYes) {
            if (BKKIND == 4 && kind == 1) driveCheck = 0;
            return;
        }
    }
    // An event code that is no plain name has no files to copy and names no folder.
    if (kind == -1 && !FNSAFECODE(EVCODE)) return;
    SETPTR(0, 11);

    const std::string label = stepLabel("Table CourseMasterR/Sht ", kind);
    const std::string target = stepFolder(folder, kind);
    int32_t err = 0;
    MAKEPATH(target, err);
    if (err > 0) {
        // A folder that cannot be made is said, never a backup that silently did nothing.
        FILEERR(err, 0, "Backing Up Data File" + CRLF + target);
        ERRFLAG = -1;
        Progress::Close();
        return;
    }
    if (kind == 1) LISTRSH(DATADIR, runSheetCode(scope));
    const StepFiles files = stepFiles(kind);
    const Progress bar(label, files.last - files.first + 1, 4);
    for (int i = files.first; i <= files.last; ++i) {
        const std::string w = workingFile(kind, i);
        const std::string b = target + copyName(kind, i, files.ext);
        bool copy = false;
        if (!w.empty() && rt::Exist(w) && !unchangedRunSheet(kind, i, w)) copy = rt::FileLen(w) > 0;
        if (copy && rt::Exist(b)) {
            copy = !FNSAMECOPY(w, b);
            if (copy) {
                bar.Hide();
                const int answer = ask(51, replaceQuestion("Backing Up " + label + " Data:-", b, w));
                bar.Show();
                if (answer == rt::vbCancel) break;
                copy = answer == rt::vbYes;
                if (copy && kind == 1) CHGFLAGS(5) = 0;
            }
        }
        if (copy) {
            COPYFL(w, b, err);
            if (err > 0 && err != 53) {
                FILEERR(err, 0, "Backing Up Data File" + CRLF + w);
                ERRFLAG = -1;
                break;
            }
        }
        bar.Step((i - files.first + 1) * 10);
    }
    Progress::Close();
}

void RESTFILES(std::string& folder, int& kind, int& driveCheck, int& scope) {
    if (driveCheck == 0) return;
    std::string prompt = SCRATCH1;
    const std::string volume = FNBKVOL();
    if (!volumePresent(driveCheck, volume)) {
        SHOWMSG(-1, 0, 16, joinLines({"ERROR ***", "", "Drive " + volume + " - Media not Present - No Disk ??"}));
        return;
    }
    ERRFLAG = 0;
    if ((kind == -2 || kind == 0) && BKKIND == 4)
        prompt += CRLF + "Restoring the above is normally not done (ie. click Cancel) unless data has been lost.";

    std::string pattern;
    switch (kind) {
        case 1:
            LISTRSH(folder + "AllRSh", runSheetCode(scope));
            pattern = "*" + FNRSSFX(RSKIND);
            if (RSHCOUNT < 1) RESTNOPATT = pattern;
            break;
        case -1: pattern = EVCODE; break;
        default: pattern = "VELNO?"; break;
    }
    const StepFiles files = stepFiles(kind);
    const std::string label = stepLabel("Table Event MasterR/Sht ", kind);

    const std::vector<std::string> candidates = {stepFolder(folder, kind), volume + "velnor/data/", volume + "velnor/",
                                                 volume + "data/", volume};
    std::string proposal;
    for (const std::string& c : candidates) {
        if (rt::Exist(c + pattern + files.ext)) {
            proposal = c;
            break;
        }
    }
    if (proposal.empty()) {
        proposal = candidates.back();
        prompt += CRLF + CRLF + "Files not found by Velnor - change Drive\\Folder below" + CRLF + "or click Cancel.";
    } else {
        prompt += CRLF + CRLF + "Relevant files have been found on the default backup drive " + volume +
                  " in the Folder shown below." + CRLF + "Change the Folder name if required (not normal).";
        if (kind == 1 || kind == -1)
            prompt += CRLF + CRLF + "Note:- For Run Sheet(s), ensure the desired R/Sht mode (Standard or Aux) is set first.";
    }

    RestoreStep& result = restoreResult(kind);
    result.ran = true;
    result.label = label;
    const std::string answer = rt::Trim(rt::ui().InputBox(prompt, "Restoring VELNOR Data", proposal));
    // Only a full path names a folder here: anything else is taken as Cancel.
    if (answer.empty() || answer[0] != '/') {
        result.count = -1;
    } else {
        const std::string source = FNADDBS(answer);
        const Progress bar(label, files.last - files.first + 1, 3);
        result.count = 0;
        for (int i = files.first; i <= files.last; ++i) {
            const std::string w = workingFile(kind, i);
            if (w.empty()) continue;
            const std::string b = source + copyName(kind, i, files.ext);
            const bool runSheet = kind == 1 || (kind == -1 && i == 7);
            bool copy = false;
            if (rt::Exist(b)) {
                // An empty copy never replaces a working file.
                copy = rt::FileLen(b) > 0;
                if (copy && !unchangedRunSheet(kind, i, w) && rt::Exist(w)) {
                    copy = !FNSAMECOPY(w, b);
                    if (kind == -1 && BKKIND == 4 && i == 7) copy = false;
                    if (copy) {
                        bar.Hide();
                        const int a = ask(51, replaceQuestion("Restoring " + label + " Data:-", w, b));
                        bar.Show();
                        if (a == rt::vbCancel) break;
                        copy = a == rt::vbYes;
                    }
                }
            }
            if (copy) {
                int32_t err = 0;
                COPYFL(b, w, err);
                if (err == 0) {
                    ++result.count;
                    if (runSheet) RESTNAMES.push_back(FNFBASE(w));
                } else if (kind == 0) {
                    FILEERR(err, 0, "Restoring Data File" + CRLF + b);
                    ERRFLAG = -1;
                    break;
                }
            }
            bar.Step((i - files.first + 1) * 10);
        }
    }
    Progress::Close();
    if (ERRFLAG == 0 && (BKKIND < 4 || kind == -2)) showRestoreSummary();
}

void BACKUPCMD(int index) {
    int scope = 0;
    if (!commandKind(index, scope)) return;
    int driveCheck = 1;
    ERRFLAG = 0;
    std::string folder = BACKUPDIR;
    std::string head = "BACKING UP " + std::string(BKKIND == 4 ? "Active Event & All R/Shts " : "") + "Data to " +
                       FNBKVOL() + CRLF + CRLF;
    // One step with its prompt; false when the command stops.
    auto step = [&](int kind, const std::string& text) {
        SCRATCH1 = head + text;
        BAKFILES(folder, kind, driveCheck, scope);
        head = "And now the ";
        return ERRFLAG == 0;
    };
    if (BKKIND == 0 || BKKIND == 4 || BKKIND == -1) {
        std::string text;
        if (BKKIND == 4)
            text = "Target Folder:-" + CRLF + BACKUPDIR + CRLF;
        else if (BKKIND == -1)
            text = "Active Event '" + FNFBASE(FILENAMES(7)) + "' R/Sht to" + CRLF + BACKUPDIR + "AllRSh/" + CRLF;
        else
            text = "New/Changed RunSheet Data File(s) to " + CRLF + BACKUPDIR + "AllRSh/" + CRLF;
        if (!step(1, text)) return;
    }
    if (BKKIND == 1 || BKKIND == 4) {
        if (!step(-1, "EVENT Files for:-" + CRLF + EVTITLE + CRLF + "to " + BACKUPDIR + EVCODE + "/" + CRLF)) return;
    }
    if (BKKIND == 2 || BKKIND == 4) {
        if (!step(0, "MASTER Files:-" + CRLF + "VELNO1-4.DAT" + CRLF + "to " + BACKUPDIR)) return;
    }
    if (BKKIND == 3 || BKKIND == 4) {
        step(-2, "TABLE Files:-" + CRLF + CRLF + "VelnoS.tbl (Velnor)" + CRLF + "VelnoU.tbl (User)" + CRLF +
                     "VelnoL.tbl (Velnor)" + CRLF + "VelnoM.tbl (User)" + CRLF + CRLF + "to " + BACKUPDIR);
    }
}

void RESTORECMD(int index, const std::function<void()>& setMenus) {
    int scope = 0;
    if (index == -1 || !commandKind(index, scope)) return;
    RESTRES = {};
    RESTNAMES.clear();
    RESTNOPATT.clear();
    int driveCheck = 1;
    ERRFLAG = 0;
    std::string folder = BACKUPDIR;
    std::string head = "RESTORING Data from " + FNBKVOL() + CRLF + CRLF;
    auto step = [&](int kind, int stepScope, const std::string& text) {
        SCRATCH1 = head + text;
        RESTFILES(folder, kind, driveCheck, stepScope);
        head = "And now the ";
    };
    // Each kind is followed by the whole read a start makes: the master files
    // select the event the tables are merged for, the season's region gives
    // what the pre-start data and the ratios are worked out with. All of the
    // Above reads once, when its master files and tables are back as well, or
    // when a step stops it.
    const bool eachStep = BKKIND != 4;
    struct ReadAtTheEnd {
        bool on;
        const std::function<void()>& setMenus;
        ~ReadAtTheEnd() {
            if (!on) return;
            rereadEvent();
            if (setMenus) setMenus();
        }
    } readAtTheEnd{!eachStep, setMenus};
    if (BKKIND == 0 || BKKIND == 4 || BKKIND == -1) {
        std::string text = (scope == 1 ? "Active Event '" + FNFBASE(FILENAMES(7)) + "'" : std::string("ALL saved")) +
                           " Run Sheet Data file" + (scope != 1 ? "s" : "") + "." + CRLF + CRLF;
        if (scope != 1)
            text += "IMPORTANT *****" + CRLF +
                    "Restoring ALL R/Sht data is usually only done if the computer is new or data has been lost say "
                    "due to hard disk re-formatting." +
                    CRLF + CRLF + "If a file already exists, it will only be replaced if superseded.";
        step(1, scope, text);
        // The pre-start data of the run sheet come from the restored file.
        if (eachStep) rereadEvent();
        if (ERRFLAG) return;
    }
    if (BKKIND == 1 || BKKIND == 4) {
        step(-1, 0, "EVENT Data Files for:-" + CRLF + EVTITLE + ".");
        if (restoreResult(-1).count > 0) forgetCourse();
        if (eachStep)
            rereadEvent();
        else
            GETINSTRPAR(-1, 0);
        if (setMenus) setMenus();
        if (ERRFLAG) return;
    }
    if (BKKIND == 2 || BKKIND == 4) {
        step(0, 0, "MASTER Data Files:-" + CRLF + "VELNO1-4.DAT" + CRLF);
        if (eachStep) rereadEvent();
        if (ERRFLAG) return;
    }
    if (BKKIND == 3 || BKKIND == 4) {
        step(-2, 0, "TABLE Files:-" + CRLF + "VelnoS.tbl, VelnoU.tbl & VelnoL.tbl" + CRLF);
        if (eachStep) rereadEvent();
    }
}

}  // namespace velnor
