/*
 * Turns the comma lines of the master files into masked editor rows and writes edited rows back as
 * comma lines. A save goes through slot 30: text outside the blocks is copied from the old file,
 * each old block is skipped and the new rows take its place, so copying and skipping must follow
 * the file's block order. The season and vessel writers check their limits before opening any file
 * and return a text when one is broken, while file failures are raised as errors. Parsing goes
 * through the shared INLINE, FIELDS and NFIELDS, and the event list is sorted in the shared LINES
 * and LINEIDX, so earlier contents of these are lost.
 */
#include "editor/masterfiles.h"

#include <algorithm>
#include <cctype>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/timedate.h"
#include "editor/codec.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/masktext.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

namespace {

constexpr int kMaxRegionNo = 30;

// Widths of the columns of a row mask, and where each column holds its ".".
struct Column {
    // The dot position counts from 1, so that 0 can mean a column without a decimal point.
    int width = 0, dot = 0;
};

// Replacing the mask's last character by a bar closes the last column like the others. The mask
// "00|00.0_" becomes "00|00.0|" and gives widths 2 and 4, with the dot of the second column at 3.
// An empty mask gives one column of width 0.
std::vector<Column> columnsOf(const std::string& mask) {
    // The filler position belongs to no column.
    std::string m = mask.empty() ? std::string("|") : mask.substr(0, mask.size() - 1) + "|";
    std::vector<Column> cols;
    size_t start = 0;
    for (size_t p = m.find('|'); p != std::string::npos; p = m.find('|', start)) {
        const std::string col = m.substr(start, p - start);
        const size_t dot = col.find('.');
        cols.push_back({static_cast<int>(col.size()), dot == std::string::npos ? 0 : static_cast<int>(dot) + 1});
        start = p + 1;
    }
    return cols;
}

// Gives field k of the parsed line in its column's width. The rules by kind come first; what they
// do not settle falls through to the number or plain text rule at the end.
std::string fieldText(MasterRow kind, int k, int last, const Column& c) {
    const std::string& f = FIELDS(k);
    const int w = c.width;
    if (kind == MasterRow::Event) {
        std::string t = f;
        if (k == 1) {
            // The date column always shows its slashes: a field starting with "/" becomes an empty
            // date, and a season code such as "AB" becomes "AB/  /  ". eventLine undoes both forms
            // on saving.
            if (rt::Left(t, 1) == "/")
                t = "  /  /  ";
            else if (t >= "A")
                t = rt::Left(t, 2) + "/  /  ";
        }
        return FNLJUST(t, w);
    }
    if (kind == MasterRow::Vessel) {
        if (k == 3) {
            // Blank, or ":" first, stands for the default start: it stays so,
            // for a midnight written here would be read as a start time.
            if (FNBLANK(f) || rt::Left(f, 1) == ":") return rt::Space(w);
            return FNLJUST(FNSEC2TM(FNTM2SEC(f)), w);
        }
        if (k == 1) return FNRJUST(f, w);
        // The first place of the last field is kept for a "*"; without one a blank takes that
        // place, so the text starts in the same column either way.
        if (k == last) return FNLJUST(rt::Left(f, 1) == "*" ? f : " " + f, w);
    }
    // The places right of the dot give the decimals: width 6 with the dot at 4 makes two.
    if (c.dot > 0) return rt::Right(FMTNUM(rt::Val(f), w - c.dot, w), w);
    return FNLJUST(f, w);
}

// Lines of the open channel up to the block's end line.
std::vector<std::string> blockLines(int channel) {
    std::vector<std::string> lines;
    std::string line;
    while (!rt::Eof(channel)) {
        rt::LineInput(channel, line);
        // The end line is consumed but not stored, so the next TOSTART on this channel looks for
        // the following block.
        if (FNISEND(line)) break;
        lines.push_back(line);
    }
    return lines;
}

// Skips the open channel's block up to its end line, which it returns.
std::string skipBlock(int channel) {
    std::string line;
    while (!rt::Eof(channel)) {
        rt::LineInput(channel, line);
        if (FNISEND(line)) return line;
    }
    return {};
}

// Opens the master file of the slot and the scratch file, copies the lines
// up to the first start line and skips block 1; returns its end line.
std::string copyToFirstBlock(int slot) {
    // Both files stay open on return, with the scratch file standing just inside block 1. The
    // caller must put its new rows there and then the returned end line, which is not yet copied.
    int opened = 0;
    OPENFL(opened, slot, -1);
    if (!opened) rt::Raise(53);
    OPENFL(opened, 30, 0);
    if (ERRFLAG) rt::Raise(75);
    TOSTART(FILENUMS(slot), 30);
    return skipBlock(FILENUMS(slot));
}

// The start time of a vessel row as the file holds it, HH:MM:SS: the row's
// mask carries a "." for the fraction of a second, which an empty fraction
// must not leave behind ("10:30:00." read back).
std::string startTimeText(std::string row) {
    // The start time is the third column, between the second and third bars; a row with fewer bars
    // is returned unchanged.
    const size_t a = row.find('|');
    const size_t b = a == std::string::npos ? a : row.find('|', a + 1);
    const size_t c = b == std::string::npos ? b : row.find('|', b + 1);
    if (c == std::string::npos) return row;
    const std::string time = row.substr(b + 1, c - b - 1);
    const std::string t = rt::RTrim(time);
    // Only a dot in the last non-blank place is dropped, so "10:30:00.5" stays as typed. Padding
    // to the old width keeps the later columns in place.
    if (!t.empty() && t.back() == '.')
        row.replace(b + 1, c - b - 1, FNLJUST(t.substr(0, t.size() - 1), static_cast<int>(time.size())));
    return row;
}

std::string limitText(const std::string& what) {
    return "ERROR - Saving Data" + CRLF + CRLF + what + CRLF + CRLF + "Nothing was saved.";
}

// The season's region rows in writing order, or a limit text.
std::string regionLines(const std::vector<std::string>& rows, std::vector<std::string>& out) {
    // Rows after the last one with a region number are ignored. A row above it with a blank number
    // still goes on and counts as region 0. Nothing is added to out when a limit text is returned.
    int used = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int bar = rt::InStr(rows[static_cast<size_t>(i)], "|");
        const std::string first = bar > 0 ? rt::Left(rows[static_cast<size_t>(i)], bar - 1) : rows[static_cast<size_t>(i)];
        if (!FNBLANK(first)) used = i + 1;
    }
    std::vector<std::string> sorted;
    for (int i = 0; i < used; ++i) {
        std::string t = rows[static_cast<size_t>(i)];
        const int bar = rt::InStr(t, "|");
        const int w = bar > 0 ? bar - 1 : static_cast<int>(t.size());
        const double r = rt::Val(rt::Left(t, w));
        // The range is tested before the fraction is cut off, so 30.5 is refused while 3.7 is kept
        // as 3.
        if (r < 0 || r > kMaxRegionNo)
            return limitText("Region numbers (R#) run from 0 to " + FNSTR(kMaxRegionNo) + ": " +
                             rt::Trim(rt::Left(t, w)) + " cannot be kept.");
        // Right-justified numbers of equal width make the plain text sort below work as a number
        // sort: " 2" comes before "10".
        rt::MidAssign(t, 1, w, FNRJUST(FNSTR(static_cast<int>(r)), w));
        sorted.push_back(t);
    }
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& t : sorted) {
        const std::string line = FNREPL(0, t, "|", ",");
        // A row whose numbers are all 0 or blank is no region (a text counts as 0).
        bool keep = false;
        // Each comma field is tested by itself, the region number included. One figure above 0
        // keeps the row, so region 0 survives only with a positive figure in another field.
        for (size_t from = 0; from <= line.size(); ) {
            const size_t comma = line.find(',', from);
            if (rt::Val(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from)) > 0) keep = true;
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (keep) out.push_back(line);
    }
    return {};
}

