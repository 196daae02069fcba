/*
 * Fills the editor's rows from an instruction file or a run-sheet file and writes them back.
 * EDLOADINSTR and EDLOADRSHT read the file, fit each line to a row mask and remember in EdVars
 * what was read and what was shown, so that a save can return untouched values exactly as they
 * stood. EDSAVE writes the rows to a scratch file first and replaces the data file only when that
 * succeeded, then rebuilds what depends on the changes. Splitting a line goes through the shared
 * INLINE, FIELDS and LINES, so a value needed after the next split must be copied out first.
 */
#include "editor/editfiles.h"

#include <cmath>

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/format.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/navigation.h"
#include "core/notation.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/timedate.h"
#include "course/coursebuilder.h"
#include "course/instructions.h"
#include "course/legdist.h"
#include "course/prestart.h"
#include "editor/codec.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/masktext.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/options.h"
#include "state/plots.h"
#include "state/runsheet.h"

namespace velnor {

namespace {

constexpr int kInstrSlot = 5, kRshtSlot = 7;
constexpr int kCpColumns = 15;
const std::string kStartEv = "START OF EVENT";

// A leg number read from a text, kept within 16 bits so that no file can
// make the bookkeeping grow without bound.
int legOf(const std::string& text) {
    // The limit is applied while the value is still a double, because converting an out-of-range
    // double to int is undefined. A text "40000" gives 32767, and "2.7" gives 2.
    const double v = rt::Int(rt::Val(text));
    return static_cast<int>(std::fmax(-32768.0, std::fmin(32767.0, v)));
}

// Masks use "_" as a filler position, so rows are compared and split only after it has been turned
// into a blank.
std::string underscoresBlank(std::string t) {
    for (char& c : t)
        if (c == '_') c = ' ';
    return t;
}

// Splits INLINE (kind -1, trimmed fields) and copies fields 1..n out, so the
// callers may split other texts before they are done with these.
std::vector<std::string> splitLine(const std::string& line, const std::string& delimiter = ",") {
    // Overwrites the shared INLINE and FIELDS as a side effect, and some callers rely on that by
    // reading FIELDS straight after. Element 0 of the result stays empty so that indexes agree
    // with field numbers, and fields beyond the bound of FIELDS come back empty.
    INLINE = line;
    DATAIN(-1, 0, delimiter == "," ? std::string() : CH3 + delimiter);
    std::vector<std::string> f(static_cast<size_t>(NFIELDS) + 1);
    for (int i = 1; i <= NFIELDS && i <= FIELDS.UBound(); ++i) f[static_cast<size_t>(i)] = FIELDS(i);
    return f;
}

const std::string& item(const std::vector<std::string>& f, size_t i) {
    // A field the line does not have reads as empty, so callers need no count check. The result is
    // a reference into the vector, so it must not outlive it.
    static const std::string none;
    return i < f.size() ? f[i] : none;
}

// Fields from..end of a split line, each after a comma.
std::string fieldsFrom(const std::vector<std::string>& f, size_t from) {
    // The leading comma lets the result be appended directly to a rebuilt line; with nothing from
    // that index on, it is empty.
    std::string t;
    for (size_t i = from; i < f.size(); ++i) t += "," + f[i];
    return t;
}

std::string joinBar(const std::vector<std::string>& cells) {
    std::string t;
    for (size_t i = 0; i < cells.size(); ++i) t += (i ? "|" : "") + cells[i];
    return t;
}

// A file longer than the rows: said once at the load; the saves refuse.
void warnClipped(int slot) {
    // Shown by the loaders once CLIPPED is set. The refusal it announces is carried out in EDSAVE,
    // which tests the same flag.
    SHOWMSG(-1, 0, 48,
            "WARNING ****" + CRLF + CRLF + "The file has more lines than the editor can show:" + CRLF + FILENAMES(slot) +
                CRLF + CRLF + "Saving is refused in this opening, so that no line is lost." + CRLF +
                "Close without saving and open the editor again.");
}

// Errors propagate to the save, which reports them once.
void openScratch(int slot) {
    rt::Close(FILENUMS(slot));
    rt::Open(FILENAMES(slot), rt::OpenMode::Output, FILENUMS(slot));
}

void buildColumns(const std::string& mask) {
    // SEPTEXT takes its first argument by reference, so a variable is needed. COLLAYOUT is shared
    // and describes one mask at a time: call this again before using positions for another mask.
    int js = 0;
    SEPTEXT(js, 0, "", "", mask);
}

}  // namespace

// ---------------------------------------------------------------- rows

void EdRows::Size(int nbody) {
    // Rows count from 1 and element 0 is left unfilled. The masks must be set before this call,
    // since every blank text is made from them.
    body.ReDim(0, nbody);
    for (int i = 1; i <= nbody; ++i) body(i) = rt::MaskBlankText(bodyMask);
    for (int i = 1; i <= 3; ++i) {
        head(i) = rt::MaskBlankText(headMask(i));
        ps(i) = rt::MaskBlankText(psMask(i));
    }
    llra = rt::MaskBlankText(llraMask);
}

// Fitting to the mask on every write keeps the bars at fixed positions, which the column code
// depends on.
void EdRows::SetHead(int i, const std::string& text) { head(i) = rt::MaskFitText(headMask(i), text); }

void EdRows::SetBody(int i, const std::string& text) { body(i) = rt::MaskFitText(bodyMask, text); }

// This is the form to compare with BlankBody when asking whether a row is in use; the raw body
// text still holds the filler.
std::string EdRows::BodyU(int i) const { return underscoresBlank(body(i)); }

std::string EdRows::BlankBody() const { return FNEDMASKTEXT(bodyMask); }

// Must agree with the slots set inside EDWRITEINSTR (30) and EDWRITERSHT (32), because EDSAVE
// copies from the slot named here.
int EDSCRATCHSLOT(int mode) { return mode == 5 ? 32 : 30; }

// ---------------------------------------------------------------- loading

void EDSETCL(EdRows& r, EdVars& v) {
    // With RFULL the round-off tick has its own place, item 1. Otherwise it sits in item 0 and
    // depends on the chosen option, so optIndex and RNDTICK must both be set before this call.
    if (v.RFULL) {
        r.tick(1) = v.RNDTICK ? 1 : 0;
        return;
    }
    // An odd index, that is option 2 or 4, locks the rounding. The tick is shown cleared but
    // RNDTICK keeps its value, so going back to option 1 or 3 brings the tick back.
    v.RNDLOCK = (r.optIndex % 2 != 0) ? -1 : 0;
    r.tick(0) = v.RNDLOCK ? 0 : (v.RNDTICK ? 1 : 0);
    r.listOff = v.RNDLOCK;
}

namespace {

// The pre-start fields from the pre-start data (header field 11), or the
// defaults when it gives no counts and lengths.
void loadPreStarts(EdRows& r, const std::string& data) {
    // PSROWS(-2, 0) supplies the default text. Its two numbers are taken out before the pre-start
    // data is split, because both go through the same DATAIN buffers.
    PSDATA = data;
    PSROWS(-1, 0) = PSROWS(-2, 0);
    INLINE = PSROWS(-2, 0);
    DATAIN(2, 0, CH3 + " ");
    const float defCount = FLDSNG(1), defLength = FLDSNG(2);
    const std::vector<std::string> pre = splitLine(PSDATA, "`");
    // The defaults come in only when count and length are both blank. If just one is blank the row
    // shows that blank, which matters because preStartText writes a blank count for a switched-off
    // entry.
    if (FNBLANK(item(pre, 1)) && FNBLANK(item(pre, 2))) {
        r.ps(1) = rt::MaskFitText(r.psMask(1), rt::Mid(rt::Str(defCount), 2));
        r.ps(2) = rt::MaskFitText(r.psMask(2), rt::Mid(rt::Str(defLength), 2));
    } else {
        r.ps(1) = rt::MaskFitText(r.psMask(1), FNREPL(0, item(pre, 1), "~", ""));
        r.ps(2) = rt::MaskFitText(r.psMask(2), FNREPL(0, item(pre, 2), "~", ""));
    }
    // The third part has its own fallback, whatever the first two hold.
    r.ps(3) = rt::MaskFitText(r.psMask(3), FNBLANK(item(pre, 3)) ? PSROWS(0, 0) : item(pre, 3));
}

// The check-point options of header field 1 as the instructions reader
// takes them: evaluate, then round off (a blank second letter is yes).
void checkPointOptions(const std::string& field, int& evaluate, int& round) {
    // Padding to three characters makes a short field readable by position. "Y N" gives evaluate
    // yes and round no; "Y" alone becomes "Y" and two blanks, so rounding counts as yes.
    const std::string options = FNLJUST(rt::Trim(field), 3);
    evaluate = FNYES(rt::Mid(options, 1, 1));
    const std::string rounding = rt::Mid(options, 3, 1);
    round = rounding == " " ? -1 : FNYES(rounding);
}

// Header line 1 into the option list, check list, header row 3, pre-start
// fields and the User LLRa field.
void loadInstrHeader(EdRows& r, EdVars& v, const std::vector<std::string>& f) {
    // The file counts options from 1 and the list from 0: "3" selects index 2. Anything that is
    // not a whole number from 1 to 4, such as "2.5" or a blank, selects index 0.
    const double opt = rt::Val(item(f, 2));
    r.optIndex = (opt >= 1 && opt <= 4 && opt == std::floor(opt)) ? static_cast<int>(opt) - 1 : 0;
    // The file's options, not the event's in memory: a role that does not
    // read them (the competitor's) leaves memory as another role found it.
    int evaluate = 0, round = 0;
    checkPointOptions(item(f, 1), evaluate, round);
    v.RNDTICK = round ? 1 : 0;
    if (v.CPROWS) {
        // Item 0 means evaluation only with RFULL. Without it, EDSETCL uses that item for
        // rounding, so the evaluate option is not shown.
        if (v.RFULL) r.tick(0) = evaluate ? 1 : 0;
        EDSETCL(r, v);
    }
    // A ratio outside the open range 0.1 to 1.5 shows LLRATDEF. EDWRITEINSTR repeats this test so
    // that the shown substitute does not replace the file's own field.
    double ratio = rt::Val(item(f, 3));
    if (!(ratio > 0.1 && ratio < 1.5)) ratio = LLRATDEF;
    const std::string ratioText = FMTNUM(ratio, 6, 8);
    r.SetHead(3, item(f, 6));

    loadPreStarts(r, item(f, 11));

    // The returned copy is not needed here: the pieces are read from FIELDS. They must all be
    // taken before another split overwrites it.
    splitLine(item(f, 4), " ");
    const double latF = FNFACTOR(1), lonF = FNFACTOR(2);
    std::string origin = rt::UCase(FIELDS(3)), transit = rt::UCase(FIELDS(4));
    // The file keeps the origin in the "-" form its readers take; the row shows it with "~".
    if (origin.size() == 8 && origin.find('-') != std::string::npos) origin = FNREPL(0, origin, "-", "~");
    // A malformed origin or transit falls back to the LLCONV text. An origin needs eight
    // characters with a "~", a transit six with a "/".
    if (!(origin.size() == 8 && origin.find('~') != std::string::npos)) origin = LLCONV(1, "");
    if (!(transit.size() == 6 && transit.find('/') != std::string::npos)) transit = LLCONV(2, "");
    // EDWRITEINSTR splits this row at the bars and takes ratio, latitude factor, longitude factor,
    // origin and transit in this order. The fifth part is present only with RSTD.
    r.llra = rt::MaskFitText(r.llraMask, ratioText + " |" + FMTNUM(latF, 6, 8) + " |" + FMTNUM(lonF, 6, 8) + " |" +
                                             origin + (v.RSTD ? "|" + transit : ""));
}

// A designation longer than the row's four code places shows its waypoint
// number (its first four characters); the save keeps the whole of it.
std::string checkPointCodes(const std::vector<std::string>& f) {
    // Each cell is seven characters, five for code and separator and two for the leg. "12/3"
    // becomes "  12/3 ", and "ABCDEF~2" becomes "ABCD~2 ". Codes past the fifteenth column are not
    // shown; the loader keeps them in CPMORE2.
    std::vector<std::string> cells;
    for (size_t i = 1; i < f.size() && i <= kCpColumns; ++i) {
        const std::string& t = f[i];
        const int p = FNFIRSTCH(1, t, "/~");
        const std::string desig = p > 0 ? rt::Left(t, p - 1) : t;
        const std::string sep = p > 0 ? rt::Mid(t, p, 1) : " ";
        const std::string code = rt::Len(desig) > 4 ? rt::Left(desig, 4) + sep : FNRJUST(desig + rt::RTrim(sep), 5);
        cells.push_back(code + FNLJUST(p > 0 ? rt::Mid(t, p + 1) : std::string(), 2));
    }
    return joinBar(cells);
}

// Unlike splitLine, this touches no shared buffer, trims nothing and counts from 0. Empty pieces
// are kept, and an empty text gives one empty piece.
std::vector<std::string> splitAt(const std::string& t, char sep) {
    std::vector<std::string> out;
    for (size_t at = 0;;) {
        const size_t next = t.find(sep, at);
        out.push_back(t.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) return out;
        at = next + 1;
    }
}

// Header line 2 (codes) or 3 from its row. A row left as loaded gives the
// line as read. Otherwise a cell left as loaded, or moved by the column
// commands, gives its field as read; a code cell whose leg alone changed
// keeps the designation as read; any other cell is written as shown.
std::string checkPointLine(const std::string& rowText, const std::string& shownText, const std::string& read,
                           const std::string& more, bool codes) {
    // An untouched row returns the whole line as read, which already holds the fields past the
    // last column, so the text in more must not be added on this path.
    const std::string row = underscoresBlank(rowText);
    if (!shownText.empty() && row == underscoresBlank(shownText)) return read;
    const std::vector<std::string> cells = splitAt(row, '|');
    const std::vector<std::string> shown =
        shownText.empty() ? std::vector<std::string>{} : splitAt(underscoresBlank(shownText), '|');
    const std::vector<std::string> fields = splitAt(read, ',');
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string& cell = cells[i];
        // A cell matches a loaded column when it shows the same text and that column's field was
        // not blank. The bounds come first, so the index just past the end, left by the search
        // below, counts as no match.
        auto asRead = [&](size_t j) {
            return j < shown.size() && j < fields.size() && !FNBLANK(fields[j]) && cell == shown[j];
        };
        std::string out = cell;
        // A cell holding only "~" counts as empty. An emptied cell is not searched for elsewhere,
        // or it could pick up the field of another column that also showed blank.
        const bool empty = FNBLANK(FNREPL(0, cell, "~", ""));
        // The cell's own column is tried first, then the others from the left. With two equal
        // cells, an unmoved one therefore keeps its own field. A station read as "0" shows blank
        // and still goes back as "0".
        size_t j = i;
        if (!asRead(j) && !empty)
            for (j = 0; j < shown.size() && !asRead(j); ++j) {
            }
        if (asRead(j)) {
            out = fields[j];
        } else if (codes && !empty && i < shown.size() && i < fields.size() && !FNBLANK(fields[i]) &&
                   rt::Left(cell, 5) == rt::Left(shown[i], 5)) {
            // Only the leg was edited, so the full designation is taken from the field. With
            // "ABCDEF~2" read and the cell now "ABCD~3 ", the result is "ABCDEF~3"; with the leg
            // cleared it is "ABCDEF". A leg typed where there was no separator is joined with "~".
            const std::string& f = fields[i];
            const int p = FNFIRSTCH(1, f, "/~");
            const std::string leg = rt::Trim(rt::Mid(cell, 6));
            const std::string sep = rt::Mid(cell, 5, 1) == "/" ? "/" : "~";
            out = (p > 0 ? rt::Left(f, p - 1) : f) + (leg.empty() ? "" : sep + leg);
        }
        line += (i ? "," : "") + out;
    }
    // The fields past the last shown column follow here, each with its own leading comma.
    return line + more;
}

std::string checkPointStations(const std::vector<std::string>& f) {
    std::vector<std::string> cells;
    for (size_t i = 1; i < f.size() && i <= kCpColumns; ++i) {
        // Zero and values that do not fit seven places with three decimals show as blanks. The
        // field itself is not lost, since checkPointLine returns it as long as the cell is
        // unchanged.
        const double x = rt::Val(f[i]);
        cells.push_back(std::fabs(x) >= 0.000001 && x >= -99.999 && x <= 999.999 ? FMTNUM(x, 3, 7) : rt::Space(7));
    }
    return joinBar(cells);
}

// A reference whose "-" stands at LLWIDTH gets both minutes rewritten with
// LLDEC decimals; a part above 120 keeps its own text.
std::string normalisedReference(const std::string& ref) {
    // References containing "#", or with the dash elsewhere, are passed on untouched.
    if (ref.find('#') != std::string::npos || FNDASH(ref) != LLWIDTH) return ref;
    const int p = FNDASH(ref);
    // LINES(1) and LINES(2) carry the two parts into LLMINCHK and the results back out, so
    // whatever these two entries held before is gone.
    LINES(1) = rt::Trim(rt::Left(ref, p - 1));
    LINES(2) = rt::Trim(rt::Mid(ref, p + 1));
    std::string t = ref;
    LLMINCHK(1, t);
    return FNRJUST(LINES(1), LLWIDTH) + "-" + FNRJUST(LINES(2), LLWIDTH);
}

}  // namespace

