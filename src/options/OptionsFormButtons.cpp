// The options dialog between opening and Process: the secondary buttons, the
// GPX target-folder history and the rules of the rows, lists and file list.
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include <cmath>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "options/OptionsForm.h"
#include "options/gpxfile.h"
#include "options/optionrows.h"
#include "options/optionstrings.h"
#include "program/startup.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "runsheet/increments.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"

namespace velnor {

using rt::qt::FromQ;
using rt::qt::ToQ;

namespace {
// Keys and pastes that would break an option string (the settings file keeps
// commas and apostrophes whole).
const std::string kRefused = kSettingsSeparators;

// The folder box drops what a paste or a drop would bring of them; typed ones
// never reach it (the window's key filter).
class NoSeparators : public QValidator {
public:
    using QValidator::QValidator;
    // Walks from the end so that a removal never shifts characters still to be looked at. The
    // caret moves back one place for each character removed before it: with the caret at 5,
    // dropping the one at index 2 leaves it at 4. Characters from 128 up stay, since the refused
    // set is compared byte by byte. The result is Acceptable in every case, so the edit is trimmed
    // and not rejected.
    State validate(QString& input, int& pos) const override {
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            const char16_t c = input.at(i).unicode();
            if (c >= 128 || kRefused.find(static_cast<char>(c)) == std::string::npos) continue;
            input.remove(i, 1);
            if (i < pos) --pos;
        }
        return Acceptable;
    }
};
}  // namespace

// Connects the controls after the job's screen is built, since it walks the indices that exist at
// that moment. Each lambda captures its index by value, and Widget() as the context ends the
// connections together with the window.
void Form7::wireHandlers() {
    for (int i : Command1.Indices())
        QObject::connect(Command1(i), &QPushButton::clicked, Widget(), [this, i] { Command1_Click(i); });
    for (int i : Command2.Indices())
        QObject::connect(Command2(i), &QPushButton::clicked, Widget(), [this, i] { Command2_Click(i); });
    for (int F = 1; F <= 3; ++F)
        for (int i : Rows(F).Indices()) {
            rt::qt::MaskedEdit* e = Rows(F)(i);
            // All three frames refuse the job's characters, but only frames 1 and 2 get a change
            // rule.
            e->Refused = FNREFUSEDCH(job_);
            if (F == 1) e->Change = [this](int index) { sitxEdit10_Change(index); };
            if (F == 2) e->Change = [this](int index) { sitxEdit11_Change(index); };
        }
    QComboBox* combo = Combo1(0);
    // Without this, Enter in the editable box would add the typed text as an item, past the
    // duplicate test in folderHistory.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (combo->lineEdit()) combo->lineEdit()->setValidator(new NoSeparators(combo));
    // Both signals are needed: activated also fires when the user picks the item already shown,
    // where the text doesn't change. A pick that does change it runs the handler twice, which only
    // repeats the refresh.
    QObject::connect(combo, &QComboBox::editTextChanged, Widget(), [this] { Combo1_Change(); });
    QObject::connect(combo, &QComboBox::activated, Widget(), [this] { Combo1_Change(); });
    for (int i : Combo2.Indices())
        if (i > 0)
            QObject::connect(Combo2(i), &QComboBox::editTextChanged, Widget(), [this, i] { Combo2_Change(i); });
    CSOptList1(0)->Click = [this] { CSOptList1_Click(); };
    CSChkList1(0)->Click = [this](int index) { SETCHK(index); };
    File1(0)->Click = [this] { File1_Click(); };
}

// ---------------------------------------------------------------- folder history

std::vector<std::string> Form7::folderEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < Combo1(0)->count(); ++i) entries.push_back(FromQ(Combo1(0)->itemText(i)));
    return entries;
}

// Rebuilds the whole list. Outside loading, clearing and refilling can change the text and so run
// Combo1_Change. An index outside the list, such as -1, skips the text step.
void Form7::setFolders(const std::vector<std::string>& entries, int selected) {
    QComboBox* combo = Combo1(0);
    combo->clear();
    for (const std::string& e : entries) combo->addItem(ToQ(e));
    combo->setCurrentIndex(selected);
    if (selected >= 0 && selected < combo->count()) combo->setEditText(combo->itemText(selected));
}

