// The stand-in host's answer to the project information request: a project is open, saved
// as the file it names, unless a test or the host program says there is none.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/host/ProjectInfo.h"

namespace host {

class HostProjectInfo {
public:
    static HostProjectInfo& Get();
    static bool AnswersInterfaceCode(uint32_t code) { return code == APIEnv_ProjectID; }

    // `open` false: the requests answer that no project is open.
    void SetProjectOpen(bool open);
    void Reset();

    GSErrCode OnInterface(uint32_t code, void* par1, void* par2);

private:
    mutable std::mutex mutex_;
    bool open_ = true;
    std::string path_ = "C:\\Projects\\Tessaline.pln";
};

}  // namespace host
