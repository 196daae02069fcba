// The editor's File, Edit, Tables and Help menus: placeholders until their
// commands are built.
#include "editor/EditorForm.h"

namespace velnor {

void Form3::mnuEdit_Click(int Index) { (void)Index; }
void Form3::mnuEdAS_Click(int Index) { (void)Index; }
void Form3::mnuTbl_Click(int Index) { (void)Index; }
void Form3::mnuHelp_Click(int Index) { (void)Index; }

}  // namespace velnor
