#include "program/reset.h"

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "core/timedate.h"
#include "course/instructions.h"
#include "course/revised.h"
#include "mainwindow/backup.h"
#include "options/optionrows.h"
#include "printouts/printer.h"
#include "rt/formhost.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"
#include "state/mainwindow.h"
#include "state/options.h"
#include "state/outputlist.h"
#include "state/plots.h"
#include "state/printouts.h"
#include "state/runsheet.h"
#include "state/textwindow.h"
#include "state/timer.h"

namespace velnor {

namespace {

// A window handler's run-time error that nothing trapped: the program's error box and flag.
void reportHandlerError(int number, const std::string& text) {
    FILEERR(number, 0, text);
    ERRFLAG = -1;
}

}  // namespace

void RESETALLSTATE() {
    INITGLOBALS();
    // Start values that the state alone cannot give: the editor found on this
    // machine and the flags of the first view role.
    EDITORCMD = FINDEDITOR();
    SETROLEFLAGS();
    INITFIELDS();
    INITFILESLOTS();
    INITMASTERDATA();
    INITSETTINGS();
    INITTIMEDATE();
    INITLATLONG();
    INITCOURSESTATE();
    INITREVISED();
    INITEDITSTATE();
    INITINSTRUCTIONS();
    INITTABLES();
    INITTABLEVERIFY();
    INITTEXTWINDOW();
    INITPLOTSTATE();
    INITPRINTSTATE();
    INITPRINTER();
    INITMAINSTATE();
    INITOUTPUTLIST();
    INITBACKUP();
    INITRUNSTATE();
    INITTIMERSTATE();
    INITOPTIONSTATE();
    INITOPTIONROWS();
    // The window framework below reports through the program and keeps its
    // window states in the program's table; installed here, each start and
    // each test fixture has them.
    rt::SetHandlerErrorReport(reportHandlerError);
    rt::SetWindowStates(&WINSTATE);
}

}  // namespace velnor
