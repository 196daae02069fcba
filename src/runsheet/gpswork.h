#pragma once
// What the two passes of the GPS run sheet share: the working table, the
// step texts, the stage table, the leg flags, the header lines and the row
// writer that counts every row against the run-sheet limit.
#include <cstdint>
#include <memory>
#include <string>

#include "core/fileslots.h"
#include "rt/array.h"

namespace velnor {

// Rows of one leg or piece beyond this are counted without being walked.
inline constexpr int kCountOnly = 100000;

struct GpsSide {
    std::string position;  // lat/long text of the start line or the stage's last line
    std::string heading;   // approach heading (start) or the last line's heading (end)
    int32_t legUnits = 0;  // the first leg after the start, or the stage's last leg, in units
    rt::Array<std::string> points{0, 12};  // point texts 2 .. G + 2 (start) or M + 2 (end)
};

struct GpsWork {
    int operation = 1;
    int direction = -1;  // -1 steps back from the leg ends, 1 forward
    bool falseMode = false;
    // Columns -2 (false steps), -1 (the user's values), 0 (false start/finish), 1..7 stages; rows 0..6.
    rt::Array2<double> cell{-2, 7, 0, 6};
    int groups = 3;      // G, of the last column computed
    int overrun = 1;     // M, of the last column computed
    rt::Array<std::string> stepText{0, 4};  // S0 .. S4
    std::string options[6];                  // the "~" fields 1..5 of the options text
    int interval = 0;    // operation 2: whole seconds, unsigned
    double speed = 0;    // speed in use
    double headerSpeed = 0;
    std::string preStartText;  // "1`" field 2 "`" field 3
    std::string lengthsText;   // the pre-start lengths written back to the instructions
    std::string header3;
    std::string legFlags;
    int stages = 0;  // stages of the stage table
    rt::Array<GpsSide> start{0, 7};
    rt::Array<GpsSide> end{0, 7};
    int rows = 0;          // rows of the new run sheet, header lines included
    bool stopped = false;  // a failure already reported: nothing is replaced
    // The new run sheet, written through slot 30 and put in place only when kept.
    std::unique_ptr<WholeFile> sheet;

    // Starts the new run sheet.
    void Open() { sheet = std::make_unique<WholeFile>(30, FILENAMES(7)); }

    // Writes a row (lines joined by CR LF count one each) to slot 30; past the
    // limit the rows are only counted, as the sheet will not be kept.
    void Put(const std::string& text);
    // Header line 2 of the new run sheet from a course file's line 2.
    std::string Header2(const std::string& courseLine2) const;
};

// The false start/finish pass: the course file (slot 6) into slot 30.
void GPSFALSEPASS(GpsWork& w);

}  // namespace velnor
