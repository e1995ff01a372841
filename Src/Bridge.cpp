// The bridge file: its place and name, writing and removal.
#include "Src/Bridge.h"

#include "foundation/Files.h"
#include "foundation/Folders.h"
#include "foundation/InstallationFolders.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "platform/host/BridgeFile.h"

namespace tbridge {

TBridge::~TBridge()
{
    if (!path.empty()) tutil::RemoveFile(path);
}

std::string TBridge::GetFilePath()
{
    if (!path.empty()) return path;
    std::string folder, name;
    GetFileLocation(folder, name);
    if (folder.empty() || name.empty()) return {};
    if (!tutil::CreateFolderPath(folder)) return {};
    path = tutil::JoinPath(folder, name) + "." + tutil::UIntToText(host::CurrentProcessId());
    return path;
}

bool TBridge::Publish()
{
    const std::string file = GetFilePath();
    if (file.empty()) return false;
    // A file of the same name may be the leftover of an earlier process that had this
    // process id; it is replaced by a new private file, never written through.
    return host::WriteBridgeFile(file, std::to_string(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this))));
}

}  // namespace tbridge

void Bridge::GetFileLocation(std::string& folder, std::string& name) const
{
    folder = tutil::JoinPath(tutil::GetDataFolder(), "temp");
    name = "youCanDeleteThisFileIfArchiCadIsNotRunning";
}
