#pragma once
// The plot composer: the plot area from the course box, the picture and its
// scales, the frame grid with minute labels, the layers and the border rulers.
namespace velnor {

// redraw 0 sets the picture up anew, -1 draws on the picture as it is.
// A run-time error shows "ERROR - Plotting" and sets ERRFLAG; the picture
// keeps what was drawn so far.
void DRAWPLOT(int redraw);

}  // namespace velnor
