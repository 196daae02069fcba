// The editor's one menu tree; each mode and role shows its part of it.
#include <QDialog>
#include <QLayout>
#include <QMenuBar>

#include "core/masterdata.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/editor.h"

namespace velnor {

namespace {

struct Item {
    rt::qt::MenuArray* arr;
    int index;
    const char* caption;
};

// The list gives the order on screen, while the index is the item's place in the visibility
// pattern, so the two may differ: in File, index 12 comes soon after 9.
void addAll(QMenu* menu, std::initializer_list<Item> items) {
    for (const Item& it : items) it.arr->Add(menu, it.index, it.caption);
}

}  // namespace

// Builds the tree for all modes; MENUVIS later shows the part a mode needs. The indices must agree
// with the positions in the strings of MENUPATTERNS, so renumbering one side alone would show and
// hide the wrong commands.
void Form3::buildMenus(QWidget* window) {
    const std::pair<rt::qt::MenuArray*, const char*> arrays[] = {
        {&mnuDAT, "mnuDAT"},   {&mnuFile, "mnuFile"}, {&mnuFileExp, "mnuFileExp"}, {&mnuEdit, "mnuEdit"},
        {&mnuEdAS, "mnuEdAS"}, {&mnuTbl, "mnuTbl"},   {&mnuHelp, "mnuHelp"},       {&mnuGapF, "mnuGapF"},
        {&mnuGapE, "mnuGapE"}, {&mnuInfo, "mnuInfo"}};
    for (const auto& [arr, name] : arrays) {
        const std::string n = name;
        // The name is captured by value because the handler outlives this loop; a click passes it
        // on with the item index.
        arr->Bind(this, n + "_Click", [this, n](int i) { MenuClick(n, i); });
    }
    auto* bar = new QMenuBar(window);
    window->layout()->setMenuBar(bar);

    QMenu* file = mnuDAT.AddBarMenu(bar, 0, "&File");
    QMenu* edit = mnuDAT.AddBarMenu(bar, 1, "Edit");
    mnuDAT.AddToBar(bar, 2, "&AddLine-f4");
    mnuDAT.AddToBar(bar, 3, "&DelLine-f5");
    QMenu* tables = mnuDAT.AddBarMenu(bar, 4, "&Tables");
    mnuDAT.AddToBar(bar, 5, "PlotBcns");
    mnuDAT.AddToBar(bar, 6, "PlotCrse");
    mnuDAT.AddToBar(bar, 7, "PlotCPts");
    mnuDAT.AddToBar(bar, 8, "ShowRSht");
    QMenu* help = mnuDAT.AddBarMenu(bar, 9, "Help");
    mnuDAT.AddToBar(bar, 10, "Help");

    addAll(file, {{&mnuFile, 0, "Not Used"},
                  {&mnuFile, 1, "Save"},
                  {&mnuGapF, 0, "-"},
                  {&mnuFile, 2, "Print the Displayed Data (Raw Instructions)"},
                  {&mnuFile, 3, "Show/Print the Course (All T/Pnts as Lat/Longs)"},
                  {&mnuGapF, 1, "-"},
                  {&mnuFile, 4, "Show/Print/Plot the Instructions (As Issued)"},
                  {&mnuGapF, 2, "-"},
                  {&mnuFile, 5, "Duplicate Instructions and Run Sheet"},
                  {&mnuFile, 6, "Duplicate Instructions with Arcs as Straight Lines"}});
    // The submenu's own entry is item 7 of mnuFile, so the File section of the pattern governs it,
    // while the two exports inside have their own array.
    QMenu* exp = mnuFile.AddSubmenu(file, 7, "Export the displayed &Run Sheet data (Advanced)");
    addAll(exp, {{&mnuFileExp, 0, "As a CSV File"}, {&mnuFileExp, 1, "As an INSTR'NS File"}});
    addAll(file, {{&mnuGapF, 3, "-"},
                  {&mnuFile, 8, "Reset ON all Displayed Check Point Errors/Warnings"},
                  {&mnuGapF, 4, "-"},
                  {&mnuFile, 9, "Special Settings relating to the Active Event"},
                  {&mnuGapF, 5, "-"},
                  {&mnuFile, 12, "&Import Instructions from a CSV File (Advanced)"},
                  {&mnuFile, 13, "&Export Instructions to a CSV File (Advanced)"},
                  {&mnuInfo, 0, "-"}});

    addAll(edit, {{&mnuEdit, 0, "Copy (all data)"},
                  {&mnuEdit, 1, "Paste (all data)"},
                  {&mnuGapE, 0, "-"},
                  {&mnuEdit, 2, "Edit Course Revisions"},
                  {&mnuGapE, 1, "-"}});
    QMenu* as = mnuEdit.AddSubmenu(edit, 3, "Add/Subtract One(1) from the Leg Numbers");
    addAll(as, {{&mnuEdAS, 0, "ADD going from the Insertion Point DOWN"}, {&mnuEdAS, 1, "ADD going UP"}});
    // This separator belongs to no array, so the patterns cannot reach it; those in mnuGapF and
    // mnuGapE can be hidden with their groups.
    as->addSeparator();
    addAll(as, {{&mnuEdAS, 2, "SUBTRACT going from the Insertion Point DOWN"}, {&mnuEdAS, 3, "SUBTRACT going UP"}});
    addAll(edit, {{&mnuEdit, 4, "Edit Raw Instructions (Advanced)"}});

    addAll(tables, {{&mnuTbl, 0, "Velnor W/Pnt Table"}, {&mnuTbl, 1, "User's W/Pnt Table"}});
    tables->addSeparator();
    addAll(tables, {{&mnuTbl, 2, "Velnor Landmass Table"}, {&mnuTbl, 3, "User's Landmass Table"}});

    addAll(help, {{&mnuHelp, 0, "Overview"},
                  {&mnuHelp, 1, "Building/Editing Instructions"},
                  {&mnuHelp, 2, "Instructions Data Codes"},
                  {&mnuHelp, 3, "Setting Check Points"},
                  {&mnuHelp, 4, "Setting Pre-Starts and Offsets"}});

    // Design visibility: what no pattern reaches keeps it.
    for (int i : mnuFile.Indices())
        if (i >= 7) mnuFile.SetVisible(i, false);
    for (int i = 2; i <= 4; ++i) mnuEdit.SetVisible(i, false);
    mnuDAT.SetVisible(9, false);
    // These start hidden and wait for a pattern to show them; MENUVIS passes a section for the
    // first three but none for mnuInfo.
    for (rt::qt::MenuArray* m : {&mnuHelp, &mnuGapF, &mnuGapE, &mnuInfo})
        for (int i : m->Indices()) m->SetVisible(i, false);
}

rt::qt::MenuArray* Form3::menuArray(const std::string& name) {
    return const_cast<rt::qt::MenuArray*>(static_cast<const Form3*>(this)->menuArray(name));
}

const rt::qt::MenuArray* Form3::menuArray(const std::string& name) const {
    const std::pair<const rt::qt::MenuArray*, const char*> arrays[] = {
        {&mnuDAT, "mnuDAT"},   {&mnuFile, "mnuFile"}, {&mnuFileExp, "mnuFileExp"}, {&mnuEdit, "mnuEdit"},
        {&mnuEdAS, "mnuEdAS"}, {&mnuTbl, "mnuTbl"},   {&mnuHelp, "mnuHelp"},       {&mnuGapF, "mnuGapF"},
        {&mnuGapE, "mnuGapE"}, {&mnuInfo, "mnuInfo"}};
    for (const auto& [arr, n] : arrays)
        if (name == n) return arr;
    // An unknown name, or one in another letter case, gives null, which callers must test for.
    return nullptr;
}

// A '~' starts the next section, and a character's place in its section is the item index. The
// mode 1 pattern shows bar items 0, 2, 3 and 10, hides 1 and 4 to 9, and then shows item 1 of
// File, Save. Items past the end of a section's text are left as they are.
void Form3::applyPattern(const std::string& pattern, const std::vector<rt::qt::MenuArray*>& sections, bool menus) {
    size_t section = 0;
    int item = 0;
    for (char c : pattern) {
        if (c == '~') {
            ++section;
            item = 0;
            continue;
        }
        // A place without an item, such as 10 and 11 in mnuFile, is skipped but still counted, so
        // later characters keep their index.
        if (section < sections.size() && sections[section]->Has(item))
            sections[section]->SetVisible(item, MENUCHARVISIBLE(c));
        ++item;
    }
    if (!menus) return;
    // In mode 3 a non-blank SELCODE disables the bar's Edit; DelLine goes too when the code has
    // dashes in third and fifth place and ROLECOMP is set.
    if (EDMODE == 3 && !rt::Trim(SELCODE).empty()) {
        mnuDAT.SetEnabled(1, false);
        if (FNLCI(SELCODE) && ROLECOMP) mnuDAT.SetEnabled(3, false);
    }
    if (EDMODE == 4 && rt::Val(EVCODE) > 0) {
        mnuFile.SetEnabled(5, false);
        mnuFile.SetEnabled(6, false);
    }
}

void Form3::MENUVIS() {
    std::string menu, seps;
    MENUPATTERNS(CPROWS, menu, seps);
    // The arrays must be listed in the order of the pattern's sections: bar, File, Edit, Help. The
    // mode 4 rule below has to come after this call, as the pattern may have just shown that item.
    applyPattern(menu, {&mnuDAT, &mnuFile, &mnuEdit, &mnuHelp}, true);
    // Passing false keeps the enabling rules from running a second time; an empty pattern, as in
    // modes 1 to 3, changes no gap.
    applyPattern(seps, {&mnuGapF, &mnuGapE}, false);
    // Instruction rows have no leg-number column: the renumbering would
    // rewrite their references.
    if (EDMODE == 4) mnuEdit.SetVisible(3, false);
}

}  // namespace velnor
