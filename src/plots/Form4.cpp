/*
 * Shows the plot option checklist as a modal dialog and writes the chosen ticks into the mask
 * string of the plot view in force. ShowModal builds the widgets, fills the list, runs the dialog
 * and destroys it again, while st carries the row-to-option map and the changed flag between those
 * steps. Ticks live only in the list until SAVEO copies them out on Apply, which also raises
 * OPTSCHG so that the plot window knows to redraw.
 */
#include "plots/Form4.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/format.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/text.h"
#include "plots/plotpicture.h"
#include "plots/plotstate.h"
#include "plots/viewoptions.h"
#include "rt/qt/checklist.h"
#include "rt/qt/qtui.h"
#include "rt/number.h"
#include "rt/strings.h"

namespace velnor {

namespace {

constexpr int kItemTwips = 340;

// Indexed from 0, whereas option numbers run from 1 to 16, so option 3 has caption kCaptions[2].
const char* const kCaptions[] = {"BEACON/Mark Reference Numbers",
                                 "BEACON Chart Positions (Nearby Blue Dots)",
                                 "Border Rulers",
                                 "W/Pnt Tables LAND  Place Names (?N)",
                                 "W/Pnt Tables WATER Place Names (?n)",
                                 "Landmass Table /SANDBANK's/SHOAL's",
                                 "W/Pnt Table (Velnor) MARKS (?M) or (?m)",
                                 "W/Pnt Table (User)   MARKS (?M) or (?m)",
                                 "Check Pnt Location Cross Hairs (X?)",
                                 "Check Pnt Course Abeam Lines",
                                 "COURSE Leg Numbers",
                                 "COURSE Magnetic Headings",
                                 "Landmass Table /LINE1",
                                 "Landmass Table /LINE2",
                                 "Landmass Table /LINE3",
                                 "Not Used"};

// Reports the dialog's resizes to its handler.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QObject* parent, Form4* form) : QObject(parent), form_(form) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::WindowStateChange) form_->Form_Resize();
        // Returning false lets the dialog go on to handle the event itself.
        return false;
    }

private:
    Form4* form_;
};

void centre(QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    QRect g = w->frameGeometry();
    g.moveCenter(s->availableGeometry().center());
    w->move(g.topLeft());
}

QPushButton* button(QWidget* parent, QLayout* row, const char* caption, const char* tip) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setToolTip(QString::fromLatin1(tip));
    row->addWidget(b);
    return b;
}

}  // namespace

Form4::~Form4() { Unload(); }

// Each list row owns two characters of st.shown: row 3 reads positions 7 and 8. This works only
// while Form_Load appends exactly two characters per row.
int Form4::shownItem(int k) const { return static_cast<int>(rt::Val(rt::Mid(st.shown, 2 * k + 1, 2))); }

void Form4::build() {
    dlg_ = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dlg_->setWindowTitle(QStringLiteral("Options"));
    auto* lay = new QVBoxLayout(dlg_);
    list_ = new rt::qt::CheckList(dlg_);
    lay->addWidget(list_);
    auto* row = new QHBoxLayout;
    lay->addLayout(row);
    command1_[0] = button(dlg_, row, "Apply", "Save and Apply Settings");
    command1_[1] = button(dlg_, row, "Cancel", "Exit (changes not saved)");
    command2_[1] = button(dlg_, row, "Clear All", "Clear all options");
    command2_[2] = button(dlg_, row, "Set All", "Set all options");
    command2_[3] = button(dlg_, row, "Defaults", "Restore Default options");
    for (auto* b : command1_) b->setAutoDefault(false);
    for (int i = 1; i <= 3; ++i) command2_[i]->setAutoDefault(false);
    // Enter presses Defaults; with autoDefault off, a focused button elsewhere does not take that
    // role over.
    command2_[3]->setDefault(true);
    for (int i = 0; i <= 1; ++i) QObject::connect(command1_[i], &QPushButton::clicked, dlg_, [this, i] { Command1_Click(i); });
    for (int i = 1; i <= 3; ++i) QObject::connect(command2_[i], &QPushButton::clicked, dlg_, [this, i] { Command2_Click(i); });
    list_->onClick = [this] { CSChkList1_Click(); };
    // Esc rejects the dialog as Cancel does: nothing is stored.
    dlg_->installEventFilter(new ResizeWatch(dlg_, this));
}

