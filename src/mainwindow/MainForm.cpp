/*
 * Builds the main window (menus, command bar, event and status lines) and turns its clicks and
 * keys into the program's commands. Nearly all state is held in globals shared with the other
 * modules; the form reads them to paint itself and sets flags that its own handlers test later.
 * Form_Load takes the folder marker, starts the program and fills the drive and printer menus; the
 * first Form_Activate builds a missing course and run sheet and ends the loading phase. Bar
 * buttons and keys go through the menu handlers, and many commands end in CLEARFR, which closes
 * files, repaints and resets per-command state. Closing runs Form_QueryUnload, which may cancel,
 * and then Form_Unload.
 */
#include "mainwindow/MainForm.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "course/coursebuilder.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "course/revised.h"
#include "mainwindow/backup.h"
#include "mainwindow/startmarker.h"
#include "program/startup.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/printers.h"
#include "rt/qt/fonts.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/programtitle.h"
#include "state/runsheet.h"
#include "state/textwindow.h"
#include "timer/speedrpm.h"

namespace velnor {

namespace {

using rt::qt::FromQ;
using rt::qt::ToQ;

// The hex note is in blue-green-red order, so its A0 is the blue 160 here.
const QColor kPanelBlue(0, 0, 160);  // &H00A00000&
const QColor kWhite(255, 255, 255);
const QColor kLightGrey(0xD0, 0xD0, 0xD0);
// QBColor(12), light red, lightened so that it reads on the dark blue panel.
const QColor kQbLightRed(255, 128, 128);

// The design of one bar button: grey picks the face colour and bold the font weight.
struct ButtonDesign {
    const char* caption;
    const char* tip;
    bool grey;
    bool bold;
};
// Element 0 is filler, so that the array index equals the control index 1 to 11. The order must
// agree with the digit strings in Command1_Click. DEFDRIVE replaces the texts of button 1, and
// SETMENUS those of 7, 8 and 11, so a changed design text there does not last.
const ButtonDesign kButtons[12] = {
    {"", "", false, false},
    {"SaveA:\\", "Save (Back Up) Active Event Data and All R/Shts to Drive A:\\", false, false},
    {"Season", "Season Events Editor", true, true},
    {"Vessel", "Edit the Vessel details", true, false},
    {"SelEvent", "Select the (Active) Event", false, true},
    {"Instr'ns", "Edit Course Instructions", false, true},
    {"VeTable", "View\\Edit the Table file VELNOS.TBL", true, false},
    {"PlotCrse", "Plot the Course", false, false},
    {"PlotRSh", "Plot the Run Sheet Course and Transits", false, true},
    {"EditRSh", "Edit the Run Sheet (to make changes)", true, false},
    {"PrRSh/Tmr", "Print the Formatted Run Sheet and/or access the Timer", true, true},
    {"PrntOffT", "Print the Run Sheet Offset Times", false, false},
};

// Design texts that carry the backup drive "A:\".
const std::string kDriveText = "A:\\";
const std::string kBackupCaption = "&BACK UP Data to Drive A:\\  [SaveA:\\]";
const std::string kRestoreCaption = "&RESTORE Data from Drive A:\\";

// Works from the design text and not from the caption on screen: once a caption shows another
// drive, "A:\" is no longer in it to be found, and a second change of drive would do nothing.
std::string withDrive(const std::string& design, const std::string& drive) {
    return rt::Replace(design, kDriveText, drive);
}

// Changes the text role alone in a copy of the widget's palette, so its other colours stay.
void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// Plain text format keeps Qt from reading a path or title with markup characters as rich text.
QLabel* panelLabel(const std::string& text, const QFont& font) {
    auto* l = new QLabel(ToQ(text));
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    // A line whose text comes later is laid out empty first, a pixel short of
    // its letters: their lowest strip would be cut off.
    l->setText(QStringLiteral("Ag"));
    // "Ag" has a tall letter and a descender, so its hint covers the full line height for this
    // font. It is a minimum, so the layout may still give the label more.
    l->setMinimumHeight(l->sizeHint().height());
    l->setText(ToQ(text));
    return l;
}

// A frame without a shape, one pixel high and filled with white, gives a flat rule without the
// shading of Qt's own line styles.
QFrame* whiteLine() {
    auto* f = new QFrame;
    f->setFrameShape(QFrame::NoFrame);
    f->setFixedHeight(1);
    rt::qt::SetBackColour(f, kWhite);
    return f;
}

// One menu item by index, or a separator.
struct MenuItem {
    // The number passed to the click handler, not the position in the menu; a null caption marks a
    // separator.
    int index;
    const char* caption;
};
constexpr MenuItem kSep{-1, nullptr};

// Appends to the end of the menu, so the order of calls sets the order on screen. It may be called
// again for the same array, as the ACTIVE EVENT menu does to place a separator it must keep hold
// of.
void addItems(rt::qt::MenuArray& arr, QMenu* menu, std::initializer_list<MenuItem> items) {
    for (const MenuItem& it : items) {
        if (it.caption)
            arr.Add(menu, it.index, it.caption);
        else
            menu->addSeparator();
    }
}

}  // namespace

// The length is asked for only after the file was found, so a missing file gives false without
// reaching FileLen.
bool Form10::courseUsable() {
    // An empty course file counts as missing.
    const std::string& course = FILENAMES(6);
    return rt::Exist(course) && rt::FileLen(rt::ResolvePath(course)) > 0;
}

// A negative buildsBefore forces a build. Otherwise it is the value of CRSBUILDS the caller noted
// earlier: noted 3 and now 4 means a build has happened since, and it is not repeated if it came
// from the present FILENAMES(5); still 3, or another source file, builds. The result needs the
// file as well as the flag, so a build that left an empty course counts as failed.
bool Form10::buildCourse(int buildsBefore) {
    if (buildsBefore < 0 || CRSBUILDS == buildsBefore || CRSBUILTFROM != FILENAMES(5)) BUILDCRSE(-1);
    return !CRSFAILED && courseUsable();
}

// The folder is only stored here; Form_Load hands it to SETPROGDIRS. KeyPreview lets the form see
// a key before the focused control does, which Form_KeyPress and Form_KeyDown depend on.
Form10::Form10(std::string programFolder) : FormBase("Form10", 0), programFolder_(std::move(programFolder)) {
    KeyPreview = true;
    // The resize handler keeps the saved window state itself (never a minimised one).
    rememberState_ = false;
}

// ---------------------------------------------------------------- widgets

QWidget* Form10::CreateWindow() {
    auto* w = new QMainWindow;
    w->setWindowTitle(kMainCaption);
    w->setFont(rt::qt::MakeFont("Arial", 7.5));
    buildMenus(w);
    buildPanel(w);
    w->resize(860, 420);
    return w;
}

// Empties the control arrays when the window goes. STATUSLINES and SETMENUS test Has(0) on a label
// array first, so a refresh that comes afterwards returns without touching a widget. A new control
// array belongs in these lists too.
void Form10::ReleaseControls() {
    Command1.Clear();
    for (auto* a : {&Label0, &Label2, &LabelMsg, &Label4}) a->Clear();
    Line1.Clear();
    for (auto* m : {&mnuFileOpt, &mnuFileDri, &mnuFileBUP, &mnuFileBUR, &mnuFileRES, &mnuFileRER, &mnuFileFOL,
                    &mnuFilePri, &mnuFilePDi, &mnuVESSOpt, &mnuEVENTOpt, &mnuRunShOpt, &mnuRunShSel, &mnuRunShCol,
                    &mnuRunShPro, &mnuTABLEOpt, &mnuTABLEEdi, &mnuTABLELMa, &mnuTABLEVer, &mnuHelpOpt})
        m->Clear();
}

void Form10::buildMenus(QMainWindow* w) {
    QMenuBar* bar = w->menuBar();
    // Ties an array to one member function, which receives the index of the item clicked. The
    // handler name is passed along as text, so it has to be kept in step with the function by
    // hand.
    auto bind = [this](rt::qt::MenuArray& m, const char* handler, void (Form10::*fn)(int)) {
        m.Bind(this, handler, [this, fn](int i) { (this->*fn)(i); });
    };
    bind(mnuFileOpt, "mnuFileOpt_Click", &Form10::mnuFileOpt_Click);
    bind(mnuFileDri, "mnuFileDri_Click", &Form10::mnuFileDri_Click);
    bind(mnuFileBUP, "mnuFileBUP_Click", &Form10::mnuFileBUP_Click);
    bind(mnuFileBUR, "mnuFileBUR_Click", &Form10::mnuFileBUR_Click);
    bind(mnuFileRES, "mnuFileRES_Click", &Form10::mnuFileRES_Click);
    bind(mnuFileRER, "mnuFileRER_Click", &Form10::mnuFileRER_Click);
    bind(mnuFileFOL, "mnuFileFOL_Click", &Form10::mnuFileFOL_Click);
    bind(mnuFilePri, "mnuFilePri_Click", &Form10::mnuFilePri_Click);
    bind(mnuFilePDi, "mnuFilePDi_Click", &Form10::mnuFilePDi_Click);
    bind(mnuVESSOpt, "mnuVESSOPT_Click", &Form10::mnuVESSOPT_Click);
    bind(mnuEVENTOpt, "mnuEVENTOpt_Click", &Form10::mnuEVENTOpt_Click);
    bind(mnuRunShOpt, "mnuRunShOpt_Click", &Form10::mnuRunShOpt_Click);
    bind(mnuRunShSel, "mnuRunShSel_Click", &Form10::mnuRunShSel_Click);
    bind(mnuRunShCol, "mnuRunShCol_Click", &Form10::mnuRunShCol_Click);
    bind(mnuRunShPro, "mnuRunShPro_Click", &Form10::mnuRunShPro_Click);
    bind(mnuTABLEOpt, "mnuTABLEOpt_Click", &Form10::mnuTABLEOpt_Click);
    bind(mnuTABLEEdi, "mnuTABLEEdi_Click", &Form10::mnuTABLEEdi_Click);
    bind(mnuTABLELMa, "mnuTABLELMa_Click", &Form10::mnuTABLELMa_Click);
    bind(mnuTABLEVer, "mnuTABLEVer_Click", &Form10::mnuTABLEVer_Click);
    bind(mnuHelpOpt, "mnuHelpOpt_Click", &Form10::mnuHelpOpt_Click);

    // File.
    QMenu* file = bar->addMenu("&File");
    QMenu* dri = mnuFileOpt.AddSubmenu(file, 0, "Set Default Backup/Restore &Drive");
    // The one fixed entry of the drive menu; Form_Load appends items 1 to 10 and FILLDRIVES names
    // them.
    mnuFileDri.Add(dri, 0, "Refresh");
    file->addSeparator();
    QMenu* bup = mnuFileOpt.AddSubmenu(file, 1, kBackupCaption);
    QMenu* res = mnuFileOpt.AddSubmenu(file, 2, kRestoreCaption);
    // Backup and restore have the same shape and are built by one loop. Item 0 of each is a
    // heading that opens the run-sheet submenu, whose own entries 0 and 1 reach the main handler
    // as 10 and 11.
    for (auto [menu, arr, sub] : {std::tuple{bup, &mnuFileBUP, &mnuFileBUR}, std::tuple{res, &mnuFileRES, &mnuFileRER}}) {
        QMenu* rs = arr->AddSubmenu(menu, 0, "&Run Sheets");
        sub->Add(rs, 0, "Active Event R/Sht Only");
        sub->Add(rs, 1, "All New or Modified R/Shts");
        arr->Add(menu, 1, "Active &Event");
        arr->Add(menu, 2, "Master Files");
        arr->Add(menu, 3, "Table Files");
        arr->Add(menu, 4, "All of the Above");
    }
    file->addSeparator();
    QMenu* fol = mnuFileOpt.AddSubmenu(file, 3, "Select &Curr/Hist/Arch Data Folder");
    addItems(mnuFileFOL, fol, {{0, "&Current Data"}, {1, "&Historical Data"}, {2, "&Archived Data"}});
    file->addSeparator();
    QMenu* pri = mnuFileOpt.AddSubmenu(file, 4, "&Select a Printer for 'Print Manager' Printing");
    // An empty placeholder: fillPrinters gives it the first printer's name and appends the others.
    mnuFilePri.Add(pri, 0, "");
    file->addSeparator();
    // The index goes from 4 to 6. Handlers choose by index, so renumbering would send a click to
    // another command; Form_KeyPress, for one, calls item 7 for the exit.
    QMenu* pdi = mnuFileOpt.AddSubmenu(file, 6, "Select a Printer for 'Direct' Printing of Text (Advanced)");
    addItems(mnuFilePDi, pdi,
             {{0, "&0-Not Applic. (ie. Print Manager used)"}, {1, "&1-Dot Matrix (Epson)"},
              {2, "&2-Bubble Jet (Cannon)"}, {3, "&3-Inkjet (HP)"}, {4, "&4-Laser"}});
    file->addSeparator();
    mnuFileOpt.Add(file, 7, "E&xit VELNOR");

    // SEASON/VESSEL.
    QMenu* vess = bar->addMenu("&SEASON/VESSEL");
    addItems(mnuVESSOpt, vess,
             {{0, "&Season Editor  [Season]"}, kSep, {1, "&Vessel Details Editor  [Vessel]"},
              {2, "&Vessel Speed Vs RPM Graph"}});

    // ACTIVE EVENT.
    QMenu* ev = bar->addMenu("&ACTIVE EVENT");
    addItems(mnuEVENTOpt, ev,
             {{0, "Select (Active) &Event  [SelEvent]"}, {1, "&Instructions Editor  [Instr'ns]"}, kSep,
              {2, "&Re-Build Course from the Instructions"}, kSep, {3, "&Show Course Lat/Longs"}});
    // A separator has no index in the menu array, so its pointer is kept for SETMENUS to show and
    // hide it together with item 3. sepRunSh7 is kept for the same reason.
    sepEvent3 = ev->addSeparator();
    addItems(mnuEVENTOpt, ev,
             {{4, "&Plot Beacons  [Plot...]"}, {5, "&Plot Course  [Plot...]"}, kSep,
              {6, "Special Settings relating to the Active Event"}, {7, "Add extra Lat/Longs between T/Pnts"}, kSep,
              {8, "Build a &GPS Route Import .gpx File"}});

    // RUN SHEET.
    QMenu* rs = bar->addMenu("&RUN SHEET");
    addItems(mnuRunShOpt, rs,
             {{0, "&Re-Build the Waypoint Run Sheet from the Course"}, kSep, {1, "&Plot the Run Sheet  [PlotRSh]"},
              {2, "Editor the Run &Sheet  [EditRSh]"}, kSep,
              {3, "Print the Formatted &Run Sheet and/or access the Timer  [PrRSh/Tmr]"},
              {4, "Print the Run Sheet Offset &Times  [PrntOffT]"}, kSep});
    QMenu* sel = mnuRunShOpt.AddSubmenu(rs, 5, "Select &Alternate Run Sheets");
    addItems(mnuRunShSel, sel,
             {{0, "Standard R/Sht (normal setting)"}, {1, "Auxiliary R/Sht"}, kSep,
              {2, "Copy Aux. to Standard (Active Event only)"}});
    QMenu* col = mnuRunShOpt.AddSubmenu(rs, 6, "Print the &Run Sheet with Colours");
    addItems(mnuRunShCol, col, {{0, "&Yes"}, {1, "&No"}});
    rs->addSeparator();
    QMenu* pro = mnuRunShOpt.AddSubmenu(rs, 7, "Abeam and Transit &Lines Plot Properties");
    addItems(mnuRunShPro, pro, {{0, "&Abeam"}, {1, "&Transit"}});
    sepRunSh7 = rs->addSeparator();
    mnuRunShOpt.Add(rs, 8, "Auto Build a GPS 'DTG/DTN' Segmented Run Sheet for the Active Event");

    // TABLES/UTILS, in the order shown.
    QMenu* tb = bar->addMenu("&TABLES/UTILS");
    // The first row serves both the edit and the verify submenu, the second the landmass one;
    // index 0 is the Velnor table and 1 the user's in each.
    const MenuItem kTableFiles[2][2] = {{{0, "Velnor - VelnoS.tbl"}, {1, "User - VelnoU.tbl"}},
                                        {{0, "Velnor - VelnoL.tbl"}, {1, "User - VelnoM.tbl"}}};
    QMenu* edi = mnuTABLEOpt.AddSubmenu(tb, 0, "&Show/Edit the Waypoint Tables (Landmarks/Beacons etc.)");
    addItems(mnuTABLEEdi, edi, {kTableFiles[0][0], kTableFiles[0][1]});
    QMenu* lma = mnuTABLEOpt.AddSubmenu(tb, 2, "Show/Edit the &Landmass Tables (Mainlands/Islands etc.)");
    addItems(mnuTABLELMa, lma, {kTableFiles[1][0], kTableFiles[1][1]});
    tb->addSeparator();
    QMenu* ver = mnuTABLEOpt.AddSubmenu(tb, 1, "Verify the Waypoint Tables and Evaluate Offsets");
    addItems(mnuTABLEVer, ver, {kTableFiles[0][0], kTableFiles[0][1]});
    addItems(mnuTABLEOpt, tb,
             {kSep, {3, "Show &Useable Check Points"}, {4, "Show/Edit Raw Instructions"},
              {5, "Show/Edit Current Events (flagged * in 'Select Event')"}, kSep,
              {6, "Various Leg Distance Calcs (using course Lat/Longs)"}, {7, "Show Used Table Transit Notations"},
              kSep, {8, "Set Batched R/Sht Starters File Path\\Name"}, {9, "Show/Edit Batched R/Sht Starters File"},
              {10, "Edit Batched R/Sht Message File"}, kSep, {11, "Show Tormelin ChkPnt Paste File"},
              {12, "Convert Tm CP Dist's to W/Pts for Active Event"}});

    // Help.
    QMenu* help = bar->addMenu("&Help");
    addItems(mnuHelpOpt, help,
             {{0, "&USERS GUIDE"}, kSep, {1, "&OVERVIEW of Velnor"}, {2, "The Velnor &Menu Options"}, kSep,
              {3, "&Building Events/Courses"}, {4, "&Setting Check Points"}, {5, "Building &Run Sheets"}, kSep,
              {6, "Current Version Upgrade Notes"}});
}

// Stacks the panels from top to bottom in one vertical layout. The stretches before the title,
// after the version line and after the event lines share the spare height between them. The text
// colour set on the panel passes to the labels that set none of their own.
void Form10::buildPanel(QMainWindow* w) {
    auto* panel = new QWidget;
    // Kept so that eventFilter can tell presses on the panel from events of other widgets; a plain
    // QWidget has no clicked signal to connect to.
    vsElastic1 = panel;
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kPanelBlue);
    pal.setColor(QPalette::WindowText, kWhite);
    panel->setPalette(pal);
    panel->installEventFilter(this);
    auto* lay = new QVBoxLayout(panel);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(4);

