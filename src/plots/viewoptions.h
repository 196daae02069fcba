#pragma once
// Plot view options: which of the sixteen items apply and are on in a mask row
// of PLOTMASKS for the current view role.
namespace velnor {

// -1 when item e + 1 applies in mask row `row` for the current role (its character is not "x").
int FNPOPTOK(int row, int e);
// -1 when item e + 1 is on ("1") in mask row `row` for the current role.
int FNPOPTON(int row, int e);
// -1 when the view options dialog lists item i (1..16) for the plot in view:
// items 10 only with check-point processing, 11 and 12 on every course and
// run-sheet plot, 13 to 15 only when the landmass table uses their tag.
int FNPOPTLISTED(int i);
// Works out the mask row in force (PLOTVIEW) and the layer flags
// (PLOTLAYERS) from the plot kind, resolution, Fine width and role.
void VIEWROWS();
// The default tick (0 or 1) of item i for the mask row in force and the role.
int FNPOPTDEF(int i);

}  // namespace velnor
