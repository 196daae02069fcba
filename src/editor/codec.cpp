/*
 * Cuts text rows into '|' columns and puts them together again, tidies marked and lat/long
 * entries, and answers the editor's questions on changes and menus. For the column work SEPTEXT
 * must first be called with JS 0, which fills COLLAYOUT from the mask; the later read, replace and
 * row-building calls go by it. The layout depends on EDMODE, so it has to be built under the mode
 * it is used in.
 */
#include "editor/codec.h"

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "rt/masktext.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/options.h"

namespace velnor {

namespace {

bool isMarker(char c) { return c == '.' || c == '*' || c == '!'; }

// The added bar closes the last column. The mask AAA|BB gives column 1 start 1 and width 3, column
// 2 start 5 and width 2; at most 15 columns are taken.
void buildColumns(const std::string& mask1) {
    const std::string m = mask1 + "|";
    int col = 0;
    size_t q = 0;
    for (size_t p = 1; p <= m.size() && col < 15; ++p) {
        if (m[p - 1] != '|') continue;
        ++col;
        COLLAYOUT(0, col) = static_cast<int>(q) + 1;
        COLLAYOUT(1, col) = static_cast<int>(p - q) - 1;
        q = p;
    }
    if (EDMODE == 5) {
        // Column 3's mask width is kept in the spare column 0 before NOTEW replaces it:
        // rowFromFields builds with the mask width, while SEPTEXT reads and replaces with NOTEW.
        COLLAYOUT(1, 0) = COLLAYOUT(1, 3);
        COLLAYOUT(1, 3) = NOTEW;
    }
}

std::string rowFromFields(int IJ, const std::string& types) {
    const int n = static_cast<int>(types.size());
    std::string row;
    for (int i = 1; i <= n; ++i) {
        std::string value = FIELDS(i);
        int w = (EDMODE == 5 && i == 3) ? COLLAYOUT(1, 0) : COLLAYOUT(1, i);
        // The last cell is one narrower to leave room for the closing '_': a width of 10 gives 9
        // characters and the underscore.
        if (i == n) --w;
        if (w < 0) w = 0;
        if (EDMODE == 5 && i == 3) value = FNTDOT(IJ > 0 ? std::string(1, static_cast<char>(IJ)) : "", value);
        const char t = types[static_cast<size_t>(i - 1)];
        std::string cell;
        if (t >= '0' && t <= '9') {
            const double v = rt::Val(value);
            cell = v != 0 ? FMTNUM(v, t - '0', w) : std::string(static_cast<size_t>(w), ' ');
        } else if (t == '>') {
            cell = FNRJUST(value, w);
        } else {
            cell = FNLJUST(value, w);
        }
        if (i > 1) row += "|";
        row += cell;
    }
    return row + "_";
}

}  // namespace

// JS comes back without its sign, so a caller that passed -2 for a right-justified replace must
// set it again before the next one.
std::string SEPTEXT(int& JS, int IJ, const std::string& TE, const std::string& TI, const std::string& mask1) {
    const int sign = JS;
    JS = JS < 0 ? -JS : JS;
    switch (JS) {
        case 0:
            buildColumns(mask1);
            return {};
        case 1:
            return rt::Mid(TE, COLLAYOUT(0, IJ), COLLAYOUT(1, IJ));
        case 2: {
            const int at = COLLAYOUT(0, IJ), w = COLLAYOUT(1, IJ);
            const std::string cell = sign == -2 ? FNRJUSTX(TI, w) : FNLJUST(TI, w);
            std::string t = TE;
            if (at >= 1 && static_cast<size_t>(at - 1) <= t.size()) t.replace(static_cast<size_t>(at - 1), static_cast<size_t>(w), cell);
            return t;
        }
        case 3: {
            std::string t = TE;
            for (size_t p = t.find('|'); p != std::string::npos && p >= 1; p = t.find('|')) t[p] = ' ';
            return t;
        }
        case 5:
            return rowFromFields(IJ, TI);
        default:
            return TE;
    }
}

// A marker in SDO replaces the one in the text: '!' with .AB gives !AB. With SDO blank, .AB stays,
// AB becomes *AB, and a blank text comes back untouched.
std::string FNTDOT(const std::string& SDO, const std::string& TDO) {
    const std::string t = rt::Trim(TDO);
    const bool marked = !t.empty() && isMarker(t[0]);
    if (!rt::Trim(SDO).empty()) return SDO + (marked ? rt::Trim(t.substr(1)) : t);
    if (t.empty()) return TDO;
    if (marked) return t.substr(0, 1) + rt::Trim(t.substr(1));
    return "*" + t;
}

// The result goes both into the caller's string and into the return value. The dash must stand
// after the first character, so a leading minus alone does not count. "12 30 - 45 #1" becomes
// "1230-45 #1" and, having a '#', is not reformatted.
std::string FNTLL(std::string& TLL) {
    std::string t = rt::Trim(TLL);
    if (t.size() > 1 && t.find('-', 1) != std::string::npos) {
        for (size_t i = 0; i < t.size();) {
            if (t[i] == ' ' && (i + 1 >= t.size() || t[i + 1] != '#')) {
                t.erase(i, 1);  // the next character now stands at i
            } else {
                ++i;
            }
        }
        if (t.find('#') == std::string::npos) {
            // Only a lat/long pair is rewritten: any other text with a dash (a
            // mistyped position, a heading form) is kept as typed, never made
            // into a position of 0 minutes.
            const std::string pair = FNLLPAIRTEXT(t);
            t = pair.empty() ? rt::Trim(TLL) : FMTLL(LLDEC, FNLLPART(1, pair, ""), FNLLPART(2, pair, ""));
        }
    }
    TLL = t;
    return t;
}

int FNLCI(const std::string& code) { return rt::Mid(code, 3, 1) == "-" && rt::Mid(code, 5, 1) == "-" ? -1 : 0; }

std::string FNKEY2DT(const std::string& key) { return rt::Mid(key, 5, 2) + "/" + rt::Mid(key, 3, 2) + "/" + rt::Left(key, 2); }

// The digits and B collect marks by OR; then '$' clears the result outside mode 4 and '%' outside
// mode 5. So "12$" gives marks 1 and 2 in mode 4 and 0 elsewhere.
int FNEDCHG(const std::string& code) {
    const std::string c = rt::UCase(code);
    int r = 0;
    for (int d = 0; d <= 3; ++d)
        if (c.find(static_cast<char>('0' + d)) != std::string::npos) r |= EDCHANGES(d);
    if (c.find('B') != std::string::npos) r |= EDDIRTY;
    if (c.find('$') != std::string::npos && EDMODE != 4) r = 0;
    if (c.find('%') != std::string::npos && EDMODE != 5) r = 0;
    return r;
}

void EDSAVECHG() {
    for (int k = EDCHANGES.LBound(); k <= EDCHANGES.UBound(); ++k) EDSAVEDCHG(k) |= EDCHANGES(k);
}

std::string FNEDMASKTEXT(const std::string& mask) { return rt::MaskBlankText(mask); }

std::string FNMU(int position, const std::string& pattern, int flag) {
    std::string p = pattern;
    if (position >= 1 && static_cast<size_t>(position) <= p.size()) p[static_cast<size_t>(position - 1)] = flag ? '1' : ' ';
    return p;
}

void MENUPATTERNS(int cprows, std::string& menu, std::string& separators) {
    separators.clear();
    switch (EDMODE) {
        case 1: menu = "0 23      h~ 1            ~    "; break;
        case 2: menu = "0         h~ 1            ~    "; break;
        case 3: menu = "0123      h~              ~    "; break;
        case 4:
            if (!ROLECOMP) {
                // Position 20 is item 7 of File, the export submenu: 11 bar characters and a '~'
                // put File's item 0 at 13. It is shown when cprows is nonzero.
                menu = FNMU(20, "012345678H ~x123456789abcd~01234~12345", cprows);
                separators = "012345~01";
            } else if (EDUNLOCK) {
                menu = "0123456 8H ~x1234567 9abcd~01234~123";
                separators = "012 45~01";
            } else {
                // Without EDUNLOCK, places 2 and 3 are blank in both the bar and Edit, which hides
                // AddLine, DelLine, the course revisions and the renumbering.
                menu = "01  456 8H ~x1234567 9abcd~01  4~123";
                separators = "012 45~0 ";
            }
            break;
        case 5:
            menu = "012345678 h~x1 34  7~0123";
            separators = "1  ~11";
            break;
        default: menu.clear();
    }
}

// A space and either case of x hide the item; other printing characters show it, even '0'. The
// unsigned cast keeps codes above 127 from counting as negative and so as hidden.
bool MENUCHARVISIBLE(char c) {
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return static_cast<unsigned char>(u) > ' ' && u != 'X';
}

}  // namespace velnor
