#pragma once
// The run-sheet timer window as the engine sees it: its state, its clock
// tick, its labels, keys, log and display. It writes every caption into its
// own caption table and through to a view (the Qt window, or nothing in a
// test), so a run can be driven second by second with a fixed clock.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "rt/array.h"
#include "rt/form.h"

namespace velnor {

// The window's own variables, reset at every load.
struct Form6State {
    std::string TQUEUE;
    int NTIMES = 0;
    int NEXTNO = 0;
    rt::Array<int32_t> TSECS{-1, 3};
    int32_t NOWSEC = 0;
    std::string PREVTIME, LASTTIME, NEXTNAME, SBFLAGS;
    float CTSECS = 0, FALSEOFS = 0, TESTLAPSE = 0;
    int RSHDRNO = 0, TESTRUN = 0, FINISHED = 0, EARLYSTART = 0, METRES = 0, RECW = 4;
    rt::Array<std::string> PENDCAPT{0, 2};
    rt::Array<std::string> LABTEXT{-1, 4};
    rt::Array<float> SPEEDS{1, 2};
    rt::Array<float> LEGVALS{0, 7};
    rt::Array<float> LEGPOS{0, 2004};
    int FIRSTACT = -1;
    std::string PLACEMENT;
    int CURIDX = 0, PREVIDX = 0;
    rt::Array<int32_t> BOXNO{0, 3};
    rt::Array<int32_t> ABEAM{-1, 5};
    int LOGCOUNT = 0;
    // The heading text of the line handled last (kept across redraws).
    std::string lastHeading;
    // Set while a tick runs: a tick that starts inside it returns at once.
    bool ticking = false;
};

class Form6 : public rt::Form {
public:
    // What the engine asks of the window it runs in. Every hook may stay
    // empty (a test without widgets).
    struct Host {
        std::function<void()> unload;             // closes the window (runs Form_QueryUnload)
        std::function<void()> showModal;          // shows the loaded window
        std::function<int()> windowState;         // 0 normal, 1 minimised, 2 maximised
        std::function<void(int)> setWindowState;  // the same values
        // Screen size and window placement, in twips.
        std::function<std::pair<int, int>()> screenTwips;
        std::function<void(int left, int top, int width, int height)> place;
    };

    // rt::Form: captions live here and go through to the view.
    void ShowModal() override;
    void SetControlText(const std::string& control, int index, const std::string& text) override;
    std::string ControlText(const std::string& control, int index) const override;
    void SetMousePointer(int pointer) override;
    int MousePointer() const override { return pointer_; }

    // The window's view: receives every caption written (may be null).
    rt::Form* view = nullptr;
    Host host;

    // Loading, clock and closing.
    void Form_Load();
    void LOADINFO();
    void Timer1_Timer();
    void Form_Activate();
    void Form_RESIZE();
    void HSIZE(int how, const std::string& letter);
    void Form_QueryUnload(int& Cancel);
    void Form_KeyPress(int& KeyAscii);
    // False once a failed load closed the window: its clock must not start.
    bool Running() const { return loaded_; }
    // Closes the window through the host, or here when there is none.
    void UNLOADME();

    // Labels.
    void SETOFF(int which, int step);
    void SETOTD();
    void SETKTS(float knots);
    void SETL014(const std::string& codes);
    std::string FNSLA2();
    void FNSL54();
    int32_t FNOTMR(int i) const;
    static std::string FNSHL(int show, const std::string& text);
    static std::string FNSBS(const std::string& letter, int flag);
    static std::string FNTPM(float x);
    float FNXKT(const std::string& text) const;
    static int32_t FNOTM(int32_t seconds);
    bool FNLFT(int k) const;
    bool FNLGX(int k) const;
    void GETXLD();

    // Display.
    void SETTIME();
    void GETPRE();

    // Log.
    void LOG();
    void PRTLOG();
    std::string FNTLX(int i, const std::string& separator) const;

    // Keys and mouse.
    void vsElastic1_KeyPress(int index, int KeyAscii);
    void vsElastic1_KeyDown(int index, int KeyCode, int Shift);
    void Label0_MouseDown(int index, int Button);
    void Label5_Click(int index);
    void Label5_MouseDown(int index, int Button);
    void Label4_Click(int index);
    void SETELRPM(int k);
    void GETDIS(int& found, int& leg, double& length, double& run, double& total);

    Form6State st;

private:
    std::string& cap(const std::string& control, int index);
    void setCap(const std::string& control, int index, const std::string& text);
    void tick();
    void clockStep();
    void skipStep();
    // The number of the run-sheet time at the head of the queue.
    int queueIndex() const;
    // The clock's time as 24-hour text: the clock shows a 12-hour time in the afternoon.
    std::string clock24() const;
    // The next time is nearer than the previous one.
    bool nextIsNearer() const;
    // The count-up or count-down text of a number of seconds (H:MM:SS, leading zeros blank).
    static std::string countText(int32_t seconds);
    std::string boxText(int row, int box);
    void lines();
    std::string logRecord() const;
    std::string positionGroup(int box) const;
    float legpos(int i) const;
    void abeamLine(const std::string& line);
    void abeamKey(int KeyAscii);
    void plotPosition();

    std::map<std::pair<std::string, int>, std::string> captions_;
    int pointer_ = 0;
    bool loaded_ = false;
};

// Splits LEGDESC(0) into its display parts LEGDESC(-1..6).
void SPLRSDES();
// H:MM:SS without its leading zeros and colons: 00:05:30 gives 5:30.
std::string FNTMTIDY(const std::string& text);
// The packed leg record as "A,B,C,D" (and a trailing comma when comma is -1).
std::string FNTMRCSV(int record, int comma);
// A time with seconds: a ":" with another ":" three characters after it.
bool FNHASSECS(const std::string& text);

}  // namespace velnor
