#pragma once
// The help viewer: shows topic HELPTOPIC of the help file in the output window.
namespace velnor {

// Reads the topic (or, for "A", the whole guide) from the help file of slot 34
// into the output window's list and the print file of slot 33, then shows the
// output window. A missing help file shows nothing; a file that ends before its
// index says shows what was read.
void SHOWHELP();

}  // namespace velnor
