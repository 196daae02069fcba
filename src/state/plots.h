#pragma once
// Plot state: what the callers hand to the plot window, the picture's size and
// scales, the pen, point buffers and text style of the drawing commands, and
// the view options in force.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

// (1) to (3): the merged landmass table holds "/LINE1", "/LINE2", "/LINE3"
// (-1), so the plot options offer only those line options.
inline rt::Array<int> LINETAGS(0, 3);

inline int PLOTKIND = 0;  // -1 run-sheet (or check-point) plot, 0 course plot
inline int PLOTBCN = 0;   // -1 plots the beacons only
inline int PLOTEDIT = 0;  // -1 when the plot is opened from the data editor
inline int PLOTRES = 1;   // 0 enlarged both ways, 1 enlarged one way, 2 condensed to fit
// (0) course-edit mode, (1) turning-point editing, (2) check-point setting.
inline rt::Array<int> PLOTMODE(0, 3);
// (0) a table file was opened for editing, (1) waypoint tables, (2) landmass tables.
inline rt::Array<int> TBLCHG(0, 5);
// Course edits handed between the instructions editor and the plot window:
// (i, 1) reference and (i, 2) notation of row i; (0, 1) the last row; (1, 0),
// (2, 0) the check-point and crew header rows.
inline rt::Array2<std::string> PLOTXFER(0, 640, 0, 2);
inline int PLOTCHG = 0;   // -1 when the plot window changed the course
inline int COMPPLOT = 0;  // -1 for the competitor's instructions plot
inline int LOGPLOT = 0;   // -1 for the plot of the timer log's late/earlies
inline int32_t PLOTSCRX = 0, PLOTSCRY = 0;  // scroll position kept between plots

// The picture (set-up command) and the plot area (composer).
inline int32_t PLOTW = 0, PLOTH = 0;  // picture size in pixels
inline int PLOTFIT = 0;               // 0 enlarged both ways, 1 height follows width, 2 width follows height
inline int32_t XMIN = 0, XMAX = 0, YMIN = 0, YMAX = 0;  // plot area edges, plot units
inline int32_t XEXT = 0, YEXT = 0;                      // spans of the plot area
inline int32_t PLOTCX = 0, PLOTCY = 0;                  // centre of the plot area
inline double SCX = 0, SCY = 0;                         // pixels per plot unit from width and height
inline double PLOTSX = 0, PLOTSY = 0;                   // pixels per plot unit used on x and y

// Pen: colour 0..15, line type 1..7, (0) draw width and (1) spacing.
inline int LNCOLOR = 0, LNTYPE = 1;
inline rt::Array<int> LNWIDTH(0, 1);
// Course pens, items 1..4 colour, type, width, spacing: row 0 saved, row 1 working.
inline rt::Array2<int> PENSETS(0, 1, 1, 4);
// Two point buffers: point j at elements 2j - 1 (x) and 2j (y), upward pixels.
inline rt::Array2<int32_t> PLOTPTS(0, 1, -1, 1280);
inline rt::Array<int> PTCOUNT(0, 1);
inline rt::Array2<int> PLOTSTY(0, 1, 0, 640);  // per point: how the segment ending there is drawn
inline int PTBUF = 0;                          // the buffer polylines and markers use
// Text: top left of the next text and the print position after it (upward
// pixels); style row 1 fields 1..6 colour, font, size %, bold, italic, underline.
inline int32_t TEXTX = 0, TEXTY = 0, TEXTBOT = 0;
inline rt::Array2<int32_t> TEXTSTY(0, 1, 0, 6);
inline int FONTBASE1 = 8, FONTBASE2 = 8;  // base sizes of the first and the following lines
inline int TEXTW = 0, TEXTH = 0;          // measured text size in pixels
inline int GRIDTEXTH = 0;                 // TEXTH as the frame grid's labels left it
inline int GRIDTEXTW = 0;                 // and TEXTW, a digit's width
inline float ARCASPECT = 0;               // aspect of the next arc; 0 for a circle

// View options: (0) plot type 1..4, (1) mask row in force, (2) the row before
// the Fine and competitor rules; element e of the layers is -1 when item e + 1 is on.
inline rt::Array<int> PLOTVIEW(0, 3);
inline rt::Array<int> PLOTLAYERS(0, 15);
inline int OPTMODE = 0;  // 2 when the plot window opens the view options dialog
inline int OPTSCHG = 0;  // -1 when the dialog stored changed options

// Plot printing: the printable page per orientation (1 portrait, 2 landscape),
// (1, o) width and (2, o) height in HIMETRIC, measured for the device PRTDEV;
// the overlap percentage last entered.
inline rt::Array2<float> PRTGEOM(0, 2, 0, 2);
inline std::string PRTDEV;
inline float PRTOVERLAP = 0;

void INITPLOTSTATE();

}  // namespace velnor
