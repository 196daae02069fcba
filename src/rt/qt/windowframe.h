#pragma once
// The window framework every window of the program stands on: a window object
// lives for the whole run and keeps its own state, while its widgets are built
// at each load and destroyed at each unload. It raises the old event handlers
// (load, activate, deactivate, resize, query-unload, unload, key preview),
// shows windows modally with the caller's activation after the child closed,
// remembers window states, and runs every handler inside one wrapper that
// reports a run-time error nothing trapped.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

#include "rt/form.h"

class QKeyEvent;

class QEventLoop;

namespace rt::qt {

// Thrown once the program has ended: it unwinds every handler up to the
// outermost wrapper, so nothing more of the command runs.
struct ProgramEnded {};

// Unload modes as the old run time numbered them.
enum : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };

// The program's end: every window is destroyed, every modal loop left, the
// end seam told, and ProgramEnded thrown.
[[noreturn]] void EndProgram();

class FormBase : public QObject, public rt::Form {
public:
    // name: the window's design name, used in error reports ("Form10").
    // winStateIndex: its element of WINSTATE, one per window (0 main, 1 output
    // window, 2 text window, 3 editor, 4 view options, 5 plot, 7 options, 8 path
    // picker, 9 event selection), so that no window opens in another's state.
    FormBase(std::string name, int winStateIndex);
    ~FormBase() override;
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;

    const std::string& Name() const { return name_; }
    bool Loaded() const { return widget_ != nullptr; }
    QWidget* Widget() const { return widget_; }

    // Builds the widgets in their design state and runs Form_Load.
    void Load();
    // Runs Form_QueryUnload and Form_Unload, then destroys the widgets.
    // Returns false when a handler cancelled.
    bool Unload(int unloadMode = vbFormCode);
    // Shows the window without a modal loop (the main window); the first show
    // raises Form_Activate.
    void Show();
    // Loads when needed, shows modally, unloads when closed, runs the caller's
    // Form_Activate, then returns.
    void ShowModal() override;
    void Hide() override;

    // Runs a handler: a run-time error that nothing trapped is reported with
    // the handler's name and never reaches Qt's event dispatch.
    void Run(const std::string& handler, const std::function<void()>& fn);

    // Raised by the framework; public so that tests and the window stack reach them.
    void RaiseActivate();
    void RaiseDeactivate();

    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void SetWindowState(int state);
    // Moves the window to the centre of its screen, size kept.
    void Centre();

    // rt::Form: controls registered by name and index.
    void SetControlText(const std::string& control, int index, const std::string& text) override;
    std::string ControlText(const std::string& control, int index) const override;
    void SetControlVisible(const std::string& control, int index, bool visible) override;
    bool ControlVisible(const std::string& control, int index) const override;
    bool ControlEnabled(const std::string& control, int index) const override;
    void SetControlWidth(const std::string& control, int index, int width) override;
    int ControlWidth(const std::string& control, int index) const override;
    void SetControlFontSize(const std::string& control, int index, float points) override;
    float ControlFontSize(const std::string& control, int index) const override;
    void SetMousePointer(int pointer) override;
    int MousePointer() const override { return pointer_; }
    void Refresh() override;

    // Key preview: every key pressed in any widget of the window reaches
    // Form_KeyDown and Form_KeyPress first.
    bool KeyPreview = false;

protected:
    // Builds the window's widgets in their design state; the framework owns the result.
    virtual QWidget* CreateWindow() = 0;
    // Forgets every pointer into the widgets (they are being destroyed).
    virtual void ReleaseControls() {}

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel, (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    // Key release under key preview (old key codes); what it does cannot stop the key.
    virtual void Form_KeyUp(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }

    // Makes a control reachable through rt::Form by name and index.
    void RegisterControl(const std::string& name, int index, QWidget* w);
    QWidget* Control(const std::string& name, int index) const;

    int StateRow() const { return winStateIndex_; }
    // A window that changes its element with its mode (the editor) sets it at load.
    void SetStateRow(int index) { winStateIndex_ = index; }

    // When set, the framework keeps WINSTATE(winStateIndex) itself on every
    // resize; a window that keeps it in its own resize handler clears it.
    bool rememberState_ = true;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class KeyRouter;
    friend void EndProgram();
    void destroyWidgets();
    void placeAtShow();
    void keepAbove(FormBase* caller);
    // Returns true when the key is swallowed.
    bool previewKey(int keyCode, int shift, int keyAscii);
    bool pressDefault();

    std::string name_;
    int winStateIndex_;
    QWidget* widget_ = nullptr;
    int pointer_ = 0;
    bool closing_ = false;
    QEventLoop* loop_ = nullptr;
    std::map<std::pair<std::string, int>, QPointer<QWidget>> controls_;
};

// A modal show runs this instead of its event loop when set: the function
// acts on the open window through its handlers and controls and closes it.
void SetModalHook(std::function<void(FormBase&)> hook);

// Unloads every loaded window except the one given (its handlers run).
void UnloadAllExcept(FormBase* keep);
// What ending does beyond the windows: by default it quits the application.
void SetProgramEndSeam(std::function<void()> seam);
bool ProgramHasEnded();
// Forgets an ended program (tests start a new one).
void ResetProgramEnd();

// The old Shift argument of key and mouse events: 1 Shift, 2 Ctrl, 4 Alt.
int shiftOf(Qt::KeyboardModifiers mods);
// Old key codes of a Qt key (F1 112, Esc 27, letters 65..90, the punctuation
// keys 186..222, the numeric pad 96..111; 0 when none). A character key has a
// code whether or not Shift gave the character.
int KeyCodeOf(int qtKey, Qt::KeyboardModifiers mods = {});
// The character code a key press gives (Ctrl+A..Z 1..26, Esc 27, Enter 13, Tab 9; 0 none).
// A character typed with Ctrl or Alt held is a command, not a character: 0.
int KeyAsciiOf(int qtKey, Qt::KeyboardModifiers mods, const QString& text);
// The same for a key event, on any keyboard layout: the code names the key
// pressed, not the character it types (on a German keyboard the key right of
// the U umlaut is the "+" key, 187, whether it types "+", "*" or "~"). Where
// the event carries the physical key (an X key code) that decides; else the
// key is read as a US keyboard gives it.
int KeyCodeOf(const QKeyEvent& e);
int KeyAsciiOf(const QKeyEvent& e);

}  // namespace rt::qt