static void loadInstructions(EdRows& r, EdVars& v) {
    buildColumns(r.bodyMask);
    COLLAYOUT(2, 1) = COLLAYOUT(1, 1);
    COLLAYOUT(2, 2) = COLLAYOUT(1, 2);
    // Everything remembered from a previous load is cleared before the open, so a load that fails
    // cannot leave another file's fields to be written back. An empty HDR1READ tells the save that
    // there was no header line.
    v.CLIPPED = 0;
    v.CPMORE2.clear();
    v.CPMORE3.clear();
    v.CPREAD2.clear();
    v.CPREAD3.clear();
    v.CPSHOWN1.clear();
    v.CPSHOWN2.clear();
    v.HDR1READ.clear();
    int found = 0;
    OPENFL(found, kInstrSlot, -1);
    if (!found) {
        SHOWMSG(-1, 0, 16,
                "WARNING" + CRLF + CRLF + "File/Designation " + CRLF + CRLF + FILENAMES(kInstrSlot) + CRLF + CRLF +
                    "NOT FOUND !");
        ERRFLAG = -1;
        return;
    }
    const int ch = FILENUMS(kInstrSlot);
    const int col1 = COLLAYOUT(1, 1);
    // The bar and the closing filler take the two places subtracted. For a mask of 60 with a first
    // column of 20, the notation gets 38: 20 + 1 + 38 + 1 = 60.
    const int noteW = static_cast<int>(r.bodyMask.size()) - col1 - 2;
    EDREVTEXT.clear();
    int n = 0, m = 0;
    bool ended = false;
    std::string line;
    while (!rt::Eof(ch)) {
        rt::LineInput(ch, line);
        if (ended) {
            EDREVTEXT += line + CRLF;
            continue;
        }
        // The first such line closes the instructions and is not stored; EDWRITEINSTR writes a ">"
        // in its place. Everything after it is gathered unparsed in EDREVTEXT, with CRLF after
        // each line.
        if (FNISLTGT(line)) {
            ended = true;
            continue;
        }
        ++n;
        const std::vector<std::string> f = splitLine(line);
        // Only instruction lines that show in a row count: a file whose
        // check-point lines are empty must not have its first reference replaced below.
        if (n > HDRLINES && !(FNBLANK(item(f, 2)) && FNBLANK(item(f, 4)))) ++m;
        if (n == 1) {
            loadInstrHeader(r, v, f);
            // Split from the raw line because splitLine trims, and the save must be able to return
            // the original spacing. The empty element put in front makes index 1 field 1.
            v.HDR1READ = splitAt(line, ',');
            v.HDR1READ.insert(v.HDR1READ.begin(), std::string());
        } else if (n == 2) {
            r.SetHead(1, checkPointCodes(f));
            v.CPMORE2 = fieldsFrom(f, kCpColumns + 1);
            v.CPREAD2 = line;
            // Taken from the row after it was fitted to the mask, not from the text before, so
            // that an unedited row compares equal at the save.
            v.CPSHOWN1 = r.head(1);
        } else if (n == 3) {
            r.SetHead(2, checkPointStations(f));
            v.CPMORE3 = fieldsFrom(f, kCpColumns + 1);
            v.CPREAD3 = line;
            v.CPSHOWN2 = r.head(2);
        } else if (n - HDRLINES <= r.NBODY()) {
            r.SetBody(n - HDRLINES, FNLJUST(normalisedReference(item(f, 2)), col1) + "|" + FNLJUST(item(f, 4), noteW) + "_");
        } else if (!FNBLANK(line)) {
            // Blank surplus lines lose nothing and are ignored; a single surplus line with text is
            // enough to make the save refuse.
            v.CLIPPED = -1;
        }
    }
    CLOSEFL(kInstrSlot);
    if (n == 0) {
        // A new event's pre-start fields show the defaults, as an empty header would.
        loadPreStarts(r, "");
        r.optIndex = 0;
        // The ratio is formatted one place narrower than in loadInstrHeader and gets one more
        // blank, so the bars stand at the same positions: 7 + 2 against 8 + 1.
        r.llra = rt::MaskFitText(r.llraMask, FMTNUM(LLRATDEF, 5, 7) + "  |" + FMTNUM(1.0, 6, 8) + " |" +
                                                 FMTNUM(1.0, 6, 8) + " |" + LLCONV(1, "") +
                                                 (v.RSTD ? "|" + LLCONV(2, "") : ""));
    }
    // With no instruction to show, row 1 is given a starting reference from LLRATIOS(4) and
    // LLRATIOS(5), each replaced by 50 when it is not above 0.001.
    if (m == 0) {
        SETDECS(1);
        const float a = LLRATIOS(4) > 0.001f ? LLRATIOS(4) : 50.0f;
        const float b = LLRATIOS(5) > 0.001f ? LLRATIOS(5) : 50.0f;
        if (r.NBODY() >= 1) r.SetBody(1, FMTLL(LLDEC, a, b));
    }
    if (n > HDRLINES)
        for (int i = n - 2; i <= r.NBODY(); ++i)
            if (i >= 1) r.body(i) = r.BlankBody();
    // These copies must be taken last, after every row has its final text. EDWRITEINSTR compares
    // against them to decide which header fields go back as read.
    v.SHOWNOPT = r.optIndex;
    v.SHOWNTICK = r.tick;
    v.SHOWNLLRA = r.llra;
    v.SHOWNHEAD3 = r.head(3);
    for (int k = 1; k <= 3; ++k) v.SHOWNPS(k) = r.ps(k);
    if (v.CLIPPED) warnClipped(kInstrSlot);
}

