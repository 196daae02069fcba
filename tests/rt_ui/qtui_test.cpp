/*
 * Drives message boxes, input boxes, the busy pointer, program starts and text conversion, with
 * synthetic key presses standing in for the user. Boxes from MakeMessageBox are shown without an
 * event loop and answer a key at once. MsgBox and InputBox on the seam block until answered, so
 * WhenModal has to be armed before each of those calls. The table of styles serves both the test
 * of box layout and the test of Enter and Esc.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "rt/qt/qtui.h"

namespace rt::qt {
namespace {

using B = QMessageBox;

// sendEvent delivers synchronously, so whatever the key triggers has happened by the time this
// returns.
void Press(QWidget* w, int key) {
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Runs `act` on the modal window as soon as the next exec() has shown it.
void WhenModal(std::function<void(QWidget*)> act) {
    // The timer lives on the heap because it must outlast this call and fire inside the modal loop
    // that the caller starts next. It polls until a modal window exists, so each arming needs one
    // box to follow. It stops before acting, so `act` runs once, and deleteLater is used because
    // the timer is still emitting its own signal.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// What one style number must produce: `deflt` is the button Enter answers with, `esc` the one
// Escape answers with.
struct StyleCase {
    int style;
    B::StandardButtons buttons;
    B::Icon icon;
    B::StandardButton deflt;
    B::StandardButton esc;
};

// A style is a sum of button set, icon and default button. For example, 308 = 256 + 48 + 4: 4
// gives Yes and No, 48 the warning icon, and 256 moves the default to the second button, No.
// Escape takes Cancel where there is one, else No, else the lone Ok.
const StyleCase kStyles[] = {
    {0, B::Ok, B::NoIcon, B::Ok, B::Ok},
    {16, B::Ok, B::Critical, B::Ok, B::Ok},
    {20, B::Yes | B::No, B::Critical, B::Yes, B::No},
    {32, B::Ok, B::Question, B::Ok, B::Ok},
    {35, B::Yes | B::No | B::Cancel, B::Question, B::Yes, B::Cancel},
    {36, B::Yes | B::No, B::Question, B::Yes, B::No},
    {48, B::Ok, B::Warning, B::Ok, B::Ok},
    {49, B::Ok | B::Cancel, B::Warning, B::Ok, B::Cancel},
    {51, B::Yes | B::No | B::Cancel, B::Warning, B::Yes, B::Cancel},
    {52, B::Yes | B::No, B::Warning, B::Yes, B::No},
    {64, B::Ok, B::Information, B::Ok, B::Ok},
    {273, B::Ok | B::Cancel, B::Critical, B::Cancel, B::Cancel},
    {308, B::Yes | B::No, B::Warning, B::No, B::No},
};

// Shows the box of a style, presses a key and gives the button it answered with.
B::StandardButton Answer(int style, int key) {
    // show() instead of exec() keeps the test from blocking; the key press alone sets
    // clickedButton. The caller owns the box, hence the unique_ptr.
    std::unique_ptr<B> box(MakeMessageBox("Proceed ?", style, "Velnor"));
    box->show();
    Press(box.get(), key);
    return box->standardButton(box->clickedButton());
}

TEST(MessageBox, ButtonsIconAndDefaultForEachStyle) {
    for (const auto& c : kStyles) {
        std::unique_ptr<B> box(MakeMessageBox("Line 1\r\nLine 2", c.style, "Velnor"));
        EXPECT_EQ(box->standardButtons(), c.buttons) << c.style;
        EXPECT_EQ(box->icon(), c.icon) << c.style;
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.deflt) << c.style;
        EXPECT_EQ(box->windowTitle(), "Velnor");
        EXPECT_EQ(box->text(), "Line 1\nLine 2");
    }
}

TEST(MessageBox, EnterTakesTheDefaultAndEscTheCancel) {
    for (const auto& c : kStyles) {
        EXPECT_EQ(Answer(c.style, Qt::Key_Return), c.deflt) << c.style;
        EXPECT_EQ(Answer(c.style, Qt::Key_Escape), c.esc) << c.style;
        // The code is checked only for styles with a Cancel button, since Escape answers No or Ok
        // in the others.
        if (c.buttons & B::Cancel) {
            EXPECT_EQ(AnswerCode(Answer(c.style, Qt::Key_Escape)), vbCancel) << c.style;
        }
    }
}

TEST(MessageBox, AnswerCodes) {
    EXPECT_EQ(AnswerCode(B::Ok), vbOK);
    EXPECT_EQ(AnswerCode(B::Cancel), vbCancel);
    EXPECT_EQ(AnswerCode(B::Yes), vbYes);
    EXPECT_EQ(AnswerCode(B::No), vbNo);
}

TEST(MessageBox, TextStaysPlain) {
    // The run-sheet message carries menu paths in angle brackets.
    std::string text = "<RUN SHEET><Re-build Run Sheet from the Course>\r\nx &lt; y \xe9";
    // As rich text the bracketed words would be taken for tags and "&lt;" would turn into "<". The
    // expected text keeps both literally, with CR LF reduced to LF and the byte \xe9 read as one
    // character.
    std::unique_ptr<B> box(MakeMessageBox(text, 16, "Velnor"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QString::fromLatin1("<RUN SHEET><Re-build Run Sheet from the Course>\nx &lt; y \xe9"));
}

TEST(QtSeam, MsgBoxReturnsTheAnswerCode) {
    struct Case {
        int style, key, code;
    } cases[] = {
        {273, Qt::Key_Return, vbCancel}, {36, Qt::Key_Return, vbYes}, {308, Qt::Key_Return, vbNo},
        {35, Qt::Key_Escape, vbCancel},  {49, Qt::Key_Escape, vbCancel}, {0, Qt::Key_Escape, vbOK},
        {52, Qt::Key_Escape, vbNo},
    };
    QtUi seam;
    for (const auto& c : cases) {
        WhenModal([key = c.key](QWidget* w) { Press(w, key); });
        EXPECT_EQ(seam.MsgBox("Proceed ?", c.style, "Velnor"), c.code) << c.style;
    }
}

TEST(QtSeam, BusyPointerGivesWayToTheArrowInABox) {
    QtUi seam;
    seam.SetBusy(true);
    seam.SetBusy(true);  // twice is still one busy pointer
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Starts as a shape that neither the busy pointer nor the box uses, so the check below fails
    // if the lambda never runs or finds no override cursor.
    Qt::CursorShape inBox = Qt::BlankCursor;
    WhenModal([&inBox](QWidget* w) {
        inBox = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor;
        Press(w, Qt::Key_Return);
    });
    EXPECT_EQ(seam.MsgBox("x", 0, "Velnor"), vbOK);
    EXPECT_EQ(inBox, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    seam.SetBusy(false);
    // Qt stacks override cursors, so finding none here proves that two SetBusy(true) calls pushed
    // just one and that the box removed its arrow.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtSeam, InputBoxAnswersAndCancel) {
    QtUi seam;
    // Escape gives an empty string even though a default text was offered, so a caller can't tell
    // cancelling from an empty answer.
    WhenModal([](QWidget* w) { Press(w, Qt::Key_Escape); });
    EXPECT_EQ(seam.InputBox("Event code ?", "New Event", "ABC123"), "");

    WhenModal([](QWidget* w) { Press(w, Qt::Key_Return); });
    EXPECT_EQ(seam.InputBox("Event code ?", "New Event", "ABC123"), "ABC123");

    // The accented letter must come back as the single byte \xfc, not as a two-byte UTF-8
    // sequence.
    WhenModal([](QWidget* w) {
        w->findChild<QLineEdit*>()->setText(QString::fromLatin1("Z\xfcrich"));
        Press(w, Qt::Key_Return);
    });
    EXPECT_EQ(seam.InputBox("Town ?", "Restoring VELNOR Data", ""), "Z\xfcrich");
}

TEST(QtSeam, InputBoxKeepsLongPromptsReadable) {
    // Up to 30 lines the prompt area grows with the text; beyond that it stays at 30 and scrolls,
    // so 60 lines ask for the same height as 30.
    struct Case {
        int lines, shownLines;
    } cases[] = {{30, 30}, {60, 30}, {3, 3}};
    QtUi seam;
    for (const auto& c : cases) {
        std::string prompt;
        for (int i = 1; i <= c.lines; ++i) prompt += "Line " + std::to_string(i) + "\r\n";
        int height = 0, spacing = 0;
        QString title;
        // The sizes are read while the box is open, and in units of the label's own line spacing,
        // so the limits hold for whatever font is in use. The upper limit leaves less than two
        // lines of slack.
        WhenModal([&](QWidget* w) {
            auto* scroll = w->findChild<QScrollArea*>();
            height = scroll->minimumHeight();
            spacing = scroll->findChild<QLabel*>()->fontMetrics().lineSpacing();
            title = w->windowTitle();
            Press(w, Qt::Key_Escape);
        });
        seam.InputBox(prompt, "Restoring VELNOR Data", "");
        EXPECT_EQ(title, "Restoring VELNOR Data");
        EXPECT_GE(height, c.shownLines * spacing) << c.lines;
        EXPECT_LT(height, (c.shownLines + 2) * spacing) << c.lines;
    }
}

// touch creates a file named exactly as its argument, so finding the odd name on disk proves that
// it arrived whole.
TEST(QtSeam, ProgramsGetTheirArgumentsUnchangedWithoutAShell) {
    QString touch = QStandardPaths::findExecutable("touch");
    ASSERT_FALSE(touch.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    // Through a shell this would be cut at the blanks and ";" and never made whole.
    const std::string odd = folder + "My Event; echo $(id) `id` >x.DAT";
    QtUi seam;
    ASSERT_TRUE(seam.StartDetached(touch.toStdString(), {odd}));
    // A detached program may still be running when StartDetached returns, so the file is awaited
    // for up to five seconds.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(QString::fromStdString(odd)) && t.elapsed() < 5000) QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(odd)));
    EXPECT_FALSE(seam.StartDetached(folder + "no-such-editor", {odd}));

    const std::string waited = folder + "waited for.txt";
    // Here the file can be checked at once, because the call returns after the program has ended.
    // It gives 0 for success and -1 when the program can't be started.
    EXPECT_EQ(seam.RunAndWait(touch.toStdString(), {waited}), 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(waited)));
    EXPECT_EQ(seam.RunAndWait(folder + "no-such-program", {}), -1);
}

}  // namespace
}  // namespace rt::qt

TEST(TextBridge, WindowsCodePageSurvivesTheRoundTrip) {
    // Euro sign, curly quotes, a degree sign and "þ" (the dot-font dot), with a CR LF line break.
    std::string bytes = "\x80 \x93x\x94 12\xb0 \xfe\r\nnext";
    QString q = rt::qt::ToQ(bytes);
    EXPECT_EQ(q, QString::fromUtf8("\u20ac \u201cx\u201d 12\u00b0 \u00fe\nnext"));
    std::string back = rt::qt::FromQ(q);
    // The round trip restores every character but not the line break: CR LF became LF on the way
    // in and stays LF.
    EXPECT_EQ(back, "\x80 \x93x\x94 12\xb0 \xfe\nnext");
    // A character that the code page has no byte for comes out as a question mark.
    EXPECT_EQ(rt::qt::FromQ(QString::fromUtf8("\u4e2d")), "?");
}
