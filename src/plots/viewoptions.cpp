/*
 * Looks up single characters in the PLOTMASKS strings to tell which view options apply, are on or
 * start ticked. VIEWROWS has to run first, since it picks the mask row in PLOTVIEW that
 * FNPOPTLISTED and FNPOPTDEF read.
 */
#include "plots/viewoptions.h"

#include <string>

#include "core/settings.h"
#include "core/text.h"
#include "course/instructions.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/plots.h"

namespace velnor {

namespace {
std::string maskChar(int row, int e) { return rt::UCase(rt::Mid(PLOTMASKS(row), ROLECOL() * OPTGRP + e + 1, 1)); }
}  // namespace

int FNPOPTOK(int row, int e) { return maskChar(row, e) != "X" ? -1 : 0; }

int FNPOPTON(int row, int e) { return maskChar(row, e) == "1" ? -1 : 0; }

int FNPOPTLISTED(int i) {
    int applies = FNPOPTOK(PLOTVIEW(1), i - 1);
    if (i == 10) applies &= CPFLAG;
    if (i == 11 || i == 12) applies = (applies && PLOTVIEW(0) != 1 && PLOTVIEW(1) == 0) || PLOTVIEW(0) > 1 ? -1 : 0;
    if (i >= 13 && i <= 15) applies &= LINETAGS(i - 12);
    return applies ? -1 : 0;
}

int FNPOPTDEF(int i) {
    std::string group = rt::Mid(PLOTMASKS(-1), PLOTVIEW(1) * 64 + ROLECOL() * OPTGRP + 1, OPTGRP);
    return static_cast<int>(rt::Val(rt::Mid(group, i, 1)));
}

void VIEWROWS() {
    // The flags are 0 or -1, so this gives 1 for beacons only, 2 for a course plot (~0 is -1,
    // times -2) and 3 for a run-sheet plot.
    PLOTVIEW(0) = -PLOTBCN - 2 * ~(PLOTBCN | PLOTKIND) - 3 * PLOTKIND;
    PLOTVIEW(1) = PLOTHIRES ? PLOTVIEW(0) : 0;
    // Keeps the row as it was before PLOTFINE or COMPPLOT replaces it.
    PLOTVIEW(2) = PLOTVIEW(1);
    if (PLOTFINE) PLOTVIEW(1) = 4;
    if (COMPPLOT) PLOTVIEW(1) = 5;
    for (int e = 0; e < OPTGRP; ++e) PLOTLAYERS(e) = FNPOPTON(PLOTVIEW(1), e);
}

}  // namespace velnor
