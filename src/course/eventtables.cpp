/*
 * Renews one job's lines for an event in a user table: the table is copied line by line to a
 * scratch file, ownLine picks out the job's earlier lines to drop, and the new block goes in
 * before the end line. While copying, match and factors follow the switch lines, so that the block
 * gets its own switches only where they are not in force. The scratch copy takes the table's place
 * last.
 */
#include "course/eventtables.h"

#include <cstdint>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/notation.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

namespace {

// Only the lines a job wrote itself are replaced: the user's own lines for
// the same event stay.
bool ownLine(EventLines kind, const std::string& line, const std::string& code, bool match) {
    switch (kind) {
        case EventLines::CheckPointRecords: return match && rt::InStr(line, ", " + code + " CP") > 0;
        case EventLines::CheckPointDrawing: return match && rt::RTrim(rt::Mid(line, 71)) == "'" + code;
        case EventLines::RunSheetGraphics:
            // Goes by column 81 alone, whatever switch is in force: for code "AB" the six
            // characters " ' AB " have to stand there.
            return rt::Len(line) > 80 && rt::Left(rt::Mid(line, 81), rt::Len(code) + 4) == " ' " + code + " ";
    }
    return false;
}

}  // namespace

void REWRITEEVTBL(EventLines kind, int tableSlot, int scratchSlot, const std::string& code,
                  const std::string& block) {
    const bool checkPoints = kind != EventLines::RunSheetGraphics;
    WholeFile table(scratchSlot, FILENAMES(tableSlot));
    int opened = 0;
    OPENFL(opened, tableSlot, -1);
    bool match = false, factors = false, ended = false;
    // A nonblank start, so that an empty first line is not taken for a repeated one.
    std::string line, prev = "'";
    bool lastBlank = false;
    // The check-point job sets its switch lines off by an empty line, which
    // the blank-line collapse keeps single.
    auto writeSwitch = [&](const std::string& text) {
        if (checkPoints && !lastBlank) PUTLINE(scratchSlot, "");
        PUTLINE(scratchSlot, text);
        lastBlank = false;
    };
    auto writeBlock = [&] {
        if (!match) writeSwitch(KEYWORDS(-7));
        if (!factors && kind != EventLines::CheckPointRecords) writeSwitch(KEYWORDS(-12));
        PUTLINE(scratchSlot, block);
    };
    if (opened) {
        while (!rt::Eof(tableSlot)) {
            rt::LineInput(tableSlot, line);
            // New lines go before the end line, where the merge still reads them.
            if (!ended && rt::Trim(line) == "*") {
                writeBlock();
                ended = true;
            }
            if (ended) {
                PUTLINE(scratchSlot, line);
                continue;
            }
            if (FNKWHAS(-7, line)) match = true;
            else if (FNKWHAS(-6, line) || (!checkPoints && FNKWHAS(-8, line))) match = false;
            if (FNKWHAS(-12, line)) factors = true;
            else if (FNKWHAS(-11, line) || (!checkPoints && FNKWHAS(-10, line))) factors = false;
            // For check points a blank line after a blank line goes too; prev holds the last line
            // read, even one that was dropped.
            const bool drop = ownLine(kind, line, code, match) || (checkPoints && FNBLANK(prev + line));
            prev = line;
            if (drop) continue;
            PUTLINE(scratchSlot, line);
            lastBlank = FNBLANK(line);
        }
    } else if (checkPoints) {
        PUTLINE(scratchSlot, "USERS W'Pnt Table VelnoU.TBL (sister to the VELNOR W'Pnt Table VelnoS.TBL)");
    }
    if (!ended) writeBlock();
    // The table is closed before Put replaces it.
    CLOSEFL(tableSlot);
    table.Put();
}

}  // namespace velnor
