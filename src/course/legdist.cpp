#include "course/legdist.h"

#include <algorithm>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "course/state.h"
#include "rt/files.h"
#include "rt/number.h"

namespace velnor {

void GETAVLL(int mode, int kind, int slot, int& count, const std::string& text, int& ok) {
    if (mode == 0) {
        count = 0;
        OPENFL(ok, slot, -1);
        if (!ok) return;
        int n = 0;
        std::string line;
        while (!rt::Eof(FILENUMS(slot))) {
            rt::LineInput(FILENUMS(slot), line);
            ++n;
            if (n <= HDRLINES || FNBLANK(line)) continue;
            INLINE = line;
            DATAIN(-1, 0, "Course File");
            count = n - HDRLINES;
            if (kind == 2) LINES(count) = FIELDS(2);
        }
        CLOSEFL(slot);
    } else if (mode == 1) {
        for (int part = 1; part <= 2; ++part) {
            double lo = K1E6, hi = -K1E6;
            for (int i = 1; i <= count; ++i) {
                const double m = FNDASHV(part, LINES(i));
                lo = std::min(lo, m);
                hi = std::max(hi, m);
            }
            LLRATIOS(part == 1 ? 4 : 5) = FNRND5(static_cast<float>((lo + hi) / 2));
        }
        LLRATIOS(1) = FNCOSLAT(LLRATIOS(4));
        ok = -1;
    } else if (mode == 2) {
        const float v = static_cast<float>(rt::Val(text));
        LLRATIOS(0) = v > 0.1f && v < 1.5f ? v : LLRATDEF;
        if (LLRATIOS(1) < 0.001f) LLRATIOS(1) = LLRATIOS(0);
        LLRATIOS(2) = LLRATIOS(1);
        LLRATIO = LLRATIOS(FMTSET(0, 0));
    }
}

}  // namespace velnor
