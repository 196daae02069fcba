// The editor's layout by mode: rows, lists and the headings drawn against them.
#include <QFocusEvent>
#include <QLabel>

#include <algorithm>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/text.h"
#include "course/instructions.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/masktext.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"

namespace velnor {

using rt::qt::PixelsToTwips;
using rt::qt::ToQ;
using rt::qt::TwipsToPixels;

namespace {

// Standard colour numbers of the headings.
enum Colour : int { kBlack = 0, kBlue = 1, kMagenta = 5, kBrown = 6, kLightGrey = 7, kLightBlue = 9, kLightRed = 12 };

// Mouse clicks can still focus the control, but Tab skips it. Child widgets are searched at the
// time of the call, so call this once the control has its inner widgets.
void noTabStop(QWidget* w) {
    w->setFocusPolicy(Qt::ClickFocus);
    // The list inside a captioned list control would otherwise still take Tab.
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->focusPolicy() & Qt::TabFocus) c->setFocusPolicy(Qt::ClickFocus);
}

}  // namespace

// Call this before createRows when the box is the first row of an array: the mask and the width
// set here are what the further rows copy. Lengths are in twips until TwipsToPixels, and the
// height stays as it was.
void Form3::setRowMask(rt::qt::MaskedEdit* e, const std::string& mask) {
    e->SetMask(mask);
    // The printed width of the mask plus the box's own frame and margins.
    e->resize(TwipsToPixels(printedWidth(mask) + 120), e->height());
}

// Row 1 is the template. Rows 2 to n are created if absent and otherwise reused, and mask, size,
// focus policy and enabled state are copied again on every call. Set up row 1 and ROWH first, and
// give a row its own mask or place only afterwards, or this call overwrites it. Rows beyond n from
// an earlier call are left alone.
void Form3::createRows(int k, int n) {
    auto& arr = rows(k);
    rt::qt::MaskedEdit* first = arr(1);
    static const char* const names[4] = {"sitxEdit0", "sitxEdit1", "sitxEdit2", "sitxEdit3"};
    for (int i = 2; i <= n; ++i) {
        if (!arr.Has(i)) {
            // The new row shares the first row's parent, so the x and y copied from its neighbours
            // mean the same place.
            auto* e = new rt::qt::MaskedEdit(first->parentWidget());
            e->Index = i;
            e->Refused = first->Refused;
            // A first row without its own font shows the canvas's, which the new row inherits as well.
            if (first->testAttribute(Qt::WA_SetFont)) e->setFont(first->font());
            arr.Set(i, e);
            RegisterControl(names[k], i, e);
            wireRow(k, e);
        }
        rt::qt::MaskedEdit* e = arr(i);
        e->SetMask(first->Mask());
        // The same length again would only set the text once more to put the caret at its end.
        if (e->maxLength() != first->maxLength())
            e->setMaxLength(first->maxLength());
        else
            e->end(false);
        // The top comes from the row above, so the loop must run upwards from row 2. ROWH is the
        // pitch in twips, and the caller has to set it for this array beforehand.
        e->setGeometry(first->x(), arr(i - 1)->y() + TwipsToPixels(ROWH), first->width(), first->height());
        e->setFocusPolicy(first->focusPolicy());
        e->setEnabled(first->isEnabled());
        e->show();
    }
}

// Draws text against row IPRI of array IPOP, APRI rows above it; a negative APRI goes below. With
// ROWH 300, a row at 3000 and APRI 2, the text starts at 2400. OPRI is the left edge in twips, and
// 0 means the row's own left edge. The top is worked out now from the row's place and the current
// ROWH, so place the row first.
void Form3::PRNTINFO(int IPOP, int IPRI, int JPRI, double APRI, int OPRI, const std::string& SPRI) {
    const rt::qt::MaskedEdit* r = rows(IPOP)(IPRI);
    rt::qt::DrawnText t;
    t.text = SPRI;
    t.rowArray = IPOP;
    t.row = IPRI;
    t.rowsAbove = APRI;
    t.left = OPRI ? OPRI : leftOf(r);
    t.top = static_cast<int>(topOf(r) - APRI * ROWH);
    t.colour = JPRI;
    Pict1->DrawText(t);
}

