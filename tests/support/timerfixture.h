#pragma once
// The timer window's run fixture: the RC-A-0 event with its course, the
// standard run sheet (10 knots, start 10:30:00) and a three-line printout
// (10:30:00, 10:34:36, 10:42:06), the printout's leg records, the arrival beep
// on and a fixed clock that the test steps one second at a time.
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/settings.h"
#include "fixtureevent.h"
#include "rt/datetime.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/course.h"
#include "state/timer.h"

namespace velnor::test {

inline const std::string kTimerPrintout = CrLf({
    "RC-A-0 - Redcliffe Committee Course",
    "",
    ">NM",
    "LegSeg  Dist    SegT   Prog    MM:SS Description",
    "  1  1 0.000   0.000  0.000 10:30:00 *START OF EVENT",
    "  1  2 0.768   0.768  0.768 10:34:36 *T/Pnt#02 NTH-PILE [108.3]",
    "",
    "  2  1 1.250   1.250  2.018 10:42:06 *T/Pnt#03 [ 22.4]",
    "Total distance 2.018 NM",
});

// A printout table line with DISTDEC 3: leg, segment, length, time and description.
inline std::string Row(const std::string& leg, const std::string& seg, const std::string& dist,
                       const std::string& time, const std::string& desc) {
    auto rj = [](const std::string& t, size_t w) { return std::string(w > t.size() ? w - t.size() : 0, ' ') + t; };
    return rj(leg, 3) + rj(seg, 3) + rj(dist, 6) + rj(dist, 8) + rj(dist, 7) + rj(time, 9) + " " + desc;
}

// A printout with a marker line and the given table lines.
inline std::string Sheet(const std::vector<std::string>& rows) {
    std::string s = CrLf({"TEST - Sheet", ">NM"});
    for (const auto& r : rows) s += r + "\r\n";
    return s;
}

class TimerFixture : public FixtureEventFolder {
protected:
    void SetUp() override {
        FixtureEventFolder::SetUp();
        Event("-0/-A/RC");
        CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
        Spit(FILENAMES(7), Slurp(Fixture("printouts/RC-A-0RA.DAT")));
        Spit(FILENAMES(10), kTimerPrintout);
        rt::MkDir(Path("VeAux"));
        // Three speeds of 10 knots (1000 hundredths, two bytes each).
        TMRRECS(1) = std::string("\x03\xe8\x03\xe8\x03\xe8", 6);
        // The printout's leg records: the start, then legs 1 and 2.
        TMRRECS(2) = Record(0, 0, "10:30:00") + Record(1, 0.768, "10:34:36") + Record(2, 2.018, "10:42:06");
        SCALE10(-12) = 3;
        std::string defaults;
        SETOPT4(0, 0, defaults);
        TMRFLAGS(1) = -1;
        TMRFLAGS(2) = 0;
        TMRFLAGS(3) = 0;
        MAGDEV = 11.3f;
        FIELDS(0) = "Timer Run ";
        TMROPTS(0, 0) = 0;
        TMROPTS(0, 5) = 0;
        At("10:29:50");
    }

public:
    // A packed leg record of the printout: leg, progressive NM, 10 knots, time.
    static std::string Record(int leg, double prog, const std::string& time) {
        return FNPK2(leg) + FNPK3(static_cast<int32_t>(prog * TMRRECSCALE + 0.5)) + FNPKB2(1000) +
               FNPK3(rt::Time2Num(time) * 100);
    }

protected:
    // Sets the clock to a time of the event's day.
    void At(const std::string& hhmmss) {
        const int s = rt::Time2Num(hhmmss);
        clock->Set(rt::DateTime{2024, 6, 15, s / 3600, s / 60 % 60, s % 60, 0});
    }
    // Moves the clock on by one second.
    void Step() {
        const auto t = clock->Now();
        At(rt::Num2Time(t.hour * 3600 + t.minute * 60 + t.second + 1));
    }
};

}  // namespace velnor::test
