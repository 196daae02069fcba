#include "course/activeevent.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/timedate.h"
#include "course/instructions.h"
#include "course/legdist.h"
#include "rt/datetime.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

// A master file holds more rows than the program keeps: reported by name and limit.
struct LimitError {
    std::string text;
};

struct EventRow {
    std::string code, description;
    int region = 0;
};

struct Vessel {
    std::string boat, start, name, skipper, switches;
    float speed = 0;
    int dev[5] = {0, 0, 0, 0, 0};
};

// Everything GETDATA reads from the three files, held apart from the globals
// until all of it has been read, so that a bad file leaves the last event in force.
struct MasterRead {
    int ctlRows = 0;
    std::vector<std::vector<std::string>> regions = std::vector<std::vector<std::string>>(MAXREGION + 1);
    std::vector<EventRow> events{EventRow{}};  // 1-based
    std::string seasCodes;
    std::string index;
    int lastSep = 0, lastEvent = 0;
    std::string fmtLine;
    bool haveFmt = false;
    std::vector<Vessel> vessels{Vessel{}};  // 1-based
    int defVes = 0;
    std::vector<std::array<float, 4>> timers{std::array<float, 4>{}};  // 1-based
    std::string selection[4];
    int selectionLine[4] = {};  // the file's line of each
};

// Reads the rows of the open channel's current section up to its "#End"
// line, passing blank lines over; each row is handed over in INLINE.
template <class F>
void readSection(int channel, F&& row) {
    std::string line;
    while (!rt::Eof(channel)) {
        rt::LineInput(channel, line);
        if (FNISEND(line)) return;
        if (FNBLANK(line)) continue;
        INLINE = line;
        row();
    }
}

void readSeason(MasterRead& m) {
    const int ch = FILENUMS(1);
    TOSTART(ch, 0);
    readSection(ch, [&] {
        DATAIN(-1, 10, "Master Champ File - Control Parameters");
        ++m.ctlRows;
        const int r = rt::CInt(rt::Val(FIELDS(1)));
        if (r < 0) rt::Raise(9);
        if (r >= MAXREGION) {
            SHOWMSG(-1, -1, 16,
                    "ERROR " + CRLF + CRLF + "Max Control No allowed in the Season file is " +
                        FNSTR(MAXREGION));
            return;
        }
        std::vector<std::string> f(11);
        for (int i = 2; i <= 10; ++i) f[static_cast<size_t>(i)] = FIELDS(i);
        m.regions[static_cast<size_t>(r)] = std::move(f);
    });

    TOSTART(ch, 0);
    readSection(ch, [&] {
        DATAIN(-1, 3, "Master Champ File - Champ Data");
        const int n = static_cast<int>(m.events.size());
        if (n > MAXEVROWS)
            throw LimitError{"The Season file holds more than " + FNSTR(MAXEVROWS) + " events."};
        EventRow e{FIELDS(1), FIELDS(2), rt::CInt(rt::Val(FIELDS(3)))};
        if (!FNBLANK(e.code)) m.lastEvent = n;
        if (e.code >= "A") m.seasCodes += FNLJUST(e.code, 3);
        m.index += rt::UCase(FNDT2KEY(FNLJUST(e.code, 8))) + FNLJUST(e.description, 35);
        m.events.push_back(std::move(e));
    });
    // S: the last separator row that has a row after it (a trailing one starts no group).
    const int rows = static_cast<int>(m.events.size()) - 1;
    for (int n = 1; n < rows; ++n)
        if (FNBLANK(m.events[static_cast<size_t>(n)].code)) m.lastSep = n;

    TOSTART(ch, 0);
    std::string line;
    while (HASSTART && !rt::Eof(ch)) {
        rt::LineInput(ch, line);
        if (FNISEND(line) || FNBLANK(line)) continue;
        m.fmtLine = line;
        m.haveFmt = true;
        break;
    }
}