// ICO picks the direction: 1 adds the folder in TCO, 2 replaces the list from the packed string in
// TCO, 3 packs the list into TCO. Other values change nothing.
void Form7::folderHistory(int ICO, std::string& TCO) {
    std::vector<std::string> entries = folderEntries();
    if (ICO == 1) {
        // The comparison is exact, so a different case or a trailing slash counts as another
        // folder. A duplicate returns with the selection unmoved.
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == TCO) return;
        entries.push_back(TCO);
        setFolders(entries, static_cast<int>(entries.size()) - 1);
    } else if (ICO == 2) {
        // The packed form is the folders, then the selected index counted from 0, all parted by
        // '~'. For example "/a~/b~1" gives the entries /a and /b and selects /b.
        const std::vector<std::string> groups = FNSPLITON(TCO, '~');
        if (groups.size() >= 2) {
            entries.assign(groups.begin(), groups.end() - 1);
            int sel = static_cast<int>(std::nearbyint(rt::Val(rt::Trim(groups.back()))));
            // An index that no longer fits the list falls back to the first folder.
            if (sel < 0 || sel >= static_cast<int>(entries.size())) sel = 0;
            setFolders(entries, sel);
        } else {
            // With fewer than two groups there is no folder plus index to unpack, so the list
            // starts with the GPX folder alone.
            setFolders({FNEDGECH(-1, GPXDIR, "/")}, 0);
        }
        FILELST();
    } else if (ICO == 3) {
        const std::string text = FNEDGECH(-1, FromQ(Combo1(0)->currentText()), "/");
        int selected = Combo1(0)->currentIndex();
        const size_t before = entries.size();
        TCO = FNPACKFOLDERS(entries, text, selected, FNEDGECH(-1, DBXRESULT, "/"));
        // The box keeps the list as packed: the typed spelling, a new folder first.
        if (entries.size() != before || entries != folderEntries()) {
            // Done only when packing altered the list. setFolders overwrites the edit text with
            // the selected entry, hence the typed text is put back after it.
            setFolders(entries, selected);
            if (!text.empty()) Combo1(0)->setEditText(ToQ(text));
        }
    }
}

// ---------------------------------------------------------------- row and list rules

void Form7::sitxEdit10_Change(int index) {
    // Rows filled during loading must not trigger these rules, or they would overwrite stored
    // values.
    if (FORMLOAD) return;
    Run("sitxEdit10_Change", [&] {
        if (job_ == 1 && index == 1) {
            // Row 2 depends on row 1: "5" puts SPEEDTXT there, "4" empties it. Writing row 2 can't
            // loop, as job 1 has no rule for index 2.
            setRow(1, 2, rt::Val(rt::Trim(rowText(1, 1))) >= 5 ? SPEEDTXT : "");
        } else if (job_ == 2 && index == 3) {
            routeChoice();
        } else if (job_ == 2 && index == 4) {
            setNote(Text5(0), FNVES());
        }
    });
}

void Form7::sitxEdit11_Change(int index) {
    if (FORMLOAD) return;
    Run("sitxEdit11_Change", [&] {
        // Same dependence as in job 1, but the limit here is 1. In jobs 4 to 9 this row holds the
        // path, so the file list follows it.
        if (job_ == 3 && index == 1)
            setRow(2, 2, rt::Val(rt::Trim(rowText(2, 1))) >= 1 ? SPEEDTXT : "");
        else if (job_ >= 4 && job_ <= 9 && index == 1)
            FILELST();
    });
}

void Form7::Combo1_Change() {
    if (FORMLOAD || job_ != 2) return;
    Run("Combo1_Change", [&] { FILELST(); });
}

void Form7::Combo2_Change(int index) {
    // Cuts the text to one character and clamps it by string comparison, which matches number
    // order only while both limits are single digits. With limits 1 and 3, "27" becomes "2" and
    // "9" becomes "3". Empty text is left alone so the user can clear the box and type.
    if (FORMLOAD || job_ != 4 || !Combo2.Has(index)) return;
    QComboBox* box = Combo2(index);
    std::string t = FromQ(box->currentText());
    const std::string lo = FNSTR(DECMIN), hi = FNSTR(DECMAX);
    if (t.size() > 1) t = t.substr(0, 1);
    if (!t.empty() && t < lo) t = lo;
    if (t > hi) t = hi;
    // Writing back fires this handler again; the second pass finds the text already valid and
    // stops.
    if (t != FromQ(box->currentText())) {
        const int at = box->findText(ToQ(t));
        if (at >= 0)
            box->setCurrentIndex(at);
        else
            box->setEditText(ToQ(t));
    }
}

