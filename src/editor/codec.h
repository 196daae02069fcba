#pragma once
// Text work of the editor's masked rows: the column table built from a row
// mask, reading and writing columns, rows built from split fields, the
// description-marker rule and the tidy-up of instruction references. The
// window's own members are thin wrappers over these.
#include <string>

namespace velnor {

// Column table operations on a row text; COLLAYOUT holds the table.
// |JS| 0 builds the table from mask1 (body row 1's mask), 1 reads column IJ of
// TE, 2 writes TI into it (JS -2 right-justified), 3 blanks the separators,
// 5 builds a row from FIELDS by the type string TI (IJ: the marker's code in
// the run-sheet editor). JS takes its absolute value.
std::string SEPTEXT(int& JS, int IJ, const std::string& TE, const std::string& TI, const std::string& mask1);
// The description with its marker ("*" major, "." minor, "!").
std::string FNTDOT(const std::string& SDO, const std::string& TDO);
// Tidies an instruction reference in place: blanks out of a dashed pair and
// its minutes rewritten with LLDEC decimals.
std::string FNTLL(std::string& TLL);
// -1 for a dashed event code ("RC-A-0").
int FNLCI(const std::string& code);
// "YYMMDD" -> "DD/MM/YY".
std::string FNKEY2DT(const std::string& key);
// Change test over EDCHANGES and EDDIRTY by a code ("12$", "1%", "B$").
int FNEDCHG(const std::string& code);
// A save is about to erase EDCHANGES: the areas it wrote are kept in EDSAVEDCHG.
void EDSAVECHG();
// The blank text of a row of the given mask.
std::string FNEDMASKTEXT(const std::string& mask);
// The pattern with position (counted from 1) set to "1" or a blank.
std::string FNMU(int position, const std::string& pattern, int flag);
// Menu and separator patterns of the editor's mode, role and unlock state.
void MENUPATTERNS(int cprows, std::string& menu, std::string& separators);
// Whether a pattern character shows its item.
bool MENUCHARVISIBLE(char c);

}  // namespace velnor
