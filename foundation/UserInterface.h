// The user interface as the layers below the UI framework reach it: modal alerts that
// answer the pressed button, and named events for the pages. The shell installs the UI
// context at start-up; until then (and after it is taken away) a silent stand-in answers:
// its alerts answer 0 and its events go nowhere (their owned data is freed).
#pragma once

#include <cstdint>
#include <string>

namespace tutil {

enum class AlertKind { error, warning, information };

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // The number (1 to 3) of the pressed button, 0 when no alert could be shown. An empty
    // caption means no button.
    virtual int16_t Alert(AlertKind kind, const std::string& title, const std::string& largeText,
                          const std::string& smallText, const std::string& button1, const std::string& button2,
                          const std::string& button3) = 0;
    // An event with no sender and no data; any thread.
    virtual void PostEvent(const std::string& name) = 0;
    // An event with a sender and data; any thread. With ownsData the data is a host memory
    // block (BMAllocatePtr) that the event frees when it is released. Mode 0 appends, 1
    // skips when an equal event waits, 2 replaces the waiting equal event.
    virtual void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode) = 0;
    // While an alert stays on top, the views ignore the mouse; any thread.
    virtual bool IsAlertOnTop() { return false; }
    // Set for a moment after a dialog was added: a view's press first brings its page's
    // dialog to the front; any thread.
    virtual bool InputBlocked() { return false; }
};

// Null puts the silent stand-in back. The installed object must outlive its use.
void InstallUserInterface(UserInterface* ui);
UserInterface& InstalledUserInterface();

int16_t ShowAlert(AlertKind kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                  const std::string& button1, const std::string& button2 = {}, const std::string& button3 = {});
void PostEvent(const std::string& name);
void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode);

}  // namespace tutil
