/*
 * Passes modal openings and closings to one replaceable watcher, which is borrowed and must
 * outlive its installation.
 */
#include "rt/form.h"

namespace rt {

namespace {
ModalWatch*& watcher() {
    static ModalWatch* w = nullptr;
    return w;
}
}  // namespace

void SetModalWatch(ModalWatch* watch) { watcher() = watch; }

void ModalOpening(Form& shown) {
    if (watcher()) watcher()->Opening(shown);
}

void ModalClosed(Form& shown) {
    if (watcher()) watcher()->Closed(shown);
}

}  // namespace rt
