// Test support: a user interface that keeps every posted event with a copy of its data
// (the sizes of the records the view window posts), frees owned data as the bus does, and
// answers the alert-on-top and input-block questions as the test sets them. Installed for
// its lifetime.
#pragma once

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/MouseEvent.h"
#include "foundation/UserInterface.h"
#include "platform/gs/MemoryHandles.h"
#include "view/ViewWindow.h"

namespace tsltest {

struct RecordedEvent {
    std::string name;
    void* sender = nullptr;
    bool hadData = false;
    bool ownedData = false;
    std::vector<unsigned char> data;
};

class RecordingInterface : public tutil::UserInterface {
public:
    RecordingInterface() { tutil::InstallUserInterface(this); }
    ~RecordingInterface() override { tutil::InstallUserInterface(nullptr); }

    int16_t Alert(tutil::AlertKind, const std::string&, const std::string&, const std::string&, const std::string&,
                  const std::string&, const std::string&) override
    {
        return 0;
    }
    void PostEvent(const std::string& name) override { PostEvent(name, nullptr, nullptr, false, 0); }
    void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t) override
    {
        RecordedEvent event{name, sender, data != nullptr, ownsData, {}};
        size_t size = 0;
        if (name == tegl::kWindowMouseEventName) size = sizeof(tegl::MouseEvent);
        if (name == tegl::kWindowKeyEventName) size = sizeof(tgl::KeyEvent);
        if (data && size)
            event.data.assign(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        if (ownsData) {
            GSPtr block = static_cast<GSPtr>(data);
            BMKillPtr(&block);
        }
        std::lock_guard<std::mutex> guard(lock);
        events.push_back(std::move(event));
    }
    bool IsAlertOnTop() override { return alertOnTop.load(); }
    bool InputBlocked() override { return inputBlocked.load(); }

    std::vector<RecordedEvent> Take()
    {
        std::lock_guard<std::mutex> guard(lock);
        return std::exchange(events, {});
    }
    // Takes the events of the name, keeping the others in order.
    std::vector<RecordedEvent> TakeNamed(const std::string& name)
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<RecordedEvent> taken;
        std::erase_if(events, [&](RecordedEvent& event) {
            if (event.name != name) return false;
            taken.push_back(std::move(event));
            return true;
        });
        return taken;
    }
    // Drops the events of the name, keeping the others in order.
    void Drop(const std::string& name)
    {
        std::lock_guard<std::mutex> guard(lock);
        std::erase_if(events, [&](const RecordedEvent& event) { return event.name == name; });
    }
    std::vector<std::string> Names()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<std::string> names;
        for (const RecordedEvent& event : events) names.push_back(event.name);
        return names;
    }
    // Waits (ten seconds unless told otherwise) for an event of the name; true when one came.
    bool WaitFor(const std::string& name, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(lock);
                for (const RecordedEvent& event : events)
                    if (event.name == name) return true;
            }
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<bool> alertOnTop{false};
    std::atomic<bool> inputBlocked{false};

private:
    std::mutex lock;
    std::vector<RecordedEvent> events;
};

}  // namespace tsltest
