/*
 * Turns one finished build into its two outputs: a readable instructions document and the course
 * file that loaders split on commas. DocWriter walks the lines from 1 to NCRSLINES, taking the
 * wording from the text as the user typed it and the distances from the worked cells, and adds up
 * stage and overall totals on the way. WRITECRSFILES drives it: the document is composed first, a
 * failed build ends there, and otherwise the positions must pass GETAVLL before either file is put
 * in place. Much of the data moves through globals (LMARGIN, LINES, CRSHDR, ERRFLAG), so the order
 * of the steps matters.
 */
#include "course/coursedoc.h"

#include <algorithm>
#include <cmath>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/text.h"
#include "course/coursebuilder.h"
#include "course/instructions.h"
#include "course/legdist.h"
#include "course/revised.h"
#include "printouts/rsheader.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/printouts.h"

namespace velnor {

namespace {

// Width of the description column. The heading row leaves the same 51 blanks after "TP# ", so both
// must change together.
constexpr int kDescW = 51;
// Five words of exactly 11 characters each, cut out by offset in kindWord; a word of another
// length would shift the ones after it.
const std::string kKinds = "START      Proceed to Stage StartStage End  FINISH     ";
// The club's own pointer to its event page; no outside address is printed.
const std::string kClubWebPage = "the club's next-event web page";

// At least n characters: blanks added, nothing cut.
std::string padTo(const std::string& t, int n) { return rt::Len(t) >= n ? t : FNLJUST(t, n); }

// At least n characters, right-justified: blanks added, nothing cut.
std::string padLeft(const std::string& t, int n) { return rt::Len(t) >= n ? t : rt::Space(n - rt::Len(t)) + t; }

// The figure right-justified in a column w wide after the text. A figure
// the column cannot hold with a blank before it is kept whole: it takes its
// room from the blanks the text ends with, and keeps one of them.
std::string withFigure(std::string text, const std::string& figure, int w) {
    // With w = 6, a figure of 8 characters is 2 over: a text ending in 3 blanks loses 2 of them
    // and the figure still ends in its column. A text ending in 1 blank loses none, and the figure
    // runs 2 characters past it.
    const int over = rt::Len(figure) - w;
    if (over < 0) return text + rt::Space(-over) + figure;
    int blanks = 0;
    while (blanks < rt::Len(text) && text[text.size() - 1 - static_cast<size_t>(blanks)] == ' ') ++blanks;
    text = rt::Left(text, rt::Len(text) - std::min(over, std::max(blanks - 1, 0)));
    // Reached with no blank at the end only when the text had none to begin with; the figure must
    // not run into the words.
    if (rt::Right(text, 1) != " ") text += " ";
    return text + figure;
}

// A stored line's document description and distance columns.
class DocWriter {
public:
    // Keeps a reference, so the CourseWork must outlive the writer.
    DocWriter(const CourseWork& w) : work(w) {}
    void Write(int slot);

private:
    void put(const std::string& line) { PUTLINE(slot_, line); }
    // Lines outside the course give an empty note, which lets callers ask for the line before the
    // first one. The note is the one typed by the user, not the worked copy in cells.
    std::string note(int k) const { return k >= 1 && k <= NCRSLINES ? work.AsRead(k, 4) : std::string(); }
    std::string kindWord(int f) const;
    std::string description(int f, const std::string& kind, bool& ownColumn) const;
    std::string pointText(int f, int n) const;
    void speedRow(int f);
    void stageRow(int f);
    void totalLine(const std::string& label, double nm, double metres);

