// achost attribute helpers: reading pens and materials of the project, finding a
// material by name or GUID, and creating materials.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/HostRecords.h"

namespace achost {

// True when the host delivered the attribute; `record` and `name` may be null.
bool GetAttribute(int16_t typeID, int16_t index, API_AttributeRecord* record, std::string* name);
// Every material the host delivers, in index order; failed indexes are skipped.
std::vector<API_AttributeRecord> ListMaterials(std::vector<std::string>* names);
// By GUID text, or a material by name; true when the attribute was found and read.
bool FindAttribute(const std::string& text, API_AttributeRecord& record, bool byGuid);

struct MaterialValues {
    std::string name;
    float ambient = 0;
    std::array<float, 3> surfaceColour{};
    float diffuse = 0;
    std::array<float, 3> specularColour{};
    float specular = 0;
    float shininess = 0;
    float transparency = 0;
    std::array<float, 3> emissionColour{};
    float emissionAttenuation = 0;
    std::string texturePath;
    double textureWidth = 0, textureHeight = 0;
    bool alphaAsBump = false, alphaAsTransparency = false;
};

// The new material's index, 0 when none was made. A material of that name that exists
// already is overwritten only with `overwriteExisting`; its index is then the result.
int16_t CreateMaterial(const MaterialValues& values, bool overwriteExisting = false);

}  // namespace achost
