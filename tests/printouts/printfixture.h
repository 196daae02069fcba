#pragma once
// The printable run sheet's test set-up: the fixture event, its run sheet and
// the readers of the printouts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/activeevent.h"
#include "course/instructions.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/mainwindow.h"
#include "state/printouts.h"
#include "state/timer.h"
#include "testsupport.h"

namespace velnor::printtest {


using test::Fixture;
using test::Lines;
using test::Slurp;
using test::Spit;

struct Row {
    std::string leg;
    std::string seg;
    std::string desc;
    std::string hdg;
};

// A run-sheet row as the builder writes it (field 2, the position, is not read).
inline std::string RowLine(const Row& r) {
    return FNRJUST(r.leg, 3) + ",12.400-08.950," + FNRJUST(r.seg, 7) + "," + FNLJUST(r.desc, 46) + "," + r.hdg;
}

inline std::string Sheet(const std::vector<Row>& rows, const std::string& field5 = "1 N N N N N N",
                  const std::string& line3 = "10.00,10:30:00,Wave Runner") {
    std::string s = "RC-A-0 - Redcliffe Committee Course\r\n0.889400, 1.000000 1.000000 27S~153E 35/2.0, 11.30, 0 3 3  N N, " +
                    field5 + ",,,,,,\r\n" + line3 + "\r\n";
    for (const Row& r : rows) s += RowLine(r) + "\r\n";
    return s;
}

// Unpacked fields of a timer row: width 3 (FNPK3) or 2 (FNPKB2).
inline std::vector<int32_t> Fields(int row) {
    const std::string& t = TMRRECS(row);
    const size_t width = row == 1 ? 2 : 3;
    std::vector<int32_t> v;
    for (size_t i = 0; i + width <= t.size(); i += width)
        v.push_back(width == 2 ? FNUNPKB2(t.substr(i, 2)) : FNUNPK3(t.substr(i, 3)));
    return v;
}

// The coded line with its ESC pairs taken out.
inline std::string WithoutPairs(const std::string& line) {
    std::string s;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\x1b') {
            ++i;
            continue;
        }
        s += line[i];
    }
    return s;
}

// The table lines of VELNOR.TXT after the marker, as the timer reads them.
inline std::vector<std::string> TableLines(const std::string& plain) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : Lines(plain)) {
        if (!in) {
            in = !l.empty() && l[0] == '>';
            continue;
        }
        out.push_back(l);
    }
    return out;
}

class PrintRunSheet : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        for (const char* f : {"VELNO1.DAT", "VELNO2.DAT", "VELNO3.DAT", "VELNO4.DAT"})
            CopyFixture(std::string("master/") + f, f);
        CopyFixture("events/RC-A-0.DAT", "DATA/RC-A-0.DAT");
        GETDATA();
        ASSERT_EQ(EVCODE, "RC-A-0");
        GETINSTRPAR(-1, 0);
        ASSERT_EQ(ERRFLAG, 0);
        ASSERT_NE(CPCHART, 0);
        fixture = Slurp(Fixture("printouts/RC-A-0RA.DAT"));
    }
    // The fixture run sheet with `from` replaced by `to`, as the event's run sheet.
    void Lay(const std::string& from = "", const std::string& to = "") {
        std::string s = fixture;
        if (!from.empty()) {
            const size_t at = s.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            s.replace(at, from.size(), to);
        }
        Spit(FILENAMES(7), s);
    }
    void Print(int mode = 0, int offsets = 0, int batch = 0) {
        PRTCODES();
        PRINTRSHT(mode, offsets, batch);
    }
    std::string Out(int slot) { return Slurp(FILENAMES(slot)); }
    std::string Expected(const std::string& name) { return Slurp(Fixture("printouts/expected/" + name)); }
    // The plain table row of run-sheet row `index` (0 the start row) in a sheet
    // without pre-start rows: the n-th table line that is no ruler.
    std::string TableRow(int index) {
        int k = -1;
        for (const std::string& l : TableLines(Out(10))) {
            if (l.empty() || l[0] == '-' || rt::InStr(l, "MM:SS") > 0) continue;
            if (++k == index) return l;
        }
        return "";
    }
    // Type 0: each coded line less its ESC pairs is its plain line; the sheet's
    // closing page break stands for an empty plain line, and the marker line is
    // empty in the coded file.
    void ExpectPlainTwin() {
        const std::vector<std::string> plain = Lines(Out(10));
        size_t i = 0;
        for (const std::string& l : Lines(Out(11))) {
            ASSERT_LT(i, plain.size());
            if (l == FFEED && !plain[i].empty()) continue;
            if (l == FFEED || plain[i] == ">NM" || plain[i] == ">M") {
                EXPECT_TRUE(l == FFEED || l.empty()) << i;
            } else {
                EXPECT_EQ(WithoutPairs(l), plain[i]) << i;
            }
            ++i;
        }
        EXPECT_EQ(i, plain.size());
    }
    void NoMessages() {
        for (const auto& t : ui.Texts()) ADD_FAILURE() << "message: " << t;
    }

    std::string fixture;
};

}  // namespace velnor::printtest
