#include "core/reset.h"

#include "core/fields.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/timedate.h"

namespace velnor {

void RESETALLSTATE() {
    INITGLOBALS();
    INITFIELDS();
    INITSETTINGS();
    INITMASTERDATA();
    INITTIMEDATE();
    INITLATLONG();
}

}  // namespace velnor
