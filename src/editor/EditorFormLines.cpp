// Line and check-point commands of the editor, and the AddLine/DelLine captions.
#include "editor/EditorForm.h"
#include "editor/editstate.h"

namespace velnor {

void Form3::SETEAD(int IEAD) {
    if (!CPROWS || !ADDDELOK) return;
    const std::string part = std::string("CPtsLine").substr(static_cast<size_t>(IEAD ? 4 : 0), 4);
    for (int i : {2, 3}) {
        std::string c = mnuDAT.Caption(i);
        if (c.size() >= 8) c.replace(4, 4, part);
        mnuDAT.SetCaption(i, c);
    }
}

void Form3::ENADDDEL(int IEAD) { (void)IEAD; }
void Form3::LINECMD(int Index) { (void)Index; }

}  // namespace velnor