namespace {

void rsHeadings(EdRows& r, EdVars& v, const std::string& title) {
    // A closing bracket on the kind is dropped because the heading adds the build date and then
    // closes the bracket itself.
    std::string kind = rt::RTrim(FNRSTYPE());
    if (!kind.empty() && kind.back() == ')') kind.pop_back();
    r.headings.push_back({0, 1, 1, 5, title + kind + " built " + rt::Left(v.FILEDATE, 10) + ")"});
}

void rsHeaderLine2(EdRows& r, EdVars& v, const std::string& line) {
    // The copy is needed: field 2 is split again below, which replaces FIELDS, while the deviation
    // comes from the first split.
    const std::vector<std::string> f = splitLine(line);
    const double dev = rt::Val(item(f, 3));
    splitLine(item(f, 2), " ");
    const double latF = FNFACTOR(1), lonF = FNFACTOR(2);
    LLCONV(4, FIELDS(4));
    r.headings.push_back({0, 1, 6, 4, " Ratio Long/Lat=" + FNLLRLBL()});
    r.headings.push_back({0, 1, 6, 3,
                          " LLF: " + FMTNUMT(latF, 6, 8) + " " + FMTNUMT(lonF, 6, 8) +
                              (v.RSTD ? " TrA=" + FMTNUM(static_cast<int>(rt::CInt(TRANGLE)), 0, 2) : "")});
    r.headings.push_back({0, 1, 6, 2, " MagDev=" + FMTNUMT(dev, 2, 6) + "(decimal)"});
}

void rsHeaderLine3(EdRows& r, const std::string& line) {
    // A blank vessel name and a zero speed are filled from the entry of the active vessel, ACTVES.
    // The speed takes five places before the bar, which EDWRITERSHT counts on when it cuts the row
    // apart again.
    const std::vector<std::string> f = splitLine(line);
    r.headings.push_back({0, 1, 9, 1, "Vessel"});
    r.SetHead(1, FNBLANK(item(f, 3)) ? VESSELS(ACTVES, 2) : item(f, 3));
    r.headings.push_back({0, 2, 9, 1, "Knts  Start"});
    float speed = static_cast<float>(rt::Val(item(f, 1)));
    if (speed == 0) speed = VSPEED(ACTVES);
    r.SetHead(2, FMTNUM(speed, 2, 5) + "|" + FMTTIMES(" 5 4 1", item(f, 2)));
}

// Column widths of the run-sheet rows: leg, segment length, description, heading.
struct RsColumns {
    int w[5] = {};
};

// Counts the positions between the bars, from w[1] on. The mask's last character is left out as
// the filler, so "AAA|BBBB_" gives widths 3 and 4.
RsColumns rsColumns(const std::string& mask) {
    RsColumns c;
    int k = 1;
    for (size_t i = 0; i + 1 < mask.size() && k <= 4; ++i) {
        if (mask[i] == '|') {
            ++k;
            continue;
        }
        ++c.w[k];
    }
    return c;
}

// The description and heading columns of a run-sheet row text: what says
// whether its heading is still the one shown at the load.
std::string rsTail(const std::string& rowText, const std::string& mask) {
    // The cut is found in the mask, so the row must already be fitted to it. Blanking the filler
    // makes a raw row and a BodyU row give the same key. A mask with fewer than two bars gives the
    // whole row back.
    const size_t first = mask.find('|');
    const size_t second = first == std::string::npos ? first : mask.find('|', first + 1);
    if (second == std::string::npos || second + 1 > rowText.size()) return rowText;
    std::string t = rowText.substr(second + 1);
    for (char& c : t)
        if (c == '_') c = ' ';
    return t;
}

// The heading as read for a row that still shows what the load gave it; ""
// when there is none. The search starts after the last row found, so rows
// moved by added or deleted lines still find their own.
std::string headingRead(const EdVars& v, const std::string& tail, size_t& next) {
    // The search wraps round at the end, and the caller keeps next between rows. If two rows look
    // alike but were read as 87.3 and 87.4, the first call returns 87.3 and the second 87.4.
    const size_t n = v.HDGREAD.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t j = (next + k) % n;
        if (v.HDGREAD[j].shown == tail) {
            next = j + 1;
            return v.HDGREAD[j].read;
        }
    }
    return {};
}

