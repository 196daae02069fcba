#include "printouts/timerfast.h"

#include <cstdlib>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/timer.h"

namespace velnor {

void BLDTMRFST(const int& mode, const int& row, const int& field, const int32_t& value, double& result) {
    try {
        switch (mode) {
            case -1: {
                const int64_t n = static_cast<int64_t>(field) * value;
                if (n < INT32_MIN || n > INT32_MAX) rt::Raise(6);
                if (n < 0) rt::Raise(5);
                std::string& rec = TMRRECS(row);
                rec = rt::Space(static_cast<int>(n));
                break;
            }
            case 0:
                if (row < 0) {
                    result = 30.0 * std::abs(row);
                } else if (row == 0) {
                    result = static_cast<double>(value) / static_cast<double>(SCALE10(4));
                } else {
                    result = 0;
                }
                break;
            case 1: {
                std::string& rec = TMRRECS(row);
                rt::MidAssign(rec, (field - 1) * TMRFLDW + 1, TMRFLDW, FNPK3(value));
                break;
            }
            case 2: {
                std::string& rec = TMRRECS(row);
                rt::MidAssign(rec, (field - 1) * 2 + 1, 2, FNPKB2(value));
                break;
            }
            default: break;
        }
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Building Timer Fast Speed times");
        ERRFLAG = -1;
    }
}

double FNSPDDIST(const int& i) {
    const int k = i > 0 ? i : 0;
    return UNITKM / 3.6 * static_cast<double>(LEGLNG(k)) / 1000.0;
}

int32_t FNRATIO(const int32_t& a, const float& x) {
    // Milliseconds to seconds, on every row of every printout. a / 1000 has at
    // most three decimals, exact in its 15-digit form, so the formatted road
    // rounds the value as written: a half (1500, -2500) goes away from zero,
    // as adding 500 to the size and dropping the rest does, and CLng then
    // meets a whole number. Whole-number arithmetic gives the same.
    if (x == 1000.0f) {
        const int64_t m = std::abs(static_cast<int64_t>(a));
        const auto q = static_cast<int32_t>((m + 500) / 1000);
        return a < 0 ? -q : q;
    }
    return rt::CLng(rt::Val(FMTNUM(rt::Div(static_cast<double>(a), static_cast<double>(x)), 0, 11)));
}

}  // namespace velnor
