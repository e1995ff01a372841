// The host's open-file dialog, stood in for: the add-on asks through ACAPI_Interface and
// the dialog answers the next queued choice (none when the queue is empty, as a cancel).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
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

namespace host {

class HostOpenDialog {
public:
    static HostOpenDialog& Get();
    static bool AnswersInterfaceCode(uint32_t code) { return code == APIIo_OpenFileDialogID; }

    // A single-selection dialog takes only the first path of a choice.
    void QueueChoice(std::vector<std::string> paths);
    // The requests shown so far, with what they answered.
    std::vector<HostOpenFileRequest> Requests() const;
    void Reset();

    GSErrCode OnInterface(uint32_t code, void* par1, void* par2);

private:
    mutable std::mutex mutex_;
    std::deque<std::vector<std::string>> choices_;
    std::vector<HostOpenFileRequest> requests_;
};

}  // namespace host
