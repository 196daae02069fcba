#pragma once
// Typing as a keyboard does: each character is sent as the key a US keyboard
// types it with (Qt names that key by the character, upper case for letters),
// Shift held where that keyboard needs it, pressed and released, with the
// shortcut check Qt runs first. Never key 0.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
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

// ---------------------------------------------------------------- layouts
// A key by its place on the keyboard, pressed on a US or a German layout, sent
// as an X server delivers it (checked against Xvfb with setxkbmap us / de):
// the Qt key and text of the character the layout gives at the shift level
// held, the modifiers, and the physical key as the native scan code (the X
// key code). With Ctrl a character keeps its text, except those that have a
// control character (Ctrl+[ gives Esc, Ctrl+Shift+- gives 31). AltGr is
// Qt's group switch, not Alt.
enum class Layout { Us, German };

// Physical keys (X key codes) whose characters differ between the layouts.
namespace xkey {
inline constexpr quint32 k2 = 11, k3 = 12, k7 = 16, k8 = 17, k0 = 19;
inline constexpr quint32 kAfter0 = 20;       // US "-_", German "ß?\"
inline constexpr quint32 kBeforeBack = 21;   // US "=+", German dead acute
inline constexpr quint32 kAfterP = 34;       // US "[{", German "Ü"
inline constexpr quint32 kAfterP2 = 35;      // US "]}", German "+*~"
inline constexpr quint32 kZUs = 52, kYUs = 29;  // swapped on the German layout
inline constexpr quint32 kHash = 51;         // US "\|", German "#'"
inline constexpr quint32 kComma = 59, kPeriod = 60, kC = 54, kI = 31, kL = 46;
inline constexpr quint32 kSlash = 61;        // US "/?", German "-_"
}  // namespace xkey

struct LayoutStroke {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    quint32 xcode;
    quint32 keysym;  // a Latin-1 character's keysym is its code
};

// What the layout's key gives at a level: 0 plain, 1 Shift, 2 AltGr.
inline QChar LayoutChar(Layout l, quint32 x, int level) {
    struct Row {
        quint32 x;
        const char16_t* us;  // plain, Shift
        const char16_t* de;  // plain, Shift, AltGr ('\0' none)
    };
    static const Row rows[] = {
        {10, u"1!", u"1!\0"},  {21, u"=+", u"\0\0\0"},  {11, u"2@", u"2\"\u00b2"}, {12, u"3#", u"3\u00a7\u00b3"}, {13, u"4$", u"4$\0"},
        {14, u"5%", u"5%\0"},  {15, u"6^", u"6&\0"},       {16, u"7&", u"7/{"},            {17, u"8*", u"8(["},
        {18, u"9(", u"9)]"},    {19, u"0)", u"0=}"},         {20, u"-_", u"\u00df?\\"},     {34, u"[{", u"\u00fc\u00dc\0"},
        {35, u"]}", u"+*~"},    {47, u";:", u"\u00f6\u00d6\0"}, {48, u"'\"", u"\u00e4\u00c4\0"}, {51, u"\\|", u"#'\0"},
        {59, u",<", u",;\0"},  {60, u".>", u".:\0"},        {61, u"/?", u"-_\0"},           {94, u"\\|", u"<>|"},
        {52, u"zZ", u"yY\0"},  {29, u"yY", u"zZ\0"},        {24, u"qQ", u"qQ@"},             {54, u"cC", u"cC\0"},
        {31, u"iI", u"iI\0"},  {46, u"lL", u"lL\0"},
    };
    for (const Row& r : rows)
        if (r.x == x) return QChar(l == Layout::Us ? (level < 2 ? r.us[level] : u'\0') : r.de[level]);
    return QChar(u'\0');
}

// The event of the key at x pressed with mods (Qt::GroupSwitchModifier for AltGr).
inline LayoutStroke StrokeOf(Layout l, quint32 x, Qt::KeyboardModifiers mods) {
    const int level = (mods & Qt::GroupSwitchModifier) ? 2 : (mods & Qt::ShiftModifier) ? 1 : 0;
    const QChar c = LayoutChar(l, x, level);
    // Qt names a letter key by its capital, any other by its character.
    const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
    QString text(c);
    if (mods & Qt::ControlModifier) {
        // The control transformation of X: letters and @[\]^_ to 0..31, and
        // the few digits and "/" that have control characters.
        const char16_t u = c.unicode();
        if ((u >= '@' && u < 127) || u == ' ') text = QChar(static_cast<char16_t>(u & 0x1f));
        else if (u >= '3' && u <= '7') text = QChar(static_cast<char16_t>(u - '3' + 27));
        else if (u == '/') text = QChar(static_cast<char16_t>(31));
    }
    return {key, mods, text, x, c.unicode()};
}

// Presses and releases the key at x with mods on the layout, in w (or the
// focused widget): the shortcut check first, then the press, then the release.
inline void LayoutKey(QWidget* w, Layout l, quint32 x, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (!w) w = QApplication::focusWidget();
    const LayoutStroke s = StrokeOf(l, x, mods);
    // The window system asks first whether a shortcut may take the key,
    // with the key's native codes; the press and release then come from it.
    QKeyEvent over(QEvent::ShortcutOverride, s.key, s.mods, s.xcode, s.keysym, 0, s.text);
    over.ignore();
    QApplication::sendEvent(w, &over);
    QPointer<QWidget> target(w);
    QKeyEvent press(QEvent::KeyPress, s.key, s.mods, s.xcode, s.keysym, 0, s.text);
    QSpontaneKeyEvent::setSpontaneous(&press);
    QApplication::instance()->notify(w, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, s.key, s.mods, s.xcode, s.keysym, 0, s.text);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::instance()->notify(w, &release);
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
