#pragma once
// The drawing commands of the plots: the only code that draws on the plot
// picture. Positions are pixels counted upward from the picture's bottom edge.
#include <cstdint>
#include <string>

namespace velnor {

// type -1 clear, 0 set-up, 1 clip to the plot area (type2 non-zero) or not,
// 2 texts on the picture's white (type2 non-zero) or transparent, 3 polyline,
// 7 styled text, 8 arc, 10 point marker, 11 font size and metrics (in the font
// of the style text q when given), 12 reset font. Clear and set-up end the clip
// and the white texts. p = -1 marks a course line or table
// item: with "Only Plot Course lines and Table data" set, any command of type 3
// or above with another p does nothing. No trap: a colour outside 0..15 raises
// 5 and a seventh style field raises 9 to the caller.
void PLOTCMD(int type, int type2, int p, const std::string& q);
// Styled text (command 7) of the given style at a pixel.
void plotText(int32_t x, int32_t y, const std::string& text, const std::string& style, int p = 0);

// Palette colour 0..15 as RGB; any other index raises 5.
uint32_t FNPALETTE(int index);
// Draw width of a width text: its rounded value when above 0; else 1 with the
// Fine width, otherwise 1 - flag.
int FNVALDEF(int flag, const std::string& text);
// Draw style 0..4 of a line code: 1..5 give 0..4, 6..9 give 1..4, others 0.
int FNCYC5(int code);
// Text size factor by the plot font size: 1.5, 1.2, 1.0, else 0.
float FNPSCALE();

}  // namespace velnor
