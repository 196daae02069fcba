#pragma once
// The one reader of a run-sheet file's three header lines. Every run-sheet
// reader opens the file through it and goes on reading the rows at line 4;
// only the course builder, which wants the data-input mode alone, peeks at it
// quietly (RunSheetInputMode).
#include <string>

namespace velnor {

// Opens the run sheet of `slot` for input and reads its header: line 1 the
// title; line 2 the Long/Lat ratio (field 1), the Lat and Long factors
// (field 2, each 0.5..1.5 or else 1), the magnetic deviation (field 3), the
// data-input mode and print options into RSOPTS (field 5, continued by a
// non-blank field 6) and a whole number (field 7); line 3 the speed in knots,
// the start time (blank unless a time of day) and the vessel. slow is -1
// when the speed is not above SLOWKTS. On success ERRFLAG is clear and the file stays open at line 4.
// A missing file is reported (ERRFLAG -1) only when mode is above 1; a read
// error shows "ERROR - GETFHDGRSHT~<tag>" with the error text and sets ERRFLAG,
// leaving the slot open. Works in INLINE, FIELDS and FIELDST.
void GETFHDGRSHT(const int& mode, const int& slot, std::string& title, float& ratio, double& latFact,
                 double& longFact, float& magDev, double& speed, std::string& startTime, std::string& vessel,
                 int& slow, int& field7, const std::string& tag);

// The data-input mode (1 or 2) that the header of the run sheet at `path`
// holds, read quietly: 0 when the file is missing, cannot be read or holds
// no valid mode. Touches no shared state, so it may run in any build.
int RunSheetInputMode(const std::string& path);

// The header's outputs in one place, for readers that keep them together.
struct RunSheetHeader {
    std::string title, start, vessel;
    float ratio = 0, magDev = 0;
    double latFact = 1, longFact = 1, speed = 0;
    int slow = 0, field7 = 0;
};
inline void GETFHDGRSHT(const int& mode, const int& slot, RunSheetHeader& h, const std::string& tag) {
    GETFHDGRSHT(mode, slot, h.title, h.ratio, h.latFact, h.longFact, h.magDev, h.speed, h.start, h.vessel, h.slow,
                h.field7, tag);
}

}  // namespace velnor
