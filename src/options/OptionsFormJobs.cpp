// The nine screens of the options dialog, each built top to bottom from the
// template controls.
#include <QDialog>

#include <cmath>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/legdist.h"
#include "options/OptionsForm.h"
#include "options/optionrows.h"
#include "rt/files.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

using rt::qt::ToQ;

namespace {
const std::string kCaseNote = "    Note:- Folder\\File names are not CASE but are SPACE sensitive.";

// The error code stops here, so opening an import or export screen goes on even when its default
// folder can't be made.
void makeFolder(const std::string& path) {
    int32_t err = 0;
    // A folder that cannot be made is met by the path checks of Process.
    MAKEPATH(path, err);
}

}  // namespace

// FIELDS, ROWCOUNT and ROWSPEC are shared inputs that ROWBUILD works from, so they are filled
// before the call: slot 0 holds the frame caption and the row labels follow from slot 1. The
// layout strings passed in this file read as cells of seven characters with no separator, one per
// row. "20# 50060#120060#1200" is "20# 500", "60#1200" and "60#1200", so a leading space such as
// the one in " 4# 600" is part of its cell and must stay.
void Form7::buildFrame(int F, const std::string& caption, const std::vector<std::string>& rows,
                       const std::string& layout, float g, bool advanceBase) {
    FIELDS(0) = caption;
    for (size_t i = 0; i < rows.size(); ++i) FIELDS(static_cast<int>(i) + 1) = rows[i];
    ROWCOUNT = static_cast<int>(rows.size());
    ROWSPEC = layout;
    ROWBUILD(F, g);
    // ROWBASE carries the row numbering from one frame to the next: job 2's two frames add 4 and
    // then 3. Callers that pass false leave it alone, and the CSV jobs then set it themselves.
    if (advanceBase) ROWBASE += ROWCOUNT;
}

// The italic note under the path row; job 2 gives it one line's height.
void Form7::caseNote(bool lineHigh) {
    // The font is copied, changed and set again, because a widget's font can't be altered in
    // place. The label keeps its design left and width; its top comes from LAYOUTY, so the path
    // row has to be laid out before this is called.
    QLabel* l7 = Label7(0);
    l7->setText(ToQ(kCaseNote));
    QFont italic = l7->font();
    italic.setItalic(true);
    l7->setFont(italic);
    const Place p = PlaceOf(l7);
    place(l7, p.left, LAYOUTY, p.width, lineHigh ? static_cast<float>(LINEH) : p.height);
    l7->show();
}

// The CSV jobs' ShowCSV in the Vessel button's place, under the design place of Defaults.
void Form7::showCsvButton() {
    // The place is worked out from where Command2(2) stands at the time of the call. jobExport
    // moves that button afterwards, so the call has to stay ahead of that move or ShowCSV would
    // follow the button to its new position.
    QPushButton* show = Command2(3);
    show->setText("ShowCSV");
    show->setToolTip("Show the selected .csv File");
    const Place dp = PlaceOf(Command2(2)), sp = PlaceOf(show);
    place(show, sp.left, dp.top + dp.height, sp.width, sp.height);
    show->show();
}

// The tick list at LAYOUTY: rows 250 twips, dark red items, 4.333 rows high,
// never a tab stop.
rt::qt::TickList* Form7::tickList(const std::string& title, const std::vector<std::string>& items) {
    // The caller sets the starting ticks and moves LAYOUTY on. The height comes to 4.333 * 250 =
    // 1083.25 twips, which shows a little more than four rows.
    rt::qt::TickList* ticks = CSChkList1(0);
    ticks->SetCaption(title);
    QPalette dark = ticks->palette();
    dark.setColor(QPalette::Text, QColor(128, 0, 0));
    ticks->ListWidget()->setPalette(dark);
    // TICKN is the loop bound when job 2 packs and unpacks its ticks, so it has to match the
    // number of items added here.
    TICKN = static_cast<int>(items.size());
    for (const std::string& item : items) ticks->AddItem(item);
    ticks->setFocusPolicy(Qt::NoFocus);
    // The frame and the list inside it take focus separately, so both are switched off.
    ticks->ListWidget()->setFocusPolicy(Qt::NoFocus);
    const Place tp = PlaceOf(ticks);
    place(ticks, tp.left, LAYOUTY, tp.width, 4.333f * 250);
    ticks->show();
    return ticks;
}

