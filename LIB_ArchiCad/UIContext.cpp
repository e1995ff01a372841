// The event queue of the UI context.
#include "LIB_ArchiCad/UIContext.h"

#include <algorithm>

#include "platform/gs/MemoryHandles.h"

namespace archiCad::ui {

UIContext& UIContext::Get()
{
    static UIContext context;
    return context;
}

UIContext::~UIContext()
{
    for (UIEvent* event : recorded) ReleaseEvent(event);
}

void UIContext::PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode)
{
    auto* event = new UIEvent;
    event->name = name;
    event->sender = sender;
    event->data = data;
    event->ownsData = ownsData;

    mutex.Lock();
    std::vector<UIEvent*>* queues[] = {&recorded};
    for (std::vector<UIEvent*>* queue : queues) {
        if (mode != 0) {
            auto equal = std::find_if(queue->begin(), queue->end(), [&](UIEvent* e) { return e->SameAs(*event); });
            if (equal != queue->end()) {
                if (mode == 1) continue;
                if (mode == 2) {
                    ReleaseEvent(*equal);
                    queue->erase(equal);
                }
            }
        }
        queue->push_back(event);
        ++event->refCount;
    }
    mutex.Unlock();

    if (event->refCount == 0) {
        ++event->refCount;
        ReleaseEvent(event);
    }
}

void UIContext::ReleaseEvent(UIEvent* event)
{
    if (!event || --event->refCount > 0) return;
    if (event->ownsData) {
        auto* data = static_cast<GSPtr>(event->data);
        BMKillPtr(&data);
    }
    delete event;
}

std::vector<PostedEvent> UIContext::TakeRecordedEvents()
{
    mutex.Lock();
    std::vector<UIEvent*> taken;
    taken.swap(recorded);
    mutex.Unlock();
    std::vector<PostedEvent> events;
    for (UIEvent* event : taken) {
        events.push_back({event->name, event->sender, event->data});
        ReleaseEvent(event);
    }
    return events;
}

}  // namespace archiCad::ui
