/*
 * Reads the run-sheet printout into the timer's tables or, in mode -1, turns its table lines into
 * a CSV file. GETTMRRSHT runs one Loader per call: the course file is read first (not for an
 * export), then the packed speeds, then the printout line by line from the first ">" line. Timed
 * rows fill TMRLEGS, the TMRRECS mark rows and the queue of times, and pre-start distances are
 * added at the end. TMRRECS(1) and, when all times are wanted, the row chosen by TMROPTS must be
 * filled beforehand. Errors travel as exceptions to Fail, which empties the results and sets
 * ERRFLAG.
 */
#include "timer/legloader.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/timedate.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/timer.h"

namespace velnor {

namespace {

constexpr int kCourseSlot = 6;
constexpr int kPrintoutSlot = 10;
constexpr int kExportSlot = 41;

// A load that cannot go on; the reason is shown to the user.
struct LoadFailure {
    // When empty, Fail cleans up without showing a message.
    std::string reason;
};

// The six table columns of the printout: widths and first characters (1-based).
struct Columns {
    // Index 0 is unused, so that columns count from 1 to 6.
    int width[7] = {};
    int start[7] = {};
};

// The default layout, as six two-character widths read in turn. With DISTDEC 2 and TMWIDTH 8 the
// widths are 3, 3, 5, 8, 6 and 9, and the columns start at 1, 4, 7, 12, 20 and 26.
Columns tableColumns() {
    const std::string layout = " 3 3" + FNSTR2(DISTDEC + 3) + " 8" + FNSTR2(DISTDEC + 4) + FNSTR2(TMWIDTH + 1);
    Columns c;
    int s = 1;
    for (int k = 1; k <= 6; ++k) {
        c.width[k] = rt::CInt(rt::Val(rt::Mid(layout, 2 * k - 1, 2)));
        c.start[k] = s;
        s += c.width[k];
    }
    return c;
}

// The printout widens a figure cell where a sheet's figures need it; its
// title line, whose titles stand right-justified in their cells, gives the
// cells' ends. false for a line that is no such title.
bool titleColumns(const std::string& line, Columns& c) {
    // The first two columns always take six characters, so "SegNM" cannot start before 7. With
    // titles ending at 11, 19 and 25 the widths become 5, 8 and 6, the same as the default for two
    // decimals. The caller's columns are written only after every check has passed.
    const int seg = rt::InStr(line, "SegNM");
    if (seg < 7) return false;
    // Gives the position of the last character of the first listed title found, or 0 when none is
    // there.
    const auto endOf = [&line](int from, std::initializer_list<const char*> titles) {
        for (const char* t : titles)
            if (const int p = rt::InStr(from, line, t)) return p + rt::Len(t) - 1;
        return 0;
    };
    const int segEnd = seg + 4;
    const int timeEnd = endOf(segEnd + 1, {"SegTme", "ProgSD", "ProgCT"});
    const int progEnd = timeEnd ? endOf(timeEnd + 1, {"ProgCD", "ProgCM"}) : 0;
    // The time title must follow directly. It has nine characters, so this can only match when
    // TMWIDTH is 8.
    if (!progEnd || rt::Mid(line, progEnd + 1, TMWIDTH + 1) != " Hr MM:SS") return false;
    const int widths[7] = {0, 3, 3, segEnd - 6, timeEnd - segEnd, progEnd - timeEnd, TMWIDTH + 1};
    int s = 1;
    for (int k = 1; k <= 6; ++k) {
        c.width[k] = widths[k];
        c.start[k] = s;
        s += widths[k];
    }
    return true;
}

void tooManyLegsMessage() {
    SHOWMSG(-1, 0, 16,
            "ERROR *******" + CRLF + CRLF + "Too many Legs for the Timer." + CRLF + CRLF + "Max allowed is:- " +
                rt::Str(TMRLIMS(0)) + CRLF + CRLF + "Data read truncated." + CRLF + CRLF + "Reduce size of operation. ");
}

// Row 3: the course T/Pnts as "n,lat,long,hdg," records and the T/Pnt keyword.
void readCourse() {
    // Header lines are skipped. Past the limit in TMRLIMS(0) the user is told and the records read
    // so far are kept; the keyword is still appended after them. A bad line is raised again with
    // the file's name and its line number.
    int opened = 0;
    OPENFL(opened, kCourseSlot, -1);
    if (!opened) throw LoadFailure{FILENAMES(kCourseSlot)};
    TMRRECS(3).clear();
    int lineNo = 0;
    int tpnts = 0;
    while (!rt::Eof(FILENUMS(kCourseSlot))) {
        rt::LineInput(FILENUMS(kCourseSlot), INLINE);
        if (++lineNo <= HDRLINES) continue;
        if (++tpnts > TMRLIMS(0)) {
            tooManyLegsMessage();
            break;
        }
        try {
            DATAIN(-1, 0, "Timer");
            const std::string& pos = FIELDS(2);
            TMRRECS(3) += FNCSV5(FNSTR(tpnts), FMTNUMZ(0, FNDASHV(1, pos), 0), FMTNUMZ(0, FNDASHV(2, pos), 0),
                                 FMTNUMZ(0, rt::Val(FIELDS(NFIELDS)), 0), "");
        } catch (const rt::RtError& e) {
            RAISELINE(FILENAMES(kCourseSlot), lineNo, e);
        }
    }
    CLOSEFL(kCourseSlot);
    TMRRECS(3) += KEYWORDS(6);
}

// Looks at the hour only: "17:59:59" gives 17 and passes, "18:00:00" gives 18 and is reported.
// Hour 0, which a blank text also gives, is let through. One message covers all three times, and
// the load goes on after it.
void daytimeCheck() {
    for (int i = -1; i <= 1; ++i) {
        const double h = rt::Int(rt::Val(TMRTEXT(i)));
        if (h > 0 && (h < 6 || h >= 18)) {
            SHOWMSG(-1, 0, 16,
                    "ERROR *******" + CRLF + CRLF + "Run Sheet line times must be daytime ie." + CRLF +
                        ">=6am <6pm (06:00:00 to 17:59:59 Hrs)" + CRLF + "(RSht lines with a zero distance excluded)" +
                        CRLF + CRLF + "Times (24Hrs) are:- " + CRLF + "1st line   =  " + TABCH + TMRTEXT(-1) + CRLF +
                        "Start line =  " + TABCH + TMRTEXT(0) + CRLF + "Last line  =  " + TABCH + TMRTEXT(1));
            return;
        }
    }
}

// The two characters before and after the first ":" of the time column.
bool hasTime(const std::string& timeColumn) {
    // The two spaces put in front shift the text by two, so reading from p gives the characters
    // before the colon: in " 09:05:00" p is 4, which yields "09" and then "05". The text must
    // contain a colon; tableLine has made sure of that.
    const int p = rt::InStr(timeColumn, ":");
    const std::string before = rt::Mid("  " + timeColumn, p, 2);
    const std::string after = rt::Mid(timeColumn, p + 1, 2);
    return !(FNBLANK(before) && FNBLANK(after));
}

// The mark of a table line: " " plain, "-" speed change, "0" pre-start,
// "1" start of the event, "2" start of a stage; "" when the sum runs past.
std::string lineMark(const std::string& line, int leg) {
    // The sum picks a character of " -012": a stage start alone adds 4 and takes the fifth, "2".
    const int sum = (FNKWHAS(-1, line) ? 1 : 0) + (leg < 0 ? 2 : 0) + (FNKWHAS(1, line) ? 3 : 0) +
                    (FNKWHAS(2, line) ? 4 : 0);
    return rt::Mid(" -012", 1 + sum, 1);
}

// Good for a single load: the running distances, marks and line counter start from their initial
// values and Run does not reset them. The count, queue and unit are the caller's own variables,
// changed as the load proceeds.
class Loader {
public:
    Loader(int mode, int kind, int allTimes, float offset, int& count, std::string& queue, std::string& unit)
        : mode_(mode), kind_(kind), allTimes_(allTimes), offset_(offset), count_(count), queue_(queue), unit_(unit) {}