// The -1 puts the message one row below the given row, which is why the loaders pass the last body
// row.
void Form3::PRNTMESS(int row) { PRNTINFO(1, row, kLightRed, -1, 0, "To open more lines if full, save, exit and re-access."); }

// Sets NBODY to the file's line count plus spare empty rows, then raises it to minimum if that is
// above zero. With spare 20 and minimum 50, a file of 10 lines gives 30 and so 50, while one of
// 100 lines gives 120. A file that is not found counts as no lines.
void Form3::FILEROWS(int slot, int spare, int minimum) {
    int lines = 0;
    int found = 0;
    OPENFL(found, slot, -1);
    if (found) {
        // OPENFL serves here just to learn whether the file exists. The slot is closed again
        // before LineCount reads the file by name.
        CLOSEFL(slot);
        lines = rt::LineCount(FILENAMES(slot));
    }
    NBODY = lines + spare;
    if (minimum > 0 && NBODY < minimum) NBODY = minimum;
}

// Returns the text made from the row's mask, which the line and check-point commands compare with
// a row's content to tell whether it is empty.
std::string Form3::FNEDMASK(int form, int kind, int row) const {
    (void)form;  // the editor is the only window with masked rows
    return FNEDMASKTEXT(rows(kind)(row)->Mask());
}

// Swaps the last five characters of the caption for DECRANGETXT: a caption of 12 characters keeps
// its first 7. The lower bound of zero makes a caption shorter than five give DECRANGETXT alone.
std::string Form3::FNSDPR(const std::string& caption) {
    return rt::Left(caption, std::max(static_cast<int>(caption.size()) - 5, 0)) + DECRANGETXT;
}

// Sets title and help topic by EDMODE, then runs the loader of that mode. Modes 1 and 2 call
// MENUVIS here, whereas the loaders of modes 4 and 5 call it themselves once they have changed
// menu captions. An unknown mode loads nothing.
void Form3::LOADFRM() {
    switch (EDMODE) {
        case 1:
            Widget()->setWindowTitle(ToQ("SEASON Editor - File " + rt::LCase(FILENAMES(1))));
            HELPTOPIC = "K";
            MENUVIS();
            loadSeason();
            break;
        case 2:
            Widget()->setWindowTitle(ToQ("Vessel Editor - File " + rt::LCase(FILENAMES(2))));
            HELPTOPIC = "L";
            MENUVIS();
            loadVessels();
            break;
        case 3: {
            static const char* const kinds[4] = {"", "Current", "Historical", "Archived"};
            const int k = FNDATAKIND();
            // The range check keeps the index inside kinds; any other value leaves the word out of
            // the title.
            Widget()->setWindowTitle(ToQ(std::string("EVENT Selection - ") + (k >= 1 && k <= 3 ? kinds[k] : "") + " Data"));
            HELPTOPIC = "M";
            loadEventListFrame();
            // The frame comes first because it points CSList1 at the data folder and sets NBODY to
            // 1.
            LOADEVLIST();
            break;
        }
        case 4:
            Widget()->setWindowTitle(ToQ("Instructions Editor - " + rt::LCase(EVTITLE)));
            HELPTOPIC = "N";
            loadInstructions();
            break;
        case 5:
            Widget()->setWindowTitle(ToQ("Run Sheet Editor - " + rt::LCase(EVTITLE + FNRSTYPE())));
            HELPTOPIC = "S";
            loadRunSheet();
            break;
        default: break;
    }
    // Runs last because the loaders create the rows and change their focus policies.
    rowTabOrder();
}

void Form3::loadEventListFrame() {
    mnuDAT.SetCaption(0, "New");
    mnuDAT.SetCaption(1, "APPLY");
    mnuDAT.SetCaption(2, "Archive");
    mnuDAT.SetCaption(3, "Delete");
    // Archiving is offered for data kind 1 alone, the one titled "Current".
    mnuDAT.SetEnabled(2, FNDATAKIND() == 1);
    rt::qt::OptionList* opt = CSOptList1;
    place(opt, leftOf(opt), topOf(CSList1), widthOf(opt), heightOf(opt));
    noTabStop(opt);
    opt->show();
    ROWH = opt->ItemHeight();
    // This mode works from the lists, so the template rows of both arrays are hidden and no
    // further rows are created.
    sitxEdit0(1)->hide();
    sitxEdit1(1)->hide();
    CSList1->SetPattern("??????.DAT");
    CSList1->SetPath(DATADIR);
    // A missing data folder lists nothing: the window still opens.
    try {
        CSList1->Refresh();
    } catch (const rt::RtError&) {
        // Leaves the list empty instead of showing whatever it held before the failed refresh.
        CSList1->clear();
    }
    NBODY = 1;
}

