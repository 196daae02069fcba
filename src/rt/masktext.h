#pragma once
// The text rule of a masked edit row: "#", "*" and "%" are input positions,
// every other mask character a literal carried in the text at its place.
#include <string>

namespace rt {

bool MaskIsInput(char maskChar);
// Whether the input position of maskChar takes c when typed or pasted.
bool MaskAccepts(char maskChar, char c);
// The mask with every input position blank: the text of an empty row.
std::string MaskBlankText(const std::string& mask);
// A text set from code: a shorter one is completed from the blank text, a
// longer one cut to the mask; at a literal position a blank becomes the
// literal, any other character stays as given.
std::string MaskFitText(const std::string& mask, const std::string& text);
// Types c over the text at caret (0-based), skipping literal positions; the
// caret moves past the written position and any literals after it. A typed
// literal that ends the field at the caret, or that the caret stands just past,
// writes nothing and leaves the caret past it. Returns false (text and caret
// unchanged) when no input position follows or c is refused.
bool MaskTypeChar(const std::string& mask, std::string& text, int& caret, char c, const std::string& refused);

}  // namespace rt
