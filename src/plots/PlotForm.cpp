/*
 * Runs the plot window: it builds the menus, the scrolled picture and the read-out labels, and
 * turns mouse and keys into scrolling, redraws and lat/long read-outs. Form_Load makes the
 * window's canvas current before the first DRAW, and Form_Unload puts the former one back. DRAW
 * composes the picture and then fits the widgets to it. A read-out passes from PRRTN through
 * HYPER, which fills and places the labels, to HYP012, which shows or hides them. Most flags are
 * -1 or 0, so they can be combined with bitwise operators.
 */
#include "plots/PlotForm.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "plots/plotcommands.h"
#include "plots/plotcompose.h"
#include "plots/plotpicture.h"
#include "plots/viewoptions.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/desktop.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/runsheet.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

constexpr double kTwips = rt::Canvas::kTwipsPerPixel;

// The picture: shows the canvas image and hands mouse and key events to the window.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, Form5* form) : QWidget(parent), form_(form) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        // Qt then leaves the background uncleared, so paintEvent has to cover the whole rectangle;
        // its white fill does so where the image does not reach.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, form_->Canvas().Image());
    }
    void mousePressEvent(QMouseEvent* e) override { mouse(e, 0); }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(e, 1); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(e, 2); }
    void keyPressEvent(QKeyEvent* e) override {
        int ascii = rt::qt::KeyAsciiOf(*e);
        // A key with no character goes to the base class, which leaves the event unaccepted so
        // that it can travel on to the parent.
        if (ascii == 0) return QWidget::keyPressEvent(e);
        form_->Run("Pict1_KeyPress", [&] { form_->Pict1_KeyPress(ascii); });
    }

private:
    void mouse(QMouseEvent* e, int kind) {
        int button = 0;
        // A move event names no single button, so the set of held buttons is read instead. On
        // release the button is no longer in that set, so press and release use the one that
        // changed.
        const Qt::MouseButtons held = kind == 1 ? e->buttons() : Qt::MouseButtons(e->button());
        if (held & Qt::LeftButton) button |= 1;
        if (held & Qt::RightButton) button |= 2;
        const int shift = rt::qt::shiftOf(e->modifiers());
        const float x = static_cast<float>(e->position().x()), y = static_cast<float>(e->position().y());
        static const char* const names[] = {"Pict1_MouseDown", "Pict1_MouseMove", "Pict1_MouseUp"};
        form_->Run(names[kind], [&] {
            if (kind == 0) form_->Pict1_MouseDown(button, shift, x, y);
            if (kind == 1) form_->Pict1_MouseMove(button, shift, x, y);
            if (kind == 2) form_->Pict1_MouseUp(button, shift, x, y);
        });
    }
    Form5* form_;
};

// A read-out label: black text on a pale box, clickable.
class HyperLabel : public QLabel {
public:
    HyperLabel(QWidget* parent, Form5* form, int index) : QLabel(parent), form_(form), index_(index) {
        // The scroll area's dark background would give the text a light
        // contrasting role: white on the pale box.
        setForegroundRole(QPalette::WindowText);
        // Labels 0 and 1 are text boxes; label 2 carries the "+" and stays transparent so that the
        // plot shows around it.
        if (index < 2) {
            setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid black; padding: 1px; }"));
        } else {
            setStyleSheet(QStringLiteral("QLabel { background: transparent; color: black; }"));
        }
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        form_->Run("csHyperText1_Click", [this] { form_->csHyperText1_Click(index_); });
    }

private:
    Form5* form_;
    int index_;
};

const char* const kPFit[] = {"Fit Plot to Multiple Pages - NO Overlap", "Fit Plot to Multiple Pages - With Overlap",
                             "Fit Plot to One Page"};
const char* const kHFit[] = {
    "HIGH - Enlarged to give Multiple Screen/Printer Pages in TWO Directions",
    "HIGH - Enlarged to give Multiple Screen/Printer Pages in ONE Direction (NORMAL - Fits Width or Height)",
    "LOW - Condensed to Fit whole Plot to Screen/Printer Height or Width"};
const char* const kTbl[] = {"Velnor W/Pnt Table", "User's W/Pnt Table", "Velnor Landmass Table", "User's Landmass Table",
                            "Refresh Plot (after Table changes)"};

