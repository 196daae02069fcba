// The timer window's engine run through time with a fixed clock: the clock
// and count boxes, the beeps, the reached-time skip rules, the labels and the
// closing question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/globals.h"
#include "core/settings.h"
#include "rt/datetime.h"
#include "timer/timerstate.h"
#include "timer/timerwindow.h"
#include "timerfixture.h"

namespace velnor {
namespace {

class TimerRun : public test::TimerFixture {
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

TEST_F(TimerRun, NormalRunCountsBeepsAndFinishes) {
    Open("10:29:50");
    ASSERT_TRUE(w.Running());
    EXPECT_EQ(w.st.NTIMES, 3);
    EXPECT_EQ(Cap("Label3", 1), "Previous");
    EXPECT_EQ(w.st.EARLYSTART, -1);

    RunTo("10:29:51");
    EXPECT_EQ(Cap("Label1", 0), "10:29:51");
    EXPECT_EQ(Cap("Label1", 2), ":09");
    EXPECT_EQ(Cap("Label1", 3), "4:45");

    RunTo("10:29:59");
    EXPECT_EQ(ui.beeps, 0);
    RunTo("10:30:00");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(Cap("Label1", 2), ":00");
    EXPECT_EQ(Cap("Label3", 1).substr(0, 16), "#1.1 @ 10:30:00\r");

    RunTo("10:30:01");
    EXPECT_EQ(Cap("Label1", 1), "+:01");
    EXPECT_EQ(Cap("Label1", 2), "4:35");
    EXPECT_EQ(Cap("Label1", 3), "12:05");
    EXPECT_EQ(Cap("Label2", 2), "To #1.2 @ .764nm/1415m\r\nLeg Len .7680nm  ");

    RunTo("10:30:15");
    EXPECT_EQ(Cap("Label1", 1), "+:15");
    RunTo("10:30:16");
    EXPECT_EQ(Cap("Label1", 1), "");

    RunTo("10:42:06");
    EXPECT_EQ(ui.beeps, 3);
    RunTo("10:43:05");
    EXPECT_EQ(Cap("Label1", 1), "+:59");
    RunTo("10:43:06");
    EXPECT_EQ(Cap("Label1", 1), "");
    RunTo("10:45:00");
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_TRUE(ui.shown.empty()) << ui.Last().text;
    EXPECT_EQ(TMRTEXT(-2), "10:45:00");
    EXPECT_EQ(TMRFLAGS(0), -1);
}

}  // namespace
}  // namespace velnor