    // Panel 1: the command bar, framed above by the fifth line.
    Line1.Set(4, whiteLine());
    lay->addWidget(Line1(4));
    auto* barLay = new QHBoxLayout;
    barLay->setSpacing(3);
    for (int i = 1; i <= 11; ++i) {
        auto* b = new QPushButton(ToQ(kButtons[i].caption));
        b->setToolTip(ToQ(kButtons[i].tip));
        b->setFont(rt::qt::MakeFont("Arial", 7.5, kButtons[i].bold));
        rt::qt::SetBackColour(b, kButtons[i].grey ? kLightGrey : kWhite);
        // The faces are fixed white or grey, so the text is fixed to black: a desktop theme with
        // light button text would be unreadable on them.
        QPalette bp = b->palette();
        bp.setColor(QPalette::ButtonText, Qt::black);
        b->setPalette(bp);
        b->setMinimumHeight(26);
        b->setFocusPolicy(Qt::StrongFocus);
        if (i == 1) b->setDefault(true);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(b, &QPushButton::clicked, this, [this, i] { Run("Command1_Click", [this, i] { Command1_Click(i); }); });
        Command1.Set(i, b);
        RegisterControl("Command1", i, b);
        barLay->addWidget(b);
    }
    lay->addLayout(barLay);
    Line1.Set(0, whiteLine());
    lay->addWidget(Line1(0));