Qt::CursorShape cursorOf(int code) {
    switch (code) {
        case 2: return Qt::CrossCursor;
        case 5: return Qt::SizeAllCursor;
        case 12: return Qt::ForbiddenCursor;
        case 14: return Qt::WhatsThisCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

Form5::Form5() : FormBase("Form5", 5) {
    KeyPreview = true;
    rememberState_ = false;
}

Form5::~Form5() = default;

void Form5::VIEWEN() { VIEWROWS(); }

QDialog* Form5::Window() const { return qobject_cast<QDialog*>(Widget()); }

QWidget* Form5::CreateWindow() {
    QWidget* owner = nullptr;
    if (auto* main = dynamic_cast<rt::qt::FormBase*>(FORMTBL(0)); main && main != this) owner = main->Widget();
    // A child of the main window gets no taskbar entry; no minimise button.
    auto* dlg = new QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dlg->setWindowTitle(QStringLiteral("PLOTS"));
    auto* lay = new QVBoxLayout(dlg);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    menuBar = new QMenuBar(dlg);
    lay->setMenuBar(menuBar);
    mnuFile = menuBar->addAction(QString());

    QMenu* prnt = menuBar->addMenu(QStringLiteral("&PRINT"));
    mnuPrnt = prnt->menuAction();
    mnuPFit.Bind(this, "mnuPFit_Click", [this](int i) { mnuPFit_Click(i); });
    mnuPFit.Add(prnt, 0, kPFit[0]);
    mnuPFit.Add(prnt, 1, kPFit[1]);
    // The separators of these menus share one array under different indexes. Number 5 is the one
    // SETSNC hides together with the two multi-page items.
    mnuSep.Add(prnt, 5, "-");
    mnuPFit.Add(prnt, 2, kPFit[2]);

    QMenu* hres = menuBar->addMenu(QStringLiteral("&Resolution"));
    mnuHRes = hres->menuAction();
    mnuHFit.Bind(this, "mnuHFit_Click", [this](int i) { mnuHFit_Click(i); });
    mnuHFit.Add(hres, 0, kHFit[0]);
    mnuSep.Add(hres, 0, "-");
    mnuHFit.Add(hres, 1, kHFit[1]);
    mnuSep.Add(hres, 1, "-");
    mnuHFit.Add(hres, 2, kHFit[2]);

    QMenu* stdf = menuBar->addMenu(QStringLiteral("DrawWidth"));
    mnuStdF = stdf->menuAction();
    mnuStdF->setVisible(false);
    mnuStFi.Bind(this, "mnuStFi_Click", [this](int i) { mnuStFi_Click(i); });
    mnuStFi.Add(stdf, 0, "Standard");
    mnuStFi.Add(stdf, 1, "Fine");

    QMenu* fons = menuBar->addMenu(QStringLiteral("FontSize"));
    mnuFonS = fons->menuAction();
    mnuFoLMS.Bind(this, "mnuFoLMS_Click", [this](int i) { mnuFoLMS_Click(i); });
    mnuFoLMS.Add(fons, 0, "Large");
    mnuFoLMS.Add(fons, 1, "Medium");
    mnuFoLMS.Add(fons, 2, "Small");

    mnuView = menuBar->addAction(QStringLiteral("&VIEW"));
    QObject::connect(mnuView, &QAction::triggered, dlg, [this] { Run("mnuView_Click", [this] { mnuView_Click(); }); });
    mnuNotUsed = menuBar->addAction(QStringLiteral("&NotUsed"));
    mnuNotUsed->setVisible(false);

    QMenu* tble = menuBar->addMenu(QStringLiteral("&Tables"));
    mnuTble = tble->menuAction();
    mnuTbl.Bind(this, "mnuTbl_Click", [this](int i) { mnuTbl_Click(i); });
    mnuTbl.Add(tble, 0, kTbl[0]);
    mnuTbl.Add(tble, 1, kTbl[1]);
    mnuSep.Add(tble, 3, "-");
    mnuTbl.Add(tble, 2, kTbl[2]);
    mnuTbl.Add(tble, 3, kTbl[3]);
    mnuSep.Add(tble, 4, "-");
    mnuTbl.Add(tble, 4, kTbl[4]);

    mnuPGPS = menuBar->addAction(QStringLiteral("PrintCPnt&GPS"));
    QObject::connect(mnuPGPS, &QAction::triggered, dlg, [this] { Run("mnuPGPS_Click", [this] { mnuPGPS_Click(); }); });
    mnuShIn = menuBar->addAction(QStringLiteral("ShowData"));
    QObject::connect(mnuShIn, &QAction::triggered, dlg, [this] { Run("mnuShIn_Click", [this] { mnuShIn_Click(); }); });
    mnuHelp = menuBar->addAction(QStringLiteral("Help"));
    QObject::connect(mnuHelp, &QAction::triggered, dlg, [this] { Run("mnuHelp_Click", [this] { mnuHelp_Click(); }); });
    mnuTMR = menuBar->addAction(QStringLiteral("Time"));
    mnuTMR->setVisible(false);

    // The copy popup of a plot outside the editing modes.
    mnuCImge = new QMenu(QStringLiteral("Copy Plot"), dlg);
    mnuCImgeItem.Bind(this, "mnuCImge_Click", [this](int i) { mnuCImge_Click(i); });
    mnuCImgeItem.Add(mnuCImge, 0, kCopyItem);
    mnuSep.Add(mnuCImge, 7, "-");
    // The caption is empty until a right click fills it in Pict1_MouseDown.
    mnuCImgeItem.Add(mnuCImge, 1, "");
    EDITMENUS(dlg);

    CSForm1 = new QScrollArea(dlg);
    // The inner widget keeps the size that showPicture gives it, and the scroll ranges follow from
    // that size.
    CSForm1->setWidgetResizable(false);
    CSForm1->setBackgroundRole(QPalette::Dark);
    area_ = new QWidget;
    Pict1 = new PictureBox(area_, this);
    CSForm1->setWidget(area_);
    lay->addWidget(CSForm1);
    // As children of the picture the labels scroll with it, and their positions use the same
    // coordinates as its mouse events.
    for (int i = 0; i < 3; ++i) csHyperText1[i] = new HyperLabel(Pict1, this, i);
    csHyperText1[1]->setToolTip(QStringLiteral("Click anywhere WITHIN this box to remove it."));

    Timer1 = new QTimer(dlg);
    Timer1->setInterval(100);
    QObject::connect(Timer1, &QTimer::timeout, dlg, [this] { Run("Timer1_Timer", [this] { Timer1_Timer(); }); });
    return dlg;
}

void Form5::ReleaseControls() {
    for (auto* m : {&mnuPFit, &mnuHFit, &mnuStFi, &mnuFoLMS, &mnuTbl, &mnuSep, &mnuCImgeItem}) m->Clear();
    for (auto* m : {&mnuTPt, &mnuPnt, &mnuSetC, &mnuSetL}) m->Clear();
}

// ---------------------------------------------------------------- scroll values

int Form5::HValue() const { return CSForm1 ? CSForm1->horizontalScrollBar()->value() : 0; }
int Form5::VValue() const { return CSForm1 ? CSForm1->verticalScrollBar()->value() : 0; }
int Form5::HMax() const { return CSForm1 ? CSForm1->horizontalScrollBar()->maximum() : 0; }
int Form5::VMax() const { return CSForm1 ? CSForm1->verticalScrollBar()->maximum() : 0; }
// The scroll bar limits the value to its own range, so callers may aim past the end, as the End
// key does with the full picture size.
void Form5::SetHValue(double v) {
    if (CSForm1) CSForm1->horizontalScrollBar()->setValue(rt::CLng(v));
}
void Form5::SetVValue(double v) {
    if (CSForm1) CSForm1->verticalScrollBar()->setValue(rt::CLng(v));
}

// ---------------------------------------------------------------- load, activation, closing

void Form5::Form_Load() {
    // The values on opening are kept so that Form_Unload can tell whether the settings need
    // saving.
    st.LOADPTR = PTRSTYLE;
    st.LOADDX = PLUSDX;
    st.LOADDY = PLUSDY;
    st.CURLONG = st.CURLAT = 0;
    PLOTCHG = 0;
    st.VIEWCHG = 0;
    st.RANDOMCP = ~CPCHART;
    STARTTMR();
    st.OPSHOWN.Erase();
    if (TBLCHG(0)) COMBT();
    BUILDFV();
    CPTABLE(1, 0) = static_cast<float>(PLOTMODE(2));
    VIEWEN();
    if (!FNBLANK(EVSPECS(2, 0))) {
        // A request of -1 in EVSPECS(2, 0) opens the plot in high resolution with fit 0. It is
        // cleared after use, so it acts on one opening only.
        if (rt::Val(EVSPECS(2, 0)) == -1) {
            PLOTHIRES = -1;
            st.HIRES = -1;
            PLOTRES = 0;
        }
        EVSPECS(2, 0) = "";
    }
    // The former canvas must be remembered before the swap, and the swap must come before DRAW, so
    // that the plot lands on this window's canvas.
    previousCanvas_ = &rt::canvas();
    rt::SetCanvas(&canvas_);
    DRAW(0);
    PLOTTMR(0);
    // Set until the first activation, which places the window and scrolls it; mouse presses are
    // ignored until then.
    FORMLOAD = -1;
    st.HIRES = PLOTHIRES;

    mnuPrnt->setVisible(!(ROLECOMM && !st.HIRES));
    // With TXACTIVE and ROLECOMP at 0 both complements are -1 and let CPFLAG & PLOTKIND through; a
    // -1 in either one makes the result 0 and hides the item.
    st.CPGPSMENU = ~TXACTIVE & ~ROLECOMP & CPFLAG & PLOTKIND;
    mnuPGPS->setVisible(st.CPGPSMENU != 0);
    SETSNC();
    mnuStFi.SetChecked(0, !PLOTFINE);
    mnuStFi.SetChecked(1, PLOTFINE != 0);
    mnuStdF->setVisible(st.HIRES && (!ROLECOMM || PLOTMODE(0) || PLOTBCN));
    for (int i = 0; i <= 2; ++i) mnuFoLMS.SetChecked(i, i == PLOTFONT);
    st.NROWS = rt::CInt(rt::Val(PLOTXFER(0, 1)));
    mnuShIn->setVisible(PLOTMODE(0) != 0);
    EDITLOAD();
    ONCEFLAGS(3) = 0;
    MSEPTR(1 - PTRSTYLE);
    MRGLMTBL();
    Widget()->setWindowState(Qt::WindowMaximized);
    // Mode 0 returns the window to normal size when both timer flags are set; otherwise it does
    // nothing and the window stays maximised.
    HSIZE(0, "");
}

void Form5::Form_Activate() {
    if (!(TMRFLAGS(0) && TMRFLAGS(3)) && WindowState() != 2) SetWindowState(2);
    // The scroll maxima follow the window's size.
    if (Widget()->layout()) Widget()->layout()->activate();
    // The framework centres a window as it shows it: beside the timer the
    // first activation places it again.
    if (FORMLOAD) st.SIDEPOS.clear();
    // With no saved scroll position, the first activation scrolls to the point in CRSGRID(1, 1)
    // and (1, 2). Its share of the plot's extent becomes the same share of the scroll range: with
    // XMIN 100, XEXT 400 and a scaled position of 200, the bar goes to a quarter of HMax. A zero
    // extent is skipped to avoid dividing by it.
    if (PLOTSCRX + PLOTSCRY == 0 && FORMLOAD) {
        HSIZE(1, "L");
        if (Widget()->layout()) Widget()->layout()->activate();
        if (XEXT) SetHValue(HMax() * (rt::Val(CRSGRID(1, 2)) * LLSCALE - XMIN) / XEXT);
        if (YEXT) SetVValue(VMax() * (rt::Val(CRSGRID(1, 1)) * LLSCALE - YMIN) / YEXT);
    } else {
        HSIZE(1, "L");
        SETOV(1);
    }
    FORMLOAD = 0;
}

void Form5::Form_Resize() {
    if (WindowState() != 0) return;
    // The scroll values are saved before the window is placed and put back after it, since a new
    // size can change the scroll ranges.
    SETOV(0);
    HSIZE(1, "L");
    SETOV(1);
}

void Form5::HSIZE(int mode, const std::string& letter) {
    if (!(TMRFLAGS(0) && TMRFLAGS(3)) || !Widget()) return;
    if (mode == 0) {
        SetWindowState(0);
        return;
    }
    // A side already taken is not applied again. SIDEPOS is stored before setGeometry below, so a
    // nested Form_Resize stops here instead of placing the window once more.
    if (mode != 1 || rt::UCase(letter) == st.SIDEPOS) return;
    st.SIDEPOS = rt::UCase(letter);
    if (st.SIDEPOS != "L") return;
    const double sw = canvas_.ScreenWidth(), sh = canvas_.ScreenHeight();
    SetWindowState(0);
    // The window starts 5% down the screen and takes 90% of its height: on 1000 pixels, top 50 and
    // height 900. The 230 added to the width is in twips, like sw.
    Widget()->setGeometry(0, rt::CLng(0.05 * sh / kTwips), rt::CLng((sw / 2 + 230) / kTwips), rt::CLng(0.9 * sh / kTwips));
}

void Form5::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel, (void)UnloadMode;
    COMBT();
    RSFMTD = 0;
    // Changes made on the plot are added to the editor's dirty flag; a flag already set stays set.
    EDDIRTY = EDDIRTY | PLOTCHG;
}

void Form5::Form_Unload(int& Cancel) {
    (void)Cancel;
    st.SIDEPOS.clear();
    if (PTRSTYLE != st.LOADPTR || PLUSDX != st.LOADDX || PLUSDY != st.LOADDY || st.VIEWCHG) SAVEPTH();
    // Read while the scroll bars still exist, so that the next opening can return to this place.
    SETOV(0);
    if (auto* out = dynamic_cast<rt::qt::FormBase*>(FORMTBL(1)); out && out != this && out->Loaded()) out->Unload();
    // Later drawing must not go to this window's canvas. If the former canvas was the recording
    // one, null is passed in its place.
    rt::SetCanvas(previousCanvas_ == &rt::recording() ? nullptr : previousCanvas_);
    previousCanvas_ = nullptr;
}

void Form5::close() { Unload(rt::qt::vbFormCode); }

// ---------------------------------------------------------------- drawing

void Form5::DRAW(int redraw) {
    DRAWPLOT(redraw);
    showPicture();
}

void Form5::showPicture() {
    if (!Pict1) return;
    const QImage& img = canvas_.Image();
    // The canvas measures its top in twips; a negative offset counts as 0 below.
    const int top = static_cast<int>(rt::CLng(canvas_.Top() / kTwips));
    Pict1->resize(img.size());
    Pict1->move(0, top > 0 ? top : 0);
    // The offset is added to the height so that the picture's last rows can still be scrolled into
    // view: an 800 pixel image at offset 20 needs 820.
    area_->resize(img.width(), img.height() + (top > 0 ? top : 0));
    const rt::CanvasHost& host = canvas_.Host();
    if (!host.caption.empty()) Widget()->setWindowTitle(rt::qt::ToQ(host.caption));
    // A step of less than one pixel would become 0 and stop the bar from moving, hence the minimum
    // of 1.
    CSForm1->horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(host.hSmall / kTwips)));
    CSForm1->horizontalScrollBar()->setPageStep(std::max(1, static_cast<int>(host.hLarge / kTwips)));
    CSForm1->verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(host.vSmall / kTwips)));
    CSForm1->verticalScrollBar()->setPageStep(std::max(1, static_cast<int>(host.vLarge / kTwips)));
    Pict1->update();
}

