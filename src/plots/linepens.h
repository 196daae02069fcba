#pragma once
// Course leg pens: the saved and working pens, their packed five-digit form
// (colour + 10) x 1000 + type x 100 + width x 10 + spacing, the dotted pen of
// a speed stretch and the user pen of a notation.
namespace velnor {

// Modes: 0 packs the working pen into value; 1 unpacks value into the drawing
// pen; -1 loads the drawing pen from PENSETS row value; -2 with value 0 makes
// the working pen the dotted speed pen, with value 1 takes the user fields
// FIELDS(1..4); -3 working = saved; -4 saved = drawing pen, working = saved.
void LINEVALS(int mode, int& value);
void LINEVALS(int mode, int&& value);

}  // namespace velnor
