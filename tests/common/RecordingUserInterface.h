// Test helper: a user interface that records the alerts and events of the layers below
// the UI framework and answers queued buttons (0 when none is queued). Installed for its
// lifetime.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "foundation/UserInterface.h"
#include "platform/gs/MemoryHandles.h"

namespace tsltest {

class RecordingUserInterface : public tutil::UserInterface {
public:
    struct AlertRecord {
        tutil::AlertKind kind;
        std::string title, largeText, smallText;
        std::array<std::string, 3> buttons;
    };

    RecordingUserInterface() { tutil::InstallUserInterface(this); }
    ~RecordingUserInterface() override { tutil::InstallUserInterface(nullptr); }
    RecordingUserInterface(const RecordingUserInterface&) = delete;
    RecordingUserInterface& operator=(const RecordingUserInterface&) = delete;

    int16_t Alert(tutil::AlertKind kind, const std::string& title, const std::string& largeText,
                  const std::string& smallText, const std::string& button1, const std::string& button2,
                  const std::string& button3) override
    {
        alerts.push_back({kind, title, largeText, smallText, {button1, button2, button3}});
        if (answers.empty()) return 0;
        const int16_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void PostEvent(const std::string& name) override { events.push_back(name); }
    // Records the name; owned data is freed at once, as an event released unread.
    void PostEvent(const std::string& name, void*, void* data, bool ownsData, int32_t) override
    {
        events.push_back(name);
        if (!ownsData) return;
        auto* block = static_cast<GSPtr>(data);
        BMKillPtr(&block);
    }

    std::deque<int16_t> answers;
    std::vector<AlertRecord> alerts;
    std::vector<std::string> events;
};

}  // namespace tsltest