    // Panels 2 and 3: title and subtitle.
    Label1 = panelLabel("VELNOR", rt::qt::MakeFont("Times New Roman", 28.5, true));
    lay->addStretch(1);
    lay->addWidget(Label1);
    Label2.Set(1, panelLabel(kProgramSubtitle, rt::qt::MakeFont("Times New Roman", 13.5)));
    lay->addWidget(Label2(1));

    // Panel 4: the version line and the progress bar beside it.
    const QFont base = rt::qt::MakeFont("Arial", 7.5);
    auto* verLay = new QGridLayout;
    Label2.Set(0, panelLabel(" Version 3.30", base));
    auto* frame = new QLabel;
    // The border takes one pixel on each side, so 252 by 18 leaves 250 by 16 inside, which is the
    // fill's geometry at offset 1,1. Change the two sizes together.
    frame->setFixedSize(252, 18);
    frame->setStyleSheet("border: 1px solid white;");
    auto* fill = new QLabel(frame);
    fill->setGeometry(1, 1, 250, 16);
    fill->setFixedWidth(250);
    fill->setAutoFillBackground(true);
    QPalette fp = fill->palette();
    fp.setColor(QPalette::Window, QColor(0, 128, 0));
    fp.setColor(QPalette::WindowText, kWhite);
    fill->setPalette(fp);
    // A style sheet without a selector also applies to child widgets, so the fill would take over
    // the frame's white border without this.
    fill->setStyleSheet("border: none;");
    Label0.Set(0, fill);
    Label0.Set(1, frame);
    for (QLabel* l : {frame, fill}) {
        QSizePolicy sp = l->sizePolicy();
        // The hidden frame keeps its space in the layout, so the version line does not jump when
        // the bar appears. Both labels are hidden explicitly, and a child hidden that way stays
        // hidden when its parent is shown: whoever shows the bar must show both.
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
        l->hide();
    }
    // The version stays centred; the bar appears at the right of its line.
    verLay->addWidget(Label2(0), 0, 0, Qt::AlignCenter);
    verLay->addWidget(frame, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    lay->addLayout(verLay);
    lay->addStretch(1);
    Line1.Set(1, whiteLine());
    lay->addWidget(Line1(1));

    // Panel 5: the active event.
    Label3 = panelLabel("ACTIVE EVENT (Workspace):-", base);
    lay->addWidget(Label3);
    for (int i = 0; i <= 2; ++i) {
        QFont f = base;
        f.setBold(i == 0);
        f.setItalic(i == 1);
        LabelMsg.Set(i, panelLabel("", f));
        lay->addWidget(LabelMsg(i));
    }
    lay->addStretch(1);
    Line1.Set(2, whiteLine());
    lay->addWidget(Line1(2));

    // Panel 6: the status lines.
    for (int i = 0; i <= 2; ++i) {
        Label4.Set(i, panelLabel("", base));
        lay->addWidget(Label4(i));
    }
    Line1.Set(3, whiteLine());
    lay->addWidget(Line1(3));

    for (int i = 0; i <= 1; ++i) RegisterControl("Label0", i, Label0(i));
    for (int i = 0; i <= 2; ++i) {
        RegisterControl("LabelMsg", i, LabelMsg(i));
        RegisterControl("Label4", i, Label4(i));
    }
    RegisterControl("Label2", 0, Label2(0));
    RegisterControl("Label2", 1, Label2(1));
    w->setCentralWidget(panel);
}

// Returns false after the click handler, so the press still goes on to the panel; other events get
// the base class's treatment.
bool Form10::eventFilter(QObject* watched, QEvent* event) {
    if (watched == vsElastic1 && event->type() == QEvent::MouseButtonPress) {
        Run("vsElastic1_Click", [this] { vsElastic1_Click(); });
        return false;
    }
    return FormBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- start-up and shutdown

void Form10::Form_Load() {
    // Comes first because CHKOPENED builds the marker's path from PROGDIR.
    SETPROGDIRS(FNADDBS(programFolder_));
    // While this is nonzero Form_RESIZE does nothing, so size events during the start do not save
    // a window state. It also tells Form_Activate that its one-time work is still to be done.
    FORMLOAD = -1;
    // One copy per folder, settled before the start-up writes anything: two
    // copies would merge the tables and rewrite the files over each other.
    CHKOPENED();
    STARTUP();
    DEFDRIVE();
    // The saved maximised state is taken when the window is shown (the framework).
    FOCUSBTN = 4;
    PLOTRES = 1;
    // Item 1 is the separator and 2 to 10 are nine empty places for drives. FILLDRIVES only names,
    // shows or hides existing items, so they must be here before it is called.
    for (int i = 1; i <= 10; ++i) mnuFileDri.Append(i, i == 1 ? "-" : "");
    FILLDRIVES();
    RSHCHK();
    RSHCOL();
    fillPrinters();
    // The check mark and PRNSEL(1) belong together: each start begins with the Print Manager,
    // whatever was chosen last time.
    mnuFilePDi.SetChecked(0, true);
    PRNSEL(1) = 0;
    RSPLOTKIND = ROLECOMP ? 0 : -1;
}

// Marks the default printer and records its index in PRNSEL(0) and its name in PRNNAME. With
// printers X and Y and Y the default, the captions are "   X" and ">Y<(DEFAULT)", and PRNSEL(0) is
// 1.
void Form10::fillPrinters() {
    rt::PrinterList& list = rt::printers();
    const std::vector<std::string> names = list.Names();
    const std::string deflt = list.DefaultName();
    PRNSEL(0) = -1;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (names[i] == deflt) {
            PRNSEL(0) = i;
            PRNNAME = names[i];
        }
        const bool chosen = i == PRNSEL(0);
        const std::string caption = (chosen ? ">" : "   ") + names[i] + (chosen ? "<(DEFAULT)" : "");
        if (i == 0)
            mnuFilePri.SetCaption(0, caption);
        else
            mnuFilePri.Append(i, caption);
        mnuFilePri.SetChecked(i, chosen);
    }
    // With no default among the names, or no printers, the index falls back to 0, so it is not
    // left negative; no caption carries the mark then.
    if (PRNSEL(0) < 0) PRNSEL(0) = 0;
}

// Ends the program when TAKEOPENED answers false. A run-time error leaves goOn true, so trouble
// with the marker file itself does not keep the user out; the files are closed again after it, as
// the failed call may have left one open.
void Form10::CHKOPENED() {
    rt::CloseAllUnchecked();
    MARKERPATH = PROGDIR + "VEOPENED";
    const std::string stamp = rt::DateText() + " " + rt::TimeText();
    bool goOn = true;
    try {
        goOn = TAKEOPENED(MARKERPATH, stamp);
    } catch (const rt::RtError&) {
        rt::CloseAllUnchecked();
    }
    if (!goOn) rt::qt::EndProgram();
}

// Closes the files before the marker is given up, so another copy cannot start while this one
// still holds them open. Errors pass to the caller.
void Form10::DELOPENED() {
    rt::CloseAllUnchecked();
    rt::ReleaseMarker();
}

// Does its work once: FORMLOAD is nonzero from Form_Load until the end of this call, and later
// activations return at once.
void Form10::Form_Activate() {
    if (!FORMLOAD) return;
    ARCHREV();
    try {
        // Builds only what is missing. The run sheet is made only after a successful course build
        // and when its file does not exist, so an existing run sheet is not overwritten at the
        // start.
        if (!rt::Exist(FILENAMES(6)) && INSHDROK) {
            if (buildCourse() && !rt::Exist(FILENAMES(7))) {
                ONCEFLAGS(0) = -1;
                BUILDCR(0);
            }
            // The builds wrote what the next start reads (the course, the
            // run sheet, the pre-start data they put in the instructions):
            // this one reads it too.
            REREADEVENT();
        }
    } catch (const rt::RtError&) {
        // The builders report their own failures; the menus are set whatever happened.
    }
    // Stands after the try block, so the flag is also cleared when a builder throws and cannot
    // affect a later build.
    ONCEFLAGS(0) = 0;
    SETMENUS();
    FORMLOAD = 0;
    STATUSLINES();
}

// CLEARFR enables the buttons again, after which SETMENUS turns off those that need a course.
void Form10::Form_Deactivate() {
    for (int i : Command1.Indices()) Command1(i)->setEnabled(false);
}

// FORMRESIZE goes first because it sets WINSTATE(0), which the centring test reads.
void Form10::Form_RESIZE() {
    if (FORMLOAD) return;
    FORMRESIZE();
    if (WINSTATE(0) == 0) Centre();
    PROGST.Erase();
}

// WINSTATE(-1) is the present state and WINSTATE(0) the last one that was not minimised (1). A
// window maximised (2) and then minimised leaves WINSTATE(0) at 2 and saves nothing, so it is not
// stored as minimised.
void Form10::FORMRESIZE() {
    WINSTATE(-1) = WindowState();
    if (WINSTATE(-1) != 1) {
        WINSTATE(0) = WINSTATE(-1);
        SAVEPTH();
    }
}

// FORMLOAD is raised around REVERTBL so that Form_RESIZE ignores size events in the meantime.
void Form10::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)UnloadMode;
    FORMLOAD = -1;
    REVERTBL();
    FORMLOAD = 0;
    // With EXITESC set, as Escape does, the user is asked first, and an answer other than -1
    // cancels the close before any backup. Otherwise the close goes on without a question. On both
    // ways out, CHGFLAGS(5) decides whether the exit backup runs, with index -1.
    if (EXITESC) {
        SHOWMSG(-1, -1, 36, "Exit VELNOR");
        EXITESC = OKFLAG(0);
        if (OKFLAG(0) != -1) {
            Cancel = -1;
            return;
        }
        if (CHGFLAGS(5)) mnuFileBUP_Click(-1);
    } else {
        if (CHGFLAGS(5)) mnuFileBUP_Click(-1);
        EXITESC = -1;
    }
}