// Job 1 uses the result as a row label and job 2 as the text of a note. For job 2 the note depends
// on the name length in row 4, so it is asked for again once the stored values are loaded.
// ROWDEFS(4) stands in while row 4 does not exist.
std::string Form7::FNVES() {
    SETVESTXT();
    if (job_ == 2) return FNVESNOTE(sitxEdit10.Has(4) ? rt::Trim(sitxEdit10(4)->Text()) : ROWDEFS(4));
    return FNSPEEDCAP();
}

void Form7::job1() {
    Widget()->setWindowTitle("Inserting extra W`Pnts to a Course");
    note(Text0(0),
         "Insertion of extra Way Points (as Lat/Longs) between existing T/Pnts.  "
         "Use with <EVENT><Build a GPS Route Import .gpx File ...>." +
             CRLF + CRLF + "The build creates a new Instr'ns (Course) file derived from " + EVCODE + "." + CRLF +
             "Select a 'Extra W`Pnt' Insertion Option and enter the data:-",
         5, 3);
    rt::qt::OptionList* opt = CSOptList1(0);
    opt->SetCaption("Extra Way Point SPACINGS - Insertion Options");
    // OPTN has to equal the number of items added below, because loadJob1 accepts a stored choice
    // only from 0 to OPTN - 1.
    OPTN = 3;
    for (const char* item : {"Step off from individual Leg Starts/Ends (normal)",
                             "Step off from the full Course Start/Finish",
                             "Set equally within Legs (nearest to Inter. value)"})
        opt->AddItem(item);
    // A starting choice for the build; loadJob1 later selects the stored one and job1Notes brings
    // the note under the list into line with it.
    opt->SetListIndex(0);
    sizeOptionList(opt, 3);
    note(Text2(0), FNSEQ(0), 4, 1);
    // The first and last characters of DECRANGETXT are dropped and braces put in their place, so a
    // text like "(a-b)" becomes "{a-b}". The text must not be empty, since substr(1) throws on an
    // empty string.
    const std::string range = "{" + DECRANGETXT.substr(1, DECRANGETXT.size() - 2) + "}";
    buildFrame(1, "Build using Dist. OR  Time Intervals - see Note 1. re 1st data item",
               {"Dist. Inter. {NM<5} OR Time Inter. {Secs>=5) (30B)", FNVES(),
                "The W`Pnt L/L's and Dist's Dec. Pnts " + range + " (6)"},
               "10*1200 6# 800 8#1000 8#1000", 4);
    note(Text3(0),
         "Note:- To avoid CLUTTER, use the below to omit insertions of a W'Pnt near an existing T/Pnt.  "
         "Use a NM value (less than 1) OR a Percentage of the Interval above (greater than 1).  "
         "Make blank to ignore",
         3, 0);
    // This frame and the note above it are hidden by job1Notes when the third option is chosen,
    // but their space stays reserved.
    buildFrame(2, "T/Pnt near distance omissions (make blank to ignore)",
               {"Dist. NM {<1}  OR  Percentage of Interval {>=1) (20)"}, "10*1200 2%350", 0);
    Command1(2)->show();
    Command2(3)->show();
}