void readVessels(MasterRead& m) {
    const int ch = FILENUMS(2);
    TOSTART(ch, 0);
    readSection(ch, [&] {
        DATAIN(-1, 0, "Vessel File - Boat Data");
        const int n = static_cast<int>(m.vessels.size());
        if (n > MAXVESSELS)
            throw LimitError{"The Vessel file holds more than " + FNSTR(MAXVESSELS) + " vessels."};
        Vessel v;
        v.boat = FNRJUSTX(FIELDS(1), BOATNOW);
        v.speed = static_cast<float>(rt::Val(FIELDS(2)));
        v.start = FIELDS(3);
        // Files saved before the editor stopped writing its mask's "." after an
        // empty fraction hold "10:30:00.": the time is the part before it.
        if (rt::Right(v.start, 1) == ".") v.start.pop_back();
        if (FNBLANK(v.start) || rt::Left(v.start, 1) == ":") v.start = DEFSTART;
        v.name = FIELDS(4);
        v.skipper = FIELDS(5);
        for (int q = 1; q <= 4; ++q) v.dev[q] = rt::CInt(rt::Val(FIELDS(5 + q)) * 10);
        v.dev[0] = rt::CInt(rt::Val(FIELDS(10)));
        v.switches = FIELDS(11);
        if (m.defVes == 0 && rt::InStr(v.switches, "*") > 0) m.defVes = n;
        m.vessels.push_back(std::move(v));
    });

    TOSTART(ch, 0);
    readSection(ch, [&] {
        DATAIN(0, 3, "Vessel File - Timer Data");
        if (static_cast<int>(m.timers.size()) > MAXTMRROWS)
            throw LimitError{"The Vessel file holds more than " + FNSTR(MAXTMRROWS) + " timer rows."};
        m.timers.push_back({0, static_cast<float>(FLDVAR(1)), static_cast<float>(FLDVAR(2)),
                            static_cast<float>(FLDVAR(3))});
    });
}

// The selection file is optional: what cannot be read leaves its lines blank.
void readSelection(MasterRead& m) {
    try {
        int opened = 0;
        OPENFL(opened, 3, -1);
        if (!opened) return;
        const int ch = FILENUMS(3);
        int number = 0;
        TOSTART(ch, 0, &number);
        // Lines here are by position (DATA, HIST, ARCH): a blank one is kept
        // so that the lines after it stay with their own folders.
        std::string line;
        for (int k = 1; k <= 3 && HASSTART && !rt::Eof(ch); ++k) {
            rt::LineInput(ch, line);
            ++number;
            if (FNISEND(line)) break;
            m.selection[k] = line;
            m.selectionLine[k] = number;
        }
        CLOSEFL(3);
    } catch (const rt::RtError&) {
        CLOSEFL(3);
    }
}

// Designations ending in two characters from "A" to "Z" in text order name a
// season code (such as "RC") by those two characters alone.
bool endsInSeasonCode(const std::string& d) {
    if (d.size() < 2) return false;
    const std::string last = rt::Right(d, 2);
    return last >= "A" && last <= "Z";
}

int findEvent(const MasterRead& m, const std::string& designation) {
    const bool byPair = endsInSeasonCode(designation);
    const std::string wanted = byPair ? rt::Right(designation, 2) : designation;
    // A separator row is no event: a blank designation finds nothing.
    if (FNBLANK(wanted)) return 0;
    for (size_t n = 1; n < m.events.size(); ++n) {
        if (rt::UCase(rt::Trim(m.events[n].code)) == wanted) return static_cast<int>(n);
    }
    return 0;
}

// The first "/" whose next "/" stands three characters on marks a date
// DD/MM/YY; it moves on 364 days when it starts at the row's first character or later.
std::string rollRow(std::string row) {
    int p = rt::InStr(row, "/");
    while (p > 0) {
        const int q = rt::InStr(p + 1, row, "/");
        if (q == 0) break;
        if (q == p + 3) {
            if (p >= 3) rt::MidAssign(row, p - 2, 8, FNNEXTYR(rt::Mid(row, p - 2, 8)));
            break;
        }
        p = q;
    }
    return row;
}

