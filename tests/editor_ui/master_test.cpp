// The season, vessel and event-selection modes of the editor on the fixture
// master files: round trips byte for byte, the limits, the event list and its commands.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QDir>

#include <filesystem>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "course/activeevent.h"
#include "course/revised.h"
#include "editor/EditorForm.h"
#include "fixtureevent.h"
#include "rt/files.h"
#include "rt/qt/maskededit.h"
#include "rt/qt/windowframe.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/editor.h"

namespace velnor {
namespace {

class MasterEditor : public test::FixtureEventFolder {
protected:
    void TearDown() override {
        if (form.Loaded()) form.Unload();
        FixtureEventFolder::TearDown();
    }
    void Role(int full, int stdr, int comm, int comp) {
        ROLEFULL = full, ROLESTD = stdr, ROLECOMM = comm, ROLECOMP = comp;
    }
    void Open(int mode) {
        // A close prompt that kept the window open would leave the old mode's rows in place.
        ASSERT_FALSE(form.Loaded()) << "the editor is still open in mode " << EDMODE;
        EDMODE = mode;
        form.Load();
    }
    std::string Row(int k, int i) { return (k == 0 ? form.sitxEdit0(i) : form.sitxEdit1(i))->Text(); }
    void SetRow(int k, int i, const std::string& t) { (k == 0 ? form.sitxEdit0(i) : form.sitxEdit1(i))->SetText(t); }
    // The switches column of a vessel row emptied up to its filler.
    static std::string NoSwitches(const std::string& row) {
        return row.substr(0, row.rfind('|') + 1) + std::string(9, ' ') + "_";
    }
    // The save as its callers see it: whether the file was written.
    bool Save(int lsve) {
        form.SAVEINFO(lsve);
        return !form.SAVEABORT;
    }
    std::string Entry(int i) { return form.ControlText("CSOptList1", i); }
    int Entries() {
        int n = 0;
        while (!Entry(n).empty()) ++n;
        return n;
    }
    // The event folder of the list tests: five files, three of them listed.
    void EventFolder() {
        Event("-0/-A/RC");
        for (const char* f : {"230917.DAT", "XX-A-0.DAT", "991010.DAT"}) test::Spit(Path(std::string("DATA/") + f), "x\r\n");
        CUREVENTS = "SM-A-0*  240915";
        Open(3);
    }
    struct Probe : Form3 {
        using Form3::Control;
    } form;
};

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

TEST_F(MasterEditor, SeasonRoundTrip) {
    Event("-0/-A/RC");
    const std::string before = test::Slurp(Path("VELNO1.DAT"));
    Open(1);
    EXPECT_EQ(Row(0, 1), "0 |1852.0|11.20|.8894|0.300|0.000|0.050|30|Y|Moreton Bay default           _");
    EXPECT_EQ(Row(1, 1), "RC/  /  |Redcliffe Committee Course              |1 _");
    EXPECT_EQ(Row(1, 3), "  /  /  |" + std::string(40, ' ') + "|  _");
    EXPECT_EQ(form.Combo1(1)->currentText().toStdString(), "3");
    ASSERT_TRUE(Save(-1));
    EXPECT_EQ(EDSAVED, -1);
    // Only the region column of the event rows moves to the left of its three places.
    std::string want = before;
    for (const char* r : {"1", "2", "0"}) want = Replaced(want, std::string(", ") + r + " \r\n", std::string(",") + r + "  \r\n");
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")), want);
}

// A new program folder has no season file: the editor opens empty, says
// nothing, and its save writes the first season file.
TEST_F(MasterEditor, FirstSeasonOfANewFolder) {
    Event("-0/-A/RC");
    std::filesystem::remove(Path("VELNO1.DAT"));
    FMTSET(1, 1) = FMTSET(2, 1) = 0;  // no season read yet
    ui.Reset();
    Open(1);
    EXPECT_TRUE(ui.shown.empty()) << ui.Texts().front();
    SetRow(0, 1, "0 |1852.0|11.20|.8894|0.300|0.000|0.050|30|Y|Moreton Bay                   _");
    SetRow(1, 1, "15/09/24|Spring Opener                           |0 _");
    ASSERT_TRUE(Save(-1));
    EXPECT_TRUE(ui.shown.empty()) << ui.Texts().front();
    const std::string start = "#Start " + std::string(69, '-'), end = "#End " + std::string(72, '-');
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")),
              test::CrLf({"VELNOR SEASON FILE", "", "Region Control Parameters",
                          "R# MtrsNM MagDn LLRat ARnge AMinG ADupG AO S Comments", start,
                          " 0,1852.0,11.20,.8894,0.300,0.000,0.050,30,Y,Moreton Bay" + std::string(20, ' '), end, "",
                          "Event Details", start, "15/09/24,Spring Opener" + std::string(27, ' ') + ",0  ", end, "",
                          "Season Control Parameters", start, " 0, 3, 3", end, ""}));
}

TEST_F(MasterEditor, SeasonRegionsSortedZeroRowsDroppedControlBlockAdded) {
    Event("-0/-A/RC");
    // A season file without its control block.
    const std::string full = test::Slurp(Path("VELNO1.DAT"));
    test::Spit(Path("VELNO1.DAT"), full.substr(0, full.find("\r\nSeason Control") + 2));
    Open(1);
    const std::string r0 = Row(0, 1), r1 = Row(0, 2), r2 = Row(0, 3);
    SetRow(0, 1, r2);
    SetRow(0, 2, r0);
    SetRow(0, 3, r1);
    const std::string zeros = "|   0.0| 0.00|.0000|0.000|0.000|0.000| 0|N|";
    SetRow(0, 4, "0 " + zeros + rt::Left("all zero" + std::string(30, ' '), 30) + "_");
    SetRow(0, 5, "3 " + zeros + rt::Left("region three" + std::string(30, ' '), 30) + "_");
    ASSERT_TRUE(Save(-1));
    const std::vector<std::string> lines = test::Lines(test::Slurp(Path("VELNO1.DAT")));
    const std::string end = "#End " + std::string(72, '-');
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[5], " 0,1852.0,11.20,.8894,0.300,0.000,0.050,30,Y,Moreton Bay default" + std::string(12, ' '));
    EXPECT_EQ(rt::Left(lines[6], 3), " 1,");
    EXPECT_EQ(rt::Left(lines[7], 3), " 2,");
    EXPECT_EQ(lines[8], " 3,   0.0, 0.00,.0000,0.000,0.000,0.000, 0,N,region three" + std::string(19, ' '));
    EXPECT_EQ(lines[9], end);
    const std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "Season Control Parameters", "#Start " + std::string(69, '-'),
                                              " 0, 3, 3", end, ""}));
}

