// The open-file dialog's answers in the user's place: each dialog the add-on shows is
// answered with the next queued choice; with none queued it is left to the scripted user's
// file lines, and without those it is cancelled.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/dg/DGUserAnswers.h"

namespace host {

class HostOpenDialog {
public:
    static HostOpenDialog& Get();

    // A single-selection dialog takes only the first path of a choice.
    void QueueChoice(std::vector<std::string> paths);
    // The dialogs shown so far, with what the queue answered.
    std::vector<dg::OpenFileRequest> Requests() const;
    void Reset();

    // The dialog manager's question: true when a queued choice answered it.
    bool OnOpenFile(dg::OpenFileRequest& request);

private:
    mutable std::mutex mutex_;
    std::deque<std::vector<std::string>> choices_;
    std::vector<dg::OpenFileRequest> requests_;
};

}  // namespace host
