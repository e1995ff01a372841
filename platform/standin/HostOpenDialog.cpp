// The stand-in host's open-file dialog: queued choices, recorded requests.
#include "platform/standin/HostOpenDialog.h"

namespace host {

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

std::vector<HostOpenFileRequest> HostOpenDialog::Requests() const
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

GSErrCode HostOpenDialog::OnInterface(uint32_t code, void* par1, void*)
{
    auto* request = static_cast<HostOpenFileRequest*>(par1);
    if (code != APIIo_OpenFileDialogID || !request) return APIERR_BADPARS;
    std::lock_guard lock(mutex_);
    request->chosen.clear();
    if (!choices_.empty()) {
        request->chosen = std::move(choices_.front());
        choices_.pop_front();
        if (!request->multiple && request->chosen.size() > 1) request->chosen.resize(1);
    }
    requests_.push_back(*request);
    return NoError;
}

}  // namespace host
