/*
 * Decodes the packed row table ROWSPEC, decides which typed characters a row accepts, and words
 * the notes and CSV paths that follow from shared state. FNKAS picks a row's character set and
 * hands it to FNKPRU, which returns the upper-cased code, or 0 for a refused key. SETVESTXT has to
 * run before FNSPEEDCAP and FNVESNOTE, because those read only the texts it stored. INITOPTIONROWS
 * blanks these texts together with the layout state.
 */
#include "options/optionrows.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "core/format.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/text.h"
#include "options/optionstrings.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

namespace {
constexpr int kBackspace = 8;
constexpr int kEntryWidth = 7;

// Entries count from 1 and sit end to end, so entry 3 starts at offset 14. Past the end the result
// is empty, and a cut-off last entry comes back short, which is why FNTL checks sizes.
std::string specEntry(int i) {
    if (i < 1) return {};
    const size_t at = static_cast<size_t>(i - 1) * kEntryWidth;
    return at < ROWSPEC.size() ? ROWSPEC.substr(at, kEntryWidth) : std::string();
}

// Halves go to the even neighbour, as every whole-number conversion does.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

int upper(int key) { return (key >= 'a' && key <= 'z') ? key - 32 : key; }
}  // namespace

// "Speed (2.5)" gives "2.5"; a caption lacking either bracket gives a blank.
std::string FNDFT(const std::string& caption) {
    const size_t open = caption.find('(');
    if (open == std::string::npos) return {};
    const size_t close = caption.find(')', open + 1);
    if (close == std::string::npos) return {};
    return caption.substr(open + 1, close - open - 1);
}

int FNTL(int item, int i) {
    const std::string e = specEntry(i);
    switch (item) {
        // Two characters of length, one of mask, then the width: "12#1500" yields 12, 35 (the code
        // of "#") and 1500.
        case 1: return roundEven(rt::Val(e.substr(0, std::min<size_t>(2, e.size()))));
        case 2: return e.size() > 2 ? static_cast<unsigned char>(e[2]) : 0;
        case 3: return e.size() > 3 ? roundEven(rt::Val(e.substr(3))) : 0;
        default: return 0;
    }
}

// An empty set accepts every key, upper-cased. Otherwise a blank is always allowed besides the
// set.
int FNKPRU(int key, const std::string& set) {
    const int up = upper(key);
    if (key == kBackspace || set.empty()) return up;
    // A leading "#" stands for the digits and the point, so "#FB" takes 0-9, ".", "F" and "B".
    std::string allowed = set[0] == '#' ? "1234567890." + set.substr(1) : set;
    allowed += ' ';
    // The range test must precede the cast: code 304 cut to a char would become 48 and pass as
    // "0".
    return (up > 0 && up < 256 && allowed.find(static_cast<char>(up)) != std::string::npos) ? up : 0;
}

// Stricter than FNKPRU: Backspace and blank need to be in the set, and an empty set refuses
// everything.
int FNKPCH(int key, const std::string& set) {
    const int up = upper(key);
    return (up > 0 && up < 256 && set.find(static_cast<char>(up)) != std::string::npos) ? up : 0;
}

int FNKAS(int job, int frame, int row, int key) {
    if (job != 1 && job != 3) return key;
    std::string set;
    // Frame 2 rows beyond the second leave the set empty, so FNKPRU lets any key through there.
    if (frame <= 1)
        set = row == 1 ? "#FB" : "#";
    else if (row == 1)
        set = "#";
    else if (row == 2)
        set = "FMN";
    return FNKPRU(key, set);
}

// Letter case is kept, and codes outside 1..255 pass unchanged.
int FNKFORM(int key, int job) {
    const bool separator = key > 0 && key < 256 && FNREFUSEDCH(job).find(static_cast<char>(key)) != std::string::npos;
    return separator ? 0 : key;
}

