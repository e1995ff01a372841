// The part-writing benchmarks' host: the add-on's classes registered and numbered, and
// the stand-in host installed afresh with one embedded library in the given folder.
#pragma once

#include <string>

#include "Src/ClassRegistration.h"
#include "Src/achost/HostText.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"
#include "tclass/ClassInfo.h"

namespace tslbench {

inline void InstallStandInLibrary(const std::string& folder)
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    host::StandInHost::Get().Reset();
    host::StandInHost::Get().Install();
    host::HostProject::Get().libraries.push_back({achost::LocationFromPath(folder)});
    host::HostProject::Get().embeddedLibrary = 0;
}

}  // namespace tslbench
