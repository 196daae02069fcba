/*
 * Lays out the timer window and connects it to the engine, which keeps the state and takes the
 * decisions. CreateWindow registers each label under a control name and index and makes a stopped
 * 100 ms timer. Form_Load then gives the engine its view and host callbacks, runs the engine's own
 * load and starts the timer if the engine reports that it is running. After that, ticks, keys and
 * label presses are passed to the engine. Since the engine outlives the widgets, code here tests
 * Widget() or timer_ before using it.
 */
#include "timer/TimerForm.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "rt/qt/fonts.h"
#include "rt/qt/qtui.h"
#include "rt/qt/scrollcanvas.h"
#include "state/core.h"

namespace velnor {

namespace {

// Names of the dynamic properties that tag a label with its control name and index; eventFilter
// reads them back to tell which label was pressed.
constexpr const char* kControl = "velnorControl";
constexpr const char* kIndex = "velnorIndex";

QFrame* panel(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace

TimerForm::TimerForm() : FormBase("Form6", 6) {
    KeyPreview = true;
    // The engine keeps WINSTATE(6) itself.
    rememberState_ = false;
}

// Null when there is no widget or it is not a QDialog.
QDialog* TimerForm::Window() const { return qobject_cast<QDialog*>(Widget()); }

QLabel* TimerForm::Label(const std::string& control, int index) const {
    return qobject_cast<QLabel*>(Control(control, index));
}

// Makes a label the engine can address and the user can press: it is registered by name and index
// for text changes, tagged for eventFilter, and filtered by this form. Plain text format keeps
// characters such as "<" in run-sheet text from being read as markup.
QLabel* TimerForm::addLabel(QWidget* parent, const std::string& control, int index) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setProperty(kControl, QString::fromStdString(control));
    l->setProperty(kIndex, index);
    l->installEventFilter(this);
    RegisterControl(control, index, l);
    return l;
}

// Every widget and the timer end up owned by the dialog, through a parent or a layout, so deleting
// the dialog deletes them all. The control names and indices are the ones the engine's handlers
// expect and must not be renumbered.
QWidget* TimerForm::CreateWindow() {
    auto* dlg = new QDialog;
    dlg->setWindowFlag(Qt::WindowMaximizeButtonHint);
    dlg->setWindowFlag(Qt::WindowMinimizeButtonHint);
    dlg->resize(1000, 700);
    auto* top = new QVBoxLayout(dlg);

    // The clock, the count-up and the two count-downs.
    auto* clockRow = new QHBoxLayout;
    QLabel* clock = addLabel(dlg, "Label1", 0);
    clock->setFont(rt::qt::MakeFont("Arial", 54, true));
    clock->setAlignment(Qt::AlignCenter);
    clockRow->addWidget(clock, 3);
    for (int i = 1; i <= 3; ++i) {
        QLabel* count = addLabel(dlg, "Label1", i);
        count->setFont(rt::qt::MakeFont("Arial", 26, true));
        count->setAlignment(Qt::AlignCenter);
        count->setFrameShape(QFrame::Box);
        clockRow->addWidget(count, 2);
    }
    top->addLayout(clockRow);

    // Start, kind of time, finish, speed and the CT adjustment.
    auto* info = new QHBoxLayout;
    for (int i = 1; i <= 7; ++i) {
        QLabel* l = addLabel(dlg, "Label0", i);
        l->setFont(rt::qt::MakeFont("Arial", i >= 5 ? 11 : 12, i == 2));
        l->setAlignment(Qt::AlignCenter);
        if (i == 5 || i == 7) l->setMinimumWidth(28);
        // The finish label holds three lines.
        l->setMinimumHeight(QFontMetrics(l->font()).lineSpacing() * 3 + 6);
        l->setFrameShape(QFrame::Panel);
        // Labels 1 to 4 share the spare width at 3 parts each and label 6 takes 2. Labels 5 and 7
        // get none, which is why they need the minimum width set above.
        info->addWidget(l, i >= 5 ? (i == 6 ? 2 : 0) : 3);
    }
    top->addLayout(info);

    // Title and skip/beep status.
    auto* status = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        QLabel* l = addLabel(dlg, "LabelA", i);
        l->setFont(rt::qt::MakeFont("Arial", 10, i == 1));
        status->addWidget(l, i == 2 ? 3 : 1);
    }
    top->addLayout(status);

    // The Previous, Next and Following boxes.
    auto* boxes = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        QFrame* f = panel(dlg);
        auto* v = new QVBoxLayout(f);
        QLabel* name = addLabel(f, "Label3", i);
        name->setFont(rt::qt::MakeFont("Arial", 13, i == 2));
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        name->setWordWrap(true);
        QLabel* extra = addLabel(f, "Label2", i);
        extra->setFont(rt::qt::MakeFont("Arial", 12, true));
        v->addWidget(name, 1);
        v->addWidget(extra);
        boxes->addWidget(f, 1);
    }
    top->addLayout(boxes, 2);

    // Six run-sheet lines in a fixed font, so the heading marks line up.
    QFrame* sheet = panel(dlg);
    auto* lines = new QVBoxLayout(sheet);
    for (int f = 0; f <= 5; ++f) {
        QLabel* l = addLabel(sheet, "Label4", f);
        l->setFont(rt::qt::MakeFont("Courier New", 12, f == 1));
        lines->addWidget(l);
    }
    top->addWidget(sheet, 2);

