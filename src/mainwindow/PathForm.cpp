/*
 * Lets the user choose a folder by volume, by list or by typing, and returns it in DBXRESULT.
 * Form_Load works out a start folder and blanks the result; Form_Activate then puts the lists on
 * that folder and fills the labels. The lists write their choice into the path box, and Apply
 * reads only that box, so typed and picked paths go through the same checks. PBTEXTS carries both
 * the caller's paths and labels and the window's own memory of the working folder and drive.
 */
#include "mainwindow/PathForm.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/qt/pathlists.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/mainwindow.h"

namespace velnor {

namespace {

// The volume a path names, and whether it is there. A folder right under
// /mnt or /media (or a user's /media/<user>/<name>) that is missing is a
// volume not inserted; any other path is on the mounted volume holding it.
std::string volumeOf(const std::string& path, bool& present) {
    // For "/media/user/STICK/data" the names are "user" and "STICK". If "/media/user" exists but
    // is not itself a mounted volume, the volume becomes "/media/user/STICK"; when that folder is
    // missing, the result is "/media/user/STICK/" with present false.
    const std::string t = rt::Trim(path);
    for (const std::string root : {"/media/", "/mnt/"}) {
        // A bare "/media/" or "/mnt/" names no volume and falls through to the general case. The
        // size test also ensures that parts gets at least one name, which parts[0] relies on.
        if (t.rfind(root, 0) != 0 || t.size() == root.size()) continue;
        std::vector<std::string> parts;
        size_t at = root.size();
        while (parts.size() < 2 && at < t.size()) {
            const size_t slash = t.find('/', at);
            parts.push_back(t.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
            at = slash == std::string::npos ? t.size() : slash + 1;
        }
        std::string volume = root + parts[0];
        // The second name is added only under /media, and only when the first folder is not a
        // mount of its own. A volume mounted directly at /media/STICK therefore keeps its single
        // name.
        if (rt::DirExists(volume) && root == "/media/" && parts.size() > 1 && rt::DriveOf(volume) != volume + "/")
            volume += "/" + parts[1];
        if (!rt::DirExists(volume)) {
            present = false;
            return volume + "/";
        }
        // The volume's folder is there, so the general case below decides which drive holds the
        // path and whether it can be used.
        break;
    }
    const std::string drive = FNDRIVE(t);
    present = rt::GoodDrive(drive);
    return drive;
}

bool usable(const std::string& path) {
    bool present = false;
    volumeOf(path, present);
    return present;
}

// A folder path without its trailing "/", the top kept as "/".
std::string withoutSlash(const std::string& path) {
    // "/" alone would be trimmed to nothing, so it is put back as "/"; an empty path stays empty.
    const std::string t = FNEDGECH(-1, path, "/");
    return t.empty() && !path.empty() ? "/" : t;
}

// The path trimmed with its empty or blank folder names removed. FNSQUEEZE's
// pairs of "/" miss a "//" that falls between two pairs, so every name is looked at.
std::string squeezePath(const std::string& text) {
    // With t = "/a// /b/" the names are "", "a", "", " ", "b" and "". Only "a" and "b" are kept,
    // and the leading and trailing "/" are put back, giving "/a/b/".
    const std::string t = FNSQUEEZE(4, text);
    std::string out = rt::Left(t, 1) == "/" ? "/" : "";
    size_t at = 0;
    // The min turns "no more slashes" into the end of the text, so the last name is taken like the
    // others. After it, at is one past the size and the loop ends; an empty text gives one empty
    // name.
    while (at <= t.size()) {
        const size_t slash = std::min(t.find('/', at), t.size());
        const std::string name = t.substr(at, slash - at);
        if (!rt::Trim(name).empty()) out += (out.empty() || out.back() == '/' ? "" : "/") + name;
        at = slash + 1;
    }
    // A trailing "/" is kept as the user wrote it, but a path that is just "/" is not doubled.
    if (rt::Right(t, 1) == "/" && rt::Right(out, 1) != "/") out += "/";
    return out;
}

QLabel* label(bool bold, const char* colour) {
    auto* l = new QLabel;
    l->setWordWrap(true);
    rt::qt::SetBold(l, bold);
    if (colour) l->setStyleSheet(QString("color: %1").arg(colour));
    return l;
}

}  // namespace

// A slot of its own in WINSTATE, never written: the shared one of the other
// windows would open the picker maximised after a maximised text window.
Form8::Form8() : FormBase("Form8", 8) {
    KeyPreview = true;
    rememberState_ = false;
}

QWidget* Form8::CreateWindow() {
    auto* dlg = new QDialog;
    dlg->setWindowTitle("Paths");
    dlg->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* lay = new QVBoxLayout(dlg);

    Label1.Set(0, label(true, nullptr));
    Label1.Set(1, label(true, "#800000"));
    Label1.Set(3, label(true, "#008080"));
    Label1.Set(2, label(false, "#000080"));
    Drive1 = new rt::qt::DriveList;
    Dir1 = new rt::qt::DirList;
    File1 = new rt::qt::ProgramList;
    Text1 = new QLineEdit;
    rt::qt::SetBold(Text1, true);

    lay->addWidget(Label1(0));
    lay->addWidget(Label1(1));
    lay->addWidget(Drive1);
    lay->addWidget(Label1(3));
    auto* lists = new QHBoxLayout;
    lists->addWidget(Dir1, 3);
    lists->addWidget(File1, 2);
    lay->addLayout(lists, 1);
    lay->addWidget(Label1(2));
    lay->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* const captions[3] = {"Apply", "Cancel", "Help"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i]);
        // A dialog lets an auto-default button take over Enter when it gets the focus. With that
        // off, Apply stays the one default button.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, this, [this, i] { Run("Command1_Click", [this, i] { Command1_Click(i); }); });
        Command1.Set(i, b);
        RegisterControl("Command1", i, b);
        buttons->addWidget(b);
    }
    Command1(0)->setDefault(true);
    lay->addLayout(buttons);
    for (int i = 0; i <= 3; ++i) RegisterControl("Label1", i, Label1(i));
    RegisterControl("Text1", 0, Text1);

