#pragma once
// The TABLES/UTILS menu's work that needs no window: the plain-text reminder
// and the user landmass table made from the system one.
#include <string>

namespace velnor {

// Reminds the user that files of this kind are plain text.
void TEXTNOTE(const std::string& text);
// Makes VELNOM.TBL (slot 24) from the comment lines of VELNOL.TBL (slot 23),
// naming the user where they name the program; a file that fails to open
// ends it quietly after OPENFL's report.
void MAKEUSERLM();

}  // namespace velnor
