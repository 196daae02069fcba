#pragma once
// The shared input line, its splitter and the typed field arrays; the line
// buffer with its index and Long keys; header-field access.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

inline std::string INLINE;
inline int NFIELDS = 0;
inline rt::Array<double> FLDVAR(0, 64);         // kind 0
inline rt::Array<std::string> FIELDST(0, 500);  // kind 1
inline rt::Array<float> FLDSNG(0, 2004);        // kind 2
inline rt::Array<double> FLDDBL(0, 64);         // kind 3
inline rt::Array<int32_t> FLDLNG(0, 64);        // kind 4
inline rt::Array<std::string> FIELDS(0, 256);   // kinds -1, -2
inline rt::Array<std::string> FIELDS2(0, 128);  // kinds -3, -4

inline rt::Array<std::string> LINES(0, 640);
inline rt::Array<int> LINEIDX(0, 640);
inline rt::Array<int32_t> LINELNG(0, 640);
inline rt::Array<int32_t> RSLNG(-32, 700);
// Long work values per leg, point or run-sheet row (the speed in force after a printout).
inline rt::Array<int32_t> LEGLNG(0, 1750);
// Run-sheet work lines (the sight lines of the last run-sheet build from 1).
inline rt::Array<std::string> RSLINES(-32, 810);

// Course header lines 1..3 (0..7) and instructions header lines 1..3 (index 0 a work line).
inline rt::Array<std::string> CRSHDR(0, 7);
inline rt::Array<std::string> INSHDR(-1, 3);

inline int HASSTART = 0;
inline std::string STARTLINE;

// Splits INLINE into the array of `kind`. count: expected fields (0 no check,
// negative keeps apostrophes; made positive). A label starting with CH3 names
// its last character as the delimiter and becomes "Data Input".
void DATAIN(int kind, int& count, std::string& label);
// Convenience for callers that pass literals.
void DATAIN(int kind, int count, const std::string& label);
// Reads the open channel up to and including the first "#Start" line, copying
// the lines to copySlot when it is above 0; linesRead, when given, counts
// the lines read (a reader that names a line of the file needs it).
void TOSTART(int channel, int copySlot, int* linesRead = nullptr);
// Sorts elements 1..n of the work arrays by the key of `kind`.
void SHELSORT(int kind, int n);
// Gets (|mode| 1) or sets (|mode| 2) raw comma field k of CRSHDR(i) (mode < 0) or INSHDR(i).
void CSVFLD(int mode, int i, int k, std::string& value);
// With mode 2 replaces field k of the first line of the active instructions file.
void PUTINSFLD(int mode, int k, const std::string& value);

// Tabs become blanks (dropped after a blank) and the line is trimmed.
std::string FNNOTABS(const std::string& line);

// A value that holds a comma, a quote or an apostrophe (a comment mark where
// it is read), in quotes with inner quotes doubled; any other as it is.
std::string FNQUOTEFLD(const std::string& value);
// The text of the quoted field whose opening quote stands at `at` (from 0), a
// doubled quote standing for one; returns the position after its closing
// quote, or npos when none closes it (the field then holds the rest).
size_t FNUNQUOTE(const std::string& line, size_t at, std::string& field);

void INITFIELDS();

}  // namespace velnor
