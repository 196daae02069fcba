#pragma once
// The run-sheet timer window on Qt: it lays the engine's labels out, runs its
// 100 ms timer and hands keys and clicks to the engine (timer/timerwindow.h).
#include <QPointer>
#include <QTimer>

#include <string>

#include "rt/qt/controlarrays.h"
#include "rt/qt/windowframe.h"
#include "timer/timerwindow.h"

class QDialog;
class QLabel;

namespace velnor {

class TimerForm : public rt::qt::FormBase {
public:
    TimerForm();

    // The engine: its state and procedures outlive the widgets.
    Form6 engine;

    QDialog* Window() const;
    QLabel* Label(const std::string& control, int index) const;
    QTimer* Timer1() const { return timer_; }
    // The 100 ms tick, as the timer raises it.
    void Timer1_Timer();

    void SetControlText(const std::string& control, int index, const std::string& text) override;

protected:
    QWidget* CreateWindow() override;
    void ReleaseControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLabel(QWidget* parent, const std::string& control, int index);

    QPointer<QTimer> timer_;
    bool inTick_ = false;
};

}  // namespace velnor
