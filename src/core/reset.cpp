/*
 * Puts the program's shared globals back to their starting values by calling one initialiser per
 * module in turn.
 */
#include "core/reset.h"

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "core/timedate.h"
#include "course/instructions.h"
#include "course/state.h"
#include "mainwindow/textwindow.h"
#include "plots/plotstate.h"

namespace velnor {

void RESETALLSTATE() {
    INITGLOBALS();
    INITFIELDS();
    INITFILESLOTS();
    INITMASTERDATA();
    // Built-in defaults only: the saved settings come back when READPTH next runs.
    INITSETTINGS();
    INITTIMEDATE();
    INITLATLONG();
    INITCOURSESTATE();
    INITINSTRUCTIONS();
    // Blanks WPSTAMP, so the next MRGWPTBL merges again even if the waypoint table files are
    // unchanged.
    INITTABLES();
    INITTABLEVERIFY();
    INITTEXTWINDOW();
    INITPLOTSTATE();
}

}  // namespace velnor
