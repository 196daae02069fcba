#pragma once
// A window as the engine sees it: shown modally through the form table.
// Controls the engine writes (progress labels) are reached by name and index.
#include <string>

namespace rt {

class Form {
public:
    virtual ~Form() = default;
    // Shows the window modally and returns when it closes.
    virtual void ShowModal() = 0;
    virtual void Hide() {}
    // Writes the caption of a control (a label of a control array by index).
    virtual void SetControlText(const std::string& control, int index, const std::string& text) {
        (void)control;
        (void)index;
        (void)text;
    }
    virtual std::string ControlText(const std::string& control, int index) const {
        (void)control;
        (void)index;
        return {};
    }
    virtual void SetControlVisible(const std::string& control, int index, bool visible) {
        (void)control;
        (void)index;
        (void)visible;
    }
    virtual bool ControlVisible(const std::string& control, int index) const {
        (void)control;
        (void)index;
        return false;
    }
    // Mouse pointer of the window: 0 default, 1 arrow, 11 hourglass.
    virtual void SetMousePointer(int pointer) { (void)pointer; }
    // Lets queued paints happen during a long job (the old DoEvents on a label).
    virtual void Refresh() {}
};

}  // namespace rt