// Works down the window: option list and decimal frame, header rows, then body rows, each placed
// from the one above. ROWH is set anew for each block, so a block's placing and createRows call
// must stay together with its own ROWH.
void Form3::loadSeason() {
    rt::qt::OptionList* opt = CSOptList1;
    ROWH = static_cast<int>(0.9 * opt->ItemHeight());
    place(opt, leftOf(sitxEdit1(1)), static_cast<int>(topOf(CSList1) + ROWH / 1.5), static_cast<int>(widthOf(opt) / 1.95),
          static_cast<int>(4.75 * ROWH));
    opt->SetCaption("Long/Lat Ratio to Evaluate Longitudes");
    opt->Clear();
    for (const char* item : {"User Input Long/Lat Ratio (blanket)", "Calculated Cos(MidCrseLat)(blanket)",
                             "Cos(Lat2=LegEnds)-Varies(preferred)"})
        opt->AddItem(item);
    noTabStop(opt);
    opt->show();

    Frame1(1)->setTitle(ToQ(FNSDPR(rt::qt::FromQ(Frame1(1)->title()))));
    // The frame stands 300 twips right of the option list, so the list needs its final place and
    // width first.
    place(Frame1(1), leftOf(opt) + widthOf(opt) + 300, topOf(opt), widthOf(Frame1(1)), heightOf(Frame1(1)));
    for (int k = 1; k <= 2; ++k) {
        Combo1(k)->clear();
        // Both ends are included, so the item at index 0 stands for DECMIN and index i for DECMIN
        // + i.
        for (int d = DECMIN; d <= DECMAX; ++d) Combo1(k)->addItem(ToQ(FNSTR(d)));
    }
    // Comes after the frame is placed, because it may make the frame taller and keeps its left,
    // top and width.
    placeDecimalBoxes();
    Frame1(1)->show();

    NHDR = CTLROWS + 3;
    rt::qt::MaskedEdit* h = sitxEdit0(1);
    ROWH = heightOf(h);
    setRowMask(h, "##|####.#|##.##|.####|#.###|#.###|#.###|##|*|*******************************");
    place(h, leftOf(sitxEdit1(1)), topOf(opt) + heightOf(opt) + 3 * ROWH, widthOf(h), heightOf(h));
    noTabStop(h);
    createRows(0, NHDR);

    NBODY = EVROWS + 10;
    rt::qt::MaskedEdit* b = sitxEdit1(1);
    ROWH = heightOf(b);
    setRowMask(b, "**/**/**|****************************************|##*");
    // Reads the top of the last header row, so createRows(0, NHDR) must have run. The body starts
    // seven body rows below that top, which leaves room for its headings.
    place(b, leftOf(b), topOf(sitxEdit0(NHDR)) + 7 * ROWH, widthOf(b), heightOf(b));
    createRows(1, NBODY);

    // ROWH now holds the body row's height, so the offsets above header row 1 are counted in body
    // rows.
    PRNTINFO(0, 1, kBlue, 2, 0, "REGION PARAMETERS - Defaults & Comments");
    PRNTINFO(0, 1, kLightBlue, 1, 0, "R# MtrsNM MagDn LLRat ARnge AMinG ADupG AO S Comments");
    PRNTMESS(NBODY);
}

