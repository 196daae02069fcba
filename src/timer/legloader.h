#pragma once
// The timer's reader of the printable run sheet: the timer tables from the
// course file and VELNOR.TXT, and the printout's CSV export.
#include <cstdint>
#include <string>

namespace velnor {

// Mode 0 loads the timer tables; mode -1 copies the printout's table to the
// CSV file named in DBXRESULT. kind 2 takes the finish time from the "END~"
// line. allTimes (-1) takes every time from the test-speed row and queues every
// timed row; offset (seconds) moves the clock when deciding which times passed.
// count, queue and unit are results. A failure is reported and leaves no legs,
// an empty queue and ERRFLAG -1.
void GETTMRRSHT(int mode, int kind, int allTimes, float offset, int& count, std::string& queue, std::string& unit);
// Splits a record of width-wide two-byte numbers into FLDSNG(1..n), n in FLDSNG(0).
void FIXDATA(int kind, int width, const std::string& record);
// HH:MM:SS of a time plus offset seconds, rounded to the second. Mode 0 reads
// the text as a time, -1 as a 12-hour time, 1 as seconds, 2 as seconds with
// the tenth appended (".5").
std::string FNTMADD(int mode, const std::string& text, float offset);
// The k-th packed time of TMRRECS(row) as HH:MM:SS, "--:--:--" outside a day.
std::string FNTMRFLD(int kind, int row, int k);
// The seconds as HH:MM:SS right-justified in width; blanks for 0.
std::string FNSECTXT(int32_t seconds, int width);

}  // namespace velnor
