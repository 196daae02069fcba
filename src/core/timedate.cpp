/*
 * Converts time and date texts to numbers and back, and rewrites typed times into a chosen form.
 * FMTTIME takes off the fraction, settles blank and zero times at once, passes other times to the
 * step for their code and puts the fraction back; FMTTIMES chains such steps. Dates go through a
 * month-first text on the way to and from day numbers. Some results depend on CLOCK24 and the
 * active vessel's row, so these must be set beforehand.
 */
#include "core/timedate.h"

#include "core/format.h"
#include "core/masterdata.h"
#include "rt/datetime.h"
#include "rt/number.h"
#include "rt/strings.h"

namespace velnor {

namespace {

// Day numbers of the platform are shifted so that the years 1965 to 2064 fit 16 bits.
constexpr int kDayShift = 781;

// Expects trimmed text: an unfilled mask "  :  :  " arrives here as ":  :".
bool isEmptyTime(const std::string& r) {
    return r == "00:00:00.000" || r == "00:00:00" || r == ":  :" || r == ":" || r.empty();
}

// MM-DD-YYYY as DD/MM/YY.
std::string usToDayMonthYear(const std::string& s) {
    return rt::Mid(s, 4, 2) + "/" + rt::Left(s, 2) + "/" + rt::Mid(s, 9, 2);
}

std::string vesselStart() { return VESSELS(ACTVES, 1); }

// "00:05:30" becomes "5:30" behind four blanks. The colon at position 6 always ends the run, so
// "00:00:07" keeps its ":07".
std::string leadingZerosBlank(std::string r) {
    for (int i = 1; i <= rt::Len(r); ++i) {
        char c = r[static_cast<size_t>(i - 1)];
        if (c == '0' || (c == ':' && i <= 5)) {
            r[static_cast<size_t>(i - 1)] = ' ';
        } else {
            break;
        }
    }
    return r;
}

std::string to24Hour(std::string r) {
    const bool pm = rt::Right(r, 2) == "PM";
    const bool am = rt::Right(r, 2) == "AM";
    int blank = rt::InStr(r, " ");
    if (blank) r = rt::Left(r, blank - 1);
    r = FNRJUST("00" + r, 8);
    const double hour = rt::Val(r);
    // An hour beyond 16 bits is nonsense typed in: it is left as it is.
    if (!(hour > -32768.5 && hour < 32767.5)) return r;
    const int h = rt::CInt(hour);
    // Without AM or PM an hour below 6 is taken as afternoon, so 2:15:00 becomes 14:15:00, unless
    // CLOCK24 is set. 12 PM stays 12.
    if ((pm && h < 12) || (!pm && !am && h < 6 && !CLOCK24)) {
        rt::MidAssign(r, 1, 2, FNSTR2(h + 12));
    } else if (am && h == 12) {
        // Twelve in the morning is the midnight hour.
        rt::MidAssign(r, 1, 2, "00");
    }
    return r;
}

std::string zeroPad(std::string r) {
    r = FNRJUST(r, 8);
    if (rt::Right(r, 1) == ":") r = FNRJUST(r + "00", 8);
    if (rt::Mid(r, 3, 1) != ":") rt::MidAssign(r, 3, 1, ":");
    return rt::Replace(r, " ", "0");
}

std::string to12Hour(std::string r) {
    r = FNRJUST(r, 8);
    double h = rt::Val(rt::Left(r, 2));
    if (h > 12 && h <= 24 && !CLOCK24) rt::MidAssign(r, 1, 2, FNZNUM(h - 12, 2));
    return r;
}

}  // namespace

double FNTM2SEC(const std::string& t) { return rt::Time2Num(rt::Left(t, 8)) + rt::Val(rt::Mid(t, 9)); }

// The added 0.01 lifts exact halves: 2.5 gives 3, where half to even alone would give 2.
std::string FNSEC2TM(double seconds) { return rt::Num2Time(rt::CLng(seconds + 0.01)); }

std::string FMTTIME(int code, const std::string& t) {
    std::string r = rt::Trim(t);
    std::string f;
    if (int p = rt::InStr(6, r, ".")) {
        f = rt::Mid(r, p);
        r = rt::Trim(rt::Left(r, p - 1));
    }
    if (isEmptyTime(r)) {
        // A typed "00:00:00" is a real midnight and is kept; only a blank takes the vessel's
        // start.
        if (code == 5 && (r.empty() || r[0] == ':')) {
            r = vesselStart();
        } else {
            r = code == -1 ? rt::Space(6) + ":00" : "00:00:00";
        }
        if (code == 3) f.clear();
        return r + f;
    }
    switch (code) {
        case -1: r = leadingZerosBlank(r); break;
        case 0: r = to24Hour(r); break;
        case 1: r = zeroPad(r); break;
        case 2: r = to12Hour(r); break;
        case 3:
            // Works from t, which still holds the fraction; f is then cleared so that it is not
            // appended again.
            r = rt::Num2Time(static_cast<long>(rt::Val(FMTNUM(FNTM2SEC(t), 0, 12))));
            f.clear();
            break;
        case 4:
            if (f.empty()) r += ".000";
            break;
        case 5:
            // r is not blank and does not start with ":" here.
            break;
        default: break;
    }
    return r + f;
}

std::string FMTTIMES(const std::string& codes, const std::string& t) {
    std::string r = t;
    const int n = rt::CInt(rt::Len(codes) / 2.0);
    // Each step sees the last one's result, so code 5 must come first: other codes turn a blank
    // into zeros, which 5 no longer replaces.
    for (int i = 1; i <= n; ++i) r = FMTTIME(rt::CInt(rt::Val(rt::Mid(codes, 2 * i - 1, 2))), r);
    return r;
}

int FNDAYNO(const std::string& d) {
    std::string date = d;
    int adjust = 0;
    if (rt::Val(date) < 1 || rt::Val(rt::Mid(date, 4)) < 1) {
        date = "01/01/65";
        adjust = -1;
    }
    const std::string yy = rt::Mid(date, 7, 2);
    // Two-digit years below 65 belong to 20xx, the others to 19xx: "15/09/24" becomes
    // "09/15/2024".
    const std::string text = rt::Mid(date, 4, 2) + "/" + rt::Left(date, 2) + "/" + (yy < "65" ? "20" : "19") + yy;
    int n = rt::Date2Num(text);
    if (n == -32768) {
        // A date the calendar does not know (month 13, day 32) counts as invalid
        // rather than overflowing the day number.
        n = rt::Date2Num("01/01/1965");
        adjust = -1;
    }
    return n - kDayShift + adjust;
}

std::string FNDAYDT(int day) { return usToDayMonthYear(rt::Num2Date(day + kDayShift)); }

// 364 is 52 whole weeks: "15/09/24" gives "14/09/25", both Sundays.
std::string FNNEXTYR(const std::string& d) { return FNDAYDT(FNDAYNO(d) + 364); }

std::string FNTODAY() { return usToDayMonthYear(rt::DateText()); }

// The year is taken from the end, the rest from fixed positions: "15/09/24" gives "240915".
std::string FNDT2KEY(const std::string& d) { return rt::Right(d, 2) + rt::Mid(d, 4, 2) + rt::Left(d, 2); }

void INITTIMEDATE() { CLOCK24 = 0; }

}  // namespace velnor
