/*
 * Shows a text from shared state or from a file slot, for reading, editing or printing, and opens
 * the plot and timer windows from its menus. The caller sets TXSLOT, TXTEXT, TXTITLE, TXPRKIND and
 * TXWMODE before showing it. Form_Load turns these into the menus, size, text and edit rights, and
 * keeps the mode in mode_ for the later handlers. Form_QueryUnload resets the mode and the title,
 * so they have to be set again for each showing. A blank TXTEXT makes the window read the slot's
 * file, and saving then writes back to the slot's file.
 */
#include "mainwindow/TextForm.h"

#include "printouts/printdirect.h"
#include "printouts/printfile.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "mainwindow/timerutils.h"
#include "printouts/printrsht.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/fonts.h"
#include "rt/qt/qtui.h"
#include "timer/speedrpm.h"
#include "rt/strings.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/textwindow.h"
#include "state/timer.h"

namespace velnor {

namespace {

// Design size of the window in pixels; modes 1 and 4 take three quarters of the width.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 520;

// The first caption is a placeholder: when the timer menus are shown, Form_Load replaces it with
// the actual speed.
const char* const kTestCaptions[4] = {"Run @ Nominated Speed", "Run @ 30k", "Run @ 60k", "Run @ 90k"};

// The not-found message of the window's own reads.
void notFound(const std::string& path) {
    SHOWMSG(-1, 0, 16, "ERROR:" + CRLF + CRLF + "File  " + path + "  not found.");
}

}  // namespace

Form2::Form2() : FormBase("Form2", 2) { KeyPreview = true; }

QWidget* Form2::CreateWindow() {
    auto* dlg = new QDialog;
    dlg->setWindowTitle("TEXT Editor");
    dlg->setSizeGripEnabled(true);
    auto* lay = new QVBoxLayout(dlg);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(dlg);
    lay->setMenuBar(bar);

    // Ties a whole menu array to one handler, which receives the index of the entry clicked.
    auto bind = [this](rt::qt::MenuArray& m, const char* handler, void (Form2::*fn)(int)) {
        m.Bind(this, handler, [this, fn](int i) { (this->*fn)(i); });
    };
    bind(mnuFle, "mnuFle_Click", &Form2::mnuFle_Click);
    bind(mnuTTest, "mnuTTest_Click", &Form2::mnuTTest_Click);
    bind(mnuTUtil, "mnuTUtil_Click", &Form2::mnuTUtil_Click);
    bind(mnuHlp, "mnuHlp_Click", &Form2::mnuHlp_Click);
    auto action = [this](QAction* a, const char* handler, std::function<void()> fn) {
        QObject::connect(a, &QAction::triggered, this, [this, handler, fn] { Run(handler, fn); });
        return a;
    };

    QMenu* file = bar->addMenu("&File");
    mnuFile = file->menuAction();
    mnuFle.Add(file, 0, "&Save");
    mnuFle.Add(file, 1, "&Export the displayed Run Sheet Printout as a CSV File");
    mnuFle.Add(file, 2, "Print&TmStarters");
    // The entries start hidden, and Form_Load shows those that suit the mode and the kind of
    // printout.
    for (int i = 0; i <= 2; ++i) mnuFle.SetVisible(i, false);
    mnuPrint = action(bar->addAction("&PRINT"), "mnuPrint_Click", [this] { mnuPrint_Click(); });
    mnuPlot = action(bar->addAction("P&lot"), "mnuPlot_Click", [this] { mnuPlot_Click(); });
    QMenu* utils = bar->addMenu("TIMER&Utils");
    mnuTUtils = utils->menuAction();
    mnuTUtil.Add(utils, 0, "Show/Edit the Log File");
    mnuTUtil.Add(utils, 1, "Plot the Log Late/Earlies");
    mnuTUtil.Add(utils, 2, "Timer Options");
    mnuTUtil.Add(utils, 3, "Line Properties for the Timer Predicted Location Plot");
    mnuTUtil.Add(utils, 4, "Show (only) the LAST built Speed vs RPM Details");
    QMenu* tests = bar->addMenu("&RunTmrTest");
    mnuTTests = tests->menuAction();
    for (int i = 0; i <= 3; ++i) mnuTTest.Add(tests, i, kTestCaptions[i]);
    mnuTimer = action(bar->addAction("Run&TIMER"), "mnuTimer_Click", [this] { mnuTimer_Click(2); });
    QMenu* help = bar->addMenu("&Help");
    mnuHelp = help->menuAction();
    mnuHlp.Add(help, 0, "Printing the Run Sheet");
    mnuHlp.Add(help, 1, "Using the Timer");
    for (QAction* a : {mnuPlot.data(), mnuTUtils.data(), mnuTTests.data(), mnuTimer.data(), mnuHelp.data()})
        a->setVisible(false);

    Text1 = new QPlainTextEdit;
    Text1->setFont(rt::qt::MakeFont("Courier New", 8.25, true));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab must arrive as a key press and not move the focus, because Form_KeyPress uses it to open
    // the plot.
    Text1->setTabChangesFocus(false);
    QObject::connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Run("Text1_Change", [this] { Text1_Change(); }); });
    RegisterControl("Text1", 0, Text1);
    lay->addWidget(Text1);
    dlg->resize(kDesignWidth, kDesignHeight);
    return dlg;
}

