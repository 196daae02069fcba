#include "rt/masktext.h"

namespace rt {

bool MaskIsInput(char m) { return m == '#' || m == '*' || m == '%'; }

bool MaskAccepts(char m, char c) {
    const auto u = static_cast<unsigned char>(c);
    if (m == '#') return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '.';
    if (m == '*' || m == '%') return u >= 32 && u != 127;
    return false;
}

std::string MaskBlankText(const std::string& mask) {
    std::string t = mask;
    for (char& c : t)
        if (MaskIsInput(c)) c = ' ';
    return t;
}

std::string MaskFitText(const std::string& mask, const std::string& text) {
    std::string t = MaskBlankText(mask);
    for (size_t i = 0; i < t.size() && i < text.size(); ++i) {
        if (!MaskIsInput(mask[i]) && text[i] == ' ') continue;
        t[i] = text[i];
    }
    return t;
}

bool MaskTypeChar(const std::string& mask, std::string& text, int& caret, char c, const std::string& refused) {
    if (refused.find(c) != std::string::npos) return false;
    size_t p = caret < 0 ? 0 : static_cast<size_t>(caret);
    // A separator typed where the mask has it is the user stepping over it, as
    // in "12.5" or "10:30:00": the caret stood just past it (it moves over a
    // separator by itself) or the field before it ends early ("1.4" in ##.##).
    if (p > 0 && p <= mask.size() && !MaskIsInput(mask[p - 1]) && mask[p - 1] == c) return true;
    size_t end = p;
    while (end < mask.size() && MaskIsInput(mask[end])) ++end;
    if (end < mask.size() && mask[end] == c) {
        p = end + 1;
        while (p < mask.size() && !MaskIsInput(mask[p])) ++p;
        caret = static_cast<int>(p);
        return true;
    }
    while (p < mask.size() && !MaskIsInput(mask[p])) ++p;
    if (p >= mask.size() || !MaskAccepts(mask[p], c)) return false;
    text = MaskFitText(mask, text);
    text[p] = c;
    ++p;
    while (p < mask.size() && !MaskIsInput(mask[p])) ++p;
    caret = static_cast<int>(p);
    return true;
}

}  // namespace rt