    const CourseWork& work;
    int slot_ = 8;
    int stage = 0;
    // The stage sums restart in stageRow; the overall sums run through the whole course and feed
    // the grand total.
    double stageNM = 0, stageM = 0, allNM = 0, allM = 0;
};

std::string DocWriter::kindWord(int f) const {
    int o = 0;
    if (f > 1) o += 11;
    if (FNKWHAS(2, note(f))) o += 11;
    if (f < NCRSLINES && FNKWHAS(2, note(f + 1))) o += 22;
    // The first line always starts the course, also when it is the only one.
    if (f == NCRSLINES && f > 1) o += 33;
    // A last line that also has the stage keyword adds up to 55, the full length of the list, and
    // gets no word.
    if (o >= rt::Len(kKinds)) return "";
    return rt::Mid(kKinds, o + 1, 11) + " ";
}

// An intersection point without a name stands for the place where the previous leg ended.
std::string DocWriter::pointText(int f, int n) const {
    const std::string t = rt::Trim(work.pointNames(f, n));
    return t.empty() ? "End of Last Leg" : t;
}

// Chooses the wording by the form of the typed reference: one table code, an intersection, a
// position, then a notation letter. The tests run in that order because codes and point names may
// themselves contain T, M, S or A.
std::string DocWriter::description(int f, const std::string& kind, bool& ownColumn) const {
    const std::string s = rt::UCase(rt::Trim(work.AsRead(f, 2)));
    // The search from character 2 separates a single code, with one "#", from an intersection,
    // which has more.
    if (rt::Left(s, 1) == "#" && rt::InStr(2, s, "#") == 0) {
        std::string d = kind;
        const int caret = rt::InStr(s, "^");
        if (caret > 0) {
            const std::string off = rt::Trim(rt::Mid(s, caret + 1));
            // An offset of 045T2.5 after the caret is split at its letter into distance 2.5,
            // bearing 045 and reference T, and is printed distance first. Without T or M only the
            // point name is shown.
            int p = rt::InStr(off, "T");
            if (p == 0) p = rt::InStr(off, "M");
            if (p > 0)
                d += rt::Trim(rt::Mid(off, p + 1)) + "NM" + FNRJUST(rt::Left(off, p - 1), 5) + "Deg" +
                     rt::Mid(off, p, 1) + " off";
        }
        return d + " " + rt::Trim(work.pointNames(f, 1));
    }
    // Points 1 and 2 give the first line, points 3 and 4 the second. Only the last row is padded,
    // because the distance figures are appended to it; padTo keeps long names whole.
    if (rt::Left(s, 1) == "#") {
        const std::string indent = FMTTPCOL(-1) + " " + rt::Space(rt::Len(kind));
        return kind + " Intersection of two lines using:-" + CRLF + indent + pointText(f, 1) + " AND " +
               pointText(f, 2) + CRLF + indent + padTo(pointText(f, 3) + " AND " + pointText(f, 4), 37);
    }
    // A dash straight after a latitude of LLWIDTH characters marks a lat/long pair.
    if (FNDASH(s) == LLWIDTH + 1) {
        std::string pos = s;
        // The degrees and minutes are read back from LINELNG and LINES after this call, so nothing
        // may use those globals in between. This is also why the document is written before LINES
        // receives the course.
        LLMINCHK(1, pos);
        const std::string latDeg = FMTNUM(static_cast<int>(std::abs(ORIGLAT)) - LINELNG(1), 0, 3);
        const std::string lonDeg = FMTNUM(static_cast<int>(std::abs(ORIGLON)) - LINELNG(2), 0, 3);
        return kind + latDeg + ":" + LINES(1) + "  " + lonDeg + ":" + LINES(2);
    }
    // The first letter of this list found anywhere in the text decides, not the first letter in
    // the text. The order therefore matters: an arc is recognised only when T, M and S are all
    // absent.
    for (const char* letter : {"T", "M", "S", "A"}) {
        const int p = rt::InStr(s, letter);
        if (p == 0) continue;
        const std::string l = letter;
        if (l == "T" || l == "M")
            return "Head on a bearing of " + FNRJUST(rt::Left(s, p - 1), 5) + l + " for " +
                   padLeft(FMTNUMT(rt::Val(rt::Mid(s, p + 1)), 3, 12), 5) + "NM";
        if (l == "S") return "Head on the SAME bearing for  " + FMTNUMT(rt::Val(rt::Mid(s, p + 1)), 3, 12) + "NM";
        std::string arc = s;
        const int semi = rt::InStr(arc, ";");
        if (semi > 0) arc = rt::Left(arc, semi - 1);
        // The separator holds two facts: a backslash or "(" turns anti-clockwise, and either
        // bracket puts the centre line at right angles to the last leg. So 90A2/045 is a clockwise
        // 90 degree arc of radius 2 NM on a bearing of 045, and 45A3( is an anti-clockwise 45
        // degree arc of radius 3 NM at right angles.
        const bool anti = rt::InStr(arc, "\\") > 0 || rt::InStr(arc, "(") > 0;
        const bool square = rt::InStr(arc, "(") > 0 || rt::InStr(arc, ")") > 0;
        int sep = FNFIRSTCH(1, arc, "\\(");
        if (sep == 0) sep = FNFIRSTCH(1, arc, "/)");
        const int a = rt::InStr(arc, "A");
        // An arc's rows carry their own T/Pnt column and padding.
        ownColumn = true;
        const std::string radius = sep > 0 ? rt::Mid(arc, a + 1, sep - a - 1) : rt::Mid(arc, a + 1);
        std::string d = FMTTPCOL(f) + "Execute a " + (anti ? "anti-" : "") + "clockwise " + rt::Left(arc, a - 1) +
                        " degree ARC " + CRLF + FMTTPCOL(-1) + " radius " + radius + "NM centred on a line";
        if (square) return d + " at right" + CRLF + FMTTPCOL(-1) + FNLJUST(" angles to the last leg.", kDescW);
        const std::string bearing = sep > 0 ? rt::Mid(arc, sep + 1) : "";
        return d + " bearing" + CRLF + FMTTPCOL(-1) +
               FNLJUST(" " + bearing + "T from the end of the last leg.", kDescW);
    }
    return kind;
}

// Prints the speed change noted on the line before f, just above row f, since it takes effect on
// the leg that leads there. A speed of 0 means going back to the nominated speed.
void DocWriter::speedRow(int f) {
    if (!FNKWHAS(-1, note(f - 1))) return;
    float v = 0;
    SPDPARM(note(f - 1), 0.0f, 0.0, v);
    std::string line = LMARGIN + "  " + "   Speed Change at " + "prev. " + KEYWORDS(6) + "#" + FNSTR(f - 1) + " - ";
    line += v > 0 ? "Proceed at " + FMTNUMT(v, 1, 12) + "K" : std::string("Resume Nominated Speed");
    put(line + " at that " + KEYWORDS(6));
    if (v > 0) put(LMARGIN + "     NO Check Points will be positioned along this speed zone.");
}

// Opens a stage and restarts its sums, so it must run before the row's own distance is added. Text
// after the stage keyword may describe the gap: /10 gives a start 10 minutes after the last stage
// ends.
void DocWriter::stageRow(int f) {
    ++stage;
    stageNM = stageM = 0;
    std::string line = LMARGIN + "STAGE" + FNSTR2(stage) + ":";
    const std::string n = note(f);
    const int p = FNKWPOS(2, n);
    if (p > 0) {
        const std::string after = rt::Trim(rt::Mid(n, p + KWLEN(2)));
        if (rt::Left(after, 1) == "/") {
            line += " Start Time is " + FMTNUM(rt::Val(rt::Mid(after, 2)), 0, 2) +
                    " minutes after the END of the last stage.";
        } else if (rt::Left(after, 1) == "\\") {
            // The search starts at 2 to pass the leading backslash: \5\2.5 gives 5 knots, read up
            // to the second backslash, and 2.5 NM after it. Without a second backslash the
            // distance is 0.
            const int q = rt::InStr(2, after, "\\");
            const float speed = static_cast<float>(rt::Val(rt::Mid(after, 2)));
            const double dist = q > 0 ? rt::Val(rt::Mid(after, q + 1)) : 0.0;
            line += " Proceed at " + rt::Trim(FMTNUMF(speed, 4)) + " Knots during the stage gap for " +
                    FMTNUMT(dist, DISTDEC, DISTWIDTH) + " NM." + CRLF + FMTTPCOL(-1) +
                    "      NO Check Points will be positioned between the stages.";
        }
    }
    put(line);
}

// The label is one narrower than a description and the distance column one wider than in a leg
// row, so both end at DISTDEC + 53 and the totals stand under the leg figures.
void DocWriter::totalLine(const std::string& label, double nm, double metres) {
    put(withFigure(withFigure(FMTTPCOL(-1) + FNLJUST(label, 50), FMTNUMT(nm, DISTDEC, 20), DISTDEC + 3),
                   FMTNUMT(metres, 0, 20), 6));
    put("");
}

void DocWriter::Write(int slot) {
    slot_ = slot;
    // Twelve lines for every 5 cm of letterhead: 5 cm leaves 12 blank lines.
    const int letterhead = rt::CInt(LHEADCM * 12.0f / 5.0f);
    for (int i = 1; i <= letterhead; ++i) put("");
    if (work.failed) {
        put(LMARGIN + "*** BUILD FAILED - NO COURSE WAS MADE FROM THESE INSTR'NS ***");
        if (!work.failNote.empty()) put(LMARGIN + work.failNote);
        put("");
    }

    const std::string last = rt::Right(EVCODE, 1);
    for (int i = 1; i <= REVCOUNT; ++i) {
        const std::string n = REVNOTES(i);
        // The first character of a note selects events by the last character of the event code,
        // and "*" accepts any digit. An empty note gives empty limits and matches nothing. Only
        // the first match is printed.
        std::string lo = rt::Left(n, 1), hi = lo;
        if (lo == "*") {
            lo = "0";
            hi = "9";
        }
        if (last.empty() || last < lo || last > hi) continue;
        // Stars fill both sides to centre the note: a trimmed length of 49 gives (69 - 49) / 2 =
        // 10 on each side. A note longer than 69 would give a negative count, hence the floor of
        // 0.
        int k = rt::CInt((69.0 - rt::Len(rt::Trim(n))) / 2.0);
        if (k < 0) k = 0;
        put(LMARGIN + rt::String(k, '*') + rt::RTrim(rt::Mid(n, 2)) + " " + rt::String(k, '*'));
        put("");
        break;
    }
    put(LMARGIN + "NAVIGATION EVENT INSTRUCTIONS");
    put(LMARGIN + EVTITLE);
    put(LMARGIN + "If WXB hosted visit  " + kClubWebPage);
    put(LMARGIN + "for Registration/Entry (if not already done) and the Start Times.");
    put("");
    put(LMARGIN + "TURNING POINT numbers below (TP#'s) are at Leg starts (START is TP#1).");
    put(LMARGIN + "TP# " + rt::Space(51) + " Distance & LEG#");

    bool stageEndSeen = false;
    bool laterStage = false;
    for (int f = 1; f <= NCRSLINES; ++f) {
        if (f > 1 && FNKWHAS(2, note(f))) laterStage = true;
        speedRow(f);
        const bool stageStart = work.stageCount > 0 && (f == 1 || FNKWHAS(2, note(f)));
        if (stageStart) stageRow(f);
        bool ownColumn = false;
        std::string row = description(f, kindWord(f), ownColumn);
        // Text of several rows has its last row padded already; justifying it here would count the
        // characters of all its rows together.
        if (!ownColumn) row = FMTTPCOL(f) + (rt::InStr(row, CRLF) > 0 ? row : FNLJUST(row, kDescW));
        // No leg is measured to the start of the course or of a stage, so these rows carry the
        // column headings instead and add nothing to the sums.
        if (f == 1 || stageStart) {
            row += "    NM     m";
        } else {
            // The same cell as Field(f, 3), which cannot be called on a const CourseWork.
            const std::string dist = rt::Trim(work.cells((f - 1) * 5 + 3 + 3));
            const double nm = rt::Val(dist);
            const double metres = nm * MPERNM;
            const int dec = (DISTDEC >= 6 && metres <= 999) ? 1 : 0;
            const std::string mtext = FMTNUMT(metres, dec, 12);
            row = withFigure(withFigure(row, dist, DISTDEC + 2), mtext, 6) + FMTNUM(f - 1, 0, 4);
            stageNM += nm;
            // Adds the metres as printed, not as calculated, so that the column adds up to its
            // total before that is rounded to whole metres.
            stageM += rt::Val(mtext);
            allNM += nm;
            allM += rt::Val(mtext);
        }
        put(row);
        const bool nextStage = f < NCRSLINES && FNKWHAS(2, note(f + 1));
        // The total belongs after the last row of a stage, which is known only by looking at the
        // next line's note.
        if (nextStage || f == NCRSLINES) {
            if (!stageEndSeen) put("");
            stageEndSeen = true;
            totalLine(rt::Space(40) + "Total", stageNM, stageM);
        }
    }
    if (laterStage) totalLine(rt::Space(34) + "Grand Total", allNM, allM);

    const char* methods[] = {"User", "MidLat", "Varies"};
    const int method = FMTSET(0, 0);
    const std::string word = method >= 0 && method <= 2 ? methods[method] : "";
    put(FMTTPCOL(-1) + "Parameters  : Ratio of Long/Lat(" + FNLJUST(word + ")", 7) + " = " + FNLLRLBL());
    put(FMTTPCOL(-1) + "              Magnetic Deviation (EofN) = " + FMTNUM(MAGDEV, 2, 8) + " (decimal)");
    put(FMTTPCOL(-1) + "Dist Factors: Latitude = " + FMTNUM(LATFACT, 6, 8) + "  Long = " + FMTNUM(LONGFACT, 6, 8) +
        " (WGS84 local)");

    // The notes of the instructions being described, as the editor keeps them
    // after the ">" line; a global copy could belong to another event.
    std::string rest = work.revisions;
    while (rt::Right(rest, 2) == CRLF) rest = rt::Left(rest, rt::Len(rest) - 2);
    if (!FNBLANK(rest)) {
        put("");
        bool first = true;
        while (true) {
            const int p = rt::InStr(rest, CRLF);
            const std::string line = p > 0 ? rt::Left(rest, p - 1) : rest;
            put(FMTTPCOL(-1) + (first ? "Revisions:  " : rt::Space(12)) + line);
            first = false;
            if (p == 0) break;
            rest = rt::Mid(rest, p + 2);
        }
    }
}

}  // namespace

std::string compactCourseLine(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        // The test looks at the output so far, so a comma ends a run of blanks: "a  ,  b" becomes
        // "a | b".
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c == ',' ? '|' : c);
    }
    return out;
}

