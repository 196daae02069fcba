#pragma once
// The plot window. Its state outlives its widgets between openings.
#include "rt/form.h"

namespace velnor {

struct Form5State {
    int loaded = 0;  // -1 while the window is open
};

class Form5 : public rt::Form {
public:
    void ShowModal() override {}
    // Works out the mask row in force (PLOTVIEW) and the layer flags
    // (PLOTLAYERS) from the plot kind, resolution, Fine width and role.
    static void VIEWEN();

    Form5State st;
};

}  // namespace velnor
