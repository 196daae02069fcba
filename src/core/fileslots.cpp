#include "core/fileslots.h"

#include <cstdlib>

#include "core/fields.h"
#include "core/format.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/text.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"

namespace velnor {

namespace {

struct FixedSlot {
    int slot;
    const char* name;
};

// Slot 46 is set apart: its path comes from the settings.
constexpr FixedSlot kFixedSlots[] = {
    {1, "VELNO1.DAT"},   {2, "VELNO2.DAT"},   {3, "VELNO3.DAT"},     {4, "VELNO4.DAT"},   {10, "VELNOR.TXT"},
    {11, "VELNPC.TMP"},  {12, "VELNPL1.TMP"}, {13, "VELNPL2.TMP"},   {19, "PRTRPORT.$$$"}, {21, "VELNOS.TBL"},
    {22, "VELNOU.TBL"},  {23, "VELNOL.TBL"},  {24, "VELNOM.TBL"},    {25, "VELTEM.TBL"},  {26, "VELTMP.TMP"},
    {27, "VELTML.TMP"},  {28, "VELTEL.TMP"},  {30, "TEMP0$$$.$$$"},  {31, "TEMP1$$$.$$$"}, {32, "TEMP2$$$.$$$"},
    {33, "VELNO.TXT"},   {34, "VELNO.HLP"},   {35, "VELNO5.DAT"},    {37, "VELNO$$$.$$$"}, {39, "VELNOR.$$$"},
    {45, "VERSHMES.TXT"}, {47, "VECPTS.TMP"}, {48, "VECPTS.TXT"},    {50, "BUG"},
};

// The batched starters file of the sibling timing program when no path is set.
const char* const kDefaultBatchPath = "/TORMELIN/TMRSHT.TXT";

bool inWorkFolder(int slot) {
    switch (slot) {
        case 10: case 11: case 12: case 13: case 26: case 27: case 28:
        case 30: case 31: case 32: case 33: case 37: case 39: case 41:
            return true;
        default:
            return false;
    }
}

// An event code names files by itself: it must be a plain six-character name
// so that deleting by it can never reach outside the data and work folders.
bool plainEventCode(const std::string& code) {
    if (code.size() != 6 || code.find("..") != std::string::npos) return false;
    for (unsigned char c : code) {
        if (c < 32 || c == '/' || c == '\\' || c == '?' || c == '*') return false;
    }
    return true;
}

// Deletes a file when present; a file that is there but cannot go is an error.
void deleteIfPresent(const std::string& path) {
    int e = rt::KillFile(path);
    if (e != 0 && e != 53) rt::Raise(e);
}

}  // namespace

void INITFILESLOTS() {
    FILENAMES.Erase();
    FILENUMS.Erase();
    for (int n = 1; n <= 64; ++n) FILENUMS(n) = n;
    EVLASTSLOT = 8;
    BKPATTS.Erase();
}

void SETFNAMES() {
    EVLASTSLOT = 8;
    for (const auto& f : kFixedSlots) FILENAMES(f.slot) = f.name;
    BKPATTS(1) = "VELNO?";
    BKPATTS(4) = "VELNO?";
    for (int n = 40; n <= 42; ++n) FILENAMES(n).clear();
    FILENAMES(46) = FNBLANK(BATCHPATH) ? kDefaultBatchPath : BATCHPATH;

    // Only the fixed names get a folder: paths other procedures left in the
    // free slots are already full and must not get a second folder in front.
    for (int n = 1; n <= 64; ++n) FILENUMS(n) = n;
    for (const auto& f : kFixedSlots)
        FILENAMES(f.slot) = (inWorkFolder(f.slot) ? TMPDIR : PROGDIR) + FILENAMES(f.slot);
    USERLMTBL = FILENAMES(24);
    // The work files are the program's alone. The timer logs in AUXDIR are
    // the crews' records: never made afresh, only appended to.
    rt::SetOwnFolders({TMPDIR});

    int32_t err = 0;
    MAKEPATH(TMPDIR, err);
    if (err != 0) return;

    // Numbered table copies live in the work folder. A copy that cannot be
    // moved stays where it is, to be moved at the next start.
    for (int slot : {21, 22}) {
        std::string base = FILENAMES(slot).substr(PROGDIR.size());
        base = rt::Left(base, rt::InStr(base, ".") - 1);
        for (int k = 1; k <= 20; ++k) {
            std::string name = base + FNSTR(k) + ".TBL";
            std::string from = PROGDIR + name;
            if (!rt::Exist(from)) continue;
            COPYFL(from, TMPDIR + name, err);
            if (err == 0) rt::KillFile(from);
        }
    }
}

bool FNSAFECODE(const std::string& code) {
    if (code.find("..") != std::string::npos) return false;
    for (unsigned char c : code)
        if (c < 32 || c == 127 || c == '/' || c == '\\') return false;
    return true;
}

void SETEVFN() {
    // A code that is no plain file name points the event's slots nowhere:
    // nothing of the event is read or written, rather than a file elsewhere.
    if (!FNSAFECODE(EVCODE)) {
        for (int slot : {5, 6, 7, 8, 9, 18, 49}) FILENAMES(slot).clear();
        return;
    }
    const std::string sfx = FNRSSFX(RSKIND == 1 ? 1 : 0);
    FILENAMES(5) = DATADIR + EVCODE + ".DAT";
    FILENAMES(6) = DATADIR + EVCODE + "C.DAT";
    FILENAMES(7) = DATADIR + EVCODE + sfx + ".DAT";
    FILENAMES(8) = TMPDIR + EVCODE + "IN.TXT";
    FILENAMES(9) = TMPDIR + EVCODE + "AO.TXT";
    FILENAMES(18) = AUXDIR + EVCODE + sfx + "_TmrLog.csv";
    FILENAMES(49) = DATADIR + EVCODE + "CP.DAT";
}

void EVFILES(int& mode, const std::string& code) {
    const std::string letters = "abcdefghijklmnopqrstuvw";
    std::string list1 = letters;
    const std::string list2 = "123456789" + letters;
    if (mode < 0) {
        list1 = letters.substr(17) + letters.substr(0, 17);
        mode = -mode;
    }

    if (mode == 1) {
        const int proposals = ROLECOMP ? 1 : 2;
        for (int c = 1; c <= proposals; ++c) {
            const std::string& list = c == 1 ? list1 : list2;
            std::string cand = EVCODE;
            for (char ch : list) {
                rt::MidAssign(cand, 4 + c, 1, std::string(1, ch));
                if (!rt::Exist(DATADIR + cand + ".DAT")) break;
            }
            FIELDS(c) = cand;
        }
    } else if (mode == 2) {
        if (!plainEventCode(code)) {
            SHOWMSG(-1, -1, 16,
                    "ERROR - Event files not deleted:" + CRLF + CRLF + "'" + FNMSGTEXT(code) + "'" + CRLF +
                        "is not a six-character event code.");
            ERRFLAG = -1;
            return;
        }
        for (const char* sfx : EVFILESFX) deleteIfPresent(DATADIR + code + sfx + ".DAT");
        deleteIfPresent(TMPDIR + code + "IN.TXT");
    }
}

void EVFILES(int&& mode, const std::string& code) {
    int m = mode;
    EVFILES(m, code);
}

void OPENFL(int& result, int slot, int mode) {
    rt::Close(FILENUMS(slot));
    result = 0;
    ERRFLAG = 0;
    const std::string& path = FILENAMES(slot);
    const int ch = FILENUMS(slot);
    try {
        switch (mode) {
            case 0: rt::Open(path, rt::OpenMode::Output, ch); break;
            case 1: rt::Open(path, rt::OpenMode::Append, ch); break;
            case -1:
                if (rt::Exist(path)) {
                    rt::Open(path, rt::OpenMode::Input, ch);
                    result = -1;
                }
                break;
            case -2: {
                const bool existed = rt::Exist(path);
                rt::Open(path, rt::OpenMode::Binary, ch);
                result = existed ? -1 : 0;
                break;
            }
            default: break;
        }
    } catch (const rt::RtError& e) {
        SHOWMSG(-1, -1, 16,
                "ERROR****" + CRLF + CRLF + "Bad path or file name" + CRLF + path + CRLF + e.text);
        ERRFLAG = -1;
    }
}

void PUTLINE(int slot, const std::string& text) {
    if (slot > 0) {
        rt::Print(FILENUMS(slot), text, true);
    } else {
        rt::Print(FILENUMS(std::abs(slot)), text, false);
    }
}

void CLOSEFL(int slot) { rt::Close(FILENUMS(slot)); }

void COPYFL(const std::string& source, const std::string& target, int32_t& err) {
    err = 0;
    try {
        rt::FileCopy(source, target);
    } catch (const rt::RtError& e) {
        err = e.number;
    }
}

std::string FNDEEPDIR(std::string p) {
    while (p.size() > 1 && !rt::DirExists(p)) {
        while (!p.empty() && p.back() == '/') p.pop_back();
        size_t s = p.find_last_of('/');
        p = s == std::string::npos ? "." : p.substr(0, s + 1);
    }
    return p;
}

WholeFile::WholeFile(int slot, const std::string& target)
    : slot_(slot), target_(target.empty() ? FILENAMES(slot) : target), slotName_(FILENAMES(slot)) {
    rt::Close(FILENUMS(slot));
    scratch_ = rt::OpenScratch(target_, FILENUMS(slot));
    FILENAMES(slot) = scratch_;
}

WholeFile::~WholeFile() {
    if (!placed_) {
        try {
            rt::Close(FILENUMS(slot_));
        } catch (const rt::RtError&) {
            // What it held is thrown away below.
        }
        rt::DropScratch(scratch_);
    }
    FILENAMES(slot_) = slotName_;
}

void WholeFile::Finish() {
    rt::StartWriteBack(FILENUMS(slot_));
    rt::Close(FILENUMS(slot_));
}

void WholeFile::Put() {
    rt::Close(FILENUMS(slot_));
    rt::PutScratch(scratch_, target_);
    placed_ = true;
}

int32_t PUTWHOLE(const std::string& scratch, const std::string& target) {
    try {
        rt::FileCopy(scratch, target, true);
    } catch (const rt::RtError& e) {
        return e.number;
    }
    return 0;
}

void WRITEWHOLE(const std::string& target, const std::string& bytes) { rt::WriteWhole(target, bytes); }

void MAKEPATH(const std::string& path, int32_t& err) {
    err = 0;
    if (rt::Exist(path + "*.*")) return;
    const std::string p = FNADDBS(path);
    // A folder that is there and takes a file is made already: every level
    // below would find itself there and pass the same write test.
    if (rt::DirExists(p) && rt::WriteTest(p)) return;
    bool first = true;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '/') continue;
        if (first) {
            first = false;
            continue;
        }
        try {
            rt::MkDir(p.substr(0, i + 1));
        } catch (const rt::RtError& e) {
            // The level exists, or cannot be made: tell them apart by whether a
            // file can be written in the deepest level that exists. (The root
            // of a volume, the old drive test, is not writable for a user here.)
            if (e.number == 75 && rt::WriteTest(FNDEEPDIR(p))) continue;
            err = e.number;
            return;
        }
    }
}

}  // namespace velnor
