#pragma once
// The main window's caption and subtitle; the printed page banner repeats them.
namespace velnor {

inline constexpr const char* kMainCaption = "VELNOR - KTW Software";
inline constexpr const char* kProgramSubtitle = "Navigation Event Run Sheet Program";

}  // namespace velnor
