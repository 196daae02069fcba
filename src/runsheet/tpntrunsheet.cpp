#include "runsheet/tpntrunsheet.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/text.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "course/state.h"
#include "printouts/printstate.h"
#include "printouts/rsheader.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/runstate.h"
#include "runsheet/sightings.h"

namespace velnor {

namespace {

// The rows go to a scratch file of the build's own and reach the run sheet
// only when the whole build succeeded, so a failure never cuts a run sheet
// that may have been edited by hand.
constexpr int kScratchSlot = 44;
const char* const kScratchName = "VELNRS$$.$$$";

// One build's state that the row writers share.
struct Build {
    bool write = false;
    int inputMode = 1;
    int llw = 13;
    bool aimOpt = false;
    BuildFlags flags;
    Candidates cands;
    std::string prevText;  // the previously written sighting text
    bool fieldOnePending = false;

    void Put(const std::string& text) const {
        if (write) PUTLINE(kScratchSlot, text);
    }
    void PutOpen(const std::string& text) const {
        if (write) PUTLINE(-kScratchSlot, text);
    }
    // Field 1 of a leg's row: empty while the leg number waits at the line start.
    std::string FieldOne() {
        const std::string f = fieldOnePending ? "" : "  ";
        fieldOnePending = false;
        return f;
    }
};

std::string legField(int n) { return n >= 100 ? FNSTR(n) : FMTNUM(n, 0, 2); }
std::string stageField(int n) { return n >= 100 ? FNSTR(n) : FNSTR2(n); }

std::string distField(int32_t units) {
    return FMTNUM(static_cast<float>(units) / DISTSCALE, DISTDEC, DISTWIDTH);
}

std::string position(int k) {
    return FMTLL(LLDEC, static_cast<float>(rt::Val(CRSGRID(k, 1))), static_cast<float>(rt::Val(CRSGRID(k, 2))));
}

std::string row(const std::string& f1, const std::string& pos, const std::string& dist, const std::string& text,
                const std::string& f5) {
    return f1 + "," + pos + "," + dist + "," + FNLJUST(text, DESCW) + "," + f5;
}

// The text up to and including its first "{" ("" without one).
std::string toBrace(const std::string& text) {
    const int p = rt::InStr(text, "{");
    return p > 0 ? rt::Left(text, p) : "";
}

// The old header's speed, start time and label kept over the vessel's; the
// input mode the build writes.
void readOldHeader(double& speed, std::string& start, std::string& label, int& inputMode) {
    inputMode = 1;
    if (!ROLESTD) {
        RSOPTS(0) = 1;
        return;
    }
    int mode = 1, slot = 7, field7 = 0, slow = 0;
    std::string title, oldStart, oldLabel, tag = "BUILDFRSH";
    float ratio = 0, dev = 0;
    double latFact = 0, longFact = 0;
    ERRFLAG = 0;
    GETFHDGRSHT(mode, slot, title, ratio, latFact, longFact, dev, speed, oldStart, oldLabel, slow, field7, tag);
    CLOSEFL(7);
    RSOPTS(0) = 1;
    if (ERRFLAG) return;
    inputMode = FNVSW("%") ? 2 : 1;
    RSOPTS(0) = inputMode;
    if (rt::Mid(oldStart, 3, 1) == ":") start = oldStart;
    if (!FNBLANK(oldLabel)) label = oldLabel;
}

// Check-point processing, pre-start blocks and their write-back hook in here.
void checkPointReportOpen() {}
void checkPointRow(Build&, int) {}
void checkPointFinish() {}
// Writes the pre-start block of a stage; true when it wrote one.
bool preStartBlock(Build&, int) { return false; }
void preStartWriteBack() {}

// Arc division points of the leg: candidates at equal steps along it, each
// with the magnetic bearing of the arc at that point; returns the bearing
// after the last point.
float addArcPoints(const LegFacts& leg, int segments, Candidates& cands) {
    const float sweep = ARCREC(7);
    const float step = -sweep / static_cast<float>(segments) * (2.0f * ARCREC(0) + 1.0f);
    float brg = FNANGCNV(0, -1, static_cast<float>(90.0 - ARCREC(8) * RADDEG - MAGDEV)) + step / 2.0f;
    int32_t pos = 0;
    for (int p = 1; p <= segments - 1; ++p) {
        pos = rt::CLng(static_cast<float>(pos) + static_cast<float>(leg.length) / static_cast<float>(segments));
        brg = FNANGCNV(0, -1, brg);
        cands.Add(pos, 0, "*" + KEYWORDS(11) + FNSTR(p) + FMTNUM(brg, 1, 6), false, false, std::string(28, ' '));
        brg += step;
    }
    return static_cast<float>(rt::Val(rt::Format(FNANGCNV(0, -1, brg), 1)));
}

// The leg's candidates in along-track order: spaced, de-duplicated, written,
// and kept as sight lines. Returns the position of the last written one.
int32_t legRows(Build& b, const LegFacts& leg) {
    Candidates& c = b.cands;
    const int n = c.count;
    const int legNo = leg.i - 1;
    const bool cp = CPFLAG != 0;
    SHELSORT(2, n);
    int32_t ref = LINELNG(0);
    bool kept = false;
    int32_t written = 0, sum = 0;
    for (int k = 1; k <= n; ++k) {
        const int idx = LINEIDX(k);
        const int32_t pos = LINELNG(k);
        std::string text = LINES(idx);
        const bool minor = c.minor(idx) != 0, forced = c.forced(idx) != 0;
        if (!cp) {
            if ((pos - ref >= ABMMINGAP && !minor) || forced) {
                ref = pos;
                kept = true;
            } else {
                const std::string original = text;
                if (!text.empty()) text[0] = '.';
                const bool exempt = n == 1 || (k == 1 && legNo == 1) || rt::InStr(original, "*" + KEYWORDS(9)) > 0 ||
                                    rt::InStrText(1, original, KEYWORDS(3)) > 0 ||
                                    rt::InStrText(1, original, KEYWORDS(4)) > 0 || RSLNG(k) < CPK40 || minor;
                if (SIFTWPTS && !exempt) continue;
            }
        }
        text = FNNOCMT(text, cp ? -1 : 0);
        if (!cp && legNo >= 2 && pos <= ABMDUPGAP && !minor && !forced && toBrace(text) == toBrace(b.prevText))
            continue;

        const int32_t seg = pos - written;
        written = pos;
        sum += seg;
        std::string f5;
        if (b.write && rt::InStr(text, KEYWORDS(11)) > 0) {
            f5 = FMTNUM(static_cast<float>(rt::Val(rt::Right(text, 5))), 1, 5);
            text = rt::Left(text, rt::Len(text) - 5);
        }
        b.Put(row(b.FieldOne(), rt::Space(b.llw), distField(b.inputMode == 1 ? seg : sum), text, f5));
        RSLINES(CPLNCNT + 1) = c.record(idx) + " " + text;
        CPLNCNT = CPLNCNT + 1;
        b.prevText = text;
        if (cp) checkPointRow(b, idx);
    }
    if (!cp) LINELNG(0) = (n == 0 ? LINELNG(0) : (kept ? ref : 0)) - leg.length;
    return written;
}

void buildRows(Build& b) {
    SightingTables tables;
    tables.Read();
    for (int i = 2; i <= CRSPTS; ++i) {
        const std::string& note = CRSNOTE(i);
        const bool arcStart = FNKWHAS(3, note) != 0;
        const bool stage = FNKWHAS(2, note) != 0;
        const bool ownText = FNKWHAS(6, note) != 0 && rt::Trim(rt::Mid(note, 2)) != KEYWORDS(6);
        LegFacts leg;
        leg.i = i;
        leg.arc = FNINARC(i) != 0;
        int32_t along = 0, across = 0, dist = 0;
        PTOFFSET(1, 0, i, i - 1, leg.angleRad, leg.angleDeg, along, across, dist);
        LEGHDG = leg.angleRad;
        leg.bearing = FNBRGRND(90.0f - leg.angleDeg - MAGDEV);
        leg.length = rt::CLng(CRSDIST(i) * DISTSCALE);
        int segments = 0;
        if (leg.arc) {
            ARCPARM(CRSNOTE(i - 1), i - 1, 0);
            double scale = 1;
            float angleStep = 0;
            ARCSEGS(0, 0, scale, 0, segments, angleStep);
        }

        b.cands.Clear();
        ADDABEAMS(leg, b.flags, tables, b.cands);
        if (!CPFLAG && !leg.arc) ADDTRANSITS(leg, b.flags, tables, b.cands);
        float finalBearing = 0;
        const bool arcPoints = !CPFLAG && ROLESTD && leg.arc && ARCREC(3) >= CPK03 && segments > 1;
        if (arcPoints) finalBearing = addArcPoints(leg, segments, b.cands);
        LEGHDG = leg.angleRad;

        int32_t lastWritten = 0;
        if (stage) {
            b.cands.Clear();
            LINELNG(0) = LINELNG(0) - leg.length;
        } else {
            b.PutOpen(legField(i - 1));
            b.fieldOnePending = true;
            if (b.aimOpt && !leg.arc) {
                b.Put(row("", rt::Space(b.llw), rt::Space(DISTWIDTH), ".Aim:", FMTNUM(leg.bearing, 1, 5)));
                b.PutOpen("  ");
            }
            lastWritten = legRows(b, leg);
        }

        if (stage) {
            std::string f1 = stageField(i - 1), f3 = rt::Space(DISTWIDTH);
            if (b.write && b.flags.prestart && preStartBlock(b, i)) {
                f1 = "  ";
                f3 = rt::Space(5);
            }
            b.Put(row(f1, position(i), f3, note, ""));
        } else {
            const bool finish = i == CRSPTS || FNKWHAS(2, CRSNOTE(i + 1)) != 0;
            const std::string keyword = finish ? KEYWORDS(7) : KEYWORDS(6);
            std::string desc = keyword;
            if (arcStart) desc = KEYWORDS(6) + " " + KEYWORDS(3);
            if (leg.arc) desc = KEYWORDS(6) + " " + KEYWORDS(4);
            if (ownText) desc = keyword + (finish ? "" : rt::Mid(note, 7));
            desc = "*" + desc;
            const int32_t d = b.inputMode == 1 ? leg.length - lastWritten : leg.length;
            std::string f5 = b.aimOpt ? "" : FMTNUM(leg.bearing, 1, 5);
            if (arcPoints) f5 = FMTNUM(finalBearing, 1, 5);
            b.Put(row(b.FieldOne(), position(i), distField(d), desc, f5));
        }
        CRSHDG(i - 1) = (leg.arc || stage) ? -1.0f : leg.bearing;
    }
    CRSHDG(0) = -1;
    CRSHDG(CRSPTS) = -1;
}

}  // namespace

void BUILDFRSH(int write, int mode) {
    Build b;
    b.write = write != 0;
    const std::string scratch = TMPDIR + kScratchName;
    try {
        b.llw = 2 * LLWIDTH + 1;
        b.flags.swA = FNVSW("&") && !FNVSW("&2");
        b.flags.swB = FNVSW("&1") != 0;
        b.flags.swC = FNVSW("&2") != 0;
        b.flags.chart = CPFLAG && ((mode == -1 && CPCHART) || (mode == 1 && CREWCHART));
        b.flags.prestart = !CPFLAG && ROLESTD && !FNBLANK(PSABLIST);
        b.aimOpt = ROLESTD && FNVSW("^");

        if (CPFLAG) checkPointReportOpen();

        if (b.write) {
            double speed = VSPEED(ACTVES);
            std::string start = VESSELS(ACTVES, 1), label = VESSELS(ACTVES, 2);
            readOldHeader(speed, start, label, b.inputMode);
            if (VESCHG > 0 && std::fabs(speed - static_cast<double>(VSPEED(VESCHG))) > 0.05)
                speed = VSPEED(ACTVES);
            VESCHG = 0;
            std::string options = " " + FNSTR(b.inputMode) + " Y N N N N N";
            CSVFLD(-2, 2, 5, options);
            FILENAMES(kScratchSlot) = scratch;
            int opened = 0;
            OPENFL(opened, kScratchSlot, 0);
            if (ERRFLAG) return;
            PUTLINE(kScratchSlot, CRSHDR(1));
            PUTLINE(kScratchSlot, CRSHDR(2));
            PUTLINE(kScratchSlot, FMTNUMT(speed, 2, 7) + "," + start + "," + label);
            if (b.flags.prestart) (void)preStartBlock(b, 1);
            std::string note = CRSNOTE(1);
            if (rt::Left(note, 1) != "*") note = "*" + note;
            if (ROLESTD) note += " (200)";
            b.Put(row("  ", position(1), rt::Space(DISTWIDTH), note, ""));
        }
        VESCHG = 0;

        CPLNCNT = 0;
        CPHIGH = 0;
        LINELNG(0) = 0;
        CPWARN(-2).clear();
        CPWARN(2).clear();
        CPWARN(5).clear();
        if (mode == -1) CPLINES.Erase();

        buildRows(b);

        if (CPFLAG) checkPointFinish();
        rt::CloseAll();
        if (b.write) {
            int32_t err = 0;
            COPYFL(scratch, FILENAMES(7), err);
            if (err != 0) rt::Raise(err);
            rt::KillFile(scratch);
            if (!CPFLAG) {
                PRSTPARM(0) = " 0 2";
                PRSTART();
                if (b.flags.prestart) preStartWriteBack();
                rt::CloseAll();
            }
        }
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Run Sheet");
        if (b.write) rt::KillFile(scratch);
        ERRFLAG = -1;
    }
}

}  // namespace velnor