void Form4::Load() {
    if (dlg_) return;
    build();
    Form_Load();
}

void Form4::Unload() {
    // The pointers are cleared before the dialog goes, so a resize or state event raised while it
    // is hidden or destroyed finds dlg_ null in Form_Resize and returns.
    if (!dlg_) return;
    QDialog* d = dlg_;
    dlg_ = nullptr;
    list_ = nullptr;
    d->hide();
    delete d;
}

void Form4::ShowModal() {
    Load();
    centre(dlg_);
    dlg_->exec();
    Unload();
}

void Form4::Form_Load() {
    if (OPTMODE != 2) return;
    // While this flag is up, ticks set by the fill below do not count as user changes in
    // CSChkList1_Click.
    EDLOADING = -1;
    st.changed = 0;
    std::string title = FNPLOTTTL() + (PLOTFINE ? " (Fine)" : "") + (COMPPLOT ? " (Instr'ns)" : "");
    dlg_->setWindowTitle(rt::qt::ToQ(title + " Plot"));
    list_->SetItemHeight(kItemTwips);
    st.shown.clear();
    st.count = 0;
    for (int i = 1; i <= 16; ++i) {
        if (!FNPOPTLISTED(i)) continue;
        QString caption = QString::fromLatin1(kCaptions[i - 1]);
        // Rows are numbered by st.count, not by option, because unlisted options are skipped. If
        // only options 2 and 5 are listed, they become rows 0 and 1.
        if (st.count == 0)
            list_->SetText(0, caption);
        else
            list_->AddItem(caption);
        // FNPOPTON takes the option counted from 0, while FNPOPTLISTED above takes it from 1.
        list_->SetChecked(st.count, FNPOPTON(PLOTVIEW(1), i - 1) != 0);
        st.shown += FNSTR2(i);
        ++st.count;
    }
    list_->SetTitle(rt::qt::ToQ(title + " - View Options for this Plot Type"));
    // Room for two more rows than the list holds: 10 rows give 340 * 12 = 4080 twips.
    list_->SetHeightTwips(kItemTwips * (list_->Count() + 2));
    list_->List()->setFocusPolicy(Qt::NoFocus);
    EDLOADING = 0;
}

void Form4::Form_Resize() {
    if (!dlg_) return;
    Qt::WindowStates s = dlg_->windowState();
    WINSTATE(2) = s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0;
    if (WINSTATE(2) == 0 && dlg_->isVisible()) centre(dlg_);
}

void Form4::CSChkList1_Click() {
    if (EDLOADING) return;
    st.changed = -1;
    if (command1_[0]) command1_[0]->setFocus();
}

void Form4::Command2_Click(int index) {
    st.changed = -1;
    for (int k = 0; k < st.count; ++k) {
        int item = shownItem(k);
        // Index 1 fails both tests and so clears every row, 2 ticks every row and 3 asks FNPOPTDEF
        // for each option.
        list_->SetChecked(k, index == 2 || (index == 3 && FNPOPTDEF(item) != 0));
    }
}

void Form4::SAVEO() {
    if (!st.changed) return;
    OPTSCHG = -1;
    // Work starts from the stored mask, so characters of options not in the list keep their value.
    std::string mask = PLOTMASKS(PLOTVIEW(1));
    for (int k = 0; k < st.count; ++k) {
        int item = shownItem(k);
        int tick = list_->Checked(k) ? 1 : 0;
        // Each role column takes OPTGRP characters. In column 0 option 5 is character 5, in column
        // 1 it is character OPTGRP + 5. A tick is stored as "1", otherwise "0".
        rt::MidAssign(mask, ROLECOL() * OPTGRP + item, 1, rt::Chr(48 + tick));
        // The live layer flag changes with the mask, as -1 or 0 and indexed from 0.
        PLOTLAYERS(item - 1) = -tick;
    }
    PLOTMASKS(PLOTVIEW(1)) = mask;
}

void Form4::Command1_Click(int index) {
    // The ticks must be read before the dialog closes, because ShowModal destroys the list once
    // exec returns.
    if (index == 0) SAVEO();
    if (dlg_ && dlg_->isVisible())
        dlg_->done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
    else
        Unload();
}

}  // namespace velnor