// A marker that cannot be released must not stop the exit, so its error is caught here. The other
// forms are unloaded while the program is still running, and EndProgram comes last.
void Form10::Form_Unload(int& Cancel) {
    (void)Cancel;
    try {
        DELOPENED();
    } catch (const rt::RtError&) {
        // The marker stays; the next start asks.
    }
    rt::qt::UnloadAllExcept(this);
    rt::qt::EndProgram();
}

// ---------------------------------------------------------------- refresh

void Form10::CLEARFR() {
    // Enables the whole bar first: a disabled button could not take the focus below. SETMENUS then
    // disables what the present event does not allow.
    for (int i : Command1.Indices()) Command1(i)->setEnabled(true);
    if (!EDSHELL) {
        // An open menu keeps the focus: the refresh of an opening submenu must not close it.
        QWidget* w = Widget();
        // Gives the focus back to the last bar button used, but does not pull forward a window
        // that is hidden or minimised. A nonzero EDSHELL skips this once and is then cleared.
        if (w && w->isVisible() && !w->isMinimized() && !QApplication::activePopupWidget() && Command1.Has(FOCUSBTN)) {
            w->activateWindow();
            Command1(FOCUSBTN)->setFocus();
        }
    } else {
        EDSHELL = 0;
    }
    // No file slot stays open past this point, so a caller must not keep a channel in use across
    // CLEARFR.
    rt::CloseAllUnchecked();
    STATUSLINES();
    SETMENUS();
    // From here on, what the last command left behind is cleared. A value that one command must
    // hand to the next cannot be kept in these variables.
    EDSAVED = 0;
    ERRFLAG = 0;
    PLOTBCN = 0;
    TXTEXT.clear();
    STARTLINE.clear();
    PRTROAD = 0;
    TXPRKIND = 0;
    PAGEJUMPN = 0;
    VESCHG = 0;
    RSLINES.Erase();
    LINES.Erase();
    CPLINES.Erase();
    PLOTMODE.Erase();
    RSFMTD = 0;
    TMRFLAGS(0) = 0;
}

