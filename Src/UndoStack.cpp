// The undo ring and its groups.
#include "Src/UndoStack.h"

#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"
#include "vulkan/scene/DeviceLock.h"

namespace plugin {

// Records edits in nested groups and replays whole top-level groups from a ring of slots.
// BeginGroup opens a slot or, inside an open group, a child group; callers append records to
// `current` until EndGroup steps back to the parent. Undo moves writeIndex back before it replays,
// Redo replays and then moves it forward, so writeIndex is the border between undoable and
// redoable groups.
void UndoElement::Apply(bool) {}

UndoGroup::~UndoGroup() { Clear(); }

void UndoGroup::Apply(bool redo)
{
    if (redo) {
        for (UndoElement* element : elements) element->Apply(true);
    } else {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) (*it)->Apply(false);
    }
}

void UndoGroup::Clear()
{
    for (UndoElement* element : elements) delete element;
    elements.clear();
}

UndoStack::UndoStack() : ring(50) {}

int32_t UndoStack::BeginGroup(const std::string& name)
{
    if (depth > 0 && current) {
        auto* group = new UndoGroup;
        group->parent = current;
        group->name = name;
        current->elements.push_back(group);
        current = group;
    } else {
        undoCount = std::min(capacity, undoCount + 1);
        // A new edit starts a different history, so undone groups stop being redoable; their
        // records stay in their slots until those are reused.
        redoCount = 0;
        UndoGroup& slot = ring[writeIndex];
        slot.name = name;
        slot.Clear();  // the oldest group's records once the ring has wrapped
        current = &slot;
        writeIndex = (writeIndex + 1) % capacity;
    }
    // The first call answers 0 and leaves depth at 1; EndGroup(0) then passes its check (0 < 1)
    // and brings depth back to 0.
    return depth++;
}

void UndoStack::EndGroup(int32_t level)
{
    if (level >= depth) return;
    --depth;
    current = current ? current->parent : nullptr;
}

// Undo and Redo work at every debug level: the vertex commands destroy geometry at every
// level, so their groups must always be undoable.
void UndoStack::Undo(uint32_t count)
{
    tutil::Mutex& lock = tgl::DeviceLock();
    lock.Lock();
    const uint32_t n = std::min(count, static_cast<uint32_t>(undoCount));
    for (uint32_t i = 0; i < n; ++i) {
        --undoCount;
        redoCount = std::min(capacity, redoCount + 1);
        writeIndex = writeIndex == 0 ? capacity - 1 : writeIndex - 1;
        ring[writeIndex].Apply(false);
    }
    archiCad::ui::UIContext::Get().PostEvent("undoRedo", nullptr, nullptr, false, 0);
    lock.Unlock();
}

void UndoStack::Redo(uint32_t count)
{
    tutil::Mutex& lock = tgl::DeviceLock();
    lock.Lock();
    const uint32_t n = std::min(count, static_cast<uint32_t>(redoCount));
    for (uint32_t i = 0; i < n; ++i) {
        undoCount = std::min(capacity, undoCount + 1);
        --redoCount;
        ring[writeIndex].Apply(true);
        writeIndex = (writeIndex + 1) % capacity;
    }
    archiCad::ui::UIContext::Get().PostEvent("undoRedo", nullptr, nullptr, false, 0);
    lock.Unlock();
}

const UndoGroup& UndoStack::UndoableGroup(int32_t i) const
{
    // The remainder of a negative number is negative in C++, so capacity is added before the
    // second one: writeIndex 0 and i 0 give -1, then 49.
    return ring[((writeIndex - 1 - i) % capacity + capacity) % capacity];
}

const UndoGroup& UndoStack::RedoableGroup(int32_t i) const { return ring[(writeIndex + i) % capacity]; }

}  // namespace plugin