void Form2::ReleaseControls() {
    Text1 = nullptr;
    for (auto* m : {&mnuFle, &mnuTTest, &mnuTUtil, &mnuHlp}) m->Clear();
}

// Returns the text with CRLF line ends, as TXTEXT and the files hold it. Two lines A and B come
// back as "A", CRLF, "B", with no line end after the last.
std::string Form2::BoxText() const {
    // The raw text keeps Chr(160), which the plain text would make a blank.
    QString raw = Text1->document()->toRawText();
    // The raw text marks its line ends with Unicode separators; both kinds become a plain newline
    // first, so that one replacement then yields CRLF.
    raw.replace(QChar(QChar::ParagraphSeparator), QChar('\n'));
    raw.replace(QChar(QChar::LineSeparator), QChar('\n'));
    return rt::Replace(rt::qt::FromQ(raw), "\n", CRLF);
}

void Form2::SetBoxText(const std::string& bytes) { Text1->setPlainText(rt::qt::ToQ(bytes)); }

// ---------------------------------------------------------------- opening and closing

void Form2::Form_Load() {
    TXACTIVE = -1;
    // This line and the next must read TXPRKIND before it is reduced to -1: -3 brings the timer
    // menus unless a starters' batch is on, and -2 makes the printout editable.
    TIMERMENUS = (TXPRKIND == -3 && STARTBATCH == 0) ? -1 : 0;
    TXEDITPRT = TXPRKIND == -2 ? -1 : 0;
    if (TXPRKIND < -1) TXPRKIND = -1;
    // The sign of the slot carries the edit right and must be read before it is dropped. The -10
    // set by showPrintout becomes slot 10, read-only.
    editable_ = TXSLOT > 0;
    TXSLOT = std::abs(TXSLOT);
    // Decided here, while TXTEXT still holds what the caller left; after the file is read it would
    // no longer be blank. save() relies on this flag later.
    TXFROMFILE = FNBLANK(TXTEXT);
    TXSAVED = 0;
    TXOPEN = -1;
    // Kept because the modes above 0 overwrite the shared window state with their own; the closing
    // handler puts it back for modes 2 to 4.
    keptState_ = WINSTATE(2);
    mode_ = TXWMODE;

    PRTROAD = PRNSEL(1) > 0 ? 1 : 0;
    mnuFile->setVisible(false);
    // Used later as the plot kind: 0 in the ROLECOMP role, -1 otherwise.
    TXNOTCOMP = ROLECOMP ? 0 : -1;

    auto* w = Widget();
    if (mode_ <= 0) {
        mnuPlot->setVisible(mode_ == -2 || mode_ == -1);
        mnuPrint->setVisible(mode_ != -2);
        // Shown here along with the timer menus, but its File menu is still hidden until the block
        // below.
        mnuFle.SetVisible(2, TIMERMENUS != 0);
        if (TIMERMENUS) {
            mnuFile->setVisible(true);
            mnuFle.SetVisible(1, true);
            for (QAction* a : {mnuTUtils.data(), mnuTTests.data(), mnuTimer.data(), mnuHelp.data()}) a->setVisible(true);
            mnuTTest.SetCaption(0, "Run @" + FNSTRS(VSPEED(-1)) + "k");
        }
    } else if (mode_ == 1 || mode_ == 4) {
        if (mode_ == 4) {
            mnuFile->setVisible(true);
            mnuFle.SetVisible(0, true);
        }
        // The show places the window by its saved state.
        WINSTATE(2) = 0;
        SetWindowState(0);
        // 600 by 520 pixels: the full height and three quarters of the 800 width.
        w->resize(kDesignWidth * 3 / 4, kDesignHeight);
    } else {
        if (mode_ == 3) mnuPlot->setVisible(true);
        // The modes above 0 other than 1 and 4 open maximised.
        WINSTATE(2) = 2;
        SetWindowState(2);
    }

    const std::string dflt = FNBLANK(TXTITLE) ? "Printout - " + EVTITLE : TXTITLE;
    std::string caption = TXTITLE;
    if (TXFROMFILE) {
        int found = 0;
        OPENFL(found, TXSLOT, -1);
        const std::string& path = FILENAMES(TXSLOT);
        if (!found) {
            // The window still opens, with an empty text and the default caption, after the
            // message.
            notFound(path);
            caption = dflt;
            rt::CloseAllUnchecked();
        } else {
            const int ch = FILENUMS(TXSLOT);
            // The text may hold blanks, which count as empty, so it is cleared before the lines
            // are added. Each line gets a CRLF, the last one included.
            TXTEXT.clear();
            while (!rt::Eof(ch)) TXTEXT += rt::LineInput(ch) + CRLF;
            rt::Close(ch);
            if (TXSLOT == 10) TXPRINTOUT = -1;
            if (!editable_) {
                // Comma-separated files are easier to read with blanks. The text on show then
                // differs from the file, which is acceptable because a negative slot is not opened
                // for editing.
                TXTEXT = rt::Replace(TXTEXT, ",", " ");
                caption = dflt;
            } else if (FNBLANK(TXTITLE)) {
                caption = "Editor - " + rt::LCase(path);
            }
        }
    }
    w->setWindowTitle(rt::qt::ToQ(caption));
    SetBoxText(TXTEXT);
    // Typing is allowed for a positive slot or an editable printout; anything else can only be
    // read and copied.
    Text1->setReadOnly(!(editable_ || TXEDITPRT));
    // Must stay last: putting the text in the box fires its change signal, and a freshly opened
    // text would otherwise count as changed.
    TXCHANGED = 0;
}