// Shows one of two layouts, chosen by ROLESTD: the calculation settings, or the printing route and
// event details. It returns at once while the labels do not exist.
void Form10::STATUSLINES() {
    if (!Label4.Has(0)) return;
    std::string l0, l1, l2;
    if (ROLESTD) {
        l0 = "L/L Origin (deg):  " + LLCONV(1, "") + "   Mag. Dev'n (E of N) =" + FMTNUM(MAGDEV, 2, 5) +
             "(dec)   L/L Ratio =" + FNLLRLBL() + "   Metres/NM =" + FMTNUM(METRESNM, 1, 6);
        // The three are held in units of the distance decimals in force.
        const auto nm = [](int32_t units) { return units / static_cast<double>(DISTSCALE); };
        // Dividing by DISTSCALE as a double keeps the fraction: 2500 units at a scale of 1000 show
        // as 2.5 NM. Printed undivided, the figures would change with the number of distance
        // decimals.
        l1 = "Abeam Range =" + FMTNUM(nm(ABMRANGE), 3, 6) +
             " NM    Min W/Pnt Gap (for Abeams) =" + FMTNUM(nm(ABMMINGAP), 3, 5) +
             " NM    Duplic'n Gap (at T/Pnts) =" + FMTNUM(nm(ABMDUPGAP), 3, 5) + " NM";
        l2 = "Sift Way Points (Y/N) - " + std::string(SIFTWPTS ? "Y" : "N") +
             "     Transits:  Angle to Except (Deg) =" + FMTNUM(TRANGLE, 0, 3) +
             "   Near/Far Range{} (NM) =" + FMTNUM(TRRANGE, 1, 3);
    } else {
        // Indexed by PRNSEL(1), where 0 means the Print Manager and has no text of its own. A
        // value outside 0 to 4 shows nothing, so the table is not read past its end.
        static const char* const kDirect[] = {"", "Direct - Dot Matrix (Epson)", "Direct - Bubble Jet (Cannon)",
                                              "Direct - Inkjet (HP)", "Direct - Laser"};
        const int d = PRNSEL(1);
        l0 = "Printing of the " + FNRSTYPET() + " is " +
             (d == 0 ? "via the Windows Print Manager - " + PRNNAME : std::string(d >= 1 && d <= 4 ? kDirect[d] : ""));
        l1 = "Active Event details:-  Lat/Long Origin (degrees):  " + LLCONV(1, "");
        if (ROLECOMM)
            l2 = "Press Ctrl+C to change the view role.";
        else
            l2 = "Mag. Deviation (E of N) =" + FMTNUM(MAGDEV, 2, 5) + "(decimal)    Ratio Long/Lat =" + FNLLRLBL() +
                 "    Metres/NM =" + FMTNUM(METRESNM, 1, 6);
    }
    Label4(0)->setText(ToQ(l0));
    Label4(1)->setText(ToQ(l1));
    Label4(2)->setText(ToQ(l2));
}

