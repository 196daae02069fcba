// The SEASON/VESSEL and ACTIVE EVENT menus of the main window: the editors of
// the season, the vessels, the event selection and the instructions with the
// rebuilds that follow a save, the course rebuild and listing, the plots, the
// extra lat/longs between turning points and the GPX file.
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "core/text.h"
#include "course/activeevent.h"
#include "course/coursebuilder.h"
#include "course/courseload.h"
#include "course/instructions.h"
#include "course/legwaypoints.h"
#include "course/prestart.h"
#include "mainwindow/MainForm.h"
#include "program/startup.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/plots.h"
#include "state/runsheet.h"
#include "state/textwindow.h"
#include "timer/speedrpm.h"

namespace velnor {

namespace {

std::string joinWith(const std::vector<std::string>& parts, char sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(1, sep) : std::string()) + parts[i];
    return rt::Trim(out);
}

// The GPX job's settings for a newly selected event: the items that named the
// old event (items 1 and 2 of group 1, the last item of group 2) are emptied.
std::string gpxSettingsForNewEvent(const std::string& settings) {
    std::vector<std::string> groups = rt::SplitTrim(settings, '~');
    for (size_t g = 0; g < groups.size() && g < 2; ++g) {
        std::vector<std::string> items = rt::SplitTrim(groups[g], '`');
        if (g == 0) {
            for (size_t i = 0; i < items.size() && i < 2; ++i) items[i].clear();
        } else {
            items.back().clear();
        }
        groups[g] = joinWith(items, '`');
    }
    return joinWith(groups, '~');
}

// Lines joined as a message, each ended with CR LF.
std::string block(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + CRLF;
    return out;
}

// What the waypoint insertion's outcome tells the user ("" when it built the event).
std::string insertionOutcome(int outcome) {
    const std::string end = "Processing terminated.";
    switch (outcome) {
        case 0:
            return block({"No slots found in legs for W/Pnts to be inserted.", "",
                          "Distance incr. is too large for the Legs involved.  Most likely the Event already has "
                          "'Extra Lat/Longs' ??",
                          "", end});
        case 1:
            return block({"Arcs found.", "",
                          "These arcs must firstly be transformed into a series of Straight Lines using the "
                          "[Instr'ns]<File/Event> Menu.",
                          "", end});
        case 2:
            return block({"ERROR ***", "",
                          "The maximum number of instructions lines (reached " + FNSTR(INSOVER(0)) + " from " +
                              FNSTR(INSOVER(1)) + " legs) in the new file exceeds the allowed of" + rt::Str(MAXNEWINS) +
                              ".",
                          "", "Check :-", " 1. The dist. incr is NOT too small.",
                          " 2. The build is NOT on top of a previous one ie.",
                          "    only use the original Instr'ns to build from.", "", end});
        default: return outcome < 0 ? std::string() : block({end});
    }
}

// The note on the accuracy of the inserted positions, by the decimals chosen.
std::string accuracyNote(int decimals) {
    std::string note = block({"NOTE:-", ""});
    if (decimals < 5)
        note += block({"Due to the calculated intermediate W/Pnt lat/longs being rounded off to" + rt::Str(decimals) +
                           " decimal places, " +
                           "some leg lengths and the total course length may be slightly different to the Instr'ns, " +
                           "especially if small dist. Incr's are used.",
                       ""});
    return note + block({"Always check the new distances against the Instr'ns originals.  Accuracy improves with "
                         "larger dist. Incr's and/or increased Lat/Long decimal places.",
                         ""});
}

}  // namespace

// ---------------------------------------------------------------- SEASON/VESSEL

void Form10::mnuVESSOPT_Click(int Index) {
    MENUFAM = 2;
    MENUCAPT = SHCAP(mnuVESSOpt.Caption(Index));
    if (Index == 0 || Index == 1) {
        EDMODE = Index + 1;
        showForm(3);
        if (EDSAVED) {
            REREADEVENT();
            // The editor hands back what its saves changed: EDCHANGES itself is erased by then.
            // With no course yet there is no run sheet to rebuild.
            if (Index == 1 && EDSAVEDCHG(0) && courseUsable()) vesselFollowUp();
        }
    } else if (Index == 2) {
        SPDRPM(1, 0, 0);
    }
    CLEARFR();
}