// Reverses the date column of fieldText within its width w, so the commas do not move: "AB/  /  "
// goes back to "AB" and blanks, an empty date to blanks alone, and a real date stays as it is.
std::string eventLine(const std::string& row) {
    std::string line = FNREPL(0, row, "|", ",");
    const size_t comma = line.find(',');
    const size_t w = comma == std::string::npos ? line.size() : comma;
    if (line < "A") {
        if (rt::Left(line, 3) == "  /") line.replace(0, w, std::string(w, ' '));
    } else {
        line.replace(0, w, FNLJUST(rt::Left(line, 2), static_cast<int>(w)));
    }
    return line;
}

}  // namespace

// A blank line gives an empty text, without bars or filler. Otherwise fields beyond the mask's
// columns are dropped, and a line with fewer fields gives a row with fewer columns.
std::string MASTERROWTEXT(MasterRow kind, const std::string& mask, const std::string& line) {
    if (FNBLANK(line)) return {};
    INLINE = line;
    DATAIN(-1, 0, "");
    const std::vector<Column> cols = columnsOf(mask);
    const int n = std::min(NFIELDS, static_cast<int>(cols.size()));
    std::string t;
    for (int k = 1; k <= n; ++k) {
        if (k > 1) t += "|";
        // The last field is that of the line, not of the mask: if a vessel line has more fields
        // than the mask has columns, no shown column gets the "*" rule.
        t += fieldText(kind, k, NFIELDS, cols[static_cast<size_t>(k - 1)]);
    }
    if (kind != MasterRow::Timer) t += "_";
    return t;
}