// Works on FIELDS as left by the last DATAIN, so no other split may come in between. A length or
// heading that is not above zero is kept as text, so that a typed mark in those columns still
// shows.
std::string rsRowText(const RsColumns& c, EdVars& v) {
    const double len = rt::Val(FIELDS(3));
    const std::string c2 = len > 0 ? FMTNUM(len, DISTDEC, DISTDEC + 4) : FNRJUST(FIELDS(3), c.w[2]);
    if (FIELDS(4).find("START OF BREAK") != std::string::npos) v.HASBREAK = -1;
    const float hdg = static_cast<float>(rt::Val(FIELDS(5)));
    const std::string c4 = hdg > 0 ? FMTNUM(FNBRGRND(hdg), 1, 5) : FNRJUST(FIELDS(5), c.w[4]);
    return FNRJUST(FIELDS(1), c.w[1]) + "|" + c2 + "|" + FNLJUST(FIELDS(4), c.w[3]) + "|" + c4 + "_";
}

}  // namespace

static void loadRunSheet(EdRows& r, EdVars& v) {
    RSLINES.Erase();
    v.CLIPPED = 0;
    int found = 0;
    OPENFL(found, kRshtSlot, -1);
    int count = 0;
    if (found) {
        const int ch = FILENUMS(kRshtSlot);
        std::string line;
        while (!rt::Eof(ch)) {
            rt::LineInput(ch, line);
            // Lines beyond the buffer are still read so that text in them can be noticed; any such
            // text sets CLIPPED.
            if (count < RSLINES.UBound()) {
                RSLINES(++count) = line;
            } else if (!FNBLANK(line)) {
                v.CLIPPED = -1;
            }
        }
        CLOSEFL(kRshtSlot);
        v.FILEDATE = rt::FileDateTime(FILENAMES(kRshtSlot));
    } else {
        v.FILEDATE.clear();
    }
    // Lines that fit the buffer but not the rows also count as clipped, so both limits lead to the
    // same refusal.
    const int last = r.NBODY() + HDRLINES;
    for (int i = last + 1; i <= count; ++i)
        if (!FNBLANK(RSLINES(i))) v.CLIPPED = -1;
    // The header is kept as read because EDWRITERSHT takes its first four fields from here; field
    // 7 is remembered separately below.
    v.RSHDR2 = RSLINES(2);

    const std::vector<std::string> h = splitLine(v.RSHDR2);
    PSDATA = item(h, 11);
    v.RSHDRF7 = item(h, 7);
    // The options may be spread over fields 5 and 6, so both are joined before the split. From "2
    // Y N Y", the first item is the input mode and the rest set ticks 0, 1 and 2 to on, off, on. A
    // blank first tick counts as on.
    const std::string options = item(h, 5) + (FNBLANK(item(h, 6)) ? "" : " " + item(h, 6));
    const std::vector<std::string> o = splitLine(options, " ");
    for (int k = 1; k <= PRTOPTN; ++k)
        r.tick(k - 1) = (FNYES(item(o, static_cast<size_t>(k + 1))) || (k == 1 && FNBLANK(item(o, 2)))) ? 1 : 0;
    // Items 1 and 2 exclude each other: with item 0 ticked, item 1 is available and item 2 is off,
    // and the other way round when it is not ticked.
    r.tickOff(1) = r.tick(0) ? 0 : -1;
    r.tickOff(2) = r.tick(0) ? -1 : 0;
    v.PRTOPTMEM(1) = r.tick(1);
    v.PRTOPTMEM(2) = r.tick(2);

    // EDACTLEN adds to these for each row below, so they have to be empty before the first one.
    v.LEGMARKS.clear();
    v.STARTLIST.clear();
    v.INSTART = v.PRESEEN = 0;
    std::string mask = r.bodyMask;
    // The filler at the end is turned into a bar for the column table only; r.bodyMask itself is
    // unchanged.
    if (!mask.empty()) mask.back() = '|';
    buildColumns(mask);
    const RsColumns cols = rsColumns(r.bodyMask);
    // A negative value means no start row has been found yet, and the test in the loop then keeps
    // the first one.
    v.STARTROW = -1000;
    v.HDGREAD.clear();
    for (int row = 1; row <= last; ++row) {
        const std::string line = row <= RSLINES.UBound() ? RSLINES(row) : std::string();
        if (row == 1) {
            rsHeadings(r, v, line);
        } else if (row == 2) {
            rsHeaderLine2(r, v, line);
        } else if (row == 3) {
            rsHeaderLine3(r, line);
        } else {
            // A blank line is given four commas so that DATAIN produces five empty fields and
            // nothing from the line before is taken for this row.
            INLINE = FNBLANK(line) ? ",,,," : line;
            DATAIN(-1, 0, "");
            // Both this call and rsRowText read FIELDS, so they must follow the split directly.
            // The row passed is the line's place in the file; EDACTLEN takes HDRLINES off when it
            // notes a start.
            EDACTLEN(r, v, 1, 0, row);
            const std::string text = rsRowText(cols, v);
            // Only a heading that rounding changes is remembered. A heading read as 87.3 shows as
            // 87.5 and is stored with the row's tail; one read as 87.5 needs no entry.
            const std::string read = FIELDS(5);
            r.SetBody(row - HDRLINES, text);
            // The row shows the heading rounded to the half degree: the file's own figure is kept.
            if (const float hdg = static_cast<float>(rt::Val(read)); hdg > 0 && FNBRGRND(hdg) != hdg)
                v.HDGREAD.push_back({rsTail(r.body(row - HDRLINES), r.bodyMask), read});
            if (v.STARTROW < 0 && text.find(kStartEv) != std::string::npos) v.STARTROW = row - HDRLINES;
        }
    }

    const double d = rt::Val(item(o, 1));
    int mode;
    // A mode given in the file is used if it is 1 or 2, and any other nonzero number becomes 1.
    // With none given, mode 2 is chosen only with ROLECOMP and the "%" switch, and DINPNOTE is set
    // from ROLECOMP.
    if (d != 0) {
        mode = (d == 1 || d == 2) ? static_cast<int>(d) : 1;
        v.DINPNOTE = 0;
    } else {
        v.DINPNOTE = ROLECOMP;
        mode = (ROLECOMP && FNVSW("%")) ? 2 : 1;
    }
    DINPMODE = mode;
    r.optIndex = mode - 1;

    if (v.STARTROW >= 1 && v.STARTROW <= r.NBODY() && std::fabs(rt::Val(r.body(v.STARTROW))) > 0.005)
        SHOWMSG(-1, 0, 48,
                "*** ERROR in R/Sht detected during loading." + CRLF + CRLF +
                    "No LEG number can appear against the line containing" + CRLF + "'" + KEYWORDS(1) +
                    "' (probably old data)" + CRLF + CRLF + "If the R/Sht is just Committee 'Turning Point' data, eXit the" +
                    CRLF + "R/Sht and rebuild the R/Sht from the <RUN SHEET> Menu" + CRLF +
                    "ELSE if the R/Sht is User developed, change the appropriate" + CRLF + "leg numbers to suit.");
    if (v.CLIPPED) warnClipped(kRshtSlot);
}