void Form2::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel, (void)UnloadMode;
    if (mode_ >= 2 && mode_ <= 4) WINSTATE(2) = keptState_;
    TXACTIVE = 0;
    // The mode does not outlast the window. Callers that show several printouts in a row therefore
    // set TXWMODE again before each one.
    TXWMODE = 0;
    TXTITLE.clear();
    TXOPEN = 0;
    TXPRINTOUT = 0;
    // The text box and TXSLOT are still intact here, so a "Yes" can save in the normal way.
    // Changes to an editable printout are not asked about; they are saved when it is printed.
    if (TXCHANGED && !TXEDITPRT) {
        if (rt::ui().MsgBox("Save Changes", 36, "Save") == rt::vbYes) mnuFle_Click(0);
    }
    TMRRECS.Erase();
    TMRLEGS.Erase();
}

void Form2::Form_RESIZE() {
    if (WindowState() == 0) Centre();
}

void Form2::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 9) {
        // Taken before the text box would insert a tab.
        KeyAscii = 0;
        // Tab works as a shortcut for the plot, whether or not the menu entry is visible;
        // mnuPlot_Click decides by the mode.
        mnuPlot_Click();
    } else if (KeyAscii == 27) {
        KeyAscii = 0;
        Unload(rt::qt::vbFormControlMenu);
    }
}

// ---------------------------------------------------------------- menus