// The slot must already be open and stand before the first block; it is left open. The two fills
// depend on their order, as each takes the next block from where the channel stands.
MasterRows READMASTERROWS(int slot, MasterRow headerKind, const std::string& headerMask, MasterRow bodyKind,
                          const std::string& bodyMask, int maxHeader, int maxBody) {
    MasterRows r;
    const int ch = FILENUMS(slot);
    auto fill = [&](MasterRow kind, const std::string& mask, int most, std::vector<std::string>& out) {
        TOSTART(ch, 0);
        // The whole block is read before the limit is applied, so cutting the header rows short
        // still leaves the channel behind their end line for the body.
        for (const std::string& line : blockLines(ch)) {
            if (static_cast<int>(out.size()) >= most) {
                r.cut = true;
                break;
            }
            out.push_back(MASTERROWTEXT(kind, mask, line));
        }
    };
    fill(headerKind, headerMask, maxHeader, r.header);
    fill(bodyKind, bodyMask, maxBody, r.body);
    return r;
}

// Counts up to the last row that differs from the blank row, so blank rows in between are
// included: filled, blank, filled, blank gives 3. The comparison is exact, blanks and filler
// included.
int USEDROWS(const std::vector<std::string>& rows, const std::string& blank) {
    for (int i = static_cast<int>(rows.size()); i >= 1; --i)
        if (rows[static_cast<size_t>(i - 1)] != blank) return i;
    return 0;
}

