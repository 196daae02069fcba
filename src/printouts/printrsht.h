#pragma once
// The printable run sheet: VELNOR.TXT, its printer-coded twin VELNPC.TMP, the
// turning-point lists, and the tables the run-sheet timer and the plots read.
namespace velnor {

// mode: 0 or above reads the event's run sheet (slot 7), below 0 the editor's
// copy (slot 32); -1 only builds the leg-lengths text and writes it over slot
// 32; 1 puts the default speed and start in place of bad ones, other modes
// report them (0 with advice). offsets: -1 the timer-offset sheet, 0 the run
// sheet. batch: -1 one sheet per starter, 0 one sheet. Leaves RSFMTD, RSLNG,
// LEGLNG, LINES/LINEIDX/LINELNG, TMRRECS(-3..2), SCALE10(-12), PAGEJUMPN and
// VSPEED(-1) for later readers; ERRFLAG -1 on failure.
void PRINTRSHT(const int& mode, const int& offsets, const int& batch);

}  // namespace velnor
