// The host's own small window of the interactive mode: the add-on's menus, each one's title
// above a button per command. A click on a button asks for that command, which the host
// program chooses when the click's turn is over; closing the window ends the session.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "tools/host/HostOptions.h"

namespace tessaline_host {

// A menu text as the host shows it: the resource's control codes from the first "^" on
// are not shown.
std::string ShownMenuText(const std::string& text);

class HostMenuWindow {
public:
    // Opens the window with the menus the add-on registered.
    HostMenuWindow();
    ~HostMenuWindow();
    HostMenuWindow(const HostMenuWindow&) = delete;
    HostMenuWindow& operator=(const HostMenuWindow&) = delete;

    bool IsOpen() const;
    // The command asked for longest ago; false when none waits.
    bool TakeChoice(MenuChoice& choice);

private:
    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, intptr_t userData, intptr_t messageData);

    int16_t dialog_ = 0;
    bool closed_ = false;
    std::map<int16_t, MenuChoice> commands_;  // by button item
    std::deque<MenuChoice> asked_;
};

}  // namespace tessaline_host
