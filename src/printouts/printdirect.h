#pragma once
// Direct printing: a print file's bytes to the printer unchanged.
namespace velnor {

// Sends the whole file of the slot, byte for byte, as one raw job to the
// current printer; an empty file sends nothing. Channel 19 and the slot are
// closed before and after. Failures raise to the caller's error trap (482
// from the printer, 53 for a missing file).
void PRTDIRCT(int slot);

}  // namespace velnor
