#include "plots/plotstate.h"

namespace velnor {

void INITPLOTSTATE() { LINETAGS.Erase(); }

}  // namespace velnor
