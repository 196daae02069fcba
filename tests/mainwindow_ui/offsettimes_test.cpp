// The RUN SHEET menu's printouts of a run sheet built here: the offset-times
// command's abeam sheets and clock labels, and the formatted run sheet's timed
// transit sights, read from the builder's own offset notation.
#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "mainformtest.h"
#include "mainwindow/MainForm.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/textwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Lines;
using test::Slurp;

class BuiltSheetPrintouts : public test::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        CopyFixture("expected/RC-A-0C.DAT", "DATA/RC-A-0C.DAT");
        // The vessel runs at 8 knots; the transit marks have short names, so
        // the builder's notation fits the description.
        test::ReplaceInFile(Path("VELNO2.DAT"), "  101,10.00,", "  101, 8.00,");
        test::ReplaceInFile(Path("VELNOS.TBL"), " Front lead - Kestrel Is           ",
                            " Lead front                        ");
        test::ReplaceInFile(Path("VELNOS.TBL"), " Rear lead - Kestrel Hill          ",
                            " Lead rear                         ");
        forms[2].Watch("TXTITLE", TXTITLE);
        forms[2].script = [this] { shown.push_back(Slurp(FILENAMES(10))); };
        Start();
        Role(0);
        main->BUILDCR(0);
        ASSERT_EQ(ERRFLAG, 0);
        VESSELS(ACTVES, 4) = "";
        ui.Reset();
    }
    std::vector<std::string> shown;  // the print file at each showing of the text window
};

TEST_F(BuiltSheetPrintouts, OffsetTimesSheetsAndClockLabels) {
    TMROFFOK = 0;  // no timer offsets: the abeam sheets and clock labels alone
    main->mnuRunShOpt_Click(4);
    ASSERT_EQ(shown.size(), 4u);
    // Leg 2's abeam of the spoil ground buoy, 874 m to port: 1.358 NM from the
    // start at 8 knots is 611 s (10:40:11). At 40 degrees forward of the beam
    // the mark is 0.472 NM x tan 40 + 0.0025 NM (the beam bearing's fraction)
    // = 0.3985 NM before it, 179 s earlier: 10:37:12, 2:59 before the beam,
    // 7:12 on a stop watch started at the start.
    const struct {
        const char* title;
        const char* fortyForward;
    } sheets[] = {{"ACTUAL Times MM:SS at Abeam OFFSETS", "| 344-4037:12 "},
                  {"OFFSET Times MM:SS prior to Abeams", "| 344-40 2:59 "},
                  {"STOP WATCH Times MM:SS at Abeam OFFSETS", "| 344-40 7:12 "}};
    // Every abeam from 200 m (the start row's band) and the transit.
    const char* const labels[] = {"A#2.2", "A#3.2", "A#6.2", "A#7.1", "A#7.4",
                                  "A#7.7", "A#8.2", "A#9.2", "A#9.3", "T#9.4"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(sheets[k].title);
        const std::vector<std::string> lines = Lines(shown[static_cast<size_t>(k)]);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].rfind(sheets[k].title, 0), 0u) << lines[0];
        EXPECT_NE(std::find(lines.begin(), lines.end(), sheets[k].fortyForward), lines.end());
        for (const char* label : labels) {
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(label) != std::string::npos;
            });
            EXPECT_TRUE(found) << label;
        }
    }
    // Line 5 of an abeam label: the offset notation the builder wrote.
    const std::string clockLabels = shown[3];
    for (const char* line5 : {"156s    34 M    ", "        874p    154 M           ", "274s    180 M           6s"})
        EXPECT_NE(clockLabels.find(line5), std::string::npos) << line5;
}

TEST_F(BuiltSheetPrintouts, TimedTransitSightOfTheBuildersNotation) {
    // The crew adds the metres to time to the builder's transit row.
    const std::string built = ".Tran< Lead front +Lead rear/169.0M{557p-1.5x}";
    std::string sheet = Slurp(FILENAMES(7));
    const size_t at = sheet.find(built);
    ASSERT_NE(at, std::string::npos) << sheet;
    sheet.insert(at + built.size() - 1, "@50");
    test::Spit(FILENAMES(7), sheet);
    main->mnuRunShOpt_Click(3);
    ASSERT_EQ(shown.size(), 1u);
    // 50 m at 8 knots (4.116 m/s) take 12.1 s.
    EXPECT_NE(shown[0].find(" Tran< Lead front +Lead rear/169.0M{557p12.1} "), std::string::npos) << shown[0];
}

}  // namespace
}  // namespace velnor
