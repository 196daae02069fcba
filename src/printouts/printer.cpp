#include "printouts/printer.h"

#include <cstdint>

#include "core/messages.h"
#include "core/settings.h"
#include "rt/error.h"
#include "rt/printers.h"
#include "state/core.h"
#include "state/printouts.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

// The 16-colour palette of the old run time.
uint32_t paletteRgb(int n) {
    static const uint32_t kPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                          0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                          0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return kPalette[n & 15];
}

// The style a code of the Print Manager set switches to: a colour and a size
// factor of the base size, and bold on or left (-1) as the line has it.
// Condensed-off ends the condensed style as normal does.
struct CodeStyle {
    bool known = false;
    int colour = 0;
    float factor = 1;
    int bold = -1;
};

CodeStyle styleOf(const std::string& code) {
    if (code == PCPICA) return {true, 10, 1.1f, 1};
    if (code == PCNORM || code == PCCONDX) return {true, 0, 1, -1};
    if (code == PCCOND) return {true, 1, 1 / 1.3f, -1};
    if (code == PCDBLW) return {true, 12, 1.2f, 1};
    return {};
}

// Walks a coded line: each piece of text with the size factor in force (the
// line begins at the base size); `code` sees every ESC pair between pieces.
template <class Piece, class Code>
void walkCoded(const std::string& text, Piece piece, Code code) {
    std::string rest = text + PCNORM;
    float factor = 1;
    for (;;) {
        const size_t esc = rest.find('\x1b');
        piece(rest.substr(0, esc), factor, esc == std::string::npos);
        if (esc == std::string::npos) return;
        const std::string pair = rest.substr(esc, 2);
        rest.erase(0, esc + 2);
        const CodeStyle st = styleOf(pair);
        if (st.known) factor = st.factor;
        code(pair, st);
    }
}

// A coded line: ESC pairs of the Print Manager set switch colour, size and
// bold for what follows; bold goes back to the line's state at each code.
void printCoded(rt::PrinterObject& p, const std::string& text) {
    const bool lineBold = p.Bold();
    walkCoded(
        text, [&](const std::string& piece, float, bool last) { p.Print(piece, last); },
        [&](const std::string& pair, const CodeStyle& st) {
            p.SetBold(lineBold);
            if (st.known) {
                p.SetForeColor(paletteRgb(FNCOLRON(st.colour)));
                p.SetFontSize(PRTFSIZE * st.factor);
                if (st.bold == 1) p.SetBold(true);
            } else if (pair == PCBOLD) {
                p.SetBold(true);
            } else if (pair == PCBOLDX) {
                p.SetBold(false);
            }
        });
}

void printerTrap(const rt::RtError& e) {
    // The unfinished document must not be continued by the next job.
    try {
        rt::printers().Printer().KillDoc();
    } catch (...) {
    }
    SHOWMSG(-1, -1, 48,
            "Printing Cancelled or a Printer Problem" + CRLF + "(ErrCode - " + e.text + ")" + CRLF + CRLF +
                "Printer problem would be either:-" + CRLF + "Invalid Printer Selected or" + CRLF + "Bad Printer Setup");
    PRTABORT = -1;
}

}  // namespace

int FNCOLRON(int n) { return PRTCOLOUR ? n : 0; }

void PRTOP(int op, const std::string& text, double& value) {
    if (PRTABORT) return;
    try {
        rt::PrinterObject& p = rt::printers().Printer();
        switch (op) {
            case 1:
                p.SetFontName("Consolas");
                p.SetPrintQuality(-3);
                p.SetFontSize(PRTFSIZE);
                break;
            case 2: p.SetUnderline(true); break;
            case 3: p.SetUnderline(false); break;
            case 5: p.SetCurrentY(value); break;
            case 6: p.NewPage(); break;
            case 7:
            case 8:
                p.SetBold(op == 7);
                p.SetCurrentX(PRTLEFT);
                if (TXPRKIND == 0) {
                    p.Print(text, true);
                } else {
                    printCoded(p, text);
                }
                break;
            case 9: p.EndDoc(); break;
            case -4: value = p.ScaleHeight(); break;
            case -5: value = p.CurrentY(); break;
            case -6: value = p.Page(); break;
            default: break;
        }
    } catch (const rt::RtError& e) {
        printerTrap(e);
    }
}

void PRTOP(int op, const std::string& text) {
    double unused = 0;
    PRTOP(op, text, unused);
}

namespace {

// The largest size from 20 down to 5 at which `columns` characters fit the
// available width; 0 when none does.
float fitColumns(rt::PrinterObject& p, double columns, double avail) {
    for (float size = 20; size >= 5; size -= 0.2f) {
        p.SetFontSize(size);
        if (p.TextWidth("S") * columns <= avail) return size;
    }
    return 0;
}

}  // namespace

void FITFONT(int extra, double widest) {
    PRTFSIZE = 0;
    try {
        rt::PrinterObject& p = rt::printers().Printer();
        // The text printouts are portrait; a plot print may have left the printer landscape.
        p.SetOrientation(1);
        p.SetFontName("Consolas");
        PRTLEFT = 750;
        const double avail = p.ScaleWidth() - 750 - 250;
        const double columns = 80 + 5 * extra;
        // A wider line is fitted rather than cut; one that fits at no size
        // leaves the column fit.
        if (widest > columns) PRTFSIZE = fitColumns(p, widest, avail);
        if (PRTFSIZE == 0) PRTFSIZE = fitColumns(p, columns, avail);
    } catch (const rt::RtError&) {
    }
    if (PRTFSIZE == 0) PRTFSIZE = 10;
}

double FNPRTCOLUMNS(const std::string& line, bool coded) {
    const std::string text = !line.empty() && line[0] == NOVALUE[0] ? line.substr(1) : line;
    if (!coded) return static_cast<double>(text.size());
    double cells = 0;
    walkCoded(
        text, [&](const std::string& piece, float factor, bool) { cells += factor * static_cast<double>(piece.size()); },
        [](const std::string&, const CodeStyle&) {});
    return cells;
}

void INITPRINTER() {
    PRTABORT = 0;
    PRTFSIZE = 10;
    PRTLEFT = 750;
}

}  // namespace velnor
