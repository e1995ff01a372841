// Test support: a user interface that keeps the posted events as a page's queue keeps them
// until it handles them, and frees their owned data as the event bus does. Installed for its
// lifetime.
#pragma once

#include <string>
#include <vector>

#include "foundation/UserInterface.h"
#include "platform/gs/MemoryHandles.h"

namespace tsltest {

class QueuedEvents : public tutil::UserInterface {
public:
    struct Event {
        std::string name;
        void* sender;
        void* data;
        bool ownsData;
        int32_t mode;
    };
    QueuedEvents() { tutil::InstallUserInterface(this); }
    ~QueuedEvents() override
    {
        tutil::InstallUserInterface(nullptr);
        for (Event& event : events)
            if (event.ownsData) {
                auto* block = static_cast<GSPtr>(event.data);
                BMKillPtr(&block);
            }
    }
    int16_t Alert(tutil::AlertKind, const std::string&, const std::string&, const std::string&, const std::string&,
                  const std::string&, const std::string&) override
    {
        return 0;
    }
    void PostEvent(const std::string& name) override { events.push_back({name, nullptr, nullptr, false, 0}); }
    void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode) override
    {
        events.push_back({name, sender, data, ownsData, mode});
    }
    std::vector<Event> events;
};

}  // namespace tsltest