// Writes three blocks in file order: regions, events and control parameters. An empty return means
// the scratch file is complete and closed.
std::string WRITESEASON(const std::vector<std::string>& regions, const std::vector<std::string>& events,
                        const std::string& eventBlank, int method, int latDec, int distDec) {
    std::vector<std::string> regionOut;
    if (std::string e = regionLines(regions, regionOut); !e.empty()) return e;
    const int nEvents = USEDROWS(events, eventBlank);
    if (nEvents > MAXEVROWS)
        return limitText("The Season file holds at most " + FNSTR(MAXEVROWS) + " event rows (" + FNSTR(nEvents) +
                         " entered).");

    // A new program folder's first season: the writer fills the file's empty blocks.
    if (!rt::Exist(FILENAMES(1))) {
        // Both blocks are created empty because the copying below needs a start and an end line
        // for each. The control parameters need no block here, since they are added when none is
        // found.
        const std::string start = "#Start " + rt::String(69, '-'), stop = "#End " + rt::String(72, '-');
        int opened = 0;
        OPENFL(opened, 1, 0);
        if (ERRFLAG) rt::Raise(75);
        for (const std::string& l : {std::string("VELNOR SEASON FILE"), std::string(), std::string("Region Control Parameters"),
                                     std::string("R# MtrsNM MagDn LLRat ARnge AMinG ADupG AO S Comments"), start, stop,
                                     std::string(), std::string("Event Details"), start, stop})
            PUTLINE(1, l);
        CLOSEFL(1);
    }
    const int in = FILENUMS(1);
    // Without a season file (a first start) the file is started with its titles.
    const bool fresh = !rt::Exist(FILENAMES(1));
    const std::string start = "#Start " + rt::String(69, '-');
    std::string end = "#End " + rt::String(72, '-');
    if (fresh) {
        int opened = 0;
        OPENFL(opened, 30, 0);
        if (ERRFLAG) rt::Raise(75);
        for (const char* l : {"VELNOR SEASON FILE", "", "Region Control Parameters",
                              "R# MtrsNM MagDn LLRat ARnge AMinG ADupG AO S Comments"})
            PUTLINE(30, l);
        PUTLINE(30, start);
    } else {
        // The end line of block 1 is kept and used again to close the later blocks.
        end = copyToFirstBlock(1);
    }
    for (const std::string& l : regionOut) PUTLINE(30, l);
    PUTLINE(30, end);
    if (fresh) {
        for (const std::string& l : {std::string(), std::string("Event Details"), start}) PUTLINE(30, l);
    } else {
        // Carries over the titles between the two blocks, then passes the old events, which the
        // rows below replace.
        TOSTART(in, 30);
        skipBlock(in);
    }
    for (int i = 0; i < nEvents; ++i) PUTLINE(30, eventLine(events[static_cast<size_t>(i)]));
    PUTLINE(30, end);
    // Cleared first because the earlier blocks have left it set. After the next TOSTART it tells
    // whether the file has a third block; if not, the title and start line are written here.
    HASSTART = 0;
    if (!fresh) TOSTART(in, 30);
    if (!HASSTART) {
        PUTLINE(30, "");
        PUTLINE(30, "Season Control Parameters");
        PUTLINE(30, start);
    }
    // One line makes up the whole third block. Nothing more is copied from the old file, so its
    // former parameters and whatever followed them are dropped.
    PUTLINE(30, FNSTR2(method) + "," + FNSTR2(latDec) + "," + FNSTR2(distDec));
    PUTLINE(30, end);
    PUTLINE(30, "");
    CLOSEFL(30);
    CLOSEFL(1);
    return {};
}

// Writes the vessel block and the timer offset block; blank rows between used ones are written
// too, as only the trailing ones are left out. asLoaded holds the vessel rows as the load showed
// them, matched by position.
std::string WRITEVESSELS(const std::vector<std::string>& vessels, const std::string& vesselBlank,
                         const std::vector<std::string>& timers, const std::string& timerBlank, bool roleStd,
                         const std::vector<std::string>& asLoaded) {
    const int nVessels = USEDROWS(vessels, vesselBlank);
    const int nTimers = USEDROWS(timers, timerBlank);
    if (nVessels > MAXVESSELS)
        return limitText("The Vessel file holds at most " + FNSTR(MAXVESSELS) + " vessels (" + FNSTR(nVessels) +
                         " entered).");
    if (nTimers > MAXTMRROWS)
        return limitText("The Vessel file holds at most " + FNSTR(MAXTMRROWS) + " timer offset rows (" +
                         FNSTR(nTimers) + " entered).");

    const int in = FILENUMS(2);
    const std::string end = copyToFirstBlock(2);
    for (int i = 0; i < nVessels; ++i) {
        // startTimeText finds the time by its bars, so it must run before they become commas.
        std::string line = FNREPL(0, startTimeText(vessels[static_cast<size_t>(i)]), "|", ",");
        const size_t last = line.rfind(',');
        const size_t from = last == std::string::npos ? 0 : last + 1;
        const size_t k = static_cast<size_t>(i);
        const bool loaded = k < asLoaded.size() && asLoaded[k] == vessels[k];
        // For the standard role, a new or changed vessel with an empty last column gets the
        // default text there. A row equal to the loaded one at the same position keeps its blank,
        // so saving alone does not alter it.
        if (roleStd && !loaded && FNBLANK(line.substr(from))) {
            const std::string sw = " %^=";
            line.replace(from, std::min(sw.size(), line.size() - from), sw);
        }
        PUTLINE(30, line);
    }
    PUTLINE(30, end);
    TOSTART(in, 30);
    skipBlock(in);
    for (int i = 0; i < nTimers; ++i) PUTLINE(30, FNREPL(0, timers[static_cast<size_t>(i)], "|", ","));
    PUTLINE(30, end);
    PUTLINE(30, "");
    CLOSEFL(30);
    CLOSEFL(2);
    return {};
}

