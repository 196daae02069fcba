#pragma once
// The plot window of the fixture event's course, driven headless: opened with
// an action to run while it shows, keys typed on its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <functional>

#include "courseplotfolder.h"
#include "plots/PlotForm.h"
#include "rt/qt/desktop.h"
#include "rt/qt/qtui.h"
#include "state/core.h"
#include "state/plots.h"

namespace velnor::test {

class PlotWindowFixture : public CoursePlotFolder {
protected:
    void SetUp() override {
        CoursePlotFolder::SetUp();
        rt::qt::SetClipboard(&clip);
        FORMTBL(5) = &form;
    }
    void TearDown() override {
        rt::qt::SetModalHook(nullptr);
        rt::qt::SetPopupHook(nullptr);
        rt::qt::SetClipboard(nullptr);
        for (int i = 0; i <= 8; ++i) FORMTBL(i) = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FixtureEventFolder::TearDown();
    }
    // Opens the window; `act` runs while it is open, then it closes unless it closed itself.
    void Open(const std::function<void(Form5&)>& act = {}) {
        rt::qt::SetModalHook([&](rt::qt::FormBase&) {
            if (act) act(form);
            if (form.Loaded()) form.Unload(rt::qt::vbFormControlMenu);
        });
        form.ShowModal();
        rt::qt::SetModalHook(nullptr);
    }
    // A key as the user types it on the picture.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& chars = {}) {
        QWidget* target = form.Pict1 ? form.Pict1.data() : form.Widget();
        QKeyEvent press(QEvent::KeyPress, key, mods, chars);
        QApplication::sendEvent(target, &press);
        if (!form.Loaded()) return;
        QKeyEvent release(QEvent::KeyRelease, key, mods, chars);
        QApplication::sendEvent(target, &release);
    }

    Form5 form;
    rt::qt::ScriptedClipboard clip;
};

}  // namespace velnor::test