void Form7::job2() {
    Widget()->setWindowTitle(ToQ("Building a Course .gpx File (relates to Active Event " + EVCODE + ")"));
    OPTCOL = 6;
    int n = 0, opened = 0;
    // The count comes back in n and goes straight into the range note below.
    GETAVLL(0, 0, 6, n, "LOADFRM:", opened);
    const std::string l2 = rt::Left(EVCODE, 2);
    note(Text0(0), "See Also <EVENT><Add extra L/L's between T/Pnts..> for best use.", 1, 0);
    note(Text2(0), FNRANGENOTE(n, EVCODE), 3, 0);
    buildFrame(1, "Route (Rte) and Waypoint (Wpt) Names etc.",
               {"Unique Rte/FILE Name (" + EVCODE + ")", "Unique letter{s} preceeding Wpt numbers (" + l2 + ")",
                "Wpts only{W} OR a Rte{R, has Wpts included) (R)", "GPS device Wpt Name maximum length (10)"},
               "30*1200 2* 350 1* 250 2% 350", 0);
    // Row 4 is picked out in bold red because the note about attached times, built further down
    // through FNVES, changes with its value. The pointer is also needed later to find the row's
    // place in the tab order.
    rt::qt::MaskedEdit* row4 = sitxEdit10(4);
    QPalette red = row4->palette();
    red.setColor(QPalette::Text, QColor(255, 0, 0));
    row4->setPalette(red);
    QFont bold = row4->font();
    bold.setBold(true);
    row4->setFont(bold);

    // With more than one stage the headings, distances and notes are worded in the plural; with a
    // single one the added pieces are empty strings and the sentences close up.
    const bool stages = PSCOUNT(0) > 1;
    const std::string S = stages ? "s" : "", A = stages ? "(all)" : "";
    const std::string H = stages ? "Pre-Start data per 'Stage' - space separators (Start of Event = Stage 1)."
                                 : "Pre-Start";
    note(Text4(0), H + CRLF + "Note:- Leave Hdg" + S + A + " BLANK to line up with" + A + " the following Leg" + S + ".",
         2, 0);
    // DATAIN splits the text it finds in INLINE into FLDVAR, so INLINE is filled first and both
    // values are copied out at once, before another call can reuse those shared fields.
    INLINE = PSROWS(-2, 0);
    DATAIN(0, 0, CH3 + " ");
    double legs = FLDVAR(1), dist = FLDVAR(2);
    // A leg count of zero means no pre-start data is held, so the labels suggest 5 legs of 0.1 NM.
    // The comma makes both assignments depend on the test. A negative count is shown without its
    // sign: -3 gives "(3)".
    if (std::fabs(legs) < 0.001) legs = 5, dist = 0.1;
    const std::string legsTxt = FNSTR(std::fabs(legs)), distTxt = FMTNUMZ(2, dist, 6);
    buildFrame(2, "Pre-Start Data (Optional - make 'No of Legs' blank to ignore)",
               {"Number of Legs (" + legsTxt + ")", "Leg Dist. NM (" + distTxt + ")",
                "Start/Stage approach Hdg" + S + " DegT {see Note above}"},
               "20# 50060#120060#1200", 0);
    LAYOUTY += static_cast<float>(LINEH);
    QFont noteBold = Text3(0)->font();
    noteBold.setBold(true);
    Text3(0)->setFont(noteBold);
    note(Text3(0),
         "IF Rte(R), attach MM:SS Times to Wpt Names as below.  Min lengths (device max set above). "
         "For one time set 10; two 16; three 22.  Tick/Untick options.",
         2, 0);
    Text5(0)->setFont(noteBold);
    note(Text5(0), FNVES(), 2, 0);
    rt::qt::TickList* ticks = tickList("Attach Rte Times to the Wpt Name   (Optional - Tick/Untick)",
                                       {"Actual R/Sht Arrival Times", "From the Start Time (Count Up - Stopwatch)",
                                        "Back from the Finish Time (Count Down - Timer)"});
    // The first tick is a starting state; loadJob2 replaces all the ticks when settings are
    // stored.
    ticks->SetTick(0, 1);
    ROWDEFS(8) = "0";
    LAYOUTY = FNAY(8, 0, 1, 0);
    // The times belong to a route, so the note and the ticks show only for the letter R.
    // routeChoice repeats this test after loading, and because the controls are hidden and not
    // removed, the layout below them does not shift.
    const bool route = FNSWRLETTER(sitxEdit10(3)->Text()) == "R";
    Text5(0)->setVisible(route);
    ticks->setVisible(route);

    Text6(0)->setFont(noteBold);
    note(Text6(0),
         "Send the .gpx file to a PATH (Drive:\\Folders only).  Note the : and \\" + CRLF +
             "The File name is the above set Rte/FILE Name.gpx ie. " + rt::Trim(ROWDEFS(1)) + ".gpx" + CRLF,
         2, 0);
    QLabel* l6 = Label6(0);
    l6->setText("The Target Path Name is:- (usually sent to a removable device)");
    move(l6, LAYOUTY);
    l6->show();
    ROWDEFS(9) = FNEDGECH(-1, GPXDIR, "/");
    LAYOUTY = FNAY(22, 0, 1, 0);
    QComboBox* combo = Combo1(0);
    move(combo, LAYOUTY);
    combo->show();
    // Right after row 4 in the tab order.
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i] == row4) {
            setTabIndex(combo, static_cast<int>(i) + 1);
            break;
        }
    LAYOUTY = FNAY(9, 0, 1, 0);
    caseNote(true);

    Command1(2)->show();
    Command2(3)->show();
    Command2(4)->show();
    QPushButton* browse = Command2(6);
    const Place bp = PlaceOf(browse);
    // The combo is measured after its move, so the Browse button lines up with where it now
    // stands. Their bottom edges meet: a combo at 6000 with height 315 and a button 375 high give
    // a top of 6000 + 315 - 375 = 5940.
    const Place cp = PlaceOf(combo);
    place(browse, bp.left, cp.top + cp.height - bp.height, bp.width, bp.height);
    browse->show();
    rt::qt::FileList* files = File1(0);
    const Place fp = PlaceOf(files);
    // The file list is stacked upwards from Browse, with half a LAYGAP between them. The button's
    // top is read again because bp still holds its place before the move. The two-line label then
    // sits directly on top of the list.
    const float ftop = PlaceOf(browse).top - LAYGAP / 2 - fp.height;
    place(files, fp.left, ftop, fp.width, fp.height);
    files->show();
    QLabel* l9 = Label9(0);
    const Place lp = PlaceOf(l9);
    l9->setText("Existing Files Info only ");
    place(l9, lp.left, ftop - 2 * lp.height, lp.width, 2 * lp.height);
    l9->show();
    // The two frames account for rows 1 to 7, and ROWDEFS slots 8 and 9 were filled by hand for
    // the ticks and the target path, so the base is set outright to 9.
    ROWBASE = 9;
}

