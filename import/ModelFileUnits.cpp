// Deciding a model file's unit scale and up axis from its scene metadata and its format.
#include "import/ModelFileUnits.h"

#include <assimp/scene.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr int16_t kYUp = 1;

// The number stored under a key, whatever numeric type the library chose for it.
std::optional<double> MetadataNumber(const aiMetadata* metadata, const char* key)
{
    if (!metadata || !metadata->mKeys || !metadata->mValues) return std::nullopt;
    for (unsigned i = 0; i < metadata->mNumProperties; ++i) {
        if (std::strcmp(metadata->mKeys[i].C_Str(), key) != 0) continue;
        const aiMetadataEntry& entry = metadata->mValues[i];
        if (!entry.mData) return std::nullopt;
        switch (entry.mType) {
        case AI_INT32: return *static_cast<const int32_t*>(entry.mData);
        case AI_UINT64: return static_cast<double>(*static_cast<const uint64_t*>(entry.mData));
        case AI_FLOAT: {
            // The float's shortest decimal form, so that 2.54 cm per unit gives 0.0254 m.
            const float value = *static_cast<const float*>(entry.mData);
            char text[32];
            const auto written = std::to_chars(text, text + sizeof text, value);
            double exact = value;
            std::from_chars(text, written.ptr, exact);
            return exact;
        }
        case AI_DOUBLE: return *static_cast<const double*>(entry.mData);
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

// FBX states centimetres per unit. Values outside 10 nm to 10 km per unit are taken as
// damaged rather than as a unit.
std::optional<double> FbxMetresPerUnit(const aiMetadata* metadata)
{
    const std::optional<double> centimetres = MetadataNumber(metadata, "UnitScaleFactor");
    if (!centimetres || !(*centimetres >= 1e-6 && *centimetres <= 1e6)) return std::nullopt;
    return *centimetres / 100;
}

// FBX states its up axis as 0, 1 or 2 (X, Y, Z) with a sign of +1 or -1 (+1 when not
// stated).
std::optional<int16_t> FbxOrientation(const aiMetadata* metadata)
{
    const std::optional<double> axis = MetadataNumber(metadata, "UpAxis");
    const double sign = MetadataNumber(metadata, "UpAxisSign").value_or(1);
    if (!axis || (sign != 1 && sign != -1)) return std::nullopt;
    constexpr int16_t kPositive[3] = {2, 1, 0}, kNegative[3] = {5, 4, 3};
    for (int i = 0; i < 3; ++i)
        if (*axis == i) return sign > 0 ? kPositive[i] : kNegative[i];
    return std::nullopt;
}

}  // namespace

void ReportModelFileUnits(const std::string& extension, const aiMetadata* metadata, double* scale, int16_t* orientation)
{
    if (extension == "FBX") {
        *scale = FbxMetresPerUnit(metadata).value_or(0.01);
        *orientation = FbxOrientation(metadata).value_or(kYUp);
    } else if (extension == "DAE") {
        // The library applies the file's <unit> and <up_axis> to the root node, handing over
        // every Collada scene in metres with Y up.
        *orientation = kYUp;
    } else if (extension == "GLTF" || extension == "GLB" || extension == "X3D" || extension == "LWO" ||
               extension == "LWS") {
        // These formats are defined in metres with Y up.
        *scale = 1;
        *orientation = kYUp;
    } else if (extension == "OBJ" || extension == "3DS") {
        // Nothing stated: taken as centimetres with Y up.
        *scale = 0.01;
        *orientation = kYUp;
    }
}
