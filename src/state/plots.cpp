/*
 * Gives the plot state its start values, mostly zero or empty; the exceptions are a picture
 * enlarged one way, line type 1, draw width 1 and font base sizes of 8.
 */
#include "state/plots.h"

namespace velnor {

void INITPLOTSTATE() {
    LINETAGS.Erase();
    PLOTKIND = 0;
    PLOTBCN = 0;
    PLOTEDIT = 0;
    PLOTRES = 1;
    PLOTMODE.Erase();
    TBLCHG.Erase();
    PLOTXFER.Erase();
    PLOTCHG = 0;
    COMPPLOT = 0;
    LOGPLOT = 0;
    PLOTSCRX = PLOTSCRY = 0;
    PLOTW = PLOTH = 0;
    PLOTFIT = 0;
    XMIN = XMAX = YMIN = YMAX = XEXT = YEXT = PLOTCX = PLOTCY = 0;
    SCX = SCY = PLOTSX = PLOTSY = 0;
    LNCOLOR = 0;
    LNTYPE = 1;
    LNWIDTH.Erase();
    // Has to follow the Erase, which would wipe the width again; the spacing in (1) stays erased.
    LNWIDTH(0) = 1;
    PENSETS.Erase();
    PLOTPTS.Erase();
    PTCOUNT.Erase();
    PLOTSTY.Erase();
    PTBUF = 0;
    TEXTX = TEXTY = TEXTBOT = 0;
    TEXTSTY.Erase();
    FONTBASE1 = FONTBASE2 = 8;
    TEXTW = TEXTH = 0;
    GRIDTEXTW = GRIDTEXTH = 0;
    ARCASPECT = 0;
    PLOTVIEW.Erase();
    PLOTLAYERS.Erase();
    OPTMODE = 0;
    OPTSCHG = 0;
    PRTGEOM.Erase();
    PRTDEV.clear();
    PRTOVERLAP = 0;
}

}  // namespace velnor
