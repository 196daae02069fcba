#pragma once
// The season file VELNO1.DAT, the vessel file VELNO2.DAT and the event
// selection file VELNO3.DAT as the data editor reads them into row texts and
// writes them back; the event list of the current data folder; the checks on
// a new event code and the archiving of an event's files.
#include <string>
#include <vector>

namespace velnor {

// Kind of record a row holds: its own filling rules.
enum class MasterRow { Region, Event, Vessel, Timer };

// The row text of one record line of a master file, in the columns of the
// row's mask ("_" in the filler position except for timer rows). A blank line
// gives an empty text.
std::string MASTERROWTEXT(MasterRow kind, const std::string& mask, const std::string& line);

// What a master file read into rows: the texts of each block, and whether a
// block held more lines than the editor has rows for it.
struct MasterRows {
    std::vector<std::string> header, body;
    bool cut = false;
};
// Reads blocks 1 and 2 of the open channel of slot 1 or 2 into row texts,
// at most maxHeader and maxBody of them.
MasterRows READMASTERROWS(int slot, MasterRow headerKind, const std::string& headerMask, MasterRow bodyKind,
                          const std::string& bodyMask, int maxHeader, int maxBody);

// The writers put the scratch copy (slot 30) of the file of slot 1, 2 or 3.
// The row texts have their "_" blanked. A value beyond what the master-file
// reader accepts makes them return the "ERROR - " text and write nothing;
// otherwise they return "". Run-time errors reach the caller.
std::string WRITESEASON(const std::vector<std::string>& regions, const std::vector<std::string>& events,
                        const std::string& eventBlank, int method, int latDec, int distDec);
// A vessel row without switches gets the full and standard roles' default
// ones, unless it is as the load gave it (asLoaded, the row texts then).
std::string WRITEVESSELS(const std::vector<std::string>& vessels, const std::string& vesselBlank,
                         const std::vector<std::string>& timers, const std::string& timerBlank, bool roleStd,
                         const std::vector<std::string>& asLoaded = {});
// SELCODE becomes the active event of the current data folder's line; an
// empty code leaves that line empty.
void WRITESELECTION(const std::string& selcode);

// Number of rows up to the last that differs from the blank text.
int USEDROWS(const std::vector<std::string>& rows, const std::string& blank);

// The event list of the current data folder: entries in list order, their
// codes, and the index of the active event (-1 when it is not listed).
struct EventList {
    std::vector<std::string> entries;
    int active = -1;
    bool truncated = false;  // more events than the line buffer holds
};
EventList BUILDEVENTLIST(const std::vector<std::string>& fileNames, const std::string& index,
                         const std::string& seasCodes, const std::string& curEvents, const std::string& evcode);
// The code of an entry of the list (its text without "*", trimmed, 6 characters).
std::string EVENTOFENTRY(const std::string& entry);

// Checks a typed new event code (trimmed, upper case, blanks removed first):
// "" and the code (a season code, or the key YYMMDD of a date) in code, or
// the message to show.
std::string NEWCODECHECK(const std::string& answer, const std::string& seasCodes, std::string& code);

// Moves the files of an event to ARCHDIR: each one is deleted only after its
// copy succeeded. Returns the message naming the files kept back ("" when
// every file that was there moved).
std::string ARCHIVEEVENT(const std::string& code);

}  // namespace velnor
