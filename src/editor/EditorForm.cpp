/*
 * Builds the editor window and handles its loading, activation, resizing and lookups for the mode
 * in EDMODE. CreateWindow makes the first controls of each row kind on the canvas Pict1 and wires
 * their events. Form_Load then resets the shared editor state, lets LOADFRM and LOADINFO lay out
 * and fill the rows, and fits the canvas and scroll steps to the result. Form_Activate restores
 * focus and scroll position, while a resize scrolls back to the top left. Positions are kept in
 * twips and converted to pixels only where a widget is touched.
 */
#include "editor/EditorForm.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "editor/codec.h"
#include "rt/masktext.h"
#include "rt/qt/fonts.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/textwindow.h"

namespace velnor {

using rt::qt::FromQ;
using rt::qt::PixelsToTwips;
using rt::qt::ToQ;
using rt::qt::TwipsToPixels;

namespace {

// Design geometry in twips.
constexpr int kDesignW = 10605, kDesignH = 7395;
// Only a starting size: Form_Load sets the width from the window and its controls, and the height
// from the last row.
constexpr int kCanvasDesignW = 15000, kCanvasDesignH = 200000;
constexpr int kRowDesignH = 285;
// Characters a row never takes: they would break the comma-separated files.
const std::string kRefused = "\"',|";

// Fifteen groups of "####~##" joined by "|", 119 characters in all.
std::string checkPointCodeMask() {
    std::string m;
    for (int i = 0; i < 15; ++i) m += (i ? "|" : "") + std::string("####~##");
    return m;
}

// A decimal-places box holds one digit: a character typed into it takes the
// place of the digit there, wherever the caret stands.
class OneDigitBox : public QObject {
public:
    // The box is also the parent, so the filter is deleted together with it.
    explicit OneDigitBox(QComboBox* box) : QObject(box), box_(box) {}

protected:
    // Returns false in every case, so the key still reaches the box. Selecting the old text first
    // is what makes the typed character replace it.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<const QKeyEvent*>(e);
        const QString t = ke->text();
        // Keys without a printable character, such as Backspace, and Ctrl or Meta shortcuts leave
        // the selection as it is.
        if (t.isEmpty() || !t.at(0).isPrint() || (ke->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return false;
        if (QLineEdit* line = box_->lineEdit()) line->selectAll();
        return false;
    }

private:
    QComboBox* box_;
};

// The table is indexed by mode, with element 0 as filler: mode 4 gives slot 5 and mode 5 slot 7. A
// mode outside 1..5 gives slot 0.
int slotOfMode(int mode) {
    static const int slotByMode[6] = {0, 1, 2, 3, 5, 7};
    return mode >= 1 && mode <= 5 ? slotByMode[mode] : 0;
}

}  // namespace

Form3::Form3() : FormBase("Form3", 3) {
    KeyPreview = true;
    rememberState_ = false;
}

QWidget* Form3::CreateWindow() {
    auto* dlg = new QDialog;
    dlg->setWindowTitle("Editor");
    dlg->setWindowFlags((dlg->windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint);
    dlg->setFont(rt::qt::MakeFont("Courier New", 9, true));
    QPalette pal = dlg->palette();
    pal.setColor(QPalette::Window, Qt::white);
    dlg->setPalette(pal);
    dlg->resize(TwipsToPixels(kDesignW), TwipsToPixels(kDesignH));
    auto* lay = new QVBoxLayout(dlg);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    buildMenus(dlg);

    // Rows, lists and the frame are children of Pict1, so they scroll with it and Form_Load can
    // find them when it measures the width.
    CSForm1 = new rt::qt::ScrollContainer(dlg);
    lay->addWidget(CSForm1);
    Pict1 = new rt::qt::Canvas;
    Pict1->resize(TwipsToPixels(kCanvasDesignW), TwipsToPixels(kCanvasDesignH));
    CSForm1->setWidget(Pict1);
    RegisterControl("CSForm1", 0, CSForm1);
    RegisterControl("Pict1", 1, Pict1);

    auto row = [this](rt::qt::ControlArray<rt::qt::MaskedEdit>& arr, const char* name, int index, int left, int top,
                      const std::string& mask) {
        auto* e = new rt::qt::MaskedEdit(Pict1);
        e->Index = index;
        e->Refused = kRefused;
        setRowMask(e, mask);
        // The row keeps the width it has at this moment, so the mask has to be set before.
        place(e, left, top, widthOf(e), kRowDesignH);
        arr.Set(index, e);
        RegisterControl(name, index, e);
        // The kind is read from the ninth character of the name, so the names must keep the form
        // "sitxEdit" plus one digit.
        wireRow(static_cast<int>(name[8] - '0'), e);
        return e;
    };
    row(sitxEdit0, "sitxEdit0", 1, 450, 1500, checkPointCodeMask());
    // The body row has two fields, 44 characters and NOTEW + 1 characters, parted by "|".
    row(sitxEdit1, "sitxEdit1", 1, 450, 4000, std::string(44, '*') + "|" + std::string(NOTEW + 1, '*'));
    for (int k = 1; k <= 3; ++k) row(sitxEdit2, "sitxEdit2", k, 300, 2000, "***")->hide();
    row(sitxEdit3, "sitxEdit3", 0, 300, 2500, "*")->hide();

    CSOptList1 = new rt::qt::OptionList(Pict1);
    place(CSOptList1, 300, 20, 8400, 1200);
    CSOptList1->SetCaption("Event Code - Description (Click and APPLY or Double Click to select)");
    CSOptList1->hide();
    CSOptList1->Click = [this] { Run("CSOptList1_Click", [this] { CSOptList1_Click(); }); };
    CSOptList1->DblClick = [this] { Run("CSOptList1_DblClick", [this] { CSOptList1_DblClick(); }); };
    CSOptList1->LostFocus = [this] { Run("CSOptList1_LostFocus", [this] { CSOptList1_LostFocus(); }); };
    RegisterControl("CSOptList1", 0, CSOptList1);
    CSChkList1 = new rt::qt::TickList(Pict1);
    CSChkList1->SetCaption("Check Point Options");
    CSChkList1->AddItem("Evaluate Check Points");
    place(CSChkList1, 450, 20, 4500, 600);
    CSChkList1->hide();
    RegisterControl("CSChkList1", 0, CSChkList1);
    CSChkList1->Click = [this](int i) { Run("CSChkList1_Click", [this, i] { CSChkList1_Click(i); }); };

    auto* frame = new QGroupBox(ToQ("Dec. Place Defaults (?-?)"), Pict1);
    place(frame, 6000, 120, 3600, 1300);
    frame->hide();
    Frame1.Set(1, frame);
    RegisterControl("Frame1", 1, frame);
    const char* labels[3] = {"", "Instr'ns Lat/Longs", "Leg Distances"};
    for (int k = 1; k <= 2; ++k) {
        auto* l = new QLabel(labels[k], frame);
        place(l, 120, 260 + (k - 1) * 480, 2300, 300);
        auto* c = new QComboBox(frame);
        c->setEditable(true);
        auto* typing = new OneDigitBox(c);
        // Installed on the box and on its line edit, since a key press can arrive at either.
        c->installEventFilter(typing);
        c->lineEdit()->installEventFilter(typing);
        place(c, 2500, 240 + (k - 1) * 480, 900, 330);
        Combo1.Set(k, c);
        RegisterControl("Combo1", k, c);
        // Picking a different item changes the edit text too, so both handlers can run for one
        // choice.
        QObject::connect(c, &QComboBox::activated, this, [this, k] { Run("Combo1_Click", [this, k] { Combo1_Click(k); }); });
        QObject::connect(c, &QComboBox::editTextChanged, this,
                         [this, k] { Run("Combo1_Change", [this, k] { Combo1_Change(k); }); });
    }
    CSList1 = new rt::qt::FileList(Pict1);
    place(CSList1, 300, 120, 2000, 600);
    CSList1->hide();
    RegisterControl("CSList1", 0, CSList1);
    return dlg;
}

// Every kind reports changes. Kind 2 also gets the key press handler, and only kinds 0 and 1 take
// part in paging, clicking and focus, with a lost-focus handler for kind 1 alone.
void Form3::wireRow(int k, rt::qt::MaskedEdit* e) {
    static const char* const names[4] = {"sitxEdit0", "sitxEdit1", "sitxEdit2", "sitxEdit3"};
    const std::string n = names[k];
    e->Change = [this, k, n](int i) { Run(n + "_Change", [=, this] { rowChange(k, i); }); };
    // The inner lambda captures by reference so that it hands on the caller's own key variable and
    // not a copy.
    if (k == 2) e->KeyPress = [this](int i, int& a) { Run("sitxEdit2_KeyPress", [&, this] { sitxEdit2_KeyPress(i, a); }); };
    if (k > 1) return;
    e->KeyDown = [this, k, n](int i, int& code, int) { Run(n + "_KeyDown", [=, this] { PAGEUPDOWN(k, i, code); }); };
    e->KeyUp = [this, k, n](int, int&, int) { Run(n + "_KeyUp", [=, this] { rowKeyUp(k); }); };
    e->Click = [this, k, n](int) { Run(n + "_Click", [=, this] { rowClick(k); }); };
    e->MouseDown = [this](int, int, int, int) { MOUSEFOC = -1; };
    e->GotFocus = [this, k, n](int i) { Run(n + "_GotFocus", [=, this] { rowGotFocus(k, i); }); };
    if (k == 1) e->LostFocus = [this](int i) { Run("sitxEdit1_LostFocus", [=, this] { sitxEdit1_LostFocus(i); }); };
}

// Empties the control arrays, whose entries point to widgets that belong to the dialog.
void Form3::ReleaseControls() {
    for (int k = 0; k <= 3; ++k) rows(k).Clear();
    Frame1.Clear();
    Combo1.Clear();
    for (rt::qt::MenuArray* m : {&mnuDAT, &mnuFile, &mnuFileExp, &mnuEdit, &mnuEdAS, &mnuTbl, &mnuHelp, &mnuGapF,
                                 &mnuGapE, &mnuInfo})
        m->Clear();
}

void Form3::Form_Load() {
    EDFORMIX = 3;
    FORMLOAD = -1;
    TXSLOT = FILENUMS(5);
    MOUSEFOC = 0;
    RSCHKDONE = 0;
    GOTFCNT = 0;
    STARTROW = -1000;
    EDCHANGES.Erase();
    EDSAVEDCHG.Erase();
    FMTCHG = SPECCHG = 0;
    PLOTXFER.Erase();
    CARETCOL.Erase();
    // The event list keeps its own window state; the other modes share the editor's.
    SetStateRow(EDMODE == 3 ? 9 : 3);
    if (WINSTATE(StateRow()) == 2) SetWindowState(2);
    // EDREOPEN carries unsaved changes over into this load. It is copied after EDCHANGES has been
    // erased and then cleared, so it counts for one load only.
    EDDIRTY = EDREOPEN;
    EDCHANGES(1) = EDREOPEN;
    EDREOPEN = 0;
    EDSAVED = 0;
    ERRFLAG = 0;
    HELPTOPIC = "";
    NOTCOMP = ROLECOMP ? 0 : -1;
    // Codes that sort before "A", such as those starting with a digit, open the references for
    // editing whatever the role.
    EDITREFS = (NOTCOMP || EVCODE < "A") ? -1 : 0;
    RSTD = ROLESTD ? -1 : 0;
    CPROWS = (ROLEFULL || ROLECOMM) ? -1 : 0;
    RFULL = ROLEFULL ? -1 : 0;
    NOTCOMM = ROLECOMM ? 0 : -1;
    ADDDELOK = (EDMODE == 1 || EDMODE == 4 || EDMODE == 5) ? -1 : 0;
    EDFOCUS(1) = CPROWS ? 1 : 0;
    // Only ever set here, so an unlock made earlier survives the load.
    if (!FNLCI(EVCODE)) EDUNLOCK = -1;
    CTRLIHINT = "To edit the 'User LLRa etc' data OR the 'Reference Pnt etc' data, press Ctrl+I";
    CANVASW = PixelsToTwips(Widget()->width()) - 400;
    // In mode 4 the canvas is as wide as the first check point row plus a margin of 100 twips; the
    // other modes use the window width.
    canvasW_ = EDMODE == 4 ? leftOf(sitxEdit0(1)) + widthOf(sitxEdit0(1)) + 100 : CANVASW;
    Pict1->resize(TwipsToPixels(canvasW_), Pict1->height());

    // Marks the rows as being filled by code. LOADINFO raises and drops the same flag itself,
    // because it can also be called on its own.
    EDLOADING = -1;
    LOADFRM();
    LOADINFO();
    EDLOADING = 0;

    // Rows printed wider in this font than the window allows stay reachable by scrolling.
    for (const QWidget* w : Pict1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) canvasW_ = std::max(canvasW_, leftOf(w) + widthOf(w) + 100);
    // Applied a second time, since canvasW_ may have grown to the right edge of the widest control
    // that is not hidden.
    Pict1->resize(TwipsToPixels(canvasW_), Pict1->height());
    // Without body rows, or when the last one has no control, the first row sets the height.
    const int bottom = NBODY >= 1 && sitxEdit1.Has(NBODY) ? topOf(sitxEdit1(NBODY)) : topOf(sitxEdit1(1));
    // Leaves two and a half row heights from the top of the last row: top 6000 and ROWH 300 give
    // 6750.
    CANVASH = static_cast<int>(bottom + ROWH + 1.5 * ROWH);
    setCanvasHeight(CANVASH);
    const int winH = PixelsToTwips(Widget()->height());
    CSForm1->SetVExtent(CANVASH);
    CSForm1->SetHExtent(canvasW_);
    CSForm1->SetVLargeStep(winH);
    CSForm1->SetVSmallStep(winH / 5);
    CSForm1->VMinPos = CSForm1->HMinPos = 0;
    // Must come last, as it replaces the small step set above by one row height once ROWH is
    // known.
    SETNSCL();
}

void Form3::SETNSCL() {
    // Until the layout has set a row height there is nothing to divide by.
    if (ROWH <= 0) return;
    if (CSForm1) CSForm1->SetVSmallStep(ROWH);
    PAGEPOS = 0;
    const int winH = Widget() ? PixelsToTwips(Widget()->height()) : kDesignH;
    // Rounded down to whole rows, so a page never stops in the middle of one: a window of 7395
    // with ROWH 285 gives 22 rows, or 6270.
    PAGESTEP = ((winH - 1000) / ROWH) * ROWH;
}

void Form3::Form_Activate() {
    Widget()->activateWindow();
    // The first activation after a load only drops the flag, so focus and scroll position are
    // restored from the second one on. Mode 3 skips this and scrolls each time.
    if (EDMODE != 3 && FORMLOAD) {
        FORMLOAD = 0;
        return;
    }
    // A row that no longer exists is simply not focused.
    auto focusRow = [this](int k, int i) {
        if (rows(k).Has(i)) rows(k)(i)->setFocus();
    };
    switch (EDMODE) {
        case 1: focusRow(1, 1); break;
        case 3: CSForm1->SetVScrollPos(SCROLLTOP - 1000); break;
        case 4:
            if (EDFOCUS(0) < 2 && CPROWS)
                focusRow(0, EDFOCUS(1));
            else
                focusRow(1, EDFOCUS(0));
            CSForm1->SetVScrollPos(SCROLLTOP);
            break;
        case 5:
            if (RSCHKDONE != -1) {
                // Set before the call, so an activation that arrives while ACTLEN runs does not
                // start it again. Form_Load resets it, giving one run per load.
                RSCHKDONE = -1;
                ACTLEN(2);
            }
            focusRow(1, EDFOCUS(0));
            CSForm1->SetVScrollPos(SCROLLTOP);
            break;
        default: break;
    }
}

void Form3::Form_RESIZE() {
    WINSTATE(StateRow()) = WindowState();
    // Back to the origin before the alignment changes below.
    CSForm1->SetVScrollPos(0);
    CSForm1->SetHScrollPos(0);
    // The container keeps a narrower canvas centred as it scrolls; a canvas
    // merely moved would go back to the left edge at the first page step.
    CSForm1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (WindowState() == 2) {
        const QScreen* s = Widget()->screen();
        const int screenW = s ? PixelsToTwips(s->availableGeometry().width()) : 0;
        // Centred only when maximised and narrower than the screen; otherwise the canvas stays at
        // the left edge.
        if (canvasW_ < screenW) CSForm1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else if (WindowState() == 0) {
        Centre();
    }
    SETNSCL();
}

void Form3::LOADINFO() {
    EDLOADING = -1;
    // The slot follows the mode, and both the loading and the path below depend on it.
    EDSLOT = slotOfMode(EDMODE);
    LOADMODE();
    const std::string path = FILENAMES(EDSLOT);
    const std::string mark = EDCOPYSRC(EDMODE);
    // Entry 0 is disabled while this very file is the marked copy source. Entry 1 needs a source
    // that is marked and is another file.
    if (mnuEdit.Has(0)) mnuEdit.SetEnabled(0, mark != path);
    if (mnuEdit.Has(1)) mnuEdit.SetEnabled(1, mark != path && !rt::Trim(mark).empty());
    EDLOADING = 0;
}

void Form3::LOADMODE() {
    switch (EDMODE) {
        case 1: LOADINFO1(); break;
        case 2: LOADINFO2(); break;
        case 4: LOADINSTR(); break;
        case 5: LOADRSHT(); break;
        default: break;  // the event list is built by the layout
    }
}

void Form3::MenuClick(const std::string& array, int index) {
    if (array == "mnuDAT") mnuDAT_Click(index);
    else if (array == "mnuFile") mnuFile_Click(index);
    else if (array == "mnuFileExp") mnuFileExp_Click(index);
    else if (array == "mnuEdit") mnuEdit_Click(index);
    else if (array == "mnuEdAS") mnuEdAS_Click(index);
    else if (array == "mnuTbl") mnuTbl_Click(index);
    else if (array == "mnuHelp") mnuHelp_Click(index);
}

std::string Form3::FNSEP(int& JS, int IJ, const std::string& TE, const std::string& TI) {
    // The mask of the first body row stands for all of them; without that row SEPTEXT gets an
    // empty mask.
    const std::string mask1 = sitxEdit1.Has(1) ? sitxEdit1(1)->Mask() : std::string();
    return SEPTEXT(JS, IJ, TE, TI, mask1);
}

// The sign picks the kind of row: 3 is body row 3, while -2 is check point row 2. The row must
// exist, as it is not tested here.
std::string Form3::FNSTRU(int IJ) const {
    const auto& arr = rows(IJ <= 0 ? 0 : 1);
    std::string t = arr(IJ <= 0 ? -IJ : IJ)->Text();
    // Underscores become blanks one for one, so character positions still match the mask.
    for (char& c : t)
        if (c == '_') c = ' ';
    return t;
}

int Form3::FNLAC0() const {
    if (EDMODE != 4 || !CPROWS || !Widget()) return 0;
    // This is the dialog's own focus widget, which Qt keeps even while another window is active.
    const QWidget* f = Widget()->focusWidget();
    for (int i = 1; i <= 2; ++i)
        if (sitxEdit0.Has(i) && f == sitxEdit0(i)) return -1;
    return 0;
}

std::string Form3::FNSEV() const {
    std::string t = CSOptList1 ? CSOptList1->List(CSOptList1->ListIndex()) : std::string();
    // One leading star is dropped before the code is cut out: "*ABC123 - Name" gives "ABC123".
    if (!t.empty() && t[0] == '*') t.erase(0, 1);
    return rt::Left(rt::Trim(t), 6);
}

std::string Form3::ControlText(const std::string& control, int index) const {
    // Menu entries are looked up first. For Pict1 the index counts the texts drawn on the canvas,
    // and for the two lists a negative index asks for the caption.
    if (const rt::qt::MenuArray* m = menuArray(control)) return m->Has(index) ? m->Caption(index) : std::string();
    if (control == "Pict1") {
        const auto& t = Pict1->Texts();
        return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)].text : std::string();
    }
    if (control == "CSOptList1" && CSOptList1) return index < 0 ? CSOptList1->Caption() : CSOptList1->List(index);
    if (control == "CSChkList1" && CSChkList1) return index < 0 ? CSChkList1->Caption() : CSChkList1->List(index);
    return FormBase::ControlText(control, index);
}

bool Form3::ControlVisible(const std::string& control, int index) const {
    if (const rt::qt::MenuArray* m = menuArray(control)) return m->Has(index) && m->Visible(index);
    return FormBase::ControlVisible(control, index);
}

bool Form3::ControlEnabled(const std::string& control, int index) const {
    if (const rt::qt::MenuArray* m = menuArray(control)) return m->Has(index) && m->Enabled(index);
    return FormBase::ControlEnabled(control, index);
}

rt::qt::ControlArray<rt::qt::MaskedEdit>& Form3::rows(int k) {
    // Any k other than 0, 1 or 2 gives sitxEdit3, so callers must keep to 0..3.
    return k == 0 ? sitxEdit0 : k == 1 ? sitxEdit1 : k == 2 ? sitxEdit2 : sitxEdit3;
}

const rt::qt::ControlArray<rt::qt::MaskedEdit>& Form3::rows(int k) const {
    return k == 0 ? sitxEdit0 : k == 1 ? sitxEdit1 : k == 2 ? sitxEdit2 : sitxEdit3;
}

int Form3::printedWidth(const std::string& text) const {
    // The fallback has to match the font set in CreateWindow, or widths measured without a window
    // would differ.
    const QFont f = Widget() ? Widget()->font() : rt::qt::MakeFont("Courier New", 9, true);
    return PixelsToTwips(QFontMetrics(f).horizontalAdvance(ToQ(text)));
}

int Form3::leftOf(const QWidget* w) { return PixelsToTwips(w->x()); }
int Form3::topOf(const QWidget* w) { return PixelsToTwips(w->y()); }
int Form3::widthOf(const QWidget* w) { return PixelsToTwips(w->width()); }
int Form3::heightOf(const QWidget* w) { return PixelsToTwips(w->height()); }

void Form3::place(QWidget* w, int left, int top, int width, int height) {
    // At least one pixel each way, so a small size in twips does not round down to nothing.
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(TwipsToPixels(width), 1),
                   std::max(TwipsToPixels(height), 1));
}

// The width is passed on in pixels as it is; converting it to twips and back could shift it by
// rounding.
void Form3::setCanvasHeight(int twips) { Pict1->resize(Pict1->width(), TwipsToPixels(twips)); }

}  // namespace velnor
