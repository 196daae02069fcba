#pragma once
// State of the data editor that other subsystems share.
namespace velnor {

// Run-sheet data-input mode: 1 actual lengths throughout, 2 progressive
// lengths within legs, 0 not yet known.
inline int DINPMODE = 0;

void INITEDITSTATE();

}  // namespace velnor
