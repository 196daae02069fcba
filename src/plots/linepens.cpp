/*
 * Moves a course leg pen (colour, type, width, spacing) between the places that hold it: the
 * drawing globals, the PENSETS rows for the saved pen (0) and the working pen (1), and one packed
 * integer. LINEVALS picks the direction by mode, and value is input or output depending on that
 * mode.
 */
#include "plots/linepens.h"

#include <cmath>
#include <string>

#include "core/fields.h"
#include "core/format.h"
#include "core/settings.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/plots.h"

namespace velnor {

namespace {

// Ranges of the user pen's items 1..4: minimum at 6i - 5, maximum at 6i - 2.
const std::string kPenRanges = "  0 15  1  6  1 10  1 20";

void copyRow(int from, int to) {
    for (int i = 1; i <= 4; ++i) PENSETS(to, i) = PENSETS(from, i);
}

}  // namespace

// Lets callers pass a literal, as in LINEVALS(-4, 0). The named parameter is an lvalue, so this
// calls the other overload and not itself.
void LINEVALS(int mode, int&& value) { LINEVALS(mode, value); }

void LINEVALS(int mode, int& value) {
    switch (mode) {
        case 0:
            // Width and spacing go in as their last digit: a two-digit one would
            // carry into the neighbouring field.
            value = (PENSETS(1, 1) + 10) * 1000 + PENSETS(1, 2) * 100 + (PENSETS(1, 3) % 10) * 10 + PENSETS(1, 4) % 10;
            // Colour 12, type 1, width 3 and spacing 5 pack to 22135; mode 1 reads that back as 22
            // - 10, 1, 3 and 5.
            break;
        case 1: {
            std::string s = FNRJUST(rt::Str(value), 5);
            LNCOLOR = static_cast<int>(rt::Val(rt::Mid(s, 1, 2))) - 10;
            LNTYPE = static_cast<int>(rt::Val(rt::Mid(s, 3, 1)));
            LNWIDTH(0) = static_cast<int>(rt::Val(rt::Mid(s, 4, 1)));
            LNWIDTH(1) = static_cast<int>(rt::Val(rt::Mid(s, 5, 1)));
            break;
        }
        case -1:
            LNCOLOR = PENSETS(value, 1);
            LNTYPE = PENSETS(value, 2);
            LNWIDTH(0) = PENSETS(value, 3);
            LNWIDTH(1) = PENSETS(value, 4);
            break;
        case -2:
            if (value == 0) {
                copyRow(0, 1);
                PENSETS(1, 2) = 6;
                PENSETS(1, 3) = PLOTHIRES && !PLOTFINE ? 2 : 1;
                PENSETS(1, 4) = 3;
            } else if (value == 1) {
                for (int i = 1; i <= 4; ++i) {
                    // A blank field keeps the working pen's value, but a number out of range
                    // becomes 1: type 8 lies outside 1 to 6 and is stored as 1.
                    if (FNBLANK(FIELDS(i))) continue;
                    double v = std::nearbyint(rt::Val(FIELDS(i)));
                    double lo = rt::Val(rt::Mid(kPenRanges, 6 * i - 5, 3));
                    double hi = rt::Val(rt::Mid(kPenRanges, 6 * i - 2, 3));
                    PENSETS(1, i) = v >= lo && v <= hi ? static_cast<int>(v) : 1;
                }
            }
            break;
        case -3: copyRow(0, 1); break;
        case -4:
            PENSETS(0, 1) = LNCOLOR;
            PENSETS(0, 2) = LNTYPE;
            PENSETS(0, 3) = LNWIDTH(0);
            PENSETS(0, 4) = LNWIDTH(1);
            copyRow(0, 1);
            break;
        default: break;
    }
}

}  // namespace velnor
