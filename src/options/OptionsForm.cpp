/*
 * Builds and runs one options window that serves nine jobs, chosen by DBX7MODE. CreateWindow makes
 * a pool of controls, most of them hidden, and Form_Load lets the chosen job fill and show those
 * it needs from top to bottom. LAYOUTY is the running vertical position: placing a note, frame or
 * list moves it down through FNAY. Positions are kept in twips in places_ and turned into pixels
 * when set. Tab order and window height are settled after the job has built its rows, and
 * activation then sets the focus and fills the file list.
 */
#include "options/OptionsForm.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "core/fields.h"
#include "core/messages.h"
#include "core/text.h"
#include "options/optionrows.h"
#include "rt/files.h"
#include "rt/qt/fonts.h"
#include "rt/qt/qtui.h"
#include "rt/qt/scrollcanvas.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/options.h"

namespace velnor {

using rt::qt::ToQ;
using rt::qt::PixelsToTwips;
using rt::qt::TwipsToPixels;

namespace {

// Twips: at 15 to the pixel this is 520 by 552 pixels.
constexpr float kDesignW = 7800, kDesignH = 8280;
const QColor kDarkPurple(128, 0, 128), kDarkRed(128, 0, 0), kBlue(0, 0, 255), kRed(255, 0, 0);

void setColour(QWidget* w, const QColor& c) {
    // Labels and group box titles draw with WindowText and edit fields with Text, so setting both
    // lets one helper serve either kind.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

}  // namespace

// With KeyPreview on, the form sees a key before the control that has the focus, which lets
// Form_KeyPress catch Escape anywhere.
Form7::Form7() : FormBase("Form7", 7) { KeyPreview = true; }

// Records the place in twips as well as setting the pixels. Layout reads the record back through
// PlaceOf, so a widget moved with setGeometry directly would still count at its old place. The
// size is held to at least one pixel.
void Form7::place(QWidget* w, float left, float top, float width, float height) {
    places_[w] = {left, top, width, height};
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(TwipsToPixels(width), 1),
                   std::max(TwipsToPixels(height), 1));
}

void Form7::move(QWidget* w, float top) {
    const Place p = PlaceOf(w);
    place(w, p.left, top, p.width, p.height);
}

Form7::Place Form7::PlaceOf(const QWidget* w) const {
    auto it = places_.find(w);
    // A widget that was never placed gives a default Place rather than an error.
    return it == places_.end() ? Place{} : it->second;
}

QWidget* Form7::CreateWindow() {
    auto* dlg = new QDialog;
    dlg->setWindowTitle("Options");
    dlg->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dlg->setFont(rt::qt::MakeFont("Arial", 9));
    // Both hold pointers to widgets, so entries from an earlier window must go before new ones are
    // added.
    places_.clear();
    tabs_.clear();
    panel_ = new QWidget(dlg);
    place(dlg, 0, 0, kDesignW, kDesignH);
    place(panel_, 0, 0, kDesignW, kDesignH);

    auto button = [&](rt::qt::ControlArray<QPushButton>& arr, const char* name, int index, float left, float top,
                      float width, const char* caption, const char* tip, bool visible) {
        auto* b = new QPushButton(caption, panel_);
        b->setFont(rt::qt::MakeFont("Arial", 9, true));
        b->setToolTip(tip);
        // Without this, Qt would let a button that gets the focus take over the Enter key from
        // Process, the one made default below.
        b->setAutoDefault(false);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, Qt::white);
        b->setPalette(p);
        place(b, left, top, width, 396);
        b->setVisible(visible);
        arr.Set(index, b);
        RegisterControl(name, index, b);
        // Creation order is the starting tab order; setTabIndex rearranges it later.
        tabs_.push_back(b);
        return b;
    };
    button(Command1, "Command1", 0, 6600, 100, 1065, "Process", "Save and Process", true)->setDefault(true);
    button(Command1, "Command1", 1, 6570, 600, 1065, "Cancel", "Exit (changes optionally saved)", true);
    button(Command1, "Command1", 2, 6600, 1100, 1065, "Help", "Help", false);
    button(Command2, "Command2", 1, 6600, 1700, 1065, "Save", "Save displayed Data (only)", true);
    button(Command2, "Command2", 2, 6615, 2200, 1065, "Defaults", "Restore Defaults", true);
    button(Command2, "Command2", 3, 6615, 2865, 1065, "Vessel", "Access the Vessel details", false);
    button(Command2, "Command2", 4, 6600, 3400, 1065, "ShowLast", "Show the last Built .gpx file relating to the data",
           false);
    button(Command2, "Command2", 6, 6300, 6665, 1365, "Path Browser", "Drive:\\Folders Browser", false);

