// The timer window's middle: the Previous, Next and Following boxes and the
// six run-sheet lines, redrawn at every reached time.
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/timedate.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/timer.h"
#include "timer/timerwindow.h"

namespace velnor {

namespace {

// A timer row; rows outside the table read as blank, like those after the last.
std::string legRow(int r) {
    if (r < TMRLEGS.LBound() || r > TMRLEGS.UBound()) return {};
    return TMRLEGS(r);
}

// Splits a row into trimmed FIELDS(1..NFIELDS).
void splitRow(const std::string& row) {
    INLINE = row;
    DATAIN(-1, 0, "Timer");
}

std::string designation() {
    return "#" + FMTNUMT(static_cast<float>(rt::Val(FIELDS(1))), 0, 3) + "." +
           FMTNUMT(static_cast<float>(rt::Val(FIELDS(2))), 0, 3);
}

}  // namespace

// Redraws everything that hangs on the current row, the one whose time heads the queue. It must
// run after the queue has been shortened, because queueIndex works from the queue's length.
// SPEEDS(2) is settled before the boxes, since boxText divides by it.
void Form6::SETTIME() {
    st.CURIDX = queueIndex();
    const std::string cur = legRow(st.CURIDX);
    float knots = st.SPEEDS(1);
    if (!FNBLANK(cur)) {
        INLINE = cur;
        DATAIN(1, 0, "Timer");
        knots = NFIELDS >= 2 ? FNXKT(FIELDST(NFIELDS - 1)) : st.SPEEDS(1);
    }
    st.SPEEDS(2) = knots;
    SETKTS(knots);

    for (int i = 1; i <= 3; ++i) {
        // Boxes 1, 2 and 3 take rows k - 1, k and k + 1. For box 1 NEXTNO can stand in for CURIDX:
        // tick sets it before times are skipped, so if time 4 was reached and the queue now starts
        // at 7, the box shows row 4, not row 6.
        const int k = (i == 1 && FNLGX(1)) ? st.NEXTNO + 1 : st.CURIDX;
        if (i == 1 && k <= 1) continue;
        int r = k + i - 2;
        // Used once, after a start ahead of the first time: GETPRE steps back over rows that the
        // skip settings pass over.
        if (i == 1 && st.EARLYSTART) {
            st.PREVIDX = st.CURIDX - 1;
            GETPRE();
            r = st.PREVIDX;
            st.EARLYSTART = 0;
        }
        if (FNBLANK(legRow(r))) {
            setCap("Label1", i, "");
            setCap("Label2", i, "");
            setCap("Label3", i, "");
        } else {
            setCap("Label3", i, boxText(r, i));
        }
    }
    lines();
}

// Turns row r into a caption and, on the way, records NEXTNAME for tick and BOXNO(box) for the
// log. The "@" after the designation matters: the log treats a box without one as not drawn.
std::string Form6::boxText(int r, int box) {
    splitRow(legRow(r));
    const std::string des = designation();
    const std::string head = rt::Trim(des + " @ " + rt::Trim(FMTTIMES(" 2-1", FIELDS(6))));
    if (box == 2) st.NEXTNAME = des;
    const int32_t leg = rt::CLng(rt::Val(FIELDS(1))), seg = rt::CLng(rt::Val(FIELDS(2)));
    st.BOXNO(box) = st.BOXNO(0) ? seg : leg;
    if (st.BOXNO(box) == 0) st.BOXNO(box) = 1;
    const std::string distance = FIELDS(4);

    // splitDescription writes slots 4 to 6 only when the description has those parts, so text of
    // an earlier row must be cleared first.
    for (int i = LEGDESC.LBound(); i <= LEGDESC.UBound(); ++i) LEGDESC(i).clear();
    LEGDESC(0) = FIELDS(7);
    SPLRSDES();

    std::string text;
    if (FNLGX(0)) {
        text = head + CRLF + LEGDESC(1);
        if (!FNBLANK(rt::Left(LEGDESC(-1), 3))) text += " " + LEGDESC(2);
        text += LEGDESC(4);
        if (box == 2) text = KEYWORDS(25) + text;
        if (box >= 2) text += CRLF + LEGDESC(5) + LEGDESC(6);
        return text;
    }
    // A fraction gets two decimals; a whole number stays as it is.
    std::string d = FMTNUMZ(0, static_cast<float>(rt::Val(distance)), 0);
    if (const int p = rt::InStr(d, "."); p && rt::Len(d) - p < 2) d += "0";
    text = "To " + head + CRLF + LEGDESC(1) + " " + LEGDESC(2) + CRLF;
    if (box == 2) {
        text += "DtN    " + d;
        // The speed test also guards the division. A distance of 1.5 at 6 knots gives 0.25 hours,
        // 900 seconds, shown as 15:00.
        if (FNLFT(3) && st.SPEEDS(2) > 0) {
            const double secs = rt::Val(d) / st.SPEEDS(2) * 3600.0;
            text += CRLF + "TtN    " + FNTMTIDY(rt::Num2Time(rt::CLng(secs)));
        }
    } else {
        text += d;
    }
    return text;
}

void Form6::lines() {
    std::vector<std::string> text(6);
    std::vector<int> mark(6, 0);
    int widest = 0;
    bool blankMet = false;
    for (int f = 0; f <= 5; ++f) {
        const std::string row = legRow(st.CURIDX + f - 1);
        if (FNBLANK(row)) {
            blankMet = true;
            continue;
        }
        splitRow(row);
        // Only rows before the first blank one may supply the previous time; a blank row in front
        // thus stops the coming time from being taken for it.
        if (!st.TESTRUN && FNBLANK(st.PREVTIME) && !blankMet) st.PREVTIME = FIELDS(6);
        const std::string& desc = FIELDS(7);
        const bool changed = FIELDS(8) != st.lastHeading;
        std::string m;
        if (rt::Val(FIELDS(1)) > 0 && !FNISSTARTEV(desc))
            m = rt::Left(" [" + FMTNUM(static_cast<float>(rt::Val(FIELDS(8))), 0, 3) + "]" + (changed ? " <" : ""), 8);
        // The heading changes where the preceding line's leg ends, so the word goes there, behind
        // the mark, whose position stays valid.
        if (f > 0 && changed && !FNBLANK(text[f - 1]) && !FNISSTARTEV(text[f - 1])) text[f - 1] += " TURN";

        const float dist = static_cast<float>(rt::Val(FIELDS(4)));
        std::string dt;
        if (st.METRES)
            dt = FMTNUM(dist, 0, 5);
        else if (st.RSHDRNO == 0)
            dt = FNRJUST(FMTNUMZ(1, dist, 4), 7);
        else
            dt = FNRJUST(FMTNUMZ(1, dist, 3), 6);
        text[f] = FMTNUM(static_cast<float>(rt::Val(FIELDS(1))), 0, 3) + "." +
                  FNLJUST(FMTNUMT(static_cast<float>(rt::Val(FIELDS(2))), 0, 3), 2) + dt + " " +
                  FNRJUST(FIELDS(6), 8) + " " + (FNISCMT(desc) ? "" : " ") + FNREPL(1, desc, "  ", " ") + m;

        const int p = rt::InStrRev(text[f], "[");
        mark[f] = (p && rt::Mid(text[f], p + 4, 1) == "]") ? p : 0;
        widest = std::max(widest, mark[f]);
        st.lastHeading = FIELDS(8);
        // Slots 1 to 3 and 4 to 6 belong to the previous, current and following rows; tick reads
        // slot 2, positionGroup slots 4 and 5. A blank row leaves its slots unchanged.
        if (f <= 2) {
            st.LEGVALS(f + 1) = static_cast<float>(rt::Val(FIELDS(3)));
            st.LEGVALS(f + 4) = static_cast<float>(rt::Val(FIELDS(NFIELDS)));
        }
    }
    for (int f = 0; f <= 5; ++f) {
        std::string t = text[f];
        // With a mark at 40 and the widest at 44, the first 38 characters are padded to 44 and "["
        // lands in column 45, as on the widest line.
        if (mark[f] && widest) t = FNLJUST(rt::Left(t, mark[f] - 2), widest) + rt::Mid(t, mark[f]);
        setCap("Label4", f, t);
    }
}

// Moves PREVIDX back row by row: with skip-to on, to a row marked in TMRRECS(4); otherwise, with a
// gap limit set, to a row not marked in TMRRECS(5). It ends at 0 if there is none.
void Form6::GETPRE() {
    if (TMRFLAGS(2)) {
        while (st.PREVIDX > 0 && FNBLANK(rt::Mid(TMRRECS(4), st.PREVIDX, 1))) --st.PREVIDX;
    } else if (TMROPTS(0, 3) > 0) {
        while (st.PREVIDX > 0 && !FNBLANK(rt::Mid(TMRRECS(5), st.PREVIDX, 1))) --st.PREVIDX;
    }
}

namespace {

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> v;
    for (const auto& w : rt::SplitTrim(s, ' '))
        if (!w.empty()) v.push_back(w);
    // Padding to five entries lets callers index 0 to 4 without a check.
    v.resize(std::max<size_t>(v.size(), 5));
    return v;
}

bool startsWithin(int keyword, const std::string& s, int limit) {
    const int p = FNKWPOS(keyword, s);
    return p >= 1 && p <= limit;
}

// Takes LEGDESC(0) apart into slots -1 and 1 to 6. If no keyword matches, "ABC DEF+GH/12{X" gives
// "ABC" and "DEF" in 1 and 2, "+GH" in 4, "12M" in 5 and "{X" in 6. The order of the steps counts,
// as each works on what the ones before left of s.
void splitDescription() {
    std::string s = LEGDESC(0);
    s = rt::Left(s, 1) + rt::Trim(rt::Mid(s, 2));
    bool pointLine = false;
    for (int k = 6; k <= 9; ++k) pointLine = pointLine || startsWithin(k, s, 10);

    const std::string pre = FNKWPOS(23, s) ? " (FALSE)" : "";
    // If several of these keywords occur, the last in the list wins and replaces the whole
    // description.
    std::string replaced;
    for (int k : {-1, 0, 1, 2, 7, 18, 19})
        if (FNKWPOS(k, s)) replaced = KEYWORDS(k) + pre;
    if (!replaced.empty()) s = replaced;
    if (FNKWPOS(21, s)) {
        s = FNSQUEEZE(0, s);
        if (const int c = rt::InStr(s, ":")) s = rt::Left(s, c - 1);
    }

    std::string flags;
    for (int k : {20, 21, 22, 8, 9, 6, 11}) flags += startsWithin(k, s, 4) ? "1" : " ";
    LEGDESC(-1) = flags;

    // A slash this early is taken out, so that the split further down sees only a later one as a
    // separator.
    if (const int p = rt::InStr(s, "/"); p >= 1 && p <= 9) s = rt::Left(s, p - 1) + rt::Mid(s, p + 1);
    if (const int p = FNKWPOS(20, s); p >= 1 && p <= 11)
        s = rt::Left(s, p - 1) + "START_" + rt::Mid(s, p + KWLEN(20));
    const std::string up = rt::UCase(s);
    for (const char* flag : {"FLG", "FLR", "FLY"}) {
        if (const int p = rt::InStr(up, flag)) {
            s = rt::RTrim(rt::Left(s, p - 1));
            break;
        }
    }
    if (const int p = FNKWPOS(10, s)) s = rt::RTrim(rt::Left(s, std::max(0, p - 2)));

    const auto slash = rt::SplitTrim(s, '/');
    if (slash.size() > 1) LEGDESC(5) = slash[1];
    const auto plus = rt::SplitTrim(slash[0], '+');
    std::string main = plus[0];
    const std::string plusPart = plus.size() > 1 ? plus[1] : "";

    if (!FNBLANK(main)) {
        if (const int t = rt::InStr(main, "~")) main = rt::RTrim(rt::Left(main, t - 1));
        if (!main.empty() && static_cast<unsigned char>(main[0]) <= 64) main = main.substr(1);
    }
    const auto w = words(main);
    LEGDESC(1) = w[0];
    LEGDESC(2) = w[1];
    LEGDESC(3) = w[2];
    if (pointLine && !w[1].empty()) LEGDESC(1) = w[0] + " " + w[1] + " " + w[2] + w[3] + w[4];
    if (!FNBLANK(plusPart)) LEGDESC(4) = "+" + words(plusPart)[0];

    if (!FNBLANK(LEGDESC(5))) {
        const auto brace = rt::SplitTrim(LEGDESC(5), '{');
        LEGDESC(5) = FMTNUMT(static_cast<float>(rt::Val(brace[0])), 0, 3) + "M";
        LEGDESC(6) = brace.size() > 1 && !FNBLANK(brace[1]) ? "{" + brace[1] : "";
    }
}

}  // namespace

void SPLRSDES() {
    try {
        splitDescription();
    } catch (const rt::RtError& e) {
        SHOWMSG(-1, -1, 16,
                "ERROR - Splitting R/Sht Printout Description:-" + CRLF + LEGDESC(0) + CRLF + CRLF + e.text + ".");
    }
}

// Each colon becomes a 0, so Val can strip leading zeros without shifting the digits: "00:15:00"
// turns into 00015000, then 15000, and a colon put at every third place from the right gives
// "15:00". Likewise "00:00:45" gives "45".
std::string FNTMTIDY(const std::string& text) {
    std::string t = FNSTR(rt::Val(FNREPL(0, text, ":", "0")));
    for (int p = rt::Len(t) - 2; p >= 1; p -= 3) rt::MidAssign(t, p, 1, ":");
    return t;
}

}  // namespace velnor