// Works everything out afresh from the globals, so it can be called after any change of event,
// folder or role, and as often as needed.
void Form10::SETMENUS() {
    if (!LabelMsg.Has(0)) return;
    LabelMsg(0)->setText(ToQ(EVTITLE));
    LabelMsg(2)->setText(ToQ("Vessel:  " + VESSELS(ACTVES, 2) + FMTNUM(VSPEED(ACTVES), 2, 8) +
                             " K      Path\\CoreFileName: " + rt::ResolvePath(DATADIR) + EVCODE));
    // The one condition for the commands that work on a built course: a course file with content,
    // and INSHDROK.
    const bool c = courseUsable() && INSHDROK;
    for (int i = 0; i <= 2; ++i) {
        // FNDATAKIND counts from 1 and the menu from 0: kind 2 checks item 1. The folder in use is
        // also disabled, so it cannot be chosen again.
        const bool current = i + 1 == FNDATAKIND();
        mnuFileFOL.SetChecked(i, current);
        mnuFileFOL.SetEnabled(i, !current);
    }
    // Buttons 1 to 5 are left alone, so an event can still be selected, or its instructions
    // edited, when there is no course.
    for (int i = 6; i <= 11; ++i) Command1(i)->setEnabled(c);
    mnuRunShOpt.SetCaption(0, std::string("&Re-Build the Course ") + (ROLECOMP ? "T/Pnt " : "") + "Run Sheet from the Course");
    mnuRunShOpt.SetCaption(1, std::string("&Plot the ") + (ROLECOMM ? "Check Points  [PlotCPts]" : "Run Sheet  [PlotRSh]    "));
    for (int i = 0; i <= 4; ++i) mnuRunShOpt.SetEnabled(i, c);
    mnuRunShOpt.SetEnabled(8, c && !ROLECOMM);
    rt::qt::SetBold(Command1(7), ROLECOMP);
    rt::qt::SetBold(Command1(9), ROLECOMP);
    // These captions must follow the role strings in Command1_Click: under ROLECOMP button 7 plots
    // the beacons and 8 the course, otherwise 7 plots the course.
    Command1(7)->setText(ROLECOMP ? "PlotBcns" : "PlotCrse");
    Command1(8)->setText(ROLECOMM ? "PlotCPts" : ROLECOMP ? "PlotCrse" : "PlotRSh");
    Command1(7)->setToolTip(ToQ(std::string("Plot the ") + (ROLECOMP ? "Beacons (Alternates showing numbers)" : "Course")));
    Command1(8)->setToolTip(
        ToQ(std::string("Plot the ") + (ROLECOMM ? "Check Points" : ROLECOMP ? "Course" : "Run Sheet")));
    Command1(11)->setText(ROLECOMM ? "" : "PrntOffT");
    // Needs INSHDROK but no course, since this is the command that makes one.
    mnuEVENTOpt.SetEnabled(2, INSHDROK != 0);
    const bool showCourse = c && !ROLECOMP;
    mnuEVENTOpt.SetVisible(3, showCourse);
    if (sepEvent3) sepEvent3->setVisible(showCourse);
    mnuRunShOpt.SetVisible(1, showCourse);
    mnuRunShOpt.SetVisible(4, !ROLECOMM);
    const bool fullOrStd = ROLESTD != 0;
    mnuRunShOpt.SetVisible(7, fullOrStd);
    if (sepRunSh7) sepRunSh7->setVisible(fullOrStd);
    mnuTABLEOpt.SetVisible(7, fullOrStd);
}

