// Run sheets of every kind the program builds, through the run-sheet editor:
// saved unchanged, and exported to CSV and imported back into an emptied
// sheet, they keep their rows, their markers and their printout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/settings.h"
#include "course/competitor.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/prestart.h"
#include "editor/EditorForm.h"
#include "editorevent.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "runsheet/gpsrunsheet.h"
#include "runsheet/tpntrunsheet.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/options.h"
#include "state/runsheet.h"

namespace velnor {
namespace {

class RunSheetCsv : public EditorEvent {
protected:
    void SetUp() override {
        EditorEvent::SetUp();
        Role(0, -1, 0, 0);
        BUILDCRSE(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BUILDCRSD(-1);
        ASSERT_EQ(ERRFLAG, 0);
        BLDPRST();
        rt::MkDir(Path("VeCSV"));
        FORMTBL(7) = &options;
    }
    void TearDown() override {
        FORMTBL(7) = nullptr;
        EditorEvent::TearDown();
    }
    // The rows as the writers read them (the filler blank).
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 1; i <= form.NBODY; ++i) rows.push_back(rt::Replace(Body(i), "_", " "));
        while (!rows.empty() && rows.back().find_first_not_of(" .|") == std::string::npos) rows.pop_back();
        return rows;
    }
    std::string Printout() {
        PRTCODES();
        PRINTRSHT(0, 0, 0);
        EXPECT_EQ(ERRFLAG, 0);
        return test::Slurp(FILENAMES(10));
    }
    // Saves from the File menu, as the user does.
    void Save() {
        form.mnuFile.Item(1)->trigger();
        ASSERT_EQ(EDDIRTY, 0);
    }
    // The options dialog proceeding with what its Process leaves.
    void Proceed(std::function<void()> more) {
        options.script = [more] {
            OKFLAG(0) = -1;
            more();
        };
    }
    test::RecordingForm options;
};

// Types digits, blanks and points as the keyboard sends them: key and text.
void typeKeys(QWidget* w, const std::string& text) {
    for (char c : text) {
        const int key = c == ' ' ? Qt::Key_Space : c == '.' ? Qt::Key_Period : Qt::Key_0 + (c - '0');
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(w, &up);
    }
}

struct Sheet {
    const char* kind;
    std::function<void()> build;
};

TEST_F(RunSheetCsv, EveryKindOfSheetKeepsItsRowsMarkersAndPrintout) {
    const auto gps = [](const char* options) {
        return [options] {
            GPSOPTS(1, ROLEIDX) = options;
            BLDGPSRS(1);
            ASSERT_EQ(OKFLAG(0), -1);
        };
    };
    const Sheet sheets[] = {
        {"the fixture's standard sheet with a pre-start leg", [] {}},
        {"T/Pnt with an abeam sighting",
         [this] { test::Spit(FILENAMES(7), test::Slurp(test::Fixture("printouts/RC-A-0RA.DAT"))); }},
        {"competitor",
         [] {
             PRSTPARM(-1) = " 1 0";
             BLDCPRSH(6, 7);
         }},
        {"GPS segmented", gps("0.05B~~~~*")},
        {"GPS pre-start", gps("0.05B~0.3~90~~*")},
        {"GPS false start/finish", gps("0.05B~~90~0.3~*")},
    };
    const std::string csv = Path("VeCSV/sheet.csv");
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.kind);
        ERRFLAG = 0;
        test::Spit(FILENAMES(7), test::Slurp(test::Fixture("events/RC-A-0RE.DAT")));
        s.build();
        ASSERT_EQ(ERRFLAG, 0);
        const std::string built = test::Slurp(FILENAMES(7));
        const std::string printed = Printout();

        // Opened and saved with nothing changed: the printout stays (unless the
        // editor wrote the start time in its own form).
        Open(5);
        Save();
        form.Unload();
        const std::string saved = Printout();
        if (test::Lines(test::Slurp(FILENAMES(7)))[2] == test::Lines(built)[2]) {
            EXPECT_EQ(saved, printed);
        }

        // Exported, then imported into the sheet emptied of its rows.
        Open(5);
        const std::vector<std::string> rows = Rows();
        Proceed([csv] { DBXRESULT = csv; });
        form.mnuFileExp.Item(0)->trigger();
        form.Unload();
        // The sheet emptied: its header, and blank lines to give the rows room.
        const std::vector<std::string> lines = test::Lines(built);
        test::Spit(FILENAMES(7), test::CrLf({lines[0], lines[1], lines[2]}) + std::string(2 * lines.size(), '\n'));
        Open(5);
        ASSERT_NE(Rows(), rows);
        PATHOPTS(2, 0) = csv;
        PATHOPTS(2, 1) = "2`1`2`3`4";
        Proceed([] {});
        form.mnuFile.Item(4)->trigger();
        for (const std::string& t : ui.Texts()) ADD_FAILURE() << t;
        EXPECT_EQ(Rows(), rows);
        Save();
        form.Unload();
        EXPECT_EQ(Printout(), saved);
        ui.Reset();
    }
}

