// The abeam-offset file: one record per abeam or transit row of the run sheet
// within the abeam band, its fields and angle columns, and the sorted order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "rt/files.h"
#include "runsheet/abeamoffset.h"
#include "state/core.h"
#include "state/course.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::CrLf;
using test::Lines;
using test::Slurp;
using test::Spit;

// Leg 1 (ending on course line 2) heads 78.700 magnetic, leg 2 200.000.
const std::string kCourse = CrLf({"GC-C-0 - Test Course",
                                  "0.889400, 1.000000 1.000000 27S~153E 35 2.0, 11.30, 0 3 3  N N, 1 Y N N N N N,,,,,,",
                                  "10.00,10:30:00",
                                  "  1,12.400-08.950,       ,*START OF EVENT                               ,",
                                  "  2,12.400-09.962,  0.900,*T/Pnt#02                                     , 78.700",
                                  "  3,13.250-10.200,  1.000,*T/Pnt#03                                     ,200.000",
                                  "  4,14.190-09.557,  1.100,*FINISH                                       ,123.456"});

const std::string kStart = "   ,12.400-08.950,  0.000,*START OF EVENT,";

std::string RunSheet(const std::string& speed, const std::string& options, const std::vector<std::string>& rows) {
    std::string text = CrLf({"GC-C-0 - Test Course",
                             "0.889400, 1.000000 1.000000 27S~153E 35 2.0, 11.30, 0 3 3  N N, " + options + ",,,,,,",
                             speed + ",10:30:00"});
    for (const auto& r : rows) text += r + "\r\n";
    return text;
}

// A record's comma fields, numbered from 1.
std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> f{""};
    size_t p = 0, q;
    while ((q = record.find(',', p)) != std::string::npos) {
        f.push_back(record.substr(p, q - p));
        p = q + 1;
    }
    EXPECT_EQ(p, record.size()) << "every field ends in a comma";
    return f;
}

// The chosen fields of each record, joined by "|".
std::vector<std::string> Pick(const std::vector<std::string>& records, std::initializer_list<size_t> fields) {
    std::vector<std::string> out;
    for (const auto& r : records) {
        const auto f = Fields(r);
        std::string joined;
        for (size_t n : fields) joined += (joined.empty() ? "" : "|") + f.at(n);
        out.push_back(joined);
    }
    return out;
}

const std::string kBlank(8, ' ');

class AbeamOffsetTest : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        NameActiveEvent("GC-C-0");
        MAGDEV = 11.3f;
    }
    std::vector<std::string> Build(const std::string& runSheet) {
        Spit(FILENAMES(6), kCourse);
        Spit(FILENAMES(7), runSheet);
        BUILDRSHO();
        return Lines(Slurp(FILENAMES(9)));
    }
    std::vector<std::string> Build10(const std::vector<std::string>& rows) {
        return Build(RunSheet("10.00", "1 N N N N N N", rows));
    }
};

TEST_F(AbeamOffsetTest, AbeamRecordFieldsAndColumns) {
    const std::string row = " 1,             , 0.444,*Abeam Test buoy (250s)";
    auto out = Build(RunSheet("10.00", "1 Y N N N N N", {kStart, row}));
    EXPECT_EQ(ERRFLAG, 0);
    ASSERT_EQ(out.size(), 1u);
    const auto f = Fields(out[0]);
    ASSERT_EQ(f.size(), 89u);
    const std::vector<std::string> head(f.begin() + 1, f.begin() + 12);
    const std::vector<std::string> expected = {"  1",     "  0",    " 0.444", "    128",
                                               "  168.7", "  78.700", "   160", "  A#1.1",
                                               FNLJUST("Test buoy (250s)", 34),   "   250m", " 0.444"};
    EXPECT_EQ(head, expected);
    EXPECT_EQ(f[12], "  0.1149");  // 40 degrees forward of the beam
    EXPECT_EQ(f[52], "  0.0016");  // at the beam: the fraction of the bearing alone
    EXPECT_EQ(f[53], kBlank + "*");
    for (size_t n = 54; n <= 88; ++n) EXPECT_EQ(f[n], kBlank) << n;

    out = Build10({kStart, row});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Fields(out[0])[8], "    A#2");  // the count starts at 1 without the per-leg label
}

