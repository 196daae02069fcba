// The abeam-offset sheets from a hand-written abeam-offset file of two legs on
// the fixture run sheet (10 knots from 10:30:00).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/masterdata.h"
#include "printfixture.h"
#include "printouts/abeamsheets.h"
#include "runsheet/abeamoffset.h"
#include "state/course.h"

namespace velnor {
namespace {

using namespace printtest;

// One record: the fixed fields and the offset columns by field number
// (12..52 forward of the beam, 53 the marker, 54..88 aft); others blank.
struct Record {
    int leg, side, first;
    double beam, heading;
    int time;
    std::string label, name, metres, fromStart;
    std::map<int, std::string> columns;
};

std::string RecordLine(const Record& r) {
    std::string s = FMTNUM(r.leg, 0, 3) + "," + FMTNUM(r.side, 0, 3) + "," + FMTNUM(0.5, 3, 6) + "," +
                    FMTNUM(r.first, 0, 7) + "," + FMTNUM(r.beam, 1, 7) + "," + FMTNUM(r.heading, 3, 8) + "," +
                    FMTNUM(r.time, 0, 6) + "," + FNRJUST(r.label, 7) + "," + FNLJUST(r.name, 34) + "," +
                    FNRJUST(r.metres, 7) + "," + FNRJUST(r.fromStart, 6) + ",";
    for (int f = 12; f <= 88; ++f) {
        const auto it = r.columns.find(f);
        std::string c = it != r.columns.end() ? FNRJUST(it->second, 8) : std::string(8, ' ');
        if (f == 53) c += "*";
        s += c + ",";
    }
    return s;
}

class AbeamSheets : public PrintRunSheet {
protected:
    void SetUp() override {
        PrintRunSheet::SetUp();
        Lay();
        Spit(FILENAMES(9), Slurp(test::Fixture("printouts/RC-A-0AO.TXT")));
    }
};

// Leg 2 (heading 33.7): one starboard abeam at 10 knots, 456 s from the
// start: 0.03 NM before it is 11 s earlier (10:37:25). Leg 3: a starboard
// abeam, a starboard transit and a port abeam printed first.
TEST_F(AbeamSheets, TwoLegsByMode) {
    const struct {
        int mode;
        std::string title, note, leg2Row51, portRow52;
    } cases[] = {
        {1, "ACTUAL Times MM:SS at Abeam OFFSETS", "EARLY.", "| 122 | 37:31 ",
         "       |  65-0024:20>     | 244-0044:58        | 250-0046:26"},
        {2, "OFFSET Times MM:SS prior to Abeams", "LATE. ", "| 122 |   :05 ",
         "       |  65-0024:00>     | 244-00  :02        | 250-00  :14"},
        {3, "STOP WATCH Times MM:SS at Abeam OFFSETS", "EARLY.", "| 122 |  7:31 ",
         "       |  65-00 5:40>     | 244-0014:58        | 250-0016:26"},
    };
    for (const auto& c : cases) {
        CRSGRID(1, 1) = "course text";
        PRINTROFF(c.mode);
        NoMessages();
        EXPECT_EQ(ERRFLAG, 0);
        const std::vector<std::string> out = Lines(Out(10));
        ASSERT_EQ(out.size(), 4u + (1 + 47 + 2 + 3) + (1 + 49 + 2 + 3)) << c.mode;
        EXPECT_EQ(out[0], c.title + " vs Bearing - '>' signifies before start.");
        EXPECT_EQ(out[1], "Vessel Speed = 10.0 Kts   Start Time = 10:30:00");
        EXPECT_EQ(out[2], "Abeam distances shown in metres & distances from start in NM");
        EXPECT_EQ(out[3], "");
        EXPECT_EQ(out[4], "LEG  2 : 33.7M " + std::string(60, '*'));
        const std::vector<std::string> leg2 = {"           A#3", "|STBD>|  Spoil", "|Brg M| ground",
                                               "|NoDev|   463m", "|     |  1.268", "|  83-40     -",
                                               "|  84 |      -"};
        EXPECT_EQ(std::vector<std::string>(out.begin() + 5, out.begin() + 12), leg2);
        EXPECT_EQ(out[49], c.leg2Row51);
        EXPECT_EQ(out[52], "");
        EXPECT_EQ(out[53], "Note:- The cLOCK time being LESS then the above time indicates " + c.note);
        EXPECT_EQ(out[57], "LEG  3 : 154.0M " + std::string(60, '*'));
        EXPECT_EQ(out[58], "                  A#7                A#5                  T#6");
        EXPECT_EQ(out[59], "       |PORT<|  Green     |STBD>|    Red       |STBD>|  North");
        EXPECT_EQ(out[60], "       |Brg M|   pile     |Brg M| beacon       |Brg M|      +");
        EXPECT_EQ(out[63], "       | 105-40     -     | 204-40     -       | 210-40     -");
        EXPECT_EQ(out[103], c.portRow52);
        // The transit's last row is one past its last time ("@" at the crossing).
        EXPECT_EQ(out[106].substr(0, 33), "       |  63 |      -     | 246 |");
        EXPECT_EQ(out[106].substr(46, 10), " | 252 | @");

        // The coded file: the same lines and one page break between the legs.
        std::vector<std::string> coded = Lines(Out(11));
        ASSERT_EQ(coded.size(), out.size() + 1);
        EXPECT_EQ(coded[54], FFEED);
        coded.erase(coded.begin() + 54);
        EXPECT_EQ(coded, out);
        EXPECT_EQ(Out(10).find('\f'), std::string::npos);
        EXPECT_EQ(CRSGRID(1, 1), "");
    }
}

// A distance from the start of 100 NM or more (the file's field grows) stays
// whole in its cell with a blank before it, giving up decimals.
TEST_F(AbeamSheets, LongDistancesFromTheStartStayWhole) {
    const struct {
        const char* field;
        const char* cell;
    } cases[] = {{" 1.268", "|     |  1.268"}, {"123.456", "|     | 123.46"}, {"1234.567", "|     | 1234.6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Spit(FILENAMES(9), Slurp(test::Fixture("printouts/RC-A-0AO.TXT")));
        test::ReplaceInFile(FILENAMES(9), "463m, 1.268,", std::string("463m,") + c.field + ",");
        PRINTROFF(1);
        NoMessages();
        EXPECT_EQ(ERRFLAG, 0);
        const std::vector<std::string> out = Lines(Out(10));
        ASSERT_GT(out.size(), 9u);
        EXPECT_EQ(out[9], c.cell);
    }
}

TEST_F(AbeamSheets, DeviationCardColumns) {
    DEVSET = -1;
    VDEVCARD(ACTVES, 1) = 15;
    VDEVCARD(ACTVES, 2) = -5;
    PRINTROFF(1);
    NoMessages();
    const std::vector<std::string> out = Lines(Out(10));
    EXPECT_EQ(out[1], "Vessel Speed = 10.0 Kts   Start Time = 10:30:00   MagD's 1.5b -0.5s 0.0a 0.0p ");
    // The compass column first (123.7 - 33.7 = 90 off the bow: -0.5), then
    // the magnetic one; later label columns of a side keep the magnetic cell.
    EXPECT_EQ(out[7], " |Brg M|Brg M| ground");
    EXPECT_EQ(out[8], " |     |NoDev|   463m");
    EXPECT_EQ(out[51], " |123.2|123.7| 37:36 ");
    EXPECT_EQ(out[59].substr(0, 14), " |PORT<|PORT<|");
    EXPECT_EQ(out[59].substr(21), "      |STBD>|STBD>|    Red       |STBD>|  North");
}

TEST_F(AbeamSheets, TimeTextsAndTicks) {
    // One starboard abeam, its point 1000 s from the start; the offset at
    // field 51 (a row between ticks) holds the distance of t seconds.
    const struct {
        int mode;
        std::string distance;
        int time;
        std::string cell;
    } cases[] = {
        {2, "2.0944", 1000, " 12:34 "},  // 754 s
        {2, "0.1806", 1000, "  1:05 "},  // 65 s
        {2, "0.0139", 1000, "   :05 "},  // 5 s
        {2, "10.3472", 9000, " 02:05 "},  // 3725 s: the hour is dropped
        {1, "0.2500", 1020, " 45:30 "},  // 10:30:00 + 1020 - 90 = 10:45:30
        {3, "0.2500", 60, "   :30>"},    // 90 s before a point 60 s after the start
    };
    for (const auto& c : cases) {
        Spit(FILENAMES(9), RecordLine({2, 0, 83, 123.7, 33.7, c.time, "A#1", "Buoy", "10m", "0.100",
                                       {{51, c.distance}, {63, "0.0001"}, {64, "0.0010"}}}) +
                               "\r\n");
        PRINTROFF(c.mode);
        NoMessages();
        const std::vector<std::string> out = Lines(Out(10));
        ASSERT_GT(out.size(), 62u);
        EXPECT_EQ(out[49].substr(7), c.cell) << c.distance;
    }
    // Label tails every ten degrees: k = 0, 10 forward, 50 (aft of the beam);
    // the first data column puts its ticks beside them.
    const std::vector<std::string> out = Lines(Out(10));
    EXPECT_EQ(out[10], "|  83-40     -");
    EXPECT_EQ(out[20], "|  93-30     -");
    EXPECT_EQ(out[61], "| 133-10 1:00 ");
    EXPECT_EQ(out[62], "| 134 |  1:00 ");
}

TEST_F(AbeamSheets, HeaderDefaultsAndMissingFiles) {
    Lay("10.00,10:30:00", "0,:");
    PRINTROFF(3);
    NoMessages();
    const std::vector<std::string> out = Lines(Out(10));
    EXPECT_EQ(out[1], "Vessel Speed = 6.0 Kts   Start Time = 10:30:00.000");
    // 0.03 NM at 6 knots is 18 s before the point 456 s from the start.
    EXPECT_EQ(out[49], "| 122 |  7:27 ");

    for (const std::string content : {"", "-"}) {
        if (content.empty()) {
            Spit(FILENAMES(9), "");
        } else {
            std::filesystem::remove(FILENAMES(9));
        }
        Spit(FILENAMES(10), "before");
        PRINTROFF(1);
        NoMessages();
        EXPECT_EQ(ERRFLAG, -1);
        EXPECT_EQ(Out(10), "before");
    }
}

// The builder's file for the fixture's port abeam, read back by the sheets.
TEST_F(AbeamSheets, FromTheBuiltFile) {
    Spit(FILENAMES(6), Slurp(test::Fixture("expected/RC-A-0C.DAT")));
    BUILDRSHO();
    NoMessages();
    ASSERT_EQ(ERRFLAG, 0);
    ASSERT_EQ(Lines(Slurp(FILENAMES(9))).size(), 1u);
    PRINTROFF(2);
    NoMessages();
    EXPECT_EQ(ERRFLAG, 0);
    const std::vector<std::string> out = Lines(Out(10));
    ASSERT_GT(out.size(), 12u);
    EXPECT_EQ(out[4].substr(0, 9), "LEG  2 : ");
    EXPECT_EQ(out[6], "|PORT<|  Spoil");
    EXPECT_EQ(CRSGRID(12, 1), "");
}

TEST_F(AbeamSheets, TooManyColumnsIsReportedAtTheirLine) {
    std::string file;
    for (int i = 0; i < 16; ++i)
        file += RecordLine({2, 0, 83 + i, 123.7, 33.7, 456, "A#1", "Buoy", "10m", "0.100", {}}) + "\r\n";
    Spit(FILENAMES(9), file);
    PRINTROFF(1);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0], "ERROR - Printing Abeam Offsets" + CRLF + FILENAMES(9) + CRLF +
                                 "Line 11: more than 31 columns of offsets on one leg.");
    EXPECT_EQ(ERRFLAG, -1);
    EXPECT_EQ(CRSGRID(12, 1), "");
}

}  // namespace
}  // namespace velnor
namespace velnor {
namespace {

// Damaged offset files end in a report or a sheet, never a crash.
TEST_F(AbeamSheets, DamagedFiles) {
    const std::string many(400, ',');
    const std::string lines[] = {
        "garbage",
        "  2,  0,0.500,     83,  123.7,  33.700,99999999999,A#1,Buoy,10m,0.1,1e300,*,",
        "  2,  0,0.500,     83,  123.7,  33.700,   456,A#1,Buoy,10m,0.1,-5,*,1e30,",
        " 2," + many,
        "  2,  0,0.500,1e12,nan,inf,-1,,,,,,,,*",
    };
    for (const std::string& l : lines) {
        Spit(FILENAMES(9), l + "\r\n" + RecordLine({3, -1, 105, 64.0, 154.0, 1100, "A#7", "Green pile", "80m", "3.056",
                                                    {{52, "4.0000"}}}) +
                               "\r\n");
        ui.shown.clear();
        PRINTROFF(1);
        EXPECT_LE(ui.Texts().size(), 1u) << l;
        if (!ui.Texts().empty()) {
            EXPECT_EQ(ui.Texts()[0].rfind("ERROR - Printing Abeam Offsets", 0), 0u) << l;
        }
        EXPECT_EQ(CRSGRID(12, 1), "");
    }
}

}  // namespace
}  // namespace velnor
