/*
 * Prints the canvas picture, either tiled over several pages or shrunk or enlarged onto one.
 * PRTPLOT checks the request and hands it to PlotPrint, which measures the page, counts pages for
 * both orientations, asks for an overlap when fit is 1, and paints the tiles in the orientation
 * needing fewer pages; fit 2 goes straight from measuring to a single page. Page sizes stay in
 * PRTGEOM between runs, with PRTDEV naming the device they belong to, and PLOTFIT decides which
 * directions are split. Printer errors end in one handler that drops the document and tells the
 * user.
 */
#include "plots/plotprint.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/format.h"
#include "core/messages.h"
#include "core/settings.h"
#include "rt/canvas.h"
#include "rt/error.h"
#include "rt/number.h"
#include "rt/printers.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/plots.h"

namespace velnor {

namespace {

// An inch is 1440 twips or 2540 HIMETRIC units (hundredths of a millimetre). Sizes are compared in
// HIMETRIC, but painting is done in twips.
constexpr double kHimetricPerTwip = 2540.0 / 1440.0;
constexpr int kMaxOverlap = 33;

// "Portrait " or "Landscape".
std::string orientationName(int d) { return rt::Mid("Portrait Landscape", 9 * (d - 1) + 1, 9); }

// Pages of one orientation: the counts and the real counts x 1000.
struct PageTable {
    // The thousandfold counts keep the fraction that the prompt needs: 2.345 pages is held as
    // 2345.
    int32_t total = 0, down = 0, across = 0, down1000 = 0, across1000 = 0;
};

class PlotPrint {
public:
    // The division for R_ needs a picture with some height; PRTPLOT turns away empty ones before
    // constructing this.
    PlotPrint(rt::PrinterObject& prn, const rt::Canvas& pic) : prn_(prn), pic_(pic) {
        wTwips_ = static_cast<double>(pic.PixelWidth()) * pic.TwipsPerPixel();
        hTwips_ = static_cast<double>(pic.PixelHeight()) * pic.TwipsPerPixel();
        W_ = wTwips_ * kHimetricPerTwip;
        H_ = hTwips_ * kHimetricPerTwip;
        R_ = W_ / H_;
    }

    void Run(int fit) {
        measure();
        if (fit == 2) {
            onePage();
            return;
        }
        // a_ is still 1 here, so this pass counts pages without overlap, which is what the prompt
        // shows. The overlap changes a_ and makes a second count necessary, as the better
        // orientation may change too.
        countPages(1);
        if (fit == 1) {
            const std::string answer = rt::ui().InputBox(overlapPrompt(), "Multiple Page Overlap", FNSTR(PRTOVERLAP));
            if (FNBLANK(answer)) {
                prn_.KillDoc();
                return;
            }
            // Bounded before rounding, so a huge answer cannot overflow.
            const double v = std::clamp(rt::Val(answer), 0.0, static_cast<double>(kMaxOverlap));
            const int overlap = rt::CInt(v);
            PRTOVERLAP = static_cast<float>(overlap);
            a_ = 1.0 - overlap / 100.0;
            countPages(2);
        }
        tiles();
    }

private:
    // The printable area, measured once per device in its current orientation.
    void measure() {
        // PRTDEV is set in countPages, after the table is filled, so a matching name means PRTGEOM
        // already holds this device. One reading serves both orientations: the other one, 3 - o,
        // gets the same two sides swapped.
        if (prn_.DeviceName() == PRTDEV) return;
        const int o = prn_.Orientation();
        const auto pw = static_cast<float>(prn_.ScaleWidth() * kHimetricPerTwip);
        const auto ph = static_cast<float>(prn_.ScaleHeight() * kHimetricPerTwip);
        PRTGEOM(1, o) = pw;
        PRTGEOM(2, o) = ph;
        PRTGEOM(1, 3 - o) = ph;
        PRTGEOM(2, 3 - o) = pw;
    }

    void load(int d) {
        pw_ = PRTGEOM(1, d);
        ph_ = PRTGEOM(2, d);
        asp_ = pw_ / ph_;
        // Above 1 the picture is relatively wider than the page, below 1 relatively taller. A
        // picture of aspect 0.35 on a page of 0.7 gives 0.5.
        k_ = R_ / asp_;
    }

