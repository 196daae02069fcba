#pragma once
// The in-line printer codes of the chosen direct printer type.
namespace velnor {

// Loads the code set of direct printer type PRNSEL(1) (0 Print Manager,
// 1 dot matrix, 2 bubble jet, 3 inkjet, 4 laser) into PCPICA .. PCDBLWX,
// PCBOLD, PCBOLDX, PCMARGIN and PCLINES, and clears PCOMPACT. Works in INLINE
// and FIELDS.
void PRTCODES();

}  // namespace velnor
