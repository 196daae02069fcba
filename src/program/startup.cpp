#include "program/startup.h"

#include <cstdint>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "course/revised.h"
#include "program/reset.h"
#include "rt/array.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/form.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

// Reports made during the current start; ERRFLAG alone would not keep them,
// since every later message and slot opening clears it.
int gReports = 0;

void noteErrFlag() {
    if (ERRFLAG) ++gReports;
}

void reportMessage(const std::string& text) {
    SHOWMSG(-1, -1, 16, text);
    ERRFLAG = -1;
    ++gReports;
}

void reportFileError(int32_t err, const std::string& text) {
    FILEERR(err, 0, text);
    ERRFLAG = -1;
    ++gReports;
}

// Copies a file; a failure is reported and gives false.
bool copyReported(const std::string& what, const std::string& from, const std::string& to) {
    int32_t err = 0;
    COPYFL(from, to, err);
    if (err == 0) return true;
    reportFileError(err, "ERROR - " + what + CRLF + from + CRLF + "to " + to);
    return false;
}

// Runs one step of the start under its own trap: a run-time error that the
// step does not handle itself is reported and the start goes on.
template <class Step>
void guarded(const char* tag, Step&& step, const char* caller = "STARTUP") {
    try {
        step();
        noteErrFlag();
    } catch (const rt::RtError& e) {
        reportFileError(e.number, std::string("ERROR - ") + tag + "~" + caller + FNERRFILE(e));
    }
}

// What the event's read finds in place at a start: the header values that
// a read in the competitor role keeps, the header lines a short file leaves,
// the ratios (a ratio not yet worked out is taken from the header), the
// revision notes (kept when the current-events file is gone), the pre-start
// rows.
void clearEventState() {
    INITINSTRUCTIONS();
    for (int line = 1; line <= 3; ++line) INSHDR(line).clear();
    for (int row = 1; row <= 3; ++row) EVSPECS(row, 0).clear();
    LLRATIOS.Erase();
    LLRATIO = 0;
    INITREVISED();
    // The pre-start rows and counts of the course and the run sheet: a read
    // of fewer stages, or of no file, would keep the last event's. The
    // settings' defaults and the instructions editor's entry stay.
    PSCOUNT.Erase();
    for (int row = PSROWS.LBound(1); row <= PSROWS.UBound(1); ++row)
        for (int col = 0; col <= 2; ++col)
            if (col != 0 || (row != -2 && row != -1)) PSROWS(row, col).clear();
}

// The active event read as the start reads it: the master files and the
// event they select, its instructions header in the role in force, the
// current events, both table caches filtered for the event, the pre-start
// data. The season rolls over at the start alone.
void readEvent(const char* caller, bool atStart) {
    clearEventState();
    const int formLoad = FORMLOAD;
    if (!atStart) FORMLOAD = 0;
    guarded("GETDATA", [] { GETDATA(); }, caller);
    FORMLOAD = formLoad;
    guarded("GETREVLST", [] { GETREVLST(); }, caller);
    guarded("MRGTBLS", [] { MRGTBLS(); }, caller);
    guarded("BLDPRST", [] { BLDPRST(); }, caller);
}

std::string slotExtension(int slot) {
    const std::string& name = FILENAMES(slot);
    const int dot = rt::InStrRev(name, ".");
    return dot > 0 ? rt::Mid(name, dot) : "";
}

void createMissingTables() {
    for (int slot : {21, 23}) {
        if (rt::Exist(FILENAMES(slot))) continue;
        int r = 0;
        OPENFL(r, slot, 0);
        noteErrFlag();
        CLOSEFL(slot);
    }
}

void writeDefaultVessels() {
    if (rt::Exist(FILENAMES(2))) return;
    static const char* const kLines[] = {
        "VESSEL DETAILS & TIMER PARAMETERS",
        "",
        "VESSEL data :-",
        "Boat# SPEED   Name       Skipper",
        "#Start",
        ",10.0,10:30:00,WXB 1,Commodore,.0,.0,.0,.0, , %^",
        "#End",
        "",
        "TIMER Offset Times :-",
        "#Start",
        "1.000,7.000,1.000",
        "#End",
    };
    // Made whole or not at all: a vessel file that exists is never made again.
    WholeFile file(2);
    for (const char* line : kLines) PUTLINE(2, line);
    file.Put();
}

// Master and table files dropped into the current data folder replace the
// working copies in the program folder. The dropped file goes only once its
// copy is in place (or the working copy already has its date); a working copy
// that cannot be backed up is not replaced.
void supersede() {
    for (int slot : {1, 2, 3, 4, 21, 23}) {
        const std::string& working = FILENAMES(slot);
        const std::string base = FNFBASE(FILENAMES(slot));
        const std::string ext = slotExtension(slot);
        const std::string candidate = DATADIR + base + ext;
        if (!rt::Exist(candidate)) continue;

        if (!rt::Exist(working) || rt::FileLen(working) <= 10) {
            if (!copyReported("Replacing File", candidate, working)) continue;
        } else if (rt::Trim(rt::FileDateTime(working)) != rt::Trim(rt::FileDateTime(candidate))) {
            if (ext == ".TBL") {
                if (!TBLCOPIES({slot})) continue;
            } else if (!copyReported("Backing up File", working, TMPDIR + base + ".DAT")) {
                continue;
            }
            if (!copyReported("Replacing File", candidate, working)) continue;
            if (slot == 21 && (ROLEFULL || ROLECOMM)) CPMARKPASS();
        }
        // A dropped file left behind would be taken over again at every start.
        const int err = rt::KillFile(candidate);
        if (err != 0) reportFileError(err, "ERROR - Deleting File" + CRLF + candidate);
    }
}

