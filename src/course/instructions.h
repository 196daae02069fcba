#pragma once
// The instructions file's header: line 1 holds the event parameters, line 2 the
// check-point designations and line 3 their crew stations. The readers here
// store the three lines and parse them into the event-parameter globals.
#include <string>

#include "rt/array.h"
#include "state/core.h"

namespace velnor {

// -1 when the last read found at least the three header lines.
inline int INSHDROK = 0;
// Header options: (0) check-point processing, (1) rounding distances to .005 NM.
inline rt::Array<int> HDRYN(0, 1);
// Check-point processing on; check points and crews located from chart positions.
inline int CPFLAG = 0;
inline int CPCHART = 0, CREWCHART = 0;
// Pre-start and abeam-offset designations (header field 6) and pre-start data (field 11).
inline std::string PSABLIST;
inline std::string PSDATA;
// Plot options, items 0..3 by rows -2..0: the event's options 1 and 2 in (1, 0) and (2, 0).
inline rt::Array2<int> PLOTOPTS(0, 3, -2, 0);
// Check-point designations, each left-justified in DESIGW characters:
// check point n starts at column (n - 1) x DESIGW + 1.
inline std::string CPCODES;
// Check-point table, values 0..7 by check point 1..CPMAX: (0, n) the specific
// leg, (1, n) the crew station (latitude minutes, or longitude minutes when
// negative); the run-sheet builder fills the other values. Row -1 is the
// timer's predicted position.
inline rt::Array2<float> CPTABLE(0, 7, -1, CPMAX);

// Reads the header of the instructions file (source 0) or of the editor's
// scratch copy (source -1). Mode -1 stores the three header lines in INSHDR
// and parses line 1; mode 0 only stores them; a positive mode only counts the
// lines. Sets INSHDROK and returns the count of lines read; a parse error on
// line 1 (reported, every file closed) leaves INSHDROK 0.
int GETINSTRPAR(int mode, int source);
// Parses INLINE as header line `type`: -1 the parameter line, 0 the
// check-point designations, 1 the crew stations. In the competitor role the
// check-point lines are passed over and type -1 becomes -2 (only the ratio
// and the format settings are taken). A run-time error is reported as
// "ERROR - Getting parameters - Consult KTW" and sets ERRFLAG, naming the file
// and the line when the caller gives them. More than CPMAX check points are
// refused that way before any check-point state changes.
void GETCPRSDAT(int& type, const std::string& tag, const std::string& file = {}, int line = 0);
void GETCPRSDAT(int&& type, const std::string& tag, const std::string& file = {}, int line = 0);
// Format-settings rows of FMTSET. Mode 1: FIELDS(1..3) into rows row..row2;
// 2: row row2 copied into row; -1: row set to (2, 4, 4) and copied into row 0;
// -2: row set to (0, 3, 3) and copied into row 0; other modes change nothing.
void SETFMTPAR(int mode, int row, int row2, int spare, const std::string& tag);

// Whether check point n names the table waypoint of the bare designation
// given: by the whole designation, or, when the check point holds only a code
// (as the plot sets it), by the designation's code, its first word.
bool FNCPNAMES(int n, const std::string& bare);

// Field 5 of the instructions' first line: format settings row 2 (ratio
// method, lat/long and distance decimals) and the two plot options.
std::string FNINSFMT();

// Start values of the header state above.
void INITINSTRUCTIONS();

}  // namespace velnor
