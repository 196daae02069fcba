#pragma once
// The data editor's instructions and run-sheet files: loading them into row
// texts, writing the rows back, the segment-length bookkeeping and the save
// with its follow-up rebuilds. The window copies its rows and lists into an
// EdRows, calls these and copies the result back; the rows are held exactly
// as the masked rows hold them (masks applied).
#include <cstdint>
#include <string>
#include <vector>

#include "rt/array.h"

namespace velnor {

struct EdRows {
    // Masks and texts of header rows 1..3, body rows 1..NBODY, pre-start
    // fields 1..3 and the User LLRa field (sitxEdit0, 1, 2 and 3(0)).
    rt::Array<std::string> headMask{0, 3}, head{0, 3};
    std::string bodyMask;
    rt::Array<std::string> body{0, 0};
    rt::Array<std::string> psMask{0, 3}, ps{0, 3};
    std::string llraMask, llra;
    // Option list index, check-list ticks (1/0) and item availability.
    int optIndex = 0;
    rt::Array<int> tick{0, 7};
    rt::Array<int> tickOff{0, 7};  // -1: item not available
    int listOff = 0;               // -1: whole check list disabled
    // Headings the load asks to be drawn: above header row `row` (kind 0).
    struct Heading {
        int kind = 0, row = 0, colour = 0;
        double above = 0;
        std::string text;
    };
    std::vector<Heading> headings;

    int NBODY() const { return body.UBound(); }
    // Empty rows of n body rows in the given masks.
    void Size(int nbody);
    void SetHead(int i, const std::string& text);
    void SetBody(int i, const std::string& text);
    // Row text with the filler "_" turned into blanks.
    std::string BodyU(int i) const;
    std::string BlankBody() const;
};

// Window variables of the editor that the file work keeps.
struct EdVars {
    int EDSLOT = 0, STARTROW = -1000, HASBREAK = 0, DINPNOTE = 0, RNDTICK = 0, RNDLOCK = 0, NUSED = 0;
    int FMTCHG = 0;
    rt::Array<int> PRTOPTMEM{0, 7};
    std::string RSHDR2, RSHDRF7, PSTEXT;
    // Role switches of the opening: full or standard, full, check-point rows shown.
    int RSTD = 0, RFULL = 0, CPROWS = 0;
    // Leg bookkeeping.
    std::string LEGMARKS, STARTLIST;
    int INSTART = 0, PRESEEN = 0, CURLEG = 0;
    float PREVSEG = 0, CURSEG = 0;
    // -1 when lines of the instructions or run sheet could not be shown: this
    // opening refuses saves of them.
    int CLIPPED = 0;
    // Check-point fields 16 on of header lines 2 and 3, as read (each with its comma).
    std::string CPMORE2, CPMORE3;
    // Header lines 2 and 3 as read and the texts the load gave header rows 1
    // and 2: what the user left as loaded is written back as read.
    std::string CPREAD2, CPREAD3, CPSHOWN1, CPSHOWN2;
    // Header line 1 as read, its comma fields unchanged from 1 on (empty when
    // the file had none), and the controls as its load left them: a field the
    // role does not show, or shows as loaded, is written back as read.
    std::vector<std::string> HDR1READ;
    int SHOWNOPT = 0;
    rt::Array<int> SHOWNTICK{0, 7};
    std::string SHOWNLLRA, SHOWNHEAD3;
    rt::Array<std::string> SHOWNPS{0, 3};
    // -1 when the special settings were changed in this opening.
    int SPECCHG = 0;
    // Run-sheet headings shown rounded: each row's description and heading
    // columns as loaded, with the heading as the file held it. A row that
    // still shows them is written back with the heading as read.
    struct HeadingRead {
        std::string shown, read;
    };
    std::vector<HeadingRead> HDGREAD;
    // Date and time of the run-sheet file as loaded ("" when there was none).
    std::string FILEDATE;
};

// Loads of modes 4 and 5 into rows already sized by the layout.
void EDLOADINSTR(EdRows& r, EdVars& v);
void EDLOADRSHT(EdRows& r, EdVars& v);
// Check-list state from the check-point option (instructions editor).
void EDSETCL(EdRows& r, EdVars& v);
// Leg bookkeeping: -1 count used rows, 0 start rows from the rows, 1 one line
// in FIELDS (OAL 0 run-sheet lines, -1 imported ones; ICX its file line), 2 check.
void EDACTLEN(EdRows& r, EdVars& v, int IAL, int OAL, int ICX);
// Segment lengths of NT rows into mode IO (1 actual, 2 progressive); IOF 1
// works on the body rows, else on LINES(1..NT). OKFLAG(0) -1 when converted.
void EDFLIPDINP(EdRows& r, int IOF, int IO, int NT);
// Non-empty body rows into LINES(1..NRL); ORL the largest leg. More rows than
// LINES holds: a message, ERRFLAG set, the first 640 stored.
// With the variables of the load given (the CSV export), an untouched heading
// (HDGREAD) is passed on as read and blanks are not squeezed.
void EDSTORERS(const EdRows& r, int& NRL, int32_t& ORL, const EdVars* read = nullptr);
// The instruction rows whose reference the course builder would not read as
// typed (FNREFCHK): the body row and what is wrong, in row order.
struct EdBadRef {
    int row = 0;
    std::string why;
};
std::vector<EdBadRef> EDCHECKREFS(const EdRows& r);
// Scratch writers of modes 4 and 5 (slots 30 and 32). Errors of the files
// propagate; the mode-5 writer returns without a file for LSVE 1. The
// instructions writer puts each written line's reference and notation back
// into its row, as the file holds them.
void EDWRITEINSTR(EdRows& r, EdVars& v);
void EDWRITERSHT(EdRows& r, EdVars& v, int LSVE);
// The save of modes 4 and 5: the mode's scratch file, then for LSVE other
// than 0 the data file replaced whole, the flags and the follow-up rebuilds.
// Returns true when the data file was written (or, for LSVE 0, the scratch
// file); false after a reported failure, with every flag as it was.
bool EDSAVE(EdRows& r, EdVars& v, int LSVE);

// A run-sheet row as the load shows it: a heading read (a positive figure)
// rounded to the half degree in its column, the figure kept in HDGREAD so
// that the save writes it as read. The CSV import builds its rows so.
std::string EDSHOWHEADING(EdVars& v, const std::string& rowText, const std::string& mask, const std::string& read);

// Scratch slot of a mode: 32 for the run sheet, else 30.
int EDSCRATCHSLOT(int mode);

}  // namespace velnor
