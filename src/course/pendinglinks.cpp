#include "course/pendinglinks.h"

#include "core/fields.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "course/state.h"
#include "rt/number.h"
#include "rt/strings.h"

namespace velnor {

void GETCPRSDAT(int& type, const std::string& tag) {
    (void)tag;
    if (type != -1) return;
    DATAIN(-1, 0, "Basic Run Sheet");
    std::string f[12];
    for (int i = 1; i <= 11 && i <= NFIELDS; ++i) f[i] = FIELDS(i);
    float v = static_cast<float>(rt::Val(f[3]));
    LLRATIOS(0) = (v > 0.1f && v < 1.5f) ? v : 0.8894f;
    if (LLRATIOS(1) < 0.001f) LLRATIOS(1) = LLRATIOS(0);
    LLRATIOS(2) = LLRATIOS(1);
    INLINE = f[4];
    DATAIN(-1, 0, CH3 + " ");
    int n = NFIELDS;
    std::string items4[5];
    for (int i = 1; i <= 4 && i <= n; ++i) items4[i] = FIELDS(i);
    LATFACT = FNFACTOR(1);
    LONGFACT = FNFACTOR(2);
    if (n >= 3) LLCONV(3, items4[3]);
    if (n >= 4) LLCONV(4, items4[4]);
    INLINE = f[5];
    DATAIN(-1, 0, CH3 + " ");
    int m = NFIELDS;
    if (n <= 2) {
        FMTSET(0, 2) = 0; FMTSET(1, 2) = 3; FMTSET(2, 2) = 3;
        PLOTOPTS(1, 0) = PLOTOPTS(2, 0) = 0;
    } else if (n == 3) {
        FMTSET(0, 2) = 2; FMTSET(1, 2) = 4; FMTSET(2, 2) = 4;
    } else if (m >= 5) {
        FMTSET(0, 2) = rt::CInt(rt::Val(FIELDS(1)));
        for (int k = 2; k <= 3; ++k) {
            std::string t = rt::UCase(FIELDS(k));
            FMTSET(k - 1, 2) = (t == "N" || t.empty()) ? 3 : t == "Y" ? 4 : rt::CInt(rt::Val(t));
        }
        PLOTOPTS(1, 0) = FNYES(FIELDS(4));
        PLOTOPTS(2, 0) = FNYES(FIELDS(5));
    }
    for (int k = 0; k <= 3; ++k) FMTSET(k, 0) = FMTSET(k, 2);
    SETDECS(2);
    LLRATIO = LLRATIOS(FMTSET(0, 0));
    PSDATA = f[11];
}

void GETAVLL(int mode, int kind, int slot, int& count, const std::string& text, int& ok) {
    (void)mode; (void)kind; (void)slot; (void)count; (void)text;
    ok = -1;
}

void MRGWPTBL() {}

void INITPENDINGLINKS() {
    PLOTOPTS.Erase();
    PSDATA.clear();
    CRSREVS.clear();
    VSPEED.Erase();
    REVNOTES.Erase();
    REVCOUNT = 0;
}

}  // namespace velnor
