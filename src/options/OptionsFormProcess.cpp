// The options dialog's Process, Cancel and Help: store the rows, test the
// paths the job names and run the job.
#include <string>

#include "core/fileslots.h"
#include "core/format.h"
#include "core/messages.h"
#include "core/text.h"
#include "options/OptionsForm.h"
#include "options/csvexchange.h"
#include "options/gpxfile.h"
#include "options/optionrows.h"
#include "options/optionstrings.h"
#include "rt/files.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "runsheet/gpsrunsheet.h"
#include "state/core.h"
#include "state/editor.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "timer/legloader.h"

namespace velnor {

using rt::qt::FromQ;

namespace {
void stop(const std::string& text) { SHOWMSG(-1, 0, 16, text); }
}  // namespace

// A name typed into a row that cannot name a file is refused, the row to mend focused.
bool Form7::nameTest(const std::string& name, QWidget* row) {
    // FNNAMECHK answers with the reason a name is refused, and an empty answer means it is
    // accepted. row may be null, in which case the message is shown and the focus stays where it
    // was.
    const std::string why = FNNAMECHK(name);
    if (why.empty()) return true;
    stop("ERROR - File Name" + CRLF + CRLF + "'" + FNMSGTEXT(name) + "'" + CRLF + "cannot be a file name: " + why + "." + CRLF +
         CRLF + "Processing aborted.");
    if (row) row->setFocus();
    return false;
}

void Form7::Command1_Click(int index) {
    Run("Command1_Click", [&] {
        if (index == 0) {
            process();
        } else if (index == 1) {
            // Cleared before unloading so that leaving this way can be told from a finished job:
            // jobs 1, 5 and 6 set the flag to -1 before they unload.
            OKFLAG(0) = 0;
            Unload(rt::qt::vbFormCode);
        } else if (index == 2) {
            // The letter is picked by position: job 1 gives "E", job 2 "F" and job 3 "T". For the
            // other jobs HELPTOPIC keeps the value it already has.
            if (job_ >= 1 && job_ <= 3) HELPTOPIC = std::string(1, "EFT"[job_ - 1]);
            SHOWHELP();
        }
    });
}

// Each test number is a separate step, and process chains them with short-circuit operators so
// that the first refusal ends the chain. OKFLAG(1) starts as passed and is cleared on failure.
// Test 1 makes the folder, 2 checks the extension and perhaps that the file exists, 3 asks before
// overwriting and 4 shows the result.
bool Form7::pathTest(int test, const std::string& folder, const std::string& path, bool mustExist) {
    OKFLAG(1) = -1;
    switch (test) {
        case 1: {
            const std::string bare = FNEDGECH(-1, folder, "/");
            if (FNBLANK(bare)) {
                stop("ERROR ***" + CRLF + CRLF + "Path Name Absent");
                OKFLAG(1) = 0;
                break;
            }
            int32_t err = 0;
            // The folder is really created, not just checked, so it may remain even when a later
            // test stops the job.
            MAKEPATH(folder, err);
            if (err) {
                stop("Target Path:- " + CRLF + CRLF + "  " + folder + CRLF + CRLF + "is bad or not createable." + CRLF +
                     "(Maybe external device not connected?)");
                OKFLAG(1) = 0;
            }
            break;
        }
        case 2:
            if (!FNHASEXT(path)) {
                stop("File Name absent from the Data or the Name" + CRLF +
                     "doesn't have an extension, maybe .tbl or .csv etc" + CRLF + CRLF + "Processing aborted.");
                // Existence is asked for by the import jobs; an export passes false because its
                // file may be new.
                OKFLAG(1) = 0;
            } else if (mustExist && !rt::Exist(path)) {
                stop("File:- " + CRLF + CRLF + "  " + path + CRLF + "Not Found." + CRLF + CRLF + "Processing aborted.");
                OKFLAG(1) = 0;
            }
            break;
        case 3:
            if (rt::Exist(path)) {
                SHOWMSG(-1, 0, 36,
                        "File:- " + CRLF + CRLF + "  " + path + CRLF + CRLF + "already exists." + CRLF + CRLF +
                            "Overwrite (Y/N)?");
                // The answer to the question comes back in OKFLAG(0), so this test can change that
                // flag as well as its own. When the file does not exist, no question is asked and
                // the test passes.
                OKFLAG(1) = OKFLAG(0) ? -1 : 0;
            }
            break;
        case 4:
            // The editor takes the path as one argument: no quotes around it. A
            // blank path pauses on the files the job opened itself; without an
            // editor there is nothing to pause for (the message said so).
            if (FNBLANK(path) ? EDSHELL != 0 : EDITFILE(EDITORCMD, path))
                SHOWMSG(-1, 0, 32,
                        "Velnor was paused to display the File data." + CRLF + CRLF + "Click [OK] to continue.");
            break;
        default: break;
    }
    // Focus is moved only for a bad folder. Job 2 takes its folder from the combo, the others from
    // the path row.
    if (!OKFLAG(1) && test == 1) {
        if (job_ == 2)
            Combo1(0)->setFocus();
        else if (sitxEdit11.Has(1))
            sitxEdit11(1)->setFocus();
    }
    return OKFLAG(1) != 0;
}

// SAVEX runs first because the jobs read the stored settings as well as the rows, and because it
// is what finds absent import data.
void Form7::process() {
    SAVEX();
    if (BADDATA) {
        stop("ERROR - Bad Data detected. Could be:-" + CRLF + CRLF + "1. Incorrect or Absent text data." + CRLF +
             "2. A specified Path or Path\\File not found." + CRLF + CRLF + "Action Aborted.");
        return;
    }
    // The stored state becomes the new starting point, so closing the dialog afterwards asks about
    // later edits alone. With bad data the return above skips this and the earlier comparison
    // stays.
    SNAPTXT[0] = SNAPTXT[1];
    OKFLAG(0) = 0;
    switch (job_) {
        case 1:
            OKFLAG(0) = -1;
            // The result packs the chosen spacing option and the decimal points from row 3, with
            // "~" between them.
            DBXRESULT = " " + FNSTR(CSOptList1(0)->ListIndex()) + "~" + FNSQUEEZE(0, rowText(1, 3));
            Unload(rt::qt::vbFormCode);
            break;
        case 2: {
            const std::string folder = FNEDGECH(2, FromQ(Combo1(0)->currentText()), "/");
            // The builder takes the name trimmed from the stored settings.
            const std::string name = rt::Trim(rowText(1, 1));
            const std::string file = folder + name + ".gpx";
            // The name is tested before anything touches the disk, then the folder is made, and
            // last comes the overwrite question. Any refusal leaves the builder uncalled, while
            // the file list below is refreshed either way.
            if (nameTest(name, sitxEdit10(1)) && pathTest(1, folder, file, false) && pathTest(3, folder, file, false))
                BLDGPXFILE();
            FILELST();
            break;
        }
        case 3: {
            int op = CSOptList1(0)->ListIndex() + 1;
            if (op > 2) break;
            MSEPTR(11);
            BLDGPSRS(op);
            // GPSCAP(1) above GPSCAP(0) means the build ran out of room. OKFLAG(0) is cleared so
            // the editor isn't opened on that sheet.
            if (GPSCAP(1) > GPSCAP(0)) {
                MSEPTR(1);
                OKFLAG(0) = 0;
                stop("Building the Velnor GPS Run Sheet:-" + CRLF + CRLF + "Configuration exceeded." + CRLF + CRLF +
                     "The user specified Pre-Start overall distance is too long" + CRLF +
                     "and/or the Incr./Inter. value is too small." + CRLF + CRLF +
                     "Reduce/Increase values as appropriate.");
            }
            // The flag was cleared before the switch, so it can be set here only if the build
            // itself did it.
            if (OKFLAG(0)) {
                EDMODE = 5;
                if (FORMTBL(3)) FORMTBL(3)->ShowModal();
            }
            MSEPTR(1);
            break;
        }
        // SAVEX has already stored the settings, so closing is all that is left.
        case 4:
            Unload(rt::qt::vbFormCode);
            break;
        case 5: case 6: {
            // The row is blank-padded to its mask, so the typed path is the trimmed text.
            const std::string path = rt::Trim(rowText(2, 1));
            if (pathTest(2, FNFDIR(path), path, true)) {
                OKFLAG(0) = -1;
                Unload(rt::qt::vbFormCode);
            } else {
                // The dialog stays open for another try. saveCsvJob clears BADDATA the next time
                // it reads the import rows.
                BADDATA = -1;
            }
            break;
        }
        case 7: case 8: case 9: {
            const std::string path = rt::Trim(rowText(2, 1));
            const std::string folder = FNFDIR(path);
            // No name at all is the name test's to report.
            const std::string name = path.substr(path.rfind('/') + 1);
            // The overwrite question comes last, so it isn't asked about a path that another test
            // refuses.
            if ((!name.empty() && !nameTest(name, sitxEdit11(1))) || !pathTest(1, folder, path, false) ||
                !pathTest(2, folder, path, false) ||
                !pathTest(3, folder, path, false))
                break;
            DBXRESULT = path;
            // Cleared before the run so that test 4, given a blank path for job 9, sees only an
            // editor opened by this export.
            EDSHELL = 0;
            int failed = 0;
            if (job_ == 7) {
                CSVIMEX(3, 0, failed);
            } else if (job_ == 8) {
                int count = 0;
                std::string queue, unit;
                GETTMRRSHT(-1, 0, 0, 0, count, queue, unit);
            } else {
                CSVIMEX(5, CSOptList1(0)->ListIndex() + 1, failed);
            }
            // The course export opens its own files.
            pathTest(4, folder, job_ == 9 ? "" : path, false);
            // An export leaves the dialog open, ready for another file, and the list is read again
            // to show the new one.
            Command1(0)->setFocus();
            FILELST();
            break;
        }
        default: break;
    }
}

}  // namespace velnor