    // An export also empties TMRLEGS, the count and rows 4 to 6 of TMRRECS, so the timer's tables
    // must be loaded again after one.
    void Run() {
        TMRLEGS.Erase();
        unit_.clear();
        count_ = 0;
        queue_.clear();
        if (!exporting()) readCourse();
        openFiles();
        TMRTEXT(-1).clear();
        speeds();
        TMRRECS(-4).clear();
        TMRRECS(4).clear();
        TMRRECS(5).clear();
        std::string line;
        bool marker = false;
        int number = 0;
        while (!rt::Eof(FILENUMS(kPrintoutSlot))) {
            rt::LineInput(FILENUMS(kPrintoutSlot), line);
            ++number;
            line = rt::RTrim(line);
            if (line.empty()) continue;
            if (!marker && line[0] != '>') continue;
            marker = true;
            // The unit is the ">" line's text after its first character; if that is blank, the
            // next line with text supplies it in the same way.
            if (FNBLANK(unit_)) unit_ = rt::Mid(line, 2);
            try {
                Columns title;
                // A title line changes the columns for the lines below it, until another title
                // does.
                if (titleColumns(line, title)) col_ = title;
                tableLine(line);
            } catch (const rt::RtError& e) {
                RAISELINE(FILENAMES(kPrintoutSlot), number, e);
            }
        }
        // Trailing plain marks are trimmed, so this row can be shorter than the number of timed
        // lines.
        TMRRECS(6) = rt::RTrim(marks_);
        CLOSEFL(kPrintoutSlot);
        if (exporting()) {
            export_->Put();
            export_.reset();
            return;
        }
        daytimeCheck();
        if (preStart_) preStartDistances();
    }