namespace {

// A file that breaks the reading (a number beyond range...) is reported and
// that opening refuses to save, so the rows read so far never replace it.
void guardedLoad(EdRows& r, EdVars& v, int slot, void (*load)(EdRows&, EdVars&)) {
    // Setting CLIPPED here reuses the check in EDSAVE, so a half-read file is refused in the same
    // way as one that was too long.
    try {
        load(r, v);
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Loading Data" + CRLF + FILENAMES(slot));
        ERRFLAG = -1;
        v.CLIPPED = -1;
    }
}

}  // namespace

std::string EDSHOWHEADING(EdVars& v, const std::string& rowText, const std::string& mask, const std::string& read) {
    // Used for a heading that arrives after the load. It replaces the last column with the rounded
    // figure and records the exact one, as the run-sheet load does. With no positive heading or no
    // bar, the row comes back unchanged.
    const float hdg = static_cast<float>(rt::Val(read));
    const size_t bar = rowText.rfind('|');
    if (hdg <= 0 || bar == std::string::npos) return rowText;
    const std::string row = rt::MaskFitText(mask, rowText.substr(0, bar + 1) + FMTNUM(FNBRGRND(hdg), 1, 5) + "_");
    if (FNBRGRND(hdg) != hdg) v.HDGREAD.push_back({rsTail(row, mask), rt::Trim(read)});
    return row;
}

void EDLOADINSTR(EdRows& r, EdVars& v) { guardedLoad(r, v, kInstrSlot, loadInstructions); }

void EDLOADRSHT(EdRows& r, EdVars& v) { guardedLoad(r, v, kRshtSlot, loadRunSheet); }

// ---------------------------------------------------------------- lengths

namespace {

char nextMark(char c) {
    // Counts hits in one digit, running from 9 through 0 to 1 again. "-" is kept for a leg with no
    // hit at all, so a count that has come round to "0" is still reported.
    if (c == '-' || c == '0') return '1';
    if (c == '9') return '0';
    return static_cast<char>(c + 1);
}

// Each entry is five places wide. A minus sign marks a start that came after a negative leg
// number: row 12 is then listed as "  -12".
void appendStart(EdVars& v, int row) { v.STARTLIST += FMTNUM(v.PRESEEN ? -row : row, 0, 5); }

}  // namespace

void EDACTLEN(EdRows& r, EdVars& v, int IAL, int OAL, int ICX) {
    // Action -1 finds the last used row, 0 rebuilds the start list from the rows, 1 tallies one
    // line held in FIELDS, and 2 reports the tally and clears it. Action 0 reads NUSED, so -1 has
    // to run before it.
    switch (IAL) {
        case -1: {
            const std::string blank = r.BlankBody();
            v.NUSED = 0;
            for (int i = r.NBODY(); i >= 1; --i)
                if (r.BodyU(i) != blank) {
                    v.NUSED = i;
                    break;
                }
            break;
        }
        case 0:
            v.STARTLIST.clear();
            v.PRESEEN = 0;
            for (int i = 1; i <= v.NUSED && i <= r.NBODY(); ++i) {
                if (rt::Val(r.body(i)) < 0) v.PRESEEN = -1;
                if (FNISSTARTEV(r.body(i))) {
                    appendStart(v, i);
                    // The mark applies to the first start after the negative leg; later starts are
                    // listed as ordinary ones until another negative leg appears.
                    v.PRESEEN = 0;
                }
            }
            break;
        case 1: {
            const int a = legOf(FIELDS(1));
            v.CURSEG = static_cast<float>(rt::Val(FIELDS(OAL + 3)));
            // A leg number opens a new leg, so its first length has nothing to be compared with.
            // Setting PREVSEG here states that before the comparison in the other branch can
            // apply.
            if (a != 0) {
                v.PREVSEG = v.CURSEG;
                v.CURLEG = a;
                // The cast keeps the comparison signed. Without it a negative leg would turn into
                // a huge unsigned number and the resize would be tried.
                if (a > static_cast<int>(v.LEGMARKS.size())) v.LEGMARKS.resize(static_cast<size_t>(a), '-');
            } else if (v.CURLEG >= 1 && v.INSTART && v.PREVSEG > HALFCENT && v.CURSEG > HALFCENT &&
                       v.CURSEG < v.PREVSEG && v.CURLEG <= static_cast<int>(v.LEGMARKS.size())) {
                // Within a leg the length went down, which progressive lengths cannot do. With
                // 1.20, 2.50 and 2.10 in leg 3, the third row marks the third character.
                char& c = v.LEGMARKS[static_cast<size_t>(v.CURLEG - 1)];
                c = nextMark(c);
            }
            // A row without a length sets this to zero, so the row after it is not compared
            // either.
            v.PREVSEG = v.CURSEG;
            const int s = FNISSTARTEV(FIELDS(OAL + 4));
            if (a < 0) {
                // A negative leg takes the tally out of the started state until the next start, so
                // lengths before that start are not judged. The start row itself is compared
                // before INSTART is set.
                v.INSTART = 0;
                v.PRESEEN = -1;
            } else {
                v.INSTART = (v.INSTART || s) ? -1 : 0;
            }
            if (s) {
                appendStart(v, ICX - HDRLINES);
                v.PRESEEN = 0;
            }
            break;
        }
        case 2: {
            std::string legs;
            // Legs are listed by number, such as "3/7". The message needs DINPMODE 2, so the mode
            // must be current before this action; the marks are cleared whether or not it is
            // shown.
            for (size_t i = 0; i < v.LEGMARKS.size(); ++i)
                if (v.LEGMARKS[i] != '-') legs += (legs.empty() ? "" : "/") + std::to_string(i + 1);
            if (!legs.empty() && DINPMODE == 2)
                SHOWMSG(-1, 0, 48,
                        "WARNING ****" + CRLF + CRLF + "The Data Input mode is set to `Progressive lengths" + CRLF +
                            "within Legs', but a segment length in Leg(s)" + CRLF + "  " + legs + CRLF +
                            "has been detected that is not progressive (may also" + CRLF +
                            "be an invalid leg number).  Find and fix as the Run" + CRLF +
                            "Sheet in the area concerned will be incorrect." + CRLF + CRLF +
                            "May also be old data that was set up using `Actual lengths..'." + CRLF +
                            "Flip to this setting by pressing Ctrl+L (hold down Ctrl & tap L -" + CRLF +
                            "also flips back). See the Help under `Options' for more details." + CRLF);
            v.LEGMARKS.clear();
            break;
        }
        default: break;
    }
}

