// The stand-in host's answer to the project information request.
#include "platform/standin/HostProjectInfo.h"

#include "platform/gs/UniString.h"

namespace host {

// Answers the project information request from one shared instance. OnInterface writes the record
// from the open flag and the path, under the same mutex that SetProjectOpen takes.
HostProjectInfo& HostProjectInfo::Get()
{
    static HostProjectInfo info;
    return info;
}

void HostProjectInfo::SetProjectOpen(bool open)
{
    std::lock_guard lock(mutex_);
    open_ = open;
}

void HostProjectInfo::Reset() { SetProjectOpen(true); }

GSErrCode HostProjectInfo::OnInterface(uint32_t code, void* par1, void*)
{
    if (!AnswersInterfaceCode(code)) return APIERR_MISSINGFUNC;
    if (!par1) return APIERR_BADPARS;
    std::lock_guard lock(mutex_);
    auto& info = *static_cast<API_ProjectInfo*>(par1);
    // Cleared before the flag is read, so with no project open the caller gets the default record,
    // not its own earlier values.
    info = API_ProjectInfo{};
    if (open_) {
        info.untitled = false;
        info.location = new IO::Location(GS::UniString::FromUtf8(path_));
    }
    return NoError;
}

}  // namespace host