void Form5::REPLOT(int restore) {
    if (PLOTMODE(2)) {
        BLDCTX(0) = -1;
        BLDCTX(3) = -1;
        BLDCTX(4) = BLDCTX(3);
        if (restore) {
            CPCODES = PLOTXFER(0, 0);
            // PLOTXFER(1, 0) holds eight characters per entry, of which the sixth and seventh are
            // read: positions 6 and 7 for entry 1, 14 and 15 for entry 2.
            for (int i = 1; i <= CPMAX; ++i) CPTABLE(0, i) = static_cast<float>(rt::Val(rt::Mid(PLOTXFER(1, 0), 8 * i - 2, 2)));
        }
        // The same eight-character spacing applies here, but the first seven characters form the
        // value: entry 2 starts at position 9.
        for (int i = 1; i <= CPMAX; ++i) CPTABLE(1, i) = static_cast<float>(rt::Val(rt::Mid(PLOTXFER(2, 0), 8 * i - 7, 7)));
        BUILDFRSH(0, -1);
        BUILDFV();
    } else {
        BUILDFRSH(0, -1);
    }
    DRAW(-1);
}

void Form5::BUILDFV() {
    if (CPCHART != CREWCHART && CPFLAG && PLOTKIND) BUILDFRSH(0, 1);
}