// The first header row is moved relative to where it stands, so this expects the form's design
// position when it starts.
void Form3::loadVessels() {
    NHDR = NVESSELS + 3;
    rt::qt::MaskedEdit* h = sitxEdit0(1);
    ROWH = heightOf(h);
    setRowMask(h, "*****|##.##|##:##:##.###|***************|****************|##.#|##.#|##.#|##.#|*|**********");
    place(h, leftOf(h), topOf(h) - 2 * ROWH, widthOf(h), heightOf(h));
    createRows(0, NHDR);
    // Without ROLEFULL, rows 2 to NHDR are hidden and stacked in one place, a single row below the
    // first, so the body moves up close under it. With NHDR at 13 the last row lies 12 rows below
    // the first when ROLEFULL is set, and 1 row below otherwise.
    for (int i = 2; i <= NHDR; ++i) {
        const int prev = topOf(sitxEdit0(i - 1));
        const int top = (i == 2 || ROLEFULL) ? prev + ROWH : prev;
        sitxEdit0(i)->move(sitxEdit0(i)->x(), TwipsToPixels(top));
        sitxEdit0(i)->setVisible(ROLEFULL != 0);
    }

    NBODY = NTMRLINES + 3;
    rt::qt::MaskedEdit* b = sitxEdit1(1);
    ROWH = heightOf(b);
    setRowMask(b, "#.###|#.###|#.###*");
    place(b, leftOf(b), topOf(sitxEdit0(NHDR)) + 4 * ROWH, widthOf(b), heightOf(b));
    createRows(1, NBODY);
    if (ROLEFULL)
        for (int k = 1; k <= NBODY; ++k) PRNTINFO(1, k, kBlack, 0, 50, FMTNUM(k, 0, 3));

    PRNTINFO(0, 1, kBlue, 3, 0, "VESSEL DETAILS");
    PRNTINFO(0, 1, kLightBlue, 2, 0,
             "             Default                                      Magnetic Deviation    Switches");
    // The four deviation columns are headed by compass points for 1 and by sides of the vessel for
    // 2. Any other value draws no column heading.
    if (DEVLBLS == 1)
        PRNTINFO(0, 1, kLightBlue, 1, 0,
                 "Reg # Speed  Start Time  Vessel          Skipper/Comments  N    E    S    W   t !@#$%&^*+=");
    else if (DEVLBLS == 2)
        PRNTINFO(0, 1, kLightBlue, 1, 0,
                 "Reg # Speed  Start Time  Vessel          Skipper/Comments Bow  Stb  Aft  Prt  t !@#$%&^*+=");
}

