#pragma once
// The active event's reading: the master files read whole, then the event
// they select set up with its slots, region, vessel, instructions header and
// leg distances, over the master-data state of core/masterdata.h.
#include <string>

namespace velnor {

// Reads the season, vessel and event selection files, writes the season event
// index and sets up the active event, its slots, region and vessel. At start-up
// (FORMLOAD) it also rolls a season that ends in the current year on a year.
// Sets ERRFLAG on failure; a file that cannot be read whole leaves the master
// data as it was.
void GETDATA();
// Chooses the active vessel for the view role and works out what follows from
// it: its timer-offset row, the batch flag, the deviation flag and the abeam gap.
void SETVESSEL();
// The six-character core name of a designation: "15/09/24" gives "240915".
std::string FNCORENAME(const std::string& designation);

}  // namespace velnor
