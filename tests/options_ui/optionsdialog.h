#pragma once
// The options dialog on the fixture folder (RC-A-0 active, vessel 1 at 10
// knots), opened through the form table as the callers do.
#include <QApplication>
#include <QKeyEvent>

#include <functional>
#include <string>

#include "core/fields.h"
#include "core/masterdata.h"
#include "core/settings.h"
#include "options/OptionsForm.h"
#include "rt/qt/qtui.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/options.h"
#include "testsupport.h"
#include "keyboard.h"

namespace velnor::test {

using rt::qt::FromQ;

class OptionsDialog : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ReadFixtureFolder();
        ASSERT_EQ(EVCODE, "RC-A-0");
        FORMTBL(7) = &form;
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        FORMTBL(7) = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    // Opens job `job` through the form table; `act` runs while it is open.
    void Open(int job, const std::function<void(Form7&)>& act) {
        DBX7MODE = job;
        rt::qt::SetModalHook([&](rt::qt::FormBase&) {
            act(form);
            if (form.Loaded()) form.Unload(rt::qt::vbFormControlMenu);
        });
        FORMTBL(7)->ShowModal();
        rt::qt::SetModalHook(nullptr);
    }
    static std::string Note(QPlainTextEdit* t) { return rt::Replace(FromQ(t->toPlainText()), "\n", CRLF); }
    // Types a character into a row as the keyboard would.
    static std::string Typed(rt::qt::MaskedEdit* e, const QString& ch) {
        e->SetText("");
        e->setCursorPosition(0);
        test::TypeChar(e, static_cast<char>(ch.at(0).toLatin1()));
        return rt::Trim(e->Text());
    }

    Form7 form;
};

// A row's text as shown, without the mask's padding.
inline std::string Row(rt::qt::ControlArray<rt::qt::MaskedEdit>& rows, int i) { return rt::Trim(rows(i)->Text()); }

// The settings file as the next program start reads it.
inline void Reread() {
    GPSOPTS.Erase();
    PATHOPTS.Erase();
    READPTH();
}

}  // namespace velnor::test
