#include "printouts/printdirect.h"

#include "core/fileslots.h"
#include "rt/files.h"
#include "rt/printers.h"

namespace velnor {

namespace {
// The channel of the old printer port.
constexpr int kPortChannel = 19;
}  // namespace

void PRTDIRCT(int slot) {
    rt::Close(kPortChannel);
    rt::Close(FILENUMS(slot));
    const std::string bytes = rt::ReadAll(FILENAMES(slot));
    if (!bytes.empty()) rt::printers().RawJob(bytes);
    rt::Close(kPortChannel);
    rt::Close(FILENUMS(slot));
}

}  // namespace velnor
