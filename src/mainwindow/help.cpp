#include "mainwindow/help.h"

namespace velnor {

void SHOWHELP() {}

}  // namespace velnor