void Form2::save() {
    // The shared text is updated in every case, but the disk is touched only if the text came from
    // a file.
    TXTEXT = BoxText();
    if (TXFROMFILE) {
        const std::string& path = FILENAMES(TXSLOT);
        std::string bytes = TXTEXT;
        // Loading ends each line with a CRLF, while the box gives none after the last line, so a
        // missing one is added.
        if (rt::Right(bytes, 2) != CRLF) bytes += CRLF;
        // Put in place whole: a failed write keeps the old file.
        try {
            rt::Close(FILENUMS(TXSLOT));
            WRITEWHOLE(path, bytes);
        } catch (const rt::RtError& e) {
            FILEERR(e.number, 0, "ERROR - " + path);
            // Returning here leaves TXCHANGED set, so the text still counts as unsaved.
            ERRFLAG = -1;
            return;
        }
    }
    TXCHANGED = 0;
    TXSAVED = -1;
}

void Form2::mnuFle_Click(int Index) {
    switch (Index) {
        case 0: save(); break;
        case 1:
            DBX7MODE = 8;
            showForm(7);
            break;
        case 2: {
            const std::string& path = FILENAMES(46);
            if (!rt::Exist(path)) {
                notFound(path);
                return;
            }
            std::vector<std::string> lines;
            rt::Open(path, rt::OpenMode::Input, FILENUMS(46));
            // The "*" line ends the list, as it ends the starters the batch prints.
            while (!rt::Eof(FILENUMS(46))) {
                const std::string line = rt::LineInput(FILENUMS(46));
                if (rt::Trim(line) == "*") break;
                // 21 characters hold the number, the time and the speed: "83, 10:00:00, 14, Cutty
                // Sark" is cut to "83, 10:00:00, 14, Cut". The name is not used below.
                if (!FNBLANK(line)) lines.push_back(rt::Left(line, 21));
            }
            rt::Close(FILENUMS(46));
            std::vector<std::string> entries;
            for (const std::string& l : lines) {
                INLINE = l;
                DATAIN(-1, 0, "Tormelin Starters");
                std::string boat = FIELDS(1);
                // Two blanks stand in for each missing character, so "83" gets two and "7" four. A
                // blank is narrower than a digit in a proportional font, which helps the columns
                // line up.
                if (boat.size() < 3) boat = rt::Space(static_cast<int>(3 - boat.size()) * 2) + boat;
                entries.push_back("#" + boat + " " + FIELDS(2) +
                                  FNLJUST(FMTNUM1(static_cast<float>(rt::Val(FIELDS(3))), 5), 7));
            }
            // Half the entries, rounded up, so that the list runs down two columns. With 5 entries
            // there are 3 rows: 0 with 3, 1 with 4, and 2 alone.
            const size_t rows = (entries.size() + 1) / 2;
            std::string msg = "Note:- Edit from the TABLES/UTILS Menu" + CRLF;
            for (size_t i = 0; i < rows; ++i)
                msg += entries[i] + "\t" + (i + rows < entries.size() ? entries[i + rows] : std::string()) + CRLF;
            msg += CRLF + "Proceed (Y/N)";
            SHOWMSG(-1, 0, 52, msg);
            if (OKFLAG(0) != -1) return;
            // The -1 takes the place where the run-sheet menu passes STARTBATCH. The sheets are
            // built first, and the slot is printed after that.
            PRINTRSHT(0, 0, -1);
            printSlot(TXSLOT, -1);
            break;
        }
        default: break;
    }
}

// The header argument matters only to PRTFILE; direct printing takes the slot alone.
void Form2::printSlot(int slot, int header) {
    if (PRTROAD == 1)
        PRTDIRCT(slot);
    else
        PRTFILE(slot, header, 0);
}

void Form2::mnuPrint_Click() {
    // A printout is printed from slot 11, whichever slot it was shown from. The switch comes
    // before the save below, so edits to a printout read from a file go to the file that is then
    // printed.
    if (TXPRKIND != 0) TXSLOT = 11;
    if (TXEDITPRT && TXCHANGED) mnuFle_Click(0);
    const int header = (TXSLOT == 8 || TXSLOT == 10 || TXSLOT == 11) ? 0 : -1;
    printSlot(TXSLOT, header);
}