void Form5::COMBT() {
    // Flag 1 covers the two W/Pnt tables and flag 2 the two landmass tables, as set in
    // mnuTbl_Click; a table group without its flag is not merged again.
    if (TBLCHG(1)) MRGWPTBL();
    if (TBLCHG(2)) MRGLMTBL();
}

// ---------------------------------------------------------------- menus

void Form5::SETSNC() {
    mnuSep.SetVisible(5, st.HIRES != 0);
    mnuPFit.SetVisible(0, st.HIRES != 0);
    mnuPFit.SetVisible(1, st.HIRES != 0);
    const std::string r = st.HIRES ? "HRes" : "LRes";
    // Each of the two texts is 14 characters long with its leading space, so PLOTRES 0 takes
    // positions 1 to 14 and PLOTRES 1 takes 15 to 28.
    const std::string t = st.HIRES ? rt::Mid(" (Enlarged 2D) (FitScrWH 1D)", 14 * PLOTRES + 1, 14) : "";
    for (int i = 0; i <= 2; ++i) {
        const std::string c = mnuPFit.Caption(i);
        // Everything between "Fit " and "Plot" is replaced, so repeated calls do not pile up text.
        // In high resolution with PLOTRES 1, "Fit Plot to One Page" becomes "Fit HRes (FitScrWH
        // 1D) Plot to One Page".
        mnuPFit.SetCaption(i, rt::Left(c, 4) + r + t + " " + rt::Mid(c, rt::InStr(c, "Plot")));
    }
    for (int i = 0; i <= 2; ++i) mnuHFit.SetChecked(i, false);
    mnuHFit.SetChecked(st.HIRES ? PLOTRES : 2, true);
}

