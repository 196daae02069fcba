#pragma once
// The abeam-offset sheets: when each mark bears each whole degree before and
// after the beam, as clock, offset or stop-watch times.
#include <string>

namespace velnor {

// mode 1 clock times, 2 times before the abeam, 3 stop-watch times from the
// start. Reads the abeam-offset file (slot 9) and the run sheet's header;
// writes VELNOR.TXT and VELNPC.TMP. Uses CRSGRID as its work grid and leaves
// it empty, so the course must be loaded again before its texts are read.
// A missing or empty offset file sets ERRFLAG without a message.
void PRINTROFF(const int& mode);

// A bearing label cell: "|" and the compass text cut to width - 1 when the
// vessel has a deviation card, then "|", the magnetic text and "|" cut to width.
std::string FNBARJOIN(const std::string& compass, const std::string& magnetic, int width);

}  // namespace velnor
