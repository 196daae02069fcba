#pragma once
// Typing as a keyboard does: each character is sent as the key a US keyboard
// types it with (Qt names that key by the character, upper case for letters),
// Shift held where that keyboard needs it, pressed and released, with the
// shortcut check Qt runs first. Never key 0.
#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cctype>
#include <string>

namespace velnor::test {

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

// The key and modifiers a US keyboard gives c with (printable ASCII).
inline KeyStroke KeyOf(char c) {
    static const std::string kShifted = "~!@#$%^&*()_+{}|:\"<>?";
    const auto u = static_cast<unsigned char>(c);
    const bool shift = std::isupper(u) || kShifted.find(c) != std::string::npos;
    return {static_cast<Qt::Key>(std::toupper(u)), shift ? Qt::ShiftModifier : Qt::NoModifier};
}

// Types one character into w (or, when w is null, into the focused widget).
inline void TypeChar(QWidget* w, char c) {
    const KeyStroke k = KeyOf(c);
    QTest::sendKeyEvent(QTest::Click, w, k.key, QString(QChar::fromLatin1(c)), k.mods);
}

inline void TypeKeys(QWidget* w, const std::string& text) {
    for (char c : text) TypeChar(w, c);
}

// A key that types nothing (Tab, Enter, the arrows, PgDn, F4 ...), pressed and released.
inline void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QString text;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: text = "\r"; break;
        case Qt::Key_Tab: text = "\t"; break;
        case Qt::Key_Escape: text = "\x1b"; break;
        case Qt::Key_Backspace: text = "\b"; break;
        default:
            // Ctrl with a letter gives its control character.
            if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
                text = QString(QChar(static_cast<char16_t>(key - Qt::Key_A + 1)));
            break;
    }
    QTest::sendKeyEvent(QTest::Click, w, key, text, mods);
}

// Text an input method commits into w (or the focused widget): a character
// composed from a dead key and the key after it arrives this way.
inline void Compose(QWidget* w, const QString& text) {
    if (!w) w = QApplication::focusWidget();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(w, &commit);
}

}  // namespace velnor::test
