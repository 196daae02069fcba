#pragma once
// Date and time conversions of the old function library, and a clock that
// tests replace with a fixed one.
#include <memory>
#include <string>

namespace rt {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// The clock in force: the system's local time unless a test set another.
const Clock& clock();
void SetClock(std::shared_ptr<Clock> c);  // nullptr restores the system clock

class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime t) : t_(t) {}
    DateTime Now() const override { return t_; }
    void Set(DateTime t) { t_ = t; }
private:
    DateTime t_;
};

// "HH:MM:SS" to seconds after midnight; a text it cannot read gives 0.
int Time2Num(const std::string& hhmmss);
// Whole seconds to "HH:MM:SS" (hours run past 23 rather than wrapping).
std::string Num2Time(long seconds);
// "MM/DD/YYYY" to a day number (0 is 01/01/1980); unreadable gives -32768.
int Date2Num(const std::string& mmddyyyy);
// Day number to "MM-DD-YYYY".
std::string Num2Date(int day);
// The clock's date as "MM-DD-YYYY" and time as "HH:MM:SS".
std::string DateText();
std::string TimeText();
// Seconds after midnight of the clock, with the fraction.
double Timer();

}  // namespace rt
