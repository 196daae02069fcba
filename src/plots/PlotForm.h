#pragma once
// The plot window: the chart plot in a scrolling container, with its read-out
// labels, resolution, draw width, font size, view options, tables, the
// check-point GPS report, the instruction data, help and the image copy.
// Its variables outlive its widgets between openings.
#include <QPointer>

#include <string>

#include "rt/array.h"
#include "rt/qt/controlarrays.h"
#include "rt/qt/qtcanvas.h"
#include "rt/qt/windowframe.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QScrollBar;
class QTimer;

namespace velnor {

// The window's module variables.
struct Form5State {
    int HIRES = 0;     // the window shows the high resolution
    int VIEWCHG = 0;   // a view setting changed in this opening
    float LOADDX = 0, LOADDY = 0;
    int LOADPTR = 0;   // PLUSDX, PLUSDY, PTRSTYLE as they were at load
    int BTNDOWN = 0;   // a button went down on the picture and has not come up
    int STILL = 0;     // the left button went down and the pointer has not moved
    int CURSORON = 0;  // the read-out cursor mode
    float DOWNX = 0, DOWNY = 0;
    float MOVEX = 0, MOVEY = 0;
    float CURLONG = 0, CURLAT = 0;  // read-out cursor; 0 takes it from the label
    int CPGPSMENU = 0;
    int RANDOMCP = 0;
    int NROWS = 0;
    // Course editing.
    int OPPTR = 0, OPROW = 0, POPPICK = 0, ROWIX = 0, LEGPOPUP = 0;
    rt::Array<int> OPFLAGS{0, 4};
    rt::Array<int> OPSHOWN{0, 4};
    float CLKLAT = 0, CLKLONG = 0;
    int OVLEGS = 0;        // legs of the timer overlay
    std::string SIDEPOS;   // side-by-side placement letter last applied
    int POINTER = 0;       // mouse pointer of the picture
};

class Form5 : public rt::qt::FormBase {
public:
    Form5();
    ~Form5() override;

    // Works out the mask row in force (PLOTVIEW) and the layer flags
    // (PLOTLAYERS) from the plot kind, resolution, Fine width and role.
    static void VIEWEN();

    // Handlers.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Pict1_KeyPress(int& KeyAscii);
    // Button 1 left, 2 right; Shift as in key events; x, y picture pixels.
    void Pict1_MouseDown(int Button, int Shift, float X, float Y);
    void Pict1_MouseMove(int Button, int Shift, float X, float Y);
    void Pict1_MouseUp(int Button, int Shift, float X, float Y);
    void csHyperText1_Click(int Index);
    void mnuHFit_Click(int Index);
    void mnuStFi_Click(int Index);
    void mnuFoLMS_Click(int Index);
    void mnuView_Click();
    void mnuTbl_Click(int Index);
    void mnuPFit_Click(int Index);
    void mnuPGPS_Click();
    void mnuShIn_Click();
    void mnuHelp_Click();
    void mnuCImge_Click(int Index);

    // Procedures.
    static float FNZZ(float value, float maximum);
    std::string FNTXT(float x, float y) const;
    static int FNLNR(const std::string& a, const std::string& b);
    void PRRTN(int lookup);
    void GETTBL(const std::string& text, std::string& label);
    void HYPER(int marker, int index, const std::string& text, float x, float y);
    void HYP012(int code);
    void HYPXYN(const std::string& text);
    void PSXHR();
    void MSEPTR(int code);
    void SETOV(int mode);
    void SETSNC();
    void COMBT();
    void HSIZE(int mode, const std::string& letter);
    void REPLOT(int restore);
    void BUILDFV();
    // The plot image to the clipboard, with its note.
    void COPYIMG();
    // Draws the plot (DRAWPLOT) and shows the picture it left.
    void DRAW(int redraw);

