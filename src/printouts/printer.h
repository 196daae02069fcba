#pragma once
// The gateway to the printer object of Print Manager printing, and its font.
#include <string>

namespace velnor {

// -1 after the printer failed or a job was cancelled: every PRTOP does nothing
// until the next PRTFILE clears it.
inline int PRTABORT = 0;
// Base font size in points (FITFONT).
inline float PRTFSIZE = 10;
// Left print margin in twips.
inline float PRTLEFT = 750;

// One printer operation: 1 font set-up, 2/3 underline on/off, 5 y := value,
// 6 new page, 7/8 print a line bold/not bold at PRTLEFT, 9 end the document,
// -4/-5/-6 value := printable height / y / page number. A printer error shows
// the printing message, discards the document and sets PRTABORT.
void PRTOP(int op, const std::string& text, double& value);
void PRTOP(int op, const std::string& text = "");
// Turns the printer to portrait and fits 80 + 5 x extra characters of
// "Consolas" across the page into PRTFSIZE (10 when nothing fits or the
// printer fails); a file whose widest line is wider (`widest` characters at
// the base size) is fitted to that line.
void FITFONT(int extra, double widest = 0);
// The width of a print-file line in characters of the base size: the bold
// mark left out and, in a coded line, each styled piece at its size.
double FNPRTCOLUMNS(const std::string& line, bool coded);
// The palette colour n with colour printing on, else 0 (black).
int FNCOLRON(int n);

void INITPRINTER();

}  // namespace velnor