    // Ends a failed load: nothing half-written stays behind and the timer does not start.
    void Fail(const std::string& reason) {
        CLOSEFL(kCourseSlot);
        CLOSEFL(kPrintoutSlot);
        export_.reset();
        TMRLEGS.Erase();
        count_ = 0;
        queue_.clear();
        if (!reason.empty()) SHOWMSG(-1, -1, 16, "ERROR - Loading the Timer tables:-" + CRLF + CRLF + reason);
        ERRFLAG = -1;
    }

private:
    bool exporting() const { return mode_ == -1; }

    void openFiles() {
        int opened = 0;
        OPENFL(opened, kPrintoutSlot, -1);
        if (!opened) throw LoadFailure{FILENAMES(kPrintoutSlot)};
        if (!exporting()) return;
        if (FNBLANK(DBXRESULT)) throw LoadFailure{"No export file named."};
        // The CSV file is put in place only when complete, so a failed
        // export leaves the user's existing file as it was.
        FILENAMES(kExportSlot) = DBXRESULT;
        export_ = std::make_unique<WholeFile>(kExportSlot);
    }

    // The size is checked first because FIXDATA stores without a bound check. The speeds stay in
    // FLDSNG for the whole pass, where timerLine looks them up by table line, so nothing may
    // refill that array meanwhile.
    void speeds() {
        if (rt::CInt(rt::Len(TMRRECS(1)) / 2.0) > FLDSNG.UBound()) throw LoadFailure{tooManyLines()};
        FIXDATA(5, 2, TMRRECS(1));
        const int n = rt::CInt(FLDSNG(0) + EPS3);
        for (int i = 1; i <= n; ++i) FLDSNG(i) = FLDSNG(i) / static_cast<float>(SCALE10(4));
    }

    static std::string tooManyLines() {
        return "More than " + FNSTR(FLDSNG.UBound()) + " Run Sheet table lines.";
    }

    void tableLine(std::string line) {
        const std::string timeColumn = rt::Mid(line, col_.start[6], col_.width[6]);
        // Titles, text lines and short lines are not table rows; an export keeps their place with
        // an empty line.
        if (!rt::InStr(timeColumn, ":") || rt::InStr(timeColumn, "MM:SS") || rt::Len(line) <= 50) {
            if (exporting()) PUTLINE(kExportSlot, "");
            return;
        }
        const int leg = rt::CInt(rt::Val(rt::Mid(line, col_.start[1], col_.width[1])));
        const std::string mark = lineMark(line, leg);
        // One character per table line: the mark if the hour is above 0, otherwise an apostrophe.
        // " 09:05:00" reads as 9 and keeps its mark.
        TMRRECS(-4) += rt::Mid(mark + "'", rt::Val(timeColumn) > 0 ? 1 : 2, 1);
        const bool timed = hasTime(timeColumn);
        if (FNKWHAS(1, line)) {
            progress_ = 0;
            legDist_ = 0;
        }
        // Must be read before the loop below, which puts a comma over the first character of this
        // column.
        const double segment = rt::Val(rt::Mid(line, col_.start[3], col_.width[3]));

        int s = 0;
        // Each comma lands on the first character after a column. Widths 3, 3, 5, 8, 6 and 9 put
        // them at 4, 7, 12, 20, 26 and 35.
        for (int k = 1; k <= 6; ++k) {
            s += col_.width[k];
            rt::MidAssign(line, s + 1, 1, ",");
        }
        // Starts beyond the figure columns, so their minus signs survive.
        for (int i = col_.start[6] + 5; i <= rt::Len(line); ++i)
            if (line[static_cast<size_t>(i - 1)] == '-') line[static_cast<size_t>(i - 1)] = ' ';
        line = rt::RTrim(line);
        // A closing "[090.5]" is seven characters: five of heading and two brackets. The heading
        // is remembered and added to later lines too, until another replaces it; blank brackets
        // are cut off but leave it unchanged.
        if (!line.empty() && line.back() == ']') {
            const std::string h = rt::Mid(line, rt::Len(line) - 5, 5);
            if (!FNBLANK(h)) heading_ = FMTNUM(static_cast<float>(rt::Val(h)), 1, 5);
            line = rt::RTrim(rt::Left(line, rt::Len(line) - 7));
        }
        line += "," + heading_;
        if (exporting()) {
            // The comma has overwritten the first letter of a cell such as "Seg", leaving ",eg";
            // this puts the S back within the same three characters.
            if (rt::Mid(line, col_.start[2], 3) == ",eg") rt::MidAssign(line, col_.start[2], 3, ",Se");
            PUTLINE(kExportSlot, line);
            return;
        }
        timerLine(line, leg, segment, mark, timed);
    }

