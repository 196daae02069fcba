// Every figure a printout or export prints of a course's distances reads back
// as its value: at each number of distance decimals, for legs from a few
// cables to sixty miles, in every column of the run sheet (each print
// option), the leg lengths, the instructions document and the timer's reads
// and CSV copy of the printout; and the offset sheet and clock labels print.
// A course with a leg of 150 NM does the same exactly, in every role and
// data-input mode, and comes back from its export as instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/competitor.h"
#include "course/coursebuilder.h"
#include "fixtureevent.h"
#include "printouts/clocklabels.h"
#include "printouts/printcodes.h"
#include "printouts/printrsht.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "runsheet/rsinstructions.h"
#include "state/core.h"
#include "state/course.h"
#include "state/printouts.h"
#include "state/timer.h"
#include "timer/legloader.h"

namespace velnor {
namespace {

using test::Lines;
using test::Slurp;
using test::Spit;

// The legs of the course, all due east, so that every T/Pnt stays within the
// minutes a position holds.
const double kLegs[] = {0.05, 1.4, 12.3, 60.0};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Digits after the point ("" and "." count as a blank figure, 0).
int Decimals(const std::string& figure) {
    const size_t p = figure.find('.');
    return p == std::string::npos ? 0 : static_cast<int>(figure.size() - p - 1);
}

// "1:02:03", "2:03", ":05" as seconds.
double Seconds(const std::string& t) {
    double s = 0;
    size_t from = 0;
    for (;;) {
        const size_t colon = t.find(':', from);
        s = s * 60 + rt::Val(t.substr(from, colon == std::string::npos ? colon : colon - from));
        if (colon == std::string::npos) return s;
        from = colon + 1;
    }
}

class DistanceFigures : public test::FixtureEventFolder {
protected:
    // The course of kLegs from 05.000-05.000 at `d` distance decimals, built
    // with its run sheet as the program builds them.
    void Build(int d) {
        Event("-0/-A/RC");
        const std::string dd = std::to_string(d);
        Spit(Path("DATA/RC-A-0.DAT"),
             test::CrLf({"Y N,3,0.8894,1.000000 1.000000 27S-153E 35/2.0,0 " + dd + " " + dd + " N N,,,,,,", "", "",
                         "  1,05.000-05.000,,START OF EVENT,", "  2,090T0.05,,,", "  3,090T1.4,,,", "  4,090T12.3,,,",
                         "  5,090T60,,,"}));
        GETDATA();
        ASSERT_EQ(ERRFLAG, 0);
        ASSERT_EQ(DISTDEC, d);
        MRGTBLS();
        BuildCourseAndRunSheet();
        for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
        // The legs as the course file holds them: the values every printout prints.
        legs.clear();
        const std::vector<std::string> course = Lines(Slurp(FILENAMES(6)));
        ASSERT_EQ(course.size(), 8u);
        for (size_t k = 4; k < course.size(); ++k) {
            const std::vector<std::string> fields = rt::SplitTrim(course[k], ',');
            legs.push_back(rt::Val(fields[2]));
            EXPECT_NEAR(legs.back(), kLegs[k - 4], 0.002) << course[k];
        }
        const std::vector<std::string> sheet = Lines(Slurp(FILENAMES(7)));
        speed = rt::Val(sheet[2]);
        ASSERT_GT(speed, 0);
    }
    // Progressive sums of the legs.
    double Prog(size_t k) const {
        double s = 0;
        for (size_t i = 0; i <= k; ++i) s += legs[i];
        return s;
    }
    double Total() const { return Prog(legs.size() - 1); }

    // A figure of `decimals` decimals that must read back as `value`.
    void Figure(const std::string& figure, double value, int decimals, const std::string& where) {
        SCOPED_TRACE(where);
        const std::string f = figure == "." ? "" : figure;
        EXPECT_EQ(Decimals(f), f.empty() ? 0 : decimals) << "'" << figure << "'";
        // Single-precision sums carry a few units of their last place.
        const double tol = 0.5 * std::pow(10.0, -decimals) + std::fabs(value) * 5e-7;
        EXPECT_NEAR(rt::Val(f), value, tol) << "'" << figure << "'";
    }
    // A time of the sheet's speed over `nm` miles.
    void Time(const std::string& text, double nm, const std::string& where) {
        EXPECT_NEAR(Seconds(text), nm / speed * 3600.0, 1.0) << where << ": '" << text << "'";
    }

