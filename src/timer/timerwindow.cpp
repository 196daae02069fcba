/*
 * Runs the timer window: it reads the run sheet into a queue of fixed-width times and counts down
 * to the one at the head. Form_Load resets the state and calls LOADINFO, which fills TQUEUE and
 * draws the first legs. After that, each change of the second passes through tick and clockStep;
 * when the head time is reached, skipStep may drop further times, tick removes the head and
 * SETTIME redraws from the row that queueIndex derives. The state lives in st and the captions in
 * captions_, while loaded_ stops the clock once the window has gone.
 */
#include "timer/timerwindow.h"

#include <cmath>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/timedate.h"
#include "printouts/rsheader.h"
#include "rt/datetime.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/printouts.h"
#include "state/timer.h"
#include "timer/legloader.h"
#include "timer/speedrpm.h"

namespace velnor {

namespace {

constexpr int kRunSheetSlot = 7;

// Design captions of the labels, as the window opens.
struct DesignCaption {
    const char* control;
    int index;
    const char* text;
};
constexpr DesignCaption kDesign[] = {
    {"Label1", 0, "Time"},       {"Label1", 1, "C'up n/a"},       {"Label1", 2, "C'dn n/a"},
    {"Label1", 3, "C'dn n/a"},   {"Label0", 1, "Start"},          {"Label0", 2, "Official Time"},
    {"Label0", 3, "Finish"},     {"Label0", 4, "Speed"},          {"Label0", 5, "-"},
    {"Label0", 6, "CTAdjust"},   {"Label0", 7, "+"},              {"Label3", 1, "Previous"},
    {"Label3", 2, "Next"},       {"Label3", 3, "Following"},      {"Label5", 0, "Tab = Plot"},
    {"Label5", 2, "Spacebar = Log"}, {"Label5", 6, "CT-HMS"},
};

int32_t secondsOf(const std::string& t) { return rt::Time2Num(t); }

// The PC time, whole seconds after midnight.
int32_t pcSeconds() { return static_cast<int32_t>(rt::Int(rt::Timer())); }

}  // namespace

// ---------------------------------------------------------------- captions

void Form6::ShowModal() {
    if (host.showModal) host.showModal();
}

std::string& Form6::cap(const std::string& control, int index) { return captions_[{control, index}]; }

// The caption is stored whether or not a view is attached, because the code reads captions back:
// clockStep takes the PC time from Label5 6, and the log its designations from Label3.
void Form6::setCap(const std::string& control, int index, const std::string& text) {
    cap(control, index) = text;
    if (view) view->SetControlText(control, index, text);
}

void Form6::SetControlText(const std::string& control, int index, const std::string& text) {
    setCap(control, index, text);
}

std::string Form6::ControlText(const std::string& control, int index) const {
    auto it = captions_.find({control, index});
    return it == captions_.end() ? std::string() : it->second;
}

void Form6::SetMousePointer(int pointer) {
    pointer_ = pointer;
    if (view) view->SetMousePointer(pointer);
}

// ---------------------------------------------------------------- load

void Form6::Form_Load() {
    st = Form6State{};
    captions_.clear();
    for (const auto& d : kDesign) setCap(d.control, d.index, d.text);
    loaded_ = true;
    TMRFLAGS(0) = -1;

    setCap("LabelA", 1, FIELDS(0));
    // boxText puts this word before the Next designation and the log strips it again by KWLEN(25),
    // so text and length must agree, blank included.
    KEYWORDS(25) = "To ";
    KWLEN(25) = 3;
    LINES.Erase();
    st.TESTRUN = TMROPTS(0, 0);
    CLOCK24 = rt::Val(rt::TimeText()) < 6 ? -1 : 0;

    if (WINSTATE(6) == -1) WINSTATE(6) = 2;
    if (WINSTATE(6) == 0) HSIZE(1, "C");
    WINSTATE(-2) = WINSTATE(6);

    // The adjustment and the beep and skip flags as they were on opening; Form_QueryUnload
    // compares against them to decide whether to ask about saving.
    TMROPTS(0, -2) = TMROPTS(0, 1);
    TMRFLAGS(-1) = TMRFLAGS(1);
    TMRFLAGS(-2) = TMRFLAGS(2);
    setCap("Form6", 0, EVTITLE + " - Runsheet Times to Next");

    LOADINFO();
    if (!loaded_) return;

    st.LOGCOUNT = 0;
    for (int i = 0; i <= 2; ++i) st.PENDCAPT(i).clear();
    st.LABTEXT(1) = "Start" + CRLF + rt::Trim(FMTTIMES(" 2-1", TMRTEXT(0)));
    SETL014(" 1");
    std::string finish = "Finish";
    if (FNLFT(2)) finish += "@" + FMTNUMZ(0, static_cast<float>(TMROPTS(0, 5) * 30), 0) + "k";
    setCap("Label0", 3, finish + CRLF + rt::Trim(FMTTIMES(" 2-1", TMRTEXT(1))) + CRLF);
    if (!FNLFT(1)) {
        setCap("Label5", 0, "Log disabled ");
        setCap("Label5", 2, " for Test runs");
    }
    FNSLA2();
    setCap("Label5", 6, FNTMADD(1, rt::Str(rt::Timer()), 0));
    TMRTEXT(3) = rt::Right(st.TQUEUE, TMWIDTH);
    GETXLD();
}

void Form6::LOADINFO() {
    RunSheetHeader h;
    GETFHDGRSHT(2, kRunSheetSlot, h, "TIMER_LOADINFO");
    // Kept here because ERRFLAG is cleared before the rows are read; either failure closes the
    // window further down.
    const bool headerFailed = ERRFLAG != 0;
    CLOSEFL(kRunSheetSlot);
    st.SPEEDS(1) = static_cast<float>(h.speed);
    st.RSHDRNO = h.field7;
    SETKTS(st.SPEEDS(1));

    std::string start = h.start;
    const double s = FNTM2SEC(start);
    if (s == rt::Int(s)) start = rt::Num2Time(static_cast<long>(s));
    TMRTEXT(0) = FMTTIME(0, start);

    // Zeroed first, as SETOFF and the GETTMRRSHT call depend on FALSEOFS. SETOFF(0, 0) takes no
    // step and just derives CTSECS from the stored adjustment.
    st.FALSEOFS = 0;
    st.TESTLAPSE = 0;
    SETOFF(0, 0);

    std::string unit;
    ERRFLAG = 0;
    GETTMRRSHT(0, st.RSHDRNO, st.TESTRUN, st.CTSECS + st.FALSEOFS, st.NTIMES, st.TQUEUE, unit);
    st.METRES = unit == "M" ? -1 : 0;
    // A run sheet that could not be read leaves nothing to time: the window
    // closes before its clock starts.
    if (headerFailed || ERRFLAG) {
        loaded_ = false;
        UNLOADME();
        return;
    }

    const int32_t pc = pcSeconds();
    if (!FNLFT(1)) {
        // A sheet that opens with untimed rows (a pre-start block) has no
        // time on its first line: the false time starts before its first time.
        double first = FNTM2SEC(TMRTEXT(-1));
        if (first < 1 && !st.TQUEUE.empty()) first = FNOTMR(1);
        // Shifts the clock onto the sheet: with a first time of 36000 seconds, a PC time of 50000
        // and a lapse of 10, the offset is -14000 and clockStep shows 35990, ten seconds ahead of
        // the first time, plus any CT adjustment.
        st.FALSEOFS = static_cast<float>(first - pc);
        st.TESTLAPSE = static_cast<float>(TMROPTS(0, 4));
    }
    SETOTD();
    st.EARLYSTART = (pc < FNOTMR(1) && FNLFT(1)) ? -1 : 0;
    SETTIME();

    if (RPMCURVE(-1, 1) < 0.001f) {
        float unused = 0;
        SPDRPM(2, 0, unused);
        RPMCURVE(-1, 1) = RPMCURVE(0, 1);
        SPDRPM(2, RPMCURVE(-1, 1), RPMCURVE(-1, 2));
    }
    FNSL54();
}

void Form6::UNLOADME() {
    if (host.unload) {
        host.unload();
        return;
    }
    int cancel = 0;
    Form_QueryUnload(cancel);
    if (!cancel) loaded_ = false;
}

// ---------------------------------------------------------------- clock

void Form6::Timer1_Timer() {
    // A message box shown by a tick runs its own event loop, in which the
    // 100 ms timer keeps firing: those ticks wait for the first to finish.
    if (st.ticking || !loaded_) return;
    st.ticking = true;
    // Clears the flag on every way out of tick, an exception included; left set, it would block
    // all later ticks.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{st.ticking};
    tick();
}

// Works out the run's clock afresh from the PC time in Label5 6, so no error builds up from tick
// to tick. The seconds go to TMROPTS(0, -1), the text to TMRTEXT(-2) and Label1 0.
void Form6::clockStep() {
    const std::string s = FNTMADD(-1, cap("Label5", 6), st.CTSECS + st.FALSEOFS - st.TESTLAPSE);
    TMROPTS(0, -1) = secondsOf(s);
    TMRTEXT(-2) = rt::Trim(FMTTIMES(" 2-1", s));
    setCap("Label1", 0, TMRTEXT(-2));
}

// One-based row of the head time: with 20 times and 15 left it is 6, with an empty queue 21. This
// holds only while whole times of TMWIDTH characters are cut from the front.
int Form6::queueIndex() const { return rt::CInt(st.NTIMES - rt::Len(st.TQUEUE) / static_cast<double>(TMWIDTH) + 1); }

std::string Form6::countText(int32_t seconds) {
    return rt::Trim(FMTTIME(-1, rt::Num2Time(std::abs(seconds))));
}

void Form6::tick() {
    const std::string t = FNTMADD(1, rt::Str(rt::Timer()), 0);
    if (t == cap("Label5", 6)) return;
    setCap("Label5", 6, t);
    clockStep();

    const int32_t shown = TMROPTS(0, -1);
    // More than 30 seconds past the last time, the run counts as over; cutting the queue to that
    // one time makes the code below treat it as reached and empty the queue.
    if (shown - secondsOf(TMRTEXT(3)) > 30 && !st.FINISHED) {
        // Marked finished before the box shows, so no later tick shows it again.
        st.TQUEUE = rt::Right(st.TQUEUE, TMWIDTH);
        st.FINISHED = -1;
        SHOWMSG(-1, 0, 48, "Event finished some time ago.");
        if (!loaded_) return;
    }
    const int32_t d = TMROPTS(0, -1) - secondsOf(TMRTEXT(1));

    const std::string first = rt::Left(st.TQUEUE, TMWIDTH);
    const std::string second = rt::Mid(st.TQUEUE, TMWIDTH + 1, TMWIDTH);
    if (!FNBLANK(st.PENDCAPT(0))) {
        for (int i = 0; i <= 2; ++i) {
            setCap("Label5", i, rt::Trim(st.PENDCAPT(i)));
            st.PENDCAPT(i).clear();
        }
    }
    st.TSECS(0) = TMROPTS(0, -1);
    st.NOWSEC = st.TSECS(0);
    st.TSECS(1) = secondsOf(st.PREVTIME);
    st.TSECS(2) = secondsOf(first);
    st.TSECS(3) = secondsOf(second);
    // Must precede skipStep, so that the Previous box can show the row reached rather than the
    // last one skipped.
    st.NEXTNO = queueIndex();

    if (st.TSECS(2) - st.NOWSEC > 0) {
        if (st.TSECS(1) > 0) {
            const int32_t up = std::abs(st.NOWSEC - st.TSECS(1));
            setCap("Label1", 1, up > TMROPTS(0, 2) ? "" : "+" + countText(up));
        }
        setCap("Label1", 2, countText(st.TSECS(2) - st.NOWSEC));
        // With one time left there is no following time to count down to.
        setCap("Label1", 3, FNBLANK(second) ? "" : countText(st.TSECS(3) - st.NOWSEC));
        if (FNLFT(1)) {
            // Distance left from speed and seconds: 6 knots for 600 seconds gives 1 nm. It is
            // shown with three decimals below 1, two below 10, then one.
            const float dtn = st.SPEEDS(2) * static_cast<float>(st.TSECS(2) - st.NOWSEC) / 3600.0f;
            const int dec = dtn < 1 ? 3 : (dtn < 10 ? 2 : 1);
            const float len = st.LEGVALS(2);
            std::string text = "To " + st.NEXTNAME + " @ " + FMTNUMZ(1, dtn, dec) + "nm/" +
                               FMTNUMT(dtn * MPERNM, 0, 10) + "m" + CRLF + "Leg Len ";
            if (st.METRES)
                text += FMTNUMT(len * MPERNM, 0, 6) + "m  ";
            else
                text += FMTNUMZ(1, len, dec + 1) + "nm  ";
            setCap("Label2", 2, text);
        }
    } else {
        // The order matters: skipStep needs the reached time still at the head and leaves the last
        // time to be passed there, the next line removes it, and SETTIME then finds the new row
        // from the shortened queue.
        skipStep();
        st.TQUEUE = rt::Mid(st.TQUEUE, TMWIDTH + 1);
        setCap("Label1", 2, ":00");
        setCap("Label2", 2, "");
        if (!st.FINISHED) SETTIME();
        if (!FNBLANK(first)) st.PREVTIME = first;
        // Only a reached run-sheet time beeps: an empty queue before the
        // finish would otherwise beep every second.
        if (TMRFLAGS(1) && d <= 0 && !FNBLANK(first)) rt::ui().Beep();
    }

    st.FINISHED = FNBLANK(st.TQUEUE) ? -1 : 0;
    if (st.FINISHED) {
        if (FNBLANK(st.LASTTIME)) st.LASTTIME = st.PREVTIME;
        const int32_t since = std::abs(st.NOWSEC - secondsOf(st.LASTTIME));
        setCap("Label1", 1, d > 59 ? "" : "+" + countText(since));
    }
}

void Form6::skipStep() {
    if (!FNLFT(1)) {
        const int j = queueIndex();
        const std::string& marks = TMRRECS(6);
        if (j <= rt::Len(marks) && !FNBLANK(rt::Mid(marks, j + 1, 1))) {
            // Counts the marked rows straight after the reached one. Say 10:00:00 is reached,
            // 10:05:00 and 10:10:00 are marked and the lapse is 10: m is 2, t1 is 10:10:00, one
            // time is dropped here and another by tick, and the offset grows by 600 - 10, so the
            // clock shows 10:09:50.
            int m = 0;
            while (j + 1 + m <= rt::Len(marks) && !FNBLANK(rt::Mid(marks, j + 1 + m, 1))) ++m;
            const int32_t t1 = FNOTMR(m * TMWIDTH + 1);
            st.TQUEUE = rt::Mid(st.TQUEUE, (m - 1) * TMWIDTH + 1);
            st.FALSEOFS += static_cast<float>(t1 - st.TSECS(2)) - st.TESTLAPSE;
            clockStep();
        }
    }
    if (TMRFLAGS(2)) {
        while (rt::Len(st.TQUEUE) > TMWIDTH) {
            const int j = queueIndex();
            // A mark in TMRRECS(4) for the row after the head ends the skip; tick then drops the
            // head and the marked row comes next.
            if (!FNBLANK(rt::Mid(TMRRECS(4), j + 1, 1))) break;
            st.TQUEUE = rt::Mid(st.TQUEUE, TMWIDTH + 1);
        }
    } else if (TMROPTS(0, 3) > 0) {
        // Neighbouring times are compared, not the distance from the reached one: with a limit of
        // 30 and times 0, 20, 45 and 120, this drops 0 and 20, tick drops 45, and 120 is next.
        while (rt::Len(st.TQUEUE) > TMWIDTH && FNOTMR(TMWIDTH + 1) - FNOTMR(1) <= TMROPTS(0, 3))
            st.TQUEUE = rt::Mid(st.TQUEUE, TMWIDTH + 1);
    }
}

// ---------------------------------------------------------------- labels

void Form6::SETOFF(int which, int step) {
    const int32_t a = step == 1 ? 10 : (step == 2 ? 1 : 0);
    // Held in tenths of a second, so the two steps are 1 s and 0.1 s. Being a reference, it alters
    // the stored option at once, which is how Form_QueryUnload notices a change.
    int32_t& ct = TMROPTS(0, 1);
    if (which == 5) ct -= a;
    if (which == 7) ct += a;
    if (which == 6) {
        if (step == 1) ct = 0;
        if (step == 2) ct = static_cast<int32_t>(rt::Val(FMTNUM(ct / 10.0, 0, 6))) * 10;
    }
    const std::string v = FMTNUMT(ct / 10.0, 1, 11);
    setCap("Label0", 6, "CTAdjust " + v);
    st.CTSECS = static_cast<float>(rt::Val(v));
    SETOTD();
}

void Form6::SETOTD() {
    // Four names of 20 characters each: an adjustment moves the start by 20 and a false time by
    // 40, so both together start at 61.
    static const std::string kinds = "Computer Time (CT)  Adjusted Comp. Time False Time          Adjusted False Time ";
    int at = 1;
    if (std::fabs(st.CTSECS) > 0.001f) at += 20;
    if (std::fabs(st.FALSEOFS) > 0.001f) at += 40;
    setCap("Label0", 2, rt::Trim(rt::Mid(kinds, at, 20)));
}

void Form6::SETKTS(float knots) {
    if (FNLFT(2)) knots = static_cast<float>(TMROPTS(0, 5) * 30);
    const float ms = knots * MPERNM / 3600.0f;
    st.ABEAM(4) = rt::CLng(knots * 1000.0);
    st.LABTEXT(4) = FMTNUMT(knots, 1, 6) + "k  " + FMTNUMT(ms, ms <= 10 ? 1 : 0, 6) + "m/s";
    setCap("Label0", 4, st.LABTEXT(4));
}

// Reads two characters per code, so " 1-1" means 1 and then -1. Codes 0 and 1 fill the start
// label; -1, 3 and 4 fill the speed label and 2 empties it. Other codes are ignored.
void Form6::SETL014(const std::string& codes) {
    const int n = rt::CInt(rt::Len(codes) / 2.0);
    for (int i = 1; i <= n; ++i) {
        const int c = rt::CInt(rt::Val(rt::Mid(codes, 2 * i - 1, 2)));
        switch (c) {
            case -1: setCap("Label0", 4, st.LABTEXT(-1)); break;
            case 0:
            case 1: setCap("Label0", 1, st.LABTEXT(c)); break;
            case 2: setCap("Label0", 4, ""); break;
            case 3:
            case 4: setCap("Label0", 4, st.LABTEXT(c)); break;
            default: break;
        }
    }
}

std::string Form6::FNSLA2() {
    st.SBFLAGS = FNSBS("S", TMRFLAGS(2)) + FNSBS("B", TMRFLAGS(1));
    setCap("LabelA", 2,
           "RSht Skip To * is " + std::string(TMRFLAGS(2) ? "ON" : "OFF") + "          Arrival Beep ~ is " +
               (TMRFLAGS(1) ? "ON" : "OFF"));
    return {};
}

void Form6::FNSL54() {
    if (RPMCURVE(-1, 2) > 0 && FNLFT(3)) {
        const float trim = RPMCURVE(1, 0), offset = RPMCURVE(-1, 3);
        std::string t = FNTPM(trim) + FMTNUMZ(-1, std::fabs(trim), 1) + "k " +
                        FMTNUMT(RPMCURVE(-1, 2) + offset, 0, 5);
        if (offset != 0) t += " " + FNTPM(offset) + FMTNUMT(std::fabs(offset), 0, 8) + "r";
        setCap("Label5", 4, t);
    } else {
        setCap("Label5", 4, "SpdVsRPM");
    }
}

// i is a character position, not a count: the second time in the queue starts at TMWIDTH + 1.
int32_t Form6::FNOTMR(int i) const { return rt::Time2Num(rt::Mid(st.TQUEUE, i, TMWIDTH)); }

std::string Form6::FNSHL(int show, const std::string& text) { return show ? text : std::string(); }

std::string Form6::FNSBS(const std::string& letter, int flag) { return flag ? letter : " "; }

std::string Form6::FNTPM(float x) {
    if (x < -EPS3) return "-";
    if (x > EPS3) return "+";
    return " ";
}

float Form6::FNXKT(const std::string& text) const {
    const float v = static_cast<float>(rt::Val(text));
    return v > 0.001f ? v : st.SPEEDS(1);
}

int32_t Form6::FNOTM(int32_t seconds) { return rt::Time2Num(FMTTIMES(" 1 0", rt::Num2Time(seconds))); }

// Tells the kinds of run apart: 0 is a test without a chosen speed, 1 a real run, 2 a test at a
// chosen speed, and 3 everything but kind 2, where the leg speeds apply.
bool Form6::FNLFT(int k) const {
    const bool t = st.TESTRUN != 0;
    const int32_t s = TMROPTS(0, 5);
    switch (k) {
        case 0: return t && s == 0;
        case 1: return !t;
        case 2: return t && s > 0;
        case 3: return !t || s == 0;
        default: return false;
    }
}

bool Form6::FNLGX(int k) const {
    if (k == 0) return st.RSHDRNO == 0;
    if (k == 1) return st.RSHDRNO == 0 && FNLFT(3);
    return false;
}

void Form6::GETXLD() {
    INLINE = TMRRECS(3);
    DATAIN(2, 0, "Timer");
    const int a = std::min(rt::CInt(NFIELDS / static_cast<double>(st.RECW)), (st.LEGPOS.UBound()) / st.RECW);
    st.LEGPOS.Erase();
    st.LEGPOS(0) = static_cast<float>(a);
    for (int i = 1; i <= a * st.RECW; ++i) st.LEGPOS(i) = FLDSNG(i);
    if (a >= 2) st.LEGPOS(st.RECW) = st.LEGPOS(2 * st.RECW);
    st.BOXNO(0) = RSOPTS(6);
}

// ---------------------------------------------------------------- window state

void Form6::Form_Activate() {
    // Acts on the first activation only. FIRSTACT is cleared after the state is set, so a resize
    // raised by that call still centres the window.
    if (!st.FIRSTACT) return;
    if (host.setWindowState) host.setWindowState(WINSTATE(6));
    st.FIRSTACT = 0;
}

void Form6::Form_RESIZE() {
    WINSTATE(-2) = host.windowState ? host.windowState() : WINSTATE(6);
    if (WINSTATE(-2) == 0) HSIZE(1, st.FIRSTACT ? "C" : "R");
}

void Form6::HSIZE(int how, const std::string& letter) {
    if (!TMRFLAGS(3)) return;
    if (how == 0) {
        if (host.setWindowState) host.setWindowState(0);
        return;
    }
    if (how != 1) return;
    const std::string l = rt::UCase(letter);
    // The letter is stored before place is called, so a resize raised by the move with the same
    // letter ends here instead of moving the window again.
    if (l == st.PLACEMENT) return;
    st.PLACEMENT = l;
    if (!host.screenTwips || !host.place) return;
    const auto [sw, sh] = host.screenTwips();
    const int width = sw / 2 + (l == "L" ? 230 : 0);
    const int top = rt::CInt(0.05 * sh), height = rt::CInt(0.9 * sh);
    int left = sw / 2;
    if (l == "L") left = 0;
    if (l == "C") left = (sw - width) / 2;
    host.place(left, top, width, height);
}

// ---------------------------------------------------------------- closing

void Form6::Form_QueryUnload(int& Cancel) {
    ERRFLAG = 0;
    WINSTATE(6) = WINSTATE(-2);
    // A failed load has already cleared loaded_, so it asks nothing. On No the changed values stay
    // in the shared tables and only SAVEPTH is left out.
    if (loaded_ && (TMRFLAGS(1) != TMRFLAGS(-1) || TMRFLAGS(2) != TMRFLAGS(-2) || TMROPTS(0, 1) != TMROPTS(0, -2))) {
        SHOWMSG(-1, 0, 35,
                "Save Adjustment and/or Skip/Beep Changes Y/N ?" + CRLF + CRLF +
                    "Click [Cancel] to go back to the Timer.");
        const int answer = rt::CInt(rt::Val(SCRATCH1));
        if (answer == rt::vbYes) SAVEPTH();
        if (answer == rt::vbCancel) Cancel = -1;
    }
    // Runs even on Cancel; once the lines are written the buffer is empty, and the next record
    // starts a new block with its own heading line.
    PRTLOG();
    // The window stays open on Cancel and its clock runs on for the plot window.
    if (!Cancel) {
        TMRFLAGS(0) = 0;
        loaded_ = false;
    }
}

void Form6::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 27) {
        KeyAscii = 0;
        UNLOADME();
    }
}

}  // namespace velnor
