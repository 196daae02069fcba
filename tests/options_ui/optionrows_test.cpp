// The options dialog's rows as the user edits them: ordinary line fields
// whose stored form is padded to the row's length, and the file names made
// from them.
#include <QMouseEvent>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/fileslots.h"
#include "optionsdialog.h"
#include "options/optionrows.h"
#include "rt/files.h"
#include "keyboard.h"

namespace velnor {
namespace {

using rt::qt::FromQ;
using test::OptionsDialog;

void Key(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}
void Type(QWidget* w, const QString& text) { test::TypeKeys(w, text.toLatin1().toStdString()); }
void Click(QWidget* w, int x) {
    const QPointF at(x, w->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}
// What the row shows.
std::string Shown(rt::qt::MaskedEdit* e) { return FromQ(e->text()); }

TEST_F(OptionsDialog, EveryRowEditsLikeALineField) {
    struct Case {
        const char* what;
        int job, frame, row;
    };
    const Case cases[] = {
        {"CSV import row number", 5, 1, 1}, {"CSV import path", 5, 2, 1}, {"run-sheet column", 6, 1, 5},
        {"route and file name", 2, 1, 1},   {"leg-number offset", 4, 1, 1}, {"printout export path", 8, 2, 1},
        {"run-sheet data path", 7, 2, 1},   {"course export path", 9, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.job, [&](Form7& f) {
            rt::qt::MaskedEdit* e = f.Rows(c.frame)(c.row);
            const size_t width = e->Mask().size();
            f.Widget()->show();
            e->setFocus();
            // A blank row is empty: typing goes in wherever it is clicked.
            e->SetText("");
            EXPECT_EQ(Shown(e), "");
            EXPECT_EQ(e->Text(), std::string(width, ' '));  // the stored form, padded
            Click(e, e->width() - 4);
            EXPECT_EQ(e->cursorPosition(), 0);
            Type(e, "100");
            EXPECT_EQ(Shown(e), "100");
            EXPECT_EQ(e->Text(), "100" + std::string(width - 3, ' '));
            // A click past the end puts the caret at the end of the text.
            Click(e, e->width() - 4);
            EXPECT_EQ(e->cursorPosition(), 3);
            // Home then typing inserts; select-all then typing replaces.
            Key(e, Qt::Key_Home);
            Type(e, "9");
            EXPECT_EQ(Shown(e), "9100");
            e->selectAll();
            Type(e, "7");
            EXPECT_EQ(Shown(e), "7");
            // Backspace and Delete remove characters; they never leave blanks.
            e->SetText("123");
            Key(e, Qt::Key_End);
            Key(e, Qt::Key_Backspace);
            EXPECT_EQ(Shown(e), "12");
            Key(e, Qt::Key_Home);
            Key(e, Qt::Key_Delete);
            EXPECT_EQ(Shown(e), "2");
            // The row's filters still hold: the separators never, a number row no letters.
            Type(e, "`~|");
            EXPECT_EQ(Shown(e), "2");
            if (e->Mask()[0] == '#') {
                Type(e, "x");
                EXPECT_EQ(Shown(e), "2");
            }
            // At most the row's length.
            e->SetText("");
            Type(e, QString(static_cast<int>(width) + 3, QChar('5')));
            EXPECT_EQ(Shown(e), std::string(width, '5'));
            // Text from the stored strings shows without its padding.
            e->SetText("42" + std::string(width - 2, ' '));
            EXPECT_EQ(Shown(e), "42");
        });
    }
}

// Names typed into the rows become file names trimmed; a name that cannot
// name a file is refused with a message, and a route name with "é" gives a
// UTF-8 file name.
TEST_F(OptionsDialog, FileNamesFromRowsAreTrimmedCheckedAndUtf8) {
    CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
    if (!rt::DirExists(GPXDIR)) rt::MkDir(GPXDIR);
    const std::string folder = progdir + "gpxout";
    rt::MkDir(folder);
    PATHOPTS(6, 0) = folder + "~0";
    const auto onDisk = [&folder] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    struct Case {
        const char* what;
        QString typed;
        std::string file;    // the file written (UTF-8 on disk), "" when refused
        std::string reason;  // the refusal's reason
    };
    const Case cases[] = {
        {"blanks around", "  Spring  ", "Spring.gpx", ""},
        {"e acute", QString::fromUtf8("Rally\xC3\xA9"), "Rally\xC3\xA9.gpx", ""},
        {"blank inside", "230916 Ab1", "", "it holds a blank"},
        {"slash", "A/B", "", "it holds the character '/'"},
        {"question mark", "Why?", "", "it holds the character '?'"},
        {"nothing", "   ", "", "it is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& n : onDisk()) std::filesystem::remove(folder + "/" + n);
        ui.Reset();
        Open(2, [&](Form7& f) {
            f.Widget()->show();
            f.sitxEdit10(1)->setFocus();
            f.sitxEdit10(1)->selectAll();
            Type(f.sitxEdit10(1), c.typed.isEmpty() ? QString() : c.typed);
            if (c.typed.trimmed().isEmpty()) f.sitxEdit10(1)->SetText("");
            f.Command1_Click(0);
            if (!c.file.empty()) return;
            ASSERT_FALSE(ui.shown.empty());
            const std::vector<std::string> lines = test::Lines(ui.Last().text);
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(lines[0], "ERROR - File Name");
            EXPECT_EQ(lines[3], "cannot be a file name: " + c.reason + ".");
            EXPECT_EQ(ui.Last().style, 16);
            EXPECT_EQ(f.Widget()->focusWidget(), f.sitxEdit10(1));
        });
        if (c.file.empty()) {
            EXPECT_TRUE(onDisk().empty());
        } else {
            EXPECT_EQ(onDisk(), std::vector<std::string>{c.file});
        }
    }

    // An export path: the folder may hold blanks, the file name may not.
    ui.Reset();
    ui.answers = {rt::vbOK};
    Open(7, [&](Form7& f) {
        f.sitxEdit11(1)->SetText(JOBDIR + "my run.csv");
        f.Command1_Click(0);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(test::Lines(ui.Last().text)[0], "ERROR - File Name");
        EXPECT_EQ(f.Widget()->focusWidget(), f.sitxEdit11(1));
    });
    EXPECT_FALSE(rt::Exist(JOBDIR + "my run.csv"));
    ui.Reset();
    Open(7, [&](Form7& f) {
        f.sitxEdit11(1)->SetText("  " + progdir + "with blank/run.csv");
        f.Command1_Click(0);
    });
    EXPECT_TRUE(rt::Exist(progdir + "with blank/run.csv"));
}

}  // namespace
}  // namespace velnor