    auto noteBox = [&](rt::qt::ControlArray<QPlainTextEdit>& arr, const char* name, float top, float height,
                       const QColor& colour) {
        auto* t = new QPlainTextEdit(panel_);
        t->setReadOnly(true);
        t->setFrameShape(QFrame::NoFrame);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setFocusPolicy(Qt::NoFocus);
        // With no margin the text wraps at the full width of the box, which is the width note()
        // measures with. The scroll bars are off, so a wrong measure would hide text.
        t->document()->setDocumentMargin(0);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        p.setColor(QPalette::Text, colour);
        t->setPalette(p);
        place(t, 135, top, 6045, height);
        t->hide();
        arr.Set(0, t);
        RegisterControl(name, 0, t);
        return t;
    };
    noteBox(Text0, "Text0", 10, 260, kDarkPurple)->setFont(rt::qt::MakeFont("Arial", 9, true));
    noteBox(Text2, "Text2", 1665, 240, kBlue);
    noteBox(Text3, "Text3", 2000, 240, kBlue);
    noteBox(Text4, "Text4", 3980, 240, kBlue);
    noteBox(Text6, "Text6", 5650, 240, kBlue);
    noteBox(Text5, "Text5", 4240, 260, kRed);

    // Element 0 of the labels and edits stays hidden. It is the pattern ROWBUILD takes left edge,
    // height and alignment from when it makes rows 1 and up.
    for (int f = 1; f <= 3; ++f) {
        auto* frame = new QGroupBox(panel_);
        setColour(frame, kDarkRed);
        place(frame, 180, 360, 6045, 1200);
        frame->hide();
        Frame1.Set(f, frame);
        RegisterControl("Frame1", f, frame);
        auto* label = new QLabel(frame);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setColour(label, Qt::black);
        place(label, f == 1 ? 90 : 135, 700, 4400, f == 1 ? 255 : 260);
        label->hide();
        RowLabels(f).Set(0, label);
        auto* edit = new rt::qt::MaskedEdit(frame);
        place(edit, 4680, 700, 1215, 285);
        edit->hide();
        Rows(f).Set(0, edit);
        static const char* const kLabels[] = {"", "Label10", "Label11", "Label12"};
        static const char* const kEdits[] = {"", "sitxEdit10", "sitxEdit11", "sitxEdit12"};
        RegisterControl(kLabels[f], 0, label);
        RegisterControl(kEdits[f], 0, edit);
    }

    auto* opt = new rt::qt::OptionList(panel_);
    place(opt, 135, 4500, 6045, 420);
    opt->hide();
    CSOptList1.Set(0, opt);
    RegisterControl("CSOptList1", 0, opt);
    auto* ticks = new rt::qt::TickList(panel_);
    place(ticks, 135, 2900, 6045, 615);
    ticks->hide();
    CSChkList1.Set(0, ticks);
    RegisterControl("CSChkList1", 0, ticks);
    auto* combo = new QComboBox(panel_);
    combo->setEditable(true);
    place(combo, 135, 3600, 6045, 345);
    combo->hide();
    Combo1.Set(0, combo);
    RegisterControl("Combo1", 0, combo);

