#include "core/settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

namespace {

// The settings file has its own channel; it is never a file slot.
constexpr int kChannel = 2;

const char* const kDefaultMasks[6] = {
    "000000000100000x00000000xx00000x000000000100000x00000000xx00000x",
    "001111110xxx100x00111111xxxx100x001111110xxx1xxx00111111xxxx100x",
    "001111110x11100x00111111xx11100x001111110x11100x00111111xx11100x",
    "001111110111100x00111111xx11100x0x01110001101xxx00111111xx11100x",
    "001000110110000x00100011xx10000x00100011x110000x00100011xx10000x",
    "0x0111000x111xxxxx0111xxxx111xxxx00111xxxx111xxxx00111xxxx111xxx",
};

struct ItemLimits {
    int32_t lo[4], hi[4], def[4];
};

// Timer options: offset in tenths of a second, count-up limit, skipping gap, test lapse.
constexpr ItemLimits kTimerLimits = {{-648000, 0, 0, 3}, {648000, 90, 5, 60}, {0, 15, 1, 3}};
// Line properties: colour, line type, draw width, spacing.
constexpr ItemLimits kLineLimits = {{0, 1, 1, 0}, {15, 7, 10, 20}, {0, 7, 2, 50}};

// The platform's printing of a number: sign or blank, digits, then one blank.
std::string numberFormat(int v) { return rt::Str(v) + " "; }
std::string numberFormat(float v) { return rt::Str(v) + " "; }
std::string signedInteger(int32_t v) { return FNSTRS(v) + " "; }

void splitBlanks(const std::string& line) {
    INLINE = rt::Trim(line);
    DATAIN(0, 0, CH3 + " ");
}

void splitCommas(const std::string& line, const std::string& label) {
    INLINE = line;
    DATAIN(-1, 0, label);
}

// Paths and names on lines 1 and 18-23 may hold the comma that separates the
// fields, an apostrophe (once read as a comment) or a quote: such a value is
// written in quotes (FNQUOTEFLD), so that it reads back whole.
// Splits a line of paths into FIELDS: comma fields, trimmed, a quoted one
// taken as quoted. A line that does not keep to that form (a stray quote in
// an older file) is split on every comma, each field whole.
void splitPaths(const std::string& line) {
    std::vector<std::string> out;
    bool ok = true;
    size_t at = 0;
    const size_t n = line.size();
    while (ok) {
        while (at < n && line[at] == ' ') ++at;
        std::string f;
        if (at < n && line[at] == '"') {
            at = FNUNQUOTE(line, at, f);
            ok = at != std::string::npos;
            while (ok && at < n && line[at] == ' ') ++at;
            if (ok && at < n && line[at] != ',') ok = false;
        } else {
            const size_t comma = std::min(line.find(',', at), n);
            f = rt::Trim(line.substr(at, comma - at));
            at = comma;
        }
        if (!ok) break;
        out.push_back(f);
        if (at >= n) break;
        ++at;  // past the comma
    }
    if (!ok) {
        out.clear();
        for (size_t from = 0;;) {
            const size_t comma = line.find(',', from);
            out.push_back(rt::Trim(line.substr(from, comma == std::string::npos ? comma : comma - from)));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }
    FIELDS(1).clear();
    FIELDS(2).clear();
    NFIELDS = 0;
    for (const std::string& f : out) {
        if (NFIELDS >= FIELDS.UBound()) break;
        FIELDS(++NFIELDS) = f;
    }
}

double wholeNumber(double v) { return rt::Val(rt::Format(v, 0)); }

int32_t& optionItem(int set, int k) { return set < 2 ? TMROPTS(set, k) : LINEPROPS(set - 2, k); }

std::string gpsOptionsLine() {
    std::string s;
    for (int g = 1; g <= 4; ++g) {
        for (int r = -1; r <= 2; ++r) {
            s += GPSOPTS(g, r);
            if (g != 4 || r != 2) s += ", ";
        }
        s += rt::Space(5);
    }
    return s;
}

void writeSettings(int ch) {
    rt::Print(ch, FNQUOTEFLD(DATADIR) + " , " + FNQUOTEFLD(BACKUPDIR));
    rt::Print(ch, numberFormat(WINSTATE(0)));
    rt::Print(ch, numberFormat(PRNSEL(0)) + numberFormat(ROLEIDX) + numberFormat(PLOTHIRES) + numberFormat(RSKIND) +
                      numberFormat(PRTCOLOUR) + numberFormat(PLOTFONT) + numberFormat(PLOTFINE));
    rt::Print(ch, INSTDATE);
    rt::Print(ch, BATCHPATH);
    rt::Print(ch, gpsOptionsLine());
    rt::Print(ch, numberFormat(PTRSTYLE) + numberFormat(PLUSDX) + numberFormat(PLUSDY));
    for (int i = 0; i <= 5; ++i) rt::Print(ch, PLOTMASKS(i));
    std::string timer;
    for (int set = 0; set <= 1; ++set)
        for (int k = 1; k <= 4; ++k) timer += signedInteger(TMROPTS(set, k));
    rt::Print(ch, timer + numberFormat(TMRFLAGS(1)) + numberFormat(TMRFLAGS(2)));
    std::string lines;
    for (int row = 0; row <= 1; ++row)
        for (int k = 1; k <= 4; ++k) lines += signedInteger(LINEPROPS(row, k));
    rt::Print(ch, lines);
    rt::Print(ch, CURVESTR);
    rt::Print(ch, PSROWS(-2, 0) + ", ");
    for (int j = 1; j <= PATHROWS; ++j) rt::Print(ch, FNQUOTEFLD(PATHOPTS(j, 0)) + ", " + FNQUOTEFLD(PATHOPTS(j, 1)));
}

}  // namespace

void READPTH() {
    LINES.Erase();
    int n = 0;
    bool open = true;
    try {
        rt::Open(PTHPATH, rt::OpenMode::Input, kChannel);
    } catch (const rt::RtError& e) {
        if (e.number != 53 && e.number != 76) throw;
        open = false;  // no settings file yet: every line reads as empty
    }
    if (open) {
        try {
            // Lines after the 23rd are not used; reading stops where the buffer ends.
            while (n < LINES.UBound() && !rt::Eof(kChannel)) rt::LineInput(kChannel, LINES(++n));
        } catch (const rt::RtError&) {
            rt::Close(kChannel);
            throw;
        }
        rt::Close(kChannel);
    }

    splitPaths(LINES(1));
    DATADIR = FIELDS(1);
    BACKUPDIR = FIELDS(2);
    if (!rt::InStr(DATADIR, PROGDIR)) {
        DATADIR.clear();
        BACKUPDIR.clear();
    }

    WINSTATE(0) = rt::CInt(rt::Val(LINES(2)));

    splitBlanks(LINES(3));
    PRNSEL(0) = rt::CInt(FLDVAR(1));
    ROLEIDX = rt::CInt(FLDVAR(2));
    // A role the program does not know would leave every role flag off.
    if (ROLEIDX < -1 || ROLEIDX > 2) ROLEIDX = 0;
    SETROLEFLAGS();
    PLOTHIRES = rt::CInt(FLDVAR(3));
    RSKIND = rt::CInt(FLDVAR(4));
    PRTCOLOUR = rt::CInt(FLDVAR(5));
    PLOTFONT = rt::CInt(FLDVAR(6));
    PLOTFINE = rt::CInt(FLDVAR(7));

    INSTDATE = LINES(4);
    BATCHPATH = LINES(5);

    splitCommas(rt::Trim(LINES(6)), "GPS R/Sht Builds");
    for (int g = 1; g <= 4; ++g)
        for (int r = -1; r <= 2; ++r) GPSOPTS(g, r) = FIELDS((g - 1) * GPSGRP + r + 2);

    splitBlanks(LINES(7));
    PTRSTYLE = rt::CInt(FLDVAR(1));
    PLUSDX = static_cast<float>(FLDVAR(2));
    PLUSDY = static_cast<float>(FLDVAR(3));

    for (int i = 0; i <= 5; ++i) {
        std::string mask = rt::Trim(LINES(8 + i));
        if (rt::Len(mask) == OPTGRP * 4) PLOTMASKS(i) = mask;
    }

    std::string group0 = "0", group1 = "1", defaults;
    splitBlanks(LINES(14));
    if (NFIELDS == OPTITEMS + 2) {
        SETOPT4(0, 0, group0);
        SETOPT4(0, 1, group1);
        TMRFLAGS(1) = rt::CInt(FLDVAR(9));
        TMRFLAGS(2) = rt::CInt(FLDVAR(10));
    } else {
        SETOPT4(0, 0, defaults);
        SETOPT4(0, 1, defaults);
        TMRFLAGS(1) = -1;
        TMRFLAGS(2) = 0;
    }
    TMRFLAGS(3) = -1;
    TMRFLAGS(4) = -1;

    splitBlanks(LINES(15));
    if (NFIELDS == OPTITEMS) {
        SETOPT4(0, 2, group0);
        SETOPT4(0, 3, group1);
    } else {
        SETOPT4(0, 2, defaults);
        SETOPT4(0, 3, defaults);
    }

    CURVESTR = LINES(16);

    splitCommas(LINES(17), "Pre-Start Defaults");
    PSROWS(-2, 0) = FNBLANK(FIELDS(1)) ? "0 .1" : FIELDS(1);

    for (int j = 1; j <= PATHROWS; ++j) {
        splitPaths(LINES(17 + j));
        PATHOPTS(j, 0) = FIELDS(1);
        PATHOPTS(j, 1) = FIELDS(2);
    }
    // The GPX job's file name would be used as a path: one that is no plain
    // name gives the job its defaults.
    if (!FNSAFECODE(FNGPXNAME(PATHOPTS(6, 1)))) PATHOPTS(6, 1).clear();
}

void SAVEPTH() {
    // The file is written beside the settings file first and put in its place
    // only when complete, so a failed write never leaves a cut-off settings file.
    std::string scratch;
    try {
        scratch = rt::OpenScratch(PTHPATH, kChannel);
        writeSettings(kChannel);
        rt::Close(kChannel);
        rt::PutScratch(scratch, PTHPATH);
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        rt::DropScratch(scratch);
        FILEERR(e.number, 0, "ERROR - Saving Settings" + CRLF + PTHPATH);
        ERRFLAG = -1;
    }
}

void SETOPT4(int mode, int set, std::string& text) {
    if (set < 0 || set > 3) return;
    if (mode == 0) {
        ItemLimits lim = set == 0 ? kTimerLimits : kLineLimits;
        if (set == 3) lim.def[0] = 12;
        const bool useDefaults = FNBLANK(text) != 0;
        const int base = useDefaults ? 0 : 4 * rt::CInt(rt::Val(text));
        if (set > 0 && !useDefaults && wholeNumber(FLDVAR(base + 2)) == 7) lim.hi[3] = 200;
        for (int k = 1; k <= 4; ++k) {
            int32_t value = lim.def[k - 1];
            if (!useDefaults) {
                const double v = wholeNumber(FLDVAR(base + k));
                if (v >= lim.lo[k - 1] && v <= lim.hi[k - 1]) value = static_cast<int32_t>(v);
            }
            optionItem(set, k) = value;
        }
    } else if (mode == 1) {
        text.clear();
        for (int k = 1; k <= 4; ++k) {
            double v = optionItem(set, k);
            // The time offset is kept in tenths and shown in seconds.
            if (set == 0 && k == 1) v /= 10;
            text += FNSTRS(v) + "   ";
        }
    }
}

void INITSETTINGS() {
    RSKIND = 0;
    BATCHPATH.clear();
    PRNSEL.Erase();
    PLOTHIRES = 0;
    PLOTFINE = 0;
    PLOTFONT = 0;
    PRTCOLOUR = 0;
    INSTDATE.clear();
    PTRSTYLE = 0;
    PLUSDX = 0;
    PLUSDY = 0;
    GPSOPTS.Erase();
    PLOTMASKS.Erase();
    for (int i = 0; i <= 5; ++i) {
        PLOTMASKS(i) = kDefaultMasks[i];
        PLOTMASKS(-1) += kDefaultMasks[i];
    }
    TMROPTS.Erase();
    TMRFLAGS.Erase();
    LINEPROPS.Erase();
    CURVESTR.clear();
    PSROWS.Erase();
    PATHOPTS.Erase();
    EVSPECS.Erase();
}

void SETROLEFLAGS() {
    ROLEFULL = ROLEIDX == -1 ? -1 : 0;
    ROLESTD = (ROLEIDX == -1 || ROLEIDX == 0) ? -1 : 0;
    ROLECOMM = ROLEIDX == 1 ? -1 : 0;
    ROLECOMP = ROLEIDX == 2 ? -1 : 0;
}

}  // namespace velnor