// y is the running top in twips of the next block. Optional blocks, chosen by CPROWS, NOTCOMM and
// RSTD, place themselves at y and move it down, so their order here is their order in the window.
void Form3::loadInstructions() {
    mnuDAT.SetCaption(0, "&File/Event");
    if (RSTD) mnuDAT.SetCaption(7, "PlotRS");
    MENUVIS();
    SETFMTPAR(2, -1, 2, 0, "");

    int y = 20;
    // Below the check-point lists: no heading may start above it, as the
    // option list reaches across the headings' lines.
    int listsBottom = 0;
    rt::qt::OptionList* opt = CSOptList1;
    rt::qt::TickList* chk = CSChkList1;
    if (CPROWS) {
        ROWH = static_cast<int>(0.9 * opt->ItemHeight());
        const int width = 300 + printedWidth(std::string(32, ' ')) + 420;
        // The right edge ends 150 twips inside the canvas whatever the printed width of the text
        // comes to.
        place(opt, CANVASW - 150 - width, 20, width, static_cast<int>(5.75 * ROWH));
        opt->SetCaption("Check Points and Crews Locations");
        opt->Clear();
        for (const char* item : {"CP's-Chart  Crew-GPS (Normal)", "CP's-GPS    Crew-GPS", "CP's-Chart  Crew-Chart",
                                 "CP's-GPS    Crew-Chart (Abnormal)"})
            opt->AddItem(item);
        noTabStop(opt);
        opt->show();
        place(chk, leftOf(chk), 20, widthOf(chk), heightOf(chk));
        // The count check stops the item from being added twice, and the list grows by one item's
        // height only when it is added.
        if (RFULL && chk->ListCount() < 2) {
            chk->AddItem("Round Off Distances to .005NM");
            chk->resize(chk->width(), chk->height() + TwipsToPixels(chk->ItemHeight()));
        }
        noTabStop(chk);
        chk->show();
        y = static_cast<int>(1.1 * heightOf(chk) + 20);
        listsBottom = std::max(topOf(opt) + heightOf(opt), topOf(chk) + heightOf(chk)) + 60;
    }

    const int x0 = leftOf(chk);
    if (NOTCOMM) {
        // At least one stage is assumed, so a count of zero still gives usable masks and widths.
        const int stages = std::max(static_cast<int>(PSCOUNT(0)), 1);
        PSFLDW(1) = 3, PSFLDW(2) = 7, PSFLDW(3) = 8;
        ROWH = heightOf(sitxEdit2(1));
        // The heading stands 1.75 rows above the fields: without the check
        // list above them it would start under the menu bar.
        const int line1 = static_cast<int>(std::max({y + 1.5 * ROWH, 20 + 1.75 * ROWH, listsBottom + 1.75 * ROWH}));
        int w[4] = {};
        for (int k = 1; k <= 3; ++k) {
            rt::qt::MaskedEdit* f = sitxEdit2(k);
            // The mask grows with the number of stages, but the width below is merely doubled. For
            // field 2 and three stages the mask has 21 characters and the box is sized for 14,
            // with a tenth added.
            const std::string mask(static_cast<size_t>(PSFLDW(k) * stages), '*');
            f->SetMask(mask);
            // Plus the box's own frame and margins, as every row.
            w[k] = static_cast<int>(1.1 * printedWidth(std::string(static_cast<size_t>(PSFLDW(k)), '*')) * (stages > 1 ? 2 : 1)) + 120;
        }
        place(sitxEdit2(1), x0, line1, w[1], ROWH);
        place(sitxEdit2(2), static_cast<int>(x0 + 1.03 * w[1]), line1, w[2], ROWH);
        place(sitxEdit2(3), x0, line1 + 2 * ROWH, w[3], ROWH);
        for (int k = 1; k <= 3; ++k) sitxEdit2(k)->show();
        PRNTINFO(2, 1, kMagenta, 1.75, 0,
                 std::string("Pre-Start Details") + (stages > 1 ? " (space separators for each Stage)" : ""));
        PRNTINFO(2, 1, kMagenta, 1, 0, "No of Legs(+ve) OR Segs(-ve) + Len's(NM)");
        PRNTINFO(2, 1, kMagenta, 0, x0 + w[1] + w[2] + 200, "(Blanks/Zeros omit Pre-Starts)");
        // Starts right of whichever is wider, field 3 or fields 1 and 2 together, to stay clear of
        // both lines.
        if (stages > 1)
            PRNTINFO(2, 3, kMagenta, 0, x0 + std::max(w[3], w[1] + w[2]) + 200, "(Stage 1 begins at 'START OF EVENT')");
        PRNTINFO(2, 3, kMagenta, 1, 0,
                 std::string(stages > 1 ? "Stage Start approach True Hdgs" : "START approach True Hdg") +
                     " (usually that following - Mags are " + FMTNUMZ(-2, MAGDEV, 0) + " deg. less)");
        y = std::max(y + 6 * ROWH, static_cast<int>(line1 + 4.5 * ROWH));
    } else {
        // The rows' own height spaces the rows below, as in the other roles.
        ROWH = heightOf(sitxEdit2(1));
        // The extra ROWH under the lists is for the heading of the next row, which is drawn one
        // row above it.
        y = std::max(y + 3 * ROWH, listsBottom + ROWH);
    }

    rt::qt::MaskedEdit* ll = sitxEdit3(0);
    const std::string llMask = std::string("#.#######|#.#######|#.#######|##*~###*") + (RSTD ? "|##/#.#" : "");
    ll->SetMask(llMask);
    place(ll, x0, y, static_cast<int>(1.03 * printedWidth(llMask)), heightOf(ll));
    noTabStop(ll);
    // The ratio row can be edited when EDITREFS is set, or when EDUNLOCK is set and FNLCI does not
    // hold for the event code.
    ll->setEnabled(EDITREFS || (!FNLCI(EVCODE) && EDUNLOCK));
    ll->show();
    y += static_cast<int>(3.5 * ROWH);
    static const char* const ratioNames[3] = {"UserValue", "CosMidCrse", "CosLat2"};
    const int method = FMTSET(0, 0);
    PRNTINFO(3, 0, kBlue, 1, 0,
             std::string("User LLRa  LatFact   LongFact LLOrigin ") + (RSTD ? "TrA/R{}" : "") + "   (Used LLRa=" +
                 (method >= 0 && method <= 2 ? ratioNames[method] : "") + " as set in [Season])");

    // Left and width are kept because setRowMask below resizes the box to its mask; the place call
    // after it puts the saved width back.
    const int designLeft = leftOf(sitxEdit0(1)), designW = widthOf(sitxEdit0(1));
    createRows(0, 3);
    setRowMask(sitxEdit0(1), sitxEdit0(1)->Mask());
    place(sitxEdit0(1), designLeft, topOf(sitxEdit0(1)), designW, heightOf(sitxEdit0(1)));
    std::string stations;
    // Builds 15 groups of seven '#' joined by '|', 119 characters, and the row adds one more '#'.
    // Each slot thus starts 8 characters after the last, the spacing checkPointColumn counts on.
    for (int i = 0; i < 15; ++i) stations += (i ? "|" : "") + std::string(7, '#');
    // Rows 2 and 3 get their own masks after createRows, which has just given them the mask of row
    // 1.
    sitxEdit0(2)->SetMask(stations + "#");
    sitxEdit0(3)->SetMask(std::string(150, '*'));
    sitxEdit0(3)->setMaxLength(150);
    // The row is narrower than its text: it opens at its start, where the designations begin.
    sitxEdit0(3)->setCursorPosition(0);
    for (int i = 1; i <= 3; ++i) {
        noTabStop(sitxEdit0(i));
        // Hidden first, so that a row shows only if its CPROWS or RSTD block below places it.
        sitxEdit0(i)->hide();
    }
    if (CPROWS) {
        // With the 3.5 rows added after the ratio row this makes about four, so the ruled line
        // drawn three rows above the check-point row falls one row below the top of the ratio row.
        y += ROWH / 2;
        place(sitxEdit0(1), designLeft, y, designW, ROWH);
        sitxEdit0(1)->show();
        PRNTINFO(0, 1, kLightGrey, 3, 0, std::string(120, '_'));
        PRNTINFO(0, 1, kBlue, 2, 0,
                 "CP #1      #2      #3      #4      #5      #6      #7      #8      #9     #10     #11     #12     "
                 "#13     #14     #15");
        PRNTINFO(0, 1, kBlue, 1, 0, "CHECK Point Table Desig'ns (codes) ~ Specific Legs");
        y += 2 * ROWH;
        place(sitxEdit0(2), designLeft, y, printedWidth(stations + "#") + 120, ROWH);
        sitxEdit0(2)->show();
        y += 2 * ROWH;
        PRNTINFO(0, 2, kBlue, 1, 0, "CHECK Point Station Latitude (eg. 57.230) OR Longitude (-ve eg. -25.245)");
    }
    if (RSTD) {
        place(sitxEdit0(3), designLeft, y, printedWidth(std::string(120, '*')), ROWH);
        sitxEdit0(3)->show();
        y += 2 * ROWH;
        PRNTINFO(0, 3, kBlue, 1, 0,
                 "Prestarts:(eg 1001 1002-1003/Stage) & Abeam Offset:(Desig.Leg eg 1001.2 -1002.9)");
    }

    FILEROWS(5, 20, 50);
    rt::qt::MaskedEdit* b = sitxEdit1(1);
    setRowMask(b, std::string(44, '*') + "|" + std::string(NOTEW + 1, '*'));
    place(b, leftOf(b) + 150, y + (ROLECOMP ? 1 : 0), widthOf(b), heightOf(b));
    // Must come before createRows, which copies the enabled state from this row to the others.
    b->setEnabled(EDITREFS || EDUNLOCK);
    ROWH = heightOf(b);
    createRows(1, NBODY);
    if (!EDITREFS && !EDUNLOCK) PRNTINFO(1, 1, kLightRed, 2, 0, CTRLIHINT);
    PRNTINFO(1, 1, kBlue, 1, 0,
             "Reference Pnt Data (DecPnts: LL=" + FNSTR(FMTSET(1, 0)) + " Dist=" + FNSTR(FMTSET(2, 0)) +
                 ")    Notations");
    numberBodyRows();
    PRNTMESS(NBODY);
    // The view starts at the top with body row 1 as the current line, and SETEAD(0) sets the add
    // and delete captions to their check-point wording.
    SCROLLTOP = 0;
    EDFOCUS(0) = 1;
    SETEAD(0);
}