    auto* frame4 = new QGroupBox(panel_);
    setColour(frame4, kDarkRed);
    frame4->setFont(rt::qt::MakeFont("Arial", 9, true));
    place(frame4, 180, 6500, 6045, 620);
    frame4->hide();
    Frame4.Set(0, frame4);
    RegisterControl("Frame4", 0, frame4);
    auto* l2 = new QLabel(frame4);
    l2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Children inherit the frame's bold font, so the label and the combo box are given the
    // dialog's plain one.
    l2->setFont(dlg->font());
    setColour(l2, Qt::black);
    place(l2, 90, 240, 4400, 255);
    l2->hide();
    Label2.Set(0, l2);
    auto* c2 = new QComboBox(frame4);
    c2->setEditable(true);
    c2->setFont(dlg->font());
    place(c2, 4680, 200, 1215, 345);
    c2->hide();
    Combo2.Set(0, c2);

    auto* files = new rt::qt::FileList(panel_);
    files->SetPattern("*.gpx");
    place(files, 6300, 4730, 1365, 1830);
    files->hide();
    File1.Set(0, files);
    RegisterControl("File1", 0, files);
    auto label = [&](rt::qt::ControlArray<QLabel>& arr, const char* name, float left, float top, float width,
                     const char* caption) {
        auto* l = new QLabel(caption, panel_);
        l->setWordWrap(true);
        place(l, left, top, width, 260);
        l->hide();
        arr.Set(0, l);
        RegisterControl(name, 0, l);
        return l;
    };
    label(Label6, "Label6", 135, 5910, 5820, "");
    label(Label7, "Label7", 135, 7120, 5820, "");
    label(Label9, "Label9", 6300, 4420, 1365, "Select File  ")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return dlg;
}

// Empties the arrays, places_ and tabs_, which would otherwise keep pointers to widgets of a
// closed window. A control array added to CreateWindow has to be cleared here too.
void Form7::ReleaseControls() {
    for (auto* a : {&Command1, &Command2}) a->Clear();
    for (auto* a : {&Text0, &Text2, &Text3, &Text4, &Text5, &Text6}) a->Clear();
    Frame1.Clear();
    Frame4.Clear();
    for (auto* a : {&Label10, &Label11, &Label12, &Label2, &Label6, &Label7, &Label9}) a->Clear();
    for (auto* a : {&sitxEdit10, &sitxEdit11, &sitxEdit12}) a->Clear();
    Combo1.Clear();
    Combo2.Clear();
    CSOptList1.Clear();
    CSChkList1.Clear();
    File1.Clear();
    places_.clear();
    tabs_.clear();
    panel_ = nullptr;
}

// Values other than 1 and 2 give the third frame's rows, with no range check; RowLabels follows
// the same rule.
rt::qt::ControlArray<rt::qt::MaskedEdit>& Form7::Rows(int F) {
    return F == 1 ? sitxEdit10 : (F == 2 ? sitxEdit11 : sitxEdit12);
}

rt::qt::ControlArray<QLabel>& Form7::RowLabels(int F) { return F == 1 ? Label10 : (F == 2 ? Label11 : Label12); }

// ---------------------------------------------------------------- layout

float Form7::FNAY(int c, float t, float h, float g) const {
    // Gives a vertical position from control c: t scales its top, h its height, and g adds gaps.
    // LAYOUTY is added unless t or h is negative, so a negative factor asks for a place
    // independent of the running position. With LAYOUTY 100, a height of 480 and a gap of 100,
    // factors 0, 1, 1 give 100 + 480 + 100 = 680. Factors -1, 0, 0 give just the control's own
    // top.
    const QWidget* w = nullptr;
    auto at = [](const auto& arr, int i) -> const QWidget* { return arr.Has(i) ? arr(i) : nullptr; };
    switch (c) {
        case 0: w = at(Text0, 0); break;
        case 1: case 2: case 3: w = at(Frame1, c); break;
        case 6: w = at(Text2, 0); break;
        case 7: w = at(Text3, 0); break;
        case 8: w = at(CSChkList1, 0); break;
        case 9: w = at(Combo1, 0); break;
        case 11: w = at(Text4, 0); break;
        case 12: w = at(Text5, 0); break;
        case 16: w = at(CSOptList1, 0); break;
        case 21: w = at(Text6, 0); break;
        case 22: w = at(Label6, 0); break;
        case 30: w = at(Label9, 0); break;
        case 31: w = at(File1, 0); break;
        case 34: w = at(Frame4, 0); break;
        case 41: case 42: case 43: w = at(Command2, c - 40); break;
        case 46: w = at(Command2, 6); break;
        default: break;
    }
    // An unknown code or a control that does not exist counts as a default Place, so the layout
    // goes on without it.
    const Place p = w ? PlaceOf(w) : Place{};
    return std::fabs(t) * p.top + std::fabs(h) * p.height + ((t >= 0 && h >= 0) ? LAYOUTY : 0.0f) + LAYGAP * g;
}