TEST_F(MasterEditor, VesselRoundTripAndSwitchesByRole) {
    Role(-1, -1, 0, 0);
    Event("-0/-A/RC");
    const std::string before = test::Slurp(Path("VELNO2.DAT"));
    Open(2);
    ASSERT_TRUE(Save(-1));
    EXPECT_EQ(EDSAVED, -1);
    const std::string after = test::Slurp(Path("VELNO2.DAT"));
    EXPECT_EQ(after,
              test::CrLf({"VESSEL DETAILS & TIMER PARAMETERS", "", "VESSEL data :-", "Boat# SPEED   Name       Skipper",
                          "#Start",
                          // The start time as HH:MM:SS: the mask's "." of an empty fraction is not written.
                          "  101,10.00,10:30:00    ,Wave Runner    ,J Citizen       , 0.0, 0.0, 0.0, 0.0,1, %^=" +
                              std::string(6, ' '),
                          "  205,12.50,10:45:00    ,Sea Kestrel    ,M Baxter        , 1.5,-0.5,-2.0, 1.0,2,*+" +
                              std::string(8, ' '),
                          "  317, 8.75,  :  :      ,Pelican Lady   ,R Ngata         , 0.0, 0.0, 0.0, 0.0,3, &1^" +
                              std::string(6, ' '),
                          "#End", "", "TIMER Offset Times :-", "#Start", "1.000,7.000,1.000 ", "0.500,5.000,0.500 ",
                          "2.000,9.000,1.500 ", "#End", ""}));
    // The default start is still read as the default, not as midnight; the others as the file holds them.
    GETDATA();
    EXPECT_EQ(VESSELS(3, 1), DEFSTART);
    EXPECT_EQ(VESSELS(1, 1), "10:30:00");
    // A fraction typed in stays.
    SetRow(0, 1, rt::Replace(Row(0, 1), "10:30:00.   ", "10:30:00.500"));
    ASSERT_TRUE(Save(-1));
    GETDATA();
    EXPECT_EQ(VESSELS(1, 1), "10:30:00.500");
    form.Unload();

    // An empty switches field: " %^=" in the standard role, nothing in the committee role.
    const struct {
        int stdr, comm;
        std::string want;
    } roles[] = {{-1, 0, " %^=" + std::string(6, ' ')}, {0, -1, std::string(10, ' ')}};
    for (const auto& r : roles) {
        Role(0, r.stdr, r.comm, 0);
        Open(2);
        SetRow(0, 1, NoSwitches(Row(0, 1)));
        ASSERT_TRUE(Save(-1));
        EXPECT_EQ(test::Lines(test::Slurp(Path("VELNO2.DAT")))[5].substr(80), r.want) << r.comm;
        form.Unload();
    }
}

