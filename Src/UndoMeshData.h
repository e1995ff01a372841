// UndoElement_MeshData: the undo record of one edited mesh, a full copy of its mesh
// data that Apply swaps with the mesh's current data.
#pragma once

#include "Src/UndoStack.h"
#include "foundation/Guid.h"

namespace t3d {
class MeshData;
}

namespace plugin {

struct UndoElement_MeshData : UndoElement {
    UndoElement_MeshData() = default;
    ~UndoElement_MeshData() override;
    // Swaps the copy with the data of the mesh of that GUID in the active scene; the same
    // swap serves Undo and Redo. Without such a mesh the copy is dropped for good.
    void Apply(bool redo) override;

    t3d::MeshData* data = nullptr;  // owned; null once the record has emptied itself
    tutil::Guid meshGuid;
};

}  // namespace plugin
