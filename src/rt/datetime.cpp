/*
 * Converts times and dates between text and plain numbers, and reads the present moment through a
 * replaceable clock. Dates pass through a day count from 1970, which kBase shifts so that day 0 is
 * 01/01/1980. DateText, TimeText and Timer each take a single reading of the clock, so the parts
 * of one result belong together, but two separate calls may fall on either side of midnight.
 */
#include "rt/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "rt/number.h"
#include "rt/strings.h"

namespace rt {

namespace {

class SystemClock : public Clock {
public:
    DateTime Now() const override {
        auto now = std::chrono::system_clock::now();
        time_t t = std::chrono::system_clock::to_time_t(now);
        // Taken from the same reading as the seconds, so the fraction belongs to that second.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        std::tm tm{};
        ::localtime_r(&t, &tm);
        return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                        static_cast<int>(ms)};
    }
};

std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}

// Days from the civil date (proleptic Gregorian) to 1970-01-01.
long daysFromCivil(long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // An era is 400 years or 146097 days. The shift by 399 makes the division round down for
    // negative years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The -3 wraps as unsigned and the sum wraps back, so March gives month 0
    // and January 10.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// The inverse of daysFromCivil: 3652 gives era 4, year 379 of it, day 306 and month 10, which is 1
// January 1980.
void civilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const long kBase = daysFromCivil(1980, 1, 1);

// "MM-DD-YYYY" and "HH:MM:SS".
std::string dateText(int m, int d, int y) {
    char buf[48];  // room for any int, so the text is never cut
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", m, d, y);
    return buf;
}

std::string timeText(long h, long m, long s) {
    // The usual time of day without the cost of a formatted print.
    if (h >= 0 && h < 100 && m >= 0 && m < 60 && s >= 0 && s < 60) {
        const auto two = [](long v, char* at) {
            at[0] = static_cast<char>('0' + v / 10);
            at[1] = static_cast<char>('0' + v % 10);
        };
        std::string t = "00:00:00";
        two(h, &t[0]);
        two(m, &t[3]);
        two(s, &t[6]);
        return t;
    }
    char buf[80];  // room for any long, so the text is never cut
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", h, m, s);
    return buf;
}

}  // namespace

// The reference lasts only until the next SetClock, which may destroy the clock behind it.
const Clock& clock() { return *current(); }

void SetClock(std::shared_ptr<Clock> c) {
    current() = c ? std::move(c) : std::make_shared<SystemClock>();
}

// A lone number counts as hours and missing parts as 0: "8:30" gives 30600. Hours may pass 23, so
// "25:00:00" gives 90000.
int Time2Num(const std::string& t) {
    std::string s = Trim(t);
    if (s.empty()) return 0;
    int p1 = InStr(s, ":");
    double h = Val(s), m = 0, sec = 0;
    if (p1) {
        int p2 = InStr(p1 + 1, s, ":");
        m = Val(Mid(s, p1 + 1, p2 ? p2 - p1 - 1 : Len(s)));
        if (p2) sec = Val(Mid(s, p2 + 1));
    }
    if (h < 0 || m < 0 || sec < 0) return 0;
    // Parts too large for a count of seconds are as unreadable as negative ones.
    const double total = std::trunc(h) * 3600 + std::trunc(m) * 60 + std::trunc(sec);
    // Summed as double and tested before the cast, because converting a value beyond int is
    // undefined.
    if (!(total <= std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(total);
}

// Negative counts become 0; 90061 gives "25:01:01".
std::string Num2Time(long seconds) {
    if (seconds < 0) seconds = 0;
    return timeText(seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

int Date2Num(const std::string& t) {
    std::string s = Trim(t);
    int p1 = InStr(s, "/");
    if (!p1) p1 = InStr(s, "-");
    if (!p1) return -32768;
    // The second separator must match the first, so "01/02-1980" is unreadable. Accepting "-" lets
    // the text of Num2Date be read back.
    int p2 = InStr(p1 + 1, s, Mid(s, p1, 1));
    if (!p2) return -32768;
    int m = static_cast<int>(Val(Left(s, p1 - 1)));
    int d = static_cast<int>(Val(Mid(s, p1 + 1, p2 - p1 - 1)));
    int y = static_cast<int>(Val(Mid(s, p2 + 1)));
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1) return -32768;
    // Earlier dates are negative: "12/31/1979" gives -1, so callers must test for -32768 and not
    // for the sign.
    return static_cast<int>(daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kBase);
}

std::string Num2Date(int day) {
    int y, m, d;
    civilFromDays(kBase + day, y, m, d);
    return dateText(m, d, y);
}

std::string DateText() {
    DateTime n = clock().Now();
    return dateText(n.month, n.day, n.year);
}

std::string TimeText() {
    DateTime n = clock().Now();
    return timeText(n.hour, n.minute, n.second);
}

// Falls back to 0 at midnight, so a difference taken across it is negative.
double Timer() {
    DateTime n = clock().Now();
    return n.hour * 3600.0 + n.minute * 60.0 + n.second + n.millisecond / 1000.0;
}

}  // namespace rt
