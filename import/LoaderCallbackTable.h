// LoaderCallbackTable: the 432-byte block of scene-building functions and the progress,
// check and log records that every loader receives. It is part of the loader plug-in
// interface: entry order, argument order and types are fixed, all pointers 8 bytes.
//
// Functions that yield an item, a text, a transform or a position take the address of
// caller-provided storage first, construct the result there and return that address.
// Texts are the program's std::string, passed by address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "foundation/Vector.h"

namespace t3d {
class Item;
}

class MessageLog;

using LoaderItem = t3d::Item;
using LoaderTransform = tvect::Transform<double>;

struct LoaderProgress {
    void* state;  // a LoaderProgressState of the importer
    bool (*ProgressAdvance)(void* state, uint32_t n);
    bool (*ProgressSetPosition)(void* state, uint32_t n);
};

struct LoaderChecks {
    void (*ResizeTo1000)(std::vector<uint32_t>* list);
    void (*CheckObjMaterials)(const std::string* path, bool asWritten, bool besideFile, bool besideFileByName,
                              bool skipWhenSameNamedLibrary);
};

struct LoaderLog {
    void* log;  // the import's MessageLog
    void (*LogInfo)(void* log, const std::string* text, int32_t value);
    void (*LogWarning)(void* log, const std::string* text, int32_t value);
    void (*LogError)(void* log, const std::string* text, int32_t value);
    void (*reserved[3])();
};

struct LoaderCallbackTable {
    std::string* (*ItemId)(std::string* result, LoaderItem* item);    // 0
    std::string* (*ItemName)(std::string* result, LoaderItem* item);  // 1
    void (*SetItemVisible)(LoaderItem* item, bool visible);           // 2
    bool (*IsItemVisible)(LoaderItem* item);                          // 3
    LoaderItem** (*NewLocator)(LoaderItem** result, LoaderItem* owner, const std::string* id,
                               const std::string* name);  // 4
    LoaderItem** (*NewMesh)(LoaderItem** result, LoaderItem* owner, const std::string* id,
                            const std::string* name);  // 5
    LoaderItem** (*NewCamera)(LoaderItem** result, LoaderItem* owner, const std::string* id,
                              const std::string* name);  // 6
    LoaderItem** (*NewMaterial)(LoaderItem** result, LoaderItem* owner, const std::string* id,
                                const std::string* name);  // 7
    LoaderItem** (*FindOrAddTexture)(LoaderItem** result, LoaderItem* scene, const std::string* id,
                                     const std::string* name, const std::string* path);  // 8
    LoaderItem** (*NewTexturePlacement)(LoaderItem** result, LoaderItem* owner, const std::string* id,
                                        const std::string* name);                                       // 9
    void (*AttachGeometry)(LoaderItem* locator, LoaderItem* geometry);                                  // 10
    void (*LinkChild)(LoaderItem* parent, LoaderItem* child);                                           // 11
    void (*SetTransform)(LoaderItem* item, const LoaderTransform* transform, int16_t rotationOrder);    // 12
    LoaderTransform* (*LocalMatrix)(LoaderTransform* result, LoaderItem* locator);                      // 13
    LoaderTransform* (*WorldMatrix)(LoaderTransform* result, LoaderItem* locator);                      // 14
    uint64_t (*GeometryCount)(LoaderItem* item);                                                        // 15
    void (*GetGeometries)(LoaderItem* item, LoaderItem** array);                                        // 16
    uint64_t (*ChildCount)(LoaderItem* item);                                                           // 17
    void (*GetChildren)(LoaderItem* item, LoaderItem** array);                                          // 18
    void (*SetMaterialValues)(LoaderItem* material, const float* values);                               // 19
    void (*SetCamera)(LoaderItem* camera, float fieldOfView, const double* target);                     // 20
    void (*SetPlacementScale)(LoaderItem* placement, const float* scale);                               // 21
    void (*LinkTexture)(LoaderItem* placement, LoaderItem* texture);                                    // 22
    void (*NewPositionMap)(LoaderItem* mesh, bool makeCurrent);                                         // 23
    void (*NewUVMap)(LoaderItem* mesh, bool makeCurrent);                                               // 24
    void (*NewNormalMap)(LoaderItem* mesh, bool makeCurrent);                                           // 25
    void (*ReserveVertices)(LoaderItem* mesh, uint32_t count);                                          // 26
    void (*ReservePolygons)(LoaderItem* mesh, uint32_t count);                                          // 27
    void (*AddMeshVertex)(LoaderItem* mesh, const double* position);                                    // 28
    int32_t (*GroupForMaterial)(LoaderItem* mesh, LoaderItem* material);                                // 29
    uint32_t (*AddMeshPolygon)(LoaderItem* mesh, uint32_t count, const uint32_t* vertices);             // 30
    void (*SetPolygonGroup)(LoaderItem* mesh, uint32_t polygon, int32_t group);                         // 31
    uint64_t (*MeshVertexCount)(LoaderItem* mesh);                                                      // 32
    void (*SetCornerNormal)(LoaderItem* mesh, uint32_t polygon, uint32_t corner, const float* normal);  // 33
    void (*AddUVs)(LoaderItem* mesh, uint32_t count);                                                   // 34
    void (*SetCornerUV)(LoaderItem* mesh, uint32_t polygon, uint32_t corner, const float* uv);          // 35
    void (*SetUV)(LoaderItem* mesh, uint32_t valueIndex, const float* uv);                              // 36
    void (*SetCornerUVIndex)(LoaderItem* mesh, uint32_t polygon, uint32_t corner, int32_t valueIndex);  // 37
    LoaderItem** (*GroupMaterial)(LoaderItem** result, LoaderItem* mesh, uint32_t group);               // 38
    tvect::V3<double>* (*CornerPosition)(tvect::V3<double>* result, LoaderItem* mesh, uint32_t polygon,
                                         uint32_t corner);          // 39
    uint32_t (*MarkIsolatedMeshVertices)(LoaderItem* mesh);         // 40
    void (*CompactMesh)(LoaderItem* mesh, bool purgeUnusedValues);  // 41

