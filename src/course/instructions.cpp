#include "course/instructions.h"

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"

namespace velnor {

int GETINSTRPAR(int mode, int source) {
    const int slot = source == -1 ? 30 : 5;
    int opened = 0;
    OPENFL(opened, slot, -1);
    if (!opened) {
        INSHDROK = 0;
        return 0;
    }
    int n = 0;
    std::string line;
    while (!rt::Eof(FILENUMS(slot))) {
        rt::LineInput(FILENUMS(slot), line);
        ++n;
        if (mode > 0) continue;
        if (n == 1) INLINE = line;
        INSHDR(n) = line;
        if (n == HDRLINES) break;
    }
    INSHDROK = n >= HDRLINES ? -1 : 0;
    CLOSEFL(slot);
    return n;
}

namespace {

int decimals(const std::string& f) {
    const std::string t = rt::UCase(rt::Trim(f));
    if (t.empty() || t == "N") return 3;
    if (t == "Y") return 4;
    return rt::CInt(rt::Int(rt::Val(t)));
}

}  // namespace

void SETFMTPAR(int mode, int row, int row2, int spare, const std::string& tag) {
    (void)spare;
    (void)tag;
    if (mode == 1) {
        for (int r = row; r <= row2; ++r) {
            FMTSET(0, r) = rt::CInt(rt::Int(rt::Val(FIELDS(1))));
            FMTSET(1, r) = decimals(FIELDS(2));
            FMTSET(2, r) = decimals(FIELDS(3));
        }
    } else if (mode == 2) {
        for (int i = 0; i <= 3; ++i) FMTSET(i, row) = FMTSET(i, row2);
    }
}

}  // namespace velnor
