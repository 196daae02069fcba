#include "rt/qt/maskededit.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "rt/masktext.h"
#include "rt/strings.h"
#include "rt/qt/qtui.h"
#include "rt/qt/windowframe.h"

namespace rt::qt {

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    // A line edit that echoes nothing lays out no text.
    setEchoMode(QLineEdit::NoEcho);
    unlaid_ = true;
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (Change) Change(Index);
    });
}

void MaskedEdit::SetMask(const std::string& mask) {
    mask_ = mask;
    setMaxLength(std::max(static_cast<int>(mask.size()), 1));
    SetText("");
}

void MaskedEdit::SetLineEditing(bool on) {
    line_ = on;
    // A drop would bypass the row's filters.
    setAcceptDrops(!on);
}

void MaskedEdit::SetText(const std::string& text) {
    const int caret = cursorPosition();
    if (line_) {
        // The stored form's padding is no part of what the row shows.
        std::string t = rt::RTrim(text);
        if (t.size() > mask_.size()) t.resize(mask_.size());
        setText(ToQ(t));
        setCursorPosition(std::min(caret, static_cast<int>(t.size())));
        return;
    }
    setText(ToQ(rt::MaskFitText(mask_, text)));
    setCursorPosition(caret);
}

std::string MaskedEdit::Text() const {
    std::string t = FromQ(text());
    if (line_ && t.size() < mask_.size()) t.resize(mask_.size(), ' ');
    return t;
}

bool MaskedEdit::takes(char c) const {
    if (Refused.find(c) != std::string::npos || mask_.empty()) return false;
    const size_t at = std::min(static_cast<size_t>(std::max(cursorPosition(), 0)), mask_.size() - 1);
    return rt::MaskAccepts(mask_[at], c);
}

bool MaskedEdit::TypeChar(char c) {
    if (line_) {
        if (!takes(c)) return false;
        if (!hasSelectedText() && text().size() >= static_cast<qsizetype>(mask_.size())) {
            // A one-letter row (a choice such as W or R) takes the new letter in place of the old.
            if (mask_.size() != 1) return false;
            selectAll();
        }
        insert(ToQ(std::string(1, c)));
        return true;
    }
    std::string t = Text();
    int caret = cursorPosition();
    if (!rt::MaskTypeChar(mask_, t, caret, c, Refused)) return false;
    setText(ToQ(t));
    setCursorPosition(caret);
    return true;
}

void MaskedEdit::Paste(const std::string& text) {
    if (line_) {
        // What the row cannot take is left out; the rest replaces the selection, as far as it fits.
        std::string kept;
        for (char c : text)
            if (takes(c)) kept.push_back(c);
        insert(ToQ(kept));
        return;
    }
    blankSelection();
    for (char c : text) TypeChar(c);
}

bool MaskedEdit::blankSelection() {
    if (!hasSelectedText()) return false;
    const int from = selectionStart(), to = from + static_cast<int>(selectedText().size());
    std::string t = rt::MaskFitText(mask_, Text());
    for (int i = from; i < to && i < static_cast<int>(t.size()); ++i)
        if (rt::MaskIsInput(mask_[static_cast<size_t>(i)])) t[static_cast<size_t>(i)] = ' ';
    setText(ToQ(t));
    setCursorPosition(from);
    return true;
}

void MaskedEdit::writeBlank(int pos) {
    std::string t = rt::MaskFitText(mask_, Text());
    if (pos < 0 || pos >= static_cast<int>(t.size()) || !rt::MaskIsInput(mask_[static_cast<size_t>(pos)])) return;
    t[static_cast<size_t>(pos)] = ' ';
    setText(ToQ(t));
}

void MaskedEdit::layOutText() {
    unlaid_ = false;
    setEchoMode(QLineEdit::Normal);
}

