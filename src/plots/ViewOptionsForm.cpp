/*
 * Runs a checkbox dialog that edits which optional layers a plot shows. Form_Load fills the list
 * with the items that apply and records their numbers in st.shown, so a list row is turned back
 * into an item number through shownItem. Clicks and the bulk buttons change ticks and set
 * st.changed; the plot settings stay as they were until Apply runs SAVEO, which writes the ticks
 * to PLOTMASKS and PLOTLAYERS and raises OPTSCHG. EDLOADING holds off the click handler while the
 * list is being filled.
 */
#include "plots/ViewOptionsForm.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/format.h"
#include "core/settings.h"
#include "core/text.h"
#include "plots/plotpicture.h"
#include "plots/viewoptions.h"
#include "rt/number.h"
#include "rt/qt/checklist.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/plots.h"

namespace velnor {

namespace {

constexpr int kItemTwips = 340;

// The position here is the item number less one, which is also the PLOTLAYERS index SAVEO writes:
// "Border Rulers" is item 3 and PLOTLAYERS(2). Reordering the captions would attach them to other
// layers.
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

QPushButton* button(QWidget* parent, QLayout* row, const char* caption, const char* tip) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setToolTip(QString::fromLatin1(tip));
    row->addWidget(b);
    return b;
}

}  // namespace

Form4::Form4() : FormBase("Form4", 4) {
    KeyPreview = true;
    // The resize handler keeps the window state itself.
    rememberState_ = false;
}

// Rows count from 0 and take two characters each, so row 3 reads characters 7 and 8 of st.shown.
int Form4::shownItem(int k) const { return static_cast<int>(rt::Val(rt::Mid(st.shown, 2 * k + 1, 2))); }

QDialog* Form4::Window() const { return qobject_cast<QDialog*>(Widget()); }

QWidget* Form4::CreateWindow() {
    auto* dlg = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dlg->setWindowTitle(QStringLiteral("Options"));
    auto* lay = new QVBoxLayout(dlg);
    list_ = new rt::qt::CheckList(dlg);
    lay->addWidget(list_);
    auto* row = new QHBoxLayout;
    lay->addLayout(row);
    command1_[0] = button(dlg, row, "Apply", "Save and Apply Settings");
    command1_[1] = button(dlg, row, "Cancel", "Exit (changes not saved)");
    command2_[1] = button(dlg, row, "Clear All", "Clear all options");
    command2_[2] = button(dlg, row, "Set All", "Set all options");
    command2_[3] = button(dlg, row, "Defaults", "Restore Default options");
    // An auto-default button of a QDialog becomes the default one when it gets the focus. With
    // that off, Defaults keeps the role even after CSChkList1_Click moves the focus to Apply.
    for (auto* b : command1_) b->setAutoDefault(false);
    for (int i = 1; i <= 3; ++i) command2_[i]->setAutoDefault(false);
    command2_[3]->setDefault(true);
    for (int i = 0; i <= 1; ++i)
        QObject::connect(command1_[i], &QPushButton::clicked, dlg, [this, i] { Run("Command1_Click", [this, i] { Command1_Click(i); }); });
    for (int i = 1; i <= 3; ++i)
        QObject::connect(command2_[i], &QPushButton::clicked, dlg, [this, i] { Run("Command2_Click", [this, i] { Command2_Click(i); }); });
    list_->onClick = [this] { Run("CSChkList1_Click", [this] { CSChkList1_Click(); }); };
    return dlg;
}

// The buttons are children of the dialog and go with it, so the pointers are dropped here, not
// deleted. CSChkList1_Click tests for the null.
void Form4::ReleaseControls() {
    list_ = nullptr;
    for (auto*& b : command1_) b = nullptr;
    for (auto*& b : command2_) b = nullptr;
}

void Form4::Form_Load() {
    if (OPTMODE != 2) return;
    EDLOADING = -1;
    st.changed = 0;
    std::string title = FNPLOTTTL() + (PLOTFINE ? " (Fine)" : "") + (COMPPLOT ? " (Instr'ns)" : "");
    Window()->setWindowTitle(rt::qt::ToQ(title + " Plot"));
    list_->SetItemHeight(kItemTwips);
    st.shown.clear();
    st.count = 0;
    for (int i = 1; i <= 16; ++i) {
        if (!FNPOPTLISTED(i)) continue;
        QString caption = QString::fromLatin1(kCaptions[i - 1]);
        // The first caption goes into entry 0 and later ones are appended, which keeps st.count
        // equal to the row being filled.
        if (st.count == 0)
            list_->SetText(0, caption);
        else
            list_->AddItem(caption);
        list_->SetChecked(st.count, FNPOPTON(PLOTVIEW(1), i - 1) != 0);
        st.shown += FNSTR2(i);
        ++st.count;
    }
    list_->SetTitle(rt::qt::ToQ(title + " - View Options for this Plot Type"));
    list_->SetHeightTwips(kItemTwips * (list_->Count() + 2));
    list_->List()->setFocusPolicy(Qt::NoFocus);
    EDLOADING = 0;
}

void Form4::Form_Resize() {
    WINSTATE(StateRow()) = WindowState();
    if (WINSTATE(StateRow()) == 0) Centre();
}

void Form4::CSChkList1_Click() {
    if (EDLOADING) return;
    st.changed = -1;
    if (command1_[0]) command1_[0]->setFocus();
}

// Clear All needs no test of its own: with index 1 both conditions fail and each listed row is
// unticked.
void Form4::Command2_Click(int index) {
    st.changed = -1;
    for (int k = 0; k < st.count; ++k) {
        int item = shownItem(k);
        list_->SetChecked(k, index == 2 || (index == 3 && FNPOPTDEF(item) != 0));
    }
}

void Form4::SAVEO() {
    if (!st.changed) return;
    OPTSCHG = -1;
    // Working on a copy of the whole mask keeps the characters of unlisted items and of the other
    // roles.
    std::string mask = PLOTMASKS(PLOTVIEW(1));
    for (int k = 0; k < st.count; ++k) {
        int item = shownItem(k);
        int tick = list_->Checked(k) ? 1 : 0;
        // Each role column owns a run of OPTGRP characters: in column 0 item 3 is character 3, in
        // column 1 it is OPTGRP + 3. The mask holds "1" or "0", while PLOTLAYERS holds -1 or 0.
        rt::MidAssign(mask, ROLECOL() * OPTGRP + item, 1, rt::Chr(48 + tick));
        PLOTLAYERS(item - 1) = -tick;
    }
    PLOTMASKS(PLOTVIEW(1)) = mask;
}

void Form4::Command1_Click(int index) {
    if (index == 0) SAVEO();
    Unload();
}

}  // namespace velnor
