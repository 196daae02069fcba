#include "core/reset.h"

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/timedate.h"
#include "course/instructions.h"
#include "course/state.h"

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
    INITINSTRUCTIONS();
}

}  // namespace velnor
