#pragma once
// A single-line masked edit row: fixed length, overtype typing that skips the
// mask's literal positions, Backspace/Delete writing blanks (typing or a
// key over a selection blanks it first), refused characters filtered from
// typing and paste. Every change of the text, from
// the user or from code, raises Change.
//
// With line editing on (the options dialog's rows, whose masks hold no
// literals) the row edits as an ordinary line field instead: it holds no
// padding, typing inserts at the caret or replaces the selection, Backspace
// and Delete remove characters, and a click puts the caret at most at the end
// of the text; a one-letter row takes a typed letter in place of its own. The
// mask still limits the length and the characters; Text() gives the row's
// stored form, padded with blanks to the mask's length.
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
    void SetLineEditing(bool on);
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
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // One character typed or composed: the KeyPress handler, then the mask.
    void typeTyped(QChar ch);
    void writeBlank(int pos);
    // Typing, pasting, Backspace or Delete over a selection first blanks it
    // and puts the caret at its start, as in any text field; true when there was one.
    bool blankSelection();
    // Line editing: whether the mask takes c where the caret stands.
    bool takes(char c) const;
    // Until the row is first shown, painted or used, its text is not laid out:
    // a window of many rows would otherwise shape every row's text at each
    // change while it loads. The text itself is held as always.
    void layOutText();
    std::string mask_;
    bool line_ = false;
    bool unlaid_ = false;
};

}  // namespace rt::qt