void EDFLIPDINP(EdRows& r, int IOF, int IO, int NT) {
    OKFLAG(0) = 0;
    const int top = IOF == 1 ? r.NBODY() : LINES.UBound();
    // The count is held within the rows or LINES, whichever IOF selects, so the loops below can
    // index without further checks.
    NT = std::max(0, std::min(NT, top));
    auto rowText = [&](int i) -> std::string& { return IOF == 1 ? r.body(i) : LINES(i); };
    for (int i = 1; i <= NT && !OKFLAG(0); ++i)
        if (rowText(i).find(kStartEv) != std::string::npos) OKFLAG(0) = -1;
    if (!OKFLAG(0)) {
        SHOWMSG(-1, 0, 16,
                "ERROR **" + CRLF + CRLF + "Descr'n Notation '" + kStartEv + "' not found." + CRLF + "Processing aborted.");
        return;
    }
    buildColumns(r.bodyMask);
    const int at2 = COLLAYOUT(0, 2), w2 = COLLAYOUT(1, 2), at3 = COLLAYOUT(0, 3);
    std::string marks(static_cast<size_t>(NT), ' ');
    // Half a unit of the last shown decimal: with DISTDEC at 2 this is 5 / 1000 = 0.005. Smaller
    // lengths are treated as absent.
    const float tol = 5.0f / std::pow(10.0f, static_cast<float>(DISTDEC + 1));
    // The first pass goes down the rows for legs from 1 up; the second goes up from the bottom for
    // negative legs, whose lengths therefore build up from the lowest row. The marks pass on which
    // rows belong to a negative leg, including those that only inherit it from a row above.
    for (int pass = 1; pass <= 2; ++pass) {
        int prevLeg = 0;
        float prevProg = 0, sum = 0;
        for (int k = 0; k < NT; ++k) {
            const int i = pass == 1 ? k + 1 : NT - k;
            std::string& t = rowText(i);
            int leg;
            if (pass == 1) {
                leg = legOf(rt::Mid(t, COLLAYOUT(0, 1), COLLAYOUT(1, 1)));
                // A row without a leg number belongs to the leg above it. Rows before the first
                // number have leg 0 and are not converted.
                if (leg == 0) leg = prevLeg;
                if (leg < 0) marks[static_cast<size_t>(i - 1)] = '*';
            } else {
                leg = marks[static_cast<size_t>(i - 1)] == '*' ? -1 : 0;
            }
            if ((pass == 1 && leg >= 1) || (pass == 2 && leg == -1)) {
                const float len = static_cast<float>(rt::Val(rt::Mid(t, at2, w2)));
                float next;
                // With IO 1, progressive lengths become single ones: 1.00, 2.50, 3.00 gives 1.00,
                // 1.50, 0.50. Otherwise the reverse is done by summing. Both start afresh when the
                // leg changes.
                if (IO == 1) {
                    if (leg == prevLeg) {
                        next = len - prevProg;
                        // A row with no length must not reset the base, or the next one would be
                        // reduced by too little.
                        if (std::fabs(len) > tol) prevProg = len;
                    } else {
                        next = len;
                        prevProg = len;
                    }
                } else {
                    sum += len;
                    if (leg == prevLeg) {
                        next = sum;
                    } else {
                        next = len;
                        sum = len;
                    }
                }
                // Rows without a length are left alone, and the width is checked so that the
                // replacement cannot reach past the end of a short text.
                if (std::fabs(len) > tol && at2 >= 1 && static_cast<size_t>(at2 - 1 + w2) <= t.size()) {
                    if (next != 0) {
                        t.replace(static_cast<size_t>(at2 - 1), static_cast<size_t>(w2), FMTNUM(next, DISTDEC, w2));
                    } else {
                        // A zero result means the row repeated the progressive length before it.
                        // The length is blanked and the description gets the minor marker, except
                        // on a start row, which keeps its wording.
                        t.replace(static_cast<size_t>(at2 - 1), static_cast<size_t>(w2), rt::Space(w2));
                        if (!FNISSTARTEV(t) && at3 >= 1 && static_cast<size_t>(at3) <= t.size())
                            t[static_cast<size_t>(at3 - 1)] = '.';
                    }
                }
            }
            prevLeg = leg;
        }
    }
    // Rows are fitted to the mask again after the in-place edits; texts in LINES are left as they
    // are.
    if (IOF == 1)
        for (int i = 1; i <= NT; ++i) r.SetBody(i, r.body(i));
}

// Packs the used rows into LINES from 1, with the count in LINES(0) and the highest leg number in
// ORL. A null read gives the short form; otherwise exact headings are put back from it, which is
// why next is carried from row to row.
void EDSTORERS(const EdRows& r, int& NRL, int32_t& ORL, const EdVars* read) {
    NRL = 0;
    ORL = 0;
    size_t next = 0;
    buildColumns(r.bodyMask);
    const int p = COLLAYOUT(0, 3);
    const std::string blank = r.BlankBody();
    for (int i = 1; i <= r.NBODY(); ++i) {
        const std::string t = r.BodyU(i);
        if (t == blank) continue;
        // Tested before the store, so LINES is never written past its bound. ERRFLAG tells the
        // caller that the list is incomplete.
        if (NRL >= LINES.UBound()) {
            LINES(0) = " " + FNSTR(NRL);
            SHOWMSG(-1, 0, 16,
                    "ERROR - Run Sheet rows" + CRLF + CRLF + "More than " + FNSTR(LINES.UBound()) +
                        " rows are in use; only " + FNSTR(LINES.UBound()) + " can be passed on." + CRLF +
                        "Processing aborted.");
            ERRFLAG = -1;
            return;
        }
        const double leg = rt::Val(t);
        // Val stops at the bar, so only the leg column counts. Negative legs never raise ORL, and
        // the value is limited before the cast because an oversized double cannot be converted.
        if (leg > ORL) ORL = static_cast<int32_t>(std::fmin(leg, 2147483647.0));
        // In the short form a run of blanks shrinks to one, so the bars after the description no
        // longer stand at mask positions. That is why the heading is located by the last bar
        // below. The leg and length columns keep their width.
        std::string rest;
        // The export takes each description whole; the builders want the short form.
        for (char c : rt::Mid(t, p))
            if (read || !(c == ' ' && !rest.empty() && rest.back() == ' ')) rest += c;
        if (read) {
            const std::string hdg = headingRead(*read, rsTail(t, r.bodyMask), next);
            const size_t bar = rest.rfind('|');
            if (!hdg.empty() && bar != std::string::npos) rest = rest.substr(0, bar + 1) + hdg;
        }
        LINES(++NRL) = rt::Left(t, p - 1) + rest;
    }
    LINES(0) = " " + FNSTR(NRL);
}

// ---------------------------------------------------------------- writing

namespace {

std::string preStartText(const EdRows& r) {
    const std::string a = FNSQUEEZE(3, underscoresBlank(r.ps(1)));
    const std::string b = FNSQUEEZE(3, underscoresBlank(r.ps(2)));
    const std::string c = FNSQUEEZE(3, underscoresBlank(r.ps(3)));
    // A zero count or length switches the entry off by leaving the count blank while the length is
    // kept: count 0 and length 5 give "`5`" followed by the third part.
    const bool off = std::fabs(rt::Val(a)) < 0.0001 || std::fabs(rt::Val(b)) < 0.0001;
    return (off ? std::string() : a) + "`" + b + "`" + c;
}

// The start words are put at the front, or moved there when they stand elsewhere in any letter
// case: "Alpha start of event buoy" becomes "START OF EVENT Alpha buoy".
std::string notationOfFirstLine(const std::string& notation) {
    const size_t at = rt::UCase(notation).find(kStartEv);
    if (at == std::string::npos) return kStartEv + " " + rt::Trim(notation);
    const std::string before = rt::Trim(notation.substr(0, at));
    const std::string after = rt::Trim(notation.substr(at + kStartEv.size()));
    return kStartEv + " " + before + (before.empty() ? "" : " ") + after;
}

}  // namespace

std::vector<EdBadRef> EDCHECKREFS(const EdRows& r) {
    // FNTLL changes its argument, so it gets a copy and the rows stay as typed. Each entry pairs a
    // row number with the reason; an empty list means no row was rejected.
    std::vector<EdBadRef> bad;
    const std::string blank = r.BlankBody();
    const int s = static_cast<int>(r.bodyMask.find('|')) + 1;
    for (int i = 1; i <= r.NBODY(); ++i) {
        const std::string t = r.BodyU(i);
        if (t == blank) continue;
        // Checked as the file will hold it, tidied.
        std::string ref = rt::Left(t, s - 1);
        FNTLL(ref);
        if (std::string why = FNREFCHK(ref); !why.empty()) bad.push_back({i, std::move(why)});
    }
    return bad;
}