    // The callbacks are attached last because their handlers write to Text1 and move the other
    // lists, so all of the controls must exist by then.
    Drive1->Change = [this] { Run("Drive1_Change", [this] { Drive1_Change(); }); };
    Dir1->Change = [this] { Run("Dir1_Change", [this] { Dir1_Change(); }); };
    Dir1->Click = [this] { Run("Dir1_Click", [this] { Dir1_Click(); }); };
    File1->Click = [this] { Run("File1_Click", [this] { File1_Click(); }); };
    File1->DblClick = [this] { Run("File1_DblClick", [this] { File1_DblClick(); }); };
    dlg->resize(520, 460);
    return dlg;
}

void Form8::ReleaseControls() {
    Drive1 = nullptr;
    Dir1 = nullptr;
    File1 = nullptr;
    Text1 = nullptr;
    Label1.Clear();
    Command1.Clear();
}

// ---------------------------------------------------------------- opening

void Form8::Form_Load() {
    Widget()->setWindowTitle(rt::qt::ToQ(EVTITLE));
    try {
        // PBTEXTS(1) is the preferred start and PBTEXTS(2) the fallback when the volume of the
        // first is not there.
        const std::string start = usable(PBTEXTS(1)) ? PBTEXTS(1) : PBTEXTS(2);
        std::string work = withoutSlash(start);
        // A start that names an existing file is cut back to the folder holding it.
        if (rt::Exist(work)) work = withoutSlash(FNFDIR(work));
        PBTEXTS(5) = work;
        File1->SetPath(PBTEXTS(1));
    } catch (const rt::RtError&) {
        // The lists simply stay where they are.
    }
    // The drive to return to when a later change of drive fails; Drive1_Change moves it on after
    // each success.
    PBTEXTS(8) = FNDRIVE(PBTEXTS(5));
    Command1(2)->setVisible(false);
    // Blanked at opening, so closing by the title bar or by Cancel hands back nothing.
    DBXRESULT.clear();
    Centre();
}

// The drive goes first: a drive change can move the folder list by itself, which would undo a
// folder set before it.
void Form8::goTo(const std::string& folder) {
    Drive1->SetDrive(FNDRIVE(folder));
    Dir1->SetPath(folder);
}

void Form8::Form_Activate() {
    if (PATHMODE != 2) return;
    try {
        goTo(!FNBLANK(PBTEXTS(1)) && usable(PBTEXTS(1)) ? PBTEXTS(1) : PBTEXTS(2));
    } catch (const rt::RtError&) {
        // As far as it got.
    }
    // The labels take their texts from the zero and negative entries: label 2 shows PBTEXTS(-2).
    // The path box is filled afterwards from where the folder list really ended up, which may not
    // be the folder asked for.
    for (int i = 0; i <= 3; ++i) Label1(i)->setText(rt::qt::ToQ(PBTEXTS(-i)));
    Text1->setText(rt::qt::ToQ(Dir1->Path()));
}

// ---------------------------------------------------------------- lists

