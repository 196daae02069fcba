#pragma once
// The GPX 1.1 route or waypoint file of the active event's course, laid out
// from the user-editable templates in the GPX folder, with optional pre-start
// approach points and run-sheet times in the point names.
#include <string>

namespace velnor {

// Builds the file DBXRESULT & name & ".gpx" from the GPX job's settings
// (PATHOPTS(6, 1)) and opens it in the external editor. A failure is shown as
// "ERROR - Run Sheet", sets ERRFLAG and leaves every file as it was.
void BLDGPXFILE();

// The "ERROR - " text for a GPX file name (FNGPXNAME) that FNSAFECODE refuses,
// "" for a name that may stand.
std::string GPXNAMEERR(const std::string& name);

// Column c of a point record, as the builder last laid the columns down.
std::string GETCOL(int c, const std::string& record);

// A single-byte text made fit for XML character data in a UTF-8 file: markup
// characters escaped, Windows-1252 bytes as UTF-8, control characters dropped.
std::string FNXMLTEXT(const std::string& text);

}  // namespace velnor