void Form7::setNote(QPlainTextEdit* t, const std::string& text) {
    t->setPlainText(ToQ(rt::Replace(text, CRLF, "\n")));
}

void Form7::note(QPlainTextEdit* t, const std::string& text, float lines, float g, bool advance) {
    setNote(t, text);
    const Place p = PlaceOf(t);
    // A text that wraps to more lines than the job gives it gets the lines it
    // needs: the element placed after it would hide its last ones.
    const QFontMetrics fm(t->font());
    // Trailing line breaks are cut from the measured copy, so they do not add empty lines to the
    // need. The box itself keeps them.
    const QString shown = t->toPlainText().remove(QRegularExpression(QStringLiteral("\\n+$")));
    const int needPx = fm.boundingRect(QRect(0, 0, TwipsToPixels(p.width), 1 << 20), Qt::TextWordWrap, shown).height();
    // The need is rounded up to whole lines of LINEH: text 45 pixels high is 675 twips at 15 to
    // the pixel, and 675 / 240 = 2.8 becomes 3 lines.
    const float need = std::ceil(static_cast<float>(PixelsToTwips(needPx)) / static_cast<float>(LINEH));
    lines = std::max(lines, need);
    place(t, p.left, LAYOUTY, p.width, lines * static_cast<float>(LINEH));
    t->show();
    // Without advance LAYOUTY stays at the top of this note, and the caller has to move it before
    // placing something below.
    if (!advance) return;
    // These are FNAY's codes for the note boxes; the last, 21, is Text6.
    const int code = t == Text0(0) ? 0 : t == Text2(0) ? 6 : t == Text3(0) ? 7 : t == Text4(0) ? 11 : t == Text5(0) ? 12 : 21;
    LAYOUTY = FNAY(code, 0, 1, g);
}

void Form7::setTabIndex(QWidget* w, int pos) {
    // Taking the widget out first keeps it in the list once. The position then counts in the list
    // without it.
    tabs_.erase(std::remove(tabs_.begin(), tabs_.end(), w), tabs_.end());
    if (pos < 0) pos = 0;
    // Positions are absolute: a position past the last one leaves the gap.
    if (static_cast<size_t>(pos) >= tabs_.size()) {
        tabs_.resize(static_cast<size_t>(pos), nullptr);
        tabs_.push_back(w);
    } else {
        tabs_.insert(tabs_.begin() + pos, w);
    }
}