    void setOrientation(int d) {
        const int old = prn_.Orientation();
        if (old == d) return;
        prn_.SetOrientation(d);
        if (rt::InStr(prn_.DeviceName(), "Print to PDF") > 0)
            SHOWMSG(-1, -1, 32,
                    "For the device '" + prn_.DeviceName() + "', the orientation needs to be changed " + "from " +
                        orientationName(old) + " to " + orientationName(d) + CRLF + CRLF +
                        "Use the same save file name as before when next prompted." + CRLF + CRLF);
    }

    // Page tables of both orientations (first the one given) at the page advance a.
    void countPages(int first) {
        const auto s = static_cast<float>(1.0 - a_);
        for (int d : {first, 3 - first}) {
            load(d);
            // With PLOTFIT 0 a portrait page prints at natural size, while a landscape page
            // enlarges by its aspect. On a landscape page 28000 by 20000, a picture 40000 wide
            // takes 40000 / 28000 * 1.4 = 2 pages across. The factors in tiles must match this.
            const double f = d == 1 ? 1.0 : asp_;
            float across = 1, down = 1;
            switch (PLOTFIT) {
            case 0:
                across = FNSTEPSKIP(static_cast<float>(W_ / pw_ * f), s);
                down = FNSTEPSKIP(static_cast<float>(H_ / ph_ * f), s);
                break;
            case 1:
                // The picture fills the page width, so its height in pages is asp_ / R_, which is
                // 1 / k_: two pages when k_ is 0.5.
                down = FNSTEPSKIP(static_cast<float>(1.0 / k_), s);
                break;
            default:
                across = FNSTEPSKIP(static_cast<float>(k_), s);
                break;
            }
            PageTable& t = pages_[d - 1];
            // A real count just above a whole number starts no new page.
            t.down = static_cast<int32_t>(rt::Int(down - 0.01f)) + 1;
            // So 2.005 gives 2 pages and 2.02 gives 3.
            t.across = static_cast<int32_t>(rt::Int(across - 0.01f)) + 1;
            t.total = t.down * t.across;
            t.down1000 = rt::CLng(static_cast<double>(down) * 1000);
            t.across1000 = rt::CLng(static_cast<double>(across) * 1000);
        }
        PRTDEV = prn_.DeviceName();
        // A tie goes to portrait.
        best_ = pages_[1].total < pages_[0].total ? 2 : 1;
    }

    std::string overlapPrompt() const {
        const PageTable& t = pages_[best_ - 1];
        const double down = t.down1000 / 1000.0, across = t.across1000 / 1000.0;
        const double fd = down - rt::Int(down), fa = across - rt::Int(across);
        // The unused part of the last page is what overlap can use up, less a margin of 2. At 2.7
        // pages down and 1.4 across, PLOTFIT 0 takes the larger fraction, 0.7, and suggests 28
        // percent. A whole count would give 98 and is capped.
        double m = PLOTFIT == 0 ? std::max(fa, fd) : PLOTFIT == 1 ? fd : fa;
        m = (1 - m) * 100 - 2;
        if (m <= 0.001) m = 0;
        if (m > kMaxOverlap) m = kMaxOverlap;
        static const char* const kDirections[3] = {"(both directions)", "(vertical direction only)",
                                                   "(horizontal direction only)"};
        return orientationName(best_) + " - Number of pages (no overlap):" + CRLF + "Down\t" + FNSTR2(t.down) +
               "   (" + FMTNUMT(down, 3, 12) + ")" + CRLF + "Across\t" + FNSTR2(t.across) + "   (" +
               FMTNUMT(across, 3, 12) + ")" + CRLF + CRLF + "Max recommended % overlap = " + FMTNUM(m, 0, 3) + CRLF +
               kDirections[std::clamp(PLOTFIT, 0, 2)] + CRLF + CRLF + "Insert percentage overlap (0 to " +
               std::to_string(kMaxOverlap) + ")" + CRLF + " eg. 5 or 10 etc";
    }