TEST_F(MasterEditor, SavesBeyondTheReadersLimitsAreRefused) {
    Event("-0/-A/RC");
    // 62 vessels, then two more typed in: 64 would make every start refuse the file.
    std::vector<std::string> lines = test::Lines(test::Slurp(Path("VELNO2.DAT")));
    const std::string vessel = lines[5];
    lines.erase(lines.begin() + 5, lines.begin() + 8);
    lines.insert(lines.begin() + 5, 62, vessel);
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    test::Spit(Path("VELNO2.DAT"), text);
    GETDATA();
    ASSERT_EQ(NVESSELS, 62);
    Open(2);
    SetRow(0, 63, Row(0, 1));
    SetRow(0, 64, Row(0, 1));
    ui.Reset();
    EXPECT_FALSE(Save(-1));
    EXPECT_EQ(test::Slurp(Path("VELNO2.DAT")), text);
    EXPECT_EQ(EDSAVED, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.Last().style, 16);
    EXPECT_EQ(rt::Left(ui.Last().text, 19), "ERROR - Saving Data");
    EXPECT_NE(ui.Last().text.find("at most 63 vessels (64 entered)"), std::string::npos);
    ui.answers.push_back(7);  // the close prompt: no save
    form.Unload();

    // A region above 30 is refused too.
    const std::string season = test::Slurp(Path("VELNO1.DAT"));
    Open(1);
    SetRow(0, 4, "31|1852.0| 0.00|.0000|0.000|0.000|0.000| 0|N|too far                       _");
    EXPECT_FALSE(Save(-1));
    EXPECT_NE(ui.Last().text.find("from 0 to 30: 31 cannot be kept"), std::string::npos);
    EXPECT_EQ(test::Slurp(Path("VELNO1.DAT")), season);
}

TEST_F(MasterEditor, BlockLongerThanTheRowsIsReportedAndNotSaved) {
    Event("-0/-A/RC");
    // Blank lines count as rows, not as vessels: three more than the spare rows.
    std::string text = test::Slurp(Path("VELNO2.DAT"));
    text.insert(text.find("#End"), "\r\n\r\n\r\n\r\n\r\n\r\n");
    test::Spit(Path("VELNO2.DAT"), text);
    Open(2);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_NE(ui.Last().text.find("holds more lines in a block than the editor has rows"), std::string::npos);
    EXPECT_FALSE(Save(-1));
    EXPECT_EQ(test::Slurp(Path("VELNO2.DAT")), text);
    EXPECT_TRUE(Save(0));  // the scratch copy for the readers of the displayed data
}

// The event list opens as it was left, whatever the editor of the other modes
// or the text window kept; its own state does not reach them.
TEST_F(MasterEditor, EventSelectionKeepsItsOwnWindowState) {
    Event("-0/-A/RC");
    WINSTATE(2) = 2;
    WINSTATE(3) = 2;
    struct Case {
        int mode;
        bool maximised;
    };
    for (const Case c : {Case{3, false}, Case{4, true}}) {
        bool seen = false;
        rt::qt::SetModalHook([&](rt::qt::FormBase&) {
            QApplication::processEvents();
            EXPECT_EQ(form.Widget()->isMaximized(), c.maximised) << c.mode;
            seen = true;
            if (c.mode == 3) {
                form.Widget()->showMaximized();
                QApplication::processEvents();
            }
        });
        EDMODE = c.mode;
        form.ShowModal();
        rt::qt::SetModalHook(nullptr);
        EXPECT_TRUE(seen);
        ui.Reset();
    }
    EXPECT_EQ(WINSTATE(9), 2);
    EXPECT_EQ(WINSTATE(2), 2);
}

