/*
 * Turns the timer log into a plot file and asks for the timer options and line properties in input
 * boxes. The plot is made in one pass: section headers switch copying on or off, and data lines
 * inside a matching section become a plotted position with a coloured label. The two input boxes
 * share one path: SETOPT4 fetches the present values, the answer is split into FLDVAR, SETOPT4 is
 * called again to keep them, and SAVEPTH follows. Text to be split goes through the shared INLINE,
 * so a caller must not count on its old contents.
 */
#include "mainwindow/timerutils.h"

#include <cmath>
#include <string>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"

namespace velnor {

namespace {

// A position right-justified in the distance width; a longer one is kept
// whole, since cutting its front would move the point drawn.
std::string position(const std::string& value) {
    // With DISTDEC at 2 the width is 6, so "12.34" gets one blank in front.
    const int width = DISTDEC + 4;
    if (static_cast<int>(value.size()) >= width) return value;
    return rt::Space(width - static_cast<int>(value.size())) + value;
}

// Whether a section header of the log names the active event and run sheet.
bool sectionMatches(const std::string& header) {
    const std::string code = rt::UCase(EVCODE);
    if (rt::Left(header, static_cast<int>(code.size())) != code) return false;
    const std::string s = rt::Right(header, 2);
    // The timer stamps its sections with the active run sheet's suffix.
    const std::string r = FNRSSFX(RSKIND == 1 ? 1 : 0);
    if (s == r || s.find('*') != std::string::npos || s.find("??") != std::string::npos) return true;
    // A single '?' stands for one character. It is filled from the same place in the active suffix
    // before comparing, so "?2" matches "R2" but not "R3". A second '?' or a place beyond the
    // suffix is no match.
    const size_t q = s.find('?');
    if (q == std::string::npos || s.find('?', q + 1) != std::string::npos || q >= r.size()) return false;
    std::string filled = s;
    filled[q] = r[q];
    return rt::UCase(filled) == rt::UCase(r);
}

// Splits an answer on blanks into FLDVAR.
void splitNumbers(const std::string& answer) {
    INLINE = answer;
    DATAIN(0, 0, CH3 + " ");
}

// The seconds of a logged time difference: the log writes a minute or more
// as H:MM:SS (or M:SS) and less as whole seconds, so every part counts.
double differenceSeconds(const std::string& d) {
    double seconds = 0;
    size_t from = 0;
    for (;;) {
        const size_t colon = d.find(':', from);
        // "1:02:03" runs 1, then 1 x 60 + 2 = 62, then 62 x 60 + 3 = 3723. The sign is dropped
        // here because BUILDVELTEL takes it from the text, where it also survives in "-0:45".
        seconds = seconds * 60 + std::abs(rt::Val(d.substr(from, colon == std::string::npos ? colon : colon - from)));
        if (colon == std::string::npos) return seconds;
        from = colon + 1;
    }
}

std::string joinLines(std::initializer_list<const char*> lines) {
    std::string out;
    // Breaks go between lines and not after the last, so LINEPROP adds its own before the text
    // that follows.
    for (const char* l : lines) out += (out.empty() ? "" : CRLF) + std::string(l);
    return out;
}

}  // namespace

bool BUILDVELTEL() {
    const std::string& log = FILENAMES(18);
    if (!rt::Exist(log)) {
        SHOWMSG(-1, 0, 48, "A Run Sheet Timer Log file for the Active Event not yet created.");
        return false;
    }
    try {
        rt::Open(log, rt::OpenMode::Input, 18);
        rt::Open(FILENAMES(28), rt::OpenMode::Output, 28);
        bool inSection = false, first = true;
        while (!rt::Eof(18)) {
            const std::string line = rt::LineInput(18);
            const size_t lt = line.find('<');
            // A '>' counts just when a '<' comes before it, so a data line whose fifth field is a
            // lone ">" is not taken for a header.
            const size_t gt = lt == std::string::npos ? std::string::npos : line.find('>', lt + 1);
            if (gt != std::string::npos) {
                inSection = sectionMatches(rt::UCase(rt::Trim(line.substr(lt + 1, gt - lt - 1))));
                continue;
            }
            if (!inSection) continue;
            INLINE = line;
            DATAIN(-1, 0, "Timer Log");
            // The ">" layout reads as far as field 12 + 3 = 15, so a shorter line is left out, as
            // is one that does not start with a positive number.
            if (NFIELDS < 15 || rt::Val(FIELDS(1)) <= 0) continue;
            // A ">" in field 5 moves the fields used: the difference comes from 6 instead of 4,
            // and position, name and time start at 12 instead of 8.
            const bool next = FIELDS(5) == ">";
            const std::string d = next ? FIELDS(6) : FIELDS(4);
            const int g = next ? 12 : 8;
            const std::string p = position(FIELDS(g)) + "," + position(FIELDS(g + 1)) + "/NAME/";
            // The two key lines are drawn at the first plotted position, so they wait until there
            // is one. If no line qualifies the file stays empty and the result is still true.
            if (first) {
                rt::Print(28, p + "12//.7// \\ Red Early");
                rt::Print(28, p + "00//.7// \\\\ Black Late ");
                first = false;
            }
            const double size = differenceSeconds(d);
            // The minus sign picks the colour, since size has lost it: "-1:30" is drawn as 90 in
            // colour 12, red for early, and "1:30" as 90 in black for late.
            const std::string colour = d.find('-') != std::string::npos ? "12" : "0";
            rt::Print(28, p + colour + "//.5/i/ " + FNSTRS(size) + " ~ " + FIELDS(g + 2) + "T" +
                              FMTNUMZ(0, rt::Val(FIELDS(g + 3)), 0));
        }
        rt::Close(18);
        rt::Close(28);
    } catch (const rt::RtError& e) {
        // A run-time error also ends in false, so true means the log was read to its end and both
        // files were closed.
        rt::CloseAllUnchecked();
        FILEERR(e.number, 0, "ERROR - " + FILENAMES(28));
        return false;
    }
    return true;
}

void TIMEROPTS() {
    const std::string prompt = joinLines(
        {"Timer Options - Six [6] items required.", "Change values in the text box below with",
         "items separated by at least one space", "-----------------------------------",
         "Number of Seconds to/for :-", "1. Top of screen Computer Time Offset", "     (can be in 1/10ths eg. 2.3)",
         "2. Previous time Count-Up limit [0 to 90].", "3. Close RSht times Skipping time [0 to 5].",
         "     (ignored if Item 6 is set ON)", "4. Test Speed lapse before 1st RSht time [3 to 60].",
         "-----------------------------------", "Turn On/Off (where 0=OFF  -1=ON) :-",
         "5. R/Sht waypoint arrival Beep [0 or -1]", "6. Use only RSht WayPts flagged with a * [0 or -1]",
         "     (negates any Item 3 Skipping time)", "-----------------------------------",
         "Default data is   0 15 1 3   -1 0",
         "Values outside the range (as shown in the above [] square brackets), will be replaced with defaults."});
    std::string current;
    SETOPT4(1, 0, current);
    // The fetched text holds the first four items. The two on/off flags live in TMRFLAGS and are
    // added behind it to make the six the prompt asks for.
    current = rt::Trim(current + "  " + FNSTRS(TMRFLAGS(1)) + "  " + FNSTRS(TMRFLAGS(2)));
    const std::string answer = rt::ui().InputBox(prompt, "Timer Options", current);
    // A blank answer leaves the options as they were, with nothing stored or saved.
    if (FNBLANK(answer)) return;
    splitNumbers(answer);
    // The offset is typed in seconds but handed on in tenths, so 2.3 becomes 23. This has to come
    // before the SETOPT4 call that keeps the items.
    FLDVAR(1) = FLDVAR(1) * 10;
    std::string group = "0";
    SETOPT4(0, 0, group);
    TMRFLAGS(1) = rt::CInt(FLDVAR(5));
    TMRFLAGS(2) = rt::CInt(FLDVAR(6));
    SAVEPTH();
}

void LINEPROP(int& set) {
    // Titles are cut from 25-character slots and defaults from 12-character slots, so set must be
    // 1 to 3 and the padding blanks matter. Set 3 starts at 51 and 25, giving "Plot Transit" and
    // "12  1  1  0": colour 12, line type 1, width 1, spacing 0.
    const std::string title =
        rt::Trim(rt::Mid("Timer Predicted LocationsPlot Abeam               Plot Transit", set * 25 - 24, 25)) +
        " Line Properties";
    const std::string deflt = rt::Trim(rt::Mid("  0  7  2 50  0  1  1  0 12  1  1  0", set * 12 - 11, 12));
    const std::string prompt =
        title + CRLF +
        joinLines({"Four [4] items required.  Change values in the text box below with items separated by at least "
                   "one space.",
                   "-----------------------------------", "1. Colour [0-15]", "     Black 0",
                   "     Grey(dark>light) 8 7", "     Blue(dark>light) 1 9 11", "     Purple 5",
                   "     Green(dark>light) 2 3 10", "     Brown(dark>light) 4 6", "     Yellow 14",
                   "     Red & Pink 12 13", "     White(null) 15", "2. Line Type [1-7]", "     1=Solid",
                   "     2=Long dashes", "     3=Short dashes", "     4=Medium dashes separated by a short dash",
                   "     5=Medium dashes separated by a two short dashes",
                   "     6=Dots (Draw Width & spacing variable)", "     7=Dashes (Draw Width & spacing variable)",
                   "3. Draw Width [1-10]", "     (Greater than 1 applies to Line Type 1, 6 & 7 only)",
                   "4. Spacings: Dot [0-20] Dash [0-200], 0 is non applic.",
                   "     (Applies to Line Types 6 or 7 only)", "-----------------------------------"}) +
        CRLF + "Default data is  " + deflt + CRLF +
        "Values outside the range (as shown above within [] square brackets), will be replaced with defaults.";
    std::string current;
    SETOPT4(1, set, current);
    const std::string answer = rt::ui().InputBox(prompt, title, rt::Trim(current));
    if (FNBLANK(answer)) return;
    splitNumbers(answer);
    std::string group = "0";
    SETOPT4(0, set, group);
    SAVEPTH();
}

}  // namespace velnor
