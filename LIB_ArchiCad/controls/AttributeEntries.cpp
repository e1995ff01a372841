// Gathering a list's attribute indexes and writing its entries from the host's records.
#include "LIB_ArchiCad/controls/AttributeEntries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "LIB_ArchiCad/controls/UIAttributePopUps.h"
#include "Src/achost/HostText.h"
#include "foundation/NumberText.h"
#include "platform/host/ModelInterface.h"

namespace archiCad::ui {

namespace {

constexpr size_t kMaterialNameUnits = 256, kTextureNameUnits = 128;

// The host's attribute of that type and index, its name and (for pens) description with it.
GSErrCode GetAttribute(int16_t type, int16_t index, API_AttributeRecord& record, GS::UniString* name,
                       GS::UniString* description = nullptr)
{
    record = {};
    record.header.typeID = type;
    record.header.index = index;
    record.header.uniStringNamePtr = name;
    record.penDescriptionPtr = description;
    const GSErrCode error = ACAPI_Attribute_Get(&record);
    // They pointed to the caller's texts only for this call.
    record.header.uniStringNamePtr = nullptr;
    record.penDescriptionPtr = nullptr;
    return error;
}

// Puts at most `limit` units of `text` and a terminator at unit `at` of the entry's text
// area, and never past its end: a text that does not fit is cut (not inside a surrogate
// pair). The unit after the terminator.
size_t PutText(UC257Entry& entry, size_t at, std::u16string_view text, size_t limit = UC257Entry::textUnits)
{
    if (at >= UC257Entry::textUnits) return at;
    size_t length = std::min({text.size(), limit, UC257Entry::textUnits - 1 - at});
    if (length > 0 && length < text.size() && text[length - 1] >= 0xD800 && text[length - 1] < 0xDC00) --length;
    std::copy_n(text.data(), length, entry.text + at);
    entry.text[at + length] = 0;
    return at + length + 1;
}

// The number, two spaces, then `rest`.
std::u16string Numbered(int16_t index, const std::string& middle, const std::u16string& rest)
{
    return achost::ToUniString(tutil::IntToText(index) + "  " + middle).ToUStr() + rest;
}

uint8_t ColourByte(double component) { return static_cast<uint8_t>(std::clamp(component, 0.0, 1.0) * 255); }

void PutColour(UC257Entry& entry, const API_RGBColor& colour)
{
    entry.red = ColourByte(colour.f_red);
    entry.green = ColourByte(colour.f_green);
    entry.blue = ColourByte(colour.f_blue);
}

void PutIndex(UC257Entry& entry, int16_t index) { entry.index = entry.indexAgain = index; }

}  // namespace

GSErrCode CollectAttributeIndexes(int16_t type, int32_t* count, GSHandle* indexes, int32_t maximum)
{
    *count = 0;
    *indexes = nullptr;
    int32_t number = 0;
    if (const GSErrCode error = ACAPI_Attribute_GetNum(type, &number)) return error;
    const int32_t examined = std::clamp(number, 0, std::clamp(maximum, 0, int32_t{INT16_MAX}));
    GSHandle handle = BMAllocateHandle(examined * 2 + 2, ALLOCATE_CLEAR, 0);
    if (const GSErrCode error = BMError()) {
        BMKillHandle(&handle);
        return error;
    }
    auto* list = reinterpret_cast<int16_t*>(*handle);
    int32_t found = 0;
    std::map<std::string, int16_t> materialsByName;  // std::string orders by unsigned bytes
    for (int32_t i = 1; i <= examined; ++i) {
        const auto index = static_cast<int16_t>(i);
        API_AttributeRecord record;
        GS::UniString name;
        if (GetAttribute(type, index, record, type == API_MaterialID ? &name : nullptr) != NoError) continue;
        if (type == API_MaterialID)
            materialsByName[name.ToUtf8()] = index;  // a later index of the same name replaces it
        else
            list[found++] = index;
    }
    for (const auto& [name, index] : materialsByName) list[found++] = index;
    *count = found;
    GSHandle shrunk = BMReallocHandle(handle, found * 2 + 2, 0, 0);
    *indexes = shrunk ? shrunk : handle;
    return BMError();
}

GSErrCode WriteFillEntry(int16_t index, UC257Entry* entry)
{
    entry->flags = fillEntryFlags;
    // Entry 0's index fields are written too: the host reads them to find the item's value.
    PutIndex(*entry, index);
    if (index == 0) {
        PutText(*entry, 0, u"(0) Air Space");
        return NoError;
    }
    API_AttributeRecord fill;
    GS::UniString name;
    if (const GSErrCode error = GetAttribute(API_FilltypeID, index, fill, &name)) return error;
    PutText(*entry, 0, Numbered(index, {}, name.ToUStr()));
    entry->fillKind = fill.fillKind;
    std::copy(fill.fillPattern.begin(), fill.fillPattern.end(), entry->pattern);
    return NoError;
}

GSErrCode WritePenEntry(int16_t index, UC257Entry* entry)
{
    PutIndex(*entry, index);
    if (index == 0) {
        PutText(*entry, 0, u"(0) Transparent");
        entry->flags = transparentPenFlags;
        return NoError;
    }
    if (index == -1) {
        PutText(*entry, 0, u"(-1) Window Background");
        entry->flags = windowBackgroundPenFlags;
        return NoError;
    }
    entry->flags = penEntryFlags;
    API_AttributeRecord pen;
    GS::UniString description;
    if (const GSErrCode error = GetAttribute(API_PenID, index, pen, nullptr, &description)) return error;
    PutColour(*entry, pen.penColor);
    entry->penWidth = static_cast<int16_t>(std::clamp(std::trunc(pen.penWidth * 10), -32768.0, 32767.0));
    PutText(*entry, 0,
            Numbered(index, tutil::FormatNumber(pen.penWidth, 2, '.', false, false) + " mm ", description.ToUStr()));
    return NoError;
}

GSErrCode WriteMaterialEntry(int16_t index, UC257Entry* entry, const UIMaterial& material)
{
    PutIndex(*entry, index);
    if (index == 0) {
        PutText(*entry, 0, achost::ToUniString(material.textForGeneral).ToUStr());
        entry->flags = generalMaterialFlags;
        return NoError;
    }
    entry->flags = materialEntryFlags;
    API_AttributeRecord surface;
    GS::UniString name;
    if (const GSErrCode error = GetAttribute(API_MaterialID, index, surface, &name)) return error;
    PutColour(*entry, surface.surfaceRGB);
    API_AttributeRecord fill;
    GS::UniString fillName;
    if (GetAttribute(API_FilltypeID, surface.materialFill, fill, &fillName) == NoError &&
        fill.fillKind != API_ImageFill) {
        std::copy(fill.fillPattern.begin(), fill.fillPattern.end(), entry->pattern);
        entry->flags |= materialPatternFlag;
    } else {
        fillName = {};
    }
    std::u16string_view texture;
    if (surface.texture.status & API_TextureLinked) {
        const char16_t* units = surface.texture.fileName;
        texture =
            std::u16string_view(units, std::find(units, units + std::size(surface.texture.fileName), u'\0') - units);
        entry->flags |= materialTextureFlag;
    }
    // Three texts one after another; the fill's name gets what the other two leave.
    const size_t textureRoom = std::min(texture.size(), kTextureNameUnits) + 1;
    size_t at = PutText(*entry, 0, name.ToUStr(), kMaterialNameUnits);
    at = PutText(*entry, at, fillName.ToUStr(), UC257Entry::textUnits - at - 1 - textureRoom);
    PutText(*entry, at, texture, kTextureNameUnits);
    return NoError;
}

}  // namespace archiCad::ui
