#include "printouts/printcodes.h"

#include <string>

#include "core/fields.h"
#include "core/settings.h"
#include "rt/array.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/printouts.h"

namespace velnor {

namespace {

// One record per type: pica, -, normal, -, condensed on, off, double width on,
// off, -, margin, lines per page. Codes are decimal byte lists. The inkjet and
// laser share HP's pitch commands.
const char* const kCodeTable[] = {
    "27 80,,27 77,,27 15,27 18,27 69,27 70,,0,999",
    "27 80,,27 77,,15,18,14,20,,0,999",
    "27 73 0,,27 73 8,,27 73 16,27 73 8,14,20,,0,62",
    ("27 40 115 49 48 72,,27 40 115 49 50 72,,27 40 115 49 53 72,27 40 115 49 50 72,27 40 115 54 72,"
     "27 40 115 49 50 72,,0,60"),
};

// "27 73 0" -> ESC "I" NUL.
std::string bytesOf(const std::string& list) {
    std::string work = list.empty() ? list : list + " ";
    std::string result;
    while (!work.empty()) {
        const int p = rt::InStr(work, " ");
        result += rt::Chr(rt::CInt(rt::Val(rt::Left(work, p - 1))));
        work = rt::LTrim(rt::Mid(work, p + 1));
    }
    return rt::LTrim(result);
}

}  // namespace

void PRTCODES() {
    rt::Array<int> recordOf(0, 4);
    for (int t = 0; t <= 4; ++t) recordOf(t) = t < 4 ? t : 3;
    INLINE = kCodeTable[recordOf(PRNSEL(1))];
    DATAIN(-1, 11, "Printer Codes");
    for (int f = 1; f <= 9; ++f) FIELDS(f) = bytesOf(FIELDS(f));
    PCPICA = FIELDS(1);
    PCNORM = FIELDS(3);
    PCCOND = FIELDS(5);
    PCCONDX = FIELDS(6);
    PCDBLW = FIELDS(7);
    PCDBLWX = FIELDS(8);
    PCMARGIN = rt::CInt(rt::Val(FIELDS(10)));
    PCLINES = rt::CInt(rt::Val(FIELDS(11)));
    PCBOLD = ESCCH + CH1;
    PCBOLDX = ESCCH + CH2;
    PCOMPACT = 0;
}

}  // namespace velnor
