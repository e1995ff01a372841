// archiCad::ui::UIEvent: one named event, shared by every queue that holds it and freed
// (with the data it owns) when the last one lets it go.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace archiCad::ui {

struct UIEvent {
    std::string name;
    void* sender = nullptr;
    void* data = nullptr;  // meaning belongs to the name
    // Frees the data with the event: a host memory block's or an object's deleter; null when
    // the event does not own its data.
    void (*deleteData)(void* data) = nullptr;
    std::atomic<int32_t> refCount{0};

    // Same name, sender and data; ownership does not count.
    bool SameAs(const UIEvent& other) const
    {
        return name == other.name && sender == other.sender && data == other.data;
    }
};

}  // namespace archiCad::ui