// Copies the season file with a copy of its last group, dated a year on,
// after its last event row, and puts the copy in place of the season file.
void rollSeason(int first, int last) {
    int opened = 0;
    OPENFL(opened, 1, -1);
    if (!opened) return;
    // The season file is replaced whole or not at all: a copy cut short
    // would lose the events after the break.
    try {
        WholeFile season(30, FILENAMES(1));
        const int in = FILENUMS(1);
        int ends = 0, row = 0, added = 0;
        bool inEvents = false;
        std::vector<std::string> kept;
        std::string line;
        while (!rt::Eof(in)) {
            rt::LineInput(in, line);
            PUTLINE(30, line);
            if (FNISEND(line)) {
                ++ends;
                inEvents = false;
                continue;
            }
            if (ends == 1 && !inEvents && FNISSTART(line)) {
                inEvents = true;
                continue;
            }
            if (!inEvents || FNBLANK(line)) continue;
            ++row;
            if (row >= first && row <= last) kept.push_back(line);
            if (row != last) continue;
            // Without a separator of its own the copy needs one, or the next
            // start would take both years as one group and roll the old one again.
            if (first == 0) {
                PUTLINE(30, ",,");
                ++added;
            }
            for (const auto& k : kept) {
                PUTLINE(30, rollRow(k));
                ++added;
            }
        }
        CLOSEFL(1);
        season.Put();
        EVROWS += added;
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Rolling the Season over" + CRLF + FILENAMES(1));
        ERRFLAG = -1;
    }
}

// The active vessel for the role: the default one for the full role, else the first.
int activeVessel(int defVes) { return ROLEFULL ? std::max(defVes, 1) : 1; }

// A master file that is not there: the report names it and the way on.
struct MissingMaster {
    int slot;
    std::string next;
};

// The active vessel's timer row must lie inside the timer table (error 9).
void checkActiveTimer(const MasterRead& m) {
    const int act = activeVessel(m.defVes);
    const int actTimer = act < static_cast<int>(m.vessels.size()) ? m.vessels[static_cast<size_t>(act)].dev[0] : 0;
    if (actTimer > MAXTMRROWS) rt::Raise(9);
}

void commitVessels(const MasterRead& m) {
    VESSELS.Erase();
    VDEVCARD.Erase();
    VSPEED.Erase();
    NVESSELS = static_cast<int>(m.vessels.size()) - 1;
    for (int n = 1; n <= NVESSELS; ++n) {
        const Vessel& v = m.vessels[static_cast<size_t>(n)];
        VESSELS(n, 0) = v.boat;
        VESSELS(n, 1) = v.start;
        VESSELS(n, 2) = v.name;
        VESSELS(n, 3) = v.skipper;
        VESSELS(n, 4) = v.switches;
        VSPEED(n) = v.speed;
        for (int q = 0; q <= 4; ++q) VDEVCARD(n, q) = v.dev[q];
    }
    DEFVES = m.defVes;
    VESTIMER.Erase();
    NTMRLINES = static_cast<int>(m.timers.size()) - 1;
    for (int k = 1; k <= NTMRLINES; ++k)
        for (int i = 1; i <= 3; ++i) VESTIMER(k, i) = m.timers[static_cast<size_t>(k)][static_cast<size_t>(i)];
}

void commit(const MasterRead& m) {
    CTLROWS = m.ctlRows;
    EVROWS = static_cast<int>(m.events.size()) - 1;
    SEASCODES = m.seasCodes;

    for (int r = 0; r <= 2; ++r)
        for (int i = 0; i <= 3; ++i) FMTSET(i, r) = 0;
    INLINE = m.haveFmt ? m.fmtLine : std::string();
    try {
        DATAIN(-1, 0, "Season File");
        SETFMTPAR(1, 0, 2, 0, "GETDATA");
    } catch (const rt::RtError& e) {
        // The format line is the season file's: the report names it.
        if (!e.file.empty()) throw;
        throw rt::RtError(e.number, e.text, FILENAMES(1));
    }
    SETDECS(0);

    commitVessels(m);

    ACTEVLINES.Erase();
    for (int k = 1; k <= 3; ++k) ACTEVLINES(k) = m.selection[k];
}

}  // namespace

std::string FNCORENAME(const std::string& designation) {
    const std::string key = FNDT2KEY(rt::UCase(rt::Trim(designation)));
    return rt::Left(key, 4) + rt::LCase(rt::Mid(key, 5, 1)) + rt::Mid(key, 6, 1);
}