void Form7::CSOptList1_Click() {
    if (FORMLOAD) return;
    Run("CSOptList1_Click", [&] {
        if (job_ == 1) {
            job1Notes();
        } else if (job_ == 3) {
            FRENAB();
        } else if (job_ == 9) {
            MAKEIDX = CSOptList1(0)->ListIndex() + 1;
            // MAKEIDX counts from 1, the vector from 0. A list index of -1 gives MAKEIDX 0, which
            // the lower bound turns into an empty entry.
            const std::string entry =
                MAKEIDX >= 1 && static_cast<size_t>(MAKEIDX) <= MAKEPATHS.size() ? MAKEPATHS[MAKEIDX - 1] : "";
            setRow(2, 1, FNSWAPNAME(entry, EVCODE + JOBTAIL));
        }
    });
}

void Form7::File1_Click() {
    if (FORMLOAD || job_ < 4 || job_ > 9) return;
    Run("File1_Click", [&] {
        const std::string name = File1(0)->FileName();
        if (name.empty()) return;
        const std::string path = FNSWAPNAME(rowText(2, 1), name);
        // Tested before the row is written, so a refused pick leaves the old path in place.
        if (refusePicked(path)) return;
        setRow(2, 1, path);
        sitxEdit11(1)->setFocus();
    });
}

// True means the path holds a refused character and the user has been told; the caller must then
// drop the path.
bool Form7::refusePicked(const std::string& path) {
    const char c = FNSEPCH(path, job_);
    if (!c) return false;
    SHOWMSG(-1, 0, 16, FNSEPMSG(path, c));
    return true;
}

// ---------------------------------------------------------------- secondary buttons

void Form7::Command2_Click(int index) {
    Run("Command2_Click", [&] {
        switch (index) {
            case 1:
                SAVEX();
                // The displayed values are now the stored ones, so a later comparison of the two
                // snapshots starts out equal. The copy has to follow the save.
                SNAPTXT[0] = SNAPTXT[1];
                Command1(0)->setFocus();
                break;
            case 2: defaults(); break;
            case 3:
                if (job_ <= 3)
                    vessel();
                else
                    showFile(rt::Trim(rowText(2, 1)));
                break;
            case 4:
                if (job_ == 2) {
                    const std::string name = rt::Trim(rowText(1, 1));
                    // nameTest has already shown its message and focused the row, so nothing more
                    // may move the focus.
                    if (!nameTest(name, sitxEdit10(1))) break;
                    showFile(FNEDGECH(2, FromQ(Combo1(0)->currentText()), "/") + name + ".gpx");
                } else if (job_ == 3) {
                    SHOWKTS();
                    Command1(0)->setFocus();
                }
                break;
            case 6: pathBrowser(); break;
            default: break;
        }
    });
}

// Only fills the controls; nothing is saved here. ROWDEFS is numbered straight through the frames,
// so in job 2 frame 1 takes 1 to 4, frame 2 takes 5 to 7 and the folder box 9. Jobs without a case
// just get the focus change.
void Form7::defaults() {
    switch (job_) {
        case 1:
            for (int r = 1; r <= 3; ++r) setRow(1, r, ROWDEFS(r));
            setRow(2, 1, ROWDEFS(4));
            break;
        case 2:
            for (int r = 1; r <= 4; ++r) setRow(1, r, ROWDEFS(r));
            for (int r = 1; r <= 3; ++r) setRow(2, r, ROWDEFS(r + 4));
            for (int k = 0; k < TICKN; ++k) CSChkList1(0)->SetTick(k, 0);
            Combo1(0)->setEditText(ToQ(ROWDEFS(9)));
            break;
        case 3:
            // Resets only the frame that belongs to the chosen option; the other keeps its
            // entries.
            if (CSOptList1(0)->ListIndex() == 0)
                for (int r = 1; r <= 4; ++r) setRow(1, r, ROWDEFS(r));
            else
                for (int r = 1; r <= 5; ++r) setRow(2, r, ROWDEFS(r + 4));
            break;
        case 4:
            CSOptList1(0)->SetListIndex(FMTSET(0, 1));
            // The lists start at DECMIN, so the value is shifted to an index: with DECMIN 1, a
            // value of 3 selects index 2.
            for (int i = 1; i <= 2; ++i) Combo2(i)->setCurrentIndex(FMTSET(i, 1) - DECMIN);
            setRow(1, 1, "");
            setRow(1, 2, "");
            for (int k = 0; k < TICKN; ++k) CSChkList1(0)->SetTick(k, 0);
            setRow(2, 1, "");
            break;
        case 7: case 8: case 9:
            // Job 9 has one default per make; jobs 7 and 8 use the first.
            setRow(2, 1, FNDEFPATH(rowText(2, 1), ROWDEFS(job_ == 9 ? MAKEIDX : 1), EVCODE + JOBTAIL));
            break;
        default: break;
    }
    Command1(0)->setFocus();
}

