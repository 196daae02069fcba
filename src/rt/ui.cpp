/*
 * Sends desktop requests to one process-wide Ui, falling back to a scripted object that records
 * each box and program start and then answers from queues filled beforehand. Both the pointer and
 * that object are function-local statics, so they work from the first call whatever the start-up
 * order. SetUi stores the pointer without taking ownership.
 */
#include "rt/ui.h"

#include "rt/error.h"

namespace rt {

namespace {
Ui*& current() {
    static Ui* u = nullptr;
    return u;
}
}  // namespace

ScriptedUi& scripted() {
    static ScriptedUi s;
    return s;
}

Ui& ui() { return current() ? *current() : scripted(); }
void SetUi(Ui* u) { current() = u; }

int ScriptedUi::MsgBox(const std::string& text, int style, const std::string& title) {
    shown.push_back({"msgbox", text, title, style, {}});
    if (onMsgBox) {
        // A copy: the hook may show boxes of its own.
        const Shown box = shown.back();
        onMsgBox(box);
    }
    // Read after the hook has run, so the hook can still queue the answer to its own box.
    if (!answers.empty()) {
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    // The low three bits pick the button set: style 52 (48 + 4) leaves 4, so the answer is Yes.
    switch (style & 7) {
        case 3:
        case 4: return vbYes;
        case 2: return vbAbort;
        case 5: return vbRetry;
        default: return vbOK;
    }
}

std::string ScriptedUi::InputBox(const std::string& prompt, const std::string& title, const std::string& deflt) {
    shown.push_back({"inputbox", prompt, title, 0, deflt});
    if (!inputs.empty()) {
        std::string a = inputs.front();
        inputs.pop_front();
        return a;
    }
    return deflt;
}

bool ScriptedUi::StartDetached(const std::string& program, const std::vector<std::string>& args) {
    started.push_back({program, args, false});
    return startResult;
}

int ScriptedUi::RunAndWait(const std::string& program, const std::vector<std::string>& args) {
    started.push_back({program, args, true});
    if (!exitCodes.empty()) {
        int c = exitCodes.front();
        exitCodes.pop_front();
        return c;
    }
    return 0;
}

void ScriptedUi::Reset() { *this = ScriptedUi(); }

std::vector<std::string> ScriptedUi::Texts() const {
    std::vector<std::string> t;
    for (auto& s : shown) t.push_back(s.text);
    return t;
}

bool ScriptedUi::ShownStarting(const std::string& start) const {
    for (const Shown& s : shown)
        if (s.text.rfind(start, 0) == 0) return true;
    return false;
}

const ScriptedUi::Shown& ScriptedUi::Last() const {
    // Raises error 9 on an empty record, as back() on an empty vector is undefined.
    if (shown.empty()) Raise(9);
    return shown.back();
}

}  // namespace rt
