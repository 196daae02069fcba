// The File menu of the main window: the backup drive, the data folder, the
// printers and the exit. Backup and restore themselves are in their own file.
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "mainwindow/MainForm.h"
#include "program/startup.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/printouts.h"

namespace velnor {

void Form10::mnuFileOpt_Click(int Index) {
    MENUFAM = 1;
    MENUCAPT = SHCAP(mnuFileOpt.Caption(Index));
    // A completed close ends the program here: nothing after it runs.
    if (Index == 7) Unload(rt::qt::vbFormCode);
    CLEARFR();
}

void Form10::mnuFileDri_Click(int Index) {
    if (Index == 0) {
        FILLDRIVES();
        return;
    }
    const std::string drive = FNDRIVE(mnuFileDri.Caption(Index));
    const std::string folder = drive == rt::DriveOf(PROGDIR) ? PROGDIR + "vedatabu/" : drive + "velnor/vedatabu/";
    if (folder == BACKUPDIR) return;
    BACKUPDIR = folder;
    SAVEPTH();
    FILLDRIVES();
    DEFDRIVE();
}

void Form10::mnuFileFOL_Click(int Index) {
    if (Index == 0) {
        DATADIR = CURRDIR;
    } else {
        DATADIR = Index == 1 ? HISTDIR : ARCHDIR;
        const std::string k = Index == 1 ? "Historical" : "Archived";
        SHOWMSG(-1, 0, 48,
                "VELNOR Data Path." + CRLF + CRLF + "You have selected '" + k + "' Data" + CRLF + "in the Folder - " +
                    DATADIR + CRLF + CRLF + "*** IMPORTANT" + CRLF + "Be sure to revert back to the 'Current Data' from" +
                    CRLF + "the <File> Menu when finished with this operation.");
    }
    SAVEPTH();
    SETFNAMES();
    REREADEVENT();
    CLEARFR();
    mnuEVENTOpt_Click(0);
}

void Form10::mnuFilePri_Click(int Index) {
    if (Index == PRNSEL(0)) return;
    for (int i : mnuFilePri.Indices()) mnuFilePri.SetChecked(i, i == Index);
    PRNSEL(0) = Index;
    try {
        const std::vector<std::string> names = rt::printers().Names();
        if (Index < 0 || Index >= static_cast<int>(names.size())) rt::Raise(482);
        rt::printers().SetCurrent(names[Index]);
        PRNNAME = names[Index];
    } catch (const rt::RtError&) {
        // A printer that went away leaves the program's printer as it was.
    }
    CLEARFR();
}

void Form10::mnuFilePDi_Click(int Index) {
    if (Index == PRNSEL(1)) return;
    for (int i : mnuFilePDi.Indices()) mnuFilePDi.SetChecked(i, i == Index);
    PRNSEL(1) = Index;
    CLEARFR();
}

}  // namespace velnor
