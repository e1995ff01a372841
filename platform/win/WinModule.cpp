// Module path through the dynamic linker; known folders from the environment.
#include "platform/win/WinModule.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/WinFiles.h"
#include "platform/win/WinFontsFolder.h"

namespace win {

namespace {

// dladdr reports the module by its file name; the module handle stands for that name.
struct ModuleRecord {
    std::string hostPath;
};

bool CopyOut(const std::string& text, char* buffer, DWORD size)
{
    if (text.size() >= size) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

BOOL GetModuleHandleExA(DWORD flags, const void* address, HMODULE* module)
{
    if (module == nullptr) return FALSE;
    *module = nullptr;
    if ((flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0) return FALSE;  // by name is not needed
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return FALSE;
    char resolved[PATH_MAX];
    const char* name = ::realpath(info.dli_fname, resolved) != nullptr ? resolved : info.dli_fname;
    // One record per module file for the life of the process, as a module handle lives.
    static std::mutex recordsLock;  // guards records
    static std::map<std::string, ModuleRecord> records;
    std::lock_guard<std::mutex> guard(recordsLock);
    ModuleRecord& record = records[name];
    record.hostPath = name;
    *module = reinterpret_cast<HMODULE>(&record);
    return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size)
{
    if (module == nullptr || buffer == nullptr || size == 0) return 0;
    const std::string path = FromHostPath(reinterpret_cast<ModuleRecord*>(module)->hostPath);
    const DWORD copied = static_cast<DWORD>(path.size() < size ? path.size() : size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return copied;
}

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, char* path)
{
    std::string host;
    if (folder == CSIDL_PERSONAL) {
        const char* documents = std::getenv("TSL_DOCUMENTS_FOLDER");
        const char* home = std::getenv("HOME");
        if (documents != nullptr && *documents != '\0') {
            host = documents;
        } else if (home != nullptr && *home != '\0') {
            host = std::string(home) + "/Documents";
        }
    } else if (folder == CSIDL_FONTS) {
        return path != nullptr && CopyOut(FontsFolderPath(), path, MAX_PATH) ? S_OK : E_FAIL;
    }
    if (host.empty() || path == nullptr) return E_FAIL;
    return CopyOut(FromHostPath(host), path, MAX_PATH) ? S_OK : E_FAIL;
}

}  // namespace win
