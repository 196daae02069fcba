#pragma once
// Globals kept in the settings file VELNO.PTH, its reader and writer, and the
// four-item option sets of the timer and the plot lines.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

// Run-sheet mode: 0 standard, 1 auxiliary.
inline int RSKIND = 0;
// Path of the batched run-sheet starters file; blank for the default.
inline std::string BATCHPATH;

// (0) the printer chosen for Print Manager printing (kept); (1) the direct printer type 0..4.
inline rt::Array<int> PRNSEL(0, 1);
// Plot high resolution and fine lines (flags), plot font size (0 large, 1 medium, 2 small).
inline int PLOTHIRES = 0, PLOTFINE = 0, PLOTFONT = 0;
// Colour printing of run sheets (flag).
inline int PRTCOLOUR = 0;
// Date text of the data installer last acted on.
inline std::string INSTDATE;
// Plot pointer style and the offset of the plot's "+" marker.
inline int PTRSTYLE = 0;
inline float PLUSDX = 0, PLUSDY = 0;
// Option strings of the options dialog, slots 0..10 by view-role rows -2..2;
// the file keeps slots 1..4 of rows -1..2.
inline rt::Array2<std::string> GPSOPTS(0, 10, -2, 2);
// Plot option masks 0..5, 64 characters each (16 per view role); (-1) the six defaults joined.
inline rt::Array<std::string> PLOTMASKS(-1, 6);
// Timer options: (0, 1..4) time offset in tenths of a second, count-up limit,
// skipping gap, test lapse; (1, 1..4) the predicted-location line properties.
inline rt::Array2<int32_t> TMROPTS(0, 1, -2, 14);
// Timer flags: (1) arrival beep, (2) only "*"-flagged times, (3) timer and plot side by side.
inline rt::Array<int> TMRFLAGS(-2, 4);
// Plot line properties of abeam (row 0) and transit (row 1) lines:
// 1 colour, 2 line type, 3 draw width, 4 spacing.
inline rt::Array2<int32_t> LINEPROPS(0, 1, 0, 4);
// The vessel's speed-versus-RPM curve string.
inline std::string CURVESTR;
// Pre-start parameter rows (-3..7 by -1..2); (-2, 0) the pre-start defaults
// kept in the settings file, (-1, 0) the instructions editor's entry; the
// other rows belong to the pre-start state.
inline rt::Array2<std::string> PSROWS(-3, 7, -1, 2);
// Paths and settings of the GPX and CSV jobs, columns 0..6 by rows -2..1:
// row 0 a path or path list, row 1 the settings; the file keeps columns 1..6.
inline rt::Array2<std::string> PATHOPTS(0, 6, -2, 1);
// The event's special settings, items 0..3 by rows -2..0; row 0 in force.
inline rt::Array2<std::string> EVSPECS(0, 3, -2, 0);

// Reads the settings file into the globals; a missing file or line reads as empty.
void READPTH();
// Rewrites the settings file from the globals.
void SAVEPTH();
// Four-item option sets: mode 0 takes items from FLDVAR (group in text, blank
// for defaults) and checks them; mode 1 formats the set into text.
void SETOPT4(int mode, int set, std::string& text);

void INITSETTINGS();

// Derives the four role flags from ROLEIDX.
void SETROLEFLAGS();

}  // namespace velnor
