// The season and vessel modes: their files into the rows and back, and the
// save of the master files (modes 1 to 3) through a scratch copy put in place whole.
#include <algorithm>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/messages.h"
#include "editor/EditorForm.h"
#include "editor/codec.h"
#include "editor/editfiles.h"
#include "editor/masterfiles.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

namespace {

enum Colour : int { kBlue = 1, kLightBlue = 9, kLightRed = 12 };

}  // namespace

void Form3::LOADINFO1() { LOADMASTER(); }
void Form3::LOADINFO2() { LOADMASTER(); }

// EDMODE 1 loads the season, another mode the vessels. MASTERCUT is cleared first and set again
// when the read fails or a block has more lines than the editor has rows; writeMaster then refuses
// a save with a nonzero LSVE.
void Form3::LOADMASTER() {
    MASTERCUT = 0;
    const bool season = EDMODE == 1;
    MasterRows r;
    // A first start has no season file yet: the editor starts one, with region
    // 0 on the nautical mile so that a season saved as it stands can be used.
    const bool fresh = season && !rt::Exist(FILENAMES(EDSLOT));
    if (fresh) r.header.push_back(MASTERROWTEXT(MasterRow::Region, sitxEdit0(1)->Mask(), " 0,1852.0,,,,,,0,N,"));
    if (!fresh) try {
        int opened = 0;
        OPENFL(opened, EDSLOT, -1);
        // A master file that is not there yet starts with empty rows and the
        // save makes it; there is nothing the save could lose.
        if (opened) {
            r = READMASTERROWS(EDSLOT, season ? MasterRow::Region : MasterRow::Vessel, sitxEdit0(1)->Mask(),
                               season ? MasterRow::Event : MasterRow::Timer, sitxEdit1(1)->Mask(), NHDR, NBODY);
            CLOSEFL(EDSLOT);
        }
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Loading Data" + CRLF + FILENAMES(EDSLOT));
        ERRFLAG = -1;
        MASTERCUT = -1;
    }
    // The texts count from 0 and the controls from 1, and rows 1 to n must exist. In the season
    // mode rows beyond the texts are blanked; in the vessel mode they keep what they hold.
    auto fill = [](rt::qt::ControlArray<rt::qt::MaskedEdit>& rows, int n, const std::vector<std::string>& texts,
                   bool blankRest) {
        // A blank row is as long as its mask: a mask of 20 characters gives 19 spaces and the
        // closing '_'.
        for (int i = 1; i <= n; ++i) {
            if (i <= static_cast<int>(texts.size()))
                rows(i)->SetText(texts[static_cast<size_t>(i - 1)]);
            else if (blankRest)
                rows(i)->SetText(rt::Space(static_cast<int>(rows(i)->Mask().size()) - 1) + "_");
        }
    };
    fill(sitxEdit0, NHDR, r.header, season);
    fill(sitxEdit1, NBODY, r.body, season);
    // Keeps the header rows as the controls show them, for WRITEVESSELS to have at the save; taken
    // before the fill it would hold the previous texts. A negative number asks FNSTRU for a header
    // row.
    MASTERSHOWN.clear();
    for (int i = 1; i <= NHDR; ++i) MASTERSHOWN.push_back(FNSTRU(-i));

    if (season) {
        PRNTINFO(1, 1, kLightRed, 5, 0, "Note:- The Event 2 letter Codes (top block(s) of data under), should");
        PRNTINFO(1, 1, kLightRed, 4, 0, "       be in the same order as conducted in the CURRENT season.");
        PRNTINFO(1, 1, kBlue, 3, 0, "EVENT DETAILS - Event 2 letter Codes followed by Season Events");
        PRNTINFO(1, 1, kLightBlue, 2, 0, "Event                                            Region Param's R#");
        PRNTINFO(1, 1, kLightBlue, 1, 0, "Code     Description                             (Blank = zero)");
        CSOptList1->SetListIndex(FMTSET(0, 1));
        // Decimals never read (no season yet) show the least, not an empty box that would save 0.
        Combo1(1)->setCurrentIndex(std::max(FMTSET(1, 1) - DECMIN, 0));
        // The entries count up from DECMIN, so a setting of DECMIN + 2 picks entry 2.
        Combo1(2)->setCurrentIndex(std::max(FMTSET(2, 1) - DECMIN, 0));
    } else {
        PRNTINFO(1, 1, kBlue, 2, 0, "TIMER OFFSET Times (Decimal Minutes)");
        PRNTINFO(1, 1, kLightBlue, 1, 0, "Start  End  Increment");
    }
    if (r.cut) {
        SHOWMSG(-1, 0, 48,
                "ERROR - Loading Data" + CRLF + CRLF + FILENAMES(EDSLOT) + CRLF +
                    "holds more lines in a block than the editor has rows;" + CRLF +
                    "the lines beyond are not shown." + CRLF + CRLF +
                    "Saving is refused in this opening, as it would lose them.");
        MASTERCUT = -1;
    }
}

