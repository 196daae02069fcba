#pragma once
// Backup to and restore from the backup folder: the two copy engines, the
// commands that run their steps, the run-sheet lister and the file stamps.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velnor {

// Kind of the backup or restore command in force: -1 the active event's run
// sheet, 0 all run sheets, 1 event files, 2 master files, 3 tables, 4 all.
inline int BKKIND = 0;

// The run-sheet list of LISTRSH: names as listed (upper case) and the length of
// each event's course file in the current-data folder (0 when missing).
inline int RSHCOUNT = 0;
inline std::vector<std::string> RSHNAMES;
inline std::vector<int32_t> RSHCRSLEN;

// Results of one restore command, by step kind + 2 (-2 tables .. 1 run sheets):
// whether the step asked, its label and its count (-1 the folder was not given).
struct RestoreStep {
    bool ran = false;
    std::string label;
    int count = 0;
};
inline std::array<RestoreStep, 4> RESTRES;
// Base names of the run sheets restored, and the pattern a run-sheet step found nothing for.
inline std::vector<std::string> RESTNAMES;
inline std::string RESTNOPATT;

void INITBACKUP();

// The volume the backup folder lives on, even when it is not mounted: a folder
// chosen as "velnor/vedatabu/" on a volume names that volume.
std::string FNBKVOL();
// The volume is present: its folder exists and is its own mount point.
bool FNVOLOK(const std::string& volume);

// A file's stamp to the minute ("15/06/2024 10:30 AM") and its clock reading
// hours x 100 + minutes (1030).
std::string FNFDTM(const std::string& path);
int32_t FNFHHMM(const std::string& path);
// Two files count as the same copy: equal stamps, or stamps of the same date
// and half-day whose clock readings differ by less than 2.
bool FNSAMECOPY(const std::string& a, const std::string& b);

// Lists the run sheets in folder whose names are code6, the run-sheet suffix and ".DAT".
void LISTRSH(const std::string& folder, const std::string& code6);

// One backup step (step kind 1 run sheets, -1 event files, 0 master files,
// -2 tables) into folder, asking the prompt left in SCRATCH1.
void BAKFILES(std::string& folder, int& kind, int& driveCheck, int& scope);
// One restore step; the prompt left in SCRATCH1 opens the folder question.
void RESTFILES(std::string& folder, int& kind, int& driveCheck, int& scope);

// The backup command of a menu index (-1 the exit backup, 10 the active run
// sheet, 11 all run sheets, 1 to 4 by kind).
void BACKUPCMD(int index);
// The restore command; setMenus refreshes the main window after the event step.
void RESTORECMD(int index, const std::function<void()>& setMenus);

}  // namespace velnor