TEST_F(MasterEditor, EventListOfTheCurrentFolder) {
    EventFolder();
    ASSERT_EQ(Entries(), 3);
    EXPECT_EQ(Entry(0), "  230917  - Spring Opener 2023" + std::string(17, ' ') + "17/09/23");
    EXPECT_EQ(Entry(1), "*  240915 - Spring Opener - Bramble Reach" + std::string(6, ' ') + "15/09/24");
    EXPECT_EQ(Entry(2), "  RC-A-0  - Redcliffe Committee Course" + std::string(9, ' '));
    EXPECT_EQ(form.EVLISTIX, 2);
    EXPECT_EQ(form.SELCODE, "RC-A-0");
    EXPECT_EQ(form.ControlText("mnuDAT", 0), "New");
    EXPECT_FALSE(form.ControlEnabled("mnuDAT", 1));
    EXPECT_TRUE(form.ControlEnabled("mnuDAT", 2));
    EXPECT_EQ(form.Widget()->windowTitle().toStdString(), "EVENT Selection - Current Data");
    // A click enables APPLY and points the commands at the entry.
    form.CSOptList1->SetListIndex(0);
    EXPECT_TRUE(form.ControlEnabled("mnuDAT", 1));
    EXPECT_EQ(form.LOADCODE, "230917");
}

TEST_F(MasterEditor, NewRefusesBadCodesAndChangesNothingOnNo) {
    EventFolder();
    const std::string sel = test::Slurp(Path("VELNO3.DAT"));
    const std::string ev = test::Slurp(Path("DATA/240915.DAT"));
    const struct {
        std::string answer, message;
    } refused[] = {
        {"rc-b 1", "ERROR:\r\nRC-B1  is not six charactors long OR has an\r\ninvalid Event name two charactor code 'RC'."},
        {"15/9/24", "ERROR:\r\n15/9/24  is an invalid Date."},
        {"1a/09/24", "ERROR:\r\n1A/09/24  is an invalid Date."},
    };
    for (const auto& r : refused) {
        ui.Reset();
        ui.inputs.push_back(r.answer);
        form.mnuDAT_Click(0);
        EXPECT_EQ(ui.shown[0].title, "New Event");
        EXPECT_EQ(ui.shown[0].deflt, "RC-A-0");
        ASSERT_EQ(ui.shown.size(), 2u) << r.answer;
        EXPECT_EQ(ui.Last().text, r.message);
        EXPECT_EQ(EDLOADING, 0);
    }
    ui.Reset();
    ui.inputs.push_back("15/09/24");
    ui.answers.push_back(7);
    form.mnuDAT_Click(0);
    EXPECT_EQ(ui.Last().style, 308);
    EXPECT_NE(ui.Last().text.find("Course designation  240915  already"), std::string::npos);
    EXPECT_EQ(EDLOADING, 0);
    EXPECT_EQ(form.SELCODE, "RC-A-0");
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(test::Slurp(Path("VELNO3.DAT")), sel);
    EXPECT_EQ(test::Slurp(Path("DATA/240915.DAT")), ev);
}

TEST_F(MasterEditor, NewWithTheCopyMakesTheEventActive) {
    EventFolder();
    const std::vector<std::string> sel = test::Lines(test::Slurp(Path("VELNO3.DAT")));
    ui.Reset();
    ui.inputs.push_back("rc-b-1");
    ui.answers.push_back(6);
    form.mnuDAT_Click(0);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(EDSAVED, -1);
    EXPECT_EQ(EDLOADING, 0);
    EXPECT_EQ(ui.Last().text, "Do you wish to copy file set :-\r\n     RC-A-0\r\nto new the course designation:-\r\n"
                              "     RC-B-1\r\n\r\nClick 'Yes' to Copy");
    EXPECT_EQ(test::Slurp(Path("DATA/RC-B-1.DAT")), test::Slurp(Path("DATA/RC-A-0.DAT")));
    std::vector<std::string> want = sel;
    want[3] = "-1/-B/RC";
    EXPECT_EQ(test::Lines(test::Slurp(Path("VELNO3.DAT"))), want);
}

