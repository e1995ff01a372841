// Test support: the recording user interface that also keeps the records of the
// "widget_self" events posted, for the test to deliver later as the page does.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/view/RecordingInterface.h"
#include "view/WidgetSelfEvent.h"

namespace tsltest {

class SelfEventInterface : public RecordingInterface {
public:
    using RecordingInterface::PostEvent;
    void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode) override
    {
        if (name == tegl::kWidgetSelfEventName && data) {
            tegl::WidgetSelfEvent record;
            std::memcpy(&record, data, sizeof record);
            records.push_back(record);
        }
        RecordingInterface::PostEvent(name, sender, data, ownsData, mode);
    }
    // Delivers the kept records in order as the page does, then forgets them.
    void DeliverAll()
    {
        for (const tegl::WidgetSelfEvent& record : std::exchange(records, {}))
            EXPECT_TRUE(tegl::DeliverWidgetSelfEvent(&record));
    }
    std::vector<tegl::WidgetSelfEvent> records;
};

}  // namespace tsltest