std::string FMTTPCOL(int n) { return LMARGIN + (n < 0 ? std::string(4, ' ') : FNRJUST(FNSTR(n), 3) + " "); }

std::string CRSPARMLINE() {
    int inputMode;
    if (ROLECOMP) {
        inputMode = FNVSW("%") ? 2 : 1;
    } else {
        // The active event's run sheet as it stands decides, not whichever run
        // sheet the session read last: a course rebuilt now must read as one
        // rebuilt after a restart. Without a readable run sheet it is actual lengths.
        const int mode = RunSheetInputMode(FILENAMES(7));
        inputMode = mode ? mode : 1;
    }
    const std::string f1 = FMTNUMT(LLRATIOS(FMTSET(0, 0)), 6, 12);
    const std::string f2 = FMTNUMT(LATFACT, 6, 12) + " " + FMTNUMT(LONGFACT, 6, 12) + " " + LLCONV(1, "") + " " +
                           LLCONV(2, "");
    const std::string f3 = FMTNUMT(MAGDEV, 2, 12);
    const std::string f4 = FNSTR(FMTSET(0, 2)) + FNSTR2(FMTSET(1, 2)) + FNSTR2(FMTSET(2, 2)) + "  " +
                           FNYN(PLOTOPTS(1, 0)) + " " + FNYN(PLOTOPTS(2, 0));
    const std::string f5 = FNSTR(inputMode) + " Y N N N N N";
    // The six commas leave fields 6 to 10 empty and put PSDATA in field 11; a field added before
    // it must take one of them away.
    return f1 + ", " + f2 + ", " + f3 + ", " + f4 + ", " + f5 + ",,,,,," + PSDATA;
}