TEST_F(MasterEditor, ApplyAndDelete) {
    EventFolder();
    // APPLY on 240915: it is written into the current folder's line.
    form.CSOptList1->SetListIndex(1);
    EDUNLOCK = 0;
    form.mnuDAT_Click(1);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(test::Lines(test::Slurp(Path("VELNO3.DAT")))[3], "15/09/24");
    EXPECT_EQ(EDUNLOCK, -1);

    // Delete of another event keeps the window open on the entry now first.
    Event("-0/-A/RC");
    rt::KillFile(Path("DATA/230917.DAT"));
    Open(3);
    ASSERT_EQ(Entries(), 2);
    form.CSOptList1->SetListIndex(0);
    ASSERT_EQ(form.LOADCODE, "240915");
    ui.Reset();
    ui.answers.push_back(7);
    form.mnuDAT_Click(3);
    EXPECT_EQ(ui.Last().text, "DELETE ALL files associated with\r\nthe Event Code   240915   ?\r\n");
    EXPECT_TRUE(test::IsFile(Path("DATA/240915.DAT")));
    test::Spit(Path("DATA/230917.DAT"), "x\r\n");
    form.Unload();
    Open(3);
    form.CSOptList1->SetListIndex(0);
    ASSERT_EQ(form.LOADCODE, "230917");
    form.mnuDAT_Click(3);
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(test::IsFile(Path("DATA/230917.DAT")));
    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(form.FNSEV(), "240915");
    EXPECT_EQ(form.LOADCODE, "240915");

    // Delete of the active event selects the entry above it, writes it and closes.
    form.CSOptList1->SetListIndex(1);
    ASSERT_EQ(form.LOADCODE, "RC-A-0");
    form.mnuDAT_Click(3);
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(test::IsFile(Path("DATA/RC-A-0.DAT")));
    EXPECT_EQ(test::Lines(test::Slurp(Path("VELNO3.DAT")))[3], "15/09/24");
    EXPECT_EQ(EVCODE, "240915");
    EXPECT_EQ(EDSAVED, -1);
}

TEST_F(MasterEditor, DoubleClickAppliesAndCloses) {
    EventFolder();
    form.CSOptList1->SetListIndex(0);
    form.CSOptList1_DblClick();
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(test::Lines(test::Slurp(Path("VELNO3.DAT")))[3], "17/09/23");
    EXPECT_EQ(EDSAVED, -1);
}

TEST_F(MasterEditor, ArchiveKeepsWhatCouldNotBeCopied) {
    EventFolder();
    test::Spit(Path("DATA/RC-A-0C.DAT"), "course\r\n");
    test::Spit(Path("DATA/RC-A-0RS.DAT"), "sheet\r\n");
    if (!test::IsDir(ARCHDIR)) rt::MkDir(ARCHDIR);
    rt::MkDir(ARCHDIR + "RC-A-0C.DAT");
    const std::string instructions = test::Slurp(Path("DATA/RC-A-0.DAT"));
    ui.Reset();
    form.mnuDAT_Click(2);
    EXPECT_EQ(ui.shown[0].text, "ARCHIVE ALL files associated with\r\nthe Event Code   RC-A-0   ?\r\n");
    ASSERT_GE(ui.shown.size(), 2u);
    EXPECT_NE(ui.shown[1].text.find(Path("DATA/RC-A-0C.DAT")), std::string::npos);
    EXPECT_EQ(test::Slurp(Path("ARCH/RC-A-0.DAT")), instructions);
    EXPECT_EQ(test::Slurp(Path("ARCH/RC-A-0RS.DAT")), "sheet\r\n");
    EXPECT_FALSE(test::IsFile(Path("DATA/RC-A-0.DAT")));
    EXPECT_EQ(test::Slurp(Path("DATA/RC-A-0C.DAT")), "course\r\n");
    // The active event went: the entry above it became the selection.
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(test::Lines(test::Slurp(Path("VELNO3.DAT")))[3], "15/09/24");
}