void EDWRITEINSTR(EdRows& r, EdVars& v) {
    const int slot = 30;
    // Split while the row still shows what the user left; the copy is used all through the header,
    // although later splits replace FIELDS.
    const std::vector<std::string> ll = splitLine(underscoresBlank(r.llra), "|");
    int count = 0, ok = 0;
    GETAVLL(2, 0, 0, count, item(ll, 1), ok);
    LATFACT = rt::Val(item(ll, 2));
    LONGFACT = rt::Val(item(ll, 3));
    // The field shows the origin with "~"; the readers take the "-" form.
    const std::string origin = rt::UCase(FNREPL(0, item(ll, 4), "~", "-"));
    LLCONV(3, origin);
    std::string transit = FNBLANK(item(ll, 5)) ? LLCONV(2, "") : item(ll, 5);
    if (v.RSTD) LLCONV(4, transit);

    // What the role does not show, or shows as the load left it, goes back as
    // read; a file without a header line gets every field from the rows.
    const bool read = !v.HDR1READ.empty();
    auto asRead = [&](size_t i) { return i < v.HDR1READ.size() ? v.HDR1READ[i] : std::string(); };
    // Without RSTD the row has no transit part, so the fallback would overwrite the one in the
    // file. It is taken from the fourth item of header field 4 instead.
    if (read && !v.RSTD) {
        const std::vector<std::string> f4 = splitLine(asRead(4), " ");
        if (!FNBLANK(item(f4, 4))) transit = item(f4, 4);
    }

    // HDRYN serves only a file that had no header line. Otherwise the two letters start from the
    // file, and only those whose tick was changed are replaced.
    std::string c = FNYN(HDRYN(0)), rnd = FNYN(HDRYN(1));
    if (read) {
        int evaluate = 0, round = 0;
        checkPointOptions(asRead(1), evaluate, round);
        c = FNYN(evaluate);
        rnd = FNYN(round);
    }
    // Follows the tick places used by EDSETCL: rounding is item 1 with RFULL and item 0 without.
    const int roundItem = v.RFULL ? 1 : 0;
    const bool cChanged = v.RFULL && (!read || r.tick(0) != v.SHOWNTICK(0));
    const bool rChanged = v.CPROWS && (!read || r.tick(roundItem) != v.SHOWNTICK(roundItem));
    if (cChanged) c = FNYN(r.tick(0) ? -1 : 0);
    if (rChanged) rnd = FNYN(r.tick(roundItem) ? -1 : 0);
    std::string f1 = c + " " + rnd;
    if (read && !cChanged && !rChanged) f1 = v.CPROWS ? rt::Trim(asRead(1)) : asRead(1);

    // Comparing the list position rather than the text keeps an odd value: a file holding "7"
    // shows option 1, and "7" goes back unless another option was chosen.
    std::string f2 = FNSTR(r.optIndex + 1);
    if (read && !v.CPROWS) f2 = asRead(2);
    if (read && v.CPROWS && r.optIndex == v.SHOWNOPT) f2 = rt::Trim(asRead(2));

    // A ratio the file leaves to the region shows the region's; kept unless typed.
    std::string f3 = FMTNUM(LLRATIOS(0), 6, 8);
    const double readRatio = rt::Val(asRead(3));
    if (read && !(readRatio > 0.1 && readRatio < 1.5) &&
        item(ll, 1) == item(splitLine(underscoresBlank(v.SHOWNLLRA), "|"), 1))
        f3 = rt::Trim(asRead(3));

    std::string f6 = " " + rt::Trim(underscoresBlank(r.head(3)));
    if (read && !v.RSTD) f6 = asRead(6);
    if (read && v.RSTD && r.head(3) == v.SHOWNHEAD3) f6 = " " + rt::Trim(asRead(6));

    std::string f8 = " " + EVSPECS(1, 0), f9 = " " + EVSPECS(2, 0), f10 = EVSPECS(3, 0);
    if (rt::Trim(f10) == NOVALUE) f10 = NOVALUE;
    // The event's own values are used only after SPECCHG was set; until then the three fields
    // return as read.
    if (read && !v.SPECCHG) f8 = asRead(8), f9 = asRead(9), f10 = asRead(10);

    bool psAsLoaded = true;
    for (int k = 1; k <= 3; ++k) psAsLoaded = psAsLoaded && r.ps(k) == v.SHOWNPS(k);
    const bool psShown = !ROLECOMM;
    // The text is also stored in PSTEXT, PSROWS and PSDATA, so memory holds what is being written.
    // When the fields are not shown it comes from the file, while field 11 itself goes back with
    // its original spacing.
    std::string pre = preStartText(r);
    if (read && (!psShown || psAsLoaded)) pre = rt::Trim(asRead(11));
    v.PSTEXT = pre;
    PSROWS(-1, 0) = pre;
    PSDATA = pre;
    std::string f11 = " " + pre + " ";
    if (read && !psShown) f11 = asRead(11);
    // Fields past the eleventh belong to no role: kept.
    for (size_t i = 12; i < v.HDR1READ.size(); ++i) f11 += "," + v.HDR1READ[i];

    const std::string f4 = " " + FMTNUMT(LATFACT, 6, 8) + " " + FMTNUMT(LONGFACT, 6, 8) + " " + origin + " " + transit;
    const std::string f5 = FNINSFMT();
    const std::string line1 =
        FNCSV5(f1, f2, f3, f4, f5) + "," + FNCSV5(f6, read ? asRead(7) : "", f8, f9, f10) + "," + f11;

    // Opened only now that the header is complete. The data file is not touched here; EDSAVE
    // replaces it after this method returns.
    openScratch(slot);
    PUTLINE(slot, line1);
    PUTLINE(slot, checkPointLine(r.head(1), v.CPSHOWN1, v.CPREAD2, v.CPMORE2, true));
    PUTLINE(slot, checkPointLine(r.head(2), v.CPSHOWN2, v.CPREAD3, v.CPMORE3, false));
    const std::string blank = r.BlankBody();
    const size_t s = r.bodyMask.find('|') + 1;
    const int n = static_cast<int>(r.bodyMask.size() - s);
    // A first look through the rows is needed because FNPRESTARTLEAD, asked at the first used row,
    // has to know whether a start stands further down.
    int first = 0;
    bool laterStart = false;
    for (int i = 1; i <= r.NBODY(); ++i) {
        const std::string t = r.BodyU(i);
        if (t == blank) continue;
        if (!first) first = i;
        else laterStart = laterStart || FNKWHAS(1, rt::Mid(t, static_cast<int>(s) + 1));
    }
    int k = 0;
    for (int i = 1; i <= r.NBODY(); ++i) {
        const std::string t = r.BodyU(i);
        if (t == blank) continue;
        // Lines are numbered without gaps, since unused rows are skipped: used rows 1, 3 and 4 are
        // written as 1, 2 and 3.
        ++k;
        std::string notation = rt::Mid(t, static_cast<int>(s) + 1);
        if (k == 1 && !FNPRESTARTLEAD(notation, laterStart)) notation = notationOfFirstLine(notation);
        std::string ref = rt::Left(t, static_cast<int>(s) - 1);
        FNTLL(ref);
        // The last position is the row's filler: always written blank.
        notation = FNLJUST(FNLJUST(notation, n - 1), n);
        ref = FNLJUST(ref, static_cast<int>(s) - 1);
        // The reference goes into field 2 and the notation into field 4, where loadInstructions
        // looks for them.
        PUTLINE(slot, FMTNUM(k, 0, 3) + "," + ref + ",," + notation + ",");
        // The tidied text goes back into the row, so the window shows what the file holds.
        r.SetBody(i, ref + "|" + rt::Left(notation, n - 1) + "_");
    }
    if (!FNBLANK(EDREVTEXT)) {
        PUTLINE(slot, ">");
        // The text brings its own line end, and one is added only if it is missing. This keeps
        // repeated saves from adding an empty line each time.
        const bool ends = EDREVTEXT.size() >= 2 && EDREVTEXT.compare(EDREVTEXT.size() - 2, 2, CRLF) == 0;
        PUTLINE(-slot, ends ? EDREVTEXT : EDREVTEXT + CRLF);
    }
    CLOSEFL(slot);
    if (v.FMTCHG) {
        for (int f = 0; f <= 3; ++f) FMTSET(f, 3) = FMTSET(f, 2);
        v.FMTCHG = 0;
    }
}