void Form7::job3() {
    Widget()->setWindowTitle("Building Distance Segmented GPS R'Shts etc.");
    // The path as it is on disk; a long one wraps, and the note takes the lines it needs.
    const std::string head = "Build overwrites " + FNRSTYPET() + " File " + rt::ResolvePath(FILENAMES(7)) + CRLF +
                             "Specify Operation A) or B) and then enter the relevant data:-";
    note(Text0(0), head, 2, 0.3f);
    rt::qt::OptionList* opt = CSOptList1(0);
    opt->SetCaption("Operations (relating to " + EVCODE + ")");
    // The order of the two items matters: process adds 1 to the list index and hands it to
    // BLDGPSRS, and loadJob3 selects 0 for A and 1 for B.
    OPTN = 2;
    opt->AddItem("A)  Build a Dist. Segmented R'Sht using Dist. Increments");
    opt->AddItem("B)  Build a Dist. Segmented R'Sht using Time Intervals");
    opt->SetListIndex(0);
    sizeOptionList(opt, 0.7f);
    note(Text2(0),
         "Note 1.  Re Dist's Incr's and Time Inter's values (1st data item only)." + CRLF +
             " 1a.  Small values may exceed capacity (" + FNSTR(MAXSEGS) + " segments)" + CRLF +
             "    b.  To step FORWARD from leg starts, place F after value." + CRLF +
             "    c.  To step BACK from leg ends, place B after value (normal)." + CRLF +
             "    d.  End infill values are auto inserted to match the leg distance." + CRLF +
             "Note 2. Pre-start Hdg(s) line up with the following Leg(s) if blank." + CRLF,
         6, 0);
    const bool stages = PSCOUNT(0) > 1;
    const std::string St = stages ? "Start/Stage " : "Start ", P = stages ? "'s" : "", P1 = stages ? "s" : "";
    const std::string maxPre = "Use i)  " + St + "Max Pre-start dist" + P + " NM - blank omits";
    const std::string hdg = ".. and approach Hdg" + P + " DegT {see Note 2.}";
    buildFrame(1, "A)  Build using Dist. Increments - see Note 1. re 1st data item",
               {"Dist Incr. NM (0.02B)", maxPre, hdg, "OR  ii)    False Start" + P1 + "/Finish" + P + " dist NM - blank omits"},
               "10*120060#100060#1000 8#1000", 0.7f);
    // Same order as in FNVES: SETVESTXT runs before the FNSPEEDCAP text is taken for the second
    // row.
    SETVESTXT();
    // This frame has one row more than frame 1, the speed row in second place, so the pre-start
    // rows are one number higher here: the maximum pre-start distance is row 2 in A and row 3 in
    // B. loadJob3 and saveJob3 depend on that shift.
    buildFrame(2, "B)  Build using Time Intervals - see Note 1. re 1st data item",
               {"Time Inter. {Secs>=1) OR  Dist. Inter. {NM<1} (10B)", FNSPEEDCAP(), maxPre, hdg,
                "OR  ii)    False Start" + P1 + "/Finish" + P + " dist - blank omits NM"},
               "10*1200 6# 80060#100060#1000 8#1000", 1);
    note(Text3(0),
         "Note:- The below is optional and relates to GPS DTN's changing to Ft/Mtrs nearing a T/Pnt.  "
         "Affects all GPS R'Sht Printouts (with 'ProgSD' measuring backwards from leg ends) - re-builds NOT required.  "
         "[Save] to apply.",
         3, 0);
    buildFrame(3, "R'Sht T/Pnt near Distance (leave Dist. blank to ignore)",
               {"Begin Dist. back from T/Pnts NM - see Note", "Use Feet{F} or Metres{M} (M)"}, "10*1200 1* 350", 0,
               false);
    Command1(2)->show();
    QPushButton* vessel = Command2(3);
    vessel->show();
    QPushButton* kts = Command2(4);
    kts->setText("ShowKts");
    kts->setToolTip("Show Incr/Inter vs Best Speed Tables");
    // The offset of two button heights leaves a gap of exactly one: a Vessel button at 1000 with
    // height 400 puts this one at 1800, while Vessel ends at 1400.
    const Place vp = PlaceOf(vessel), kp = PlaceOf(kts);
    place(kts, kp.left, vp.top + 2 * vp.height, kp.width, kp.height);
    kts->show();
}

