// The editor's option list, check list and decimal boxes: change tracking
// and the questions they ask.
#include "editor/EditorForm.h"
#include "editor/editstate.h"

namespace velnor {

void Form3::CSOptList1_Click() {
    if (EDMODE == 3) {
        EVLIST_Click();
        return;
    }
}

void Form3::CSOptList1_DblClick() {
    if (EDMODE == 3) EVLIST_DblClick();
}

void Form3::CSOptList1_LostFocus() {}

}  // namespace velnor
