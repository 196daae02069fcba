/*
 * Prints a text file through the printer object in two passes over the slot: PRTFILE first
 * measures the widest line to choose the font size, then reopens the slot and lets a FilePrint
 * send the lines through PRTOP. For each line Run settles paging first and text last: filter,
 * section token, a probe for a page the printer began itself, a page jump, a new page or header
 * block, then the line. The page number and the pending header and jump carry over from line to
 * line. Once PRTABORT is set the remaining PRTOP calls do nothing, so the loop merely reads to the
 * end.
 */
#include "printouts/printfile.h"

#include <algorithm>
#include <string>

#include "core/fileslots.h"
#include "core/format.h"
#include "printouts/printer.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/printouts.h"
#include "state/programtitle.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

// The slot is closed however the print ends.
struct SlotCloser {
    int slot;
    // An error that left a destructor would end the program, so a failing close is swallowed here.
    ~SlotCloser() {
        try {
            rt::Close(FILENUMS(slot));
        } catch (...) {
        }
    }
};

// Only the line is raised to capitals, so `word` must be given in capitals; a longer word with the
// same beginning matches too.
bool startsWithWord(const std::string& line, const char* word) {
    return rt::UCase(rt::LTrim(line)).rfind(word, 0) == 0;
}

class FilePrint {
public:
    FilePrint(int header, int filter) : header_(header), filter_(filter) {
        const std::string caption = kMainCaption;
        const size_t dash = caption.find("- ");
        banner_ = FNLJUST((dash == std::string::npos ? caption : caption.substr(0, dash + 2)) + kProgramSubtitle, 78);
        title_ = FNLJUST(MENUCAPT, 66);
        coded_ = TXPRKIND != 0;
    }

    void Run(int slot) {
        PRTOP(1);
        if (PRTABORT) return;
        double v = 0;
        PRTOP(-4, "", v);
        pageHeight_ = v;
        page_ = 1;
        headerPending_ = header_ != 0;
        jumpPending_ = PAGEJUMPN > 0;
        const int ch = FILENUMS(slot);
        while (!rt::Eof(ch)) {
            std::string line = rt::LineInput(ch);
            bool pageBreak = false, breakEndsFile = false;
            if (line == FFEED) {
                pageBreak = true;
                // A break on the last line becomes an empty line and, in a coded file, begins no
                // page, so no blank sheet follows. Otherwise the line after the break is fetched
                // at once, to print below it.
                if (rt::Eof(ch)) {
                    line.clear();
                    breakEndsFile = true;
                } else {
                    line = rt::LineInput(ch);
                }
            }
            Filter(line);
            const bool bold = !line.empty() && line[0] == NOVALUE[0];
            if (bold) TakeToken(line.substr(1));
            Probe();
            // PAGEJUMPN 1 passes over odd pages (3 % 2 is 1) and 2 over even ones (4 % 2 is 0).
            // The flag drops after one test, so a page is judged only at its first line.
            if (jumpPending_ && page_ % 2 == 2 - PAGEJUMPN) {
                PRTOP(6);
                ReadPage();
            }
            jumpPending_ = false;
            if (coded_) {
                // Pages of a coded printout come from its page-break lines and the printer.
                headerPending_ = false;
                if (pageBreak && !breakEndsFile) {
                    PRTOP(6);
                    ReadPage();
                }
            } else if (headerPending_ || pageBreak) {
                HeaderBlock(pageBreak);
            }
            if (bold) {
                PRTOP(7, line.substr(1));
            } else {
                PRTOP(8, line);
            }
        }
    }

private:
    void Filter(std::string& line) {
        if (filter_ <= 0) return;
        if (filter_ == 1) {
            inSection_ = true;
        } else if (startsWithWord(line, "#START")) {
            line.clear();
            inSection_ = true;
        } else if (startsWithWord(line, "#END")) {
            line.clear();
            inSection_ = false;
        }
        if (inSection_)
            for (char& c : line)
                if (c == ',') c = ' ';
    }

    // A number after the bold mark names the section; without a blank the
    // whole text is the token.
    void TakeToken(const std::string& text) {
        // The token stays in force until another numbered bold line: "12 Harbour" leaves "12", and
        // page 3 is then headed "123".
        if (!BeginsWithPositiveNumber(text)) return;
        token_ = text.substr(0, text.find(' '));
    }

    // A number too large for any the program holds (1D999) is still a number
    // greater than 0 unless its sign says otherwise: it names a section too.
    static bool BeginsWithPositiveNumber(const std::string& text) {
        try {
            return rt::Val(text) > 0;
        } catch (const rt::RtError&) {
            const std::string t = rt::LTrim(text);
            return t.empty() || t[0] != '-';
        }
    }

    void ReadPage() {
        double v = 0;
        PRTOP(-6, "", v);
        page_ = static_cast<int>(v);
    }

    // Near the foot an empty line shows whether the printer begins a new page;
    // the print position is put back (to the top when it did).
    void Probe() {
        double y = 0;
        PRTOP(-5, "", y);
        if (y <= 0.95 * pageHeight_) return;
        PRTOP(8, coded_ ? PCDBLW : std::string());
        double v = 0;
        PRTOP(-6, "", v);
        if (static_cast<int>(v) != page_) {
            page_ = static_cast<int>(v);
            headerPending_ = header_ != 0;
            jumpPending_ = PAGEJUMPN > 0;
            y = 0;
        }
        PRTOP(5, "", y);
    }

    void HeaderBlock(bool fromPageBreak) {
        headerPending_ = false;
        PRTOP(7, " ");
        PRTOP(8, std::string(78, '_'));
        PRTOP(8, banner_);
        PRTOP(2);
        // Both forms fill the 78 columns of the rule above: 66 for the title, then 12 blanks, or "
        // Page" (5) and the number in 7.
        if (fromPageBreak && rt::Trim(token_).empty()) {
            PRTOP(8, title_ + rt::Space(12));
        } else {
            PRTOP(8, title_ + " Page" + FNRJUSTX(token_ + std::to_string(page_), 7));
        }
        PRTOP(3);
        PRTOP(8, " ");
    }

    int header_, filter_;
    bool coded_ = false;
    std::string banner_, title_;
    std::string token_ = "    ";
    double pageHeight_ = 0;
    int page_ = 1;
    bool headerPending_ = false, jumpPending_ = false, inSection_ = false;
};

}  // namespace

void PRTFILE(int slot, int header, int filter) {
    PRTABORT = 0;
    int result = 0;
    OPENFL(result, slot, -1);
    double widest = 0;
    {
        // The inner block closes the slot before it is opened again, so Run reads from the first
        // line.
        SlotCloser closer{slot};
        const int ch = FILENUMS(slot);
        while (!rt::Eof(ch)) widest = std::max(widest, FNPRTCOLUMNS(rt::LineInput(ch), TXPRKIND != 0));
    }
    FITFONT(slot < 30 ? 0 : 1, widest);
    FilePrint print(header, filter);
    OPENFL(result, slot, -1);
    SlotCloser closer{slot};
    print.Run(slot);
    PRTOP(9);
}

}  // namespace velnor
