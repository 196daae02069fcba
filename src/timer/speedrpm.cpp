/*
 * Fits curves of RPM against speed to the crew's trials and works out the RPM for a given speed
 * from them. A fit edits and reads the trials file, splits the rows into one or three parts, picks
 * the best of four models for each and stores the result as text in CURVESTR. Lookups use
 * RPMCURVE, a table rebuilt from that text when its nominated speed is near zero. The fit borrows
 * the same RPMCURVE as working space, so it is erased when it changes use. SPDRPM is the entry for
 * both and turns run-time errors into a message and ERRFLAG.
 */
#include "timer/speedrpm.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/timer.h"
#include "timer/speedreport.h"

namespace velnor {

using speedfit::TrialRow;

namespace {

constexpr int kTrialsSlot = 35;
constexpr int kReportSlot = 41;
constexpr int kMaxParts = 3;

// The lone asterisk in the template comes before the example data, and readTrials stops there, so
// an unedited template counts no rows and ends in the data error message.
void writeTemplate() {
    std::vector<std::string> lines = {
        "'Note:- a. These comment lines beginning with an apostrophe ' and ",
        "'          blank lines are ignored.",
        "'       b. Old RPM Vs Speed data may be kept at the end for reference,",
        "'          separated from the current by a line with a sole asterisk *.",
        "'",
        "'CURVE TYPES Available:- (XData=Speed, YData=RPM, A&B are evaluated)",
        "'",
    };
    for (int model = 1; model <= 4; ++model) lines.push_back("'" + speedfit::modelLine(model));
    const std::vector<std::string> rest = {
        "'",
        "'To cater for 'S' type curves, multiple curves will be evaluated",
        "'centered around the nominated speed.",
        "'",
        "'RPM vs Speed trials need to be done.  Set RPM's in multiples of 100 say",
        "'and note the GPS knots (or time over a known short distance to give Kts).",
        "'Note:- RPM's vs Speed's can vary for each Event (weight, dirty bottom etc).",
        "'Use a RPM range to yield at least 2 Kts either side of the Nom. Speed.",
        "'Insert data in speed order (using the mean if applic, see item 2.)",
        "'",
        "'1. Insert on separate lines the Speed and the corresponding RPM,",
        "'   separated by at least one space (speeds in descending order)eg.",
        "'    7.0  1300",
        "'2. Two Speed values for WITH & AGAINST a current can be entered,",
        "'   (for the same RPM) whereby the mean is used eg.",
        "'    6.8  7.2  1300  (to yield 7.0 1300)",
        "'   Note:- Trials best done at a time of little current.",
        "'3. A SEPARATE line MUST be inserted showing the Nominated (Nom.) Speed",
        "'   (alone), and slotted in at the correct speed order line eg.",
        "'    7.0",
        "'   Note:- A coincident Nom. Speed vs RPM line can still be entered eg.",
        "'    7.0 1400",
        "'4. Only THREE(3) OR SIX or MORE(6+) Speed vs RPM lines of data are allowed.",
        "'   (in addition to the line with the sole Nom. Speed as in item 3. above).",
        "'   Use 6+ for expected 'S' curves (displacement or slower planing hulls).",
        "'   Use 3 for expected near linear curves (faster planing hulls OR for",
        "'   quick results - again, in addition to the Nom. Speed line).",
        "'   RPM's used should span either side of the expected Nom. Speed RPM.",
        "'Note:- The same data can be used for minor changes of Nom. Speed,",
        "'       but if the difference is large, new data should be entered.",
        "'       See the Note b. at the top re keeping old data.",
        "", "", "", "", "", "", "", "",
        "*",
        "",
        "'Example Data (keep or delete).",
        "'For a Nom. Speed of 7 Kts (With/Against current Kts manually averaged).",
        "'Note:- Trials for With/Against current best done with little current.",
        "'Enter your data BEFORE the sole * just above (see Note b. at the top).",
        "",
        "  8.60  1700", "  8.20  1600", "  7.75  1500", "  7.15  1400", "  7.0",
        "  6.75  1300", "  6.40  1200", "  5.75  1100", "  5.05  1000",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    // Made whole or not at all: a file that exists is never made again.
    WholeFile file(kTrialsSlot);
    for (const auto& line : lines) PUTLINE(kTrialsSlot, line);
    file.Put();
}

void showDataError() {
    SHOWMSG(-1, 0, 16,
            "ERROR ******" + CRLF + CRLF + "1. No RPM vs Speed data lines detected OR" + CRLF +
                "2. A line with a sole Nom'd Speed is missing, in the " + CRLF +
                "    wrong positition (Note MEAN if entering 2 speeds) OR" + CRLF +
                "3. The Speeds are not in descending order OR" + CRLF +
                "4. The number of entries (datlines) is NOT 3 OR 6 or more." + CRLF +
                "    (Exluding the Nom'd Speed entry in 2.)" + CRLF + CRLF + "Processing terminated.  Re-access and fix.");
}

void showTooManyLines() {
    SHOWMSG(-1, 0, 16,
            "ERROR ******" + CRLF + CRLF + "Number of SpsVsRPM lines of relevant data exceeded (Max=" +
                FNSTR(MAXSPDLINES) + ")" + CRLF + CRLF +
                "Have you separated OLD data from NEW with a sole Asterisk * on a separate line ?" + CRLF + CRLF +
                "Processing will be aborted.  Re-access and fix the data.");
}

// Reads the trials into LINELNG (speed in thousandths) and RSLNG (RPM) 1..count.
// False when a message stopped the work.
bool readTrials(int& count, float& nominal) {
    count = 0;
    bool descending = true, nominated = false;
    int32_t smallest = 0;
    int opened = 0;
    OPENFL(opened, kTrialsSlot, -1);
    // A trial the fit cannot take is reported at its line.
    int ln = 0;
    try {
        while (opened && !rt::Eof(FILENUMS(kTrialsSlot))) {
            std::string line = rt::LineInput(FILENUMS(kTrialsSlot));
            ++ln;
            line = FNDELCH(line);
            // The first character alone decides, and nothing after this line is read, so old
            // trials may follow in any form.
            if (!line.empty() && line[0] == '*') break;
            // A remark after the numbers is cut off too: "7.0 1400 'calm" is read as 7.0 1400.
            if (const int a = rt::InStr(line, "'")) line = rt::Trim(rt::Left(line, a - 1));
            if (line.empty()) continue;
            INLINE = line;
            DATAIN(0, 0, CH3 + " ");
            if (NFIELDS > 3) continue;
            if (++count > MAXSPDLINES) {
                CLOSEFL(kTrialsSlot);
                showTooManyLines();
                return false;
            }
            double speed = FLDVAR(1);
            double rpm = 0;
            // A speed alone is the nominated one. Its RPM stays 0, the mark by which fitCurve
            // finds this row after sorting.
            if (NFIELDS == 1) {
                nominal = static_cast<float>(speed);
                nominated = true;
            } else if (NFIELDS == 2) {
                rpm = FLDVAR(2);
            } else {
                // Two speeds for one RPM are averaged: 6.8 7.2 1300 becomes 7.0 at 1300.
                speed = (FLDVAR(1) + FLDVAR(2)) / 2;
                rpm = FLDVAR(3);
            }
            // Speeds in hundredths and RPM are 16-bit counts of the fit and its
            // chart: beyond them the chart would run to millions of cells.
            if (std::fabs(speed) * 100 > MAXI16 || std::fabs(rpm) > MAXI16)
                throw rt::RtError(6, "a speed beyond 327.67 knots or an RPM beyond 32767 (Overflow).");
            // Whole thousandths make the order test and the sort exact: 7.15 is kept as 7150.
            LINELNG(count) = rt::CLng(speed * K1000);
            RSLNG(count) = rt::CLng(rpm);
            LINEIDX(count) = count;
            // Equal speeds pass, so the nominated 7.0 may stand next to a trial at 7.0; only a
            // rise above the smallest speed so far fails.
            if (count > 1 && LINELNG(count) > smallest) descending = false;
            if (count == 1 || LINELNG(count) < smallest) smallest = LINELNG(count);
        }
    } catch (const rt::RtError& e) {
        CLOSEFL(kTrialsSlot);
        RAISELINE(FILENAMES(kTrialsSlot), ln, e);
    }
    CLOSEFL(kTrialsSlot);
    // count includes the nominated row, so 4 means three trials and 7 or more means at least six.
    if ((count == 4 || count > 6) && descending && nominated) return true;
    showDataError();
    return false;
}

// The nominated RPM by a straight line between the rows either side; a side
// without a row takes a row at the very same speed, else there is none (-1).
int32_t nominatedRpm(const std::vector<TrialRow>& rows, int nom) {
    const int n = static_cast<int>(rows.size());
    const TrialRow& at = rows[static_cast<size_t>(nom)];
    // With 1300 RPM at 6.75 and 1400 at 7.15, a nominated 7.0 gives 1300 + 100 * 0.25 / 0.40 =
    // 1362.5, rounded to 1360.
    if (nom > 0 && nom < n - 1) {
        const TrialRow& below = rows[static_cast<size_t>(nom - 1)];
        const TrialRow& above = rows[static_cast<size_t>(nom + 1)];
        const float rb = static_cast<float>(below.rpm);
        const float value = rb + rt::Div((static_cast<float>(above.rpm) - rb) * (at.speed - below.speed),
                                         above.speed - below.speed);
        return rt::CLng((value + EPS6) / 10.0f) * 10;
    }
    for (int i : {nom - 1, nom + 1}) {
        if (i >= 0 && i < n && rows[static_cast<size_t>(i)].speed == at.speed) return rows[static_cast<size_t>(i)].rpm;
    }
    return -1;
}

// Least squares of v on u from the sums; A, B and R of the model go to RPMCURVE.
void leastSquares(int model, float n, float su, float sv, float suv, float suu, float svv) {
    // Taking the means' share out of the sums leaves the covariance and the variances, each times
    // n; that factor cancels in the slope and in R.
    const float suvc = suv - rt::Div(su * sv, n);
    const float suuc = suu - rt::Div(su * su, n);
    const float svvc = svv - rt::Div(sv * sv, n);
    const float b = rt::Div(suvc, suuc);
    // For EXP and POWER v is the logarithm of the RPM, so this intercept is ln A and exp turns it
    // back into A.
    const float a = rt::Div(sv, n) - b * rt::Div(su, n);
    // Overflow and the root of a negative raise the run time's errors rather
    // than writing infinities into the curve.
    const float big = (model == 2 || model == 4) ? std::exp(a) : a;
    if (!std::isfinite(big)) rt::Raise(6);
    // The root taken below is never negative, so R tells how close the fit is and the sign of B
    // tells whether the curve rises or falls.
    const float r2 = rt::Div(suvc * suvc, suuc * svvc);
    if (r2 < 0) rt::Raise(5);
    RPMCURVE(1, model) = big;
    RPMCURVE(2, model) = b;
    RPMCURVE(3, model) = std::sqrt(r2);
}

// Fits the four models to rows first..last (1-based into data) in single
// precision, collects the part's report details and returns the best model.
int fitPart(const std::vector<TrialRow>& data, int first, int last, int part, int parts, std::string& details) {
    // Columns 1 to 4 hold a model each, with A, B and R in rows 1 to 3. A model that is not fitted
    // keeps R at 0 from this erase.
    RPMCURVE.Erase();
    float n = 0, sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    float slx = 0, slx2 = 0, sylx = 0, sly = 0, sly2 = 0, sxly = 0, slxly = 0;
    bool xPositive = true, yPositive = true;
    for (int i = first; i <= last; ++i) {
        const float x = data[static_cast<size_t>(i - 1)].speed;
        const float y = static_cast<float>(data[static_cast<size_t>(i - 1)].rpm);
        n += 1;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
        syy += y * y;
        // A zero or negative value has no logarithm. It adds nothing to the log sums and rules out
        // the models that need it, so whenever a log model is fitted n still matches its sums.
        const float lx = x > 0 ? std::log(x) : 0;
        const float ly = y > 0 ? std::log(y) : 0;
        if (x > 0) {
            slx += lx;
            slx2 += lx * lx;
            sylx += y * lx;
        } else {
            xPositive = false;
        }
        if (y > 0) {
            sly += ly;
            sly2 += ly * ly;
            sxly += x * ly;
        } else {
            yPositive = false;
        }
        if (x > 0 && y > 0) slxly += lx * ly;
    }
    // All four are straight lines in suitable terms: EXP sets ln RPM against speed, LOG sets RPM
    // against ln speed, and POWER sets ln RPM against ln speed.
    leastSquares(1, n, sx, sy, sxy, sxx, syy);
    if (yPositive) leastSquares(2, n, sx, sly, sxly, sxx, sly2);
    if (xPositive) leastSquares(3, n, slx, sy, sylx, slx2, syy);
    if (xPositive && yPositive) leastSquares(4, n, slx, sly, slxly, slx2, sly2);

    int best = 1;
    float bound = 1000;
    for (int model = 1; model <= 4; ++model) {
        const float d = std::fabs(RPMCURVE(3, model) - 1);
        // Strictly less, so a tie keeps the lower model number. An unfitted model has a distance
        // of 1 and cannot beat LINEAR, which is always fitted and lies no further off.
        if (d < bound) {
            bound = d;
            best = model;
        }
    }
    const float a = RPMCURVE(1, best), b = RPMCURVE(2, best);

    auto add = [&](const std::string& line) { details += line + CRLF; };
    add(rt::String(70, '_'));
    add(parts == 1 ? "Data Input" : "Part Data #" + FNSTR2(part));
    add("   NO               X           Y");
    for (int i = first; i <= last; ++i) {
        const TrialRow& row = data[static_cast<size_t>(i - 1)];
        add("  " + FMTNUM(i, 0, 3) + "   " + FMTNUM(row.speed, 2, 13) + "   " + FMTNUM(static_cast<int>(row.rpm), 0, 9));
    }
    add("");
    add("CURVE                      A           B           R");
    for (int model = 1; model <= 4; ++model) {
        add(FNLJUST(speedfit::kFormula[model], 15) + "   " + FMTNUM(RPMCURVE(1, model), 3, 10) + "  " +
            FMTNUM(RPMCURVE(2, model), 3, 10) + "     " + FMTNUM(RPMCURVE(3, model), 4, 7) + "   " +
            speedfit::kShortName[model]);
    }
    add("");
    add(std::string("BEST CURVE FIT (R closest to 1) -  ") + speedfit::kFormula[best]);
    add("");
    add(" Where    A = " + FMTNUM(a, 6, 12) + "   and   B = " + FMTNUM(b, 6, 12));
    add("");
    add("        DATA X        DATA Y        EVAL Y     %DIFF");
    for (int i = first; i <= last; ++i) {
        const TrialRow& row = data[static_cast<size_t>(i - 1)];
        const float y = static_cast<float>(row.rpm);
        float eval = 0;
        speedfit::evaluate(best, a, b, row.speed, eval);
        const int32_t rounded = rt::CLng((eval + EPS6) / 10.0f) * 10;
        add(" " + FNSTR2(i) + FMTNUM(row.speed, 6, 11) + " " + FMTNUM(y, 6, 13) + " " + FMTNUM(eval, 6, 13) + "    " +
            FMTNUM(rt::Div((eval - y) * 100.0f, y), 2, 6) + "  " + FMTNUM(static_cast<int>(rounded), 0, 6));
    }
    return best;
}

std::string detailsHeader(int parts) {
    std::string h = "CURVE TYPES Available:- (YData=RPM XData=Speed, A&B are evaluated)" + CRLF + CRLF;
    for (int model = 1; model <= 4; ++model) h += speedfit::modelLine(model) + CRLF;
    h += CRLF;
    if (parts == 1) return h + "The best fit of the curves below is used." + CRLF;
    return h + "To cater for 'S' type curves," + FNSTR2(parts) + " curves were evaluated using" + CRLF +
           "parts of the data centered around the nominated speed." + CRLF;
}


// Each early return leaves CURVESTR and the report untouched: a template that could not be made,
// an answer other than yes, or trials that readTrials refused.
void fitCurve() {
    const std::string trials = FILENAMES(kTrialsSlot);
    if (!rt::Exist(trials)) {
        writeTemplate();
        if (ERRFLAG) return;
    }
    EDITFILE(EDITORCMD, trials);
    SHOWMSG(-1, 0, 36, "VELNOR has paused to collect data changes." + CRLF + CRLF + "Proceed to processing (Y/N)");
    if (OKFLAG(0) != -1) return;

    int count = 0;
    float nominal = 0;
    if (!readTrials(count, nominal)) return;
    // The file lists speeds downward; after the sort they ascend, and the neighbours used by
    // nominatedRpm, the part bounds and the report writers all depend on that.
    SHELSORT(2, count);
    std::vector<TrialRow> rows;
    int nom = 0;
    for (int i = 1; i <= count; ++i) {
        rows.push_back({static_cast<float>(LINELNG(i)) / K1000, RSLNG(i)});
        if (RSLNG(i) == 0) nom = i - 1;
    }

    // The report is put in place only when complete, so a fit that fails
    // leaves the last report as it was.
    FILENAMES(kReportSlot) = SPDRPMREPORT();
    WholeFile report(kReportSlot);
    speedfit::writeDataList(rows, nom, nominatedRpm(rows, nom));
    std::vector<TrialRow> data = rows;
    // The nominated row appears in the data list only. It has no measured RPM, so it must be gone
    // before fitting, or its 0 would pull the curves down.
    data.erase(data.begin() + nom);

    const int m = static_cast<int>(data.size());
    const int parts = m == 3 ? 1 : kMaxParts;
    const int k = rt::CInt(m / 3.0);
    // First and last rows, counted from 1 and both included. Eight trials give k = 3 and the parts
    // 1 to 3, 3 to 5 and 5 to 8. Neighbouring parts share a row, so no speed between them is left
    // uncovered. With three trials only the first pair is used.
    const int bounds[kMaxParts][2] = {{1, parts == 1 ? m : k}, {k, m - k}, {m - k, m}};
    // The new curve is built aside: a fit that fails keeps the curve in use.
    std::string curve = FMTNUMT(nominal, 2, 7) + " " + FNSTR(parts) + "   ";
    std::string details = detailsHeader(parts);
    for (int p = 0; p < parts; ++p) {
        const int first = bounds[p][0], last = bounds[p][1];
        const int best = fitPart(data, first, last, p + 1, parts, details);
        // Five numbers a part, in the order rebuildTable reads them back: lowest speed, highest
        // speed, model, A, B.
        curve += FMTNUMT(data[static_cast<size_t>(first - 1)].speed, 2, 7) + " " +
                 FMTNUMT(data[static_cast<size_t>(last - 1)].speed, 2, 7) + FNSTR2(best) + " " +
                 FMTNUMT(RPMCURVE(1, best), 6, 24) + " " + FMTNUMT(RPMCURVE(2, best), 6, 24) + "   ";
    }
    const std::string old = CURVESTR;
    CURVESTR = curve;
    // The report writers look up RPMs through CURVESTR, while RPMCURVE still holds the model
    // results of the last part. Erasing it makes the first lookUp rebuild the table from the new
    // curve.
    RPMCURVE.Erase();
    try {
        speedfit::writeCurveTable(data, nominal);
        speedfit::writeChart(data, parts);
        PUTLINE(kReportSlot, details);
        report.Put();
        EDITFILE(EDITORCMD, SPDRPMREPORT());
    } catch (...) {
        // Only the text is restored here; SPDRPM erases the table when it catches the run-time
        // error, so the next lookUp goes back to the old curve.
        CURVESTR = old;
        throw;
    }
    if (CURVESTR != old) SAVEPTH();
    RPMCURVE.Erase();
}

// The lookup table from CURVESTR: nominated speed, part count, and per part
// lowest and highest speed, model, A and B. A count the table cannot hold
// counts as no curve. Row -1 and (1, 0) are the timer window's and stay.
void rebuildTable() {
    // Cleared first, so a string with a bad part count leaves no parts and lookUp then changes
    // nothing.
    RPMCURVE(0, 0) = 0;
    std::vector<float> f;
    std::string rest = rt::Trim(CURVESTR);
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        f.push_back(static_cast<float>(rt::Val(rest.substr(0, blank))));
        rest = blank == std::string::npos ? "" : rt::LTrim(rest.substr(blank));
    }
    // Missing numbers become 0 and surplus ones are dropped, so the reads below stay inside 17
    // fields even for a cut-off string.
    f.resize(2 + 5 * kMaxParts);
    const int parts = rt::CInt(f[1]);
    if (parts < 1 || parts > kMaxParts) return;
    RPMCURVE(0, 0) = static_cast<float>(parts);
    // Two leading numbers, then five a part: part 2 starts at f[7].
    for (int p = 1; p <= parts; ++p)
        for (int j = 1; j <= 5; ++j) RPMCURVE(p, j) = f[static_cast<size_t>(2 + 5 * (p - 1) + j - 1)];
    // Written last, as lookUp takes a nonzero nominated speed to mean that the table is built.
    RPMCURVE(0, 1) = f[0];
}

// CURVESTR keeps speeds to two decimals, so comparing whole hundredths, 715 for 7.15, makes a
// speed on a part's edge match it exactly.
int32_t hundredths(float speed) { return rt::CLng((speed + EPS6) * 100.0f); }

}  // namespace

void speedfit::lookUp(float speed, float& rpm) {
    if (RPMCURVE(0, 1) < EPS3) rebuildTable();
    const int parts = rt::CInt(RPMCURVE(0, 0));
    const int32_t s = hundredths(speed);
    int use = 0;
    for (int p = 1; p <= parts && !use; ++p) {
        // A single part is used for every speed, even outside the trials. Of three, the middle one
        // owns both of its edges: with parts meeting at 6.40 and 7.15, both speeds go to part 2. A
        // speed below the first or above the last finds no part.
        const int32_t lo = hundredths(RPMCURVE(p, 1)), hi = hundredths(RPMCURVE(p, 2));
        if (parts == 1 || (p == 1 && lo <= s && s < hi) || (p == parts && lo < s && s <= hi) ||
            (p > 1 && p < parts && lo <= s && s <= hi))
            use = p;
    }
    if (!use) return;
    float value = 0;
    if (!speedfit::evaluate(rt::CInt(RPMCURVE(use, 3) + EPS6), RPMCURVE(use, 4), RPMCURVE(use, 5), speed, value))
        return;
    // Multiplied back in floating point: a wild curve's tenth still fits a
    // long when the RPM itself would not.
    rpm = static_cast<float>(rt::CLng((value + EPS6) / 10.0f)) * 10.0f;
}

void SPDRPM(int mode, float speed, float& rpm) {
    if (mode != 1 && mode != 2) return;
    try {
        if (mode == 1) {
            fitCurve();
        } else {
            speedfit::lookUp(speed, rpm);
        }
    } catch (const rt::RtError& e) {
        // An interrupted fit may leave its files open, and RPMCURVE may hold half a fit instead of
        // the table; both are cleared so that the next lookup starts from CURVESTR.
        rt::CloseAllUnchecked();
        if (mode == 1) RPMCURVE.Erase();
        // The curve is fitted from the trials file: a failure of the fit, or of
        // the curve it gave, names that file.
        const std::string file = e.file.empty() ? CRLF + FNMSGPATH(FILENAMES(kTrialsSlot)) : FNERRFILE(e);
        SHOWMSG(-1, -1, 16,
                "ERROR - Speed vs RPM Curve Fit:-" + file + CRLF + CRLF + e.text + (rt::Right(e.text, 1) == "." ? "" : "."));
        ERRFLAG = -1;
    }
}

// Takes a temporary. Inside, the named rpm is an lvalue, so the call goes to the overload above
// and not back to itself.
void SPDRPM(int mode, float speed, float&& rpm) { SPDRPM(mode, speed, rpm); }

std::string SPDRPMREPORT() { return PROGDIR + "VESpdRPM.RTF"; }

}  // namespace velnor