// Unlike the other screens, this one works on the active event's settings in memory. SAVEX stores
// them without writing the settings file, and they reach the disk when the instructions are saved.
void Form7::job4() {
    Widget()->setWindowTitle("Special Active Event Settings");
    OPTCOL = 0;
    Command1(0)->setText("Apply");
    Command1(0)->setToolTip("Absorb Changes - Optionally saved in [Instr'ns]");
    Command1(1)->setToolTip("Exit - Changes Ignored");
    Command2(1)->hide();
    note(Text0(0),
         "NOTE:- Special Settings relating to " + EVCODE + " (only)" + CRLF +
             "              Changes saved if the [Instr'ns] Editor data is saved.",
         2, 1);
    rt::qt::OptionList* opt = CSOptList1(0);
    opt->SetCaption("Long/Lat Ratio");
    // No item is selected here; loadJob4 picks the one held in FMTSET.
    OPTN = 3;
    for (const char* item : {"User Inputed Long/Lat Ratio {blanket}", "Calculated Cos{MidCrseLat} {blanket}",
                             "Cos{Lat2=LegEnds}-Varies {preferred}"})
        opt->AddItem(item);
    sizeOptionList(opt, 0.7f);
    // The tab order of this screen is numbered by hand: 60 for this list, 61 and 62 for the two
    // decimal boxes and 63 for the tick list.
    setTabIndex(opt, 60);
    QFont bold = Text5(0)->font();
    bold.setBold(true);
    Text5(0)->setFont(bold);
    note(Text5(0),
         "    Note:- A reduction in the 'Lat/Long' Dec. Pnts to" + CRLF +
             "                less than the original, is NOT reversible.",
         2, 0.2f);

    QGroupBox* f4 = Frame4(0);
    f4->setTitle(ToQ("Decimal Points " + DECRANGETXT + " for :-"));
    move(f4, LAYOUTY);
    f4->show();
    // Combo2(0) and Label2(0) act as patterns for the two rows made below. dl keeps the label's
    // offset from its combo, so each pair lines up as in the design.
    const Place cp = PlaceOf(Combo2(0)), lp = PlaceOf(Label2(0));
    const float Hc = cp.height, Wc = cp.width, dl = lp.top - cp.top;
    float t = cp.top;
    // The index ties each pair to its setting: 1 is Lat/Longs and 2 is Distances, the same numbers
    // loadJob4 and saveJob4 use for FMTSET. The frame is the Qt parent, so it deletes these
    // controls; the arrays and the registration only refer to them.
    for (int i = 1; i <= 2; ++i) {
        auto* l = new QLabel(f4);
        l->setAlignment(Label2(0)->alignment());
        l->setFont(Label2(0)->font());
        l->setPalette(Label2(0)->palette());
        l->setText(i == 1 ? "Lat/Longs" : "Distances");
        place(l, lp.left, t + dl, lp.width, lp.height);
        l->show();
        Label2.Set(i, l);
        RegisterControl("Label2", i, l);
        auto* c = new QComboBox(f4);
        c->setEditable(true);
        c->setFont(Combo2(0)->font());
        // Items run without gaps from DECMIN, so a value is its list index plus DECMIN. Loading
        // and saving convert with that sum, and an extra or missing item would shift the stored
        // decimals.
        for (int d = DECMIN; d <= DECMAX; ++d) c->addItem(ToQ(FNSTR(d)));
        place(c, cp.left, t, Wc / 2, Hc);
        c->show();
        Combo2.Set(i, c);
        RegisterControl("Combo2", i, c);
        setTabIndex(c, 60 + i);
        // Rows are 1.2 combo heights apart, so a height of 315 gives a step of 378. After the
        // second pass t lies below the last row and becomes the height of the frame.
        t += std::nearbyint(1.2f * Hc);
    }
    const Place fp = PlaceOf(f4);
    place(f4, fp.left, fp.top, fp.width, t);
    // LINEH is shared layout state: whatever is sized from it after this point uses the combo's
    // height.
    LINEH = static_cast<int>(std::nearbyint(Hc));
    LAYOUTY = FNAY(34, 0, 1, 1.5f);
    note(Text4(0), "Run Sheet Printout Settings (Advanced - blank values ignored)" + CRLF, 1, 0);
    buildFrame(1, "", {"Offset for the Run Sheet Leg Number", "Offset for the Progr. Dist. NM"}, " 4# 600 8#1000", 1);
    ROWBASE = 2;
    note(Text3(0), "Plot Options for Drafting - Tick/Untick (Advanced)" + CRLF, 1, 0);
    rt::qt::TickList* ticks =
        tickList("", {"Only Plot Course lines and Table data", "Omit Plot border Lat/Long buffers",
                      "Set Default Plots as 'HIGH Enlarged Multiple' (for A3 Plots)"});
    setTabIndex(ticks, 63);
    LAYOUTY = FNAY(8, 0, 1, 0.5f);
    note(Text6(0), "Alternate User Landmass Table to VelnoM.tbl (Advanced)" + CRLF, 1, 0);
    // The path row is row 1 of frame 2, here and in jobs 5 to 9, which lets the load, save and
    // process code read it as (2, 1) throughout.
    buildFrame(2, "", {"Alt. ULT .tbl Path\\Name"}, "95*1200", 0);
    fitPathRow(true);
    caseNote(false);
    showFileList(1, 1, "");
}

