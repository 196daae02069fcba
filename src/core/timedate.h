#pragma once
// Time texts (HH:MM:SS with an optional fraction) and date texts (DD/MM/YY):
// conversions to numbers and back, and the normalising of what users type.
#include <string>

namespace velnor {

// -1 while hours are read as 24-hour values (the timer window sets it when it
// opens before 06:00), so that no afternoon is guessed for hours 1 to 5.
inline int CLOCK24 = 0;

// Seconds after midnight of the first 8 characters plus the fraction after them.
double FNTM2SEC(const std::string& t);
// HH:MM:SS of the seconds plus 0.01, rounded to a whole second (half to even).
std::string FNSEC2TM(double seconds);
// Normalises a time text: -1 leading zeros to blanks, 0 12-hour to 24-hour,
// 1 zero padding, 2 24-hour to 12-hour, 3 whole seconds, 4 fraction added,
// 5 the active vessel's start time for a blank text.
std::string FMTTIME(int code, const std::string& t);
// FMTTIME with each two-character code of the list in turn (" 5 4 1").
std::string FMTTIMES(const std::string& codes, const std::string& t);
// Day number of DD/MM/YY (only differences count); an invalid date counts as
// the day before 01/01/65.
int FNDAYNO(const std::string& d);
// DD/MM/YY of a day number.
std::string FNDAYDT(int day);
// The date 364 days on: the same weekday a year later.
std::string FNNEXTYR(const std::string& d);
// Today as DD/MM/YY.
std::string FNTODAY();
// DD/MM/YY to the sortable key YYMMDD; any designation is rearranged alike.
std::string FNDT2KEY(const std::string& d);

void INITTIMEDATE();

}  // namespace velnor
