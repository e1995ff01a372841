// Library parts and their parameters through the host's function table.
#include "Src/achost/HostLibraryParts.h"

#include <algorithm>
#include <cstring>

#include "Src/achost/HostText.h"
#include "foundation/WideText.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/host/ModelInterface.h"

namespace achost {

namespace {

// Searches the part; on success gives the index and, when wanted, the returned
// location's path. The location is always deleted.
bool SearchPart(const GS::UniString& name, bool byFileName, int32_t* index, std::string* path)
{
    // Looks up library parts and works on their parameter lists. The three lookups by name share
    // SearchPart and differ only in which result they ask for. Parameter lists are host handles
    // holding an array of API_AddParType: FindDefaultParameter fetches one and finds a position in
    // it, while AppendParamRecord fills the next free place of a list the caller has allocated.
    // Positions and counts are checked against the handle's size before a record is touched.
    API_LibPart part{};
    char16_t* field = byFileName ? part.file_UName : part.docu_UName;
    const std::u16string& units = name.ToUStr();
    // Longer names are cut to 255 units, so the search then runs on the shortened name; the zeroed
    // record supplies the end of the text.
    const size_t length = std::min<size_t>(units.size(), 255);
    std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length), field);
    const bool found = ACAPI_LibPart_SearchRecord(&part) == NoError;
    if (found && index) *index = part.index;
    // The path has to be taken before the location is deleted on the next line.
    if (found && path && part.location) *path = LocationToPath(*part.location);
    delete part.location;
    return found;
}

}  // namespace

int32_t FindLibraryPartIndex(const GS::UniString& name, bool byFileName)
{
    int32_t index = -1;
    // The index is used only after a successful search; a failed one always answers -1.
    return SearchPart(name, byFileName, &index, nullptr) ? index : -1;
}

bool LibraryPartExists(const GS::UniString& name, bool byFileName)
{
    return SearchPart(name, byFileName, nullptr, nullptr);
}

std::string LibraryPartFilePath(const GS::UniString& name, bool byFileName)
{
    std::string path;
    SearchPart(name, byFileName, nullptr, &path);
    return path;
}

std::string ElementLibraryPartName(const API_Element& element)
{
    const int16_t type = element.header.typeID;
    // Only these two element types are taken to carry a library index here; the others return
    // before libInd is read.
    if (type != API_ObjectID && type != API_LampID) return {};
    API_LibPart part{};
    part.typeID = type == API_LampID ? APILib_LampID : APILib_ObjectID;
    part.index = element.libInd;
    std::string name;
    if (ACAPI_LibPart_Get(&part) == NoError) {
        // The conversion gets a bare pointer, so a zero is forced into the last unit to stop it
        // inside the field.
        part.docu_UName[255] = 0;
        name = tutil::WideToUtf8(part.docu_UName);
    }
    delete part.location;
    return name;
}

// Ownership of the list passes to the caller only on a match; on the other paths it is freed here
// and index is left alone.
GSHandle FindDefaultParameter(int32_t libInd, const std::string& name, int32_t& index)
{
    double a = 0, b = 0;
    int32_t count = 0;
    GSHandle params = nullptr;
    if (ACAPI_LibPart_GetParams(libInd, &a, &b, &count, &params) != NoError) {
        BMKillHandle(&params);
        return nullptr;
    }
    // The host's count is not trusted beyond the handle it gave.
    const int32_t held = BMGetHandleSize(params) / static_cast<int32_t>(sizeof(API_AddParType));
    count = std::min(count, held);
    const auto* records = params ? reinterpret_cast<const API_AddParType*>(*params) : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        // The length is measured within the field, since a name may fill it without a closing
        // zero. Comparing lengths first rules out prefixes: "_sX" does not match "_sXY".
        if (strnlen(records[i].name, sizeof records[i].name) == name.size() &&
            std::memcmp(records[i].name, name.data(), name.size()) == 0) {
            index = i;
            return params;
        }
    }
    BMKillHandle(&params);
    return nullptr;
}

// The list is never enlarged: with count 2 the handle must already have room for three records,
// otherwise null is returned and count stays 2. The pointer returned points into the handle's
// block and is not to be freed.
API_AddParType* AppendParamRecord(GSHandle params, int16_t& count, int32_t typeID, int16_t flags,
                                  const std::string& name, const char* description)
{
    if (!params || count < 0 ||
        (static_cast<int32_t>(count) + 1) * static_cast<int32_t>(sizeof(API_AddParType)) > BMGetHandleSize(params))
        return nullptr;
    API_AddParType* record = reinterpret_cast<API_AddParType*>(*params) + count;
    ++count;
    *record = {};
    record->typeID = typeID;
    record->index = 0;
    record->flags = flags;
    // One byte less than the field is copied, so the cleared record keeps a closing zero; the
    // description is treated the same way.
    const size_t length = std::min(name.size(), sizeof record->name - 1);
    std::memcpy(record->name, name.data(), length);
    const std::u16string text = tutil::Utf8ToUtf16(description ? description : "");
    const size_t units = std::min(text.size(), std::size(record->uDescname) - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(units), record->uDescname);
    return record;
}

uint8_t ParamValueKind(int16_t typeID)
{
    switch (typeID) {
    case 1:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13: return 0;
    case 2:
    case 3:
    case 4: return 1;
    case 12: return 2;
    // Codes in none of the groups, such as 5, 6 and 7, end here.
    default: return 255;
    }
}

}  // namespace achost
