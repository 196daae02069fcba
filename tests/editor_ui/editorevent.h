#pragma once
// The fixture event RC-A-0 made active, with its run sheet and the settings
// its files were written with, for editor tests over real files; and the data
// editor over it as the start-up leaves it.
#include <gtest/gtest.h>

#include <string>

#include "core/fileslots.h"
#include "core/latlong.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "editor/EditorForm.h"
#include "fixtureevent.h"
#include "state/core.h"
#include "state/course.h"
#include "state/editor.h"

namespace velnor {
namespace test {

class EditorEventFolder : public FixtureEventFolder {
protected:
    void SetUp() override {
        FixtureEventFolder::SetUp();
        Event("-0/-A/RC");
        EVTITLE = "RC-A-0 - Redcliffe Committee Course";
        PSCOUNT(0) = 1;
        PSROWS(-2, 0) = "0 .1";
        PSROWS(0, 0) = "";
        for (int i = 1; i <= 3; ++i) EVSPECS(i, 0) = "";
        ORIGLAT = -27, ORIGLON = 153, TRANGLE = 35, TRRANGE = 2;
        FMTSET(0, 2) = 0, FMTSET(1, 2) = 3, FMTSET(2, 2) = 3;
        FMTSET(1, 0) = 3, FMTSET(2, 0) = 3;
        DISTDEC = LLDEC = 3;
        Spit(FILENAMES(7), Slurp(Fixture("events/RC-A-0RE.DAT")));
    }
};

}  // namespace test

class EditorEvent : public test::EditorEventFolder {
protected:
    static constexpr const char* kTitle = "RC-A-0 - Redcliffe Committee Course";

    void SetUp() override {
        EditorEventFolder::SetUp();
        ui.Reset();
    }
    void TearDown() override {
        if (form.Loaded()) form.Unload();
        EditorEventFolder::TearDown();
    }
    void Role(int full, int stdr, int comm, int comp) { ROLEFULL = full, ROLESTD = stdr, ROLECOMM = comm, ROLECOMP = comp; }
    void Open(int mode) {
        // A close prompt that kept the window open would leave the old mode's rows in place.
        ASSERT_FALSE(form.Loaded()) << "the editor is still open in mode " << EDMODE;
        EDMODE = mode;
        form.Load();
    }
    std::string Body(int i) { return form.sitxEdit1(i)->Text(); }
    Form3 form;
};

}  // namespace velnor