// The numbers are drawn on the canvas beside the rows and are not part of the row text, so moving
// text between rows leaves them in place. Row 1 is labelled "Start", so numbering begins at 2.
void Form3::numberBodyRows() {
    PRNTINFO(1, 1, kBlack, 0, 50, "Start");
    for (int k = 2; k <= NBODY; ++k) PRNTINFO(1, k, kBlack, 0, 150, FMTNUM(k, 0, 3));
}

void Form3::loadRunSheet() {
    const std::string plot = std::string("Plot") + (RSTD ? "RSh " : ROLECOMM ? "CPts" : "Crse");
    // The two commands trade places between entries 6 and 7 depending on NOTCOMP, so an index
    // alone does not tell which command it is.
    mnuDAT.SetCaption(NOTCOMP ? 6 : 7, "LegLens+DecTimes");
    mnuDAT.SetCaption(NOTCOMP ? 7 : 6, plot);
    mnuFile.SetCaption(3, "Show/Edit/Print the Raw R/Sht File");
    mnuFile.SetCaption(4, "&Import a Run Sheet CSV File (Advanced)");
    mnuEdit.SetCaption(2, "Factor Segment/Leg Lengths (Advanced)");
    MENUVIS();

    rt::qt::MaskedEdit* h1 = sitxEdit0(1);
    // The first header row's top and height are read before it is moved, as the option list and
    // both header rows are placed from them.
    const int t = topOf(h1), h = heightOf(h1);
    rt::qt::OptionList* opt = CSOptList1;
    rt::qt::TickList* chk = CSChkList1;
    ROWH = opt->ItemHeight();
    const int width = printedWidth("2 - Progressive lengths within Legs." + std::string(10, ' '));
    place(opt, CANVASW - 200 - width, t - 4 * h, width, 3 * ROWH + 300);
    opt->SetCaption("Data Input - Segment Lengths (SegNM)");
    opt->Clear();
    opt->AddItem("1 - Actual lengths throughout.");
    opt->AddItem("2 - Progressive lengths within Legs.");
    noTabStop(opt);
    opt->show();

    chk->SetCaption("Run Sheet Print Options");
    // The first item is rewritten on every load, while the other five are added only if the list
    // still has fewer than two.
    chk->SetItemText(0, "A. Print LEG ProgSD instead of SegTme");
    if (chk->ListCount() < 2)
        for (const char* item : {"   Reverse the ProgSD's if A. ticked", "   Print ProgCrseTmes if A. unticked",
                                 "B. Reverse COURSE ProgCD distances", "C. Print Prog. distances in Metres",
                                 "D. Print No_Leg instead of LegSeg"})
            chk->AddItem(item);
    // The height is taken to cover one item already: with PRTOPTN at 6 it grows by five, one for
    // each item added above. The list hangs directly under the option list, which must be placed
    // first.
    place(chk, leftOf(opt), topOf(opt) + heightOf(opt), width, heightOf(chk) + (PRTOPTN - 1) * chk->ItemHeight());
    noTabStop(chk);
    chk->show();

    setRowMask(h1, std::string(20, '*'));
    place(h1, 300, t, printedWidth(" " + h1->Mask()) + 120, h);
    createRows(0, 2);
    rt::qt::MaskedEdit* h2 = sitxEdit0(2);
    // Row 2 gets its own mask after createRows, which copied that of row 1. The leading blank in
    // both printed widths leaves room for one more character.
    setRowMask(h2, "##.##|##:##:##.###");
    place(h2, 300, t + 2 * h, printedWidth(" " + h2->Mask()) + 120, h);
    for (int i = 1; i <= 2; ++i) {
        noTabStop(sitxEdit0(i));
        sitxEdit0(i)->show();
    }

    FILEROWS(7, 50, 0);
    // A short sheet still gets 200 rows: 120 lines plus 50 spare make 170 and so 200, while 400
    // lines give 450.
    NBODY = std::max(NBODY, 200);
    rt::qt::MaskedEdit* b = sitxEdit1(1);
    ROWH = heightOf(b);
    // The second column has DISTDEC decimals, so a DISTDEC of 3 gives "###|###.###|" before the
    // description. A negative value counts as none.
    setRowMask(b, "###|###." + std::string(static_cast<size_t>(std::max(DISTDEC, 0)), '#') + "|" + std::string(55, '*') +
                      "|###.#*");
    // Moves the body down to make up for the taller print options list. With PRTOPTN at 6 the
    // shift is four item heights, or three for ROLECOMM, which has fewer note lines above the
    // rows.
    const int down = (PRTOPTN - 2 - (ROLECOMM ? 1 : 0)) * chk->ItemHeight();
    place(b, leftOf(b) + 300, static_cast<int>(topOf(b) + 2.5 * ROWH) + down, widthOf(b), heightOf(b));
    int js = 0;
    FNSEP(js, 1, "", "");
    createRows(1, NBODY);
    numberBodyRows();

    if (ROLECOMM) {
        PRNTINFO(1, 1, kMagenta, 3, 0,
                 std::string("NOTE:- Any Check Point distances below are to ") + (CPCHART ? "Chart" : "GPS") +
                     " locations.");
    } else {
        PRNTINFO(1, 1, kBrown, 7, 0, "NOTE:- To auto generate Pre-Start");
        PRNTINFO(1, 1, kBrown, 6, 0, "Legs when building R/Shts, set up");
        PRNTINFO(1, 1, kBrown, 5, 0, "parameters from within [Instr'ns]");
        PRNTINFO(1, 1, kMagenta, 4, 0,
                 "Begin Pre-Start Leg(s) with -ve Leg#(s) above START OF EVENT/STAGE eg. -1.");
        PRNTINFO(1, 1, kMagenta, 3, 0,
                 "Pre-Start dist's are BACKWARDS if option 'Progr len's within Legs' is set.");
    }
    PRNTINFO(1, 1, kBrown, 2, 0, "If not done, before Descr'ns insert '*' if MAJOR or '.'  if MINOR/Comment.");
    // The padding keeps the description heading over its column. At three decimals both heading
    // and mask have 12 characters before it; at five the mask has 14 and two blanks are added.
    PRNTINFO(1, 1, kBlue, 1, 0,
             "LegNo SegNM " + std::string(static_cast<size_t>(std::max(DISTDEC - 3, 0)), ' ') +
                 "<Way Point Description                        >         Hdg M");
    PRNTMESS(NBODY);
    EDFOCUS(0) = 1;
}