void Form10::RSHCHK() {
    SETEVFN();
    mnuRunShSel.SetChecked(0, RSKIND == 0);
    mnuRunShSel.SetChecked(1, RSKIND == 1);
    const std::string k = FNRSTYPET();
    // The normal colour is taken from Label4(0), which is not recoloured. LabelMsg(1) itself may
    // still be red from the last call and could not supply it.
    setTextColour(LabelMsg(1), RSKIND == 1 ? kQbLightRed : Label4(0)->palette().color(QPalette::WindowText));
    // The backup and restore menus are renamed together. These captions are also the source of
    // MENUCAPT, by way of SHCAP.
    for (auto* m : {&mnuFileBUP, &mnuFileRES}) {
        m->SetCaption(0, "Run Sheets (" + k + "s)");
        m->SetCaption(1, "Active &Event (" + k + " and Course)");
    }
    LabelMsg(1)->setText(ToQ("..pointing to the " + k + ":- " + FNFBASE(FILENAMES(7)) + ".dat (Ctrl+R flips)"));
}

// Tests against zero, so exactly one of Yes and No is checked whatever nonzero value PRTCOLOUR
// holds.
void Form10::RSHCOL() {
    mnuRunShCol.SetChecked(0, PRTCOLOUR != 0);
    mnuRunShCol.SetChecked(1, PRTCOLOUR == 0);
}

// Puts the backup drive into the button, its tip and both menu captions; it has to run again
// whenever BACKUPDIR changes.
void Form10::DEFDRIVE() {
    const std::string drive = FNDRIVE(BACKUPDIR);
    Command1(1)->setText(ToQ(withDrive(kButtons[1].caption, drive)));
    Command1(1)->setToolTip(ToQ(withDrive(kButtons[1].tip, drive)));
    mnuFileOpt.SetCaption(1, withDrive(kBackupCaption, drive));
    mnuFileOpt.SetCaption(2, withDrive(kRestoreCaption, drive));
}

// The program's own drive is added when the system list lacks it, so that it can be offered as
// well.
void Form10::FILLDRIVES() {
    std::vector<std::string> drives = rt::Drives();
    const std::string own = rt::DriveOf(PROGDIR);
    if (std::find(drives.begin(), drives.end(), own) == drives.end()) drives.push_back(own);
    const std::string backup = FNDRIVE(BACKUPDIR);
    const int count = static_cast<int>(drives.size());
    for (int i = 2; i <= 10; ++i) {
        // Item i stands for drives[i - 2]. With three drives, items 2 to 4 are shown and 5 to 10
        // hidden; a tenth drive would have no item. Hidden items stay in the menu, so a later
        // refill can bring them back.
        if (i > count + 1) {
            mnuFileDri.SetVisible(i, false);
            continue;
        }
        // Volumes are named by their mount points; none of them is a floppy.
        mnuFileDri.SetCaption(i, drives[i - 2]);
        mnuFileDri.SetVisible(i, true);
        mnuFileDri.SetChecked(i, drives[i - 2] == backup);
    }
}

// ---------------------------------------------------------------- command bar and keys

void Form10::Command1_Click(int Index) {
    // Remembered so that CLEARFR can return the focus to this button after the command.
    FOCUSBTN = Index;
    // Two digits, one from each string at position Index - 1, give the menu family and the item.
    // Button 8 gives 3 and 5 under ROLECOMP, which is Plot Course in the event menu, and otherwise
    // 4 and 1, the run-sheet plot. Both strings must stay 11 characters long, in the order of the
    // buttons.
    const std::string fam = ROLECOMP ? "12233533444" : "12233534444";
    const std::string idx = ROLECOMP ? "40101045234" : "40101051234";
    const int f = fam[Index - 1] - '0';
    const int i = idx[Index - 1] - '0';
    MENUFAM = f;
    // Calls the menu handlers themselves, so a button and its menu item run the same code.
    switch (f) {
        case 1: mnuFileBUP_Click(i); break;
        case 2: mnuVESSOPT_Click(i); break;
        case 3: mnuEVENTOpt_Click(i); break;
        case 4: mnuRunShOpt_Click(i); break;
        case 5: mnuTABLEEdi_Click(i); break;
        default: break;
    }
}

