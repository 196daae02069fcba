#include "rt/qt/windowframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "rt/error.h"
#include "rt/formhost.h"
#include "rt/qt/qtui.h"

namespace rt::qt {

namespace {

constexpr const char* kFormProperty = "velnorForm";

std::vector<FormBase*>& allForms() {
    static std::vector<FormBase*> v;
    return v;
}

// Program windows open, the active one last.
std::vector<rt::Form*>& openStack() {
    static std::vector<rt::Form*> v;
    return v;
}

void forget(rt::Form* f) {
    auto& s = openStack();
    s.erase(std::remove(s.begin(), s.end(), f), s.end());
}

FormBase* topForm() {
    auto& s = openStack();
    return s.empty() ? nullptr : dynamic_cast<FormBase*>(s.back());
}

int runDepth = 0;
bool ended = false;
std::function<void()>& endSeam() {
    static std::function<void()> f;
    return f;
}
std::function<void(FormBase&)>& modalHook() {
    static std::function<void(FormBase&)> f;
    return f;
}

// Deactivates the window that shows a modal child and activates it again
// when the child has closed, before the show returns to its code.
// The caller becomes the active window again, its focus back on the control
// that had it when the child opened (the button that opened it): without
// that, no control shows the focus while keys still reach the one that
// holds it.
class FrameWatch : public rt::ModalWatch {
public:
    void Opening(rt::Form& shown) override {
        QPointer<QWidget> focus;
        if (FormBase* caller = topForm(); caller && caller->Loaded()) {
            if (caller->Widget()) focus = caller->Widget()->focusWidget();
            caller->RaiseDeactivate();
        }
        focusAtOpen_[&shown] = focus;
        openStack().push_back(&shown);
    }
    void Closed(rt::Form& shown) override {
        forget(&shown);
        const QPointer<QWidget> focus = focusAtOpen_[&shown];
        focusAtOpen_.erase(&shown);
        FormBase* caller = topForm();
        if (!caller || !caller->Loaded()) return;
        if (QWidget* w = caller->Widget()) {
            w->activateWindow();
            if (focus && focus->window() == w && focus->isVisible() && focus->isEnabled()) focus->setFocus();
        }
        caller->RaiseActivate();
    }

private:
    std::map<rt::Form*, QPointer<QWidget>> focusAtOpen_;
};

FormBase* formOf(QWidget* window) {
    if (!window) return nullptr;
    QVariant v = window->property(kFormProperty);
    return v.isValid() ? static_cast<FormBase*>(v.value<void*>()) : nullptr;
}

}  // namespace

// Key preview for every window: sees each key before the widget that has the focus.
class KeyRouter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        const auto type = ev->type();
        if (type == QEvent::KeyRelease) {
            memo_.valid = false;
            auto* ke = static_cast<QKeyEvent*>(ev);
            if (!obj->isWidgetType() || ke->isAutoRepeat()) return false;
            auto* w = static_cast<QWidget*>(obj);
            // As for presses: an ignored release climbs to the parents.
            if (up_.climbs(ev, w, ke)) return false;
            FormBase* f = formOf(w->window());
            const int code = KeyCodeOf(*ke);
            if (!f || !f->KeyPreview || !f->Loaded() || code == 0) return false;
            f->Run("Form_KeyUp", [&] {
                int kc = code;
                f->Form_KeyUp(kc, shiftOf(ke->modifiers()));
            });
            return false;
        }
        if (type == QEvent::InputMethod && obj->isWidgetType()) {
            composed(static_cast<QWidget*>(obj), static_cast<QInputMethodEvent*>(ev));
            return false;
        }
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (down_.climbs(ev, w, ke)) return false;
        FormBase* f = formOf(w->window());
        if (!f || !f->KeyPreview || !f->Loaded()) return false;
        const int key = ke->key();
        const auto mods = ke->modifiers();
        // The override went first: its verdict holds for the press that follows.
        if (type == QEvent::KeyPress && memo_.valid && memo_.key == key && memo_.mods == mods) {
            memo_.valid = false;
            return memo_.swallow;
        }
        const int code = KeyCodeOf(*ke);
        const int ascii = KeyAsciiOf(*ke);
        if (code == 0 && ascii == 0) return false;
        const bool swallow = f->previewKey(code, shiftOf(mods), ascii);
        if (type == QEvent::ShortcutOverride) {
            memo_ = {key, mods, swallow, true};
            if (swallow) ev->accept();
        }
        return swallow;
    }

