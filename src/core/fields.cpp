#include "core/fields.h"

#include "core/format.h"
#include "core/globals.h"
#include "core/messages.h"
#include "rt/number.h"
#include "rt/strings.h"

namespace velnor {

std::string FNNOTABS(const std::string& line) {
    std::string r;
    r.reserve(line.size());
    for (char c : line) {
        if (c == '\t') {
            if (!r.empty() && r.back() == ' ') continue;
            r.push_back(' ');
        } else {
            r.push_back(c);
        }
    }
    return rt::Trim(r);
}

namespace {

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

void store(int kind, int i, const std::string& f) {
    switch (kind) {
        case 0: FLDVAR(i) = rt::Val(f); break;
        case 1: FIELDST(i) = rt::Trim(f); break;
        case 2: FLDSNG(i) = static_cast<float>(rt::Val(f)); break;
        case 3: FLDDBL(i) = rt::Val(f); break;
        case 4: FLDLNG(i) = rt::CLng(rt::Val(f)); break;
        case -1: FIELDS(i) = rt::Trim(f); break;
        case -2: FIELDS(i) = f; break;
        case -3: FIELDS2(i) = f; break;
        case -4: FIELDS2(i) = rt::Trim(f); break;
        default: break;
    }
}

}  // namespace

void DATAIN(int kind, int& count, std::string& label) {
    clearKind(kind);
    INLINE = FNNOTABS(INLINE);
    bool keepApostrophes = count < 0;
    count = std::abs(count);
    char delim = ',';
    if (!label.empty() && label[0] == CH3[0]) {
        delim = label.back();
        label = "Data Input";
    }
    const std::string d(1, delim);
    std::string work;
    bool blank = FNBLANK(INLINE) != 0;
    if (!blank) work = rt::RTrim(INLINE) + d;
    if (delim == ' ') work = rt::LTrim(work);
    NFIELDS = 0;
    while (!work.empty() && !blank) {
        size_t p = work.find(delim);
        if (p == work.size() - 1 && !keepApostrophes) {
            size_t a = work.find('\'');
            if (a != std::string::npos) work = rt::RTrim(work.substr(0, a)) + d;
            p = work.find(delim);
        }
        ++NFIELDS;
        store(kind, NFIELDS, work.substr(0, p));
        work.erase(0, p + 1);
        if (delim == ' ') work = rt::LTrim(work);
    }
    if (count > 0 && count != NFIELDS) {
        SHOWMSG(-1, -1, 16,
                "ERROR - Bad Data Detected - Wrong number of delimeters (commas)." + CRLF + label + CRLF + INLINE + CRLF);
    }
}

void DATAIN(int kind, int count, const std::string& label) {
    std::string l = label;
    DATAIN(kind, count, l);
}

void INITFIELDS() {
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
    STARTLINE.clear();
}

}  // namespace velnor