void Form7::vessel() {
    EDMODE = 2;
    if (FORMTBL(3)) FORMTBL(3)->ShowModal();
    if (EDSAVED) {
        // The event must be reread before FNVES builds the text, so that the screen shows what was
        // just saved.
        REREADEVENT();
        const std::string t = FNVES();
        if (job_ == 1) Label10(2)->setText(ToQ(t));
        if (job_ == 3) Label11(2)->setText(ToQ(t));
        if (job_ == 2) setNote(Text5(0), t);
    }
    Command1(0)->setFocus();
}

void Form7::showFile(const std::string& path) {
    // OKFLAG(1) stays -1 when the file is found, even if the editor doesn't start, and ends at 0
    // only after the not-found message. An empty path or a name without an extension counts as not
    // found.
    OKFLAG(1) = -1;
    if (!path.empty() && rt::Exist(path) && FNHASEXT(path)) {
        // The editor takes the path as one argument: no quotes around it.
        if (EDITFILE(EDITORCMD, path))
            SHOWMSG(-1, 0, 32, "Velnor has paused to display the File data." + CRLF + CRLF + "Click [OK] to continue.");
        return;
    }
    SHOWMSG(-1, 0, 16,
            "File:- " + CRLF + CRLF + "  " + path + CRLF + "Not Found." + CRLF + CRLF + "Maybe:-" + CRLF +
                "1. A \\FileName not set in the data." + CRLF + "2. File is bad or not yet created." + CRLF +
                "3. Path bad or external device not yet connected.");
    OKFLAG(1) = 0;
}

void Form7::pathBrowser() {
    PBTEXTS(0) = "Select the %% Path";
    PBTEXTS(-1) = "Drives: (Devices) used by the Path Browser below.  Change to suit.  Insert external devices first.";
    PBTEXTS(-2) =
        "The Text Box below contains the %% Path which can be changed with the Path Browser  OR  a NEW path can "
        "be typed in.";
    PBTEXTS(-3) =
        "Path Browser: Double Click items to close/expose Sub-Folders.  Single Click items to select a Folder.";
    // Jobs up to 6 read a file and the rest write one; job 2 is the exception and is set to Target
    // below.
    std::string ext = ".csv", word = job_ <= 6 ? "Source" : "Target", current, deflt = JOBDIR;
    const std::string typed = rt::Trim(rowText(2, 1));
    if (job_ == 2) {
        ext = ".gpx";
        word = "Target";
        current = FromQ(Combo1(0)->currentText());
        deflt = GPXDIR;
    } else {
        if (job_ == 4) {
            ext = ".tbl";
            deflt = TBLDIR;
        }
        // An empty row opens the picker at the default folder, otherwise at the folder of the
        // typed path.
        current = typed.empty() ? deflt : FNFDIR(typed);
    }
    // Fills the placeholders once the job has settled the words: job 4 gives "Select the .tbl
    // Source Path".
    PBTEXTS(0) = rt::Replace(PBTEXTS(0), "%%", ext + " " + word);
    PBTEXTS(-2) = rt::Replace(PBTEXTS(-2), "%%", word);
    PBTEXTS(1) = current;
    PBTEXTS(2) = deflt;
    PATHMODE = 2;
    // Cleared before the picker opens, so a cancelled pick reads as blank and not as the previous
    // result.
    DBXRESULT.clear();
    if (FORMTBL(8)) FORMTBL(8)->ShowModal();
    std::string picked = DBXRESULT;
    if (!FNBLANK(picked) && !refusePicked(picked)) {
        if (job_ == 2) {
            COMBLST(0, picked);
            picked = FNEDGECH(-1, picked, "/");
            COMBLST(1, picked);
            // Set outright, because adding a folder that is already listed doesn't select it (see
            // folderHistory).
            Combo1(0)->setEditText(ToQ(picked));
        } else {
            setRow(2, 1, picked);
        }
    }
    PBTEXTS.Erase();
    // The focus goes back to the button that opened the picker: on Process a
    // Space after a cancelled pick would write the route unasked.
    Command2(6)->setFocus();
}

}  // namespace velnor
