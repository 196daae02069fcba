/*
 * Brings the program's shared state back to its start by running the start-value routines of its
 * areas one after another. State added to an area needs its start value in that area's routine, or
 * it keeps its old value through a reset.
 */
#include "core/reset.h"

#include "core/fields.h"
#include "core/fileslots.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/tableverify.h"
#include "core/timedate.h"
#include "course/instructions.h"
#include "course/revised.h"
#include "editor/editstate.h"
#include "course/state.h"
#include "mainwindow/backup.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/outputlist.h"
#include "mainwindow/textwindow.h"
#include "options/optionstate.h"
#include "plots/plotstate.h"
#include "printouts/printer.h"
#include "printouts/printstate.h"
#include "runsheet/runstate.h"
#include "timer/timerstate.h"

namespace velnor {

void RESETALLSTATE() {
    INITGLOBALS();
    INITFIELDS();
    INITFILESLOTS();
    INITMASTERDATA();
    INITSETTINGS();
    INITTIMEDATE();
    INITLATLONG();
    INITCOURSESTATE();
    INITREVISED();
    // Clears EDDIRTY and the change flags without saving, so edits worth keeping must be saved
    // before.
    INITEDITSTATE();
    INITINSTRUCTIONS();
    INITTABLES();
    INITTABLEVERIFY();
    INITTEXTWINDOW();
    INITPLOTSTATE();
    // Also puts the Print Manager code strings back.
    INITPRINTSTATE();
    INITPRINTER();
    INITMAINSTATE();
    INITOUTPUTLIST();
    INITBACKUP();
    INITRUNSTATE();
    INITTIMERSTATE();
    INITOPTIONSTATE();
}

}  // namespace velnor
