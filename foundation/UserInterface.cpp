// The installed user interface and its silent stand-in.
#include "foundation/UserInterface.h"

#include <atomic>

#include "platform/gs/MemoryHandles.h"

namespace tutil {

namespace {

// Routes alerts and events to whichever user interface is installed. One atomic pointer holds the
// target: it starts at the silent object, and InstallUserInterface swaps it. The free functions
// load it anew on each call and forward their arguments unchanged, so callers needn't check for a
// missing interface.
class SilentUserInterface final : public UserInterface {
public:
    int16_t Alert(AlertKind, const std::string&, const std::string&, const std::string&, const std::string&,
                  const std::string&, const std::string&) override
    {
        return 0;
    }
    void PostEvent(const std::string&) override {}
    void PostEvent(const std::string&, void*, void* data, bool ownsData, int32_t) override
    {
        // No event is created that could free the block later, so an owned one must go here or it
        // would leak.
        if (!ownsData) return;
        auto* block = static_cast<GSPtr>(data);
        BMKillPtr(&block);
    }
};

SilentUserInterface silent;
// Installed on the UI thread at start and stop; read from any thread that posts.
std::atomic<UserInterface*> installed{&silent};

}  // namespace

// Null maps to silent, so the pointer is never null and InstalledUserInterface can dereference it
// unchecked.
void InstallUserInterface(UserInterface* ui) { installed.store(ui ? ui : &silent); }

UserInterface& InstalledUserInterface() { return *installed.load(); }

int16_t ShowAlert(AlertKind kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                  const std::string& button1, const std::string& button2, const std::string& button3)
{
    return InstalledUserInterface().Alert(kind, title, largeText, smallText, button1, button2, button3);
}

void PostEvent(const std::string& name) { InstalledUserInterface().PostEvent(name); }

void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode)
{
    InstalledUserInterface().PostEvent(name, sender, data, ownsData, mode);
}

}  // namespace tutil
