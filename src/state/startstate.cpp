#include "state/startstate.h"

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "course/instructions.h"
#include "course/revised.h"
#include "rt/array.h"
#include "rt/files.h"
#include "rt/number.h"
#include "state/core.h"
#include "state/course.h"

namespace velnor {

namespace {

std::string text(int v) { return std::to_string(v); }
std::string text(float v) { return rt::Str(v); }
std::string text(double v) { return rt::Str(v); }
std::string text(const std::string& v) { return "\"" + v + "\""; }

template <class T>
std::string text(const rt::Array<T>& a) {
    std::string out;
    for (int i = a.LBound(); i <= a.UBound(); ++i) out += (i > a.LBound() ? "|" : "") + text(a(i));
    return out;
}

template <class T>
std::string text(const rt::Array2<T>& a) {
    std::string out;
    for (int i = a.LBound(1); i <= a.UBound(1); ++i) {
        out += i > a.LBound(1) ? " / " : "";
        for (int j = a.LBound(2); j <= a.UBound(2); ++j) out += (j > a.LBound(2) ? "|" : "") + text(a(i, j));
    }
    return out;
}

class Walk {
public:
    explicit Walk(std::vector<StartValue>& out) : out_(out) {}
    template <class T>
    Walk& operator()(const char* name, const T& value) {
        out_.emplace_back(name, text(value));
        return *this;
    }

private:
    std::vector<StartValue>& out_;
};

// The lists, one per topic. A global that the start (or the read of the
// active event) sets belongs in its topic's list.

// The view role and the folders: the settings and the start's fixed choices.
void roleAndFolders(Walk& w) {
    w("ROLEIDX", ROLEIDX)("ROLEFULL", ROLEFULL)("ROLESTD", ROLESTD)("ROLECOMM", ROLECOMM)("ROLECOMP", ROLECOMP);
    w("CURRDIR", CURRDIR)("DATADIR", DATADIR)("BACKUPDIR", BACKUPDIR)("USERLMTBL", USERLMTBL);
    w("RSKIND", RSKIND);
}

// The file slots, the active event's among them.
void fileSlots(Walk& w) { w("FILENAMES", FILENAMES)("EVLASTSLOT", EVLASTSLOT); }

// The master files: season, regions, vessels, timer rows, the active event.
void masterData(Walk& w) {
    w("EVCODE", EVCODE)("EVTITLE", EVTITLE)("ACTEVROW", ACTEVROW)("ACTEVLINES", ACTEVLINES);
    w("CTLROWS", CTLROWS)("EVROWS", EVROWS)("SEASCODES", SEASCODES)("ROLLDUE", ROLLDUE);
    w("METRESNM", METRESNM)("MAGDEV", MAGDEV)("LLRATDEF", LLRATDEF);
    w("ABMRANGENM", ABMRANGENM)("ABMGAPNM", ABMGAPNM)("ABMDUPNM", ABMDUPNM);
    w("ABMRANGE", ABMRANGE)("ABMMINGAP", ABMMINGAP)("ABMGAPSET", ABMGAPSET)("ABMDUPGAP", ABMDUPGAP);
    w("ABMOPT", ABMOPT)("SIFTWPTS", SIFTWPTS);
    w("VESSELS", VESSELS)("VDEVCARD", VDEVCARD)("VSPEED", VSPEED)("NVESSELS", NVESSELS);
    w("DEFVES", DEFVES)("ACTVES", ACTVES)("VESTIMER", VESTIMER)("NTMRLINES", NTMRLINES);
    w("TMROFFROW", TMROFFROW)("TMROFFOK", TMROFFOK)("DEVSET", DEVSET)("STARTBATCH", STARTBATCH);
}

// The formats: the season's rows and the event's, and the decimals in force.
void formats(Walk& w) {
    // Rows 0 to 2: the format in force, the season's and the event's.
    for (const char* name : {"FMTSET(0)", "FMTSET(1)", "FMTSET(2)"}) {
        const int row = name[7] - '0';
        w(name, text(FMTSET(0, row)) + "|" + text(FMTSET(1, row)) + "|" + text(FMTSET(2, row)) + "|" +
                    text(FMTSET(3, row)));
    }
    w("LLDEC", LLDEC)("LLWIDTH", LLWIDTH)("DISTDEC", DISTDEC)("DISTWIDTH", DISTWIDTH);
    w("TPDEC", TPDEC)("TPWIDTH", TPWIDTH)("DISTSCALE", DISTSCALE);
}

// The instructions header of the active event, read in the role in force.
void instructionsHeader(Walk& w) {
    w("INSHDR(1)", INSHDR(1))("INSHDR(2)", INSHDR(2))("INSHDR(3)", INSHDR(3))("INSHDROK", INSHDROK);
    w("HDRYN", HDRYN)("CPFLAG", CPFLAG)("CPCHART", CPCHART)("CREWCHART", CREWCHART);
    w("PSABLIST", PSABLIST)("PSDATA", PSDATA)("PLOTOPTS", PLOTOPTS);
    w("EVSPECS(1)", EVSPECS(1, 0))("EVSPECS(2)", EVSPECS(2, 0))("EVSPECS(3)", EVSPECS(3, 0));
    w("LATFACT", LATFACT)("LONGFACT", LONGFACT)("ORIGLAT", ORIGLAT)("ORIGLON", ORIGLON);
    w("TRANGLE", TRANGLE)("TRRANGE", TRRANGE);
}

// The Long/Lat ratios: the user's, the course's mid latitude, the one in use.
void ratios(Walk& w) { w("LLRATIOS", LLRATIOS)("LLRATIO", LLRATIO); }

// The committee's revision notes from the current-events file.
void revisions(Walk& w) { w("REVCODES", REVCODES)("CUREVENTS", CUREVENTS)("REVNOTES", REVNOTES)("REVCOUNT", REVCOUNT); }

// The merged table caches, filtered for the active event. Their stamps are
// file times, which a copy of the folder does not keep.
void tableCaches(Walk& w) {
    w("UTBLHIGH", UTBLHIGH);
    for (int slot : {26, 27}) {
        const std::string& path = FILENAMES(slot);
        w(slot == 26 ? "VELTMP.TMP" : "VELTML.TMP", rt::Exist(path) ? rt::ReadAll(path) : std::string("(none)"));
    }
}

// The pre-start data of the course and of the run sheet (the approach values
// PSVALS are the plot's and the competitor build's work).
void preStart(Walk& w) {
    // Without the instructions editor's entry, which it hands over.
    rt::Array2<std::string> rows = PSROWS;
    rows(-1, 0).clear();
    w("PSROWS", rows)("PSCOUNT", PSCOUNT)("PRSTVALS", PRSTVALS);
}

}  // namespace

std::vector<StartValue> STARTSTATE() {
    std::vector<StartValue> out;
    Walk w(out);
    for (auto* topic : {roleAndFolders, fileSlots, masterData, formats, instructionsHeader, ratios, revisions,
                        tableCaches, preStart})
        topic(w);
    return out;
}

}  // namespace velnor
