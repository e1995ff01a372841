// The host GDL engine's output interface, as the GDL extension hands it to the add-on:
// a record of 8-byte entries at fixed offsets, each function called with the context
// entry of its group as first argument. Only the entries the add-on reads are named.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gs/UniString.h"
#include "platform/host/GdlQuery.h"
#include "platform/host/HostRecords.h"

// The name record a group begins with; the engine fills the group's GUID.
struct GDLGroupName {
    char16_t name[64] = {};
};

// The record an attribute lookup takes, zeroed by the caller.
struct GDLAttributeRecord {
    uint8_t bytes[64] = {};
};

// An object whose table's fifth function sets the value of the parameter at `index`.
struct GDLParameterSetter;
struct GDLParameterSetterTable {
    void* reserved[4] = {};
    int32_t (*setValue)(GDLParameterSetter* self, int32_t index, double value) = nullptr;
};
struct GDLParameterSetter {
    const GDLParameterSetterTable* table = nullptr;
};

struct GDLOutputInterface {
    const GDLQueryInterface* query = nullptr;  // 0
    // 8: answers minus the new material's index, 0 when not defined.
    int32_t (*defineMaterial)(void* context, int32_t, const GS::UniString* name, int32_t, int32_t kind,
                              const double* materialRecord /* 20 doubles */, const GS::UniString* textureName,
                              int32_t textureMode, const double* textureRecord /* 16 doubles */, const void* parameters,
                              int32_t, int32_t) = nullptr;
    void* reserved16 = nullptr;
    // 24
    int16_t (*attributeIndex)(void* context, int32_t, const GS::UniString* name, int32_t, const GS::UniString* text,
                              int32_t type, GDLAttributeRecord* record, const void* parameters) = nullptr;
    void* reserved32[4] = {};
    void* materialContext = nullptr;  // 64
    void* reserved72[5] = {};
    int32_t (*beginGroup)(void* context, const GDLGroupName* name, API_Guid* guid) = nullptr;  // 112
    int32_t (*endGroup)(void* context) = nullptr;                                              // 120
    void* reserved128[3] = {};
    int32_t (*placeGroup)(void* context, const API_Guid* guid, const TRANMAT* transformation) = nullptr;  // 152
    void* reserved160[45] = {};
    int32_t (*beginBody)(void* context) = nullptr;  // 520
    int32_t (*vertex)(void* context, double x, double y, double z, int32_t, const TRANMAT* transformation) = nullptr;
    void* reserved536[2] = {};
    // 552: vertex and polygon numbers count from 0 within the body; -1 for no polygon.
    int32_t (*edge)(void* context, int32_t pen, int32_t, int32_t vertex1, int32_t vertex2, int32_t polygon1,
                    int32_t polygon2, int32_t status) = nullptr;
    // 560: corners are signed 1-based edge numbers; uv holds two doubles per corner or is null.
    int32_t (*polygon)(void* context, int32_t pen, int32_t material, int32_t, int32_t cornerCount,
                       const int32_t* corners, int32_t, int32_t, int32_t status1, int32_t status2, int32_t normalCount,
                       const double* normals, const double* uv, const TRANMAT* transformation) = nullptr;
    void* reserved568[7] = {};
    // 624
    int32_t (*hotspot3D)(void* context, int32_t, double x, double y, double z, int32_t, int32_t, int32_t id, int32_t,
                         int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                         const TRANMAT* transformation) = nullptr;
    void* reserved632[3] = {};
    void* body3D = nullptr;  // 656: set for a 3D request
    void* reserved664[11] = {};
    void* context3D = nullptr;  // 752
    // 760
    int32_t (*hotspot2D)(void* context, int32_t, int32_t value1, int32_t, int32_t value5, double x, double y, int32_t,
                         int32_t, int32_t id, int32_t, int32_t, int32_t, int32_t kind, int32_t, int32_t, int32_t,
                         int32_t, const TRANMAT* transformation) = nullptr;
    void* marker2D = nullptr;  // 768: set for a 2D request
    void* reserved776[6] = {};
    // 824
    int32_t (*fillPolygon)(void* context, int32_t, int32_t value1, int32_t borderPen, int32_t value5, int32_t value6,
                           int32_t, int32_t, int32_t, double, double, double, double, int32_t, double,
                           int32_t fillIndex, int32_t, int32_t, int32_t, int32_t fillPen, int32_t backgroundPen,
                           int32_t vertexCount, const double* x, const double* y, const double* zero,
                           const int32_t* statuses, int32_t, int32_t, const TRANMAT* transformation, int32_t, char,
                           const int16_t* zero16) = nullptr;
    void* reserved832[8] = {};
    void* context2D = nullptr;  // 896
    void* reserved904[8] = {};
    GDLParameterSetter* parameterSetter = nullptr;  // 968
};

static_assert(offsetof(GDLOutputInterface, defineMaterial) == 8);
static_assert(offsetof(GDLOutputInterface, attributeIndex) == 24);
static_assert(offsetof(GDLOutputInterface, materialContext) == 64);
static_assert(offsetof(GDLOutputInterface, beginGroup) == 112);
static_assert(offsetof(GDLOutputInterface, endGroup) == 120);
static_assert(offsetof(GDLOutputInterface, placeGroup) == 152);
static_assert(offsetof(GDLOutputInterface, beginBody) == 520);
static_assert(offsetof(GDLOutputInterface, vertex) == 528);
static_assert(offsetof(GDLOutputInterface, edge) == 552);
static_assert(offsetof(GDLOutputInterface, polygon) == 560);
static_assert(offsetof(GDLOutputInterface, hotspot3D) == 624);
static_assert(offsetof(GDLOutputInterface, body3D) == 656);
static_assert(offsetof(GDLOutputInterface, context3D) == 752);
static_assert(offsetof(GDLOutputInterface, hotspot2D) == 760);
static_assert(offsetof(GDLOutputInterface, marker2D) == 768);
static_assert(offsetof(GDLOutputInterface, fillPolygon) == 824);
static_assert(offsetof(GDLOutputInterface, context2D) == 896);
static_assert(offsetof(GDLOutputInterface, parameterSetter) == 968);