// Unlike the other writers, this one accepts a missing file and then builds the block from
// nothing.
void WRITESELECTION(const std::string& selcode) {
    int opened = 0;
    OPENFL(opened, 3, -1);
    const bool had = opened != 0;
    OPENFL(opened, 30, 0);
    if (ERRFLAG) rt::Raise(75);
    // Without a file TOSTART is not called, so a value left from an earlier read would suppress
    // the start line.
    HASSTART = 0;
    if (had) TOSTART(FILENUMS(3), 30);
    // Without a start line the reader would take none of the lines below.
    if (!HASSTART) PUTLINE(30, "#Start " + rt::String(70, '-'));
    const int kind = FNDATAKIND();
    const std::string code = rt::Trim(selcode);
    // The line's position tells the data kind, so all three are written even when empty. Only the
    // current kind's line takes the new code; the others repeat ACTEVLINES.
    for (int i = 1; i <= 3; ++i) PUTLINE(30, i == kind ? (code.empty() ? std::string() : FNKEY2DT(code)) : ACTEVLINES(i));
    PUTLINE(30, "#End " + rt::String(72, '-'));
    PUTLINE(30, "");
    CLOSEFL(30);
    if (had) CLOSEFL(3);
    // Reached only when the writing raised no error, so a failed save leaves the plot state as it
    // was.
    PLOTSCRX = PLOTSCRY = 0;
    CPWARN.Erase();
    BLDCTX.Erase();
}

// Undoes the marks BUILDEVENTLIST puts before the code: the "*" goes first, then the trim removes
// the blanks of either indent, so "*  240615 - Name" gives "240615".
std::string EVENTOFENTRY(const std::string& entry) {
    std::string t = entry;
    if (!t.empty() && t[0] == '*') t.erase(0, 1);
    return rt::Left(rt::Trim(t), 6);
}

// Lists the files whose code is found in the index, sorted by group and year. The searches use an
// upper-case copy of the index, while the names are cut from the original at the same positions.
EventList BUILDEVENTLIST(const std::vector<std::string>& fileNames, const std::string& index,
                         const std::string& seasCodes, const std::string& curEvents, const std::string& evcode) {
    EventList list;
    const std::string idx = rt::UCase(index);
    int n = 0, activeNo = 0;
    for (const std::string& file : fileNames) {
        std::string core = rt::UCase(file);
        const size_t dot = core.find('.');
        if (dot != std::string::npos) core.resize(dot);
        core = FNLJUST(core, 6);
        // The fifth character is shown in lower case. The index searches raise it again, but
        // evcode and curEvents are compared with this form.
        core[4] = static_cast<char>(std::tolower(static_cast<unsigned char>(core[4])));
        std::string group;
        double year = 0;
        int p = 0;
        if (core < "A") {
            p = rt::InStr(idx, rt::UCase(core));
            group = rt::Left(core, 2);
            year = rt::Val(group);
        } else {
            // The index keys a season code as the writer of the index does:
            // the code padded to 8 with its character pairs reversed.
            p = rt::InStr(idx, FNDT2KEY(FNLJUST(rt::UCase(core), 8)));
            if (p > 0) {
                group = rt::Left(core, 2);
                year = rt::Val(group);
            } else {
                // When the full code is not in the index, its first two characters alone are
                // tried, which finds the event without its year; the year then comes from
                // characters 3 and 4.
                p = rt::InStr(idx, FNDT2KEY(FNLJUST(rt::Left(rt::UCase(core), 2), 8)));
                if (p > 0) {
                    const int s = rt::InStr(seasCodes, rt::Left(rt::UCase(core), 2) + " ");
                    // Each entry of seasCodes takes three places, so the first code gives group 51
                    // and the second, at position 4, gives 52. An unknown code gives 50.
                    group = FNSTR2(51 + (s > 0 ? (s - 1) / 3 : -1));
                    year = rt::Val(rt::Mid(core, 3, 2));
                }
            }
        }
        if (p == 0) continue;
        // Tested after the index search, so files without an entry do not use up places, and
        // truncated is set only when another listed event follows the 640th.
        if (n >= 640) {
            list.truncated = true;
            break;
        }
        // Two-digit years turn at 90: 24 becomes 2024 and 95 becomes 1995.
        year += year < 90 ? 2000 : 1900;
        ++n;
        std::string name = FNLJUST(rt::Mid(index, p + 6, 35), 35);
        if (core[0] >= '0' && core[0] <= '3') name += FNKEY2DT(core);
        // The positions are fixed because the loop after the sort cuts by them: group in 1 to 4,
        // year in 5 to 8, code in 9 to 14, and the rest from 15.
        LINES(n) = FNRJUST(group, 4) + FMTNUM(static_cast<int>(year), 0, 4) + core + " - " + name;
        // The number travels with its line through the sort, which is how the active event is
        // found again afterwards.
        LINEIDX(n) = n;
        if (core == evcode) activeNo = n;
    }
    SHELSORT(3, n);
    int flag = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string& s = LINES(i);
        // The indent switches whenever the group changes, which sets neighbouring groups apart.
        // Both forms are seven characters long, so the names stay aligned. The first line is
        // compared with itself and never switches.
        if (rt::Val(rt::Left(s, 4)) != rt::Val(rt::Left(LINES(i > 1 ? i - 1 : 1), 4))) flag = !flag;
        const std::string core = rt::Mid(s, 9, 6);
        const std::string mark = rt::InStr(curEvents, core) > 0 ? "* " : "  ";
        list.entries.push_back(mark + (flag ? " " + core : core + " ") + rt::Mid(s, 15));
        if (LINEIDX(i) == activeNo) list.active = i - 1;
    }
    return list;
}

