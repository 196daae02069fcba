// The editor's File menus: placeholders until their commands are built.
#include "editor/EditorForm.h"

namespace velnor {

void Form3::mnuFile_Click(int Index) { (void)Index; }
void Form3::mnuFileExp_Click(int Index) { (void)Index; }

}  // namespace velnor