void Form10::vesselFollowUp() {
    SHOWMSG(-1, 0, 308,
            "Vessel details have changed." + CRLF + CRLF + "Re-build the Run Sheet now ?" + CRLF + CRLF +
                "NOTE:- Manual changes previously made" + CRLF + "will be lost on re-building." + CRLF + CRLF +
                "Proceed ?");
    if (OKFLAG(0) != -1) return;
    // The builder takes the vessel's new speed over the header's.
    VESCHG = ACTVES;
    BUILDCR(0);
    EDMODE = 5;
    showForm(3);
}

// ---------------------------------------------------------------- ACTIVE EVENT

void Form10::mnuEVENTOpt_Click(int Index) {
    MENUFAM = 3;
    MENUCAPT = SHCAP(mnuEVENTOpt.Caption(Index));
    // A system table opened for editing is verified before any event work uses it.
    REVERTBL();
    switch (Index) {
        case 0: selectEvent(); break;
        case 1: editInstructions(); break;
        case 2:
            // A course that failed to build has said why; nothing is built or listed from it.
            if (!buildCourse()) break;
            if (!rt::Exist(FILENAMES(7)) || ROLECOMM) {
                BLDCTX(0) = 1;
                BUILDCR(0);
                BLDCTX(0) = 0;
            }
            if (ROLECOMP) {
                SHOWMSG(-1, 0, 48,
                        "NOTE:-" + CRLF + CRLF + "To re-build the T/Pnt Run Sheet" + CRLF + "use the <RUN SHEET> Menu.");
                break;
            }
            [[fallthrough]];
        case 3:
            // The listing would show another build's course as this one.
            if (CRSREFUSED()) break;
            TXSLOT = -6;
            TXTITLE = "Course File - " + EVTITLE;
            showForm(2);
            break;
        case 4:
            PLOTBCN = -1;
            PLOTEDIT = 0;
            CPHIGH = 0;
            SHOWPLOT(0);
            break;
        case 5:
            CPHIGH = 0;
            PRSTPARM(0) = " 1 0";
            SHOWPLOT(0);
            break;
        case 6: eventSettings(); break;
        case 7: addExtraLatLongs(); break;
        case 8: SHOWDBX7(2); break;
        default: break;
    }
    CLEARFR();
}

void Form10::selectEvent() {
    EDMODE = 3;
    const int builds = CRSBUILDS;
    // The editor leaves FORMLOAD set: the activation as it closes runs the start
    // jobs before the new event is read here.
    showForm(3);
    if (EDSAVED) {
        // The new event read as a start reads it: its tables merged for it
        // before its course is built from them.
        REREADEVENT();
        if (!courseUsable() && INSHDROK) {
            const bool built = buildCourse(builds);
            if (built && !rt::Exist(FILENAMES(7))) BUILDCR(0);
            // A start on the files just built reads them so.
            if (built) REREADEVENT();
        }
        PATHOPTS(6, 1) = gpxSettingsForNewEvent(PATHOPTS(6, 1));
        SAVEPTH();
    }
    RSHCHK();
}

void Form10::editInstructions() {
    EDMODE = 4;
    // The editor's load takes the flag as it was left, so a reopening starts with unsaved changes.
    EDREOPEN = 0;
    // Every opening hands back its own saves; a reopening must not hide those of the one before.
    int saved = 0, headerChanged = 0, bodyChanged = 0;
    const int builds = CRSBUILDS;
    do {
        showForm(3);
        saved |= EDSAVED;
        headerChanged |= EDSAVEDCHG(0);
        bodyChanged |= EDSAVEDCHG(1);
    } while (EDREOPEN == -1);
    if (saved) {
        // The save built the course already: a second build would only say its errors again.
        if (!rt::Exist(FILENAMES(7)) || ROLECOMM) {
            if (buildCourse(builds)) BUILDCR(0);
        } else if ((headerChanged || bodyChanged) && buildCourse(builds)) {
            const std::string t = ROLECOMP ? "T/Pnt " : "";
            SHOWMSG(-1, 0, 308,
                    "The [Intr'ns] data has been changed." + CRLF + "Course data has been automatically updated." +
                        CRLF + CRLF + "Re-building of the " + t + "Run Sheet can be done now." + CRLF + CRLF +
                        "NOTE:- Manual changes made to the existing" + CRLF + t +
                        "Run Sheet will be lost on re-building." + CRLF +
                        "Click 'No' if you want to keep the existing and" + CRLF +
                        "manually change it to suit the new course." + CRLF + CRLF + "Proceed ?");
            if (OKFLAG(0) == -1) {
                BUILDCR(0);
                if (bodyChanged) {
                    EDMODE = 5;
                    showForm(3);
                }
            }
        }
    }
    // Read as a start reads it, once for a save and a note the editor left:
    // the header in the role in force (a competitor's keeps no committee
    // values the save parsed), the pre-start data of the files the builds wrote.
    if (saved || ONCEFLAGS(7)) REREADEVENT();
    if (ONCEFLAGS(7)) {
        ONCEFLAGS(7) = 0;
        RSHCHK();
    }
    if (TBLDIRTY) REVERTBL();
}

