#include "plots/Form5.h"

#include "core/globals.h"
#include "core/settings.h"
#include "plots/plotstate.h"
#include "plots/viewoptions.h"

namespace velnor {

void Form5::VIEWEN() {
    PLOTVIEW(0) = -PLOTBCN - 2 * ~(PLOTBCN | PLOTKIND) - 3 * PLOTKIND;
    PLOTVIEW(1) = PLOTHIRES ? PLOTVIEW(0) : 0;
    PLOTVIEW(2) = PLOTVIEW(1);
    if (PLOTFINE) PLOTVIEW(1) = 4;
    if (COMPPLOT) PLOTVIEW(1) = 5;
    for (int e = 0; e < OPTGRP; ++e) PLOTLAYERS(e) = FNPOPTON(PLOTVIEW(1), e);
}

}  // namespace velnor