void EDWRITERSHT(EdRows& r, EdVars& v, int LSVE) {
    const int slot = 32;
    const std::vector<std::string> h = splitLine(v.RSHDR2);
    // Set before the rows are written, because EDACTLEN decides by DINPMODE whether to warn about
    // lengths that go down.
    DINPMODE = r.optIndex + 1;
    std::string opts = FNSTR(DINPMODE) + " ";
    for (int k = 0; k < PRTOPTN; ++k) opts += std::string(r.tick(k) ? "Y" : "N") + " ";
    // The order matches what loadRunSheet reads: mode and ticks in field 5, field 6 empty, RSHDRF7
    // in 7 and the pre-start data in 11.
    const std::string line2 = item(h, 1) + ", " + item(h, 2) + ", " + item(h, 3) + ", " + item(h, 4) + ", " +
                              rt::RTrim(opts) + ",, " + v.RSHDRF7 + ",,,, " + PSDATA;
    if (FNEDCHG("1")) {
        // EDSTORERS fills LINES for PRSTART, which is therefore run only when ERRFLAG is clear.
        int nrl = 0;
        int32_t orl = 0;
        EDSTORERS(r, nrl, orl);
        // Past the line buffer the rows still go to the file; only this pass is skipped.
        if (!ERRFLAG) {
            SCRATCHL = orl;
            PRSTPARM(0) = " 0 2-1";
            PRSTART();
        }
    }
    const std::string h2 = underscoresBlank(r.head(2));
    // The speed takes the first five places and the bar the sixth, as rsHeaderLine3 laid the row
    // out; the bar is removed to leave the start time.
    std::string start = rt::Mid(h2, 6);
    if (!start.empty() && start[0] == '|') start.erase(0, 1);
    const std::string line3 = rt::Left(h2, 5) + "," + FMTTIMES(" 4 1", start) + "," + underscoresBlank(r.head(1));
    // The header is put in memory before LSVE 1 returns, so that call refreshes it without opening
    // the scratch file.
    INSHDR(-1) = EVTITLE + CRLF + line2 + CRLF + line3;
    if (LSVE == 1) return;

    openScratch(slot);
    PUTLINE(slot, EVTITLE);
    PUTLINE(slot, line2);
    PUTLINE(slot, line3);
    // The tally starts again from nothing, because EDACTLEN below rebuilds the leg marks and the
    // start list from the rows being written.
    FIELDS.Erase();
    v.LEGMARKS.clear();
    v.STARTLIST.clear();
    v.INSTART = v.PRESEEN = 0;
    const std::string blank = r.BlankBody();
    // As wide as two coordinates of LLWIDTH with a dash between them; the second field of each
    // line is written as blanks.
    const std::string gap = rt::Space(2 * LLWIDTH + 1);
    bool started = false;
    size_t nextRead = 0;
    for (int i = 1; i <= r.NBODY(); ++i) {
        const std::string t = r.BodyU(i);
        if (t == blank) continue;
        std::vector<std::string> col;
        size_t from = 0;
        // The added bar closes the last column so the loop can treat all columns alike. A row with
        // fewer than four gets empty ones from the resize.
        const std::string u = t + "|";
        for (size_t p = u.find('|'); p != std::string::npos && col.size() < 4; p = u.find('|', from)) {
            col.push_back(u.substr(from, p - from));
            from = p + 1;
        }
        col.resize(4);
        std::string f1 = col[0], f3 = col[1], f4 = col[2];
        const double len = rt::Val(col[1]);
        // Only a number is reformatted, and to the column's own width; other text, such as a lone
        // ".", is left for the step below.
        if (len != 0) f3 = FMTNUM(len, FMTSET(2, 0), static_cast<int>(col[1].size()));
        if (rt::UCase(f4).find(kStartEv) != std::string::npos) started = true;
        // Blanks and doubled points are typing slips: "8 7..5" becomes "87.5" before it is read as
        // a number.
        std::string hdg = FNREPL(0, col[3], " ", "");
        for (size_t p = hdg.find(".."); p != std::string::npos; p = hdg.find("..")) hdg.erase(p, 1);
        std::string f5 = hdg != "." ? FMTNUM(static_cast<float>(rt::Val(hdg)), 1, 5) : "   . ";
        // The figure read from the file wins over the rounded one as long as description and
        // heading still show what the load gave. An edit to either makes the tail differ, and the
        // shown heading is written.
        if (const std::string read = headingRead(v, rsTail(t, r.bodyMask), nextRead); !read.empty())
            f5 = rt::Len(read) < 5 ? FNRJUST(read, 5) : read;
        // A lone "." stands for an empty column and is written as blanks of the same width.
        for (std::string* f : {&f1, &f3, &f4})
            if (rt::Trim(*f) == ".") *f = rt::Space(static_cast<int>(f->size()));
        if (rt::Trim(f5) == ".") f5 = rt::Space(static_cast<int>(col[3].size()));
        PUTLINE(slot, f1 + "," + gap + "," + f3 + "," + f4 + "," + f5);
        // EDACTLEN reads leg, length and description from these three fields, so they are set by
        // hand instead of by a split. HDRLINES is added because it is taken off again when a start
        // is noted.
        FIELDS(1) = rt::Trim(col[0]);
        FIELDS(3) = rt::Trim(col[1]);
        FIELDS(4) = rt::Trim(col[2]);
        EDACTLEN(r, v, 1, 0, i + HDRLINES);
    }
    // Reports only after the last row, when the marks cover the whole sheet.
    EDACTLEN(r, v, 2, 0, 0);
    CLOSEFL(slot);
    // The sheet is already written at this point: the message reports the missing start but does
    // not stop the save.
    if (!started)
        SHOWMSG(-1, 0, 16,
                "ERROR ****" + CRLF + CRLF + "The mandatory Way Point Descr. '" + kStartEv + "'" + CRLF + "is not present." +
                    CRLF + CRLF + "Serious problems will occur if not reinstated." + CRLF + CRLF +
                    "(Similarly 'START OF STAGE' should be present if applicable.)");
}

// ---------------------------------------------------------------- the save

namespace {

void reportSaveError(int32_t err, const std::string& path) {
    FILEERR(err, 0, "ERROR - Saving Data" + CRLF + path);
    ERRFLAG = -1;
}

}  // namespace

bool EDSAVE(EdRows& r, EdVars& v, int LSVE) {
    const std::string data = FILENAMES(v.EDSLOT);
    // With LSVE 0 nothing reaches the data file, so clipped rows may still be written to the
    // scratch file.
    if (LSVE != 0 && v.CLIPPED && (EDMODE == 4 || EDMODE == 5)) {
        SHOWMSG(-1, 0, 16,
                "ERROR - Saving Data" + CRLF + data + CRLF + CRLF +
                    "Lines of this file could not be shown in the editor, so saving would lose them." + CRLF +
                    "Nothing has been saved. Close without saving and open the editor again.");
        ERRFLAG = -1;
        return false;
    }
    const int scratch = EDSCRATCHSLOT(EDMODE);
    try {
        if (EDMODE == 4) {
            EDWRITEINSTR(r, v);
        } else if (EDMODE == 5) {
            EDWRITERSHT(r, v, LSVE);
            if (LSVE == 1) return true;
        }
    } catch (const rt::RtError& e) {
        // An error can leave the scratch file open, so files are closed before the message. The
        // data file has not been replaced yet and keeps its former content.
        rt::CloseAllUnchecked();
        reportSaveError(e.number, FILENAMES(scratch));
        return false;
    }
    if (LSVE == 0) return true;
    // A failed replacement returns before any flag is cleared, so EDCHANGES still lists what needs
    // saving and another attempt does the full work.
    if (const int32_t err = PUTWHOLE(FILENAMES(scratch), data)) {
        reportSaveError(err, data);
        return false;
    }
    EDSAVED = -1;
    if (EDMODE == 5) CHGFLAGS(5) = -1;
    BLDCTX.Erase();
    // These tests read EDCHANGES, so the rebuilds have to run before it is erased below.
    if (FNEDCHG("B$")) BUILDCRSE(-1);
    if (FNEDCHG("12$")) {
        PRSTPARM(0) = "0 0";
        PRSTART();
    }
    if (FNEDCHG("1%")) {
        PRSTPARM(0) = "0 2";
        PRSTART();
    }
    EDDIRTY = 0;
    PLOTCHG = 0;
    // Must come before the erase, since it keeps the changed areas in EDSAVEDCHG.
    EDSAVECHG();
    EDCHANGES.Erase();
    return true;
}

}  // namespace velnor
