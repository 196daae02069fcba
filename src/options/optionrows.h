#pragma once
// The options dialog's screens without their widgets: the row layouts and the
// defaults read from row captions, the key filters of the rows, and the job
// texts that depend on the active state.
#include <string>

#include "rt/array.h"

namespace velnor {

// Working state of the dialog's screen, reset at each load.
inline float LAYOUTY = 0, LAYGAP = 100;
inline int LINEH = 240;
inline std::string ROWSPEC;
inline int ROWCOUNT = 0, ROWBASE = 0;
inline rt::Array<std::string> ROWDEFS(0, 15);
inline int OPTCOL = 0, OPTN = 0, TICKN = 0, IMPROWS = 0;
inline std::string JOBDIR, JOBTAIL, SPEEDTXT, STARTTXT;
inline int OPTDIFF = 0, BADDATA = 0;
// Set when job 4 closes: (0) the ratio method changed, (1) the method or a
// decimal count changed, (2) the lat/long decimals changed.
inline rt::Array<int> EVSCHG(0, 3);

// The text between the caption's first "(" and the next ")"; braces never
// open a default.
std::string FNDFT(const std::string& caption);
// Entry i of ROWSPEC: item 1 the maximum length, 2 the mask character's code,
// 3 the width in twips; any other item 0.
int FNTL(int item, int i);

// Key filters of the rows (Backspace 8 always passes FNKPRU).
int FNKPRU(int key, const std::string& set);
int FNKPCH(int key, const std::string& set);
// The set of the row in jobs 1 and 3 (frame 0..2); other jobs pass the key.
int FNKAS(int job, int frame, int row, int key);
// The window's own filter: what job cannot keep (FNREFUSEDCH: the backquote,
// "|" and "~", and in job 4 the comma) never reaches a control.
int FNKFORM(int key, int job);

// Job 1's note on the spacing values for insertion option 0..2.
std::string FNSEQ(int option);
// Job 2's time note for the device's name length text of row 4.
std::string FNVESNOTE(const std::string& row4);
// Sets SPEEDTXT and STARTTXT from the active vessel.
void SETVESTXT();
// The speed-row caption of jobs 1 and 3.
std::string FNSPEEDCAP();
// Job 2's route letter: the first character of the trimmed entry, "R" when blank.
std::string FNSWRLETTER(const std::string& entry);

// Job 2's waypoint number range note for a course of n T/Pnts.
std::string FNRANGENOTE(int n, const std::string& evcode);
// The CSV folder and default export name tail of jobs 5 to 9 (blank otherwise).
std::string FNJOBDIR(int job);
std::string FNJOBTAIL(int job);

// Start values of the dialog's state.
void INITOPTIONROWS();

}  // namespace velnor
