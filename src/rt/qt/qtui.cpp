#include "rt/qt/qtui.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rt/strings.h"

namespace rt::qt {

namespace {
// Windows-1252 characters 0x80..0x9F (0 where the code page leaves a hole);
// the other codes are the same as Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

QString ToQ(const std::string& s) {
    // Files are single-byte Windows-1252 text; line breaks are CR LF. The
    // characters are written straight into the string's room.
    QString q(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
    QChar* out = q.data();
    qsizetype n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        char16_t u = (c >= 0x80 && c < 0xA0 && kCp1252High[c - 0x80]) ? kCp1252High[c - 0x80] : char16_t(c);
        out[n++] = QChar(u);
    }
    q.truncate(n);
    return q;
}

std::string FromQ(const QString& s) {
    std::string out;
    out.reserve(static_cast<size_t>(s.size()));
    for (QChar qc : s) {
        char16_t u = qc.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char b = '?';  // not in the code page
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == u) b = static_cast<char>(0x80 + k);
        out.push_back(b);
    }
    return out;
}

MsgBoxLayout LayoutForStyle(int style) {
    using B = QMessageBox;
    // Buttons of the set in the order the old box showed them, and the one Esc
    // presses: Cancel where there is one; No on a Yes/No box, the answer that
    // changes nothing; OK on a box with OK alone.
    QList<B::StandardButton> order;
    B::StandardButton esc = B::NoButton;
    switch (style & 15) {
        case 1: order = {B::Ok, B::Cancel}; esc = B::Cancel; break;
        case 2: order = {B::Abort, B::Retry, B::Ignore}; esc = B::Abort; break;
        case 3: order = {B::Yes, B::No, B::Cancel}; esc = B::Cancel; break;
        case 4: order = {B::Yes, B::No}; esc = B::No; break;
        case 5: order = {B::Retry, B::Cancel}; esc = B::Cancel; break;
        default: order = {B::Ok}; esc = B::Ok; break;
    }
    MsgBoxLayout l{B::NoButton, order[0], esc, B::NoIcon};
    for (auto b : order) l.buttons |= b;
    switch (style & 0x70) {
        case 16: l.icon = B::Critical; break;
        case 32: l.icon = B::Question; break;
        case 48: l.icon = B::Warning; break;
        case 64: l.icon = B::Information; break;
        default: break;
    }
    // 256 makes the second button the default, 512 the third.
    qsizetype which = (style >> 8) & 3;
    if (which < order.size()) l.defaultButton = order[which];
    return l;
}

int AnswerCode(QMessageBox::StandardButton b) {
    switch (b) {
        case QMessageBox::Ok: return vbOK;
        case QMessageBox::Cancel: return vbCancel;
        case QMessageBox::Abort: return vbAbort;
        case QMessageBox::Retry: return vbRetry;
        case QMessageBox::Ignore: return vbIgnore;
        case QMessageBox::Yes: return vbYes;
        case QMessageBox::No: return vbNo;
        default: return vbCancel;
    }
}

QMessageBox* MakeMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent) {
    MsgBoxLayout l = LayoutForStyle(style);
    auto* box = new QMessageBox(l.icon, ToQ(title), ToQ(text), l.buttons, parent);
    // The program's texts are plain: a first line with "<...>" must not turn into markup.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(l.defaultButton);
    box->setEscapeButton(l.escapeButton);
    return box;
}

int QtUi::MsgBox(const std::string& text, int style, const std::string& title) {
    bool wasBusy = busy_;
    if (wasBusy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox* box = MakeMessageBox(text, style, title, QApplication::activeWindow());
    box->exec();
    auto clicked = box->standardButton(box->clickedButton());
    delete box;
    if (wasBusy) QApplication::restoreOverrideCursor();
    if (clicked == QMessageBox::NoButton) {
        // Closed without a button: as Esc.
        clicked = LayoutForStyle(style).escapeButton;
    }
    return AnswerCode(clicked);
}

std::string QtUi::InputBox(const std::string& prompt, const std::string& title, const std::string& deflt) {
    // A dialog of our own: long prompts scroll instead of pushing the box off screen.
    QDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(ToQ(title));
    auto* lay = new QVBoxLayout(&dlg);
    auto* label = new QLabel(ToQ(prompt));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    auto* scroll = new QScrollArea;
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    int lines = static_cast<int>(std::count(prompt.begin(), prompt.end(), '\n')) + 1;
    scroll->setMinimumHeight(std::min(lines, 30) * label->fontMetrics().lineSpacing() + 8);
    scroll->setMinimumWidth(std::min(label->sizeHint().width() + 24, 900));
    lay->addWidget(scroll);
    auto* edit = new QLineEdit(ToQ(deflt));
    edit->selectAll();
    lay->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    lay->addWidget(buttons);
    edit->setFocus();
    if (dlg.exec() != QDialog::Accepted) return {};
    return FromQ(edit->text());
}

void QtUi::Beep() { QApplication::beep(); }

void QtUi::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

namespace {
// Program names and arguments are paths: as the file system names them (UTF-8).
QString local(const std::string& s) { return QString::fromUtf8(rt::Cp1252ToUtf8(s)); }

QStringList localArgs(const std::vector<std::string>& args) {
    QStringList a;
    for (auto& s : args) a << local(s);
    return a;
}
}  // namespace

bool QtUi::StartDetached(const std::string& program, const std::vector<std::string>& args) {
    return QProcess::startDetached(local(program), localArgs(args));
}

int QtUi::RunAndWait(const std::string& program, const std::vector<std::string>& args) {
    QProcess p;
    p.start(local(program), localArgs(args));
    if (!p.waitForStarted(10000)) return -1;
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit) return -1;
    return p.exitCode();
}

}  // namespace rt::qt