private:
    // Characters composed from several keys (a dead key and the next one) or
    // committed by an input method are typed characters too: the window sees
    // each first, and one it refuses is taken out of what reaches the control.
    static void composed(QWidget* w, QInputMethodEvent* ie) {
        const QString commit = ie->commitString();
        if (commit.isEmpty()) return;
        FormBase* f = formOf(w->window());
        if (!f || !f->KeyPreview || !f->Loaded()) return;
        QString kept;
        for (QChar ch : commit) {
            const char16_t u = ch.unicode();
            const int ascii = u >= 32 && u < 256 && u != 127 ? u : 0;
            if (ascii && f->previewKey(0, 0, ascii)) continue;
            kept += ch;
        }
        if (kept != commit) ie->setCommitString(kept, ie->replacementStart(), ie->replacementLength());
    }

    struct KeySeen {
        int key = 0;
        Qt::KeyboardModifiers mods;
        QString text;
        quint64 stamp = 0;
    };
    static KeySeen keyOf(const QKeyEvent* ke) { return {ke->key(), ke->modifiers(), ke->text(), ke->timestamp()}; }
    static bool sameKey(const QKeyEvent* ke, const KeySeen& k) {
        return ke->key() == k.key && ke->modifiers() == k.mods && ke->text() == k.text && ke->timestamp() == k.stamp;
    }

    struct Memo {
        int key = 0;
        Qt::KeyboardModifiers mods;
        bool swallow = false;
        bool valid = false;
    } memo_;
    // The last key event seen, of presses or of releases. An event that a child
    // ignored climbs to its parents: it was seen already. A new event can reuse
    // the old one's address, so its key and time must match as well.
    struct LastSeen {
        const QEvent* ev = nullptr;
        QEvent::Type type = QEvent::None;
        QPointer<QWidget> receiver;
        KeySeen key;
        // Whether e climbs from the receiver last seen; e becomes the last seen.
        bool climbs(const QEvent* e, QWidget* w, const QKeyEvent* ke) {
            const bool climbing = e == ev && e->type() == type && receiver && w != receiver &&
                                  w->isAncestorOf(receiver) && sameKey(ke, key);
            ev = e;
            type = e->type();
            receiver = w;
            key = keyOf(ke);
            return climbing;
        }
    };
    LastSeen down_, up_;
};

namespace {

FrameWatch& frameWatch() {
    static FrameWatch w;
    return w;
}

void ensureRouter() {
    static KeyRouter* router = nullptr;
    if (router || !qApp) return;
    router = new KeyRouter;
    router->setParent(qApp);
    qApp->installEventFilter(router);
    // Another program took the focus: the active window loses its activation.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, router, [](Qt::ApplicationState s) {
        if (s != Qt::ApplicationInactive) return;
        if (FormBase* top = topForm(); top && top->Loaded()) top->RaiseDeactivate();
    });
}

}  // namespace

FormBase::FormBase(std::string name, int winStateIndex) : name_(std::move(name)), winStateIndex_(winStateIndex) {
    allForms().push_back(this);
    rt::SetModalWatch(&frameWatch());
}

FormBase::~FormBase() {
    auto& v = allForms();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    forget(this);
    delete widget_;
}

void FormBase::Load() {
    if (widget_ || ended) return;
    ensureRouter();
    widget_ = CreateWindow();
    widget_->setProperty(kFormProperty, QVariant::fromValue(static_cast<void*>(this)));
    widget_->installEventFilter(this);
    // A dialog hides itself on Esc or reject() without a close event: that is a close too.
    if (auto* dlg = qobject_cast<QDialog*>(widget_)) {
        connect(dlg, &QDialog::finished, this, [this] {
            Run("Form_QueryUnload", [this] {
                if (widget_ && !Unload(vbFormControlMenu) && widget_) widget_->show();
            });
        });
    }
    Run("Form_Load", [this] { Form_Load(); });
}

bool FormBase::Unload(int unloadMode) {
    if (!widget_) return true;
    if (closing_) return false;
    closing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closing_};
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel) return false;
    Form_Unload(cancel);
    if (cancel) return false;
    destroyWidgets();
    return true;
}

void FormBase::destroyWidgets() {
    if (!widget_) return;
    QWidget* w = widget_;
    widget_ = nullptr;
    controls_.clear();
    ReleaseControls();
    w->removeEventFilter(this);
    w->setProperty(kFormProperty, QVariant());
    w->hide();
    // A handler of one of these widgets may still be on the stack.
    if (runDepth > 0)
        w->deleteLater();
    else
        delete w;
    forget(this);
    if (loop_) loop_->quit();
}

void FormBase::placeAtShow() {
    if (rt::Array<int>* states = rt::WindowStates(); states && (*states)(winStateIndex_) == 2) {
        widget_->showMaximized();
    } else {
        widget_->show();
        Centre();
    }
}