// The decimal-places boxes and their labels stand below the frame's caption,
// however tall its font makes it, and the frame holds them whole.
void Form3::placeDecimalBoxes() {
    QGroupBox* frame = Frame1(1);
    // Applies the style and font first, since contentsRect depends on the height they give the
    // caption.
    frame->ensurePolished();
    const int top = PixelsToTwips(frame->contentsRect().top()) + 60;
    const QList<QLabel*> labels = frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    int bottom = 0;
    for (int k = 1; k <= 2; ++k) {
        QComboBox* box = Combo1(k);
        const int y = top + (k - 1) * 480;
        place(box, leftOf(box), y, widthOf(box), heightOf(box));
        // Labels are matched to boxes by their order as children of the frame, and a box without a
        // matching label is still placed.
        if (k <= labels.size()) {
            QLabel* l = labels[k - 1];
            // Centres the label on its box: a box 315 high and a label 195 high put the label 60
            // lower.
            place(l, leftOf(l), y + (heightOf(box) - heightOf(l)) / 2, widthOf(l), heightOf(l));
        }
        bottom = y + heightOf(box);
    }
    // QRect::bottom() is the last row inside the rectangle, hence the -1. A frame 100 pixels high
    // whose contents end at row 97 has 2 pixels of border below.
    const int need = bottom + 120 + PixelsToTwips(frame->height() - frame->contentsRect().bottom() - 1);
    // The frame grows when it is too low for the boxes but is not made smaller.
    if (heightOf(frame) < need) place(frame, leftOf(frame), topOf(frame), widthOf(frame), need);
}

}  // namespace velnor
