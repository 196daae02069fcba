// A full redraw of the run-sheet plot on the Qt canvas (high resolution,
// mode 1, a 1920 x 1080 screen): a merged landmass table of 20 000 lines
// (blocks of 50 to 600 coordinate lines under every line keyword and the
// default pen, 200 figures, 300 names), a course of 640 T/Pnts with leg
// numbers and headings, 300 beacons, 31 check points and 200 sight lines.
// The canvas needs a GUI application on the offscreen platform: own main().
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "benchsupport.h"
#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/settings.h"
#include "course/instructions.h"
#include "plots/plotcompose.h"
#include "plots/plotlayers.h"
#include "plots/viewoptions.h"
#include "rt/files.h"
#include "rt/qt/qtcanvas.h"
#include "state/core.h"
#include "state/course.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace {

using namespace velnor;

// Latitude 10..18, longitude 8..20 minutes.
std::string Pos(double lat, double lon) { return FMTNUM(lat, 3, 6) + "," + FMTNUM(lon, 3, 6); }

std::string Landmass() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> lat(10.2, 17.8), lon(8.2, 19.8), u(0, 1);
    const char* const words[] = {"/SANDBANK/14/1/1", "/SHOAL/13/6/1", "/LINE1/6/1/2", "/LINE2/1/1/2", "/LINE3/4/2/1", ""};
    std::string t;
    int lines = 0, figures = 0, names = 0, block = 0;
    while (lines < 20000 - 500) {
        const int n = 50 + static_cast<int>(u(rng) * 551);
        double a = lat(rng), b = lon(rng);
        for (int i = 0; i < n && lines < 19500; ++i, ++lines) {
            a = std::clamp(a + (u(rng) - 0.5) * 0.02, 10.0, 18.0);
            b = std::clamp(b + (u(rng) - 0.3) * 0.02, 8.0, 20.0);
            t += Pos(a, b) + "\r\n";
        }
        t += std::string(words[block++ % 6]) + "\r\n";
        ++lines;
    }
    const char* const figs[] = {"/RECT/0/1/1/1 .2;45", "/XHAIR/12/1/1/.1;0;.1", "/CIRCLE/4/2/1/.15",
                                "/SHAPE/5/5/1/2 ~090T.1_180T.1_3", "/ARROW/9/1/1/1 45T.3;3"};
    for (; figures < 200; ++figures) t += Pos(lat(rng), lon(rng)) + figs[figures % 5] + "\r\n";
    for (; names < 300; ++names) t += Pos(lat(rng), lon(rng)) + "/NAME/2/AR/.8/bI Place " + std::to_string(names) + "\r\n";
    return t;
}

void Prepare(const std::string& progdir) {
    bench::StartEvent(progdir);
    EVTITLE = "BENCH1 - Generated course";
    rt::MkDir(progdir + "DATA");
    std::FILE* f = std::fopen(FILENAMES(27).c_str(), "wb");
    const std::string lm = Landmass();
    std::fwrite(lm.data(), 1, lm.size(), f);
    std::fclose(f);

    LLRATIOS(0) = LLRATIO = 0.8894f;
    MAGDEV = 11.3f;
    CRSPTS = 640;
    for (int s = 1; s <= CRSPTS; ++s) {
        const double a = s * 0.31;
        CRSGRID(s, 1) = FMTNUM(14 + 3.5 * std::sin(a) * (0.4 + s / 1100.0), 3, 6);
        CRSGRID(s, 2) = FMTNUM(14 + 5.5 * std::cos(a * 0.7) * (0.4 + s / 1100.0), 3, 6);
        CRSNOTE(s) = "";
    }
    CRSBOX(1, 1) = 1000000;
    CRSBOX(1, 2) = 1800000;
    CRSBOX(2, 1) = 800000;
    CRSBOX(2, 2) = 2000000;
    TBLCNT = 300;
    const char* const codes[] = {"R", "G", "Y", "C", "L", "S", "M", "RX", "3N", "n"};
    for (int s = 1; s <= TBLCNT; ++s) {
        const double la = 10.5 + (s % 29) * 0.25, lo = 8.5 + (s % 43) * 0.27;
        WPTABLE(s, 0) = FNRJUST(std::to_string(100 + s), 4);
        WPTABLE(s, 1) = "Beacon " + std::to_string(s);
        WPTABLE(s, 2) = WPTABLE(s, 5) = FMTNUM(la, 3, 6);
        WPTABLE(s, 3) = FMTNUM(lo, 3, 6);
        WPTABLE(s, 6) = FMTNUM(lo + 0.004, 3, 6);
        WPTABLE(s, 4) = codes[s % 10];
    }
    CPFLAG = CPCHART = -1;
    CPHIGH = 31;
    for (int n = 1; n <= CPHIGH; ++n) {
        CPTABLE(0, n) = 1;
        CPTABLE(2, n) = 11 + n * 0.2f;
        CPTABLE(3, n) = 9 + n * 0.3f;
        CPTABLE(4, n) = 11.1f + n * 0.2f;
        CPTABLE(5, n) = 9.2f + n * 0.3f;
        CPTABLE(7, n) = static_cast<float>(n * 11 % 180);
        CPLINES(n) = FNSTR2(n) + "  1.213  2  303.5/123.5M Check point " + std::to_string(n);
    }
    CPLNCNT = 200;
    for (int s = 1; s <= CPLNCNT; ++s)
        RSLINES(s) = FMTNUM(10.5f + s * 0.03f, 3, 7) + FMTNUM(8.5f + s * 0.05f, 3, 7) + FMTNUM(11 + s * 0.03f, 3, 7) +
                     FMTNUM(9.5f + s * 0.05f, 3, 7) + (s % 2 ? "  OF- Abeam" : "  OF+ Tran<");
    ROLEIDX = 1;
    SETROLEFLAGS();
    PLOTKIND = -1;
    PLOTHIRES = -1;
    PLOTRES = 1;
    PRSTPARM(0) = " 1 0";
    VIEWROWS();
    for (int e = 0; e < 15; ++e) PLOTLAYERS(e) = -1;
}

