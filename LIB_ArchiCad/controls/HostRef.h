// archiCad::ui::HostRef: where a control's host item lives. Every host call on a control's
// item passes the dialog id of its host reference and the control's own item id.
#pragma once

#include <cstdint>

namespace archiCad::ui {

struct HostRef {
    int16_t itemId = 0;    // the host item that holds the control items (a page's tab page item)
    int16_t dialogId = 0;  // the host dialog that owns them; 0: none
};

}  // namespace archiCad::ui
