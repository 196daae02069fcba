#pragma once
// The waypoint and landmass tables and their merged caches: each system table
// merged with the lines of its user table that apply to the active event,
// into VELTMP.TMP (waypoints) and VELTML.TMP (landmasses) in the work folder.
#include <string>

namespace velnor {

// File date-times of the waypoint tables at the last merge; blank forces a rebuild.
inline std::string WPSTAMP;
// The landmass counterpart; only ever cleared, so every landmass merge rebuilds.
inline std::string LMSTAMP;
// Highest entry number below 10000 in the user waypoint table, at least 8000.
inline int UTBLHIGH = 8000;
// The last rejected alternate user landmass table text, so that it is warned of once.
inline std::string ALTLMWARNED;

// Forced rebuild of both caches.
void MRGTBLS();
// Rebuilds the merged waypoint table when the waypoint tables changed since
// the last merge, through a scratch file; records the readers cannot hold are
// named and left out. False when the merge failed: that was reported and no
// merged table is left.
bool MRGWPTBL();
// Re-points the user landmass slot and rebuilds the merged landmass table and LINETAGS.
void MRGLMTBL();
// Event filter for one line of a user table. rawline is the line as read, line
// the same trimmed; a control line updates the filter state, empties rawline and
// may lose its comment from line. filteron gets the state after the line; list
// is the merge's expanded event code list.
void EVFILTER(std::string& rawline, std::string& line, int& filteron, std::string& list);
// The pass rule of a data line: filter off, or the active event code found in
// the trimmed line followed by the expanded list (letter case ignored).
bool EVPASSES(const std::string& line, int filteron, const std::string& list);

void INITTABLES();

}  // namespace velnor