TEST_F(AbeamOffsetTest, ForwardColumnsBeforeTheLegStartAreBlank) {
    const auto out = Build10({kStart, "  1,,  0.050,*Abeam Near the start (250s)"});
    ASSERT_EQ(out.size(), 1u);
    const auto f = Fields(out[0]);
    // 0.135 NM off: from about 20 degrees forward the point lies before the leg.
    for (size_t n = 12; n <= 32; ++n) EXPECT_EQ(f[n], kBlank) << n;
    EXPECT_EQ(f[33], "  0.0481");  // 19 degrees
    EXPECT_EQ(f[52], "  0.0016");
}

TEST_F(AbeamOffsetTest, TransitColumnsRunPastTheBeamUntilTheMarksAreInLine) {
    const auto out = Build10({kStart, "  1,,  0.800,*Tran> Front mark + Rear mark/168.7M (0.3s0.1)"});
    ASSERT_EQ(out.size(), 1u);
    const auto f = Fields(out[0]);
    EXPECT_EQ(f[8], "    T#2");
    EXPECT_EQ(f[9], FNLJUST("Front mark + Rear mark 168.7M (0.3s0.1)", 34));
    EXPECT_EQ(f[52], "  0.1037");           // the offset 0.1 NM plus the bearing fraction
    EXPECT_EQ(f[53], "   0.100*");          // the offset itself
    EXPECT_EQ(f[71], "  0.0062");           // 18 degrees aft
    EXPECT_EQ(f[72], "=" + std::string(7, ' '));  // 19 degrees: in line
    for (size_t n = 73; n <= 88; ++n) EXPECT_EQ(f[n], kBlank) << n;
}