    // Tiles of one page each, down each column, columns left to right.
    void tiles() {
        // countPages leaves the fields loaded for whichever orientation it did last, so they are
        // loaded again. The orientation must also be set before the printer's width and height are
        // read.
        load(best_);
        setOrientation(best_);
        const double psw = rt::CLng(prn_.ScaleWidth()), psh = rt::CLng(prn_.ScaleHeight());
        const double wp = W_ / pw_, hp = H_ / ph_;
        const bool portrait = best_ == 1;
        double w1, h1, w2, h2, sx, sy;
        if (PLOTFIT == 0) {
            w1 = psw;
            h1 = portrait ? psw / asp_ : psw * asp_;
            w2 = portrait ? psw : psh;
            h2 = portrait ? psw / asp_ : psw;
            // The source advances by less than a page when there is overlap. With a_ = 0.9 and w2
            // = 10000, columns start at 0, 9000 and 18000, so neighbours share a strip of 1000.
            sx = w2 * a_;
            sy = (portrait ? h2 : psh / asp_) * a_;
        } else {
            const double scale = portrait ? wp : hp;
            w1 = psw;
            h1 = portrait ? psw / R_ : psw * R_;
            w2 = psw * scale;
            h2 = h1 * scale;
            sx = w2 * a_;
            sy = h2 * k_ * a_;
        }
        const PageTable& t = pages_[best_ - 1];
        double x = 0;
        for (int32_t i = 1; i <= t.across; ++i) {
            double y = 0;
            for (int32_t j = 1; j <= t.down; ++j) {
                prn_.PaintPicture(pic_, 0, 0, w1, h1, x, y, w2, h2);
                y += sy;
                // The last tile closes the document instead of starting another page, which would
                // come out blank.
                if (i == t.across && j == t.down)
                    prn_.EndDoc();
                else
                    prn_.NewPage();
            }
            x += sx;
        }
    }

    // The whole image scaled onto one page: it fills the printable width or
    // height, keeping its aspect, in either resolution (a zoom of the low
    // resolution by its aspect over the page's printed it smaller than the
    // page or past its edge), centred across and, on a landscape page, down.
    void onePage() {
        const int d = R_ <= 1 ? 1 : 2;
        load(d);
        double w = pw_, h = pw_ / R_;
        // The full width is tried first; a picture relatively taller than the page would then
        // overrun it, so the height leads instead. For aspect 0.5 on a page 19000 by 27000, a
        // height of 38000 is replaced by 13500 by 27000.
        if (R_ < asp_) {
            w = ph_ * R_;
            h = ph_;
        }
        w /= kHimetricPerTwip;
        h /= kHimetricPerTwip;
        setOrientation(d);
        const double x = std::max(0.0, (prn_.ScaleWidth() - w) / 2);
        const double y = d == 2 ? std::max(0.0, (prn_.ScaleHeight() - h) / 2) : 0.0;
        prn_.PaintPicture(pic_, x, y, w, h, 0, 0, wTwips_, hTwips_);
        prn_.EndDoc();
    }

    rt::PrinterObject& prn_;
    const rt::Canvas& pic_;
    double wTwips_ = 0, hTwips_ = 0;
    double W_ = 0, H_ = 0, R_ = 1;  // the image in HIMETRIC and its aspect
    double pw_ = 0, ph_ = 0, asp_ = 1, k_ = 1;
    double a_ = 1;  // page advance
    PageTable pages_[2];
    int best_ = 1;
};

}  // namespace

// Adds the overlap share to a page count, and adds it once more when the first addition passes a
// whole number: with step 0.1, 2.5 becomes 2.6 but 2.95 becomes 3.15. A step of 0 returns the
// value unchanged.
float FNSTEPSKIP(float value, float step) {
    float v = value + step;
    if (rt::Int(v) > rt::Int(value)) v += step;
    return v;
}

void PRTPLOT(int fit) {
    if (fit < 0 || fit > 2) return;
    const rt::Canvas& pic = rt::canvas();
    // A picture not drawn yet has nothing to print.
    if (pic.PixelWidth() <= 0 || pic.PixelHeight() <= 0) return;
    // Declared outside the try so that the handler can tell whether a printer was obtained before
    // the failure.
    rt::PrinterObject* prn = nullptr;
    try {
        prn = &rt::printers().Printer();
        PlotPrint(*prn, pic).Run(fit);
    } catch (const rt::RtError& e) {
        try {
            // Dropping the document can fail as well; that error is swallowed so the user still
            // gets the message about the first one.
            if (prn) prn->KillDoc();
        } catch (...) {
        }
        SHOWMSG(-1, -1, 48,
                "Printing Cancelled or a Printer Problem" + CRLF + "(ErrCode - " + e.text + ")" + CRLF + CRLF +
                    "Printer problem would be either:-" + CRLF + "Invalid Printer Selected or" + CRLF +
                    "Bad Printer Setup");
    }
}

}  // namespace velnor