void Form10::eventSettings() {
    const int before = EDSAVED;
    EDSAVED = 0;
    const int format[3] = {FMTSET(0, 2), FMTSET(1, 2), FMTSET(2, 2)};
    SHOWDBX7(4);
    const bool saved = EDSAVED != 0;
    EDSAVED = before;
    if (!saved || !rt::Exist(FILENAMES(5))) return;
    // The settings belong to the instructions' first line: written there, they
    // reach the next course build and are not lost at the next read.
    PUTINSFLD(2, 5, FNINSFMT());
    if (!ERRFLAG) PUTINSFLD(2, 8, " " + EVSPECS(1, 0));
    if (!ERRFLAG) PUTINSFLD(2, 9, " " + EVSPECS(2, 0));
    // Field 10 is left out of a line without special setting 3: the pre-start
    // data then stands in its place and must not be overwritten.
    std::string field;
    CSVFLD(1, 1, 11, field);
    if (!ERRFLAG && rt::Trim(EVSPECS(3, 0)) != NOVALUE && NFIELDS >= 11) PUTINSFLD(2, 10, EVSPECS(3, 0));
    // The course's positions are written at the decimals and by the ratio
    // method: after a change of either, whatever read the old course (a GPX
    // route, a run sheet) would differ from what its next build gives.
    const bool formatChanged = format[0] != FMTSET(0, 2) || format[1] != FMTSET(1, 2) || format[2] != FMTSET(2, 2);
    if (!ERRFLAG && formatChanged && courseUsable()) buildCourse();
    // What was worked out at the old settings (the abeam distances in units of
    // the old decimals, the ratios, the pre-start data) is read again as a
    // start reads it. A failed write stays failed.
    const int failed = ERRFLAG;
    REREADEVENT();
    if (failed) ERRFLAG = -1;
}

void Form10::addExtraLatLongs() {
    // The event list finds a date-coded event by its date in the season; a
    // code made from it by changing one character names no date, so no window
    // could select or plot the new event. Refused before anything is written.
    if (!EVCODE.empty() && EVCODE < "A") {
        SHOWMSG(-1, -1, 16,
                "ERROR - Extra Lat/Longs not added" + CRLF + CRLF + "Event " + EVCODE +
                    " is named by its date. A new Event Code made from it" + CRLF +
                    "is no date of the SEASON file, so [SelEvent] could not list it." + CRLF + CRLF +
                    "Nothing has been written.");
        ERRFLAG = -1;
        return;
    }
    // The new event would be made from another build's course.
    if (CRSREFUSED()) return;
    NEWEVFLAG = -1;
    CHKORIG(EVCODE);
    if (OKFLAG(0) != -1) return;
    SHOWDBX7(1);
    if (OKFLAG(0) != -1) return;
    EVFILES(1, "");
    const std::string code = FIELDS(1);
    // With every letter taken the proposal is the last code tried, an event
    // that exists: building over it would wipe that event.
    if (rt::Exist(DATADIR + code + ".DAT")) {
        SHOWMSG(-1, 0, 48, "ERROR - No free Event Code for the new Instr'ns (" + code + " exists).");
        ERRFLAG = -1;
        return;
    }
    BUILDCRSD(-1);
    int outcome = 0;
    INSLEGWPTS(1, code, DBXRESULT, outcome);
    // The insertion leaves its own work in the course arrays.
    BUILDCRSD(-1);
    const std::string message = insertionOutcome(outcome);
    OKFLAG(0) = -1;
    if (!FNBLANK(message)) SHOWMSG(-1, 0, 48, message);
    INLINE = DBXRESULT;
    DATAIN(-1, 0, CH3 + "~");
    const std::string note = accuracyNote(rt::CInt(rt::Val(FIELDS(2))));
    if (OKFLAG(0) != -1) return;
    FIELDS2(1) = note;
    FIELDS2(2) = code;
    FIELDS2(3).clear();
    WPNTNOTE(32);
}

}  // namespace velnor