std::string COURSELINE(CourseWork& work, int k, int n) {
    std::string note = rt::Trim(work.Field(k, 4));
    // The last line always gets the closing keyword, replacing whatever note it had. Other notes
    // gain a leading "*" if they lack one, so an empty note becomes a single "*".
    if (k == n) note = "*" + KEYWORDS(7);
    if (rt::Left(note, 1) != "*") note = "*" + note;
    std::string pos = work.Field(k, 2);
    if (rt::Len(pos) < 2 * LLWIDTH + 1) pos = FNLJUST(pos, 2 * LLWIDTH + 1);
    // A leg's distance keeps every digit it has (readers split on commas): at
    // 6 decimals a leg of 1 NM or more outgrows the usual 7 characters.
    const std::string dist = work.Field(k, 3);
    return FNRJUST(work.Field(k, 1), 3) + "," + pos + "," + FNRJUST(dist, std::max(7, rt::Len(rt::Trim(dist)))) + "," +
           FNLJUST(note, NOTEW) + "," + work.Field(k, 5);
}

void WRITECRSFILES(CourseWork& work, int outSlot) {
    // Must be set before the writer runs, as FMTTPCOL and the other rows start with it.
    LMARGIN = rt::Space(5);
    WholeFile doc(8);
    DocWriter(work).Write(8);
    // A failed build's document says so at its top: its legs run to positions
    // the build could not find, and no course file was written from it.
    if (work.failed) {
        doc.Put();
        // Set again here because a message box shown during the build clears it, and callers must
        // still see the failure.
        ERRFLAG = -1;
        return;
    }
    const int n = NCRSLINES;
    // GETAVLL works on the positions in LINES, which the document's lat/long rows have used as
    // scratch, so they are filled only now.
    for (int k = 1; k <= n; ++k) LINES(k) = work.Field(k, 2);
    int count = n, ok = 0;
    GETAVLL(1, 0, 0, count, "BUILDCRSE", ok);
    // Refused positions: the document before stays (the scratch goes).
    if (ERRFLAG) return;
    doc.Put();

    CRSHDR(1) = EVTITLE;
    CRSHDR(2) = CRSPARMLINE();
    CRSHDR(3) = FMTNUMT(VSPEED(ACTVES), 2, 12) + "," + VESSELS(ACTVES, 1);
    WholeFile course(outSlot);
    for (int i = 1; i <= 3; ++i) PUTLINE(outSlot, CRSHDR(i));
    for (int k = 1; k <= n; ++k) {
        const std::string line = COURSELINE(work, k, n);
        PUTLINE(outSlot, line);
        // Replaces the bare position put here for GETAVLL with the whole line in its compact form;
        // the file itself keeps the padded one.
        LINES(k) = compactCourseLine(line);
    }
    LINES(0) = rt::Str(n);
    // Last, so that a course file is put in place only with all its lines written.
    course.Put();
}

}  // namespace velnor