void Form5::mnuHFit_Click(int Index) {
    PLOTRES = Index;
    // Items 0 and 1 are the high resolution fits and start again from the top left corner; item 2
    // is low resolution.
    if (Index <= 1) {
        PLOTSCRX = PLOTSCRY = 0;
        SETOV(1);
        PLOTHIRES = st.HIRES = -1;
        VIEWEN();
        mnuPrnt->setVisible(true);
        mnuPGPS->setVisible(st.CPGPSMENU != 0);
        // The read-out was placed for the old scale, so it is taken down before the redraw.
        HYP012(-2);
        st.VIEWCHG = -1;
        SETOV(1);
    } else {
        PLOTHIRES = st.HIRES = 0;
        VIEWEN();
        mnuPrnt->setVisible(!ROLECOMM);
        // In low resolution the GPS item also needs ROLESTD.
        mnuPGPS->setVisible((st.CPGPSMENU & ROLESTD) != 0);
        HYP012(-2);
        st.VIEWCHG = -1;
        SetHValue(0);
        SetVValue(0);
    }
    mnuStdF->setVisible(st.HIRES != 0);
    SETSNC();
    DRAW(0);
}

void Form5::mnuStFi_Click(int Index) {
    PLOTFINE = Index == 1 ? -1 : 0;
    // VIEWCHG makes Form_Unload save the settings.
    st.VIEWCHG = -1;
    for (int i = 0; i <= 1; ++i) mnuStFi.SetChecked(i, i == Index);
    VIEWEN();
    DRAW(-1);
}

void Form5::mnuFoLMS_Click(int Index) {
    PLOTFONT = Index;
    st.VIEWCHG = -1;
    for (int i = 0; i <= 2; ++i) mnuFoLMS.SetChecked(i, i == Index);
    VIEWEN();
    DRAW(-1);
}

void Form5::mnuView_Click() {
    SETOV(0);
    // The options dialog fills its list only in mode 2, so this must be set before it opens.
    OPTMODE = 2;
    if (FORMTBL(4)) FORMTBL(4)->ShowModal();
    if (OPTSCHG) {
        SETSNC();
        SETOV(1);
        DRAW(-1);
    }
    // The change is carried into VIEWCHG for saving on close. OPTSCHG is then cleared, or a later
    // visit ended with Cancel would redraw as well.
    st.VIEWCHG = st.VIEWCHG | OPTSCHG;
    OPTSCHG = 0;
}

void Form5::mnuTbl_Click(int Index) {
    // Items 0 to 3 open FILENAMES(21) to FILENAMES(24) and flag their table group. Item 4 opens no
    // file and rebuilds only if a flag is already set.
    if (Index >= 0 && Index <= 3) {
        if (Index <= 1) TBLCHG(1) = -1;
        else TBLCHG(2) = -1;
        TBLCHG(0) = TBLCHG(1) | TBLCHG(2);
        EDITFILE(EDITORCMD, FILENAMES(21 + Index));
    }
    if (TBLCHG(0)) {
        COMBT();
        // REPLOT(-1) reads CPCODES back from PLOTXFER(0, 0), so the current codes are stored there
        // before the rebuild calls run.
        PLOTXFER(0, 0) = CPCODES;
        BUILDCRSE(-1);
        BUILDCRSD(-1);
        REPLOT(-1);
    }
}

void Form5::showText(int slot, const std::string& title, int mode, int prkind) {
    TXSLOT = slot;
    TXTITLE = title;
    // Mode 0 leaves TXWMODE as it was.
    if (mode) TXWMODE = mode;
    TXPRKIND = prkind;
    if (FORMTBL(2)) FORMTBL(2)->ShowModal();
}

void Form5::mnuPGPS_Click() {
    SETOV(0);
    TXTEXT.clear();
    showText(-10, "CP Crew Lat/Longs - " + EVTITLE, 0, -2);
    // The print kind of -2 applies to this one display and is reset once the window has closed.
    TXPRKIND = 0;
}

void Form5::mnuShIn_Click() {
    SETOV(0);
    std::string t;
    if (PLOTMODE(2)) {
        // Each heading is padded to seven characters plus a space, which lines it up with the
        // eight-character entries printed below.
        for (int n = 1; n <= CPMAX; ++n) t += FNRJUST("#" + FNSTR(n), 7) + " ";
        t += CRLF + PLOTXFER(1, 0) + CRLF + PLOTXFER(2, 0) + CRLF;
    }
    for (int b = 1; b <= st.NROWS; ++b) {
        t += FMTNUM(b, 0, 3) + "   " + PLOTXFER(b, 1);
        if (b == 1) t += "      " + KEYWORDS(1);
        t += CRLF;
    }
    TXTEXT = t;
    showText(30, "Current Instruction's Data", 1, TXPRKIND);
}

void Form5::mnuHelp_Click() {
    const std::string keep = HELPTOPIC;
    HELPTOPIC = "U";
    SHOWHELP();
    HELPTOPIC = keep;
}

void Form5::mnuCImge_Click(int Index) { st.POPPICK = Index; }

// ---------------------------------------------------------------- keys

void Form5::Form_KeyPress(int& KeyAscii) {
    // These are character codes: 18 is Ctrl+R, 27 Esc, 9 Tab, 46 the full stop and 47 the slash.
    // Setting KeyAscii to 0 marks the key as used up.
    switch (KeyAscii) {
        case 18:
            KeyAscii = 0;
            mnuTbl_Click(4);
            break;
        case 27:
            // With a T/Pnt operation pending the key's release cancels it; the
            // press must not reach the dialog, which would close on it.
            if (st.OPPTR <= 1) close();
            KeyAscii = 0;
            break;
        case 9:
            KeyAscii = 0;
            close();
            break;
        case 46:
            KeyAscii = 0;
            // The full stop draws a small cross at the last mouse position and reads it out
            // without a table search; the slash below searches the table first.
            PSXHR();
            SETOV(0);
            PRRTN(0);
            break;
        case 47:
            KeyAscii = 0;
            SETOV(0);
            PRRTN(-1);
            break;
        default: EDITKEYPRESS(KeyAscii); break;
    }
}

void Form5::Pict1_KeyPress(int& KeyAscii) {
    if (KeyAscii == 3) COPYIMG();
}

