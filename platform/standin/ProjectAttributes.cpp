// Making the stand-in project's attributes.
#include "platform/standin/ProjectAttributes.h"

#include <algorithm>
#include <cstring>

#include "platform/gs/UniString.h"

namespace host {

namespace {

// The record keeps the name's first bytes; the full name stays beside it.
HostAttribute Named(int16_t typeID, int16_t index, const std::string& name)
{
    HostAttribute attribute;
    attribute.header.typeID = typeID;
    attribute.header.index = index;
    // One byte is kept back for the terminating zero, so a name as long as the field is already
    // cut by one byte.
    const size_t length = std::min(name.size(), sizeof attribute.header.name - 1);
    std::memcpy(attribute.header.name, name.data(), length);
    attribute.header.name[length] = 0;
    // The full name is stored only when the record had to cut it; otherwise fullName is left as
    // constructed.
    if (length < name.size()) attribute.fullName = name;
    return attribute;
}

}  // namespace

// Pens are built with an empty name; their readable label goes into the description instead.
HostAttribute PenAttribute(int16_t index, const API_RGBColor& colour, double widthMm, const std::string& description)
{
    HostAttribute pen = Named(API_PenID, index, {});
    pen.penColor = colour;
    pen.penWidth = widthMm;
    pen.description = description;
    return pen;
}

// Fills take the kind and pattern as given, without checking that the two suit each other.
HostAttribute FillAttribute(int16_t index, const std::string& name, int16_t kind, const std::array<uint8_t, 8>& pattern)
{
    HostAttribute fill = Named(API_FilltypeID, index, name);
    fill.fillKind = kind;
    fill.fillPattern = pattern;
    return fill;
}

// The fill is the index of a fill attribute and is stored unchecked, so the caller must keep it in
// step with the project's fills.
HostAttribute MaterialAttribute(int16_t index, const std::string& name, const API_RGBColor& surface, int16_t fill,
                                const std::string& texture)
{
    HostAttribute material = Named(API_MaterialID, index, name);
    material.surfaceRGB = surface;
    // These two values are the same for every material made here; only the surface colour, the
    // fill and the texture vary.
    material.ambientPc = 50;
    material.diffusePc = 80;
    material.materialFill = fill;
    // Without a texture name the whole texture record keeps its constructed state, including its
    // status.
    if (!texture.empty()) {
        const std::u16string units = GS::UniString::FromUtf8(texture).ToUStr();
        // The length is counted in UTF-16 units after conversion, because that is what the field
        // holds. At most one unit less than the field's size is copied, leaving its last unit
        // untouched.
        const size_t length = std::min(units.size(), std::size(material.texture.fileName) - 1);
        std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length), material.texture.fileName);
        material.texture.status = API_TextureLinked;
        material.texture.xSize = material.texture.ySize = 1.0;
    }
    return material;
}

// Type and index together identify an attribute. An existing one is overwritten in place, so
// putting the same pair twice leaves one entry, with the later values.
void PutAttribute(HostProject& project, const HostAttribute& attribute)
{
    if (HostAttribute* found = project.FindAttribute(attribute.header.typeID, attribute.header.index))
        *found = attribute;
    else
        project.attributes.push_back(attribute);
}

// Fills a project with a basic set of pens, fills and materials. Each table is numbered by
// position from 1, so the order of rows is part of the data. Running it again replaces those
// indexes and leaves attributes with other indexes alone.
void AddNewProjectAttributes(HostProject& project)
{
    const struct {
        API_RGBColor colour;
        double width;
        const char* description;
    } pens[] = {
        {{0, 0, 0}, 0.13, "Black fine"},      {{0, 0, 0}, 0.25, "Black medium"},     {{0, 0, 0}, 0.50, "Black heavy"},
        {{0.8, 0, 0}, 0.18, "Red"},           {{0, 0.6, 0}, 0.18, "Green"},          {{0, 0.2, 0.8}, 0.18, "Blue"},
        {{0.5, 0.5, 0.5}, 0.13, "Grey fine"}, {{1, 1, 1}, 0.13, "White background"},
    };
    for (size_t i = 0; i < std::size(pens); ++i)
        PutAttribute(project,
                     PenAttribute(static_cast<int16_t>(i + 1), pens[i].colour, pens[i].width, pens[i].description));

    // Materials refer to these rows by index, so new fills belong at the end; inserting one
    // earlier would shift the fills that materials point to.
    const struct {
        const char* name;
        int16_t kind;
        std::array<uint8_t, 8> pattern;
    } fills[] = {
        {"Solid Fill", 2, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"Empty Fill", 0, {}},
        {"Brick", 0, {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
        {"Concrete", 0, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
        {"Insulation", 0, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
        {"Photo Stone", API_ImageFill, {}},
    };
    for (size_t i = 0; i < std::size(fills); ++i)
        PutAttribute(project,
                     FillAttribute(static_cast<int16_t>(i + 1), fills[i].name, fills[i].kind, fills[i].pattern));

    // The number after the colour is the fill index: "Brick - Red" has 3, which is the third fill,
    // "Brick", and "Stone" has 6, "Photo Stone". A 0 matches none of the fills above, as their
    // numbering starts at 1.
    const struct {
        const char* name;
        API_RGBColor surface;
        int16_t fill;
        const char* texture;
    } materials[] = {
        {"Paint - White", {0.95, 0.95, 0.93}, 1, ""},       {"Concrete", {0.62, 0.62, 0.6}, 4, ""},
        {"Brick - Red", {0.66, 0.27, 0.2}, 3, "Brick.jpg"}, {"Glass", {0.7, 0.85, 0.9}, 0, ""},
        {"Wood - Oak", {0.7, 0.52, 0.32}, 0, "Oak.jpg"},    {"Stone", {0.55, 0.53, 0.5}, 6, "Stone.jpg"},
    };
    // The loop index starts at 0 and the attribute index at 1, so "Paint - White" becomes material
    // 1 and "Stone" material 6.
    for (size_t i = 0; i < std::size(materials); ++i)
        PutAttribute(project, MaterialAttribute(static_cast<int16_t>(i + 1), materials[i].name, materials[i].surface,
                                                materials[i].fill, materials[i].texture));
}

}  // namespace host