void SETVESSEL() {
    ACTVES = activeVessel(DEFVES);
    TMROFFROW = std::max(VDEVCARD(ACTVES, 0), 1);
    STARTBATCH = FNVSW("+") && (ROLECOMM || (ROLEFULL && FNVSW("*"))) ? -1 : 0;
    // Whatever follows from the vessel follows it on every change of role, not
    // only when the master files are read.
    DEVSET = 0;
    for (int q = 1; q <= 4; ++q)
        if (std::abs(VDEVCARD(ACTVES, q)) >= 1) DEVSET = -1;
    // Only the vessel the files were read for had its timer row checked.
    TMROFFOK = TMROFFROW <= VESTIMER.UBound() && VESTIMER(TMROFFROW, 2) > 0 && VESTIMER(TMROFFROW, 3) > 0 ? -1 : 0;
    SETABMMINGAP();
}

void GETDATA() {
    MasterRead m;
    int region = 0, row = 0;
    std::string designation;
    bool noneSelected = false;
    // The master file being read: a run-time error that names no file is its.
    int reading = 0;
    try {
        int opened = 0;
        OPENFL(opened, 1, -1);
        const bool season = opened != 0;
        if (season) {
            reading = 1;
            readSeason(m);
            CLOSEFL(1);
        }

        OPENFL(opened, 2, -1);
        if (!opened) throw MissingMaster{2, "Start VELNOR again: it writes a default vessel file when there is none."};
        reading = 2;
        readVessels(m);
        CLOSEFL(2);
        reading = 0;
        // Without a season there is no event, but the vessels are known: the
        // vessel line shows the vessel the file names, not an empty one.
        if (!season) {
            checkActiveTimer(m);
            commitVessels(m);
            SETVESSEL();
            throw MissingMaster{1, "Create the season with SEASON/VESSEL > Season"};
        }

        reading = 3;
        readSelection(m);
        reading = 0;
        const int kind = FNDATAKIND();
        INLINE = kind >= 1 && kind <= 3 ? m.selection[kind] : std::string();
        // A new folder has no event selected yet: there is nothing to check or
        // warn of. A season with no event chosen yet has no line to count commas in.
        noneSelected = !rt::Exist(FILENAMES(3));
        if (!noneSelected && !FNBLANK(INLINE)) {
            try {
                DATAIN(-1, 1, "Event Data");
            } catch (const rt::RtError& e) {
                RAISELINE(FILENAMES(3), m.selectionLine[kind], e);
            }
            designation = rt::UCase(rt::Trim(FIELDS(1)));
        }

        // Checked before anything is kept: the active vessel's timer row and
        // the event's region must lie inside their tables.
        checkActiveTimer(m);
        row = findEvent(m, designation);
        region = row > 0 ? m.events[static_cast<size_t>(row)].region : 0;
        if (region < 0 || region > MAXREGION) rt::Raise(9);
    } catch (const LimitError& e) {
        rt::CloseAllUnchecked();
        SHOWMSG(-1, -1, 16, "ERROR - Getting Data" + CRLF + CRLF + e.text);
        ERRFLAG = -1;
        return;
    } catch (const MissingMaster& e) {
        rt::CloseAll();
        SHOWMSG(-1, -1, 16,
                "ERROR - Getting Data" + CRLF + FILENAMES(e.slot) + CRLF + CRLF + FNERRLINE(53) + CRLF + CRLF + e.next);
        ERRFLAG = -1;
        return;
    } catch (const rt::RtError& e) {
        if (e.file.empty() && reading > 0)
            FILEERR(rt::RtError(e.number, e.text, FILENAMES(reading)), "ERROR - Getting Data");
        else
            FILEERR(e, "ERROR - Getting Data");
        ERRFLAG = -1;
        return;
    }

    bool notFound = false, indexFailed = false, badCode = false;
    try {
        commit(m);

        // The last group is the one after the last separator row: it rolls on
        // when it is short (a season, not a list) and ends in this year.
        ROLLDUE = 0;
        if (m.lastEvent > 0 && m.lastEvent - m.lastSep < 20) {
            const std::string& code = m.events[static_cast<size_t>(m.lastEvent)].code;
            if (rt::CInt(rt::Val(rt::Right(code, 2))) == rt::clock().Now().year % 100) ROLLDUE = -1;
        }

        // A failed open is shown by OPENFL; the event is still set up.
        int opened = 0;
        OPENFL(opened, 37, 0);
        indexFailed = ERRFLAG != 0;
        if (!indexFailed) {
            PUTLINE(37, m.index);
            CLOSEFL(37);
        }

        SETVESSEL();

        ACTEVROW = row;
        if (ACTEVROW == 0 && !noneSelected) {
            notFound = true;
            SHOWMSG(-1, -1, 16,
                    "WARNING - Event Designation:" + CRLF + CRLF + "Matching Event CODE (date) to  '" + FNMSGTEXT(designation) +
                        "'" + CRLF + "NOT found in the 'SEASON' file - insert" + CRLF +
                        "now to prevent this message re-appearing.");
            ERRFLAG = -1;
        }

        EVCODE = FNCORENAME(designation);
        EVTITLE = EVCODE + " - " + (ACTEVROW > 0 ? m.events[static_cast<size_t>(ACTEVROW)].description : "");
        SETEVFN();
        if (!FNSAFECODE(EVCODE)) {
            badCode = true;
            SHOWMSG(-1, -1, 16,
                    "ERROR - Event Designation:" + CRLF + CRLF + "'" + FNMSGTEXT(designation) + "' in " + FILENAMES(3) +
                        CRLF + "gives the event code '" + EVCODE + "', which cannot name a file." + CRLF +
                        "No file of this event is read or written.");
        }
        // The header is read before the region's default ratio is known: none
        // stands in meanwhile, so no earlier event's default is taken.
        LLRATDEF = 0;
        GETINSTRPAR(-1, 0);

        std::vector<std::string> f = m.regions[static_cast<size_t>(region)];
        f.resize(11);
        METRESNM = static_cast<float>(rt::Val(f[2]));
        MAGDEV = static_cast<float>(rt::Val(f[3]));
        LLRATDEF = static_cast<float>(rt::Val(f[4]));
        ABMRANGENM = static_cast<float>(rt::Val(f[5]));
        ABMGAPNM = static_cast<float>(rt::Val(f[6]));
        ABMDUPNM = static_cast<float>(rt::Val(f[7]));
        SCALEABMS();
        ABMOPT = rt::CInt(rt::Val(f[8]));
        SIFTWPTS = rt::UCase(rt::Left(f[9], 1)) == "Y" ? -1 : 0;

        SETVESSEL();
        if (LLRATDEF < 0.1f || LLRATDEF > 1.5f) LLRATDEF = FNCOSLAT(30.0f);
        // A header without a ratio of its own (or one refused) takes the
        // region's default, now that it is known, as a later read of the
        // header would.
        if (!(LLRATIOS(0) > 0.1f && LLRATIOS(0) < 1.5f)) {
            LLRATIOS(0) = LLRATDEF;
            if (LLRATIOS(1) < 0.001f) LLRATIOS(1) = LLRATIOS(0);
            LLRATIOS(2) = LLRATIOS(1);
            const int method = FMTSET(0, 0);
            if (method >= 0 && method <= 2) LLRATIO = LLRATIOS(method);
        }

        int count = 0, ok = 0;
        GETAVLL(0, 2, 6, count, "", ok);
        if (ok) {
            GETAVLL(1, 2, 6, count, "", ok);
            // The header was read before the mid latitude was known: the leg-end
            // ratio, and the ratio in use by the event's method, follow the mid
            // latitude's cosine as they do after a course build, not the user's
            // ratio that stood in for it.
            LLRATIOS(2) = LLRATIOS(1);
            const int method = FMTSET(0, 0);
            if (method >= 0 && method <= 2) LLRATIO = LLRATIOS(method);
        }

        if (ROLLDUE && FORMLOAD) {
            // Rows S to E come again, or rows 1 to E and a new separator.
            if (EVROWS + m.lastEvent - m.lastSep + 1 > MAXEVROWS) {
                SHOWMSG(-1, -1, 16,
                        "ERROR - Season not rolled over" + CRLF + CRLF + "The Season file would hold more than " +
                            FNSTR(MAXEVROWS) + " events.");
            } else {
                rollSeason(m.lastSep, m.lastEvent);
            }
        }
    } catch (const rt::RtError& e) {
        FILEERR(e, "ERROR - Getting Data");
        ERRFLAG = -1;
        return;
    }
    // Messages shown on the way clear the flag; the missing event still counts as a failure.
    if (notFound || indexFailed || badCode) ERRFLAG = -1;
}

}  // namespace velnor
