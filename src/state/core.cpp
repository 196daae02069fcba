/*
 * Resets the program's shared state to its starting values and builds two lookup tables, the
 * keyword texts with their lengths and the row patterns of a dot font. INITGLOBALS drives it all
 * and calls the two table builders partway through. It takes the folder root from PROGDIR, so that
 * has to be set before the call. A later call overwrites whatever these globals have gathered
 * since.
 */
#include "state/core.h"

#include "rt/number.h"
#include "rt/strings.h"

namespace velnor {

namespace {

void setKeywords() {
    KEYWORDS.Erase();
    KEYWORDS(-12) = "[LL FACTORS ON]";
    KEYWORDS(-11) = "[LL FACTORS OFF]";
    KEYWORDS(-10) = "[]";
    KEYWORDS(-8) = "<>";
    KEYWORDS(-7) = "<MATCH EVENT ON>";
    KEYWORDS(-6) = "<MATCH EVENT OFF>";
    KEYWORDS(-4) = "UPC@";
    KEYWORDS(-2) = "START OF BREAK";
    KEYWORDS(-1) = "START OF SPEED";
    KEYWORDS(0) = "START OF PRE-START";
    KEYWORDS(1) = "START OF EVENT";
    KEYWORDS(2) = "START OF STAGE";
    KEYWORDS(3) = "ARC START";
    KEYWORDS(4) = "ARC End";
    // The run sheet relies on this length: "*T/Pnt" is six characters, so it takes a note's own
    // text from position 7. A longer or shorter word would cut that text wrongly.
    KEYWORDS(6) = "T/Pnt";
    KEYWORDS(7) = "FINISH";
    KEYWORDS(8) = "Abeam";
    KEYWORDS(9) = "Tran";
    KEYWORDS(10) = "Turn to Leg ";
    KEYWORDS(11) = "T/Pnt Arc No.";
    KEYWORDS(12) = "OF";
    KEYWORDS(13) = "Offset";
    KEYWORDS(14) = "IDO=";
    KEYWORDS(15) = " (Standard R/Sht) (Aux. R/Sht)";
    KEYWORDS(16) = "BEGIN Course/Stage";
    KEYWORDS(17) = "END Course/Stage";
    KEYWORDS(18) = "BEGIN~";
    KEYWORDS(19) = "END~";
    KEYWORDS(20) = "START OF ";
    KEYWORDS(21) = "L/L@";
    KEYWORDS(22) = "W`Pnt";
    KEYWORDS(23) = "(FALSE)";
    // Runs after all the assignments, since the lengths are copies. Entries left unassigned, such
    // as 5, are empty and get length 0.
    for (int i = KEYWORDS.LBound(); i <= KEYWORDS.UBound(); ++i) KWLEN(i) = rt::Len(KEYWORDS(i));
}

// Glyphs of the dot font in DOTCHARS order, rows 1..5, "#" a dot.
const char* const kGlyphs[14][5] = {
    {".##.", "..#.", "..#.", "..#.", ".###"},  // 1
    {".###", "#..#", "..#.", ".#..", "####"},  // 2
    {"####", "...#", "####", "...#", "####"},  // 3
    {"#...", "#...", "#.#.", "####", "..#."},  // 4
    {"####", "#...", "####", "...#", "####"},  // 5
    {"####", "#...", "####", "#..#", "####"},  // 6
    {"####", "...#", "..#.", ".#..", "#..."},  // 7
    {"####", "#..#", "####", "#..#", "####"},  // 8
    {"####", "#..#", "####", "...#", "####"},  // 9
    {"####", "#..#", "#..#", "#..#", "####"},  // 0
    {"....", "....", "....", "....", "...."},  // blank
    {"....", "....", "####", "....", "...."},  // -
    {"....", "....", "..#.", "....", "...."},  // .
    {"....", "#..#", "####", "#..#", "#..#"},  // m
};

// Joins row by row what kGlyphs holds glyph by glyph. Each glyph is 4 columns wide, so glyph n
// starts at position 4 * (n - 1) + 1 of every row: the "4", fourth in order, starts at 13.
void setDotFont() {
    for (int row = 1; row <= DOTH; ++row) {
        std::string r;
        for (const auto& g : kGlyphs)
            for (const char* p = g[row - 1]; *p; ++p) r.push_back(*p == '#' ? '\xfe' : ' ');
        DOTGLYPH(row) = r;
    }
}

}  // namespace




void INITGLOBALS() {
    ONCEFLAGS.Erase();
    CHGFLAGS.Erase();
    for (int i = 0; i <= 15; ++i) FORMTBL(i) = nullptr;
    CURRDIR = HISTDIR = ARCHDIR = DATADIR = BACKUPDIR = PTHPATH = USERLMTBL = "";
    // With no root the folders stay empty rather than become relative paths. The names are
    // appended directly, so PROGDIR must end in a separator.
    if (!PROGDIR.empty()) {
        CURRDIR = PROGDIR + "DATA/";
        HISTDIR = PROGDIR + "HIST/";
        ARCHDIR = PROGDIR + "ARCH/";
        DATADIR = CURRDIR;
        BACKUPDIR = PROGDIR + "VeDataBU/";
        PTHPATH = PROGDIR + "VELNO.PTH";
    }
    ROLEIDX = 0;

    TMRLIMS(0) = 500;
    GPSCAP(0) = 32;
    GPSCAP(1) = 0;
    // Rounded products, not truncated ones: single 0.0135 x 1000 is 13.5000004.
    CPK40 = rt::CLng(0.04f * K1000);
    CPK14 = rt::CLng(0.0135f * K1000);
    MINOFF50 = rt::CLng(50.0f / MPERNM * K1000);

    const int32_t guides[16] = {10, 10, 25, 30, 45, 180, 50, 100, 150, 200, 40, 35, 5, 0, 0, 0};
    for (int i = 0; i < 16; ++i) GUIDES(i) = guides[i];

    NCRSLINES = 5;
    WRKSLOT = 5;
    LHEADDEF = 5.0f;
    LHEADCM = 2.0f;
    ORIGLAT = -27.0f;
    ORIGLON = 153.0f;
    TRANGLE = 35.0f;
    TRRANGE = 2.0f;
    LATFACT = 1.0;
    LONGFACT = 1.0;

    setKeywords();
    setDotFont();

    FORMLOAD = 0;
    EDLOADING = 0;
    // Nonzero means failure; BUILDFRSH, for one, leaves -1 here.
    ERRFLAG = 0;
    OKFLAG.Erase();
    EDSHELL = 0;
    WINSTATE.Erase();
    SCRATCH1 = SCRATCH2 = SCRATCH3 = SCRATCH4 = "";
    DBXRESULT.clear();
    SCRATCHI = SCRATCHF = 0;
    SCRATCHL = 0;
    SCRATCHN1 = SCRATCHN2 = 0;
}

}  // namespace velnor