void Form5::Form_KeyDown(int& KeyCode, int Shift) {
    const double winW = Widget()->width(), winH = Widget()->height();
    const bool editor = PLOTMODE(0) == -1;
    // These are virtual key codes, not characters: 36 is Home, 35 End, 33 and 34 Page Up and Page
    // Down, 45 Insert, 46 Delete and 37 to 40 the arrows. So 46 here is Delete, while in
    // Form_KeyPress it is the full stop.
    switch (KeyCode) {
        case 36:
            SetVValue(0);
            SetHValue(0);
            break;
        case 35:
            SetVValue(Pict1->height());
            SetHValue(Pict1->width());
            break;
        case 33: SetVValue(std::max(0.0, rt::CLng(VValue()) - 0.75 * winH)); break;
        case 34: SetVValue(VValue() + 0.75 * winH); break;
        case 45:
            // From the instructions editor the key inserts a T/Pnt instead of scrolling.
            if (editor) {
                EDITKEYDOWN(KeyCode);
                return;
            }
            SetHValue(std::max(0.0, rt::CLng(HValue()) - 0.75 * winW));
            break;
        case 46:
            if (editor) {
                EDITKEYDOWN(KeyCode);
                return;
            }
            SetHValue(HValue() + 0.75 * winW);
            break;
        case 37:
        case 38:
        case 39:
        case 40:
            if (Shift & 1) {
                // Shift with an arrow shifts the "+" by a quarter pixel and puts it in place
                // again. Label positions are rounded to whole pixels, so it takes four presses to
                // move it by one.
                PLUSDX += 0.25f * ((KeyCode == 39) - (KeyCode == 37));
                PLUSDY += 0.25f * ((KeyCode == 40) - (KeyCode == 38));
                HYPER(-1, -1, SCRATCH1, SCRATCHN1, SCRATCHN2);
            } else if (Shift & 2) {
                // Ctrl with an arrow swaps the pointer style between 0 and -1, which gives pointer
                // code 1 or 2.
                PTRSTYLE = ~PTRSTYLE;
                MSEPTR(1 - PTRSTYLE);
            } else if (Shift & 4) {
                if (csHyperText1[0]->isVisible()) {
                    csHyperText1[2]->setVisible(!csHyperText1[2]->isVisible());
                    Widget()->activateWindow();
                }
            } else {
                nudge(KeyCode);
            }
            break;
        default: EDITKEYDOWN(KeyCode); return;
    }
    // Keys handled here are used up; keys given to EDITKEYDOWN return earlier, so its own value of
    // KeyCode stands.
    KeyCode = 0;
}

void Form5::Form_KeyUp(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == 27 && st.OPPTR > 1) {
        HYP012(-1);
        st.OPFLAGS.Erase();
        // OPPTR must be 0 before MSEPTR runs, because MSEPTR adds it to the pointer code.
        st.OPPTR = 0;
        MSEPTR(1 - PTRSTYLE);
    }
}

void Form5::nudge(int keyCode) {
    if (PLOTSCRX + PLOTSCRY == 0) SETOV(0);
    // One press moves the point by one scaled unit, which is 1 / LLSCALE in lat/long terms.
    const float dx = static_cast<float>((keyCode == 39) - (keyCode == 37)) / LLSCALE;
    const float dy = static_cast<float>((keyCode == 40) - (keyCode == 38)) / LLSCALE;
    SCRATCH4 = FNTXT(st.DOWNX, st.DOWNY);
    // This takes the start from the last mouse position only where CURLONG or CURLAT is still 0,
    // so repeated presses add up from the point already reached.
    HYPXYN(SCRATCH4);
    st.CURLONG += dx;
    st.CURLAT += dy;
    SCRATCHN1 = FNTOSCR(st.CURLONG * static_cast<double>(LLSCALE), 1);
    SCRATCHN2 = FNTOSCR(st.CURLAT * static_cast<double>(LLSCALE), 2);
    SCRATCH1 = FNTXT(SCRATCHN1, SCRATCHN2);
    HYPER(-1, -1, SCRATCH1, SCRATCHN1, SCRATCHN2);
    HYP012(0);
}

// ---------------------------------------------------------------- mouse

void Form5::Pict1_MouseDown(int Button, int Shift, float X, float Y) {
    if (FORMLOAD) return;
    if (Button & 2) {
        // Outside the editing modes the right button offers the copy of the image.
        if (PLOTMODE(1) || PLOTMODE(2)) {
            EDITRIGHT(Shift);
            return;
        }
        mnuSep.SetVisible(7, !PLOTEDIT);
        mnuCImgeItem.SetVisible(1, !PLOTEDIT);
        if (!PLOTEDIT) mnuCImgeItem.SetCaption(1, "NOTE:- Graphically Set/Edit Courses in [Instr'ns]");
        // Closing the menu without a choice leaves -1 here. Choosing the note stores 1, which does
        // nothing; only 0 copies the image.
        st.POPPICK = -1;
        popup(mnuCImge);
        if (st.POPPICK == 0) COPYIMG();
        return;
    }
    if (!(Button & 1)) return;
    st.BTNDOWN = -1;
    // Zero means no point yet, so the next arrow key starts from the new mouse position.
    st.CURLONG = st.CURLAT = 0;
    if (Shift & 2) {
        // Ctrl with a click turns the running read-out on or off; while it is on, dragging shows
        // the position instead of scrolling the plot.
        st.CURSORON = ~st.CURSORON;
        SETOV(0);
    } else if (st.CURSORON) {
        MSEPTR(1 - PTRSTYLE);
        HYP012(0);
        HYPER(-1, 0, "", X, Y);
    } else {
        // Any move clears this again, so on release it tells a plain click from a drag.
        st.STILL = -1;
        st.DOWNX = X;
        st.DOWNY = Y;
        MSEPTR(5);
    }
}

