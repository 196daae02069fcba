#include "mainwindow/startmarker.h"

#include "rt/files.h"
#include "rt/strings.h"
#include "rt/ui.h"
#include "state/core.h"

namespace velnor {

namespace {

// P of the boxes: the current folder upper-cased and the program's name.
std::string programText() { return rt::UCase(rt::CurDir()) + "/" + "Velnor "; }

// The copy holding the marker runs for sure: this one says so.
void sayRunning() {
    const std::string p = programText();
    rt::ui().MsgBox(p + "is already RUNNING in this folder." + CRLF + CRLF +
                        "Check if the program has been minimised to" + CRLF +
                        "the TASK BAR at the BOTTOM of the screen" + CRLF + "and reinstate VELNOR from there." + CRLF,
                    16, "VELNOR");
}

}  // namespace

bool TAKEOPENED(const std::string& path, const std::string& stamp) {
    switch (rt::TakeMarker(path, stamp)) {
        case rt::MarkerTake::Taken: return true;
        case rt::MarkerTake::InUse: sayRunning(); return false;
        case rt::MarkerTake::NoLock:
        case rt::MarkerTake::Failed: break;
    }
    // Where the folder takes no locks, or nothing at the marker's name can be
    // held, the user tells.
    const std::string p = programText();
    const std::string q = p + "appears to be currently RUNNING ??" + CRLF + CRLF +
                          "Check if the program has been minimised to" + CRLF +
                          "the TASK BAR at the BOTTOM of the screen." + CRLF +
                          "If so, click 'Cancel' to exit and reinstate VELNOR from there." + CRLF + CRLF + "If " + p +
                          "does NOT appear to be" + CRLF + "already running (make sure), click 'OK'." + CRLF;
    if (rt::ui().MsgBox(q, 273, "VELNOR") != rt::vbOK) return false;
    // Another copy asked at the same time may have gone on first: its marker
    // is never removed from under it.
    if (rt::TakeMarker(path, stamp, true) == rt::MarkerTake::InUse) {
        sayRunning();
        return false;
    }
    return true;
}

}  // namespace velnor