// Starts an installer and waits for it; a start that fails or an installer
// that ends with an error is reported. Gives true when it ran to success.
bool runInstaller(const std::string& path, const std::string& what) {
    const int code = rt::ui().RunAndWait(path, {});
    if (code == 0) return true;
    std::string text = "ERROR - " + what + " not loaded." + CRLF + CRLF + path + CRLF;
    text += code < 0 ? std::string("could not be run.") : "ended with error code " + FNSTR(code) + ".";
    reportMessage(text);
    return false;
}

std::string newCoursesQuestion(const std::string& dateText) {
    std::string t = ROLECOMP ? "" : "VELNOR - ";
    t += "New Committee Courses." + CRLF + CRLF;
    t += "A NEW Courses File 'VELNDATA.EXE'" + CRLF;
    t += "has been found.  File dates are :-" + CRLF + CRLF;
    t += "Old      " + INSTDATE + CRLF;
    t += "New    " + dateText + CRLF + CRLF;
    t += "Install Now ? ";
    if (ROLECOMP) {
        t += "   ('Yes' recommended)" + CRLF + "(Existing Table files will be backed up first)";
    } else {
        t += "   ('Yes' recommended but consider)" + CRLF + CRLF;
        t += "Note:- This message will not re-appear." + CRLF;
        t += "       To load the data at a later stage," + CRLF;
        t += "       run VELNDATA.exe from the VELNOR" + CRLF;
        t += "       Folder. Access using Windows Explorer.";
    }
    return t;
}

void courseDataInstallers() {
    const std::string dataInstaller = PROGDIR + "VELNDATA.EXE";
    if (rt::Exist(dataInstaller)) {
        const std::string path = rt::ResolvePath(dataInstaller);
        const int64_t length = rt::FileLen(path);
        const std::string dateText = INSTDATETEXT(rt::FileDateTime(path));
        bool firstTried = false;
        // The installer's date goes into the settings: the same installer is not offered again.
        const auto keepInstallDate = [&] {
            INSTDATE = dateText;
            SAVEPTH();
            noteErrFlag();
        };

        if (!rt::Exist(DATADIR + "*.DAT") && length > 1000) {
            firstTried = true;
            if (runInstaller(path, "VELNOR DATA")) {
                keepInstallDate();
                SHOWMSG(-1, 0, 32, "VELNOR DATA has successfully loaded" + CRLF + "to the Folder - " + DATADIR);
            }
        }

        // A first installation that failed is not followed by the offer of a
        // new one: it is tried again at the next start.
        if (!firstTried && INSTDATE != dateText && length > 1000) {
            CODECARRY("RC", "WT");
            CODECARRY("SM", "BJ");
            SHOWMSG(-1, 0, 52, newCoursesQuestion(dateText));
            if (OKFLAG(0)) {
                TBLCOPIES({21, 23});
                if (runInstaller(path, "Course Data")) {
                    SHOWMSG(-1, -1, 32, "Course Data has loaded successfully.");
                    keepInstallDate();
                }
            } else if (!ROLECOMP) {
                TBLCOPIES({21, 23});
                keepInstallDate();
            }
        }
    }

    const std::string histInstaller = PROGDIR + "VELNHIST.EXE";
    if (rt::Exist(histInstaller) && !rt::Exist(HISTDIR + "*.DAT"))
        runInstaller(rt::ResolvePath(histInstaller), "Historical Data");
}

}  // namespace

std::string INSTDATETEXT(const std::string& fileDateTime) {
    const int blank = rt::InStr(fileDateTime, " ");
    if (blank == 0) return "";
    std::string d = rt::Trim(rt::Left(fileDateTime, blank - 1));
    if (rt::Mid(d, 2, 1) == "/") d = "0" + d;
    return d;
}

bool TBLCOPIES(const std::vector<int>& slots) {
    bool ok = true;
    int counter = 1;
    for (int slot : slots) {
        const std::string& working = FILENAMES(slot);
        const std::string base = FNFBASE(FILENAMES(slot));
        const std::string ext = slotExtension(slot);
        bool done = false;
        while (counter < 100) {
            const std::string target = TMPDIR + base + FNSTR(counter) + ext;
            if (!rt::Exist(target)) {
                done = copyReported("Backing up File", working, target);
                break;
            }
            ++counter;
        }
        if (counter >= 100) {
            reportMessage("ERROR - Backing up File" + CRLF + working + CRLF + CRLF + "No free copy name left in" + CRLF +
                          TMPDIR + " (" + base + "1" + ext + " to " + base + "99" + ext + ").");
        }
        if (!done) ok = false;
    }
    return ok;
}

