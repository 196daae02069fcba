#pragma once
// The seam to the desktop: message and input boxes, beep, busy pointer and
// starting other programs. The Qt side implements it; tests script it.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace rt {

// Message-box answers.
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class Ui {
public:
    virtual ~Ui() = default;
    // Style is the old numeric style: buttons + 16*icon + 256*default button.
    virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
    // Returns "" on Cancel.
    virtual std::string InputBox(const std::string& prompt, const std::string& title, const std::string& deflt) = 0;
    virtual void Beep() = 0;
    virtual void SetBusy(bool busy) = 0;
    // Starts a program detached; the arguments go as they are, never through a shell.
    virtual bool StartDetached(const std::string& program, const std::vector<std::string>& args) = 0;
    // Runs a program and waits; returns its exit code, or -1 when it could not start.
    virtual int RunAndWait(const std::string& program, const std::vector<std::string>& args) = 0;
};

Ui& ui();
void SetUi(Ui* u);  // nullptr restores the scripted default

// Records everything shown and answers from queues. With empty queues a box
// answers its first button (OK or Yes) and an input box its default.
class ScriptedUi : public Ui {
public:
    struct Shown {
        std::string kind;  // "msgbox" or "inputbox"
        std::string text;
        std::string title;
        int style = 0;
        std::string deflt;
    };
    struct Started {
        std::string program;
        std::vector<std::string> args;
        bool waited = false;
    };

    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& deflt) override;
    void Beep() override { ++beeps; }
    void SetBusy(bool b) override {
        busy = b;
        busyChanges.push_back(b);
    }
    bool StartDetached(const std::string& program, const std::vector<std::string>& args) override;
    int RunAndWait(const std::string& program, const std::vector<std::string>& args) override;

    void Reset();
    // Texts of the boxes shown, in order.
    std::vector<std::string> Texts() const;
    // Whether a box or input box whose text starts so was shown.
    bool ShownStarting(const std::string& start) const;
    const Shown& Last() const;

    std::vector<Shown> shown;
    std::deque<int> answers;
    std::deque<std::string> inputs;
    std::vector<Started> started;
    std::deque<int> exitCodes;
    int beeps = 0;
    bool busy = false;
    std::vector<bool> busyChanges;
    bool startResult = true;
    // Runs as each message box is shown, after it is recorded and before it is
    // answered: the user acting while a box waits (editing a file in a pause).
    std::function<void(const Shown&)> onMsgBox;
};

// The scripted default (the one in force when no other was set).
ScriptedUi& scripted();

}  // namespace rt