bool MaskedEdit::event(QEvent* e) {
    if (unlaid_) {
        switch (e->type()) {
            // What a row goes through while its window is built, none of it needing the text's layout.
            case QEvent::Polish:
            case QEvent::PolishRequest:
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ParentChange:
            case QEvent::ParentAboutToChange:
            case QEvent::FontChange:
            case QEvent::PaletteChange:
            case QEvent::StyleChange:
            case QEvent::EnabledChange:
            case QEvent::DynamicPropertyChange:
            case QEvent::ChildAdded:
            case QEvent::ChildPolished:
            case QEvent::ChildRemoved:
            case QEvent::LayoutRequest:
            case QEvent::DeferredDelete: break;
            // Anything else (showing, painting, keys, mouse, focus, input methods) needs it.
            default: layOutText(); break;
        }
    }
    return QLineEdit::event(e);
}

void MaskedEdit::keyPressEvent(QKeyEvent* e) {
    int code = KeyCodeOf(*e);
    if (KeyDown) {
        // Only a handler that clears a key's code drops the key; a key without a code still types.
        const int seen = code;
        KeyDown(Index, code, shiftOf(e->modifiers()));
        if (seen != 0 && code == 0) return;
    }
    if (e->matches(QKeySequence::Paste)) {
        Paste(FromQ(QApplication::clipboard()->text()));
        return;
    }
    if (KeyPress && e->key() == Qt::Key_Backspace) {
        int key = 8;
        KeyPress(Index, key);
        if (key == 0) return;
    }
    if (!line_ && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) && blankSelection()) return;
    const int caret = cursorPosition();
    if (line_ && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        int p = caret - 1;
        while (p >= 0 && !rt::MaskIsInput(mask_[static_cast<size_t>(p)])) --p;
        if (p >= 0) {
            writeBlank(p);
            setCursorPosition(p);
        }
        return;
    }
    if (e->key() == Qt::Key_Delete) {
        writeBlank(caret);
        setCursorPosition(caret);
        return;
    }
    const QString txt = e->text();
    // Ctrl or Alt with a key is a command, not a character; both together are AltGr
    // where a system reports it so, and give the key's third character.
    const auto held = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool command = held != Qt::KeyboardModifiers() && held != (Qt::ControlModifier | Qt::AltModifier);
    if (!txt.isEmpty() && txt.at(0).unicode() >= 32 && txt.at(0).unicode() != 127 && !command) {
        for (QChar ch : txt) typeTyped(ch);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void MaskedEdit::typeTyped(QChar ch) {
    if (ch.unicode() < 32 || ch.unicode() == 127 || ch.unicode() >= 256) return;
    int key = ch.unicode();
    if (KeyPress) KeyPress(Index, key);
    if (key <= 0 || key >= 256) return;
    if (!line_ && hasSelectedText()) {
        // A refused character leaves the selection as it was.
        std::string t = Text();
        int at = selectionStart();
        if (!rt::MaskTypeChar(mask_, t, at, static_cast<char>(key), Refused)) return;
        blankSelection();
    }
    TypeChar(static_cast<char>(key));
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent* e) {
    // A composed character (a dead key and the key after it, an input method's
    // commit) is typed as a key is: through the row's refusals and its mask.
    // What is still being composed is not shown in the row.
    for (QChar ch : e->commitString()) typeTyped(ch);
    e->accept();
}

void MaskedEdit::keyReleaseEvent(QKeyEvent* e) {
    int code = KeyCodeOf(*e);
    if (KeyUp) KeyUp(Index, code, shiftOf(e->modifiers()));
    QLineEdit::keyReleaseEvent(e);
}

void MaskedEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (GotFocus) GotFocus(Index);
}

void MaskedEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (LostFocus) LostFocus(Index);
}

void MaskedEdit::mousePressEvent(QMouseEvent* e) {
    if (MouseDown) MouseDown(Index, e->button() == Qt::LeftButton ? 1 : 2, 0, 0);
    QLineEdit::mousePressEvent(e);
    if (Click) Click(Index);
}

}  // namespace rt::qt
