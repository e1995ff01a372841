// The host's open-file dialog as the add-on asks for it through ACAPI_Interface.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/host/AddOnInterface.h"

// 'OPFD': par1 HostOpenFileRequest*; the chosen paths come back in its `chosen`.
constexpr uint32_t APIIo_OpenFileDialogID = HostCode("OPFD");

struct HostOpenFileRequest {
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // display text, "*.ext;*.ext"
    bool multiple = false;
    std::vector<std::string> chosen;
};