TEST_F(MasterEditor, DuplicateTypedCodes) {
    EventFolder();
    SCRATCH1 = "Copy to :-\r\n";
    ui.Reset();
    ui.inputs = {"../../", "AB-C-1"};
    std::string code = "RC-A-1";
    int lok = 0;
    form.DUPCRSE(0, code, lok);
    EXPECT_EQ(lok, -1);
    EXPECT_EQ(code, "AB-C-1");
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[0].title, "Duplicating Instructions");
    EXPECT_EQ(ui.shown[0].deflt, "RC-A-1");
    EXPECT_NE(ui.shown[1].text.find("The file name `../../' contains one"), std::string::npos);
    EXPECT_EQ(ui.shown[2].deflt, "../../");
    EXPECT_EQ(test::Slurp(Path("DATA/AB-C-1.DAT")), test::Slurp(Path("DATA/RC-A-0.DAT")));
    EXPECT_FALSE(test::IsFile(Path("AB-C-1.DAT")));

    // Onto an event that exists: the overwrite question, and No copies nothing.
    const std::string ev = test::Slurp(Path("DATA/240915.DAT"));
    ui.Reset();
    ui.inputs = {"240915"};
    ui.answers = {7};
    form.DUPCRSE(0, code, lok);
    EXPECT_EQ(lok, 0);
    EXPECT_EQ(ui.Last().style, 308);
    EXPECT_NE(ui.Last().text.find("Proceed & overwrite files (Y/N)"), std::string::npos);
    EXPECT_EQ(test::Slurp(Path("DATA/240915.DAT")), ev);

    // A failed copy of the instructions is reported and is no duplicate.
    rt::MkDir(Path("DATA/CD-E-1.DAT"));
    ui.Reset();
    ui.inputs = {"CD-E-1"};
    ui.answers = {6};
    form.DUPCRSE(0, code, lok);
    EXPECT_EQ(lok, 0);
    EXPECT_NE(ui.Last().text.find("ERROR - Duplicating Instructions"), std::string::npos);
}

TEST_F(MasterEditor, CompetitorDeletesOnlyDateCodedEvents) {
    Role(0, 0, 0, -1);
    EventFolder();
    EXPECT_FALSE(form.ControlEnabled("mnuDAT", 3));
    form.CSOptList1->SetListIndex(1);
    EXPECT_TRUE(form.ControlEnabled("mnuDAT", 3));
    form.CSOptList1->SetListIndex(2);
    EXPECT_FALSE(form.ControlEnabled("mnuDAT", 3));
}

// On a first start there is no season file: the season editor starts one.
TEST_F(MasterEditor, MissingSeasonFileIsStartedByTheSeasonEditor) {
    Event("-0/-A/RC");
    std::remove(Path("VELNO1.DAT").c_str());
    ui.Reset();
    Open(1);
    EXPECT_TRUE(ui.shown.empty()) << ui.Last().text;
    // Region 0 with the nautical mile, so that a season saved as it stands works.
    EXPECT_EQ(Row(0, 1), "0 |1852.0| 0.00|.0000|0.000|0.000|0.000|0 |N|" + std::string(30, ' ') + "_");
    EXPECT_EQ(form.Combo1(1)->currentText().toStdString(), "3");
    EXPECT_EQ(form.Combo1(2)->currentText().toStdString(), "3");
    // A date of a past year: no roll-over of the season on the read below.
    SetRow(1, 1, "15/09/19|Spring Opener" + std::string(27, ' ') + "|1 _");
    ASSERT_TRUE(Save(-1));
    const std::string end = "#End " + std::string(72, '-'), start = "#Start " + std::string(69, '-');
    EXPECT_EQ(test::Lines(test::Slurp(Path("VELNO1.DAT"))),
              (std::vector<std::string>{"VELNOR SEASON FILE", "", "Region Control Parameters",
                                        "R# MtrsNM MagDn LLRat ARnge AMinG ADupG AO S Comments", start,
                                        " 0,1852.0, 0.00,.0000,0.000,0.000,0.000,0 ,N," + std::string(31, ' '), end, "",
                                        "Event Details", start,
                                        "15/09/19,Spring Opener" + std::string(27, ' ') + ",1  ", end, "",
                                        "Season Control Parameters", start, " 0, 3, 3", end, ""}));
    form.Unload();
    ui.Reset();
    GETDATA();
    EXPECT_EQ(EVROWS, 1);
    EXPECT_EQ(CTLROWS, 1);
    EXPECT_FLOAT_EQ(METRESNM, 1852.0f);
    for (const std::string& t : ui.Texts()) EXPECT_EQ(t.rfind("ERROR - Getting Data", 0), std::string::npos) << t;
}

}  // namespace
}  // namespace velnor
