/*
 * Puts the shared course data back to its start values, so no part of a previously loaded course
 * remains for later work to pick up.
 */
#include "state/course.h"

namespace velnor {

void INITCOURSESTATE() {
    CRSDIST.Erase();
    CRSDISTD.Erase();
    CRSNOTE.Erase();
    CRSHDG.Erase();
    LEGNOS.Erase();
    CRSPTS = 0;
    // Count, source and outcome go back together, so no old outcome outlives its build.
    CRSBUILDS = 0;
    CRSBUILTFROM.clear();
    CRSFAILED = 0;
    CRSFAILNOTE.clear();
    CRSBOX.Erase();
    TBLCNT = 0;
    TBLALL.clear();
    TBLTRAN.clear();
    TRCNT = 0;
    CRSGRID.Erase();
    WPTABLE.Erase();
    ARCREC.Erase();
    PSCOUNT.Erase();
    PSVALS.Erase();
    PSPOINTS.Erase();
    PSLINES.Erase();
    PRSTPARM.Erase();
    PRSTVALS.Erase();
    LLRATIOS.Erase();
    LLRATIO = 0;
    MAGDEV = 0;
    LEGHDG = 0;
    INSOVER.Erase();
    WKDBL.Erase();
}

}  // namespace velnor