void FormBase::keepAbove(FormBase* caller) {
    // A window the user opens stays above the one it was opened from (and so
    // above the main window), whichever of them the window manager raises
    // later: a plot opened from the timer raises the main window it belongs
    // to, and would bury the timer that is no window's own.
    if (!caller || caller == this || !caller->widget_ || widget_->parentWidget()) return;
    QWidget* over = caller->widget_->window();
    if (over == widget_) return;
    widget_->winId();
    over->winId();
    if (QWindow* w = widget_->windowHandle()) w->setTransientParent(over->windowHandle());
}

void FormBase::Show() {
    if (ended) return;
    Load();
    if (!widget_) return;
    const bool first = !widget_->isVisible();
    if (first) keepAbove(topForm());
    placeAtShow();
    if (std::find(openStack().begin(), openStack().end(), this) == openStack().end()) openStack().push_back(this);
    if (first) RaiseActivate();
}

void FormBase::ShowModal() {
    if (ended) return;
    Load();
    if (!widget_) return;
    keepAbove(topForm());
    rt::ModalOpening(*this);
    widget_->setWindowModality(Qt::ApplicationModal);
    placeAtShow();
    RaiseActivate();
    if (widget_) {
        if (modalHook()) {
            modalHook()(*this);
            if (widget_ && !Unload(vbFormCode)) destroyWidgets();
        } else {
            QEventLoop loop;
            loop_ = &loop;
            loop.exec();
            loop_ = nullptr;
        }
    }
    if (ended) throw ProgramEnded{};
    rt::ModalClosed(*this);
    if (ended) throw ProgramEnded{};
}

void FormBase::Hide() {
    if (widget_) widget_->hide();
}

void FormBase::Run(const std::string& handler, const std::function<void()>& fn) {
    struct Depth {
        Depth() { ++runDepth; }
        ~Depth() { --runDepth; }
    };
    try {
        Depth depth;
        fn();
    } catch (const rt::RtError& e) {
        // Nothing trapped it: report, and the window goes on.
        rt::ReportHandlerError(e.number, "ERROR - " + name_ + "." + handler);
    } catch (const ProgramEnded&) {
        if (runDepth > 0) throw;
    } catch (const std::exception& e) {
        rt::ReportHandlerError(51, "ERROR - " + name_ + "." + handler + "\r\n" + e.what());
    }
}

void FormBase::RaiseActivate() {
    if (!widget_ || ended) return;
    Run("Form_Activate", [this] { Form_Activate(); });
}

void FormBase::RaiseDeactivate() {
    if (!widget_ || ended) return;
    Run("Form_Deactivate", [this] { Form_Deactivate(); });
}

bool FormBase::previewKey(int keyCode, int shift, int keyAscii) {
    bool swallow = false;
    if (keyCode) {
        Run("Form_KeyDown", [&] {
            int kc = keyCode;
            Form_KeyDown(kc, shift);
            swallow = kc == 0;
        });
    }
    if (!swallow && keyAscii && widget_) {
        Run("Form_KeyPress", [&] {
            int ka = keyAscii;
            Form_KeyPress(ka);
            swallow = ka == 0;
        });
    }
    if (!swallow && keyAscii == 13 && widget_ && !qobject_cast<QDialog*>(widget_)) swallow = pressDefault();
    return swallow || !widget_;
}

bool FormBase::pressDefault() {
    // Enter presses the command button that has the focus, else the window's
    // default button (dialogs do this themselves).
    QPushButton* target = qobject_cast<QPushButton*>(widget_->focusWidget());
    if (!target) {
        for (QPushButton* b : widget_->findChildren<QPushButton*>())
            if (b->isDefault()) target = b;
    }
    if (!target || !target->isEnabled() || !target->isVisible()) return false;
    target->click();
    return true;
}

int FormBase::WindowState() const {
    if (!widget_) return 0;
    const auto s = widget_->windowState();
    if (s & Qt::WindowMinimized) return 1;
    if (s & Qt::WindowMaximized) return 2;
    return 0;
}

void FormBase::SetWindowState(int state) {
    if (!widget_) return;
    widget_->setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void FormBase::Centre() {
    if (!widget_) return;
    QScreen* screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = widget_->frameGeometry();
    widget_->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

bool FormBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_) return false;
    switch (event->type()) {
        case QEvent::Close:
            // The close box: the unload handlers decide; the widgets go through Unload.
            event->ignore();
            Run("Form_QueryUnload", [this] { Unload(vbFormControlMenu); });
            return true;
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (rememberState_) {
                const int s = WindowState();
                rt::Array<int>* states = rt::WindowStates();
                if (s != 1 && states) (*states)(winStateIndex_) = s;
            }
            Run("Form_Resize", [this] { Form_Resize(); });
            return false;
        default:
            return false;
    }
}

