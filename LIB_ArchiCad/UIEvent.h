// archiCad::ui::UIEvent: one named event, shared by every queue that holds it and freed
// when the last one lets it go.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace archiCad::ui {

struct UIEvent {
    std::string name;
    void* sender = nullptr;
    void* data = nullptr;   // meaning belongs to the name
    bool ownsData = false;  // data is a host memory block (BMAllocatePtr) freed with the event
    std::atomic<int32_t> refCount{0};

    // Same name, sender and data; ownership does not count.
    bool SameAs(const UIEvent& other) const
    {
        return name == other.name && sender == other.sender && data == other.data;
    }
};

}  // namespace archiCad::ui