    // The command strip.
    auto* strip = new QHBoxLayout;
    // The indices skip 3 and 5. eventFilter passes them on as they are, so closing the gaps would
    // send presses to the wrong command.
    for (int i : {0, 1, 2, 4, 6, 7}) {
        QLabel* l = addLabel(dlg, "Label5", i);
        l->setFont(rt::qt::MakeFont("Arial", 10, i == 1));
        l->setFrameShape(QFrame::Panel);
        l->setAlignment(Qt::AlignCenter);
        if (i == 7) l->setStyleSheet("color: rgb(0, 0, 255);");
        strip->addWidget(l, i == 0 || i == 2 ? 3 : 1);
    }
    top->addLayout(strip);

    // The dialog is both parent and connection context, so no tick can reach this form through a
    // dialog that has been deleted.
    timer_ = new QTimer(dlg);
    timer_->setInterval(100);
    QObject::connect(timer_, &QTimer::timeout, dlg, [this] { Timer1_Timer(); });
    return dlg;
}

// Only the pointer is dropped; the dialog owns the timer and deletes it.
void TimerForm::ReleaseControls() { timer_ = nullptr; }

// The name "Form6" stands for the window itself, so its text becomes the title; other names go to
// the registered controls.
void TimerForm::SetControlText(const std::string& control, int index, const std::string& text) {
    if (control == "Form6") {
        if (Widget()) Widget()->setWindowTitle(rt::qt::ToQ(text));
        return;
    }
    FormBase::SetControlText(control, index, text);
}

// The callbacks are set before the engine's own load, so that it can already size, place or close
// the window while loading. Running() is asked only afterwards: a load that leaves the engine
// stopped never starts the ticks.
void TimerForm::Form_Load() {
    engine.view = this;
    engine.host.unload = [this] { Unload(rt::qt::vbFormCode); };
    engine.host.windowState = [this] { return WindowState(); };
    engine.host.setWindowState = [this](int s) { SetWindowState(s); };
    // Uses the window's own screen, then the primary one, then a fixed 1024 by 768 pixels. The
    // engine works in twips, so sizes are converted here and back again in place.
    engine.host.screenTwips = [this] {
        const QScreen* s = Widget() && Widget()->screen() ? Widget()->screen() : QGuiApplication::primaryScreen();
        const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
        return std::pair<int, int>(rt::qt::PixelsToTwips(r.width()), rt::qt::PixelsToTwips(r.height()));
    };
    engine.host.place = [this](int left, int top, int width, int height) {
        if (!Widget()) return;
        using rt::qt::TwipsToPixels;
        Widget()->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    };
    engine.Form_Load();
    if (engine.Running() && timer_) timer_->start();
}

void TimerForm::Timer1_Timer() {
    // A report shown from a failed tick runs its own event loop: no tick
    // starts inside it.
    if (inTick_) return;
    inTick_ = true;
    Run("Timer1_Timer", [this] { engine.Timer1_Timer(); });
    inTick_ = false;
}

void TimerForm::Form_Activate() { engine.Form_Activate(); }

void TimerForm::Form_Resize() { engine.Form_RESIZE(); }

// The engine may set Cancel to keep the window open, so the timer is stopped only once the close
// is going ahead; stopping it earlier would freeze a window that stays.
void TimerForm::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)UnloadMode;
    engine.Form_QueryUnload(Cancel);
    if (!Cancel && timer_) timer_->stop();
}

// The code is zeroed first, so the key counts as used up whatever the engine does with it. Escape
// (27) goes to the form's handler, which needs a variable it can change; other keys go to the
// command handler.
void TimerForm::Form_KeyPress(int& KeyAscii) {
    const int key = KeyAscii;
    KeyAscii = 0;
    if (key == 27) {
        int k = key;
        engine.Form_KeyPress(k);
        return;
    }
    engine.vsElastic1_KeyPress(0, key);
}

// The engine sees the key before it is cleared; 37 to 40 are the four arrow keys.
void TimerForm::Form_KeyDown(int& KeyCode, int Shift) {
    engine.vsElastic1_KeyDown(0, KeyCode, Shift);
    // The arrows trim the speed; they move no focus here.
    if (KeyCode >= 37 && KeyCode <= 40) KeyCode = 0;
}

// Turns a press on a tagged label into the engine's mouse events. A button other than the right
// one counts as 1, so the middle button acts as the left. Name and index are copied out first, so
// the calls do not depend on the label. For Label5 the MouseDown handler runs before the Click
// handler, and the click fires on press, not on release. A press on a tagged label is consumed
// even if no branch handles it, as for Label1.
bool TimerForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched != Widget()) {
        const QVariant control = watched->property(kControl);
        if (control.isValid()) {
            const std::string name = control.toString().toStdString();
            const int index = watched->property(kIndex).toInt();
            const auto* me = static_cast<QMouseEvent*>(event);
            const int button = me->button() == Qt::RightButton ? 2 : 1;
            Run(name + "_MouseDown", [&] {
                if (name == "Label0") engine.Label0_MouseDown(index, button);
                if (name == "Label5") {
                    engine.Label5_MouseDown(index, button);
                    if (button == 1) engine.Label5_Click(index);
                }
                if (name == "Label4" && button == 1) engine.Label4_Click(index);
            });
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

}  // namespace velnor
