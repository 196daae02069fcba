/*
 * Normalises, splits and repacks option texts, many of them several values joined in one string.
 * FNREFUSEDCH is the single list of characters a job cannot hold; FNSEPCH searches a text for
 * them, and FNSEPMSG words the refusal for the character found. The path helpers rely on FNFDIR
 * for the folder part and FNEDGECH for its edge slashes. No state is kept here, but several
 * functions write results into their caller's variables.
 */
#include "options/optionstrings.h"

#include "core/messages.h"
#include "core/text.h"
#include "rt/strings.h"

namespace velnor {

std::string FNOPTNORM(const std::string& value) {
    // The added blank lets a value that begins with "." match as well. ".5 .25" becomes "0.5
    // 0.25", while "-.5" stays, having no blank before its point.
    std::string t = " " + value;
    for (size_t p = t.find(" ."); p != std::string::npos; p = t.find(" .")) t.replace(p, 2, " 0.");
    return rt::Trim(t);
}

namespace {
// Capitals only, at any position in the text.
bool hasDirection(const std::string& s) { return s.find_first_of("FB") != std::string::npos; }
}  // namespace

std::string FNINTDIR(const std::string& interval) {
    std::string t = rt::Trim(interval);
    if (t.empty() || hasDirection(t)) return t;
    if (t[0] == '-') return t.substr(1) + "B";
    return t + "F";
}

// The fallback is "B", whereas FNINTDIR reads a bare number as forward, so "30" packs as "30B".
std::string FNINTPACK(const std::string& interval) {
    const std::string t = FNSQUEEZE(0, interval);
    return hasDirection(t) ? t : t + "B";
}

std::vector<std::string> FNSPLITON(const std::string& text, char sep) {
    // Starting with one item keeps empty fields in place: "a~~b" gives three items, and a trailing
    // separator adds an empty last one.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

std::string FNPART(const std::vector<std::string>& parts, size_t k) { return k < parts.size() ? parts[k] : ""; }

void FNPAIR(const std::string& group, std::string& first, std::string& second) {
    const std::string t = rt::Trim(group);
    // Only the first blank divides: "12 5 7" gives "12" and "5 7".
    const size_t blank = t.find(' ');
    first = rt::Trim(t.substr(0, blank));
    second = blank == std::string::npos ? "" : rt::Trim(t.substr(blank));
}

void FNUNITSPLIT(const std::string& slot, std::string& distance, std::string& unit) {
    std::string t = rt::Trim(slot);
    // The empty test comes first because back() needs a character. "2.5N" splits into "2.5" and
    // "N", "40" into "40" and "M", and a blank slot into "" and "M".
    if (t.empty() || std::string("FMN").find(t.back()) == std::string::npos) t += "M";
    distance = rt::Trim(t.substr(0, t.size() - 1));
    unit = t.substr(t.size() - 1);
}

// Each non-blank entry is followed by "~" and the selected index ends the row: entries "A" and "B"
// with text "b" pack as "A~b~1". If several entries match, the last one is selected.
std::string FNPACKFOLDERS(std::vector<std::string>& entries, const std::string& text, int& selected,
                          const std::string& newFolder) {
    const std::string typed = FNEDGECH(-1, text, "/");
    bool matched = false;
    std::string packed;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string e = FNEDGECH(-1, entries[i], "/");
        if (!typed.empty() && rt::EqualsNoCase(e, typed)) {
            e = typed;
            selected = static_cast<int>(i);
            matched = true;
        }
        entries[i] = e;
        if (!rt::Trim(e).empty()) packed += e + "~";
    }
    const std::string fresh = FNEDGECH(-1, newFolder, "/");
    // A match makes newFolder ignored. Inserting at the front moves the other entries up one, so
    // the selection is set to 0 with it.
    if (!matched && !rt::Trim(fresh).empty()) {
        packed = fresh + "~" + packed;
        entries.insert(entries.begin(), fresh);
        selected = 0;
    }
    return packed + std::to_string(selected < 0 ? 0 : selected);
}

bool FNHASEXT(const std::string& path) {
    const std::string folder = FNFDIR(path);
    // The 1-based search starts at the folder part's last character, so dots earlier in folder
    // names do not count.
    const int from = folder.empty() ? 1 : rt::Len(folder);
    return rt::InStr(rt::Mid(path, from), ".") > 0;
}

std::string FNREFUSEDCH(int job) { return std::string(kSettingsSeparators) + (job == 4 ? "," : ""); }

char FNSEPCH(const std::string& text, int job) {
    // Line breaks are added here rather than in FNREFUSEDCH, which FNKFORM also uses, so the Enter
    // key (13) still passes that filter.
    const size_t p = text.find_first_of(FNREFUSEDCH(job) + "\r\n");
    return p == std::string::npos ? 0 : text[p];
}

// Call it only with a character FNSEPCH found, since its 0 would put a null into the message.
std::string FNSEPMSG(const std::string& path, char c) {
    // A line break is named, not shown: the box would break the line there.
    const bool lineBreak = c == '\r' || c == '\n';
    std::string shown = path;
    for (char& ch : shown)
        if (ch == '\r' || ch == '\n') ch = '?';
    // Quoted as every box quotes a path: a long one keeps its start and end.
    shown = FNMSGPATH(shown);
    return "ERROR - Path not accepted:-\r\n\r\n  " + shown + "\r\n\r\nholds " +
           (lineBreak ? std::string("a line break (") + (c == '\r' ? "CR" : "LF") + ")"
                      : "the character  " + std::string(1, c) + " ") +
           " which the settings cannot keep.\r\nRename the Folder/File or choose another.";
}

std::string FNSWAPNAME(const std::string& path, const std::string& name) {
    return FNEDGECH(2, FNFDIR(rt::Trim(path)), "/") + name;
}

// A path of blanks counts as blank and returns deflt whole, leaving name unused.
std::string FNDEFPATH(const std::string& path, const std::string& deflt, const std::string& name) {
    const std::string t = rt::Trim(path);
    if (t.empty()) return deflt;
    return FNSWAPNAME(t, name);
}

}  // namespace velnor