// The codes are 27 for Escape, 3 for Ctrl+C, 10 for Ctrl+J and 18 for Ctrl+R. Setting KeyAscii to
// 0 marks the key as used, so the focused control does not get it too.
void Form10::Form_KeyPress(int& KeyAscii) {
    switch (KeyAscii) {
        case 27:
            KeyAscii = 0;
            // Set before the exit command so that Form_QueryUnload asks for confirmation.
            EXITESC = -1;
            mnuFileOpt_Click(7);
            break;
        case 3:
            KeyAscii = 0;
            // Steps through -1, 0, 1, 2 and back to -1. SETROLEFLAGS follows at once, because the
            // calls after it work with the flags of the new role.
            ROLEIDX = ROLEIDX + 1 > 2 ? -1 : ROLEIDX + 1;
            SETROLEFLAGS();
            // The role is kept at once, so the next start begins in it.
            SAVEPTH();
            // The event is read as a start in the new role reads it (its header,
            // its run sheet's pre-start data), so no role keeps the last one's.
            REREADEVENT();
            // Check-point processing is the committee's.
            if (ROLECOMM) CPFLAG = -1;
            SETMENUS();
            // CLEARFR repaints the status lines and menus but not the run-sheet line, so that is
            // refreshed here.
            RSHCHK();
            CLEARFR();
            break;
        case 10:
            KeyAscii = 0;
            // Flipped before the message is put together, so the text reports the new setting.
            PAGEJUMP = PAGEJUMP ? 0 : -1;
            SHOWMSG(-1, 0, 48,
                    "Jumps pages to suit printing R/Shts & Time Offsets" + CRLF +
                        "on a 2 in 1 `Multiple Page' as set up in Windows" + CRLF +
                        "<Printers> <Printing Preferences> options." + CRLF + CRLF +
                        "Time Offsets & R/Shts are printed IN TURN and" + CRLF +
                        "the paper has to rotated between each print." + CRLF +
                        "The printouts become A5 size (ie. 1/2 A4) and" + CRLF + "landscaped side by side." + CRLF +
                        CRLF + "Jump Page is:- " + (PAGEJUMP ? "ON" : "Off") + "     (Ctrl+J to flip)");
            break;
        case 18:
            KeyAscii = 0;
            // Goes from 0 to 1 and back through the menu handler, so the key and the menu have the
            // same effect.
            mnuRunShSel_Click(RSKIND + 1 > 1 ? 0 : RSKIND + 1);
            break;
        default:
            break;
    }
}

void Form10::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    // 112 is the key code of F1; it opens the users guide, item 0 of the help menu.
    if (KeyCode == 112) {
        KeyCode = 0;
        mnuHelpOpt_Click(0);
    }
}

// ---------------------------------------------------------------- menus

std::string Form10::SHCAP(const std::string& caption) {
    // Takes out the first "&" only. InStr counts from 1 and gives 0 when there is none: in "Active
    // &Event" it is at 8, so the 7 characters before it and the text from 9 on are joined to
    // "Active Event".
    const int p = rt::InStr(caption, "&");
    if (p == 0) return caption;
    return rt::Left(caption, p - 1) + rt::Mid(caption, p + 1);
}

// Index 1 to 4 are the menu's own items, 10 and 11 come from the run-sheet submenu, and -1 is the
// backup at exit. Item 0 only opens the submenu. The caption is read for 1 to 4 alone, since the
// other values have no item in this array.
void Form10::mnuFileBUP_Click(int Index) {
    MENUFAM = 1;
    if (Index == 0) return;
    if (Index >= 1 && Index <= 4) MENUCAPT = SHCAP(mnuFileBUP.Caption(Index));
    BACKUPCMD(Index);
    // The exit backup runs while the window closes: nothing to refresh.
    if (Index != -1) CLEARFR();
}

void Form10::mnuFileBUR_Click(int Index) {
    // The added 10 keeps the submenu's entries apart from the main items: entry 1 arrives as 11,
    // not as "Active Event".
    if (Index == 0 || Index == 1) mnuFileBUP_Click(10 + Index);
}

void Form10::mnuFileRES_Click(int Index) {
    MENUFAM = 1;
    if (Index == 0) return;
    if (Index >= 1 && Index <= 4) MENUCAPT = SHCAP(mnuFileRES.Caption(Index));
    // SETMENUS is handed over as a callback, so the restore can repaint the event lines before it
    // returns.
    RESTORECMD(Index, [this] { SETMENUS(); });
    // The restored master files may name another active event: the run-sheet
    // line names its file.
    RSHCHK();
    CLEARFR();
}

void Form10::mnuFileRER_Click(int Index) {
    if (Index == 0 || Index == 1) mnuFileRES_Click(10 + Index);
}

void Form10::showForm(int index) {
    // A null entry in the form table is passed over silently.
    if (rt::Form* f = FORMTBL(index)) f->ShowModal();
}

void Form10::mnuHelpOpt_Click(int Index) {
    MENUCAPT = SHCAP(mnuHelpOpt.Caption(Index));
    if (Index <= 5) {
        // Index 0 to 5 picks one letter of the string as the topic; the letters skip E and F, so
        // index 4 gives "G". Items added before the upgrade notes need both this string and the
        // limit above extended.
        HELPTOPIC = std::string(1, "ABCDGH"[Index]);
        SHOWHELP();
        CLEARFR();
        return;
    }
    FILENAMES(41) = PROGDIR + "Velnor Latest Upgrade Notes.TXT";
    if (!rt::Exist(FILENAMES(41))) return;
    // The slot and title travel in globals, so they must be set before the form is shown. If the
    // notes file is absent, the command ends without a message.
    TXSLOT = -41;
    TXTITLE = "Velnor Latest Upgrade Notes";
    showForm(2);
}

}  // namespace velnor
