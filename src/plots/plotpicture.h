#pragma once
// The plot picture: its set-up for the resolution mode, its clearing, the
// plot kind word and the conversions between plot units and picture pixels
// (counted upward from the picture's bottom edge).
#include <cstdint>
#include <string>

namespace velnor {

// Set-up (drawing command 0): caption, picture size by the resolution mode,
// scroll steps, pixel scale, PLOTW, PLOTH (and PLOTFIT in high resolution).
void PLOTSETUP();
// Grows or shrinks the picture by the factors given, keeping its scale:
// a redraw of a course whose extent changed stays at the pixels a minute it had.
void PLOTRESIZE(double fx, double fy);
// Upward pixel of a plot-unit value on axis 1 (x) or 2 (y); 0 for other axes.
float FNTOSCR(double value, int axis);
// Plot-unit value of an upward pixel on axis 1 or 2; 0 for other axes.
float FNFROMSCR(double pixel, int axis);
// The rounded pixel of a plot-unit x, and of a plot-unit y turned over the
// plot area (YMIN + YMAX - y), as the layers place their points.
int32_t plotPixelX(double units);
int32_t plotPixelY(double units);
// The same for a longitude and a latitude in minutes.
int32_t lonPixel(double lonMinutes);
int32_t latPixel(double latMinutes);
// "Beacons", "Course", "Run Sheet", "Check Pnts" or "" by the plot kind and role.
std::string FNPLOTTTL();

}  // namespace velnor
