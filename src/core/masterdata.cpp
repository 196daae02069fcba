#include "core/masterdata.h"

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

}  // namespace velnor