// Draws nothing: what reading and parsing cost without the pixels.
class NullCanvas : public rt::Canvas {
public:
    double TextWidth(const std::string& t) const override { return static_cast<double>(t.size()) * 7; }
    double TextHeight(const std::string&) const override { return 14; }

protected:
    void DoCls() override {}
    void DoLine(double, double, double, double) override {}
    void DoBox(double, double, double, double, bool) override {}
    void DoPSet(double, double) override {}
    void DoArc(double, double, double, double, double, double, bool) override {}
    void DoText(double, double, const std::string&) override {}
};

// Times `step` after the plot was set up once on `pic`.
void Run(benchmark::State& state, rt::Canvas& pic, const std::function<void()>& step) {
    pic.SetScreen(1920 * 15.0, 1080 * 15.0);
    rt::SetCanvas(&pic);
    bench::RunInProgramFolder(
        state,
        [](const std::string& dir) {
            Prepare(dir);
            DRAWPLOT(0);
        },
        step, "the plot failed");
    state.counters["pixels"] = static_cast<double>(PLOTW) * PLOTH;
    rt::SetCanvas(nullptr);
}

// The whole redraw: the target is one frame, 16 ms.
void BM_PlotRedraw(benchmark::State& state) {
    rt::qt::QtCanvas pic;
    Run(state, pic, [] { DRAWPLOT(-1); });
}
BENCHMARK(BM_PlotRedraw)->Unit(benchmark::kMillisecond);

// Where the time goes: the whole redraw without pixels (reading, parsing, the
// commands' arithmetic), the landmass layer alone with and without pixels,
// and the course layer (its 1 280 labels and headings) with pixels.
void BM_RedrawNoPixels(benchmark::State& state) {
    NullCanvas pic;
    Run(state, pic, [] { DRAWPLOT(-1); });
}
BENCHMARK(BM_RedrawNoPixels)->Unit(benchmark::kMillisecond);

void BM_LandmassReadOnly(benchmark::State& state) {
    NullCanvas pic;
    Run(state, pic, [] { PLOTLANDMASS(27); });
}
BENCHMARK(BM_LandmassReadOnly)->Unit(benchmark::kMillisecond);

void BM_LandmassLayer(benchmark::State& state) {
    rt::qt::QtCanvas pic;
    Run(state, pic, [] { PLOTLANDMASS(27); });
}
BENCHMARK(BM_LandmassLayer)->Unit(benchmark::kMillisecond);

void BM_CourseLayer(benchmark::State& state) {
    rt::qt::QtCanvas pic;
    Run(state, pic, [] { PLOTCOURSE(); });
}
BENCHMARK(BM_CourseLayer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