    // The table rows of VELNOR.TXT that end a leg (the T/Pnts and the finish).
    std::vector<std::string> LegRows() {
        std::vector<std::string> rows;
        bool in = false;
        for (const std::string& l : Lines(Slurp(FILENAMES(10)))) {
            in = in || (!l.empty() && l[0] == '>');
            if (in && (rt::InStr(l, "*T/Pnt") > 0 || rt::InStr(l, "*FINISH") > 0)) rows.push_back(l);
        }
        return rows;
    }

    // The run sheet printed with its print options (header field 5, 11
    // characters at `at`) replaced by `field5`: no box, no error.
    void PrintWithOptions(const std::string& sheet, size_t at, const std::string& field5) {
        ui.Reset();
        std::string s = sheet;
        s.replace(at, 11, field5);
        Spit(FILENAMES(7), s);
        PRTCODES();
        PRINTRSHT(0, 0, 0);
        for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
    }

    std::vector<double> legs;
    double speed = 0;
};

struct Options {
    const char* name;
    const char* field5;  // run-sheet header line 2, field 5 after the input mode: the six options
};

TEST_F(DistanceFigures, EveryFigureReadsBackAtEveryDecimalAndLegLength) {
    const Options options[] = {
        {"segment times", "N N N N N N"},
        {"ProgSD", "Y N N N N N"},
        {"ProgSD reversed", "Y Y N N N N"},
        {"ProgCT", "N N Y N N N"},
        {"course distances reversed", "N N N Y N N"},
        {"metres", "Y N N N Y N"},
        {"No_Leg", "N N N N N Y"},
    };
    for (int d = 3; d <= 6; ++d) {
        SCOPED_TRACE(std::to_string(d) + " decimals");
        Build(d);
        if (HasFatalFailure()) return;
        const std::string sheet = Slurp(FILENAMES(7));
        // The options as the builder writes them (option A ticked).
        const size_t at = sheet.find(" Y N N N N N,") + 1;
        ASSERT_NE(at, 0u) << sheet;

        // The instructions document: the notation's distance and the leg's
        // distance and metres columns.
        std::vector<std::string> doc;
        for (const std::string& l : Lines(Slurp(FILENAMES(8))))
            if (rt::InStr(l, "Head on a bearing of") > 0) doc.push_back(l);
        ASSERT_EQ(doc.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            const std::string& l = doc[k];
            const size_t f = l.find(" for ") + 5, nm = l.find("NM", f);
            Figure(rt::Trim(l.substr(f, nm - f)), kLegs[k], 3, "document notation: " + l);
            const std::vector<std::string> w = Words(l.substr(nm + 2));
            ASSERT_EQ(w.size(), 3u) << l;
            Figure(w[0], legs[k], d, "document leg: " + l);
            EXPECT_NEAR(rt::Val(w[1]), legs[k] * MPERNM, 1.0) << l;
            EXPECT_EQ(w[2], std::to_string(k + 1)) << l;
        }

        // The leg lengths text over the editor's copy of the run sheet.
        Spit(FILENAMES(32), sheet);
        PRINTRSHT(-1, 0, 0);
        ASSERT_EQ(ERRFLAG, 0);
        int legLines = 0;
        for (const std::string& l : Lines(Slurp(FILENAMES(32)))) {
            const std::vector<std::string> parts = rt::SplitTrim(l, '|');
            if (parts.size() != 4 || rt::Val(parts[0]) < 1) continue;
            const size_t k = static_cast<size_t>(rt::Val(parts[0])) - 1;
            const std::vector<std::string> nm = Words(parts[1]), m = Words(parts[2]);
            ASSERT_EQ(nm.size(), 2u) << l;
            ASSERT_EQ(m.size(), 2u) << l;
            Figure(nm[0], legs[k], d, "leg lengths: " + l);
            Figure(nm[1], Prog(k), d, "leg lengths: " + l);
            EXPECT_NEAR(rt::Val(m[0]), legs[k] * METRESNM, 1.0) << l;
            EXPECT_NEAR(rt::Val(m[1]), Prog(k) * METRESNM, 4.0) << l;
            ++legLines;
        }
        EXPECT_EQ(legLines, 4);

        for (const Options& o : options) {
            SCOPED_TRACE(o.name);
            PrintWithOptions(sheet, at, o.field5);
            ASSERT_EQ(ERRFLAG, 0);
            const std::vector<std::string> rows = LegRows();
            ASSERT_EQ(rows.size(), 4u);
            const bool opt1 = o.field5[0] == 'Y', opt2 = o.field5[2] == 'Y', opt3 = o.field5[4] == 'Y';
            const bool opt4 = o.field5[6] == 'Y', opt5 = o.field5[8] == 'Y';
            const double unit = opt5 ? METRESNM : 1.0;
            const int pd = opt5 ? 0 : d;
            for (size_t k = 0; k < 4; ++k) {
                const std::string& l = rows[k];
                const std::vector<std::string> w = Words(l);
                ASSERT_GE(w.size(), 8u) << l;
                EXPECT_EQ(w[0], std::to_string(k + 1)) << l;
                Figure(w[2], legs[k], d, "SegNM: " + l);
                if (opt3) {
                    Time(w[3], Prog(k), "ProgCT: " + l);
                } else if (opt1) {
                    Figure(w[3], (opt2 ? 0.0 : legs[k]) * unit, pd, "ProgSD: " + l);
                } else {
                    Time(w[3], legs[k], "SegTme: " + l);
                }
                Figure(w[4], (opt4 ? Total() - Prog(k) : Prog(k)) * unit, pd, "ProgCD: " + l);
            }

            // The timer reads the same figures, and copies them into its CSV file.
            int count = 0;
            std::string queue, unitText;
            GETTMRRSHT(0, 0, -1, 0, count, queue, unitText);
            for (const auto& t : ui.Texts())
                if (rt::InStr(t, "daytime") == 0) ADD_FAILURE() << t;
            ASSERT_EQ(ERRFLAG, 0);
            ASSERT_EQ(count, 5);
            for (size_t k = 0; k < 4; ++k) {
                const std::vector<std::string> f = rt::SplitTrim(TMRLEGS(static_cast<int>(k) + 2), ',');
                ASSERT_GE(f.size(), 11u) << TMRLEGS(static_cast<int>(k) + 2);
                Figure(f[2], legs[k], d, "timer's segment: " + TMRLEGS(static_cast<int>(k) + 2));
                EXPECT_NEAR(rt::Val(f[f.size() - 3]), Prog(k), 0.6 * std::pow(10.0, -d)) << TMRLEGS(static_cast<int>(k) + 2);
                EXPECT_NEAR(rt::Val(f[f.size() - 1]), legs[k], 0.6 * std::pow(10.0, -d)) << TMRLEGS(static_cast<int>(k) + 2);
            }
            DBXRESULT = Path("export.csv");
            GETTMRRSHT(-1, 0, 0, 0, count, queue, unitText);
            ASSERT_EQ(ERRFLAG, 0);
            std::vector<std::vector<std::string>> csv;
            for (const std::string& l : Lines(Slurp(DBXRESULT))) {
                if (rt::InStr(l, "*T/Pnt") > 0 || rt::InStr(l, "*FINISH") > 0) csv.push_back(rt::SplitTrim(l, ','));
            }
            ASSERT_EQ(csv.size(), 4u);
            for (size_t k = 0; k < 4; ++k) {
                const std::vector<std::string>& f = csv[k];
                ASSERT_GE(f.size(), 7u);
                Figure(f[2], legs[k], d, "CSV SegNM");
                if (opt1 && !opt3) Figure(f[3], (opt2 ? 0.0 : legs[k]) * unit, pd, "CSV ProgSD");
                Figure(f[4], (opt4 ? Total() - Prog(k) : Prog(k)) * unit, pd, "CSV ProgCD");
            }
            // The leg records the timer places the boat by.
            ASSERT_EQ(SCALE10(-12), 5);
        }

        // The offset sheet gives each T/Pnt its clock time as the run sheet does.
        ui.Reset();
        Spit(FILENAMES(7), sheet);
        PRTCODES();
        PRINTRSHT(0, 0, 0);
        ASSERT_EQ(ERRFLAG, 0);
        std::vector<std::string> clocks;
        for (const std::string& l : LegRows()) clocks.push_back(Words(l)[6]);
        VESTIMER(TMROFFROW, 1) = 1.0f;
        VESTIMER(TMROFFROW, 2) = 3.0f;
        VESTIMER(TMROFFROW, 3) = 1.0f;
        PRINTRSHT(0, -1, 0);
        for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
        ASSERT_EQ(ERRFLAG, 0);
        std::vector<std::string> offsets;
        for (const std::string& l : Lines(Slurp(FILENAMES(10))))
            if (!l.empty() && l[0] == '|' && rt::InStr(l, "T/Pt") == 0 && !FNBLANK(rt::Mid(l, rt::InStrRev(l, "|") + 1)))
                offsets.push_back(rt::Trim(rt::Mid(l, rt::InStrRev(l, "|") + 1)));
        ASSERT_EQ(offsets.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(offsets.begin() + 1, offsets.end()), clocks);

        // The clock labels, a label a T/Pnt.
        PRINTRCLB();
        for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
        EXPECT_EQ(ERRFLAG, 0);
        const std::string labels = Slurp(FILENAMES(10));
        EXPECT_NE(labels.find("#4.2"), std::string::npos) << labels;
        EXPECT_NE(labels.find("FINISH"), std::string::npos) << labels;
    }
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// A course with a leg of 150 NM: south 99.8 minutes of latitude at a latitude
// factor of 1.5, back north 40 minutes (60 NM), over positions from 0.1 to
// 99.9 minutes that cross no degree.
class LongLegFigures : public DistanceFigures {
protected:
    void BuildLong(int d, int roleIdx, const std::string& switches,
                   const std::vector<std::string>& body = {"  2,090T0.05,,,", "  3,090T1.4,,,", "  4,090T12.3,,,",
                                                           "  5,180T99.8,,,", "  6,000T40,,,", "  7,270T1.4,,,"}) {
        Event("-0/-A/RC");
        // A mark abeam of the long leg, 120 NM along it: its row splits the leg.
        test::ReplaceInFile(Path("VELNOU.TBL"), "9500 Home Berth",
                            "8401 Far Mark      , Mark far down the long leg #FM    , 80.100, 16.200, 80.100, 16.200,  ,   "
                            "4  -4   5\r\n9500 Home Berth");
        const std::string dd = std::to_string(d);
        std::vector<std::string> ins = {"Y N,3,0.8894,1.5 1.0 27S-153E 40/1.5,0 " + dd + " " + dd + " N N,,,,,,", "", "",
                                        "  1,00.100-00.500,,START OF EVENT,"};
        ins.insert(ins.end(), body.begin(), body.end());
        std::string text;
        for (const std::string& l : ins) text += l + "\r\n";
        Spit(Path("DATA/RC-A-0.DAT"), text);
        GETDATA();
        ASSERT_EQ(ERRFLAG, 0);
        ASSERT_EQ(DISTDEC, d);
        MRGTBLS();
        ROLEIDX = roleIdx;
        SETROLEFLAGS();
        SETEVFN();
        VESSELS(ACTVES, 4) = rt::Replace(VESSELS(ACTVES, 4), "%", "") + switches;
        if (ROLECOMP) {
            // The competitor's run sheet is the course file's legs.
            BUILDCRSE(-1);
            ASSERT_EQ(ERRFLAG, 0);
            BLDCPRSH(6, 7);
            ASSERT_EQ(ERRFLAG, 0);
        } else {
            BuildCourseAndRunSheet();
        }
        for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
        legs.clear();
        const std::vector<std::string> course = Lines(Slurp(FILENAMES(6)));
        ASSERT_EQ(course.size(), body.size() + 4);
        for (size_t k = 4; k < course.size(); ++k) legs.push_back(rt::Val(rt::SplitTrim(course[k], ',')[2]));

        EXPECT_EQ(rt::Trim(rt::SplitTrim(course[3], ',')[1]), d == 3 ? "00.100-00.500" : "00.100" + std::string(d - 3, '0') + "-00.500" + std::string(d - 3, '0'));
        speed = rt::Val(Lines(Slurp(FILENAMES(7)))[2]);
        ASSERT_GT(speed, 0);
    }
    // RUN SHEET > Export As an INSTR'NS File: the editor's hand-over of the
    // run sheet's rows (actual lengths), the new code taken.
    void HandOverAndExport() {
        const std::vector<std::string> sheet = Lines(Slurp(FILENAMES(7)));
        LINES.Erase();
        int n = 0, maxLeg = 0;
        double inLeg = 0;
        int leg = 0;
        run.clear();
        rowLeg.clear();
        handed.clear();
        for (size_t r = 3; r < sheet.size(); ++r) {
            if (FNBLANK(sheet[r])) continue;
            const std::vector<std::string> f = rt::SplitTrim(sheet[r], ',');
            if (rt::Val(f[0]) > 0) {
                leg = static_cast<int>(rt::Val(f[0]));
                inLeg = 0;
            }
            maxLeg = std::max(maxLeg, leg);
            inLeg += rt::Val(f[2]);
            handed.push_back(f[0] + "|" + f[2] + "|" + f[3] + "|" + (f.size() > 4 ? f[4] : ""));
            LINES(++n) = handed.back();
            run.push_back(inLeg);
            rowLeg.push_back(leg);
        }
        LINES(0) = FNSTR(n) + ",N," + FNSTR(maxLeg) + ",,";
        INSHDR(-1) = sheet[0] + CRLF + sheet[1] + CRLF + sheet[2];
        ui.answers = {rt::vbOK, rt::vbNo};
        BLDRSINS();
    }
    std::vector<double> run;  // per row handed over: the distance run in its leg
    std::vector<int> rowLeg;
    std::vector<std::string> handed;

    // Exactly the value at d decimals (no single-precision slack).
    void Exact(const std::string& figure, double value, int d, const std::string& where) {
        SCOPED_TRACE(where);
        // A blank figure keeps its point (a ProgSD of 0).
        if (figure == "." && std::fabs(value) < 0.5 * std::pow(10.0, -d)) return;
        EXPECT_EQ(Decimals(figure), d) << "'" << figure << "'";
        EXPECT_NEAR(rt::Val(figure), value, 0.5 * std::pow(10.0, -d) + 1e-9) << "'" << figure << "'";
    }
};

TEST_F(LongLegFigures, LegsOf150NMAddUpInTheRunSheetPrintoutAndTimerInEveryRoleAndMode) {
    const struct {
        const char* name;
        int role;
        const char* switches;  // "%": progressive lengths within legs
        int mode;
    } cases[] = {
        {"full, actual lengths", -1, "", 1}, {"standard, progressive lengths", 0, "%", 2},
        {"committee", 1, "", 1}, {"competitor, actual lengths", 2, "", 1},
        {"competitor, progressive lengths", 2, "%", 2},
    };
    const struct {
        const char* name;
        const char* field5;  // the six print options
    } options[] = {{"ProgSD", "Y N N N N N"}, {"ProgSD reversed", "Y Y N N N N"}, {"course reversed", "N N N Y N N"}};
    for (int d = 3; d <= 6; ++d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(d) + " decimals, " + c.name);
            ui.Reset();
            BuildLong(d, c.role, c.switches);
            if (HasFatalFailure()) return;
            // The run sheet: every segment whole; a leg's segments add up to
            // the leg (actual lengths), or its last one is the leg (progressive).
            std::vector<double> sums(legs.size() + 1, 0), lasts(legs.size() + 1, 0), lastSeg(legs.size() + 1, 0);
            int leg = 0;
            const std::vector<std::string> sheet = Lines(Slurp(FILENAMES(7)));
            EXPECT_NE(sheet[1].find(", " + std::to_string(c.mode) + " Y N N N N N,"), std::string::npos) << sheet[1];
            for (size_t r = 3; r < sheet.size(); ++r) {
                const std::vector<std::string> f = rt::SplitTrim(sheet[r], ',');
                if (FNBLANK(sheet[r])) continue;
                ASSERT_GE(f.size(), 4u) << sheet[r];
                if (rt::Val(f[0]) > 0) leg = static_cast<int>(rt::Val(f[0]));
                if (f[2].empty() || leg < 1) continue;
                EXPECT_EQ(Decimals(f[2]), d) << sheet[r];
                const size_t l = static_cast<size_t>(leg);
                lastSeg[l] = c.mode == 1 ? rt::Val(f[2]) : rt::Val(f[2]) - lasts[l];
                sums[l] += rt::Val(f[2]);
                lasts[l] = rt::Val(f[2]);
            }
            for (size_t k = 0; k < legs.size(); ++k)
                EXPECT_NEAR(c.mode == 1 ? sums[k + 1] : lasts[k + 1], legs[k], 0.5 * std::pow(10.0, -d) * 3)
                    << "leg " << k + 1;

            // The printout: SegNM, ProgSD and ProgCD of every T/Pnt and the
            // total, exactly, with each option that changes them.
            const std::string built = Slurp(FILENAMES(7));
            const size_t at = built.find(" Y N N N N N,") + 1;
            ASSERT_NE(at, 0u) << built;
            for (const auto& o : options) {
                SCOPED_TRACE(o.name);
                PrintWithOptions(built, at, o.field5);
                ASSERT_EQ(ERRFLAG, 0);
                const bool opt1 = o.field5[0] == 'Y', opt2 = o.field5[2] == 'Y', opt4 = o.field5[6] == 'Y';
                const std::vector<std::string> rows = LegRows();
                ASSERT_EQ(rows.size(), legs.size());
                for (size_t k = 0; k < legs.size(); ++k) {
                    const std::vector<std::string> w = Words(rows[k]);
                    ASSERT_GE(w.size(), 8u) << rows[k];
                    Exact(w[2], lastSeg[k + 1], d, "SegNM: " + rows[k]);
                    if (opt1) Exact(w[3], opt2 ? 0.0 : legs[k], d, "ProgSD: " + rows[k]);
                    Exact(w[4], opt4 ? Total() - Prog(k) : Prog(k), d, "ProgCD: " + rows[k]);
                }
                // The totals line follows the ruler after the finish row.
                const std::vector<std::string> out = Lines(Slurp(FILENAMES(10)));
                size_t finish = 0;
                for (size_t i = 0; i < out.size(); ++i)
                    if (rt::InStr(out[i], "*FINISH") > 0) finish = i;
                ASSERT_LT(finish + 2, out.size());
                const std::string& totalLine = out[finish + 2];
                Exact(Words(totalLine.substr(5))[0], Total(), d, "total: " + totalLine);
            }
            Spit(FILENAMES(7), built);
            PRINTRSHT(0, 0, 0);
            ASSERT_EQ(ERRFLAG, 0);

            // The timer's leg progress.
            int count = 0;
            std::string queue, unitText;
            GETTMRRSHT(0, 0, -1, 0, count, queue, unitText);
            ASSERT_EQ(ERRFLAG, 0);
            std::vector<std::string> ends;
            for (int i = 1; i <= count; ++i)
                if (rt::InStr(TMRLEGS(i), "*T/Pnt") > 0 || rt::InStr(TMRLEGS(i), "*FINISH") > 0) ends.push_back(TMRLEGS(i));
            ASSERT_EQ(ends.size(), legs.size());
            for (size_t k = 0; k < legs.size(); ++k) {
                const std::string& l = ends[k];
                const std::vector<std::string> f = rt::SplitTrim(l, ',');
                EXPECT_NEAR(rt::Val(f[f.size() - 3]), Prog(k), 0.6 * std::pow(10.0, -d)) << l;
                EXPECT_NEAR(rt::Val(f[f.size() - 1]), legs[k], 0.6 * std::pow(10.0, -d)) << l;
            }
        }
    }
}

// RUN SHEET > Export As an INSTR'NS File, then the new event built: the same
// course, every T/Pnt where it was and every new one within a grid step of
// where its distance run puts it on its leg.
TEST_F(LongLegFigures, ExportedInstructionsBuildTheSameCourse) {
    for (int d : {3, 6}) {
        SCOPED_TRACE(std::to_string(d) + " decimals");
        ui.Reset();
        BuildLong(d, -1, "");
        if (HasFatalFailure()) return;
        const std::vector<std::string> oldCourse = Lines(Slurp(FILENAMES(6)));
        std::vector<double> lat, lon;
        for (size_t k = 3; k < oldCourse.size(); ++k) {
            const std::string pos = rt::SplitTrim(oldCourse[k], ',')[1];
            lat.push_back(FNDASHV(1, pos));
            lon.push_back(FNDASHV(2, pos));
        }
        HandOverAndExport();
        ASSERT_EQ(ERRFLAG, 0);
        const std::string newIns = Path("DATA/RC-Ar0.DAT");
        ASSERT_TRUE(rt::Exist(newIns));

        // The new instructions become the active event's and are built.
        const std::vector<std::string> ins = Lines(Slurp(newIns));
        Spit(Path("DATA/RC-A-0.DAT"), Slurp(newIns));
        ui.Reset();
        GETDATA();
        ASSERT_EQ(ERRFLAG, 0);
        BUILDCRSE(-1);
        for (const auto& t : ui.Texts()) ADD_FAILURE() << t;
        ASSERT_EQ(ERRFLAG, 0);
        const std::vector<std::string> course = Lines(Slurp(FILENAMES(6)));
        ASSERT_EQ(course.size(), static_cast<size_t>(std::count_if(ins.begin() + 3, ins.end(), [](const std::string& l) {
                                     return !FNBLANK(l) && !FNISLTGT(l);
                                 })) + 3);
        // The rows that became T/Pnts: the start and every "*" row with a length.
        std::vector<size_t> kept;
        for (size_t m = 0; m < handed.size(); ++m) {
            const std::vector<std::string> f = rt::SplitTrim(handed[m], '|');
            if (FNKWHAS(1, f[2]) || (rt::Left(f[2], 1) == "*" && rt::Val(f[1]) > 0.000001)) kept.push_back(m);
        }
        ASSERT_EQ(kept.size(), course.size() - 3);
        const double step = 0.001;
        double total = 0;
        for (size_t k = 3; k < course.size(); ++k) {
            const std::vector<std::string> f = rt::SplitTrim(course[k], ',');
            const double la = FNDASHV(1, f[1]), lo = FNDASHV(2, f[1]);
            total += rt::Val(f[2]);
            // Every position as the new instructions write it: none moved a degree.
            const std::string written = rt::SplitTrim(ins[k], ',')[1];
            EXPECT_NEAR(la, FNDASHV(1, written), 1e-6) << course[k];
            EXPECT_NEAR(lo, FNDASHV(2, written), 1e-6) << course[k];
            // Where its distance run puts it on its old leg, within one grid
            // step of the grid point nearest that place.
            const size_t r = kept[k - 3];
            const int l = rowLeg[r];
            double pLat = lat[0], pLon = lon[0];
            if (l >= 1) {
                const double part = run[r] / legs[static_cast<size_t>(l - 1)];
                pLat = lat[static_cast<size_t>(l - 1)] + (lat[static_cast<size_t>(l)] - lat[static_cast<size_t>(l - 1)]) * part;
                pLon = lon[static_cast<size_t>(l - 1)] + (lon[static_cast<size_t>(l)] - lon[static_cast<size_t>(l - 1)]) * part;
            }
            EXPECT_LE(std::fabs(la - pLat), 1.5 * step + 1e-6) << course[k] << " from " << pLat;
            EXPECT_LE(std::fabs(lo - pLon), 1.5 * step + 1e-6) << course[k] << " from " << pLon;
        }
        EXPECT_NEAR(total, Total(), 0.002 * static_cast<double>(legs.size()));
    }
}

// Positions the new event's degree check would read as the next degree
// (minutes from below 30 to 56 and more, none 60 or more): refused, with the
// line named, and nothing written.
TEST_F(LongLegFigures, ExportRefusesPositionsItsBuildWouldMoveADegree) {
    BuildLong(3, -1, "", {"  2,180T57,,,", "  3,090T1.4,,,"});
    if (HasFatalFailure()) return;
    ui.Reset();
    HandOverAndExport();
    EXPECT_EQ(ERRFLAG, -1);
    ASSERT_EQ(ui.Texts().size(), 2u);  // the code notice, then the refusal
    const std::string box = ui.Texts()[1];
    EXPECT_EQ(rt::InStr(box, "ERROR - "), 1) << box;
    EXPECT_GT(rt::InStr(box, "Line 1 of the new instructions"), 0) << box;
    EXPECT_GT(rt::InStr(box, "RC-Ar0.DAT"), 0) << box;
    EXPECT_GT(rt::InStr(box, "00.100-00.500"), 0) << box;
    EXPECT_FALSE(rt::Exist(Path("DATA/RC-Ar0.DAT")));
    EXPECT_TRUE(rt::ListFiles(Path("DATA/"), "RC-Ar0*").empty());
}

}  // namespace
}  // namespace velnor
