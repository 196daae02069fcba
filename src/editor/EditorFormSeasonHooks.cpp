// Season, vessel and event-selection modes of the editor: placeholders until
// those modes land (their own files replace this one). The event list shows
// the data folder's event files so that the window can be looked at.
#include "core/globals.h"
#include "core/masterdata.h"
#include "core/text.h"
#include "editor/EditorForm.h"
#include "editor/editstate.h"

namespace velnor {

void Form3::LOADMASTER() {}

void Form3::LOADEVENTLIST() {
    mnuDAT.SetCaption(0, "New");
    mnuDAT.SetCaption(1, "APPLY");
    mnuDAT.SetCaption(2, "Archive");
    mnuDAT.SetCaption(3, "Delete");
    mnuDAT.SetEnabled(2, FNDATAKIND() == 1);
    rt::qt::OptionList* opt = CSOptList1;
    CSList1->SetPattern("??????.DAT");
    CSList1->SetPath(DATADIR);
    ROWH = opt->ItemHeight();
    for (int i = 0; i < CSList1->ListCount(); ++i) opt->AddItem("  " + CSList1->List(i));
    place(opt, leftOf(CSList1), topOf(CSList1), widthOf(opt), (CSList1->ListCount() + 3) * ROWH);
    opt->show();
    sitxEdit0(1)->hide();
    sitxEdit1(1)->hide();
    MENUVIS();
    NBODY = 1;
}

void Form3::EVLISTCLICK() {}
void Form3::CSOptList1_DblClick() {}

void Form3::MenuClick(const std::string& array, int index) {
    if (array == "mnuDAT")
        mnuDAT_Click(index);
    else
        MenuOther(array, index);
}

void Form3::mnuDAT_Click(int Index) {
    EDLOADING = -1;
    MenuOther("mnuDAT", Index);
    EDLOADING = 0;
    ERRFLAG = 0;
}

}  // namespace velnor