void Form8::Drive1_Change() {
    // The recovery below sets the drive again, which would otherwise enter this handler a second
    // time and could repeat the message.
    if (inDriveChange_) return;
    inDriveChange_ = true;
    try {
        PBTEXTS(9) = Drive1->Drive();
        const std::string& x = PBTEXTS(9);
        const std::string backups = x + "VeDataBU/0_Bak";
        // Going to the fallback folder's drive from another one opens the fallback folder itself.
        // Any other drive opens at its backup folder if it has one, else at its top: "/mnt/usb/"
        // tries "/mnt/usb/VeDataBU/0_Bak" first.
        if (x != FNDRIVE(PBTEXTS(5)) && x == FNDRIVE(PBTEXTS(2)))
            Dir1->SetPath(PBTEXTS(2));
        else
            Dir1->SetPath(rt::DirExists(backups) ? backups : x);
        // Reached only when the folder list could open the new place, so PBTEXTS(8) does not hold
        // a drive that failed.
        PBTEXTS(8) = PBTEXTS(9);
    } catch (const rt::RtError& e) {
        SHOWMSG(-1, 0, 16, "Drive " + rt::UCase(Drive1->Drive()) + " - " + e.text);
        try {
            if (usable(PBTEXTS(8))) {
                Drive1->SetDrive(PBTEXTS(8));
                Dir1->SetPath(PBTEXTS(1));
            } else {
                goTo(PBTEXTS(2));
            }
        } catch (const rt::RtError&) {
            // Left where the lists are.
        }
    }
    inDriveChange_ = false;
}

void Form8::Dir1_Click() { Text1->setText(rt::qt::ToQ(Dir1->List(Dir1->ListIndex()))); }

void Form8::Dir1_Change() { Text1->setText(rt::qt::ToQ(Dir1->Path())); }

// The two parts are joined as they stand, so PBTEXTS(1) must end in "/".
void Form8::File1_Click() { Text1->setText(rt::qt::ToQ(PBTEXTS(1) + File1->FileName())); }

void Form8::File1_DblClick() { Command1_Click(0); }

// Mode 0 reads and writes the path box and leaves the argument alone, which is why Apply can pass
// a dummy string.
void Form8::TEXTLST(int mode, std::string& text) {
    if (mode == 0)
        Text1->setText(rt::qt::ToQ(squeezePath(rt::qt::FromQ(Text1->text()))));
    else if (mode == -1)
        text = squeezePath(text);
}

// ---------------------------------------------------------------- commands

void Form8::Command1_Click(int Index) {
    if (Index == 1) {
        Unload();
        return;
    }
    // Apply does nothing unless the caller has set PATHMODE to 2; the hidden Help button ends here
    // too.
    if (Index != 0 || PATHMODE != 2) return;
    DBXRESULT.clear();
    std::string unused;
    TEXTLST(0, unused);
    std::string t = rt::qt::FromQ(Text1->text());
    bool present = false;
    const std::string volume = volumeOf(t, present);
    // Checked before a folder is offered for creation: one made below an absent mount point would
    // land on the disk that holds the mount point.
    if (!present) {
        SHOWMSG(-1, 0, 16, "Drive: " + volume + " not found." + CRLF + CRLF + "Maybe external device not inserted?");
        Unload();
        return;
    }
    const std::string f = FNEDGECH(2, t, "/");
    if (rt::Exist(f + "*")) {
        DBXRESULT = withoutSlash(f);
        Unload();
        return;
    }
    t = withoutSlash(t);
    SHOWMSG(-1, 0, 52,
            "Path:-" + CRLF + CRLF + "  " + t + CRLF + CRLF + "not yet created." + CRLF + CRLF + "Create now?" + CRLF +
                CRLF + "Click 'No' to go back.");
    // The window stays open on "No", with the result still blank, so the user can correct the path
    // and apply again.
    if (OKFLAG(0) != -1) return;
    int32_t err = 0;
    MAKEPATH(t, err);
    // The path is handed back only if the folder was made; on a failure the window still closes,
    // with a blank result.
    if (err == 0) DBXRESULT = t;
    Unload();
}

void Form8::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 27) {
        KeyAscii = 0;
        // Enter is taken here only while the path box has the focus; elsewhere it is left to the
        // dialog. Text1_KeyPress zeroes the key, so Apply does not run twice.
        Command1_Click(1);
    } else if (KeyAscii == 13 && Text1 && Text1->hasFocus()) {
        Text1_KeyPress(KeyAscii);
    }
}

void Form8::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    Command1_Click(0);
}

}  // namespace velnor
