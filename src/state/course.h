#pragma once
// The in-memory course and the event values that course work shares: the
// course lines, the T/Pnt texts, the W/Pnt table near the course, the current
// arc, the pre-start rows, the Long/Lat ratios, the magnetic variation and the
// leg in process. The loaders fill them; INITCOURSESTATE gives start values.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

// Per course line n (counted after the header lines). Rows below 1 serve the
// pre-start segments of the segmented run sheet.
inline rt::Array<float> CRSDIST(-32, 640);        // leg distance in NM
// The leg distance as the course file writes it, every digit kept (CRSDIST
// holds it in single precision).
inline rt::Array<double> CRSDISTD(-32, 640);
inline rt::Array<std::string> CRSNOTE(-32, 700);  // notation, trimmed
inline rt::Array<float> CRSHDG(-32, 700);         // magnetic heading of the leg ending here
inline rt::Array<int> LEGNOS(-32, 700);           // leg of each run-sheet row

// Number of T/Pnts loaded (course lines with a position).
inline int CRSPTS = 0;

// Builds of an event's course so far, the instructions file the last of them
// read and whether it failed (-1): a caller that finds the build of its
// event already made takes its outcome.
inline int CRSBUILDS = 0;
inline std::string CRSBUILTFROM;
inline int CRSFAILED = 0;
// What made that build fail, naming the instructions line where it can.
inline std::string CRSFAILNOTE;

// T/Pnt k: (k, 1) latitude and (k, 2) longitude minutes, 3 decimals in width 6.
inline rt::Array2<std::string> CRSGRID(0, 640, 0, 31);

// Course box in minutes x LLSCALE: (k, 1) minimum, (k, 2) maximum, k = 1
// latitude, 2 longitude; (k, 0) the point being added.
inline rt::Array2<int32_t> CRSBOX(0, 2, 0, 2);

// W/Pnt table, one row per waypoint near the course: 0 designation (20 wide),
// 1 description, 2 and 3 the position in use (lat, long), 4 check-point mark,
// 5 and 6 the chart position. (-1, 0) holds the last designation read.
inline rt::Array2<std::string> WPTABLE(-1, 1750, 0, 6);
// Rows in WPTABLE; the designations of all rows and of the transit rows, each
// DESIGW wide; the number of transit designations.
inline int TBLCNT = 0;
inline std::string TBLALL, TBLTRAN;
inline int TRCNT = 0;

// The current arc: 0 direction flag (-1 clockwise, 0 counterclockwise),
// 1 and 2 centre longitude and latitude minutes, 3 radius (NM), 4 and 5 the
// directions from the centre to the start and the end (radians), 6 length (NM),
// 7 sweep (degrees), 8 direction of travel at the start (radians), 9 the
// arriving bearing on entry of the builder's parse and the chord bearing after
// it, 10 segment length (metres).
inline rt::Array<float> ARCREC(0, 10);

// Pre-start rows r (-1..2), beside PSROWS (core/settings.h): stages found in row r.
inline rt::Array<int> PSCOUNT(-1, 2);
// Per stage s: (s, 1) count, (s, 2) length in NM x 1000000, (s, 3) approach
// heading x 1000. Column 0 is unused.
inline rt::Array2<int32_t> PSVALS(-1, 7, 0, 3);
// Per stage k and row r: the approach points ("lat-long" texts joined by ",",
// outermost first, the stage start last) and the pre-start run-sheet rows.
inline rt::Array2<std::string> PSPOINTS(0, 7, -1, 3);
inline rt::Array2<std::string> PSLINES(0, 7, -1, 3);
// (0) the parameter text of the next PRSTART; (-1) the text callers copy into (0).
inline rt::Array<std::string> PRSTPARM(-1, 0);
// (1)..(4) the decoded parameter fields; (-1) stage 1 has pre-starts or a read opened its file.
inline rt::Array<int> PRSTVALS(-1, 4);

// Long/Lat ratios: 0 user, 1 cosine of the mid-course latitude, 2 cosine of the
// leg end's latitude, 4 and 5 the mid-course latitude and longitude minutes.
inline rt::Array<float> LLRATIOS(0, 5);
// The ratio in use: LLRATIOS(FMTSET(0, 0)).
inline float LLRATIO = 0;

// The region's magnetic variation in degrees.
inline float MAGDEV = 0;

// Direction of the leg in process (plane angle, radians), for the offset split.
inline float LEGHDG = 0;

// A waypoint insertion that would exceed MAXNEWINS lines: (0) the instruction
// line reached, (1) the number of instruction lines.
inline rt::Array<int> INSOVER(0, 4);
// Double work values of the jobs that derive a new event (per-stage sums).
inline rt::Array2<double> WKDBL(0, 15, 0, 15);

// Start values of everything above.
void INITCOURSESTATE();

}  // namespace velnor
