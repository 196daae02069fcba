#pragma once
// The course builder: the active event's instructions (or the editor's scratch
// copy) become the course file and the instructions document. Reading, table
// codes, positions, legs, arcs and intersections live in coursebuilder.cpp;
// the two output files in coursedoc.cpp.
#include <string>

#include "rt/array.h"
#include "rt/strings.h"

namespace velnor {

// Mode -1: instructions of slot 5 into the course file of slot 6; mode 0: the
// scratch copy of slot 30 into slot 31. The instructions document (slot 8) is
// written in both modes. A failed build leaves ERRFLAG set and no course file.
void BUILDCRSE(int& mode);
void BUILDCRSE(int&& mode);

// Limits of a heading-and-distance reference: a leg of more than 0 and at
// most LEGMAXDIST NM on a heading of 0 to 360 degrees.
inline constexpr double LEGMAXDIST = 99.0;
// "" when an instruction reference (field 2, as typed) is one that the builder
// reads as meant: a lat/long pair, a table code (with an offset notation after
// "^") or the points of an intersection, or a heading notation (heading with M
// or T, S, or an arc with A, then the distance); else what is wrong with it,
// naming the text ("QQQ-XX is not a position, a table code or a notation").
std::string FNREFCHK(const std::string& ref);

// "T/Pnt#" and n zero-padded to w digits.
std::string FNTPLBL(int n, int w);
// The same-heading reference "S" distance as a magnetic heading form: the
// previous leg's magnetic bearing (4 decimals), "M" and the text after "S".
std::string sameHeadingReference(const std::string& ref, float prevBearing);
// Intersection plane of a position text: X grows east, Y north.
float FNPLOTX(const std::string& position);
float FNPLOTY(const std::string& position);

// Instruction lines 1 to CODELINES may hold table codes and intersections;
// a code on a later line stops the build.
inline constexpr int CODELINES = 127;

// One build's work, shared by the reading, leg and output stages.
struct CourseWork {
    // Instruction line k (1..640), field f (1..5) is cell (k - 1) x 5 + 3 + f.
    rt::Array<std::string> cells{1, 3203};
    // The lines as read, with table codes and positions as the user wrote them.
    rt::Array<std::string> asRead{1, 3203};
    int labelWidth = 1;
    int eventStart = 1;
    int stageCount = 0;
    // Per line: single code, its offset, the four intersection points and
    // the point names the document shows (lines 1..127 only).
    rt::Array<std::string> singles{1, 640};
    rt::Array<std::string> offsets{1, 640};
    rt::Array2<std::string> points{1, 640, 1, 4};
    rt::Array2<std::string> pointNames{1, CODELINES, 1, 4};
    rt::Array<int> isIntersection{1, 640};
    // The course revision notes: the lines after the end-of-data line, joined by CR LF.
    std::string revisions;
    // Set by any failure of this build; ERRFLAG is cleared by every message box.
    bool failed = false;
    // The first failure of this build, naming its instructions line where it has one.
    std::string failNote;
    void Fail(const std::string& note) {
        failed = true;
        if (failNote.empty()) failNote = note;
    }
    // Instructions line k as the user numbered and wrote it.
    std::string LineName(int k) const {
        return "Instr'ns line " + rt::Trim(AsRead(k, 1)) + " (" + rt::Trim(AsRead(k, 2)) + ")";
    }

    std::string& Field(int k, int f) { return cells((k - 1) * 5 + 3 + f); }
    const std::string& AsRead(int k, int f) const { return asRead((k - 1) * 5 + 3 + f); }
};

// True, after one box naming the line that failed, when the last build of
// this event's instructions failed: the course file on disk is another
// build's, and nothing may be built from it until a build succeeds.
bool CRSREFUSED();

// Body line k of the course file of n lines, as the course file holds it.
std::string COURSELINE(CourseWork& work, int k, int n);
// Output stage: the instructions document, then (unless the build failed) the
// course file of outSlot with the compacted lines in LINES.
void WRITECRSFILES(CourseWork& work, int outSlot);

}  // namespace velnor
