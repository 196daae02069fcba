#pragma once
// A single-line masked edit row: fixed length, overtype typing that skips the
// mask's literal positions, Backspace/Delete writing blanks, refused
// characters filtered from typing and paste. Every change of the text, from
// the user or from code, raises Change.
#include <QLineEdit>

#include <functional>
#include <string>

namespace rt::qt {

class MaskedEdit : public QLineEdit {
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    // The row's index in its control array, passed to every event.
    int Index = 0;
    // Characters never typed nor pasted.
    std::string Refused;

    // A new mask starts the row blank.
    void SetMask(const std::string& mask);
    const std::string& Mask() const { return mask_; }
    // Text from code: fitted to the mask (see MaskFitText).
    void SetText(const std::string& text);
    std::string Text() const;
    int SelStart() const { return cursorPosition(); }
    void SetSelStart(int pos) { setCursorPosition(pos); }
    // Types a character at the caret as the keyboard would; false when refused.
    bool TypeChar(char c);
    void Paste(const std::string& text);

    std::function<void(int)> Change, Click, GotFocus, LostFocus;
    std::function<void(int, int&, int)> KeyDown, KeyUp;
    // A typed character (Backspace 8) before it reaches the row: the handler
    // may change it, or make it 0 to refuse it.
    std::function<void(int, int&)> KeyPress;
    std::function<void(int, int, int, int)> MouseDown;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void writeBlank(int pos);
    // Typing, pasting, Backspace or Delete over a selection first blanks it
    // and puts the caret at its start, as in any text field; true when there was one.
    bool blankSelection();
    std::string mask_;
};

}  // namespace rt::qt