void Form5::Pict1_MouseMove(int Button, int Shift, float X, float Y) {
    (void)Shift;
    st.MOVEX = X;
    st.MOVEY = Y;
    st.STILL = 0;
    if (st.BTNDOWN && (Button & 1)) {
        if (st.CURSORON) {
            HYPER(-1, 0, "", X, Y);
        } else {
            const float hmax = static_cast<float>(HMax()), vmax = static_cast<float>(VMax());
            // The scroll follows the distance since the last mouse event, scaled to the scroll
            // range. With PLOTW 1200 and a range of 600, a move of 24 pixels scrolls 24 / 1.2 /
            // 1200 * 600 = 10. FNZZ keeps the result between 0 and the maximum.
            SetHValue(FNZZ(HValue() + (X - st.DOWNX) / 1.2f / PLOTW * hmax, hmax));
            SetVValue(FNZZ(VValue() + (Y - st.DOWNY) / 1.2f / PLOTH * vmax, vmax));
        }
    }
    // Updated on every move, even with no button down, so the keyboard read-outs and the arrow
    // keys work from where the pointer is.
    st.DOWNX = X;
    st.DOWNY = Y;
}

void Form5::Pict1_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift, (void)X, (void)Y;
    st.BTNDOWN = 0;
    SETOV(0);
    if (Button & 1) {
        if (st.CURSORON) {
            HYP012(-2);
        } else if (st.STILL) {
            // The hint about placing the "+" shows while the two offsets add up to nearly 0, and
            // ONCEFLAGS(6) keeps it from coming back on each click.
            if (std::fabs(PLUSDX + PLUSDY) < EPS3 && !ONCEFLAGS(6)) {
                SHOWMSG(-1, 0, 48,
                        "Important ***" + CRLF + CRLF + "See the Help 'Showing Lat/Longs' section for" + CRLF +
                            "details on setting the position of the '+' symbol" + CRLF +
                            "at the top left corner of the lat/long.");
                ONCEFLAGS(6) = -1;
            }
            PRRTN(-1);
        }
    }
    MSEPTR(1 - PTRSTYLE);
}

void Form5::popup(QMenu* menu) {
    if (QAction* a = rt::qt::PopupMenu(menu, QCursor::pos())) a->trigger();
}

// ---------------------------------------------------------------- read-out

float Form5::FNZZ(float value, float maximum) {
    if (value < 0) return 0;
    if (value > maximum) return maximum;
    return value;
}

std::string Form5::FNTXT(float x, float y) const {
    // The vertical position gives the latitude, which comes first in the text, and the horizontal
    // one the longitude.
    return FMTLL(TPDEC, FNFROMSCR(y, 2) / LLSCALE, FNFROMSCR(x, 1) / LLSCALE);
}

int Form5::FNLNR(const std::string& a, const std::string& b) {
    const double va = rt::Val(a), vb = rt::Val(b);
    // The limits themselves do not match: 51.50 agrees with 51.51 but not with 51.53. The result
    // is -1 or 0.
    return va - 0.02 < vb && vb < va + 0.02 ? -1 : 0;
}

void Form5::PRRTN(int lookup) {
    SCRATCHN1 = st.DOWNX;
    SCRATCHN2 = st.DOWNY;
    SCRATCH1 = FNTXT(st.DOWNX, st.DOWNY);
    SCRATCH4 = SCRATCH1;
    const std::string la = rt::Left(SCRATCH4, 5), lo = rt::Mid(SCRATCH4, 8, 5);
    // On entry -1 asks for a table search. A hit sets it to 0, and HYPER then leaves the "+"
    // hidden; with no hit it stays -1 and the "+" marks the spot.
    if (lookup == -1) {
        for (int i = 1; i <= TBLCNT; ++i) {
            if (FNLNR(la, rt::Left(FNTRIM(WPTABLE(i, 2)), 5)) && FNLNR(lo, rt::Left(FNTRIM(WPTABLE(i, 3)), 5))) {
                lookup = 0;
                GETTBL(SCRATCH4, SCRATCH1);
                break;
            }
        }
    }
    // GETTBL can leave the label blank when no row of the file matches; the read-out on screen
    // then stays as it is.
    if (FNBLANK(SCRATCH1)) return;
    // Besides hiding the labels this zeroes CURLONG and CURLAT, which lets HYPXYN at the end set
    // them afresh.
    HYP012(-2);
    HYPER(lookup, -1, SCRATCH1, SCRATCHN1, SCRATCHN2);
    HYP012(0);
    HYPXYN(SCRATCH1);
}

void Form5::GETTBL(const std::string& text, std::string& label) {
    int opened = 0;
    OPENFL(opened, 26, -1);
    if (!opened) return;
    const std::string la = rt::Left(text, 5), lo = rt::Mid(text, 8, 5);
    std::string line;
    while (!rt::Eof(26)) {
        rt::LineInput(26, line);
        const double n = rt::Val(rt::Left(line, 4));
        // Only rows whose first four characters give a number above 0 and below 10000 count as
        // table entries.
        if (FNBLANK(line) || !(n > 0 && n < 10000)) continue;
        INLINE = line;
        DATAIN(-1, 0, "Table File");
        // The position normally sits in fields 3 and 4. When both are blank, g becomes 2 and
        // fields 5 and 6 are used, with the label marked "(Cht)" instead of "(GPS)".
        const int g = FNBLANK(FIELDS(3)) && FNBLANK(FIELDS(4)) ? 2 : 0;
        // Emptied for each entry examined, so the label holds text only if the last one examined
        // matched.
        label.clear();
        if (!FNLNR(la, rt::Left(FIELDS(3 + g), 5)) || !FNLNR(lo, rt::Left(FIELDS(4 + g), 5))) continue;
        label = rt::Left(FIELDS(1), 4) + " " + FIELDS(2) + CRLF + FIELDS(3 + g) + "-" + FIELDS(4 + g) +
                (g == 0 ? "(GPS)" : "(Cht)");
        if (g == 0 && !FNBLANK(FIELDS(5))) label += CRLF + FIELDS(5) + "-" + FIELDS(6) + "(Cht)";
        if (!FNBLANK(FIELDS(8)) && (ROLEFULL || ROLECOMM)) {
            // Field 8 is parsed through the same INLINE and DATAIN as the row itself, so this
            // comes after the other fields have been put into the label.
            INLINE = FIELDS(8);
            DATAIN(0, 0, CH3 + " ");
            label += CRLF + "GPS vs Cht: " + FNSTRS(FLDVAR(1)) + "^ " + FNSTRS(FLDVAR(2)) + "> " + FNSTRS(FLDVAR(3)) +
                     "/ m ";
        }
        break;
    }
    CLOSEFL(26);
}

