#include "course/instructions.h"

#include <algorithm>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/legdist.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/course.h"

namespace velnor {

namespace {

// A header value outside the program's limits: reported with its own text.
struct HeaderStop : rt::RtError {
    explicit HeaderStop(const std::string& t) : rt::RtError(5, t) {}
};

// A decimal count of the format settings: "N" or empty 3, "Y" 4, else its value.
int decimalCount(const std::string& field) {
    const std::string f = rt::UCase(rt::Trim(field));
    if (f.empty() || f == "N") return 3;
    if (f == "Y") return 4;
    return rt::CInt(rt::Val(f));
}

void setRow(int row, int method, int lldec, int distdec) {
    FMTSET(0, row) = method;
    FMTSET(1, row) = lldec;
    FMTSET(2, row) = distdec;
}

// Header fields 4 and 5 (split on blanks): the factors, the origin and the
// transits, then the format settings and plot options they decide, then the
// decimals in force. Reads the header's own fields from FIELDST, because the
// blank splits reuse FIELDS.
void factorsAndFormat(const std::string& tag) {
    INLINE = FIELDST(4);
    DATAIN(-1, 0, CH3 + " ");
    const int n = NFIELDS;
    LATFACT = FNFACTOR(1);
    LONGFACT = FNFACTOR(2);
    if (n >= 3) LLCONV(3, FIELDS(3));
    if (n >= 4) LLCONV(4, FIELDS(4));

    INLINE = FIELDST(5);
    DATAIN(-1, 0, CH3 + " ");
    const int m = NFIELDS;
    if (n <= 2) {
        SETFMTPAR(-2, 2, 0, 0, tag);
        PLOTOPTS.Erase();
    } else if (n == 3) {
        SETFMTPAR(-1, 2, 0, 0, tag);
    } else if (m >= 5) {
        SETFMTPAR(1, 2, 2, 0, tag);
        SETFMTPAR(2, 0, 2, 0, tag);
        PLOTOPTS(1, 0) = FNYES(FIELDS(4));
        PLOTOPTS(2, 0) = FNYES(FIELDS(5));
    }
    SETDECS(2);
    // The ratio in use was chosen before this line named its method: choose again.
    const int method = FMTSET(0, 0);
    if (method >= 0 && method <= 2) LLRATIO = LLRATIOS(method);
}

// The user ratio of header field 3, through the ratio setter.
void userRatio() {
    // A ratio beyond any number the program holds is this header line's
    // fault: raised here, where the trap knows the file and the line.
    (void)rt::Val(FIELDST(3));
    int count = 0, ok = 0;
    GETAVLL(2, 0, 0, count, FIELDST(3), ok);
}

// The last field that holds something: trailing empty fields are no check points.
int lastFilledField() {
    int last = NFIELDS;
    while (last > 0 && FNBLANK(FIELDST(last))) --last;
    return last;
}

[[noreturn]] void tooManyCheckPoints() {
    throw rt::RtError(9, "more than " + FNSTR(CPMAX) + " check points.");
}

void parseLine(int type, const std::string& tag) {
    DATAIN(-1, 0, "Basic Run Sheet");
    // More fields than FIELDST holds raise the subscript error the trap reports.
    FIELDST.Erase();
    for (int i = 1; i <= NFIELDS; ++i) FIELDST(i) = FIELDS(i);

    switch (type) {
        case -1: {
            const std::string options = FNLJUST(FIELDST(1), 3);
            HDRYN(0) = FNYES(rt::Mid(options, 1, 1));
            // A blank second option counts as yes.
            const std::string rounding = rt::Mid(options, 3, 1);
            HDRYN(1) = rounding == " " ? -1 : FNYES(rounding);
            CPFLAG = ((ROLEFULL && HDRYN(0)) || ROLECOMM) ? -1 : 0;
            const int h = rt::CInt(rt::Val(FIELDST(2)));
            CPCHART = (h == 1 || h == 3) ? -1 : 0;
            CREWCHART = h > 2 ? -1 : 0;
            userRatio();
            PSABLIST = FIELDST(6);
            EVSPECS(1, 0) = FIELDST(8);
            EVSPECS(2, 0) = FIELDST(9);
            EVSPECS(3, 0) = FIELDST(10);
            factorsAndFormat(tag);
            PSDATA = FIELDST(11);
            // Checked here, so that no course carries it on to its readers.
            if (const std::string bad = PSDATACHK(PSDATA); !bad.empty()) {
                PSDATA.clear();
                throw HeaderStop("Instructions line 1, field 11 (pre-start data):" + CRLF + bad + ".");
            }
            break;
        }
        case -2:
            CPFLAG = 0;
            userRatio();
            factorsAndFormat(tag);
            break;
        case 0: {
            const int last = lastFilledField();
            // A check point beyond the table would leave it half filled: refuse
            // the line before anything of the old check points is touched.
            if (CPFLAG && last > CPMAX) tooManyCheckPoints();
            CPTABLE.Erase();
            CPCODES.clear();
            bool anyNumbered = false;
            for (int n = 1; n <= std::min(NFIELDS, CPMAX); ++n) {
                const std::string s = rt::Trim(FIELDST(n));
                if (rt::Val(s) > 0) anyNumbered = true;
                if (!CPFLAG) continue;
                const int tilde = rt::InStr(s, "~"), slash = rt::InStr(s, "/");
                int sep = tilde;
                if (sep == 0 || (slash > 0 && slash < sep)) sep = slash;
                CPCODES += FNLJUST(sep > 0 ? rt::Left(s, sep - 1) : s, DESIGW);
                if (sep > 0) CPTABLE(0, n) = static_cast<float>(rt::Val(rt::Mid(s, sep + 1)));
            }
            CPFLAG = ((CPFLAG && anyNumbered) || ROLECOMM) ? -1 : 0;
            break;
        }
        case 1: {
            if (NFIELDS < 1 || !CPFLAG) break;
            const int last = lastFilledField();
            if (last > CPMAX) tooManyCheckPoints();
            for (int n = 1; n <= std::min(NFIELDS, CPMAX); ++n)
                CPTABLE(1, n) = static_cast<float>(rt::Val(FIELDST(n)));
            break;
        }
        default: break;
    }
}

}  // namespace

void GETCPRSDAT(int& type, const std::string& tag, const std::string& file, int line) {
    if (ROLECOMP) {
        // Competitors get no check-point data.
        if (type == 0 || type == 1) return;
        if (type == -1) type = -2;
    }
    const std::string title = "ERROR - Getting parameters - Consult KTW";
    try {
        parseLine(type, tag);
    } catch (const HeaderStop& e) {
        rt::CloseAllUnchecked();
        SHOWMSG(-1, -1, 16, title + (file.empty() ? "" : CRLF + file) + CRLF + CRLF + e.text);
        ERRFLAG = -1;
    } catch (const rt::RtError& e) {
        if (file.empty()) {
            FILEERR(e.number, 0, title);
        } else {
            // A header line read from a file: the report says which file and line.
            try {
                RAISELINE(file, line, e);
            } catch (const rt::RtError& named) {
                FILEERR(named, title);
            }
        }
        ERRFLAG = -1;
    }
    FIELDST.Erase();
}

void GETCPRSDAT(int&& type, const std::string& tag, const std::string& file, int line) {
    int t = type;
    GETCPRSDAT(t, tag, file, line);
}

int GETINSTRPAR(int mode, int source) {
    const int slot = source == -1 ? 30 : 5;
    int opened = 0;
    OPENFL(opened, slot, -1);
    int lines = 0;
    if (opened) {
        const int ch = FILENUMS(slot);
        std::string line;
        while (rt::IsOpen(ch) && !rt::Eof(ch)) {
            rt::LineInput(ch, line);
            ++lines;
            if (mode > 0) continue;
            if (lines == 1) {
                INLINE = line;
                if (mode == -1) GETCPRSDAT(-1, "GETINSTRPAR", FILENAMES(slot), 1);
            }
            INSHDR(lines) = line;
            if (lines >= HDRLINES) break;
        }
        // A parse error has closed every file and was reported: the header is not usable.
        if (!rt::IsOpen(ch)) lines = std::min(lines, HDRLINES - 1);
        CLOSEFL(slot);
    }
    INSHDROK = lines >= HDRLINES ? -1 : 0;
    return lines;
}

void SETFMTPAR(int mode, int row, int row2, int spare, const std::string& tag) {
    (void)spare;
    (void)tag;
    switch (mode) {
        case 1: {
            const int method = rt::CInt(rt::Val(FIELDS(1)));
            // The method picks the ratio in use out of LLRATIOS: refused before
            // any row takes it, so that no later reader indexes by it.
            if (method < 0 || method > 2)
                throw rt::RtError(9, "a Long/Lat ratio method of " + rt::Trim(rt::Str(method)) +
                                         "; the methods are 0, 1 and 2.");
            const int lldec = decimalCount(FIELDS(2)), distdec = decimalCount(FIELDS(3));
            for (int r = row; r <= row2; ++r) setRow(r, method, lldec, distdec);
            break;
        }
        case 2:
            for (int k = 0; k <= 3; ++k) FMTSET(k, row) = FMTSET(k, row2);
            break;
        case -1:
        case -2:
            if (mode == -1) {
                setRow(row, 2, 4, 4);
            } else {
                setRow(row, 0, 3, 3);
            }
            for (int k = 0; k <= 3; ++k) FMTSET(k, 0) = FMTSET(k, row);
            break;
        default: break;
    }
}

void INITINSTRUCTIONS() {
    INSHDROK = 0;
    HDRYN.Erase();
    CPFLAG = 0;
    CPCHART = 0;
    CREWCHART = 0;
    PSABLIST.clear();
    PSDATA.clear();
    PLOTOPTS.Erase();
    CPCODES.clear();
    CPTABLE.Erase();
}

bool FNCPNAMES(int n, const std::string& bare) {
    if (n < 1 || n > CPMAX || bare.empty()) return false;
    const std::string set = rt::Trim(rt::Mid(CPCODES, (n - 1) * DESIGW + 1, DESIGW));
    return FNCODENAMES(set, bare);
}

std::string FNINSFMT() {
    return FNSTR2(FMTSET(0, 2)) + FNSTR2(FMTSET(1, 2)) + FNSTR2(FMTSET(2, 2)) + "  " + FNYN(PLOTOPTS(1, 0)) + " " +
           FNYN(PLOTOPTS(2, 0));
}

}  // namespace velnor
