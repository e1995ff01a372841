// Who answers the dialog manager's alerts, context menus, mouse position and open-file
// dialog in the user's place: the stand-in host installs its queues of answers and its
// records here, which the host program's options and the tests fill and read. Every add-on
// of the process and the host share them, as they share the one dialog manager. Without an
// installed answer an alert and the open-file dialog are left to the scripted user alone
// (DGScriptedUser.h), a context menu is dismissed and the mouse stands at (0, 0).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace DG {
class Menu;
struct NativePoint;
}  // namespace DG

namespace dg {

// An alert as it is shown: its texts, its buttons (empty: none) and the button the scripted
// user clicked on it, 0 when the user left it to the host's answer.
struct AlertRequest {
    int16_t kind = 0;
    std::string title, largeText, smallText;
    std::array<std::string, 3> buttons;
    int16_t clicked = 0;
};

// The open-file dialog as it is shown, with what was chosen in it.
struct OpenFileRequest {
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // display text, "*.ext;*.ext"
    bool multiple = false;
    std::vector<std::string> chosen;
};

struct UserAnswers {
    // The number (1 to 3) of the pressed button.
    int16_t (*alert)(const AlertRequest& alert) = nullptr;
    // The chosen command number, 0 when the menu was dismissed.
    int32_t (*contextMenu)(const DG::Menu& root, const DG::NativePoint& at, bool flag) = nullptr;
    // True when a choice waits for the next context menu, which then answers it before a
    // person at the windowed mode is asked.
    bool (*contextMenuChoiceQueued)() = nullptr;
    void (*mousePosition)(DG::NativePoint& position) = nullptr;
    // True when it answered (`chosen` empty for a cancel); false leaves the dialog to the
    // scripted user's file lines.
    bool (*openFile)(OpenFileRequest& request) = nullptr;
};

// The answers installed now; the stand-in host fills them and empties them again.
UserAnswers& InstalledUserAnswers();

}  // namespace dg
