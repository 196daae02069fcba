#include "state/printouts.h"

#include "state/core.h"

namespace velnor {

void INITPRINTSTATE() {
    RSOPTS.Erase();
    LMARGIN.clear();
    RSFMTD = 0;
    PAGEJUMPN = 0;
    PRTROAD = 0;
    // The Print Manager set, which the code set-up gives for the start's type 0.
    PCPICA = ESCCH + "P";
    PCNORM = ESCCH + "M";
    PCCOND = ESCCH + "\x0f";
    PCCONDX = ESCCH + "\x12";
    PCDBLW = ESCCH + "E";
    PCDBLWX = ESCCH + "F";
    PCBOLD = ESCCH + CH1;
    PCBOLDX = ESCCH + CH2;
    PCMARGIN = 0;
    PCLINES = 999;
    PCOMPACT = 0;
    PCOLPRE.clear();
    PCOLPOST.clear();
}

}  // namespace velnor
