#pragma once
// The data editor over the fixture event RC-A-0 (active, its instructions and
// run sheet in place), shared by the editor tests that work on real files.
#include <gtest/gtest.h>

#include <string>

#include "core/fileslots.h"
#include "core/globals.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "course/state.h"
#include "editor/EditorForm.h"
#include "editor/editstate.h"
#include "fixtureevent.h"

namespace velnor {

class EditorEvent : public test::FixtureEventFolder {
protected:
    static constexpr const char* kTitle = "RC-A-0 - Redcliffe Committee Course";

    void SetUp() override {
        FixtureEventFolder::SetUp();
        Event("-0/-A/RC");
        EVTITLE = kTitle;
        PSCOUNT(0) = 1;
        PSROWS(-2, 0) = "0 .1";
        PSROWS(0, 0) = "";
        for (int i = 1; i <= 3; ++i) EVSPECS(i, 0) = "";
        ORIGLAT = -27, ORIGLON = 153, TRANGLE = 35, TRRANGE = 2;
        FMTSET(0, 2) = 0, FMTSET(1, 2) = 3, FMTSET(2, 2) = 3;
        FMTSET(1, 0) = 3, FMTSET(2, 0) = 3;
        DISTDEC = LLDEC = 3;
        test::Spit(FILENAMES(7), test::Slurp(test::Fixture("events/RC-A-0RE.DAT")));
        ui.Reset();
    }
    void TearDown() override {
        if (form.Loaded()) form.Unload();
        FixtureEventFolder::TearDown();
    }
    void Role(int full, int stdr, int comm, int comp) { ROLEFULL = full, ROLESTD = stdr, ROLECOMM = comm, ROLECOMP = comp; }
    void Open(int mode) {
        EDMODE = mode;
        form.Load();
    }
    std::string Body(int i) { return form.sitxEdit1(i)->Text(); }
    Form3 form;
};

}  // namespace velnor
