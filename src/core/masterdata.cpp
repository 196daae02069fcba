/*
 * Resets the master-file state and turns the region's abeam distances from NM into whole units of
 * DISTSCALE. SCALEABMS starts from the stored NM values each time, so rounding does not build up.
 * SETABMMINGAP reads ABMGAPSET, ACTVES and VSPEED, so it must run again when one of them changes.
 */
#include "core/masterdata.h"

#include "core/latlong.h"
#include "rt/number.h"
#include "state/core.h"

namespace velnor {

void INITMASTERDATA() {
    EVCODE.clear();
    EVTITLE.clear();
    ACTEVROW = 0;
    ACTEVLINES.Erase();
    CTLROWS = 0;
    EVROWS = 0;
    SEASCODES.clear();
    ROLLDUE = 0;
    METRESNM = MPERNM;
    LLRATDEF = 0;
    ABMRANGENM = 0;
    ABMGAPNM = 0;
    ABMDUPNM = 0;
    ABMRANGE = 0;
    ABMMINGAP = 0;
    ABMGAPSET = 0;
    ABMDUPGAP = 0;
    ABMOPT = 0;
    SIFTWPTS = 0;
    VESSELS.Erase();
    VDEVCARD.Erase();
    VSPEED.Erase();
    NVESSELS = 0;
    DEFVES = 0;
    ACTVES = 0;
    VESTIMER.Erase();
    NTMRLINES = 0;
    TMROFFROW = 1;
    TMROFFOK = 0;
    DEVSET = 0;
    STARTBATCH = 0;
}

void SCALEABMS() {
    ABMRANGE = rt::CLng(ABMRANGENM * DISTSCALE);
    ABMGAPSET = rt::CLng(ABMGAPNM * DISTSCALE);
    ABMDUPGAP = rt::CLng(ABMDUPNM * DISTSCALE);
    SETABMMINGAP();
}

void SETABMMINGAP() {
    ABMMINGAP = ABMGAPSET;
    if (ABMMINGAP == 0) {
        const float v = VSPEED(ACTVES);
        // With DISTSCALE at 1000, 20 knots gives 20 * 37.5 / 3600 * 1000 = 208 units, or 417 if
        // SLOWKTS is above 20.
        ABMMINGAP = rt::CLng(v * 37.5f * (v < SLOWKTS ? 2.0f : 1.0f) / 3600.0f * DISTSCALE);
    }
}

}  // namespace velnor
