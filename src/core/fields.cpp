/*
 * Splits the shared line INLINE into typed field arrays and builds on that to read or replace
 * single comma fields of header lines. A caller sets INLINE and calls DATAIN with a kind; the
 * fields land in that kind's array from index 1 and their number in NFIELDS. CSVFLD works through
 * DATAIN and PUTINSFLD through CSVFLD, so both overwrite INLINE, NFIELDS and FIELDS2. Beside that,
 * fields are quoted and unquoted, the start line of an open file is found, and the line buffer is
 * sorted together with its parallel arrays.
 */
#include "core/fields.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

std::string FNQUOTEFLD(const std::string& value) {
    if (value.find_first_of(",'\"") == std::string::npos) return value;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    return DQUOTE + rt::Replace(value, DQUOTE, DQUOTE + DQUOTE) + DQUOTE;
}

size_t FNUNQUOTE(const std::string& line, size_t at, std::string& field) {
    field.clear();
    for (++at; at < line.size(); ++at) {
        if (line[at] != '"') {
            // A quote followed by another is text, and both are passed over. A quote at the very
            // end of the line has no follower, so it closes the field.
            field += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
            field += '"';
            ++at;
        } else {
            return at + 1;
        }
    }
    return std::string::npos;
}

// Tabs become single blanks and the line is trimmed, as FNDELCH does; the
// caller's line is left as it is.
std::string FNNOTABS(const std::string& line) {
    if (line.find('\t') == std::string::npos) return rt::Trim(line);
    std::string t = line;
    return FNDELCH(t);
}

namespace {

// Kinds 0 and -1 each clear both FIELDS and FLDVAR, though store fills just one of them, so
// neither leaves the other's old fields behind.
void clearKind(int kind) {
    switch (kind) {
        case 0:
        case -1:
            FIELDS.Erase();
            FLDVAR.Erase();
            break;
        case 1: FIELDST.Erase(); break;
        case 2: FLDSNG.Erase(); break;
        case 3: FLDDBL.Erase(); break;
        case 4: FLDLNG.Erase(); break;
        case -2: FIELDS.Erase(); break;
        case -3:
        case -4: FIELDS2.Erase(); break;
        default: break;
    }
}

// The field without blanks at either end.
std::string_view trimmed(std::string_view f) {
    const size_t from = f.find_first_not_of(' ');
    return from == std::string_view::npos ? std::string_view() : f.substr(from, f.find_last_not_of(' ') - from + 1);
}

// Texts are assigned into the room the erased fields kept.
void store(int kind, int i, std::string_view f) {
    switch (kind) {
        case 0: FLDVAR(i) = rt::Val(f); break;
        case 1: FIELDST(i).assign(trimmed(f)); break;
        case 2: FLDSNG(i) = static_cast<float>(rt::Val(f)); break;
        case 3: FLDDBL(i) = rt::Val(f); break;
        case 4: FLDLNG(i) = rt::CLng(rt::Val(f)); break;
        case -1: FIELDS(i).assign(trimmed(f)); break;
        case -2: FIELDS(i).assign(f); break;
        case -3: FIELDS2(i).assign(f); break;
        case -4: FIELDS2(i).assign(trimmed(f)); break;
        default: break;
    }
}

}  // namespace

void DATAIN(int kind, int& count, std::string& label) {
    // Erased before the split, so elements past NFIELDS hold nothing from an earlier line.
    clearKind(kind);
    // Trimmed of blanks, so it is blank only when empty.
    INLINE = FNNOTABS(INLINE);
    bool keepApostrophes = count < 0;
    count = std::abs(count);
    char delim = ',';
    if (!label.empty() && label[0] == CH3[0]) {
        delim = label.back();
        label = "Data Input";
    }
    // The fields are taken from the front of the work text, each up to its
    // delimiter, by moving a start along it (a long line stays linear).
    std::string work = INLINE;
    // The added delimiter ends the last field like the others, so find succeeds for each field. A
    // line "1,2," gives three fields, the last one empty.
    work.push_back(delim);
    size_t at = 0;
    NFIELDS = 0;
    // An empty line must be tested by itself: the added delimiter alone would otherwise count as
    // one empty field.
    while (!INLINE.empty() && at < work.size()) {
        size_t p = work.find(delim, at);
        // The apostrophe is looked for only when the field runs to the added delimiter, so "1,2
        // 'note" gives 1 and 2, while one in an earlier field stays as text. The work text is then
        // cut down to this last field and the start goes back to 0.
        if (p == work.size() - 1 && !keepApostrophes) {
            size_t a = work.find('\'', at);
            if (a != std::string::npos) {
                work = rt::RTrim(std::string_view(work).substr(at, a - at)) + delim;
                at = 0;
            }
            p = work.find(delim, at);
        }
        ++NFIELDS;
        store(kind, NFIELDS, std::string_view(work).substr(at, p - at));
        at = p + 1;
        // With a blank as delimiter a run of blanks separates once; otherwise each extra blank
        // would make an empty field.
        if (delim == ' ') at = std::min(work.find_first_not_of(' ', at), work.size());
    }
    // A wrong count is only reported: the fields and NFIELDS stay filled for the caller.
    if (count > 0 && count != NFIELDS) {
        SHOWMSG(-1, -1, 16,
                "ERROR - Bad Data Detected - Wrong number of delimeters (commas)." + CRLF + FNMSGTEXT(label) + CRLF +
                    FNMSGTEXT(INLINE) + CRLF);
    }
}

