#pragma once
// A window as the engine sees it: shown modally through the form table.
// Controls the engine writes (progress labels) are reached by name and index.
#include <string>

namespace rt {

class Form {
public:
    virtual ~Form() = default;
    // Shows the window modally and returns when it closes (after the caller's
    // activation, see ModalOpening and ModalClosed).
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
    virtual bool ControlEnabled(const std::string& control, int index) const {
        (void)control;
        (void)index;
        return false;
    }
    // Width of a control in pixels.
    virtual void SetControlWidth(const std::string& control, int index, int width) {
        (void)control;
        (void)index;
        (void)width;
    }
    virtual int ControlWidth(const std::string& control, int index) const {
        (void)control;
        (void)index;
        return 0;
    }
    // Font size of a control in points.
    virtual void SetControlFontSize(const std::string& control, int index, float points) {
        (void)control;
        (void)index;
        (void)points;
    }
    virtual float ControlFontSize(const std::string& control, int index) const {
        (void)control;
        (void)index;
        return 0;
    }
    // Mouse pointer of the window: 0 default, 1 arrow, 11 hourglass.
    virtual void SetMousePointer(int pointer) { (void)pointer; }
    virtual int MousePointer() const { return 0; }
    // Lets queued paints happen during a long job (the old DoEvents on a label).
    virtual void Refresh() {}
};

// Every modal show tells the window framework when the window opens and when
// it has closed: the framework deactivates the window that showed it and,
// once it closed, runs that window's activation before ShowModal returns.
class ModalWatch {
public:
    virtual ~ModalWatch() = default;
    virtual void Opening(Form& shown) = 0;
    virtual void Closed(Form& shown) = 0;
};
void SetModalWatch(ModalWatch* watch);  // nullptr: nothing watches
void ModalOpening(Form& shown);
void ModalClosed(Form& shown);

}  // namespace rt