    void timerLine(std::string& line, int leg, double segment, const std::string& mark, bool timed) {
        // A row with leg 0 carries on the current leg; a new number restarts the leg distance.
        if (leg != 0 && leg != currentLeg_) {
            currentLeg_ = leg;
            legDist_ = 0;
        }
        legDist_ += segment * (currentLeg_ > 0 ? 1 : -1);
        // A pre-start row's segment runs up to a start: the course distance
        // goes on from the start, as the printout's own progressive column does.
        if (currentLeg_ > 0) progress_ += segment;
        if (currentLeg_ < 0) preStart_ = true;
        // Counts every table row, timed or not, because the speeds and the packed times are stored
        // per table row. count_ numbers the timed rows only, so the two must not be swapped.
        if (++tableLines_ > FLDSNG.UBound()) throw LoadFailure{tooManyLines()};

        const int timeAt = col_.start[6] + 1;
        // Goes through seconds to give one fixed form; a time of 0 becomes spaces, which keeps the
        // column's width.
        const std::string t = FMTTIME(0, FMTTIME(1, rt::Mid(line, timeAt, TMWIDTH)));
        rt::MidAssign(line, timeAt, TMWIDTH, FNSECTXT(rt::Time2Num(t), TMWIDTH));
        if (allTimes_) {
            // The option's negative is the row of TMRRECS to read: option 2 takes the times from
            // row -2.
            const int row = -static_cast<int>(TMROPTS(0, 5));
            std::string fast = FNTMRFLD(1, row, tableLines_);
            if (row < 0) {
                // A fixed-speed row holds 0 where a line's time is the one
                // before it (the first line's, the start time it is printed with).
                if (FNUNPK3(rt::Mid(TMRRECS(row), (tableLines_ - 1) * TMRFLDW + 1, TMRFLDW)) == 0)
                    fast = fastPrevious_.empty() ? rt::Trim(rt::Mid(line, timeAt, TMWIDTH)) : fastPrevious_;
                fastPrevious_ = fast;
            }
            rt::MidAssign(line, timeAt, TMWIDTH, FNRJUST(fast, TMWIDTH));
        }
        // INLINE and FIELDS are shared globals. FIELDS(7) is still needed further down, so no
        // other line may be split before then.
        INLINE = line;
        DATAIN(-1, 0, "Read RSht");
        const std::string rowTime = FMTTIME(1, FIELDS(6));
        if (FNBLANK(TMRTEXT(-1))) TMRTEXT(-1) = rowTime;
        if (!timed) return;

        const std::string clock = FNTMADD(0, rt::TimeText(), offset_);
        // Compares as text, which works because padding sorts before digits: " 9:59:00" comes
        // before "10:00:00". Unless all times are wanted, rows already past the shifted clock are
        // left out of the queue.
        if (allTimes_ || FNRJUST(rowTime, TMWIDTH) >= clock) queue_ += rowTime;
        if (count_ >= TMRLEGS.UBound())
            throw LoadFailure{"More than " + FNSTR(TMRLEGS.UBound()) + " timed Run Sheet lines."};
        ++count_;
        // A pre-start row gets its distance to the start once the whole sheet is read.
        const bool preRow = currentLeg_ < 0;
        std::string legText;
        if (!preRow) legText = FNKWHAS(2, line) ? "0" : FMTNUMZ(-DISTDEC, legDist_, 0);
        TMRLEGS(count_) = line + "," + FMTNUMZ(-DISTDEC, progress_, 0) + "," + FMTNUMZ(-2, FLDSNG(tableLines_), 0) +
                          "," + legText;
        preRows_.resize(static_cast<size_t>(count_) + 1);
        preRows_[static_cast<size_t>(count_)] = preRow;

        // For kind 2 only a line with keyword 19 sets the finish time; otherwise the last timed
        // line does.
        if (kind_ != 2 || FNKWPOS(19, line)) TMRTEXT(1) = rowTime;
        marks_ += mark;
        TMRRECS(4) += FNISCMT(FIELDS(7)) ? "1" : " ";
        const int gap = rt::Time2Num(rowTime) - rt::Time2Num(previousTime_);
        // The gap in seconds is stored as a character, so 7 becomes "7". No gap, a step back or a
        // gap above the limit gives a space, which keeps one character per timed line.
        TMRRECS(5) += (gap > 0 && gap <= TMROPTS(0, 3)) ? rt::Chr(48 + gap) : " ";
        previousTime_ = rowTime;
    }