    // Timer overlay: the clock in the Time menu while the timer window is
    // open, and the course run so far marked on the first drawing.
    void Timer1_Timer();
    void STARTTMR();
    void PLOTTMR(int itr);
    void PLOTMR(int what);

    // Scroll values and maxima of CSForm1, in its own pixels.
    int HValue() const;
    int VValue() const;
    int HMax() const;
    int VMax() const;
    void SetHValue(double v);
    void SetVValue(double v);

    QDialog* Window() const;
    // The text of read-out label i (0 read-out, 1 information box, 2 marker).
    const std::string& LabelText(int i) const { return labelText_[i]; }
    const rt::qt::QtCanvas& Canvas() const { return canvas_; }

    // ---- Course editing on the plot: T/Pnts, check points and crews (PlotFormEdit.cpp).
    // kind 0 CP n at the waypoint last found, 1 crew position (n 1..10 the other
    // axis of CP n, 11..20 the usual axis of CP n - 10), 2 T/Pnt operation n
    // (1 move, 2 insert, 3 delete, 4 as 1).
    void SETCRCP(int kind, int n);
    // The waypoint or landmark at the pointer: found -1 and its designation, or 0.
    void GETBOL(int& found, std::string& name);
    // kind 0: the leg question for CP cp, value the slot text (or empty);
    // kind 1: row = the lat/long T/Pnt within 0.01 minute, or 0.
    void GETWPT(int kind, int cp, float latitude, float longitude, std::string& value, int& row);
    // Rewrites the editor's scratch copy of the instructions from PLOTXFER.
    void SAVEINFO();
    void mnuTPt_Click(int Index);
    void mnuPnt_Click(int Index);
    void mnuSetC_Click(int Index);
    void mnuSetL_Click(int Index);
    // Hooks of the window's handlers.
    void EDITMENUS(QWidget* owner);  // the popups, as the window is built
    void EDITLOAD();                 // at load: the per-CP and per-leg items
    void EDITRIGHT(int Shift);       // right button in the editing modes
    bool EDITKEYDOWN(int KeyCode);   // Enter, Insert, Delete, F1 to F10; true when taken
    bool EDITKEYPRESS(int KeyAscii); // the crew characters; true when taken
    QPointer<QMenu> mnuTPts, mnuPnts, mnuCPts, mnuLNos;
    rt::qt::MenuArray mnuTPt, mnuPnt, mnuSetC, mnuSetL;
    // The last waypoint search of this opening found a waypoint (the F keys use it).
    int WPTFOUND = 0;
    void startOp(int op);   // a T/Pnt operation picks its row
    void carryOut(int op);  // and is carried out at the pointer
    // ---- end of course editing

    Form5State st;

    // Controls (valid while the window is loaded).
    QPointer<QScrollArea> CSForm1;
    QPointer<QWidget> Pict1;
    QPointer<QLabel> csHyperText1[3];
    QPointer<QTimer> Timer1;
    QPointer<QMenuBar> menuBar;
    QPointer<QAction> mnuFile, mnuPrnt, mnuHRes, mnuStdF, mnuFonS, mnuView, mnuNotUsed, mnuTble, mnuPGPS, mnuShIn,
        mnuHelp, mnuTMR;
    QPointer<QMenu> mnuCImge;
    rt::qt::MenuArray mnuPFit, mnuHFit, mnuStFi, mnuFoLMS, mnuTbl, mnuSep, mnuCImgeItem;

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;

private:
    // The copy item that heads the picture's popups.
    static inline const std::string kCopyItem = "Copy Plot (whole course image) Ctrl+C";
    // Shows a popup at the pointer; the picked item's handler sets POPPICK.
    void popup(QMenu* menu);
    void showPicture();
    void nudge(int keyCode);
    void close();
    void showText(int slot, const std::string& title, int mode, int prkind);

    rt::qt::QtCanvas canvas_;
    rt::Canvas* previousCanvas_ = nullptr;
    QPointer<QWidget> area_;
    std::string labelText_[3];
};

}  // namespace velnor
