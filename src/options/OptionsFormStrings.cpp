// The options dialog's stored strings: filling the rows when a job opens,
// packing them back, the change check and the question when it closes.
#include <cmath>

#include "core/fields.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/text.h"
#include "course/instructions.h"
#include "options/OptionsForm.h"
#include "options/optionrows.h"
#include "options/optionstrings.h"
#include "rt/number.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"
#include "state/editor.h"

namespace velnor {

using rt::qt::ToQ;

namespace {

// Blank text counts as 0, and a half goes to the even neighbour under the default rounding mode:
// "2.5" gives 2 and "3.5" gives 4.
int rounded(const std::string& t) { return static_cast<int>(std::nearbyint(rt::Val(rt::Trim(t)))); }

// Empty items keep their place, so the text splits back into the same positions: "4", "" and "7"
// joined with "`" give "4``7". An empty list gives an empty string.
std::string joined(const std::vector<std::string>& items, const std::string& sep) {
    std::string s;
    for (size_t i = 0; i < items.size(); ++i) s += (i ? sep : "") + items[i];
    return s;
}

// A GPSOPTS slot of the view role, older "/" separators read as "~".
std::vector<std::string> gpsGroups(int slot) { return FNSPLITON(rt::Replace(GPSOPTS(slot, ROLEIDX), "/", "~"), '~'); }

}  // namespace

// A row the job did not build is passed over silently, and rowText gives an empty string for one.
void Form7::setRow(int F, int i, const std::string& value) {
    if (Rows(F).Has(i)) Rows(F)(i)->SetText(value);
}

std::string Form7::rowText(int F, int i) { return Rows(F).Has(i) ? Rows(F)(i)->Text() : std::string(); }

// The row is rewritten only when its text differs from the accepted letter, so a second call
// changes nothing. It has to run after the rows are loaded, because it reads row 3 as it now
// stands.
void Form7::routeChoice() {
    const std::string letter = FNSWRLETTER(rowText(1, 3));
    if (rt::Trim(rowText(1, 3)) != letter) setRow(1, 3, letter);
    const bool route = rt::UCase(letter) == "R";
    Text5(0)->setVisible(route);
    CSChkList1(0)->setVisible(route);
}

// The third option, index 2, spaces points equally within the legs and has no use for the
// near-distance row, so that frame and its note are hidden.
void Form7::job1Notes() {
    const int option = CSOptList1(0)->ListIndex();
    setNote(Text2(0), FNSEQ(option));
    Text3(0)->setVisible(option != 2);
    Frame1(2)->setVisible(option != 2);
}

// ---------------------------------------------------------------- loading

void Form7::LOADI() {
    // Handlers are connected before the values go in, so they can already fire while a job is
    // being loaded.
    wireHandlers();
    switch (job_) {
        case 1: loadJob1(); break;
        case 2: loadJob2(); break;
        case 3: loadJob3(); break;
        case 4: loadJob4(); break;
        case 5: case 6: case 7: case 8: case 9: loadCsvJob(); break;
        default: break;
    }
}

// The stored text has three parts divided by "~": the interval and speed, the decimals and near
// distance, and the option index, with a space inside each of the first two. saveJob1 writes the
// same order, so the two must be changed together.
void Form7::loadJob1() {
    const std::vector<std::string> g = gpsGroups(4);
    std::string i, s, p, w;
    FNPAIR(FNPART(g, 0), i, s);
    FNPAIR(FNPART(g, 1), p, w);
    auto put = [&](int r, const std::string& v) {
        // An empty stored value leaves the row's default in place. Row (2, 1) is set without this
        // guard, because a blank there is a real choice that switches the omission off.
        if (!v.empty()) setRow(1, r, v);
    };
    put(1, FNINTDIR(FNOPTNORM(i)));
    put(2, FNOPTNORM(s));
    put(3, FNOPTNORM(p));
    setRow(2, 1, FNOPTNORM(w));
    // Below 5 the interval is a distance and the speed has no meaning, so "0.5B" clears row 2
    // while "30B" keeps it.
    if (rt::Val(rt::Trim(rowText(1, 1))) < 5) setRow(1, 2, "");
    int n = rounded(FNPART(g, 2));
    if (n < 0 || n >= OPTN) n = 0;
    CSOptList1(0)->SetListIndex(n);
    job1Notes();
    // The snapshot is taken from the stored text and not from the rows. Values reformatted during
    // loading therefore count as a change when the dialog closes, as the question there explains.
    TEXTCT(0, 0);
}

void Form7::loadJob3() {
    int op = 0;
    auto put = [&](int F, int r, const std::string& v) {
        const std::string t = FNOPTNORM(v);
        if (!t.empty()) setRow(F, r, t);
    };
    const std::vector<std::string> a = gpsGroups(1);
    // In slot 1 the parts match rows 1 to 4 directly. Slot 2 keeps rows 1 and 2 together in its
    // first part, so there part k belongs to row k + 2, and part 1 goes to row 3.
    for (int k = 0; k < 4; ++k) put(1, k + 1, FNPART(a, static_cast<size_t>(k)));
    if (!rt::Trim(FNPART(a, 4)).empty()) op = 0;
    const std::vector<std::string> b = gpsGroups(2);
    std::string b1, b2;
    FNPAIR(FNPART(b, 0), b1, b2);
    put(2, 1, b1);
    put(2, 2, b2);
    for (int k = 1; k < 4; ++k) put(2, k + 2, FNPART(b, static_cast<size_t>(k)));
    // The fifth part of either slot holds a mark when that operation was last chosen. B is tested
    // last and wins if both are marked; with no mark the choice is A.
    if (!rt::Trim(FNPART(b, 4)).empty()) op = 1;
    // Below 1 the value is a distance, so the speed row is cleared. The limit is 1 here, against 5
    // in job 1.
    if (rt::Val(rt::Trim(rowText(2, 1))) < 1) setRow(2, 2, "");
    for (int F : {1, 2}) setRow(F, 1, FNINTDIR(rowText(F, 1)));
    std::string d, u;
    FNUNITSPLIT(rt::Replace(GPSOPTS(3, ROLEIDX), "/", "~"), d, u);
    setRow(3, 1, FNOPTNORM(d));
    setRow(3, 2, u);
    CSOptList1(0)->SetListIndex(op);
    TEXTCT(0, 0);
}

void Form7::loadJob2() {
    // COMBLST takes its text by reference, so it works on a copy and the stored slot is left
    // alone.
    std::string row0 = PATHOPTS(6, 0);
    COMBLST(2, row0);
    const std::string settings = PATHOPTS(6, 1);
    if (!rt::Trim(settings).empty()) {
        // The parts are frame 1, frame 2 and the ticks, with "`" between rows.
        // "TRIP`T`R`10~5`0.1`~100" fills the four name rows, then 5 legs of 0.1 NM with no new
        // heading, and ticks the first item.
        const std::vector<std::string> g = FNSPLITON(settings, '~');
        const std::vector<std::string> f1 = FNSPLITON(FNPART(g, 0), '`'), f2 = FNSPLITON(FNPART(g, 1), '`');
        for (int k = 0; k < 4; ++k) {
            const std::string v = FNOPTNORM(FNPART(f1, static_cast<size_t>(k)));
            if (!v.empty()) setRow(1, k + 1, v);
        }
        for (int k = 0; k < 3; ++k) {
            const std::string v = FNOPTNORM(FNPART(f2, static_cast<size_t>(k)));
            // The number of legs is written even when blank, since a blank means no pre-start
            // data. The other two rows keep their defaults.
            if (!v.empty() || k == 0) setRow(2, k + 1, v);
        }
        setRow(2, 2, FNSQUEEZE(3, rowText(2, 2)));
        std::string ticks = rt::Trim(FNPART(g, 2));
        if (ticks.empty()) ticks = "000";
        // A stored text shorter than the list leaves the remaining items unticked.
        for (int k = 0; k < TICKN; ++k) CSChkList1(0)->SetTick(k, rt::Val(rt::Mid(ticks, k + 1, 1)) != 0 ? 1 : 0);
    }
    routeChoice();
    // FNVES reads row 4, so the note is renewed after the stored length has been loaded.
    setNote(Text5(0), FNVES());
    TEXTCT(0, 0);
}

void Form7::loadJob4() {
    // Slot 2 holds the settings applied from this screen. While its Lat/Long decimals are not
    // positive it is taken as unset and slot 1 is used. The snapshot at the end has to come from
    // the same slot.
    const int r = FMTSET(1, 2) > 0 ? 2 : 1;
    CSOptList1(0)->SetListIndex(FMTSET(0, r));
    for (int i = 1; i <= 2; ++i) Combo2(i)->setCurrentIndex(FMTSET(i, r) - DECMIN);
    const std::vector<std::string> offsets = FNSPLITON(EVSPECS(1, 0), '~');
    setRow(1, 1, FNPART(offsets, 0));
    setRow(1, 2, FNPART(offsets, 1));
    CSChkList1(0)->SetTick(0, PLOTOPTS(1, 0) != 0 ? 1 : 0);
    CSChkList1(0)->SetTick(1, PLOTOPTS(2, 0) != 0 ? 1 : 0);
    // saveJob4 writes "0" for an unticked item, so a blank is made "0" here first. Otherwise an
    // untouched dialog would seem changed.
    if (FNBLANK(EVSPECS(2, 0))) EVSPECS(2, 0) = "0";
    CSChkList1(0)->SetTick(2, rt::Val(EVSPECS(2, 0)) != 0 ? 1 : 0);
    setRow(2, 1, EVSPECS(3, 0));
    TEXTCT(0, r);
}

void Form7::loadCsvJob() {
    const int col = OPTCOL;
    std::string path;
    if (job_ <= 6) {
        const std::vector<std::string> items = FNSPLITON(PATHOPTS(col, 1), '`');
        for (int k = 1; k <= IMPROWS; ++k) setRow(1, k, rt::Trim(FNPART(items, static_cast<size_t>(k - 1))));
        path = FNBLANK(PATHOPTS(col, 0)) ? JOBDIR : PATHOPTS(col, 0);
    } else if (job_ <= 8) {
        ROWDEFS(1) = JOBDIR + EVCODE + JOBTAIL;
        const std::string first = FNPART(FNSPLITON(PATHOPTS(col, 0), '~'), 0);
        path = FNBLANK(first) ? ROWDEFS(1) : first;
    } else {
        MAKEPATHS = FNSPLITON(PATHOPTS(col, 0), '~');
        // The resize gives one entry per make: a short stored list gets blank entries, which the
        // loop fills with defaults, and surplus ones are dropped. Indexing by make is then within
        // bounds.
        MAKEPATHS.resize(static_cast<size_t>(OPTN));
        for (int k = 1; k <= OPTN; ++k) {
            ROWDEFS(k) = JOBDIR + CSOptList1(0)->List(k - 1) + "/" + EVCODE + JOBTAIL;
            std::string& entry = MAKEPATHS[static_cast<size_t>(k - 1)];
            if (FNBLANK(entry)) entry = ROWDEFS(k);
        }
        int idx = rounded(PATHOPTS(col, 1));
        // A stored index outside the list opens on the first make.
        if (idx < 0 || idx >= OPTN) idx = 0;
        CSOptList1(0)->SetListIndex(idx);
        // MAKEIDX counts from 1, while the list and MAKEPATHS count from 0.
        MAKEIDX = idx + 1;
        path = MAKEPATHS[static_cast<size_t>(idx)];
    }
    setRow(2, 1, path);
    TEXTCT(0, 0);
}

// ---------------------------------------------------------------- saving

void Form7::SAVEO(int IJX) {
    switch (job_) {
        case 1: saveJob1(IJX); break;
        case 2: saveJob2(IJX); break;
        case 3: saveJob3(IJX); break;
        case 4: saveJob4(IJX); break;
        case 5: case 6: case 7: case 8: case 9: saveCsvJob(IJX); break;
        default: break;
    }
    TEXTCT(1, IJX);
    // Job 4's values reach the disk with the instructions, not the settings file.
    if (IJX == 0 && job_ != 4) SAVEPTH();
    OPTDIFF = 0;
}

void Form7::saveJob1(int IJX) {
    // Slot 4 is the stored one and slot 9 the scratch copy when IJX is 5. Job 3 uses 1 to 3 and 6
    // to 8, so the two jobs never overlap.
    GPSOPTS(IJX + 4, ROLEIDX) = FNINTPACK(rowText(1, 1)) + " " + FNSQUEEZE(0, rowText(1, 2)) + "~" +
                                FNSQUEEZE(0, rowText(1, 3)) + " " + FNSQUEEZE(0, rowText(2, 1)) + "~" +
                                FNSTR(CSOptList1(0)->ListIndex());
}

void Form7::saveJob3(int IJX) {
    const int op = CSOptList1(0)->ListIndex();
    auto row = [&](int F, int r) { return r == 1 ? FNINTPACK(rowText(F, 1)) : FNSQUEEZE(1, rowText(F, r)); };
    std::string a;
    for (int r = 1; r <= 4; ++r) a += row(1, r) + "~";
    // The mark goes after the last "~" and so becomes the fifth part that loadJob3 looks for.
    // Exactly one of the two slots carries it while an operation is selected.
    GPSOPTS(IJX + 1, ROLEIDX) = a + (op == 0 ? "*" : "");
    std::string b = row(2, 1) + " ";
    for (int r = 2; r <= 5; ++r) b += row(2, r) + "~";
    GPSOPTS(IJX + 2, ROLEIDX) = b + (op == 1 ? "*" : "");
    // Distance and unit are stored with nothing between them, so 0.1 and M become "0.1M", and
    // FNUNITSPLIT separates them on loading.
    GPSOPTS(IJX + 3, ROLEIDX) = FNSQUEEZE(0, rowText(3, 1)) + FNSQUEEZE(0, rowText(3, 2));
}

void Form7::saveJob2(int IJX) {
    std::string folder = rt::qt::FromQ(Combo1(0)->currentText());
    // COMBLST may alter the folder text, so the combo is brought into line when they differ.
    // DBXRESULT is then set from the altered text, and is left empty when there is no folder.
    COMBLST(0, folder);
    if (rt::qt::FromQ(Combo1(0)->currentText()) != folder) Combo1(0)->setEditText(ToQ(folder));
    DBXRESULT = folder.empty() ? "" : FNEDGECH(2, folder, "/");
    std::string packed;
    COMBLST(3, packed);
    PATHOPTS(6, IJX) = packed;
    std::string s = rt::Trim(rowText(1, 1)) + "`" + rt::Trim(rowText(1, 2)) + "`" + FNSQUEEZE(0, rowText(1, 3)) + "`" +
                    rt::Trim(rowText(1, 4)) + "~" + rt::Trim(rowText(2, 1)) + "`" + FNSQUEEZE(3, rowText(2, 2)) + "`" +
                    rt::Trim(rowText(2, 3)) + "~";
    for (int k = 0; k < TICKN; ++k) s += CSChkList1(0)->Tick(k) ? "1" : "0";
    PATHOPTS(6, IJX + 1) = s;
}

void Form7::saveJob4(int IJX) {
    FMTSET(0, IJX) = CSOptList1(0)->ListIndex();
    for (int i = 1; i <= 2; ++i) FMTSET(i, IJX) = Combo2(i)->currentIndex() + DECMIN;
    // Only the formats have a separate applied slot. For IJX 2 the offsets, plot options and table
    // path go to slot 0, while -2 keeps them in the scratch copy.
    const int e = IJX < 1 ? IJX : 0;
    const std::string offsets = rt::Trim(rowText(1, 1)) + "~" + rt::Trim(rowText(1, 2));
    // Two blank offsets would join to a bare "~". It is stored as empty so that it compares equal
    // to settings never filled in.
    EVSPECS(1, e) = offsets == "~" ? "" : offsets;
    PLOTOPTS(1, e) = CSChkList1(0)->Tick(0);
    PLOTOPTS(2, e) = CSChkList1(0)->Tick(1);
    EVSPECS(2, e) = CSChkList1(0)->Tick(2) ? "1" : "0";
    EVSPECS(3, e) = rt::RTrim(rowText(2, 1));
}

void Form7::saveCsvJob(int IJX) {
    const int col = OPTCOL;
    const std::string path = rt::RTrim(rowText(2, 1));
    if (job_ <= 6) {
        PATHOPTS(col, IJX) = path;
        std::vector<std::string> items;
        BADDATA = 0;
        for (int k = 1; k <= IMPROWS; ++k) {
            items.push_back(rt::Trim(rowText(1, k)));
            // Job 6's heading column may be left out.
            const bool required = job_ == 5 || k < IMPROWS;
            if (required && items.back().empty()) BADDATA = -1;
        }
        // A scratch copy is always written, so the change check sees what was typed. The stored
        // rows are replaced only when the required ones are filled.
        if (IJX < 0 || !BADDATA) PATHOPTS(col, IJX + 1) = joined(items, "`");
    } else if (job_ <= 8) {
        PATHOPTS(col, IJX) = path;
        PATHOPTS(col, IJX + 1).clear();
    } else {
        const int sel = CSOptList1(0)->ListIndex();
        // Only the selected make's path is replaced; the others go back as they were loaded or
        // last changed.
        if (sel >= 0 && static_cast<size_t>(sel) < MAKEPATHS.size()) MAKEPATHS[static_cast<size_t>(sel)] = path;
        PATHOPTS(col, IJX) = joined(MAKEPATHS, "~");
        PATHOPTS(col, IJX + 1) = FNSTR(sel < 0 ? 0 : sel);
    }
}

// ICT chooses the snapshot, 0 for the starting state and 1 for the current one, and IJT the slots
// to read. Both have to be built alike, or the comparison in TELCHC would find differences that
// aren't there.
void Form7::TEXTCT(int ICT, int IJT) {
    std::string s;
    switch (job_) {
        case 1: s = GPSOPTS(IJT + 4, ROLEIDX); break;
        case 3: s = GPSOPTS(IJT + 1, ROLEIDX) + GPSOPTS(IJT + 2, ROLEIDX) + GPSOPTS(IJT + 3, ROLEIDX); break;
        case 2: s = PATHOPTS(6, IJT) + PATHOPTS(6, IJT + 1); break;
        case 4: {
            const int e = IJT < 1 ? IJT : 0;
            for (int k = 1; k <= 3; ++k) s += FNSTR(FMTSET(k - 1, IJT)) + FNSTR(PLOTOPTS(k, e)) + EVSPECS(k, e);
            break;
        }
        case 5: case 6: case 7: case 8: case 9:
            // Spaces are taken out of the second slot so that padding alone does not count as a
            // change.
            s = PATHOPTS(OPTCOL, IJT) + rt::Replace(PATHOPTS(OPTCOL, IJT + 1), " ", "");
            break;
        default: break;
    }
    SNAPTXT[ICT] = s;
}

// The rows are packed into scratch slots by the same code that stores them, then compared as text.
// OPTDIFF is set after SAVEO because SAVEO ends by clearing it.
void Form7::TELCHC() {
    if (job_ == 1 || job_ == 3)
        SAVEO(5);
    else if (job_ >= 2 && job_ <= 9)
        SAVEO(-2);
    OPTDIFF = SNAPTXT[1] != SNAPTXT[0] ? -1 : 0;
}

void Form7::SAVEX() {
    TELCHC();
    // With nothing changed the stored slots and the settings file are not written.
    if (!OPTDIFF) return;
    if (job_ >= 1 && job_ <= 3) {
        SAVEO(0);
    } else if (job_ == 4) {
        SAVEO(2);
        EDSAVED = -1;
        OPTDIFF = 0;
    } else if (job_ >= 5 && job_ <= 9) {
        SAVEO(0);
        EDSAVED = -1;
        OPTDIFF = 0;
    }
}

// ---------------------------------------------------------------- closing

void Form7::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Run("Form_QueryUnload", [&] {
        OPTDIFF = 0;
        // Job 4 drops its changes on exit, so it is not compared and the question below can't
        // appear for it.
        if (job_ != 4) TELCHC();
        EVSCHG.Erase();
        if (job_ == 4) {
            // Slot -1 is compared with the applied slot 2. Entry 0 reports the ratio, 2 the
            // Lat/Long decimals and 1 a difference in any of the three formats, so a change in the
            // distance decimals alone sets just entry 1.
            EVSCHG(0) = FMTSET(0, -1) != FMTSET(0, 2) ? -1 : 0;
            for (int i = 0; i <= 2; ++i)
                if (FMTSET(i, -1) != FMTSET(i, 2)) EVSCHG(1) = -1;
            EVSCHG(2) = FMTSET(1, -1) != FMTSET(1, 2) ? -1 : 0;
        }
        if (OPTDIFF) {
            const std::string text = "Save Changes (Y/N)?" + CRLF + CRLF +
                                     "Note:-  Changes may be due to Velnor initially auto updating and/or "
                                     "re-formatting previous data." +
                                     CRLF + CRLF + "Click [Cancel] to go back.";
            const int answer = rt::ui().MsgBox(text, 3 + 32, "Save");
            if (answer == rt::vbYes) {
                // Yes stores the rows without the path tests of process. No leaves the stored
                // slots as they were, since the check wrote only to scratch.
                SAVEO(0);
            } else if (answer == rt::vbCancel) {
                // A nonzero Cancel keeps the dialog open. The flags below are cleared in this case
                // too, and the next attempt to close compares afresh.
                Cancel = -1;
                Command1(0)->setFocus();
            }
        }
        BADDATA = 0;
        OPTDIFF = 0;
    });
}

}  // namespace velnor
