// The channel table and the functions the engine calls; nothing thrown leaves them.
#include "platform/gdx/GdlExtension.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "platform/gdx/BridgeRecord.h"
#include "platform/gdx/GdlArguments.h"
#include "platform/gdx/ModuleImage.h"
#include "platform/win/WinModule.h"

namespace gdx {

namespace {

// Gives the engine a table of functions that open numbered channels to the add-on and send values
// through them. Open stores the target that ReachBridge fills in, Output looks it up, converts the
// values and calls its entry, and Close forgets it. The channel map is shared between threads
// under a mutex, but the failure text belongs to a thread, so Failure has to be called on the
// thread whose call failed. ExtensionFunctions comes first, because it sets the version from which
// Open builds the add-on's path.
std::atomic<int> addOnVersion{0};
std::mutex channelsMutex;
std::map<int32_t, BridgeTarget> channels;
thread_local std::string lastFailure;

// Documents joined with "Tessaline" and "temp", where the add-on writes the bridge file.
std::string BridgeFolder()
{
    char documents[win::MAX_PATH];
    // The empty result is the failure signal that Open tests for.
    if (win::FAILED(win::SHGetFolderPathA(nullptr, win::CSIDL_PERSONAL, nullptr, win::SHGFP_TYPE_CURRENT, documents)))
        return {};
    return std::string(documents) + "\\Tessaline\\temp";
}

// The add-on build of the extension's host version, beside the extension.
std::string AddOnPath()
{
    const std::filesystem::path own = OwnModulePath();
    // A host version of 27 gives "tessaline_27.so" in the extension's own folder.
    return (own.parent_path() / ("tessaline_" + std::to_string(addOnVersion.load()) + ".so")).string();
}

// The scripts open "nofile" read-only: neither the file name nor the parameters change
// what a channel reaches.
int32_t Open(const char*, const char*)
{
    try {
        lastFailure.clear();
        BridgeTarget target;
        const std::string folder = BridgeFolder();
        if (folder.empty()) {
            lastFailure = "the Documents folder is not known";
            return -1;
        }
        // The bridge is reached before the lock is taken, so a slow OPEN does not hold up other
        // channels.
        if (!ReachBridge(folder, AddOnPath(), target, lastFailure)) return -1;
        const std::lock_guard<std::mutex> lock(channelsMutex);
        // Counting up from 0 finds the first gap: with 0, 1 and 3 in use the new channel is 2. The
        // search and the insertion share one lock, so two threads cannot take the same number.
        int32_t channel = 0;
        while (channels.count(channel) != 0) ++channel;
        channels[channel] = target;
        return channel;
    } catch (...) {
        lastFailure = "OPEN failed: out of memory";
        return -1;
    }
}

int32_t Output(int32_t channel, const GDLExtensionValue* values, size_t count, const GDLExtensionCall* call)
{
    try {
        lastFailure.clear();
        BridgeTarget target;
        {
            const std::lock_guard<std::mutex> lock(channelsMutex);
            const auto found = channels.find(channel);
            if (found == channels.end()) {
                lastFailure = "OUTPUT on channel " + std::to_string(channel) + ", which is not open";
                return -1;
            }
            // The target is copied so that the lock is released before the add-on runs; an entry
            // that calls back into Open or Close would otherwise block on this mutex.
            target = found->second;
        }
        if (!call || !call->output) {
            lastFailure = "OUTPUT without the engine's output interface";
            return -1;
        }
        ArgumentList list;
        if (!ToArgumentList(values, count, list, lastFailure)) return -1;
        const TRANMAT identity;
        const int16_t* request = call->requestValues;
        // The argument and text arrays belong to the local list, so their pointers hold only until
        // this call returns. The entry's own result goes back to the engine unchanged.
        return target.entry(target.handler, list.arguments.data(), list.arguments.size(), list.texts.data(),
                            list.texts.size(), call->output, call->transformation ? call->transformation : &identity,
                            request[0], request[1], request[2], request[3], request[4], request[5], true);
    } catch (...) {
        lastFailure = "OUTPUT failed: out of memory";
        return -1;
    }
}

void Close(int32_t channel)
{
    const std::lock_guard<std::mutex> lock(channelsMutex);
    // Erasing a number that is not open does nothing.
    channels.erase(channel);
}

// The pointer refers to the calling thread's string, so a later Open or Output on that thread can
// change or invalidate it.
const char* Failure() { return lastFailure.c_str(); }

const GDLExtensionFunctions kFunctions = {"tessaline_GDL", Open, Output, Close, Failure};

}  // namespace

const GDLExtensionFunctions* ExtensionFunctions(uint32_t interfaceVersion, int hostVersion)
{
    if (interfaceVersion != kGDLExtensionInterfaceVersion) return nullptr;
    addOnVersion = hostVersion;
    return &kFunctions;
}

}  // namespace gdx