void Form7::jobImport() {
    const bool instr = job_ == 5;
    Widget()->setWindowTitle(ToQ(std::string("Import ") + (instr ? "Instructions" : "a Run Sheet") +
                                 " from a CSV File."));
    // Jobs 5 to 9 map to PATHOPTS columns 1 to 5, and job 2 has column 6, so no two jobs share
    // stored paths.
    OPTCOL = job_ - 4;
    JOBDIR = FNJOBDIR(job_);
    makeFolder(JOBDIR);
    Command1(0)->setText("Apply");
    Command1(0)->setToolTip("Import the .csv - displayed Data saved");
    Command2(1)->show();
    Command2(2)->hide();
    const std::string I = instr ? "Importing Instr'ns" : "Importing the R/Sht";
    const std::string A = instr ? "After 'Applying', new Instr'ns are" : "After 'Applying', the new R/Sht is";
    note(Text0(0),
         I + " from a 'Comma Separated Values' (CSV) File (usually has a .csv extension but can be eg .dat if set "
             "below)" +
             CRLF + A + " saved from the Editor.",
         2, 1);
    if (instr)
        note(Text4(0),
             "Note:- The Latitude and Longitude in the CSV File must have Decimal Minutes components.  "
             "Only the Lat/Longs & Notations are imported." +
                 CRLF + "The Lat/Long format in the  .csv File can be eg." + CRLF +
                 " 1.  27 55.5240 S , 153 25.0050 E (Full)" + CRLF + " 2.  27-55.5240-S , 153-25.0050-E (Full)" +
                 CRLF + " 3.  27:55.5240S  , 153:25.0050E  (Full)" + CRLF + " 4.  55.5240 , 25.0050 (Dec Minutes only)" +
                 CRLF + CRLF,
             7, 1);
    QPlainTextEdit* t5 = Text5(0);
    QFont bold = t5->font();
    bold.setBold(true);
    t5->setFont(bold);
    t5->setPalette(Text4(0)->palette());
    std::string rowsNote =
        "For the CSV File, enter the Row/Col data as below.  "
        "If unknown, set the Path below & click [ShowCSV] (only shows .csv files)." +
        CRLF;
    if (instr)
        rowsNote += "1. ROW number of the 1st line containing a Lat/Long." + CRLF +
                    "2. The COLUMN numbers for the Lat. & Long." + CRLF + CRLF;
    else
        rowsNote += CRLF + "1. ROW number of the 1st line containing actual R/Sht data." + CRLF + CRLF +
                    "The COLUMN numbers for:-" + CRLF + "2. Leg Number (see Note 1)." + CRLF +
                    "3. Segment Distances NM." + CRLF + "4. Segment Descriptions." + CRLF +
                    "5. Leg Mag Hdg (optional - see Note 2)." + CRLF +
                    "Note 1:- Only needs to exist adjacent the 1st segment in a Leg." + CRLF +
                    "Note 2:- Optional - Ditto re Note 1.  Make blank to ignore";
    note(t5, rowsNote, instr ? 5 : 12, 0);
    // IMPROWS is the loop bound in loadCsvJob and saveCsvJob and must equal the size of the label
    // list below: 4 for instructions, 5 for a run sheet.
    IMPROWS = instr ? 4 : 5;
    const std::vector<std::string> rows =
        instr ? std::vector<std::string>{"Row No. that contains the 1st Lat/Long", "Latitude Col. No.",
                                         "Longitude Col. No.", "Notation/Comment Col. No. (blank ignores)"}
              : std::vector<std::string>{"Row No. that contains the 1st R/Sht Data", "Leg Number Col No.(see Note 1)",
                                         "Seg. Dist's Col No. NM", "Seg. Descr'ns Col No.",
                                         "Leg Mag Hdg Col No.(see Note 2)"};
    std::string layout;
    // One identical cell is added per label, so the layout can't fall out of step with the number
    // of rows.
    for (size_t i = 0; i < rows.size(); ++i) layout += " 4# 600";
    buildFrame(1, "", rows, layout, instr ? 14 : 8, false);
    // The base is set by hand between the frames, since both are built with advanceBase false. It
    // has to be in place before frame 2 so that the path row is numbered after the import rows, as
    // 5 or 6.
    ROWBASE = IMPROWS;
    Text6(0)->setFont(bold);
    note(Text6(0), "Type in the Import Path\\FileName.csv  OR  use the Browser." + CRLF, 1, 0);
    buildFrame(2, "", {"Path\\Name"}, "95*1200", 0, false);
    ROWBASE = IMPROWS + 1;
    fitPathRow(false);
    caseNote(false);
    showCsvButton();
    showFileList(1, 1, "");
}

