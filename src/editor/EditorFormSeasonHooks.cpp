// Season, vessel and event-selection modes of the editor: their loads, the
// event list and the top-menu command frame. Placeholders until those modes
// are built; the line and check-point branches live in LINECMD.
#include "editor/EditorForm.h"
#include "editor/editstate.h"
#include "core/globals.h"

namespace velnor {

void Form3::LOADINFO1() {}
void Form3::LOADINFO2() {}
void Form3::LOADEVLIST() { MENUVIS(); }
void Form3::EVLIST_Click() {}
void Form3::EVLIST_DblClick() {}

void Form3::mnuDAT_Click(int Index) {
    EDLOADING = -1;
    if (EDMODE != 3 && (Index == 2 || Index == 3)) LINECMD(Index);
    EDLOADING = 0;
    ERRFLAG = 0;
}

}  // namespace velnor
