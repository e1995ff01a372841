// Attribute records read, searched and created through the host's function table.
#include "Src/achost/HostAttributes.h"

#include <algorithm>
#include <cstring>

#include "Src/achost/HostText.h"
#include "foundation/Guid.h"
#include "foundation/WideText.h"
#include "platform/host/ModelInterface.h"

namespace achost {

namespace {

// Reads, searches and creates attribute records through host calls whose error codes become a bool
// or an index here. GetAttribute reads one index, and ListMaterials runs it over the range of
// material indexes. FindAttribute, when given a name, and CreateMaterial put that name into the
// header's fixed field with CopyName, which cuts it at 255 bytes and closes it with a zero. No
// state is kept between calls; the records and name lists belong to the caller.
void CopyName(char (&field)[256], const std::string& name)
{
    const size_t length = std::min<size_t>(name.size(), 255);
    std::memcpy(field, name.data(), length);
    field[length] = 0;
}

API_RGBColor Colour(const std::array<float, 3>& c) { return {c[0], c[1], c[2]}; }

}  // namespace

// Name and record are reset before the host is asked, so nothing from an earlier use survives a
// failed read. A null record is replaced by a local one, which lets a caller ask for the name
// alone.
bool GetAttribute(int16_t typeID, int16_t index, API_AttributeRecord* record, std::string* name)
{
    if (name) name->clear();
    API_AttributeRecord temporary{};
    API_AttributeRecord& attribute = record ? *record : temporary;
    attribute = {};
    GS::UniString unicodeName;
    attribute.header.typeID = typeID;
    attribute.header.index = index;
    attribute.header.uniStringNamePtr = &unicodeName;
    const bool ok = ACAPI_Attribute_Get(&attribute) == NoError;
    attribute.header.uniStringNamePtr = nullptr;  // it pointed into this call
    if (ok && name) *name = FromUniString(unicodeName);
    return ok;
}

std::vector<API_AttributeRecord> ListMaterials(std::vector<std::string>* names)
{
    std::vector<API_AttributeRecord> materials;
    int32_t count = 0;
    if (ACAPI_Attribute_GetNum(API_MaterialID, &count) != NoError) return materials;
    // Attribute indexes are 16 bits wide, so the count is capped at 32767; the 32-bit loop counter
    // can still step past that and end the loop.
    count = std::min<int32_t>(count, INT16_MAX);
    for (int32_t index = 1; index <= count; ++index) {
        API_AttributeRecord record;
        std::string name;
        if (!GetAttribute(API_MaterialID, static_cast<int16_t>(index), &record, names ? &name : nullptr)) continue;
        materials.push_back(record);
        // Pushed only together with its material, so skipped indexes leave no gap. The list is not
        // cleared first: positions match the result only if it came in empty.
        if (names) names->push_back(name);
    }
    return materials;
}

bool FindAttribute(const std::string& text, API_AttributeRecord& record, bool byGuid)
{
    record = {};
    if (byGuid) {
        record.header.guid.bytes = tutil::GuidFromString(text).bytes;
    } else {
        record.header.typeID = API_MaterialID;
        CopyName(record.header.name, text);
    }
    if (ACAPI_Attribute_Search(&record.header) != NoError) return false;
    return ACAPI_Attribute_Get(&record) == NoError;
}

int16_t CreateMaterial(const MaterialValues& values, bool overwriteExisting)
{
    API_AttributeRecord record{};
    record.header.typeID = API_MaterialID;
    CopyName(record.header.name, values.name);
    // The casts drop the fraction: an ambient of 0.255 becomes 25.
    record.ambientPc = static_cast<int16_t>(values.ambient * 100);
    record.diffusePc = static_cast<int16_t>(values.diffuse * 100);
    record.specularPc = static_cast<int16_t>(values.specular * 100);
    record.transpPc = static_cast<int16_t>(values.transparency * 100);
    record.shine = static_cast<int16_t>(values.shininess * 10000);
    record.emissionAtt = static_cast<int16_t>(values.emissionAttenuation * 1000);
    record.surfaceRGB = Colour(values.surfaceColour);
    record.specularRGB = Colour(values.specularColour);
    record.emissionRGB = Colour(values.emissionColour);
    if (!values.texturePath.empty()) {
        const std::u16string path = tutil::Utf8ToUtf16(values.texturePath);
        const size_t length = std::min<size_t>(path.size(), 255);
        std::copy(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length), record.texture.fileName);
        record.texture.xSize = values.textureWidth;
        record.texture.ySize = values.textureHeight;
        record.texture.status = 0x1000;
        // The two masks share bit 0x0001, hence the OR: with both flags set the status is 0x1019.
        if (values.alphaAsBump) record.texture.status |= 0x0011;
        if (values.alphaAsTransparency) record.texture.status |= 0x0009;
    }
    if (ACAPI_Attribute_Create(&record) == NoError) return record.header.index;
    // A refused creation (most often: the name is taken) changes nothing unless the
    // caller asked to replace the existing material.
    if (!overwriteExisting) return 0;
    // With the index cleared, the name and type are what identify the material to replace; the
    // index returned is the one in the header after the call.
    record.header.index = 0;
    if (ACAPI_Attribute_Modify(&record) != NoError) return 0;
    return record.header.index;
}

}  // namespace achost