bool Form3::SAVEINFO1(int LSVE) { return writeMaster(LSVE); }
bool Form3::SAVEINFO2(int LSVE) { return writeMaster(LSVE); }

// The writers answer with a text: empty means success, anything else is the message to show, and
// then ERRFLAG becomes -1 and the result false. SAVEMASTER puts an accepted file in place.
bool Form3::writeMaster(int LSVE) {
    // A trial with LSVE 0 is let through, since SAVEMASTER then stops before replacing the file.
    if (MASTERCUT && LSVE != 0) {
        SHOWMSG(-1, 0, 48,
                "ERROR - Saving Data" + CRLF + CRLF + FILENAMES(EDSLOT) + CRLF +
                    "could not be shown whole when it was opened; saving it" + CRLF +
                    "would lose the lines not shown. Nothing was saved.");
        ERRFLAG = -1;
        return false;
    }
    auto texts = [this](int kind, int n) {
        std::vector<std::string> t;
        for (int i = 1; i <= n; ++i) t.push_back(FNSTRU(kind == 0 ? -i : i));
        return t;
    };
    std::string refused;
    if (EDMODE == 1) {
        const int method = std::max(CSOptList1->ListIndex(), 0);
        // The decimals come from the text shown, not from the entry's index, so DECMIN plays no
        // part: a box showing 3 gives 3.
        const int latDec = rt::CInt(rt::Val(rt::qt::FromQ(Combo1(1)->currentText())));
        const int distDec = rt::CInt(rt::Val(rt::qt::FromQ(Combo1(2)->currentText())));
        refused = WRITESEASON(texts(0, NHDR), texts(1, NBODY), FNEDMASK(EDFORMIX, 1, 1), method, latDec, distDec);
        // The settings are taken over after the writer has accepted them, so a refusal leaves the
        // old ones in force.
        if (refused.empty()) {
            FMTSET(0, 1) = method;
            FMTSET(1, 1) = latDec;
            FMTSET(2, 1) = distDec;
        }
    } else {
        refused = WRITEVESSELS(texts(0, NHDR), FNEDMASK(EDFORMIX, 0, 1), texts(1, NBODY), FNEDMASK(EDFORMIX, 1, 1),
                               ROLESTD != 0, MASTERSHOWN);
    }
    if (refused.empty()) return true;
    SHOWMSG(-1, -1, 16, refused);
    ERRFLAG = -1;
    return false;
}

// Works in two steps: the mode's writer runs, then PUTWHOLE puts the file of slot 30 in the
// target's place. With LSVE 0 it stops after the first, so true says the rows could be written,
// while the target and the change marks stay as they were.
bool Form3::SAVEMASTER(int LSVE) {
    if (EDMODE < 1 || EDMODE > 3) return false;
    EDSLOT = EDMODE;  // the master files' slots are numbered as their modes
    const std::string target = FILENAMES(EDSLOT);
    try {
        const bool written = EDMODE == 1 ? SAVEINFO1(LSVE) : EDMODE == 2 ? SAVEINFO2(LSVE) : SAVEINFO3(LSVE);
        if (!written) return false;
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Saving Data" + CRLF + target);
        ERRFLAG = -1;
        return false;
    }
    if (LSVE == 0) return true;

    // A failure here returns before the marks are cleared, so the editor still counts the rows as
    // unsaved.
    if (const int32_t err = PUTWHOLE(FILENAMES(30), target)) {
        FILEERR(err, 0, "ERROR - Saving Data" + CRLF + target);
        ERRFLAG = -1;
        return false;
    }
    EDSAVED = -1;
    BLDCTX.Erase();
    EDDIRTY = 0;
    PLOTCHG = 0;
    // Must run before EDCHANGES is erased: it adds those marks to EDSAVEDCHG, and after the erase
    // there would be nothing to add.
    EDSAVECHG();
    EDCHANGES.Erase();
    return true;
}

}  // namespace velnor