// The lengths of legs from a few cables to sixty miles go to the CSV file
// whole at every number of distance decimals.
TEST_F(RunSheetCsv, LegLengthsExportWholeAtEveryDecimal) {
    const double legs[] = {0.05, 1.4, 12.3, 60.0};
    const std::string csv = Path("VeCSV/legs.csv");
    for (int d = 3; d <= 6; ++d) {
        SCOPED_TRACE(std::to_string(d) + " decimals");
        const std::string dd = std::to_string(d);
        test::Spit(Path("DATA/RC-A-0.DAT"),
                   test::CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 " + dd + " " + dd + " N N,,,,,,", "",
                               "", "  1,05.000-05.000,,START OF EVENT,", "  2,090T0.05,,,", "  3,090T1.4,,,",
                               "  4,090T12.3,,,", "  5,090T60,,,"}));
        GETDATA();
        ASSERT_EQ(DISTDEC, d);
        MRGTBLS();
        BuildCourseAndRunSheet();
        ASSERT_EQ(ERRFLAG, 0);
        Open(5);
        Proceed([csv] { DBXRESULT = csv; });
        form.mnuFileExp.Item(0)->trigger();
        form.Unload();
        for (const std::string& t : ui.Texts()) ADD_FAILURE() << t;
        std::vector<double> lengths;
        for (const std::string& l : test::Lines(test::Slurp(csv))) {
            const std::vector<std::string> f = rt::SplitTrim(l, ',');
            if (f.size() >= 3 && (f[2].find("T/Pnt") != std::string::npos || f[2].find("FINISH") != std::string::npos))
                lengths.push_back(rt::Val(f[1]));
        }
        ASSERT_EQ(lengths.size(), 4u) << test::Slurp(csv);
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(lengths[k], legs[k], 0.002) << k;
        ui.Reset();
    }
}

// A heading the user did not touch is written back as the file held it; one
// the user typed is written as typed.
TEST_F(RunSheetCsv, UntouchedHeadingsAreWrittenAsRead) {
    GPSOPTS(1, ROLEIDX) = "0.05B~~~~*";
    BLDGPSRS(1);
    ASSERT_EQ(OKFLAG(0), -1);
    const std::string built = test::Slurp(FILENAMES(7));
    ASSERT_NE(built.find(",119.595\r\n"), std::string::npos);
    Open(5);
    int row = 0;
    for (int i = 1; i <= form.NBODY && !row; ++i)
        if (Body(i).find("|119.5_") != std::string::npos) row = i;
    ASSERT_GT(row, 0);
    Save();
    std::vector<std::string> saved = test::Lines(test::Slurp(FILENAMES(7)));
    EXPECT_EQ(saved[static_cast<size_t>(row + 2)].substr(saved[static_cast<size_t>(row + 2)].rfind(',') + 1), "119.595");

    // Typed over, the heading is the user's.
    form.sitxEdit1(row)->setFocus();
    form.sitxEdit1(row)->setCursorPosition(static_cast<int>(Body(row).size()) - 6);
    typeKeys(form.sitxEdit1(row), " 80.0");
    Save();
    saved = test::Lines(test::Slurp(FILENAMES(7)));
    EXPECT_EQ(saved[static_cast<size_t>(row + 2)].substr(saved[static_cast<size_t>(row + 2)].rfind(',') + 1), " 80.0");
}

// An import the rows cannot take whole changes nothing and says why: a file
// with no row, or more rows than this opening of the editor has.
TEST_F(RunSheetCsv, ImportThatCannotBeTakenWholeChangesNothing) {
    struct Case {
        int mode, job, menu;
        std::string settings, file, says;
    };
    std::string many = "Leg,Lengths,Description,MagHdg\r\n";
    for (int i = 1; i <= 260; ++i) many += std::to_string(i) + ",1,*Mark,90\r\n";
    const Case cases[] = {
        {4, 5, 12, "2`2`3`4", test::CrLf({"Name,Lat,Lon,Note", "none,here,,"}), "No row of the file was taken"},
        {5, 6, 4, "2`1`2`3`4", test::CrLf({"Leg,Lengths,Description,MagHdg", ",,,"}), "No row of the file was taken"},
        {5, 6, 4, "2`1`2`3`4", many, "The file gives 261 rows; the editor has room for 200 in this opening."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const std::string csv = Path("VeCSV/in.csv");
        test::Spit(csv, c.file);
        PATHOPTS(c.mode == 4 ? 1 : 2, 0) = csv;
        PATHOPTS(c.mode == 4 ? 1 : 2, 1) = c.settings;
        Open(c.mode);
        std::vector<std::string> before;
        for (int i = 1; i <= form.NBODY; ++i) before.push_back(Body(i));
        ui.Reset();
        Proceed([] {});
        form.mnuFile.Item(c.menu)->trigger();
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.Last().text.find(c.says), std::string::npos) << ui.Last().text;
        EXPECT_EQ(ui.Last().style, 16);
        for (int i = 1; i <= form.NBODY; ++i) EXPECT_EQ(Body(i), before[static_cast<size_t>(i - 1)]) << i;
        EXPECT_EQ(EDDIRTY, 0);
        form.Unload();
    }
}

}  // namespace
}  // namespace velnor