void FormBase::RegisterControl(const std::string& name, int index, QWidget* w) { controls_[{name, index}] = w; }

QWidget* FormBase::Control(const std::string& name, int index) const {
    auto it = controls_.find({name, index});
    return it == controls_.end() ? nullptr : it->second.data();
}

void FormBase::SetControlText(const std::string& control, int index, const std::string& text) {
    QWidget* w = Control(control, index);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(ToQ(text));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(ToQ(text));
}

std::string FormBase::ControlText(const std::string& control, int index) const {
    QWidget* w = Control(control, index);
    if (auto* l = qobject_cast<QLabel*>(w)) return FromQ(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return FromQ(b->text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return FromQ(e->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return FromQ(g->title());
    return {};
}

void FormBase::SetControlVisible(const std::string& control, int index, bool visible) {
    if (QWidget* w = Control(control, index)) w->setVisible(visible);
}

bool FormBase::ControlVisible(const std::string& control, int index) const {
    // The control's own setting, as the old Visible property: true even while its window is hidden.
    QWidget* w = Control(control, index);
    return w && !w->isHidden();
}

bool FormBase::ControlEnabled(const std::string& control, int index) const {
    QWidget* w = Control(control, index);
    return w && w->isEnabled();
}

void FormBase::SetControlWidth(const std::string& control, int index, int width) {
    if (QWidget* w = Control(control, index)) w->setFixedWidth(std::max(width, 0));
}

int FormBase::ControlWidth(const std::string& control, int index) const {
    QWidget* w = Control(control, index);
    return w ? w->width() : 0;
}

void FormBase::SetControlFontSize(const std::string& control, int index, float points) {
    if (QWidget* w = Control(control, index)) {
        QFont f = w->font();
        f.setPointSizeF(points);
        w->setFont(f);
    }
}

float FormBase::ControlFontSize(const std::string& control, int index) const {
    QWidget* w = Control(control, index);
    return w ? static_cast<float>(w->font().pointSizeF()) : 0;
}

void FormBase::SetMousePointer(int pointer) {
    pointer_ = pointer;
    if (!widget_) return;
    if (pointer == 11)
        widget_->setCursor(Qt::WaitCursor);
    else if (pointer == 1)
        widget_->setCursor(Qt::ArrowCursor);
    else
        widget_->unsetCursor();
}

void FormBase::Refresh() {
    if (widget_) widget_->repaint();
}

void SetModalHook(std::function<void(FormBase&)> hook) { modalHook() = std::move(hook); }

void UnloadAllExcept(FormBase* keep) {
    const std::vector<FormBase*> forms = allForms();
    for (FormBase* f : forms)
        if (f != keep && f->Loaded()) f->Unload(vbFormCode);
}

void EndProgram() {
    ended = true;
    const std::vector<FormBase*> forms = allForms();
    for (FormBase* f : forms) f->destroyWidgets();
    openStack().clear();
    if (endSeam())
        endSeam()();
    else
        QCoreApplication::exit(0);
    throw ProgramEnded{};
}

void SetProgramEndSeam(std::function<void()> seam) { endSeam() = std::move(seam); }
bool ProgramHasEnded() { return ended; }
void ResetProgramEnd() {
    ended = false;
    openStack().clear();
}

int shiftOf(Qt::KeyboardModifiers mods) {
    int shift = 0;
    if (mods & Qt::ShiftModifier) shift |= 1;
    if (mods & Qt::ControlModifier) shift |= 2;
    if (mods & Qt::AltModifier) shift |= 4;
    return shift;
}

int KeyCodeOf(int qtKey, Qt::KeyboardModifiers mods) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    if (mods & Qt::KeypadModifier) {
        // The numeric pad has codes of its own: 96..105 for its digits.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
        switch (qtKey) {
            case Qt::Key_Asterisk: return 106;
            case Qt::Key_Plus: return 107;
            case Qt::Key_Minus: return 109;
            case Qt::Key_Period:
            case Qt::Key_Comma: return 110;
            case Qt::Key_Slash: return 111;
            default: break;
        }
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    switch (qtKey) {
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 9;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        // Qt names a shifted key by the character it gives; the code is the key's own,
        // as on a US keyboard: the digit keys under their shifted characters...
        case Qt::Key_ParenRight: return '0';
        case Qt::Key_Exclam: return '1';
        case Qt::Key_At: return '2';
        case Qt::Key_NumberSign: return '3';
        case Qt::Key_Dollar: return '4';
        case Qt::Key_Percent: return '5';
        case Qt::Key_AsciiCircum: return '6';
        case Qt::Key_Ampersand: return '7';
        case Qt::Key_Asterisk: return '8';
        case Qt::Key_ParenLeft: return '9';
        // ...and the punctuation keys ; = , - . / ` [ \ ] ' with theirs.
        case Qt::Key_Semicolon:
        case Qt::Key_Colon: return 186;
        case Qt::Key_Equal:
        case Qt::Key_Plus: return 187;
        case Qt::Key_Comma:
        case Qt::Key_Less: return 188;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: return 189;
        case Qt::Key_Period:
        case Qt::Key_Greater: return 190;
        case Qt::Key_Slash:
        case Qt::Key_Question: return 191;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: return 192;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: return 219;
        case Qt::Key_Backslash:
        case Qt::Key_Bar: return 220;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: return 221;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl: return 222;
        default: return 0;
    }
}

int KeyAsciiOf(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
    const bool ctrl = (mods & Qt::ControlModifier) != 0, alt = (mods & Qt::AltModifier) != 0;
    if (ctrl && !alt && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey - Qt::Key_A + 1;
    // These keys give the same number as their key code.
    switch (qtKey) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Backspace: return KeyCodeOf(qtKey, {});
        default: break;
    }
    // Ctrl or Alt with any other key is a command: it types no character
    // (Ctrl+"+" is not "+"). Ctrl and Alt together stand for AltGr and type.
    if (ctrl != alt) return 0;
    if (text.size() == 1) {
        const char16_t u = text.at(0).unicode();
        if (u >= 32 && u < 256 && u != 127) return u;
    }
    return 0;
}

namespace {

// The keys whose code depends on the layout, by their X key code (the
// physical key: its evdev number + 8), with the code on a US keyboard and the
// code and the Qt keys of that key on a German one.
struct LayoutKey {
    quint32 x;
    int us;
    int de;
    int deKeys[4];
};

const LayoutKey kLayoutKeys[] = {
    {20, 189, 219, {Qt::Key_ssharp, Qt::Key_Question, Qt::Key_Backslash}},
    {21, 187, 221, {Qt::Key_Dead_Acute, Qt::Key_Dead_Grave, Qt::Key_acute, Qt::Key_QuoteLeft}},
    {34, 219, 186, {Qt::Key_Udiaeresis}},
    {35, 221, 187, {Qt::Key_Plus, Qt::Key_Asterisk, Qt::Key_AsciiTilde}},
    {47, 186, 192, {Qt::Key_Odiaeresis}},
    {48, 222, 222, {}},
    {49, 192, 220, {Qt::Key_Dead_Circumflex, Qt::Key_AsciiCircum, Qt::Key_degree}},
    {51, 220, 191, {Qt::Key_NumberSign, Qt::Key_Apostrophe}},
    {59, 188, 188, {}},
    {60, 190, 190, {}},
    {61, 191, 189, {Qt::Key_Minus, Qt::Key_Underscore}},
    {94, 226, 226, {}},
};

// Keys that only other layouts have, named by Qt without a physical key.
int otherLayoutKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_ssharp: return 219;
        case Qt::Key_Dead_Acute:
        case Qt::Key_acute: return 221;
        case Qt::Key_Udiaeresis: return 186;
        case Qt::Key_Odiaeresis: return 192;
        case Qt::Key_Adiaeresis: return 222;
        case Qt::Key_Dead_Circumflex:
        case Qt::Key_degree: return 220;
        case Qt::Key_section: return '3';
        default: return 0;
    }
}

}  // namespace

int KeyCodeOf(const QKeyEvent& e) {
    const int qtKey = e.key();
    const auto mods = e.modifiers();
    // The numeric pad and the keys that type no character do not move with the layout.
    const quint32 x = (mods & Qt::KeypadModifier) ? 0 : e.nativeScanCode();
    if (x >= 10 && x <= 19) return x == 19 ? '0' : static_cast<int>('1' + (x - 10));  // the digit row
    for (const LayoutKey& k : kLayoutKeys) {
        if (k.x != x) continue;
        for (int de : k.deKeys)
            if (de != 0 && de == qtKey) return k.de;
        return k.us;
    }
    if (const int code = KeyCodeOf(qtKey, mods)) return code;
    return otherLayoutKey(qtKey);
}

int KeyAsciiOf(const QKeyEvent& e) { return KeyAsciiOf(e.key(), e.modifiers(), e.text()); }

}  // namespace rt::qt
