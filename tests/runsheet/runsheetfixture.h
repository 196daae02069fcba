#pragma once
// What the run-sheet tests share: a test event in a fresh program folder with
// the region's sighting parameters and one vessel, and waypoint records.
#include <string>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor::test {

// A waypoint record in the standard table layout; the GPS position is the
// chart position unless given.
inline std::string Rec(const std::string& desig, const std::string& desc, const std::string& lat,
                       const std::string& lon, const std::string& gpsLat = "", const std::string& gpsLon = "") {
    auto pad = [](const std::string& s, size_t w) { return s + std::string(w > s.size() ? w - s.size() : 0, ' '); };
    auto rj = [](const std::string& s) { return std::string(7 > s.size() ? 7 - s.size() : 0, ' ') + s; };
    return pad(desig, 20) + "," + pad(" " + desc, 35) + "," + rj(gpsLat.empty() ? lat : gpsLat) + "," +
           rj(gpsLon.empty() ? lon : gpsLon) + "," + rj(lat) + "," + rj(lon) + ",  ,   0   0   0";
}

// Event GC-C-0 in the view role given, MagDn 11.30, ARnge 0.300, AMinG 0.080,
// ADupG 0.040, AO 20, no sifting; vessel 1 "Test Boat" at 10 kn from 10:30:00.
class RunSheetFixture : public ProgramFolderTest {
protected:
    void Prepare(int role) {
        SETFNAMES();
        EVCODE = "GC-C-0";
        EVTITLE = "GC-C-0 - Test Course";
        SETEVFN();
        ROLEIDX = role;
        SETROLEFLAGS();
        MAGDEV = 11.3f;
        ABMRANGE = 300;
        ABMMINGAP = 80;
        ABMDUPGAP = 40;
        ABMOPT = 20;
        SIFTWPTS = 0;
        ACTVES = 1;
        VSPEED(1) = 10.0f;
        VESSELS(1, 1) = "10:30:00";
        VESSELS(1, 2) = "Test Boat";
        VESSELS(1, 4) = "";
    }
};

}  // namespace velnor::test
