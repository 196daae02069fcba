#pragma once
// The help viewer: shows topic HELPTOPIC of the help file in the output window.
namespace velnor {

// Until the help viewer is built it returns at once, as with a missing help file.
void SHOWHELP();

}  // namespace velnor
