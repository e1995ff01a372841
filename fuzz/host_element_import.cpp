// Fuzz target of the host-element import: the input is a stand-in project description;
// a description that reads fills the stand-in host's project, and its selection goes
// through the add-on's import ("Import from ARCHICAD..."), answered "Local" or "Global"
// by the input's length. The import must make a scene or refuse the selection without a
// crash, a read out of bounds or a leak, and a scene it makes must be one the scene
// stream writes and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/ClassRegistration.h"
#include "foundation/UserInterface.h"
#include "import/HostElementImport.h"
#include "import/MessageLog.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/ProjectDescription.h"
#include "platform/standin/StandInHost.h"
#include "tclass/ClassInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    tutil::InstallUserInterface(&archiCad::ui::UIContext::Get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::StandInHost& standIn = host::StandInHost::Get();
    standIn.Reset();
    standIn.Install();
    std::string error;
    if (!host::ReadProjectDescription(std::string(reinterpret_cast<const char*>(data), size), host::HostProject::Get(),
                                      &error))
        return 0;
    standIn.QueueAlertAnswer(size % 2 == 0 ? 1 : 2);  // "Local", "Global"
    const std::unique_ptr<te3d::Scene> scene(ImportHostElements());
    if (scene) {
        std::vector<uint8_t> bytes;
        if (!SceneStream::Write(*scene, bytes)) std::abort();
        te3d::Scene read;
        if (SceneStream::Read(bytes.data(), bytes.size(), read, nullptr) != SceneStream::ReadResult::ok) std::abort();
    }
    MessageLog::GlobalMutex().Lock();
    MessageLog::Global().messages.clear();
    MessageLog::GlobalMutex().Unlock();
    return 0;
}
