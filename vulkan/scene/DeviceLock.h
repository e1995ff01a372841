// The device lock: the one re-entrant lock that guards the active scene and every device
// object against the view threads. It is also the scene lock, so lower subsystems take it
// here without knowing the device; the main device uses this same lock as its deviceLock.
#pragma once

#include "foundation/Mutex.h"

namespace tgl {

tutil::Mutex& DeviceLock();

// Held around every modal question (alerts, file dialogs, context menus, question pages):
// the asking thread gives up its hold on the device lock while the user answers, so the
// views go on drawing and no view thread waits on a question; the hold is retaken, as
// deep as it was, when the question ends.
class ModalQuestionScope {
public:
    ModalQuestionScope() : released_(DeviceLock()) {}

private:
    tutil::ScopedRelease released_;
};

}  // namespace tgl
