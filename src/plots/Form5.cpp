/*
 * Hands the working out of view rows to VIEWROWS.
 */
#include "plots/Form5.h"

#include "plots/viewoptions.h"

namespace velnor {

void Form5::VIEWEN() { VIEWROWS(); }

}  // namespace velnor
