#pragma once
// The CSV imports and exports of the options dialog's jobs 5 to 9: positions
// and run-sheet rows read into the line buffer for the data editor, the data
// editor's run-sheet rows and the active course for a GPS make written out.
namespace velnor {

// Mode 1 (job 5) reads positions and notations into LINES(1..n) and the
// Long/Lat ratio into LINES(0); mode 2 (job 6) reads run-sheet rows into
// LINES(1..n); both leave n in PATHOPTS(0, 1). Mode 3 (job 7) writes the rows
// of LINES(1..LINES(0)) to DBXRESULT; mode 5 (job 9) writes the course for
// GPS make 1 or 2. An error or a refused file is shown as
// "ERROR - CSV File Import/Export:-" and sets failed to -1; an import then
// hands nothing over and a user's file keeps its bytes.
void CSVIMEX(int mode, int make, int& failed);

}  // namespace velnor
