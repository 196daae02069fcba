#include "core/reset.h"

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/timedate.h"
#include "course/pendinglinks.h"
#include "course/state.h"
#include "printouts/printstate.h"

namespace velnor {

void RESETALLSTATE() {
    INITGLOBALS();
    INITFIELDS();
    INITFILESLOTS();
    INITMASTERDATA();
    INITSETTINGS();
    INITTIMEDATE();
    INITLATLONG();
    INITCOURSESTATE();
    INITPRINTSTATE();
    INITPENDINGLINKS();
}

}  // namespace velnor
