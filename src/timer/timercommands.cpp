// The crew's keys and clicks in the timer window: time and speed trims, skip
// and beep switches, the log key, the abeam check and the plot of the
// predicted position.
#include <cmath>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/timedate.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/timer.h"
#include "timer/speedrpm.h"
#include "timer/timerwindow.h"

namespace velnor {

namespace {

constexpr int kRecordWidth = 10;

// Records count from 1, each 10 bytes long: record 2 starts at byte 11.
std::string packedRecord(int record) { return rt::Mid(TMRRECS(2), (record - 1) * kRecordWidth + 1, kRecordWidth); }

int32_t flip(int32_t flag) { return flag ? 0 : -1; }

// A bearing along the leg line (either way) has no abeam crossing.
bool alongTheLeg(double bearing, double heading) {
    // Folding by 180 degrees makes both ways along the leg come out near 0 or near 180: heading 10
    // with bearing 190 gives 0, and with bearing 189.97 gives 179.97. abeamKey must keep these
    // out, as the tangent it divides by would be close to 0.
    const double r = std::fmod(std::fabs(bearing - heading), 180.0);
    return r < 0.06 || r > 180.0 - 0.06;
}

}  // namespace

// The record's 2, 3, 2 and 3 bytes become four scaled numbers. A comma of -1 leaves the fifth
// place empty, so that GETDIS can append a second record and read it as fields 5 to 8.
std::string FNTMRCSV(int record, int comma) {
    const std::string r = packedRecord(record);
    const double a = FNUNPK2(rt::Mid(r, 1, 2));
    const double b = FNUNPK3(rt::Mid(r, 3, 3)) / static_cast<double>(TMRRECSCALE);
    const double c = FNUNPKB2(rt::Mid(r, 6, 2)) / static_cast<double>(SCALE10(4));
    const double d = FNUNPK3(rt::Mid(r, 8, 3)) / static_cast<double>(SCALE10(0));
    return FNCSV5(rt::Str(a), rt::Str(b), rt::Str(c), rt::Str(d), comma == -1 ? "" : NOVALUE);
}

bool FNHASSECS(const std::string& text) {
    const int p = rt::InStr(text, ":");
    // The second colon must stand three places after the first: 12:34:56 passes, 12:34 does not.
    return p > 0 && rt::Mid(text, p + 3, 1) == ":";
}

// ---------------------------------------------------------------- keys

void Form6::vsElastic1_KeyPress(int index, int KeyAscii) {
    (void)index;
    const char c = static_cast<char>(KeyAscii);
    if (KeyAscii == 27) {
        UNLOADME();
    } else if (KeyAscii == 9) {
        if (FNLFT(3)) plotPosition();
    } else if (KeyAscii == 13 || KeyAscii == 8 || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == '\\') {
        // Digits, point and minus are typed into the bearing, so none of them can serve as a trim
        // key here.
        abeamKey(KeyAscii);
    } else if (c == ' ') {
        if (FNLFT(1)) LOG();
    } else if (c == '+') {
        SETOFF(7, 1);
    } else if (c == '_') {
        SETOFF(5, 1);
    } else if (c == '|') {
        SETOFF(6, 1);
    } else if (c == '?' || c == '/') {
        HELPTOPIC = "W";
        SHOWHELP();
    } else if (c == '*') {
        TMRFLAGS(2) = flip(TMRFLAGS(2));
        FNSLA2();
    } else if (c == '~') {
        TMRFLAGS(1) = flip(TMRFLAGS(1));
        FNSLA2();
    }
}

void Form6::vsElastic1_KeyDown(int index, int KeyCode, int Shift) {
    (void)index;
    // Shifted keys arrive as characters in the key press handler, so they are left to it. Bits 1,
    // 2 and 4 of Shift stand for Shift, Ctrl and Alt.
    if (Shift & 1) return;
    if (Shift & 2) {
        if (KeyCode == 189) SETOFF(5, 2);
        if (KeyCode == 187) SETOFF(7, 2);
        return;
    }
    if (Shift & 4) {
        if (KeyCode == 38) RPMCURVE(-1, 3) += 10;
        if (KeyCode == 40) RPMCURVE(-1, 3) -= 10;
        if (KeyCode == 38 || KeyCode == 40) FNSL54();
        return;
    }
    // Left, up, right and down arrive as 37 to 40 and become 1 to 4.
    if (KeyCode >= 37 && KeyCode <= 40) SETELRPM(KeyCode - 36);
}

// ---------------------------------------------------------------- mouse

void Form6::Label0_MouseDown(int index, int Button) {
    if (index >= 5 && index <= 7) SETOFF(index, Button);
}

void Form6::Label5_Click(int index) {
    if (index == 2) LOG();
}

void Form6::Label5_MouseDown(int index, int Button) {
    if (index == 1) SETELRPM(Button == 1 ? 1 : 3);
    // The left button lowers the speed trim as the down arrow does; another button raises it like
    // the up arrow.
    if (index == 4) SETELRPM(Button == 1 ? 4 : 2);
}

void Form6::Label4_Click(int index) { abeamLine(ControlText("Label4", index)); }

void Form6::SETELRPM(int k) {
    if (k == 2 || k == 4) {
        // Kept in whole tenths so that repeated steps do not drift.
        const double trim = RPMCURVE(1, 0) + (k == 2 ? 0.1 : -0.1);
        RPMCURVE(1, 0) = static_cast<float>(rt::Val(FMTNUM(trim, 1, 8)));
        // The lookup may rebuild the table in RPMCURVE, which leaves row -1 and (1, 0) alone, so
        // the speed, the trim and the result can live there. A speed the curve does not cover
        // keeps the RPM already stored.
        SPDRPM(2, RPMCURVE(-1, 1) + RPMCURVE(1, 0), RPMCURVE(-1, 2));
        FNSL54();
    } else if ((k == 1 || k == 3) && FNLFT(1)) {
        setCap("Label5", 1, k == 1 ? "<" : ">");
    }
}

// ---------------------------------------------------------------- abeam check

void Form6::abeamLine(const std::string& line) {
    // A line without ABEAM switches the check off. One with a full time and a braced distance
    // switches it on; one lacking either leaves the switch as it was. In each case a half-typed
    // bearing is discarded at the end.
    const std::string t = rt::Trim(line);
    if (!rt::InStr(rt::UCase(t), "ABEAM")) {
        st.ABEAM(-1) = 0;
        SETL014(" 1 4");
    } else if (FNHASSECS(t)) {
        const int blank = rt::InStr(t, " ");
        const std::string word = blank ? rt::Left(t, blank) : t + " ";
        const double n = rt::Val(word) + 0.0001;
        int32_t point = static_cast<int32_t>(rt::Int(n));
        // Numbered by segments: the number after the "." is the segment, as in the boxes.
        if (st.BOXNO(0)) point = rt::CLng(rt::Val(rt::Mid(word, rt::InStr(word, ".") + 1)));
        st.ABEAM(0) = point <= 0 ? 1 : point;
        const int colon = rt::InStr(t, ":");
        // The eight characters of HH:MM:SS begin two before the first colon; the lower limit of 1
        // keeps a line that opens with a one-digit hour within the text.
        const std::string time = rt::Mid(t, std::max(1, colon - 2), 8);
        st.ABEAM(1) = rt::Time2Num(time);
        const std::string mmss = rt::Mid(time, 4, 5);
        if (const int brace = rt::InStr(colon, t, "{")) {
            st.ABEAM(-1) = -1;
            st.ABEAM(2) = rt::CLng(rt::Val(rt::Mid(t, brace + 1)));
            // The heading abeamKey works with is the last of the RECW numbers in the record after
            // the abeam point's, kept in thousandths of a degree.
            st.ABEAM(3) = rt::CLng(legpos((st.ABEAM(0) + 1) * st.RECW) * 1000.0);
            st.LABTEXT(0) = "#" + word + " " + mmss + "  " + FMTNUMT(static_cast<double>(st.ABEAM(2)), 0, 6) + "m" +
                            CRLF + FMTNUMT(st.ABEAM(4) / 1000.0, 1, 5) + "k  " + FMTNUMT(st.ABEAM(3) / 1000.0, 1, 6) +
                            "M";
            SETL014(" 0 2");
        }
    }
    st.LABTEXT(-1).clear();
}

void Form6::abeamKey(int KeyAscii) {
    std::string& typed = st.LABTEXT(-1);
    if (KeyAscii == 8) {
        if (!typed.empty()) {
            typed.pop_back();
            SETL014("-1");
        }
        return;
    }
    if (KeyAscii == '\\') {
        SETL014(" 1 4");
        st.ABEAM(-1) = 0;
        typed.clear();
        return;
    }
    if (KeyAscii != 13) {
        if (!st.ABEAM(-1)) return;
        typed += static_cast<char>(KeyAscii);
        SETL014("-1");
        return;
    }
    if (FNBLANK(typed)) {
        typed.clear();
        return;
    }
    const std::string shown = clock24();
    st.ABEAM(5) = rt::Time2Num(shown);
    const double bearing = rt::Val(typed);
    const double heading = st.ABEAM(3) / 1000.0;
    typed += "M@" + rt::Mid(shown, 4, 5) + "= ";
    if (alongTheLeg(bearing, heading) || st.ABEAM(4) == 0) {
        typed += "n/a";
    } else {
        const double angle = (bearing - heading) / (180.0 / 3.14159);
        // Distance still to run along the leg to the abeam point: 500 m off and 45 degrees from
        // the heading leaves 500 m, which at 6 knots takes 162 seconds.
        const double dist = st.ABEAM(2) / std::fabs(std::tan(angle));
        const double t = dist / 1852.0 / (st.ABEAM(4) / 1000.0) * 3600.0;
        // Positive means ahead of schedule: abeam due in 170 seconds but reached in 162 gives 8.
        const double e = (st.ABEAM(1) - st.ABEAM(5)) - t;
        typed += FNSIGN(e) + FMTNUMT(std::fabs(e), 0, 6);
    }
    // Shown before it is cleared, so the result is displayed while the next bearing starts from
    // nothing.
    SETL014("-1");
    typed.clear();
}

// ---------------------------------------------------------------- predicted position

std::string Form6::clock24() const { return FMTTIMES(" 1 0", rt::Trim(ControlText("Label1", 0))); }

void Form6::GETDIS(int& found, int& leg, double& length, double& run, double& total) {
    try {
        const int32_t now = rt::Time2Num(clock24());
        // Outside the two times the results stay as the caller set them, found included.
        if (now < rt::Time2Num(TMRTEXT(0)) || now > rt::Time2Num(TMRTEXT(1))) return;
        found = 0;
        // Compared as numbers: packed digits above 127 must order as the values they stand for.
        const int32_t key = now * SCALE10(0);
        const int records = SCALE10(-12);
        int m = 0;
        // Looks for the first record later than now; the stretch being run lies between the one
        // before it and this one.
        for (int i = 1; i <= records && !m; ++i)
            if (FNUNPK3(rt::Right(packedRecord(i), 3)) > key) m = i;
        if (!m) return;
        found = -1;
        const int p = m > 1 ? m - 1 : m;
        INLINE = FNTMRCSV(p, -1) + FNTMRCSV(m, 0);
        DATAIN(3, 0, "Timer");
        leg = p;
        // Time since record p at the speed of record m. With p at 10.0, m at 13.0 and speed 6, 720
        // seconds give a run of 1.2, a total of 11.2 and a length of 3.0.
        run = (now - FNOTM(rt::CLng(FLDDBL(4)))) * FLDDBL(7) / 3600.0;
        total = m > 1 ? FLDDBL(2) + run : run;
        length = m > 1 ? FLDDBL(6) - FLDDBL(2) : FLDDBL(6);
    } catch (const rt::RtError& e) {
        SHOWMSG(-1, -1, 16,
                "ERROR - Timer Plot - Getting the distance." + CRLF + CRLF + e.text + CRLF + CRLF +
                    "Either a program error or invalid event/timer data ?" + CRLF +
                    "Notify KTW Software if problem persists.");
        ERRFLAG = -1;
    }
}

void Form6::plotPosition() {
    const int32_t now = rt::Time2Num(clock24());
    if (now < rt::Time2Num(TMRTEXT(0)) || now > rt::Time2Num(TMRTEXT(1))) return;
    int found = 0, leg = 0;
    double length = 0, run = 0, total = 0;
    GETDIS(found, leg, length, run, total);
    if (found) SETPTR(6, 11);
    int k = 0;
    if (found) {
        const int a = rt::CInt(st.LEGPOS(0));
        for (int r = 1; r <= a && !k; ++r) {
            const int i = (r - 1) * st.RECW + 1;
            if (rt::CInt(st.LEGPOS(i)) == leg) k = i;
        }
    }
    if (k && length > 0) {
        for (int j = 1; j <= 2; ++j) {
            const int at = k + (j - 1) * st.RECW;
            WKDBL(j, 1) = legpos(at + 1);
            WKDBL(j, 2) = legpos(at + 2);
            WKDBL(j, 3) = legpos(at + 7);
        }
        // A run of 1.2 on a length of 3.0 puts the position 0.4 of the way from the first end to
        // the second. The third number is not interpolated but taken from the first end.
        const double f = run / length;
        for (int j = 1; j <= 2; ++j) WKDBL(3, j) = WKDBL(1, j) + (WKDBL(2, j) - WKDBL(1, j)) * f;
        WKDBL(3, 3) = WKDBL(1, 3);
        BUILDCRSD(-1);
        BUILDFRSH(0, CPFLAG);
        PLOTKIND = ROLECOMP ? 0 : -1;
        CPTABLE(0, -1) = static_cast<float>(leg) + EPS4;
        CPTABLE(4, -1) = static_cast<float>(WKDBL(3, 1));
        CPTABLE(5, -1) = static_cast<float>(WKDBL(3, 2));
        CPTABLE(7, -1) = FNANGCNV(-1, 0, MAGDEV + static_cast<float>(WKDBL(3, 3)) + 90.0f);
        if (WINSTATE(-2) == 2) HSIZE(0, "");
        HSIZE(1, "R");
        if (rt::Form* plot = FORMTBL(5)) plot->ShowModal();
    }
    // Reached with or without a plot, so the pointer set above is put back.
    SETPTR(6, 1);
}

}  // namespace velnor