    LoaderProgress progress;
    LoaderChecks checks;
    LoaderLog log;

    // Writes the 42 entries and the function entries of the three records; the importer
    // then sets the progress state and the log.
    static void Fill(LoaderCallbackTable& table);

    // One filled table for the add-on's own scene building (progress and log unset).
    static const LoaderCallbackTable& Entries();
};

static_assert(sizeof(void*) == 8);
static_assert(sizeof(LoaderCallbackTable) == 432);
static_assert(offsetof(LoaderCallbackTable, ItemId) == 0);
static_assert(offsetof(LoaderCallbackTable, AttachGeometry) == 80);
static_assert(offsetof(LoaderCallbackTable, CompactMesh) == 328);
static_assert(offsetof(LoaderCallbackTable, progress) == 336);
static_assert(offsetof(LoaderCallbackTable, checks) == 360);
static_assert(offsetof(LoaderCallbackTable, log) == 376);
static_assert(offsetof(LoaderCallbackTable, log) + offsetof(LoaderLog, reserved) == 408);
static_assert(sizeof(LoaderProgress) == 24 && sizeof(LoaderChecks) == 16 && sizeof(LoaderLog) == 56);

// The importer's progress state behind LoaderProgress.
struct LoaderProgressState {
    float scale = 0;  // 100 / the loader's Count
    uint32_t position = 0;
    uint32_t lastPercent = 0;
    bool disabled = false;  // this import does not run the progress window itself
};

// The entries of the records, for the importer and for the built-in loader.
bool ProgressAdvance(void* state, uint32_t n);
bool ProgressSetPosition(void* state, uint32_t n);
void CheckObjMaterials(const std::string* path, bool asWritten, bool besideFile, bool besideFileByName,
                       bool skipWhenSameNamedLibrary);