void DATAIN(int kind, int count, const std::string& label) {
    std::string l = label;
    DATAIN(kind, count, l);
}

// HASSTART stays 0 when the file ends without a start line. SCRATCH1 is left holding the last line
// read.
void TOSTART(int channel, int copySlot, int* linesRead) {
    HASSTART = 0;
    while (!rt::Eof(channel)) {
        rt::LineInput(channel, SCRATCH1);
        if (linesRead) ++*linesRead;
        if (copySlot > 0) PUTLINE(copySlot, SCRATCH1);
        HASSTART = FNISSTART(SCRATCH1);
        // Only a blank STARTLINE is filled, so the first start line found is kept through later
        // calls.
        if (HASSTART && FNBLANK(STARTLINE)) STARTLINE = SCRATCH1;
        if (HASSTART) break;
    }
}

namespace {

template <class T>
void swapAt(rt::Array<T>& a, int i, int j) {
    std::swap(a(i), a(j));
}

}  // namespace

// Shell sort with halving gaps (n = 10 gives 5, 2, 1). Kind 3 sorts by LINES, kinds 1 and 2 by
// LINELNG. LINEIDX moves with the key in each case, so it tells where a sorted element came from.
// Equal keys may still change order through the wider gaps.
void SHELSORT(int kind, int n) {
    if (kind < 1 || kind > 3) return;
    for (int g = n / 2; g > 0; g /= 2) {
        for (int i = 1; i <= n - g; ++i) {
            for (int j = i; j > 0; j -= g) {
                const bool less = kind == 3 ? LINES(j + g) < LINES(j) : LINELNG(j + g) < LINELNG(j);
                if (!less) break;
                if (kind == 3) {
                    swapAt(LINES, j, j + g);
                } else {
                    swapAt(LINELNG, j, j + g);
                    // Kind 2 carries RSLNG along with its key; LINES does not move for kinds 1 and
                    // 2.
                    if (kind == 2) swapAt(RSLNG, j, j + g);
                }
                swapAt(LINEIDX, j, j + g);
            }
        }
    }
}

void CSVFLD(int mode, int i, int k, std::string& value) {
    const int m = std::abs(mode);
    if (m != 1 && m != 2) return;
    std::string& line = mode < 0 ? CRSHDR(i) : INSHDR(i);
    INLINE = line;
    // Kind -3 keeps the blanks around inner fields, and a count of 0 turns off the check on their
    // number.
    DATAIN(-3, 0, "");
    if (m == 1) {
        value = k <= NFIELDS ? FIELDS2(k) : "";
        return;
    }
    // Setting a field past the last one fills the gap with empty fields: field 4 of "a,b" set to x
    // gives "a,b,,x".
    FIELDS2(k) = value;
    const int n = std::max(NFIELDS, k);
    std::string joined;
    for (int f = 1; f <= n; ++f) joined += (f > 1 ? "," : "") + FIELDS2(f);
    line = joined;
}

void PUTINSFLD(int mode, int k, const std::string& value) {
    if (mode != 2) return;
    int opened = 0;
    OPENFL(opened, 5, -1);
    if (!opened) return;
    // A change that cannot be written leaves the file as it was: say so rather
    // than pass it over.
    try {
        // Slot 30 writes a scratch beside the instructions file while slot 5 still reads the file
        // itself.
        WholeFile ins(30, FILENAMES(5));
        std::string line, v = value;
        bool first = true;
        while (!rt::Eof(FILENUMS(5))) {
            rt::LineInput(FILENUMS(5), line);
            if (first) {
                INSHDR(0) = line;
                CSVFLD(2, 0, k, v);
                line = INSHDR(0);
                first = false;
            }
            PUTLINE(30, line);
        }
        // The reading channel is closed before Put replaces the file it was reading.
        CLOSEFL(5);
        ins.Put();
    } catch (const rt::RtError& e) {
        FILEERR(e.number, 0, "ERROR - Updating the Instructions file" + CRLF + FILENAMES(5));
        ERRFLAG = -1;
    }
}

void INITFIELDS() {
    LEGLNG.Erase();
    RSLINES.Erase();
    INLINE.clear();
    NFIELDS = 0;
    FLDVAR.Erase();
    FIELDST.Erase();
    FLDSNG.Erase();
    FLDDBL.Erase();
    FLDLNG.Erase();
    FIELDS.Erase();
    FIELDS2.Erase();
    LINES.Erase();
    LINEIDX.Erase();
    LINELNG.Erase();
    RSLNG.Erase();
    CRSHDR.Erase();
    INSHDR.Erase();
    HASSTART = 0;
    // TOSTART fills STARTLINE only when it is blank, so it must be emptied here for a new start
    // line to be taken.
    STARTLINE.clear();
}

}  // namespace velnor
