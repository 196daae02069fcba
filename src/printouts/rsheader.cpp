#include "printouts/rsheader.h"

#include <cmath>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "core/timedate.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/printouts.h"

namespace velnor {

namespace {

// Whether a start time, as the readers take it (24-hour, its first eight
// characters), is a time of day: hours 0..23, minutes and seconds 0..59.
bool dayTime(const std::string& t) {
    // Val stops at the first colon and so yields the hours; absent minutes or seconds count as 0.
    // For a formatted 12:75:00 the colons stand at 3 and 6, the minutes come out as 75 and the
    // time is refused.
    const std::string s = rt::Trim(rt::Left(FMTTIME(0, t), 8));
    const int p1 = rt::InStr(s, ":");
    const int p2 = p1 ? rt::InStr(p1 + 1, s, ":") : 0;
    const double h = rt::Val(s);
    const double m = p1 ? rt::Val(rt::Mid(s, p1 + 1, p2 ? p2 - p1 - 1 : rt::Len(s))) : 0;
    const double sec = p2 ? rt::Val(rt::Mid(s, p2 + 1)) : 0;
    return h >= 0 && h < 24 && m >= 0 && m < 60 && sec >= 0 && sec < 60;
}

}  // namespace

void GETFHDGRSHT(const int& mode, const int& slot, std::string& title, float& ratio, double& latFact,
                 double& longFact, float& magDev, double& speed, std::string& startTime, std::string& vessel,
                 int& slow, int& field7, const std::string& tag) {
    int opened = 0;
    OPENFL(opened, slot, -1);
    if (ERRFLAG) return;  // the open failed and OPENFL has said so
    if (!opened) {
        // With mode 1 or less a missing file leaves ERRFLAG clear and the outputs untouched, so
        // the caller's own starting values stand.
        if (mode > 1) {
            SHOWMSG(-1, -1, 16,
                    "Run Sheet File not yet created OR is bad ??" + CRLF + CRLF +
                        "Build or re-build using the Menu option" + CRLF +
                        "<RUN SHEET><Re-build Run Sheet from the Course>");
            ERRFLAG = -1;
        }
        return;
    }
    const std::string blanks = CH3 + " ";
    int ln = 1;
    try {
        ERRFLAG = 0;
        const int ch = FILENUMS(slot);
        rt::LineInput(ch, title);
        ++ln;
        rt::LineInput(ch, INLINE);
        DATAIN(-1, 0, "Run Sheet Header");
        const std::string factors = FIELDS(2), opts = FIELDS(5), more = FIELDS(6);
        ratio = static_cast<float>(rt::Val(FIELDS(1)));
        magDev = static_cast<float>(rt::Val(FIELDS(3)));
        field7 = rt::CInt(rt::Val(FIELDS(7)));

        INLINE = factors;
        DATAIN(1, 0, blanks);
        latFact = FNFACTOR(-1);
        longFact = FNFACTOR(-2);

        // Items keep counting across the join: "1 Y N" in field 5 and "Y" in field 6 become "1 Y N
        // Y". Item 1 is the mode, so flag 3 comes from item 4.
        INLINE = FNBLANK(more) ? opts : opts + " " + more;
        DATAIN(1, 0, blanks);
        RSOPTS(0) = rt::CInt(rt::Val(FIELDST(1)));
        for (int k = 1; k <= PRTOPTN; ++k) RSOPTS(k) = FNYES(FIELDST(k + 1));

        ++ln;
        rt::LineInput(ch, INLINE);
        DATAIN(-1, 0, "Run Sheet Header");
        speed = rt::Val(FIELDS(1));
        startTime = dayTime(FIELDS(2)) ? FIELDS(2) : std::string();
        vessel = FIELDS(3);
        slow = static_cast<float>(speed) <= SLOWKTS ? -1 : 0;
    } catch (const rt::RtError& e) {
        // The report names the file and the header line the value stood on.
        std::string where = FILENAMES(slot) + CRLF + "The file ends before header line " + FNSTR(ln) + ".";
        // Error 62 is a read past the end, which the prepared text already covers; RAISELINE
        // reports by throwing, so its error is caught here for its text.
        if (e.number != 62) {
            try {
                RAISELINE(FILENAMES(slot), ln, e);
            } catch (const rt::RtError& named) {
                where = named.file + CRLF + named.text;
            }
        }
        SHOWMSG(-1, -1, 16, "ERROR - GETFHDGRSHT~" + tag + CRLF + where);
        ERRFLAG = -1;
    }
}

int RunSheetInputMode(const std::string& path) {
    std::string line;
    int ch = 0;
    try {
        ch = rt::FreeFile();
        rt::Open(path, rt::OpenMode::Input, ch);
        rt::LineInput(ch, line);
        rt::LineInput(ch, line);
        rt::Close(ch);
    } catch (const rt::RtError&) {
        try {
            if (ch && rt::IsOpen(ch)) rt::Close(ch);
        } catch (const rt::RtError&) {
        }
        return 0;
    }
    // Fields 5 and 6 of line 2, joined as the header reader joins them; the
    // mode is their first item.
    std::vector<std::string> fields;
    // Stops after six fields or at the last comma; a line with fewer than five leaves the options
    // empty, which ends as mode 0.
    size_t at = 0;
    while (fields.size() < 6) {
        const size_t comma = line.find(',', at);
        fields.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    std::string opts = fields.size() > 4 ? fields[4] : std::string();
    if (fields.size() > 5) opts += " " + fields[5];
    opts = rt::Trim(FNNOTABS(opts));
    double mode = 0;
    try {
        mode = rt::Val(opts.substr(0, opts.find(' ')));
    } catch (const rt::RtError&) {
        return 0;  // a figure beyond any number holds no mode; the run sheet's readers name it
    }
    // Tested before CInt to keep the figure within 16-bit range; the negated form also turns away
    // a value that is not a number.
    if (!(std::fabs(mode) < 32767)) return 0;
    const int m = rt::CInt(mode);
    return m == 1 || m == 2 ? m : 0;
}

}  // namespace velnor