void CPMARKPASS() {
    if (!rt::Exist(FILENAMES(21))) return;
    int r = 0;
    OPENFL(r, 21, -1);
    if (ERRFLAG || r == 0) {
        noteErrFlag();
        return;
    }
    OPENFL(r, 30, 0);
    if (ERRFLAG) {
        ++gReports;
        rt::CloseAllUnchecked();
        return;
    }
    const int markCol = DESIGW + 70;
    std::string line;
    while (!rt::Eof(FILENUMS(21))) {
        rt::LineInput(FILENUMS(21), line);
        if (rt::Len(line) > DESIGW + 80 && line.back() == ' ') {
            const double entry = rt::Val(rt::Left(line, 4));
            if (entry >= 1 && entry <= 9999) {
                std::string trimmed = rt::RTrim(line);
                // A record cut short before its mark field is left as it is.
                if (rt::Len(trimmed) >= markCol) {
                    rt::MidAssign(trimmed, markCol, 1, "X");
                    line = trimmed;
                }
            }
        }
        PUTLINE(30, line);
    }
    CLOSEFL(21);
    CLOSEFL(30);
    copyReported("Marking Check Points", FILENAMES(30), FILENAMES(21));
}

void CODECARRY(const std::string& oldPrefix, const std::string& newPrefix) {
    for (const char* letter : {"A", "B", "C"}) {
        for (const char* digit : {"0", "1", "2", "S", "F"}) {
            const std::string oldCode = oldPrefix + "-" + letter + "-" + digit;
            const std::string newCode = newPrefix + "-" + letter + "-" + digit;
            if (!rt::Exist(CURRDIR + oldCode + ".DAT") || rt::Exist(CURRDIR + newCode + ".DAT")) continue;
            for (const char* sfx : {"", "C", "RS", "RC", "RA"}) {
                const std::string from = CURRDIR + oldCode + sfx + ".DAT";
                if (rt::Exist(from)) copyReported("Copying File", from, CURRDIR + newCode + sfx + ".DAT");
            }
            rt::KillFile(TMPDIR + oldCode + "AO.TXT");
            rt::KillFile(TMPDIR + oldCode + "IN.TXT");
        }
    }
}

void STARTUP() {
    gReports = 0;

    // Steps 1 and 2: every global gets its start value; the windows the load
    // handler put in the form table and its FORMLOAD stay.
    rt::Array<rt::Form*> forms = FORMTBL;
    const int formLoad = FORMLOAD;
    RESETALLSTATE();
    FORMTBL = forms;
    FORMLOAD = formLoad;

    // Step 3 (CURRDIR, HISTDIR and ARCHDIR come with the start values): a
    // folder that cannot be made is passed over.
    for (const std::string* dir : {&CURRDIR, &HISTDIR, &ARCHDIR, &AUXDIR, &GPXDIR, &CSVDIR, &TBLDIR}) {
        int32_t err = 0;
        MAKEPATH(*dir, err);
    }
    // Scratch files and probes a killed run left: this copy alone runs in the
    // folder now, and those of a process still running stay.
    rt::RemoveLeftovers(PROGDIR, 3);

    // Step 4 (PTHPATH, EDITORCMD, BATCHPATH, the default plot masks and the
    // cleared timer options, FLDVAR and LINES) is the start values; step 5:
    guarded("READPTH", [] {
        // A value of the settings file the program cannot take: the box names the file.
        try {
            READPTH();
        } catch (const rt::RtError& e) {
            if (!e.file.empty()) throw;
            throw rt::RtError(e.number, e.text, PTHPATH);
        }
    });

    WINSTATE(6) = -1;
    if (PLOTHIRES != 0 && PLOTHIRES != -1) PLOTHIRES = 0;
    SETROLEFLAGS();
    // Every start begins in the current data folder.
    if (DATADIR != CURRDIR) DATADIR = CURRDIR;
    if (FNBLANK(BACKUPDIR)) BACKUPDIR = PROGDIR + "VeDataBU/";

    guarded("SETFNAMES", [] { SETFNAMES(); });
    guarded("STARTUP", [] { createMissingTables(); });
    guarded("STARTUP", [] { writeDefaultVessels(); });
    guarded("STARTUP", [] { supersede(); });
    guarded("STARTUP", [] { courseDataInstallers(); });

    readEvent("STARTUP", true);

    ERRFLAG = gReports ? -1 : 0;
}

void REREADEVENT() {
    gReports = 0;
    readEvent("REREADEVENT", false);
    ERRFLAG = gReports ? -1 : 0;
}

void SETPROGDIRS(const std::string& progdir) {
    PROGDIR = FNADDBS(progdir);
    TMPDIR = PROGDIR + "VeTmp/";
    AUXDIR = PROGDIR + "VeAux/";
    GPXDIR = PROGDIR + "VeGPX/";
    CSVDIR = PROGDIR + "VeCSV/";
    TBLDIR = PROGDIR + "VeTbl/";
}

}  // namespace velnor
