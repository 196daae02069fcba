// The plot window's PRINT menu.
#include "core/format.h"
#include "core/messages.h"
#include "plots/PlotForm.h"
#include "plots/plotprint.h"
#include "rt/number.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/plots.h"

namespace velnor {

void Form5::mnuPFit_Click(int Index) {
    // A committee course plot shows the check points: warn once a run before it reaches paper.
    if (ROLECOMM && PLOTKIND == 0 && !ONCEFLAGS(2)) {
        SHOWMSG(-1, 0, 49,
                "IMPORTANT *****" + CRLF + CRLF + "The course printout from here MUST NOT" + CRLF +
                    "be distributed to COMPETITORS as it" + CRLF + "contains the location of Check Points." + CRLF +
                    CRLF + "To obtain the correct copy for distribution," + CRLF +
                    "exit and select the [Instr'ns] <File>" + CRLF + "{Show/Print Instructions} options and 'Plot'." +
                    CRLF + CRLF + "This message will not reappear this session.");
        ONCEFLAGS(2) = -1;
        if (rt::CInt(SCRATCH1) == rt::vbCancel) return;
    }
    PRTPLOT(Index);
}

}  // namespace velnor