TEST_F(AbeamOffsetTest, BandAndSide) {
    struct Case {
        const char* speed;
        const char* start;  // bracket of the start row
        const char* mark;   // bracket of the abeam row
        int records;
    };
    const Case cases[] = {
        {"10.00", "", "(250s)", 1},        {"10.00", "", "(0.25P0.1)", 1}, {"10.00", "", "(0.25)", 0},
        {"10.00", "", "(40s)", 0},         {"10.00", "", "(18000s)", 1},   {"10.00", "", "(19000s)", 0},
        {"13.00", "", "(250s)", 0},        {"13.00", "(100-5000)", "(120s)", 1},
        {"13.00", "(100-5000)", "(90s)", 0}, {"13.00", "(100-5000)", "(4900s)", 1},
        {"13.00", "(100-5000)", "(5100s)", 0}, {"10.00", "(100-1)", "(250s)", 0},
        {"10.00", "(0-5000)", "(250s)", 0},
        // A note in brackets, or a bracket left open, after the sighting's own.
        {"10.00", "", "(250s) <note>", 1}, {"10.00", "", "(250s) pile{1", 1}, {"10.00", "", "{250s} (lit)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " " + c.start + " " + c.mark);
        const auto out = Build(RunSheet(c.speed, "1 N N N N N N",
                                        {kStart + c.start, std::string("  1,,  0.900,*Abeam Buoy ") + c.mark}));
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(static_cast<int>(out.size()), c.records);
    }

    const auto out = Build10({kStart, "  1,,  0.900,*Abeam Buoy (0.25P0.1)"});
    ASSERT_EQ(out.size(), 1u);
    const auto f = Fields(out[0]);
    EXPECT_EQ(f[2], " -1");
    EXPECT_EQ(f[4], "     29");  // 28.7 at 40 degrees forward, counted from the next degree
    EXPECT_EQ(f[5], "  348.7");
    EXPECT_EQ(f[10], "   463m");
    EXPECT_EQ(f[52], "  0.1013");  // the along-track offset 0.1 NM
}

TEST_F(AbeamOffsetTest, RecordsSortByLegSideAndDistance) {
    const auto out = Build10({kStart, "  1,,  0.100,*Abeam Port pile (0.2p)", "   ,,  0.200,*Abeam Near pile (0.2s)",
                              "   ,,  0.200,*Abeam Far pile (0.2s)", "   ,,  0.400,*T/Pnt,",
                              "  2,,  0.200,*Abeam Next pile (0.2s)"});
    // Leg, side, distance into the leg, leg heading.
    const std::vector<std::string> expected = {"  1|  0| 0.300|  78.700", "  1|  0| 0.500|  78.700",
                                               "  1| -1| 0.100|  78.700", "  2|  0| 0.200| 200.000"};
    EXPECT_EQ(Pick(out, {1, 2, 3, 6}), expected);
}

// Distances of 100 NM and more keep every digit (the fields grow) and sort
// as distances, each way the rows give them.
TEST_F(AbeamOffsetTest, DistancesOf100NMAndMoreStayWholeAndInOrder) {
    const struct {
        const char* options;
        std::vector<std::string> rows;
    } cases[] = {
        {"1 N N N N N N",
         {kStart, "  1,,120.500,*Abeam Far pile (0.2s)", "   ,, 25.000,*Abeam Farther pile (0.2s)",
          "   ,,  4.500,*T/Pnt,", "  2,, 99.500,*Abeam Next pile (0.2s)", "   ,,  0.700,*Abeam Last pile (0.2s)"}},
        {"2 N N N N N N",
         {kStart, "  1,,120.500,*Abeam Far pile (0.2s)", "   ,,145.500,*Abeam Farther pile (0.2s)",
          "   ,,150.000,*T/Pnt,", "  2,, 99.500,*Abeam Next pile (0.2s)", "   ,,100.200,*Abeam Last pile (0.2s)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const auto out = Build(RunSheet("10.00", c.options, c.rows));
        EXPECT_EQ(ERRFLAG, 0);
        // Leg, distance into the leg, distance from the start.
        EXPECT_EQ(Pick(out, {1, 3, 11}), (std::vector<std::string>{"  1|120.500|120.500", "  1|145.500|145.500",
                                                                   "  2|99.500|249.500", "  2|100.200|250.200"}));
    }
}

TEST_F(AbeamOffsetTest, StageTimesSpeedChangesAndProgressiveDistances) {
    // Distance into the leg, time and distance from the start of each record.
    auto times = [](const std::vector<std::string>& out) { return Pick(out, {3, 7, 11}); };
    auto out = Build10({kStart, "  1,,  0.500,*Abeam A (250s)", "   ,,  0.500,*T/Pnt,", "  2,,  0.000,*START OF STAGE/2,",
                        "   ,,  0.000,.START OF STAGE/3,", "   ,,  0.500,*Abeam B (250s)",
                        "   ,,  0.100,.START OF SPEED @20,", "   ,,  0.500,*Abeam C (250s)"});
    EXPECT_EQ(ERRFLAG, 0);
    // B: 1.5 NM at 10 kn and 300 s of stages; C: 0.1 NM more at 10 kn, then 0.5 at 20.
    EXPECT_EQ(times(out), (std::vector<std::string>{" 0.500|   180| 0.500", " 0.500|   840| 1.500", " 1.100|   966| 2.100"}));

    out = Build(RunSheet("10.00", "2 N N N N N N",
                         {kStart, "  1,,  0.200,*Abeam A (250s)", "   ,,  0.500,*Abeam B (250s)", "   ,,  0.900,*T/Pnt,",
                          "  2,,  0.300,*Abeam C (250s)"}));
    EXPECT_EQ(times(out), (std::vector<std::string>{" 0.200|    72| 0.200", " 0.500|   180| 0.500", " 0.300|   432| 1.200"}));
}

TEST_F(AbeamOffsetTest, AllRecordsOfALongRunSheetAreSorted) {
    std::vector<std::string> rows{kStart};
    for (int n = 1; n <= 660; ++n) {
        const int leg = 1 + (n - 1) / 330;
        const std::string side = n % 2 ? "s" : "p";
        rows.push_back(FMTNUM(leg, 0, 3) + ",,  0.001,*Abeam Mark (0.2" + side + ")");
    }
    auto out = Build10(rows);
    EXPECT_EQ(ERRFLAG, 0);
    ASSERT_EQ(out.size(), 660u);
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
    EXPECT_EQ(Fields(out[0])[8], "    A#2");
    EXPECT_EQ(Fields(out[659])[3], " 0.330");

    // Rows past the run sheet's 700 are an error, and nothing is left half written.
    rows.resize(702, "  2,,  0.001,*T/Pnt,");
    out = Build10(rows);
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(ui.Last().text,
              "ERROR - Offset Angles\r\n" + FILENAMES(7) + "\r\n\r\nLine 704: more than 700 rows in all.");
    EXPECT_TRUE(out.empty());
}

TEST_F(AbeamOffsetTest, UnusableRowsEndInAReportWithNothingWritten) {
    struct Case {
        const char* speed;
        const char* row;
        const char* errorText;
    };
    // Each names the file and the line.
    const Case cases[] = {
        {"10.00", "  1,,  0.500,*Abeam Buoy (1e39s)", "Line 6: a value the offsets cannot hold (Overflow)."},
        {"10.00", "  1,,  0.500,*Abeam Buoy (0.2s1e39)", "Line 6: a value the offsets cannot hold (Overflow)."},
        {"10.00", "99999,,  0.500,*Abeam Buoy (250s)", "Line 6: a value the offsets cannot hold (Overflow)."},
        {"10.00", "  1,,  1e12,*Abeam Buoy (250s)", "Line 6: a value the offsets cannot hold (Overflow)."},
        // no course line after it
        {"10.00", "700,,  0.500,*Abeam Buoy (250s)", "Line 6: a value the offsets cannot hold (Subscript out of range)."},
        {"0.00", "  1,,  0.500,*Abeam Buoy (250s)", "Line 3: the run sheet's speed is 0 knots: no times can be worked out."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ui.shown.clear();
        const auto out = Build(RunSheet(c.speed, "1 N N N N N N", {kStart, "  1,,  0.100,*Abeam Good buoy (250s)", c.row}));
        EXPECT_EQ(ERRFLAG, -1);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "ERROR - Offset Angles\r\n" + FILENAMES(7) + "\r\n\r\n" + c.errorText);
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(AbeamOffsetTest, MissingFilesAreReported) {
    Spit(FILENAMES(9), "old records\r\n");
    Spit(FILENAMES(7), RunSheet("10.00", "1 N N N N N N", {kStart, "  1,,  0.900,*Abeam Buoy (250s)"}));
    BUILDRSHO();
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(ui.Last().text.rfind("ERROR - Offset Angles\r\n\r\nFile not found", 0), 0u) << ui.Last().text;
    EXPECT_EQ(Slurp(FILENAMES(9)), "");

    ui.shown.clear();
    rt::KillFile(FILENAMES(7));
    Spit(FILENAMES(6), kCourse);
    BUILDRSHO();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("Run Sheet File not yet created OR is bad ??", 0), 0u);
    EXPECT_EQ(Slurp(FILENAMES(9)), "");
}

TEST_F(AbeamOffsetTest, BuilderOffsetsGiveTheRecordsTypedOnesDo) {
    // The fixture event's course and run sheet as the builders write them:
    // the builder notes an abeam's offset in braces, a crew types it in
    // round brackets; both give the same records.
    EVCODE = "RC-A-0";
    SETEVFN();
    Spit(FILENAMES(6), Slurp(test::Fixture("expected/RC-A-0C.DAT")));
    std::string runSheet = Slurp(test::Fixture("expected/RC-A-0RS.DAT"));
    // Leg, side, distance into the leg (progressive mode), leg heading, metres;
    // below the start row's band of 200 m: 156 m, 70 m and 6 m.
    const std::vector<std::string> expected = {
        "  2| -1| 0.590|  33.702|   874m", "  3|  0| 0.756| 153.956|   274m", "  6|  0| 0.735| 298.851|   367m",
        "  7|  0| 0.391|   0.000|  1500m", "  7|  0| 0.652|   0.000|  1717m", "  7| -1| 0.012|   0.000|   561m",
        "  8|  0| 0.736|  49.129|   237m", "  9|  0| 1.530| 283.401|   456m", "  9|  0| 2.568| 283.401|   867m"};
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "round brackets" : "the builder's braces");
        if (typed) {
            std::replace(runSheet.begin(), runSheet.end(), '{', '(');
            std::replace(runSheet.begin(), runSheet.end(), '}', ')');
        }
        Spit(FILENAMES(7), runSheet);
        BUILDRSHO();
        EXPECT_EQ(ERRFLAG, 0);
        EXPECT_EQ(Pick(Lines(Slurp(FILENAMES(9))), {1, 2, 3, 6, 10}), expected);
    }
}

TEST_F(AbeamOffsetTest, BuilderNotationWithinFiveMetresAndTransitRatio) {
    // A start band from 1 m: the "<3p>" form holds metres as "{...}" does; a
    // transit's ratio after its side letter is no along-track offset.
    const auto out = Build10({"   ,12.400-08.950,  0.000,*START OF EVENT (1-5000),",
                              "  1,,  0.300,*Abeam Post<3p>",
                              "   ,,  0.600,*Tran> Lead front +Lead rear/168.8M{370s-1.7x}"});
    EXPECT_EQ(ERRFLAG, 0);
    ASSERT_EQ(out.size(), 2u);
    const auto post = Fields(out[1]), lead = Fields(out[0]);
    EXPECT_EQ(post[2], " -1");
    EXPECT_EQ(post[10], "     4m");  // 3 m in whole thousandths of a NM
    EXPECT_EQ(lead[2], "  0");
    EXPECT_EQ(lead[10], "   370m");
    // 40 degrees forward of the beam: 0.2 NM x tan 40 (0.1678) and the bearing's fraction.
    EXPECT_EQ(lead[12], "  0.1703");
}

}  // namespace
}  // namespace velnor
