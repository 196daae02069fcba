#pragma once
// The timer window's engine on the run fixture, without widgets: opened at a
// time of the event's day and ticked on second by second.
#include <string>

#include "rt/datetime.h"
#include "timer/timerwindow.h"
#include "timerfixture.h"

namespace velnor::test {

class TimerEngineTest : public TimerFixture {
protected:
    void Open(const std::string& at) {
        At(at);
        w.Form_Load();
    }
    // Steps the clock and ticks until (and including) the time given.
    void RunTo(const std::string& hhmmss) {
        const int until = rt::Time2Num(hhmmss);
        while (rt::Time2Num(rt::TimeText()) < until) {
            Step();
            w.Timer1_Timer();
        }
    }
    std::string Cap(const std::string& control, int index) const { return w.ControlText(control, index); }

    Form6 w;
};

}  // namespace velnor::test