void Form2::mnuPlot_Click() {
    // Mode -3 plots as well, but SHOWPLOT rebuilds neither the course nor the run sheet for it.
    if (mode_ >= -3 && mode_ <= -1) {
        SHOWPLOT(TXNOTCOMP);
    } else if (mode_ == 3) {
        // The plot runs in the ROLECOMP role. The real role flags are put aside first and come
        // back after SHOWPLOT, which works because the plot window is modal and returns only when
        // it is closed.
        ROLESAVE(1) = ROLESTD;
        ROLESAVE(2) = ROLECOMM;
        ROLESAVE(3) = ROLECOMP;
        ROLECOMP = -1;
        ROLESTD = 0;
        ROLECOMM = 0;
        COMPPLOT = -1;
        PLOTHIRES = -1;
        PLOTFINE = 0;
        SHOWPLOT(0);
        ROLESTD = ROLESAVE(1);
        ROLECOMM = ROLESAVE(2);
        ROLECOMP = ROLESAVE(3);
        COMPPLOT = 0;
        // The plot ran under another role, so the waypoint stamp is cleared before normal work
        // goes on.
        WPSTAMP.clear();
    }
}

void Form2::SHOWPLOT(int kind) {
    // The course comes before the run sheet, the same order as in the main window. Mode 3 needs
    // only the course.
    if ((mode_ >= -2 && mode_ <= 0) || mode_ == 3) BUILDCRSD(-1);
    if (mode_ >= -2 && mode_ <= 0) BUILDFRSH(0, CPFLAG);
    PLOTKIND = kind;
    showForm(5);
}

void Form2::mnuHlp_Click(int Index) {
    HELPTOPIC = Index == 0 ? "V" : "W";
    // The kind is 0 while the help is open and -1 again afterwards. The Help menu is shown only
    // with the timer menus, and Form_Load has by then reduced their kind to -1, so this restores
    // the right value.
    TXPRKIND = 0;
    SHOWHELP();
    TXPRKIND = -1;
}

void Form2::showForm(int index) {
    // An index with no form in the table does nothing. Otherwise the call blocks until the form
    // closes, which lets callers reset their flags right after it.
    if (rt::Form* f = FORMTBL(index)) f->ShowModal();
}

// ---------------------------------------------------------------- timer menus

void Form2::mnuTimer_Click(int Index) {
    if (Index != 2) return;
    FIELDS(0) = "Timer Run ";
    // Entry 0 tells a real run (0) from a test (-1), and entry 5 holds the number of the test
    // speed chosen; both are set before the timer window opens.
    TMROPTS(0, 0) = 0;
    TMROPTS(0, 5) = 0;
    showForm(6);
}

void Form2::mnuTTest_Click(int Index) {
    if (Index < 0 || Index > 3) return;
    FIELDS(0) = "Test " + mnuTTest.Caption(Index);
    TMROPTS(0, 0) = -1;
    TMROPTS(0, 5) = Index;
    showForm(6);
}

void Form2::mnuTUtil_Click(int Index) {
    switch (Index) {
        case 0:
            // Looking at the log makes none: a run that logged nothing leaves no file.
            if (!rt::Exist(FILENAMES(18))) {
                SHOWMSG(-1, 0, 48, "A Run Sheet Timer Log file for the Active Event not yet created.");
                return;
            }
            EDITFILE(EDITORCMD, FILENAMES(18));
            break;
        case 1:
            // Without the data for the log plot there is nothing to show, so LOGPLOT is not
            // raised.
            if (!BUILDVELTEL()) return;
            LOGPLOT = -1;
            SHOWPLOT(TXNOTCOMP);
            // Lowered as soon as the plot closes, or the next ordinary plot would be drawn as a
            // log plot.
            LOGPLOT = 0;
            break;
        case 2: TIMEROPTS(); break;
        case 3: {
            // Set 1 belongs to the timer's plot; the main window's run-sheet menu starts at set 2.
            int set = 1;
            LINEPROP(set);
            break;
        }
        case 4:
            // The slot takes the path that SPDRPMREPORT returns, so it must be filled before the
            // editor is given it.
            FILENAMES(41) = SPDRPMREPORT();
            EDITFILE(EDITORCMD, FILENAMES(41));
            break;
        default: break;
    }
}

}  // namespace velnor
