#pragma once
// Season, vessel and active-event state read from the master files: the
// season file (regions, events, format settings), the vessel file (vessels
// and timer offsets) and the event selection file. GETDATA replaces all of it.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

// Limits of the master files.
inline constexpr int MAXEVROWS = 512;
inline constexpr int MAXVESSELS = 63;
inline constexpr int MAXTMRROWS = 15;
inline constexpr int MAXREGION = 31;

// Six-character core name of the active event: every event file name is built from it.
inline std::string EVCODE;
// EVCODE, " - " and the event's description.
inline std::string EVTITLE;
// Row of the active event in the season's event list, 0 when not found.
inline int ACTEVROW = 0;
// Designations of the active event of the DATA, HIST and ARCH folders (1..3).
inline rt::Array<std::string> ACTEVLINES(0, 3);

// Season file counts: region rows and event rows.
inline int CTLROWS = 0;
inline int EVROWS = 0;
// Season codes that begin with a letter, each cut or padded to 3 characters.
inline std::string SEASCODES;
// -1 when the season's last group falls in the current year and is due to roll on.
inline int ROLLDUE = 0;

// Region parameters of the active event. The abeam range and gaps are
// whole units of the distance decimals in force (DISTSCALE); the region
// gives them in NM.
inline float METRESNM = 1852.0f;
inline float LLRATDEF = 0;
inline float ABMRANGENM = 0;
inline float ABMGAPNM = 0;
inline float ABMDUPNM = 0;
inline int32_t ABMRANGE = 0;
inline int32_t ABMMINGAP = 0;
// The region's own minimum gap; 0 leaves ABMMINGAP to the active vessel's speed.
inline int32_t ABMGAPSET = 0;
inline int32_t ABMDUPGAP = 0;
inline int ABMOPT = 0;
inline int SIFTWPTS = 0;

// Per vessel n (1..63): (n, 0) boat number, (n, 1) default start time,
// (n, 2) name, (n, 3) skipper, (n, 4) switch characters.
inline rt::Array2<std::string> VESSELS(0, 63, 0, 4);
// Per vessel n: (n, 0) timer-offset row, (n, 1..4) compass deviation at
// north, east, south and west in tenths of a degree.
inline rt::Array2<int> VDEVCARD(0, 63, 0, 4);
// Speed of each vessel in knots.
inline rt::Array<float> VSPEED(-1, 63);
inline int NVESSELS = 0;
// The first vessel marked "*", 0 when none.
inline int DEFVES = 0;
// The active vessel.
inline int ACTVES = 0;
// Timer-offset rows k (1..15): (k, 1) start, (k, 2) end, (k, 3) increment in decimal minutes.
inline rt::Array2<float> VESTIMER(0, MAXTMRROWS, 0, 3);
inline int NTMRLINES = 0;
// The active vessel's timer-offset row, and whether it has an end and an increment.
inline int TMROFFROW = 1;
inline int TMROFFOK = 0;
// -1 when any of the active vessel's deviations is 0.1 degree or more.
inline int DEVSET = 0;
// -1 when the batch of the starters' run sheets is to be printed.
inline int STARTBATCH = 0;

// The region's abeam range and gaps in units of the distance decimals in
// force, and the minimum gap that follows from them.
void SCALEABMS();
// The minimum W/Pnt gap for abeams: the region's own, or where it sets none
// the distance the active vessel runs in 37.5 seconds (twice that when slow).
void SETABMMINGAP();

// Start values of the master-data state.
void INITMASTERDATA();

}  // namespace velnor
