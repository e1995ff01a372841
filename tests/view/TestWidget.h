// Test support: a widget whose registration, drawing and answers the test sets, and that
// counts the calls it receives.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "view/Widget.h"
#include "view/WidgetRegistry.h"

namespace tsltest {

// Stands in for a real widget in registry tests. The test sets the requests and answers beforehand
// and reads the counters and lists afterwards; nothing here resets them, so they add up over
// frames.
class TestWidget : public tegl::Widget {
public:
    TestWidget(uint32_t ids = 0, uint32_t flags = 0, bool isInteractive = false) : takeIds(ids), takeFlags(flags)
    {
        // A constructor's initializer list cannot name an inherited member, hence the assignment
        // in the body.
        interactive = isInteractive;
    }

    void Register() override
    {
        // Copied at every registration, so a change to takeIds or takeFlags shows only after the
        // widget is registered again.
        idCount = takeIds;
        passFlags = takeFlags;
        for (TestWidget* child : children) registry->Add(*child);
    }
    void Draw() override
    {
        // Mode and state are pushed together, so one index describes one call, and before onDraw,
        // which therefore already sees this call recorded.
        drawnModes.push_back(registry->mode);
        passStates.push_back(registry->passState);
        if (onDraw) onDraw(*this);
    }
    bool OnClick() override
    {
        ++clicks;
        return true;
    }
    bool OnMouseDown() override
    {
        ++presses;
        return true;
    }
    bool OnDrag() override
    {
        ++drags;
        return true;
    }
    bool OnHover(bool entered) override
    {
        // Leaving is answered like entering but not counted.
        if (entered) ++hovers;
        return true;
    }
    void OnSelfEvent(uint64_t value) override { selfEvents.push_back(value); }
    uint32_t HoveredVertex(float* distance) override
    {
        ++vertexQuestions;
        *distance = vertexDistance;
        return vertex;
    }
    uint32_t HoveredPolygon() override
    {
        ++polygonQuestions;
        return polygon;
    }

    uint32_t takeIds, takeFlags;
    // Not owned: each child must be non-null and outlive the registrations.
    std::vector<TestWidget*> children;
    std::function<void(TestWidget&)> onDraw;
    std::vector<uint32_t> drawnModes, passStates;
    int clicks = 0, presses = 0, drags = 0, hovers = 0;
    std::vector<uint64_t> selfEvents;
    uint32_t vertex = 7, polygon = 9;
    float vertexDistance = 2.5f;
    int vertexQuestions = 0, polygonQuestions = 0;
};

}  // namespace tsltest
