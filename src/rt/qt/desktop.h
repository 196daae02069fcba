#pragma once
// Two seams of the desktop the plot window needs: the clipboard (text and
// image) and popup menus shown at the pointer. The Qt side is the default;
// tests install the scripted doubles and read back what was copied and shown.
#include <QImage>
#include <QPoint>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace rt::qt {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetImage(const QImage& image) = 0;
    virtual std::string Text() const = 0;
    virtual QImage Image() const = 0;
};

Clipboard& clipboard();
void SetClipboard(Clipboard* c);  // nullptr restores the system clipboard

// Keeps what was copied in memory.
class ScriptedClipboard : public Clipboard {
public:
    void Clear() override {
        text.clear();
        image = QImage();
    }
    void SetText(const std::string& t) override { text = t; }
    void SetImage(const QImage& i) override { image = i; }
    std::string Text() const override { return text; }
    QImage Image() const override { return image; }

    std::string text;
    QImage image;
};

// Shows a popup menu at a global position and returns the item picked, or
// nullptr when none was. The hook, when set, stands in for the user: it gets
// the menu with its items as they would show and returns the pick.
QAction* PopupMenu(QMenu* menu, const QPoint& globalPos);
void SetPopupHook(std::function<QAction*(QMenu*)> hook);
// The visible item of a menu whose caption is the text (without "&"), or nullptr.
QAction* MenuItem(QMenu* menu, const std::string& caption);

}  // namespace rt::qt