    // Pre-start rows end with minus the distance still to run to the next event row.
    void preStartDistances() {
        // Runs backwards, so each row adds its own segment to what follows it: segments 1.5 and 2
        // before a start give -3.5 and -2. The value completes the last field, which timerLine
        // left empty for these rows.
        double d = 0;
        for (int r = count_; r >= 1; --r) {
            if (!preRows_[static_cast<size_t>(r)]) {
                d = 0;
                continue;
            }
            INLINE = TMRLEGS(r);
            DATAIN(-1, 0, "Read RSht");
            d -= rt::Val(FIELDS(3));
            TMRLEGS(r) += FMTNUMZ(-DISTDEC, d, 0);
        }
    }

    int mode_, kind_, allTimes_;
    float offset_;
    int& count_;
    std::string& queue_;
    std::string& unit_;
    Columns col_ = tableColumns();
    std::unique_ptr<WholeFile> export_;
    std::string heading_, marks_;
    std::string previousTime_ = rt::Space(TMWIDTH);
    std::string fastPrevious_;
    int tableLines_ = 0;
    double progress_ = 0, legDist_ = 0;
    // Starts negative, so rows ahead of the first leg number count as pre-start.
    int currentLeg_ = -static_cast<int>(K1000);
    bool preStart_ = false;
    std::vector<bool> preRows_;
};

}  // namespace

// On success ERRFLAG is left as it was, so a caller that tests it must clear it first.
void GETTMRRSHT(int mode, int kind, int allTimes, float offset, int& count, std::string& queue, std::string& unit) {
    Loader loader(mode, kind, allTimes, offset, count, queue, unit);
    try {
        loader.Run();
    } catch (const LoadFailure& f) {
        loader.Fail(f.reason);
    } catch (const rt::RtError& e) {
        loader.Fail(e.text + FNERRFILE(e));
    }
}

// Unpacks into FLDSNG from index 1, with the count in index 0: six characters at width 2 give 3
// values. An empty record leaves the count at 0. The caller must make sure the values fit.
void FIXDATA(int kind, int width, const std::string& record) {
    (void)kind;
    FLDSNG.Erase();
    const int n = rt::CInt(static_cast<double>(rt::Len(record)) / width);
    for (int i = 1; i <= n; ++i) {
        FLDSNG(0) = static_cast<float>(i);
        FLDSNG(i) = static_cast<float>(FNUNPKB2(rt::Mid(record, (i - 1) * width + 1, width)));
    }
}

// Modes 0 and -1 take a clock text, 1 and 2 a number of seconds: in mode 1, "3600" with offset 30
// gives the time for 3630. Mode 2 also puts the last two characters of the fraction back on the
// end. Another mode counts from 0.
std::string FNTMADD(int mode, const std::string& text, float offset) {
    double n = 0;
    std::string tail;
    switch (mode) {
        case 0: n = rt::Time2Num(text); break;
        case -1: n = rt::Time2Num(FMTTIME(0, text)); break;
        case 1:
        case 2: {
            const double v = rt::Val(text);
            n = rt::Int(v);
            if (mode == 2) tail = rt::Right(FMTNUM(v - n, 1, 10), 2);
            break;
        }
        default: break;
    }
    const double sum = rt::Val(FMTNUM(n + static_cast<double>(offset), 3, 11));
    return rt::Num2Time(rt::CLng(sum)) + tail;
}

// k counts from 1. Values outside 0 to 86400, a full day in seconds, show as dashes.
std::string FNTMRFLD(int kind, int row, int k) {
    if (kind != 1) return {};
    const int32_t n = FNUNPK3(rt::Mid(TMRRECS(row), (k - 1) * TMRFLDW + 1, TMRFLDW));
    if (n < 0 || n > 86400) return "--:--:--";
    return rt::Num2Time(n);
}

std::string FNSECTXT(int32_t seconds, int width) {
    if (seconds == 0) return rt::Space(width);
    return FNRJUST(rt::Num2Time(seconds), width);
}

}  // namespace velnor