std::string FNSEQ(int option) {
    std::string s = "Notes re Dist's Incr's and Time Inter's values (1st data item only)." + CRLF +
                    " 1a.  Small values may exceed Capacity (" + FNSTR(MAXNEWINS) + " legs) or Time accuracy." + CRLF;
    if (option == 0 || option == 1)
        s += "    b.  To step FORWARD from leg/course starts, place F after value." + CRLF +
             "    c.  To step BACK from leg/course ends, place B after value (normal)." + CRLF;
    else if (option == 2)
        s += "    b.  The 'F' & 'B' flags are N/A & ignored, however leave in place.";
    return s;
}

// These are copies: after a change of vessel, speed or start, call this again or the captions show
// old values.
void SETVESTXT() {
    SPEEDTXT = FMTNUMT(VSPEED(ACTVES), 2, 12);
    STARTTXT = VESSELS(ACTVES, 1);
}

std::string FNSPEEDCAP() { return "... If Time Interval, enter Speed Kts (" + SPEEDTXT + ")"; }

std::string FNVESNOTE(const std::string& row4) {
    const int b = roundEven(rt::Val(row4));
    static const std::string phrases = "the first Ticked is      the first TWO Ticked are all those Ticked are";
    // Each phrase fills 25 characters, so the offset selects one: 12 gives 0, 20 gives 25 and 30
    // gives 50. Rewording a phrase must keep that width; Trim drops the padding.
    const size_t at = b < 16 ? 0 : (b <= 21 ? 25 : 50);
    return "For the max length (" + row4 + "), " + rt::Trim(phrases.substr(at, 25)) + " included." +
           (b < 16 ? " (others ignored)" : "") + CRLF + "NOTE:- Change [Vessel] speed (" + SPEEDTXT + ") & Start (" +
           STARTTXT + ") to suit.";
}

std::string FNSWRLETTER(const std::string& entry) {
    const std::string t = rt::Trim(entry);
    return t.empty() ? "R" : t.substr(0, 1);
}

std::string FNRANGENOTE(int n, const std::string& evcode) {
    const std::string to = FNSTR(n);
    const size_t digits = to.size();
    // Pads the first number to the width of the last: "120" has three digits, so the range starts
    // at "001". The cap at 4 stops the unsigned subtraction from wrapping on longer counts.
    const std::string from = std::string("0001").substr(4 - std::min<size_t>(digits, 4));
    const std::string l2 = evcode.substr(0, std::min<size_t>(2, evcode.size()));
    return "Built Waypoint Names use no's (ranging  " + from + " - " + to + ")  which are attached after " +
           "the preceeding letter(s) as entered under (2nd data item), eg. " + CRLF + "  " + l2 + from + "  to  " +
           l2 + to + "     or     " + "Z" + from + "  to  " + "Z" + to + "  (if one preceeding letter)";
}

std::string FNJOBDIR(int job) {
    switch (job) {
        case 5: return CSVDIR + "Import/Instr/";
        case 6: return CSVDIR + "Import/RSht/";
        case 7: case 8: return CSVDIR + "Export/RSht/";
        case 9: return CSVDIR + "Export/Instr/";
        default: return {};
    }
}

// The tails of jobs 7 and 8 follow RSKIND at the moment of the call, so a later change of kind
// needs a fresh call.
std::string FNJOBTAIL(int job) {
    switch (job) {
        case 7: return FNRSSFX(RSKIND) + "_Dat.csv";
        case 8: return FNRSSFX(RSKIND) + "_PrOut.csv";
        case 9: return ".csv";
        default: return {};
    }
}

// EVSCHG is erased too, so change flags still wanted must be read before this runs.
void INITOPTIONROWS() {
    LAYOUTY = 0;
    LAYGAP = 100;
    LINEH = 240;
    ROWSPEC.clear();
    ROWCOUNT = ROWBASE = 0;
    ROWDEFS.Erase();
    OPTCOL = OPTN = TICKN = IMPROWS = 0;
    JOBDIR.clear();
    JOBTAIL.clear();
    SPEEDTXT.clear();
    STARTTXT.clear();
    OPTDIFF = BADDATA = 0;
    EVSCHG.Erase();
}

}  // namespace velnor
