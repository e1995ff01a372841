// The open-file dialog's queued choices and recorded requests.
#include "platform/standin/HostOpenDialog.h"

namespace host {

// Answers open-file requests from a queue of path lists, first in, first out, and keeps a copy of
// the requests as they were answered. One mutex guards both lists.
HostOpenDialog& HostOpenDialog::Get()
{
    static HostOpenDialog dialog;
    return dialog;
}

void HostOpenDialog::QueueChoice(std::vector<std::string> paths)
{
    std::lock_guard lock(mutex_);
    choices_.push_back(std::move(paths));
}

std::vector<dg::OpenFileRequest> HostOpenDialog::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void HostOpenDialog::Reset()
{
    std::lock_guard lock(mutex_);
    choices_.clear();
    requests_.clear();
}

bool HostOpenDialog::OnOpenFile(dg::OpenFileRequest& request)
{
    std::lock_guard lock(mutex_);
    // Cleared first, so an unanswered request carries no paths from before.
    request.chosen.clear();
    const bool answered = !choices_.empty();
    if (answered) {
        request.chosen = std::move(choices_.front());
        choices_.pop_front();
        if (!request.multiple && request.chosen.size() > 1) request.chosen.resize(1);
    }
    // Recorded after the answer is filled in, and also when nothing was queued.
    requests_.push_back(request);
    return answered;
}

}  // namespace host