void Form7::jobExport() {
    Widget()->setWindowTitle(ToQ(std::string("Export ") + (job_ == 8 ? "a Run Sheet" : "Instructions") +
                                 " to a .csv File."));
    OPTCOL = job_ - 4;
    JOBDIR = FNJOBDIR(job_);
    // JOBDIR, the event code and JOBTAIL together make the default file name. loadCsvJob joins
    // them again, so both members have to be set before the rows are loaded.
    JOBTAIL = FNJOBTAIL(job_);
    makeFolder(JOBDIR);
    Command1(0)->setToolTip("Export to a .csv - displayed Data saved");
    Command2(1)->show();
    Command2(2)->hide();
    const std::string X = job_ == 7   ? "Exporting the R/Sht Data"
                          : job_ == 8 ? "Exporting the R/Sht Printout"
                                      : "Exporting Instr'ns using selected formats";
    note(Text0(0),
         X + " to a 'Comma Separated Values' File (.csv)" + CRLF + "Default export FileName is:-   " + EVCODE +
             JOBTAIL + CRLF + "After 'Processing', the created File is displayed.",
         5, job_ == 9 ? 2 : 44);
    if (job_ == 9) {
        rt::qt::OptionList* opt = CSOptList1(0);
        opt->SetCaption("GPS Make/Model");
        OPTN = 2;
        // The item text doubles as a folder name under JOBDIR, and loadCsvJob builds each default
        // path from that text. The position counts too: process passes index + 1 to CSVIMEX and
        // the stored paths are kept in this order.
        for (const char* make : {"Garmin", "Furuno"}) {
            opt->AddItem(make);
            makeFolder(JOBDIR + make + "/");
        }
        opt->SetListIndex(0);
        sizeOptionList(opt, 33);
    }
    QPlainTextEdit* t6 = Text6(0);
    QFont bold = t6->font();
    bold.setBold(true);
    t6->setFont(bold);
    note(t6,
         "Type in the Export Path\\FileName.csv  OR  use the Browser." + CRLF +
             "Note:- Click [Default] to replace the Path\\FileName with the default but" + CRLF +
             "            MUST make the data blank first to absorb the default." + CRLF,
         3, 0);
    // The frame is number 2 even though these screens have no frame 1, so that the path stays at
    // (2, 1) as in the import jobs.
    buildFrame(2, "", {"Path\\Name"}, "95*1200", 0, false);
    ROWBASE = 1;
    fitPathRow(false);
    caseNote(false);
    showCsvButton();
    QPushButton* def = Command2(2);
    def->setText("Default");
    // Default goes under the button at Command2(1), half a LAYGAP lower. This must follow
    // showCsvButton, which still needed its design place.
    const Place dp = PlaceOf(def), savep = PlaceOf(Command2(1));
    place(def, dp.left, savep.top + savep.height + LAYGAP / 2, dp.width, dp.height);
    def->show();
    showFileList(1.5f, 2, "Existing Files. Select if applic.");
}

}  // namespace velnor
