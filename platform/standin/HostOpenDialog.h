// The host's open-file dialog, stood in for: it answers each request of the add-on with
// the next queued choice (none when the queue is empty, as a cancel).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/OpenFileRequest.h"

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
