// The editor's own undo history: undo records, groups of them (which nest), and the
// fixed ring of 50 top-level groups that Undo and Redo replay whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plugin {

struct UndoElement {
    UndoElement() = default;
    UndoElement(const UndoElement&) = delete;
    UndoElement& operator=(const UndoElement&) = delete;
    virtual ~UndoElement() = default;
    // Replays the record: redo true for Redo, false for Undo.
    virtual void Apply(bool redo);
};

struct UndoGroup : UndoElement {
    UndoGroup() = default;
    ~UndoGroup() override;
    // Redo applies the elements first to last, Undo last to first.
    void Apply(bool redo) override;
    // Deletes every element; the name stays.
    void Clear();

    UndoGroup* parent = nullptr;         // null for the groups of the ring
    std::vector<UndoElement*> elements;  // owned, in the order they were added
    std::string name;                    // UTF-8, shown in the history
};

class UndoStack {
public:
    UndoStack();
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    // Opens a group and answers the nesting depth before the call, which the caller
    // hands to EndGroup. New records go to `current` while it is open.
    int32_t BeginGroup(const std::string& name);
    void EndGroup(int32_t level);

    // UI thread. Up to count groups under the device lock, then "undoRedo" is posted
    // (also when nothing could be undone or redone).
    void Undo(uint32_t count);
    void Redo(uint32_t count);

    // The i-th most recent undoable group (i below undoCount) and the i-th redoable one
    // (i below redoCount).
    const UndoGroup& UndoableGroup(int32_t i) const;
    const UndoGroup& RedoableGroup(int32_t i) const;

    std::vector<UndoGroup> ring;
    UndoGroup* current = nullptr;
    int32_t capacity = 50;
    int32_t depth = 0;
    int32_t writeIndex = 0;
    int32_t undoCount = 0;
    int32_t redoCount = 0;
};

}  // namespace plugin
