#pragma once
// Instructions file header: reading the three header lines and the format
// settings rows.
#include <string>

namespace velnor {

// -1 when the instructions file read last has its three header lines.
inline int INSHDROK = 0;

// Source 0 reads the instructions file (slot 5), -1 the editor's scratch copy
// (slot 30). Mode -1 stores the header lines and parses line 1, 0 stores them
// only, a positive mode counts the lines. Returns the count of lines read.
int GETINSTRPAR(int mode, int source);
// Mode 1 parses FIELDS(1..3) into FMTSET rows row..row2; mode 2 copies row2 into row.
void SETFMTPAR(int mode, int row, int row2, int spare, const std::string& tag);

}  // namespace velnor