// The null gaps left by setTabIndex and widgets that Tab cannot reach, such as labels, drop out
// here.
std::vector<QWidget*> Form7::TabChain() const {
    std::vector<QWidget*> chain;
    for (QWidget* w : tabs_)
        if (w && w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
    return chain;
}

void Form7::applyTabOrder() {
    const std::vector<QWidget*> chain = TabChain();
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Makes the rows of frame F from shared data: FIELDS(0) is the title, FIELDS(1) to
// FIELDS(ROWCOUNT) the captions, and FNTL gives length, mask character and width. The job must
// have filled these first. It ends by fitting the frame to its rows and moving LAYOUTY below it.
void Form7::ROWBUILD(int F, float g) {
    QGroupBox* frame = Frame1(F);
    frame->setTitle(ToQ(FIELDS(0)));
    frame->show();
    move(frame, LAYOUTY);
    auto& labels = RowLabels(F);
    auto& edits = Rows(F);
    QLabel* tl = labels(0);
    const Place lp = PlaceOf(tl);
    const float LH = lp.height;
    move(tl, -0.35f * LH);
    setTabIndex(tl, 60);
    // Starting above the frame's top puts the first row just inside it. With a label height of
    // 260, r0 is -91 and the step 320, so rows start at 229 and 549. The edits restart from the
    // same r0 to line up with their labels.
    const int r0 = static_cast<int>(std::nearbyint(-0.35f * LH));
    int r = r0;
    const int n = ROWCOUNT;
    for (int i = 1; i <= n; ++i) {
        auto* l = new QLabel(frame);
        l->setAlignment(tl->alignment());
        l->setPalette(tl->palette());
        labels.Set(i, l);
        RegisterControl(F == 1 ? "Label10" : (F == 2 ? "Label11" : "Label12"), i, l);
        r += static_cast<int>(LH) + 60;
        l->setText(ToQ(FIELDS(i)));
        place(l, lp.left, static_cast<float>(r), lp.width, LH);
        fitCaption(l);
        l->show();
        setTabIndex(l, 60 + i);
        // ROWBASE shifts this frame's defaults within ROWDEFS so that frames can keep theirs
        // apart. It is read here but not advanced.
        ROWDEFS(ROWBASE + i) = FNDFT(FIELDS(i));
    }
    rt::qt::MaskedEdit* te = edits(0);
    const Place ep = PlaceOf(te);
    move(te, -0.5f * LH);
    setTabIndex(te, 60);
    r = r0;
    for (int i = 1; i <= n; ++i) {
        auto* e = new rt::qt::MaskedEdit(frame);
        e->Index = i;
        edits.Set(i, e);
        RegisterControl(F == 1 ? "sitxEdit10" : (F == 2 ? "sitxEdit11" : "sitxEdit12"), i, e);
        r += static_cast<int>(LH) + 60;
        // A length below 1 becomes 1, so the mask is never empty.
        const int len = std::max(FNTL(1, i), 1);
        // The rows edit as line fields; their fixed width is only how they are stored.
        e->SetLineEditing(true);
        e->SetMask(std::string(static_cast<size_t>(len), static_cast<char>(FNTL(2, i))));
        place(e, ep.left, static_cast<float>(r), static_cast<float>(FNTL(3, i)), ep.height);
        e->KeyPress = [this, F](int index, int& key) { keyPress(F, index, key); };
        e->show();
        // Inserting at 60 + i pushes the labels placed there earlier further back, so the edits
        // follow one another in row order.
        setTabIndex(e, 60 + i);
        e->SetText(ROWDEFS(ROWBASE + i));
    }
    const Place last = PlaceOf(edits(n));
    const Place fp = PlaceOf(frame);
    // Two rows with a label height of 260 give 549 + 390 = 939.
    place(frame, fp.left, fp.top, fp.width, last.top + 1.5f * LH);
    // FNAY's codes 1 to 3 are the frames themselves, so F serves as the code.
    LAYOUTY = FNAY(F, 0, 1, g);
}

// A right-aligned row caption wider than its label would lose its first
// letters: the label grows to the left, as far as the frame's inner edge, and
// a caption that still does not fit takes a smaller font.
void Form7::fitCaption(QLabel* l) {
    // Measured in pixels with the label's margins and two spare pixels, so it can be compared with
    // l->width() below.
    auto need = [l](const QFont& f) {
        return QFontMetrics(f).horizontalAdvance(l->text()) + l->contentsMargins().left() + l->contentsMargins().right() +
               2 * l->margin() + 2;
    };
    const Place p = PlaceOf(l);
    const float right = p.left + p.width;
    // Clear of the frame's border line.
    const float inner = 45;
    float width = static_cast<float>(PixelsToTwips(need(l->font())));
    if (width <= p.width) return;
    // The right edge stays put. A label at 135 with width 4400 ends at 4535 and can grow to 4490.
    // A caption needing 4600 gets that, and its font then shrinks by quarter points until it fits
    // or reaches 6.
    width = std::max(p.width, std::min(width, right - inner));
    place(l, right - width, p.top, width, p.height);
    QFont f = l->font();
    while (need(f) > l->width() && f.pointSizeF() > 6) f.setPointSizeF(f.pointSizeF() - 0.25);
    l->setFont(f);
}

void Form7::sizeOptionList(rt::qt::OptionList* l, float g) {
    const Place p = PlaceOf(l);
    // The title line, the items and the box's own margins, all shown.
    QListWidget* list = l->ListWidget();
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An empty list has no row 0 and its size hint is -1, so the font height stands in. With the
    // scroll bar off, a list sized too small would cut off its last items.
    const int rows = std::max(list->sizeHintForRow(0), list->fontMetrics().height()) * l->ListCount();
    const int px = rows + 2 * list->frameWidth() + l->fontMetrics().height() + 16;
    place(l, p.left, LAYOUTY, p.width, static_cast<float>(rt::qt::PixelsToTwips(px)));
    l->show();
    LAYOUTY = FNAY(16, 0, 1, g);
}

// The path is the first row of frame 2 and is null until ROWBUILD has made that frame. FILELST
// uses it unchecked for jobs 4 to 9, so those jobs must build it.
rt::qt::MaskedEdit* Form7::pathRow() const { return sitxEdit11.Has(1) ? sitxEdit11(1) : nullptr; }

void Form7::fitPathRow(bool keepLabel) {
    rt::qt::MaskedEdit* e = pathRow();
    if (!e) return;
    QLabel* l = Label11(1);
    const Place lp = PlaceOf(l), ep = PlaceOf(e);
    float D;
    if (keepLabel) {
        // The caption is read from FIELDS(1), so this has to run before FIELDS is filled for
        // something else.
        const QFontMetrics fm(Widget()->font());
        const float W = static_cast<float>(rt::qt::PixelsToTwips(fm.horizontalAdvance(ToQ(rt::UCase(FIELDS(1))))));
        // What the label gives up goes to the edit, whose right edge stays put. A 4400 wide label
        // with a 1400 wide caption frees 3000, so an edit at 4680 moves to 1680 and grows by 3000.
        D = lp.width - W;
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        place(l, lp.left, lp.top, W, lp.height);
        place(e, ep.left - D, ep.top, ep.width + D, ep.height);
    } else {
        D = ep.left - lp.left;
        l->hide();
        place(e, lp.left, ep.top, ep.width + D, ep.height);
    }
}

// The path browser, its file list and the list's label below frame 2.
void Form7::showFileList(float heightFactor, int labelHeightFactor, const std::string& caption) {
    QPushButton* browse = Command2(6);
    const Place bp = PlaceOf(browse);
    // The group is stacked upwards from the button, which hangs 1.5 gaps below the top of frame 2.
    // With that top at 2000 the button is at 2150, a list 1830 high starts at 2150 - 50 - 1830 =
    // 270, and a label 260 high at 10. The factors multiply the recorded heights, so a second call
    // would scale them again.
    const float top = FNAY(2, -1, 0, 0) + 1.5f * LAYGAP;
    place(browse, bp.left, top, bp.width, bp.height);
    browse->show();
    rt::qt::FileList* files = File1(0);
    const Place fp = PlaceOf(files);
    const float fh = fp.height * heightFactor;
    place(files, fp.left, top - LAYGAP / 2 - fh, fp.width, fh);
    files->show();
    QLabel* l9 = Label9(0);
    const Place lp = PlaceOf(l9);
    const float lh = lp.height * static_cast<float>(labelHeightFactor);
    if (!caption.empty()) l9->setText(ToQ(caption));
    place(l9, lp.left, top - LAYGAP / 2 - fh - lh, lp.width, lh);
    l9->show();
}

// ---------------------------------------------------------------- events

void Form7::Form_Load() {
    // While this is -1, keyPress and Form_Activate return at once, so they do not act on a
    // half-built form.
    FORMLOAD = -1;
    OPTDIFF = BADDATA = 0;
    OKFLAG(0) = OKFLAG(1) = 0;
    OPTCOL = 0;
    JOBDIR.clear();
    JOBTAIL.clear();
    ROWBASE = 0;
    ROWDEFS.Erase();
    FIELDS2.Erase();
    // The form works from its own copy, so a later change of DBX7MODE does not switch the job of
    // an open window.
    job_ = DBX7MODE;
    LINEH = 240;
    LAYGAP = 100;
    // The -1 takes Text0's own top, 10, and ignores what LAYOUTY held from an earlier form.
    LAYOUTY = FNAY(0, -1, 0, 0);
    switch (job_) {
        case 1: job1(); break;
        case 2: job2(); break;
        case 3: job3(); break;
        case 4: job4(); break;
        case 5: case 6: jobImport(); break;
        case 7: case 8: case 9: jobExport(); break;
        default: break;
    }
    // This has to follow the job, which creates the rows and gives them their tab positions.
    applyTabOrder();
    holdContent();
    LOADI();
    FORMLOAD = 0;
}

// A screen whose notes took more lines than the design allows grows to hold
// its last element, within the screen.
void Form7::holdContent() {
    int bottom = 0;
    // isHidden is asked because isVisible would be false for all of them while the window itself
    // is not yet shown.
    for (QWidget* w : panel_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) bottom = std::max(bottom, w->geometry().bottom());
    int height = bottom + 8;
    if (const QScreen* s = QGuiApplication::primaryScreen()) height = std::min(height, s->availableGeometry().height() - 40);
    // The window can grow here but not shrink. The new size is set in pixels and places_ keeps the
    // design size.
    if (height <= panel_->height()) return;
    panel_->resize(panel_->width(), height);
    Widget()->resize(Widget()->width(), height);
}

void Form7::Form_Activate() {
    if (FORMLOAD) return;
    switch (job_) {
        case 1:
            // The spacing row comes selected, so typing replaces it.
            sitxEdit10(1)->setFocus();
            sitxEdit10(1)->selectAll();
            break;
        case 2:
            sitxEdit10(1)->setFocus();
            // The list is read again at each activation, so files added meanwhile show up.
            FILELST();
            break;
        case 3:
            // FRENAB also sets the focus, to the first row of the chosen frame.
            FRENAB();
            break;
        case 4: case 5: case 6: case 7: case 8: case 9:
            Command1(0)->setFocus();
            FILELST();
            break;
        default:
            break;
    }
    MSEPTR(1);
}

void Form7::Form_RESIZE() {
    // State 0 is a normal window; a minimised or maximised one is left alone.
    if (WindowState() == 0) Centre();
}

void Form7::Form_KeyPress(int& KeyAscii) {
    // FNKFORM sees the key first and may change it, so Escape is tested on its result. Escape then
    // unloads with the same reason code as the window's close box.
    KeyAscii = FNKFORM(KeyAscii, job_);
    if (KeyAscii == 27) {
        KeyAscii = 0;
        Unload(rt::qt::vbFormControlMenu);
    }
}

void Form7::keyPress(int frame, int index, int& KeyAscii) {
    if (FORMLOAD) return;
    if (frame == 1) {
        // Code 124 is '|', which the rows of frame 1 do not accept; a key set to 0 is dropped.
        if (KeyAscii == 124) {
            KeyAscii = 0;
            return;
        }
        KeyAscii = FNKAS(job_, 0, index, KeyAscii);
        // Row 3 of job 2 is narrowed further to W, R and backspace, which arrives as a character
        // like the others.
        if (job_ == 2 && index == 3) KeyAscii = FNKPCH(KeyAscii, std::string(1, '\b') + "WR");
    } else {
        // FNKAS counts frames from 0: frame 1 is passed as 0 above, frames 2 and 3 as 1 and 2.
        KeyAscii = FNKAS(job_, frame - 1, index, KeyAscii);
    }
}

void Form7::sitxEdit10_KeyPress(int index, int& KeyAscii) {
    Run("sitxEdit10_KeyPress", [&] { keyPress(1, index, KeyAscii); });
}
void Form7::sitxEdit11_KeyPress(int index, int& KeyAscii) {
    Run("sitxEdit11_KeyPress", [&] { keyPress(2, index, KeyAscii); });
}
void Form7::sitxEdit12_KeyPress(int index, int& KeyAscii) {
    Run("sitxEdit12_KeyPress", [&] { keyPress(3, index, KeyAscii); });
}

// ---------------------------------------------------------------- lists

void Form7::FILELST() {
    try {
        std::string folder, pattern;
        if (job_ == 2) {
            std::string t = rt::qt::FromQ(Combo1(0)->currentText());
            COMBLST(-1, t);
            // COMBLST puts the tidied path into the control and leaves t as it was, so the text is
            // read from the control again.
            folder = rt::qt::FromQ(Combo1(0)->currentText());
            pattern = "*.gpx";
        } else if (job_ >= 4 && job_ <= 9) {
            std::string t = pathRow()->Text();
            COMBLST(-2, t);
            folder = FNFDIR(rt::Trim(pathRow()->Text()));
            // OPTCOL picks a three-letter slot: 0 gives "*.tbl" and 1 to 5 give "*.csv".
            pattern = "*." + rt::Mid("tblcsvcsvcsvcsvcsv", 3 * OPTCOL + 1, 3);
        } else {
            return;
        }
        folder = rt::Trim(folder);
        rt::qt::FileList* files = File1(0);
        // A blank folder would list the root of the disk.
        if (!folder.empty() && folder.back() != '/') folder += '/';
        if (!folder.empty() && rt::Exist(folder + "*.*")) {
            files->SetPath(folder);
            files->SetPattern(pattern);
            files->Refresh();
        } else {
            // A blank folder, or one where nothing is found, clears the list so that names from
            // the previous folder do not linger.
            files->Empty();
        }
    } catch (const rt::RtError& e) {
        rt::CloseAllUnchecked();
        FILEERR(e.number, 0, "ERROR - Path setting");
        // The error stops here; ERRFLAG is what tells the rest of the program that the list
        // failed.
        ERRFLAG = -1;
    }
}

void Form7::COMBLST(int ICO, std::string& TCO) {
    const std::string squeezed = FNSQUEEZE(4, TCO);
    switch (ICO) {
        case -2:
            // The control is written just when the text differs, so a path already tidy is not set
            // again under the user's cursor.
            if (rt::qt::MaskedEdit* e = pathRow(); e && rt::Trim(e->Text()) != squeezed) e->SetText(squeezed);
            break;
        case -1:
            if (rt::qt::FromQ(Combo1(0)->currentText()) != squeezed) Combo1(0)->setEditText(ToQ(squeezed));
            break;
        case 0:
            // Of the cases here that tidy a path, 0 is the one that hands the result back through
            // TCO.
            TCO = squeezed;
            break;
        case 1: case 2: case 3:
            folderHistory(ICO, TCO);
            break;
        default:
            break;
    }
}

void Form7::FRENAB() {
    // ListIndex counts from 0 and frames from 1. With nothing chosen it is -1 in the usual
    // convention, so selected is 0 and all the frames are disabled.
    const int selected = CSOptList1(0)->ListIndex() + 1;
    for (int k = 1; k <= OPTN; ++k) {
        if (!Frame1.Has(k)) continue;
        const bool on = k == selected;
        Frame1(k)->setEnabled(on);
        for (int i : RowLabels(k).Indices()) RowLabels(k)(i)->setEnabled(on);
        for (int i : Rows(k).Indices()) Rows(k)(i)->setEnabled(on);
        // The focus comes last because Qt gives none to a disabled widget, and a row stays
        // disabled while its frame is.
        if (on && Rows(k).Has(1)) Rows(k)(1)->setFocus();
    }
}

}  // namespace velnor
