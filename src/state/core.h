#pragma once
// The program's shared state: form table, folders, view role, fixed constants,
// the notation keyword table, the plots' dot font, scratch carriers and flags.
// Start values are given by INITGLOBALS; state owned by other topics lives in
// their own headers (file slots, fields, settings, master data, course).
#include <cstdint>
#include <string>

#include "rt/array.h"
#include "rt/form.h"

namespace velnor {

// Form table: 0 Form10 main window, 1 Form1 output list, 2 Form2 text window,
// 3 Form3 data editor, 4 Form4 plot options, 5 Form5 plot, 6 Form6 timer,
// 7 Form7 options dialog, 8 Form8 path picker; 9..15 stay empty.
inline rt::Array<rt::Form*> FORMTBL(0, 15);

// Folders, each ending in "/".
inline std::string PROGDIR, TMPDIR, AUXDIR, GPXDIR, CSVDIR, TBLDIR;
inline std::string CURRDIR, HISTDIR, ARCHDIR, DATADIR, BACKUPDIR, PTHPATH, USERLMTBL;

// External editor program (with a trailing blank, as callers join it with a file).
inline std::string EDITORCMD;

// View role: -1 full, 0 standard, 1 committee, 2 competitor, and its flags.
inline int ROLEIDX = 0;
inline int ROLEFULL = 0, ROLESTD = -1, ROLECOMM = 0, ROLECOMP = 0;

// Character constants.
inline const std::string CRLF = "\r\n";
inline const std::string CRLF2 = "\r\n";
inline const std::string CH1 = std::string(1, '\x01');
inline const std::string CH2 = std::string(1, '\x02');
inline const std::string CH3 = std::string(1, '\x03');
inline const std::string BKSPC = std::string(1, '\x08');
inline const std::string TABCH = std::string(1, '\t');
inline const std::string DQUOTE = "\"";
inline const std::string ESCCH = std::string(1, '\x1b');
inline const std::string FFEED = std::string(1, '\x0c');
inline const std::string NOVALUE = std::string(1, '\xff');

// Numeric and text constants.
inline constexpr int MAXI16 = 32767;
inline constexpr int PAGEROWS = 25;
inline constexpr float KPI = 3.14159f;
inline const double RADDEG = 180.0 / static_cast<double>(KPI);
inline constexpr float K1000 = 1000.0f;
inline constexpr float K1E4 = 10000.0f;
inline constexpr float K1E6 = 1000000.0f;
inline constexpr float K1E9 = 1e9f;
inline constexpr float EPS3 = 1.0f / K1000;
inline constexpr float EPS4 = 1.0f / K1E4;
inline constexpr float EPS6 = 1.0f / K1E6;
inline constexpr float HALFCENT = 5.0f / K1000;
inline constexpr int32_t K1000L = 1000;
inline constexpr float LLSCALE = 100000.0f;
inline const std::string DATEBASE = "01/01/65";
inline constexpr float GPSMARKGAP = 0.075f;
inline constexpr int MAXSEGS = 700;
inline constexpr int MAXNEWINS = 640;
inline constexpr int MAXSPDLINES = 15;
inline constexpr int TMRDEC = 2;
inline constexpr int SCL5DEC = 3;
inline constexpr int DECMIN = 3, DECMAX = 6;
inline const std::string DECRANGETXT = "(3-6)";
inline constexpr int OPTGRP = 16;
inline constexpr int OPTITEMS = 8;
inline constexpr int PATHROWS = 6;
inline constexpr int GPSGRP = 4;
inline constexpr int DESIGW = 20;
inline constexpr float MPERNM = 1852.0f;
inline constexpr float SLOWKTS = 12.5f;
inline constexpr int CPMAX = 31;
inline constexpr int PRTOPTN = 6;
inline rt::Array<int> TMRLIMS(0, 0);
inline rt::Array<int> GPSCAP(0, 1);
inline constexpr int HDRLINES = 3;
inline constexpr int INSFIELDS = 5;
inline constexpr int MAXINSLN = 640;
inline constexpr int METRICXY = 0;
inline constexpr double UNITKM = 0.001;
inline constexpr int BOATNOW = 5;
inline constexpr int TMWIDTH = 8;
inline constexpr int DEVLBLS = 2;
inline constexpr int DOTW = 4, DOTH = 5;
inline const std::string DOTCHARS = "1234567890 -.m";
inline constexpr int32_t BOXNEAR = 300000;
inline constexpr int32_t BOXNEART = 1000000;
inline constexpr float CPK10 = 10.0f;
inline constexpr float CPK25 = 2.5f;
inline constexpr float CPK03 = 0.3f;
inline int32_t CPK40 = 40;
inline int32_t CPK14 = 14;
inline constexpr float OFFANGL = 40.0f, OFFANGR = 35.0f;
inline constexpr float OFFK054 = 0.054f;
inline constexpr float K5 = 5.0f;
inline constexpr int K10 = 10;
inline int32_t MINOFF50 = 27;
inline constexpr int NOTEW = 46;
inline constexpr int DESCW = 55;
inline constexpr int TMRFLDW = 3;
inline constexpr int32_t TMRBLKW = 3;
inline const std::string DEFSPEED = "6.0";
inline const std::string DEFSTART = "10:30:00.000";

// Check-point guideline limits (degrees and metres).
inline rt::Array<int32_t> GUIDES(0, 15);

// Notes shown once per run remember it here (-1 once shown).
inline rt::Array<int> ONCEFLAGS(0, 7);
// (5): run sheets changed since the last backup.
inline rt::Array<int> CHGFLAGS(0, 7);

// Defaults that other topics change later.
inline int NCRSLINES = 5;
inline int WRKSLOT = 5;
inline float LHEADDEF = 5.0f;
inline float LHEADCM = 2.0f;
inline float ORIGLAT = -27.0f, ORIGLON = 153.0f;
inline float TRANGLE = 35.0f, TRRANGE = 2.0f;
inline double LATFACT = 1.0, LONGFACT = 1.0;

// Notation keywords and their lengths, -12..25.
inline rt::Array<std::string> KEYWORDS(-12, 25);
inline rt::Array<int> KWLEN(-12, 25);

// Dot font: rows 1..5, glyph k in columns 4k-3..4k, Chr(254) a dot.
inline rt::Array<std::string> DOTGLYPH(1, 5);

// Flags and scratch carriers.
inline int FORMLOAD = 0;
inline int EDLOADING = 0;  // -1 while a window fills its controls (clicks are no changes)
inline int ERRFLAG = 0;
inline rt::Array<int> OKFLAG(0, 1);
inline int EDSHELL = 0;
// Window states, -2..9: (-2) timer now, (-1) the editor start style, (0) main window.
inline rt::Array<int> WINSTATE(-2, 9);
inline std::string SCRATCH1, SCRATCH2, SCRATCH3, SCRATCH4;
// The options dialog's hand-over text (job parameters, a chosen folder or an export path).
inline std::string DBXRESULT;
inline int SCRATCHI = 0, SCRATCHF = 0;
inline int32_t SCRATCHL = 0;
inline float SCRATCHN1 = 0, SCRATCHN2 = 0;

// Gives every global above its start value (constants, keyword table, dot font,
// guideline table, defaults), except EDITORCMD and the role flags, which the
// program's reset sets right after it. The program's start and every test call it.
void INITGLOBALS();

}  // namespace velnor
