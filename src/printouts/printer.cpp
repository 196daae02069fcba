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

// A coded line: ESC pairs of the Print Manager set switch colour, size and
// bold for what follows; bold goes back to the line's state at each code.
void printCoded(rt::PrinterObject& p, const std::string& text) {
    const bool lineBold = p.Bold();
    std::string rest = text + PCNORM;
    for (;;) {
        const size_t esc = rest.find('\x1b');
        if (esc == std::string::npos) {
            p.Print(rest, true);
            return;
        }
        p.Print(rest.substr(0, esc), false);
        p.SetBold(lineBold);
        const std::string code = rest.substr(esc, 2);
        rest.erase(0, esc + 2);
        if (code == PCPICA) {
            p.SetForeColor(paletteRgb(FNCOLRON(10)));
            p.SetFontSize(PRTFSIZE * 1.1f);
            p.SetBold(true);
        } else if (code == PCNORM) {
            p.SetForeColor(paletteRgb(FNCOLRON(0)));
            p.SetFontSize(PRTFSIZE);
        } else if (code == PCCOND) {
            p.SetForeColor(paletteRgb(FNCOLRON(1)));
            p.SetFontSize(PRTFSIZE / 1.3f);
        } else if (code == PCDBLW) {
            p.SetForeColor(paletteRgb(FNCOLRON(12)));
            p.SetFontSize(PRTFSIZE * 1.2f);
            p.SetBold(true);
        } else if (code == PCBOLD) {
            p.SetBold(true);
        } else if (code == PCBOLDX) {
            p.SetBold(false);
        }
    }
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

void FITFONT(int extra) {
    PRTFSIZE = 0;
    try {
        rt::PrinterObject& p = rt::printers().Printer();
        p.SetFontName("Consolas");
        PRTLEFT = 750;
        const double avail = p.ScaleWidth() - 750 - 250;
        const int columns = 80 + 5 * extra;
        for (float size = 20; size >= 5; size -= 0.2f) {
            p.SetFontSize(size);
            if (p.TextWidth("S") * columns <= avail) {
                PRTFSIZE = size;
                break;
            }
        }
    } catch (const rt::RtError&) {
    }
    if (PRTFSIZE == 0) PRTFSIZE = 10;
}

void INITPRINTER() {
    PRTABORT = 0;
    PRTFSIZE = 10;
    PRTLEFT = 750;
}

}  // namespace velnor