void Form5::HYPER(int marker, int index, const std::string& text, float x, float y) {
    auto place = [this](int i, const std::string& t) {
        QLabel* l = csHyperText1[i];
        // The text is kept apart from the widget because HYP012(0) copies it to the clipboard.
        labelText_[i] = t;
        l->setText(rt::qt::ToQ(t));
        l->adjustSize();
        return l;
    };
    // A positive index fills that label and puts it below and to the left of the point. A negative
    // one writes the given text in box 0, below and to the right. Zero ignores the text, works out
    // the lat/long from x and y and puts box 0 below and to the left.
    if (index > 0) {
        QLabel* l = place(index, text);
        l->move(rt::CLng(x - l->width()), rt::CLng(y + l->height()));
    } else if (index < 0) {
        QLabel* l = place(0, text);
        const double h = l->height();
        // The gap is a fifth of the label's height: 4 pixels for a height of 20. The label must
        // already have its final size, which place() sees to.
        l->move(rt::CLng(x + h / 5), rt::CLng(y + h / 5));
    } else {
        QLabel* l = place(0, FNTXT(x, y));
        const double h = l->height();
        l->move(rt::CLng(x - h / 5 - l->width()), rt::CLng(y + h / 5));
    }
    QLabel* plus = csHyperText1[2];
    QFont f = canvas_.CurrentFont();
    // A canvas font size below 1 counts as 8, which gives a "+" of 10 points.
    f.setPointSizeF(1.25 * (canvas_.Font().size >= 1 ? canvas_.Font().size : 8));
    plus->setFont(f);
    place(2, "+");
    const double pw = canvas_.TextWidth("+"), ph = canvas_.TextHeight("+");
    // Half the canvas's text size centres the "+" on the point; PLUSDX and PLUSDY hold the user's
    // correction.
    plus->move(rt::CLng(x - pw / 2 + PLUSDX), rt::CLng(y - ph / 2 + PLUSDY));
    if (!st.CURSORON && marker) HYP012(2);
}

void Form5::HYP012(int code) {
    switch (code) {
        case 0:
            csHyperText1[0]->show();
            csHyperText1[0]->raise();
            // Showing the read-out also puts its text on the clipboard.
            rt::qt::clipboard().SetText(labelText_[0]);
            Widget()->activateWindow();
            break;
        case 1: csHyperText1[1]->show(); break;
        case 2:
            csHyperText1[2]->show();
            csHyperText1[2]->raise();
            break;
        case -1:
            csHyperText1[1]->hide();
            csHyperText1[2]->hide();
            break;
        case -2:
            st.CURLONG = st.CURLAT = 0;
            csHyperText1[0]->hide();
            csHyperText1[2]->hide();
            break;
        default: break;
    }
}

// A click on box 0 gives -2, which hides it and the "+"; box 1 gives -1, which hides it and the
// "+"; the "+" gives 0, which shows box 0 and copies its text again.
void Form5::csHyperText1_Click(int Index) { HYP012(Index - 2); }

void Form5::HYPXYN(const std::string& text) {
    // The last six characters are read as longitude and the first six as latitude, and only into
    // values that are still 0.
    if (st.CURLONG == 0) st.CURLONG = static_cast<float>(rt::Val(rt::Right(text, 6)));
    if (st.CURLAT == 0) st.CURLAT = static_cast<float>(rt::Val(rt::Left(text, 6)));
}

void Form5::PSXHR() {
    canvas_.SetDrawWidth(1);
    // Each step sets one point on the horizontal and one on the vertical arm, 13 along each. They
    // go into the canvas image itself, not into a label, so HYP012 cannot hide them.
    for (int j = -6; j <= 6; ++j) {
        canvas_.SetForeColor(FNPALETTE(j == 0 ? 0 : 12));
        canvas_.PSet(st.DOWNX - j, st.DOWNY);
        canvas_.PSet(st.DOWNX, st.DOWNY - j);
    }
    if (Pict1) Pict1->update();
}

void Form5::MSEPTR(int code) {
    int p = code;
    // Only the plain pointer is altered by a pending operation: with PTRSTYLE 0 and OPPTR 11 the
    // code is 1 + 11 = 12, the forbidden sign.
    if (code == 1 - PTRSTYLE && st.OPPTR > 0) p += st.OPPTR;
    st.POINTER = p;
    if (Pict1) Pict1->setCursor(cursorOf(p));
}

void Form5::SETOV(int mode) {
    if (mode == 0) {
        // PLOTSCRX holds the vertical scroll value and PLOTSCRY the horizontal one; saving and
        // restoring must keep to the same pairing.
        PLOTSCRX = VValue();
        PLOTSCRY = HValue();
    } else if (mode == 1) {
        SetVValue(PLOTSCRX);
        SetHValue(PLOTSCRY);
    }
}

void Form5::COPYIMG() {
    rt::qt::clipboard().Clear();
    // This is the whole canvas image, including what is scrolled out of view; the read-out labels
    // are separate widgets and are not part of it.
    rt::qt::clipboard().SetImage(canvas_.Image());
    rt::ui().MsgBox("The whole plot image has been COPIED" + CRLF + "to the Windows Clipboard." + CRLF + CRLF +
                        "PASTE the Clipboard image with Ctrl+V" + CRLF + "(to a Wordprocessor page or Email).",
                    0, "Velnor");
}

}  // namespace velnor
