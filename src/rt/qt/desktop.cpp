/*
 * Routes clipboard access and popup menus through two process-wide overrides, a clipboard pointer
 * and a popup hook, and falls back to Qt while these are unset.
 */
#include "rt/qt/desktop.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "rt/qt/qtui.h"

namespace rt::qt {

namespace {

class SystemClipboard : public Clipboard {
public:
    void Clear() override {
        if (auto* c = QGuiApplication::clipboard()) c->clear();
    }
    void SetText(const std::string& text) override {
        if (auto* c = QGuiApplication::clipboard()) c->setText(ToQ(text));
    }
    void SetImage(const QImage& image) override {
        if (auto* c = QGuiApplication::clipboard()) c->setImage(image);
    }
    std::string Text() const override {
        auto* c = QGuiApplication::clipboard();
        return c ? FromQ(c->text()) : std::string();
    }
    QImage Image() const override {
        auto* c = QGuiApplication::clipboard();
        return c ? c->image() : QImage();
    }
};

// Borrowed, not owned: whoever installs a clipboard keeps it alive until another one or nullptr
// replaces it.
Clipboard* current = nullptr;
std::function<QAction*(QMenu*)>& popupHook() {
    static std::function<QAction*(QMenu*)> h;
    return h;
}

}  // namespace

Clipboard& clipboard() {
    static SystemClipboard system;
    return current ? *current : system;
}

void SetClipboard(Clipboard* c) { current = c; }

QAction* PopupMenu(QMenu* menu, const QPoint& globalPos) {
    // With a hook set, exec is skipped here, so this call itself shows no menu and does not wait
    // for the user.
    if (popupHook()) return popupHook()(menu);
    return menu->exec(globalPos);
}

void SetPopupHook(std::function<QAction*(QMenu*)> hook) { popupHook() = std::move(hook); }

QAction* MenuItem(QMenu* menu, const std::string& caption) {
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        // text() returns a copy, so removing the marks leaves the action alone: "&Copy" matches
        // "Copy", but not "copy".
        if (FromQ(a->text().remove(QLatin1Char('&'))) == caption) return a;
    }
    return nullptr;
}

}  // namespace rt::qt