// Returns an error text, or an empty one with the accepted code in code; after an error code is
// empty. Blanks are removed even inside the answer, and its first character decides between season
// code and date.
std::string NEWCODECHECK(const std::string& answer, const std::string& seasCodes, std::string& code) {
    std::string a;
    for (char c : rt::UCase(rt::Trim(answer)))
        if (c != ' ') a.push_back(c);
    code.clear();
    if (a >= "A") {
        if (a.size() != 6 || rt::InStr(seasCodes, rt::Left(a, 2) + " ") == 0)
            return "ERROR:" + CRLF + a + "  is not six charactors long OR has an" + CRLF +
                   "invalid Event name two charactor code '" + rt::Left(a, 2) + "'.";
    } else {
        // The key names files: its six characters must be digits.
        const std::string key = a.size() == 8 ? FNDT2KEY(a) : std::string();
        const bool digits = key.size() == 6 && std::all_of(key.begin(), key.end(), [](char c) {
                                return std::isdigit(static_cast<unsigned char>(c)) != 0;
                            });
        // The length is tested first, so the slash positions are read only in an eight-character
        // answer. An empty answer is also refused here.
        if (a.size() != 8 || a[2] != '/' || a[5] != '/' || !digits) return "ERROR:" + CRLF + a + "  is an invalid Date.";
    }
    const bool season = a >= "A";
    if (std::string e = CHKFNAME(a, season ? "" : "/"); !e.empty()) return e;
    code = season ? rt::Left(a, 6) : FNDT2KEY(a);
    return {};
}

// The code becomes part of paths that are copied and deleted, so its form is checked before any
// file is touched.
std::string ARCHIVEEVENT(const std::string& code) {
    if (code.size() != 6 || !FNSAFECODE(code))
        return "ERROR - Archiving Event" + CRLF + CRLF + "'" + FNMSGTEXT(code) + "'" + CRLF +
               "is not a six-character event code.";
    std::string kept;
    for (const char* sfx : EVFILESFX) {
        const std::string from = DATADIR + code + sfx + ".DAT";
        if (!rt::Exist(from)) continue;
        int32_t err = 0;
        COPYFL(from, ARCHDIR + code + sfx + ".DAT", err);
        // The original is deleted only after its copy succeeded. A failure does not stop the loop
        // or undo earlier moves; the file is reported, and a later call skips those already gone.
        if (err == 0) err = rt::KillFile(from);
        if (err != 0) kept += from + CRLF;
    }
    // The result is ignored: a leftover temporary file does not make the archiving fail.
    rt::KillFile(TMPDIR + code + "IN.TXT");
    if (kept.empty()) return {};
    return "ERROR - Archiving Event " + code + CRLF + CRLF + "These files could not be moved to" + CRLF + ARCHDIR +
           CRLF + "and stay where they are:" + CRLF + CRLF + kept;
}

}  // namespace velnor
